/*
 * Tests the button that stores one of the user's six crystal sets. `savecrystalButton` runs the
 * scripted crystal dialog, writes the resulting set to the user folder, and records its caption in
 * the settings and the dialog. It returns that caption, or nullopt when the write fails. The
 * fixture binds a model, a fresh temporary user folder, the shipped tables' folder, a scripted
 * dialog, in-memory settings and a message box into one context. Each test queues dialog choices
 * before pressing the button, because the scripted dialog answers from that queue.
 */
#include "crystals/savecrystal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "crystals/crystalset.h"
#include "model/defaultspec.h"
#include "model/fileio.h"
#include "model/valuetext.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::MemorySettings;
using testing::ScriptedCrystalDialog;
using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;
using testing::TempFolder;

// The user crystal-set window's buttons on a fresh user folder, with the
// shipped sets of the program.
struct SaveCrystal : ::testing::Test {
    CircuitModel m;
    TempFolder user;
    CrystalSetFolders folders{user.path(), std::string(FILTER_TABLES_DIR) + "/.."};
    ScriptedCrystalDialog dialog{m, folders};
    MemorySettings settings;
    ScriptedMessageBox box;
    // Declared after every part it is built from, since members are initialized in declaration
    // order; moving it higher would build the context from unconstructed members.
    UserCrystalSetsContext ctx{m, dialog, settings, box, folders};

    void SetUp() override {
        m.currentFilter = 0;
        setDefaultSpecification(m);
    }
    std::string file(int set) {
        std::string bytes, error;
        // `EXPECT` rather than `ASSERT`, so a missing file prints the read error and returns empty
        // bytes, and the comparison after it then fails too.
        EXPECT_TRUE(readWholeFile(userCrystalSetPath(folders, set), bytes, error)) << error;
        return bytes;
    }
    std::string setting(int set) {
        // The "(none)" fallback tells an absent setting apart from any stored caption.
        return settings.get("filter", "crystal", "user" + std::to_string(set), "(none)");
    }
};

TEST_F(SaveCrystal, BuiltInCrystalStoredAsSetTwo) {
    dialog.choices.push_back(ScriptedCrystalDialog::builtIn(3));  // "10MHz"
    EXPECT_EQ(savecrystalButton(2, ctx), "10.000 MHz");
    const CrystalValues c = builtInCrystal(3);
    // The file holds eight lines, each ending in CRLF. Three of them pass through `numberText`, so
    // they match whatever formatting the writer uses.
    EXPECT_EQ(file(2), "2.8E-12\r\n" + numberText(c.ls) + "\r\n" + numberText(c.cs) + "\r\n6.3\r\n" +
                           numberText(c.fp) + "\r\n10000000\r\n200000\r\n50\r\n");
    EXPECT_EQ(setting(2), "10.000 MHz");
    EXPECT_EQ(dialog.captions.at(2), "10.000 MHz");
    // The dialog was shown once, without the user sets.
    EXPECT_EQ(dialog.userSetsOffered, std::vector<bool>{false});
    // The user's button of that set reads back the eight values written.
    setDefaultSpecification(m);
    // Choosing user set 2 in a later dialog loads the file just written, so the model's set must
    // equal the built-in values.
    dialog.choices.push_back(ScriptedCrystalDialog::userSet(2));
    EXPECT_FALSE(dialog.show());
    EXPECT_EQ(crystalSet(m), c);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(dialog.box.shown.empty());
}

TEST_F(SaveCrystal, AbortedOrClosedDialogStoresTheSetAsRead) {
    // A set of the user's own, not as any derivation gives it.
    const CrystalValues own{3e-12, 0.5, 2.4e-13, 40, 456000, 455000, 35000, 13};
    std::string error;
    ASSERT_TRUE(writeUserCrystalSet(4, own, folders, error));
    const std::string before = file(4);
    settings.save("filter", "crystal", "user4", "stale");

    // Cancelling the measured-entry prompt leaves the file's bytes alone but still replaces the
    // stale setting.
    dialog.choices.push_back(ScriptedCrystalDialog::measuredReplies(2, {ScriptedPrompt::cancel()}));
    EXPECT_EQ(savecrystalButton(4, ctx), ".455 MHz");
    EXPECT_EQ(file(4), before);
    EXPECT_EQ(setting(4), ".455 MHz");
    EXPECT_EQ(crystalSet(m), own);

    dialog.choices.push_back(ScriptedCrystalDialog::closeBox());
    EXPECT_EQ(savecrystalButton(4, ctx), ".455 MHz");
    EXPECT_EQ(file(4), before);
}

TEST_F(SaveCrystal, MeasuredEntryEditsTheStoredSet) {
    // A measured frequency of 3.579545 MHz is shown rounded to three decimals, "3.580 MHz".
    dialog.choices.push_back(ScriptedCrystalDialog::measured(4, {{}, "3.579545M", "", ""}));
    EXPECT_EQ(savecrystalButton(1, ctx), "3.580 MHz");
    // The shipped set's Cp and Q stay; Rs comes from the table.
    const CrystalValues c = crystalSet(m);
    EXPECT_EQ(c.cp, 4.5e-12);
    EXPECT_EQ(c.q, 100000);
    EXPECT_EQ(c.rs, 120);
    // The entry showed the set read from the shipped file as its defaults.
    EXPECT_EQ(dialog.prompt.requests.at(0).rows[1].text, "5.723998M");
}

TEST_F(SaveCrystal, AMissingSetIsReportedAndCreatedOnSaving) {
    // The program folder does not exist, so the shipped set 5 cannot be read; one warning follows
    // and the startup crystal is written instead.
    const CrystalSetFolders none{user.path(), user.path() + "/nowhere"};
    ScriptedCrystalDialog d{m, none};
    UserCrystalSetsContext c{m, d, settings, box, none};
    // Choosing built-in 0 first shows that the model is reset, not kept.
    chooseBuiltInCrystal(m, 0);  // not what the set becomes
    EXPECT_EQ(savecrystalButton(5, c), "5.724 MHz");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "WARNING");
    EXPECT_EQ(crystalSet(m), kStartupCrystal);
    EXPECT_EQ(file(5), crystalSetFileText(kStartupCrystal));
}

TEST_F(SaveCrystal, AFailedWriteKeepsCaptionAndSetting) {
    // A plain file where the user folder should be makes the write fail.
    std::ofstream(user.path() + "/plain") << "x";
    const CrystalSetFolders blocked{user.path() + "/plain", folders.programFolder};
    UserCrystalSetsContext c{m, dialog, settings, box, blocked};
    settings.save("filter", "crystal", "user6", "5.724 MHz");
    dialog.choices.push_back(ScriptedCrystalDialog::builtIn(3));
    EXPECT_EQ(savecrystalButton(6, c), std::nullopt);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "WARNING");
    EXPECT_NE(box.shown[0].text.find("crystal6.tbl"), std::string::npos) << box.shown[0].text;
    EXPECT_EQ(setting(6), "5.724 MHz");
    EXPECT_TRUE(dialog.captions.empty());
}

TEST(SaveCrystalHelp, TheWindowsGuidance) {
    const auto h = savecrystalHelp();
    EXPECT_EQ(h[0], "Save a set of crystal parameters from your collection of crystals.");
    EXPECT_EQ(h[1], "Six sets of parameters can be saved.");
    EXPECT_EQ(h[2], "You can edit or replace a set of your parameters.");
    EXPECT_EQ(h[3], "");
}

}  // namespace
}  // namespace filter
