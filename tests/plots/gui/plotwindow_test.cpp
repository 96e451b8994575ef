/*
 * Tests PlotWindow inside a QMdiArea, with closed-form first-order low-pass evaluators in place of
 * circuit sweeps. PlotWindowFixture builds a power-effective-gain window in SetUp, and
 * WindowsFixture builds a window of any id on demand through make. Each draw sets the range
 * fields, then calls showRaiseAndClear, drawAxes and plot for each slot, in that order. The tests
 * then read the rendered image, the caption, the fields and the shared and remembered state. Mouse
 * clicks are aimed with pixelAt, which maps a frequency onto the window's logarithmic twip axis,
 * and abort paths set model.analysisAborted from inside an evaluator that then returns false.
 */
#include "plots/gui/plotwindow.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>

#include "analyses/plotprompt.h"
#include "ui/gui/twips.h"

namespace filter {
namespace {

// First-order RC low-pass between 50 ohm terminations, cutoff near 1 MHz:
// an analytic stand-in for the ladder sweep.
bool rcLowPass(int slot, double omega, TransferSample& s) {
    // C makes the capacitor's reactance 1/(omega*C) equal 25 ohm, which is R||R for the two 50 ohm
    // ends, at omega = kTwoPi*1e6.
    const double R = 50, C = 1.0 / (kTwoPi * 1e6 * 25);  // corner where R||R meets C
    const std::complex<double> zc(0, -1 / (omega * C));
    // The load is the 50 ohm termination in parallel with the capacitor, so at low frequency zc is
    // large and zl tends to R.
    const std::complex<double> zl = (R * zc) / (R + zc);
    // This is the divider from R into zl: at DC it gives 50/(50+50) = 0.5, and slot 1 halves that
    // to 0.25, about 6 dB lower, so a comparison curve lies apart from slot 0.
    s.transfer = std::abs(zl / (R + zl)) * (slot == 1 ? 0.5 : 1.0);
    s.sourceR = R;
    s.loadR = R;
    return true;
}

// A fresh fixture is built per test; addSubWindow makes the area the window's parent, which is why
// window is a raw pointer.
struct PlotWindowFixture : ::testing::Test {
    CircuitModel model;
    PlotShared shared;
    PlotDefaults remembered;
    QMdiArea area;
    PlotWindow* window = nullptr;
    // Counts onUnload calls, so tests can check that an abort unloads exactly once.
    int unloads = 0;

    void SetUp() override {
        area.resize(1200, 900);
        area.show();
        // With lastFilterIndex 0, draw plots slot 0 only.
        model.lastFilterIndex = 0;
        model.currentFilter = 0;
        model.spec[0].designCode = "BLP";
        model.spec[0].userTitle = "RC test";
        window = new PlotWindow(WindowId::PlotPEG, model, shared, remembered);
        area.addSubWindow(window);
        // The input-impedance evaluator is null here; the return loss test installs one.
        window->setEvaluators(rcLowPass, nullptr);
        window->onUnload = [this] { ++unloads; };
    }

    // Defaults are 10 kHz to 100 MHz and -60 to 0 dB; the fields must be set before
    // showRaiseAndClear, and the axes must be drawn before any plot.
    void draw(double f1 = 10e3, double f2 = 100e6, double db1 = -60, double db2 = 0) {
        PlotFields& f = window->fields();
        f.freq1 = f1;
        f.freq2 = f2;
        f.db1 = db1;
        f.db2 = db2;
        window->showRaiseAndClear();
        window->drawAxes();
        // The bound is inclusive, so setting lastFilterIndex to 1 draws two slots.
        for (int slot = 0; slot <= model.lastFilterIndex; ++slot) window->plot(slot);
    }

    int redPixels() const {
        int red = 0;
        const QImage& img = window->image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // Only strongly red pixels count, so black curves and axes are excluded and the
                // comparison slot or overlay is measured.
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
            }
        return red;
    }

