#include "app/gui/application.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QApplication>
#include <QFontMetricsF>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>

#include "app/commands.h"
#include "app/helpfile.h"
#include "app/helpline.h"
#include "crystals/crystalset.h"
#include "crystals/gui/crystalparms.h"
#include "crystals/gui/savecrystalwindow.h"
#include "editing/gui/dipolepickers.h"
#include "editing/gui/standardwindow.h"
#include "analyses/gui/statisticswindow.h"
#include "ui/gui/fixedlayout.h"
#include "ui/gui/twips.h"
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
using testing::TempFolder;

using testing::ProgramFixture;

TEST_F(ProgramFixture, DesignAnalyseAndStartAgain) {
    trigger("butterworth");  // the sample design with every default
    CircuitModel& m = app->model();
    ASSERT_EQ(m.lastFilterIndex, 0);
    EXPECT_EQ(m.spec[0].designCode.toString(), "BLP");
    EXPECT_EQ(m.count(0), 8);  // source, five elements, short, load
    SchematicWindow* schematic = app->schematics().existing(0);
    ASSERT_NE(schematic, nullptr);
    EXPECT_TRUE(schematic->isVisible());
    EXPECT_EQ(schematic->symbols.size(), 8u);
    EXPECT_FALSE(enabled("butterworth"));
    EXPECT_TRUE(enabled("PEG"));

    trigger("PEG");
    PlotWindow* peg = app->existingPlotWindow(WindowId::PlotPEG);
    ASSERT_NE(peg, nullptr);
    EXPECT_TRUE(peg->isOpen());
    EXPECT_TRUE(enabled("pPEG"));
    EXPECT_TRUE(enabled("cPEG"));
    EXPECT_NEAR(peg->fields().f1, 1e6, 1);       // f0 / 10
    EXPECT_NEAR(peg->fields().f2, 150e6, 100);   // 10 F2
    EXPECT_LT(app->plotShared().peakGain, 1.5);  // passive: nothing much above 0 dB

    trigger("newfilter");
    EXPECT_EQ(m.lastFilterIndex, -1);
    EXPECT_FALSE(peg->isOpen());
    EXPECT_FALSE(enabled("pPEG"));
    EXPECT_TRUE(enabled("butterworth"));
}

// Right clicks stay in the window they are made in: each plot window zooms,
// the schematic pops up ANALYZE, and the background's FILE menu opens never.
TEST_F(ProgramFixture, RightClicksStayInTheirWindows) {
    trigger("butterworth");
    const struct {
        const char* item;
        WindowId window;
    } plots[] = {
        {"PEG", WindowId::PlotPEG},     {"inputz", WindowId::PlotZin},
        {"RL", WindowId::PlotRL},       {"PHA", WindowId::PlotPhase},
        {"GD", WindowId::PlotGD},
    };
    for (const auto& p : plots) {
        trigger(p.item);
        PlotWindow* w = app->existingPlotWindow(p.window);
        ASSERT_NE(w, nullptr) << p.item;
        const PlotFields& f = w->fields();
        auto at = [&](double hz) {
            const double tpp = w->twipsPerPixel();
            return QPoint(static_cast<int>((f.horzcent + f.ax * std::log10(hz / f.f1)) / tpp),
                          static_cast<int>((f.vertcent + 100) / tpp));
        };
        QTest::mouseClick(w, Qt::LeftButton, {}, at(5e6));
        QTest::mouseClick(w, Qt::RightButton, {}, at(20e6));
        EXPECT_NEAR(f.f1, 5e6, 5e6 * 0.03) << p.item;
        EXPECT_NEAR(f.f2, 20e6, 20e6 * 0.03) << p.item;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << p.item;
    }

    SchematicCanvas* canvas = app->schematics().existing(0)->canvas();
    QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(5, 5));
    QMenu* analyze = app->window().menu(CommandId::AnalyzeMenu);
    EXPECT_EQ(QApplication::activePopupWidget(), analyze);
    analyze->hide();
}

