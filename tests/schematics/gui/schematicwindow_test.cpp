/*
 * Drives the schematic windows kept per filter slot inside an MDI area, checking what each drawing
 * places, how clicks select dipoles and fill the EDIT pop-up, and what closing a window does. The
 * fixture connects every hook of SchematicWindows to counters or records, so a test reads help
 * lines, menu updates, saves, resets and the print entry from the fixture's fields. A scripted
 * message box answers questions in order, and FakeTitle answers title prompts. Most tests load a
 * design into slot 0 through showDesign, which draws it; resizing tests then check that a resize
 * lays the drawing out again the same way drawSchematic does.
 */
#include "schematics/gui/schematicwindow.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QScrollArea>
#include <QScrollBar>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <deque>
#include <map>
#include <gtest/gtest.h>

#include "../schematicfixtures.h"
#include "app/gui/commandmenus.h"
#include "support/scripted.h"

namespace filter {
namespace {

// Records each proposed title and returns the scripted answers in order; once they run out it
// returns "Untitled".
class FakeTitle : public TitleSeam {
public:
    std::deque<std::string> answers;
    std::vector<std::string> proposals;
    std::string askTitle(const std::string& proposal) override {
        proposals.push_back(proposal);
        if (answers.empty()) return "Untitled";
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
};

class SchematicWindowTest : public ::testing::Test {
protected:
    // The MDI area is shown at a fixed size so that new windows get real widths and heights, which
    // picture size and text layout depend on.
    void SetUp() override {
        mdi.resize(1280, 900);
        mdi.show();
        windows = std::make_unique<SchematicWindows>(&mdi, model, box, titles);
        windows->setEditMenu(menus.menu(CommandId::EditMenu));
        auto& h = windows->hooks;
        h.setHelpLine = [this](const std::array<std::string, 4>& t) { helpLines.push_back(t); };
        h.updateMenus = [this] { ++menuUpdates; };
        h.enablePrintSchematic = [this](bool on) { printSchematic = on; };
        // The save hook marks the design saved only when saveSucceeds is set, so a failing save
        // leaves the close question's outcome unsaved.
        h.saveDesign = [this] {
            ++saves;
            if (saveSucceeds) model.designSaved = true;
            return saveSucceeds;
        };
        // Stands in for File New: it hides every schematic and unloads both slots by setting both
        // indexes to -1.
        h.newFilter = [this] {
            ++resets;
            windows->hideSchematics();
            model.lastFilterIndex = -1;
            model.currentFilter = -1;
        };
        h.hideDoneButton = [this] { ++doneHidden; };
        // A fixed short date keeps the proposed title predictable.
        h.shortDate = [] { return std::string("12/14/26"); };
    }
    // Hides the EDIT pop-up so that a menu opened by one test does not stay up into the next.
    void TearDown() override { windows->editMenu()->hide(); }

    // One design in slot 0, drawn.
    void showDesign(void (*build)(CircuitModel&, int) = testing::butterworthLowPass) {
        build(model, 0);
        model.lastFilterIndex = 0;
        model.currentFilter = 0;
        model.designSaved = false;
        windows->drawSchematic();
    }

    std::vector<std::string> texts(int slot) const {
        std::vector<std::string> t;
        for (const auto& p : windows->existing(slot)->canvas()->texts()) t.push_back(p.text);
        return t;
    }
    // Looks for a placed text by its exact string; returns null when no text matches.
    const PlacedText* findText(int slot, const std::string& s) const {
        for (const auto& p : windows->existing(slot)->canvas()->texts())
            if (p.text == s) return &p;
        return nullptr;
    }
    // Press then release, because a release without a press in the same widget selects nothing.
    void click(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(w, b);
        QTest::mouseRelease(w, b);
    }

