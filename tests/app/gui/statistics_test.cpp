// ANALYZE > Statistical Analysis on the whole program: the tool window
// drives runs that draw red curves into the open plot windows, the menus
// keep slot 0 and slot 1 from being changed while a run goes on, and FILE >
// New, a closing plot window and the window's own close box end a run.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "analyses/gui/statisticswindow.h"
#include "editing/gui/standardwindow.h"
#include "app/gui/application.h"
#include "lcdesign/selection.h"
#include "plots/gui/plotwindow.h"
#include "plots/gui/timewindow.h"
#include "schematics/gui/schematicwindow.h"
#include "schematics/schematicseam.h"
#include "programfixture.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedPrompt;


bool isRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }

// Red pixels inside the plot area of a window's drawing.
int redPixels(PlotFrame& w) {
    const QImage img = w.image().convertToFormat(QImage::Format_RGB32);
    const double tpp = w.twipsPerPixel();
    const PlotFields& f = w.fields();
    const QRect area = QRect(int(f.horzcent / tpp), int(f.vertcent / tpp), int(f.horzsize / tpp),
                             int(f.vertsize / tpp)) &
                       img.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += isRed(img.pixel(x, y)) ? 1 : 0;
    return n;
}

struct StatisticsProgram : testing::ProgramFixture {
    // The sample Butterworth low-pass, its power gain window and the
    // statistics window.
    PlotWindow& designAndOpen() {
        trigger("butterworth");
        trigger("PEG");
        trigger("statistical");
        return *app->existingPlotWindow(WindowId::PlotPEG);
    }
    StatisticsWindow& stats() { return *app->statisticsWindow(); }
    void click(int label) { QTest::mouseClick(stats().label(label), Qt::LeftButton); }
    RunState monteCarlo() { return app->statisticalRun().state(StatisticsKind::MonteCarlo); }
    // Lets the timer run passes until the window shows at least `red` red pixels.
    void passesUntilRed(PlotFrame& w, int red) {
        for (int i = 0; i < 300 && redPixels(w) < red; ++i) QTest::qWait(10);
    }
};

TEST_F(StatisticsProgram, MonteCarloBandInTheGainWindowUntilStop) {
    PlotWindow& peg = designAndOpen();
    CircuitModel& m = app->model();
    const auto nominal = m.dipoles[0];
    QMdiSubWindow* sub = app->statisticsSubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(sub->windowTitle(), "Statistical");
    EXPECT_EQ(redPixels(peg), 0);

    prompt.replies.push_back(ScriptedPrompt::enter({"10", "10", "20", "10"}));
    click(1);
    ASSERT_FALSE(prompt.requests.empty());
    EXPECT_EQ(prompt.requests.back().note, "Enter component tolerances");
    EXPECT_EQ(monteCarlo(), RunState::Running);
    EXPECT_EQ(m.lastFilterIndex, 1);
    // Nothing may load, clear or edit slot 0 or slot 1 while the run goes on.
    for (const char* item : {"openfilter", "append", "insert", "undo", "qu", "tzfm", "tolerance"})
        EXPECT_FALSE(enabled(item)) << item;
    EXPECT_TRUE(enabled("newfilter"));
    EXPECT_TRUE(enabled("PEG"));

    passesUntilRed(peg, 400);  // passes arrive from the timer
    EXPECT_GE(redPixels(peg), 400);
    EXPECT_TRUE(stats().passesRunning());

    click(4);
    EXPECT_EQ(monteCarlo(), RunState::Idle);
    EXPECT_FALSE(stats().passesRunning());
    EXPECT_EQ(m.lastFilterIndex, 0);
    EXPECT_EQ(m.currentFilter, 0);
    EXPECT_EQ(m.dipoles[0], nominal);
    for (const char* item : {"openfilter", "append", "insert", "savefilter", "statistical"})
        EXPECT_TRUE(enabled(item)) << item;
    EXPECT_EQ(m.partTolR, 10);  // the prompt's entries, in percent
    EXPECT_EQ(m.partTolQ, 20);
    const int band = redPixels(peg);
    QTest::qWait(50);
    EXPECT_EQ(redPixels(peg), band);  // no passes after STOP
}

TEST_F(StatisticsProgram, NoPlotWindowOpenAsksNothing) {
    trigger("butterworth");
    trigger("statistical");
    box.shown.clear();
    prompt.requests.clear();
    click(2);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "NO plot window open");
    EXPECT_EQ(box.shown[0].text,
              "You must have some kind of plot window open to do Worst Case analysis on");
    EXPECT_TRUE(prompt.requests.empty());
    EXPECT_EQ(app->model().lastFilterIndex, 0);
}

