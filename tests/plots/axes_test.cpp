#include "plots/axes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <set>

#include "model/valuetext.h"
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
    // the segment that comes back from the dip starts on the bottom edge of
    // the plot area, not below it among the frequency labels
    const double bottom = w.vertcent + w.vertsize;
    const auto back = std::find_if(canvas.lines.begin() + 1, canvas.lines.end(),
                                   [&](const auto& l) { return std::fabs(l.y1 - bottom) < 1e-9; });
    ASSERT_NE(back, canvas.lines.end());
    for (const auto& l : canvas.lines) EXPECT_LE(std::max(l.y1, l.y2), bottom + 1e-9);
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

TEST_F(AxisFixture, CurveAboveTheTopEdgeIsCutThere) {
    drawFrequency(100, 100e3);
    w.db1 = -60;
    drawDbAxis(w, canvas, shared, model);
    canvas.lines.clear();
    // a peak 20 dB above the top of the axis in the middle of the sweep
    auto eval = [&](double omega, double& v) {
        const double f = omega / kTwoPi;
        v = (f > 3000 && f < 4000) ? w.db2 + 20 : w.db2 - 10;
        return true;
    };
    auto toY = [&](double v) { return (v - w.db2) * w.ya; };
    for (auto start : {CurveStart::TopLeft, CurveStart::BottomLeft}) {
        canvas.lines.clear();
        ASSERT_TRUE(plotCurve(w, canvas, shared, kRed, start, BelowEdge::KeepPen, eval, toY));
        ASSERT_FALSE(canvas.lines.empty());
        bool onTopEdge = false;  // the lines into and out of the peak end there
        for (const auto& l : canvas.lines) {
            EXPECT_GE(std::min(l.y1, l.y2), w.vertcent - 1e-9);
            if (std::fabs(l.y1 - w.vertcent) < 1e-9 || std::fabs(l.y2 - w.vertcent) < 1e-9)
                onTopEdge = true;
        }
        EXPECT_TRUE(onTopEdge);
    }
}

// A point of a curve in fractions of the plot area: x from its left edge,
// y from its top edge down.
struct AreaPoint {
    double x, y;
};

// A curve in fractions of the plot area drawn by drawCurve on a window of
// the given size (the value is y in twips below the top edge).
struct AreaCurve {
    RecordingCanvas canvas;
    PlotFields w;
    PlotShared shared;

    AreaCurve(double width, double height) : canvas(width, height) { plotLayout(w, canvas); }
    void draw(const std::vector<AreaPoint>& points, CurveStart start, BelowEdge pen) {
        Curve curve;
        for (const AreaPoint& p : points)
            curve.points.push_back({p.x * w.horzsize, 0, p.y * w.vertsize});
        drawCurve(w, canvas, shared, curve, kRed, start, pen, [](double v) { return v; });
    }
    double x(double f) const { return w.horzcent + f * w.horzsize; }
    double y(double f) const { return w.vertcent + f * w.vertsize; }
};

TEST(DrawCurve, ALineLeavingThePlotAreaEndsOnTheEdgeItCrosses) {
    // Each curve and the lines it draws, in fractions of the plot area; the
    // plot area is the same fraction of every window size.  A line is what
    // the straight line between two points leaves on the area.
    using P = AreaPoint;
    struct Line {
        P from, to;
    };
    const struct {
        const char* name;
        std::vector<P> curve;
        CurveStart start;
        BelowEdge pen;
        std::vector<Line> lines;
    } cases[] = {
        {"falls through the bottom edge", {{0, 0.5}, {0.5, 0.5}, {1, 1.5}},
         CurveStart::BottomLeft, BelowEdge::MovePen,
         {{{0, 1}, {0.5, 0.5}}, {{0.5, 0.5}, {0.75, 1}}}},
        {"falls to the bottom edge exactly", {{0, 0.5}, {0.5, 0.5}, {1, 1}},
         CurveStart::FirstPoint, BelowEdge::MovePen,
         {{{0, 0.5}, {0.5, 0.5}}, {{0.5, 0.5}, {1, 1}}}},
        {"rises through the top edge", {{0, 0.5}, {0.5, 0.5}, {1, -0.5}},
         CurveStart::BottomLeft, BelowEdge::MovePen,
         {{{0, 1}, {0.5, 0.5}}, {{0.5, 0.5}, {0.75, 0}}}},
        {"dips below the bottom edge and comes back",
         {{0, 0.5}, {0.25, 0.5}, {0.5, 1.5}, {0.75, 0.5}, {1, 0.5}}, CurveStart::FirstPoint,
         BelowEdge::MovePen,
         {{{0, 0.5}, {0.25, 0.5}}, {{0.25, 0.5}, {0.375, 1}}, {{0.625, 1}, {0.75, 0.5}},
          {{0.75, 0.5}, {1, 0.5}}}},
        {"a dip bridged where the pen stays above the edge",
         {{0, 0.5}, {0.25, 0.5}, {0.5, 1.5}, {0.75, 0.5}, {1, 0.5}}, CurveStart::FirstPoint,
         BelowEdge::KeepPen,
         {{{0, 0.5}, {0.25, 0.5}}, {{0.25, 0.5}, {0.75, 0.5}}, {{0.75, 0.5}, {1, 0.5}}}},
        {"starts below the bottom edge", {{0, 1.5}, {0.5, 1.5}, {1, 0}}, CurveStart::BottomLeft,
         BelowEdge::MovePen, {{{0.5 + 0.5 / 3, 1}, {1, 0}}}},
        {"from above the top edge down through the bottom edge",
         {{0, 0.5}, {0.25, -0.2}, {0.75, 1.2}}, CurveStart::FirstPoint, BelowEdge::MovePen,
         {{{0, 0.5}, {0.25 * 5 / 7, 0}}, {{0.25 + 0.5 / 7, 0}, {0.25 + 0.5 * 6 / 7, 1}}}},
        {"leaves by the right edge", {{0.5, 0.5}, {1.5, 0.5}}, CurveStart::FirstPoint,
         BelowEdge::MovePen, {{{0.5, 0.5}, {1, 0.5}}}},
        {"comes in by the left edge", {{-0.5, 0.5}, {0.5, 0.5}, {1, 1.5}},
         CurveStart::FirstPoint, BelowEdge::MovePen,
         {{{0, 0.5}, {0.5, 0.5}}, {{0.5, 0.5}, {0.75, 1}}}},
        {"wholly below the bottom edge", {{0, 1.5}, {0.5, 1.2}, {1, 1.5}},
         CurveStart::FirstPoint, BelowEdge::MovePen, {}},
    };
    // A large window, a tile of four and a short cascade (15 twips a pixel).
    const std::pair<double, double> sizes[] = {{18000, 12000}, {3840, 2550}, {6000, 3000}};
    for (const auto& [width, height] : sizes)
        for (const auto& c : cases) {
            AreaCurve a(width, height);
            a.draw(c.curve, c.start, c.pen);
            const std::string trace = std::string(c.name) + " at " + std::to_string(int(width)) +
                                      " x " + std::to_string(int(height));
            EXPECT_EQ(a.canvas.lines.size(), c.lines.size()) << trace;
            for (std::size_t i = 0; i < std::min(c.lines.size(), a.canvas.lines.size()); ++i) {
                const auto& got = a.canvas.lines[i];
                const Line& want = c.lines[i];
                EXPECT_NEAR(got.x1, a.x(want.from.x), 1e-6) << trace << ' ' << i;
                EXPECT_NEAR(got.y1, a.y(want.from.y), 1e-6) << trace << ' ' << i;
                EXPECT_NEAR(got.x2, a.x(want.to.x), 1e-6) << trace << ' ' << i;
                EXPECT_NEAR(got.y2, a.y(want.to.y), 1e-6) << trace << ' ' << i;
                EXPECT_EQ(got.width, 2) << trace;
                EXPECT_EQ(got.colour, kRed) << trace;
            }
        }
}

