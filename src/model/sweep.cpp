#include "model/sweep.h"

#include <cmath>
#include <limits>

#include "model/analysisguard.h"
#include "model/ladder.h"
#include "model/vectorstate.h"

namespace filter {

using detail::CheckedGuard;
using detail::Walk;
using R = AnalysisRegisters;

namespace {

// The dipole count as the end of a walk.  Positions beyond the stored 32
// reach the impedance routine, which reports them as out of range.
int endPosition(const CircuitModel& model, int slot) {
    const long n = model.spec[static_cast<std::size_t>(slot)].dipoleCount.toLong();
    if (n < 0) return 0;
    return n > 32767 ? 32767 : static_cast<int>(n);
}

bool slotInRange(int slot) { return slot >= 0 && slot < kSlotCount; }

}  // namespace

namespace detail {

void sweepTransferStepByStep(CircuitModel& model, MessageBoxSeam& box, int slot) {
    AnalysisRegisters& r = model.analysis;
    r.accR = r.accX = r.zR = r.zX = 0;
    r.transfer = 1;
    r.phase = 0;
    if (!slotInRange(slot)) {
        CheckedGuard(model, box, 0, slot).failIndex();
        return;
    }
    const int n = endPosition(model, slot);
    const double w = model.omega.toDouble();
    for (model.currentDipole = 1; model.currentDipole <= n; model.currentDipole += 2) {
        const int k = model.currentDipole;
        detail::evaluateDipole(model, box, k, slot, w, Walk::FromSource);
        if (model.analysisAborted) return;
        detail::runGuardedWriting<&R::accR, &R::accX, &R::magSquared, &R::accG, &R::accB,
                                  &R::accZ, &R::sourceR>(
            model, box, k, slot, [&](auto& g, AnalysisRegisters& a) {
            detail::seriesFromSource(g, a);
            if (k == 1) g.set(a.sourceR, [&] { return a.accZ; });
        });
        if (model.analysisAborted) return;
        detail::evaluateDipole(model, box, k + 1, slot, w, Walk::FromSource);
        if (model.analysisAborted) return;
        detail::runGuardedWriting<&R::phase, &R::shuntZ, &R::sumR, &R::sumX, &R::sumZ,
                                  &R::transfer, &R::accG, &R::accB, &R::magSquared, &R::accR,
                                  &R::accX>(
            model, box, k + 1, slot,
            [](auto& g, AnalysisRegisters& a) { detail::shuntFromSource(g, a); });
        if (model.analysisAborted) return;
    }
}

void sweepInputStepByStep(CircuitModel& model, MessageBoxSeam& box, int slot) {
    AnalysisRegisters& r = model.analysis;
    r.accR = r.accX = r.accG = r.accB = 0;
    if (!slotInRange(slot)) {
        CheckedGuard(model, box, 0, slot).failIndex();
        return;
    }
    const double w = model.omega.toDouble();
    for (model.currentDipole = endPosition(model, slot); model.currentDipole >= 2;
         model.currentDipole -= 2) {
        const int k = model.currentDipole;
        detail::evaluateDipole(model, box, k, slot, w, Walk::FromLoad);
        if (model.analysisAborted) return;
        // The shunt arm joins the load side; an exactly zero admittance is
        // floored so the inversion stays defined.
        detail::runGuardedWriting<&R::accG, &R::accB, &R::magSquared, &R::accR, &R::accX>(
            model, box, k, slot,
            [](auto& g, AnalysisRegisters& a) { detail::shuntFromLoadFloored(g, a); });
        if (model.analysisAborted) return;
        if (k > 2) {
            detail::evaluateDipole(model, box, k - 1, slot, w, Walk::FromLoad);
            if (model.analysisAborted) return;
            detail::runGuardedWriting<&R::accR, &R::accX, &R::magSquared, &R::accG, &R::accB>(
                model, box, k - 1, slot,
                [](auto& g, AnalysisRegisters& a) { detail::seriesFromLoadFloored(g, a); });
            if (model.analysisAborted) return;
        }
    }
    // Every transformer has been walked through; the result is complete.
    r.turnsRatio = 1;
}

}  // namespace detail

// Each sweep first walks the slot unchecked, without asking anything.  Only
// a point where a step fails is walked again step by step, so that the error
// box comes at the same step, in the same order, with the same answers, as
// it always did; the registers are written only by the walk that completes.
// (A sweep started while an abort is still unanswered by its caller stops
// after its first dipole, as the step-by-step walk does.)
namespace {

// The loop counters as the walks leave them: past the last pair, and at the
// end of the backward walk.
int transferEnd(int n) { return n % 2 == 0 ? n + 1 : n + 2; }
int inputEnd(int n) { return n >= 2 ? n % 2 : n; }

}  // namespace

void sweepTransfer(CircuitModel& model, MessageBoxSeam& box, int slot) {
    AnalysisRegisters r = model.analysis;
    if (!model.analysisAborted && detail::walkTransfer(model, slot, model.omega.toDouble(), r)) {
        model.analysis = r;
        model.currentDipole = transferEnd(endPosition(model, slot));
        return;
    }
    detail::sweepTransferStepByStep(model, box, slot);
}

void sweepInput(CircuitModel& model, MessageBoxSeam& box, int slot) {
    AnalysisRegisters r = model.analysis;
    if (!model.analysisAborted && detail::walkInput(model, slot, model.omega.toDouble(), r)) {
        model.analysis = r;
        model.currentDipole = inputEnd(endPosition(model, slot));
        return;
    }
    detail::sweepInputStepByStep(model, box, slot);
}

void sweepTransfer(CircuitModel& model, MessageBoxSeam& box, const CompiledLadder& ladder) {
    AnalysisRegisters r = model.analysis;
    if (!model.analysisAborted && detail::walkTransfer(ladder, model.omega.toDouble(), r)) {
        model.analysis = r;
        model.currentDipole = transferEnd(ladder.count);
        return;
    }
    detail::sweepTransferStepByStep(model, box, ladder.slot);
}

void sweepInput(CircuitModel& model, MessageBoxSeam& box, const CompiledLadder& ladder) {
    AnalysisRegisters r = model.analysis;
    if (!model.analysisAborted && detail::walkInput(ladder, model.omega.toDouble(), r)) {
        model.analysis = r;
        model.currentDipole = inputEnd(ladder.count);
        return;
    }
    detail::sweepInputStepByStep(model, box, ladder.slot);
}

namespace {
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
}

LadderSweep::LadderSweep(CircuitModel& model, MessageBoxSeam& box, int slot)
    : model_(model), box_(box), ladder_(compileLadder(model, slot)),
      pendingTransfer_(kNone), pendingInput_(kNone) {
    // The windows' drawing may have left the vector unit in a state that
    // slows every double-precision instruction of the sweep.
    clearUpperVectorState();
}

// A point taken by a lean walk is one at which the sweeps ask nothing (the
// lean walks fail wherever the unchecked walks would), and a forward walk of
// a plain ladder sets every register: so the last forward point and a
// backward point after it, swept again, leave the registers as all the
// points would have.
void LadderSweep::settle() {
    if (!std::isnan(pendingTransfer_)) {
        model_.omega = pendingTransfer_;
        sweepTransfer(model_, box_, ladder_);
    }
    if (!std::isnan(pendingInput_) && (inputLast_ || std::isnan(pendingTransfer_))) {
        model_.omega = pendingInput_;
        sweepInput(model_, box_, ladder_);
    }
    pendingTransfer_ = pendingInput_ = kNone;
}

bool LadderSweep::transfer(double omega, LadderResponse& out) {
    if (!model_.analysisAborted && detail::leanTransfer(ladder_.lean, omega, out)) {
        pendingTransfer_ = omega;
        inputLast_ = false;
        return true;
    }
    settle();
    model_.omega = omega;
    sweepTransfer(model_, box_, ladder_);
    if (model_.analysisAborted) return false;
    const AnalysisRegisters& a = model_.analysis;
    out.transfer = a.transfer;
    out.phase = a.phase;
    out.sourceR = a.sourceR;
    out.loadZ = a.shuntZ;
    out.outputZ = a.accZ;
    return true;
}

bool LadderSweep::input(double omega, std::complex<double>& z) {
    if (!model_.analysisAborted && detail::leanInput(ladder_.lean, omega, z)) {
        pendingInput_ = omega;
        inputLast_ = true;
        return true;
    }
    settle();
    model_.omega = omega;
    sweepInput(model_, box_, ladder_);
    if (model_.analysisAborted) return false;
    z = {model_.analysis.accR, model_.analysis.accX};
    return true;
}

}  // namespace filter