    QPoint pixelAt(double hz) const {
        const PlotFields& f = window->fields();
        const double tpp = window->twipsPerPixel();
        // Twips from horzcent along a log axis of ax twips per decade above f1: with f1 = 10 kHz
        // and hz = 1 MHz, two decades give horzcent + 2*ax.
        const double x = f.horzcent + f.ax * std::log10(hz / f.f1);
        // y lies 100 twips below vertcent, just inside the top edge of the plot area; both
        // coordinates are divided by twips per pixel.
        return QPoint(static_cast<int>(x / tpp), static_cast<int>((f.vertcent + 100) / tpp));
    }
};

TEST_F(PlotWindowFixture, CurveLiesInsideThePlotArea) {
    draw();
    ASSERT_TRUE(window->isOpen());
    const QImage& img = window->image();
    const PlotFields& f = window->fields();
    const double tpp = window->twipsPerPixel();
    // The rectangle starts 2 px up and left of the plot area and runs 3 px past its right and
    // bottom, so a 2 px curve on an edge still counts inside.
    const QRect area(static_cast<int>(f.horzcent / tpp) - 2, static_cast<int>(f.vertcent / tpp) - 2,
                     static_cast<int>(f.horzsize / tpp) + 5, static_cast<int>(f.vertsize / tpp) + 5);
    // Curve pixels are pure black with width 2; count dark pixels outside
    // the plot area that are not text: there must be none right of it.
    int darkRight = 0, darkInside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() < 60 && c.green() < 60 && c.blue() < 60) {
                // Only pixels more than 40 px right of the area and above its bottom count, so
                // labels are left out.
                if (x > area.right() + 40 && y < area.bottom()) ++darkRight;
                if (area.contains(x, y)) ++darkInside;
            }
        }
    EXPECT_EQ(darkRight, 0);
    // More than 500 dark pixels shows that a curve was drawn inside the area.
    EXPECT_GT(darkInside, 500);
    // the passband lies on the 0 dB line at the top edge
    EXPECT_LT(shared.peakGain, 2);
}

TEST_F(PlotWindowFixture, ReadoutAndZoomBetweenTwoClicks) {
    draw();
    // A left click sets the mark and a readout caption of the form gain " db @ " frequency "Hz"; 5
    // MHz is above the 1 MHz corner, so the gain is negative.
    QTest::mouseClick(window, Qt::LeftButton, {}, pixelAt(5e6));
    const QString caption = window->windowTitle();
    EXPECT_TRUE(caption.contains(" db @ ")) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith("Hz"));
    EXPECT_TRUE(caption.startsWith("-"));
    const double marked = window->fields().markedFrequency;
    // The 2% tolerance absorbs pixel quantisation of the log axis.
    EXPECT_NEAR(marked, 5e6, 5e6 * 0.02);
    // With a mark set, a right click zooms to the span between the two clicks, here 100 kHz to 5
    // MHz, even though the right click is left of the mark.
    QTest::mouseClick(window, Qt::RightButton, {}, pixelAt(100e3));
    EXPECT_NEAR(window->fields().f1, 100e3, 100e3 * 0.02);
    EXPECT_NEAR(window->fields().f2, marked, 1e-6);
    EXPECT_EQ(window->fields().db2, 0);  // the tracked top
}

TEST_F(PlotWindowFixture, RightClickBeforeLeftOnlyChangesCaption) {
    draw();
    // Without an earlier left click there is no mark, so the range stays 10 kHz to 100 MHz.
    QTest::mouseClick(window, Qt::RightButton, {}, pixelAt(1e6));
    EXPECT_EQ(window->fields().f1, 10e3);
    EXPECT_EQ(window->fields().f2, 100e6);
}

TEST_F(PlotWindowFixture, SetAsDefaultsKeepsPlottedRangeAndBottom) {
    // The frequency limits are passed reversed, high first.
    draw(100e6, 10e3, -60, 0);
    window->setAsDefaults();
    // The frequencies are stored ascending; db1's -60 lands in defaultDb2 and db2's 0 in
    // defaultDb1.
    EXPECT_EQ(remembered.defaultFreq1, 10e3);
    EXPECT_EQ(remembered.defaultFreq2, 100e6);
    EXPECT_EQ(remembered.defaultDb2, -60);
    EXPECT_EQ(remembered.defaultDb1, 0);
}

