#include "crystals/dishaldesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "crystals/crystalladder.h"
#include "dishalfixture.h"
#include "model/valuetext.h"
#include "support/finitemodel.h"

namespace filter {
namespace {

using testing::DishalFixture;
using testing::ScriptedCrystalDialog;
using testing::ScriptedPrompt;
using testing::Texts;
using Family = DishalFamily;

std::vector<std::string> texts(const PromptRequest& r) {
    std::vector<std::string> out;
    for (const auto& row : r.rows) out.push_back(row.text);
    return out;
}

// --- the prompts, as a Dishal command calls them ---

struct DishalPrompt : DishalFixture {
    void SetUp() override {
        DishalFixture::SetUp();
        startDesign(m, "DLSB");
        chooseBuiltInCrystal(m, testing::kCrystal5724);
        ctx.pictureSource = PictureSource::Stock;
        ctx.picture = 47;
    }
};

TEST_F(DishalPrompt, FirstDesignOffersTheBuiltInDefaults) {
    ASSERT_TRUE(getCLD(ctx));
    const PromptRequest& r = prompt.requests.at(0);
    EXPECT_EQ(texts(r), (std::vector<std::string>{"6", "2000"}));
    EXPECT_EQ(r.rows[0].caption, "Order =");
    EXPECT_EQ(r.rows[0].tooltip, "Order of the filter");
    EXPECT_EQ(r.rows[1].caption, "bandwidth");
    EXPECT_EQ(r.rows[1].tooltip, "Bandwidth of the filter");
    EXPECT_TRUE(r.cancelDisabled);
    EXPECT_FALSE(r.showSet || r.showRestore);
    EXPECT_FALSE(r.note.has_value());
    EXPECT_EQ(r.pictureSource, PictureSource::Stock);
    EXPECT_EQ(r.picture, 47);
    EXPECT_EQ(help, (std::array<std::string, 4>{
                        "Dishal Crystal Ladder Bandpass Filter. ",
                        "Enter the order of the filter which is also the number of crystal needed.",
                        "Enter the 3db bandwidth desired.", ""}));
    EXPECT_FALSE(m.xtalUseDefaults.toBool());
    EXPECT_EQ(m.spec[0].filterOrder.toDouble(), 6);
    EXPECT_EQ(m.dishalBandwidth, 2000);

    // Chebyshev adds the ripple of the default specification, 1 dB.
    SetUp();
    ASSERT_TRUE(getCLDC(ctx));
    const PromptRequest& c = prompt.requests.at(0);
    ASSERT_EQ(c.rows.size(), 3u);
    EXPECT_EQ(c.rows[2].caption, "Apass =");
    EXPECT_EQ(c.rows[2].tooltip, "Passband ripple in db");
    EXPECT_EQ(c.rows[2].text, formatValue(1));
}

// The stored specification another design left (a ripple of 3 dB, an
// order beyond the ladder's 15) gives way to the prompt's own defaults,
// which it takes at once.
TEST_F(DishalPrompt, DefaultsLeftByAnotherDesignPassTheirOwnRules) {
    m.xtalUseDefaults = Variant::int16(0);
    m.spec[0].passbandRipple = 3;
    m.spec[0].filterOrder = 16;
    m.spec[0].designBandwidth = kTwoPi * 1500;
    prompt.replies.push_back(ScriptedPrompt::enter({}));
    ASSERT_TRUE(getCLDC(ctx));
    EXPECT_EQ(texts(prompt.requests.at(0)), (std::vector<std::string>{"6", "1.5K", ".1"}));
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(prompt.requests.size(), 1u);
}

TEST_F(DishalPrompt, BandwidthInHertzAndRadiansPerSecond) {
    prompt.replies.push_back(ScriptedPrompt::enter({"4", "2K", ".5"}));
    ASSERT_TRUE(getCLDC(ctx));
    EXPECT_NEAR(m.spec[0].designBandwidth.toDouble(), 12566.370616, 1e-6);
    EXPECT_EQ(m.dishalBandwidth, 2000);
    EXPECT_EQ(m.spec[0].passbandRipple.toDouble(), 0.5);
    EXPECT_EQ(m.spec[0].filterOrder.toDouble(), 4);
}

// Each refusal is a "WARNING" and the prompt again with the texts as typed.
// Whole orders below the least are taken: the command raises them.
TEST_F(DishalPrompt, SpecificationRefusals) {
    const char* const order = "The following must be true\nOrder = a whole number up to 15";
    const char* const bandwidth = "The following must be true\nbandwidth > 0";
    const char* const tooMuch =
        "The specified passband ripple must be less than 3db.\n"
        "In fact, values greater than 1db are not recommended.";
    const char* const tooLittle = "The specified passband ripple must be greater than 0db.";
    struct Case {
        Texts typed;
        const char* refusal;  // nothing: accepted
    };
    const Case cases[] = {
        {{"2.5", {}, {}}, order},     {{"16", {}, {}}, order},
        {{{}, "0", {}}, bandwidth},   {{{}, "-2K", {}}, bandwidth},
        {{{}, {}, "3"}, tooMuch},     {{{}, {}, "0"}, tooLittle},
        {{{}, {}, "-1"}, tooLittle},  {{{}, {}, "2.99"}, nullptr},
        {{"15", {}, {}}, nullptr},    {{"2", {}, {}}, nullptr},
        {{"0", {}, {}}, nullptr},     {{"-1", {}, {}}, nullptr},
        {{"", {}, {}}, nullptr},  // an empty order passes ENTER and reads as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed[0].value_or("") + "|" + c.typed[1].value_or("") + "|" + c.typed[2].value_or(""));
        SetUp();
        prompt.replies.push_back(ScriptedPrompt::enter(c.typed));
        prompt.replies.push_back(ScriptedPrompt::enter({"5", "2000", "1"}));
        ASSERT_TRUE(getCLDC(ctx));
        if (!c.refusal) {
            EXPECT_TRUE(box.shown.empty());
            EXPECT_EQ(prompt.requests.size(), 1u);
            continue;
        }
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(box.shown[0].text, c.refusal);
        ASSERT_EQ(prompt.requests.size(), 2u);
        for (std::size_t i = 0; i < 3; ++i)
            if (c.typed[i]) {
                EXPECT_EQ(prompt.requests[1].rows[i].text, *c.typed[i]);
            }
        EXPECT_EQ(m.spec[0].filterOrder.toDouble(), 5);
    }
}

TEST_F(DishalPrompt, R0v3OffersTheStoredValue) {
    ASSERT_TRUE(getr0v3(ctx, 1.41421356));
    const PromptRequest& r = prompt.requests.at(0);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].caption, "r0v3 =");
    EXPECT_EQ(r.rows[0].tooltip, "Center frequency offset parameter.");
    EXPECT_EQ(r.rows[0].text, " 5");
    EXPECT_EQ(r.note, "Enter a value for r0v3, determine correct value by trial and error.");
    EXPECT_TRUE(r.cancelDisabled);
    EXPECT_EQ(help, (std::array<std::string, 4>{
                        "Dishal Crystal Ladder Bandpass Filter. ",
                        "Enter a value of r0v3, which sets the center frequency offset,",
                        "equal to or greater than 2", "and equal to or less than 10"}));
    EXPECT_EQ(m.dishalR0v3.toDouble(), 5);
    // 2 pi times the crystal's series resonance, 5724000 Hz.
    EXPECT_NEAR(m.spec[0].designFrequency.toDouble(), 35964952.703, 1e-3);

