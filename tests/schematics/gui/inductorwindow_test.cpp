// The "Design Inductors" window on the shipped tables, driven by clicks.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <filesystem>

#include "schematics/gui/inductorwindow.h"
#include "support/scripted.h"
#include "ui/gui/twips.h"

namespace filter {
namespace {

// Fixture for the inductor window on the shipped tables: slot 0 holds four positions, with
// inductance at positions 2 and 3 and an La value at position 3, so the inductor list offers three
// entries. The redraw and help-line hooks only record what the window sends them.
class InductorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped tables/ folder hangs on the program folder.
        model.programFolder = std::filesystem::path(FILTER_TABLES_DIR).parent_path().string();
        // Slot 0 is both the last loaded and the current filter, so the window builds its inductor
        // list from slot 0.
        model.lastFilterIndex = 0;
        model.currentFilter = 0;
        const int codes[] = {1, 32, 18, 31};
        for (int p = 1; p <= 4; ++p) model.dipole(0, p).dipoleTypeCode = static_cast<int16_t>(codes[p - 1]);
        model.dipole(0, 2).dipoleL = 1e-6;
        model.dipole(0, 3).dipoleL = 2.2e-6;
        model.dipole(0, 3).dipoleLa = 10e-6;
        // The count limits the window to positions 1 to 4.
        model.spec[0].dipoleCount = 4;
        window.setRedrawSchematic([this] { ++redraws; });
        window.setHelpLine([this](const auto& h) { help = h; });
    }

    template <typename T>
    T* child(const char* name) {
        // A missing child records a failure that names it, and the null pointer is still returned.
        T* w = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* label) { return child<QLabel>(label)->text(); }
    // Clicks an entry found by its exact text. The assertion requires exactly one match. The entry
    // is scrolled into view first so that the centre of its visual rectangle lies inside the
    // viewport and the click reaches it.
    void click(const char* list, const QString& entry) {
        QListWidget* l = child<QListWidget>(list);
        const auto items = l->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << list << " " << entry.toStdString();
        l->scrollToItem(items[0]);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(items[0]).center());
    }
    void press(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    CircuitModel model;
    testing::ScriptedMessageBox box;
    // Members are built in declaration order, so the model and the scripted box exist before the
    // window that takes references to them.
    InductorWindow window{model, nullptr, &box};
    int redraws = 0;
    std::array<std::string, 4> help;
};

TEST_F(InductorWindowTest, OpensBuiltFromSlotZeroAndTheTables) {
    window.openWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Design Inductors");
    EXPECT_EQ(window.width(), twipsToPixels(3850, &window));
    EXPECT_EQ(child<QPushButton>("Command1")->geometry(),
              QRect(twipsToPixels(2760, &window), twipsToPixels(3360, &window),
                    twipsToPixels(732, &window), twipsToPixels(492, &window)));
    EXPECT_EQ(help[2], "After selecting form, wire and inductor the number of turns will be "
                       "displayed. Changing the form will change the turns.");
    EXPECT_EQ(text("Label1"), "Coil Form (Tannix)");
    EXPECT_EQ(text("Label3"), "Usable Freq Range");
    EXPECT_TRUE(text("Label6").startsWith("Coil winding data is approximate"));
    EXPECT_EQ(child<QListWidget>("List2")->count(), 31);
    EXPECT_GT(child<QListWidget>("List1")->count(), 0);
    QListWidget* inductors = child<QListWidget>("List3");
    ASSERT_EQ(inductors->count(), 3);
    EXPECT_EQ(inductors->item(2)->text(), "La 3");
    // OK stays disabled until a form, a wire and an inductor have been chosen.
    EXPECT_FALSE(child<QPushButton>("Command1")->isEnabled());
}