TEST(DrawCurve, PointsBeyondTheWindowAndLabelsOnTheArea) {
    // A value with no place on the axis (NaN) counts as below the window,
    // an infinite one as above it: the lines to them end on the bottom
    // and the top edge, between the two points.
    for (const double far : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        AreaCurve a(9000, 6000);
        a.draw({{0, 0.5}, {0.5, 0.5}, {0.75, far}, {1, 0.5}}, CurveStart::FirstPoint,
               BelowEdge::MovePen);
        const double edge = far < 0 ? a.y(0) : a.y(1);
        ASSERT_EQ(a.canvas.lines.size(), 3u) << far;
        const auto& out = a.canvas.lines[1];
        const auto& back = a.canvas.lines[2];
        EXPECT_NEAR(out.y2, edge, 1e-6) << far;
        EXPECT_GT(out.x2, a.x(0.5)) << far;
        EXPECT_LE(out.x2, a.x(0.75)) << far;
        EXPECT_NEAR(back.y1, edge, 1e-6) << far;
        EXPECT_GE(back.x1, a.x(0.75)) << far;
        EXPECT_LT(back.x1, a.x(1)) << far;
    }

    // A label that slid onto the area where the curve leaves it (across
    // the bottom edge): the line to the bottom edge stops short of the
    // label, 3 pixels (its pen and a pixel) above it.
    AreaCurve a(9000, 6000);
    const TextBox label{a.x(0.7), a.y(0.95), a.x(0.8) - a.x(0.7), 240};
    a.w.verticalLabelBoxes = {label};
    a.draw({{0, 0.5}, {0.5, 0.5}, {1, 1.5}}, CurveStart::FirstPoint, BelowEdge::MovePen);
    ASSERT_EQ(a.canvas.lines.size(), 2u);
    const auto& out = a.canvas.lines[1];
    EXPECT_NEAR(out.y2, label.y - 3 * 15, 0.5);  // to the hair of the box's edge
    EXPECT_NEAR(out.x1, a.x(0.5), 1e-6);
    // ... on its way to the bottom edge at 3/4 of the width
    EXPECT_NEAR((out.x2 - out.x1) / (out.y2 - out.y1), (a.x(0.75) - a.x(0.5)) / (a.y(1) - a.y(0.5)),
                1e-9);
}

std::vector<std::string> textsOf(const RecordingCanvas& c) {
    std::vector<std::string> out;
    for (const auto& t : c.texts) out.push_back(t.s);
    return out;
}

int horizontalLines(const RecordingCanvas& c, int width, Rgb colour = kBlack) {
    int n = 0;
    for (const auto& l : c.lines)
        if (l.y1 == l.y2 && l.width == width && l.colour == colour) ++n;
    return n;
}

TEST_F(AxisFixture, ImpedanceAxisGridsAndLabels) {
    struct {
        double z1, z2;
        std::vector<std::string> labels;  // bottom first, the top edge last
        int thick, thin;                  // black horizontal lines
        const char* scale;                // nullptr: no scale line
    } cases[] = {
        {50, 5000, {"50.00", "100.00", "1.00K", "5.00K"}, 3, 19, nullptr},
        {5000, 50, {"50.00", "100.00", "1.00K", "5.00K"}, 3, 19, nullptr},  // sorted in place
        {40, 100, {"40.00", "50.00", "60.00", "70.00", "80.00", "90.00", "100.00", "100.00"}, -1,
         61, "10.ohms/div"},
        // below half a decade the step is a tenth of the decade: 100 ohm
        // from 1000 ohm on
        {1000, 2000, {"1.00K", "2.00K", "2.00K"}, -1, 11, "100.ohms/div"},
    };
    for (const auto& c : cases) {
        drawFrequency(100, 100e3);
        w.z1 = c.z1;
        w.z2 = c.z2;
        drawImpedanceAxis(w, canvas, shared, model, "Input Impedence");
        EXPECT_EQ(w.z1, std::min(c.z1, c.z2));
        EXPECT_EQ(w.z2, std::max(c.z1, c.z2));
        EXPECT_NEAR(w.ya, w.vertsize / std::log10(w.z2 / w.z1), 1e-9);
        std::vector<std::string> labels;
        for (const auto& t : canvas.texts)
            if (t.y < w.vertcent + w.vertsize) labels.push_back(t.s);
        EXPECT_EQ(labels, c.labels) << c.z1;
        if (c.thick >= 0) {
            EXPECT_EQ(horizontalLines(canvas, 2), c.thick) << c.z1;
        }
        EXPECT_EQ(horizontalLines(canvas, 1), c.thin) << c.z1;
        EXPECT_EQ(horizontalLines(canvas, 2, kRed), 1) << c.z1;  // the top edge
        if (c.scale) {
            EXPECT_NE(canvas.findText(c.scale), nullptr) << c.z1;
        } else {
            for (const auto& t : canvas.texts) EXPECT_EQ(t.s.find("ohms/div"), std::string::npos);
        }
    }

    // A bound of 0 draws nothing and keeps the scale.
    drawFrequency(100, 100e3);
    const double ya = w.ya;
    w.z1 = 0;
    drawImpedanceAxis(w, canvas, shared, model, "Input Impedence");
    EXPECT_EQ(horizontalLines(canvas, 1), 0);
    EXPECT_EQ(w.ya, ya);
}

