// Guarded arithmetic of the network analysis.  A network is evaluated as a
// sequence of steps, each one assignment.  A step that divides by zero,
// overflows or has no defined result is a failure: it is answered by the
// "ANALYSIS ERROR" box (Abort, Retry, Ignore) and its value is never carried
// on as an infinity or NaN.
//
// Every evaluation first runs unchecked (FastGuard) and only notes whether
// any step went wrong; its result is kept when none did.  Only a failing
// evaluation is run again, from the registers as they were, step by step
// with the box (CheckedGuard), so the common case costs one comparison per
// step.  The networks are templates over the guard, written once.
#pragma once

#include <cmath>
#include <cstddef>

#include "model/analysisregisters.h"
#include "model/circuitmodel.h"
#include "ui/userseams.h"

namespace filter::detail {

enum class Fault { None = 0, DivisionByZero = 1, Overflow = 2, Undefined = 3, IndexOutOfRange = 4 };

// Shows the error box for a failure at a ladder position; returns the answer.
Answer askAboutFailure(MessageBoxSeam& box, Fault fault, int position, int slot);

// The unchecked run: notes a failure, asks nobody.
class FastGuard {
public:
    double q(double a, double b) {
        bad_ |= (b == 0.0);
        return a / b;
    }
    double indexed(bool valid, double value) {
        bad_ |= !valid;
        return valid ? value : 0.0;
    }
    template <class F>
    void set(double& target, F&& f) {
        const double v = f();
        bad_ |= !std::isfinite(v);
        target = v;
    }
    bool clean() const { return !bad_; }

private:
    bool bad_ = false;
};

// The checked run: every failing step asks the user.
class CheckedGuard {
public:
    CheckedGuard(CircuitModel& model, MessageBoxSeam& box, int position, int slot)
        : model_(model), box_(box), position_(position), slot_(slot) {}

    // A quotient inside a step; a zero divisor fails the step even where
    // the quotient would vanish later in the same expression.
    double q(double a, double b) {
        zeroDivisor_ |= (b == 0.0);
        return a / b;
    }
    // A value that needs an index inside a step: an index out of range fails
    // the step.
    double indexed(bool valid, double value) {
        badIndex_ |= !valid;
        return valid ? value : 0.0;
    }

    // One step: target = f().  A failure asks the user: Retry evaluates the
    // step again, Ignore leaves the target as it was, Abort sets
    // analysisAborted and turns every later step into nothing.
    template <class F>
    void set(double& target, F&& f) {
        if (stopped_) return;
        for (;;) {
            zeroDivisor_ = false;
            badIndex_ = false;
            const double v = f();
            const Fault fault = classify(v);
            if (fault == Fault::None) {
                target = v;
                return;
            }
            if (!answer(fault)) return;
        }
    }

    // A failure that is not a computed step (a position or slot out of
    // range).  Retry asks again; returns when the user chose Abort or Ignore.
    void failIndex() {
        if (stopped_) return;
        while (answer(Fault::IndexOutOfRange)) {
        }
    }

private:
    Fault classify(double v) const {
        if (badIndex_) return Fault::IndexOutOfRange;
        if (std::isnan(v)) return Fault::Undefined;
        if (zeroDivisor_) return Fault::DivisionByZero;
        if (std::isinf(v)) return Fault::Overflow;
        return Fault::None;
    }
    // True when the step is to be tried again.
    bool answer(Fault fault) {
        const Answer a = askAboutFailure(box_, fault, position_, slot_);
        if (a == Answer::Retry) return true;
        if (a != Answer::Ignore) {
            stopped_ = true;
            model_.analysisAborted = true;
        }
        return false;
    }

