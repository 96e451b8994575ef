/*
 * Tests for the plot-range prompts and the frame that runs an analysis. The row builders
 * (plotRangeRows, impedanceRows, phaseRows, delayRows, timeResponseRows) offer texts taken from
 * the remembered PlotDefaults or from the slot 0 design. The get*data functions show those rows
 * through a ScriptedPrompt, report refused entries through a ScriptedMessageBox, show the typed
 * rows again, and return the accepted ranges or nothing on Cancel. runAnalysis shows the help,
 * asks, then drives a FakeWindow through show, caption, axes and one plot per slot, and finally
 * enables the print and clipboard entries. The later sections check that every prompt accepts its
 * own offers at once, also for designs near the frequency limits and after hostile texts were
 * stored with "Set as Defaults".
 */
#include "analyses/plotprompt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/commands.h"
#include "model/valuetext.h"
#include "plots/plotlimits.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;

// Builds a model whose slot 0 has the given design code and attenuation, with frequencies given in
// Hz and stored in rad/s: an f0 of 1e6 is stored as kTwoPi · 1e6. The current and last filter
// indexes are both 0.
CircuitModel designed(const char* code, double f0, double F1, double F2, double F3, double astop) {
    CircuitModel m;
    m.lastFilterIndex = 0;
    m.currentFilter = 0;
    m.spec[0].designCode = code;
    m.spec[0].designFrequency = kTwoPi * f0;
    m.spec[0].edge1 = kTwoPi * F1;
    m.spec[0].edge2 = kTwoPi * F2;
    m.spec[0].edge3 = kTwoPi * F3;
    m.spec[0].stopbandAttenuation = astop;
    return m;
}

// The Restore range chosen for each design code. BCR gives 0.8 to 1.2 MHz around the 1 MHz f0, and
// an empty code gets the same 100 kHz to 10 MHz as ENT.
TEST(PlotRangeRows, DesignBasedFrequencies) {
    struct {
        const char* code;
        double f1, f2;
    } cases[] = {
        {"BLP", 100e3, 20e6}, {"CHP", 100e3, 20e6}, {"BCR", 0.8e6, 1.2e6},
        {"DLSB", 0.99e6, 1.01e6}, {"MCL", 0.99e6, 1.01e6}, {"TBP", 0.6e6, 10e6},
        {"EBP", 0.4e6, 15e6}, {"ENT", 100e3, 10e6}, {"", 100e3, 10e6},
    };
    for (const auto& c : cases) {
        // f0 1 MHz, F1 3 MHz, F2 2 MHz, F3 3 MHz
        const CircuitModel m = designed(c.code, 1e6, 3e6, 2e6, 3e6, 0);
        const auto [a, b] = designPlotRange(m, RangeColumn::Restore);
        // The tolerance is relative (1e-9 of the expected value), to absorb rounding through the
        // rad/s conversion.
        EXPECT_NEAR(a, c.f1, c.f1 * 1e-9) << c.code;
        EXPECT_NEAR(b, c.f2, c.f2 * 1e-9) << c.code;
    }
}

TEST(PlotRangeRows, DefaultsFromMemoryAndDesign) {
    const CircuitModel m = designed("BLP", 1e6, 1e6, 2e6, 0, 60.7);
    PlotDefaults r;
    // With nothing remembered, the rows come from the design: f0 / 10 = 100 kHz, 10 F2 = 20 MHz, a
    // top of 0 dB, and a bottom of minus twice the 60.7 dB attenuation, 121.4, shown as -121.
    auto rows = plotRangeRows(m, r, false);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].caption, "Freq 1 =");
    EXPECT_EQ(rows[0].tooltip, "Lower plot frequency");
    EXPECT_DOUBLE_EQ(parseValue(rows[0].text), 100e3);
    EXPECT_DOUBLE_EQ(parseValue(rows[1].text), 20e6);
    EXPECT_EQ(rows[2].text, "0");
    EXPECT_EQ(rows[3].text, "-121");

    r.defaultFreq1 = 5000;  // remembered first frequency only
    rows = plotRangeRows(m, r, false);
    // A remembered value is written with a trailing point ("5.K"), unlike the design's "100K";
    // Freq 2, not remembered, still comes from the design.
    EXPECT_EQ(rows[0].text, "5.K");
    EXPECT_DOUBLE_EQ(parseValue(rows[1].text), 20e6);

    r.defaultDb1 = -10;
    r.defaultDb2 = -60;
    rows = plotRangeRows(m, r, false);
    EXPECT_EQ(rows[2].text, "-10.");
    EXPECT_EQ(rows[3].text, "-60.");
    // Offering the rows leaves the remembered Db2 as it was.
    EXPECT_EQ(r.defaultDb2, -60);

    r.defaultDb1 = -70;
    rows = plotRangeRows(m, r, false);
    EXPECT_EQ(rows[3].text, "60.");

    rows = plotRangeRows(m, r, true);  // return loss ignores memory for dB
    EXPECT_EQ(rows[2].text, "0");
    // For return loss the bottom offered is -240 dB, whatever the stop-band attenuation.
    EXPECT_EQ(rows[3].text, "-240");

    const CircuitModel noAstop = designed("BLP", 1e6, 1e6, 2e6, 0, 0);
    // With no stop-band attenuation, the bottom falls back to -60.
    EXPECT_EQ(plotRangeRows(noAstop, PlotDefaults{}, false)[3].text, "-60");
}

// Both values are floored to whole dB, and the smaller goes first: -3.5 and -60.2 become -4 and
// -61 and are returned as -61, -4. The pair 5 and 5.5 both floor to 5.
TEST(OrderDbBounds, WholeNumbersBottomFirst) {
    struct {
        double row2, row3, db1, db2;
    } cases[] = {
        {0, -60, -60, 0}, {-3.5, -60.2, -61, -4}, {10, -20.5, -21, 10}, {-70, -10, -70, -10},
        {5, 5.5, 5, 5},
    };
    for (const auto& c : cases) {
        double a = c.row2, b = c.row3;
        orderDbBounds(a, b);
        EXPECT_EQ(a, c.db1) << c.row2 << ' ' << c.row3;
        EXPECT_EQ(b, c.db2) << c.row2 << ' ' << c.row3;
    }
}

// A BLP design with 60 dB of attenuation; run() asks the gain prompt with picture 9, or the
// return-loss form when returnLoss is true.
struct PromptFixture : ::testing::Test {
    CircuitModel m = designed("BLP", 1e6, 1e6, 2e6, 0, 60);
    PlotDefaults r;
    ScriptedPrompt prompt;
    ScriptedMessageBox box;

    std::optional<PlotRanges> run(bool returnLoss = false) {
        return getplotdata(m, r, returnLoss, 9, prompt, box);
    }
};

// No reply is scripted, and the offered rows come back: the dB rows 0 and -120 are swapped into
// bottom -120 and top 0. One request shows both the Set and Restore buttons.
TEST_F(PromptFixture, AcceptsDefaults) {
    const auto ranges = run();
    ASSERT_TRUE(ranges);
    EXPECT_DOUBLE_EQ(ranges->freq1, 100e3);
    EXPECT_DOUBLE_EQ(ranges->freq2, 20e6);
    EXPECT_EQ(ranges->db1, -120);
    EXPECT_EQ(ranges->db2, 0);
    EXPECT_TRUE(box.shown.empty());
    ASSERT_EQ(prompt.requests.size(), 1u);
    EXPECT_TRUE(prompt.requests[0].showSet);
    EXPECT_TRUE(prompt.requests[0].showRestore);
    EXPECT_EQ(prompt.requests[0].picture, 9);
}

TEST_F(PromptFixture, UnitLettersReachTheRanges) {
    // K and M are read as 1e3 and 1e6.
    prompt.replies.push_back(ScriptedPrompt::enter({"100K", "10M", "0", "-60"}));
    const auto ranges = run();
    ASSERT_TRUE(ranges);
    EXPECT_DOUBLE_EQ(ranges->freq1, 100e3);
    EXPECT_DOUBLE_EQ(ranges->freq2, 10e6);
}

TEST_F(PromptFixture, RefusesUnusableFrequenciesAndReshowsTypedRows) {
    struct {
        const char* f1;
        const char* message;
    } cases[] = {
        {"0", "A frequency of ZERO Hz is not allowed"},
        {"0K", "A frequency of ZERO Hz is not allowed"},
        {"-5K", "A negative frequency is not allowed"},
        {"10M", "The two plot frequencies must differ"},
    };
    // Each bad Freq 1 is followed by a reply that replaces only Freq 1, with "1.5m", read as
    // 1.5e-3. "10M" is refused because it equals the 10M typed as Freq 2, and "0K" is refused like
    // a plain 0.
    for (const auto& c : cases) {
        prompt = ScriptedPrompt();
        box = ScriptedMessageBox();
        prompt.replies.push_back(ScriptedPrompt::enter({c.f1, "10M", "0", "-60"}));
        prompt.replies.push_back(ScriptedPrompt::enter({"1.5m", {}, {}, {}}));
        const auto ranges = run();
        ASSERT_TRUE(ranges) << c.f1;
        ASSERT_EQ(box.shown.size(), 1u) << c.f1;
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(box.shown[0].text, c.message);
        ASSERT_EQ(prompt.requests.size(), 2u);
        // The second request shows the rejected text again, not the offered default.
        EXPECT_EQ(prompt.requests[1].rows[0].text, c.f1);  // typed rows kept
        EXPECT_DOUBLE_EQ(ranges->freq1, 1.5e-3);
    }
}