TEST_F(AxisFixture, TitleLinesCarryTheCaptionUnlessItIsAReadout) {
    model.spec[0].userTitle = "first";
    model.spec[1].userTitle = "second";
    model.lastFilterIndex = 1;
    struct {
        const char* caption;
        const char* title0;
        const char* title1;
    } cases[] = {
        {"Input Impedence", "first Input Impedence", "second Input Impedence"},
        {" 45.67 ohms @ 1.MHz", "first", "second"},
        {" .45 ohms @ 1.MHz", "first  .45 ohms @ 1.MHz", "second  .45 ohms @ 1.MHz"},
    };
    for (const auto& c : cases) {
        drawFrequency(100, 100e3);
        w.z1 = 50;
        w.z2 = 5000;
        drawImpedanceAxis(w, canvas, shared, model, c.caption);
        const auto* first = canvas.findText(c.title0);
        const auto* second = canvas.findText(c.title1);
        ASSERT_NE(first, nullptr) << c.caption;
        ASSERT_NE(second, nullptr) << c.caption;
        EXPECT_TRUE(first->bold);
        EXPECT_EQ(first->colour, kBlack);
        EXPECT_EQ(second->colour, kRed);
        EXPECT_DOUBLE_EQ(first->y, 1.5 * w.vertcent + w.vertsize);  // on the scale line's row
    }
}

TEST_F(AxisFixture, PhaseAxisStepsBySpan) {
    struct {
        double phase1, phase2, rounded1;
        const char* scale;
    } cases[] = {
        {-30, 0, -30, " 1 degrees/div"},   {-31, 0, -32, " 2 degrees/div"},
        {-720, 0, -720, " 30 degrees/div"}, {-721, 0, -810, " 90 degrees/div"},
        {-95, 95, -96, " 6 degrees/div"},
    };
    for (const auto& c : cases) {
        drawFrequency(100, 100e3);
        w.phase1 = c.phase1;
        w.phase2 = c.phase2;
        drawPhaseAxis(w, canvas, shared, model, "Phase");
        EXPECT_EQ(w.phase1, c.rounded1) << c.phase1;
        EXPECT_DOUBLE_EQ(w.ya, w.vertsize / (c.rounded1 - c.phase2));
        EXPECT_NE(canvas.findText(c.scale), nullptr) << c.phase1;
    }
    // -95 .. 95: labelled thick lines at -96 (the bottom), -60, 0 (red) and
    // 60, each with its degree mark; thin lines every 6 degrees from -90 to
    // 90; nothing at 95.
    std::vector<std::string> labels;
    for (const auto& t : canvas.texts)
        if (t.x < w.horzcent && t.y < w.vertcent + w.vertsize && t.s != "o") labels.push_back(t.s);
    EXPECT_EQ(labels, (std::vector<std::string>{"-96", "-60", " 0", " 60"}));
    int marks = 0;
    for (const auto& t : canvas.texts) marks += t.s == "o";
    EXPECT_EQ(marks, 4);
    EXPECT_EQ(horizontalLines(canvas, 2, kBlack), 3);
    EXPECT_EQ(horizontalLines(canvas, 2, kRed), 1);
    EXPECT_EQ(horizontalLines(canvas, 1), 31);
    for (const auto& l : canvas.lines) {
        if (l.y1 == l.y2) {
            EXPECT_GT(l.y1, w.vertcent + 1e-6);
        }
    }
}

TEST_F(AxisFixture, AShortAxisKeepsItsBottomAndDrawsACoarserGridOverIt) {
    // A plot area a few dozen pixels high draws a coarser grid than the
    // span's own; the bottom stays rounded to the span's step, labelled at
    // the bottom edge, so the window shows its range again once it is
    // taller.  Grid lines above the bottom lie on the coarser step.
    struct Case {
        const char* name;
        double low, high;  // requested bottom and top
        double kept;       // the bottom, rounded to the span's own step
        bool phase;
    };
    const Case cases[] = {
        {"dB -36 .. 0", -36, 0, -36, false},     {"dB -160 .. 0", -160, 0, -160, false},
        {"dB -240 .. 0", -240, 0, -240, false},  {"dB -61 .. 0", -61, 0, -63, false},
        {"phase -360 .. 360", -360, 360, -360, true}, {"phase -95 .. 95", -95, 95, -96, true},
    };
    const double heights[] = {50 * 15, 80 * 15, 110 * 15};  // outer height, twips
    for (const double height : heights)
        for (const auto& c : cases) {
            canvas = RecordingCanvas{9000, height};
            drawFrequency(100, 100e3);
            canvas.lines.clear();
            canvas.texts.clear();
            double minor = 0;
            std::string bottom;
            if (c.phase) {
                w.phase1 = c.low;
                w.phase2 = c.high;
                drawPhaseAxis(w, canvas, shared, model, "Phase");
                EXPECT_EQ(w.phase1, c.kept) << c.name << " at " << height;
                EXPECT_DOUBLE_EQ(w.ya, w.vertsize / (c.kept - c.high)) << c.name;
                bottom = signedNumberText(c.kept);
                for (const auto& t : canvas.texts)
                    if (t.s.find(" degrees/div") != std::string::npos) minor = parseValue(t.s);
            } else {
                w.db1 = c.low;
                w.db2 = c.high;
                drawDbAxis(w, canvas, shared, model);
                EXPECT_EQ(w.db1, c.kept) << c.name << " at " << height;
                EXPECT_DOUBLE_EQ(w.ya, w.vertsize / (c.kept - c.high)) << c.name;
                bottom = signedNumberText(c.kept) + "db";
                for (const auto& t : canvas.texts)
                    if (t.s.find("db/div") != std::string::npos) minor = parseValue(t.s);
            }
            const std::string trace = std::string(c.name) + " at " + std::to_string(height);
            EXPECT_NE(canvas.findText(bottom), nullptr) << trace;
            ASSERT_GT(minor, 0) << trace;
            // Every horizontal line but the bottom's lies on the drawn step.
            const double bottomY = w.vertcent + w.vertsize;
            for (const auto& l : canvas.lines) {
                if (l.y1 != l.y2 || std::abs(l.y1 - bottomY) < 1e-6) continue;
                const double value = c.kept + (l.y1 - bottomY) / w.ya;
                EXPECT_NEAR(value / minor, std::round(value / minor), 1e-6) << trace << ": " << value;
            }
        }
}

