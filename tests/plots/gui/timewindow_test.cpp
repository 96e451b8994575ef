/*
 * Tests a time-response window fed by a fixed first-order transfer function. The fixture builds a
 * model with one slot, hosts each window in a shown QMdiArea, installs firstOrder as the window's
 * transfer source and counts the window's unload callbacks. draw sets the plot fields, shows and
 * clears the window, draws the axes and then plots each slot in turn, stopping at the first slot
 * whose plot returns false. The tests then read the window's image pixels, its per-slot column
 * values, its caption, its amplitude tracker and the remembered defaults.
 */
#include "plots/gui/timewindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "plots/plotdefaults.h"

namespace filter {
namespace {

// A first-order low-pass of 1 MHz behind a matched source; slot 1 at half
// the level, so that its curve lies apart from slot 0's.
bool firstOrder(int slot, double omega, TransferSample& s) {
    // omega / (2π·1e6) is the frequency in MHz, so at omega = 2π·1e6 t = 0.5 / (1 + j): magnitude
    // about 0.354, phase -45 degrees.
    const std::complex<double> t = 0.5 / std::complex<double>(1, omega / (kTwoPi * 1e6));
    // Only the magnitude is halved for slot 1; both slots share the same phase.
    s.transfer = std::abs(t) * (slot == 1 ? 0.5 : 1.0);
    s.phase = std::arg(t);
    return true;
}

struct TimeWindowFixture : ::testing::Test {
    CircuitModel model;
    PlotShared shared;
    PlotDefaults remembered;
    QMdiArea area;
    // Counts calls of the window's onUnload hook; the abort test expects exactly one.
    int unloads = 0;

    void SetUp() override {
        area.resize(1200, 900);
        // The area is shown so that the resize, maximise and shrink in the title test act on
        // visible widgets.
        area.show();
        // With lastFilterIndex 0, draw plots slot 0 only until a test raises it.
        model.lastFilterIndex = 0;
        model.currentFilter = 0;
        model.spec[0].userTitle = "RC test";
    }

    TimeWindow* make(WindowId id) {
        auto* w = new TimeWindow(id, model, shared, remembered);
        // addSubWindow wraps the window in a QMdiSubWindow, which the title test reaches through
        // parentWidget.
        area.addSubWindow(w);
        w->setTransfer(firstOrder);
        w->onUnload = [this] { ++unloads; };
        return w;
    }

    // Each call also resets dc and tone, so a redraw always starts from the same fields apart from
    // the three arguments.
    void draw(TimeWindow& w, double norm1 = -2, double norm2 = 2, double Timeh = 5e-6) {
        PlotFields& f = w.fields();
        f.Timeh = Timeh;
        f.norm1 = norm1;
        f.norm2 = norm2;
        f.dc = 0.5;
        f.tone = kTwoPi * 1e6;
        // The order matters: clear first, then the axes, then the curves over them.
        w.showRaiseAndClear();
        w.drawAxes();
        for (int slot = 0; slot <= model.lastFilterIndex; ++slot)
            if (!w.plot(slot)) return;
    }

    // A pixel counts as red when its red channel is above 200 and green and blue are both below
    // 80.
    static int redPixels(const TimeWindow& w) {
        int red = 0;
        const QImage& img = w.image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
            }
        return red;
    }