// The EDIT pop-up over a dipole is the program's EDIT menu: it rewrites the
// help line when it opens, and its items are the ones the program runs.
TEST_F(ProgramFixture, EditPopUpIsTheProgramsEditMenu) {
    trigger("butterworth");
    QMenu* edit = app->window().menu(CommandId::EditMenu);
    EXPECT_EQ(app->schematics().editMenu(), edit);
    QTest::mouseClick(app->schematics().existing(0)->symbols.at(3), Qt::RightButton);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(app->window().helpLine().texts(), menuTitleHelp("edit"));
    EXPECT_EQ(app->window().helpLabel(0)->text().toStdString(), menuTitleHelp("edit")[0]);
    EXPECT_EQ(app->window().action(CommandId::ForDipole)->text(), QStringLiteral("For Dipole  3"));
    edit->hide();
    for (const char* name : {"insertdipoles", "ungroupL", "norton"})
        EXPECT_EQ(app->schematics().editAction(name), app->window().action(QString::fromLatin1(name)));
}

TEST_F(ProgramFixture, SaveAndOpenTheDesign) {
    TempFolder folder;
    trigger("chebyshev");
    ASSERT_EQ(app->model().lastFilterIndex, 0);
    const double c2 = app->model().dipole(0, 2).dipoleC;
    files.answers.push_back(folder.file("cheby"));
    trigger("savefilter");
    EXPECT_TRUE(app->model().designSaved);
    trigger("newfilter");
    files.answers.push_back(folder.file("cheby.sch"));
    trigger("openfilter");
    ASSERT_EQ(app->model().lastFilterIndex, 0);
    EXPECT_EQ(app->model().spec[0].designCode.toString(), "CLP");
    EXPECT_DOUBLE_EQ(app->model().dipole(0, 2).dipoleC, c2);
    EXPECT_TRUE(app->schematics().existing(0)->isVisible());
}

TEST_F(ProgramFixture, TabledAndPadDesigns) {
    response = 2;
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", "2M", "5", {}, {}}));
    trigger("Bessel");
    EXPECT_EQ(app->model().spec[0].designCode.toString(), "TBP");
    EXPECT_EQ(app->model().count(0), 8);  // five resonators between source and load
    trigger("newfilter");
    trigger("attnp");
    EXPECT_EQ(app->model().spec[0].designCode.toString(), "PAD");
    EXPECT_EQ(app->model().count(0), 6);
}

TEST_F(ProgramFixture, ImpedanceReturnLossPhaseAndDelayWindows) {
    trigger("butterworth");
    const struct {
        const char* item;
        WindowId window;
        const char* caption;
        const char* print;
        const char* clip;
    } analyses[] = {
        {"inputz", WindowId::PlotZin, "Input Impedence", "pZin", "cZin"},
        {"outputz", WindowId::PlotZout, "Output Impedence", "pZout", "cZout"},
        {"RL", WindowId::PlotRL, "Return Loss", "pRL", "cRL"},
        {"PHA", WindowId::PlotPhase, "Phase", "pPhase", "cPhase"},
        {"GD", WindowId::PlotGD, "Group Delay", "pGD", "cGD"},
    };
    for (const auto& a : analyses) {
        trigger(a.item);  // every prompt row as offered
        PlotWindow* w = app->existingPlotWindow(a.window);
        ASSERT_NE(w, nullptr) << a.item;
        EXPECT_TRUE(w->isOpen()) << a.item;
        EXPECT_EQ(w->windowTitle().toStdString(), a.caption);
        EXPECT_TRUE(enabled(a.print)) << a.item;
        EXPECT_TRUE(enabled(a.clip)) << a.item;
        EXPECT_NEAR(w->fields().f1, 1e6, 1);  // f0 / 10 .. 10 F2 of the sample design
        EXPECT_NEAR(w->fields().f2, 150e6, 100);
    }
    EXPECT_TRUE(box.shown.empty());
    // The sample design is 50 ohm at both ends: the impedance prompt
    // offered 1 to 1000 ohm, and the plots tracked their ranges.
    EXPECT_EQ(app->existingPlotWindow(WindowId::PlotZin)->fields().z1, 1);
    EXPECT_EQ(app->existingPlotWindow(WindowId::PlotZin)->fields().z2, 1000);
    EXPECT_GT(app->existingPlotWindow(WindowId::PlotGD)->fields().t1, 0);

    trigger("newfilter");
    for (const auto& a : analyses) {
        EXPECT_FALSE(app->existingPlotWindow(a.window)->isOpen()) << a.item;
        EXPECT_FALSE(enabled(a.print)) << a.item;
        EXPECT_FALSE(enabled(a.clip)) << a.item;
    }
}