    prompt.replies.push_back(ScriptedPrompt::enter({"7"}));
    ASSERT_TRUE(getr0v3(ctx, std::nullopt));
    ASSERT_TRUE(getr0v3(ctx, std::nullopt));
    EXPECT_EQ(prompt.requests.at(2).rows[0].text, " 7");

    // A negative r0v3 (usable for the lower sideband) is not offered again.
    m.dishalR0v3 = -3.0;
    ASSERT_TRUE(getr0v3(ctx, std::nullopt));
    EXPECT_EQ(prompt.requests.at(3).rows[0].text, "5");
}

// Outside 2 to 10 the value is used after a "SUGGESTION"; the values where
// the ladders' formulas have none are refused.
TEST_F(DishalPrompt, R0v3SuggestionsAndRefusals) {
    const double pole = 0.7 + 0.5;
    const char* const suggestion =
        "The following should be true\n2 > r0v3 < 10 but you can try this number.\n"
        "If illegal negative component values will result.";
    const char* const unit = "The following must be true\nr0v3 not 0, 1 or -1";
    const std::string atPole = "The following must be true\nr0v3 not k1 + k2 = 1.2";
    struct Case {
        const char* typed;
        bool lower;
        std::string title, text;  // empty: no message
    };
    const Case cases[] = {
        {"1.5", true, "SUGGESTION", suggestion}, {"12", true, "SUGGESTION", suggestion},
        {"-4", true, "SUGGESTION", suggestion},  {"2", true, "", ""},
        {"10", true, "", ""},                    {"0", true, "WARNING", unit},
        {"1", false, "WARNING", unit},           {"-1", false, "WARNING", unit},
        {"1.2", true, "WARNING", atPole},        {"1.2", false, "SUGGESTION", suggestion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.lower ? " lower" : " upper"));
        SetUp();
        prompt.replies.push_back(ScriptedPrompt::enter({c.typed}));
        prompt.replies.push_back(ScriptedPrompt::enter({"6"}));
        ASSERT_TRUE(getr0v3(ctx, c.lower ? std::optional<double>(pole) : std::nullopt));
        if (c.text.empty()) {
            EXPECT_TRUE(box.shown.empty());
        } else {
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0].title, c.title);
            EXPECT_EQ(box.shown[0].text, c.text);
        }
        if (c.title == "WARNING") {
            ASSERT_EQ(prompt.requests.size(), 2u);
            EXPECT_EQ(prompt.requests[1].rows[0].text, c.typed);
            EXPECT_EQ(m.dishalR0v3.toDouble(), 6);
        } else {
            EXPECT_EQ(prompt.requests.size(), 1u);
            EXPECT_EQ(m.dishalR0v3.toDouble(), parseValue(c.typed));
        }
    }
}

