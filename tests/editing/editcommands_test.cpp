// Insert Dipole, Change Values and Replace Dipole on designed ladders: each
// accepted edit saves one undo state that Undo takes back exactly, and a
// refused or cancelled one saves nothing, also on a full undo stack.
#include "editing/editcommands.h"

#include <gtest/gtest.h>

#include <cmath>

#include "designs.h"
#include "editfixture.h"
#include "editing/enterdesign.h"
#include "model/undo.h"
#include "model/valuetext.h"

namespace filter {
namespace {

using testing::designButterworth;
using testing::EditFixture;
using testing::ScriptedPrompt;

struct EditCommands : EditFixture {
    // Fills the undo stack to its seven states, each a different design.
    void fillUndoStack() {
        for (int i = 0; i < kUndoLevels; ++i) {
            m.dipole(0, 1).dipoleR = 50 + i;
            pushUndo(m, ui);
        }
        m.dipole(0, 1).dipoleR = 50;
    }
};

// Inserting the two placeholders anywhere leaves the response of a designed
// low-pass and band-pass ladder as it was, and Undo gives back every record
// and the carried specification.
TEST_F(EditCommands, InsertLeavesTheResponseAndUndoesExactly) {
    for (ResponseKind kind : {rkLowPass, rkBandPass}) {
        designButterworth(m, kind, 5);
        const CircuitModel designed = m;
        for (int p = 2; p <= designed.count(0); ++p) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << ", position " << p);
            m = designed;
            m.undoDepth = 0;
            select(p);
            ASSERT_TRUE(editCommand(ctx, CommandId::InsertDipole));
            ASSERT_EQ(m.count(0), designed.count(0) + 2);
            EXPECT_EQ(m.dipole(0, p + 2), designed.dipole(0, p));
            EXPECT_EQ(m.dipole(0, p).dipoleTypeCode, p % 2 ? dtSeriesShort : dtShuntOpen);
            EXPECT_EQ(m.dipole(0, p + 1).dipoleTypeCode, p % 2 ? dtShuntOpen : dtSeriesShort);
            EXPECT_EQ(m.undoDepth, 1);
            EXPECT_FALSE(m.replaceMode);
            CircuitModel before = designed;
            for (double w : testing::threeDecades(testing::kDesignW0)) {
                const auto a = testing::sweepResponse(before, w);
                const auto b = testing::sweepResponse(m, w);
                EXPECT_NEAR(b.gain / a.gain, 1, 1e-9) << w;
                EXPECT_LT(std::abs(b.zin / a.zin - 1.0), 1e-9) << w;
            }
            undo_Click(ctx);
            EXPECT_EQ(m.count(0), designed.count(0));
            for (int q = 1; q <= designed.count(0); ++q) EXPECT_EQ(m.dipole(0, q), designed.dipole(0, q)) << q;
            EXPECT_EQ(m.spec[0].designImpedance.toDouble(), designed.spec[0].designImpedance.toDouble());
            EXPECT_EQ(m.spec[0].designFrequency.toDouble(), designed.spec[0].designFrequency.toDouble());
            EXPECT_EQ(m.spec[0].edge1.toDouble(), designed.spec[0].edge1.toDouble());
            EXPECT_EQ(m.undoDepth, 0);
        }
    }
}

TEST_F(EditCommands, InsertHelpLineFollowsTheRedraw) {
    designButterworth(m, rkLowPass, 3);
    select(4);
    insertdipoles_Click(ctx);
    ASSERT_GE(ui.calls.size(), 2u);
    EXPECT_EQ(ui.calls[ui.calls.size() - 2], "drawSchematic 0");
    EXPECT_EQ(ui.calls.back(), "setHelpLine");
    EXPECT_EQ(ui.helpLine[0], "This has inserted an OPEN CIRCUIT shunt dipole");
}