TEST_F(ProgramFixture, TimeResponseWindowsOpenAndGoWhenClosed) {
    trigger("butterworth");
    const struct {
        const char* item;
        WindowId window;
        const char* caption;
        const char* print;
        const char* clip;
    } analyses[] = {
        {"IR", WindowId::PlotIR, "Relative Impulse Response", "pIR", "cIR"},
        {"USR", WindowId::PlotSR, "Step Response", "pUSR", "cUSR"},
        {"pr", WindowId::PlotPR, "Pulse Response", "pPR", "cPR"},
        {"TPR", WindowId::PlotTP, "Tone Pulse Response", "pTPR", "cTPR"},
    };
    // The first prompt offers -2..2; each later one the range of the
    // response plotted before it.
    std::pair<double, double> offered{-2, 2};
    for (const auto& a : analyses) {
        trigger(a.item);  // every prompt row as offered
        TimeWindow* w = app->existingTimeWindow(a.window);
        ASSERT_NE(w, nullptr) << a.item;
        EXPECT_TRUE(w->isOpen()) << a.item;
        EXPECT_EQ(w->windowTitle().toStdString(), a.caption);
        EXPECT_TRUE(enabled(a.print)) << a.item;
        EXPECT_TRUE(enabled(a.clip)) << a.item;
        EXPECT_EQ(w->columns(0).size(), 513u) << a.item;
        EXPECT_DOUBLE_EQ(w->fields().norm1, offered.first) << a.item;
        EXPECT_DOUBLE_EQ(w->fields().norm2, offered.second) << a.item;
        offered = {w->tracker().low, w->tracker().high};
    }
    EXPECT_TRUE(box.shown.empty());

    // A closed time window goes; the next command makes a new one one
    // cascade step further on.
    TimeWindow* first = app->existingTimeWindow(WindowId::PlotIR);
    QPointer<QWidget> frame = first->parentWidget();
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(app->existingTimeWindow(WindowId::PlotIR), nullptr);
    EXPECT_FALSE(enabled("pIR"));
    const double left = app->plotShared().nextWindowLeft;
    trigger("IR");
    ASSERT_NE(app->existingTimeWindow(WindowId::PlotIR), nullptr);
    EXPECT_EQ(app->plotShared().nextWindowLeft, left + 300);

    trigger("newfilter");
    for (const auto& a : analyses) {
        EXPECT_EQ(app->existingTimeWindow(a.window), nullptr) << a.item;
        EXPECT_FALSE(enabled(a.print)) << a.item;
        EXPECT_FALSE(enabled(a.clip)) << a.item;
    }
}

TEST_F(ProgramFixture, CancelledDesignLeavesAnEmptyWorkspace) {
    prompt.replies.push_back(ScriptedPrompt::cancel());
    trigger("elliptic");
    EXPECT_EQ(app->model().lastFilterIndex, -1);
    EXPECT_TRUE(enabled("elliptic"));
}

// UTILITIES > "enter user crystal parameters" with the program's own
// crystal dialog: set 2 becomes the built-in 10 MHz crystal.
TEST_F(ProgramFixture, UserCrystalSetWindowStoresASet) {
    trigger("savecrystaldata");
    QMdiSubWindow* sub = app->saveCrystalWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(sub->windowTitle(), "Save User Crystal Parameters");
    EXPECT_FALSE(sub->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(app->window().helpLabel(1)->text(), "Six sets of parameters can be saved.");
    auto* w = qobject_cast<SaveCrystalWindow*>(sub->widget());
    ASSERT_NE(w, nullptr);

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<CrystalParms*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->builtInButton(3), Qt::LeftButton);
    });
    QTest::mouseClick(w->setButton(2), Qt::LeftButton);
    EXPECT_EQ(w->setButton(2)->text(), "10.000 MHz");
    EXPECT_FALSE(sub->isVisible());
    EXPECT_EQ((settings.values[{"filter", "crystal", "user2"}]), "10.000 MHz");
    EXPECT_EQ(readUserCrystalSet(2, app->crystalSetFolders(), box), builtInCrystal(3));
    EXPECT_EQ(app->crystalSetFolders().userFolder, userData.path());
    ASSERT_NE(app->qtCrystalDialog(), nullptr);
    EXPECT_EQ(app->qtCrystalDialog()->dialog()->userSetButton(2)->text(), "10.000 MHz");

    // The command shows the same window again; New leaves it alone and
    // unloads the crystal dialog.
    trigger("savecrystaldata");
    EXPECT_EQ(app->saveCrystalWindow(), sub);
    EXPECT_TRUE(sub->isVisible());
    trigger("newfilter");
    EXPECT_FALSE(app->qtCrystalDialog()->crystalparmsOpen());
    EXPECT_TRUE(sub->isVisible());
    // Its close box destroys it; the next use makes it anew.
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->saveCrystalWindow(), nullptr);
    // The program may end with the crystal dialog made: the main window
    // takes it along.
    app->qtCrystalDialog()->ensureDialog();
}

