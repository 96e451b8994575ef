// The curves of the plot windows at the sizes a user gives them, read from
// the drawing the window keeps for its prints: a curve that leaves the
// plot area ends on the edge it leaves by and comes back from the edge it
// comes in by, in every frequency and time window, for the design, the
// comparison design and the passes of a statistical run.
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/gui/statisticswindow.h"
#include "plots/gui/plotfixture.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedPrompt;

// A paint device that keeps the lines painted on it, in order, with their
// pen: what a print of a plot window draws.
class LineRecorder : public QPaintDevice {
public:
    struct Line {
        QLineF line;
        QRgb colour;
    };
    explicit LineRecorder(QSize size) : size_(size), engine_(*this) {}
    std::vector<Line> lines;
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(LineRecorder& r) : QPaintEngine(QPaintEngine::AllFeatures), r_(r) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& s) override {
            if (s.state() & QPaintEngine::DirtyPen) pen_ = s.pen();
        }
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count; ++i) r_.lines.push_back({lines[i], pen_.color().rgb()});
        }
        void drawLines(const QLine* lines, int count) override {
            for (int i = 0; i < count; ++i) r_.lines.push_back({QLineF(lines[i]), pen_.color().rgb()});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF&, const QTextItem&) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        Type type() const override { return QPaintEngine::User; }

    private:
        LineRecorder& r_;
        QPen pen_;
    };
    QSize size_;
    mutable Engine engine_;
};

std::vector<LineRecorder::Line> printedLines(const PlotFrame& w) {
    LineRecorder device(w.drawingSize());
    QPainter p(&device);
    w.paintDrawing(p);
    p.end();
    return device.lines;
}

enum Edge { Top, Bottom, Left, Right };
const char* const kEdgeNames[] = {"top", "bottom", "left", "right"};

// The plot area in pixels of the window's drawing.
struct Area {
    double left, top, right, bottom;
    static Area of(PlotFrame& w) {
        const PlotFields& f = w.fields();
        const double tpp = w.twipsPerPixel();
        return {f.horzcent / tpp, f.vertcent / tpp, (f.horzcent + f.horzsize) / tpp,
                (f.vertcent + f.vertsize) / tpp};
    }
    // The edge a point lies on, if any.
    std::optional<Edge> edgeAt(QPointF p) const {
        constexpr double kOn = 1e-3;  // pixels
        if (std::abs(p.y() - bottom) < kOn) return Bottom;
        if (std::abs(p.y() - top) < kOn) return Top;
        if (std::abs(p.x() - left) < kOn) return Left;
        if (std::abs(p.x() - right) < kOn) return Right;
        return std::nullopt;
    }
};

// Where the curves of one colour end: each run of lines joined end to end
// starts and ends somewhere; those ends the plot area's edges and the
// labels do not explain are loose (the curve stops short in mid-plot).
struct CurveEnds {
    std::vector<std::pair<QPointF, Edge>> onEdges;
    std::vector<QPointF> loose;
    int lines = 0;
};

// `curves` are the lines drawn after the axes; a window's curve may end a
// sweep step short of the right edge, and a curve stops short of a label
// (its pen's width and a pixel from the text's rectangle).
CurveEnds curveEnds(PlotFrame& w, const std::vector<LineRecorder::Line>& curves,
                    QRgb colour) {
    const Area a = Area::of(w);
    const double step = (a.right - a.left) / 512;
    CurveEnds ends;
    auto end = [&](QPointF p) {
        if (const auto edge = a.edgeAt(p)) {
            ends.onEdges.push_back({p, *edge});
            return;
        }
        if (p.x() >= a.right - step - 1e-3) return;  // the sweep's last point
        for (const auto& t : w.printedTexts())
            if (t.rect.adjusted(-4, -4, 4, 4).contains(p)) return;
        ends.loose.push_back(p);
    };
    const LineRecorder::Line* previous = nullptr;
    for (const auto& l : curves) {
        if (l.colour != colour) continue;
        ++ends.lines;
        const bool joined = previous && QLineF(previous->line.p2(), l.line.p1()).length() < 1e-6;
        if (!joined) {
            if (previous) end(previous->line.p2());
            end(l.line.p1());
        }
        previous = &l;
    }
    if (previous) end(previous->line.p2());
    return ends;
}

// How many ends lie on `edge` left and right of x (the curve's start at
// the bottom-left corner left out).
struct Crossings {
    int left = 0, right = 0;
};
Crossings crossings(const CurveEnds& e, Edge edge, const Area& a, double x) {
    Crossings n;
    for (const auto& [p, at] : e.onEdges)
        if (at == edge && p.x() > a.left + 1) ++(p.x() < x ? n.left : n.right);
    return n;
}

