// Enter Design scripted from the pickers: the first and last dipole rules,
// the rollback of a cancelled value dialog, DONE with its design frequency
// and plot defaults, CANCEL, Undo during and after an entry.
#include "editing/enterdesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editfixture.h"
#include "editing/editcommands.h"
#include "support/spicenetlist.h"
#include "designs.h"
#include "model/valuetext.h"
#include "model/workspace.h"

namespace filter {
namespace {

using testing::ScriptedPrompt;

struct EnterDesign : testing::EditFixture {
    void SetUp() override { enter_Click(ctx); }

    // A pick with the texts typed into its value dialog (none: the defaults).
    void pick(Picker p, int index, std::vector<std::optional<std::string>> texts = {}) {
        prompt.replies.push_back(ScriptedPrompt::enter(std::move(texts)));
        pickerClick(ctx, p, index);
    }
    void series(int index, std::vector<std::optional<std::string>> texts = {}) {
        pick(Picker::Series, index, std::move(texts));
    }
    void shunt(int index, std::vector<std::optional<std::string>> texts = {}) {
        pick(Picker::Shunt, index, std::move(texts));
    }
    void done(std::string frequency = ".159155") {
        prompt.replies.push_back(ScriptedPrompt::enter({frequency}));
        pickerClick(ctx, Picker::Series, kDoneButton);
    }
    std::vector<int> codes() const {
        std::vector<int> out;
        for (int p = 1; p <= m.count(0); ++p) out.push_back(m.dipole(0, p).dipoleTypeCode);
        return out;
    }
};

TEST_F(EnterDesign, OpensAnEntryInSlotZeroOnce) {
    EXPECT_EQ(m.lastFilterIndex, 0);
    EXPECT_EQ(m.currentFilter, 0);
    EXPECT_TRUE(m.enteringDesign);
    EXPECT_EQ(m.spec[0].designName.toString(), "ENTERED DESIGN");
    EXPECT_EQ(m.spec[0].userTitle.toString(), "Entered Design");
    EXPECT_EQ(m.spec[0].designCode.toString(), "ENT");
    EXPECT_TRUE(windows.seriesShown);
    EXPECT_TRUE(windows.entrySchematicShown);
    EXPECT_TRUE(ui.called("updatemenus"));  // Enter Design is disabled at once
    enter_Click(ctx);                        // a second start changes nothing
    EXPECT_EQ(m.lastFilterIndex, 0);
}

TEST_F(EnterDesign, TheFirstDipoleMustBeTheSourceResistor) {
    for (int index : {int(dtSeriesL), int(dtSeriesC), kDoneButton}) {
        pickerClick(ctx, Picker::Series, index);
        EXPECT_EQ(m.count(0), 0) << index;
    }
    EXPECT_EQ(warnings(), std::vector<std::string>(
                              3, "The first dipole must be a resistor representing the source impedance."));
    EXPECT_TRUE(prompt.requests.empty());
    EXPECT_EQ(m.undoDepth, 0);
}

TEST_F(EnterDesign, DoneNeedsTheLoadResistor) {
    series(dtSeriesR);
    EXPECT_FALSE(windows.seriesShown);
    EXPECT_TRUE(windows.shuntShown);
    shunt(dtShuntC);
    EXPECT_TRUE(windows.seriesShown);
    EXPECT_FALSE(windows.shuntShown);
    const int depth = m.undoDepth;
    pickerClick(ctx, Picker::Series, kDoneButton);
    EXPECT_EQ(m.count(0), 2);
    EXPECT_TRUE(m.enteringDesign);
    EXPECT_EQ(m.undoDepth, depth);
    EXPECT_TRUE(windows.seriesShown);
    EXPECT_TRUE(windows.doneVisible);
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0].substr(0, 68), "The last dipole must be a resistor representing the load impedance.\n");
    series(dtSeriesL);
    shunt(dtShuntR);
    done();
    EXPECT_FALSE(m.enteringDesign);
    EXPECT_EQ(m.count(0), 4);
    EXPECT_EQ(codes(), (std::vector<int>{1, 33, 2, 31}));
}

