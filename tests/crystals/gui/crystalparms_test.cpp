/*
 * Tests the Qt crystal parameter dialog through QtCrystalDialog. It checks the captions and
 * twip-based geometry, shows that a built-in, user-set or measured choice each hides the dialog
 * and sets the model's crystal set, and covers cancel, the close box, and when the dialog is kept
 * or loaded again (counted by `loads()`). `show()` is modal, so every test schedules its clicks
 * beforehand with `whenCrystalDialogShown`, which waits through the event loop until the dialog is
 * up. One test draws the set-up picture into an image and counts its pixels.
 */
#include "crystals/gui/crystalparms.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "crystals/crystalset.h"
#include "model/defaultspec.h"
#include "support/scripted.h"
#include "ui/gui/twips.h"

namespace filter {
namespace {

using testing::MemorySettings;
using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;
using testing::TempFolder;

// Runs `action` on the crystal dialog once it is up as the modal window.
void whenCrystalDialogShown(std::function<void(CrystalParms&)> action) {
    // A zero timeout runs the lambda on the next event-loop pass, which falls inside the modal
    // show; until a visible CrystalParms is the active modal widget it schedules itself again,
    // with no limit on tries.
    QTimer::singleShot(0, [action = std::move(action)] {
        auto* d = qobject_cast<CrystalParms*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) {
            whenCrystalDialogShown(action);
            return;
        }
        action(*d);
    });
}

void click(QPushButton* b) {
    // An ASSERT in a void helper returns only from `click`, but the failure is still recorded
    // against the test.
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    QTest::mouseClick(b, Qt::LeftButton);
}

struct CrystalDialogFixture : ::testing::Test {
    CircuitModel m;
    // Members are built in declaration order: `m` before the prompt that takes its address, `user`
    // before `folders` reads its path, and everything before `dialog`, which takes them by
    // reference.
    ScriptedPrompt prompt{&m};
    ScriptedMessageBox box;
    MemorySettings settings;
    TempFolder user;
    CrystalSetFolders folders{user.path(), std::string(FILTER_TABLES_DIR) + "/.."};
    QtCrystalDialog dialog{m, prompt, box, settings, folders};

    void SetUp() override {
        m.currentFilter = 0;
        setDefaultSpecification(m);
    }
};

TEST_F(CrystalDialogFixture, ControlsCaptionsAndPlaces) {
    // Makes the dialog without showing it, so its layout can be read directly.
    CrystalParms& d = dialog.ensureDialog();
    EXPECT_EQ(d.objectName(), "crystalparms");
    EXPECT_EQ(d.windowTitle(), "Crystal Parameter Choices");
    // Sizes are given in twips and converted for this widget, so the test holds at any screen
    // resolution.
    EXPECT_EQ(d.size(), QSize(twipsToPixels(8460, &d), twipsToPixels(5310, &d)));
    EXPECT_EQ(d.label1()->text(),
              "Click on which set of parameters is known from measurements taken in a test setup "
              "similar to that shown .");
    const char* measured[] = {"Cp, Ls, Cs,and Q Known", "Cp, Ls, Cs,and Rs Known",
                              "Cp, Fs, Fp,and Rs Known", "Cp, Fs, Fp,and bw Known",
                              "Cp, Fs, Rs,and Q Known"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.crystalchoice(i)->text(), measured[i]);
        // Option i sits 360 twips below the one before, starting at 960: option 4 is at 2400.
        EXPECT_EQ(d.crystalchoice(i)->geometry(),
                  QRect(twipsToPixels(6240, &d), twipsToPixels(960 + 360 * i, &d),
                        twipsToPixels(2055, &d), twipsToPixels(375, &d)));
    }
    const char* builtIn[] = {"3.58MHz", "5.0 MHz", "5.724MHz", "10MHz"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(d.builtInButton(k)->text(), builtIn[k]);
        EXPECT_EQ(d.builtInButton(k)->parentWidget()->objectName(), "Frame1");
    }
    EXPECT_EQ(d.builtInButton(3)->pos(), QPoint(twipsToPixels(1080, &d), twipsToPixels(720, &d)));
    EXPECT_EQ(d.userSetsFrame()->title(), "Use one of your set of stored crystal parameters");
    EXPECT_EQ(d.userSetsFrame()->geometry(),
              QRect(0, twipsToPixels(4200, &d), twipsToPixels(8295, &d), twipsToPixels(1095, &d)));
    // An empty settings store captions every user set "5.72 MHz".
    for (int set = 1; set <= 6; ++set) {
        EXPECT_EQ(d.userSetButton(set)->text(), "5.72 MHz");
        // Sets 1 to 6 are named Command5 to Command10.
        EXPECT_EQ(d.userSetButton(set)->objectName(), QStringLiteral("Command%1").arg(set + 4));
        // Each set is 1320 twips to the right of the one before: set 6 is at x = 6840 twips.
        EXPECT_EQ(d.userSetButton(set)->x(), twipsToPixels(240 + 1320 * (set - 1), &d));
    }
}