// Both dB rows non-negative raises a Yes/No question. Yes negates them: 0 and 60 become 0 and -60,
// giving bottom -60 and top 0. No keeps 10 and 0, giving bottom 0 and top 10.
TEST_F(PromptFixture, NonNegativeDbQuestion) {
    struct {
        const char* db1;
        const char* db2;
        Answer answer;
        double bottom, top;
    } cases[] = {
        {"0", "60", Answer::Yes, -60, 0},
        {"10", "0", Answer::Yes, -10, 0},
        {"10", "0", Answer::No, 0, 10},
    };
    for (const auto& c : cases) {
        prompt = ScriptedPrompt();
        box = ScriptedMessageBox();
        prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, c.db1, c.db2}));
        box.answers.push_back(c.answer);
        const auto ranges = run();
        ASSERT_TRUE(ranges);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].buttons, Buttons::YesNo);
        EXPECT_EQ(ranges->db1, c.bottom) << c.db1 << ' ' << c.db2;
        EXPECT_EQ(ranges->db2, c.top) << c.db1 << ' ' << c.db2;
    }
}

TEST_F(PromptFixture, EqualDbBoundsAreRefused) {
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, "0", "0"}));  // Yes keeps "0"
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, "0", "-40"}));
    const auto ranges = run();
    ASSERT_TRUE(ranges);
    // Two boxes: the non-negative question, then the warning about the two equal rows; the second
    // reply's -40 becomes the bottom.
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1].text, "The two db values must be at least 1 db apart");
    EXPECT_EQ(ranges->db1, -40);
}

TEST_F(PromptFixture, DbRowsStayOnTheRangeThePlotsShow) {
    // Twice a huge stopband attenuation is offered as the lowest level the
    // plots show, and accepted.
    m.spec[0].stopbandAttenuation = 6000;
    // Twice 6000 is 12000, so the offer is held at the -10000 end of the dB range, and accepting
    // it raises no box.
    EXPECT_EQ(plotRangeRows(m, r, false)[3].text, "-10000");
    ASSERT_TRUE(run());
    EXPECT_TRUE(box.shown.empty());

    const struct {
        bool returnLoss;
        const char* db1;
        const char* db2;
    } cases[] = {{false, "0", "-1E+08"}, {false, "10001", "-60"}, {true, "-1E+08", "-240"},
                 {true, "0", "-10001"}};
    // Values beyond ±10000 are refused in both gain and return-loss mode: -1E+08, 10001 and
    // -10001.
    for (const auto& c : cases) {
        prompt = ScriptedPrompt();
        box = ScriptedMessageBox();
        prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, c.db1, c.db2}));
        prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, "0", "-60"}));
        ASSERT_TRUE(run(c.returnLoss)) << c.db1 << ' ' << c.db2;
        ASSERT_EQ(box.shown.size(), 1u) << c.db1 << ' ' << c.db2;
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(box.shown[0].text, "The db values must lie between -10000 and 10000 db");
        EXPECT_EQ(prompt.requests[1].rows[2].text, c.db1);  // typed rows kept
    }
}

// Return loss accepts the non-negative rows 0 and 10 without the Yes/No question.
TEST_F(PromptFixture, ReturnLossAsksNoQuestion) {
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, "0", "10"}));
    const auto ranges = run(true);
    ASSERT_TRUE(ranges);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(prompt.requests[0].rows[3].text, "-240");
}

TEST_F(PromptFixture, CancelEndsThePrompt) {
    prompt.replies.push_back(ScriptedPrompt::cancel());
    EXPECT_FALSE(run());
}

// A plot window that records how the frame drives it.
struct FakeWindow : PlotWindowPort {
    PlotFields f;
    std::vector<std::string> calls;
    int abortAtSlot = -1;
    PlotFields& fields() override { return f; }
    void showRaiseAndClear() override { calls.push_back("show"); }
    void setCaption(const std::string& c) override { calls.push_back("caption " + c); }
    void drawAxes() override { calls.push_back("axes"); }
    bool plot(int slot) override {
        calls.push_back("plot " + std::to_string(slot));
        return slot != abortAtSlot;
    }
};

// ctx is declared after every member it is given, and its lambdas capture this. The help lambda
// keeps the four help lines shown, and the enable lambda records the name of each command switched
// on, ignoring those switched off.
struct FrameFixture : ::testing::Test {
    CircuitModel m = designed("BLP", 1e6, 1e6, 2e6, 0, 30);
    PlotDefaults r;
    ScriptedPrompt prompt;
    ScriptedMessageBox box;
    std::vector<std::string> enabled;
    std::array<std::string, 4> help;
    AnalysisContext ctx{m, prompt, box, r,
                        [this](const std::array<std::string, 4>& h) { help = h; },
                        [this](CommandId item, bool on) {
                            if (on) enabled.push_back(commandName(item));
                        }};
    FakeWindow window;
};

// A model flagged with bad values is refused before anything else: no prompt request, no window
// call, and no help line set.
TEST_F(FrameFixture, BadValuesRefuseBeforeAnyPrompt) {
    m.badValueSeen = true;
    runAnalysis(Analysis::PEG, ctx, window);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Design Specification Error");
    EXPECT_EQ(box.shown[0].text, "Negative or zero component values in schematic. Cannot plot!!!");
    EXPECT_TRUE(prompt.requests.empty());
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(help[0], "");
}

// Cancel leaves the window untouched (freq1 keeps 123) and enables nothing, but the help was
// already shown before the prompt.
TEST_F(FrameFixture, CancelLeavesTheWindowAlone) {
    window.f.freq1 = 123;
    prompt.replies.push_back(ScriptedPrompt::cancel());
    runAnalysis(Analysis::PIG, ctx, window);
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(window.f.freq1, 123);
    EXPECT_TRUE(enabled.empty());
    EXPECT_EQ(help[0].substr(0, 20), "Power Insertion Gain");
}

// With lastFilterIndex 1, slots 0 and 1 are plotted. The frequencies are kept in their typed order
// (10M, then 100K), while the dB rows are floored and ordered: -3.5 and -60.2 give -61 and -4. The
// print and clipboard entries are enabled only after plotting.
TEST_F(FrameFixture, DrawsEverySlotThenEnablesEntries) {
    m.lastFilterIndex = 1;
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", "100K", "-3.5", "-60.2"}));
    runAnalysis(Analysis::CEG, ctx, window);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"show", "caption Current Effective gain",
                                                       "axes", "plot 0", "plot 1"}));
    EXPECT_EQ(window.f.freq1, 10e6);
    EXPECT_EQ(window.f.freq2, 100e3);
    EXPECT_EQ(window.f.db1, -61);
    EXPECT_EQ(window.f.db2, -4);
    EXPECT_EQ(enabled, (std::vector<std::string>{"pCEG", "cCEG"}));
}

// No reply is scripted, so the offers are accepted; the abort at slot 0 ends the loop before slot
// 1 and leaves the entries disabled.
TEST_F(FrameFixture, AbortedSweepStopsTheLoop) {
    m.lastFilterIndex = 1;
    window.abortAtSlot = 0;
    runAnalysis(Analysis::PEG, ctx, window);
    EXPECT_EQ(window.calls.back(), "plot 0");
    EXPECT_TRUE(enabled.empty());
}

// --- the impedance, phase and group-delay prompts ---

// A slot 0 ladder with its source and load resistors only.
void setTerminations(CircuitModel& m, double source, double load) {
    // Dipole 1 is the series source resistor and dipole 2 the shunt load resistor; a count of 2
    // leaves nothing between them.
    m.dipole(0, 1).dipoleTypeCode = dtSeriesR;
    m.dipole(0, 1).dipoleR = source;
    m.dipole(0, 2).dipoleTypeCode = dtShuntR;
    m.dipole(0, 2).dipoleR = load;
    m.spec[0].dipoleCount = 2;
}

