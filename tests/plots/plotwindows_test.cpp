// The kinds of frequency-domain window, headless: their trackers, readouts,
// buttons and zooms on analytic stand-ins for the ladder sweeps.
#include "plots/plotwindows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "model/valuetext.h"
#include "support/recordingcanvas.h"

namespace filter {
namespace {

using testing::RecordingCanvas;
using Complex = std::complex<double>;

double hzOf(double omega) { return omega / kTwoPi; }

struct KindFixture : ::testing::Test {
    CircuitModel model;
    PlotShared shared;
    PlotDefaults remembered;
    RecordingCanvas canvas{9000, 6000};
    // The stand-ins, as functions of the frequency in Hz.
    std::function<Complex(double)> inputZ = [](double) { return Complex(50, 0); };
    std::function<double(double)> outputZ = [](double) { return 50.0; };
    std::function<double(double)> phase = [](double) { return 0.0; };  // radians
    int abortAfter = -1;  // evaluations before the user answers Abort
    int evaluations = 0;
    LadderEvaluators eval;
    PlotEnv env{model, shared, remembered, eval};

    void SetUp() override {
        model.lastFilterIndex = 0;
        model.currentFilter = 0;
        model.spec[0].designCode = "BLP";
        model.spec[0].designFrequency = kTwoPi * 10e6;
        model.spec[0].edge2 = kTwoPi * 15e6;
        model.spec[0].inputImpedance = 50.0;
        model.dipole(0, 1).dipoleR = 50;
        eval.transfer = [this](int, double omega, TransferSample& s) {
            if (aborting()) return false;
            s.transfer = 0.5;
            s.sourceR = s.loadR = 50;
            s.outputZ = outputZ(hzOf(omega));
            s.phase = phase(omega);
            return true;
        };
        eval.input = [this](int, double omega, double& r, double& x) {
            if (aborting()) return false;
            const Complex z = inputZ(hzOf(omega));
            r = z.real();
            x = z.imag();
            return true;
        };
    }

    bool aborting() {
        if (abortAfter >= 0 && evaluations++ >= abortAfter) {
            model.analysisAborted = true;
            return true;
        }
        return false;
    }

    const PlotWindowRow& row(WindowId id) { return plotWindowRow(id); }

    // A window's fields with both axes drawn over 1 kHz .. 1 MHz.
    PlotFields drawn(WindowId id) {
        PlotFields w;
        w.freq1 = 1e3;
        w.freq2 = 1e6;
        w.db1 = -60;
        w.db2 = 0;
        w.z1 = w.Zin1 = w.Zout1 = 1;
        w.z2 = w.Zin2 = w.Zout2 = 10000;
        w.phase1 = -180;
        w.phase2 = 180;
        w.t1 = 10e-6;
        drawFrequencyAxis(w, canvas, shared, nullptr);
        drawVerticalAxis(row(id), w, canvas, shared, model, row(id).captionAtLoad);
        return w;
    }

    bool plot(WindowId id, PlotFields& w, int slot = 0) {
        return plotSlot(row(id), w, canvas, env, slot);
    }

