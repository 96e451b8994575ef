#include "plots/plotwindows.h"

#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "model/designtag.h"
#include "model/sweep.h"
#include "model/valuetext.h"

namespace filter {

namespace {

constexpr double kBelow = std::numeric_limits<double>::infinity();

double hzOf(double omega) { return omega / 2 / kPi; }

// The frequency under x and its angular frequency.
double omegaAt(const PlotFields& w, double x) { return kTwoPi * cursorFrequency(w, x); }

// The two clicks of a zoom; clicks at one spot would leave no span, so the
// range is widened a little around it.
void zoomFrequencies(PlotFields& w, double hz) {
    w.freq1 = w.markedFrequency;
    w.freq2 = hz;
    if (w.freq1 == w.freq2) {
        w.freq1 /= 1.01;
        w.freq2 *= 1.01;
    }
}

// "Replot": the remembered range when there is one, else the design's.
void replotFrequencies(PlotFields& w, const PlotEnv& env) {
    PlotDefaults r = env.remembered;
    keepOnPlotLimits(r);
    if (r.defaultFreq1 == 0 || r.defaultFreq2 == 0)
        std::tie(w.freq1, w.freq2) = designPlotRange(env.model, RangeColumn::Replot);
    else {
        w.freq1 = r.defaultFreq1;
        w.freq2 = r.defaultFreq2;
    }
}

void restoreFrequencies(PlotFields& w, const PlotEnv& env) {
    std::tie(w.freq1, w.freq2) = designPlotRange(env.model, RangeColumn::Restore);
}

bool nano(const PlotEnv& env) { return env.model.options.nanoUnits; }

// "Set as Defaults": the window's frequency range for the next prompts,
// kept to what the prompts take (a window may show a range beyond them).
void rememberFrequencies(PlotEnv& env, double f1, double f2) {
    env.remembered.defaultFreq1 = f1;
    env.remembered.defaultFreq2 = f2;
    keepOnPlotLimits(env.remembered);
}

// The default left click: the frequency is marked for a zoom.
void markFrequency(PlotFields& w, const Readout& r) { w.markedFrequency = r.hz; }

// Whether a linear axis (dB or degrees) from `low` up to `high` shows a
// grid at the next redraw: the redraw rounds the bottom down to the step
// of its span, 1 dB or 1 degree for the short spans, and draws no grid
// line and no label above a bottom that lies less than one step below the
// top.
bool holdsOneStep(double low, double high) { return high - std::floor(low) >= 1; }

// A click that sets a bound of a dB or phase axis keeps it where the axis
// still holds a step; otherwise the axis shows the 10 units below its top
// (the top of a gain axis, or the phase a left click put at the top).
void keepSpanBelowTop(double& low, double high) {
    if (!holdsOneStep(low, high)) low = high - 10;
}

// --- gains ---

class GainPlot : public PlotKind {
public:
    explicit GainPlot(GainKind k) : k_(k) {}

    Curve sweep(PlotFields& w, PlotEnv& env, int slot) const override {
        // The power effective gain makes the plotted slot the current one.
        if (k_ == GainKind::PowerEffective) env.model.currentFilter = slot;
        double& top = trackedTop(w, env.shared);
        return sweepCurve(w, env.shared, [&](double omega, double& value) {
            TransferSample s;
            if (!env.eval.transfer(slot, omega, s)) return false;
            value = gainDb(k_, s.transfer, s.sourceR, s.loadR);
            if (value > top) top = std::floor(value) + 1;
            return true;
        });
    }

    std::optional<Readout> readout(PlotFields& w, PlotEnv& env, double x) const override {
        const double omega = omegaAt(w, x);
        TransferSample s;
        if (!env.eval.transfer(0, omega, s)) return std::nullopt;
        Readout r;
        r.value = gainDb(k_, s.transfer, s.sourceR, s.loadR);
        r.hz = hzOf(omega);
        r.text = readoutText(r.value, " db @ ", r.hz, nano(env));
        return r;
    }