TEST(ImpedanceRows, DefaultsFromTheTerminationsAndTheDesign) {
    struct {
        double source, load;
        const char* z1;
        const char* z2;
    } cases[] = {{50, 50, "1", "1000"}, {1000, 100, "100", "1000"}, {5, 103, "0.1", "10000"},
                 {0, 0, "1", "1000"},
                 // kept on the range the impedance window draws
                 {0.5, 1e15, "0.1", "1E+15"}, {1e300, 50, "1E+15", "1000"}};
    // Terminations of 0 and 0 get the same 1 and 1000 as 50 and 50, and results past the impedance
    // window's range are held at 0.1 and 1E+15.
    for (const auto& c : cases) {
        CircuitModel m = designed("BLP", 10e6, 0, 15e6, 0, 60);
        setTerminations(m, c.source, c.load);
        const auto rows = impedanceRows(m, PlotDefaults{});
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[2].text, c.z1) << c.source;
        EXPECT_EQ(rows[3].text, c.z2) << c.load;
    }
    CircuitModel m = designed("BLP", 10e6, 0, 15e6, 0, 60);
    auto rows = impedanceRows(m, PlotDefaults{});
    EXPECT_EQ(rows[0].caption, "Freq 1 =");
    EXPECT_EQ(rows[0].tooltip, "Low plot frequency");
    EXPECT_EQ(rows[1].tooltip, "High plot frequency");
    EXPECT_EQ(rows[2].tooltip, "Low plot impedance");
    EXPECT_EQ(rows[3].caption, "Z2 =");
    EXPECT_EQ(rows[0].text, "1M");  // f0 / 10 and 10 F2, cut to whole units
    EXPECT_EQ(rows[1].text, "150M");

    PlotDefaults r;
    r.defaultZ1 = -20;  // a remembered value is shown as it is, sign and all
    r.defaultZ2 = 3000;
    r.defaultFreq1 = 5000;
    rows = impedanceRows(m, r);
    EXPECT_EQ(rows[2].text, "-20.");
    // Remembered impedances are written with a trailing point, like remembered frequencies.
    EXPECT_EQ(rows[3].text, "3.K");
    EXPECT_EQ(rows[0].text, "5.K");
    EXPECT_EQ(r.defaultZ1, -20);
}

// The impedances are rounded down to one decimal (0.55 gives 0.5, 1000.7 gives 1000) and ordered
// low first (2000 and 10 give 10 and 2000). The frequencies stay in typed order, and the prompt
// uses picture 10.
TEST(ImpedancePrompt, RoundsAndOrdersTheBounds) {
    struct {
        const char* z1;
        const char* z2;
        double low, high;
    } cases[] = {{"0.55", "1000.7", 0.5, 1000}, {"2000", "10", 10, 2000}, {"0.1", "1K", 0.1, 1000}};
    for (const auto& c : cases) {
        CircuitModel m = designed("BLP", 10e6, 0, 15e6, 0, 60);
        ScriptedPrompt prompt;
        ScriptedMessageBox box;
        prompt.replies.push_back(ScriptedPrompt::enter({"10M", "100K", c.z1, c.z2}));
        const auto r = getimpdata(m, PlotDefaults{}, prompt, box);
        ASSERT_TRUE(r);
        EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(r->freq1, 10e6);
        EXPECT_EQ(r->freq2, 100e3);
        EXPECT_DOUBLE_EQ(r->z1, c.low) << c.z1;
        EXPECT_DOUBLE_EQ(r->z2, c.high) << c.z2;
        EXPECT_EQ(prompt.requests[0].picture, 10);
        EXPECT_TRUE(prompt.requests[0].showSet && prompt.requests[0].showRestore);
    }
}

// Each refused entry, then a good one: the message, and the typed rows
// shown again.
struct Refusal {
    std::vector<std::optional<std::string>> typed;
    const char* message;
};

// For each case, a fresh prompt and box get the bad reply and then the good one. The run must
// succeed after exactly one warning box, and the second request must show each typed text again.
template <class Run>
void expectRefusals(const std::vector<Refusal>& cases, const std::vector<std::optional<std::string>>& good,
                    Run run) {
    for (const auto& c : cases) {
        ScriptedPrompt prompt;
        ScriptedMessageBox box;
        prompt.replies.push_back(ScriptedPrompt::enter(c.typed));
        prompt.replies.push_back(ScriptedPrompt::enter(good));
        EXPECT_TRUE(run(prompt, box)) << c.message;
        ASSERT_EQ(box.shown.size(), 1u) << c.message;
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(box.shown[0].icon, BoxIcon::Warning);
        EXPECT_EQ(box.shown[0].text, c.message);
        ASSERT_EQ(prompt.requests.size(), 2u);
        // Rows left empty in the bad reply are not checked on the second request.
        for (std::size_t i = 0; i < c.typed.size(); ++i) {
            if (c.typed[i]) {
                EXPECT_EQ(prompt.requests[1].rows[i].text, *c.typed[i]) << c.message;
            }
        }
    }
}

// A row that is not a number is refused by ENTER itself, before the prompt
// reads it: the dialog stays for the correction and the prompt shows no
// message of its own.
template <class Run>
void expectNotANumber(const std::vector<std::optional<std::string>>& typed,
                      const std::vector<std::optional<std::string>>& good, Run run) {
    ScriptedPrompt prompt;
    ScriptedMessageBox box;
    prompt.replies.push_back(ScriptedPrompt::enter(typed));
    prompt.replies.push_back(ScriptedPrompt::enter(good));
    EXPECT_TRUE(run(prompt, box));
    EXPECT_TRUE(box.shown.empty());
    ASSERT_EQ(prompt.refusals.size(), 1u);
    EXPECT_NE(prompt.refusals[0].find(" is not a number."), std::string::npos) << prompt.refusals[0];
    // A single request means the correction was entered into the same dialog, not into a new
    // prompt.
    EXPECT_EQ(prompt.requests.size(), 1u);
}

TEST(ImpedancePrompt, RefusesUnusableRowsAndKeepsThemAsTyped) {
    const CircuitModel m = designed("BLP", 10e6, 0, 15e6, 0, 60);
    // Zero is refused with a message naming frequency or impedance. 0.05 is below the 0.1 ohm
    // floor, 200000M (200 GHz) is above the 100 GHz limit, and 10.2 and 10.7 both round down to
    // 10, so they count as equal.
    expectRefusals(
        {
            {{"0", "10M", "1", "1000"}, "A frequency or impedance of ZERO is not allowed"},
            {{"-1M", "10M", "1", "1000"}, "A negative frequency is not allowed"},
            {{"10M", "10M", "1", "1000"}, "The two plot frequencies must differ"},
            {{"1M", "10M", "-5", "1000"}, "A negative impedance is not allowed"},
            {{"1M", "10M", "0.05", "1000"}, "The lower limit of impedance plots is 0.1 ohms."},
            {{"1M", "10M", "10.2", "10.7"}, "The two plot impedances must differ"},
            {{"1M", "10M", "1", "2E+15"}, "The upper limit of impedance plots is 1E+15 ohms."},
            {{"1M", "200000M", "1", "1000"}, "The plot frequencies must lie between 1 mHz and 100 GHz"},
        },
        {"1M", "10M", "1", "1000"},
        [&](ScriptedPrompt& p, ScriptedMessageBox& b) { return getimpdata(m, PlotDefaults{}, p, b).has_value(); });
    expectNotANumber({"1M", "10M", "word", "1000"}, {"1M", "10M", "1", "1000"},
                     [&](ScriptedPrompt& p, ScriptedMessageBox& b) {
                         return getimpdata(m, PlotDefaults{}, p, b).has_value();
                     });
}

TEST(PhasePrompt, DefaultsFromMemoryAndDesign) {
    struct {
        const char* code;
        double f0, bandwidth;
        const char* freq1;
        const char* freq2;
    } cases[] = {
        {"BCR", 10e6, 0, "5.M", "20.M"},          {"BCL", 5e6, 2e3, "4.996M", "5.004M"},
        {"BLP", 10e6, 0, "1M", "150M"},           {"EBP", 10e6, 0, "3M", "105M"},
        {"DLSB", 10e6, 0, "1M", "100M"},
    };
    // Each case gives an f0 and bandwidth. BCL's 2 kHz bandwidth gives f0 ∓ 2 bandwidths: 5 MHz ∓
    // 4 kHz = 4.996M and 5.004M. BLP gives f0 / 10 and 10 F2, that is 1M and 150M. The phase rows
    // default to -360 and 360.
    for (const auto& c : cases) {
        CircuitModel m = designed(c.code, c.f0, 0, 15e6, 0, 60);
        m.spec[0].edge4 = kTwoPi * 21e6;
        m.spec[0].designBandwidth = kTwoPi * c.bandwidth;
        m.currentFilter = 1;  // the design-based rows follow slot 0 whatever is current
        const auto rows = phaseRows(m, PlotDefaults{});
        EXPECT_EQ(rows[0].text, c.freq1) << c.code;
        EXPECT_EQ(rows[1].text, c.freq2) << c.code;
        EXPECT_EQ(rows[2].text, "-360");
        EXPECT_EQ(rows[3].text, "360");
    }
    const CircuitModel m = designed("BLP", 10e6, 0, 15e6, 0, 60);
    PlotDefaults r;
    r.defaultA1 = -180;
    const auto rows = phaseRows(m, r);
    EXPECT_EQ(rows[2].caption, "A1 =");
    EXPECT_EQ(rows[2].tooltip, "minimum plot phase angle");
    EXPECT_EQ(rows[2].text, "-180.");
    EXPECT_EQ(rows[3].tooltip, "maximum plot phase angle");
    // Showing the rows does not change the remembered A1.
    EXPECT_EQ(r.defaultA1, -180);
}

