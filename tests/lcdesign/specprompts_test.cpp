#include "lcdesign/specprompts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/defaultspec.h"
#include "model/valuetext.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;

struct SpecPromptFixture : ::testing::Test {
    CircuitModel m;
    SynthesisState work;
    ScriptedPrompt prompt;
    ScriptedMessageBox box;
    std::array<std::string, 4> help;
    DesignContext ctx{m, work, prompt, box, [this](const auto& h) { help = h; }, nullptr};

    void SetUp() override {
        m.currentFilter = 0;
        m.lastFilterIndex = 0;
        setDefaultSpecification(m);
    }
    FilterSpec& s() { return m.spec[0]; }
    std::vector<std::string> shownTexts(std::size_t i = 0) const {
        std::vector<std::string> out;
        for (const auto& r : prompt.requests.at(i).rows) out.push_back(r.text);
        return out;
    }
    double hz(const Variant& v) const { return v.toDouble() / kTwoPi; }
};

TEST_F(SpecPromptFixture, LowPassDefaultsAfterStartUp) {
    s().designCode = "B";
    ASSERT_TRUE(getdesign2(ctx));
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"10.M", "15.M", "3", "", "5", "50", "50"}));
    EXPECT_EQ(prompt.requests[0].rows[3].caption, "Astop =");
    EXPECT_EQ(prompt.requests[0].rows[6].tooltip, "output impedance");
    EXPECT_NEAR(hz(s().edge1), 10e6, 1e-3);
    EXPECT_EQ(s().passbandRipple.toDouble(), 3);
    EXPECT_EQ(s().stopbandAttenuation.toDouble(), 0);
    EXPECT_EQ(s().filterOrder.toDouble(), 5);
    EXPECT_EQ(s().filterOrder.kind(), Variant::Kind::Double);
    EXPECT_EQ(s().inputImpedance.toDouble(), 50);

    s().designCode = "C";
    prompt.requests.clear();
    ASSERT_TRUE(getdesign2(ctx));
    EXPECT_EQ(shownTexts()[2], "3.");  // the stored Apass of the design before
}

TEST_F(SpecPromptFixture, ChebyshevShowsStoredRippleAndOrderEstimateFromAstop) {
    s().designCode = "C";
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, "-0.5", "-40", "", {}, {}}));
    ASSERT_TRUE(getdesign2(ctx));
    EXPECT_EQ(shownTexts()[2], "1.");
    EXPECT_EQ(s().passbandRipple.toDouble(), 0.5);
    EXPECT_EQ(s().stopbandAttenuation.toDouble(), 40);
    EXPECT_EQ(s().filterOrder.toDouble(), 0);
}

TEST_F(SpecPromptFixture, LowPassRulesRefuseAndReshowWithValuesStored) {
    struct {
        std::vector<std::optional<std::string>> texts;
        const char* warning;
    } cases[] = {
        {{"20M", {}, {}, {}, {}, {}, {}},
         "The following must be true\nF1 < F2\nApass < Astop or order > 0"},
        {{"15M", {}, {}, {}, {}, {}, {}},  // equal edges
         "The following must be true\nF1 < F2\nApass < Astop or order > 0"},
        {{{}, {}, "3", "", "", {}, {}},  // nothing to estimate the order from
         "The following must be true\nF1 < F2\nApass < Astop or order > 0"},
        {{{}, {}, "3", "3", "", {}, {}},
         "The following must be true\nF1 < F2\nApass < Astop or order > 0"},
        {{{}, {}, "0", {}, {}, {}, {}}, "The following must be true\nApass > 0"},
        {{{}, {}, {}, {}, "17", {}, {}}, "The following must be true\nOrder a whole number <= 16"},
        {{{}, {}, {}, {}, "-3", {}, {}}, "The following must be true\nOrder a whole number <= 16"},
        {{{}, {}, {}, {}, ".5", {}, {}}, "The following must be true\nOrder a whole number <= 16"},
        {{{}, {}, {}, {}, "2.5", {}, {}}, "The following must be true\nOrder a whole number <= 16"},
        {{{}, {}, {}, {}, {}, "0", {}}, "The following must be true\nZin/Zout > 0"},
        {{"-1M", {}, {}, {}, {}, {}, {}}, "The following must be true\nF1 > 0"},
    };
    for (const auto& c : cases) {
        SetUp();
        s().designCode = "B";
        prompt = ScriptedPrompt();
        box = ScriptedMessageBox();
        prompt.replies.push_back(ScriptedPrompt::enter(c.texts));
        prompt.replies.push_back(ScriptedPrompt::cancel());
        EXPECT_FALSE(getdesign2(ctx));
        ASSERT_EQ(box.shown.size(), 1u) << c.warning;
        EXPECT_EQ(box.shown[0].text, c.warning);
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(prompt.requests.size(), 2u);
    }
    // the refused edge is already stored
    SetUp();
    prompt = ScriptedPrompt();
    prompt.replies.push_back(ScriptedPrompt::enter({"20M", {}, {}, {}, {}, {}, {}}));
    prompt.replies.push_back(ScriptedPrompt::cancel());
    getdesign2(ctx);
    EXPECT_NEAR(hz(s().edge1), 20e6, 1e-3);
    EXPECT_EQ(prompt.requests[1].rows[0].text, "20M");
}