// --- the four commands ---

struct MemberCase {
    Family family;
    const char* code;
    int picture;
    const char* help;
    const char* name;
};

const MemberCase kMembers[] = {
    {Family::LowerButterworth, "DLSB", 47, "Dishel Butterworth Lower Sideband Crystal Ladder Filter",
     "Butterworth Dishal Lower Sideband filter"},
    {Family::LowerChebyshev, "DLSB", 47, "Dishel Chebyshev Lower Sideband Crystal Ladder Filter",
     "Chebyshev Dishal Lower Sideband filter"},
    {Family::UpperButterworth, "DUSB", 48, "Dishal Butterworth Upper Sideband Crystal Ladder Filter",
     "Butterworth Dishal Upper sideband Filter"},
    {Family::UpperChebyshev, "DUSB", 48, "Dishel Chebyshev Upper Sideband Crystal Ladder Filter",
     "Chebyshev Dishal Upper sideband Filter"},
};

using DishalDesign = DishalFixture;

TEST_F(DishalDesign, EveryMemberDrawsItsLadder) {
    for (const MemberCase& c : kMembers) {
        SCOPED_TRACE(c.name);
        SetUp();
        const bool lower = c.code[1] == 'L';
        design(c.family, {"4"});
        ASSERT_EQ(resets, 0);
        ASSERT_EQ(draws, 1);
        EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(crystals.userSetsOffered, std::vector<bool>{true});
        ASSERT_EQ(prompt.requests.size(), 2u);
        const PromptRequest& spec = prompt.requests[0];
        EXPECT_EQ(spec.rows.size(), dishalMember(c.family).chebyshev ? 3u : 2u);
        EXPECT_EQ(spec.pictureSource, PictureSource::Stock);
        EXPECT_EQ(spec.picture, c.picture);
        EXPECT_EQ(prompt.requests[1].rows[0].caption, "r0v3 =");
        const FilterSpec& s = m.spec[0];
        EXPECT_EQ(s.designCode.toString(), c.code);
        EXPECT_EQ(s.designName.toString(), c.name);
        EXPECT_EQ(m.lastFilterIndex, 0);
        EXPECT_FALSE(m.designSaved);
        EXPECT_EQ(count(), 10);
        const std::vector<int> lsb = {1, 38, 27, 33, 15, 33, 15, 33, 27, 31};
        const std::vector<int> usb = {1, 45, 3, 45, 3, 45, 3, 45, 6, 31};
        EXPECT_EQ(codes(), lower ? lsb : usb);
        EXPECT_EQ(s.designImpedance.toDouble(), at(1).dipoleR);
        EXPECT_EQ(s.inputImpedance.toDouble(), at(1).dipoleR);
        EXPECT_EQ(s.outputImpedance.toDouble(), at(1).dipoleR);
        // Both ends alike, also for the even-order Chebyshev lower sideband.
        EXPECT_NEAR(at(count()).dipoleR / at(1).dipoleR, 1, 1e-9);
    }
}