TEST(PhasePrompt, ReversedBoundsPassAndBadRowsAreRefused) {
    const CircuitModel m = designed("BLP", 10e6, 0, 15e6, 0, 60);
    ScriptedPrompt prompt;
    ScriptedMessageBox box;
    // Reversed phase bounds are kept as typed, unlike the dB and impedance bounds, which are
    // ordered low first.
    prompt.replies.push_back(ScriptedPrompt::enter({"1M", "10M", "90", "-90"}));
    const auto r = getphasedata(m, PlotDefaults{}, prompt, box);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->phase1, 90);
    EXPECT_EQ(r->phase2, -90);
    EXPECT_EQ(prompt.requests[0].picture, 11);

    // "1M" and "1000K" both read as 1e6, so they count as equal frequencies; "0.9m" is below 1
    // mHz.
    expectRefusals(
        {
            {{"0", "10M", "-360", "360"}, "A frequency of ZERO is not allowed"},
            {{"-1M", "10M", "-360", "360"}, "A negative frequency is not allowed"},
            {{"1M", "1000K", "-360", "360"}, "The two plot frequencies must differ"},
            {{"1M", "10M", "45", "45"}, "The two phase angles must differ"},
            {{"1M", "10M", "-360", "1E+09"},
             "The phase angles must lie between -100000 and 100000 degrees"},
            {{"0.9m", "10M", "-360", "360"}, "The plot frequencies must lie between 1 mHz and 100 GHz"},
        },
        {"1M", "10M", "-360", "360"},
        [&](ScriptedPrompt& p, ScriptedMessageBox& b) { return getphasedata(m, PlotDefaults{}, p, b).has_value(); });
}

TEST(DelayPrompt, RowsAndRefusals) {
    const CircuitModel m = designed("BLP", 10e6, 0, 15e6, 0, 60);
    PlotDefaults r;
    // Three rows, none with a tooltip: the frequencies follow the BLP rule of f0 / 10 and 10 F2,
    // and T1 is offered as 10u.
    auto rows = delayRows(m, r);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "1M");
    EXPECT_EQ(rows[1].text, "150M");
    EXPECT_EQ(rows[2].caption, "T1 =");
    EXPECT_EQ(rows[2].text, "10u");
    for (const auto& row : rows) EXPECT_EQ(row.tooltip, "");
    r.defaultT1 = 4e-6;
    EXPECT_EQ(delayRows(m, r)[2].text, "4.u");

    ScriptedPrompt prompt;
    ScriptedMessageBox box;
    // No reply is scripted, so the offered 10u is taken as t1 = 10e-6 with picture 12.
    const auto accepted = getdelaydata(m, PlotDefaults{}, prompt, box);
    ASSERT_TRUE(accepted);
    EXPECT_DOUBLE_EQ(accepted->t1, 10e-6);
    EXPECT_EQ(prompt.requests[0].picture, 12);

    // A zero T1 gets its own message, different from the negative-delay one; ".9p" is below the 1
    // ps floor; and a lone unit letter "K" is not a number.
    expectRefusals(
        {
            {{"0", "10M", "10u"}, "A frequency of ZERO Hz is not allowed"},
            {{"1M", "10M", "0"}, "The values were not properly entered\n"},
            {{"-1M", "10M", "10u"}, "A negative frequency is not allowed"},
            {{"1M", "1M", "10u"}, "The two plot frequencies must differ"},
            {{"1M", "10M", "-1u"}, "A negative delay scale is not allowed"},
            {{"1M", "10M", ".9p"}, "The delay scale must be at least 1 ps"},
        },
        {"1M", "10M", "10u"},
        [&](ScriptedPrompt& p, ScriptedMessageBox& b) { return getdelaydata(m, PlotDefaults{}, p, b).has_value(); });
    expectNotANumber({"K", "10M", "10u"}, {"1M", "10M", "10u"},
                     [&](ScriptedPrompt& p, ScriptedMessageBox& b) {
                         return getdelaydata(m, PlotDefaults{}, p, b).has_value();
                     });
}

// Each non-gain analysis writes its own fields. Input impedance orders 2000 and 0.55 into 0.5 and
// 2000 in both Zin and z and leaves Zout1 at 0. Phase keeps 90 and -90 as typed. Group delay keeps
// the reversed 10M as freq1.
TEST_F(FrameFixture, EveryAnalysisWritesItsWindowAndEnablesItsEntries) {
    struct {
        Analysis analysis;
        const char* help0;
        int picture;
        const char* print;
        const char* clip;
        std::vector<std::optional<std::string>> typed;
        std::function<void(const PlotFields&)> check;
    } cases[] = {
        {Analysis::InputImpedance,
         "Input impedance is the shunt impedance seen looking into dipole 2 of the schematic.", 10,
         "pZin", "cZin", {"1M", "10M", "2000", "0.55"},
         [](const PlotFields& f) {
             EXPECT_EQ(f.Zin1, 0.5);
             EXPECT_EQ(f.Zin2, 2000);
             EXPECT_EQ(f.z1, 0.5);
             EXPECT_EQ(f.z2, 2000);
             EXPECT_EQ(f.Zout1, 0);
         }},
        {Analysis::OutputImpedance,
         "Output Impedance is the shunt impedance seen looking into the last dipole of the "
         "schematic.",
         10, "pZout", "cZout", {"1M", "10M", "10", "100"},
         [](const PlotFields& f) {
             EXPECT_EQ(f.Zout1, 10);
             EXPECT_EQ(f.Zout2, 100);
             EXPECT_EQ(f.z2, 100);
         }},
        {Analysis::ReturnLoss, "Return Loss", 13, "pRL", "cRL", {"1M", "10M", "0", "-240"},
         [](const PlotFields& f) {
             EXPECT_EQ(f.db1, -240);
             EXPECT_EQ(f.db2, 0);
         }},
        {Analysis::Phase, "", 11, "pPhase", "cPhase", {"1M", "10M", "90", "-90"},
         [](const PlotFields& f) {
             EXPECT_EQ(f.phase1, 90);
             EXPECT_EQ(f.phase2, -90);
         }},
        {Analysis::GroupDelay, "Filter Group Delay", 12, "pGD", "cGD", {"10M", "1M", "4u"},
         [](const PlotFields& f) {
             EXPECT_DOUBLE_EQ(f.t1, 4e-6);
             EXPECT_EQ(f.freq1, 10e6);
         }},
    };
    m.lastFilterIndex = 1;
    for (const auto& c : cases) {
        // window, enabled and prompt are reset for each case, but box is not, so the final check
        // covers all five analyses.
        window = FakeWindow();
        enabled.clear();
        prompt = ScriptedPrompt();
        prompt.replies.push_back(ScriptedPrompt::enter(c.typed));
        runAnalysis(c.analysis, ctx, window);
        EXPECT_EQ(help[0], c.help0);
        ASSERT_EQ(prompt.requests.size(), 1u);
        EXPECT_EQ(prompt.requests[0].picture, c.picture);
        // Unlike the gain analysis in DrawsEverySlotThenEnablesEntries, none of these calls
        // setCaption.
        EXPECT_EQ(window.calls, (std::vector<std::string>{"show", "axes", "plot 0", "plot 1"}));
        EXPECT_EQ(enabled, (std::vector<std::string>{c.print, c.clip}));
        c.check(window.f);
    }
    // The return-loss prompt asks no question about non-negative dB rows.
    EXPECT_TRUE(box.shown.empty());
}

TEST(GainAnalysisTable, CaptionsAndEntries) {
    // The window row of CIG gives its load caption and the print and clipboard command captions;
    // the help lines come from analysisInfo.
    const PlotWindowRow& cig = plotWindowRow(analysisInfo(Analysis::CIG).window);
    EXPECT_STREQ(cig.captionAtLoad, "Crrrent Insertion Gain");
    EXPECT_STREQ(command(cig.printEntry).caption, "Current Insertion Gain");
    EXPECT_STREQ(command(cig.clipboardEntry).caption, "Current Insertion Gain");
    EXPECT_STREQ(analysisInfo(Analysis::VEG).help[1], "  VEG = 20 Log10(Vout/Vmax)");
    const std::string vig = analysisInfo(Analysis::VIG).help[1];
    // The second help line of VIG is checked only for its closing '"'.
    EXPECT_EQ(vig.back(), '"');
}

