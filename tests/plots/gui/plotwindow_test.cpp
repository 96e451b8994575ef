#include "plots/gui/plotwindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "analyses/plotprompt.h"

namespace filter {
namespace {

// First-order RC low-pass between 50 ohm terminations, cutoff near 1 MHz:
// an analytic stand-in for the ladder sweep.
bool rcLowPass(int slot, double omega, TransferSample& s) {
    const double R = 50, C = 1.0 / (kTwoPi * 1e6 * 25);  // corner where R||R meets C
    const std::complex<double> zc(0, -1 / (omega * C));
    const std::complex<double> zl = (R * zc) / (R + zc);
    s.transfer = std::abs(zl / (R + zl)) * (slot == 1 ? 0.5 : 1.0);
    s.sourceR = R;
    s.loadR = R;
    return true;
}

struct PlotWindowFixture : ::testing::Test {
    CircuitModel model;
    PlotShared shared;
    PlotDefaults remembered;
    QMdiArea area;
    PlotWindow* window = nullptr;
    int unloads = 0;

    void SetUp() override {
        area.resize(1200, 900);
        area.show();
        model.lastFilterIndex = 0;
        model.currentFilter = 0;
        model.spec[0].designCode = "BLP";
        model.spec[0].userTitle = "RC test";
        window = new PlotWindow(GainKind::PowerEffective, model, shared, remembered);
        area.addSubWindow(window);
        window->setEvaluators(rcLowPass, nullptr);
        window->onUnload = [this] { ++unloads; };
    }

    void draw(double f1 = 10e3, double f2 = 100e6, double db1 = -60, double db2 = 0) {
        PlotFields& f = window->fields();
        f.freq1 = f1;
        f.freq2 = f2;
        f.db1 = db1;
        f.db2 = db2;
        window->showRaiseAndClear();
        window->drawAxes();
        for (int slot = 0; slot <= model.lastFilterIndex; ++slot) window->plot(slot);
    }

    int redPixels() const {
        int red = 0;
        const QImage& img = window->image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
            }
        return red;
    }

    QPoint pixelAt(double hz) const {
        const PlotFields& f = window->fields();
        const double tpp = window->twipsPerPixel();
        const double x = f.horzcent + f.ax * std::log10(hz / f.f1);
        return QPoint(static_cast<int>(x / tpp), static_cast<int>((f.vertcent + 100) / tpp));
    }
};

TEST_F(PlotWindowFixture, CurveLiesInsideThePlotArea) {
    draw();
    ASSERT_TRUE(window->isOpen());
    const QImage& img = window->image();
    const PlotFields& f = window->fields();
    const double tpp = window->twipsPerPixel();
    const QRect area(static_cast<int>(f.horzcent / tpp) - 2, static_cast<int>(f.vertcent / tpp) - 2,
                     static_cast<int>(f.horzsize / tpp) + 5, static_cast<int>(f.vertsize / tpp) + 5);
    // Curve pixels are pure black with width 2; count dark pixels outside
    // the plot area that are not text: there must be none right of it.
    int darkRight = 0, darkInside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() < 60 && c.green() < 60 && c.blue() < 60) {
                if (x > area.right() + 40 && y < area.bottom()) ++darkRight;
                if (area.contains(x, y)) ++darkInside;
            }
        }
    EXPECT_EQ(darkRight, 0);
    EXPECT_GT(darkInside, 500);
    // the passband lies on the 0 dB line at the top edge
    EXPECT_LT(shared.peakGain, 2);
}

TEST_F(PlotWindowFixture, ReadoutAndZoomBetweenTwoClicks) {
    draw();
    QTest::mouseClick(window, Qt::LeftButton, {}, pixelAt(5e6));
    const QString caption = window->windowTitle();
    EXPECT_TRUE(caption.contains(" db @ ")) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith("Hz"));
    EXPECT_TRUE(caption.startsWith("-"));
    const double marked = window->fields().markedFrequency;
    EXPECT_NEAR(marked, 5e6, 5e6 * 0.02);
    QTest::mouseClick(window, Qt::RightButton, {}, pixelAt(100e3));
    EXPECT_NEAR(window->fields().f1, 100e3, 100e3 * 0.02);
    EXPECT_NEAR(window->fields().f2, marked, 1e-6);
    EXPECT_EQ(window->fields().db2, 0);  // the tracked top
}

TEST_F(PlotWindowFixture, RightClickBeforeLeftOnlyChangesCaption) {
    draw();
    QTest::mouseClick(window, Qt::RightButton, {}, pixelAt(1e6));
    EXPECT_EQ(window->fields().f1, 10e3);
    EXPECT_EQ(window->fields().f2, 100e6);
}

TEST_F(PlotWindowFixture, SetAsDefaultsKeepsPlottedRangeAndBottom) {
    draw(100e6, 10e3, -60, 0);
    window->setAsDefaults();
    EXPECT_EQ(remembered.defaultFreq1, 10e3);
    EXPECT_EQ(remembered.defaultFreq2, 100e6);
    EXPECT_EQ(remembered.defaultDb2, -60);
    EXPECT_EQ(remembered.defaultDb1, 0);
}

TEST_F(PlotWindowFixture, PowerEffectiveGainMakesThePlottedSlotCurrent) {
    model.lastFilterIndex = 1;
    draw();
    EXPECT_EQ(model.currentFilter, 1);
}

TEST_F(PlotWindowFixture, AbortClosesTheWindowAndClearsTheFlag) {
    int calls = 0;
    window->setEvaluators(
        [&](int slot, double omega, TransferSample& s) {
            if (++calls == 20) {
                model.analysisAborted = true;
                return false;
            }
            return rcLowPass(slot, omega, s);
        },
        nullptr);
    draw();
    EXPECT_FALSE(window->isOpen());
    EXPECT_FALSE(model.analysisAborted);
    EXPECT_EQ(unloads, 1);
    // opened again it takes the next cascade position
    const double left = shared.nextWindowLeft;
    window->setEvaluators(rcLowPass, nullptr);
    draw();
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(shared.nextWindowLeft, left + 300);
}

TEST_F(PlotWindowFixture, ComparisonDesignIsDrawnInRed) {
    draw();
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
    EXPECT_EQ(window->windowTitle(), before);
}

TEST_F(PlotWindowFixture, ReturnLossOverlayIsRed) {
    window->setEvaluators(rcLowPass, [](int, double omega, double& r, double& x) {
        const double C = 1.0 / (kTwoPi * 1e6 * 25);
        const std::complex<double> zc(0, -1 / (omega * C));
        const std::complex<double> z = (50.0 * zc) / (50.0 + zc);
        r = z.real();
        x = z.imag();
        return true;
    });
    model.spec[0].inputImpedance = 50.0;
    draw();
    ASSERT_TRUE(window->addReturnLoss(0));
    EXPECT_GT(redPixels(), 100);
}

}  // namespace
}  // namespace filter