std::string describe(const CurveEnds& e, const Area& a) {
    std::ostringstream s;
    s << e.lines << " lines on the area " << a.left << ".." << a.right << " x " << a.top << ".."
      << a.bottom << "; loose ends at";
    for (const QPointF& p : e.loose) s << " (" << p.x() << ", " << p.y() << ")";
    return s.str();
}

struct CurveEdges : testing::PlotWindowFixture {
    // The lines of the window's curves as its drawing keeps them: all
    // lines of the present picture less those its axes drew.
    // (The axes are drawn again alone to count their lines, then the
    // curves over them as before.)
    std::vector<LineRecorder::Line> curveLines(PlotFrame& w) {
        std::vector<LineRecorder::Line> all = printedLines(w);
        w.showRaiseAndClear();
        w.drawAxes();
        const std::size_t axes = printedLines(w).size();
        for (int slot = 0; slot <= app->model().lastFilterIndex; ++slot) w.plot(slot);
        EXPECT_EQ(printedLines(w).size(), all.size());
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(axes, all.size())));
        return all;
    }
    static void show(PlotFrame& w, QSize size) {
        if (size.isEmpty()) {
            w.parentWidget()->showMaximized();
            QApplication::processEvents();
            return;
        }
        w.parentWidget()->showNormal();
        resize(w, size);
    }
    static std::string sized(const std::string& name, QSize size) {
        return name + (size.isEmpty() ? std::string(", maximised")
                                      : ", " + std::to_string(size.width()) + " x " +
                                            std::to_string(size.height()));
    }
    // Left click in the middle of the plot area of the default window (an
    // even width: the middle is a pixel), as a user marks a point.
    static void clickMiddle(PlotFrame& w) {
        resize(w, {700, 400});
        const PlotFields& f = w.fields();
        const double tpp = w.twipsPerPixel();
        QTest::mouseClick(&w, Qt::LeftButton, {},
                          QPoint(static_cast<int>(std::lround((f.horzcent + f.horzsize / 2) / tpp)),
                                 static_cast<int>((f.vertcent + f.vertsize / 2) / tpp)));
    }
};

// Maximised, a middling window, a small tile and a short cascade.
const QSize kSizes[] = {{}, {700, 400}, {256, 170}, {400, 250}};

TEST_F(CurveEdges, ACurveLeavingThePlotAreaEndsOnTheEdgeItCrosses) {
    // The elliptic band-pass with every default; each window drawn as its
    // command offers it, then with a vertical range the curve leaves by
    // the edges named (a time window: about the middle fifth of what its
    // curve spans, in round numbers as a user types them).
    const auto middleFifth = [](PlotFrame& w) {
        const TimeResponse kind = timeWindowRow(w.row().id).response;
        const std::vector<double>& columns = dynamic_cast<TimeWindow&>(w).columns(0);
        double low = HUGE_VAL, high = -HUGE_VAL;
        for (int k = 0; k < static_cast<int>(columns.size()); ++k) {
            low = std::min(low, displayedValue(kind, columns, k));
            high = std::max(high, displayedValue(kind, columns, k));
        }
        const double round = std::pow(10.0, std::floor(std::log10((high - low) / 50)));
        w.fields().norm1 = round * std::ceil((low + 0.4 * (high - low)) / round);
        w.fields().norm2 = round * std::floor((high - 0.4 * (high - low)) / round);
    };
    const struct {
        const char* name;
        const char* item;
        WindowId id;
        std::function<void(PlotFrame&)> range;
        std::vector<Edge> leaves;
    } cases[] = {
        // A left click at the top of the passband: 0 to -10 dB; both
        // skirts fall through the bottom edge.
        {"power effective gain, clicked at the passband top", "PEG", WindowId::PlotPEG,
         [](PlotFrame& w) { CurveEdges::clickMiddle(w); }, {Bottom}},
        {"voltage effective gain, 0 to -10 dB", "VEG", WindowId::PlotVEG,
         [](PlotFrame& w) { w.fields().db1 = -10; }, {Bottom}},
        {"current insertion gain, -2 to -10 dB", "CIG", WindowId::PlotCIG,
         [](PlotFrame& w) {
             w.fields().db1 = -10;
             w.fields().db2 = -2;
         },
         {Top, Bottom}},
        {"input impedance, 20 to 200 ohms", "inputz", WindowId::PlotZin,
         [](PlotFrame& w) {
             w.fields().z1 = 20;
             w.fields().z2 = 200;
         },
         {Bottom}},
        {"output impedance, 20 to 200 ohms", "outputz", WindowId::PlotZout,
         [](PlotFrame& w) {
             w.fields().z1 = 20;
             w.fields().z2 = 200;
         },
         {Bottom}},
        // The return loss bridges its dips below the bottom edge.
        {"return loss as offered", "RL", WindowId::PlotRL, [](PlotFrame&) {}, {}},
        {"phase, -180 to 180 degrees", "PHA", WindowId::PlotPhase,
         [](PlotFrame& w) {
             w.fields().phase1 = -180;
             w.fields().phase2 = 180;
         },
         {Top, Bottom}},
        {"group delay, a third of the scale", "GD", WindowId::PlotGD,
         [](PlotFrame& w) { w.fields().t1 /= 3; }, {Top}},
        {"impulse response", "IR", WindowId::PlotIR, middleFifth, {Top, Bottom}},
        {"step response", "USR", WindowId::PlotSR, middleFifth, {Top, Bottom}},
        {"pulse response", "pr", WindowId::PlotPR, middleFifth, {Top, Bottom}},
        {"tone pulse response", "TPR", WindowId::PlotTP, middleFifth, {Top, Bottom}},
    };
    response = 2;
    trigger("elliptic");
    for (const auto& c : cases) {
        PlotFrame* w = open(c.item, c.id);
        ASSERT_NE(w, nullptr) << c.name;
        c.range(*w);
        for (const QSize& size : kSizes) {
            show(*w, size);
            const std::string trace = sized(c.name, size);
            const Area a = Area::of(*w);
            const CurveEnds ends = curveEnds(*w, curveLines(*w), qRgb(0, 0, 0));
            EXPECT_GT(ends.lines, 2) << trace;
            EXPECT_TRUE(ends.loose.empty()) << trace << ": " << describe(ends, a);
            const double middle = (a.left + a.right) / 2;
            for (const Edge edge : c.leaves) {
                const Crossings n = crossings(ends, edge, a, middle);
                EXPECT_GE(n.left + n.right, 1) << trace << ": the curve leaves by the "
                                               << kEdgeNames[edge] << " edge";
            }
            if (c.id == WindowId::PlotPEG) {
                // Both skirts reach the bottom edge, one either side of
                // the passband in the middle of the plot.
                const Crossings n = crossings(ends, Bottom, a, middle);
                EXPECT_EQ(n.left, 1) << trace;
                EXPECT_EQ(n.right, 1) << trace;
            }
        }
        w->parentWidget()->showNormal();
        w->parentWidget()->close();
    }
}

