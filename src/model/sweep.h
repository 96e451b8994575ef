// The two ladder sweeps: one filter slot evaluated at model.omega.
#pragma once

#include <complex>

#include "model/circuitmodel.h"
#include "model/ladder.h"
#include "ui/userseams.h"

namespace filter {

// Walks the ladder of `slot` from the source to the load.  Afterwards
// model.analysis holds:
//   transfer    |load voltage| / open-circuit source voltage (>= 1e-12),
//               transformer voltage ratios included
//   phase       the angle of that ratio in radians, a sum of principal-value
//               arctangents (not unwrapped)
//   sourceR     |impedance of position 1| (the source resistance)
//   shuntZ      |impedance of the last position| (the load)
//   accZ        |output impedance|: source and network up to position N-1
//               seen from the load's terminals
//   accR, accX  the output impedance in parallel with the load; accG, accB
//               its inverse
//   turnsRatio  as left by the dipole at the last position (1 for a load R)
// so 4 transfer^2 sourceR / shuntZ is the power gain into the load.
// model.currentDipole ends at N + 1.  When the error box was answered with
// Abort, model.analysisAborted is set and the registers are incomplete.
void sweepTransfer(CircuitModel& model, MessageBoxSeam& box, int slot);

// Walks the ladder of `slot` from the load back to position 2 and leaves the
// input impedance seen from the source resistor in accR, accX (its
// admittance in accG, accB).  Transformers, capacitive taps and coupled
// coils are walked backwards through their own two-ports, so the result is
// complete: it needs no further scaling, and turnsRatio is 1 afterwards.
// transfer and phase are not touched.  model.currentDipole ends at 0.
void sweepInput(CircuitModel& model, MessageBoxSeam& box, int slot);

// The same sweeps on a ladder compiled from `slot` of this model (its
// records as they stand now): the step-by-step walk, when a point needs it,
// walks the model's records.
void sweepTransfer(CircuitModel& model, MessageBoxSeam& box, const CompiledLadder& ladder);
void sweepInput(CircuitModel& model, MessageBoxSeam& box, const CompiledLadder& ladder);

// One slot swept over many frequencies, as the plots, time responses and
// statistical passes do: the slot is compiled once, when the sweep is made,
// and each point of a plain ladder is evaluated without the registers.
// What the user sees is what the sweeps above give point by point: wherever
// a point may need the error box (a point the lean walks do not take), the
// registers, model.omega and model.currentDipole are first brought to what
// the earlier points would have left, and the point is swept by the sweeps
// above; settle() does the same after the last point.  The model's records
// must not change while the sweep is in use.
class LadderSweep {
public:
    LadderSweep(CircuitModel& model, MessageBoxSeam& box, int slot);

    // The forward sweep at omega (transfer, phase, sourceR, loadZ and
    // outputZ of `out`); false when the error box was answered with Abort.
    bool transfer(double omega, LadderResponse& out);
    // The input impedance at omega; false on Abort.
    bool input(double omega, std::complex<double>& z);
    // The registers, omega and the loop counter as the sweeps would have
    // left them after the points so far.
    void settle();

    const CompiledLadder& ladder() const { return ladder_; }

private:
    CircuitModel& model_;
    MessageBoxSeam& box_;
    CompiledLadder ladder_;
    // The last forward and backward points taken without the registers
    // (NaN: none since the registers were last brought up to date), and
    // whether the backward one came last.
    double pendingTransfer_, pendingInput_;
    bool inputLast_ = false;
};

namespace detail {
// The sweeps as walks of guarded steps, position by position, each failure
// answered by the error box as it happens.  The sweeps above fall back to
// them at a point where the unchecked walk of the compiled ladder fails.
void sweepTransferStepByStep(CircuitModel& model, MessageBoxSeam& box, int slot);
void sweepInputStepByStep(CircuitModel& model, MessageBoxSeam& box, int slot);
}  // namespace detail

}  // namespace filter
