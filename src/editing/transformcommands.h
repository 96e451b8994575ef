// The EDIT commands that rework a ladder into an equivalent one: Group,
// Ungroup, Transform Dipole, Norton Transform and Auto Transformer.  Each
// asks the user through the prompt and message-box seams, makes its change
// with equivalents.h and saves one undo state when it changes the circuit;
// a cancelled or refused command leaves the circuit and the undo stack as
// they were.
#pragma once

#include <optional>

#include "editing/editframe.h"

namespace filter {

// "Group": merges the two dipoles beside the selected placeholder.
void group_Click(EditContext& ctx);
// "Ungroup" opening its submenu: the help line says what the split is for.
void ungroup_Click(EditContext& ctx);
// "Left to Right" and "Right to Left": split the selected compound.
void ungroupL_Click(EditContext& ctx);
void ungroupR_Click(EditContext& ctx);
// "Transform Dipole": the next equivalent configuration of a compound, or
// the re-match of a tank at either end of the ladder.
void transform_Click(EditContext& ctx);
// "Norton Transform": asks for the turns ratio and its direction.
void norton_Click(EditContext& ctx);
// "Auto Transformer": a tapped-coil or transformer form of a series tank,
// shunt coil or shunt tank.
void auto_Click(EditContext& ctx);

// The prompts of the termination re-match.  The input prompt offers the
// source resistance and the tank inductance at position `p` and returns
// the new ones (an entry left at its shown value gives the stored value),
// nothing when cancelled.  The output prompt offers the load resistance.
struct NewSourceAndCoil {
    double z, l;
};
std::optional<NewSourceAndCoil> getnewZL(EditContext& ctx, int p);
std::optional<double> getnewz(EditContext& ctx);
// A one-row prompt for a larger inductance than `current`.
std::optional<double> getnewL(EditContext& ctx, double current);

}  // namespace filter