    void leftClick(PlotFields& w, PlotEnv& env, const Readout& r) const override {
        markFrequency(w, r);
        if (bandReject(env)) return;
        // A gain at or above the top (the peak of a lossless ladder reads
        // 0 dB) leaves the 10 dB below the top.
        w.db1 = r.value;
        keepSpanBelowTop(w.db1, w.db2);
    }

    void zoom(PlotFields& w, PlotEnv& env, const Readout& r) const override {
        zoomFrequencies(w, r.hz);
        if (bandReject(env)) return;
        if (r.value < w.db1) w.db1 = r.value;
        w.db2 = trackedTop(w, env.shared);
        keepSpanBelowTop(w.db1, w.db2);
    }
    bool zoomFreezesTracking() const override { return false; }

    void setAsDefaults(PlotFields& w, PlotEnv& env) const override {
        env.remembered.defaultDb2 = w.db1;
        rememberFrequencies(env, w.f1, w.f2);
    }
    void restoreDefaults(PlotFields& w, PlotEnv& env) const override {
        restorePlotDefaults(w, env.model);
    }

    Curve returnLossOverlay(PlotFields& w, PlotEnv& env, int slot) const override {
        const double r0 = env.model.spec[0].inputImpedance.toDouble();
        return sweepCurve(w, env.shared, [&](double omega, double& value) {
            double r = 0, x = 0;
            if (!env.eval.input(slot, omega, r, x)) return false;
            // Where Z equals R0 exactly the return loss is unbounded: the
            // point counts as lying below the bottom edge.
            value = (r == r0 && x == 0) ? -kBelow : returnLossDb(r, x, r0);
            return true;
        });
    }

private:
    // The power effective and the current insertion gain share one tracked
    // top; the others keep their own.
    double& trackedTop(PlotFields& w, PlotShared& shared) const {
        const bool sharedTop = k_ == GainKind::PowerEffective || k_ == GainKind::CurrentInsertion;
        return sharedTop ? shared.peakGain : w.maxdb2;
    }
    // A band-reject design keeps its dB range through clicks.
    static bool bandReject(const PlotEnv& env) {
        const int cur = env.model.currentFilter;
        return cur >= 0 && cur < kSlotCount &&
               designTagOf(env.model.spec[cur]).kind == DesignKind::BandReject;
    }

    GainKind k_;
};

// --- input and output impedance ---

class ImpedancePlot : public PlotKind {
public:
    ImpedancePlot(bool input, double PlotFields::*low, double PlotFields::*high)
        : input_(input), low_(low), high_(high) {}

    Curve sweep(PlotFields& w, PlotEnv& env, int slot) const override {
        const bool track = !env.shared.trackingOff;
        double lowest = kBelow, highest = 0;
        Curve curve = sweepCurve(w, env.shared, [&](double omega, double& value) {
            if (!magnitude(env, slot, omega, value)) return false;
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
            return true;
        });
        // Each window tracks its own curves, so that its Replot fits them;
        // the prompt is offered the last range plotted in either window.
        if (track) {
            w.zTracked1 = lowest == kBelow ? highest : lowest;
            w.zTracked2 = highest;
        }
        if (input_) w.replotShown = w.zTracked2 != w.zTracked1;
        w.zTracked1 = roundLowImpedance(w.zTracked1);
        w.zTracked2 = roundHighImpedance(w.zTracked2);
        env.remembered.defaultZ1 = w.zTracked1;
        env.remembered.defaultZ2 = w.zTracked2;
        return curve;
    }

    std::optional<Readout> readout(PlotFields& w, PlotEnv& env, double x) const override {
        const double omega = omegaAt(w, x);
        Readout r;
        if (!magnitude(env, 0, omega, r.value)) return std::nullopt;
        r.hz = hzOf(omega);
        r.text = readoutText(r.value, " ohms @ ", r.hz, nano(env));
        return r;
    }

    void leftClick(PlotFields& w, PlotEnv&, const Readout& r) const override { markFrequency(w, r); }
    void zoom(PlotFields& w, PlotEnv&, const Readout& r) const override { zoomFrequencies(w, r.hz); }