TEST_F(AxisFixture, DelayAxisDecadesAndLabels) {
    struct {
        double t1, delayscale;
        std::vector<std::string> labels;  // grid labels upward, then the top
        int thin;
        const char* scale;
    } cases[] = {
        {4e-6, 1e-6, {"0", "1.us", "2.us", "3.us", "4.us", "4.us"}, 4, ".5usec/div"},
        // ten whole steps of 0.1 reach the top, which is labelled like 5 us
        {10e-6, 10e-6, {"0", "5.us", "10.us", "10.us"}, 8, "1.usec/div"},
    };
    for (const auto& c : cases) {
        drawFrequency(100, 100e3);
        w.t1 = c.t1;
        drawDelayAxis(w, canvas, shared, model, "Group Delay");
        EXPECT_NEAR(w.delayscale, c.delayscale, c.delayscale * 1e-12);
        EXPECT_NEAR(w.ya, -w.vertsize * c.delayscale / c.t1, 1e-9);
        std::vector<std::string> labels;
        for (const auto& t : canvas.texts)
            if (t.x < w.horzcent && t.y < w.vertcent + w.vertsize) labels.push_back(t.s);
        EXPECT_EQ(labels, c.labels) << c.t1;
        EXPECT_EQ(horizontalLines(canvas, 1), c.thin) << c.t1;
        EXPECT_EQ(horizontalLines(canvas, 2, kRed), 1) << c.t1;  // the zero line
        EXPECT_NE(canvas.findText(c.scale), nullptr) << c.t1;
    }
    // No positive top, no axis.
    drawFrequency(100, 100e3);
    w.t1 = -1e-6;
    drawDelayAxis(w, canvas, shared, model, "Group Delay");
    EXPECT_EQ(horizontalLines(canvas, 1) + horizontalLines(canvas, 2), 0);
}

TEST_F(AxisFixture, TimeAxisStepsByMantissa) {
    struct {
        double timeh, scale, grid, label;
        std::vector<std::string> labels;
    } cases[] = {
        {2e-5, 1e-5, 0.2, 1, {"0", "10.usec", "20.usec"}},
        {7e-6, 1e-6, 0.7, 0.35, {}},
    };
    for (const auto& c : cases) {
        w.Timeh = c.timeh;
        canvas.clear();
        drawTimeAxis(w, canvas, shared, model, [this](const auto& h) { help = h; });
        EXPECT_DOUBLE_EQ(w.horzcent, 900);
        EXPECT_NEAR(w.impulsescale, c.scale, c.scale * 1e-12);
        EXPECT_NEAR(shared.timeGridStep, c.grid, 1e-12);
        EXPECT_NEAR(shared.timeLabelStep, c.label, 1e-12);
        if (!c.labels.empty()) {
            EXPECT_EQ(textsOf(canvas), c.labels);
        }
        // the right edge is thick and black
        const auto& edge = canvas.lines.back();
        EXPECT_DOUBLE_EQ(edge.x1, w.horzcent + w.horzsize);
        EXPECT_EQ(edge.width, 2);
    }
    EXPECT_EQ(help[2], "with the exact time and amplitude at the cursor position.");
    // 2e-5: thick lines at 0, 1e-5 and 2e-5 (the last one labelled, the
    // right edge drawn over it), thin ones every 2 us between
    w.Timeh = 2e-5;
    canvas.clear();
    drawTimeAxis(w, canvas, shared, model, nullptr);
    int thick = 0, thin = 0;
    for (const auto& l : canvas.lines) (l.width == 2 ? thick : thin) += 1;
    EXPECT_EQ(thick, 4);
    EXPECT_EQ(thin, 8);
}

TEST_F(AxisFixture, VoltageAxisZeroLineAndGrid) {
    w.Timeh = 2e-5;
    drawTimeAxis(w, canvas, shared, model, nullptr);
    canvas.clear();
    w.norm1 = -1;
    w.norm2 = 1;
    drawVoltageAxis(w, canvas, shared, model, "Relative Impulse Response");
    EXPECT_EQ(w.t1, -1);
    EXPECT_EQ(w.t2, 1);
    EXPECT_DOUBLE_EQ(w.ya, w.vertsize / 2);
    // the red zero line at mid-height with its "0", thick labelled lines at
    // -1 and 1, thin lines every 0.2 between
    const auto zero = std::find_if(canvas.lines.begin(), canvas.lines.end(),
                                   [](const auto& l) { return l.colour == kRed; });
    ASSERT_NE(zero, canvas.lines.end());
    EXPECT_NEAR(zero->y1, w.vertcent + w.vertsize / 2, 1e-9);
    EXPECT_NE(canvas.findText("0"), nullptr);
    EXPECT_EQ(horizontalLines(canvas, 1), 8);
    EXPECT_EQ(horizontalLines(canvas, 2), 3);  // -1, 1 and the top edge
    std::vector<std::string> labels;
    for (const auto& t : canvas.texts)
        if (t.x < w.horzcent && t.y < w.vertcent + w.vertsize) labels.push_back(t.s);
    EXPECT_EQ(labels, (std::vector<std::string>{"-1", "0", "-1", " 1", " 1"}));
    EXPECT_NE(canvas.findText("2.us/div by  .2  volts/div"), nullptr);

    // 0.5 .. 1.5: zero lies below the plot area; the thin grid stops short
    // of the top edge, which is the last line drawn
    canvas.clear();
    w.norm1 = 0.5;
    w.norm2 = 1.5;
    drawVoltageAxis(w, canvas, shared, model, "Step Response");
    const double bottom = w.vertcent + w.vertsize;
    const auto red = std::find_if(canvas.lines.begin(), canvas.lines.end(),
                                  [](const auto& l) { return l.colour == kRed; });
    EXPECT_GT(red->y1, bottom);
    EXPECT_GT(canvas.findText("0")->y, bottom);
    for (std::size_t i = 0; i + 1 < canvas.lines.size(); ++i)
        if (canvas.lines[i].width == 1) {
            EXPECT_GT(canvas.lines[i].y1, w.vertcent + 1) << i;
        }
    EXPECT_DOUBLE_EQ(canvas.lines.back().y1, w.vertcent);
    EXPECT_GE(horizontalLines(canvas, 1), 18);
}