// The help line each command sets first, before its prompts set theirs.
TEST_F(DishalDesign, CommandHelpLines) {
    for (const MemberCase& c : kMembers) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::vector<std::array<std::string, 4>> lines;
        ctx.setHelpLine = [&lines](const std::array<std::string, 4>& h) { lines.push_back(h); };
        design(c.family, {});
        ASSERT_EQ(lines.size(), 3u);  // the command, the specification, r0v3
        EXPECT_EQ(lines[0],
                  (std::array<std::string, 4>{
                      c.help,
                      "These crystal ladder filters utilized identical crystals making them ideal "
                      "for amateur construction",
                      "using surplus or inexpensive microprocessor crystals.", ""}));
    }
}

// An order below the sideband's least is raised to it with a warning.
TEST_F(DishalDesign, MinimumOrders) {
    const char* const lsb = "The minimum order for a Dishal LSB filter is 3\nA value of 3 will be used.";
    const char* const usb = "The minimum order for a Dishal USB filter is 2\nA value of 2 will be used.";
    struct Case {
        Family family;
        const char* order;
        int crystals;
        const char* warning;  // nothing: no message
    };
    const Case cases[] = {
        {Family::LowerButterworth, "2", 3, lsb},  {Family::LowerChebyshev, "2", 3, lsb},
        {Family::LowerButterworth, "1", 3, lsb},  {Family::LowerButterworth, "0", 3, lsb},
        {Family::LowerChebyshev, "-1", 3, lsb},   {Family::LowerButterworth, "3", 3, nullptr},
        {Family::UpperButterworth, "1", 2, usb},  {Family::UpperChebyshev, "0", 2, usb},
        {Family::UpperButterworth, "-1", 2, usb}, {Family::UpperChebyshev, "2", 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(dishalMember(c.family).designName) + " order " + c.order);
        SetUp();
        design(c.family, {c.order});
        ASSERT_EQ(draws, 1);
        if (c.warning) {
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0].title, "WARNING");
            EXPECT_EQ(box.shown[0].text, c.warning);
            EXPECT_EQ(box.shown[0].icon, BoxIcon::Warning);
        } else {
            EXPECT_TRUE(box.shown.empty());
        }
        EXPECT_EQ(m.spec[0].filterOrder.toInt(), c.crystals);
        EXPECT_EQ(count(), 2 * c.crystals + 2);
    }
}