    void setAsDefaults(PlotFields& w, PlotEnv& env) const override {
        rememberFrequencies(env, w.freq1, w.freq2);
    }
    void restoreDefaults(PlotFields& w, PlotEnv& env) const override { restoreFrequencies(w, env); }
    void replot(PlotFields& w, PlotEnv& env) const override {
        replotFrequencies(w, env);
        w.*low_ = w.z1 = w.zTracked1 > 0 ? w.zTracked1 : 1;
        w.*high_ = w.z2 = w.zTracked2 > 0 ? w.zTracked2 : 1000;
    }

private:
    // |Zin| from the backward sweep (complete, transformers included), or
    // |Zout| from the forward sweep.
    bool magnitude(PlotEnv& env, int slot, double omega, double& value) const {
        if (input_) {
            double r = 0, x = 0;
            if (!env.eval.input(slot, omega, r, x)) return false;
            value = std::hypot(r, x);
            return true;
        }
        TransferSample s;
        if (!env.eval.transfer(slot, omega, s)) return false;
        value = s.outputZ;
        return true;
    }

    bool input_;
    double PlotFields::*low_;
    double PlotFields::*high_;
};

// --- return loss ---

// The return loss of an input impedance that matches its reference
// exactly: drawn at the bottom of a deep axis rather than off the top.
constexpr double kPerfectMatchDb = -120;

class ReturnLossPlot : public PlotKind {
public:
    Curve sweep(PlotFields& w, PlotEnv& env, int slot) const override {
        // The curve compares with the source resistor of slot 0.
        const double source = env.model.dipole(0, 1).dipoleR;
        return sweepCurve(w, env.shared, [&](double omega, double& value) {
            double r = 0, x = 0;
            if (!env.eval.input(slot, omega, r, x)) return false;
            const bool exact = r == source && x == 0;
            value = exact ? kPerfectMatchDb : returnLossDb(r, x, source);
            w.replotShown = !exact;
            if (value < w.RLdb2) w.RLdb2 = value;
            return true;
        });
    }
    BelowEdge belowEdge() const override { return BelowEdge::KeepPen; }

    std::optional<Readout> readout(PlotFields& w, PlotEnv& env, double x) const override {
        const double omega = omegaAt(w, x);
        double r = 0, xx = 0;
        if (!env.eval.input(0, omega, r, xx)) return std::nullopt;
        // The readout states the loss as a positive number, against the
        // specified input termination.
        const double r0 = env.model.spec[0].inputImpedance.toDouble();
        Readout out;
        out.value = (r == r0 && xx == 0) ? -kPerfectMatchDb : -returnLossDb(r, xx, r0);
        out.hz = hzOf(omega);
        out.text = readoutText(out.value, " db @ ", out.hz, nano(env));
        return out;
    }

    void leftClick(PlotFields& w, PlotEnv&, const Readout& r) const override { markFrequency(w, r); }
    void zoom(PlotFields& w, PlotEnv&, const Readout& r) const override {
        zoomFrequencies(w, r.hz);
        w.rlf1 = w.freq1;
        w.rlf2 = w.freq2;
    }
    bool zoomFreezesTracking() const override { return false; }

    // The range on display is kept (before a re-sweep the re-swept range is
    // still 0, which would erase the remembered range instead).
    void setAsDefaults(PlotFields& w, PlotEnv& env) const override {
        rememberFrequencies(env, w.f1, w.f2);
    }
    void restoreDefaults(PlotFields& w, PlotEnv& env) const override { restoreFrequencies(w, env); }
    void replot(PlotFields& w, PlotEnv& env) const override {
        replotFrequencies(w, env);
        w.db2 = 0;
        // Nothing below 0 dB plotted yet: a span of 10 dB.
        w.db1 = w.RLdb2 < 0 ? w.RLdb2 : -10;
    }
};

// --- phase ---

double degrees(double radians) { return 180 / kPi * radians; }

// Equal phase bounds leave no scale: 10 degrees either side.
void widenEqualPhases(PlotFields& w) {
    if (w.phase1 != w.phase2) return;
    w.phase1 -= 10;
    w.phase2 += 10;
}

class PhasePlot : public PlotKind {
public:
    Curve sweep(PlotFields& w, PlotEnv& env, int slot) const override {
        const bool track = !env.shared.trackingOff;
        PlotDefaults& r = env.remembered;
        if (track) {
            r.defaultA1 = -10;
            r.defaultA2 = 10;
        }
        return sweepCurve(w, env.shared, [&](double omega, double& value) {
            TransferSample s;
            if (!env.eval.transfer(slot, omega, s)) return false;
            value = degrees(s.phase);  // neither wrapped nor unwrapped
            if (track) {
                if (value > r.defaultA2) r.defaultA2 = roundHighPhase(value);
                if (value < r.defaultA1) r.defaultA1 = roundLowPhase(value);
            }
            return true;
        });
    }
    CurveStart curveStart() const override { return CurveStart::FirstPoint; }

