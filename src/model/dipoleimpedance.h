// The impedance and admittance of one dipole of a ladder at the working
// angular frequency.
#pragma once

#include "model/circuitmodel.h"
#include "ui/userseams.h"

namespace filter {

// The small losses that stand in for the loss of a lossless part, so that
// an exact resonance or a short still has a defined value: the resistance
// in series with a lossless coil or capacitor (and with a crystal whose
// motional resistance is 0), the conductance across a lossless capacitor to
// ground, and the leakage of a lossless coil in a tank.  The tank's must
// stay negligible at every impedance level a ladder uses: the series tanks
// of a narrow band-pass sit at hundreds of ohms, where a leak of 1e-6 S
// would already act as a coil Q of a few hundred.
inline constexpr double kLosslessSeriesResistance = 1e-6;      // ohm
inline constexpr double kLosslessCapacitorConductance = 1e-6;  // S
inline constexpr double kLosslessTankConductance = 1e-12;      // S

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