// "Standardize values": opened from UTILITIES with its first marks, OK
// snaps the design, Cancel only hides it, and its choices outlast FILE > New.
TEST_F(ProgramFixture, StandardValuesWindowKeepsItsChoices) {
    trigger("butterworth");
    CircuitModel& m = app->model();
    trigger("standardT");
    QMdiSubWindow* sub = app->standardValuesWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    auto* w = qobject_cast<StandardWindow*>(sub->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sub->windowTitle(), "Standardize values");
    for (int i = 1; i <= 18; ++i)  // R 5 %, L 10 %, C 10 %
        EXPECT_EQ(w->option(i)->isChecked(), i == 4 || i == 11 || i == 17) << i;

    // Resistors at 1 %: only their choice moves.
    QTest::mouseClick(w->option(2), Qt::LeftButton, {}, w->option(2)->rect().center());
    EXPECT_TRUE(w->option(2)->isChecked());
    EXPECT_FALSE(w->option(4)->isChecked());
    EXPECT_TRUE(w->option(11)->isChecked());
    EXPECT_EQ(w->choices().resistors, 1);

    m.dipole(0, 2).dipoleC = 3.37e-9;
    m.designSaved = true;
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    EXPECT_NEAR(m.dipole(0, 2).dipoleC, 3.2e-9, 1e-20);
    EXPECT_FALSE(m.designSaved);
    EXPECT_TRUE(sub->isVisible());  // OK leaves it open
    EXPECT_TRUE(enabled("undo"));

    QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(sub->isVisible());
    trigger("standardT");
    EXPECT_TRUE(sub->isVisible());

    trigger("newfilter");
    EXPECT_EQ(m.lastFilterIndex, -1);
    ASSERT_EQ(app->standardValuesWindow(), sub);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_TRUE(w->option(2)->isChecked());
    EXPECT_EQ(w->choices().resistors, 1);
    // OK with no design loaded does nothing.
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    EXPECT_EQ(m.lastFilterIndex, -1);
}

// During an entry a placed dipole is clicked and its EDIT menu closed with
// Esc: the entry goes on, the next pick on the picker appends.
TEST_F(ProgramFixture, EscOnTheEditMenuOfAnEnteredDipoleLeavesTheEntryUsable) {
    trigger("enter");
    CircuitModel& m = app->model();
    PickerWindow* series = app->pickers().window(Picker::Series);
    PickerWindow* shunt = app->pickers().window(Picker::Shunt);
    prompt.replies.push_back(ScriptedPrompt::enter({"50"}));
    QTest::mouseClick(series->button(dtSeriesR), Qt::LeftButton);
    prompt.replies.push_back(ScriptedPrompt::enter({"3.1831n"}));
    QTest::mouseClick(shunt->button(dtShuntC), Qt::LeftButton);
    ASSERT_EQ(m.count(0), 2);
    SchematicWindow* schematic = app->schematics().existing(0);
    ASSERT_NE(schematic, nullptr);
    QMenu* edit = app->schematics().editMenu();
    // The shunt capacitor: its menu pops up over it, Esc closes it.
    QTest::mouseClick(schematic->symbols.at(2), Qt::LeftButton);
    ASSERT_TRUE(edit->isVisible());
    EXPECT_TRUE(m.replaceMode);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(m.replaceMode);
    EXPECT_TRUE(m.enteringDesign);
    EXPECT_TRUE(series->isVisible());
    EXPECT_FALSE(shunt->isVisible());
    EXPECT_TRUE(series->button(kDoneButton)->isVisible());
    prompt.replies.push_back(ScriptedPrompt::enter({"15.9155u", {}}));
    QTest::mouseClick(series->button(dtSeriesL), Qt::LeftButton);
    EXPECT_EQ(m.count(0), 3);
    EXPECT_EQ(m.dipole(0, 2).dipoleTypeCode, dtShuntC);
    EXPECT_EQ(m.dipole(0, 3).dipoleTypeCode, dtSeriesL);

    // A command chosen from the menu is not taken for a dismissal: Change
    // Values keeps the entry going with the picker of the next position.
    QTest::mouseClick(schematic->symbols.at(3), Qt::LeftButton);
    ASSERT_TRUE(edit->isVisible());
    prompt.replies.push_back(ScriptedPrompt::enter({"10u", {}}));
    edit->hide();
    app->schematics().editAction("change")->trigger();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(m.dipole(0, 3).dipoleL, 10e-6);
    EXPECT_FALSE(m.replaceMode);
}