TEST_F(AxisFixture, TimeAndLevelLinesOnTheLabelStepAreLabelled) {
    // The grid is counted in whole steps: every line on the label step,
    // the right edge among them, carries its label.
    struct {
        double timeh;
        std::vector<std::string> labels;
    } times[] = {
        {1e-6, {"0", ".5usec", "1.usec"}},
        {2e-6, {"0", "1.usec", "2.usec"}},
        {8e-6, {"0", ".8usec", "1.6usec", "2.4usec", "3.2usec", "4.usec", "4.8usec", "5.6usec",
                "6.4usec", "7.2usec", "8.usec"}},
        {3.7e-6, {"0", "1.usec", "2.usec", "3.usec"}},
    };
    // (wide enough for eleven labels a blank apart)
    RecordingCanvas wide{12000, 6000};
    for (const auto& c : times) {
        w.Timeh = c.timeh;
        wide.clear();
        drawTimeAxis(w, wide, shared, model, nullptr);
        EXPECT_EQ(textsOf(wide), c.labels) << c.timeh;
        // one thick line per label and the right edge
        int thick = 0;
        for (const auto& l : wide.lines) thick += l.width == 2;
        EXPECT_EQ(thick, static_cast<int>(c.labels.size()) + 1) << c.timeh;
    }

    // -2 .. 2: thick labelled lines at -2, -1, 1 and 2, the red zero line
    // between; "-1" as well as " 1".
    w.Timeh = 5e-6;
    drawTimeAxis(w, canvas, shared, model, nullptr);
    canvas.clear();
    w.norm1 = -2;
    w.norm2 = 2;
    drawVoltageAxis(w, canvas, shared, model, "Relative Impulse Response");
    const double bottom = w.vertcent + w.vertsize;
    for (double level : {-1.0, 1.0}) {
        const double y = bottom - (level + 2) * w.ya;
        const auto thick = std::find_if(canvas.lines.begin(), canvas.lines.end(), [&](const auto& l) {
            return l.y1 == l.y2 && l.width == 2 && l.colour == kBlack && std::abs(l.y1 - y) < 1e-6;
        });
        EXPECT_NE(thick, canvas.lines.end()) << level;
        const std::string text = signedNumberText(level);
        const auto* label = canvas.findText(text);
        ASSERT_NE(label, nullptr) << level;
        EXPECT_NEAR(label->y + 120, y, 1e-6) << level;  // centred on its line
    }
    EXPECT_EQ(horizontalLines(canvas, 2), 5);  // -2, -1, 1, 2 and the top edge
}

TEST_F(AxisFixture, BottomLabelsStayClearOfTheFrequencyLabels) {
    // The frequency labels hang from the bottom edge; the label of each
    // vertical axis's bottom line ends at that edge, as the dB label does.
    const std::function<void()> axes[] = {
        [&] {
            w.db1 = -60;
            w.db2 = 0;
            drawDbAxis(w, canvas, shared, model);
        },
        [&] {
            w.z1 = 10;
            w.z2 = 1000;
            drawImpedanceAxis(w, canvas, shared, model, "Input Impedence");
        },
        [&] {
            w.phase1 = -360;
            w.phase2 = 360;
            drawPhaseAxis(w, canvas, shared, model, "Phase");
        },
    };
    const char* bottomLabels[] = {"-60db", "10.00", "-360"};
    for (std::size_t i = 0; i < std::size(axes); ++i) {
        drawFrequency(7.9701e6, 100e6);
        axes[i]();
        const double edge = w.vertcent + w.vertsize;
        const auto* label = canvas.findText(bottomLabels[i]);
        ASSERT_NE(label, nullptr) << bottomLabels[i];
        EXPECT_LE(label->y + 240, edge + 1e-6) << bottomLabels[i];
        EXPECT_GT(label->y + 240, edge - 1) << bottomLabels[i];  // on its line
        const auto* frequency = canvas.findText("7.9701Mhz");
        ASSERT_NE(frequency, nullptr);
        EXPECT_GE(frequency->y, edge);
    }
    // The degree mark follows its number.
    const auto* mark = &canvas.texts[0];
    for (const auto& t : canvas.texts)
        if (t.s == "o") {
            mark = &t;
            break;
        }
    EXPECT_NEAR(mark->y, canvas.findText("-360")->y - 90, 1e-6);
}

TEST_F(AxisFixture, NoAxisDrawsMoreLinesThanThePlotHasPixels) {
    // Ranges a prompt refuses or a window can still reach (a remembered
    // default, a Replot, a zoom): each axis ends at once with at most one
    // line every four pixels.
    struct Case {
        const char* name;
        std::function<void()> draw;
        double pixels;  // the plot area's extent along the axis, pixels
    };
    const double tall = 3900.0 / 15, wide = 7200.0 / 15;
    const Case cases[] = {
        {"dB -1e8 .. 0", [&] { w.db1 = -1e8; w.db2 = 0; drawDbAxis(w, canvas, shared, model); }, tall},
        {"dB -1e300 .. 1e300",
         [&] { w.db1 = -1e300; w.db2 = 1e300; drawDbAxis(w, canvas, shared, model); }, tall},
        {"dB -inf .. 0",
         [&] { w.db1 = -HUGE_VAL; w.db2 = 0; drawDbAxis(w, canvas, shared, model); }, tall},
        {"phase -360 .. 1e9",
         [&] { w.phase1 = -360; w.phase2 = 1e9; drawPhaseAxis(w, canvas, shared, model, "Phase"); },
         tall},
        {"delay 4.9e-324",
         [&] { w.t1 = 4.9e-324; drawDelayAxis(w, canvas, shared, model, "Group Delay"); }, tall},
        {"delay 1e300",
         [&] { w.t1 = 1e300; drawDelayAxis(w, canvas, shared, model, "Group Delay"); }, tall},
        {"impedance 0.1 .. 1e100",
         [&] { w.z1 = 0.1; w.z2 = 1e100; drawImpedanceAxis(w, canvas, shared, model, "Z"); }, tall},
        {"impedance 1e299 .. 1000",
         [&] { w.z1 = 1e299; w.z2 = 1000; drawImpedanceAxis(w, canvas, shared, model, "Z"); }, tall},
        {"impedance 1 .. 1e308",
         [&] { w.z1 = 1; w.z2 = 1e308; drawImpedanceAxis(w, canvas, shared, model, "Z"); }, tall},
        {"frequency 1 .. 1 + 1 ulp", [&] { drawFrequency(1, std::nextafter(1.0, 2.0)); }, wide},
        // (the frequency grid stops at one line a pixel)
        {"frequency 1e-300 .. 100e9", [&] { drawFrequency(1e-300, 100e9); }, 4 * wide},
    };
    // The places of the grid lines (a labelled line is drawn thin and thick).
    auto places = [&] {
        std::set<double> at;
        for (const auto& l : canvas.lines) at.insert(l.x1 == l.x2 ? l.x1 : l.y1);
        return static_cast<double>(at.size());
    };
    for (const auto& c : cases) {
        drawFrequency(100, 100e3);
        canvas.lines.clear();
        canvas.texts.clear();
        c.draw();
        EXPECT_LE(places(), c.pixels / 4 + 4) << c.name;
        EXPECT_LE(static_cast<double>(canvas.texts.size()), c.pixels / 4 + 12) << c.name;
    }

    // The time and level axes of a time window.
    const struct {
        const char* name;
        double timeh, norm1, norm2;
    } times[] = {{"time 4.9e-324", 4.9e-324, -2, 2},
                 {"levels -2 .. 1e8", 5e-6, -2, 1e8},
                 {"levels -1e300 .. 1e300", 5e-6, -1e300, 1e300}};
    for (const auto& c : times) {
        canvas.clear();
        w.Timeh = c.timeh;
        w.norm1 = c.norm1;
        w.norm2 = c.norm2;
        drawTimeAxis(w, canvas, shared, model, nullptr);
        drawVoltageAxis(w, canvas, shared, model, "Step Response");
        EXPECT_LE(places(), tall / 4 + wide / 4 + 4) << c.name;
    }
}

