// The WINDOW arrangements beside the tool windows (the dipole pickers, the
// user crystal-set window), and the schematic window a new design or entry
// opens after an arrangement of the last one.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gui/application.h"
#include "app/gui/mainwindow.h"
#include "crystals/gui/savecrystalwindow.h"
#include "editing/gui/dipolepickers.h"
#include "model/dipoletype.h"
#include "schematics/gui/schematicwindow.h"
#include "programfixture.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ProgramFixture;
using testing::ScriptedPrompt;
using testing::TempFolder;

// The largest part of the workspace no tool window covers; the whole of it
// when the tool windows leave too little.
TEST(FreeWorkspace, IsTheLargestPartNoToolWindowCovers) {
    const QRect area(0, 0, 1000, 600);
    const struct {
        const char* what;
        QList<QRect> tools;
        QRect free;
    } cases[] = {
        {"no tool window", {}, area},
        {"a picker at the top left", {QRect(0, 0, 125, 430)}, QRect(125, 0, 875, 600)},
        {"a wide, low window at the top left", {QRect(0, 0, 300, 150)}, QRect(0, 150, 1000, 450)},
        {"a window at the right edge", {QRect(800, 100, 200, 300)}, QRect(0, 0, 800, 600)},
        {"a picker and a window at the bottom right",
         {QRect(0, 0, 125, 430), QRect(700, 400, 300, 200)},
         QRect(125, 0, 875, 400)},
        {"a window outside the workspace", {QRect(1200, 0, 200, 200)}, area},
        {"a window partly outside", {QRect(-100, -50, 225, 480)}, QRect(125, 0, 875, 600)},
        {"a window over most of it", {QRect(100, 100, 800, 400)}, area},
    };
    for (const auto& c : cases) EXPECT_EQ(freeWorkspace(area, c.tools), c.free) << c.what;
}

// Two shown windows cover part of one another.
bool overlaps(const QMdiSubWindow* a, const QMdiSubWindow* b) {
    return a->isVisible() && b->isVisible() && a->geometry().intersects(b->geometry());
}

// `w` shows whole: inside each of its parents up to the workspace.
bool wholeInView(const QWidget* w, const QWidget* workspace) {
    QRect r = w->rect();
    for (const QWidget* c = w; c != workspace; c = c->parentWidget()) {
        if (!c->isVisible() || !c->parentWidget()) return false;
        r.translate(c->pos());
        if (!c->parentWidget()->rect().contains(r)) return false;
    }
    return true;
}

const char* const kArrangements[] = {"cascade", "tileH", "tileV"};

// The analyses that open a window each: with the schematic, sixteen
// windows.
const char* const kAnalyses[] = {"PEG", "PIG", "VEG", "VIG", "CEG", "CIG", "inputz", "outputz",
                                 "RL",  "PHA", "GD",  "IR",  "USR", "pr",  "TPR"};

struct ArrangementFixture : ProgramFixture {
    QMdiArea* mdi() { return app->window().mdiArea(); }
    QRect workspace() { return mdi()->viewport()->rect(); }
    SchematicWindow* schematic(int slot) { return app->schematics().existing(slot); }
    // The first `count` analyses, every prompt as offered.
    void analyses(int count) {
        for (int i = 0; i < count; ++i) {
            prompt.replies.push_back(ScriptedPrompt::enter({}));
            trigger(kAnalyses[i]);
        }
    }
};

// During an entry the schematic being entered stays clear of the picker
// shown beside it after every arrangement, with other windows open or not,
// and whole inside the workspace.
TEST_F(ArrangementFixture, EntrySchematicStaysClearOfThePickerAfterAnArrangement) {
    CircuitModel& m = app->model();
    PickerWindow* series = app->pickers().window(Picker::Series);
    PickerWindow* shunt = app->pickers().window(Picker::Shunt);
    const struct {
        int picks;  // dipoles entered: 0 and 2 wait on the series picker, 1 on the shunt picker
        bool crystalSets;  // the user crystal-set window open as well
    } cases[] = {{0, false}, {1, false}, {2, false}, {0, true}, {1, true}};
    for (const auto& c : cases) {
        trigger("enter");
        if (c.picks >= 1) {
            prompt.replies.push_back(ScriptedPrompt::enter({"50"}));
            QTest::mouseClick(series->button(dtSeriesR), Qt::LeftButton);
        }
        if (c.picks >= 2) {
            prompt.replies.push_back(ScriptedPrompt::enter({"3.1831n"}));
            QTest::mouseClick(shunt->button(dtShuntC), Qt::LeftButton);
        }
        ASSERT_EQ(m.count(0), c.picks);
        if (c.crystalSets) trigger("savecrystaldata");
        PickerWindow* picker = c.picks % 2 == 0 ? series : shunt;
        ASSERT_TRUE(picker->isVisible());
        SchematicWindow* entry = schematic(0);
        ASSERT_NE(entry, nullptr);
        for (const char* arrangement : kArrangements) {
            SCOPED_TRACE(std::string(arrangement) + " after " + std::to_string(c.picks) + " picks" +
                         (c.crystalSets ? " with the crystal sets" : ""));
            trigger(arrangement);
            EXPECT_FALSE(overlaps(entry, picker)) << entry->x() << " " << picker->width();
            EXPECT_TRUE(workspace().contains(entry->geometry()));
            if (c.crystalSets) {
                EXPECT_FALSE(overlaps(entry, app->saveCrystalWindow()));
            }
        }
        trigger("newfilter");
        if (app->saveCrystalWindow()) app->saveCrystalWindow()->hide();
    }
}