TEST_F(SpecPromptFixture, EllipticOrderLimitIsEleven) {
    s().designCode = "E";
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, {}, {}, "12", {}, {}}));
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, {}, {}, "11", {}, {}}));
    ASSERT_TRUE(getdesign2(ctx));
    EXPECT_EQ(box.shown.at(0).text, "The following must be true\nOrder a whole number <= 11");
}

TEST_F(SpecPromptFixture, AbortStoresNothing) {
    s().designCode = "B";
    prompt.replies.push_back(ScriptedPrompt::cancel());
    EXPECT_FALSE(getdesign2(ctx));
    EXPECT_EQ(s().filterOrder.kind(), Variant::Kind::Int16);
}

TEST_F(SpecPromptFixture, TabledLowPass) {
    s().designCode = "TLP";
    s().filterOrder = 0;
    ASSERT_TRUE(getdesign2a(ctx));
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"10.M", "3", "50", "50"}));
    EXPECT_EQ(prompt.requests[0].rows[1].caption, "Order");

    prompt = ScriptedPrompt();
    prompt.replies.push_back(ScriptedPrompt::enter({"0", {}, {}, {}}));
    prompt.replies.push_back(ScriptedPrompt::enter({"1M", "11", {}, {}}));
    prompt.replies.push_back(ScriptedPrompt::enter({{}, "10", {}, {}}));
    ASSERT_TRUE(getdesign2a(ctx));
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].text, "The following must be true\nF1 > 0, Order > 0");
    EXPECT_EQ(box.shown[1].text, "The following must be true\nOrder a whole number <= 10");
    EXPECT_EQ(s().filterOrder.toDouble(), 10);
}

TEST_F(SpecPromptFixture, BandRejectByFourEdges) {
    s().designCode = "B";
    ASSERT_TRUE(getdesign4(ctx));
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"10.M", "15.M", "16.M", "21.M", "3", "",
                                                      "5.", "50", "50"}));
    EXPECT_EQ(s().passbandRipple.toDouble(), 3);
    EXPECT_EQ(s().stopbandAttenuation.toDouble(), 0);
    EXPECT_EQ(s().filterOrder.toDouble(), 5);

    const char* partWarning =
        "The following must be true\n0 < F1 < F2 < F3 < F4\nApass > 0\nAstop > 0 or Order > 1";
    prompt = ScriptedPrompt();
    prompt.replies.push_back(ScriptedPrompt::enter({{}, "16M", {}, {}, {}, {}, {}, {}, {}}));
    prompt.replies.push_back(ScriptedPrompt::enter({{}, "15M", {}, {}, {}, "", "See Notes", {}, {}}));
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, {}, {}, {}, "40", "", {}, "0"}));
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, {}, {}, {}, {}, {}, {}, "75"}));
    ASSERT_TRUE(getdesign4(ctx));
    ASSERT_EQ(box.shown.size(), 3u);
    EXPECT_EQ(box.shown[0].text, partWarning);  // F2 equal to F3
    EXPECT_EQ(box.shown[1].text, partWarning);  // no order and no Astop
    EXPECT_EQ(box.shown[2].text, "The following must be true\nZin/Zout > 0");  // zero Zout
    EXPECT_EQ(s().outputImpedance.toDouble(), 75);

    // a centre at or above F3 leaves no stopband edge to design for
    prompt = ScriptedPrompt();
    box = ScriptedMessageBox();
    prompt.replies.push_back(ScriptedPrompt::enter({"1M", "2M", "5M", "100M", {}, {}, "5", {}, {}}));
    prompt.replies.push_back(ScriptedPrompt::cancel());
    EXPECT_FALSE(getdesign4(ctx));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "The following must be true\nsqrt(F1 F4) < F3");
}