    std::optional<Readout> readout(PlotFields& w, PlotEnv& env, double x) const override {
        const double omega = omegaAt(w, x);
        TransferSample s;
        if (!env.eval.transfer(0, omega, s)) return std::nullopt;
        Readout r;
        r.value = degrees(s.phase);
        r.hz = hzOf(omega);
        r.text = readoutText(r.value, " degrees @ ", r.hz, nano(env));
        return r;
    }

    void leftClick(PlotFields& w, PlotEnv&, const Readout& r) const override {
        markFrequency(w, r);
        // A phase below, at or just above the bottom of the axis leaves the
        // 10 degrees below it.
        w.phase2 = r.value;
        keepSpanBelowTop(w.phase1, w.phase2);
    }
    void zoom(PlotFields& w, PlotEnv&, const Readout& r) const override {
        zoomFrequencies(w, r.hz);
        w.phase1 = r.value;
        // The two clicked phases may come in either order, like the two
        // frequencies; phases less than a step apart (the same phase
        // clicked twice) take 10 degrees either side.
        if (w.phase1 > w.phase2) std::swap(w.phase1, w.phase2);
        if (holdsOneStep(w.phase1, w.phase2)) return;
        w.phase1 -= 10;
        w.phase2 += 10;
    }

    void setAsDefaults(PlotFields& w, PlotEnv& env) const override {
        rememberFrequencies(env, w.freq1, w.freq2);
    }
    void restoreDefaults(PlotFields& w, PlotEnv& env) const override { restoreFrequencies(w, env); }
    void replot(PlotFields& w, PlotEnv& env) const override {
        replotFrequencies(w, env);
        w.phase1 = env.remembered.defaultA1;
        w.phase2 = env.remembered.defaultA2;
        widenEqualPhases(w);
    }
};

// --- group delay ---

// The group delay between two neighbouring sweep points: the magnitude of
// the phase difference over the angular-frequency difference; 0 where the
// two points coincide.
double delayQuotient(double phaseA, double omegaA, double phaseB, double omegaB) {
    if (omegaB == omegaA) return 0;
    return std::fabs((phaseB - phaseA) / (omegaB - omegaA));
}

class DelayPlot : public PlotKind {
public:
    Curve sweep(PlotFields& w, PlotEnv& env, int slot) const override {
        const bool track = !env.shared.trackingOff;
        double& top = env.remembered.defaultT1;
        if (track) top = 0;
        // The first quotient is taken against phase 0 at omega 0 and is
        // neither tracked nor drawn.
        double prevPhase = 0, prevOmega = 0;
        bool first = true;
        Curve curve = sweepCurve(w, env.shared, [&](double omega, double& value) {
            TransferSample s;
            if (!env.eval.transfer(slot, omega, s)) return false;
            value = delayQuotient(prevPhase, prevOmega, s.phase, omega);
            if (track && !first && value > top) top = value;
            prevPhase = s.phase;
            prevOmega = omega;
            first = false;
            return true;
        });
        // A network without delay (a pad) leaves 0, and Replot its 10 us.
        top = roundDelayScale(top);
        return curve;
    }