// A new design, a comparison design and an entry open their schematic at
// the place and size of a new window, whole inside the workspace, whatever
// an arrangement of the last design with few or many windows left.
TEST_F(ArrangementFixture, NewDesignWindowsStartWholeAfterAnArrangement) {
    TempFolder folder;
    chebyshevAfterSavedButterworth(folder);
    const QRect first = schematic(0)->geometry();
    ASSERT_TRUE(workspace().contains(first));
    ASSERT_GE(first.width(), 600);  // full-size pictures
    openComparison(folder);
    ASSERT_EQ(app->model().lastFilterIndex, 1);
    const QRect second = schematic(1)->geometry();
    ASSERT_TRUE(workspace().contains(second));

    const struct {
        const char* arrangement;
        int plots;
    } cases[] = {{"tileV", 15}, {"tileH", 15}, {"cascade", 15}, {"tileV", 1}, {"tileH", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.arrangement) + " with " + std::to_string(c.plots) + " plots");
        trigger("newfilter");
        trigger("butterworth");
        analyses(c.plots);
        trigger(c.arrangement);
        trigger("newfilter");

        trigger("chebyshev");
        EXPECT_EQ(schematic(0)->geometry(), first);
        openComparison(folder);
        ASSERT_EQ(app->model().lastFilterIndex, 1);
        EXPECT_EQ(schematic(1)->geometry(), second);
        trigger(c.arrangement);
        trigger("newfilter");

        trigger("enter");
        SchematicWindow* entry = schematic(0);
        EXPECT_EQ(entry->size(), first.size());
        EXPECT_TRUE(workspace().contains(entry->geometry()));
        EXPECT_FALSE(overlaps(entry, app->pickers().window(Picker::Series)));
    }

    // In a main window too low for nine tenths of its height below the
    // menu bar, the comparison window is made shorter to stay whole.
    trigger("newfilter");
    app->window().resize(1024, 300);
    trigger("chebyshev");
    openComparison(folder);
    ASSERT_EQ(app->model().lastFilterIndex, 1);
    for (int slot : {0, 1}) EXPECT_TRUE(workspace().contains(schematic(slot)->geometry())) << slot;
}

// A schematic left maximised or minimised by the last design opens for the
// next design or entry as a normal window at the place and size of a new
// one, with its title bar, not maximised into a part of the workspace.
TEST_F(ArrangementFixture, NewDesignWindowStartsNormalAfterMaximiseOrMinimise) {
    trigger("chebyshev");
    const QRect first = schematic(0)->geometry();
    const struct {
        const char* state;
        void (QWidget::*show)();
    } cases[] = {{"maximised", &QWidget::showMaximized}, {"minimised", &QWidget::showMinimized}};
    for (const auto& c : cases) {
        for (const char* next : {"chebyshev", "enter"}) {
            SCOPED_TRACE(std::string(next) + " after a " + c.state + " schematic");
            trigger("newfilter");
            trigger("butterworth");
            (schematic(0)->*c.show)();
            trigger("newfilter");
            trigger(next);
            SchematicWindow* w = schematic(0);
            EXPECT_FALSE(w->isMaximized());
            EXPECT_FALSE(w->isMinimized());
            EXPECT_EQ(w->size(), first.size());
            EXPECT_TRUE(workspace().contains(w->geometry()));
            EXPECT_FALSE(overlaps(w, app->pickers().window(Picker::Series)));
        }
        trigger("newfilter");
    }
}

// The user crystal-set window keeps its size in every arrangement, its six
// set buttons whole, beside two schematics and a plot, on a small and a
// large screen.
TEST_F(ArrangementFixture, CrystalSetWindowKeepsItsSetButtonsInView) {
    TempFolder folder;
    const QSize mainSizes[] = {{1024, 768}, {1600, 1000}};
    for (const QSize& size : mainSizes) {
        app->window().resize(size);
        // Opened before the comparison design, which turns its menu item off.
        trigger("savecrystaldata");
        chebyshevAfterSavedButterworth(folder);
        openComparison(folder);
        ASSERT_EQ(app->model().lastFilterIndex, 1);
        trigger("PEG");
        QMdiSubWindow* sub = app->saveCrystalWindow();
        ASSERT_NE(sub, nullptr);
        auto* w = qobject_cast<SaveCrystalWindow*>(sub->widget());
        ASSERT_NE(w, nullptr);
        const QSize placed = sub->size();
        for (const char* arrangement : {"tileV", "tileH", "cascade", "tileV"}) {
            SCOPED_TRACE(std::to_string(size.width()) + " " + arrangement);
            trigger(arrangement);
            EXPECT_EQ(sub->size(), placed);
            for (int set = 1; set <= 6; ++set)
                EXPECT_TRUE(wholeInView(w->setButton(set), mdi()->viewport())) << set;
        }
        trigger("newfilter");
    }
}

}  // namespace
}  // namespace filter
