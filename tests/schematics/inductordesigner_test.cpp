// The inductor design window without widgets: choices, turns, the OK
// checks and the stored winding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "schematics/inductordesigner.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::TempFolder;

// Wire i of the fixture table is AWG 10 + i with 10 + i turns per inch,
// so AWG 20 (index 10) has 20 turns per inch.
constexpr int kAwg20 = 10;
// Row indices into the core table written in SetUp: kNoAl's AL is "n/a", kFlat's dimension is 0,
// and kT12 has the smallest dimension with AL 20.
constexpr int kT50 = 0, kFT37 = 1, kNoAl = 2, kFlat = 3, kT12 = 4;

// Each test gets a fresh temporary folder with tables/Forms.txt and tables/awg.txt, plus a model
// whose filter 0 has six dipoles; the member designer reads the tables only when load() is called
// through open().
class InductorDesignerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // std::ofstream does not create folders, so tables must exist before the files are written
        // into it.
        std::filesystem::create_directory(dir.file("tables"));
        // The first line is the row count; each row is name, dimension in inches, AL and usable
        // range in MHz. The count is checked against the rows actually read.
        writeForms("5\n"
                   "\"T-50-2\",0.303,49,\"0.25-10\"\n"
                   "\"FT-37-43\",0.187,420,\"0.01-1\"\n"
                   "\"T-99-0\",0.5,\"n/a\",\"1-2\"\n"
                   "\"T-0-2\",0,49,\"1-2\"\n"
                   "\"T-12-2\",0.058,20,\"0.25-10\"\n");
        std::string wires;
        // Gauges 10 through 40 give 31 rows of gauge,turns-per-inch, so row i is AWG 10 + i at 10
        // + i turns per inch.
        for (int g = 10; g <= 40; ++g) wires += std::to_string(g) + "," + std::to_string(g) + "\n";
        std::ofstream(dir.file("tables/awg.txt")) << wires;

        model.programFolder = dir.path();
        model.lastFilterIndex = 0;
        model.currentFilter = 0;
        // Only positions 2 and 3 reach the inductor list: 2 has L, 3 has L and La, and position 5
        // has L but type 28 is never wound.
        const int codes[] = {1, 32, 18, 38, 28, 31};
        for (int p = 1; p <= 6; ++p) model.dipole(0, p).dipoleTypeCode = static_cast<int16_t>(codes[p - 1]);
        model.dipole(0, 2).dipoleL = 1e-6;
        model.dipole(0, 3).dipoleL = 4.7e-6;
        model.dipole(0, 3).dipoleLa = 100e-6;
        model.dipole(0, 5).dipoleL = 1e-6;   // equalizer: never wound
        model.spec[0].dipoleCount = 6;
    }
    void writeForms(const std::string& text) { std::ofstream(dir.file("tables/Forms.txt")) << text; }
    InductorDesigner& open() {
        designer.load();
        return designer;
    }
    // "L 2" at 0, "L 3" at 1, "La 3" at 2
    static constexpr int kL2 = 0, kL3 = 1, kLa3 = 2;

    TempFolder dir;
    CircuitModel model;
    ScriptedMessageBox box;
    std::vector<std::array<std::string, 4>> helpLines;
    int redraws = 0;
    // Members are built in declaration order, so the model, box and counters captured here already
    // exist when the designer is constructed.
    InductorDesigner designer{model, box,
                              {[this](const auto& h) { helpLines.push_back(h); },
                               [this] { ++redraws; }}};
};

TEST_F(InductorDesignerTest, OpensInToroidModeWithTheListsFilled) {
    auto& d = open();
    ASSERT_EQ(helpLines.size(), 1u);
    EXPECT_EQ(helpLines[0][0], "For each inductor (column 1) select toroid or airwound form, form "
                               "type or diameter, and wire size.");
    EXPECT_EQ(helpLines[0][3], "If you like that result click OK. When all inductors have been "
                               "designed click done.");
    EXPECT_FALSE(d.airWoundMode());
    // The designer opens in toroid mode, so the form list holds the core names in file order.
    EXPECT_EQ(d.formHeading(), "Coil Form (Tannix)");
    EXPECT_EQ(d.resultCaption(), "Usable Freq Range");
    EXPECT_EQ(d.formList(),
              (std::vector<std::string>{"T-50-2", "FT-37-43", "T-99-0", "T-0-2", "T-12-2"}));
    EXPECT_EQ(d.wireList().size(), 31u);
    EXPECT_EQ(d.inductorList(), (std::vector<std::string>{"L 2", "L 3", "La 3"}));
    // OK stays disabled until a form, a wire and an inductor are all chosen.
    EXPECT_FALSE(d.okEnabled());
    EXPECT_EQ(d.note(), InductorDesigner::kAdvice);
}