TEST_F(AxisFixture, LargeImpedancesKeepTheirDecades) {
    // 1e60 .. 1e67 ohm: a thick labelled line at each power of ten and the
    // nine steps of each decade, as at small magnitudes.
    drawFrequency(100, 100e3);
    w.z1 = 1e60;
    w.z2 = 1e67;
    drawImpedanceAxis(w, canvas, shared, model, "Input Impedence");
    EXPECT_EQ(horizontalLines(canvas, 2), 7);  // 1e60 .. 1e66; 1e67 is the red top
    EXPECT_EQ(horizontalLines(canvas, 1), 64);  // every step, the top included
    std::vector<double> thick;
    for (const auto& l : canvas.lines)
        if (l.y1 == l.y2 && l.width == 2 && l.colour == kBlack) thick.push_back(l.y1);
    for (std::size_t i = 1; i < thick.size(); ++i)
        EXPECT_NEAR(thick[i - 1] - thick[i], w.ya, 1e-6) << i;  // one decade apart

    // 0.1 .. 1e100: too many decades for their steps; powers of ten far
    // enough apart for their labels, the edges labelled.
    canvas.clear();
    w.z1 = 0.1;
    w.z2 = 1e100;
    drawImpedanceAxis(w, canvas, shared, model, "Input Impedence");
    EXPECT_EQ(horizontalLines(canvas, 1), 0);
    EXPECT_EQ(horizontalLines(canvas, 2, kRed), 1);
    std::vector<double> rows;
    for (const auto& t : canvas.texts)
        if (t.x < w.horzcent) rows.push_back(t.y);
    ASSERT_GE(rows.size(), 4u);
    std::sort(rows.begin(), rows.end());
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i] - rows[i - 1], 240 - 1e-6) << i;
    EXPECT_NE(canvas.findText("0.10"), nullptr);
}