    CircuitModel& model_;
    MessageBoxSeam& box_;
    int position_, slot_;
    bool zeroDivisor_ = false;
    bool badIndex_ = false;
    bool stopped_ = false;
};

// Runs body(guard, registers) unchecked on a copy of the model's registers;
// when a step failed, runs it again checked on the registers themselves.
template <class Body>
void runGuarded(CircuitModel& model, MessageBoxSeam& box, int position, int slot, Body&& body) {
    AnalysisRegisters work = model.analysis;
    FastGuard fast;
    body(fast, work);
    if (fast.clean()) {
        model.analysis = work;
        return;
    }
    CheckedGuard slow(model, box, position, slot);
    body(slow, model.analysis);
}

// The same for a body that writes only the listed registers: they are saved
// before the unchecked run and put back before a checked one, which is
// cheaper than copying every register at every position.
template <double AnalysisRegisters::*... Written, class Body>
void runGuardedWriting(CircuitModel& model, MessageBoxSeam& box, int position, int slot,
                       Body&& body) {
    AnalysisRegisters& r = model.analysis;
    const double saved[] = {(r.*Written)...};
    FastGuard fast;
    body(fast, r);
    if (fast.clean()) [[likely]] return;
    std::size_t i = 0;
    ((r.*Written = saved[i++]), ...);
    CheckedGuard slow(model, box, position, slot);
    body(slow, r);
}

// The direction a sweep walks the ladder.  A two-port dipole (transformer,
// capacitive tap, coupled coils) turns the accumulated impedance around in
// the sense of the walk: from the source it carries the source side to its
// output, from the load it carries the load side to its input.
enum class Walk { FromSource, FromLoad };

// Evaluates the dipole at (position, slot) at angular frequency w into the
// model's registers; two-port dipoles also act on the accumulators in the
// sense of the walk.
void evaluateDipole(CircuitModel& model, MessageBoxSeam& box, int position, int slot, double w,
                    Walk walk);

inline double sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// The shunt step of a walk from the source: the Thevenin voltage is divided
// by the shunt arm in zR/zX and the arm's admittance yG/yB is added.
// The phase turns by the angle of the shunt arm less the angle of the arm
// plus the accumulated impedance, each the principal value of an
// arctangent.  A guard that keeps the phase itself (turnPhase) is handed
// the step instead.
template <class G>
void shuntFromSource(G& g, AnalysisRegisters& r) {
    if constexpr (requires { g.turnPhase(r); }) {
        g.turnPhase(r);
    } else {
        double a1 = 0, a2 = 0;
        constexpr double halfPi = kPi / 2;
        g.set(a1, [&] { return r.zR == 0.0 ? sign(r.zX) * halfPi : std::atan(g.q(r.zX, r.zR)); });
        g.set(a2, [&] {
            const double sr = r.zR + r.accR;
            const double sx = r.zX + r.accX;
            return sr == 0.0 ? sign(sx) * halfPi : std::atan(g.q(sx, sr));
        });
        g.set(r.phase, [&] { return (r.phase + a1) - a2; });
    }
    g.set(r.shuntZ, [&] { return std::sqrt(r.zX * r.zX + r.zR * r.zR); });
    g.set(r.sumR, [&] { return r.zR + r.accR; });
    g.set(r.sumX, [&] { return r.zX + r.accX; });
    g.set(r.sumZ, [&] { return std::sqrt(r.sumX * r.sumX + r.sumR * r.sumR); });
    g.set(r.transfer, [&] { return g.q(r.shuntZ * r.transfer, r.sumZ); });
    g.set(r.accG, [&] { return r.accG + r.yG; });
    g.set(r.accB, [&] { return r.accB + r.yB; });
    g.set(r.magSquared, [&] { return r.accB * r.accB + r.accG * r.accG; });
    g.set(r.accR, [&] { return g.q(r.accG, r.magSquared); });
    g.set(r.accX, [&] { return g.q(-r.accB, r.magSquared); });
    g.set(r.transfer, [&] { return r.transfer < 1e-12 ? 1e-12 : r.transfer; });
}

// The series step of a walk from the source (zR/zX added, accZ updated).
template <class G>
void seriesFromSource(G& g, AnalysisRegisters& r) {
    g.set(r.accR, [&] { return r.accR + r.zR; });
    g.set(r.accX, [&] { return r.accX + r.zX; });
    g.set(r.magSquared, [&] { return r.accX * r.accX + r.accR * r.accR; });
    g.set(r.accG, [&] { return g.q(r.accR, r.magSquared); });
    g.set(r.accB, [&] { return g.q(-r.accX, r.magSquared); });
    g.set(r.accZ, [&] { return std::sqrt(r.magSquared); });
}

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

// The shunt step of the walk from the load: the arm's admittance yG/yB
// joins the load side.
template <class G>
void shuntFromLoadFloored(G& g, AnalysisRegisters& r) {
    g.set(r.accG, [&] { return r.accG + r.yG; });
    g.set(r.accB, [&] { return r.accB + r.yB; });
    floorInvert(g, r, r.accG, r.accB, r.accR, r.accX);
}

// The series step of the walk from the load: the arm's impedance zR/zX
// joins the load side.
template <class G>
void seriesFromLoadFloored(G& g, AnalysisRegisters& r) {
    g.set(r.accR, [&] { return r.accR + r.zR; });
    g.set(r.accX, [&] { return r.accX + r.zX; });
    floorInvert(g, r, r.accR, r.accX, r.accG, r.accB);
}

}  // namespace filter::detail