// An entered design near a frequency limit: the plot ranges it leaves are
// ones the analysis prompts take, a decade on the side the limits allow.
TEST_F(EnterDesign, PlotDefaultsStayOnThePlotLimits) {
    series(dtSeriesR, {"50"});
    shunt(dtShuntC);
    series(dtSeriesL);
    shunt(dtShuntR, {"75"});
    done("20000M");
    ASSERT_DOUBLE_EQ(m.spec[0].designFrequency.toDouble() / kTwoPi, 20e9);
    EXPECT_DOUBLE_EQ(plotDefaults.defaultFreq1, 2e9);
    EXPECT_DOUBLE_EQ(plotDefaults.defaultFreq2, 100e9);  // not 200 GHz
}

// Source 50 ohm, load 75 ohm and a guess of 1 Hz.
TEST_F(EnterDesign, DoneSetsTheDesignFrequencyAndPlotDefaults) {
    series(dtSeriesR, {"50"});
    shunt(dtShuntC);
    series(dtSeriesL);
    shunt(dtShuntR, {"75"});
    done("1");
    const FilterSpec& s = m.spec[0];
    EXPECT_DOUBLE_EQ(s.designFrequency.toDouble(), 6.283185308);
    EXPECT_EQ(s.designImpedance.toDouble(), 50);
    for (const Variant* e : {&s.edge1, &s.edge2, &s.edge3, &s.edge4}) EXPECT_EQ(e->toDouble(), 0);
    const PlotDefaults& d = plotDefaults;
    EXPECT_DOUBLE_EQ(d.defaultFreq1, 0.1);
    EXPECT_DOUBLE_EQ(d.defaultFreq2, 10);
    EXPECT_EQ(d.defaultDb1, 0);
    EXPECT_EQ(d.defaultDb2, -60);
    EXPECT_EQ(d.defaultA1, -180);
    EXPECT_EQ(d.defaultA2, 180);
    EXPECT_DOUBLE_EQ(d.defaultZ1, 5);
    EXPECT_DOUBLE_EQ(d.defaultZ2, 750);
    // The entry's states are dropped; the design asks for its title.
    EXPECT_EQ(m.undoDepth, 0);
    EXPECT_EQ(ui.captions["undo"], "Undo");
    EXPECT_FALSE(ui.enabled["undo"]);
    EXPECT_EQ(s.userTitle.toString(), "");
    EXPECT_FALSE(m.designSaved);
    EXPECT_FALSE(windows.seriesShown);
    EXPECT_EQ(ui.calls.back(), "updatemenus");
}

TEST_F(EnterDesign, TheFrequencyPromptCannotBeAbortedAndRefusesZero) {
    series(dtSeriesR);
    shunt(dtShuntR);
    prompt.replies.push_back(ScriptedPrompt::enter({"0"}));
    done();  // the default .159155 after the refusal
    ASSERT_EQ(prompt.requests.size(), 4u);
    const PromptRequest& guess = prompt.requests[2];
    EXPECT_TRUE(guess.cancelDisabled);
    EXPECT_TRUE(guess.noPicture);
    EXPECT_FALSE(guess.showSet);
    EXPECT_FALSE(guess.showRestore);
    ASSERT_EQ(guess.rows.size(), 1u);
    EXPECT_EQ(guess.rows[0].caption, "Design F");
    EXPECT_EQ(guess.rows[0].tooltip, "Design frequency guess");
    EXPECT_EQ(guess.rows[0].text, ".159155");
    EXPECT_EQ(prompt.requests[3].rows[0].text, "0");  // shown again with what was typed
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_NEAR(m.spec[0].designFrequency.toDouble(), 1.0000004, 1e-7);
}