TEST_F(StatisticsProgram, NewEndsARunAndKeepsTheWindow) {
    designAndOpen();
    click(5);  // One Step mode, then a start: one pass
    click(1);
    EXPECT_EQ(monteCarlo(), RunState::Paused);
    EXPECT_EQ(stats().label(5)->text(), "Plot One Step");
    trigger("newfilter");
    EXPECT_EQ(monteCarlo(), RunState::Idle);
    EXPECT_FALSE(app->statisticalRun().oneStepMode());
    EXPECT_EQ(stats().label(5)->text(), "Enable One Step Mode");
    EXPECT_EQ(app->model().lastFilterIndex, -1);
    EXPECT_TRUE(app->statisticsSubWindow()->isVisible());

    // A running run too; the design menu is back for the next design.
    designAndOpen();
    click(1);
    EXPECT_EQ(monteCarlo(), RunState::Running);
    trigger("newfilter");
    EXPECT_EQ(monteCarlo(), RunState::Idle);
    EXPECT_FALSE(stats().passesRunning());
    EXPECT_EQ(app->model().lastFilterIndex, -1);
    EXPECT_TRUE(enabled("butterworth"));
}

TEST_F(StatisticsProgram, ClosingTheLastPlotWindowOrTheToolWindowEndsTheRun) {
    PlotWindow& peg = designAndOpen();
    trigger("USR");
    TimeWindow* step = app->existingTimeWindow(WindowId::PlotSR);
    ASSERT_NE(step, nullptr);
    click(1);
    passesUntilRed(*step, 50);
    EXPECT_GE(redPixels(*step), 50);  // the step response draws the band too

    peg.parentWidget()->close();
    EXPECT_EQ(monteCarlo(), RunState::Running);  // the step window is still open
    step->parentWidget()->close();
    EXPECT_EQ(monteCarlo(), RunState::Idle);
    EXPECT_EQ(app->model().lastFilterIndex, 0);
    EXPECT_EQ(app->model().currentFilter, 0);
    EXPECT_TRUE(enabled("openfilter"));

    trigger("PEG");
    click(1);
    EXPECT_EQ(monteCarlo(), RunState::Running);
    app->statisticsSubWindow()->close();
    EXPECT_EQ(monteCarlo(), RunState::Idle);
    EXPECT_FALSE(stats().passesRunning());
    EXPECT_EQ(app->model().lastFilterIndex, 0);
    EXPECT_FALSE(app->statisticsSubWindow()->isVisible());
    // Opened again at the top left of the workspace.
    app->statisticsSubWindow()->move(200, 100);
    trigger("statistical");
    EXPECT_TRUE(app->statisticsSubWindow()->isVisible());
    EXPECT_TRUE(stats().isVisible());
    EXPECT_EQ(app->statisticsSubWindow()->pos(), QPoint(0, 0));
}

// Stepping through Monte Carlo samples, the gain window shows the nominal
// curve and the current sample only; the other windows gather the samples.
TEST_F(StatisticsProgram, OneStepMonteCarloRedrawsOnlyTheGainWindow) {
    PlotWindow& peg = designAndOpen();
    trigger("VEG");
    PlotWindow& veg = *app->existingPlotWindow(WindowId::PlotVEG);
    prompt.replies.push_back(ScriptedPrompt::enter({"20", "20", "20", "20"}));
    click(5);
    EXPECT_EQ(stats().label(5)->text(), "Select Analysis Type");
    click(1);
    EXPECT_EQ(stats().label(5)->text(), "Plot One Step");
    int mostInGain = redPixels(peg);
    const int firstInVoltage = redPixels(veg);
    for (int i = 0; i < 8; ++i) {
        click(5);
        mostInGain = std::max(mostInGain, redPixels(peg));
    }
    EXPECT_EQ(monteCarlo(), RunState::Paused);
    EXPECT_FALSE(stats().passesRunning());
    EXPECT_GT(firstInVoltage, 0);
    EXPECT_GT(redPixels(veg), 2 * firstInVoltage);  // nine samples gathered
    EXPECT_LT(redPixels(peg) , redPixels(veg));
    EXPECT_LT(mostInGain, 2 * redPixels(veg) / 3);
    click(1);  // a second start click ends it
    EXPECT_EQ(monteCarlo(), RunState::Idle);
    EXPECT_EQ(app->model().lastFilterIndex, 0);
}