    // The readout of a click at the left edge: f1 exactly.
    std::optional<Readout> readoutAtLeftEdge(WindowId id, PlotFields& w) {
        return row(id).kind->readout(w, env, w.horzcent);
    }
};

TEST_F(KindFixture, EachImpedanceWindowReplotsToItsOwnCurve) {
    inputZ = [](double) { return Complex(45.3, 0); };
    outputZ = [](double) { return 2000.0; };
    PlotFields zin = drawn(WindowId::PlotZin), zout = drawn(WindowId::PlotZout);
    ASSERT_TRUE(plot(WindowId::PlotZin, zin));
    EXPECT_EQ(zin.zTracked1, 30);
    EXPECT_EQ(zin.zTracked2, 50);
    EXPECT_FALSE(zin.replotShown);  // a constant magnitude leaves nothing to fit
    ASSERT_TRUE(plot(WindowId::PlotZout, zout));
    EXPECT_EQ(zout.zTracked1, 1000);
    EXPECT_EQ(zout.zTracked2, 3000);
    EXPECT_TRUE(zout.replotShown);
    // The prompt is offered the last plot's range ...
    EXPECT_EQ(remembered.defaultZ1, 1000);
    EXPECT_EQ(remembered.defaultZ2, 3000);
    // ... while each window's Replot fits its own curve.
    row(WindowId::PlotZin).kind->replot(zin, env);
    EXPECT_EQ(zin.z1, 30);
    EXPECT_EQ(zin.z2, 50);
    EXPECT_EQ(zin.Zin1, 30);
    EXPECT_EQ(zin.Zin2, 50);
    row(WindowId::PlotZout).kind->replot(zout, env);
    EXPECT_EQ(zout.Zout1, 1000);
    EXPECT_EQ(zout.Zout2, 3000);
    // Replot without a remembered range takes the design's: f0/10 .. 10 F2.
    EXPECT_NEAR(zin.freq1, 1e6, 1e-3);
    EXPECT_NEAR(zin.freq2, 150e6, 1e-1);
}

TEST_F(KindFixture, LowestImpedanceStartsAtTheFirstPoint) {
    // 1200 .. 1800 ohm: the lowest is 1200, which rounds to 1000 rather than
    // to a bound of 0.
    inputZ = [](double hz) { return Complex(1200 + 600 * std::log10(hz / 1e3) / 3, 0); };
    PlotFields w = drawn(WindowId::PlotZin);
    ASSERT_TRUE(plot(WindowId::PlotZin, w));
    EXPECT_EQ(w.zTracked1, 1000);
    EXPECT_EQ(w.zTracked2, 2000);
    EXPECT_TRUE(w.replotShown);
    row(WindowId::PlotZin).kind->replot(w, env);
    EXPECT_EQ(w.z1, 1000);
}

TEST_F(KindFixture, AResweepKeepsTheImpedanceTrackersButRoundsThemAgain) {
    inputZ = [](double) { return Complex(45.3, 0); };
    PlotFields w = drawn(WindowId::PlotZin);
    plot(WindowId::PlotZin, w);
    inputZ = [](double) { return Complex(5000, 0); };
    shared.trackingOff = true;
    plot(WindowId::PlotZin, w);
    shared.trackingOff = false;
    EXPECT_EQ(w.zTracked1, 20);
    EXPECT_EQ(w.zTracked2, 60);
    EXPECT_EQ(remembered.defaultZ1, 20);
}

TEST_F(KindFixture, ReturnLossOfAnExactMatchLiesAtTheBottom) {
    // Matched exactly below 10 kHz, 100 ohm above.
    inputZ = [](double hz) { return Complex(hz < 1e4 ? 50 : 100, 0); };
    PlotFields w = drawn(WindowId::PlotRL);
    w.db1 = -150;
    drawDbAxis(w, canvas, shared, model);
    const Curve curve = row(WindowId::PlotRL).kind->sweep(w, env, 0);
    EXPECT_EQ(curve.points.front().value, -120);
    EXPECT_NEAR(curve.points.back().value, -9.5424, 1e-4);
    EXPECT_EQ(w.RLdb2, -120);
    EXPECT_TRUE(w.replotShown);  // the last point is no exact match
    // drawn inside the plot area, not above it
    for (const CurvePoint& p : curve.points)
        EXPECT_GE(valueToY(VerticalAxis::Db, w, p.value), 0);

    const auto r = readoutAtLeftEdge(WindowId::PlotRL, w);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, " 120 db @ 1.KHz");

    row(WindowId::PlotRL).kind->replot(w, env);
    EXPECT_EQ(w.db1, -120);
    EXPECT_EQ(w.db2, 0);

