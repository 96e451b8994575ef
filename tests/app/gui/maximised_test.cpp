// Child windows and the maximised state of the workspace: a window opened
// while another is maximised opens whole (a tool window framed at its own
// size, a plot or schematic window filling the workspace), and a window
// closed or cancelled while maximised stays gone until its command opens it
// again.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/gui/application.h"
#include "app/gui/mainwindow.h"
#include "editing/gui/dipolepickers.h"
#include "editing/gui/standardwindow.h"
#include "plots/gui/plotfixture.h"
#include "schematics/gui/inductorwindow.h"
#include "schematics/gui/schematicwindow.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::plotFrame;
using testing::ProgramFixture;
using testing::ScriptedPrompt;
using testing::TempFolder;

struct MaximisedFixture : ProgramFixture {
    TempFolder folder;

    QMdiArea* mdi() { return app->window().mdiArea(); }
    QMdiSubWindow* schematic(int slot) { return app->schematics().existing(slot); }
    QMdiSubWindow* frameOf(WindowId id) {
        PlotFrame* w = plotFrame(*app, id);
        return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    }
    QMdiSubWindow* picker(Picker which) { return app->pickers().window(which); }
    // An analysis with its prompt as offered.
    void analyse(const char* item) {
        prompt.replies.push_back(ScriptedPrompt::enter({}));
        trigger(item);
    }
    // What the user does with the maximise button of a window's title bar.
    static void maximise(QMdiSubWindow* w) {
        ASSERT_NE(w, nullptr);
        w->showMaximized();
        QApplication::processEvents();
    }
    // A dipole of the design chosen on the schematic, then Replace Dipole:
    // the picker of its position shows.
    void replaceDipole(int position) {
        app->model().selectedDipole = position;
        app->runCommand(CommandId::ReplaceDipole);
    }
    // The windows the WINDOW menu lists.
    QStringList windowList() {
        QMenu* m = app->window().menu(CommandId::WindowMenu);
        emit m->aboutToShow();
        QStringList titles;
        for (QAction* a : m->actions())
            if (a->isCheckable() && a->text().startsWith('&') && a->text().size() > 3 &&
                a->text()[1].isDigit())
                titles << a->text().section(' ', 1);
        return titles;
    }
};

// `w` is maximised and fills the workspace, and (for a plot window) draws
// over all of it.
void expectFillsWorkspace(QMdiSubWindow* w, QMdiArea* mdi) {
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(w->geometry(), mdi->viewport()->rect()) << w->geometry().x() << "," << w->geometry().y()
                                                      << " " << w->width() << "x" << w->height();
    if (auto* plot = qobject_cast<PlotFrame*>(w->widget())) {
        EXPECT_EQ(plot->size(), mdi->viewport()->size()) << plot->width() << "x" << plot->height();
        EXPECT_EQ(plot->image().size(), plot->size());
    }
}

// The client area of `w` whole inside its frame (the statistics window's
// last label at its bottom edge shows).
void expectClientInView(const QMdiSubWindow* w) {
    ASSERT_NE(w->widget(), nullptr);
    EXPECT_TRUE(w->widget()->isVisible());
    EXPECT_TRUE(w->contentsRect().contains(w->widget()->geometry()));
}

// `w` shows as a normal window with its frame and title bar, whole inside
// the workspace.
void expectFramed(QMdiSubWindow* w, QMdiArea* mdi) {
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isMaximized());
    EXPECT_GT(w->contentsMargins().top(), 0) << "no title bar";
    EXPECT_TRUE(mdi->viewport()->rect().contains(w->geometry()));
}

// What a window opened while another is maximised must show.
enum class Opens {
    Maximised,  // a plot or schematic window: maximised as the workspace is
    Normal,     // a schematic window of a new design: at its new place
    Tool,       // a tool window: framed at its own size, on top
};