TEST_F(SpecPromptFixture, BandPassByCentreBandwidthAndShape) {
    s().designCode = "C";
    s().stopbandAttenuation = 0;
    ASSERT_TRUE(getdesign4b(ctx));
    EXPECT_EQ(help[0], "Enter the center frequency and bandwidth.");
    const auto t = shownTexts();
    EXPECT_EQ(t[0], "15.5M");
    EXPECT_NEAR(parseValue(t[1]), 1e6, 1e-3);  // the text of 999999.99997 Hz
    EXPECT_EQ(t[2], "1.313");                   // 21/16 in three decimals
    EXPECT_EQ(t[4], "60");
    EXPECT_EQ(t[5], "");
    EXPECT_NEAR(hz(s().edge2), 15e6, 1e-3);
    EXPECT_NEAR(hz(s().edge3), 16e6, 1e-3);
    EXPECT_NEAR(hz(s().edge4), 16e6 * 1.313, 1e-3);
    EXPECT_NEAR(hz(s().edge1), 15e6 / 1.313, 1e-3);
    EXPECT_NEAR(hz(s().designFrequency), 15.5e6, 1e-3);

    // a shape factor below 1 is its reciprocal
    SetUp();
    s().designCode = "C";
    prompt = ScriptedPrompt();
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", "2M", ".8", "-3", "40", "", {}, {}}));
    ASSERT_TRUE(getdesign4b(ctx));
    EXPECT_NEAR(hz(s().edge4), 11e6 * 1.25, 1e-3);
    EXPECT_NEAR(hz(s().edge1), 9e6 / 1.25, 1e-3);
    EXPECT_EQ(s().passbandRipple.toDouble(), 3);
}

TEST_F(SpecPromptFixture, BandPassRefusesDegenerateBands) {
    struct {
        std::vector<std::optional<std::string>> texts;
        const char* line;
    } cases[] = {
        {{"0", {}, {}, {}, {}, {}, {}, {}}, "0 < BW < 2 CF"},
        {{{}, "0", {}, {}, {}, {}, {}, {}}, "0 < BW < 2 CF"},
        {{"1M", "3M", {}, {}, {}, {}, {}, {}}, "0 < BW < 2 CF"},
        {{{}, {}, "0", {}, {}, {}, {}, {}}, "SF > 1"},
        {{{}, {}, "1", {}, {}, {}, {}, {}}, "SF > 1"},
    };
    for (const auto& c : cases) {
        SetUp();
        s().designCode = "B";
        prompt = ScriptedPrompt();
        box = ScriptedMessageBox();
        prompt.replies.push_back(ScriptedPrompt::enter(c.texts));
        prompt.replies.push_back(ScriptedPrompt::cancel());
        EXPECT_FALSE(getdesign4b(ctx));
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_NE(box.shown[0].text.find(c.line), std::string::npos) << box.shown[0].text;
    }
}

TEST_F(SpecPromptFixture, TabledBandRejectAndBandPass) {
    s().designCode = "TBR";
    s().filterOrder = 0;
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, {}, "0", {}}));
    prompt.replies.push_back(ScriptedPrompt::enter({"20M", {}, "4", "50", {}}));
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", {}, {}, {}, {}}));
    ASSERT_TRUE(getdesign4a(ctx));
    EXPECT_EQ(prompt.requests[0].rows[2].text, "See Notes");
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].text, "The following must be true\n0 < F1 < F2\norder > 0\nZin/Zout > 0");

    SetUp();
    s().designCode = "TBP";
    prompt = ScriptedPrompt();
    box = ScriptedMessageBox();
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", "2M", "4", {}, {}}));
    ASSERT_TRUE(getdesign4c(ctx));
    EXPECT_NEAR(hz(s().edge1), 9.0499e6, 100);
    EXPECT_NEAR(hz(s().edge2), 11.0499e6, 100);
    EXPECT_NEAR(hz(s().edge1) * hz(s().edge2), 1e14, 1e3);
    EXPECT_NEAR(hz(s().edge2) - hz(s().edge1), 2e6, 1e-3);
    EXPECT_NEAR(hz(s().designFrequency), 10e6, 1e-6);
}

TEST_F(SpecPromptFixture, QuPrompt) {
    double qu = 77;
    ASSERT_TRUE(getQu(ctx, qu));
    EXPECT_EQ(qu, 0);  // "Lossless"
    EXPECT_EQ(prompt.requests[0].rows[0].caption, "Qu =");
    EXPECT_EQ(prompt.requests[0].pictureSource, PictureSource::SeriesPicker);
    EXPECT_EQ(prompt.requests[0].picture, dtSeriesL);
    prompt.replies.push_back(ScriptedPrompt::enter({"1K"}));
    ASSERT_TRUE(getQu(ctx, qu));
    EXPECT_EQ(qu, 1000);
    prompt.replies.push_back(ScriptedPrompt::cancel());
    EXPECT_FALSE(getQu(ctx, qu));
    EXPECT_EQ(qu, 1000);
}

}  // namespace
}  // namespace filter
