#include "analyses/plotprompt.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "model/valuetext.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;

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
        const auto [a, b] = designPlotFrequencies(m);
        EXPECT_NEAR(a, c.f1, c.f1 * 1e-9) << c.code;
        EXPECT_NEAR(b, c.f2, c.f2 * 1e-9) << c.code;
    }
}

TEST(PlotRangeRows, DefaultsFromMemoryAndDesign) {
    const CircuitModel m = designed("BLP", 1e6, 1e6, 2e6, 0, 60.7);
    PlotDefaults r;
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
    EXPECT_EQ(rows[0].text, "5.K");
    EXPECT_DOUBLE_EQ(parseValue(rows[1].text), 20e6);

    r.defaultDb1 = -10;
    r.defaultDb2 = -60;
    rows = plotRangeRows(m, r, false);
    EXPECT_EQ(rows[2].text, "-10.");
    EXPECT_EQ(rows[3].text, "-60.");
    EXPECT_EQ(r.defaultDb2, -60);

    r.defaultDb1 = -70;
    rows = plotRangeRows(m, r, false);
    EXPECT_EQ(rows[3].text, "60.");

    rows = plotRangeRows(m, r, true);  // return loss ignores memory for dB
    EXPECT_EQ(rows[2].text, "0");
    EXPECT_EQ(rows[3].text, "-240");

    const CircuitModel noAstop = designed("BLP", 1e6, 1e6, 2e6, 0, 0);
    EXPECT_EQ(plotRangeRows(noAstop, PlotDefaults{}, false)[3].text, "-60");
}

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

struct PromptFixture : ::testing::Test {
    CircuitModel m = designed("BLP", 1e6, 1e6, 2e6, 0, 60);
    PlotDefaults r;
    ScriptedPrompt prompt;
    ScriptedMessageBox box;

    std::optional<PlotRanges> run(bool returnLoss = false) {
        return getplotdata(m, r, returnLoss, 9, prompt, box);
    }
};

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
        {"word", "A frequency of ZERO Hz is not allowed"},
        {"-5K", "A negative frequency is not allowed"},
        {"10M", "The two plot frequencies must differ"},
    };
    for (const auto& c : cases) {
        prompt = ScriptedPrompt();
        box = ScriptedMessageBox();
        prompt.replies.push_back(ScriptedPrompt::enter({c.f1, "10M", "0", "-60"}));
        prompt.replies.push_back(ScriptedPrompt::enter({"0.5m", {}, {}, {}}));
        const auto ranges = run();
        ASSERT_TRUE(ranges) << c.f1;
        ASSERT_EQ(box.shown.size(), 1u) << c.f1;
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(box.shown[0].text, c.message);
        ASSERT_EQ(prompt.requests.size(), 2u);
        EXPECT_EQ(prompt.requests[1].rows[0].text, c.f1);  // typed rows kept
        EXPECT_DOUBLE_EQ(ranges->freq1, 0.5e-3);
    }
}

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
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1].text, "The two db values must be at least 1 db apart");
    EXPECT_EQ(ranges->db1, -40);
}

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

TEST_F(FrameFixture, BadValuesRefuseBeforeAnyPrompt) {
    m.badValueSeen = true;
    runGainAnalysis(GainAnalysis::PEG, ctx, window);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Design Specification Error");
    EXPECT_EQ(box.shown[0].text, "Negative or zero component values in schematic. Cannot plot!!!");
    EXPECT_TRUE(prompt.requests.empty());
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(help[0], "");
}

TEST_F(FrameFixture, CancelLeavesTheWindowAlone) {
    window.f.freq1 = 123;
    prompt.replies.push_back(ScriptedPrompt::cancel());
    runGainAnalysis(GainAnalysis::PIG, ctx, window);
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(window.f.freq1, 123);
    EXPECT_TRUE(enabled.empty());
    EXPECT_EQ(help[0].substr(0, 20), "Power Insertion Gain");
}

TEST_F(FrameFixture, DrawsEverySlotThenEnablesEntries) {
    m.lastFilterIndex = 1;
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", "100K", "-3.5", "-60.2"}));
    runGainAnalysis(GainAnalysis::CEG, ctx, window);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"show", "caption Current Effective gain",
                                                       "axes", "plot 0", "plot 1"}));
    EXPECT_EQ(window.f.freq1, 10e6);
    EXPECT_EQ(window.f.freq2, 100e3);
    EXPECT_EQ(window.f.db1, -61);
    EXPECT_EQ(window.f.db2, -4);
    EXPECT_EQ(enabled, (std::vector<std::string>{"pCEG", "cCEG"}));
}

TEST_F(FrameFixture, AbortedSweepStopsTheLoop) {
    m.lastFilterIndex = 1;
    window.abortAtSlot = 0;
    runGainAnalysis(GainAnalysis::PEG, ctx, window);
    EXPECT_EQ(window.calls.back(), "plot 0");
    EXPECT_TRUE(enabled.empty());
}

TEST(GainAnalysisTable, CaptionsAndEntries) {
    EXPECT_STREQ(gainAnalysisInfo(GainAnalysis::CIG).windowCaption, "Crrrent Insertion Gain");
    EXPECT_STREQ(gainAnalysisInfo(GainAnalysis::CIG).entryCaption, "Current Insertion Gain");
    EXPECT_STREQ(gainAnalysisInfo(GainAnalysis::VEG).help[1], "  VEG = 20 Log10(Vout/Vmax)");
    const std::string vig = gainAnalysisInfo(GainAnalysis::VIG).help[1];
    EXPECT_EQ(vig.back(), '"');
}

}  // namespace
}  // namespace filter