TEST_F(InductorDesignerTest, TurnsAppearWithTheThirdChoiceInAnyOrder) {
    using Step = void (InductorDesigner::*)(int);
    struct Choice {
        Step step;
        int index;
    };
    std::vector<Choice> choices = {{&InductorDesigner::selectForm, kT50},
                                   {&InductorDesigner::selectWire, kAwg20},
                                   {&InductorDesigner::selectInductor, kL2}};
    // next_permutation must start from the lowest arrangement under the same comparison, so the
    // choices are sorted by index first and each distinct order by index is then visited once.
    std::sort(choices.begin(), choices.end(), [](auto a, auto b) { return a.index < b.index; });
    do {
        // A new designer for each order, so no selection carries over from the previous pass.
        InductorDesigner d(model, box);
        d.load();
        for (std::size_t i = 0; i < choices.size(); ++i) {
            EXPECT_FALSE(d.okEnabled());
            (d.*choices[i].step)(choices[i].index);
        }
        EXPECT_TRUE(d.okEnabled());
        // 100 × √(1 uH / 49 uH)
        EXPECT_NEAR(d.designTurns(), 100 * std::sqrt(1.0 / 49), 1e-9);
        EXPECT_EQ(d.resultCaption(), "Number of turns for L 2");
        // 100 × √(1/49) = 14.286 is shown to one decimal.
        EXPECT_EQ(d.result(), "14.3");
    } while (std::next_permutation(choices.begin(), choices.end(),
                                   [](auto a, auto b) { return a.index < b.index; }));
}

// Until all three are chosen, a chosen core shows its usable range with MHz appended. Once all
// three are chosen, the caption switches to the turns, and any later choice recomputes them.
TEST_F(InductorDesignerTest, CoreRangeShowsUntilAllThreeAreChosen) {
    auto& d = open();
    d.selectForm(kFT37);
    EXPECT_EQ(d.resultCaption(), "Usable freq range");
    EXPECT_EQ(d.result(), "0.01-1MHz");
    d.selectInductor(kLa3);
    EXPECT_EQ(d.result(), "0.01-1MHz");
    d.selectWire(kAwg20);
    EXPECT_EQ(d.resultCaption(), "Number of turns for La 3");
    EXPECT_EQ(d.result(), "15.4");   // 1000 × √(1000 × 100e-6 / 420)
    d.selectForm(kT50);              // a new core shows its turns at once
    // 100 uH La on T-50-2: 100 × √(100 / 49) = 142.86.
    EXPECT_EQ(d.result(), "142.9");
    d.selectInductor(kL3);
    EXPECT_EQ(d.result(), "31.");    // 100 × √(4.7 / 49) = 30.97
}

// In air-wound mode the form list holds the 37 diameters and the turns come from airWoundTurns for
// the chosen diameter, wire pitch and inductance.
TEST_F(InductorDesignerTest, AirWoundTurnsFollowDiameterAndWire) {
    auto& d = open();
    d.toggleMode();
    EXPECT_TRUE(d.airWoundMode());
    EXPECT_EQ(d.formHeading(), "Coil Diameter in inches");
    ASSERT_EQ(d.formList().size(), 37u);
    d.selectInductor(kL2);
    d.selectWire(kAwg20);
    d.selectForm(16);   // .500
    // In air-wound mode the chosen form is recorded as "air", with the diameter kept separately.
    EXPECT_EQ(d.chosenForm(), "air");
    EXPECT_DOUBLE_EQ(d.chosenDiameter(), 0.5);
    EXPECT_EQ(d.result(), "15.5");   // worked example: pitch 2, 1.5 inch
    EXPECT_EQ(d.windingPitch(), 2);
    EXPECT_DOUBLE_EQ(d.memory().windingLength, 1.5);
    // Only the wire changes, so the turns are recomputed at 30 turns per inch for the same 0.5
    // inch form and 1 uH.
    d.selectWire(kAwg20 + 10);       // 30 turns per inch: only the wire changes
    const AirWinding w = airWoundTurns(0.5, 30, 1e-6);
    EXPECT_DOUBLE_EQ(d.designTurns(), w.turns);
    EXPECT_EQ(d.windingPitch(), w.pitch);
}