// A ladder entered from the pickers grows in the schematic; an EDIT
// command from a dipole of it is taken back by Undo.
TEST_F(ProgramFixture, EnterADesignAndEditIt) {
    trigger("enter");
    CircuitModel& m = app->model();
    DipolePickers& pickers = app->pickers();
    PickerWindow* series = pickers.window(Picker::Series);
    PickerWindow* shunt = pickers.window(Picker::Shunt);
    EXPECT_TRUE(series->isVisible());
    EXPECT_FALSE(enabled("enter"));  // at once: no second entry
    SchematicWindow* schematic = app->schematics().existing(0);
    ASSERT_NE(schematic, nullptr);
    EXPECT_TRUE(schematic->isVisible());
    EXPECT_EQ(schematic->x(), series->width());
    EXPECT_EQ(schematic->windowTitle(), "ENTERED DESIGN");

    struct Pick {
        PickerWindow* picker;
        int index;
        std::vector<std::optional<std::string>> texts;
    };
    const Pick picks[] = {{series, 1, {"50"}},   {shunt, 33, {"3.1831n"}}, {series, 2, {"15.9155u", {}}},
                          {shunt, 33, {"3.1831n"}}, {series, 6, {}},          {shunt, 31, {"50"}}};
    int count = 0;
    for (const Pick& p : picks) {
        if (!p.texts.empty()) prompt.replies.push_back(ScriptedPrompt::enter(p.texts));
        ASSERT_TRUE(p.picker->isVisible()) << p.index;
        QTest::mouseClick(p.picker->button(p.index), Qt::LeftButton);
        EXPECT_EQ(m.count(0), ++count);
        EXPECT_EQ(schematic->symbols.size(), static_cast<std::size_t>(count));
    }
    prompt.replies.push_back(ScriptedPrompt::enter({"1M"}));
    QTest::mouseClick(series->button(kDoneButton), Qt::LeftButton);
    EXPECT_FALSE(m.enteringDesign);
    EXPECT_FALSE(series->isVisible());
    EXPECT_FALSE(shunt->isVisible());
    EXPECT_NEAR(m.spec[0].designFrequency.toDouble(), 6.283185308e6, 1e-3);
    EXPECT_EQ(m.spec[0].userTitle.toString().substr(0, 1), "(");  // the title was asked for
    EXPECT_FALSE(enabled("undo"));
    EXPECT_TRUE(enabled("PEG"));

    // Insert Dipole from the EDIT pop-up of the inductor.
    app->schematics().symbolPressed();
    app->schematics().symbolReleased(3, QPoint(10, 10));
    app->schematics().editMenu()->hide();
    app->schematics().editAction("insertdipoles")->trigger();
    EXPECT_EQ(m.count(0), 8);
    EXPECT_EQ(schematic->symbols.size(), 8u);
    EXPECT_TRUE(enabled("undo"));
    EXPECT_EQ(app->window().action(CommandId::Undo)->text(), "Undo  1");
    trigger("undo");
    EXPECT_EQ(m.count(0), 6);
    EXPECT_EQ(schematic->symbols.size(), 6u);
    EXPECT_FALSE(enabled("undo"));

    // Split component of the inductor: two halves around an open shunt.
    box.shown.clear();
    app->schematics().symbolPressed();
    app->schematics().symbolReleased(3, QPoint(10, 10));
    app->schematics().editMenu()->hide();
    ASSERT_TRUE(app->schematics().editAction("split")->isEnabled());
    app->schematics().editAction("split")->trigger();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(m.count(0), 8);
    EXPECT_EQ(schematic->symbols.size(), 8u);
    EXPECT_EQ(m.dipole(0, 4).dipoleTypeCode, dtShuntOpen);
    EXPECT_NEAR(m.dipole(0, 5).dipoleL, 15.9155e-6 / 2, 1e-12);
    EXPECT_EQ(app->window().action(CommandId::Undo)->text(), "Undo  1");
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// WINDOW > Cascade keeps each window's size and lays them one title bar
// apart from the top left; Tile Horizontal then shares the workspace out.
TEST_F(ProgramFixture, CascadeKeepsEachWindowsSize) {
    trigger("butterworth");
    trigger("inputz");
    trigger("outputz");
    QMdiArea* mdi = app->window().mdiArea();
    std::vector<std::pair<QMdiSubWindow*, QSize>> shown;
    for (QMdiSubWindow* w : mdi->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible()) shown.emplace_back(w, w->size());
    ASSERT_GE(shown.size(), 3u);
    trigger("cascade");
    int previous = -1;
    for (const auto& [w, size] : shown) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        EXPECT_EQ(w->size(), size);
        EXPECT_EQ(w->x(), w->y());
        EXPECT_GT(w->x(), previous);
        previous = w->x();
        EXPECT_TRUE(mdi->viewport()->rect().contains(w->geometry().topLeft()));
    }
    EXPECT_EQ(shown.front().first->pos(), QPoint(0, 0));
    // A maximised window is shown normal again, at its own size.
    QMdiSubWindow* last = shown.back().first;
    last->showMaximized();
    trigger("cascade");
    EXPECT_FALSE(last->isMaximized());
    EXPECT_EQ(last->size(), shown.back().second);
}