    // A shallower curve afterwards leaves the lowest value where it was.
    inputZ = [](double) { return Complex(100, 0); };
    row(WindowId::PlotRL).kind->sweep(w, env, 0);
    EXPECT_EQ(w.RLdb2, -120);
}

TEST_F(KindFixture, ReturnLossReplotAndSetAsDefaultsBeforeAnyResweep) {
    PlotFields w = drawn(WindowId::PlotRL);
    ASSERT_EQ(w.RLdb2, 0);
    row(WindowId::PlotRL).kind->replot(w, env);
    EXPECT_EQ(w.db1, -10);  // nothing below 0 dB plotted yet
    EXPECT_EQ(w.db2, 0);

    PlotFields shown = drawn(WindowId::PlotRL);
    remembered.defaultFreq1 = 7;
    remembered.defaultFreq2 = 8;
    row(WindowId::PlotRL).kind->setAsDefaults(shown, env);
    EXPECT_EQ(remembered.defaultFreq1, 1e3);  // the range on display
    EXPECT_EQ(remembered.defaultFreq2, 1e6);
}

// A design near the highest frequency the plots show: "Restore defaults"
// draws what the prompts take, and "Set as defaults" keeps only that, even
// from a window that shows more.
TEST_F(KindFixture, RestoreAndSetAsDefaultsStayOnThePlotLimits) {
    model.spec[0].designFrequency = kTwoPi * 30e9;
    model.spec[0].edge2 = kTwoPi * 45e9;
    for (WindowId id : {WindowId::PlotPEG, WindowId::PlotZin, WindowId::PlotRL,
                        WindowId::PlotPhase}) {
        const std::string name = row(id).captionAtLoad;
        PlotFields w = drawn(id);
        row(id).kind->restoreDefaults(w, env);
        EXPECT_DOUBLE_EQ(w.freq1, 3e9) << name;
        EXPECT_DOUBLE_EQ(w.freq2, 100e9) << name;

        PlotFields wide = drawn(id);
        wide.freq1 = wide.f1 = 3e9;
        wide.freq2 = wide.f2 = 450e9;
        remembered = PlotDefaults{};
        row(id).kind->setAsDefaults(wide, env);
        EXPECT_DOUBLE_EQ(remembered.defaultFreq1, 3e9) << name;
        EXPECT_DOUBLE_EQ(remembered.defaultFreq2, 100e9) << name;
    }
}

TEST_F(KindFixture, PhaseTrackingRoundsOutwardToTens) {
    struct {
        double lowest, highest, a1, a2;
    } cases[] = {{-123.4, 45, -140, 50}, {-5, 5, -10, 10}, {0, 30, -10, 40}};
    for (const auto& c : cases) {
        // the lowest phase over the lower half of the sweep, the highest above
        phase = [&](double omega) {
            return (hzOf(omega) < 3e4 ? c.lowest : c.highest) * (kPi / 180);
        };
        PlotFields w = drawn(WindowId::PlotPhase);
        ASSERT_TRUE(plot(WindowId::PlotPhase, w));
        EXPECT_EQ(remembered.defaultA1, c.a1) << c.lowest;
        EXPECT_EQ(remembered.defaultA2, c.a2) << c.lowest;
        row(WindowId::PlotPhase).kind->replot(w, env);
        EXPECT_EQ(w.phase1, c.a1);
        EXPECT_EQ(w.phase2, c.a2);
    }
}

TEST_F(KindFixture, PhaseClicksSetTheBoundsAndEqualPhasesWiden) {
    phase = [](double) { return 45.0 * kPi / 180; };
    PlotFields w = drawn(WindowId::PlotPhase);
    const auto r = readoutAtLeftEdge(WindowId::PlotPhase, w);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text.substr(0, 14), " 45 degrees @ ");
    const PlotKind& kind = *row(WindowId::PlotPhase).kind;
    kind.leftClick(w, env, *r);
    EXPECT_NEAR(w.phase2, 45, 1e-9);
    kind.zoom(w, env, *r);
    EXPECT_NEAR(w.phase1, 35, 1e-9);
    EXPECT_NEAR(w.phase2, 55, 1e-9);
}

