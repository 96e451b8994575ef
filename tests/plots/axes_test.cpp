#include "plots/axes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/recordingcanvas.h"

namespace filter {
namespace {

using testing::RecordingCanvas;

TEST(FormatFrequency, FourDecimalsAndUnit) {
    struct {
        double hz;
        const char* text;
    } cases[] = {
        {100, "100.0000Hz"},        {1000, "1.0000Khz"},      {1500, "1.5000Khz"},
        {10e6, "10.0000Mhz"},       {2.5e9, "2.5000GHz"},     {0, "0.0000Hz"},
        {0.5, "0.5000Hz"},          {-5, "-5.0000Hz"},        {999.99996, "1000.0000Hz"},
        {123456.789, "123.4568Khz"}, {1.00005e6, "1.0001Mhz"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatFrequency(c.hz), c.text) << c.hz;
}

struct AxisFixture : ::testing::Test {
    RecordingCanvas canvas{9000, 6000};
    PlotFields w;
    PlotShared shared;
    CircuitModel model;
    std::array<std::string, 4> help;

    void drawFrequency(double a, double b) {
        w.freq1 = a;
        w.freq2 = b;
        drawFrequencyAxis(w, canvas, shared, [this](const auto& h) { help = h; });
    }
    std::vector<RecordingCanvas::Line> verticals(int width) const {
        std::vector<RecordingCanvas::Line> out;
        for (const auto& l : canvas.lines)
            if (l.x1 == l.x2 && l.width == width) out.push_back(l);
        return out;
    }
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (const auto& t : canvas.texts) out.push_back(t.s);
        return out;
    }
};

TEST_F(AxisFixture, ThreeDecadesHaveThickDecadeLines) {
    drawFrequency(100, 100e3);
    EXPECT_DOUBLE_EQ(w.horzcent, 900);
    EXPECT_DOUBLE_EQ(w.vertcent, 600);
    EXPECT_DOUBLE_EQ(w.horzsize, 7200);
    EXPECT_DOUBLE_EQ(w.vertsize, 3900);
    EXPECT_NEAR(w.ax, 7200.0 / 3, 1e-9);
    EXPECT_EQ(labels(), (std::vector<std::string>{"100.0000Hz", "1.0000Khz", "10.0000Khz",
                                                   "100.0000Khz"}));
    // edges and the two inner decades thick, 2..9 of each decade thin
    EXPECT_EQ(verticals(2).size(), 4u);
    EXPECT_EQ(verticals(1).size(), 24u);
    EXPECT_NEAR(verticals(2)[1].x1, 900 + 7200.0 / 3, 1e-6);
    EXPECT_EQ(help[3], "This refers to the first filter opened (plotted in BLACK).");
}

TEST_F(AxisFixture, NarrowSpanHasConstantStepAndRoomyLabels) {
    drawFrequency(1000, 1500);
    EXPECT_DOUBLE_EQ(shared.frequencyGridStep, 100);
    EXPECT_EQ(verticals(1).size(), 4u);  // 1100 .. 1400 Hz
    EXPECT_EQ(verticals(2).size(), 2u);  // the edges
    // every label keeps 1.2 label widths from the last one
    const auto l = labels();
    EXPECT_EQ(l.front(), "1.0000Khz");
    EXPECT_EQ(l.back(), "1.5000Khz");
    for (std::size_t i = 2; i + 1 < canvas.texts.size(); ++i)
        EXPECT_GT(canvas.texts[i].x - canvas.texts[i - 1].x, 1.2 * 900 - 1e-6);

    w.db1 = -60;
    w.db2 = 0;
    drawDbAxis(w, canvas, shared, model);
    EXPECT_NE(canvas.findText("2.db/div by 100.0000Hz/div"), nullptr);
}

TEST_F(AxisFixture, OneDecadeScaleLineNamesOnlyTheDbStep) {
    drawFrequency(1000, 10000);
    EXPECT_DOUBLE_EQ(w.ax, w.horzsize);
    w.db1 = -60;
    w.db2 = 0;
    drawDbAxis(w, canvas, shared, model);
    EXPECT_NE(canvas.findText("2.db/div"), nullptr);
}

TEST_F(AxisFixture, ReversedRangeIsSortedButKept) {
    drawFrequency(100e3, 100);
    EXPECT_EQ(w.f1, 100);
    EXPECT_EQ(w.f2, 100e3);
    EXPECT_EQ(w.freq1, 100e3);
    EXPECT_EQ(w.freq2, 100);
    EXPECT_EQ(verticals(2).size(), 4u);
}

TEST_F(AxisFixture, ZeroOrEqualBoundsDrawNoAxis) {
    drawFrequency(100, 100e3);
    const double ax = w.ax;
    drawFrequency(0, 5000);
    EXPECT_TRUE(canvas.lines.empty());
    EXPECT_EQ(w.f2, 100e3);  // previous plotted range stays
    drawFrequency(5000, 5000);
    EXPECT_TRUE(canvas.lines.empty());
    EXPECT_EQ(w.f1, 5000);
    EXPECT_EQ(w.ax, ax);
}

TEST_F(AxisFixture, DbAxisStepsByspan) {
    struct {
        double db1, db2, roundedDb1;
        int minor;
    } cases[] = {
        {-30, 0, -30, 1},  {-60, 0, -60, 2},   {-90, 0, -90, 3},   {-120, 0, -120, 4},
        {-180, 0, -180, 5}, {-210, 0, -210, 6}, {-240, 0, -240, 10}, {-61, 0, -63, 3},
        {-75, 0, -75, 3},
    };
    for (const auto& c : cases) {
        drawFrequency(100, 100e3);
        w.db1 = c.db1;
        w.db2 = c.db2;
        drawDbAxis(w, canvas, shared, model);
        EXPECT_EQ(w.db1, c.roundedDb1) << c.db1;
        EXPECT_DOUBLE_EQ(w.ya, w.vertsize / (c.roundedDb1 - c.db2)) << c.db1;
        int horizontals = 0;
        for (const auto& l : canvas.lines)
            if (l.y1 == l.y2 && l.width == 1) ++horizontals;
        EXPECT_EQ(horizontals, static_cast<int>((c.db2 - c.roundedDb1) / c.minor) + 1) << c.db1;
    }
}

TEST_F(AxisFixture, DbLabelsAndGreenZeroLine) {
    drawFrequency(100, 100e3);
    w.db1 = -75;
    w.db2 = 0;
    drawDbAxis(w, canvas, shared, model);
    std::vector<std::string> dbLabels;
    for (const auto& t : canvas.texts)
        if (t.s.size() > 2 && t.s.substr(t.s.size() - 2) == "db") dbLabels.push_back(t.s);
    EXPECT_EQ(dbLabels, (std::vector<std::string>{"-75db", "-60db", "-30db", " 0db"}));
    const auto zero = std::find_if(canvas.lines.begin(), canvas.lines.end(), [&](const auto& l) {
        return l.y1 == l.y2 && l.width == 2 && std::abs(l.y1 - w.vertcent) < 1e-6;
    });
    ASSERT_NE(zero, canvas.lines.end());
    EXPECT_EQ(zero->colour, kGreen);
    // a label's bottom sits on its line, right-aligned 100 twips left of the area
    const auto* label = canvas.findText(" 0db");
    EXPECT_NEAR(label->y + 240, w.vertcent, 1e-6);
    EXPECT_NEAR(label->x + 400 + 100, w.horzcent, 1e-6);
}

TEST_F(AxisFixture, TitleLinesOnePerLoadedSlot) {
    model.spec[0].userTitle = "first";
    model.spec[1].userTitle = "second";
    model.lastFilterIndex = 0;
    drawFrequency(100, 100e3);
    w.db1 = -60;
    drawDbAxis(w, canvas, shared, model);
    ASSERT_NE(canvas.findText("first"), nullptr);
    EXPECT_TRUE(canvas.findText("first")->bold);
    EXPECT_EQ(canvas.findText("second"), nullptr);

    model.lastFilterIndex = 1;
    drawFrequency(100, 100e3);
    w.db1 = -60;
    drawDbAxis(w, canvas, shared, model);
    const auto* second = canvas.findText("second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->colour, kRed);
    EXPECT_NEAR(second->y - canvas.findText("first")->y, 240, 1e-9);
    EXPECT_EQ(shared.plotTitleText, "second");
}

TEST_F(AxisFixture, CurveRisesFromBottomLeftAndRejoinsFromBelow) {
    drawFrequency(100, 100e3);
    w.db1 = -60;
    drawDbAxis(w, canvas, shared, model);
    canvas.lines.clear();
    int points = 0;
    // 0 dB everywhere but a dip far below the axis in the middle of the sweep
    auto eval = [&](double omega, double& v) {
        ++points;
        const double f = omega / kTwoPi;
        v = (f > 3000 && f < 4000) ? -200 : 0;
        return true;
    };
    auto toY = [&](double v) { return (v - w.db2) * w.ya; };
    ASSERT_TRUE(plotCurve(w, canvas, shared, slotColour(1), CurveStart::BottomLeft,
                          BelowEdge::MovePen, eval, toY));
    EXPECT_EQ(points, 513);
    ASSERT_FALSE(canvas.lines.empty());
    const auto& firstSeg = canvas.lines.front();
    EXPECT_DOUBLE_EQ(firstSeg.x1, w.horzcent);
    EXPECT_DOUBLE_EQ(firstSeg.y1, w.vertcent + w.vertsize);
    EXPECT_EQ(firstSeg.colour, kRed);
    // the segment that comes back from the dip starts below the plot area,
    // at most the window height below its top edge
    const auto back = std::find_if(canvas.lines.begin(), canvas.lines.end(),
                                   [&](const auto& l) { return l.y1 > w.vertcent + w.vertsize; });
    ASSERT_NE(back, canvas.lines.end());
    EXPECT_LE(back->y1, w.vertcent + canvas.outerHeight());
    // nothing lies right of the plot area
    for (const auto& l : canvas.lines) EXPECT_LE(l.x2, w.horzcent + w.horzsize + 1e-6);
}

TEST_F(AxisFixture, OverlayKeepsPenBelowEdgeAndAbortStops) {
    drawFrequency(100, 100e3);
    w.db1 = -60;
    drawDbAxis(w, canvas, shared, model);
    canvas.lines.clear();
    auto eval = [&](double omega, double& v) {
        const double f = omega / kTwoPi;
        v = (f > 3000 && f < 4000) ? -200 : -10;
        return true;
    };
    auto toY = [&](double v) { return (v - w.db2) * w.ya; };
    plotCurve(w, canvas, shared, kRed, CurveStart::TopLeft, BelowEdge::KeepPen, eval, toY);
    EXPECT_DOUBLE_EQ(canvas.lines.front().y1, w.vertcent);
    for (const auto& l : canvas.lines) EXPECT_LT(l.y1, w.vertcent + w.vertsize);

    int calls = 0;
    auto abortAtTen = [&](double, double& v) {
        v = 0;
        return ++calls < 10;
    };
    EXPECT_FALSE(plotCurve(w, canvas, shared, kBlack, CurveStart::BottomLeft, BelowEdge::MovePen,
                           abortAtTen, toY));
    EXPECT_EQ(calls, 10);
}

TEST(Gain, FormulasOfTheSixWindows) {
    // matched 50 ohm, V = 0.5: every effective/insertion gain is 0 dB but
    // the voltage effective gain, which is -6.02 dB
    const double V = 0.5, R = 50;
    EXPECT_NEAR(gainDb(GainKind::PowerEffective, V, R, R), 0, 1e-12);
    EXPECT_NEAR(gainDb(GainKind::PowerInsertion, V, R, R), 0, 1e-12);
    EXPECT_NEAR(gainDb(GainKind::VoltageEffective, V, R, R), -6.0206, 1e-4);
    EXPECT_NEAR(gainDb(GainKind::VoltageInsertion, V, R, R), 0, 1e-12);
    EXPECT_NEAR(gainDb(GainKind::CurrentEffective, V, R, R), -6.0206, 1e-4);
    EXPECT_NEAR(gainDb(GainKind::CurrentInsertion, V, R, R), 0, 1e-12);
    // 50 ohm source into 200 ohm: maximum power transfer is not reached
    EXPECT_NEAR(gainDb(GainKind::PowerEffective, 0.8, 50, 200), 10 * std::log10(0.64), 1e-12);
}

TEST(Readout, HundredthsRoundedDown) {
    EXPECT_EQ(readoutText(0, " db @ ", 10e6, false), " 0 db @ 10.MHz");
    EXPECT_EQ(readoutText(-12.345, " db @ ", 1500, false), "-12.35 db @ 1.5KHz");
    EXPECT_EQ(readoutText(-3.0103, " db @ ", 1000, false), "-3.02 db @ 1.KHz");
    EXPECT_EQ(readoutText(-0.5, " db @ ", 1, false), "-.5 db @ 1.Hz");
}

TEST(ReturnLoss, MatchedIsDeepAndMismatchIsClosedForm) {
    // 100 ohm against 50: reflection 1/3, 9.54 dB
    EXPECT_NEAR(returnLossDb(100, 0, 50), -9.5424, 1e-4);
    EXPECT_LT(returnLossDb(50.0001, 0, 50), -100);
}

TEST(RestorePlotDefaults, RangesByDesignCode) {
    struct {
        const char* code;
        double freq1, freq2;
    } cases[] = {
        {"BLP", 1e6, 150e6},   // w0 10 MHz, F2 15 MHz
        {"CHP", 1e6, 150e6},
        {"TBP", 2e6, 75e6},    // F1 10 MHz, F2 15 MHz
        {"TBR", 2e6, 75e6},
        {"EBP", 3e6, 80e6},    // F2 15 MHz, F3 16 MHz
        {"CCR", 8e6, 12e6},
        {"BCL", 9.9e6, 10.1e6},
        {"DUSB", 9.9e6, 10.1e6},
        {"ENT", 1e6, 100e6},
        {"", 1e6, 100e6},
    };
    for (const auto& c : cases) {
        CircuitModel m;
        m.spec[0].designCode = c.code;
        m.spec[0].designFrequency = kTwoPi * 10e6;
        m.spec[0].edge1 = kTwoPi * 10e6;
        m.spec[0].edge2 = kTwoPi * 15e6;
        m.spec[0].edge3 = kTwoPi * 16e6;
        m.spec[0].stopbandAttenuation = 60;
        PlotFields w;
        restorePlotDefaults(w, m);
        EXPECT_NEAR(w.freq1, c.freq1, c.freq1 * 1e-9) << c.code;
        EXPECT_NEAR(w.freq2, c.freq2, c.freq2 * 1e-9) << c.code;
        EXPECT_EQ(w.db2, 0);
        EXPECT_EQ(w.db1, -120);
    }
    CircuitModel m;
    PlotFields w;
    restorePlotDefaults(w, m);
    EXPECT_EQ(w.db1, -60);  // no Astop yet
}

TEST(CursorFrequency, LogarithmicAcrossThePlotArea) {
    PlotFields w;
    w.f1 = 100;
    w.f2 = 100e3;
    w.horzcent = 900;
    w.horzsize = 7200;
    EXPECT_NEAR(cursorFrequency(w, 900), 100, 1e-9);
    EXPECT_NEAR(cursorFrequency(w, 900 + 2400), 1000, 1e-9);
    EXPECT_NEAR(cursorFrequency(w, 8100), 100e3, 1e-6);
}

}  // namespace
}  // namespace filter