// After a tile every window spans the workspace one way; Cascade still lays
// them a title bar apart, each made smaller to fit where it stands, so that
// every title bar shows.
TEST_F(ProgramFixture, CascadeAfterTileKeepsEveryTitleBarInView) {
    trigger("butterworth");
    trigger("inputz");
    trigger("outputz");
    trigger("PHA");
    QMdiArea* mdi = app->window().mdiArea();
    const QRect area = mdi->viewport()->rect();
    for (const char* tile : {"tileH", "tileV"}) {
        SCOPED_TRACE(tile);
        trigger(tile);
        trigger("cascade");
        std::vector<QPoint> places;
        for (QMdiSubWindow* w : mdi->subWindowList(QMdiArea::StackingOrder)) {
            if (!w->isVisible()) continue;
            EXPECT_TRUE(area.contains(w->geometry())) << w->windowTitle().toStdString();
            places.push_back(w->pos());
        }
        ASSERT_GE(places.size(), 4u);
        for (std::size_t i = 1; i < places.size(); ++i) EXPECT_GT(places[i].y(), places[i - 1].y());
    }
}

// The "Statistical" tool window shows its whole caption, holds its five
// labels whole, and the arrangements leave it where it is, at its size.
TEST_F(ProgramFixture, StatisticsToolWindowKeepsItsSizeAndCaption) {
    trigger("butterworth");
    trigger("PEG");
    trigger("statistical");
    QMdiSubWindow* sub = app->statisticsSubWindow();
    ASSERT_NE(sub, nullptr);
    StatisticsWindow* tool = app->statisticsWindow();
    EXPECT_LE(captionWidth(sub), sub->width());
    EXPECT_EQ(tool->size(), QSize(twips(StatisticsWindow::kWidthTwips), twips(StatisticsWindow::kHeightTwips)));
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(tool->rect().contains(tool->label(n)->geometry())) << n;
    const QRect placed = sub->geometry();
    for (const char* arrangement : {"tileH", "tileV", "cascade"}) {
        trigger(arrangement);
        EXPECT_EQ(sub->geometry(), placed) << arrangement;
        EXPECT_EQ(tool->size(), QSize(twips(StatisticsWindow::kWidthTwips), twips(StatisticsWindow::kHeightTwips)));
    }
}

