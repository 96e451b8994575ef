// The statistics tool window and the element-selection dialog: captions,
// colours and places of the labels, clicks reaching the run, passes coming
// from the timer between events, and the ticks handed back by OK.
#include "analyses/gui/statisticswindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

#include "model/dipoletype.h"
#include "ui/gui/fixedlayout.h"
#include "ui/gui/twips.h"

namespace filter {
namespace {

// A StatisticsHost double: it counts plot calls, counting slot 0 apart, and records the first help
// line and the title of each no-plot-window box. It forwards step captions and pass requests to
// the window once `window` is set. askTolerances always agrees, and the remaining callbacks do
// nothing.
class CountingHost : public StatisticsHost {
public:
    // Null until WindowFixture's constructor sets it; while null, setStepCaption and wantPasses
    // are dropped rather than reaching a window.
    StatisticsWindow* window = nullptr;
    // Only PlotPEG starts open, so isOpen reports false for every other window id.
    std::set<WindowId> open{WindowId::PlotPEG};
    int plots = 0, slot0Plots = 0;
    std::vector<std::string> boxes;
    bool isOpen(WindowId w) const override { return open.contains(w); }
    // Every call raises plots; slot0Plots lets a test check that slot 0 was drawn just once during
    // a whole run.
    void plot(WindowId, int slot) override {
        ++plots;
        if (slot == 0) ++slot0Plots;
    }
    void redrawPowerGain() override {}
    bool askTolerances() override { return true; }
    void chooseElements(ElementSelection&) override {}
    void noPlotWindow(const std::string& title, const std::string&) override { boxes.push_back(title); }
    void refreshMenus() override {}
    std::vector<std::string> helps;  // the first line of each help shown
    void showHelp(const HelpLines& lines) override { helps.push_back(lines[0]); }
    void setStepCaption(const std::string& c) override {
        if (window) window->setStepCaption(QString::fromStdString(c));
    }
    void wantPasses(bool on) override {
        if (window) window->setPassesRunning(on);
    }
};

// Slot 0 gets five dipoles: series R, shunt C, series L with a Q, a shunt C with no value, and
// shunt R. The count of 5 covers all of them, and both the current and the last filter index are
// 0.
CircuitModel threePositions() {
    CircuitModel m;
    m.currentFilter = 0;
    m.lastFilterIndex = 0;
    m.dipole(0, 1).dipoleTypeCode = dtSeriesR;
    m.dipole(0, 1).dipoleR = 50;
    m.dipole(0, 2).dipoleTypeCode = dtShuntC;
    m.dipole(0, 2).dipoleC = 1e-9;
    m.dipole(0, 3).dipoleTypeCode = dtSeriesL;
    m.dipole(0, 3).dipoleL = 1e-6;
    m.dipole(0, 3).dipoleQ = 100;
    m.dipole(0, 4).dipoleTypeCode = dtShuntC;  // an empty placeholder
    m.dipole(0, 5).dipoleTypeCode = dtShuntR;
    m.dipole(0, 5).dipoleR = 50;
    m.spec[0].dipoleCount = Variant::int16(5);
    return m;
}

// Each member is built from members declared above it (run from m, host and random; window from
// run), so reordering the declarations would hand one an object not yet constructed.
struct WindowFixture {
    CircuitModel m = threePositions();
    CountingHost host;
    TwisterRandomSource random{1};
    StatisticalRun run{m, host, random};
    StatisticsWindow window{run};
    WindowFixture() { host.window = &window; }
    // Left click on label n; the label numbers 1 to 5 are those listed in
    // LabelsAsTheToolWindowShowsThem.
    void click(int n) { QTest::mouseClick(window.label(n), Qt::LeftButton); }
};

TEST(StatisticsWindow, LabelsAsTheToolWindowShowsThem) {
    WindowFixture f;
    EXPECT_EQ(f.window.windowTitle(), "Statistical");
    EXPECT_EQ(f.window.size(), QSize(twips(1575), twips(3495)));
    struct {
        int n;
        const char* caption;
        QColor back;
        const char* tooltip;
        QRect place;
    } cases[] = {
        {1, "Start Monte Carlo  Analysis", QColor(0, 255, 0), "Click to start analysis", twipsRect(120, 120, 1335, 495)},
        {2, "Start Worst Case Analysis", QColor(0, 255, 0), "Click to start analysis", twipsRect(120, 720, 1335, 495)},
        {3, "Start Sensitivity Analysis", QColor(0, 255, 0), "Click to start analysis", twipsRect(120, 1320, 1335, 495)},
        {4, "STOP", QColor(255, 0, 0), "Click to stop analysis", twipsRect(120, 1920, 1335, 495)},
        {5, "Enable One Step Mode", QColor(128, 128, 255), "", twipsRect(120, 2520, 1335, 855)},
    };
    // Label 5 is the only one expected to have an empty tooltip; labels 1 to 3 share the start
    // tooltip and label 4 has the stop one.
    for (const auto& c : cases) {
        QLabel* l = f.window.label(c.n);
        EXPECT_EQ(l->text(), c.caption);
        EXPECT_EQ(l->palette().color(QPalette::Window), c.back) << c.n;
        EXPECT_EQ(l->toolTip(), c.tooltip);
        EXPECT_EQ(l->geometry(), c.place);
    }
    // Only the STOP label is checked for a bold 13.5 point font.
    EXPECT_TRUE(f.window.label(4)->font().bold());
    EXPECT_DOUBLE_EQ(f.window.label(4)->font().pointSizeF(), 13.5);
}

// Every caption shows whole in its label, also each One Step caption.
TEST(StatisticsWindow, CaptionsFitTheirLabels) {
    WindowFixture f;
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(textFits(f.window.label(n))) << n;
    // The three One Step captions are set in turn on label 5, and each must fit and stay bold.
    for (const char* caption : {kStepCaptionEnable, kStepCaptionPlot, kStepCaptionSelect}) {
        f.window.setStepCaption(caption);
        EXPECT_TRUE(textFits(f.window.label(5))) << caption;
        EXPECT_TRUE(f.window.label(5)->font().bold());
    }
}

// The pointer over a start label explains its analysis, once per program run.
TEST(StatisticsWindow, HoverExplainsEachAnalysisOnce) {
    WindowFixture f;
    // Sends a button-less MouseMove at (5, 5) straight to the label, so no shown window or real
    // pointer is needed.
    auto hover = [&](int n) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.window.label(n), &move);
    };
    // Two rounds over labels 3, 1, 4 and 5 must give exactly two helps: the first hovers over 3
    // and 1. STOP and One Step add none, and the second round repeats none.
    for (int round = 0; round < 2; ++round)
        for (int n : {3, 1, 4, 5}) hover(n);
    ASSERT_EQ(f.host.helps.size(), 2u);
    EXPECT_EQ(f.host.helps[0].substr(0, 20), "Sensitivity analysis");
    EXPECT_EQ(f.host.helps[1].substr(0, 20), "Monte Carlo analysis");
}