TEST_F(CurveEdges, TheComparisonCurveAndTheRunsOfAStatisticalAnalysisReachTheEdges) {
    // The elliptic band-pass saved and opened beside a Butterworth
    // band-pass (in red), in the power effective gain from 0 to -10 dB.
    testing::TempFolder folder;
    response = 2;
    trigger("elliptic");
    files.answers.push_back(folder.file("elliptic.sch"));
    trigger("savefilter");
    trigger("newfilter");
    trigger("butterworth");
    files.answers.push_back(folder.file("elliptic.sch"));
    trigger("openfilter");
    ASSERT_EQ(app->model().lastFilterIndex, 1);
    PlotFrame* w = open("PEG", WindowId::PlotPEG);
    ASSERT_NE(w, nullptr);
    w->fields().db1 = -10;
    for (const QSize& size : kSizes) {
        show(*w, size);
        const std::string trace = sized("the comparison design", size);
        const CurveEnds ends = curveEnds(*w, curveLines(*w), qRgb(255, 0, 0));
        const Area a = Area::of(*w);
        EXPECT_GT(ends.lines, 2) << trace;
        EXPECT_TRUE(ends.loose.empty()) << trace << ": " << describe(ends, a);
        const Crossings n = crossings(ends, Bottom, a, (a.left + a.right) / 2);
        EXPECT_EQ(n.left, 1) << trace;  // the elliptic's skirts
        EXPECT_EQ(n.right, 1) << trace;
    }

    // A Monte Carlo run of the elliptic alone, one pass a click: every
    // pass's red curve reaches the bottom edge on both skirts.
    trigger("newfilter");
    trigger("elliptic");
    w = open("PEG", WindowId::PlotPEG);
    ASSERT_NE(w, nullptr);
    w->fields().db1 = -10;
    show(*w, {700, 400});
    trigger("statistical");
    StatisticsWindow& stats = *app->statisticsWindow();
    prompt.replies.push_back(ScriptedPrompt::enter({"1", "1", "1", "1"}));
    QTest::mouseClick(stats.label(1), Qt::LeftButton);  // Monte Carlo
    const Area a = Area::of(*w);
    const double middle = (a.left + a.right) / 2;
    CurveEnds ends;
    for (int i = 0; i < 300 && crossings(ends, Bottom, a, middle).left < 3; ++i) {
        QTest::qWait(10);  // passes arrive from the timer
        ends = curveEnds(*w, printedLines(*w), qRgb(255, 0, 0));
    }
    QTest::mouseClick(stats.label(4), Qt::LeftButton);  // STOP
    EXPECT_TRUE(ends.loose.empty()) << describe(ends, a);
    const Crossings n = crossings(ends, Bottom, a, middle);
    EXPECT_GE(n.left, 3);
    EXPECT_EQ(n.right, n.left);
}

}  // namespace
}  // namespace filter