// The prototypes behind the ladders.
TEST_F(DishalDesign, LoadingsAndCouplings) {
    design(Family::LowerChebyshev, {"4", "2000", "1"});
    EXPECT_NEAR(synthesis.q1, 2.20991, 1e-5);
    EXPECT_NEAR(synthesis.qn, 2.20991, 1e-5);
    EXPECT_NEAR(synthesis.gValues[5], 2.65986, 1e-5);
    EXPECT_EQ(synthesis.oddOrder, 0);
    EXPECT_NEAR(m.xtalCoupling[1], 0.63546, 1e-5);
    EXPECT_NEAR(m.xtalCoupling[2], 0.54717, 1e-5);

    for (const Family f : {Family::LowerButterworth, Family::UpperButterworth}) {
        SetUp();
        design(f, {"5"});
        EXPECT_NEAR(synthesis.q1, 0.61803, 1e-5);
        EXPECT_NEAR(synthesis.qn, 0.61803, 1e-5);
        const double k[] = {1.0, 0.55589, 0.55589, 1.0};
        for (int i = 1; i <= 4; ++i) EXPECT_NEAR(m.xtalCoupling[i], k[i - 1], 1e-5) << i;
    }
}

// 5000 Hz is too wide for the 5.724 MHz crystal: the upper sideband is
// refused and the workspace emptied; the lower sideband's capacitors across
// the crystals come out negative (-1.2426 pF), and the ladder is kept and
// drawn so that the user sees what to change.
TEST_F(DishalDesign, BandTooWideForTheCrystal) {
    design(Family::UpperButterworth, {"3", "5000"});
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "WARNING");
    EXPECT_EQ(box.shown[0].text,
              "The required bandwidth vs centerfrequency cannot be achieved.\n"
              "Use a lower bandwidth or higher frequency crystal.");
    EXPECT_EQ(m.lastFilterIndex, -1);
    EXPECT_EQ(m.spec[0].dipoleCount.toInt(), 0);
    EXPECT_EQ(m.spec[0].designCode.toString(), "");

    SetUp();
    design(Family::LowerButterworth, {"3", "5000"});
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(box.shown.empty()) << box.shown[0].text;
    EXPECT_EQ(m.spec[0].dipoleCount.toInt(), 8);
    for (int p = 3; p <= 7; p += 2) EXPECT_NEAR(m.dipole(0, p).dipoleC, -1.24260481553065e-12, 1e-24) << p;
}