TEST_F(CrystalDialogFixture, EachKindOfChoiceHidesTheDialog) {
    whenCrystalDialogShown([](CrystalParms& d) { click(d.builtInButton(3)); });
    // `show` returns false when a choice was made.
    EXPECT_FALSE(dialog.show());
    EXPECT_EQ(crystalSet(m), builtInCrystal(3));
    // The dialog is kept, only hidden.
    ASSERT_TRUE(dialog.crystalparmsOpen());
    EXPECT_FALSE(dialog.dialog()->isVisible());

    whenCrystalDialogShown([](CrystalParms& d) { click(d.userSetButton(2)); });
    EXPECT_FALSE(dialog.show());
    EXPECT_EQ(crystalSet(m), kStartupCrystal);  // the shipped set

    // Four replies are queued before the click, for measured option 4; "10M" becomes the series
    // frequency 10e6 Hz.
    prompt.replies.push_back(ScriptedPrompt::enter({"4.5p", "10M", "6.3", "200000"}));
    whenCrystalDialogShown([](CrystalParms& d) { click(d.crystalchoice(4)); });
    EXPECT_FALSE(dialog.show());
    EXPECT_EQ(crystalSet(m).fs, 10e6);
    EXPECT_EQ(prompt.requests.size(), 1u);
    // Three shows, one load: the dialog made by the first show is reused.
    EXPECT_EQ(dialog.loads(), 1);
}

TEST_F(CrystalDialogFixture, CancelFlagCloseBoxAndLoad) {
    chooseBuiltInCrystal(m, 0);
    // An aborted measured entry returns the cancel, with the set as it stood.
    prompt.replies.push_back(ScriptedPrompt::cancel());
    whenCrystalDialogShown([](CrystalParms& d) { click(d.crystalchoice(2)); });
    // A cancelled measured entry makes `show` return true.
    EXPECT_TRUE(dialog.show());
    EXPECT_EQ(crystalSet(m), builtInCrystal(0));

    // A later show starts with the flag cleared and runs no Load: a caption
    // saved meanwhile is not read, the dialog is the one made before.
    settings.save("filter", "crystal", "user1", "1.000 MHz");
    CrystalParms* first = dialog.dialog();
    whenCrystalDialogShown([first](CrystalParms& d) {
        EXPECT_EQ(&d, first);
        EXPECT_EQ(d.userSetButton(1)->text(), "5.72 MHz");
        click(d.builtInButton(1));
    });
    EXPECT_FALSE(dialog.show());
    // No second load, so the caption saved above has not been read.
    EXPECT_EQ(dialog.loads(), 1);

    // The close box keeps the set and destroys the dialog; the next show
    // makes it again and reads the captions anew.
    whenCrystalDialogShown([](CrystalParms& d) { d.close(); });
    EXPECT_FALSE(dialog.show());
    EXPECT_EQ(crystalSet(m), builtInCrystal(1));
    // The close box destroys the dialog, so the next show builds a new one and loads it again.
    EXPECT_FALSE(dialog.crystalparmsOpen());
    whenCrystalDialogShown([](CrystalParms& d) {
        EXPECT_EQ(d.userSetButton(1)->text(), "1.000 MHz");
        QTest::keyClick(&d, Qt::Key_Escape);  // Escape does not leave the dialog
        EXPECT_TRUE(d.isVisible());
        d.close();
    });
    EXPECT_FALSE(dialog.show());
    EXPECT_EQ(dialog.loads(), 2);
}

TEST_F(CrystalDialogFixture, UserSetsHiddenForOneShowAndCaptionsSetFromOutside) {
    whenCrystalDialogShown([](CrystalParms& d) {
        EXPECT_FALSE(d.userSetsFrame()->isVisible());
        click(d.builtInButton(2));
    });
    EXPECT_FALSE(dialog.showWithoutUserSets());
    // The user sets are hidden for that one show only: afterwards the frame is no longer hidden.
    EXPECT_FALSE(dialog.dialog()->userSetsFrame()->isHidden());

    dialog.setUserSetCaption(3, "10.000 MHz");
    EXPECT_EQ(dialog.dialog()->userSetButton(3)->text(), "10.000 MHz");
    dialog.unload();
    // Without a dialog the caption is dropped and no dialog is made.
    dialog.setUserSetCaption(3, "ignored while there is no dialog");
    EXPECT_FALSE(dialog.crystalparmsOpen());
}

// The set-up picture: something drawn in each of its three parts.
TEST(CrystalSetupPicture, DrawsTheThreeMeasurements) {
    QImage image(624, 420, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    drawCrystalSetup(p, QRectF(0, 0, 624, 420));
    p.end();
    // Counts the non-white pixels in the half-open box [x0, x1) × [y0, y1).
    auto inked = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += image.pixelColor(x, y) != QColor(Qt::white);
        return n;
    };
    EXPECT_GT(inked(20, 30, 380, 150), 500);    // the L/C meter across the crystal
    EXPECT_GT(inked(20, 190, 430, 350), 500);   // the oscillator test set
    EXPECT_GT(inked(450, 40, 620, 400), 500);   // the response
    // The response curve is drawn in blue.
    int blue = 0;
    for (int y = 40; y < 370; ++y)
        for (int x = 460; x < 612; ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts as blue when its blue channel is above 100 and its red channel is
            // below 100.
            blue += c.blue() > 100 && c.red() < 100;
        }
    EXPECT_GT(blue, 100);
}

}  // namespace
}  // namespace filter