// UTILITIES > Set Standard Tolerance: the 4530 x 3330 twips are the window's
// client area, so OK and Cancel show inside it.
TEST_F(ProgramFixture, StandardValuesWindowShowsItsButtons) {
    trigger("butterworth");
    trigger("standardT");
    QMdiSubWindow* sub = app->standardValuesWindow();
    ASSERT_NE(sub, nullptr);
    auto* w = qobject_cast<StandardWindow*>(sub->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(twips(StandardWindow::kWidthTwips), twips(StandardWindow::kHeightTwips)));
    for (QWidget* b : {static_cast<QWidget*>(w->okButton()), static_cast<QWidget*>(w->cancelButton())})
        EXPECT_TRUE(w->rect().contains(b->geometry())) << b->geometry().bottom() << " " << w->height();
    // The window arrangements leave it at its size, its buttons in view.
    trigger("inputz");
    const QSize size = sub->size();
    for (const char* arrangement : {"tileH", "tileV", "cascade"}) {
        trigger(arrangement);
        EXPECT_EQ(sub->size(), size) << arrangement;
    }
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

QList<QMdiSubWindow*> shownFromBottom(QMdiArea* mdi) {
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* w : mdi->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible()) out << w;
    return out;
}

// The WINDOW menu's entry of the window captioned `caption`.
QAction* windowListEntry(MainWindow& window, const QString& caption) {
    QMenu* m = window.menu("window");
    emit m->aboutToShow();
    for (QAction* a : m->actions())
        if (a->text().endsWith(QLatin1Char(' ') + caption)) return a;
    return nullptr;
}

// The tool windows (Statistical, Standardize values) stay above the plots
// after Cascade as after a tile, and a window chosen from the WINDOW menu
// comes to the front as the active one, also the one already active.
TEST_F(ProgramFixture, ToolWindowsStayOnTopAndTheWindowListBringsWindowsForward) {
    trigger("butterworth");
    trigger("PEG");
    trigger("inputz");
    trigger("statistical");
    trigger("standardT");
    QMdiArea* mdi = app->window().mdiArea();
    QMdiSubWindow* statistics = app->statisticsSubWindow();
    QMdiSubWindow* standard = app->standardValuesWindow();
    ASSERT_NE(statistics, nullptr);
    ASSERT_NE(standard, nullptr);
    const QList<QMdiSubWindow*> tools{statistics, standard};
    for (const char* arrangement : {"tileH", "cascade", "tileV", "cascade"}) {
        SCOPED_TRACE(arrangement);
        trigger(arrangement);
        const QList<QMdiSubWindow*> stack = shownFromBottom(mdi);
        ASSERT_GE(stack.size(), 4);
        for (QMdiSubWindow* top : stack.mid(stack.size() - 2))
            EXPECT_TRUE(tools.contains(top)) << top->windowTitle().toStdString();
        EXPECT_EQ(mdi->activeSubWindow(), standard);
    }

    // A plot put over them by hand; the list brings each forward again.
    auto* zin = qobject_cast<QMdiSubWindow*>(app->existingPlotWindow(WindowId::PlotZin)->parentWidget());
    ASSERT_NE(zin, nullptr);
    for (QMdiSubWindow* chosen : {standard, statistics, zin, standard}) {
        SCOPED_TRACE(chosen->windowTitle().toStdString());
        QMdiSubWindow* other = chosen == zin ? statistics : zin;
        other->raise();
        ASSERT_NE(shownFromBottom(mdi).last(), chosen);
        QAction* entry = windowListEntry(app->window(), chosen->windowTitle());
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        EXPECT_EQ(mdi->activeSubWindow(), chosen);
        EXPECT_EQ(shownFromBottom(mdi).last(), chosen);
    }
}