// Every accepted edit is one undo state, restored exactly by Undo.
TEST_F(EditCommands, AcceptedEditsSaveOneStateEach) {
    struct Case {
        const char* name;
        std::function<void(EditCommands&)> run;
    };
    const Case cases[] = {
        {"insert", [](EditCommands& f) { f.select(4); insertdipoles_Click(f.ctx); }},
        {"change", [](EditCommands& f) {
             f.select(3);
             f.prompt.replies.push_back(ScriptedPrompt::enter({"2u", "80"}));
             change_Click(f.ctx);
         }},
        {"replace", [](EditCommands& f) {
             f.select(3);
             replace_Click(f.ctx);
             f.prompt.replies.push_back(ScriptedPrompt::enter({"1u", "Lossless", "220p"}));
             pickerClick(f.ctx, Picker::Series, dtSeriesTank);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        designButterworth(m, rkLowPass, 3);
        m.undoDepth = 0;
        const CircuitModel before = m;
        c.run(*this);
        EXPECT_EQ(m.undoDepth, 1);
        EXPECT_FALSE(m.dipoles[0] == before.dipoles[0]);
        EXPECT_FALSE(m.replaceMode);
        undo_Click(ctx);
        EXPECT_EQ(m.undoDepth, 0);
        EXPECT_EQ(m.count(0), before.count(0));
        for (int q = 1; q <= before.count(0); ++q) EXPECT_EQ(m.dipole(0, q), before.dipole(0, q)) << q;
    }
}

// A refused or cancelled edit changes nothing and saves nothing, so a full
// undo stack keeps all seven states.
TEST_F(EditCommands, RefusedOrCancelledEditsKeepEveryState) {
    struct Case {
        const char* name;
        std::function<void(EditCommands&)> run;
        bool warns;
        int count = 0;  // the ladder's length, when not the design's own
    };
    const Case cases[] = {
        {"change cancelled", [](EditCommands& f) {
             f.select(3);
             f.prompt.replies.push_back(ScriptedPrompt::cancel());
             change_Click(f.ctx);
         }, false},
        {"replace dialog cancelled", [](EditCommands& f) {
             f.select(3);
             replace_Click(f.ctx);
             f.prompt.replies.push_back(ScriptedPrompt::cancel());
             pickerClick(f.ctx, Picker::Series, dtSeriesTank);
         }, false},
        {"replace by the other arm's kind", [](EditCommands& f) {
             f.select(3);
             replace_Click(f.ctx);
             pickerClick(f.ctx, Picker::Shunt, dtShuntTank);
         }, false},
        {"replace cancelled on the picker", [](EditCommands& f) {
             f.select(3);
             replace_Click(f.ctx);
             pickerClick(f.ctx, Picker::Series, kSeriesCancelButton);
         }, false},
        {"insert before the source", [](EditCommands& f) {
             f.select(1);
             insertdipoles_Click(f.ctx);
         }, true},
        {"insert into a full ladder", [](EditCommands& f) {
             f.select(4);
             insertdipoles_Click(f.ctx);
         }, true, 31},
        {"insert beyond the ladder", [](EditCommands& f) {
             f.select(f.m.count(0) + 1);
             insertdipoles_Click(f.ctx);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.shown.clear();
        designButterworth(m, rkLowPass, 3);
        if (c.count) m.spec[0].dipoleCount = Variant::int16(c.count);
        fillUndoStack();
        const CircuitModel before = m;
        c.run(*this);
        EXPECT_EQ(m.undoDepth, kUndoLevels);
        for (int i = 0; i < kUndoLevels; ++i)
            EXPECT_TRUE(m.undoLevels[i].dipoles == before.undoLevels[i].dipoles) << "state " << i;
        EXPECT_TRUE(m.dipoles[0] == before.dipoles[0]);
        EXPECT_EQ(m.count(0), before.count(0));
        EXPECT_EQ(warnings().size(), c.warns ? 1u : 0u);
    }
}

TEST_F(EditCommands, ReplaceShowsThePickerOfThePosition) {
    designButterworth(m, rkLowPass, 5);
    for (int p : {5, 6}) {
        select(p);
        replace_Click(ctx);
        EXPECT_EQ(windows.seriesShown, p % 2 == 1) << p;
        EXPECT_EQ(windows.shuntShown, p % 2 == 0) << p;
        EXPECT_TRUE(m.replaceMode);
        EXPECT_EQ(ui.helpLine[0], "Replaces dipole " + std::to_string(p) + " with a different configuration.");
    }
}

// A replacement takes the values of the new network from the dialog and
// keeps the record's own values as the defaults (not the entry's).
TEST_F(EditCommands, ReplaceOffersTheDipolesOwnValues) {
    designButterworth(m, rkLowPass, 3);
    const double l = m.dipole(0, 3).dipoleL;
    select(3);
    replace_Click(ctx);
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, "330p"}));
    pickerClick(ctx, Picker::Series, dtSeriesTank);
    ASSERT_EQ(prompt.requests.size(), 1u);
    EXPECT_EQ(prompt.requests[0].rows[0].text, formatValue(l));
    EXPECT_EQ(m.dipole(0, 3).dipoleTypeCode, dtSeriesTank);
    EXPECT_DOUBLE_EQ(m.dipole(0, 3).dipoleL, parseValue(formatValue(l)));
    EXPECT_DOUBLE_EQ(m.dipole(0, 3).dipoleC, 330e-12);
    EXPECT_FALSE(windows.seriesShown);
}

// A coil winding belongs to the inductance it was designed for: it moves
// with its record and goes when the inductance changes.
TEST_F(EditCommands, WindingsStayWithTheirInductance) {
    designButterworth(m, rkLowPass, 3);
    m.dipole(0, 3).coilForm = "T50-6";
    m.dipole(0, 3).coilTurns = 21;
    select(2);
    insertdipoles_Click(ctx);
    EXPECT_EQ(m.dipole(0, 5).coilForm, "T50-6");
    EXPECT_EQ(m.dipole(0, 5).coilTurns, 21);
    undo_Click(ctx);
    select(3);
    prompt.replies.push_back(ScriptedPrompt::enter({"2u", {}}));
    change_Click(ctx);
    EXPECT_EQ(m.dipole(0, 3).coilForm, "");
    EXPECT_EQ(m.dipole(0, 3).coilTurns, 0);
    undo_Click(ctx);
    EXPECT_EQ(m.dipole(0, 3).coilForm, "T50-6");
    EXPECT_EQ(m.dipole(0, 3).coilTurns, 21);
}

TEST_F(EditCommands, OtherCommandsAreNotRun) {
    designButterworth(m, rkLowPass, 3);
    select(3);
    EXPECT_FALSE(editCommand(ctx, CommandId::PEG));  // no command of the editing
    EXPECT_EQ(m.undoDepth, 0);
}

}  // namespace
}  // namespace filter