TEST_F(PlotWindowFixture, PowerEffectiveGainMakesThePlottedSlotCurrent) {
    // With two slots, the last one plotted, slot 1, is left as the current filter.
    model.lastFilterIndex = 1;
    draw();
    EXPECT_EQ(model.currentFilter, 1);
}

TEST_F(PlotWindowFixture, AbortClosesTheWindowAndClearsTheFlag) {
    int calls = 0;
    window->setEvaluators(
        [&](int slot, double omega, TransferSample& s) {
            // The 20th sample aborts partway through the sweep of slot 0.
            if (++calls == 20) {
                model.analysisAborted = true;
                return false;
            }
            return rcLowPass(slot, omega, s);
        },
        nullptr);
    draw();
    EXPECT_FALSE(window->isOpen());
    // On abort the window closes, the flag is cleared so later analyses can run, and onUnload
    // fires once.
    EXPECT_FALSE(model.analysisAborted);
    EXPECT_EQ(unloads, 1);
    // opened again it takes the next cascade position
    const double left = shared.nextWindowLeft;
    window->setEvaluators(rcLowPass, nullptr);
    draw();
    EXPECT_TRUE(window->isOpen());
    // 300 is one cascade step, the same step the cascade test converts with twipsToPixels.
    EXPECT_EQ(shared.nextWindowLeft, left + 300);
}

// Each load opens one cascade step further on; a window that would reach
// past the workspace's right or bottom edge starts again at the top left.
TEST_F(PlotWindowFixture, CascadePlacesStayInsideTheWorkspace) {
    QWidget* frame = window->parentWidget();
    const QRect workspace = area.viewport()->rect();
    const int step = twipsToPixels(300, window);
    QPoint previous(-1, -1);
    int restarts = 0;
    for (int load = 0; load < 30; ++load) {
        SCOPED_TRACE(load);
        draw();
        const QRect placed = frame->geometry();
        // frame is the QMdiSubWindow wrapper, so its geometry is the placement inside the area's
        // viewport.
        EXPECT_TRUE(workspace.contains(placed)) << placed.x() << "," << placed.y();
        // A top-left of (0,0) after the first load counts as a restart; any other placement must
        // be one step down and right of the last.
        if (load > 0 && placed.topLeft() == QPoint(0, 0)) {
            ++restarts;
        } else if (load > 0) {
            EXPECT_EQ(placed.topLeft(), previous + QPoint(step, step));
        }
        previous = placed.topLeft();
        // Unloading before the next draw makes each draw a new load at the next cascade position.
        window->unload();
    }
    // Within 30 loads the cascade must wrap at least once.
    EXPECT_GE(restarts, 1);
}

TEST_F(PlotWindowFixture, ComparisonDesignIsDrawnInRed) {
    draw();
    // With one slot the only curve is black, so no red pixels appear.
    EXPECT_EQ(redPixels(), 0);
    model.lastFilterIndex = 1;  // a second design, 6 dB lower
    draw();
    EXPECT_GT(redPixels(), 100);
}

TEST_F(PlotWindowFixture, AbortDuringReadoutLeavesTheWindowAndClearsTheFlag) {
    draw();
    window->setEvaluators(
        [this](int, double, TransferSample&) {
            model.analysisAborted = true;
            return false;
        },
        nullptr);
    const QString before = window->windowTitle();
    QTest::mouseClick(window, Qt::LeftButton, {}, pixelAt(1e6));
    EXPECT_FALSE(model.analysisAborted);
    EXPECT_TRUE(window->isOpen());
    // An aborted readout keeps the window open and leaves the caption as it was.
    EXPECT_EQ(window->windowTitle(), before);
}

TEST_F(PlotWindowFixture, ReturnLossOverlayIsRed) {
    // The impedance evaluator returns 50 ohm parallel with the same capacitor as rcLowPass, as r +
    // jx.
    window->setEvaluators(rcLowPass, [](int, double omega, double& r, double& x) {
        const double C = 1.0 / (kTwoPi * 1e6 * 25);
        const std::complex<double> zc(0, -1 / (omega * C));
        const std::complex<double> z = (50.0 * zc) / (50.0 + zc);
        r = z.real();
        x = z.imag();
        return true;
    });
    // A 50 ohm input impedance is the reference for the return loss overlay.
    model.spec[0].inputImpedance = 50.0;
    draw();
    // addReturnLoss reports whether the overlay was drawn; its curve must be red.
    ASSERT_TRUE(window->addReturnLoss(0));
    EXPECT_GT(redPixels(), 100);
}