TEST_F(InductorDesignerTest, OkStoresTheWindingInTheCoilFields) {
    auto& d = open();
    d.selectForm(kT50);
    d.selectWire(30);   // AWG 40: 31 turns fill 0.77 of the 0.95 inch inside
    d.selectInductor(kL3);
    d.ok();
    // No warning is shown: 31 turns fit on the core and are not too few, so OK stores the winding
    // without asking.
    EXPECT_TRUE(box.shown.empty());
    const DipoleRecord& r = model.dipole(0, 3);
    EXPECT_EQ(r.coilForm, "T-50-2");
    EXPECT_DOUBLE_EQ(r.coilDiameter, 0.303);
    EXPECT_DOUBLE_EQ(r.coilAwg, 40);
    EXPECT_DOUBLE_EQ(r.coilTurns, 100 * std::sqrt(4.7 / 49));   // not rounded
    EXPECT_EQ(r.coilFormA, "");
    // OK marks the design saved but does not call the redraw callback; only done() does.
    EXPECT_TRUE(model.designSaved);
    EXPECT_EQ(redraws, 0);

    // The La coil of the same dipole, air-wound close on a 1 inch form.
    d.toggleMode();
    d.selectWire(kAwg20);
    // Index 36 is the 1.000 inch form; pitch 1 means the coil is close-wound.
    d.selectForm(36);
    d.selectInductor(kLa3);
    EXPECT_EQ(d.windingPitch(), 1);
    d.ok();
    EXPECT_EQ(r.coilFormA, "air");
    EXPECT_DOUBLE_EQ(r.coilDiameterA, 1.0);
    EXPECT_DOUBLE_EQ(r.coilTurnsA, d.designTurns());
    EXPECT_LT(r.coilLengthA, 0);   // close-wound: minus its length
    EXPECT_DOUBLE_EQ(r.coilLengthA, -d.memory().windingLength);
    EXPECT_EQ(r.coilForm, "T-50-2");   // the L coil keeps its winding
}

// At pitch 2 the winding is space-wound, so its 1.5 inch length is stored as a plain positive
// value.
TEST_F(InductorDesignerTest, SpaceWoundLengthIsStoredPositive) {
    auto& d = open();
    d.toggleMode();
    d.selectForm(16);
    d.selectWire(kAwg20);
    d.selectInductor(kL2);
    d.ok();
    EXPECT_DOUBLE_EQ(model.dipole(0, 2).coilLength, 1.5);
    EXPECT_DOUBLE_EQ(model.dipole(0, 2).coilTurns, 15.5);
}

TEST_F(InductorDesignerTest, OkChecksWarnAndCancelStoresNothing) {
    struct Case {
        const char* name;
        bool air;
        int form, wire, inductor;
        std::string text;
    };
    const Case cases[] = {
        {"too long", true, 0, kAwg20, kL3,
         "Coil is getting too long.\nUse a larger diameter form\nor try using a toroid form"},
        {"no room", false, kT12, 0, kLa3,   // 223.6 turns of AWG 10 on a 0.058 inch hole
         "Cannot get 223.6 turns awg 10 on a T-12-2 form.\nSuggest using larger form or smaller wire."},
        {"few turns", false, kFT37, kAwg20, kL2,
         "Coil has very few turns.\nSuggest using airwound coil\nor lower permeability core."},
    };
    // Worked numbers: "too long" is 4.7 uH on the .100 inch air form; "no room" is 100 × √(100/20)
    // = 223.6 turns at 10 per inch on T-12-2; "few turns" is 1 uH on FT-37-43, √(1000/420) ≈ 1.5
    // turns.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model is shared across cases and an earlier case's OK stores a form, so both coil
        // fields are cleared first; otherwise the Cancel check could see an old value.
        for (int p : {2, 3}) {
            model.dipole(0, p).coilForm.clear();
            model.dipole(0, p).coilFormA.clear();
        }
        InductorDesigner d(model, box);
        d.load();
        if (c.air) d.toggleMode();
        d.selectForm(c.form);
        d.selectWire(c.wire);
        d.selectInductor(c.inductor);
        // The scripted box answers Cancel first, so the warning is shown and nothing is stored.
        // The second ok() answers Ok, and the same winding is then stored despite the warning.
        box.shown.clear();
        box.answers = {Answer::Cancel};
        d.ok();
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "Inductor Design Error");
        EXPECT_EQ(box.shown[0].text, c.text);
        EXPECT_EQ(box.shown[0].buttons, Buttons::OkCancel);
        // kL2 is dipole 2; kL3 and kLa3 are both dipole 3, the La coil using the A fields.
        const DipoleRecord& r = model.dipole(0, c.inductor == kL2 ? 2 : 3);
        EXPECT_EQ(c.inductor == kLa3 ? r.coilFormA : r.coilForm, "");
        box.answers = {Answer::Ok};
        d.ok();
        EXPECT_EQ(c.inductor == kLa3 ? r.coilFormA : r.coilForm, d.chosenForm());
    }
}

