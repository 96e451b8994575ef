// The three record operations the edit commands build on: opening two
// ladder positions for a new pair of dipoles, closing two positions after
// a merge, and scaling the impedance of every dipole from a position to the
// load.  They work on slot 0, the edited design; they neither redraw nor
// save an undo state, which the calling command does.
#pragma once

#include "model/circuitmodel.h"

namespace filter {

// The dipole count of slot 0, written back as the design file keeps it.
void setDipoleCount(CircuitModel& m, int count);

// Opens positions x and x + 1: the records x..count move two places to the
// right, every field with them, and the count grows by 2.  Positions x and
// x + 1 still hold their old records; the caller overwrites them.  A ladder
// of more than 30 positions has no room: nothing moves and the result is
// false.
[[nodiscard]] bool shiftright2(CircuitModel& m, int x);

// Closes positions x and x + 1: the records x + 2..count move two places to
// the left, the type code of the old last position becomes 0 and the count
// shrinks by 2.
void shiftleft2(CircuitModel& m, int x);

// Multiplies the impedance of every dipole from position x to the load by
// y: R, L and La times y, C and Ca divided by y.  Q, K, coil and crystal
// data stay.  A ratio that is not a positive finite number changes nothing
// and gives false.
[[nodiscard]] bool transformdipole(CircuitModel& m, int x, double y);

}  // namespace filter