// The other windows, on analytic stand-ins for the sweeps: a first-order
// low-pass whose delay, phase and impedances all vary with frequency.
struct WindowsFixture : ::testing::Test {
    CircuitModel model;
    PlotShared shared;
    PlotDefaults remembered;
    QMdiArea area;
    // Gives 21 ohm at 100 kHz and 220 ohm at 20 MHz; tests may replace it before make.
    std::function<double(double)> inputMagnitude = [](double hz) { return 20 + hz / 1e5; };
    int transfers = 0;
    // transfers counts up from 1, so -1 never matches and no abort happens.
    int abortAt = -1;

    void SetUp() override {
        area.resize(1200, 900);
        area.show();
        model.lastFilterIndex = 0;
        model.currentFilter = 0;
        model.spec[0].designCode = "BLP";
        model.spec[0].designFrequency = kTwoPi * 1e6;
        model.spec[0].edge2 = kTwoPi * 2e6;
        model.spec[0].inputImpedance = 50.0;
        model.dipole(0, 1).dipoleR = 50;
    }

    PlotWindow* make(WindowId id) {
        auto* w = new PlotWindow(id, model, shared, remembered);
        area.addSubWindow(w);
        w->setEvaluators(
            [this](int slot, double omega, TransferSample& s) {
                if (++transfers == abortAt) {
                    model.analysisAborted = true;
                    return false;
                }
                const double x = omega / (kTwoPi * 1e6);
                // Gain is 0.5 well below 1 MHz and 0.5/sqrt(2) at 1 MHz.
                s.transfer = 0.5 / std::sqrt(1 + x * x);
                s.sourceR = s.loadR = 50;
                // Output impedance and phase scale with slot+1, so slot 1's curve separates from
                // slot 0 in those windows.
                s.outputZ = 50 / std::sqrt(1 + x * x) * (slot + 1);
                s.phase = -std::atan(x) * (slot + 1);
                return true;
            },
            [this](int slot, double omega, double& r, double& x) {
                // The resistance follows inputMagnitude at hz = omega/kTwoPi and is doubled for
                // slot 1; the reactance is zero.
                r = inputMagnitude(omega / kTwoPi) * (slot + 1);
                x = 0;
                return true;
            });
        return w;
    }

    void draw(PlotWindow* w) {
        PlotFields& f = w->fields();
        f.freq1 = 10e3;
        f.freq2 = 100e6;
        f.db1 = -40;
        f.db2 = 0;
        // Bounds are set for every axis so one draw suits any window id.
        f.z1 = f.Zin1 = f.Zout1 = 10;
        f.z2 = f.Zin2 = f.Zout2 = 1000;
        f.phase1 = -180;
        f.phase2 = 10;
        f.t1 = 1e-6;
        w->showRaiseAndClear();
        w->drawAxes();
        for (int slot = 0; slot <= model.lastFilterIndex; ++slot)
            if (!w->plot(slot)) break;
    }

    static int redPixels(const QImage& img) {
        int red = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
            }
        return red;
    }

    static QPoint pixelAt(PlotWindow* w, double hz) {
        const PlotFields& f = w->fields();
        const double tpp = w->twipsPerPixel();
        const double x = f.horzcent + f.ax * std::log10(hz / f.f1);
        return QPoint(static_cast<int>(x / tpp), static_cast<int>((f.vertcent + 100) / tpp));
    }
};

TEST_F(WindowsFixture, ComparisonDesignIsDrawnInRed) {
    for (WindowId id : {WindowId::PlotZin, WindowId::PlotZout, WindowId::PlotRL,
                            WindowId::PlotPhase, WindowId::PlotGD}) {
        PlotWindow* w = make(id);
        model.lastFilterIndex = 0;
        draw(w);
        ASSERT_TRUE(w->isOpen());
        // The single-slot count is the baseline, since some windows may already draw red.
        const int oneSlot = redPixels(w->image());
        model.lastFilterIndex = 1;
        draw(w);
        // The second slot must add more than 100 red pixels to that baseline.
        EXPECT_GT(redPixels(w->image()), oneSlot + 100) << windowName(id);
    }
}