TEST_F(InductorWindowTest, ClicksShowTurnsAndOkStoresThem) {
    window.openWindow();
    click("List1", "T-50-2");
    EXPECT_EQ(text("Label3"), "Usable freq range");
    EXPECT_EQ(text("Label4"), "0.25-10MHz");
    click("List2", "30");
    click("List3", "L 3");
    EXPECT_EQ(text("Label3"), "Number of turns for L 3");
    // √(2.2 / 49) ≈ 0.2119, and 100 × 0.2119 = 21.19, which the label shows to one decimal.
    EXPECT_EQ(text("Label4"), "21.2");   // 100 × √(2.2 / 49)
    ASSERT_TRUE(child<QPushButton>("Command1")->isEnabled());
    press("Command1");
    // OK stores the choice for position 3 without a message, keeps the window open and asks for no
    // redraw.
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(model.dipole(0, 3).coilForm, "T-50-2");
    EXPECT_DOUBLE_EQ(model.dipole(0, 3).coilAwg, 30);
    EXPECT_NEAR(model.dipole(0, 3).coilTurns, 100 * std::sqrt(2.2 / 49), 1e-9);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(redraws, 0);
}

TEST_F(InductorWindowTest, AirWoundModeAndTheFormTooLargeNote) {
    // With only 5 nH at position 2, the air-wound coil on the .500 form is expected to need about
    // one turn and to bring the note that the form is too large.
    model.dipole(0, 2).dipoleL = 5e-9;
    window.openWindow();
    press("Command3");
    EXPECT_EQ(text("Label1"), "Coil Diameter in inches");
    ASSERT_EQ(child<QListWidget>("List1")->count(), 37);
    click("List1", ".500");
    click("List2", "20");
    click("List3", "L 2");
    EXPECT_EQ(text("Label4"), "1.");
    EXPECT_TRUE(text("Label6").contains("too large")) << text("Label6").toStdString();
}

TEST_F(InductorWindowTest, WarningCancelStoresNothing) {
    window.openWindow();
    click("List1", "T-12-2");
    click("List2", "10");
    click("List3", "La 3");
    // This form and wire cannot give La 3, so OK shows a warning; Cancel leaves the dipole's La
    // form empty.
    box.answers = {Answer::Cancel};
    press("Command1");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(box.shown[0].text.rfind("Cannot get ", 0) == 0) << box.shown[0].text;
    EXPECT_EQ(model.dipole(0, 3).coilFormA, "");
}

TEST_F(InductorWindowTest, DoneClosesAndRedrawsTheCloseBoxDoesNot) {
    window.openWindow();
    // The close box hides the window without a redraw and leaves designSaved true; Command2 hides
    // it, redraws once and marks the design unsaved.
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(model.designSaved);

    window.openWindow();
    press("Command2");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(model.designSaved);
}

TEST_F(InductorWindowTest, ReopenOffersTheLastChoices) {
    window.openWindow();
    click("List1", "T-50-2");
    click("List2", "26");
    window.close();
    window.openWindow();
    EXPECT_EQ(child<QListWidget>("List1")->currentItem()->text(), "T-50-2");
    EXPECT_EQ(child<QListWidget>("List2")->currentItem()->text(), "26");
    click("List3", "L 2");
    // 100 × √(1.0 / 49) ≈ 14.29 for L 2's 1 µH shows that the form chosen before closing is in
    // effect again after reopening.
    EXPECT_EQ(text("Label4"), "14.3");
}

TEST_F(InductorWindowTest, DesignChangesRebuildOrCloseTheWindow) {
    window.designChanged();   // a closed window stays closed
    EXPECT_FALSE(window.isVisible());
    window.openWindow();
    click("List3", "L 2");
    // Changing the code at position 3 drops L 3 and La 3 from the list, leaves one entry, and
    // clears the selection.
    model.dipole(0, 3).dipoleTypeCode = 33;   // an edit makes L 3 a capacitor
    window.designChanged();
    ASSERT_TRUE(window.isVisible());
    ASSERT_EQ(child<QListWidget>("List3")->count(), 1);
    EXPECT_EQ(child<QListWidget>("List3")->currentRow(), -1);
    // With no filter loaded, a design change closes the open window.
    model.lastFilterIndex = -1;   // FILE > New
    window.designChanged();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace filter