TEST(ClipToPlotArea, KeepsThePartOnThePlotArea) {
    PlotFields w;
    w.horzcent = 100;
    w.vertcent = 200;
    w.horzsize = 1000;
    w.vertsize = 500;  // x 100 .. 1100, y 200 .. 700
    struct {
        Segment in;
        std::optional<Segment> out;
    } cases[] = {
        {{200, 300, 400, 500}, Segment{200, 300, 400, 500}},    // inside
        {{200, 100, 200, 900}, Segment{200, 200, 200, 700}},    // across, vertical
        {{0, 450, 1200, 450}, Segment{100, 450, 1100, 450}},    // across, horizontal
        {{300, 700, 500, 1700}, Segment{300, 700, 300, 700}},   // leaves at the bottom edge
        {{300, 600, 500, 800}, Segment{300, 600, 400, 700}},    // leaves through the bottom
        {{300, 800, 500, 900}, std::nullopt},                   // below
        {{0, 0, 50, 1000}, std::nullopt},                       // left of it
        {{1000, 100, 1300, 400}, Segment{1100, 200, 1100, 200}},  // touches the corner
        {{300, 300, 300, HUGE_VAL}, std::nullopt},
        {{300, std::nan(""), 400, 400}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = clipToPlotArea(w, c.in);
        ASSERT_EQ(got.has_value(), c.out.has_value()) << c.in.x1 << ' ' << c.in.y1;
        if (!got) continue;
        EXPECT_NEAR(got->x1, c.out->x1, 1e-9);
        EXPECT_NEAR(got->y1, c.out->y1, 1e-9);
        EXPECT_NEAR(got->x2, c.out->x2, 1e-9);
        EXPECT_NEAR(got->y2, c.out->y2, 1e-9);
    }
}

TEST(ClearOfBoxes, LinesStopShortOfALabel) {
    // Two labels, x 1000 .. 1600 and 2000 .. 2300, y 1000 .. 1240: a line
    // stops at a label's top and bottom and 30 twips short of its sides.
    const std::vector<TextBox> labels{{1000, 1000, 600, 240}, {2000, 1000, 300, 240}};
    struct {
        const char* name;
        Segment in;
        std::vector<Segment> out;
    } cases[] = {
        {"across both", {0, 1120, 3000, 1120}, {{0, 1120, 970, 1120}, {1630, 1120, 1970, 1120}, {2330, 1120, 3000, 1120}}},
        {"along the top edge", {0, 1000, 3000, 1000}, {{0, 1000, 3000, 1000}}},
        {"along the bottom edge", {0, 1240, 3000, 1240}, {{0, 1240, 3000, 1240}}},
        {"just inside the top", {0, 1010, 1800, 1010}, {{0, 1010, 970, 1010}, {1630, 1010, 1800, 1010}}},
        {"down through one", {1300, 0, 1300, 2000}, {{1300, 0, 1300, 1000}, {1300, 1240, 1300, 2000}}},
        {"down beside one", {985, 0, 985, 2000}, {{985, 0, 985, 1000}, {985, 1240, 985, 2000}}},
        {"down a pen clear", {960, 0, 960, 2000}, {{960, 0, 960, 2000}}},
        {"up to its top edge", {1300, 0, 1300, 1000}, {{1300, 0, 1300, 1000}}},
        {"slanting past", {0, 0, 500, 500}, {{0, 0, 500, 500}}},
        {"slanting through a corner", {700, 900, 1300, 1500}, {{700, 900, 970, 1170}, {1040, 1240, 1300, 1500}}},
        {"within one", {1100, 1100, 1200, 1150}, {}},
    };
    for (const auto& c : cases) {
        const auto got = clearOfBoxes(c.in, labels, 30);
        ASSERT_EQ(got.size(), c.out.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {  // to the hair of a box's edges
            EXPECT_NEAR(got[i].x1, c.out[i].x1, 0.5) << c.name << ' ' << i;
            EXPECT_NEAR(got[i].y1, c.out[i].y1, 0.5) << c.name << ' ' << i;
            EXPECT_NEAR(got[i].x2, c.out[i].x2, 0.5) << c.name << ' ' << i;
            EXPECT_NEAR(got[i].y2, c.out[i].y2, 0.5) << c.name << ' ' << i;
        }
    }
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

TEST(DesignPlotRange, ReplotColumnDiffersForResonatorsAndSidebands) {
    struct {
        const char* code;
        double restore1, restore2, replot1, replot2;
    } cases[] = {
        {"BLP", 1e6, 150e6, 1e6, 150e6},   {"CCR", 8e6, 12e6, 5e6, 20e6},
        {"BCL", 9.9e6, 10.1e6, 9.9e6, 10.1e6}, {"DLSB", 9.9e6, 10.1e6, 1e6, 100e6},
        {"TBP", 2e6, 75e6, 2e6, 75e6},     {"EBR", 3e6, 80e6, 3e6, 80e6},
        {"PAD", 1e6, 100e6, 1e6, 100e6},
    };
    for (const auto& c : cases) {
        CircuitModel m;
        m.spec[0].designCode = c.code;
        m.spec[0].designFrequency = kTwoPi * 10e6;
        m.spec[0].edge1 = kTwoPi * 10e6;
        m.spec[0].edge2 = kTwoPi * 15e6;
        m.spec[0].edge3 = kTwoPi * 16e6;
        const auto restore = designPlotRange(m, RangeColumn::Restore);
        const auto replot = designPlotRange(m, RangeColumn::Replot);
        EXPECT_NEAR(restore.first, c.restore1, c.restore1 * 1e-9) << c.code;
        EXPECT_NEAR(restore.second, c.restore2, c.restore2 * 1e-9) << c.code;
        EXPECT_NEAR(replot.first, c.replot1, c.replot1 * 1e-9) << c.code;
        EXPECT_NEAR(replot.second, c.replot2, c.replot2 * 1e-9) << c.code;
    }
}

TEST(DesignFrequencyDefaults, ByDesignCode) {
    struct {
        const char* code;
        double f1, f2;
        bool cut;
    } cases[] = {
        {"BCR", 5e6, 20e6, false},     {"BCL", 9.996e6, 10.004e6, false},
        {"BLP", 1e6, 150e6, true},     {"CHP", 1e6, 150e6, true},
        {"EBP", 3e6, 105e6, true},     {"TBR", 3e6, 105e6, true},
        {"DUSB", 1e6, 100e6, true},    {"ENT", 1e6, 100e6, true},
        {"", 1e6, 100e6, true},
    };
    for (const auto& c : cases) {
        // f0 10 MHz, F2 15 MHz, F4 21 MHz, bandwidth 2 kHz
        CircuitModel m;
        m.spec[0].designCode = c.code;
        m.spec[0].designFrequency = kTwoPi * 10e6;
        m.spec[0].edge2 = kTwoPi * 15e6;
        m.spec[0].edge4 = kTwoPi * 21e6;
        m.spec[0].designBandwidth = kTwoPi * 2e3;
        const DesignFrequencies d = designFrequencyDefaults(m);
        EXPECT_NEAR(d.f1, c.f1, c.f1 * 1e-9) << c.code;
        EXPECT_NEAR(d.f2, c.f2, c.f2 * 1e-9) << c.code;
        EXPECT_EQ(d.cutToWhole, c.cut) << c.code;
    }
}

TEST(TrackerRoundings, ImpedancePhaseAndDelay) {
    struct {
        double v, low, high;
    } impedances[] = {
        {45.3, 30, 50},     {5.5, 4, 6},          {0.5, 0.1, 1},
        {2.3e4, 1e4, 3e4},  {1.2e5, 1e5, 1e6},    {350, 200, 400},
        // a low that rounds to 0 or less keeps its decade instead
        {1200, 1000, 2000}, {1.5, 1, 2},          {12, 10, 20},
        {0.03, 0.1, 1},     {0, 0.1, 1},
    };
    for (const auto& c : impedances) {
        EXPECT_DOUBLE_EQ(roundLowImpedance(c.v), c.low) << c.v;
        EXPECT_DOUBLE_EQ(roundHighImpedance(c.v), c.high) << c.v;
    }
    struct {
        double v, low, high;
    } phases[] = {{-123.4, -140, -120}, {45, 30, 50}, {30, 20, 40}, {5, -10, 10}};
    for (const auto& c : phases) {
        EXPECT_DOUBLE_EQ(roundLowPhase(c.v), c.low) << c.v;
        EXPECT_DOUBLE_EQ(roundHighPhase(c.v), c.high) << c.v;
    }
    struct {
        double v, rounded;
    } delays[] = {{3.4e-6, 4e-6}, {7e-6, 7e-6},     {0.95e-6, 1e-6}, {1.5e-3, 2e-3},
                  {1e-5, 1e-5},   {3.183e-7, 4e-7}, {0, 0},          {-1e-6, 0}};
    for (const auto& c : delays) EXPECT_NEAR(roundDelayScale(c.v), c.rounded, c.rounded * 1e-12) << c.v;
}

TEST(LogarithmFloors, PowersOfTenCountAsThemselves) {
    for (double v : {1e-6, 1e-5, 0.001, 0.1, 1.0, 10.0, 100.0, 1000.0, 1e5, 1e7}) {
        const double k = std::round(std::log10(v));
        EXPECT_EQ(floorLog10(v), k) << v;
        EXPECT_EQ(truncLog10(v), k) << v;
    }
    EXPECT_EQ(floorLog10(999), 2);
    EXPECT_EQ(truncLog10(3.4e-6), -5);
    EXPECT_EQ(truncLog10(0.95e-6), -6);
}

TEST(FormatAxisValue, TwoDecimalsAndUnit) {
    struct {
        double v;
        const char* text;
    } cases[] = {{50, "50.00"},     {1000, "1.00K"}, {0.5, "0.50"},  {5e6, "5.00M"},
                 {2.5e9, "2.50G"},  {123.456, "123.46"}, {0, "0.00"}, {999.999, "1000.00"}};
    for (const auto& c : cases) EXPECT_EQ(formatAxisValue(c.v), c.text) << c.v;
}

TEST(ReadoutCaption, FirstTwoCharactersAsANumber) {
    EXPECT_TRUE(isReadoutCaption(" 45.67 ohms @ 1.MHz"));
    EXPECT_TRUE(isReadoutCaption("-3.02 db @ 1.KHz"));
    EXPECT_FALSE(isReadoutCaption(" .45 degrees @ 1.MHz"));  // a readout below 1 reads as 0
    EXPECT_FALSE(isReadoutCaption("Input Impedence"));
    EXPECT_FALSE(isReadoutCaption(""));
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

namespace filter {
namespace {

// Labels of every axis in small windows (room, twips, and the buttons of a
// gain window's corner): each plain text lies whole in the room, clear of
// the buttons and apart from the others; the first and last frequency
// and time labels stay.
TEST_F(AxisFixture, LabelsReadWholeInSmallWindows) {
    struct Axis {
        const char* name;
        std::function<void()> draw;
        std::vector<std::string> ends;  // labels that must stay
    };
    const std::function<void()> frequency = [&] { drawFrequency(3e6, 105e6); };
    const Axis axes[] = {
        {"dB", [&] { frequency(); w.db1 = -157; w.db2 = 0; drawDbAxis(w, canvas, shared, model); },
         {"3.0000Mhz", "105.0000Mhz"}},
        {"impedance",
         [&] { frequency(); w.z1 = 1; w.z2 = 100e3; drawImpedanceAxis(w, canvas, shared, model, "Z"); },
         {"3.0000Mhz", "105.0000Mhz"}},
        {"phase",
         [&] { frequency(); w.phase1 = -360; w.phase2 = 360; drawPhaseAxis(w, canvas, shared, model, "P"); },
         {"3.0000Mhz", "105.0000Mhz"}},
        {"delay", [&] { frequency(); w.t1 = 4e-6; drawDelayAxis(w, canvas, shared, model, "G"); },
         {"3.0000Mhz", "105.0000Mhz"}},
        {"time and level",
         [&] {
             canvas.clear();
             w.Timeh = 8e-6;
             w.norm1 = -120;
             w.norm2 = 120;
             drawTimeAxis(w, canvas, shared, model, nullptr);
             drawVoltageAxis(w, canvas, shared, model, "I");
         },
         {"0", "8.usec"}},
    };
    const struct {
        double width, height;  // outer size, twips
    } sizes[] = {{3840, 9000}, {6000, 9000}, {7950, 6000}, {3840, 2550}, {6000, 3750}, {16000, 2550}};
    for (const auto& size : sizes)
        for (const auto& axis : axes) {
            RecordingCanvas small{size.width, size.height};
            const double cw = size.width - 90, ch = size.height - 450;  // frame and caption
            small.room = TextRoom{cw, ch, {{cw - 1335, ch - 750, 1335, 375}, {cw - 1335, ch - 375, 1335, 375},
                                           {cw - 2310, ch - 735, 975, 735}}};
            canvas = small;
            axis.draw();
            const std::string trace = std::string(axis.name) + " at " + std::to_string(size.width) +
                                      " x " + std::to_string(size.height);
            const TextRoom room = *canvas.room;
            struct Plain {
                std::string s;
                TextBox box;
            };
            std::vector<Plain> plain;
            for (const auto& t : canvas.texts) {
                if (t.bold) continue;
                const TextBox b{t.x, t.y, canvas.textWidth(t.s, false), 240};
                if (t.s == "o" && !plain.empty() && plain.back().box.right() == t.x) {
                    TextBox& n = plain.back().box;  // the degree mark joins its number
                    n.width += b.width;
                    n.height += n.y - b.y;
                    n.y = b.y;
                    continue;
                }
                plain.push_back({t.s, b});
            }
            for (const auto& [text, b] : plain) {
                EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.right() <= room.width && b.bottom() <= room.height)
                    << trace << ": \"" << text << "\" is cut";
                for (const TextBox& button : room.covered)
                    EXPECT_FALSE(b.x < button.right() && button.x < b.right() && b.y < button.bottom() &&
                                 button.y < b.bottom())
                        << trace << ": \"" << text << "\" lies under a button";
            }
            for (std::size_t i = 0; i < plain.size(); ++i)
                for (std::size_t j = i + 1; j < plain.size(); ++j) {
                    const TextBox &a = plain[i].box, &b = plain[j].box;
                    const bool same = plain[i].s == plain[j].s && a.x == b.x && a.y == b.y;
                    EXPECT_FALSE(!same && a.x < b.right() + 14 && b.x < a.right() + 14 &&
                                 a.y < b.bottom() - 1 && b.y < a.bottom() - 1)
                        << trace << ": \"" << plain[i].s << "\" touches \"" << plain[j].s << "\"";
                }
            for (const auto& end : axis.ends)
                EXPECT_NE(canvas.findText(end), nullptr) << trace << ": " << end;
        }
}

// An end label that gives way to the frequency labels of a short window
// moves along its axis, but never so far that it stands nearer to another
// labelled line than to its own: it would read as that line's value.
TEST_F(AxisFixture, AMovedEndLabelStaysNearerItsOwnLineThanAnother) {
    const struct {
        const char* name;
        bool phase;
        double low, high;
        double width, height;  // outer size, twips
    } cases[] = {
        {"phase -100..260 at 680 x 73 px", true, -100, 260, 10200, 1095},
        {"phase -360..360 at 680 x 73 px", true, -360, 360, 10200, 1095},
        {"phase -360..360 at 1024 x 73 px", true, -360, 360, 15360, 1095},
        {"phase -100..260 at 680 x 110 px", true, -100, 260, 10200, 1650},
        {"dB -60..0 at 400 x 110 px", false, -60, 0, 6000, 1650},
        {"dB -170..0 at 1000 x 140 px", false, -170, 0, 15000, 2100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas small{c.width, c.height};
        const double cw = c.width - 90, ch = c.height - 450;  // frame and caption
        small.room = TextRoom{cw, ch, {{cw - 1335, ch - 750, 1335, 375}, {cw - 1335, ch - 375, 1335, 375}}};
        canvas = small;
        drawFrequency(3e6, 105e6);
        if (c.phase) {
            w.phase1 = c.low;
            w.phase2 = c.high;
            drawPhaseAxis(w, canvas, shared, model, "P");
        } else {
            w.db1 = c.low;
            w.db2 = c.high;
            drawDbAxis(w, canvas, shared, model);
        }
        const double low = c.phase ? w.phase1 : w.db1, high = c.phase ? w.phase2 : w.db2;
        const auto lineOf = [&](double v) { return w.vertcent + (high - v) / (high - low) * w.vertsize; };
        // The printed values with the middle of their label, and every
        // value the axis marks: its ends, its labels and the red 0 degree
        // line.
        std::vector<std::pair<double, double>> printed;
        std::set<double> marked{low, high};
        if (c.phase) marked.insert(0);
        for (const auto& t : canvas.texts) {
            std::string number = t.s;
            if (!c.phase) {
                if (number.size() < 3 || number.substr(number.size() - 2) != "db") continue;
                number.resize(number.size() - 2);
            }
            char* end = nullptr;
            const double v = std::strtod(number.c_str(), &end);
            if (t.bold || end == number.c_str() || *end != '\0') continue;
            printed.push_back({v, t.y + 120});
            marked.insert(v);
        }
        ASSERT_FALSE(printed.empty());
        for (const auto& [v, middle] : printed)
            for (const double u : marked) {
                if (u == v) continue;
                EXPECT_LE(std::fabs(middle - lineOf(v)), std::fabs(middle - lineOf(u)))
                    << v << " stands nearer to the line of " << u;
            }
    }
}

}  // namespace
}  // namespace filter
