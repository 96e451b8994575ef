// Realization of a closed-form prototype (g1..gN of the work state) as a
// normalized low-pass ladder in the current slot: the source resistor at
// position 1, shunt capacitors and series inductors, the load resistor at
// the last position.  "Pi" ladders begin with a shunt capacitor, every other
// configuration with a series inductor, except in the even-order cases where
// the larger termination sits at the other end and the ladder is mirrored.
// The element values are normalized to 1 rad/s and to the termination stored
// in designImpedance; the source and load resistors are in ohms.
#pragma once

#include "model/circuitmodel.h"
#include "synthesis/synthesisstate.h"

namespace filter {

void schematicrealize(CircuitModel& model, SynthesisState& work);

// Empties positions first..32 of a slot of every element value (type code
// included), keeping only crystal values a later crystal design offers
// again; a realization calls it so that nothing of a longer, earlier design
// survives.
void clearPositions(CircuitModel& model, int slot, int first);

}  // namespace filter