// ANALYZE > an analysis whose window is open already plots it again with
// the new ranges and makes it the active window.
TEST_F(ProgramFixture, PlottingAgainMakesTheOpenWindowActive) {
    trigger("butterworth");
    QMdiArea* mdi = app->window().mdiArea();
    const struct {
        const char* item;
        const char* other;
    } cases[] = {{"PHA", "inputz"}, {"IR", "PEG"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        trigger(c.item);
        QMdiSubWindow* first = mdi->activeSubWindow();
        ASSERT_NE(first, nullptr);
        trigger(c.other);
        ASSERT_NE(mdi->activeSubWindow(), first);
        trigger(c.item);
        EXPECT_EQ(mdi->activeSubWindow(), first);
        EXPECT_EQ(shownFromBottom(mdi).last(), first);
    }
}

// Esc on the EDIT pop-up of a dipole during an entry: the help line gives
// the guidance of the entry again, for the picker that is offered next.
TEST_F(ProgramFixture, EscOnTheEditMenuDuringAnEntryRestoresTheEntryGuidance) {
    trigger("enter");
    CircuitModel& m = app->model();
    PickerWindow* series = app->pickers().window(Picker::Series);
    PickerWindow* shunt = app->pickers().window(Picker::Shunt);
    SchematicWindow* schematic = app->schematics().existing(0);
    ASSERT_NE(schematic, nullptr);
    QMenu* edit = app->schematics().editMenu();
    const struct {
        PickerWindow* picker;
        int type;
        const char* value;
        std::string firstLine;  // of the guidance that follows the pick
    } picks[] = {
        {series, dtSeriesR, "50", "Select a shunt dipole.  The last shunt dipole must be a resistor representing the load impedance."},
        {shunt, dtShuntC, "3.1831n", "IF you have completed entry, click Done."},
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.type);
        prompt.replies.push_back(ScriptedPrompt::enter({p.value}));
        QTest::mouseClick(p.picker->button(p.type), Qt::LeftButton);
        const std::array<std::string, 4> guidance = app->window().helpLine().texts();
        ASSERT_EQ(guidance[0], p.firstLine);
        QTest::mouseClick(schematic->symbols.at(m.count(0)), Qt::LeftButton);
        ASSERT_TRUE(edit->isVisible());
        ASSERT_EQ(app->window().helpLine().texts(), menuTitleHelp("edit"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(m.enteringDesign);
        EXPECT_EQ(app->window().helpLine().texts(), guidance);
        EXPECT_EQ(app->window().helpLabel(0)->text().toStdString(), p.firstLine);
    }
}

// The parts list of a new design in the program on a 1024 x 768 screen, in
// its schematic window as made and resized to other heights, with and
// without the tuning data: every "DIPOLE n" heading has a line of its own
// dipole right under it in the same column, never the foot of a column with
// its values in the next (as the Butterworth band-pass defaults once left
// "DIPOLE 6" with "R 6=50." heading the next column).
TEST_F(ProgramFixture, NoDipoleHeadingEndsAPartsListColumn) {
    const struct {
        const char* item;
        int response;  // 0 low-pass, 1 high-pass, 2 band-pass, 3 band-reject
    } designs[] = {{"butterworth", 2}, {"butterworth", 0}, {"chebyshev", 2},
                   {"elliptic", 1},    {"Bessel", 3}};
    app->window().resize(1024, 768);
    auto headingsAlone = [this](SchematicWindow& w) {
        SchematicCanvas* canvas = w.canvas();
        const double lineHeight = QFontMetricsF(canvas->textFont(false)).height();
        std::vector<std::string> alone;
        for (const PlacedText& t : canvas->texts()) {
            if (t.y < w.columns.textTop || t.text.rfind("DIPOLE ", 0) != 0) continue;
            bool under = false;
            for (const PlacedText& u : canvas->texts())
                under = under || (u.x == t.x && std::abs(u.y - (t.y + lineHeight)) < 0.5);
            if (!under) alone.push_back(t.text);
        }
        return alone;
    };
    for (const bool tuning : {false, true}) {
        if (tuning) trigger("showtuning");
        for (const auto& d : designs) {
            SCOPED_TRACE(::testing::Message() << d.item << " " << d.response << " tuning " << tuning);
            response = d.response;
            prompt.replies.push_back(ScriptedPrompt::enter({}));  // the offered values
            trigger(d.item);
            QApplication::processEvents();
            SchematicWindow* w = app->schematics().existing(0);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(headingsAlone(*w), std::vector<std::string>{}) << "as made, " << w->height();
            const QSize made = w->size();
            for (int height = 300; height <= 700; height += 5) {
                w->resize(made.width(), height);
                QApplication::processEvents();
                EXPECT_EQ(headingsAlone(*w), std::vector<std::string>{}) << height;
            }
            w->resize(made);
            trigger("newfilter");
        }
    }
}

}  // namespace
}  // namespace filter