    QMdiArea mdi;
    // The program's menus; the windows pop up its EDIT menu.
    QWidget menuOwner;
    CommandMenus menus{&menuOwner};
    CircuitModel model;
    testing::ScriptedMessageBox box;
    FakeTitle titles;
    std::unique_ptr<SchematicWindows> windows;
    std::vector<std::array<std::string, 4>> helpLines;
    int menuUpdates = 0, saves = 0, resets = 0, doneHidden = 0;
    bool printSchematic = false, saveSucceeds = true;
};

TEST_F(SchematicWindowTest, WindowIsCreatedHiddenOnFirstUseAndReused) {
    // Only the current and last filter indexes and the design name are set, so the window is built
    // but not drawn and stays hidden.
    model.currentFilter = 0;
    model.lastFilterIndex = 0;
    model.spec[0].designName = "Butterworth Low Pass";
    EXPECT_EQ(windows->existing(0), nullptr);
    SchematicWindow* w = windows->window(0);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Butterworth Low Pass"));
    EXPECT_EQ(w->mdiArea(), &mdi);
    EXPECT_EQ(windows->window(0), w);

    testing::butterworthLowPass(model, 0);
    windows->drawSchematic();
    EXPECT_TRUE(w->isVisible());
    // The design is unsaved, so closing asks; No hides the window and keeps it for later use.
    box.answers = {Answer::No};
    w->close();
    EXPECT_FALSE(w->isVisible());
    // shown again by the next drawing, the same window
    model.lastFilterIndex = 0;
    model.currentFilter = 0;
    windows->drawSchematic();
    EXPECT_EQ(windows->existing(0), w);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(SchematicWindowTest, NothingHappensWithoutALoadedFilter) {
    model.currentFilter = 0;
    // lastFilterIndex is left unset, so there is no loaded filter: drawing creates no window,
    // sends no help line and updates no menu.
    windows->drawSchematic();
    EXPECT_EQ(windows->existing(0), nullptr);
    EXPECT_TRUE(helpLines.empty());
    EXPECT_EQ(menuUpdates, 0);
}

TEST_F(SchematicWindowTest, DrawingSetsHelpLineMenusAndPrintEntry) {
    showDesign();
    ASSERT_EQ(helpLines.size(), 1u);
    EXPECT_EQ(helpLines[0][0], "Click a dipole to change its configuration or values.");
    EXPECT_EQ(helpLines[0][3], "");
    EXPECT_EQ(menuUpdates, 1);
    EXPECT_TRUE(printSchematic);
    EXPECT_TRUE(windows->state.schematicShown);
}

TEST_F(SchematicWindowTest, SeventhOrderBandPassGetsASymbolAndValuesAtEveryPosition) {
    showDesign(testing::bandPass7);
    SchematicWindow* w = windows->existing(0);
    ASSERT_NE(w, nullptr);
    // In the 1280-wide area the pictures are full size, 64 wide; the ten positions run from source
    // to load.
    EXPECT_EQ(w->symbolWidth, 64);
    ASSERT_EQ(w->symbols.size(), 10u);
    EXPECT_EQ(w->connectionCount(), 5);  // every shunt but none is an open circuit
    EXPECT_EQ(w->transformerCount(), 0);

    // Lets the pictures lay out and paint before the canvas is grabbed; symbol geometries are in
    // canvas coordinates, so they index the grabbed image directly.
    QApplication::processEvents();
    const QImage image = w->canvas()->grab().toImage();
    for (int p = 1; p <= 10; ++p) {
        SCOPED_TRACE(p);
        const SymbolPicture* s = w->symbols.at(p);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->width(), 64);
        // the picture was painted: some pixel inside it is not white
        bool inked = false;
        const QRect r = s->geometry();
        for (int y = r.top(); y <= r.bottom() && !inked; ++y)
            for (int x = r.left(); x <= r.right() && !inked; ++x)
                inked = image.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_TRUE(inked);
        EXPECT_NE(findText(0, dipoleLabel(p)), nullptr);
    }
    // values of every resonator and both terminations
    for (int p = 2; p <= 8; ++p) {
        const std::string n = " " + std::to_string(p) + "=";
        bool c = false, l = false;
        for (const auto& t : texts(0)) {
            c = c || t.rfind("C" + n, 0) == 0;
            l = l || t.rfind("L" + n, 0) == 0;
        }
        EXPECT_TRUE(c && l) << p;
    }
    EXPECT_NE(findText(0, "R 1=50."), nullptr);
    EXPECT_NE(findText(0, "R 10=50."), nullptr);
    EXPECT_NE(findText(0, "  Center Frequency = 1.Mhz"), nullptr);
}

TEST_F(SchematicWindowTest, FirstDrawingStartsFromTheLoadPlaceAndRedrawsFromTheDrawingPlace) {
    showDesign();
    SchematicWindow* w = windows->existing(0);
    // The first drawing starts its first picture at (30, 40); a later drawing starts it at (40,
    // 30), and the return line starts at the same x.
    EXPECT_EQ(w->symbols.at(1)->pos(), QPoint(30, 40));
    windows->drawSchematic();
    EXPECT_EQ(w->symbols.at(1)->pos(), QPoint(40, 30));
    ASSERT_TRUE(w->canvas()->returnLine());
    EXPECT_DOUBLE_EQ(w->canvas()->returnLine()->x1(), 40);
    // drawing again leaves exactly one set of pictures
    EXPECT_EQ(w->symbols.size(), 8u);
    EXPECT_EQ(w->connectionCount(), 4);  // three shunt capacitors and the load
}

// A ladder cut back to its source (Undo during an entry) or a window
// cleared for a new entry shows no return line left from the longer one.
TEST_F(SchematicWindowTest, TheReturnLineGoesWithItsDrawing) {
    showDesign();
    SchematicWindow* w = windows->existing(0);
    ASSERT_TRUE(w->canvas()->returnLine());
    windows->clearSchematic();
    EXPECT_FALSE(w->canvas()->returnLine());
    windows->drawSchematic();
    ASSERT_TRUE(w->canvas()->returnLine());
    // With one position left only the source remains, so no return line is drawn.
    model.spec[0].dipoleCount = Variant::int16(1);
    windows->drawSchematic();
    EXPECT_FALSE(w->canvas()->returnLine());
}

TEST_F(SchematicWindowTest, TitleIsAskedWhileEmptyAndCaptionsTheFirstWindow) {
    testing::butterworthLowPass(model, 0);
    model.spec[0].userTitle = "";
    model.lastFilterIndex = 0;
    model.currentFilter = 0;
    // The first answer is empty, which is stored and leaves the title to be asked again; the
    // second answer is kept, so the third drawing asks nothing.
    titles.answers = {"", "My filter"};
    windows->drawSchematic();
    ASSERT_EQ(titles.proposals.size(), 1u);
    // The proposal is the short date in brackets followed by the design name.
    EXPECT_EQ(titles.proposals[0], "(12/14/26) Butterworth Low Pass");
    // an empty title is accepted and asked for again at the next drawing
    windows->drawSchematic();
    EXPECT_EQ(titles.proposals.size(), 2u);
    EXPECT_EQ(model.spec[0].userTitle.toString(), "My filter");
    EXPECT_EQ(windows->existing(0)->windowTitle(), QStringLiteral("My filter"));
    windows->drawSchematic();
    EXPECT_EQ(titles.proposals.size(), 2u);

    SchematicWindow* w = windows->existing(0);
    const PlacedText* title = findText(0, "My filter Schematic");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->bold);
    // The bold title line stands at x 100, 50 pixels above the window's bottom edge.
    EXPECT_DOUBLE_EQ(title->x, 100);
    EXPECT_DOUBLE_EQ(title->y, w->height() - 50);
    // the order line repeats the caption
    EXPECT_NE(findText(0, "5.th order My filter"), nullptr);
}

TEST_F(SchematicWindowTest, SecondDesignKeepsItsCaptionAndShowsItsOwnFigures) {
    showDesign();
    testing::crystalLadder(model, 1);
    model.spec[1].crystalFs = 4.9e6;
    model.lastFilterIndex = 1;
    model.currentFilter = 1;
    windows->drawSchematic();
    SchematicWindow* w1 = windows->existing(1);
    ASSERT_NE(w1, nullptr);
    EXPECT_EQ(w1->windowTitle(), QStringLiteral("Butterworth Crystal Ladder"));
    // The window of slot 0 keeps its own caption when the slot 1 design is drawn.
    EXPECT_EQ(windows->existing(0)->windowTitle(), QStringLiteral("LP1"));
    EXPECT_NE(findText(1, "Fs=4.9MHz"), nullptr);
    // placed 250 twips right of and 300 twips below the first window
    EXPECT_GT(w1->x(), windows->existing(0)->x());
    EXPECT_GT(w1->y(), windows->existing(0)->y());
}

TEST_F(SchematicWindowTest, TextColoursFollowTheirLines) {
    // Tuning lines are drawn only when showTuning is set.
    model.options.showTuning = true;
    showDesign(testing::chebyshevHighPass);
    const PlacedText* heading = findText(0, "DIPOLE 3");
    const PlacedText* tuning = findText(0, "F(L4C3)=");
    // The spread line is expected to be red and bold, the tuning line blue and the heading black.
    const PlacedText* spread = findText(0, "  Inductance Spread = L 4 : L 4 = 1.");
    ASSERT_TRUE(heading && tuning && spread);
    EXPECT_EQ(heading->colour, colours::black);
    EXPECT_EQ(tuning->colour, colours::blue);
    EXPECT_EQ(spread->colour, colours::red);
    EXPECT_TRUE(spread->bold);
    // the parameter block stands in a column right of the parts list
    EXPECT_GT(spread->x, heading->x);
}

TEST_F(SchematicWindowTest, NegativeValueIsRedAndBlocksAnalyses) {
    testing::butterworthLowPass(model, 0);
    // -1e-9 F is -0.001 µF, printed as "-.001uF"; a negative value is shown in red and sets
    // badValueSeen.
    model.dipole(0, 4).dipoleC = -1e-9;
    model.lastFilterIndex = 0;
    model.currentFilter = 0;
    windows->drawSchematic();
    const PlacedText* c = findText(0, "C 4=-.001uF");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->colour, colours::red);
    EXPECT_TRUE(model.badValueSeen);
}

TEST_F(SchematicWindowTest, ClearingIsSkippedOnceWhenAsked) {
    showDesign();
    SchematicWindow* w = windows->existing(0);
    // The skip flag saves the drawing from one clear and is reset by that clear; the next clear
    // removes pictures, junctions and texts.
    windows->state.skipSchematicClear = true;
    windows->clearSchematic();
    EXPECT_FALSE(windows->state.skipSchematicClear);
    EXPECT_EQ(w->symbols.size(), 8u);
    windows->clearSchematic();
    EXPECT_TRUE(w->symbols.empty());
    EXPECT_EQ(w->connectionCount(), 0);
    EXPECT_TRUE(w->canvas()->texts().empty());
}

// ---- selection and the EDIT pop-up

TEST_F(SchematicWindowTest, ClickingASymbolSelectsItAndPopsUpTheEditMenu) {
    // a series capacitor between two shunt tanks
    testing::setCodes(model, 0, {dtSeriesR, dtShuntTank, dtSeriesC, dtShuntTank, dtSeriesShort, dtShuntR});
    model.spec[0].userTitle = "T";
    model.lastFilterIndex = 0;
    model.currentFilter = 0;
    windows->drawSchematic();
    SchematicWindow* w = windows->existing(0);

    // A right click selects position 3, enters replace mode, disarms the symbol, hides the Done
    // button once and pops up the EDIT menu titled for the dipole.
    click(w->symbols.at(3), Qt::RightButton);
    EXPECT_TRUE(model.replaceMode);
    EXPECT_EQ(model.selectedDipole, 3);
    EXPECT_FALSE(model.symbolArmed);
    EXPECT_EQ(doneHidden, 1);
    EXPECT_TRUE(windows->editMenu()->isVisible());
    EXPECT_EQ(windows->editAction("fordipole")->text(), QStringLiteral("For Dipole  3"));
    EXPECT_FALSE(windows->editAction("fordipole")->isEnabled());
    // A series capacitor between two shunt tanks offers Split and Split Capacitor. The tanks are
    // no Norton partners of a series capacitor, so Norton stays off.
    const std::map<std::string, bool> enabled = {
        {"split", true},  {"splitC", true},  {"transform", false}, {"ungroup", false},
        {"group", false}, {"swap", false},   {"auto", false},      {"norton", false},
        {"equamp", false}, {"insertdipoles", true}};
    for (const auto& [name, on] : enabled) EXPECT_EQ(windows->editAction(name)->isEnabled(), on) << name;

    windows->editMenu()->hide();
    // The tank at position 2 stands at an end of the ladder, so Transform, Ungroup and
    // Auto-transformer are on and Split Capacitor is off.
    click(w->symbols.at(2));  // the tank at position 2
    EXPECT_EQ(model.selectedDipole, 2);
    EXPECT_TRUE(windows->editAction("transform")->isEnabled());
    EXPECT_TRUE(windows->editAction("ungroup")->isEnabled());
    EXPECT_TRUE(windows->editAction("auto")->isEnabled());
    EXPECT_FALSE(windows->editAction("splitC")->isEnabled());

    // During an entry the capacitor offers no split, whatever an earlier
    // click left enabled.
    windows->editMenu()->hide();
    click(w->symbols.at(3));
    // Outside an entry the capacitor offers Split Capacitor again; setting enteringDesign turns it
    // off, together with Split.
    EXPECT_TRUE(windows->editAction("splitC")->isEnabled());
    windows->editMenu()->hide();
    model.enteringDesign = true;
    click(w->symbols.at(3));
    EXPECT_FALSE(windows->editAction("splitC")->isEnabled());
    EXPECT_FALSE(windows->editAction("split")->isEnabled());
    model.enteringDesign = false;
}

TEST_F(SchematicWindowTest, NortonFlagsAreStoredForTheNortonCommand) {
    // A series capacitor between two shunt capacitors can take a Norton transform both up and
    // down; the click stores both flags in the windows' state.
    testing::setCodes(model, 0, {dtSeriesR, dtShuntC, dtSeriesC, dtShuntC, dtSeriesShort, dtShuntR});
    model.spec[0].userTitle = "T";
    model.lastFilterIndex = 0;
    model.currentFilter = 0;
    windows->drawSchematic();
    click(windows->existing(0)->symbols.at(3));
    EXPECT_TRUE(windows->state.nortonUpPossible);
    EXPECT_TRUE(windows->state.nortonDownPossible);
    EXPECT_TRUE(windows->editAction("norton")->isEnabled());
}

TEST_F(SchematicWindowTest, ReleaseWithoutPressOrWithTwoDesignsSelectsNothing) {
    showDesign();
    SchematicWindow* w = windows->existing(0);
    // A lone release never arms the symbol, so nothing is selected and no menu appears.
    QTest::mouseRelease(w->symbols.at(3), Qt::LeftButton);
    EXPECT_FALSE(model.replaceMode);
    EXPECT_FALSE(windows->editMenu()->isVisible());

    // With lastFilterIndex 1 two designs are loaded, and a click on a symbol selects nothing.
    model.lastFilterIndex = 1;
    click(w->symbols.at(3));
    EXPECT_FALSE(model.replaceMode);
    EXPECT_FALSE(model.symbolArmed);
    EXPECT_FALSE(windows->editMenu()->isVisible());
}

TEST_F(SchematicWindowTest, BackgroundClickInReplaceModeHidesThePickers) {
    showDesign();
    int hidden = 0, analyze = 0;
    windows->hooks.hidePickers = [&] { ++hidden; };
    windows->hooks.popupAnalyzeMenu = [&](const QPoint&) { ++analyze; };
    SchematicCanvas* canvas = windows->existing(0)->canvas();
    // A left click on the background hides the pickers only in replace mode with a current dipole;
    // a right click pops up the Analyze menu instead.
    click(canvas);
    EXPECT_EQ(hidden, 0);
    model.replaceMode = true;
    model.currentDipole = 3;
    click(canvas);
    EXPECT_EQ(hidden, 1);
    click(canvas, Qt::RightButton);
    EXPECT_EQ(analyze, 1);
}

// ---- closing

TEST_F(SchematicWindowTest, ClosingWithUnsavedWorkAsks) {
    struct Case {
        std::string name;
        std::deque<Answer> answers;
        bool saveSucceeds;
        bool reset;
        int saves;
    };
    // Each case redraws the design unsaved and closes its window. A reset happens after No, or
    // after Yes followed by a save that succeeds; a cancelled save or Cancel keeps the window
    // shown and the print entry on.
    const std::vector<Case> cases = {
        {"Cancel keeps everything", {Answer::Cancel}, true, false, 0},
        {"Yes then a cancelled save keeps everything", {Answer::Yes}, false, false, 1},
        {"Yes then a save resets", {Answer::Yes}, true, true, 1},
        {"No resets without saving", {Answer::No}, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resets = saves = 0;
        box.shown.clear();
        box.answers = c.answers;
        saveSucceeds = c.saveSucceeds;
        showDesign();
        SchematicWindow* w = windows->existing(0);
        printSchematic = true;
        w->close();
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(box.shown[0].text, "Do you want to save this design before closing?");
        EXPECT_EQ(box.shown[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(box.shown[0].icon, BoxIcon::None);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(resets, c.reset ? 1 : 0);
        EXPECT_EQ(w->isVisible(), !c.reset);
        EXPECT_EQ(printSchematic, !c.reset);
        // Whatever the answer, the window object stays in place for slot 0.
        EXPECT_EQ(windows->existing(0), w);
        if (c.reset) {
            // After a reset the help line points to File Open.
            EXPECT_EQ(helpLines.back()[0], "Use [File  Open]  to load an existing schematic file from disk.");
        }
    }
}

TEST_F(SchematicWindowTest, ClosingASavedDesignAsksNothing) {
    showDesign();
    // A saved design closes without a question and resets the program.
    model.designSaved = true;
    windows->existing(0)->close();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(windows->existing(0)->isVisible());
}

TEST_F(SchematicWindowTest, ClosingTheSecondWindowDropsOnlyTheSecondDesign) {
    showDesign();
    testing::chebyshevHighPass(model, 1);
    model.lastFilterIndex = 1;
    model.currentFilter = 1;
    windows->drawSchematic();
    // another command made slot 0 current again; closing acts on the
    // window closed
    model.currentFilter = 0;
    windows->existing(1)->close();
    // Closing the second design asks nothing and resets nothing. Both indexes return to slot 0,
    // and the slot 1 window is hidden and emptied, while slot 0 keeps its eight pictures.
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(model.lastFilterIndex, 0);
    EXPECT_EQ(model.currentFilter, 0);
    EXPECT_FALSE(windows->existing(1)->isVisible());
    EXPECT_TRUE(windows->existing(1)->symbols.empty());
    EXPECT_TRUE(windows->existing(0)->isVisible());
    EXPECT_EQ(windows->existing(0)->symbols.size(), 8u);
}

TEST_F(SchematicWindowTest, ClosingTheFirstWindowWhileTheSecondIsCurrentAsksAboutTheFirst) {
    showDesign();
    testing::chebyshevHighPass(model, 1);
    model.lastFilterIndex = 1;
    model.currentFilter = 1;
    windows->drawSchematic();
    // Closing the slot 0 window asks about the first design even while slot 1 is current; Cancel
    // keeps everything.
    box.answers = {Answer::Cancel};
    windows->existing(0)->close();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(model.lastFilterIndex, 1);
    EXPECT_TRUE(windows->existing(0)->isVisible());
    EXPECT_TRUE(windows->existing(1)->isVisible());
    box.answers = {Answer::No};
    // No resets the program, which hides both windows.
    windows->existing(0)->close();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(windows->existing(0)->isVisible());
    EXPECT_FALSE(windows->existing(1)->isVisible());
}

TEST_F(SchematicWindowTest, NarrowWindowHalvesThePictures) {
    // In a 500-wide area the window is narrower than 600, and the pictures drop to half size, 32
    // wide.
    mdi.resize(500, 600);
    showDesign();
    SchematicWindow* w = windows->existing(0);
    EXPECT_LT(w->width(), 600);
    EXPECT_EQ(w->symbolWidth, 32);
    EXPECT_EQ(w->symbols.at(2)->width(), 32);
}

TEST_F(SchematicWindowTest, OptionsChooseWhatIsShown) {
    showDesign(testing::chebyshevHighPass);
    EXPECT_EQ(findText(0, "F(L4C3)="), nullptr);
    model.options.showTuning = true;
    windows->drawSchematic();
    EXPECT_NE(findText(0, "F(L4C3)="), nullptr);
    // With the parts list and parameters off, only the dipole labels and the title line are drawn.
    model.options.partsList = false;
    model.options.showParameters = false;
    windows->drawSchematic();
    // only the labels and the title line remain
    for (const auto& t : texts(0))
        EXPECT_TRUE(t.rfind("dipole", 0) == 0 || t == "HP Schematic") << t;
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// Renders a designed low-pass; with FILTER_SCREENSHOT set the picture is
// also written to that file for a look by eye.
TEST_F(SchematicWindowTest, LowPassRendersToAPicture) {
    model.options.showTuning = true;
    showDesign(testing::ellipticLowPass);
    SchematicWindow* w = windows->existing(0);
    mdi.setActiveSubWindow(w);
    QApplication::processEvents();
    const QImage image = mdi.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // Counts strongly red pixels (red above 200, green and blue below 80) and strongly blue pixels
    // on the same thresholds; both must appear.
    int red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            blue += c.blue() > 200 && c.red() < 80 && c.green() < 80;
        }
    EXPECT_GT(red, 0);   // the spread lines
    EXPECT_GT(blue, 0);  // the tuning lines
    // The picture is saved only when FILTER_SCREENSHOT is set.
    const QByteArray path = qgetenv("FILTER_SCREENSHOT");
    if (!path.isEmpty()) {
        EXPECT_TRUE(image.save(QString::fromLocal8Bit(path)));
    }
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

TEST_F(SchematicWindowTest, LongLadderScrollsInsteadOfBeingCutOff) {
    // Source, 15 shunt C and series L pairs, and a load make 1 + 30 + 1 = 32 positions.
    std::vector<int> codes = {dtSeriesR};
    for (int k = 0; k < 15; ++k) {
        codes.push_back(dtShuntC);
        codes.push_back(dtSeriesL);
    }
    codes.push_back(dtShuntR);  // 32 positions
    testing::setCodes(model, 0, codes);
    model.spec[0].userTitle = "Long";
    model.lastFilterIndex = 0;
    model.currentFilter = 0;
    mdi.resize(900, 700);
    windows->drawSchematic();
    SchematicWindow* w = windows->existing(0);
    ASSERT_EQ(w->symbols.size(), 32u);
    const QRect last = w->symbols.at(32)->geometry();
    // The canvas's minimum width covers the last picture and exceeds the window, so the scroll
    // area scrolls instead of cutting the ladder off.
    EXPECT_GE(w->canvas()->minimumWidth(), last.right());
    EXPECT_GT(w->canvas()->minimumWidth(), w->width());
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// A parameter line too long for the window brings a horizontal scroll bar;
// the title line at the bottom stays above it, and in a window wide enough
// it keeps its place.
TEST_F(SchematicWindowTest, TitleLineStaysClearOfTheHorizontalScrollBar) {
    const struct {
        double cutoff;  // rad/s
        bool scrolls;
    } cases[] = {{testing::kW1MHz, false}, {testing::kW1MHz * 1e150, true}};
    for (const auto& c : cases) {
        testing::butterworthLowPass(model, 0);
        model.spec[0].edge1 = c.cutoff;
        model.spec[0].edge2 = 3 * c.cutoff;
        model.lastFilterIndex = 0;
        model.currentFilter = 0;
        windows->drawSchematic();
        QApplication::processEvents();
        SchematicWindow* w = windows->existing(0);
        auto* area = qobject_cast<QScrollArea*>(w->widget());
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->horizontalScrollBar()->isVisible(), c.scrolls);
        const PlacedText* title = findText(0, "LP1 Schematic");
        ASSERT_NE(title, nullptr);
        // The bottom of the title is its y plus the height of the bold font, and it must lie
        // inside the viewport above any scroll bar.
        const double bottom = title->y + QFontMetricsF(w->canvas()->textFont(true)).height();
        EXPECT_LE(bottom, area->viewport()->height()) << c.scrolls;
        if (!c.scrolls) {
            // Without scrolling, the title keeps its usual place 50 pixels above the window's
            // bottom edge.
            EXPECT_EQ(title->y, w->height() - 50);
        }
    }
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// A window too short for the parts list under its pictures (as after Tile
// Horizontal) still lays the list out in columns of a few lines, none over
// another, and scrolls to them; the title line follows the list.  A tall
// window keeps its columns as they were.
TEST_F(SchematicWindowTest, ShortWindowGivesAReadablePartsList) {
    showDesign(testing::bandPass7);
    SchematicWindow* w = windows->existing(0);
    const int tallHeight = w->height();
    windows->drawSchematic();
    const std::vector<PlacedText> tall = w->canvas()->texts();
    w->resize(w->width(), 260);
    windows->drawSchematic();
    QApplication::processEvents();
    SchematicCanvas* canvas = w->canvas();
    const int textTop = w->columns.textTop;
    // At 260 high the text area starts below 160, so the parts list cannot sit under the pictures
    // in one block.
    ASSERT_LT(260 - 100, textTop);  // no line would fit under the pictures
    std::vector<QRectF> boxes;
    const PlacedText* title = nullptr;
    for (const PlacedText& t : canvas->texts()) {
        if (t.text == "BP7 Schematic") {
            title = &t;
            continue;
        }
        // Texts above textTop are the dipole labels and are left out of the overlap check.
        if (t.y < textTop) continue;  // the dipole labels
        const QFontMetricsF fm(canvas->textFont(t.bold));
        boxes.emplace_back(t.x, t.y, fm.horizontalAdvance(QString::fromStdString(t.text)), fm.height());
    }
    ASSERT_GT(boxes.size(), 20u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].adjusted(0, 0, 0, -1).intersects(boxes[j].adjusted(0, 0, 0, -1)))
                << i << " " << j << " at " << boxes[i].x() << "," << boxes[i].y() << " and " << boxes[j].x() << "," << boxes[j].y();
        EXPECT_LE(boxes[i].right(), canvas->minimumWidth());
        EXPECT_LE(boxes[i].bottom(), canvas->minimumHeight());
    }
    // Lines share columns rather than stand side by side.
    std::map<double, int> perColumn;
    for (const QRectF& b : boxes) ++perColumn[b.x()];
    // At least two lines per column on average shows that lines are stacked in columns rather than
    // spread side by side.
    EXPECT_LE(perColumn.size() * 2, boxes.size());
    ASSERT_NE(title, nullptr);
    for (const QRectF& b : boxes) EXPECT_GE(title->y, b.bottom());
    auto* area = qobject_cast<QScrollArea*>(w->widget());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());

    // Back at its height: the same texts at the same places as before.
    w->resize(w->width(), tallHeight);
    windows->drawSchematic();
    ASSERT_EQ(tall.size(), canvas->texts().size());
    for (std::size_t i = 0; i < tall.size(); ++i) {
        EXPECT_EQ(canvas->texts()[i].x, tall[i].x) << tall[i].text;
        EXPECT_EQ(canvas->texts()[i].y, tall[i].y) << tall[i].text;
    }
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// A parts list that ends with a crystal leaves the window's text colour
// magenta; after the workspace reset the next design's dipole labels are in
// the window's own dark grey again.
TEST_F(SchematicWindowTest, WorkspaceResetForgetsTheLastTextColour) {
    testing::setCodes(model, 0, {dtSeriesR, dtShuntC, dtSeriesCrystal});
    model.dipole(0, 1).dipoleR = 50;
    model.dipole(0, 2).dipoleC = 100e-12;
    model.spec[0].userTitle = "Entered";
    model.lastFilterIndex = 0;
    model.currentFilter = 0;
    windows->drawSchematic();
    ASSERT_EQ(windows->existing(0)->penColour, colours::magenta);
    windows->hooks.newFilter();
    showDesign();
    SchematicWindow* w = windows->existing(0);
    const PlacedText* label = findText(0, dipoleLabel(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->colour, colours::darkGrey);
    EXPECT_FALSE(label->bold);
    EXPECT_NE(w->penColour, colours::magenta);
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// Where everything of a window's drawing stands, as comparable lines.
std::vector<std::string> drawnLayout(const SchematicWindow& w) {
    // Describes the picture size, every picture, junction, transformer, the return line, each text
    // and the canvas's minimum size as lines that compare equal only when the layouts match.
    std::vector<std::string> out;
    auto rect = [](const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
               "x" + std::to_string(r.height());
    };
    out.push_back("picture size " + std::to_string(w.symbolWidth));
    for (const auto& [p, s] : w.symbols) out.push_back("symbol " + std::to_string(p) + " " + rect(s->geometry()));
    for (const QLabel* c : w.connections) out.push_back("junction " + rect(c->geometry()));
    for (const SymbolPicture* t : w.transformers) out.push_back("transformer " + rect(t->geometry()));
    if (const auto line = w.canvas()->returnLine())
        out.push_back("return line " + std::to_string(line->x1()) + " " + std::to_string(line->x2()) +
                      " at " + std::to_string(line->y1()));
    for (const PlacedText& t : w.canvas()->texts())
        out.push_back(t.text + " at " + std::to_string(t.x) + "," + std::to_string(t.y) +
                      (t.bold ? " bold" : ""));
    const QSize least = w.canvas()->minimumSize();
    out.push_back("scrolls to " + std::to_string(least.width()) + "x" + std::to_string(least.height()));
    return out;
}

// A window that is resized lays its drawing out again as a drawing at the
// new size does: picture size by the new width, the parts list in columns
// by the new height, the title line at the new bottom edge.
TEST_F(SchematicWindowTest, ResizeLaysTheDrawingOutAgain) {
    model.options.showTuning = true;
    showDesign(testing::bandPass7);
    // The second drawing starts from the drawing place, as all later drawings do, so later
    // comparisons are not affected by where the first drawing started.
    windows->drawSchematic();  // from the drawing place, as every later drawing
    SchematicWindow* w = windows->existing(0);
    const int tall = w->height();
    // Each size differs from the one before it, so each resize must change the layout, and a
    // drawing at the new size must give the same layout again.
    const QSize sizes[] = {{w->width(), 260}, {w->width(), tall}, {400, tall}, {256, 330},
                           {900, 420}, {1100, 800}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        const std::vector<std::string> before = drawnLayout(*w);
        w->resize(size);
        QApplication::processEvents();
        const std::vector<std::string> resized = drawnLayout(*w);
        EXPECT_NE(resized, before);
        windows->drawSchematic();
        QApplication::processEvents();
        EXPECT_EQ(resized, drawnLayout(*w));
    }
    // Half-size pictures in the narrow window, full size again when wide.
    w->resize(400, tall);
    QApplication::processEvents();
    EXPECT_EQ(w->symbolWidth, 32);
    EXPECT_EQ(w->symbols.at(2)->width(), 32);
    w->resize(800, tall);
    QApplication::processEvents();
    EXPECT_EQ(w->symbols.at(2)->width(), 64);
}

// In a narrow window the title line is part of the drawing to its end: the
// window scrolls to it (and a print of the drawing holds it).
TEST_F(SchematicWindowTest, NarrowWindowKeepsTheWholeTitleLine) {
    testing::butterworthLowPass(model, 0);
    model.spec[0].userTitle = "A fifth order Butterworth low-pass filter for the 40 metre band";
    model.lastFilterIndex = 0;
    model.currentFilter = 0;
    windows->drawSchematic();
    SchematicWindow* w = windows->existing(0);
    for (const int width : {256, 420, 1000}) {
        SCOPED_TRACE(width);
        w->resize(width, 600);
        QApplication::processEvents();
        const std::string text = model.spec[0].userTitle.toString() + " Schematic";
        const PlacedText* title = findText(0, text);
        ASSERT_NE(title, nullptr);
        // The title's right edge is its x plus its advance in the bold font; it must fit both the
        // canvas's minimum width and its actual width, so the window scrolls to the end of the
        // line.
        const double right =
            title->x + QFontMetricsF(w->canvas()->textFont(true)).horizontalAdvance(QString::fromStdString(text));
        EXPECT_LE(right, w->canvas()->minimumWidth());
        EXPECT_LE(right, w->canvas()->width());
        for (const auto& [p, s] : w->symbols) EXPECT_LE(s->geometry().right(), w->canvas()->width()) << p;
        auto* area = qobject_cast<QScrollArea*>(w->widget());
        ASSERT_NE(area, nullptr);
        const double bottom = title->y + QFontMetricsF(w->canvas()->textFont(true)).height();
        EXPECT_LE(bottom, area->viewport()->height());
    }
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// The dipole labels read true at every window width, and so in the print of
// the drawing: each the text of its own position, whole, touching no other
// label and not cut at the drawing's left edge; half-size pictures bring a
// smaller font for them.
TEST_F(SchematicWindowTest, DipoleLabelsStayApartAtEveryWidth) {
    struct Case {
        const char* name;
        void (*build)(CircuitModel&, int);
    };
    const Case cases[] = {{"low-pass", testing::butterworthLowPass},
                          {"band-pass", testing::bandPass7},
                          {"crystal ladder", testing::crystalLadder},
                          {"entered circuit", testing::enteredDesign}};
    for (const Case& c : cases) {
        showDesign(c.build);
        SchematicWindow* w = windows->existing(0);
        // One label is expected for each of the design's positions.
        const int n = model.count(0);
        for (const int width : {1000, 600, 599, 400, 256}) {
            SCOPED_TRACE(::testing::Message() << c.name << " " << width);
            w->resize(width, 600);
            QApplication::processEvents();
            SchematicCanvas* canvas = w->canvas();
            std::vector<std::pair<PlacedText, QRectF>> labels;
            for (const PlacedText& t : canvas->texts())
                if (t.text.rfind("dipole ", 0) == 0) labels.emplace_back(t, canvas->textRect(t));
            ASSERT_EQ(static_cast<int>(labels.size()), n);
            for (int p = 1; p <= n; ++p)
                EXPECT_EQ(labels[static_cast<std::size_t>(p - 1)].first.text, dipoleLabel(p));
            for (const auto& [t, r] : labels) {
                EXPECT_EQ(t.size, labels.front().first.size) << "one font for all labels";
                EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(canvas->size())).contains(r)) << t.text;
            }
            for (std::size_t i = 0; i < labels.size(); ++i)
                for (std::size_t j = 0; j < i; ++j) {
                    const QRectF& a = labels[i].second;
                    const QRectF& b = labels[j].second;
                    // Two labels overlap only when their vertical spans overlap and neither lies
                    // wholly to the left of the other.
                    const bool besideEachOther = a.top() < b.bottom() && b.top() < a.bottom();
                    EXPECT_TRUE(!besideEachOther || a.right() < b.left() || b.right() < a.left())
                        << labels[j].first.text << "|" << labels[i].first.text;
                }
            // With full-size pictures the labels are expected at size 1.
            if (w->symbolWidth == 64) {
                EXPECT_EQ(labels.front().first.size, 1);
            }
        }
    }
}

}  // namespace
}  // namespace filter
