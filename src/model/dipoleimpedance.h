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
// ground, and the leakage of a lossless coil in a tank.  Away from an exact
// zero each is a loss, and it must not show at any impedance level a ladder
// is built for, from 1 ohm to 1 Mohm.  Not only the level counts: where two
// branches of an arm resonate close together (the zeros beside the pass
// band of an elliptic band-pass), the arm's loss relative to the level is
// the floor over the level times the square of the level over the branch
// reactance.  1e-6 ohm in the series L C branches of such an arm at 1 ohm
// cost 0.002 dB at the band edge, and 1e-12 ohm still 3e-5 dB in a narrow
// one; 1e-12 S across the dual tanks at 1 Mohm the same.  So the floors sit
// at the rounding of the smallest branch values those levels give (1e-16 of
// a few hundredths of an ohm, or of a microsiemens), where they change
// nothing a sweep in double precision can resolve.
inline constexpr double kLosslessSeriesResistance = 1e-18;      // ohm
inline constexpr double kLosslessCapacitorConductance = 1e-24;  // S
inline constexpr double kLosslessTankConductance = 1e-24;       // S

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
// shows the "ANALYSIS ERROR" box (Abort, Retry, Ignore; Abort the default
// button) on `box`; Abort sets model.analysisAborted.
void dipoleImpedance(CircuitModel& model, MessageBoxSeam& box, int position, int slot);

}  // namespace filter