    static QPoint pixelAtColumn(TimeWindow& w, double column) {
        const PlotFields& f = w.fields();
        const double tpp = w.twipsPerPixel();
        // Column 0 .. 512 maps linearly across horzsize twips from horzcent, so column 256 lies at
        // horzcent + horzsize / 2; dividing by twipsPerPixel gives the pixel. The y is 100 twips
        // below vertcent.
        const double x = f.horzcent + f.horzsize * column / 512;
        return QPoint(static_cast<int>(std::lround(x / tpp)), static_cast<int>((f.vertcent + 100) / tpp));
    }
};

TEST_F(TimeWindowFixture, TitlesEntriesAndTheReplotButton) {
    const struct {
        WindowId id;
        const char* title;
    } cases[] = {{WindowId::PlotIR, "Relative Impulse Response"},
                 {WindowId::PlotSR, "Step Response"},
                 {WindowId::PlotPR, "Pulse Response"},
                 {WindowId::PlotTP, "Tone Pulse Response"}};
    for (const auto& c : cases) {
        TimeWindow* w = make(c.id);
        draw(*w);
        EXPECT_EQ(w->windowTitle().toStdString(), c.title);
        QPushButton* replot = w->findChild<QPushButton*>(QStringLiteral("Command1"));
        ASSERT_NE(replot, nullptr);
        EXPECT_EQ(replot->text(), "Replot");
        EXPECT_EQ(replot->toolTip(), "Replot using improved defaults");
        // In the bottom right corner, and there again after a resize, a
        // maximise and a shrink (as after a tile), at its own size.
        EXPECT_EQ(replot->geometry().bottomRight(), w->rect().bottomRight());
        // Kept to check at the end that no resize changed the button's own size.
        const QSize size = replot->size();
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(sub, nullptr);
        sub->resize(sub->size() + QSize(60, 40));
        EXPECT_EQ(replot->geometry().bottomRight(), w->rect().bottomRight());
        sub->showMaximized();
        EXPECT_EQ(replot->geometry().bottomRight(), w->rect().bottomRight());
        sub->showNormal();
        // A small fixed geometry, as a tile would give.
        sub->setGeometry(0, 0, 400, 220);
        EXPECT_EQ(replot->geometry().bottomRight(), w->rect().bottomRight());
        EXPECT_TRUE(w->rect().contains(replot->geometry()));
        EXPECT_EQ(replot->size(), size);
    }
}

TEST_F(TimeWindowFixture, CurvesOfBothSlotsAndReadoutOfSlotZero) {
    TimeWindow* w = make(WindowId::PlotSR);
    draw(*w);
    const int axisRed = redPixels(*w);  // the zero line
    // Adds slot 1, whose extra red pixels must number more than 100 above the zero line alone.
    model.lastFilterIndex = 1;
    draw(*w);
    EXPECT_GT(redPixels(*w), axisRed + 100);
    // One value per column, 0 through 512.
    ASSERT_EQ(w->columns(0).size(), 513u);
    ASSERT_EQ(w->columns(1).size(), 513u);
    // The readout shows slot 0 at the column under the pointer.
    QTest::mouseClick(w, Qt::LeftButton, {}, pixelAtColumn(*w, 256));
    const std::string caption = w->windowTitle().toStdString();
    EXPECT_NE(caption.find("volts @ time="), std::string::npos) << caption;
    // The caption is compared with timeReadoutText up to its first 'v', so only the value part
    // must match.
    const double v = w->columns(0)[256];
    EXPECT_EQ(caption.substr(0, caption.find('v')),
              timeReadoutText(TimeResponse::Step, v, 0, false).substr(0, caption.find('v')));
    // Right of column 511 nothing changes.
    w->setWindowTitle("unchanged");
    // Column 511.8 lies right of the last whole column, so the click must leave the title as set.
    QTest::mouseClick(w, Qt::RightButton, {}, pixelAtColumn(*w, 511.8));
    EXPECT_EQ(w->windowTitle(), "unchanged");
}

TEST_F(TimeWindowFixture, ReplotFitsTheWindowsOwnCurveAndTheRangeStaysUpright) {
    TimeWindow* pulse = make(WindowId::PlotPR);
    TimeWindow* tone = make(WindowId::PlotTP);
    draw(*pulse, -5, 5);
    // Copied now, because drawing the tone window afterwards overwrites the remembered defaults.
    const AmplitudeTracker pulseTracked = pulse->tracker();
    draw(*tone, -5, 5);
    // The prompts are offered the last curve's range, top first.
    EXPECT_EQ(remembered.defaultN1, tone->tracker().high);
    EXPECT_EQ(remembered.defaultN2, tone->tracker().low);
    // Replot takes the window's own tracker, low as norm1 and high as norm2, not the remembered
    // values of the tone window.
    pulse->replot();
    EXPECT_EQ(pulse->fields().norm1, pulseTracked.low);
    EXPECT_EQ(pulse->fields().norm2, pulseTracked.high);
    tone->replot();
    EXPECT_LT(tone->fields().norm1, tone->fields().norm2);
}

TEST_F(TimeWindowFixture, CurvesStayOnThePlotArea) {
    // Slot 1's step response (red) rises from 0 to about 0.25, through the
    // whole of a 0.1 .. 0.12 axis: it starts below the plot area and ends
    // above it, and is drawn only on the area.
    TimeWindow* w = make(WindowId::PlotSR);
    model.lastFilterIndex = 1;
    model.spec[1].userTitle = "second";
    draw(*w, 0.1, 0.12);
    const PlotFields& f = w->fields();
    const double tpp = w->twipsPerPixel();
    // The plot area in pixels, widened by 2 pixels at the top and left and by 5 in size to allow
    // for rounding and line width.
    const QRect area(static_cast<int>(std::floor(f.horzcent / tpp)) - 2,
                     static_cast<int>(std::floor(f.vertcent / tpp)) - 2,
                     static_cast<int>(std::ceil(f.horzsize / tpp)) + 5,
                     static_cast<int>(std::ceil(f.vertsize / tpp)) + 5);
    // Below the area only the titles' row may be red: slot 1's title line.
    const int titles = static_cast<int>((1.5 * f.vertcent + f.vertsize) / tpp) + 2;
    const QImage& img = w->image();
    int inside = 0, outside = 0;
    for (int y = 0; y < std::min(img.height(), titles); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++(area.contains(x, y) ? inside : outside);
        }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(TimeWindowFixture, AnAbortClosesTheWindowAndClearsTheFlag) {
    TimeWindow* w = make(WindowId::PlotIR);
    int calls = 0;
    // Aborts on the 30th call: it sets the model's flag and returns false, as an aborted analysis
    // does.
    w->setTransfer([&](int slot, double omega, TransferSample& s) {
        if (++calls == 30) {
            model.analysisAborted = true;
            return false;
        }
        return firstOrder(slot, omega, s);
    });
    draw(*w);
    // After the abort the window has closed itself, cleared the flag, called onUnload once and
    // asked for no further samples.
    EXPECT_FALSE(w->isOpen());
    EXPECT_FALSE(model.analysisAborted);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(calls, 30);
}

}  // namespace
}  // namespace filter
