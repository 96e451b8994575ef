// Guarded arithmetic of the network analysis.  A network is evaluated as a
// sequence of steps, each one assignment.  A step that divides by zero,
// overflows or has no defined result is a failure: it is answered by the
// "ANALYSIS ERROR" box (Abort, Retry, Ignore) and its value is never carried
// on as an infinity or NaN.
//
// Every evaluation first runs unchecked on a copy of the registers and only
// notes whether any step went wrong; the copy is committed when none did.
// Only a failing evaluation is run again, from the original registers, step
// by step with the box, so the common case costs one comparison per step.
#pragma once

#include <cmath>
#include <cstddef>

#include "model/analysisregisters.h"
#include "model/circuitmodel.h"
#include "model/userseams.h"

namespace filter::detail {

enum class Fault { None = 0, DivisionByZero = 1, Overflow = 2, Undefined = 3, IndexOutOfRange = 4 };

// Shows the error box for a failure at a ladder position; returns the answer.
Answer askAboutFailure(MessageBoxSeam& box, Fault fault, int position, int slot);

class Guard {
public:
    Guard(bool checked, CircuitModel& model, MessageBoxSeam& box, int position, int slot)
        : checked_(checked), model_(model), box_(box), position_(position), slot_(slot) {}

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

    // One step: target = f().  In the checked run a failure asks the user:
    // Retry evaluates the step again, Ignore leaves the target as it was,
    // Abort sets analysisAborted and turns every later step into nothing.
    template <class F>
    void set(double& target, F&& f) {
        if (!checked_) [[likely]] {
            const double v = f();
            ok_ &= std::isfinite(v);
            target = v;
            return;
        }
        setChecked(target, f);
    }

    // A failure that is not a computed step (a position or slot out of
    // range).  Retry asks again; returns when the user chose Abort or Ignore.
    void failIndex() {
        if (stopped_) return;
        while (answer(Fault::IndexOutOfRange)) {
        }
    }

    bool clean() const { return ok_ && !zeroDivisor_ && !badIndex_; }
    bool checked() const { return checked_; }

private:
    template <class F>
    [[gnu::noinline]] void setChecked(double& target, F& f) {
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

    Fault classify(double v) const {
        if (badIndex_) return Fault::IndexOutOfRange;
        if (std::isnan(v)) return Fault::Undefined;
        if (zeroDivisor_) return Fault::DivisionByZero;
        if (std::isinf(v)) return Fault::Overflow;
        return Fault::None;
    }
    // True when the step is to be tried again.
    [[gnu::noinline]] bool answer(Fault fault) {
        const Answer a = askAboutFailure(box_, fault, position_, slot_);
        if (a == Answer::Retry) return true;
        if (a != Answer::Ignore) {
            stopped_ = true;
            model_.analysisAborted = true;
        }
        return false;
    }

    bool checked_;
    CircuitModel& model_;
    MessageBoxSeam& box_;
    int position_, slot_;
    bool ok_ = true;
    bool zeroDivisor_ = false;
    bool badIndex_ = false;
    bool stopped_ = false;
};

// Runs body(guard, registers) unchecked on a copy of the model's registers;
// when a step failed, runs it again checked on the registers themselves.
template <class Body>
void runGuarded(CircuitModel& model, MessageBoxSeam& box, int position, int slot, Body&& body) {
    AnalysisRegisters work = model.analysis;
    Guard fast(false, model, box, position, slot);
    body(fast, work);
    if (fast.clean()) {
        model.analysis = work;
        return;
    }
    Guard slow(true, model, box, position, slot);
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
    Guard fast(false, model, box, position, slot);
    body(fast, r);
    if (fast.clean()) return;
    std::size_t i = 0;
    ((r.*Written = saved[i++]), ...);
    Guard slow(true, model, box, position, slot);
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

// The shunt step of a walk from the source: the Thevenin voltage is divided
// by the shunt arm in zR/zX and the arm's admittance yG/yB is added.
void shuntFromSource(Guard& g, AnalysisRegisters& r);
// The series step of a walk from the source (zR/zX added, accZ updated).
void seriesFromSource(Guard& g, AnalysisRegisters& r);

}  // namespace filter::detail
