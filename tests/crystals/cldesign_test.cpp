#include "crystals/cldesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>

#include "clfixture.h"
#include "crystals/crdesign.h"
#include "crystals/crystalset.h"
#include "crystals/dishaldesign.h"
#include "model/valuetext.h"
#include "support/lowpassdesign.h"

namespace filter {
namespace {

using testing::ClFixture;
using testing::ScriptedCrystalDialog;
using testing::ScriptedPrompt;
using testing::Texts;
using Family = ClassicCrystalFamily;

const char* const kAmateur =
    "These crystal ladder filters utilized identical crystals making them ideal for amateur "
    "construction";
const char* const kTuned = "Designs can be tuned or untuned, capacitor or inductor coupling. ";

struct MemberCase {
    Family family;
    const char* code;
    const char* help1;
    const char* help2;
    const char* name;
};

const MemberCase kMembers[] = {
    {Family::Butterworth, "BCL", "Butterworth Crystal Ladder Band-Pass Filter", kAmateur,
     "Butterworth Crystal Ladder Band-Pass"},
    {Family::Chebyshev, "CCL", "Chebyshev Crystal Ladder Band-Pass Filter", kAmateur,
     "Chebyshev Crystal Ladder Band-Pass"},
    {Family::MinLoss, "MCL", "Cohn Crystal Ladder Band-Pass Filter", kTuned,
     "Min-Loss (Cohn) Crystal Ladder Band-Pass"},
    {Family::Bessel, "TCL", "Bessel Crystal Ladder Band-Pass Filter", kAmateur,
     "Bessel Crystal Ladder Band-Pass"},
    {Family::LinearPhase05, "TCL", "Linear Phase to .05 db Crystal Ladder Band-Pass Filter", kTuned,
     "Linear Phase to .05 db Crystal Ladder Band-Pass"},
    {Family::LinearPhase5, "TCL", "Linear Phase to .5 db Crystal Ladder Band-Pass Filter", kTuned,
     "Linear Phase to .5 db Crystal Ladder Band-Pass"},
    {Family::Gaussian, "TCL", "Gaussian Crystal Ladder Band-Pass Filter", kTuned,
     "Gaussian Crystal Ladder Band-Pass"},
    {Family::Legendre, "TCL", "Legendre Crystal Ladder Band-Pass Filter", kTuned,
     "Legendre Crystal Ladder Band-Pass"},
    {Family::Gaussian6, "TCL", "Gaussian to 6 db Crystal Ladder Band-Pass Filter", kAmateur,
     "Gaussian to 6 db Crystal Ladder Band-Pass"},
    {Family::Gaussian12, "TCL", "Gaussian to 12 db Crystal Ladder Band-Pass Filter", kAmateur,
     "Gaussian to 12 db Crystal Ladder Band-Pass"},
};

// The crystal dialog, seen with the help line it was shown under.
struct WatchedDialog : CrystalDialogSeam {
    ScriptedCrystalDialog& inner;
    const std::array<std::string, 4>& help;
    std::vector<std::array<std::string, 4>> helpAtShow;
    WatchedDialog(ScriptedCrystalDialog& inner, const std::array<std::string, 4>& help)
        : inner(inner), help(help) {}
    bool show() override {
        helpAtShow.push_back(help);
        return inner.show();
    }
    bool showWithoutUserSets() override { return inner.showWithoutUserSets(); }
    void setUserSetCaption(int set, const std::string& caption) override {
        inner.setUserSetCaption(set, caption);
    }
};

struct ClDesign : ClFixture {
    WatchedDialog dialog{crystals, help};

