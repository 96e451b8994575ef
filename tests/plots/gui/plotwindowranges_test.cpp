// The ranges of the plot windows as the user handles them: a window dragged
// small and back, or tiled among many, shows the range it had; the clicks
// that set a bound of the dB or phase axis leave an axis to read at the
// next redraw.
#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plots/gui/plotfixture.h"
#include "model/valuetext.h"
#include "plots/gui/plotwindow.h"
#include "plots/gui/timewindow.h"

namespace filter {
namespace {

using testing::plotFrame;


// The range fields of every vertical axis and the texts the picture shows.
struct Shown {
    double db1, db2, phase1, phase2, z1, z2, t1, t2, Timeh;
    std::vector<std::string> texts;

    static Shown of(PlotFrame& w) {
        const PlotFields& f = w.fields();
        Shown s{f.db1, f.db2, f.phase1, f.phase2, f.z1, f.z2, f.t1, f.t2, f.Timeh, {}};
        for (const auto& t : w.printedTexts()) s.texts.push_back(t.text.toStdString());
        return s;
    }
};

void expectSame(const Shown& a, const Shown& b, const std::string& trace) {
    EXPECT_EQ(a.db1, b.db1) << trace;
    EXPECT_EQ(a.db2, b.db2) << trace;
    EXPECT_EQ(a.phase1, b.phase1) << trace;
    EXPECT_EQ(a.phase2, b.phase2) << trace;
    EXPECT_EQ(a.z1, b.z1) << trace;
    EXPECT_EQ(a.z2, b.z2) << trace;
    EXPECT_EQ(a.t1, b.t1) << trace;
    EXPECT_EQ(a.t2, b.t2) << trace;
    EXPECT_EQ(a.Timeh, b.Timeh) << trace;
    EXPECT_EQ(a.texts, b.texts) << trace;
}

struct PlotRanges : testing::PlotWindowFixture {
    // The texts of the dB axis's labels.
    static std::vector<std::string> dbLabels(const PlotFrame& w) {
        std::vector<std::string> out;
        for (const auto& t : w.printedTexts()) {
            const std::string s = t.text.toStdString();
            if (!t.bold && s.size() > 2 && s.substr(s.size() - 2) == "db") out.push_back(s);
        }
        return out;
    }
    static bool shows(const PlotFrame& w, const std::string& text) {
        for (const auto& t : w.printedTexts())
            if (t.text.toStdString() == text) return true;
        return false;
    }
};

TEST_F(PlotRanges, AWindowGrownBackShowsTheRangeItHad) {
    // Short windows draw a coarser grid; the range they keep is the one the
    // window had.  The low-pass gain axis runs 0 .. -36 dB on 2 dB steps,
    // the band-pass one 0 .. -160 on 5 dB steps, the phase -360 .. 360 on
    // 30 degree steps, the return loss as offered 0 .. -240 on 10 dB steps.
    const struct {
        const char* item;
        WindowId id;
    } windows[] = {
        {"PEG", WindowId::PlotPEG}, {"VIG", WindowId::PlotVIG},   {"RL", WindowId::PlotRL},
        {"PHA", WindowId::PlotPhase}, {"GD", WindowId::PlotGD},   {"inputz", WindowId::PlotZin},
        {"outputz", WindowId::PlotZout}, {"IR", WindowId::PlotIR},
    };
    // Dragged to about 50 pixels high, one of sixteen tiles, short and
    // narrow, narrow only.
    const QSize sizes[] = {{700, 50}, {1066, 56}, {256, 80}, {400, 110}, {256, 600}};
    const struct {
        const char* name;
        int response;  // low-pass 0, band-pass 2
    } designs[] = {{"Butterworth low-pass", 0}, {"Butterworth band-pass", 2}};
    for (const auto& design : designs) {
        if (app->model().lastFilterIndex >= 0) trigger("newfilter");
        response = design.response;
        trigger("butterworth");
        for (const auto& win : windows) {
            PlotFrame* w = open(win.item, win.id);
            ASSERT_NE(w, nullptr);
            const QSize normal = w->parentWidget()->size();
            const Shown before = Shown::of(*w);
            for (const QSize& size : sizes) {
                resize(*w, size);
                resize(*w, normal);
                expectSame(Shown::of(*w), before,
                           std::string(design.name) + ", " + win.item + " after " +
                               std::to_string(size.width()) + " x " + std::to_string(size.height()));
            }
            w->parentWidget()->close();
        }
    }
}

TEST_F(PlotRanges, ALeftClickAtTheTopOfTheDbAxisLeavesAnAxisToRead) {
    // The elliptic band-pass with every default and its power effective
    // gain: a left click at the centre frequency, the peak of the lossless
    // ladder (the middle of the plot, whose range lies geometrically about
    // it), or on the skirt below the passband; then the window is maximised
    // and restored.
    response = 2;
    trigger("elliptic");
    const struct {
        double hz;            // 0: the middle of the plot
        const char* readout;  // how the caption starts
        double db1;           // the bottom the click leaves; 0: the clicked gain
    } clicks[] = {
        {0, " 0 db @ 15.491933MHz", -10},
        {14.6e6, "-", 0},
    };
    for (const auto& click : clicks) {
        PlotFrame* w = open("PEG", WindowId::PlotPEG);
        ASSERT_NE(w, nullptr);
        resize(*w, {700, 400});  // an even width: the middle of the plot is a pixel
        const PlotFields& f = w->fields();
        const double x = click.hz > 0 ? f.horzcent + f.ax * std::log10(click.hz / f.f1)
                                      : f.horzcent + f.horzsize / 2;
        const double tpp = w->twipsPerPixel();
        QTest::mouseClick(w, Qt::LeftButton, {},
                          QPoint(static_cast<int>(std::lround(x / tpp)),
                                 static_cast<int>((f.vertcent + f.vertsize / 2) / tpp)));
        const std::string caption = w->windowTitle().toStdString();
        ASSERT_EQ(caption.rfind(click.readout, 0), 0u) << caption;
        const double clicked = f.db1;
        if (click.db1 != 0) EXPECT_EQ(clicked, click.db1) << caption;
        // Below the top the bottom is the clicked gain, rounded
        // down to the grid at the next redraw.
        else EXPECT_EQ(caption.rfind(signedNumberText(std::floor(100 * clicked) / 100), 0), 0u)
            << caption;

        w->parentWidget()->showMaximized();
        QApplication::processEvents();
        for (const char* state : {"maximised", "restored"}) {
            const std::string trace = caption + ", " + state;
            EXPECT_LT(f.db1, f.db2) << trace;
            EXPECT_EQ(f.db1, std::floor(clicked)) << trace;  // the 1 dB grid
            EXPECT_GE(dbLabels(*w).size(), 2u) << trace;
            EXPECT_TRUE(shows(*w, " 0db")) << trace;
            EXPECT_TRUE(shows(*w, "1.db/div")) << trace;
            w->parentWidget()->showNormal();
            QApplication::processEvents();
        }
        w->parentWidget()->close();
    }
}

TEST_F(PlotRanges, ClicksThatSetTheVerticalRangeLeaveAnAxisToRead) {
    // The Butterworth low-pass with every default.  The clicks fall on the
    // extreme pixels of the plot area and its middle (or a few pixels right
    // of it); after them the window is resized, which redraws it.  The
    // phase falls from left to right, so a right click left of the mark
    // lies above it in phase.  The redrawn axis must show at least two
    // labels and a grid step within its span, and hold the clicked value;
    // where the click's own rule leaves such an axis the bound it sets is
    // the clicked value (a bottom rounded down to the grid).
    enum At { LeftEdge, Middle, NearMiddle, RightEdge };
    enum Rule { TopIsClicked, BottomIsClicked, AnyReadable };
    struct Click {
        Qt::MouseButton button;
        At at;
    };
    const struct {
        const char* name;
        const char* item;
        WindowId id;
        std::vector<Click> clicks;
        Rule rule;
    } cases[] = {
        {"gain, left click in the middle", "PEG", WindowId::PlotPEG,
         {{Qt::LeftButton, Middle}}, BottomIsClicked},
        {"gain, left click at the peak", "PEG", WindowId::PlotPEG,
         {{Qt::LeftButton, LeftEdge}}, AnyReadable},
        {"gain, left click at the right edge", "VIG", WindowId::PlotVIG,
         {{Qt::LeftButton, RightEdge}}, BottomIsClicked},
        {"gain, zoom right of the mark", "PEG", WindowId::PlotPEG,
         {{Qt::LeftButton, Middle}, {Qt::RightButton, RightEdge}}, BottomIsClicked},
        {"gain, zoom left of the mark", "VIG", WindowId::PlotVIG,
         {{Qt::LeftButton, RightEdge}, {Qt::RightButton, LeftEdge}}, AnyReadable},
        {"phase, left click in the middle", "PHA", WindowId::PlotPhase,
         {{Qt::LeftButton, Middle}}, TopIsClicked},
        {"phase, left click at the right edge", "PHA", WindowId::PlotPhase,
         {{Qt::LeftButton, RightEdge}}, TopIsClicked},
        {"phase, zoom right of the mark", "PHA", WindowId::PlotPhase,
         {{Qt::LeftButton, LeftEdge}, {Qt::RightButton, RightEdge}}, BottomIsClicked},
        {"phase, zoom left of the mark", "PHA", WindowId::PlotPhase,
         {{Qt::LeftButton, RightEdge}, {Qt::RightButton, LeftEdge}}, AnyReadable},
        {"phase, zoom a few pixels right of the mark", "PHA", WindowId::PlotPhase,
         {{Qt::LeftButton, Middle}, {Qt::RightButton, NearMiddle}}, BottomIsClicked},
        {"phase, zoom at the mark", "PHA", WindowId::PlotPhase,
         {{Qt::LeftButton, Middle}, {Qt::RightButton, Middle}}, AnyReadable},
        {"phase, narrow zoom, then left click at the bottom edge", "PHA", WindowId::PlotPhase,
         {{Qt::LeftButton, Middle}, {Qt::RightButton, NearMiddle}, {Qt::LeftButton, RightEdge}},
         AnyReadable},
    };
    trigger("butterworth");
    for (const auto& c : cases) {
        PlotFrame* w = open(c.item, c.id);
        ASSERT_NE(w, nullptr);
        resize(*w, {700, 400});
        const PlotFields& f = w->fields();
        const bool phase = c.id == WindowId::PlotPhase;
        const double& bottom = phase ? f.phase1 : f.db1;
        const double& top = phase ? f.phase2 : f.db2;
        double clicked = 0;
        for (const Click& click : c.clicks) {
            const double tpp = w->twipsPerPixel();
            const int left = static_cast<int>(std::ceil(f.horzcent / tpp));
            const int right = static_cast<int>(std::floor((f.horzcent + f.horzsize) / tpp));
            const int x[] = {left, (left + right) / 2, (left + right) / 2 + 3, right};
            const int y = static_cast<int>((f.vertcent + f.vertsize / 2) / tpp);
            QTest::mouseClick(w, click.button, {}, QPoint(x[click.at], y));
            clicked = std::stod(w->windowTitle().toStdString());
        }
        const std::string trace = std::string(c.name) + ": " + w->windowTitle().toStdString();
        resize(*w, {720, 420});

        double step = 0;
        for (const auto& t : w->printedTexts())
            if (t.text.contains("/div")) step = std::stod(t.text.toStdString());
        ASSERT_GT(step, 0) << trace;
        EXPECT_GE(f.verticalLabelBoxes.size(), 2u) << trace;
        EXPECT_GE(top - bottom, step) << trace;
        // The readout is cut down to hundredths.
        EXPECT_LE(bottom, clicked + 0.01) << trace;
        EXPECT_LE(clicked, top) << trace;
        if (c.rule == TopIsClicked) {
            EXPECT_NEAR(top, clicked, 0.01) << trace;
        } else if (c.rule == BottomIsClicked) {
            EXPECT_LT(clicked - bottom, step) << trace;
        }
        w->parentWidget()->close();
    }
}

}  // namespace
}  // namespace filter
