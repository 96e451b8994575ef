#include "model/sweep.h"

#include "model/analysisguard.h"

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

// (a + jb) -> 1/(a + jb) with an exactly zero squared magnitude floored to
// 1e-18, so that an empty or shorted load side stays defined.
template <class G>
void floorInvert(G& g, AnalysisRegisters& r, const double& a, const double& b, double& outA,
                 double& outB) {
    g.set(r.magSquared, [&] { return b * b + a * a; });
    g.set(r.magSquared, [&] { return r.magSquared == 0.0 ? 1e-18 : r.magSquared; });
    g.set(outA, [&] { return g.q(a, r.magSquared); });
    g.set(outB, [&] { return g.q(-b, r.magSquared); });
}

}  // namespace

void sweepTransfer(CircuitModel& model, MessageBoxSeam& box, int slot) {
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

void sweepInput(CircuitModel& model, MessageBoxSeam& box, int slot) {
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
            model, box, k, slot, [](auto& g, AnalysisRegisters& a) {
            g.set(a.accG, [&] { return a.accG + a.yG; });
            g.set(a.accB, [&] { return a.accB + a.yB; });
            floorInvert(g, a, a.accG, a.accB, a.accR, a.accX);
        });
        if (model.analysisAborted) return;
        if (k > 2) {
            detail::evaluateDipole(model, box, k - 1, slot, w, Walk::FromLoad);
            if (model.analysisAborted) return;
            detail::runGuardedWriting<&R::accR, &R::accX, &R::magSquared, &R::accG, &R::accB>(
                model, box, k - 1, slot, [](auto& g, AnalysisRegisters& a) {
                g.set(a.accR, [&] { return a.accR + a.zR; });
                g.set(a.accX, [&] { return a.accX + a.zX; });
                floorInvert(g, a, a.accR, a.accX, a.accG, a.accB);
            });
            if (model.analysisAborted) return;
        }
    }
    // Every transformer has been walked through; the result is complete.
    r.turnsRatio = 1;
}

}  // namespace filter