// Each kind of window opened while another window is maximised.  A tool
// window opens framed at its own size over the maximised window, which
// stays maximised, and both stay so when the user goes from one to the
// other; a plot or schematic window opens maximised as the workspace is,
// filling it as after a maximise by hand, the window that was maximised
// restored beneath it.  A new design's schematic opens at its new place
// beside the tool windows, which FILE > New leaves open.
TEST_F(MaximisedFixture, WindowOpenedWhileAnotherIsMaximisedOpensWhole) {
    struct Case {
        const char* what;
        std::function<QWidget*()> before;  // the window maximised before, or none
        std::function<QWidget*()> open;
        Opens opens;
    };
    const auto designMaximised = [this]() -> QWidget* {
        trigger("butterworth");
        maximise(schematic(0));
        return schematic(0);
    };
    const auto gainMaximised = [this]() -> QWidget* {
        trigger("butterworth");
        analyse("PEG");
        maximise(frameOf(WindowId::PlotPEG));
        return frameOf(WindowId::PlotPEG);
    };
    const auto statistics = [this]() -> QWidget* {
        trigger("statistical");
        return app->statisticsSubWindow();
    };
    const Case cases[] = {
        {"power gain", designMaximised,
         [this]() -> QWidget* { analyse("PEG"); return frameOf(WindowId::PlotPEG); }, Opens::Maximised},
        {"impulse response", designMaximised,
         [this]() -> QWidget* { analyse("IR"); return frameOf(WindowId::PlotIR); }, Opens::Maximised},
        {"comparison schematic",
         [this]() -> QWidget* {
             chebyshevAfterSavedButterworth(folder);
             analyse("PEG");
             maximise(frameOf(WindowId::PlotPEG));
             return frameOf(WindowId::PlotPEG);
         },
         [this]() -> QWidget* { openComparison(folder); return schematic(1); }, Opens::Maximised},
        {"power gain maximised when FILE > New closed it",
         [this, gainMaximised]() -> QWidget* {
             gainMaximised();
             trigger("newfilter");
             trigger("butterworth");
             return nullptr;
         },
         [this]() -> QWidget* { analyse("PEG"); return frameOf(WindowId::PlotPEG); }, Opens::Maximised},
        {"design schematic beside the statistics window",
         [this, designMaximised, statistics]() -> QWidget* {
             designMaximised();
             statistics();
             trigger("newfilter");
             return app->statisticsSubWindow();
         },
         [this]() -> QWidget* { trigger("butterworth"); return schematic(0); }, Opens::Normal},
        {"statistics", designMaximised, statistics, Opens::Tool},
        {"statistics over a plot", gainMaximised, statistics, Opens::Tool},
        {"standard values", designMaximised,
         [this]() -> QWidget* { trigger("standardT"); return app->standardValuesWindow(); }, Opens::Tool},
        {"series picker", designMaximised,
         [this]() -> QWidget* { replaceDipole(3); return picker(Picker::Series); }, Opens::Tool},
        {"shunt picker", designMaximised,
         [this]() -> QWidget* { replaceDipole(2); return picker(Picker::Shunt); }, Opens::Tool},
        {"user crystal sets", designMaximised,
         [this]() -> QWidget* { trigger("savecrystaldata"); return app->saveCrystalWindow(); }, Opens::Tool},
        {"design inductors", designMaximised,
         [this]() -> QWidget* {
             trigger("dinductor");
             return app->window().findChild<InductorWindow*>("inductors");
         },
         Opens::Tool},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* before = c.before();
        QWidget* opened = c.open();
        ASSERT_NE(opened, nullptr);
        QApplication::processEvents();
        auto* w = qobject_cast<QMdiSubWindow*>(opened);
        auto* maximised = qobject_cast<QMdiSubWindow*>(before);
        switch (c.opens) {
        case Opens::Maximised:
            expectFillsWorkspace(w, mdi());
            if (maximised) {
                EXPECT_TRUE(maximised->isVisible());
                EXPECT_FALSE(maximised->isMaximized());
            }
            break;
        case Opens::Normal:
            expectFramed(w, mdi());
            if (maximised) expectFramed(maximised, mdi());
            break;
        case Opens::Tool:
            if (w) {
                expectFramed(w, mdi());
                EXPECT_EQ(mdi()->subWindowList(QMdiArea::StackingOrder).last(), w) << "on top";
                EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "at its own size";
                expectClientInView(w);
                // A click in the maximised window and then on the tool
                // window's button: the tool window stays where it is, at its
                // size, so that the click lands on the button.
                const QRect placed = w->geometry();
                mdi()->setActiveSubWindow(maximised);
                mdi()->setActiveSubWindow(w);
                EXPECT_FALSE(w->isMaximized());
                EXPECT_EQ(w->geometry(), placed);
            } else {
                // The inductor window stands over the main window.
                EXPECT_TRUE(opened->isVisible());
                EXPECT_TRUE(opened->isWindow());
                EXPECT_EQ(opened->size(), opened->minimumSize());
                EXPECT_EQ(opened->minimumSize(), opened->maximumSize());
            }
            expectFillsWorkspace(maximised, mdi());
            break;
        }
        // Tool windows survive FILE > New; closed here for the next case.
        trigger("newfilter");
        for (QMdiSubWindow* tool : {app->statisticsSubWindow(), app->standardValuesWindow(),
                                    app->saveCrystalWindow()})
            if (tool) tool->close();
        if (QWidget* inductors = app->window().findChild<InductorWindow*>("inductors"))
            inductors->close();
    }
}