    void SetUp() override {
        ClFixture::SetUp();
        dialog.helpAtShow.clear();
    }
    // A design with the texts typed into the order-and-bandwidth prompt and
    // the coupling prompt (empty lists accept what is offered).
    void design(Family family, Texts spec = {}, Texts z = {}) {
        prompt.replies.push_back(ScriptedPrompt::enter(std::move(spec)));
        prompt.replies.push_back(ScriptedPrompt::enter(std::move(z)));
        designClassicCrystalLadder(family, ctx, dialog, hooks);
    }
};

// Every member after start-up: its help line while the crystal is chosen,
// the offered "5" and "2000", its code and name, and a tuned ladder of five
// crystals of the start-up set.
TEST_F(ClDesign, EveryMemberFromItsFirstDefaults) {
    for (const MemberCase& c : kMembers) {
        SCOPED_TRACE(c.name);
        SetUp();
        fillWithJunk();
        design(c.family);
        ASSERT_EQ(resets, 0);
        ASSERT_TRUE(box.shown.empty()) << box.shown[0].text;
        ASSERT_EQ(draws, 1);
        ASSERT_EQ(dialog.helpAtShow.size(), 1u);
        EXPECT_EQ(dialog.helpAtShow[0][0], c.help1);
        EXPECT_EQ(dialog.helpAtShow[0][1], c.help2);
        const bool chebyshev = c.family == Family::Chebyshev;
        const PromptRequest& spec = prompt.requests.at(0);
        ASSERT_EQ(spec.rows.size(), chebyshev ? 3u : 2u);
        EXPECT_EQ(spec.rows[0].text, "5");
        EXPECT_EQ(spec.rows[1].text, "2000");
        if (chebyshev) { EXPECT_EQ(spec.rows[2].text, formatValue(1)); }
        EXPECT_EQ(prompt.requests.at(1).rows[0].caption, "Coupling");
        EXPECT_EQ(prompt.requests.size(), 2u);

        const FilterSpec& s = m.spec[0];
        EXPECT_EQ(s.designCode.toString(), c.code);
        EXPECT_EQ(s.designName.toString(), c.name);
        EXPECT_EQ(m.lastFilterIndex, 0);
        EXPECT_FALSE(m.designSaved);
        EXPECT_EQ(m.selectedCoupling, "TC");
        EXPECT_EQ(count(), 12);
        EXPECT_EQ(at(1).dipoleTypeCode, dtSeriesR);
        EXPECT_EQ(at(12).dipoleTypeCode, dtShuntR);
        for (int p = 3; p <= 11; p += 2) {
            EXPECT_EQ(at(p).dipoleLs, kStartupCrystal.ls) << p;
            EXPECT_EQ(at(p).dipoleTypeCode == dtSeriesCrystal, at(p).dipoleC == 0) << p;
        }
        for (int p = 4; p <= 10; p += 2) EXPECT_GT(at(p).dipoleC, 0) << p;
        EXPECT_NEAR(s.designImpedance.toDouble(),
                    kStartupCrystal.ls * 2000 * kTwoPi / synthesis.q1, 1e-9);
    }
}

// The prototypes each member hands to the ladder.
TEST_F(ClDesign, EndLoadingsAndCouplings) {
    struct Case {
        Family family;
        Texts spec;
        double q1;
        std::vector<double> k;
    };
    const Case cases[] = {
        {Family::Butterworth, {}, 0.61803, {1.00000, 0.55589, 0.55589, 1.00000}},
        {Family::Chebyshev, {"3", {}, ".5"}, 1.86288, {0.64764, 0.64764}},
        {Family::Chebyshev, {"4", {}, "1"}, 2.20991, {0.63546, 0.54717, 0.63546}},
        {Family::MinLoss, {"4"}, 1.68179, {0.59460, 0.59460, 0.59460}},
        {Family::MinLoss, {"5"}, 1.74110, {0.57435, 0.57435, 0.57435, 0.57435}},
        // The supplied tables: odd orders take the first row of ratio 1 or
        // less, even orders the first above 1.
        {Family::Bessel,
         {"3"},
         0.3374215,
         {1 / std::sqrt(0.3374215 * 0.9705118), 1 / std::sqrt(0.9705118 * 2.203411)}},
        {Family::Bessel,
         {"4"},
         0.2333988,
         {1 / std::sqrt(0.2333988 * 0.6724816), 1 / std::sqrt(0.6724816 * 1.081447),
          1 / std::sqrt(1.081447 * 2.239709)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.family) << " " << c.q1);
        SetUp();
        design(c.family, c.spec);
        ASSERT_EQ(draws, 1);
        EXPECT_NEAR(synthesis.q1, c.q1, 1e-5);
        for (std::size_t i = 0; i < c.k.size(); ++i) {
            EXPECT_NEAR(m.xtalCoupling[i + 1], c.k[i], 1e-5) << i + 1;
        }
        EXPECT_EQ(m.xtalCoupling[c.k.size() + 1], 0);
    }
}

// A table of the user's own: the row of equal terminations for an odd and
// an even order.
TEST_F(ClDesign, TabledRowOfEqualTerminations) {
    testing::TempFolder folder;
    std::filesystem::create_directory(folder.file("tables"));
    std::ofstream(folder.file("tables/legendre.tbl"))
        << "3,2,9,9,9\n3,1,0.5,1.0,2.0\n3,0.5,7,7,7\n4,1,8,8,8,8\n4,1.5,0.4,0.8,1.2,1.6\n";
    for (const auto& [order, q1, k1] : {std::tuple{"3", 0.5, 1 / std::sqrt(0.5)},
                                        std::tuple{"4", 0.4, 1 / std::sqrt(0.32)}}) {
        SCOPED_TRACE(order);
        SetUp();
        m.programFolder = folder.path();
        design(Family::Legendre, {order});
        ASSERT_EQ(draws, 1);
        EXPECT_DOUBLE_EQ(synthesis.q1, q1);
        EXPECT_DOUBLE_EQ(m.xtalCoupling[1], k1);
        // The coupling prompt set the terminations again.
        EXPECT_NEAR(m.spec[0].inputImpedance.toDouble(), m.spec[0].designImpedance.toDouble(),
                    1e-2);
    }
}

// A second design after FILE > New offers what the first one was given,
// and builds from the crystal chosen this time.
TEST_F(ClDesign, SecondDesignOffersTheStoredEntries) {
    design(Family::Chebyshev, {"4", "3K", ".5"});
    ASSERT_EQ(draws, 1);
    newfilter_Click(m, ui);
    crystals.choices.push_back(ScriptedCrystalDialog::builtIn(3));  // "10MHz"
    prompt.replies.push_back(ScriptedPrompt::enter({}));
    prompt.replies.push_back(ScriptedPrompt::click([](DataEntryForm& f) {
        while (f.selectedCoupling != "UL") f.pictureClick();
    }));
    prompt.replies.push_back(ScriptedPrompt::enter({"200"}));  // the coils' Qu
    designClassicCrystalLadder(Family::Chebyshev, ctx, dialog, hooks);
    ASSERT_EQ(draws, 2);
    const PromptRequest& spec = prompt.requests.at(2);
    EXPECT_EQ(spec.rows[0].text, "4");
    EXPECT_EQ(spec.rows[1].text, formatValue(3000));
    EXPECT_EQ(spec.rows[2].text, formatValue(0.5));
    EXPECT_EQ(m.selectedCoupling, "UL");
    EXPECT_EQ(codes(), (std::vector<int>{1, 38, 7, 32, 7, 32, 7, 32, 7, 31}));
    EXPECT_EQ(at(4).dipoleQ, 200);
    EXPECT_EQ(at(3).dipoleLs, builtInCrystal(3).ls);
    EXPECT_NEAR(m.spec[0].designFrequency.toDouble(),
                1 / std::sqrt(builtInCrystal(3).ls * builtInCrystal(3).cs), 1e-3);
}

// An aborted measured-set entry in the crystal dialog ends the design
// before anything is asked; the entries and the defaults flag stay.
TEST_F(ClDesign, CancelInTheCrystalDialog) {
    for (const MemberCase& c : kMembers) {
        SCOPED_TRACE(c.name);
        SetUp();
        crystals.choices.push_back(
            ScriptedCrystalDialog::measuredReplies(0, {ScriptedPrompt::cancel()}));
        designClassicCrystalLadder(c.family, ctx, dialog, hooks);
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(draws, 0);
        EXPECT_TRUE(prompt.requests.empty());
        EXPECT_EQ(m.lastFilterIndex, -1);
        EXPECT_EQ(m.spec[0].designCode.toString(), "");
        EXPECT_TRUE(m.xtalUseDefaults.toBool());
        EXPECT_EQ(crystalSet(m), kStartupCrystal);
    }
}

// What the design cannot be built from ends it with a "WARNING" and the
// empty workspace: a crystal set that describes no crystal, a table that
// cannot be read or lacks the order, a bandwidth below the crystals' reach.
TEST_F(ClDesign, RefusedDesignsLeaveTheEmptyWorkspace) {
    struct Case {
        const char* what;
        Family family;
        Texts spec;
        std::function<void(ClDesign&)> before;
        std::size_t prompts;
    };
    const Case cases[] = {
        {"crystal set", Family::Butterworth, {}, [](ClDesign& t) { t.m.spec[0].crystalCs = 0; }, 0},
        {"missing table", Family::Bessel, {},
         [](ClDesign& t) { t.m.programFolder = "/nonexistent"; }, 1},
        {"order not in table", Family::Gaussian6, {"12"}, {}, 1},
        {"crystal Q", Family::MinLoss, {{}, "500"}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        fillWithJunk();
        if (c.before) c.before(*this);
        prompt.replies.push_back(ScriptedPrompt::enter(c.spec));
        designClassicCrystalLadder(c.family, ctx, dialog, hooks);
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(draws, 0);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(prompt.requests.size(), c.prompts);
        EXPECT_EQ(m.lastFilterIndex, -1);
        EXPECT_EQ(m.spec[0].dipoleCount.toInt(), 0);
        EXPECT_EQ(at(3).dipoleC, 0);
    }
}

// A crystal of high motional inductance gives a ladder resistance of
// megohms, which the coupling prompt offers rounded to whole ohms.  Kept
// as offered, the terminations ask for no match, whichever way the
// rounding went: no Qu prompt, no tap, the ladder drawn.
TEST_F(ClDesign, OfferedTerminationsOfMegohmLaddersMatchNothing) {
    struct Case {
        Family family;
        Texts crystal;  // Cp, Fs, Rs, Q
        const char* order;
        const char* bandwidth;
    };
    const Texts watch = {"1.5p", "32.768K", "35K", "50000"};
    const Texts slow = {"2p", "20K", "60K", "80000"};
    const Texts fine = {"3p", "100K", "10K", "200000"};
    const Case cases[] = {
        {Family::Butterworth, watch, "5", "100"},  // 8.641234M offered
        {Family::Butterworth, watch, "3", "100"},  {Family::Butterworth, watch, "4", "120"},
        {Family::Butterworth, watch, "6", "90"},   {Family::Butterworth, watch, "7", "150"},
        {Family::Butterworth, watch, "8", "200"},  {Family::Butterworth, slow, "3", "40"},
        {Family::Butterworth, slow, "5", "60"},    {Family::Butterworth, slow, "6", "35"},
        {Family::Butterworth, fine, "4", "500"},   {Family::Butterworth, fine, "5", "800"},
        {Family::MinLoss, watch, "5", "100"},      {Family::MinLoss, slow, "4", "50"},
        {Family::MinLoss, fine, "6", "700"},       {Family::Bessel, watch, "5", "100"},
        {Family::Gaussian, slow, "4", "60"},       {Family::Legendre, fine, "5", "900"},
    };
    int roundedUp = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.family) << " " << *c.crystal[1]
                                          << " order " << c.order << " " << c.bandwidth << " Hz");
        SetUp();
        crystals.choices.push_back(ScriptedCrystalDialog::measured(4, c.crystal));
        design(c.family, {c.order, c.bandwidth});
        ASSERT_EQ(draws, 1);
        ASSERT_TRUE(box.shown.empty()) << box.shown[0].text;
        ASSERT_EQ(prompt.requests.size(), 2u);  // no Qu prompt
        const PromptRequest& z = prompt.requests[1];
        const double r = m.spec[0].designImpedance.toDouble();
        ASSERT_GE(r, 1e6);
        EXPECT_EQ(z.rows[1].text, formatValue(r));
        if (std::floor(parseValue(z.rows[1].text)) != std::floor(r)) ++roundedUp;
        const int n = static_cast<int>(parseValue(c.order));
        EXPECT_EQ(count(), 2 * n + 2);
        EXPECT_EQ(at(2).dipoleTypeCode, dtShuntOpen);
        EXPECT_EQ(at(count()).dipoleTypeCode, dtShuntR);
        EXPECT_EQ(at(1).dipoleR, parseValue(z.rows[1].text));
        EXPECT_NEAR(at(count()).dipoleR / parseValue(z.rows[2].text), 1, 1e-6);
    }
    // The table holds offers whose text reads back above R's whole ohms.
    EXPECT_GT(roundedUp, 2);
}