// The bar and the readout go however the pointer leaves the plot area: by
// a move outside it, out of the window at once, or straight onto a button;
// in the gain windows and in every window built on the same frame.
TEST_F(WindowsFixture, CursorBarAndReadoutGoWhenThePointerLeavesThePlotArea) {
    for (WindowId id : {WindowId::PlotPEG, WindowId::PlotZin, WindowId::PlotRL,
                        WindowId::PlotPhase, WindowId::PlotGD}) {
        PlotWindow* w = make(id);
        draw(w);
        const QString title = QString::fromLatin1(plotWindowRow(id).title);
        // The cursor bar is found by its objectName "Line1".
        QFrame* bar = w->findChild<QFrame*>(QStringLiteral("Line1"));
        ASSERT_NE(bar, nullptr) << windowName(id);
        QPushButton* button = nullptr;
        // The first of the three command buttons that exists is used, since each row has its own
        // buttons.
        for (int i = 0; i < 3 && !button; ++i) button = w->command(i);
        ASSERT_NE(button, nullptr) << windowName(id);
        // The three ways the pointer can leave: a move outside, a Leave event on the window, or an
        // Enter event straight onto a button.
        const std::pair<const char*, std::function<void()>> ways[] = {
            {"move outside", [&] { QTest::mouseMove(w, QPoint(2, 2)); }},
            {"leave the window",
             [&] {
                 QEvent leave(QEvent::Leave);
                 QApplication::sendEvent(w, &leave);
             }},
            {"enter a button",
             [&] {
                 // Local, window and screen positions are all given as (3,3) inside the button.
                 QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
                 QApplication::sendEvent(button, &enter);
             }},
        };
        for (const auto& [what, leave] : ways) {
            // From outside the area in again: a move to where the pointer
            // already is would not be delivered.
            QTest::mouseMove(w, QPoint(2, 2));
            QTest::mouseMove(w, pixelAt(w, 1e6));
            EXPECT_TRUE(bar->isVisible()) << windowName(id) << ", " << what;
            QTest::mouseClick(w, Qt::LeftButton, {}, pixelAt(w, 1e6));
            // Inside the plot the bar shows, and the click puts a readout with " @ " in the
            // caption.
            EXPECT_TRUE(w->windowTitle().contains(" @ ")) << windowName(id) << ", " << what;
            leave();
            EXPECT_FALSE(bar->isVisible()) << windowName(id) << ", " << what;
            // After leaving, the caption goes back to the row's title.
            EXPECT_EQ(w->windowTitle(), title) << windowName(id) << ", " << what;
        }
    }
}

TEST_F(WindowsFixture, ButtonsFollowTheirRow) {
    struct {
        WindowId id;
        std::vector<const char*> captions;  // Command1..3, nullptr for none
    } cases[] = {
        {WindowId::PlotZin, {"Set as Defaults", "Replot", "Restore Defaults"}},
        {WindowId::PlotGD, {nullptr, "Replot", nullptr}},
        {WindowId::PlotPIG, {"Set as defaults", "Restore defaults", "Add Return\nLoss Plot"}},
    };
    for (const auto& c : cases) {
        PlotWindow* w = make(c.id);
        draw(w);
        for (int i = 0; i < 3; ++i) {
            QPushButton* b = w->command(i);
            if (!c.captions[i]) {
                EXPECT_EQ(b, nullptr);
                continue;
            }
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text().toStdString(), c.captions[i]);
            EXPECT_EQ(b->objectName(), QStringLiteral("Command%1").arg(i + 1));
        }
        // The corner button sits in the bottom-right corner; the others
        // above it or left of it, touching.
        const PlotWindowRow& row = plotWindowRow(c.id);
        QRect corner;
        for (int i = 0; i < 3; ++i)
            if (w->command(i) && row.buttons[i].place == ButtonPlace::Corner) corner = w->command(i)->geometry();
        EXPECT_EQ(corner.right(), w->width() - 1);
        EXPECT_EQ(corner.bottom(), w->height() - 1);
        for (int i = 0; i < 3; ++i) {
            if (!w->command(i)) continue;
            const QRect g = w->command(i)->geometry();
            if (row.buttons[i].place == ButtonPlace::AboveCorner) {
                EXPECT_EQ(g.right(), corner.right());
                EXPECT_EQ(g.bottom() + 1, corner.top());
            } else if (row.buttons[i].place == ButtonPlace::LeftOfCorner) {
                EXPECT_EQ(g.right() + 1, corner.left());
                EXPECT_EQ(g.bottom(), corner.bottom());
            }
        }
    }
    // Only the Zin row's Replot tooltip is checked.
    EXPECT_EQ(make(WindowId::PlotZin)->command(1)->toolTip(), "Replot using improved defaults");
}

