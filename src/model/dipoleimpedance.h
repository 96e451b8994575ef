// The impedance and admittance of one dipole of a ladder at the working
// angular frequency.
#pragma once

#include "model/circuitmodel.h"
#include "ui/userseams.h"

namespace filter {

// The leakage conductance standing in for the loss of a lossless coil in a
// tank (a coil with dipoleQ of 0 or less).  It only keeps a tank defined at
// its exact resonance, where it is then as open as the open placeholder
// (1e12 ohm).  It must stay negligible at every impedance level a ladder
// uses: the series tanks of a narrow band-pass sit at hundreds of ohms, where
// a leak of 1e-6 S would already act as a coil Q of a few hundred and add a
// tenth of a dB to the passband loss of a lossless design.
inline constexpr double kLosslessTankConductance = 1e-12;

// Evaluates the dipole at `position` (0..32) of `slot` (0..7) at
// model.omega into model.analysis: zR/zX its impedance, yG/yB its admittance
// and magSquared the latest inversion.  turnsRatio becomes 1 first.  Codes
// that name no network leave the four values as they were.  Transformer,
// capacitive-tap and coupled-coil codes are two-ports: they also carry the
// accumulated impedance of the sweep that calls them (the source side) over
// to their output, and leave in zR..yB the element the sweep then applies as
// this position's shunt arm.
//
// A division by zero, overflow, undefined result or index out of range
// shows the "ANALYSIS ERROR" box (Abort, Retry, Ignore) on `box`; Abort sets
// model.analysisAborted.
void dipoleImpedance(CircuitModel& model, MessageBoxSeam& box, int position, int slot);

}  // namespace filter