TEST(StatisticsWindow, TimerPassesUntilStopAndOneStepCaptions) {
    WindowFixture f;
    f.click(1);
    EXPECT_TRUE(f.window.passesRunning());
    const int first = f.host.plots;
    // qWait runs the event loop, so the timer can deliver passes; the loop waits at most 20 × 5 ms
    // and leaves early once three more plots have arrived.
    for (int i = 0; i < 20 && f.host.plots < first + 3; ++i) QTest::qWait(5);
    EXPECT_GE(f.host.plots, first + 3);  // passes arrive between events
    f.click(4);
    EXPECT_FALSE(f.window.passesRunning());
    // Of all those plots, only one went to slot 0, and stopping leaves lastFilterIndex at 0.
    EXPECT_EQ(f.host.slot0Plots, 1);
    EXPECT_EQ(f.m.lastFilterIndex, 0);

    // One Step mode: clicking label 5 asks for an analysis type, a start click (here Worst Case)
    // then offers a single step without timer passes, and STOP restores the first caption.
    f.click(5);
    EXPECT_EQ(f.window.label(5)->text(), "Select Analysis Type");
    f.click(2);
    EXPECT_EQ(f.window.label(5)->text(), "Plot One Step");
    EXPECT_FALSE(f.window.passesRunning());
    f.click(4);
    EXPECT_EQ(f.window.label(5)->text(), "Enable One Step Mode");
}