// With a zero dimension the room check is skipped, so 143 turns of the thickest wire are stored
// without a warning.
TEST_F(InductorDesignerTest, CoreWithoutDimensionNeverWarnsOfRoom) {
    auto& d = open();
    d.selectForm(kFlat);
    d.selectWire(0);
    d.selectInductor(kLa3);   // 143 turns of AWG 10
    d.ok();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(model.dipole(0, 3).coilFormA, "T-0-2");
}

// Half a turn gives more than 14 nH on a 1 inch form: the search ends on
// one turn and the window says the form is too large.
TEST_F(InductorDesignerTest, FormTooLargeIsSaid) {
    model.dipole(0, 2).dipoleL = 14e-9;
    auto& d = open();
    d.toggleMode();
    d.selectForm(36);
    d.selectWire(kAwg20);
    d.selectInductor(kL2);
    EXPECT_EQ(d.result(), "1.");
    EXPECT_NE(d.note().find("The form is too large for L 2"), std::string::npos) << d.note();
    // Index 0 is the .100 inch form, on which one turn no longer exceeds 14 nH, so the note
    // returns to the advice text.
    d.selectForm(0);   // .100: a single turn of AWG 20 is small enough
    EXPECT_EQ(d.note(), InductorDesigner::kAdvice);
}

// A core whose AL is not a number disables OK and names the core in the note. The result falls
// back to its range, and ok() then stores nothing; choosing a valid core again restores both.
TEST_F(InductorDesignerTest, CoreWithoutAlComputesNothing) {
    auto& d = open();
    d.selectWire(kAwg20);
    d.selectInductor(kL2);
    d.selectForm(kT50);
    EXPECT_TRUE(d.okEnabled());
    d.selectForm(kNoAl);
    EXPECT_FALSE(d.okEnabled());
    EXPECT_NE(d.note().find("AL value of core T-99-0"), std::string::npos) << d.note();
    EXPECT_EQ(d.result(), "1-2MHz");
    d.ok();
    EXPECT_EQ(model.dipole(0, 2).coilForm, "");
    d.selectForm(kT50);
    EXPECT_TRUE(d.okEnabled());
    EXPECT_EQ(d.note(), InductorDesigner::kAdvice);
}

// Without Forms.txt the form list is empty and the note says so. Air-wound mode uses no core
// table, so there the note is the advice text and turns are still computed.
TEST_F(InductorDesignerTest, MissingOrMalformedTablesAreSaidAndAirWoundStillWorks) {
    std::filesystem::remove(dir.file("tables/Forms.txt"));
    auto& d = open();
    EXPECT_TRUE(d.formList().empty());
    EXPECT_NE(d.note().find("Cannot open the coil-form table"), std::string::npos) << d.note();
    d.toggleMode();
    EXPECT_EQ(d.note(), InductorDesigner::kAdvice);   // the core table is not used here
    d.selectForm(16);
    d.selectWire(kAwg20);
    d.selectInductor(kL2);
    EXPECT_EQ(d.result(), "15.5");

    // The core table is read again when switching back to toroid mode; a row count above the rows
    // present empties the list and the note reports both numbers.
    writeForms("4\n\"T-50-2\",0.303,49,\"0.25-10\"\n");   // read again on the way back
    d.toggleMode();
    EXPECT_TRUE(d.formList().empty());
    EXPECT_NE(d.note().find("names 4 cores but holds only 1"), std::string::npos) << d.note();

    // A one-row wire table is rejected on load, emptying the wire list.
    std::ofstream(dir.file("tables/awg.txt")) << "10,9\n";
    d.load();
    EXPECT_TRUE(d.wireList().empty());
    EXPECT_NE(d.note().find("Wire table"), std::string::npos) << d.note();
}