TEST_F(KindFixture, ALeftClickInAGainWindowLeavesTheAxisAtLeastOneStep) {
    // A left click sets the bottom of the dB axis to the clicked gain; one
    // at or above the top (the peak of a lossless ladder reads 0 dB) would
    // leave less than one 1 dB step, and the axis then shows the 10 dB
    // below the top.  The redraw rounds the bottom down to its grid.
    const struct {
        double gain;  // power effective gain of the click, dB
        double db2;   // top of the axis
        double db1;   // bottom after the click
        double drawn;  // bottom after the redraw
    } cases[] = {
        {0, 0, -10, -10},          {0.4, 0, -10, -10},         {3, 0, -10, -10},
        {-0.4, 0, -0.4, -1},       {-12.345, 0, -12.345, -13}, {-0.5, -1, -11, -11},
        {-1.5, -1, -1.5, -2},      {-45, 0, -45, -46},
    };
    for (const auto& c : cases) {
        // V such that 10 log10(4 V^2) is the gain between equal terminations.
        const double v = std::sqrt(std::pow(10.0, c.gain / 10) / 4);
        eval.transfer = [v](int, double, TransferSample& s) {
            s.transfer = v;
            s.sourceR = s.loadR = 50;
            return true;
        };
        PlotFields w = drawn(WindowId::PlotPEG);
        w.db2 = c.db2;
        const auto r = readoutAtLeftEdge(WindowId::PlotPEG, w);
        ASSERT_TRUE(r);
        ASSERT_NEAR(r->value, c.gain, 1e-9);
        row(WindowId::PlotPEG).kind->leftClick(w, env, *r);
        EXPECT_NEAR(w.db1, c.db1, 1e-9) << c.gain << " under " << c.db2;
        EXPECT_EQ(w.db2, c.db2);
        canvas.clear();
        drawFrequencyAxis(w, canvas, shared, nullptr);
        drawVerticalAxis(row(WindowId::PlotPEG), w, canvas, shared, model, "");
        EXPECT_EQ(w.db1, c.drawn) << c.gain << " under " << c.db2;
        // A grid of at least one step, its bottom labelled.
        EXPECT_NE(canvas.findText(signedNumberText(c.drawn) + "db"), nullptr) << c.gain;
        int thin = 0;
        for (const auto& l : canvas.lines) thin += l.y1 == l.y2 && l.width == 1;
        EXPECT_GE(thin, 2) << c.gain << " under " << c.db2;
    }
}

TEST_F(KindFixture, ZoomAtOneFrequencyWidensTheRange) {
    for (const PlotWindowRow& r : plotWindowRows()) {
        PlotFields w = drawn(r.id);
        const auto readout = r.kind->readout(w, env, w.horzcent + 1000);
        ASSERT_TRUE(readout) << windowName(r.id);
        r.kind->leftClick(w, env, *readout);
        r.kind->zoom(w, env, *readout);
        EXPECT_NEAR(w.freq1, readout->hz / 1.01, 1e-6) << windowName(r.id);
        EXPECT_NEAR(w.freq2, readout->hz * 1.01, 1e-6) << windowName(r.id);
    }
}

