// The user crystal-set window on the whole program: left open across the
// start of a statistics run, its set buttons are off while the run holds
// slot 1, as its menu item is, so the crystal set of slot 0 that the run
// works from stays as it was; after STOP they store a set again.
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
};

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
    prompt.replies.push_back(ScriptedPrompt::enter({"10", "10", "20", "10"}));
    clickStatistics(5);  // One Step: the run waits between passes
    clickStatistics(1);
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

}  // namespace
}  // namespace filter
