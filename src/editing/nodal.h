// Two edits that no menu command offers: the nodal capacitor transform,
// which puts a capacitor at the junction of two tuned circuits so that the
// stray capacitance there becomes part of it, and the editor of every
// positive value of one dipole.
#pragma once

#include <optional>

#include "editing/editframe.h"

namespace filter {

// The coupling-coefficient prompt ("coefficient =", 0.5 offered); shown
// again without a message while the entry is 1 or more.  Nothing when
// cancelled.
std::optional<double> getM(EditContext& ctx);

// The four neighbours of the junction, normalized (R0 = 1, w0 = 1): shunt
// at p - 2, series at p - 1, the junction p, series at p + 1, shunt at
// p + 2, and the impedance ratio r applied right of p + 2.
struct NodalResult {
    double c[5];  // new C at p - 2 .. p + 2
    double l[5];  // new L at p - 2 .. p + 2 (l[2] unused: the junction keeps its L)
    double r;
};
// For normalized inductances l1..l4 at p - 2, p - 1, p + 1, p + 2 and a
// coupling coefficient k.
NodalResult nodalValues(double l1, double l2, double l3, double l4, double k);

// The transform at the open shunt placeholder in currentDipole of slot 0.
// Nothing happens when that position holds no open shunt placeholder or
// the prompt is cancelled.  A coefficient of 0 or less, a junction within
// two positions of an end, or a result that is not a positive finite value
// is refused with a "WARNING" and the design kept.  It saves no undo state.
void nodaltransform(EditContext& ctx);

// Edits every positive R, C, L, Qu, Ca, La and Qa of the dipole at
// `position` of the current design, in that order, whatever its type;
// nothing when cancelled.  It saves no undo state.
void editDipoleValues(EditContext& ctx, int position);

}  // namespace filter