// A double click on a start label starts the run once (it does not start
// and end it); a press released outside its label is no click.
TEST(StatisticsWindow, DoubleClickIsOneClick) {
    WindowFixture f;
    f.window.show();
    QLabel* start = f.window.label(1);
    // A double click as the system delivers it: press, release, the double
    // click in place of the second press, release.
    QTest::mouseClick(start, Qt::LeftButton);
    QTest::mouseDClick(start, Qt::LeftButton);
    QTest::mouseRelease(start, Qt::LeftButton);
    // The double click in the middle must not count as a second toggle, so the run is still
    // Running.
    EXPECT_EQ(f.run.state(StatisticsKind::MonteCarlo), RunState::Running);
    f.click(4);
    ASSERT_EQ(f.run.state(StatisticsKind::MonteCarlo), RunState::Idle);

    // A press inside the label and a release 20 pixels past its right edge start nothing; a plain
    // click afterwards still starts the run, so the aborted press left no state behind.
    QTest::mousePress(start, Qt::LeftButton);
    QTest::mouseRelease(start, Qt::LeftButton, {}, QPoint(start->width() + 20, 5));
    EXPECT_EQ(f.run.state(StatisticsKind::MonteCarlo), RunState::Idle);
    f.click(1);
    EXPECT_EQ(f.run.state(StatisticsKind::MonteCarlo), RunState::Running);
    // Stopped so that the fixture is destroyed with the run idle.
    f.click(4);
}

// Closing the window during a run stops the timer passes and returns Monte Carlo to Idle without
// changing lastFilterIndex.
TEST(StatisticsWindow, ClosingEndsTheRun) {
    WindowFixture f;
    f.window.show();
    f.click(1);
    f.window.close();
    EXPECT_FALSE(f.window.passesRunning());
    EXPECT_EQ(f.run.state(StatisticsKind::MonteCarlo), RunState::Idle);
    EXPECT_EQ(f.m.lastFilterIndex, 0);
}

TEST(SensitivityDialog, RowsOfferTheirBoxesAndOkHandsBackTheTicks) {
    CircuitModel m = threePositions();
    ElementSelection s = selectionRows(m);
    // The ticked array is indexed by the SensitivityBox value, so row 1's R box starts ticked.
    s.rows[1].ticked[static_cast<std::size_t>(SensitivityBox::R)] = true;
    SensitivityDialog d(s);
    EXPECT_EQ(d.windowTitle(), "Sensitiviy Analysis");
    EXPECT_EQ(d.pos(), QPoint(twips(2010), twips(1290)));
    using B = SensitivityBox;
    // A box exists only where the dipole's kind has that value: series R gives R, shunt C gives C,
    // the series L with Q gives L and Qu, the empty placeholder in row 4 gives none, and shunt R
    // gives R.
    EXPECT_NE(d.box(1, B::R), nullptr);
    EXPECT_TRUE(d.box(1, B::R)->isChecked());
    EXPECT_EQ(d.box(1, B::L), nullptr);
    EXPECT_NE(d.box(2, B::C), nullptr);
    EXPECT_EQ(d.box(2, B::R), nullptr);
    EXPECT_NE(d.box(3, B::L), nullptr);
    EXPECT_NE(d.box(3, B::Qu), nullptr);
    for (B b : {B::R, B::L, B::C, B::La, B::Ca, B::Qu}) EXPECT_EQ(d.box(4, b), nullptr);
    EXPECT_NE(d.box(5, B::R), nullptr);
    EXPECT_EQ(d.box(3, B::L)->geometry().topLeft(), twipsRect(1440, 1080, 372, 252).topLeft());
    // The heading and the letters of the boxes show whole.
    EXPECT_TRUE(textFits(d.findChild<QLabel*>("Label2")));
    // Each check box must be at least as wide as its size hint, so that its letter is not cut.
    for (QCheckBox* b : d.findChildren<QCheckBox*>())
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();

    // OK writes the boxes back into s: row 1's R is now unticked, row 3's L ticked, and row 3's
    // Qu, never touched, stays unticked.
    d.box(1, B::R)->setChecked(false);
    d.box(3, B::L)->setChecked(true);
    d.okButton()->click();
    EXPECT_FALSE(s.rows[1].isTicked(B::R));
    EXPECT_TRUE(s.rows[3].isTicked(B::L));
    EXPECT_FALSE(s.rows[3].isTicked(B::Qu));
}

}  // namespace
}  // namespace filter