TEST_F(KindFixture, GroupDelayTracksTheLargestDelayAfterTheFirstPoint) {
    // 3.4 us everywhere; the phase offset makes the quotient against
    // omega 0 at the first point huge, and it is not tracked.
    phase = [](double omega) { return -3.4e-6 * omega - 100; };
    PlotFields w = drawn(WindowId::PlotGD);
    const Curve curve = row(WindowId::PlotGD).kind->sweep(w, env, 0);
    ASSERT_EQ(curve.points.size(), 513u);
    EXPECT_GT(curve.points[0].value, 1e-3);
    for (std::size_t i = 1; i < curve.points.size(); ++i)
        ASSERT_NEAR(curve.points[i].value, 3.4e-6, 1e-12) << i;
    EXPECT_NEAR(remembered.defaultT1, 4e-6, 1e-18);

    const auto r = readoutAtLeftEdge(WindowId::PlotGD, w);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text.substr(0, 8), "3.4us @ ");
    EXPECT_GT(r->hz, 1e3);  // the right-hand point of the two
    EXPECT_EQ(r->text.substr(r->text.size() - 2), "Hz");

    // A re-sweep leaves the tracked delay (and rounds it once more).
    phase = [](double omega) { return -9e-6 * omega; };
    shared.trackingOff = true;
    row(WindowId::PlotGD).kind->sweep(w, env, 0);
    shared.trackingOff = false;
    EXPECT_NEAR(remembered.defaultT1, 4e-6, 1e-18);
}

TEST_F(KindFixture, GroupDelayOfAPadLeavesNoScaleAndReplotTakesTenMicroseconds) {
    phase = [](double) { return 0.0; };
    PlotFields w = drawn(WindowId::PlotGD);
    remembered.defaultT1 = 5e-6;
    ASSERT_TRUE(plot(WindowId::PlotGD, w));
    EXPECT_EQ(remembered.defaultT1, 0);
    row(WindowId::PlotGD).kind->replot(w, env);
    EXPECT_EQ(w.t1, 0.00001);
}

TEST_F(KindFixture, AnAbortedSweepEndsThePlotAndClearsTheFlag) {
    phase = [](double omega) { return -3.4e-6 * omega; };
    abortAfter = 10;
    PlotFields w = drawn(WindowId::PlotGD);
    EXPECT_FALSE(plot(WindowId::PlotGD, w));
    EXPECT_FALSE(model.analysisAborted);
    EXPECT_NEAR(remembered.defaultT1, 4e-6, 1e-18);  // rounded as after a full sweep
    // ... and no readout comes from an aborted evaluation.
    evaluations = 0;
    abortAfter = 0;
    EXPECT_FALSE(readoutAtLeftEdge(WindowId::PlotZin, w));
}

TEST_F(KindFixture, ReadoutCaptions) {
    struct {
        WindowId id;
        const char* text;
    } cases[] = {
        {WindowId::PlotPEG, " 0 db @ 1.KHz"},
        {WindowId::PlotZin, " 45.67 ohms @ 1.KHz"},
        {WindowId::PlotZout, " 2000 ohms @ 1.KHz"},
        {WindowId::PlotRL, " 9.54 db @ 1.KHz"},  // 100 ohm against 50
        {WindowId::PlotPhase, "-45.68 degrees @ 1.KHz"},
    };
    inputZ = [](double) { return Complex(100, 0); };
    outputZ = [](double) { return 2000.0; };
    phase = [](double) { return -45.672 * kPi / 180; };
    for (const auto& c : cases) {
        if (c.id == WindowId::PlotZin) inputZ = [](double) { return Complex(45.678, 0); };
        PlotFields w = drawn(c.id);
        const auto r = readoutAtLeftEdge(c.id, w);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, c.text);
        inputZ = [](double) { return Complex(100, 0); };
    }
}

TEST_F(KindFixture, SlotOneIsDrawnInRed) {
    for (WindowId id : {WindowId::PlotZin, WindowId::PlotRL, WindowId::PlotPhase}) {
        inputZ = [](double hz) { return Complex(20 + hz / 1e4, 0); };
        phase = [](double omega) { return -omega * 1e-6; };
        PlotFields w = drawn(id);
        canvas.lines.clear();
        ASSERT_TRUE(plot(id, w, 1));
        ASSERT_FALSE(canvas.lines.empty()) << windowName(id);
        for (const auto& l : canvas.lines) EXPECT_EQ(l.colour, kRed);
    }
}

}  // namespace
}  // namespace filter