    // The quotient of two evaluations one twip apart; the frequency is that
    // of the right-hand one.
    std::optional<Readout> readout(PlotFields& w, PlotEnv& env, double x) const override {
        const double omegaA = omegaAt(w, x), omegaB = omegaAt(w, x + 1);
        TransferSample a, b;
        if (!env.eval.transfer(0, omegaA, a) || !env.eval.transfer(0, omegaB, b))
            return std::nullopt;
        Readout r;
        r.value = delayQuotient(a.phase, omegaA, b.phase, omegaB);
        r.hz = hzOf(omegaB);
        r.text = formatValue(r.value, nano(env)) + "s @ " + formatValue(r.hz, nano(env)) + "Hz";
        return r;
    }

    void leftClick(PlotFields& w, PlotEnv&, const Readout& r) const override { markFrequency(w, r); }
    void zoom(PlotFields& w, PlotEnv&, const Readout& r) const override { zoomFrequencies(w, r.hz); }

    void replot(PlotFields& w, PlotEnv& env) const override {
        replotFrequencies(w, env);
        w.t1 = env.remembered.defaultT1 > 0 ? env.remembered.defaultT1 : 0.00001;
    }
};

const GainPlot kGainPlots[] = {
    GainPlot(GainKind::PowerEffective),   GainPlot(GainKind::PowerInsertion),
    GainPlot(GainKind::VoltageEffective), GainPlot(GainKind::VoltageInsertion),
    GainPlot(GainKind::CurrentEffective), GainPlot(GainKind::CurrentInsertion)};
const ImpedancePlot kInputImpedance(true, &PlotFields::Zin1, &PlotFields::Zin2);
const ImpedancePlot kOutputImpedance(false, &PlotFields::Zout1, &PlotFields::Zout2);
const ReturnLossPlot kReturnLoss;
const PhasePlot kPhase;
const DelayPlot kDelay;

// The buttons of the gain windows, the impedance, return-loss and phase
// windows, and the group-delay window.
constexpr PlotButton kSetDefaults{"Set as defaults", "Use these values for future plots", 1332,
                                  375, ButtonPlace::Corner, ButtonAction::SetAsDefaults};
constexpr PlotButton kRestoreSystemValues{"Restore defaults", "Replot using the system values",
                                          1332, 375, ButtonPlace::AboveCorner,
                                          ButtonAction::RestoreDefaults};
constexpr PlotButton kRestoreSystemDefaults{"Restore defaults", "Replot using system defaults",
                                            1332, 375, ButtonPlace::AboveCorner,
                                            ButtonAction::RestoreDefaults};
constexpr PlotButton kAddReturnLoss{"Add Return Loss Plot", "", 975, 735,
                                    ButtonPlace::LeftOfCorner, ButtonAction::AddReturnLoss};
constexpr PlotButton kNone{};
constexpr PlotButton kSetAsDefaults{"Set as Defaults", "", 1332, 375, ButtonPlace::Corner,
                                    ButtonAction::SetAsDefaults};
constexpr PlotButton kReplot{"Replot", "Replot using improved defaults", 855, 735,
                             ButtonPlace::LeftOfCorner, ButtonAction::Replot};
constexpr PlotButton kRestoreDefaults{"Restore Defaults", "", 1335, 375, ButtonPlace::AboveCorner,
                                      ButtonAction::RestoreDefaults};
constexpr PlotButton kReplotCorner{"Replot", "Replot using improved defaults", 1332, 375,
                                   ButtonPlace::Corner, ButtonAction::Replot};

constexpr std::array<PlotButton, 3> kRangeButtons{kSetAsDefaults, kReplot, kRestoreDefaults};

const std::array<PlotWindowRow, kFrequencyPlotWindows> kRows = {{
    {WindowId::PlotPEG, "Power Effective Gain", "Power Effective Gain", CommandId::PrintPEG,
     CommandId::CopyPEG, VerticalAxis::Db, {kSetDefaults, kRestoreSystemValues, kAddReturnLoss},
     &kGainPlots[0]},
    {WindowId::PlotPIG, "Power Insertion Gain", "Power Insertion Gain", CommandId::PrintPIG,
     CommandId::CopyPIG, VerticalAxis::Db, {kSetDefaults, kRestoreSystemDefaults, kAddReturnLoss},
     &kGainPlots[1]},
    {WindowId::PlotVEG, "Voltage Effective Gain", "Voltage Effective Gain", CommandId::PrintVEG,
     CommandId::CopyVEG, VerticalAxis::Db, {kSetDefaults, kRestoreSystemDefaults, kNone},
     &kGainPlots[2]},
    {WindowId::PlotVIG, "Voltage Insertion Gain", "Voltage Insertion Gain", CommandId::PrintVIG,
     CommandId::CopyVIG, VerticalAxis::Db, {kSetDefaults, kRestoreSystemDefaults, kNone},
     &kGainPlots[3]},
    {WindowId::PlotCEG, "Current Effective Gain", "Current Effective Gain", CommandId::PrintCEG,
     CommandId::CopyCEG, VerticalAxis::Db, {kSetDefaults, kRestoreSystemValues, kNone},
     &kGainPlots[4]},
    {WindowId::PlotCIG, "Crrrent Insertion Gain", "Current Insertion Gain", CommandId::PrintCIG,
     CommandId::CopyCIG, VerticalAxis::Db, {kSetDefaults, kRestoreSystemValues, kNone},
     &kGainPlots[5]},
    {WindowId::PlotZin, "Input Impedence", "Input impedance", CommandId::PrintZin,
     CommandId::CopyZin, VerticalAxis::Ohm, kRangeButtons, &kInputImpedance},
    {WindowId::PlotZout, "Output Impedence", "Output impedance", CommandId::PrintZout,
     CommandId::CopyZout, VerticalAxis::Ohm, kRangeButtons, &kOutputImpedance},
    {WindowId::PlotRL, "Return Loss", "Return Loss", CommandId::PrintRL, CommandId::CopyRL,
     VerticalAxis::Db, kRangeButtons, &kReturnLoss},
    {WindowId::PlotPhase, "Phase", "Phase", CommandId::PrintPhase, CommandId::CopyPhase,
     VerticalAxis::Degree, kRangeButtons, &kPhase},
    {WindowId::PlotGD, "Group Delay", "Group Delay", CommandId::PrintGD, CommandId::CopyGD,
     VerticalAxis::Second, {kNone, kReplotCorner, kNone}, &kDelay, true},
}};

}  // namespace

LadderEvaluators sweepEvaluators(CircuitModel& model, MessageBoxSeam& box) {
    // The curve being swept: its slot, and its sweep once the first point
    // has compiled it.
    struct OpenCurve {
        bool open = false;
        int slot = 0;
        std::optional<LadderSweep> sweep;
        LadderSweep* of(CircuitModel& m, MessageBoxSeam& b, int j) {
            if (!open || j != slot) {
                // A point outside the curve reads the registers.
                if (sweep) sweep->settle();
                return nullptr;
            }
            if (!sweep) sweep.emplace(m, b, j);
            return &*sweep;
        }
        void close() {
            if (sweep) sweep->settle();
            sweep.reset();
            open = false;
        }
    };
    auto curve = std::make_shared<OpenCurve>();
    LadderEvaluators e;
    e.begin = [curve](int slot) {
        curve->close();
        curve->open = true;
        curve->slot = slot;
    };
    e.end = [curve] { curve->close(); };
    e.transfer = [&model, &box, curve](int slot, double omega, TransferSample& s) {
        if (LadderSweep* sweep = curve->of(model, box, slot)) {
            LadderResponse r;
            if (!sweep->transfer(omega, r)) return false;
            s.transfer = r.transfer;
            s.sourceR = r.sourceR;
            s.loadR = r.loadZ;
            s.outputZ = r.outputZ;
            s.phase = r.phase;
            return true;
        }
        model.omega = omega;
        sweepTransfer(model, box, slot);
        if (model.analysisAborted) return false;
        const AnalysisRegisters& a = model.analysis;
        s.transfer = a.transfer;
        s.sourceR = a.sourceR;
        s.loadR = a.shuntZ;
        s.outputZ = a.accZ;
        s.phase = a.phase;
        return true;
    };
    // The backward sweep walks transformers through their own two-ports, so
    // its impedance needs no turns-ratio scaling.
    e.input = [&model, &box, curve](int slot, double omega, double& r, double& x) {
        if (LadderSweep* sweep = curve->of(model, box, slot)) {
            std::complex<double> z;
            if (!sweep->input(omega, z)) return false;
            r = z.real();
            x = z.imag();
            return true;
        }
        model.omega = omega;
        sweepInput(model, box, slot);
        if (model.analysisAborted) return false;
        r = model.analysis.accR;
        x = model.analysis.accX;
        return true;
    };
    return e;
}

void PlotKind::leftClick(PlotFields& w, PlotEnv&, const Readout& r) const { markFrequency(w, r); }

void PlotKind::zoom(PlotFields& w, PlotEnv&, const Readout& r) const { zoomFrequencies(w, r.hz); }

const std::array<PlotWindowRow, kFrequencyPlotWindows>& plotWindowRows() { return kRows; }

const PlotWindowRow* findPlotWindowRow(WindowId id) {
    for (const PlotWindowRow& row : kRows)
        if (row.id == id) return &row;
    return nullptr;
}

const PlotWindowRow& plotWindowRow(WindowId id) {
    if (const PlotWindowRow* row = findPlotWindowRow(id)) return *row;
    throw std::out_of_range(std::string("not a frequency-domain plot window: ") + windowName(id));
}

namespace {

// One row per vertical axis: how it is drawn and where a value lies on it.
struct AxisRow {
    void (*draw)(PlotFields&, PlotCanvas&, PlotShared&, const CircuitModel&, const std::string&);
    double (*toY)(const PlotFields&, double value);
};

const AxisRow kAxes[] = {
    // dB: db2 at the top edge, ya negative.
    {[](PlotFields& w, PlotCanvas& c, PlotShared& s, const CircuitModel& m, const std::string&) {
         drawDbAxis(w, c, s, m);
     },
     [](const PlotFields& w, double v) { return (v - w.db2) * w.ya; }},
    // Ohm, logarithmic from z1 at the bottom edge; a magnitude of 0 has no
    // place on it and counts as below.
    {drawImpedanceAxis,
     [](const PlotFields& w, double v) {
         return v > 0 && w.z1 > 0 ? w.vertsize - w.ya * log10(v / w.z1) : kBelow;
     }},
    // Degrees: phase2 at the top edge.
    {drawPhaseAxis, [](const PlotFields& w, double v) { return (v - w.phase2) * w.ya; }},
    // Seconds, in units of delayscale: t1 at the top edge, 0 at the bottom.
    {drawDelayAxis,
     [](const PlotFields& w, double v) {
         return w.delayscale > 0 ? w.ya * (v - w.t1) / w.delayscale : kBelow;
     }},
};

const AxisRow& axisRow(VerticalAxis axis) { return kAxes[static_cast<std::size_t>(axis)]; }

}  // namespace

void drawVerticalAxis(const PlotWindowRow& row, PlotFields& w, PlotCanvas& c, PlotShared& shared,
                      const CircuitModel& m, const std::string& caption) {
    axisRow(row.axis).draw(w, c, shared, m, caption);
}

double valueToY(VerticalAxis axis, const PlotFields& w, double value) {
    return axisRow(axis).toY(w, value);
}

bool plotSlot(const PlotWindowRow& row, PlotFields& w, PlotCanvas& c, PlotEnv& env, int slot) {
    const Curve curve = [&] {
        CurveSweep bracket(env.eval, slot);
        return row.kind->sweep(w, env, slot);
    }();
    drawCurve(w, c, env.shared, curve, slotColour(slot), row.kind->curveStart(),
              row.kind->belowEdge(), [&](double v) { return valueToY(row.axis, w, v); });
    if (curve.aborted) {
        env.model.analysisAborted = false;
        return false;
    }
    return true;
}

}  // namespace filter
