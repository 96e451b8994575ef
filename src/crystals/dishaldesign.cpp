#include "crystals/dishaldesign.h"

#include <optional>
#include <string>

#include "crystals/crprototypes.h"
#include "crystals/crystalladder.h"
#include "crystals/dishalladder.h"
#include "lcdesign/offereddefaults.h"

namespace filter {

const DishalMember& dishalMember(DishalFamily family) {
    // The first help-line texts as the program has always shown them, "Dishel" too.
    static const DishalMember members[] = {
        {"DLSB", true, false, 3, 47, "Dishel Butterworth Lower Sideband Crystal Ladder Filter",
         "Butterworth Dishal Lower Sideband filter"},
        {"DLSB", true, true, 3, 47, "Dishel Chebyshev Lower Sideband Crystal Ladder Filter",
         "Chebyshev Dishal Lower Sideband filter"},
        {"DUSB", false, false, 2, 48, "Dishal Butterworth Upper Sideband Crystal Ladder Filter",
         "Butterworth Dishal Upper sideband Filter"},
        {"DUSB", false, true, 2, 48, "Dishel Chebyshev Upper Sideband Crystal Ladder Filter",
         "Chebyshev Dishal Upper sideband Filter"},
    };
    return members[static_cast<int>(family)];
}

void designDishalCrystalLadder(DishalFamily family, DesignContext& ctx,
                               CrystalDialogSeam& crystalDialog, LcDesignHooks& hooks) {
    CircuitModel& m = ctx.model;
    SynthesisState& syn = ctx.synthesis;
    const DishalMember& member = dishalMember(family);
    // A refused design keeps the order, bandwidth, ripple and r0v3 typed and
    // puts back what it computed from them; a cancelled one puts back the
    // design impedance.
    OfferedDefaults before(ctx);
    auto abandon = [&](Realized end) {
        if (hooks.newFilter) hooks.newFilter();
        before.putBackAfter(end);
    };
    if (ctx.setHelpLine)
        ctx.setHelpLine({member.help,
                         "These crystal ladder filters utilized identical crystals making them "
                         "ideal for amateur construction",
                         "using surplus or inexpensive microprocessor crystals.", ""});
    startDesign(m, member.designCode);
    if (const std::optional<Realized> end = crystalsNotChosen(ctx, crystalDialog)) {
        abandon(*end);
        return;
    }
    ctx.pictureSource = PictureSource::Stock;
    ctx.picture = member.picture;
    if (!(member.chebyshev ? getCLDC(ctx) : getCLD(ctx))) {
        abandon(Realized::Cancelled);
        return;
    }
    FilterSpec& s = m.cur();
    if (s.filterOrder.toDouble() < member.minimumOrder) {
        const std::string least = std::to_string(member.minimumOrder);
        ctx.box.show("WARNING",
                     std::string("The minimum order for a Dishal ") +
                         (member.lowerSideband ? "LSB" : "USB") + " filter is " + least +
                         "\nA value of " + least + " will be used.",
                     Buttons::Ok, BoxIcon::Warning);
        s.filterOrder = static_cast<double>(member.minimumOrder);
    }
    s.designName = member.designName;
    const int n = s.filterOrder.toInt();
    if (member.chebyshev)
        keepChebyshev(syn, chebyshevGValues(n, s.passbandRipple.toDouble()));
    else
        syn.gValues = butterworthGValues(n);
    // Both sidebands load the load end to g(N) g(N+1), which keeps the band
    // the user asked for; for every order of both prototypes that equals
    // the source end's g(1).
    keepLoadings(syn, endLoadingsAndCouplings(syn.gValues, n), n, m.xtalCoupling);
    const std::optional<double> pole =
        member.lowerSideband
            ? std::optional<double>(lowerSidebandPole(dishalLadderSpec(m, syn)))
            : std::nullopt;
    if (!getr0v3(ctx, pole)) {
        abandon(Realized::Cancelled);
        return;
    }
    // A refused realization has reset the workspace.
    if (!(member.lowerSideband ? CLDishalLSB(ctx, hooks) : CLDishalUSB(ctx, hooks)))
        before.putBack();
}

}  // namespace filter
