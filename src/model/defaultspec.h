#pragma once

#include "model/circuitmodel.h"

namespace filter {

// Writes the sample specification (a 10 MHz filter of order 5 with 1 dB
// ripple and 60 dB stopband, a 5.724 MHz crystal) into slot currentFilter,
// and makes the crystal and coupled-resonator prompts offer their built-in
// defaults next time.  Names, codes, terminations and dipoles stay.
void setDefaultSpecification(CircuitModel& m);

}  // namespace filter