TEST(TimePrompts, RowsAndDefaults) {
    using enum TimeResponse;
    const struct {
        TimeResponse kind;
        double f0;
        std::vector<std::string> captions, texts;
        const char* levelTip;
    } cases[] = {
        {Impulse, 1e6, {"FM =", "Time =", "N1 =", "N2 ="}, {"10M", "5u", "2", "-2"}, ""},
        {Step, 1e6, {"FM =", "Time =", "N1 =", "N2 ="}, {"10M", "5u", "2", "-2"},
         "Normalized level"},
        {Pulse, 3e6, {"FM =", "Time =", "N1 =", "N2 =", "DC%="},
         {"30M", "1.667u", "2", "-2", "50"}, "Normalized amplitude"},
        {TonePulse, 1e6, {"FM =", "Tone =", "Time =", "N1 =", "N2 =", "DC%="},
         {"10M", "1.M", "50u", "2", "-2", "50"}, "Normalized level"},
        // No design frequency: FM 10 MHz, Time 5 us, Tone 10 MHz.
        {Impulse, 0, {"FM =", "Time =", "N1 =", "N2 ="}, {"10M", "5u", "2", "-2"}, ""},
        {Step, 0, {"FM =", "Time =", "N1 =", "N2 ="}, {"10M", "5u", "2", "-2"},
         "Normalized level"},
        {TonePulse, 0, {"FM =", "Tone =", "Time =", "N1 =", "N2 =", "DC%="},
         {"10M", "10.M", "5u", "2", "-2", "50"}, "Normalized level"},
    };
    // Impulse and Step show four rows, Pulse adds DC%, and TonePulse adds Tone and DC%. FM is 10
    // f0 (3 MHz gives 30M), Time is 5 / f0 (3 MHz gives 1.667u), TonePulse's Time is 50 / f0 and
    // its Tone is f0. With no f0, Time falls back to 5u for every kind.
    for (const auto& c : cases) {
        const CircuitModel m = designed("BLP", c.f0, 0, 1.5 * c.f0, 0, 60);
        const auto rows = timeResponseRows(c.kind, m, PlotDefaults{});
        ASSERT_EQ(rows.size(), c.captions.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].caption, c.captions[i]) << static_cast<int>(c.kind);
            EXPECT_EQ(rows[i].text, c.texts[i]) << static_cast<int>(c.kind) << " row " << i;
        }
        // N1 is counted from the end: three rows back when DC% follows N2, otherwise two; its
        // tooltip differs by kind.
        const std::size_t n1 = c.captions.size() - (c.kind == Pulse || c.kind == TonePulse ? 3 : 2);
        EXPECT_EQ(rows[n1].tooltip, c.levelTip) << static_cast<int>(c.kind);
    }
    // Remembered rows are shown with their sign and left alone.
    const CircuitModel m = designed("BLP", 1e6, 0, 1.5e6, 0, 60);
    PlotDefaults r;
    r.defaultN2 = -0.5;
    r.defaultTime = 2e-6;
    r.defaultDc = 25;
    // Remembered values keep their sign and the trailing point: N2 -0.5 shows as "-500.m".
    const auto rows = timeResponseRows(Pulse, m, r);
    EXPECT_EQ(rows[1].text, "2.u");
    EXPECT_EQ(rows[3].text, "-500.m");
    EXPECT_EQ(rows[4].text, "25.");
    EXPECT_EQ(r.defaultN2, -0.5);
}

TEST(TimePrompts, ValuesReachTheRangesSortedAndScaled) {
    const CircuitModel m = designed("BLP", 1e6, 0, 1.5e6, 0, 60);
    ScriptedPrompt prompt;
    ScriptedMessageBox box;
    // Rows FM, Tone, Time, N1, N2 and DC%: Tone 1M is stored as 2π · 1e6 rad/s, N1 3 and N2 -1 are
    // ordered into -1 and 3, and the DC% of 25 is stored as the fraction 0.25.
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", "1M", "0", "3", "-1", "25"}));
    const auto t = gettonepulsedata(m, PlotDefaults{}, prompt, box);
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->tone, 6.283185308e6);
    EXPECT_DOUBLE_EQ(t->Timeh, 1e-6);  // a plot time of 0 spans one microsecond
    EXPECT_EQ(t->norm1, -1);
    EXPECT_EQ(t->norm2, 3);
    EXPECT_DOUBLE_EQ(t->dc, 0.25);
    EXPECT_EQ(prompt.requests[0].picture, 15);
    // The tone-pulse prompt shows neither the Set nor the Restore button; the three below show
    // both.
    EXPECT_FALSE(prompt.requests[0].showSet);
    EXPECT_FALSE(prompt.requests[0].showRestore);

    const struct {
        TimeResponse kind;
        int picture;
    } pictures[] = {{TimeResponse::Impulse, 14}, {TimeResponse::Step, 16}, {TimeResponse::Pulse, 15}};
    // With no replies the offers are accepted; Pulse shares picture 15 with TonePulse.
    for (const auto& c : pictures) {
        ScriptedPrompt p;
        ASSERT_TRUE(getTimeData(c.kind, m, PlotDefaults{}, p, box));
        EXPECT_EQ(p.requests[0].picture, c.picture);
        EXPECT_TRUE(p.requests[0].showSet);
        EXPECT_TRUE(p.requests[0].showRestore);
    }
    EXPECT_TRUE(box.shown.empty());
}

TEST(TimePrompts, RefuseUnusableRowsAndKeepThemAsTyped) {
    const CircuitModel m = designed("BLP", 1e6, 0, 1.5e6, 0, 60);
    // The duty cycle must lie in (0, 100], so 0, -5 and 101 are refused. The levels must differ
    // and stay within ±1000000, and the time must be non-negative and at least 1 ps.
    expectRefusals(
        {
            {{"10M", "-5u", "2", "-2", "50"}, "A negative plot time is not allowed"},
            {{"10M", "5u", "1", "1", "50"}, "The two normalized levels must differ"},
            {{"10M", "5u", "2", "-2", "0"}, "The duty cycle must lie above 0 and at most 100 percent"},
            {{"10M", "5u", "2", "-2", "-5"}, "The duty cycle must lie above 0 and at most 100 percent"},
            {{"10M", "5u", "2", "-2", "101"}, "The duty cycle must lie above 0 and at most 100 percent"},
            {{"10M", ".9p", "2", "-2", "50"}, "The plot time must be at least 1 ps"},
            {{"10M", "5u", "1E+08", "-2", "50"},
             "The normalized levels must lie between -1000000 and 1000000"},
            {{"10M", "5u", "2", "-1000001", "50"},
             "The normalized levels must lie between -1000000 and 1000000"},
        },
        {"10M", "5u", "2", "-2", "50"},
        [&](ScriptedPrompt& p, ScriptedMessageBox& b) { return getpulsedata(m, PlotDefaults{}, p, b).has_value(); });
    expectRefusals(
        {
            {{"10M", "-1M", "50u", "2", "-2", "50"}, "A negative tone frequency is not allowed"},
        },
        {"10M", "1M", "50u", "2", "-2", "50"},
        [&](ScriptedPrompt& p, ScriptedMessageBox& b) { return gettonepulsedata(m, PlotDefaults{}, p, b).has_value(); });
}