TEST_F(InductorDesignerTest, OkRefusesWhenTheDesignChanged) {
    struct Case {
        const char* name;
        std::function<void(CircuitModel&)> change;
    };
    const Case cases[] = {
        {"new value", [](CircuitModel& m) { m.dipole(0, 3).dipoleL = 5.6e-6; }},
        {"other type", [](CircuitModel& m) { m.dipole(0, 3).dipoleTypeCode = 3; }},
        {"fewer dipoles", [](CircuitModel& m) { m.spec[0].dipoleCount = 2; }},
        {"workspace reset", [](CircuitModel& m) { m.lastFilterIndex = -1; }},
    };
    // Before storing, ok() compares the model with the design the list was built from. Any of
    // these changes makes it refuse and store nothing, disable OK and clear the inductor choice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's change persists in the shared model, so SetUp runs again to restore the six
        // dipoles and rewrite the tables before the next case.
        SetUp();
        InductorDesigner d(model, box);
        d.load();
        d.selectForm(kT50);
        d.selectWire(kAwg20);
        d.selectInductor(kL3);
        c.change(model);
        box.shown.clear();
        d.ok();
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "Inductor Design Error");
        EXPECT_NE(box.shown[0].text.find("The design has changed"), std::string::npos);
        EXPECT_EQ(model.dipole(0, 3).coilForm, "");
        EXPECT_FALSE(d.okEnabled());
        EXPECT_EQ(d.inductorIndex(), -1);
    }
}

// designChanged rebuilds the inductor list from the model and clears the inductor choice. Type 34
// is windable, so L 4 joins the list, and no new help line is sent. With lastFilterIndex at -1 it
// returns false.
TEST_F(InductorDesignerTest, DesignChangeRebuildsOrCloses) {
    auto& d = open();
    d.selectInductor(kL2);
    model.dipole(0, 4).dipoleTypeCode = 34;
    model.dipole(0, 4).dipoleL = 2e-6;
    EXPECT_TRUE(d.designChanged());
    EXPECT_EQ(d.inductorList(), (std::vector<std::string>{"L 2", "L 3", "La 3", "L 4"}));
    EXPECT_EQ(d.inductorIndex(), -1);
    EXPECT_EQ(helpLines.size(), 1u);   // the edit's own help line stays
    model.lastFilterIndex = -1;
    EXPECT_FALSE(d.designChanged());
}

// The chosen core index and the chosen diameter index are remembered separately, so switching mode
// brings back the other list's choice. load() also restores the remembered core and wire, but not
// the inductor, so OK stays disabled.
TEST_F(InductorDesignerTest, SavedSelectionsComeBackOnReopen) {
    auto& d = open();
    d.selectForm(kFT37);
    d.selectWire(kAwg20);
    d.toggleMode();
    d.selectForm(4);   // .200
    d.toggleMode();
    EXPECT_EQ(d.formIndex(), kFT37);   // the core comes back
    EXPECT_EQ(d.memory().savedDiameterIndex, 4);

    d.load();
    EXPECT_EQ(d.formIndex(), kFT37);
    EXPECT_EQ(d.wireIndex(), kAwg20);
    EXPECT_EQ(d.chosenForm(), "FT-37-43");
    EXPECT_EQ(d.result(), "0.01-1MHz");
    EXPECT_FALSE(d.okEnabled());
    d.toggleMode();
    EXPECT_EQ(d.formIndex(), 4);
    EXPECT_DOUBLE_EQ(d.chosenDiameter(), 0.2);

    // The first entry of a list is not chosen again.
    d.selectForm(0);
    d.selectWire(0);
    d.toggleMode();
    d.selectForm(0);
    d.load();
    EXPECT_EQ(d.formIndex(), -1);
    EXPECT_EQ(d.wireIndex(), -1);
    EXPECT_EQ(d.chosenForm(), "");
}

// Switching mode recomputes nothing: the toroid result stays shown, and OK stores it with the core
// name.
TEST_F(InductorDesignerTest, ModeSwitchComputesNothingAndOkStoresTheLastResult) {
    auto& d = open();
    d.selectForm(kT50);
    d.selectWire(kAwg20);
    d.selectInductor(kL2);
    const double turns = d.designTurns();
    d.toggleMode();
    EXPECT_EQ(d.result(), "14.3");
    EXPECT_DOUBLE_EQ(d.designTurns(), turns);
    d.ok();
    EXPECT_EQ(model.dipole(0, 2).coilForm, "T-50-2");
    EXPECT_DOUBLE_EQ(model.dipole(0, 2).coilTurns, turns);
}

// done() clears designSaved and calls the redraw callback once.
TEST_F(InductorDesignerTest, DoneMarksTheDesignChangedAndRedraws) {
    auto& d = open();
    d.done();
    EXPECT_FALSE(model.designSaved);
    EXPECT_EQ(redraws, 1);
}

// load() strips a trailing "/designs" from the model's program folder in place, so the tables
// folder beside it is found.
TEST_F(InductorDesignerTest, ProgramFolderLosesATrailingDesignsFolder) {
    model.programFolder = dir.path() + "/designs";
    auto& d = open();
    EXPECT_EQ(model.programFolder, dir.path());
    EXPECT_EQ(d.formList().size(), 5u);
}

}  // namespace
}  // namespace filter
