// Group, Ungroup, Transform Dipole, Norton Transform and Auto Transformer as
// the user runs them from the EDIT pop-up, answered from a script: each
// accepted rework is one undo state that Undo takes back exactly, and a
// refusal or a cancel changes nothing and saves nothing, on a full undo
// stack too.
#include "editing/transformcommands.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>

#include "designs.h"
#include "editfixture.h"
#include "editing/editcommands.h"
#include "editing/enterdesign.h"
#include "editing/equivalents.h"
#include "model/undo.h"
#include "model/valuetext.h"
#include "support/ladder.h"

namespace filter {
namespace {

using testing::capRec;
using testing::coilRec;
using testing::designButterworth;
using testing::EditFixture;
using testing::rec;
using testing::resistorRec;
using testing::ScriptedPrompt;

// Writes the shortest text that reads back as exactly v, so an entry such as n plus 1e-13 keeps
// every digit the tolerance tests need.
std::string exactText(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

struct TransformCommands : EditFixture {
    // Fills every undo level, each with a different source R (50, 51, ...) so that the levels
    // differ, then puts 50 back. The tests below expect a depth of 7 afterwards and check that the
    // top level, index 6, is not overwritten.
    void fillUndoStack() {
        for (int i = 0; i < kUndoLevels; ++i) {
            m.dipole(0, 1).dipoleR = 50 + i;
            pushUndo(m, ui);
        }
        m.dipole(0, 1).dipoleR = 50;
    }
    // Returns the texts of the message boxes shown with this title, in the order they were shown.
    std::vector<std::string> titled(const std::string& title) const {
        std::vector<std::string> out;
        for (const auto& s : box.shown)
            if (s.title == title) out.push_back(s.text);
        return out;
    }
    // True if any recorded UI call redrew the schematic of filter 0.
    bool redrawn() const {
        for (const auto& c : ui.calls)
            if (c == "drawSchematic 0") return true;
        return false;
    }
    // The ladder's gain and input impedance are those of `before`.
    void expectSameResponse(const CircuitModel& before, double tolerance = 1e-9) {
        for (double w : testing::threeDecades(testing::kDesignW0)) {
            EXPECT_NEAR(testing::transducerGain(m, 0, w) / testing::transducerGain(before, 0, w), 1, tolerance) << w;
            EXPECT_LT(std::abs(testing::inputImpedance(m, 0, w) / testing::inputImpedance(before, 0, w) - 1.0),
                      tolerance)
                << w;
        }
    }
    // Undo gives back every record and the carried specification exactly.
    void expectUndoRestores(const CircuitModel& before) {
        // One undo must restore the count, every record up to the old count, the design impedance
        // and the depth.
        undo_Click(ctx);
        EXPECT_EQ(m.count(0), before.count(0));
        for (int q = 1; q <= before.count(0); ++q) EXPECT_EQ(m.dipole(0, q), before.dipole(0, q)) << q;
        EXPECT_EQ(m.spec[0].designImpedance.toDouble(), before.spec[0].designImpedance.toDouble());
        EXPECT_EQ(m.undoDepth, before.undoDepth);
    }
};

// ------------------------------------------------------------ Group, Ungroup

TEST_F(TransformCommands, GroupMergesAndSavesOneState) {
    // Series coils of 1 µH and 2 µH (code 2) sit on either side of the placeholder (code 38) at 4.
    // Grouping at 4 merges them into 3 µH at 3 and moves everything after it down two, so the load
    // (code 31) goes from 8 to 6.
    load({resistorRec(dtSeriesR, 50), capRec(33, 100e-12), coilRec(2, 1e-6), rec(38), coilRec(2, 2e-6),
          capRec(33, 100e-12), coilRec(2, 0.5e-6), resistorRec(31, 50)});
    const CircuitModel before = m;
    select(4);
    ASSERT_TRUE(editCommand(ctx, CommandId::Group));
    EXPECT_EQ(m.count(0), 6);
    EXPECT_EQ(m.dipole(0, 3).dipoleTypeCode, 2);
    EXPECT_NEAR(m.dipole(0, 3).dipoleL, 3e-6, 1e-20);
    EXPECT_EQ(m.dipole(0, 6).dipoleTypeCode, dtShuntR);
    EXPECT_EQ(m.undoDepth, 1);
    EXPECT_FALSE(m.replaceMode);
    EXPECT_EQ(ui.helpLine[0], "You have grouped two dipoles into a single dipole.");
    // Setting the help line is the last UI call recorded.
    EXPECT_EQ(ui.calls.back(), "setHelpLine");
    expectSameResponse(before);
    expectUndoRestores(before);
}

TEST_F(TransformCommands, GroupRefusalNamesTheDipoleAndKeepsEveryState) {
    // The placeholder at 2 sits right after the source; Group refuses it and names the position.
    load({resistorRec(dtSeriesR, 50), rec(38), coilRec(2, 1e-6), capRec(33, 100e-12), resistorRec(31, 50)});
    m.spec[0].dipoleCount = Variant::int16(5);
    fillUndoStack();
    const CircuitModel before = m;
    select(2);
    group_Click(ctx);
    ASSERT_EQ(titled("TRANSFORMATIONS").size(), 1u);
    EXPECT_EQ(titled("TRANSFORMATIONS")[0], "No transformation available for dipole 2.");
    // The refusal leaves the records, the full stack and its top level untouched. It keeps the
    // selection, so replaceMode stays true, and it does not redraw.
    EXPECT_EQ(m.dipoles, before.dipoles);
    EXPECT_EQ(m.undoDepth, 7);
    EXPECT_EQ(m.undoLevels[6].dipoles, before.undoLevels[6].dipoles);
    EXPECT_TRUE(m.replaceMode);
    EXPECT_FALSE(redrawn());
}

TEST_F(TransformCommands, GroupDropsAnOpenAndAShortWithAnUndoState) {
    // The short (6), open (38) and short (6) at 3..5 collapse to one short at 3, and the 50 pF
    // capacitor moves from 6 to 4. Two positions go and one undo state is saved.
    load({resistorRec(dtSeriesR, 50), capRec(33, 100e-12), rec(6), rec(38), rec(6), capRec(33, 50e-12),
          coilRec(2, 1e-6), resistorRec(31, 50)});
    const CircuitModel before = m;
    select(4);
    group_Click(ctx);
    EXPECT_EQ(m.count(0), 6);
    EXPECT_EQ(m.dipole(0, 3).dipoleTypeCode, 6);
    EXPECT_EQ(m.dipole(0, 4).dipoleTypeCode, 33);
    EXPECT_EQ(m.undoDepth, 1);
    expectSameResponse(before);
    expectUndoRestores(before);
}

TEST_F(TransformCommands, UngroupBothWaysAndItsSubmenuHelp) {
    designButterworth(m, rkBandPass, 3);
    ASSERT_EQ(m.dipole(0, 2).dipoleTypeCode, dtShuntTank);
    const CircuitModel before = m;
    // Opening the Ungroup submenu only sets its help lines.
    ASSERT_TRUE(editCommand(ctx, CommandId::UngroupMenu));
    EXPECT_EQ(ui.helpLine[0], "This will seperate the dipole into seperate inductors and capacitors");
    EXPECT_EQ(ui.helpLine[2], "");
    for (CommandId id : {CommandId::UngroupLeft, CommandId::UngroupRight}) {
        m = before;
        select(2);
        // Each direction splits the shunt tank at 2 into two shunt parts with a short (6) between
        // them, and the ladder grows by two. The left form puts code 33 first and the right form
        // code 32.
        ASSERT_TRUE(editCommand(ctx, id));
        EXPECT_EQ(m.count(0), before.count(0) + 2);
        EXPECT_EQ(m.dipole(0, 2).dipoleTypeCode, id == CommandId::UngroupLeft ? 33 : 32);
        EXPECT_EQ(m.dipole(0, 3).dipoleTypeCode, 6);
        EXPECT_EQ(m.undoDepth, 1);
        expectSameResponse(before);
        expectUndoRestores(before);
    }
}

TEST_F(TransformCommands, UngroupOfAFullLadderIsRefusedFirst) {
    std::vector<DipoleRecord> full{resistorRec(dtSeriesR, 50)};
    // Source, 30 alternating series coils and tanks, then the load: 32 records, with no room for
    // the two that an ungroup adds.
    for (int p = 2; p < 32; ++p) full.push_back(p % 2 ? coilRec(2, 1e-6) : rec(35, 0, 1e-6, 100e-12));
    full.push_back(resistorRec(31, 50));
    load(full);
    fillUndoStack();
    const CircuitModel before = m;
    select(4);
    // The room check refuses with a warning before any state is pushed, so the full stack keeps
    // its top level.
    ungroupL_Click(ctx);
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_EQ(m.dipoles, before.dipoles);
    EXPECT_EQ(m.undoDepth, 7);
    EXPECT_EQ(m.undoLevels[6].dipoles, before.undoLevels[6].dipoles);
    // A code that does not split: the refusal.
    select(3);
    ungroupR_Click(ctx);
    EXPECT_EQ(titled("TRANSFORMATIONS"), std::vector<std::string>{"No transformation available for dipole 3."});
}

// ---------------------------------------------------------- Transform Dipole

TEST_F(TransformCommands, TransformStepsAndRefuses) {
    // Code 9 at 3 has L 1 µH, C 100 pF and Ca 100 pF. Transform steps it to code 10 with a quarter
    // of the inductance, 0.25 µH, and keeps Q 120. A second Transform steps it back to code 9 and
    // 1 µH. Each step is one undo state.
    load({resistorRec(dtSeriesR, 50), capRec(33, 100e-12), rec(9, 0, 1e-6, 100e-12), capRec(33, 100e-12),
          rec(6), resistorRec(31, 50)});
    m.dipole(0, 3).dipoleCa = 100e-12;
    m.dipole(0, 3).dipoleQ = 120;
    select(3);
    transform_Click(ctx);
    EXPECT_EQ(ui.helpLine[3], "Any inductor designs will be destroyed. You will have to design new ones.");
    EXPECT_EQ(m.dipole(0, 3).dipoleTypeCode, 10);
    EXPECT_NEAR(m.dipole(0, 3).dipoleL, 0.25e-6, 1e-21);
    EXPECT_EQ(m.dipole(0, 3).dipoleQ, 120);
    EXPECT_EQ(m.undoDepth, 1);
    select(3);
    transform_Click(ctx);
    EXPECT_EQ(m.dipole(0, 3).dipoleTypeCode, 9);
    EXPECT_NEAR(m.dipole(0, 3).dipoleL, 1e-6, 1e-21);
    EXPECT_EQ(m.undoDepth, 2);

    // No equivalent: a zero element, or a code without a family.
    m.dipole(0, 3).dipoleCa = 0;
    const CircuitModel before = m;
    select(3);
    transform_Click(ctx);
    m.dipole(0, 3).dipoleTypeCode = 11;
    select(3);
    transform_Click(ctx);
    // Both refusals name the position; the depth stays 2 and the selection stays.
    EXPECT_EQ(titled("TRANSFORMATIONS"), (std::vector<std::string>{"No transformation available for dipole 3.",
                                                                   "No transformation available for dipole 3."}));
    EXPECT_EQ(m.undoDepth, 2);
    EXPECT_TRUE(m.replaceMode);
}

// In an order-5 band-pass the tank at 4 sits inside the ladder, away from both ends. Transform
// shows no prompt, changes nothing, drops the selection and redraws.
TEST_F(TransformCommands, TankInsideTheLadderIsLeftAlone) {
    designButterworth(m, rkBandPass, 5);
    ASSERT_EQ(m.dipole(0, 4).dipoleTypeCode, dtShuntTank);
    ASSERT_GT(m.count(0), 6);
    const CircuitModel before = m;
    select(4);
    transform_Click(ctx);
    EXPECT_TRUE(prompt.requests.empty());
    EXPECT_EQ(m.dipoles, before.dipoles);
    EXPECT_FALSE(m.replaceMode);
    EXPECT_TRUE(redrawn());
    EXPECT_EQ(m.undoDepth, 0);
}

TEST_F(TransformCommands, InputRematchPromptsAndRefusals) {
    designButterworth(m, rkBandPass, 3);
    const CircuitModel before = m;
    const double c = m.dipole(0, 2).dipoleC;
    // 0 and a higher source are refused with a warning and the prompt again.
    prompt.replies = {ScriptedPrompt::enter({"0", std::nullopt}), ScriptedPrompt::enter({"60", std::nullopt}),
                      ScriptedPrompt::enter({"12.5", std::nullopt})};
    select(2);
    // Replies of 0, and of 60 (above the 50 ohm source), are each refused with a warning and the
    // prompt comes back. 12.5 is then taken, with the New L row left as offered.
    transform_Click(ctx);
    ASSERT_EQ(prompt.requests.size(), 3u);
    EXPECT_EQ(prompt.requests[0].rows[0].caption, "New Z");
    EXPECT_EQ(prompt.requests[0].rows[1].caption, "New L");
    EXPECT_EQ(warnings().size(), 2u);
    EXPECT_EQ(warnings()[1].rfind("You must enter an input impedance < " + formatValue(50) +
                                      " ohms or a new inductance L2 > ",
                                  0),
              0u);
    // The tank becomes a capacitor-tapped input with both capacitors at 2c, which in series give
    // back the original c. The source resistor takes the entered 12.5 ohm.
    EXPECT_EQ(m.dipole(0, 2).dipoleTypeCode, dtShuntCapTapInput);
    EXPECT_NEAR(m.dipole(0, 2).dipoleCa, 2 * c, 1e-22);
    EXPECT_NEAR(m.dipole(0, 2).dipoleC, 2 * c, 1e-22);
    EXPECT_EQ(m.dipole(0, 1).dipoleR, 12.5);
    EXPECT_EQ(m.undoDepth, 1);
    EXPECT_FALSE(m.replaceMode);
    expectUndoRestores(before);

    // Both left as offered: nothing, the dipole stays selected.
    ui.calls.clear();
    // With both rows left as offered, the transform does nothing at all: it keeps the selection
    // and does not redraw.
    prompt.replies = {ScriptedPrompt::enter({})};
    select(2);
    transform_Click(ctx);
    EXPECT_EQ(m.dipoles, before.dipoles);
    EXPECT_TRUE(m.replaceMode);
    EXPECT_FALSE(redrawn());
    // Cancelled: nothing changes, the selection goes.
    prompt.replies = {ScriptedPrompt::cancel()};
    // The selection is still active from the previous run. The cancel drops it and saves no state.
    transform_Click(ctx);
    EXPECT_EQ(m.dipoles, before.dipoles);
    EXPECT_FALSE(m.replaceMode);
    EXPECT_EQ(m.undoDepth, 0);
}

TEST_F(TransformCommands, OutputRematch) {
    // The shunt tank (code 35) at 4 is followed only by a short and the load, so Transform offers
    // an output rematch.
    load({resistorRec(dtSeriesR, 50), rec(35, 0, 1e-6, 250e-12), rec(4, 0, 5e-6, 50e-12), rec(35, 0, 1e-6, 250e-12),
          rec(6), resistorRec(31, 50)});
    const CircuitModel before = m;
    // 50 is not below the 50 ohm load and -3 is no impedance, so both warn and ask again; then
    // 12.5 is taken.
    prompt.replies = {ScriptedPrompt::enter({"50"}), ScriptedPrompt::enter({"-3"}), ScriptedPrompt::enter({"12.5"})};
    select(4);
    transform_Click(ctx);
    ASSERT_EQ(prompt.requests.size(), 3u);
    EXPECT_EQ(prompt.requests[0].rows[0].caption, "Output Z");
    EXPECT_EQ(prompt.requests[0].note, "Enter a new output impedance < " + formatValue(50) + " ohms");
    ASSERT_EQ(warnings().size(), 2u);
    EXPECT_EQ(warnings()[0], "The NEW impedance must be < " + formatValue(50) + " ohms");
    // Both capacitors become 500 pF, twice the tank's 250 pF, and the load resistor becomes 12.5
    // ohm.
    EXPECT_EQ(m.dipole(0, 4).dipoleTypeCode, dtShuntCapTapOutput);
    EXPECT_NEAR(m.dipole(0, 4).dipoleCa, 500e-12, 1e-24);
    EXPECT_NEAR(m.dipole(0, 4).dipoleC, 500e-12, 1e-24);
    EXPECT_EQ(m.dipole(0, 6).dipoleR, 12.5);
    expectUndoRestores(before);
}

TEST_F(TransformCommands, LargerInductancePrompt) {
    load({resistorRec(dtSeriesR, 50), resistorRec(31, 50)});
    // 1 µH equals the current 1 µH and 0.5 µH is below it, so each is refused with the same
    // warning; 2 µH is returned.
    prompt.replies = {ScriptedPrompt::enter({"1u"}), ScriptedPrompt::enter({"0.5u"}), ScriptedPrompt::enter({"2u"})};
    const auto l = getnewL(ctx, 1e-6);
    ASSERT_TRUE(l);
    EXPECT_NEAR(*l, 2e-6, 1e-18);
    EXPECT_TRUE(prompt.requests[0].showSelectT);
    EXPECT_EQ(warnings(), (std::vector<std::string>(2, "The NEW inductance must be > " + formatValue(1e-6) + "Hy")));
    EXPECT_EQ(ui.helpLine[0], "Narrow Band Transform.");
    // A cancel returns an empty result.
    prompt.replies = {ScriptedPrompt::cancel()};
    EXPECT_FALSE(getnewL(ctx, 1e-6));
}

// ------------------------------------------------------------------- Norton

// A designed Butterworth band-pass split into single elements, so that the
// Norton transform has partners: the shunt tank at 2 ungrouped.
struct NortonCommand : TransformCommands {
    void SetUp() override {
        // A shunt coil (code 32) of 1.2 µH, a series coil (code 2) of 1.5 µH, a shunt coil of 1.8
        // µH and a series coil of 0.6 µH, then a 75 ohm load.
        load({resistorRec(dtSeriesR, 50), coilRec(32, 1.2e-6), coilRec(2, 1.5e-6), coilRec(32, 1.8e-6),
              coilRec(2, 0.6e-6), resistorRec(31, 75)});
    }
};

TEST_F(NortonCommand, AtTheDefaultTheNeighbourGoes) {
    const CircuitModel before = m;
    // Norton on the series coil at 3 prompts for N in the step-up form, with picture 39.
    select(3);
    norton_Click(ctx);
    ASSERT_EQ(prompt.requests.size(), 1u);
    const PromptRequest& r = prompt.requests[0];
    EXPECT_EQ(r.rows[0].caption, "N =");
    EXPECT_EQ(r.picture, 39);
    EXPECT_TRUE(r.nortonStepUp);
    EXPECT_TRUE(r.showSelectT);
    EXPECT_EQ(r.note, "N > 1 but < or = default value.\nDefault value eliminates L 4");
    // At the default N the shunt coil at 4 is eliminated, leaving an open placeholder, with one
    // undo state and the response unchanged.
    EXPECT_EQ(m.dipole(0, 4).dipoleTypeCode, dtShuntOpen);
    EXPECT_EQ(m.undoDepth, 1);
    EXPECT_FALSE(m.replaceMode);
    expectSameResponse(before);
    expectUndoRestores(before);
}

// The default as offered, written to 15 significant digits, is taken
// whatever way its last digit was rounded: a shunt capacitor beside a series
// one hundreds of times smaller has a default in the hundreds.
TEST_F(TransformCommands, NortonDefaultAsOfferedIsAlwaysTaken) {
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        // The series capacitor at 5 grows in 1.37 % steps, from 6.63671 pF to about 8.73 pF, so
        // the offered default varies across the 24 cases.
        load({resistorRec(dtSeriesR, 50), coilRec(32, 0.033e-6), rec(6), capRec(33, 3.181e-9),
              capRec(3, 6.63671e-12 * (1 + 0.0137 * i)), resistorRec(31, 50)});
        // Each run starts from an undo depth of 0 and an empty message list.
        m.undoDepth = 0;
        box.shown.clear();
        prompt.replies = {ScriptedPrompt::enter({})};
        select(4);
        norton_Click(ctx);
        EXPECT_TRUE(box.shown.empty());
        // Taking the default as offered shows no error box and eliminates the series capacitor at
        // 5, leaving a short.
        EXPECT_EQ(m.dipole(0, 5).dipoleTypeCode, dtSeriesShort);
        EXPECT_EQ(m.undoDepth, 1);
    }
}

TEST_F(NortonCommand, JustAboveTheDefaultIsAcceptedFurtherIsAnError) {
    // The step-up default N for the series coil at 3, as nortonChoice computes it.
    const double n = nortonChoice(m, 3).up.defaultN;
    const CircuitModel before = m;
    // An entry 0.9e-13 above the default is still taken as the default and removes the shunt coil
    // at 4.
    prompt.replies = {ScriptedPrompt::enter({exactText(n + 0.9e-13)})};
    select(3);
    norton_Click(ctx);
    EXPECT_EQ(m.dipole(0, 4).dipoleTypeCode, dtShuntOpen);
    EXPECT_EQ(m.undoDepth, 1);
    undo_Click(ctx);

    fillUndoStack();
    const CircuitModel full = m;
    // An entry 1e-12 above the default is refused with a Norton ERROR, and on a full stack no
    // state is pushed.
    prompt.replies = {ScriptedPrompt::enter({exactText(n + 1e-12)})};
    select(3);
    norton_Click(ctx);
    EXPECT_EQ(titled("Norton ERROR"), std::vector<std::string>{"N must be less than the default, try again"});
    EXPECT_EQ(m.dipoles, full.dipoles);
    EXPECT_EQ(m.undoDepth, 7);
    EXPECT_EQ(m.undoLevels[6].dipoles, full.undoLevels[6].dipoles);
    (void)before;
}

TEST_F(NortonCommand, RefusedOrCancelledNChangesNothing) {
    fillUndoStack();
    const CircuitModel full = m;
    // 1 and 0.5 are not above 1 and -2 is negative. Each is refused without changing the records,
    // the full stack or the selection.
    const std::vector<ScriptedPrompt::Reply> replies = {ScriptedPrompt::enter({"1"}), ScriptedPrompt::enter({"0.5"}),
                                                        ScriptedPrompt::enter({"-2"}), ScriptedPrompt::cancel()};
    for (const auto& reply : replies) {
        prompt.replies = {reply};
        select(3);
        norton_Click(ctx);
        EXPECT_EQ(m.dipoles, full.dipoles);
        EXPECT_EQ(m.undoDepth, 7);
        EXPECT_EQ(m.undoLevels[6].dipoles, full.undoLevels[6].dipoles);
        EXPECT_TRUE(m.replaceMode);
    }
    // The three that are no ratio above 1 are told so; the cancel is not.
    EXPECT_EQ(warnings(), std::vector<std::string>(3, "N must be a number greater than 1."));
}

TEST_F(NortonCommand, UnitLetterIsNotAppliedAndTheToggleStepsDown) {
    CircuitModel before = m;
    // A unit letter is ignored: 1.2u is read as N = 1.2, so the series coil becomes 1.2 × 1.5 µH =
    // 1.8 µH.
    prompt.replies = {ScriptedPrompt::enter({"1.2u"})};
    select(3);
    norton_Click(ctx);
    EXPECT_DOUBLE_EQ(m.dipole(0, 3).dipoleL, 1.2 * 1.5e-6);
    expectSameResponse(before);
    undo_Click(ctx);

    // Step-up / Step-down: the step-down picture and default, then N.
    prompt.replies = {ScriptedPrompt::click([](DataEntryForm& f) { f.selectTClick(); }, {"1.3"})};
    select(3);
    norton_Click(ctx);
    EXPECT_DOUBLE_EQ(m.dipole(0, 3).dipoleL, 1.5e-6 / 1.3);
    EXPECT_NEAR(m.dipole(0, 6).dipoleR, 75 / (1.3 * 1.3), 1e-12);
    expectSameResponse(before);
}

// A designed Butterworth band-pass, ungrouped into single elements, then
// Norton-transformed: its gain stays, with lossy coils too.
TEST_F(TransformCommands, NortonOnADesignedBandPassWithLossyCoils) {
    designButterworth(m, rkBandPass, 3);
    // Every dipole gets Q = 100, so the coils are lossy.
    for (int p = 1; p <= m.count(0); ++p) m.dipole(0, p).dipoleQ = 100;
    ASSERT_EQ(m.dipole(0, 3).dipoleTypeCode, dtSeriesLC);
    select(2);
    ungroupR_Click(ctx);  // 32, 6, 33 at 2..4, the series L + C at 5
    select(5);
    ungroupR_Click(ctx);  // 3, 38, 2 at 5..7
    ASSERT_EQ(m.dipole(0, 5).dipoleTypeCode, dtSeriesC);
    const CircuitModel before = m;
    // Each position with a possible Norton in either direction is tried from the same ungrouped
    // ladder, taking the offered default. Each must add one undo state and keep the response, and
    // at least one position must qualify.
    int transformed = 0;
    for (int p = 1; p <= m.count(0); ++p) {
        const NortonChoice c = nortonChoice(m, p);
        if (!c.up.possible && !c.down.possible) continue;
        SCOPED_TRACE(p);
        m = before;
        prompt.replies = {ScriptedPrompt::enter({})};
        select(p);
        norton_Click(ctx);
        EXPECT_EQ(m.undoDepth, before.undoDepth + 1);
        expectSameResponse(before);
        ++transformed;
    }
    EXPECT_GT(transformed, 0);
}

// ---------------------------------------------------------- Auto Transformer

struct AutoCommand : TransformCommands {
    void seriesTank() {
        // A series tank (code 5, 1.5 µH, 160 pF) at 3, between shunt capacitors.
        load({resistorRec(dtSeriesR, 50), capRec(33, 300e-12), rec(5, 0, 1.5e-6, 160e-12), capRec(33, 270e-12),
              coilRec(2, 0.6e-6), resistorRec(31, 75)});
        select(3);
    }
    void shuntCoil() {
        // A shunt coil (code 32, 1.5 µH) at 4, with a design impedance of 50.
        load({resistorRec(dtSeriesR, 50), capRec(33, 100e-12), coilRec(2, 2.2e-6), coilRec(32, 1.5e-6),
              capRec(3, 270e-12), resistorRec(31, 75)});
        m.spec[0].designImpedance = 50;
        select(4);
    }
    void shuntTank() {
        // A shunt tank (code 35, 1.5 µH, 160 pF) at 4, with a 75 ohm load and a design impedance
        // of 62.
        load({resistorRec(dtSeriesR, 50), capRec(33, 100e-12), rec(4, 0, 2.2e-6, 120e-12),
              rec(35, 0, 1.5e-6, 160e-12), capRec(3, 270e-12), resistorRec(31, 75)});
        m.spec[0].designImpedance = 62;
        select(4);
    }
    // Clicks the dialog picture n times, stepping through the forms the dialog offers.
    static std::function<void(DataEntryForm&)> clicks(int n) {
        return [n](DataEntryForm& f) {
            for (int i = 0; i < n; ++i) f.pictureClick();
        };
    }
};

TEST_F(AutoCommand, SeriesTankDefaultsChangeNothing) {
    seriesTank();
    const CircuitModel before = m;
    auto_Click(ctx);
    ASSERT_EQ(prompt.requests.size(), 1u);
    EXPECT_EQ(prompt.requests[0].rows[0].caption, "New L >");
    // The dialog shows picture 11 and asks for a larger L. The defaults leave the records, the
    // undo depth and the schematic alone.
    EXPECT_EQ(prompt.requests[0].dialogPicture, 11);
    EXPECT_EQ(m.dipoles, before.dipoles);
    EXPECT_EQ(m.undoDepth, 0);
    EXPECT_FALSE(redrawn());
}

TEST_F(AutoCommand, SeriesTankTappedForms) {
    seriesTank();
    const CircuitModel before = m;
    // A larger L (3 µH) or a smaller C (80 pF) gives code 11. One picture click gives the
    // two-capacitor form, code 14, which takes 3 µH with 60 pF and also accepts 159.4 pF, 0.6 pF
    // below the 160 pF default.
    const struct {
        const char* name;
        ScriptedPrompt::Reply reply;
        int code;
    } cases[] = {
        {"larger L", ScriptedPrompt::enter({"3u", std::nullopt}), 11},
        {"smaller C", ScriptedPrompt::enter({std::nullopt, "80p"}), 11},
        {"two C", ScriptedPrompt::click(clicks(1), {"3u", "60p"}), 14},
        {"two C, 0.6 pF below", ScriptedPrompt::click(clicks(1), {"3u", "159.4p"}), 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m = before;
        select(3);
        prompt.replies = {c.reply};
        auto_Click(ctx);
        EXPECT_EQ(m.dipole(0, 3).dipoleTypeCode, c.code);
        EXPECT_EQ(m.undoDepth, 1);
        expectSameResponse(before);
        expectUndoRestores(before);
    }
    // The inductance row unchanged and a smaller C: the coil shrinks, kept
    // to 15 significant digits.
    m = before;
    select(3);
    prompt.replies = {ScriptedPrompt::enter({std::nullopt, "80p"})};
    auto_Click(ctx);
    // Halving C from 160 pF to 80 pF doubles L from 1.5 µH to 3 µH, so LC stays the same, and K² =
    // 1.5 / 3 = 0.5.
    EXPECT_NEAR(m.dipole(0, 3).dipoleK * m.dipole(0, 3).dipoleK, 0.5, 1e-15);
    EXPECT_EQ(m.dipole(0, 3).dipoleL, 3e-6);
}

TEST_F(AutoCommand, SeriesTankRefusals) {
    seriesTank();
    fillUndoStack();
    const CircuitModel full = m;
    // 1 µH is below the current 1.5 µH and 200 pF is above the current 160 pF. In the
    // two-capacitor form, 159.6 pF, only 0.4 pF below the default, is refused, unlike 159.4 pF.
    const struct {
        ScriptedPrompt::Reply reply;
        const char* title;
        const char* text;
    } cases[] = {
        {ScriptedPrompt::enter({"1u", std::nullopt}), "ERROR",
         "The new inductance must be greater than the current inductance."},
        {ScriptedPrompt::enter({std::nullopt, "200p"}), "ERROR",
         "The new capacitance must be less than the current capacitance."},
        {ScriptedPrompt::click(clicks(1), {"3u", "159.6p"}), "WARNING",
         "The new capacitance must be less than the default capacitance."},
        {ScriptedPrompt::cancel(), "", ""},
    };
    for (const auto& c : cases) {
        box.shown.clear();
        select(3);
        prompt.replies = {c.reply};
        auto_Click(ctx);
        // Only the cases with a title check the message box; the cancel shows none to check.
        if (*c.title) {
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0].title, c.title);
            EXPECT_EQ(box.shown[0].text, c.text);
        }
        // Every refusal keeps the records and the full undo stack with its top level.
        EXPECT_EQ(m.dipoles, full.dipoles);
        EXPECT_EQ(m.undoDepth, 7);
        EXPECT_EQ(m.undoLevels[6].dipoles, full.undoLevels[6].dipoles);
    }
}

TEST_F(AutoCommand, ShuntCoilTransformer) {
    shuntCoil();
    const CircuitModel before = m;
    // Its own impedance: 61 with K = 1.  A click on the picture steps nothing.
    prompt.replies = {ScriptedPrompt::click(clicks(2), {})};
    auto_Click(ctx);
    EXPECT_EQ(prompt.requests[0].dialogPicture, 61);
    EXPECT_EQ(prompt.requests[0].rows[0].caption, "New Z<>");
    // Taking the shunt coil's own impedance gives code 61 with K = 1.
    EXPECT_EQ(m.dipole(0, 4).dipoleTypeCode, 61);
    EXPECT_EQ(m.dipole(0, 4).dipoleK, 1);
    expectSameResponse(before);
    expectUndoRestores(before);
    // Half the impedance: 62 with K = sqrt(0.5); bad entries ask again.
    prompt.replies = {ScriptedPrompt::enter({"0"}), ScriptedPrompt::enter({"25"})};
    select(4);
    auto_Click(ctx);
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_EQ(m.dipole(0, 4).dipoleTypeCode, 62);
    EXPECT_NEAR(m.dipole(0, 4).dipoleK, std::sqrt(0.5), 1e-15);
    EXPECT_EQ(m.spec[0].designImpedance.toDouble(), 25);
    expectSameResponse(before);
    expectUndoRestores(before);
}

TEST_F(AutoCommand, ShuntTankForms) {
    shuntTank();
    const CircuitModel before = m;
    // One to six picture clicks select forms 41, 36, 55, 56, 65 and 66. The forms with an
    // impedance row take 150 (above the default) or 30 (below it); the others take the load's 75
    // as the new design impedance.
    const struct {
        int clicks;
        std::vector<std::optional<std::string>> texts;
        int code;
        double designImpedance;
    } cases[] = {
        {1, {std::nullopt, "3u", std::nullopt}, 41, 75},
        {2, {std::nullopt, "3u", "60p"}, 36, 75},
        {3, {"150", std::nullopt, std::nullopt}, 55, 150},
        {4, {"30", std::nullopt, std::nullopt}, 56, 30},
        {5, {"150", std::nullopt, "60p"}, 65, 150},
        {6, {"30", std::nullopt, "60p"}, 66, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        m = before;
        select(4);
        prompt.replies = {ScriptedPrompt::click(clicks(c.clicks), c.texts)};
        auto_Click(ctx);
        EXPECT_EQ(m.dipole(0, 4).dipoleTypeCode, c.code);
        // The design impedance becomes the entered one, or else 75, the load's.
        EXPECT_EQ(m.spec[0].designImpedance.toDouble(), c.designImpedance);
        EXPECT_EQ(m.undoDepth, 1);
        expectSameResponse(before);
        expectUndoRestores(before);
    }
}

TEST_F(AutoCommand, ShuntTankRefusalsAndCancelChangeNothing) {
    shuntTank();
    fillUndoStack();
    const CircuitModel full = m;
    // Forms 55 and 65 need an impedance above the default and forms 56 and 66 one below it, so
    // left at the default they warn. Form 65 with 150 but its default capacitance warns about the
    // capacitance, and form 41 with 1 µH warns that the inductance must grow.
    const struct {
        ScriptedPrompt::Reply reply;
        const char* warning;
    } cases[] = {
        {ScriptedPrompt::cancel(), nullptr},
        {ScriptedPrompt::click(clicks(3), {}), "The new impedance must be greater than the default impedance."},
        {ScriptedPrompt::click(clicks(4), {}), "The new impedance must be less than the default impedance."},
        {ScriptedPrompt::click(clicks(5), {"150"}), "The new capacitance must be less than the default capacitance."},
        {ScriptedPrompt::click(clicks(5), {std::nullopt, std::nullopt, "60p"}),
         "The new impedance must be greater than the default impedance."},
        {ScriptedPrompt::click(clicks(6), {std::nullopt, std::nullopt, "60p"}),
         "The new impedance must be less than the default impedance."},
        {ScriptedPrompt::click(clicks(1), {std::nullopt, "1u"}),
         "The new inductance must be greater than the current inductance."},
    };
    for (const auto& c : cases) {
        box.shown.clear();
        select(4);
        prompt.replies = {c.reply};
        auto_Click(ctx);
        if (c.warning) EXPECT_EQ(warnings(), std::vector<std::string>{c.warning});
        else EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(m.dipoles, full.dipoles);
        // The design impedance stays 62 after each refusal or cancel.
        EXPECT_EQ(m.spec[0].designImpedance.toDouble(), 62);
        EXPECT_EQ(m.undoDepth, 7);
        EXPECT_EQ(m.undoLevels[6].dipoles, full.undoLevels[6].dipoles);
    }
    // A bad entry asks again, then the cancel leaves everything.
    prompt.replies = {ScriptedPrompt::click(clicks(3), {"-50"}), ScriptedPrompt::cancel()};
    box.shown.clear();
    select(4);
    auto_Click(ctx);
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_EQ(m.dipoles, full.dipoles);
    EXPECT_EQ(m.undoDepth, 7);
}

// Confirmed without a configuration: the circuit stays, the design
// impedance becomes the load's, with one undo state and no redraw; Undo
// brings the old design impedance back.
TEST_F(AutoCommand, ShuntTankWithoutAChoiceTakesTheLoadsImpedance) {
    shuntTank();
    const CircuitModel before = m;
    prompt.replies = {ScriptedPrompt::enter({})};
    auto_Click(ctx);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(m.dipoles, before.dipoles);
    EXPECT_EQ(m.spec[0].designImpedance.toDouble(), 75);
    EXPECT_EQ(m.undoDepth, 1);
    EXPECT_FALSE(redrawn());
    undo_Click(ctx);
    EXPECT_EQ(m.undoDepth, 0);
    EXPECT_EQ(m.spec[0].designImpedance.toDouble(), 62);
    EXPECT_EQ(m.dipoles, before.dipoles);
}

TEST_F(AutoCommand, OtherCodesAreRefused) {
    load({resistorRec(dtSeriesR, 50), capRec(33, 100e-12), coilRec(2, 1e-6), capRec(33, 100e-12), rec(6),
          resistorRec(31, 50)});
    // A series coil (code 2) has no auto-transformer form, so the refusal names position 3 and no
    // prompt is shown.
    select(3);
    auto_Click(ctx);
    EXPECT_EQ(titled("TRANSFORMATIONS"), std::vector<std::string>{"No transformation available for dipole 3."});
    EXPECT_TRUE(prompt.requests.empty());
}

}  // namespace
}  // namespace filter