// A window closed or cancelled, maximised or not, stays gone when the next
// window opens over a maximised one: not shown, not in the WINDOW list, not
// brought back by the window arrangements.
TEST_F(MaximisedFixture, ClosedWindowStaysGoneWhenTheNextOneOpens) {
    struct Case {
        const char* what;
        std::function<QMdiSubWindow*()> openAndClose;  // the window closed
        std::function<void()> next;                    // over a maximised window
    };
    const Case cases[] = {
        {"power gain closed while maximised",
         [this] {
             trigger("butterworth");
             analyse("PEG");
             QMdiSubWindow* w = frameOf(WindowId::PlotPEG);
             maximise(w);
             w->close();
             return w;
         },
         [this] {
             maximise(schematic(0));
             analyse("PHA");
         }},
        {"comparison schematic closed while maximised",
         [this] {
             chebyshevAfterSavedButterworth(folder);
             openComparison(folder);
             QMdiSubWindow* w = schematic(1);
             maximise(w);
             w->close();
             return w;
         },
         [this] {
             maximise(schematic(0));
             analyse("PEG");
         }},
        {"statistics closed",
         [this] {
             trigger("butterworth");
             maximise(schematic(0));
             trigger("statistical");
             QMdiSubWindow* w = app->statisticsSubWindow();
             w->close();
             return w;
         },
         [this] {
             maximise(schematic(0));
             trigger("standardT");
         }},
        {"standard values cancelled",
         [this] {
             trigger("butterworth");
             maximise(schematic(0));
             trigger("standardT");
             QMdiSubWindow* w = app->standardValuesWindow();
             QTest::mouseClick(qobject_cast<StandardWindow*>(w->widget())->cancelButton(),
                               Qt::LeftButton);
             return w;
         },
         [this] {
             maximise(schematic(0));
             trigger("savecrystaldata");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMdiSubWindow* closed = c.openAndClose();
        ASSERT_NE(closed, nullptr);
        const QString title = closed->windowTitle();
        ASSERT_FALSE(closed->isVisible());
        c.next();
        QApplication::processEvents();
        EXPECT_FALSE(closed->isVisible());
        EXPECT_FALSE(windowList().contains(title)) << title.toStdString();
        for (const char* arrangement : {"tileH", "cascade", "tileV"}) {
            trigger(arrangement);
            EXPECT_FALSE(closed->isVisible()) << arrangement;
        }
        trigger("newfilter");
        EXPECT_FALSE(closed->isVisible()) << "after FILE > New";
        for (QMdiSubWindow* tool : {app->statisticsSubWindow(), app->standardValuesWindow(),
                                    app->saveCrystalWindow()})
            if (tool) tool->close();
    }
}

// FILE > New closes the windows of the design and leaves the tool windows
// open: the statistics window, "Standardize values", the user crystal-set
// window and "Design Inductors".
// Ctrl+Tab from a maximised plot window goes to the schematic, which takes
// over the maximised state and fills the workspace; the plot is restored
// beneath it, so that the close box beside the menu bar closes the window
// shown.  A tool window it passes stays framed.
TEST_F(MaximisedFixture, CtrlTabHandsTheMaximisedStateOn) {
    trigger("butterworth");
    analyse("PEG");
    trigger("statistical");
    QMdiSubWindow* gain = frameOf(WindowId::PlotPEG);
    mdi()->setActiveSubWindow(gain);
    maximise(gain);
    for (int step = 0; step < 3 && mdi()->activeSubWindow() != schematic(0); ++step) {
        mdi()->activateNextSubWindow();
        QApplication::processEvents();
        if (mdi()->activeSubWindow() == app->statisticsSubWindow()) {
            expectFramed(app->statisticsSubWindow(), mdi());
            EXPECT_TRUE(gain->isMaximized());
        }
    }
    ASSERT_EQ(mdi()->activeSubWindow(), schematic(0));
    expectFillsWorkspace(schematic(0), mdi());
    EXPECT_FALSE(gain->isMaximized());
    EXPECT_TRUE(gain->isVisible());
}

TEST_F(MaximisedFixture, NewLeavesTheToolWindowsOpen) {
    trigger("butterworth");
    trigger("dinductor");
    trigger("statistical");
    trigger("standardT");
    trigger("savecrystaldata");
    analyse("PEG");
    trigger("newfilter");
    EXPECT_FALSE(frameOf(WindowId::PlotPEG)->isVisible());
    EXPECT_FALSE(schematic(0)->isVisible());
    const QWidget* kept[] = {app->window().findChild<InductorWindow*>("inductors"),
                             app->statisticsSubWindow(), app->standardValuesWindow(),
                             app->saveCrystalWindow()};
    for (const QWidget* w : kept) {
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible()) << w->windowTitle().toStdString();
    }
}

}  // namespace
}  // namespace filter