TEST_F(FrameFixture, TimeResponsesWriteTheirWindowsAndEnableTheirEntries) {
    const struct {
        Analysis analysis;
        const char* help0;
        int picture;
        const char* print;
        const char* clip;
        std::vector<std::optional<std::string>> typed;
        double Timeh, norm1, norm2, dc, tone;
    } cases[] = {
        {Analysis::ImpulseResponse,
         "Impulse response is the output voltage resulting from an infinite amplitude, zero width "
         "pulse.",
         14, "pIR", "cIR", {"10M", "5u", "-2", "2"}, 5e-6, -2, 2, 0, 0},
        {Analysis::StepResponse,
         "Step Response is the filter output as the result of applying a unit positive step of "
         "one volt amplitude.",
         16, "pUSR", "cUSR", {"10M", "0", "2", "-2"}, 1e-6, -2, 2, 0, 0},
        {Analysis::PulseResponse,
         "Pulse Response is the filter output resulting from applying a single pulse", 15, "pPR",
         "cPR", {"10M", "5u", "-1", "3", "25"}, 5e-6, -1, 3, 0.25, 0},
        {Analysis::TonePulseResponse,
         "Tone Pulse Response is the filter output resulting from applying a pulse of sinewaves",
         15, "pTPR", "cTPR", {"10M", "1M", "50u", "2", "-2", "50"}, 50e-6, -2, 2, 0.5,
         6.283185308e6},
    };
    m.lastFilterIndex = 1;
    // The fields are filled from the typed rows: Step's Time of 0 becomes 1e-6, the levels are
    // ordered low first, DC% becomes a fraction, and the tone is in rad/s (0 for non-tone kinds).
    for (const auto& c : cases) {
        window = FakeWindow();
        window.f.dc = 0;
        enabled.clear();
        prompt = ScriptedPrompt();
        prompt.replies.push_back(ScriptedPrompt::enter(c.typed));
        runAnalysis(c.analysis, ctx, window);
        EXPECT_EQ(help[0], c.help0);
        ASSERT_EQ(prompt.requests.size(), 1u);
        EXPECT_EQ(prompt.requests[0].picture, c.picture);
        EXPECT_EQ(window.calls, (std::vector<std::string>{"show", "axes", "plot 0", "plot 1"}));
        EXPECT_EQ(enabled, (std::vector<std::string>{c.print, c.clip}));
        EXPECT_DOUBLE_EQ(window.f.Timeh, c.Timeh);
        EXPECT_EQ(window.f.norm1, c.norm1);
        EXPECT_EQ(window.f.norm2, c.norm2);
        // dc is checked only where a duty cycle is expected; window.f.dc was set to 0 beforehand.
        if (c.dc > 0) {
            EXPECT_DOUBLE_EQ(window.f.dc, c.dc);
        }
        EXPECT_DOUBLE_EQ(window.f.tone, c.tone);
    }
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(FrameFixture, ImpulseGivesASlotWithoutDesignFrequencyOneFromFm) {
    const struct {
        const char* fm;
        double designFrequency;  // rad/s afterwards
    } cases[] = {{"10M", kTwoPi * 1e6}, {"0", 0}, {"-5M", 0},
                 // a design frequency the designs would not use is not given
                 {"2000000M", 0}, {"5m", 0}};
    // The FM row sets a missing design frequency to FM / 10: 10M gives 2π · 1 MHz. 2000000M would
    // give 200 GHz and 5m would give 0.5 mHz, both outside 1 mHz to 100 GHz, so they set nothing,
    // and neither do zero or negative FM.
    for (const auto& c : cases) {
        // Reset for each case, since an earlier case may have set it.
        m.spec[0].designFrequency = 0.0;
        prompt = ScriptedPrompt();
        prompt.replies.push_back(ScriptedPrompt::enter({c.fm, "5u", "2", "-2"}));
        runAnalysis(Analysis::ImpulseResponse, ctx, window);
        EXPECT_DOUBLE_EQ(m.spec[0].designFrequency.toDouble(), c.designFrequency) << c.fm;
    }
    // A slot with a design frequency keeps it; the other responses leave it.
    m.spec[0].designFrequency = kTwoPi * 3e6;
    prompt = ScriptedPrompt();
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", "5u", "2", "-2"}));
    runAnalysis(Analysis::ImpulseResponse, ctx, window);
    EXPECT_DOUBLE_EQ(m.spec[0].designFrequency.toDouble(), kTwoPi * 3e6);
    m.spec[0].designFrequency = 0.0;
    prompt = ScriptedPrompt();
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", "5u", "2", "-2"}));
    // The step response with the same FM leaves a missing design frequency at 0.
    runAnalysis(Analysis::StepResponse, ctx, window);
    EXPECT_EQ(m.spec[0].designFrequency.toDouble(), 0);
}

// --- every prompt takes the defaults it offers ---

struct PromptRun {
    const char* name;
    // Runs one prompt and reports whether it returned values; name labels failures.
    std::function<bool(PromptSeam&, MessageBoxSeam&)> ask;  // accepted
};

// Every analysis prompt, asking with the remembered defaults `r` (both
// arguments are held by reference).
std::vector<PromptRun> everyPrompt(const CircuitModel& m, const PlotDefaults& r) {
    using P = PromptSeam&;
    using B = MessageBoxSeam&;
    // The lambdas capture m and r by reference, so the vector must not outlive them. Gain and
    // return loss differ only in the flag and the picture (9 and 13), and index 7 is the pulse
    // prompt that a later test picks out.
    return {
        {"gain", [&](P p, B b) { return getplotdata(m, r, false, 9, p, b).has_value(); }},
        {"return loss", [&](P p, B b) { return getplotdata(m, r, true, 13, p, b).has_value(); }},
        {"impedance", [&](P p, B b) { return getimpdata(m, r, p, b).has_value(); }},
        {"phase", [&](P p, B b) { return getphasedata(m, r, p, b).has_value(); }},
        {"group delay", [&](P p, B b) { return getdelaydata(m, r, p, b).has_value(); }},
        {"impulse", [&](P p, B b) { return getimpulsedata(m, r, p, b).has_value(); }},
        {"step", [&](P p, B b) { return getstepdata(m, r, p, b).has_value(); }},
        {"pulse", [&](P p, B b) { return getpulsedata(m, r, p, b).has_value(); }},
        {"tone pulse", [&](P p, B b) { return gettonepulsedata(m, r, p, b).has_value(); }},
    };
}

// Each prompt shown once and ENTER pressed on what it offers: accepted at
// once, with no WARNING.
void expectEveryPromptTakesItsOffers(const CircuitModel& m, const PlotDefaults& r,
                                     const std::string& trace) {
    for (const PromptRun& run : everyPrompt(m, r)) {
        ScriptedPrompt prompt;
        ScriptedMessageBox box;
        // One ENTER on the offers; a refusal would meet the Cancel.
        prompt.replies.push_back(ScriptedPrompt::enter({}));
        prompt.replies.push_back(ScriptedPrompt::cancel());
        // The first ENTER must be accepted; an empty refusals list means that ENTER itself
        // rejected no row, and any box shown counts as a failure, including the non-negative dB
        // question.
        EXPECT_TRUE(run.ask(prompt, box)) << trace << ", " << run.name;
        EXPECT_TRUE(prompt.refusals.empty()) << trace << ", " << run.name;
        for (const auto& shown : box.shown)
            ADD_FAILURE() << trace << ", " << run.name << ": " << shown.title << " " << shown.text;
    }
}

// Designs at the ends of the frequencies the program designs for, where a
// decade around the band reaches beyond what the plots show.
TEST(PromptDefaults, DesignsNearTheFrequencyLimitsOfferRangesThePromptsTake) {
    const struct {
        const char* code;
        double f0, F1, F2, F3, F4, bandwidth;
    } cases[] = {
        {"BLP", 5e-3, 5e-3, 7.5e-3, 0, 0, 0},      // f0 / 10 below 1 mHz
        {"BLP", 30e9, 30e9, 45e9, 0, 0, 0},        // 10 F2 at 450 GHz
        {"CLP", 90e9, 90e9, 99e9, 0, 0, 0},
        {"BHP", 5e-3, 5e-3, 2e-3, 0, 0, 0},
        {"BHP", 90e9, 90e9, 60e9, 0, 0, 0},
        {"BBP", 20e9, 18e9, 19e9, 21e9, 22e9, 2e9},
        {"TBP", 90e9, 85e9, 95e9, 0, 99e9, 10e9},
        {"EBR", 90e9, 80e9, 85e9, 95e9, 99e9, 10e9},
        {"BBP", 2e-3, 1.5e-3, 1.8e-3, 2.2e-3, 2.5e-3, 0.5e-3},
        {"BCR", 90e9, 0, 0, 0, 0, 1e9},
        {"BCR", 1.5e-3, 0, 0, 0, 0, 1e-4},
        {"MCL", 99.9e9, 0, 0, 0, 0, 100e6},
        {"DUSB", 90e9, 0, 0, 0, 0, 0},
        {"ENT", 20e9, 0, 0, 0, 0, 0},
        {"PAD", 5e-3, 0, 0, 0, 0, 0},
        {"ENT", 100e9, 0, 0, 0, 0, 0},
        {"ENT", 1e-3, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Attenuation is 60 dB; edge4 and the bandwidth are set apart because designed() does not
        // take them.
        CircuitModel m = designed(c.code, c.f0, c.F1, c.F2, c.F3, 60);
        m.spec[0].edge4 = kTwoPi * c.F4;
        m.spec[0].designBandwidth = kTwoPi * c.bandwidth;
        setTerminations(m, 50, 50);
        const std::string trace = std::string(c.code) + " at " + formatValue(c.f0) + "Hz";
        expectEveryPromptTakesItsOffers(m, PlotDefaults{}, trace);
        // The windows' design ranges lie on the same limits.
        for (RangeColumn column : {RangeColumn::Restore, RangeColumn::Replot}) {
            const auto [a, b] = designPlotRange(m, column);
            EXPECT_TRUE(kFrequencyRange.holds(a) && kFrequencyRange.holds(b) && a < b)
                << trace << ": " << a << " " << b;
        }
    }
}

TEST(PromptDefaults, ABandNearALimitStaysInView) {
    // The 30 GHz to 45 GHz low-pass: 3 GHz up to the highest frequency the
    // plots show, rather than up to 450 GHz.
    const CircuitModel lp = designed("BLP", 30e9, 30e9, 45e9, 0, 60);
    auto rows = plotRangeRows(lp, PlotDefaults{}, false);
    EXPECT_DOUBLE_EQ(parseValue(rows[0].text), 3e9);
    EXPECT_DOUBLE_EQ(parseValue(rows[1].text), 100e9);
    rows = phaseRows(lp, PlotDefaults{});
    // The phase rows write the same 3 GHz and 100 GHz in M units.
    EXPECT_EQ(rows[0].text, "3000M");
    EXPECT_EQ(rows[1].text, "100000M");
    // A 5 mHz low-pass: from 1 mHz.
    const CircuitModel slow = designed("BLP", 5e-3, 5e-3, 7.5e-3, 0, 60);
    rows = delayRows(slow, PlotDefaults{});
    EXPECT_EQ(rows[0].text, "1m");
    EXPECT_EQ(rows[1].text, "75m");
    // A band wholly beyond one end gets the decade at that end.
    EXPECT_EQ(frequencyRangeShown(200e9, 300e9), std::make_pair(10e9, 100e9));
    EXPECT_EQ(frequencyRangeShown(300e9, 200e9), std::make_pair(100e9, 10e9));
    EXPECT_EQ(frequencyRangeShown(1e-5, 1e-4), std::make_pair(1e-3, 1e-2));
    // A zero lower frequency is returned as it is.
    EXPECT_EQ(frequencyRangeShown(0, 5e6), std::make_pair(0.0, 5e6));  // no design frequency
    // A stop-band attenuation under half a dB still offers a dB span.
    EXPECT_EQ(plotRangeRows(designed("BLP", 1e6, 1e6, 2e6, 0, 0.3), PlotDefaults{}, false)[3].text,
              "-1");
}

// Remembered Freq 1 and Freq 2 only, with every other default left as PlotDefaults sets it.
PlotDefaults frequencies(double f1, double f2) {
    PlotDefaults r;
    r.defaultFreq1 = f1;
    r.defaultFreq2 = f2;
    return r;
}

// Remembered values the prompts would refuse (kept before they were kept to
// the limits, or written by a sweep) are offered on the limits, or give way
// to the design's defaults.
TEST(PromptDefaults, RememberedValuesBeyondTheLimitsAreOfferedWithinThem) {
    const struct {
        const char* what;
        PlotDefaults r;
    } cases[] = {
        {"450 GHz", frequencies(3e9, 450e9)},
        {"both above", frequencies(200e9, 300e9)},
        {"below", frequencies(1e-4, 0)},
        {"negative", frequencies(0, -5e6)},
        {"equal", frequencies(1e6, 1e6)},
        {"meets the design", frequencies(20e6, 0)},  // the design's Freq 2
        {"scales", [] {
             PlotDefaults r;
             r.defaultDb1 = 1e5;
             r.defaultDb2 = -1e5;
             r.defaultA1 = -1e7;
             r.defaultA2 = 1e7;
             r.defaultZ1 = 1e20;
             r.defaultZ2 = 1e30;
             r.defaultT1 = 1e-15;
             r.defaultTime = 1e9;
             r.defaultN1 = 5e6;
             r.defaultN2 = -5e6;
             r.defaultDc = 150;
             return r;
         }()},
        {"equal bounds", [] {
             PlotDefaults r;
             r.defaultA1 = r.defaultA2 = 90;
             r.defaultZ1 = r.defaultZ2 = 50;
             r.defaultN1 = r.defaultN2 = 0.5;
             return r;
         }()},
        {"below the scales", [] {
             PlotDefaults r;
             r.defaultZ1 = 0.01;
             r.defaultTime = -1;
             r.defaultDc = -5;
             return r;
         }()},
    };
    CircuitModel m = designed("BLP", 1e6, 1e6, 2e6, 0, 60);
    setTerminations(m, 50, 50);
    for (const auto& c : cases) {
        // Each set of out-of-range remembered values must still leave all nine prompts taking
        // their offers.
        expectEveryPromptTakesItsOffers(m, c.r, c.what);
        // Offering leaves the remembered values as they are.
        PlotDefaults copy = c.r;
        (void)plotRangeRows(m, copy, false);
        // Only defaultFreq2 is compared after the gain rows are built from the copy.
        EXPECT_EQ(copy.defaultFreq2, c.r.defaultFreq2) << c.what;
    }
}

TEST(PromptDefaults, KeepOnPlotLimits) {
    PlotDefaults d;
    d.defaultFreq1 = 3e9;
    d.defaultFreq2 = 450e9;
    d.defaultDb2 = -2e4;
    d.defaultA1 = -1e6;
    d.defaultZ1 = 1e20;
    d.defaultZ2 = 0.01;
    d.defaultFm = 1e20;  // the FM row takes any frequency
    d.defaultTime = 1e7;
    d.defaultN1 = d.defaultN2 = 0.5;
    d.defaultDc = 100.5;
    d.defaultT1 = 1e-13;
    // Each value is clamped to its plot range: Freq 2 to 100 GHz, Db2 to -10000, A1 to -100000, Z1
    // to 1e15, Z2 to 0.1, Time to 1e6, DC% to 100 and T1 to 1e-12. FM is left alone, and Z1 and Z2
    // are not reordered after clamping.
    keepOnPlotLimits(d);
    EXPECT_EQ(d.defaultFreq1, 3e9);
    EXPECT_EQ(d.defaultFreq2, 100e9);
    EXPECT_EQ(d.defaultDb1, 0);
    EXPECT_EQ(d.defaultDb2, -10000);
    EXPECT_EQ(d.defaultA1, -100000);
    EXPECT_EQ(d.defaultZ1, 1e15);
    EXPECT_EQ(d.defaultZ2, 0.1);
    EXPECT_EQ(d.defaultFm, 1e20);
    EXPECT_EQ(d.defaultTime, 1e6);
    EXPECT_EQ(d.defaultN1, 0);  // no span: none
    EXPECT_EQ(d.defaultN2, 0);
    EXPECT_EQ(d.defaultDc, 100);
    EXPECT_EQ(d.defaultT1, 1e-12);

    PlotDefaults none;
    none.defaultFreq1 = -1;
    none.defaultFreq2 = std::nan("");
    none.defaultTime = -1e-6;
    none.defaultT1 = -1;
    // Negative or NaN frequencies and times become 0, the value for nothing remembered.
    keepOnPlotLimits(none);
    EXPECT_EQ(none.defaultFreq1, 0);
    EXPECT_EQ(none.defaultFreq2, 0);
    EXPECT_EQ(none.defaultTime, 0);
    EXPECT_EQ(none.defaultT1, 0);
}

// A crystal ladder a fraction of a hertz wide offers f0 -+ 2 bandwidths
// that formatValue writes alike ("5.724M" twice); the rows get the digits
// that tell them apart, and a band the Part's texts tell apart keeps them.
TEST(PromptDefaults, NarrowCrystalLaddersOfferTwoFrequencies) {
    const struct {
        const char* code;
        double f0, bandwidth;
        const char* freq1;  // nullptr: only checked to read back near f0 - 2B
        const char* freq2;
    } cases[] = {
        {"BCL", 5e6, 2000, "4.996M", "5.004M"},
        {"CCL", 5.724e6, 100, "5.7238M", "5.7242M"},
        {"BCL", 5.724e6, 1, "5.723998M", "5.724002M"},
        {"BCL", 5.724e6, 0.035, "5.72399993M", "5.72400007M"},
        {"MCL", 5.724e6, 0.001, nullptr, nullptr},
        {"BCL", 32768, 1, "32.766K", "32.77K"},
        {"BCL", 32768, 2e-4, "32.7679996K", "32.7680004K"},
        {"TCL", 99.9e9, 1e-3, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        CircuitModel m = designed(c.code, c.f0, 0, 0, 0, 60);
        m.spec[0].designBandwidth = kTwoPi * c.bandwidth;
        setTerminations(m, 50, 50);
        const std::string trace = std::string(c.code) + " " + formatValue(c.f0) + " " +
                                  formatValue(c.bandwidth);
        for (const auto& rows : {phaseRows(m, PlotDefaults{}), delayRows(m, PlotDefaults{}),
                                 impedanceRows(m, PlotDefaults{})}) {
            // Both texts must read back in order and within a tenth of a bandwidth of f0 ∓ 2B; for
            // CCL at 5.724 MHz with B = 100 that is 5.7238M and 5.7242M.
            const double f1 = parseValue(rows[0].text), f2 = parseValue(rows[1].text);
            EXPECT_LT(f1, f2) << trace << ": " << rows[0].text << " " << rows[1].text;
            EXPECT_NEAR(f1, c.f0 - 2 * c.bandwidth, c.bandwidth / 10) << trace;
            EXPECT_NEAR(f2, c.f0 + 2 * c.bandwidth, c.bandwidth / 10) << trace;
            if (c.freq1) {
                EXPECT_EQ(rows[0].text, c.freq1) << trace;
                EXPECT_EQ(rows[1].text, c.freq2) << trace;
            }
        }
        expectEveryPromptTakesItsOffers(m, PlotDefaults{}, trace);
    }
    // The texts as they stand while they read back as two frequencies.
    EXPECT_EQ(distinctFrequencyTexts(1e5, 2e7, "100K", "20M", false),
              std::make_pair(std::string("100K"), std::string("20M")));
    // Texts that already read as two frequencies are kept; equal ones such as "105K" twice get the
    // digits that separate them, and the last case also rewrites "5000.p" in n units.
    EXPECT_EQ(distinctFrequencyTexts(1.0501e5, 1.0509e5, "105K", "105K", false),
              std::make_pair(std::string("105.01K"), std::string("105.09K")));
    EXPECT_EQ(distinctFrequencyTexts(5e-9, 5.0000001e-9, "5000.p", "5000.p", true),
              std::make_pair(std::string("5.n"), std::string("5.0000001n")));
}

// A remembered bound that meets the other row's offer (remembered, or the
// design's) after the prompt's own reading gives way to the design's
// defaults; the prompts take every offer.
TEST(PromptDefaults, RememberedBoundsThatMeetGiveWay) {
    // Returns a PlotDefaults with only the fields set by the setter changed.
    const auto with = [](auto setter) {
        PlotDefaults r;
        setter(r);
        return r;
    };
    const struct {
        const char* what;
        PlotDefaults r;
        std::size_t row;           // of the prompt below
        // Capture-free lambdas convert to this function pointer, so the gain prompt, which needs
        // the return-loss flag, can be wrapped to fit it.
        std::vector<PromptRow> (*rows)(const CircuitModel&, const PlotDefaults&);
        const char* first;         // its texts offered
        const char* second;
    } cases[] = {
        {"db -5 and 5", with([](PlotDefaults& r) { r.defaultDb1 = -5; r.defaultDb2 = 5; }), 2,
         [](const CircuitModel& m, const PlotDefaults& r) { return plotRangeRows(m, r, false); },
         "0", "-120"},
        {"db1 over the design's bottom", with([](PlotDefaults& r) { r.defaultDb1 = -120; }), 2,
         [](const CircuitModel& m, const PlotDefaults& r) { return plotRangeRows(m, r, false); },
         "0", "-120"},
        {"db within one whole dB", with([](PlotDefaults& r) { r.defaultDb1 = -10.2; r.defaultDb2 = -10.5; }),
         2, [](const CircuitModel& m, const PlotDefaults& r) { return plotRangeRows(m, r, false); },
         "0", "-120"},
        {"Z1 over the design's Z2", with([](PlotDefaults& r) { r.defaultZ1 = 1000; }), 2, impedanceRows,
         "1", "1000"},
        {"Z rounding to one", with([](PlotDefaults& r) { r.defaultZ1 = 1000.5; r.defaultZ2 = 1000.7; }),
         2, impedanceRows, "1", "1000"},
        {"A1 over the default A2", with([](PlotDefaults& r) { r.defaultA1 = 360; }), 2, phaseRows,
         "-360", "360"},
        {"N1 over the default N2", with([](PlotDefaults& r) { r.defaultN1 = -2; }), 2,
         [](const CircuitModel& m, const PlotDefaults& r) {
             return timeResponseRows(TimeResponse::Step, m, r);
         },
         "2", "-2"},
        {"Freq 1 reading as the design's Freq 2",
         with([](PlotDefaults& r) { r.defaultFreq1 = 20.0000001e6; }), 0,
         [](const CircuitModel& m, const PlotDefaults& r) { return plotRangeRows(m, r, false); },
         "100.K", "20.M"},
        {"remembered frequencies a millihertz apart",
         with([](PlotDefaults& r) { r.defaultFreq1 = 5.724e6; r.defaultFreq2 = 5.724e6 + 1e-3; }), 0,
         phaseRows, "5.724M", "5.724000001M"},
    };
    CircuitModel m = designed("BLP", 1e6, 1e6, 2e6, 0, 60);
    setTerminations(m, 50, 50);
    for (const auto& c : cases) {
        // Each case must fall back to the design's pair in the given row and the row after it, and
        // all prompts must still accept their offers.
        const auto rows = c.rows(m, c.r);
        EXPECT_EQ(rows[c.row].text, c.first) << c.what;
        EXPECT_EQ(rows[c.row + 1].text, c.second) << c.what;
        expectEveryPromptTakesItsOffers(m, c.r, c.what);
    }
}

// The impedance rows of terminations whose decades meet (a 1000 ohm source
// into a 10 ohm load offered 100 and 100) span the decade above them.
TEST(ImpedanceRows, DecadesThatMeetSpanADecade) {
    const struct {
        double source, load;
        const char* z1;
        const char* z2;
    } cases[] = {{1000, 10, "100", "1000"}, {10000, 100, "1000", "10000"},
                 {1e300, 1e14, "100000000000000", "1E+15"}, {5, 0.01, "0.1", "1"}};
    for (const auto& c : cases) {
        CircuitModel m = designed("BLP", 10e6, 0, 15e6, 0, 60);
        setTerminations(m, c.source, c.load);
        const auto rows = impedanceRows(m, PlotDefaults{});
        EXPECT_EQ(rows[2].text, c.z1) << c.source << " " << c.load;
        EXPECT_EQ(rows[3].text, c.z2) << c.source << " " << c.load;
        expectEveryPromptTakesItsOffers(m, PlotDefaults{}, "terminations");
    }
}


// --- Set as Defaults keeps what the prompts take ---

// `typed` entered in row `row` of the prompt `run`, "Set as Defaults",
// Cancel: the remembered defaults the dialog kept.
PlotDefaults setAsDefaultsThenCancel(CircuitModel& m, const PromptRun& run, std::size_t row,
                                     const std::string& typed) {
    // The click reply edits the form directly: it focuses the row, replaces its text, presses "Set
    // as Defaults" and then Cancel. Cancel makes ask return false, and prompt.plotDefaults holds
    // what the button stored.
    ScriptedPrompt prompt(&m);
    ScriptedMessageBox box;
    prompt.replies.push_back(ScriptedPrompt::click([&](DataEntryForm& f) {
        f.focusRow(static_cast<int>(row));
        f.rows[row].text = typed;
        f.setClick();
        f.keypadClick(kkCancel);
    }));
    EXPECT_FALSE(run.ask(prompt, box)) << run.name << " row " << row << " " << typed;
    return prompt.plotDefaults;
}

// Every prompt takes its offers, and ENTER would take each offered text
// as typed: none reads as a number beyond the doubles.
void expectEveryOfferTaken(const CircuitModel& m, const PlotDefaults& d, const std::string& trace) {
    expectEveryPromptTakesItsOffers(m, d, trace);
    for (const PromptRun& run : everyPrompt(m, d)) {
        ScriptedPrompt look;
        ScriptedMessageBox box;
        look.replies.push_back(ScriptedPrompt::cancel());
        run.ask(look, box);
        std::vector<PromptRow> rows = look.requests.at(0).rows;
        // The offered rows are checked as if ENTER were pressed on them unchanged; a refusal means
        // an offer that ENTER itself would reject.
        const EnterCheck typed = checkEnter(rows, {});
        // gtest evaluates the streamed message only when the expectation fails, that is, only when
        // refusal holds a value, so *typed.refusal never dereferences an empty optional.
        EXPECT_FALSE(typed.refusal) << trace << ", " << run.name << ": " << *typed.refusal;
    }
}

// A duty cycle typed into the pulse prompt and set as default: the pulse
// and tone-pulse prompts offer it where its text reads back as a duty cycle
// they take; one that reads as 0 or less ("0.p" for 1E-300) is none, so
// they offer their own 50.
TEST(PromptDefaults, SetAsDefaultsKeepsOnlyDutyCyclesThePulsePromptsTake) {
    const struct {
        const char* typed;
        const char* offered;
    } cases[] = {
        {"1e-300", "50"},   {"1E-320", "50"},      {"4E-18", "50"},    {"-1e-300", "50"},
        {"0", "50"},        {"-5", "50"},          {"", "50"},         {"xyz", "50"},
        {"250", "100."},    {"1E+300", "100."},    {"6E-18", ".00001p"}, {"1e-15", ".001p"},
        {"12,5", "12.5"},   {".5", "500.m"},       {"100", "100."},    {"50", "50."},
    };
    // "250" and "1E+300" are clamped to "100.", "12,5" is offered as 12.5, and very small positive
    // values such as "6E-18" are kept in p units.
    CircuitModel m = designed("BLP", 1e6, 1e6, 2e6, 0, 60);
    setTerminations(m, 50, 50);
    const PlotDefaults none;
    // Picked by index from everyPrompt and checked by name, so a reordered list fails here first.
    const PromptRun pulse = everyPrompt(m, none)[7];
    ASSERT_STREQ(pulse.name, "pulse");
    for (const auto& c : cases) {
        // Row 4 of the pulse prompt is its DC% row.
        const PlotDefaults d = setAsDefaultsThenCancel(m, pulse, 4, c.typed);
        for (TimeResponse kind : {TimeResponse::Pulse, TimeResponse::TonePulse}) {
            const auto rows = timeResponseRows(kind, m, d);
            EXPECT_EQ(rows.back().caption, "DC%=");
            EXPECT_EQ(rows.back().text, c.offered) << c.typed << " " << static_cast<int>(kind);
        }
        expectEveryOfferTaken(m, d, std::string("DC% ") + c.typed);
    }
}

// The same for every row that "Set as Defaults" stores, in every prompt
// that shows the button: after hostile texts every prompt takes its offers.
TEST(PromptDefaults, SetAsDefaultsKeepsOnlyWhatEveryPromptTakes) {
    // Texts at and past the limits of a double, tiny and negative values, zero, and texts that are
    // not numbers, empty or written with a comma.
    const char* const hostile[] = {
        "1e-300", "-1e-300", "1E-320", "4E-18", "0", "-5", "250", "1E+300", "-1E+300",
        "1.7976931348623157E+308", "1E+400", "1E-13", "xyz", "", "1,5M",
    };
    CircuitModel m = designed("BLP", 1e6, 1e6, 2e6, 0, 60);
    setTerminations(m, 50, 50);
    const PlotDefaults none;
    for (const PromptRun& run : everyPrompt(m, none)) {
        ScriptedPrompt look;
        ScriptedMessageBox box;
        look.replies.push_back(ScriptedPrompt::cancel());
        run.ask(look, box);
        ASSERT_EQ(look.requests.size(), 1u);
        // Prompts without a Set button (the tone pulse, per ValuesReachTheRangesSortedAndScaled)
        // are skipped.
        if (!look.requests[0].showSet) continue;
        for (std::size_t row = 0; row < look.requests[0].rows.size(); ++row) {
            for (const char* typed : hostile) {
                // Every row of every such prompt receives every hostile text, and each stored set
                // must leave all nine prompts taking their offers.
                const PlotDefaults d = setAsDefaultsThenCancel(m, run, row, typed);
                expectEveryOfferTaken(
                    m, d, std::string(run.name) + " " + look.requests[0].rows[row].caption + " " + typed);
            }
        }
    }
}

}  // namespace
}  // namespace filter
