// The user crystal-set window on the whole program: left open across the
// start of a statistics run, its set buttons are off while the run holds
// slot 1, as its menu item is, so the crystal set of slot 0 that the run
// works from stays as it was; after STOP they store a set again.  A
// comparison design in slot 1 leaves them on, and a set stored then is
// slot 0's crystal set.
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "analyses/gui/statisticswindow.h"
#include "app/gui/programfixture.h"
#include "crystals/gui/crystalparms.h"
#include "crystals/crystalset.h"
#include "crystals/crystalsetfile.h"
#include "crystals/gui/savecrystalwindow.h"
#include "model/crystalvalues.h"

namespace filter {
namespace {

using testing::ScriptedPrompt;

// Clicks built-in crystal `button` in the crystal dialog once it is up as
// the modal window; gives up after about two seconds.  Counts the dialogs
// it answered.
void answerCrystalDialog(int button, std::shared_ptr<int> answered, int tries = 200) {
    QTimer::singleShot(10, [=] {
        auto* d = qobject_cast<CrystalParms*>(QApplication::activeModalWidget());
        if (d && d->isVisible()) {
            ++*answered;
            QTest::mouseClick(d->builtInButton(button), Qt::LeftButton);
            return;
        }
        if (tries > 0) answerCrystalDialog(button, answered, tries - 1);
    });
}

struct UserSetsDuringRun : testing::ProgramFixture {
    SaveCrystalWindow& userSets() {
        QMdiSubWindow* sub = app->saveCrystalWindow();
        EXPECT_NE(sub, nullptr);
        return *qobject_cast<SaveCrystalWindow*>(sub->widget());
    }
    void clickStatistics(int label) {
        QTest::mouseClick(app->statisticsWindow()->label(label), Qt::LeftButton);
    }
    // A Monte Carlo run in One Step mode (it waits between passes), from
    // the statistics window.
    void startRun() {
        prompt.replies.push_back(ScriptedPrompt::enter({"10", "10", "20", "10"}));
        clickStatistics(5);
        clickStatistics(1);
    }
    bool setButtonsOn() {
        SaveCrystalWindow& w = userSets();
        bool on = true;
        for (int set = 1; set <= 6; ++set) on = on && w.setButton(set)->isEnabled();
        return on;
    }
};

// The crystal fields of one slot's specification.
CrystalValues crystalOf(const CircuitModel& m, int slot) {
    const FilterSpec& s = m.spec[static_cast<std::size_t>(slot)];
    return {s.crystalCp.toDouble(), s.crystalLs.toDouble(), s.crystalCs.toDouble(),
            s.crystalRs.toDouble(), s.crystalFp.toDouble(), s.crystalFs.toDouble(),
            s.crystalQ.toDouble(),  s.crystalBw.toDouble()};
}

TEST_F(UserSetsDuringRun, SetButtonsFollowTheRun) {
    trigger("butterworth");
    trigger("PEG");
    trigger("savecrystaldata");  // opened before the run
    SaveCrystalWindow& w = userSets();
    for (int set = 1; set <= 6; ++set) EXPECT_TRUE(w.setButton(set)->isEnabled()) << set;
    // A crystal set of slot 0 that no user set and no built-in crystal holds.
    CircuitModel& m = app->model();
    CrystalValues own = crystalSet(m);
    own.rs = 33.3;
    setCrystalSet(m, own);

    trigger("statistical");
    startRun();
    ASSERT_EQ(m.lastFilterIndex, 1);
    EXPECT_FALSE(enabled("savecrystaldata"));
    auto answered = std::make_shared<int>(0);
    for (int set = 1; set <= 6; ++set) {
        SCOPED_TRACE(set);
        EXPECT_FALSE(w.setButton(set)->isEnabled());
        answerCrystalDialog(3, answered);  // a dialog that opened anyway is answered
        QTest::mouseClick(w.setButton(set), Qt::LeftButton);
        QTest::qWait(30);
    }
    EXPECT_EQ(*answered, 0);
    EXPECT_EQ(crystalSet(m), own);

    clickStatistics(4);  // STOP
    ASSERT_EQ(m.lastFilterIndex, 0);
    EXPECT_TRUE(enabled("savecrystaldata"));
    for (int set = 1; set <= 6; ++set) EXPECT_TRUE(w.setButton(set)->isEnabled()) << set;
    answerCrystalDialog(3, answered);  // the 10 MHz crystal
    QTest::mouseClick(w.setButton(2), Qt::LeftButton);
    EXPECT_EQ(*answered, 1);
    EXPECT_EQ(w.setButton(2)->text(), "10.000 MHz");
    EXPECT_NE(crystalSet(m), own);
}

// A saved Butterworth opened as the comparison of a Chebyshev: the item and
// the set buttons stay on, and a set stored now is the crystal set of
// slot 0, also while the comparison is the current filter; slot 1's own
// crystal stays as the file gave it.  A run started over the comparison
// turns them off until STOP.
TEST_F(UserSetsDuringRun, OnWithAComparisonOffOnlyDuringTheRun) {
    testing::TempFolder folder;
    trigger("butterworth");
    files.answers.push_back(folder.file("bw.sch"));
    trigger("savefilter");
    trigger("newfilter");
    trigger("chebyshev");
    trigger("PEG");
    trigger("statistical");  // open before the comparison comes
    files.answers.push_back(folder.file("bw.sch"));
    trigger("openfilter");
    CircuitModel& m = app->model();
    ASSERT_EQ(m.lastFilterIndex, 1);
    m.currentFilter = 1;
    const CrystalValues comparison = crystalOf(m, 1);
    ASSERT_NE(comparison, builtInCrystal(3));

    EXPECT_TRUE(enabled("savecrystaldata"));
    trigger("savecrystaldata");
    EXPECT_TRUE(setButtonsOn());
    answerCrystalDialog(3, std::make_shared<int>(0));  // the 10 MHz crystal
    QTest::mouseClick(userSets().setButton(2), Qt::LeftButton);
    EXPECT_EQ(userSets().setButton(2)->text(), "10.000 MHz");
    EXPECT_EQ(crystalSet(m), builtInCrystal(3));
    EXPECT_EQ(crystalOf(m, 1), comparison);
    EXPECT_EQ(readUserCrystalSet(2, app->crystalSetFolders(), box), builtInCrystal(3));

    trigger("savecrystaldata");
    startRun();
    ASSERT_EQ(m.lastFilterIndex, 1);
    EXPECT_FALSE(enabled("savecrystaldata"));
    for (int set = 1; set <= 6; ++set) EXPECT_FALSE(userSets().setButton(set)->isEnabled()) << set;
    clickStatistics(4);  // STOP
    EXPECT_TRUE(enabled("savecrystaldata"));
    EXPECT_TRUE(setButtonsOn());
}

}  // namespace
}  // namespace filter