TEST_F(WindowsFixture, InputImpedanceReplotFollowsItsCurve) {
    // A constant input impedance leaves nothing for Replot to fit, so its button is hidden.
    inputMagnitude = [](double) { return 45.3; };
    PlotWindow* w = make(WindowId::PlotZin);
    draw(w);
    EXPECT_FALSE(w->command(1)->isVisible());  // nothing to fit to a constant
    inputMagnitude = [](double hz) { return 20 + hz / 1e5; };
    // Replot reads the rising curve set just above and shows the button again.
    w->replot();
    EXPECT_EQ(w->fields().z1, 30);
    EXPECT_EQ(w->fields().z2, 50);
    EXPECT_TRUE(w->command(1)->isVisible());
    // the design's range, 100 kHz .. 20 MHz, and the new curve, 21 .. 220 ohm
    EXPECT_NEAR(w->fields().f1, 100e3, 1e-3);
    EXPECT_NEAR(w->fields().f2, 20e6, 1e-1);
    // The tracked bounds 10 to 300 ohm enclose the curve's 21 to 220 ohm.
    EXPECT_EQ(w->fields().zTracked1, 10);
    EXPECT_EQ(w->fields().zTracked2, 300);
}

TEST_F(WindowsFixture, ZoomResweepsWithTheTrackersStill) {
    PlotWindow* w = make(WindowId::PlotGD);
    draw(w);
    // The first Group Delay draw must already have tracked a positive default delay.
    const double tracked = remembered.defaultT1;
    ASSERT_GT(tracked, 0);
    QTest::mouseClick(w, Qt::LeftButton, {}, pixelAt(w, 5e6));
    // The group delay readout is in seconds, hence "s @ ".
    EXPECT_TRUE(w->windowTitle().contains("s @ ")) << w->windowTitle().toStdString();
    EXPECT_NEAR(w->fields().markedFrequency, 5e6, 5e6 * 0.02);
    // A right click left of the mark still gives f1 < f2, from 2 MHz to 5 MHz.
    QTest::mouseClick(w, Qt::RightButton, {}, pixelAt(w, 2e6));
    EXPECT_NEAR(w->fields().f1, 2e6, 2e6 * 0.02);
    EXPECT_NEAR(w->fields().f2, 5e6, 5e6 * 0.02);
    EXPECT_FALSE(shared.trackingOff);
    // The narrower sweep's delays are not tracked; the old value is rounded
    // once more, which leaves a rounded value as it was.
    EXPECT_EQ(remembered.defaultT1, tracked);

    // Replot puts the title back before the titles are drawn.
    w->replot();
    EXPECT_EQ(w->windowTitle(), "Group Delay");
}

TEST_F(WindowsFixture, AbortClosesTheWindowAndStopsTheSlotLoop) {
    model.lastFilterIndex = 1;
    PlotWindow* w = make(WindowId::PlotPhase);
    int unloads = 0;
    w->onUnload = [&] { ++unloads; };
    // With two slots, the 30th sample aborts; transfers staying at 30 shows that draw broke out of
    // the slot loop.
    abortAt = 30;
    draw(w);
    EXPECT_FALSE(w->isOpen());
    EXPECT_FALSE(model.analysisAborted);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(transfers, 30);  // slot 1 was not swept after the window closed
    // abortAt -1 disables the abort, so the next draw reopens the window.
    abortAt = -1;
    draw(w);
    EXPECT_TRUE(w->isOpen());
}

}  // namespace
}  // namespace filter