// The ladders' formulas square and invert r0v3: near 0 the lower
// sideband's values, and beyond some 1E+152 the upper sideband's, leave the
// range of doubles.  There, and only there, the design is refused naming
// r0v3; next to it the values are numbers, which the ladder check names or
// keeps as before.  Order 6, 2000 Hz and the 5.724 MHz crystal, for which
// the lower sideband's Butterworth values are numbers from r0v3 =
// 3.3354713748638299E-153 on.
TEST_F(DishalDesign, AnR0v3WithoutLadderValuesIsRefusedNamingIt) {
    enum class Outcome { R0v3Named, DesignImpedanceNamed, BandTooWide, Kept };
    struct Case {
        Family family;
        const char* r0v3;
        Outcome outcome;
        const char* shown;  // r0v3 as the refusal names it
    };
    const Case cases[] = {
        {Family::LowerButterworth, "1E-300", Outcome::R0v3Named, "1E-300"},
        {Family::LowerChebyshev, "1E-300", Outcome::R0v3Named, "1E-300"},
        {Family::LowerButterworth, "-1E-300", Outcome::R0v3Named, "-1E-300"},
        {Family::LowerButterworth, "1E-200", Outcome::R0v3Named, "1E-200"},
        {Family::LowerButterworth, "3.3354713748638294E-153", Outcome::R0v3Named, "3.335471E-153"},
        {Family::LowerButterworth, "3.3354713748638299E-153", Outcome::DesignImpedanceNamed, ""},
        {Family::LowerButterworth, "1E-150", Outcome::DesignImpedanceNamed, ""},
        {Family::LowerChebyshev, "1E-100", Outcome::DesignImpedanceNamed, ""},
        {Family::LowerButterworth, "1E+300", Outcome::Kept, ""},
        {Family::UpperButterworth, "1E-300", Outcome::DesignImpedanceNamed, ""},
        {Family::UpperButterworth, "1E+152", Outcome::BandTooWide, ""},
        {Family::UpperButterworth, "1E+153", Outcome::R0v3Named, "1E+153"},
        {Family::UpperChebyshev, "-1E+300", Outcome::R0v3Named, "-1E+300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(dishalMember(c.family).designName) + ", r0v3 " + c.r0v3);
        SetUp();
        design(c.family, {}, {c.r0v3});
        // Every r0v3 here is outside 2 to 10: the prompt's suggestion first.
        ASSERT_FALSE(box.shown.empty());
        EXPECT_EQ(box.shown[0].title, "SUGGESTION");
        if (c.outcome == Outcome::Kept) {
            EXPECT_EQ(draws, 1);
            EXPECT_EQ(box.shown.size(), 1u);
            testing::expectModelFinite(m);
            continue;
        }
        EXPECT_EQ(draws, 0);
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(m.lastFilterIndex, -1);
        EXPECT_EQ(m.spec[0].dipoleCount.toInt(), 0);
        ASSERT_EQ(box.shown.size(), 2u);
        EXPECT_EQ(box.shown[1].title, "WARNING");
        const std::string& text = box.shown[1].text;
        switch (c.outcome) {
        case Outcome::R0v3Named:
            EXPECT_EQ(text, "The values of the ladder cannot be computed for r0v3 = " + std::string(c.shown) +
                                ".\nAn r0v3 from 2 to 10 is advised.");
            break;
        case Outcome::DesignImpedanceNamed:
            EXPECT_EQ(text.rfind("The design was not kept: the design impedance = -", 0), 0u) << text;
            break;
        default:
            EXPECT_EQ(text.rfind("The required bandwidth vs centerfrequency cannot be achieved.", 0), 0u) << text;
            break;
        }
    }
}

// An aborted measured-set entry and a crystal set that describes no crystal
// end the command in the empty workspace before any prompt of its own.
TEST_F(DishalDesign, CrystalDialogCancelAndUnusableCrystal) {
    crystals.choices.push_back(
        ScriptedCrystalDialog::measuredReplies(0, {ScriptedPrompt::cancel()}));
    designDishalCrystalLadder(Family::LowerChebyshev, ctx, crystals, hooks);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(prompt.requests.empty());
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(m.lastFilterIndex, -1);
    EXPECT_EQ(m.spec[0].designCode.toString(), "");

    SetUp();
    m.spec[0].crystalCs = 0;  // as a design file may leave it
    designDishalCrystalLadder(Family::UpperButterworth, ctx, crystals, hooks);  // close box
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(prompt.requests.empty());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "WARNING");
    EXPECT_EQ(m.lastFilterIndex, -1);
}

// FILE > New keeps the entries: the next Dishal design offers them.
TEST_F(DishalDesign, StoredEntriesOfferedAgainAfterNew) {
    design(Family::LowerChebyshev, {"5", "2.5K", ".5"}, {"4"});
    ASSERT_EQ(draws, 1);
    newfilter_Click(m, ui);
    design(Family::UpperChebyshev, {}, {});
    ASSERT_EQ(prompt.requests.size(), 4u);
    EXPECT_EQ(texts(prompt.requests[2]),
              (std::vector<std::string>{"5", formatValue(2500), formatValue(0.5)}));
    EXPECT_EQ(texts(prompt.requests[3]), std::vector<std::string>{" 4"});
    EXPECT_EQ(m.dishalBandwidth, 2500);
    EXPECT_EQ(draws, 2);
}

// The filter parameters of the schematic: order, centre, bandwidth, design
// impedance and r0v3 (the lower sideband's centre lies above Fs by
// (B/2)(rK - 1)/(r - K), the upper sideband's by r B/2).
TEST_F(DishalDesign, CentreShownOnTheSchematic) {
    design(Family::LowerButterworth, {"3"});
    EXPECT_NEAR(shownCentre(), 5725693.1, 1);
    SetUp();
    design(Family::UpperButterworth, {"2"});
    EXPECT_NEAR(shownCentre(), 5729000, 1);
}

}  // namespace
}  // namespace filter
