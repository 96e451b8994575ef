/*
 * Handles one user-set button. The set is loaded into the model and edited in the dialog with its
 * user-set frame hidden. It is then read back, written to its file, and given a caption only when
 * the write succeeds.
 */
#include "crystals/savecrystal.h"

#include "model/crystalvalues.h"

namespace filter {

std::array<std::string, 4> savecrystalHelp() {
    return {"Save a set of crystal parameters from your collection of crystals.",
            "Six sets of parameters can be saved.",
            "You can edit or replace a set of your parameters.", ""};
}

std::optional<std::string> savecrystalButton(int set, UserCrystalSetsContext& ctx) {
    chooseUserSet(ctx.model, set, ctx.folders, ctx.box);
    // The result is ignored: the dialog has no cancel, so whatever the model holds afterwards is
    // saved.
    ctx.dialog.showWithoutUserSets();
    const CrystalValues crystal = crystalSet(ctx.model);
    std::string error;
    if (!writeUserCrystalSet(set, crystal, ctx.folders, error)) {
        ctx.box.show("WARNING",
                     "The crystal set could not be saved to\n" +
                         userCrystalSetPath(ctx.folders, set) + "\n" + error,
                     Buttons::Ok, BoxIcon::Warning);
        return std::nullopt;
    }
    // The caption is derived from the series resonant frequency fs of the set just written.
    const std::string caption = crystalCaption(crystal.fs);
    saveUserSetCaption(ctx.settings, set, caption);
    ctx.dialog.setUserSetCaption(set, caption);
    return caption;
}

}  // namespace filter
