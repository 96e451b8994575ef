#pragma once

#include "model/circuitmodel.h"

namespace filter {

// The band edges F1 to F4 of the sample specification in rad/s (the
// program's two-pi times 10, 15, 16 and 21 MHz): the low-pass cutoff and
// stopband edge are F1 and F2, the band-pass cutoffs F2 and F3.
inline constexpr double kStartupEdges[4] = {62831853.08, 94247779.62, 100530964.928, 131946891.468};

// Writes the sample specification (a 10 MHz filter of order 5 with 1 dB
// ripple and 60 dB stopband, a 5.724 MHz crystal) into slot currentFilter,
// and makes the crystal and coupled-resonator prompts offer their built-in
// defaults next time.  Names, codes, terminations and dipoles stay.
void setDefaultSpecification(CircuitModel& m);

}  // namespace filter
