#include "model/sweep.h"

#include "model/analysisguard.h"
#include "model/ladder.h"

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
void sweepTransfer(CircuitModel& model, MessageBoxSeam& box, int slot) {
    AnalysisRegisters r = model.analysis;
    if (!model.analysisAborted && detail::walkTransfer(model, slot, model.omega.toDouble(), r)) {
        model.analysis = r;
        // The loop counter ends past the last pair, as the walk left it.
        const int n = endPosition(model, slot);
        model.currentDipole = n % 2 == 0 ? n + 1 : n + 2;
        return;
    }
    detail::sweepTransferStepByStep(model, box, slot);
}

void sweepInput(CircuitModel& model, MessageBoxSeam& box, int slot) {
    AnalysisRegisters r = model.analysis;
    if (!model.analysisAborted && detail::walkInput(model, slot, model.omega.toDouble(), r)) {
        model.analysis = r;
        const int n = endPosition(model, slot);
        model.currentDipole = n >= 2 ? n % 2 : n;
        return;
    }
    detail::sweepInputStepByStep(model, box, slot);
}

}  // namespace filter