// The guess is a frequency as the plots take them, 1 mHz to 100 GHz: a
// guess outside is refused with a WARNING and asked for again, and the
// design keeps no frequency that is not finite.
TEST_F(EnterDesign, TheFrequencyGuessLiesInTheRangeOfThePlots) {
    const struct {
        const char* guess;
        double hz;  // stored; 0: refused
    } cases[] = {
        {"1m", 1e-3},     {"100000M", 100e9}, {"10,7M", 10.7e6}, {"1e308", 0},  {"1e-300", 0},
        {"999u", 0},      {"100001M", 0},     {"1e12", 0},       {"-5", 0},     {"0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guess);
        newfilter_Click(m, ui);
        enter_Click(ctx);
        box = {};
        prompt.requests.clear();
        prompt.replies.clear();  // the "1K" an accepted guess left unused
        series(dtSeriesR);
        shunt(dtShuntR);
        prompt.replies.push_back(ScriptedPrompt::enter({c.guess}));
        done("1K");  // taken after a refusal
        const double w = m.spec[0].designFrequency.toDouble();
        ASSERT_TRUE(std::isfinite(w));
        if (c.hz > 0) {
            EXPECT_TRUE(warnings().empty());
            EXPECT_NEAR(w, kTwoPi * c.hz, kTwoPi * c.hz * 1e-9);
            continue;
        }
        ASSERT_EQ(warnings().size(), 1u);
        EXPECT_EQ(warnings()[0], parseValue(c.guess) > 0
                                     ? "The design frequency must lie between 1 mHz and 100 GHz."
                                     : "The design frequency must be greater than 0.");
        ASSERT_EQ(prompt.requests.size(), 4u);
        EXPECT_EQ(prompt.requests[3].rows[0].text, c.guess);  // shown again as typed
        EXPECT_NEAR(w, kTwoPi * 1e3, 1e-6);
        EXPECT_TRUE(std::isfinite(plotDefaults.defaultFreq1) && std::isfinite(plotDefaults.defaultFreq2));
    }
}

// A cancelled value dialog drops the pick; a placeholder or DONE is
// accepted after it.
TEST_F(EnterDesign, CancelledValuesRollThePickBack) {
    series(dtSeriesR);
    prompt.replies.push_back(ScriptedPrompt::cancel());
    pickerClick(ctx, Picker::Shunt, dtShuntC);
    EXPECT_EQ(m.count(0), 1);
    EXPECT_EQ(m.undoDepth, 1);
    EXPECT_TRUE(windows.shuntShown);
    pickerClick(ctx, Picker::Shunt, dtShuntOpen);  // no dialog
    EXPECT_EQ(codes(), (std::vector<int>{1, 38}));
    prompt.replies.push_back(ScriptedPrompt::cancel());
    pickerClick(ctx, Picker::Series, dtSeriesL);
    pickerClick(ctx, Picker::Series, dtSeriesShort);
    EXPECT_EQ(codes(), (std::vector<int>{1, 38, 6}));
    shunt(dtShuntR);
    prompt.replies.push_back(ScriptedPrompt::cancel());
    pickerClick(ctx, Picker::Series, dtSeriesC);
    done();
    EXPECT_FALSE(m.enteringDesign);
    EXPECT_EQ(codes(), (std::vector<int>{1, 38, 6, 31}));
}

TEST_F(EnterDesign, ValuesOfZeroAreAskedForAgain) {
    prompt.replies.push_back(ScriptedPrompt::enter({"0"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"-5"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"60"}));
    pickerClick(ctx, Picker::Series, dtSeriesR);
    ASSERT_EQ(prompt.requests.size(), 3u);
    EXPECT_EQ(prompt.requests[1].rows[0].text, "0");  // shown again with what was typed
    EXPECT_EQ(prompt.requests[2].rows[0].text, "-5");
    EXPECT_EQ(warnings(), std::vector<std::string>(2, "Enter a value greater than 0 for R."));
    EXPECT_EQ(m.dipole(0, 1).dipoleR, 60);
}

TEST_F(EnterDesign, CancelEmptiesTheWorkspace) {
    series(dtSeriesR);
    shunt(dtShuntC);
    pickerClick(ctx, Picker::Series, kSeriesCancelButton);
    EXPECT_EQ(m.lastFilterIndex, -1);
    EXPECT_EQ(m.count(0), 0);
    EXPECT_FALSE(m.enteringDesign);
    EXPECT_EQ(m.undoDepth, 0);
    EXPECT_TRUE(ui.called("hidePickers"));
}

TEST_F(EnterDesign, UndoReopensThePickerOfTheRestoredCount) {
    series(dtSeriesR);
    shunt(dtShuntC);
    series(dtSeriesL);
    shunt(dtShuntC);
    series(dtSeriesL);
    shunt(dtShuntC);  // count 6, series picker next
    undo_Click(ctx);  // count 5
    EXPECT_EQ(m.count(0), 5);
    EXPECT_TRUE(windows.shuntShown);
    EXPECT_FALSE(windows.seriesShown);
    undo_Click(ctx);  // count 4
    EXPECT_EQ(m.count(0), 4);
    EXPECT_TRUE(windows.seriesShown);
    EXPECT_FALSE(windows.shuntShown);
    EXPECT_TRUE(windows.doneVisible);
}

TEST_F(EnterDesign, APickBeyondThirtyTwoPositionsIsRefused) {
    series(dtSeriesR);
    for (int p = 2; p <= kMaxPositions; ++p) pickerClick(ctx, p % 2 ? Picker::Series : Picker::Shunt,
                                                         p % 2 ? dtSeriesShort : dtShuntOpen);
    ASSERT_EQ(m.count(0), 32);
    const int depth = m.undoDepth;
    pickerClick(ctx, Picker::Series, dtSeriesShort);
    EXPECT_EQ(m.count(0), 32);
    EXPECT_EQ(m.undoDepth, depth);
    EXPECT_EQ(warnings().size(), 1u);
}

// During an entry a selected dipole is replaced by the next pick of its
// picker, with its own values offered, and the entry goes on.
TEST_F(EnterDesign, ReplacingDuringAnEntry) {
    series(dtSeriesR);
    shunt(dtShuntC, {"220p"});
    select(2);
    windows.doneVisible = false;
    replace_Click(ctx);
    shunt(dtShuntTank, {"1u", {}, {}});
    EXPECT_EQ(codes(), (std::vector<int>{1, 35}));
    EXPECT_EQ(prompt.requests.back().rows[2].text, formatValue(220e-12));
    EXPECT_EQ(m.dipole(0, 2).dipoleL, 1e-6);
    EXPECT_FALSE(m.replaceMode);
    EXPECT_TRUE(windows.seriesShown);  // the picker of the next position
    EXPECT_FALSE(windows.shuntShown);
    EXPECT_TRUE(windows.doneVisible);
    EXPECT_TRUE(m.enteringDesign);
}

TEST_F(EnterDesign, UndoAfterTheEntryLeavesThePickers) {
    series(dtSeriesR);
    shunt(dtShuntR);
    done();
    const CircuitModel entered = m;
    select(2);
    insertdipoles_Click(ctx);
    const auto calls = windows.calls.size();
    undo_Click(ctx);
    EXPECT_EQ(windows.calls.size(), calls);
    ASSERT_EQ(m.count(0), 2);
    for (int p = 1; p <= 2; ++p) EXPECT_EQ(m.dipole(0, p), entered.dipole(0, p));
}

// A third-order 50 ohm Butterworth low-pass at 1 MHz typed in from a book
// (C = 1 / (w0 R), L = 2 R / w0) has the maximally flat response
// 1 / (1 + (f / fc)^6), in the program's sweeps and in ngspice.
TEST_F(EnterDesign, AHandEnteredButterworthMatchesTheSimulator) {
    series(dtSeriesR, {"50"});
    shunt(dtShuntC, {"3.1831n"});
    series(dtSeriesL, {"15.9155u", "Lossless"});
    shunt(dtShuntC, {"3.1831n"});
    series(dtSeriesShort);
    shunt(dtShuntR, {"50"});
    done("1M");
    ASSERT_EQ(codes(), (std::vector<int>{1, 33, 2, 33, 6, 31}));
    std::vector<DipoleRecord> ladder(1);
    for (int p = 1; p <= m.count(0); ++p) ladder.push_back(m.dipole(0, p));
    testing::TempFolder folder;
    for (double hz : {0.3e6, 1e6, 2e6, 5e6}) {
        const double flat = 1 / (1 + std::pow(hz / 1e6, 6));
        const double ours = testing::sweepResponse(m, 2 * M_PI * hz).gain;
        const testing::SpiceResult spice = testing::simulate(ladder, 0, hz, folder.path());
        const double theirs = 4 * std::norm(spice.loadVoltage);
        EXPECT_NEAR(ours / theirs, 1, 1e-9) << hz;
        EXPECT_NEAR(ours / flat, 1, 1e-3) << hz;  // values typed to five digits
    }
}

}  // namespace
}  // namespace filter
