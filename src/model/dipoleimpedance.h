// The impedance and admittance of one dipole of a ladder at the working
// angular frequency.
#pragma once

#include "model/circuitmodel.h"
#include "model/userseams.h"

namespace filter {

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
