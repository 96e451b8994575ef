// No number of the circuit model that a design or an analysis reads may be
// infinite or not a number: checked over every slot in use.
#pragma once

#include <string>

#include "model/circuitmodel.h"

namespace filter::testing {

// Every element value of every dipole in use, and the specification's
// frequencies, impedances and attenuations, of each slot up to
// lastFilterIndex (gtest failures carry `trace`, the slot and the position).
void expectModelFinite(const CircuitModel& m, const std::string& trace = {});

}  // namespace filter::testing