// A crystal ladder that is refused, by its realization or for a table,
// keeps the entries typed into its order-and-bandwidth prompt and nothing
// it computed from them.  After each refusal and FILE > New, the same
// command with the texts it offers offers the typed entries again and is
// refused again with the same warning, its later prompts offering what
// they offered the first time; but a typed order its table lacks gives
// way to the nearest order the table holds, and the ladder is kept.  Then a Butterworth low-pass LC design, a
// classic ladder with "5" and "2000" typed and a Dishal ladder, each with
// FILE > New before it and the other texts as offered, offer what they
// offer in a fresh program, but for the order of the LC design and the
// classic ladder's order and bandwidth, which offer the entries typed; all
// three are kept.
TEST_F(ClDesign, RefusedLaddersLeaveOnlyTheirTypedEntries) {
    // The texts every prompt of the three designs offered.
    const auto defaultsAfterNew = [&] {
        const std::size_t first = prompt.requests.size();
        newfilter_Click(m, ui);
        testing::designButterworthLowPass(m, ctx, hooks);
        newfilter_Click(m, ui);
        prompt.replies.push_back(ScriptedPrompt::enter({"5", "2000"}));
        designClassicCrystalLadder(Family::Butterworth, ctx, dialog, hooks);
        newfilter_Click(m, ui);
        designDishalCrystalLadder(DishalFamily::LowerButterworth, ctx, dialog, hooks);
        return offersFrom(first);
    };
    const auto fresh = defaultsAfterNew();
    ASSERT_EQ(draws, 3);
    ASSERT_TRUE(box.shown.empty()) << box.shown[0].text;
    constexpr std::size_t lcPrompt = 0, classicPrompt = 2;  // in the offers of defaultsAfterNew

    // A classic ladder with the coupling prompt as offered but for the kind
    // clicked to (nullptr: "TC" as offered); a Dishal ladder with r0v3 as
    // offered.  Qu prompts take "Lossless".  The order-and-bandwidth prompt
    // takes `spec`.
    const auto classic = [this](Family family, const char* kind = nullptr) {
        return std::function<void(Texts)>([this, family, kind](Texts spec) {
            prompt.replies.push_back(ScriptedPrompt::enter(spec));
            if (kind)
                prompt.replies.push_back(ScriptedPrompt::click([kind](DataEntryForm& f) {
                    while (f.selectedCoupling != kind) f.pictureClick();
                }));
            designClassicCrystalLadder(family, ctx, dialog, hooks);
        });
    };
    const auto dishal = [this](DishalFamily family) {
        return std::function<void(Texts)>([this, family](Texts spec) {
            prompt.replies.push_back(ScriptedPrompt::enter(spec));
            designDishalCrystalLadder(family, ctx, dialog, hooks);
        });
    };
    const std::string notKept = "The design was not kept: ";
    const std::string narrow = "The Q of the crystals is insufficient";
    const std::string tooWide = "The required bandwidth vs centerfrequency cannot be achieved";
    const std::string noRow = "";  // the table's own warning
    const struct {
        const char* what;
        std::function<void(Texts)> command;
        Texts typed;                 // order, bandwidth and, Chebyshev, ripple
        const std::string& warning;  // the start of the one box shown
        const char* heldOrder = nullptr;  // offered back in place of a typed order the table lacks
    } cases[] = {
        {"classic Butterworth 1000M", classic(Family::Butterworth), {"5", "1000M"}, notKept},
        {"classic Butterworth 1e300", classic(Family::Butterworth), {"5", "1e300"}, notKept},
        {"classic Butterworth 1000M, UC", classic(Family::Butterworth, "UC"), {"5", "1000M"}, notKept},
        {"classic Butterworth 1e300, UL", classic(Family::Butterworth, "UL"), {"5", "1e300"}, notKept},
        {"classic Butterworth 1000M, TL", classic(Family::Butterworth, "TL"), {"5", "1000M"}, notKept},
        {"classic Chebyshev 1000M", classic(Family::Chebyshev), {"4", "1000M", ".5"}, notKept},
        {"classic Min-Loss 1000M", classic(Family::MinLoss), {"5", "1000M"}, notKept},
        {"classic Min-Loss 500 Hz", classic(Family::MinLoss), {"5", "500"}, narrow},
        {"tabled Bessel 1000M", classic(Family::Bessel), {"5", "1000M"}, notKept},
        {"tabled Gaussian 12 dB 1000M", classic(Family::Gaussian12), {"6", "1000M"}, notKept},
        {"tabled Gaussian 6 dB without a row of order 12", classic(Family::Gaussian6), {"12", "3K"}, noRow, "10"},
        {"Dishal LSB Butterworth 1000M", dishal(DishalFamily::LowerButterworth), {"6", "1000M"}, notKept},
        {"Dishal LSB Butterworth 1e300", dishal(DishalFamily::LowerButterworth), {"6", "1e300"}, notKept},
        {"Dishal LSB Chebyshev 1000M", dishal(DishalFamily::LowerChebyshev), {"5", "1000M", ".5"}, notKept},
        {"Dishal USB Butterworth 1000M", dishal(DishalFamily::UpperButterworth), {"4", "1000M"}, tooWide},
        {"Dishal USB Chebyshev 1000M", dishal(DishalFamily::UpperChebyshev), {"4", "1000M", ".5"}, tooWide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.command(c.typed);
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(draws, 0);
        EXPECT_TRUE(prompt.replies.empty());
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(box.shown[0].text.rfind(c.warning, 0), 0u) << box.shown[0].text;
        const std::string warning = box.shown[0].text;
        const auto attempt = offersFrom(0);
        box.shown.clear();

        // The entries typed, as the prompt shows them: the order as its
        // number, the bandwidth in Hz and the ripple with a unit letter.
        std::vector<std::string> typed = {c.heldOrder ? c.heldOrder : *c.typed[0],
                                          formatValue(parseValue(*c.typed[1]))};
        if (c.typed.size() > 2) typed.push_back(formatValue(parseValue(*c.typed[2])));

        // The same command, every prompt as offered.
        const std::size_t first = prompt.requests.size();
        newfilter_Click(m, ui);
        c.command({});
        if (c.heldOrder) {
            EXPECT_EQ(draws, 1);
            EXPECT_TRUE(box.shown.empty());
            EXPECT_EQ(offersFrom(first).at(0), typed);
            continue;
        }
        EXPECT_EQ(draws, 0);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, warning);
        auto expected = attempt;
        expected.at(0) = typed;
        EXPECT_EQ(offersFrom(first), expected);
        box.shown.clear();

        auto expectedAfter = fresh;
        expectedAfter.at(lcPrompt).at(4) = *c.typed[0];
        expectedAfter.at(classicPrompt) = {typed[0], typed[1]};
        EXPECT_EQ(defaultsAfterNew(), expectedAfter);
        EXPECT_EQ(draws, 3);
        for (const auto& shown : box.shown) ADD_FAILURE() << shown.title << " " << shown.text;
        EXPECT_TRUE(prompt.refusals.empty());
    }
}

