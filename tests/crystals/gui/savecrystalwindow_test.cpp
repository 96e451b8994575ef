/*
 * Tests SaveCrystalWindow, the window with six user crystal-set buttons. Building it reads each
 * set's caption from the settings, hands its help texts to a callback and lays out the buttons in
 * twips. A button click runs the crystal dialog, stores the chosen set under that user key,
 * captions the button with it and emits `hideRequested`. With the program's own QtCrystalDialog
 * behind it, a stored caption reaches the open dialog's button at once and is read again by a
 * dialog made afterwards.
 */
#include "crystals/gui/savecrystalwindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "crystals/gui/crystalparms.h"
#include "model/defaultspec.h"
#include "support/scripted.h"
#include "ui/gui/twips.h"

namespace filter {
namespace {

using testing::MemorySettings;
using testing::ScriptedCrystalDialog;
using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;
using testing::TempFolder;

struct SaveWindowFixture : ::testing::Test {
    CircuitModel m;
    MemorySettings settings;
    ScriptedMessageBox box;
    TempFolder user;
    CrystalSetFolders folders{user.path(), std::string(FILTER_TABLES_DIR) + "/.."};
    // Filled by the window's help callback; only the first text is checked.
    std::array<std::string, 4> help;

    void SetUp() override {
        m.currentFilter = 0;
        setDefaultSpecification(m);
    }
};

TEST_F(SaveWindowFixture, LoadShowsHelpCaptionsAndText) {
    // Stored before the window is built, so the constructor reads it for set 5.
    settings.save("filter", "crystal", "user5", "10.000 MHz");
    ScriptedCrystalDialog dialog{m, folders};
    SaveCrystalWindow w({m, dialog, settings, box, folders}, [&](const auto& h) { help = h; });
    EXPECT_EQ(w.objectName(), "savecrystal");
    EXPECT_EQ(w.windowTitle(), "Save User Crystal Parameters");
    EXPECT_EQ(help[0], "Save a set of crystal parameters from your collection of crystals.");
    EXPECT_EQ(w.frame()->title(), "Save one of your set of crystal parameters");
    for (int set = 1; set <= 6; ++set) {
        // Only set 5 has a stored caption; every other set shows the default "5.72 MHz".
        EXPECT_EQ(w.setButton(set)->text(), set == 5 ? "10.000 MHz" : "5.72 MHz");
        EXPECT_EQ(w.setButton(set)->geometry(),
                  QRect(twipsToPixels(240 + 1320 * (set - 1), &w), twipsToPixels(240, &w),
                        twipsToPixels(1215, &w), twipsToPixels(615, &w)));
    }
    EXPECT_EQ(w.text1()->toPlainText(),
              "Select one of the six user crystal buttons to enter or edit the values for that "
              "crystal.\nIt will be labeled with the series resonant frequency");
    EXPECT_EQ(w.text1()->document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(w.text1()->geometry().top(), twipsToPixels(1080, &w));
}

TEST_F(SaveWindowFixture, AButtonStoresTheSetCaptionsItAndAsksToHide) {
    ScriptedCrystalDialog dialog{m, folders};
    SaveCrystalWindow w({m, dialog, settings, box, folders}, nullptr);
    QSignalSpy hide(&w, &SaveCrystalWindow::hideRequested);
    // The scripted dialog's answer is queued before the click: built-in crystal 3, whose caption
    // is "10.000 MHz".
    dialog.choices.push_back(ScriptedCrystalDialog::builtIn(3));
    QTest::mouseClick(w.setButton(2), Qt::LeftButton);
    EXPECT_EQ(w.setButton(2)->text(), "10.000 MHz");
    // Set 2 is stored under the key "user2".
    EXPECT_EQ(settings.get("filter", "crystal", "user2", ""), "10.000 MHz");
    EXPECT_EQ(hide.count(), 1);
}

// The program's crystal dialog behind the window: a saved set's caption
// reaches the dialog's button at once, and a new dialog reads it too.
TEST_F(SaveWindowFixture, SavedCaptionReachesTheCrystalDialog) {
    ScriptedPrompt prompt{&m};
    QtCrystalDialog dialog{m, prompt, box, settings, folders};
    SaveCrystalWindow w({m, dialog, settings, box, folders}, nullptr);
    // The dialog exists before `storeSet`, so the caption must be pushed to a live dialog.
    dialog.ensureDialog();  // the dialog exists, as after a crystal design
    // Runs during the modal show inside `storeSet`; the dialog opens there with its user sets
    // hidden.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<CrystalParms*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->userSetsFrame()->isVisible());
        QTest::mouseClick(d->builtInButton(3), Qt::LeftButton);
    });
    w.storeSet(3);
    EXPECT_EQ(w.setButton(3)->text(), "10.000 MHz");
    EXPECT_EQ(dialog.dialog()->userSetButton(3)->text(), "10.000 MHz");
    // Set 3 is named Command7, its set number plus 4.
    EXPECT_EQ(dialog.dialog()->userSetButton(3)->objectName(), "Command7");
    dialog.unload();
    // A dialog made after `unload` reads the stored caption from the settings.
    EXPECT_EQ(dialog.ensureDialog().userSetButton(3)->text(), "10.000 MHz");
}

}  // namespace
}  // namespace filter