// A window left open across the start keeps its hands off the copied
// design: OK of "Standardize values" changes nothing while a run goes on.
TEST_F(StatisticsProgram, StandardValuesWaitForTheEndOfARun) {
    designAndOpen();
    trigger("standardT");
    auto* standard = qobject_cast<StandardWindow*>(app->standardValuesWindow()->widget());
    ASSERT_NE(standard, nullptr);
    CircuitModel& m = app->model();
    m.dipole(0, 2).dipoleC = 3.37e-9;
    const auto nominal = m.dipoles[0];
    click(5);  // One Step: the run waits between passes
    click(1);
    ASSERT_EQ(monteCarlo(), RunState::Paused);
    QTest::mouseClick(standard->okButton(), Qt::LeftButton);
    EXPECT_EQ(m.dipoles[0], nominal);
    EXPECT_EQ(m.lastFilterIndex, 1);
    EXPECT_FALSE(enabled("undo"));
    click(4);
    QTest::mouseClick(standard->okButton(), Qt::LeftButton);
    EXPECT_NEAR(m.dipole(0, 2).dipoleC, 3.2e-9, 1e-20);  // snapped after the run
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// Red pixels of a window's drawing below its plot area: the title lines
// (the axis labels there are black).
int redBelowPlotArea(PlotFrame& w) {
    const QImage img = w.image().convertToFormat(QImage::Format_RGB32);
    const PlotFields& f = w.fields();
    const int top = int((f.vertcent + f.vertsize) / w.twipsPerPixel()) + 4;
    int n = 0;
    for (int y = std::max(0, top); y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += isRed(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// A run started with a comparison design loaded overwrites slot 1: the
// comparison's schematic goes at once and stays gone after STOP.  A time
// window opened during the run names no second design, so after the run it
// keeps no red title line.
TEST_F(StatisticsProgram, RunOverAComparisonLeavesNoStaleSecondDesign) {
    testing::TempFolder folder;
    chebyshevAfterSavedButterworth(folder);
    trigger("PEG");
    trigger("statistical");  // open before the comparison comes
    openComparison(folder);
    CircuitModel& m = app->model();
    ASSERT_EQ(m.lastFilterIndex, 1);
    SchematicWindow* second = app->schematics().existing(1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    // With the comparison loaded a time window names it in red.
    trigger("IR");
    TimeWindow* impulse = app->existingTimeWindow(WindowId::PlotIR);
    ASSERT_NE(impulse, nullptr);
    EXPECT_GT(redBelowPlotArea(*impulse), 20);
    impulse->parentWidget()->close();

    prompt.replies.push_back(ScriptedPrompt::enter({"10", "10", "20", "10"}));
    click(1);
    ASSERT_EQ(monteCarlo(), RunState::Running);
    EXPECT_FALSE(second->isVisible());
    trigger("USR");  // opened during the run
    TimeWindow* step = app->existingTimeWindow(WindowId::PlotSR);
    ASSERT_NE(step, nullptr);
    passesUntilRed(*step, 50);
    click(4);
    EXPECT_EQ(monteCarlo(), RunState::Idle);
    EXPECT_EQ(m.lastFilterIndex, 0);
    EXPECT_FALSE(second->isVisible());
    EXPECT_GE(redPixels(*step), 50);  // the band stays
    EXPECT_EQ(redBelowPlotArea(*step), 0);
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// Red pixels inside the plot area with no dark pixel within `reach`: a red
// curve that the black nominal curve does not cover.
int redApartFromBlack(PlotFrame& w, int reach = 3) {
    const QImage img = w.image().convertToFormat(QImage::Format_RGB32);
    const double tpp = w.twipsPerPixel();
    const PlotFields& f = w.fields();
    const QRect area = QRect(int(f.horzcent / tpp), int(f.vertcent / tpp), int(f.horzsize / tpp),
                             int(f.vertsize / tpp))
                           .adjusted(2, 2, -2, -2) &
                       img.rect();
    auto dark = [](QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; };
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!isRed(img.pixel(x, y))) continue;
            bool covered = false;
            for (int dy = -reach; dy <= reach && !covered; ++dy)
                for (int dx = -reach; dx <= reach && !covered; ++dx) {
                    const QPoint q(x + dx, y + dy);
                    covered = img.rect().contains(q) && dark(img.pixel(q));
                }
            n += covered ? 0 : 1;
        }
    return n;
}

// A run that takes slot 1 from a comparison design: the windows drawn with
// the comparison lose its red curve and its red title line, and after the
// run they show the nominal design and the run's samples only.  With
// tolerances of 0 every sample is the nominal curve, which the black
// nominal curve covers in the gain windows.
TEST_F(StatisticsProgram, RunOverAComparisonClearsItsCurveFromOpenWindows) {
    testing::TempFolder folder;
    chebyshevAfterSavedButterworth(folder);
    trigger("statistical");  // open before the comparison comes
    openComparison(folder);
    ASSERT_EQ(app->model().lastFilterIndex, 1);
    trigger("PEG");
    trigger("VEG");
    trigger("IR");
    PlotWindow& peg = *app->existingPlotWindow(WindowId::PlotPEG);
    PlotWindow& veg = *app->existingPlotWindow(WindowId::PlotVEG);
    TimeWindow& impulse = *app->existingTimeWindow(WindowId::PlotIR);
    std::vector<PlotFrame*> windows = {&peg, &veg, &impulse};
    for (PlotFrame* w : windows) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        ASSERT_GT(redBelowPlotArea(*w), 20);  // the comparison's title line
    }
    ASSERT_GT(redApartFromBlack(peg), 30);  // and its own curve
    ASSERT_GT(redApartFromBlack(veg), 30);

    prompt.replies.push_back(ScriptedPrompt::enter({"0", "0", "0", "0"}));
    click(2);  // worst case
    ASSERT_TRUE(app->statisticalRun().started());
    for (int i = 0; i < 5; ++i) QTest::qWait(10);  // passes from the timer
    click(4);
    EXPECT_EQ(app->model().lastFilterIndex, 0);
    for (PlotFrame* w : windows) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(redBelowPlotArea(*w), 0);
    }
    EXPECT_LE(redApartFromBlack(peg), 3);
    EXPECT_LE(redApartFromBlack(veg), 3);
}

}  // namespace
}  // namespace filter