// A ripple too small for the equal-ripple prototype to keep its values is
// refused at its own row, naming the least ripple, by every command that
// asks for one; the least ripple itself gives a design whose termination
// prompts offer terminations they take.  A stored ripple below it is not
// offered.
TEST_F(ClDesign, RippleTooSmallForADesignRefusedAtItsRow) {
    const struct {
        const char* what;
        std::function<void()> run;
        std::size_t rippleRow;
    } commands[] = {
        {"coupled resonator",
         [this] { designCoupledResonator(CoupledResonatorFamily::Chebyshev, ctx, hooks); }, 3},
        {"classic crystal ladder",
         [this] { designClassicCrystalLadder(Family::Chebyshev, ctx, dialog, hooks); }, 2},
        {"Dishal LSB",
         [this] { designDishalCrystalLadder(DishalFamily::LowerChebyshev, ctx, dialog, hooks); },
         2},
        {"Dishal USB",
         [this] { designDishalCrystalLadder(DishalFamily::UpperChebyshev, ctx, dialog, hooks); },
         2},
    };
    const std::string least = "1E-9";
    for (const auto& command : commands) {
        for (const char* ripple : {"1e-300", "1e-20", "4E-16", "1E-12", "9.9E-10"}) {
            SCOPED_TRACE(::testing::Message() << command.what << ", Apass " << ripple);
            SetUp();
            Texts typed(command.rippleRow + 1);
            typed[command.rippleRow] = ripple;
            prompt.replies.push_back(ScriptedPrompt::enter(typed));
            typed[command.rippleRow] = least;
            prompt.replies.push_back(ScriptedPrompt::enter(typed));
            command.run();
            ASSERT_GE(prompt.requests.size(), 2u);
            EXPECT_EQ(prompt.requests[1].rows[command.rippleRow].text, ripple);
            ASSERT_EQ(box.shown.size(), 1u) << (box.shown.empty() ? "" : box.shown.back().text);
            EXPECT_EQ(box.shown[0].title, "WARNING");
            EXPECT_EQ(box.shown[0].text, "The specified passband ripple must be at least 1E-09db.");
            EXPECT_EQ(draws, 1);
            EXPECT_EQ(resets, 0);
            for (const PromptRequest& r : prompt.requests)
                for (const PromptRow& row : r.rows)
                    if (row.caption.rfind("Zin", 0) == 0 || row.caption.rfind("Zout", 0) == 0) {
                        EXPECT_GT(parseValue(row.text), 0) << row.caption << " " << row.text;
                    }
        }
        // Stored by a design file or another command, and shown as offered.
        SCOPED_TRACE(command.what);
        SetUp();
        m.crUseDefaults = false;
        m.spec[0].passbandRipple = 1e-12;
        command.run();
        ASSERT_FALSE(prompt.requests.empty());
        EXPECT_EQ(prompt.requests[0].rows.at(command.rippleRow).text, ".1");
        EXPECT_EQ(draws, 1);
    }
}

}  // namespace
}  // namespace filter
