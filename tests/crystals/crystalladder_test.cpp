/*
 * Tests the crystal ladder entry `getCL` and the crystal-set checks. `getCL` offers order and
 * bandwidth rows, plus a ripple row when the design code is "CCL". It refuses a bad entry with a
 * "WARNING" and prompts again, and it stores the bandwidth as hertz times 2π. `crystalSetFaults`
 * turns each bad crystal value into one rule line, and `crystalSetUsable` reports those lines from
 * slot 0 in a single warning. Tests that loop call `SetUp()` again so each case starts from a
 * fresh fixture.
 */
#include "crystals/crystalladder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "clfixture.h"
#include "model/valuetext.h"

namespace filter {
namespace {

using testing::ClFixture;
using testing::ScriptedPrompt;

// Every test here designs in slot 0 with code "BCL". The last test shows this offers just the two
// rows, order and bandwidth, with no ripple.
struct CrystalLadderPromptTest : ClFixture {
    void SetUp() override {
        ClFixture::SetUp();
        m.lastFilterIndex = 0;
        m.currentFilter = 0;
        m.spec[0].designCode = "BCL";
    }
    // Gives the row texts of the i-th prompt in row order. `at()` throws if fewer prompts were
    // made, so a missing prompt fails the test instead of reading past the end.
    std::vector<std::string> shown(std::size_t i) const {
        std::vector<std::string> out;
        for (const auto& r : prompt.requests.at(i).rows) out.push_back(r.text);
        return out;
    }
};

TEST_F(CrystalLadderPromptTest, FirstDesignOffersTheBuiltInDefaults) {
    m.selectedCoupling = "UL";
    // No reply is scripted, so this checks what the first prompt offers and what it stores from
    // those offers.
    ASSERT_TRUE(getCL(ctx));
    const PromptRequest& r = prompt.requests.at(0);
    EXPECT_EQ(shown(0), (std::vector<std::string>{"5", "2000"}));
    EXPECT_EQ(r.rows[0].caption, "Order =");
    EXPECT_EQ(r.rows[0].tooltip, "Order of the filter");
    EXPECT_EQ(r.rows[1].caption, "bandwidth");
    EXPECT_EQ(r.rows[1].tooltip, "Bandwidth of the filter");
    EXPECT_TRUE(r.cancelDisabled);
    EXPECT_FALSE(r.showSet || r.showRestore);
    EXPECT_EQ(r.pictureSource, PictureSource::Stock);
    EXPECT_EQ(r.picture, 49);
    EXPECT_EQ(r.dialogPicture, 49);
    EXPECT_EQ(help[0], "Crystal Ladder Bandpass Filter");
    EXPECT_EQ(help[3],
              "Try your specified bandwidth first, then figure out what lie to use by trial and "
              "error.");
    // `getCL` replaces the coupling selected before it ("UL") with "TC".
    EXPECT_EQ(m.selectedCoupling, "TC");
    // The flag is cleared once the first design is entered. Later designs then offer the stored
    // entries, as the next test shows.
    EXPECT_FALSE(m.xtalUseDefaults.toBool());
    EXPECT_EQ(m.spec[0].filterOrder.toDouble(), 5);
    // The stored bandwidth is in radians per second: 2000 Hz becomes 2000·2π.
    EXPECT_DOUBLE_EQ(m.spec[0].designBandwidth.toDouble(), 2000 * kTwoPi);

    // Chebyshev adds the ripple row with the stored ripple (1 dB at start).
    SetUp();
    m.spec[0].designCode = "CCL";
    ASSERT_TRUE(getCL(ctx));
    ASSERT_EQ(prompt.requests.at(0).rows.size(), 3u);
    EXPECT_EQ(prompt.requests[0].rows[2].caption, "Apass =");
    EXPECT_EQ(prompt.requests[0].rows[2].tooltip, "Passband ripple in db");
    EXPECT_EQ(prompt.requests[0].rows[2].text, formatValue(1));
    // A stored ripple of 0 is not offered as 0: the next prompt shows ".1".
    m.spec[0].passbandRipple = 0;
    ASSERT_TRUE(getCL(ctx));
    EXPECT_EQ(prompt.requests.at(1).rows[2].text, ".1");
}

TEST_F(CrystalLadderPromptTest, LaterDesignsOfferTheStoredEntries) {
    prompt.replies.push_back(ScriptedPrompt::enter({"7", "2K"}));
    ASSERT_TRUE(getCL(ctx));
    EXPECT_DOUBLE_EQ(m.spec[0].designBandwidth.toDouble(), 2000 * 6.283185308);
    // The entries and the cleared flag survive, so the second prompt offers order 7, the 2K
    // bandwidth and the ripple of 1.
    newfilter_Click(m, ui);  // keeps the entries and the cleared flag
    m.currentFilter = 0;
    m.spec[0].designCode = "CCL";
    // An empty optional leaves that row as offered, so the order stays "7".
    prompt.replies.push_back(ScriptedPrompt::enter({{}, "3500", ".5"}));
    ASSERT_TRUE(getCL(ctx));
    EXPECT_EQ(shown(1), (std::vector<std::string>{"7", formatValue(2000), formatValue(1)}));
    EXPECT_DOUBLE_EQ(m.spec[0].passbandRipple.toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(m.spec[0].designBandwidth.toDouble(), 3500 * kTwoPi);
}

// Each refusal is a "WARNING" and the prompt again with the texts as typed;
// nothing is stored until the entry is accepted.
TEST_F(CrystalLadderPromptTest, Refusals) {
    const char* const order =
        "The following must be true\nOrder = a whole number from 1 to 15";
    const char* const tooMuch =
        "The specified passband ripple must be less than 3db.\n"
        "In fact, values greater than 1db are not recommended.";
    const char* const tooLittle = "The specified passband ripple must be greater than 0db.";
    struct Case {
        std::vector<std::optional<std::string>> texts;
        const char* text;
    };
    // Each case fails one rule. Order must be a whole number from 1 to 15, and ripple must lie
    // strictly between 0 and 3 dB.
    const Case cases[] = {
        {{"", {}, {}}, order},  // an empty order reads as 0
        {{"0", {}, {}}, order},
        {{"16", {}, {}}, order},
        {{"2.5", {}, {}}, order},
        {{"-3", {}, {}}, order},
        {{{}, {}, "3"}, tooMuch},
        {{{}, {}, "7"}, tooMuch},
        {{{}, {}, "0"}, tooLittle},
        {{{}, {}, "-0.5"}, tooLittle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        m.spec[0].designCode = "CCL";
        prompt.replies.push_back(ScriptedPrompt::enter(c.texts));
        // The second reply sits on the limits (order 15, ripple 2.99) and is accepted. The stored
        // values prove that only this entry was kept.
        prompt.replies.push_back(ScriptedPrompt::enter({"15", {}, "2.99"}));
        ASSERT_TRUE(getCL(ctx));
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(box.shown[0].text, c.text);
        ASSERT_EQ(prompt.requests.size(), 2u);
        // Rows left as `nullopt` were never typed, so only the typed texts are checked on the
        // second prompt.
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            if (c.texts[i]) { EXPECT_EQ(prompt.requests[1].rows[i].text, *c.texts[i]); }
        EXPECT_EQ(m.spec[0].filterOrder.toDouble(), 15);
        EXPECT_DOUBLE_EQ(m.spec[0].passbandRipple.toDouble(), 2.99);
    }
    // Butterworth has no ripple to refuse.
    SetUp();
    // Order 1 and a bandwidth of 1 are accepted without a warning.
    prompt.replies.push_back(ScriptedPrompt::enter({"1", "1"}));
    ASSERT_TRUE(getCL(ctx));
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(prompt.requests.at(0).rows.size(), 2u);
}

// `crystalSetFaults` gives one line per bad value, in a fixed order. Zero, a negative value, NaN
// and infinity are each refused with the value's "> 0" line.
TEST(CrystalSet, FaultsOfEachValue) {
    EXPECT_TRUE(crystalSetFaults(kStartupCrystal).empty());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double CrystalValues::*value;
        double v;
        const char* line;
    };
    const Case cases[] = {
        {&CrystalValues::fs, 0, "Fs > 0"},    {&CrystalValues::q, -1, "Q > 0"},
        {&CrystalValues::ls, nan, "Ls > 0"},  {&CrystalValues::cs, 0, "Cs > 0"},
        {&CrystalValues::cp, inf, "Cp > 0"},
    };
    for (const Case& c : cases) {
        CrystalValues x = kStartupCrystal;
        // Through the member pointer, each case differs from the startup crystal in exactly one
        // value. The result must therefore be that value's line alone.
        x.*c.value = c.v;
        EXPECT_EQ(crystalSetFaults(x), std::vector<std::string>{c.line});
    }
    // Rs, Fp and the bandwidth are not used by the designs.
    CrystalValues x = kStartupCrystal;
    x.rs = x.fp = x.bw = 0;
    EXPECT_TRUE(crystalSetFaults(x).empty());
}

// `crystalSetUsable` reads the crystal from slot 0's spec. It lists all faults in one warning, Q
// before Cp, under a heading line.
TEST_F(CrystalLadderPromptTest, UnusableCrystalSetIsReported) {
    m.spec[0].crystalQ = 0;
    m.spec[0].crystalCp = 0;
    EXPECT_FALSE(crystalSetUsable(ctx));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "WARNING");
    EXPECT_EQ(box.shown[0].text,
              "These crystal parameters describe no crystal.\nThe following must be true\n"
              "Q > 0\nCp > 0");
    m.spec[0].crystalQ = 100000;
    m.spec[0].crystalCp = 4.5e-12;
    // Once the values are fixed it returns true and shows nothing more: the count of messages
    // stays at 1.
    EXPECT_TRUE(crystalSetUsable(ctx));
    EXPECT_EQ(box.shown.size(), 1u);
}

}  // namespace
}  // namespace filter
