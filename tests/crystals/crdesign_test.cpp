#include "crystals/crdesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "crfixture.h"
#include "lcdesign/selection.h"
#include "model/valuetext.h"
#include "support/lowpassdesign.h"

namespace filter {
namespace {

using testing::CrFixture;
using testing::ScriptedPrompt;
using testing::Texts;

using Family = CoupledResonatorFamily;

struct MemberCase {
    Family family;
    const char* code;
    int minimumOrder;
    int picture;
    const char* help;
    const char* name;
};

const MemberCase kMembers[] = {
    {Family::Butterworth, "BCR", 2, 17, "Butterworth Coupled Resonator Band-Pass Filter",
     "Butterworth Coupled-Resonator Band-Pass"},
    {Family::Chebyshev, "CCR", 2, 18, "Chebyshev Coupled Resonator Band-Pass Filter",
     "Chebyshev Coupled-Resonator Band-Pass"},
    {Family::Bessel, "TCR", 2, 17, "Bessel coupled Resonator Band-Pass Filter",
     "Bessel Coupled Resonator"},
    {Family::LinearPhase05, "TCR", 2, 17,
     "Linear Phase (.05degree) Coupled Resonator Band-Pass Filter",
     "Linear Phase (.05 degree)Coupled Resonator"},
    {Family::LinearPhase5, "TCR", 2, 17,
     "Linear Phase (.5degree) Coupled Resonator Band-Pass Filter",
     "Linear Phase (.5 degree)Coupled Resonator"},
    {Family::Gaussian, "TCR", 3, 17, "Gaussian Coupled Resonator Band-Pass Filter",
     "Gaussian Coupled Resonator"},
    {Family::Legendre, "TCR", 3, 17, "Legrande Coupled Resonator Band-Pass Filter",
     "Legendre Coupled Resonator"},
    {Family::Gaussian6, "TCR", 4, 17, "Transitional Gaussian (6db) Coupled Resonator Filter",
     "Transitional Gaussian (6db) Coupled Resonator"},
    {Family::Gaussian12, "TCR", 4, 17,
     "Transitional Gaussian (12db) Coupled Resonator Band-Pass Filter",
     "Transitional Gaussian (12db) Coupled Resonator"},
};

using CrDesign = CrFixture;

// Every member: its help line, code, picture and offered minimum order; an
// order below the minimum refused and shown again; the design at the
// minimum order drawn with its name.
TEST_F(CrDesign, EveryMemberDesignsAtItsMinimumOrder) {
    for (const MemberCase& c : kMembers) {
        SCOPED_TRACE(c.name);
        SetUp();
        const bool chebyshev = c.family == Family::Chebyshev;
        prompt.replies.push_back(
            ScriptedPrompt::enter({"10M", "100K", std::to_string(c.minimumOrder - 1)}));
        design(c.family, {});
        ASSERT_EQ(resets, 0);
        ASSERT_EQ(draws, 1);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "Minimum Order Error");
        const PromptRequest& spec = prompt.requests.at(0);
        EXPECT_EQ(spec.rows.size(), chebyshev ? 4u : 3u);
        EXPECT_EQ(spec.rows[2].text, std::to_string(c.minimumOrder));
        EXPECT_EQ(spec.pictureSource, PictureSource::Stock);
        EXPECT_EQ(spec.picture, c.picture);
        EXPECT_EQ(prompt.requests.at(1).rows[2].text, std::to_string(c.minimumOrder));
        EXPECT_EQ(help[0], c.help);
        EXPECT_EQ(help[3],
                  "Number of resonators = order of the filter. Only order can be specified.  Try "
                  "various orders to obtain the desired stopband Attn.");
        EXPECT_EQ(help[1].empty(), !chebyshev);
        const FilterSpec& s = m.spec[0];
        EXPECT_EQ(s.designCode.toString(), c.code);
        EXPECT_EQ(s.designName.toString(), c.name);
        EXPECT_EQ(s.filterOrder.toInt(), c.minimumOrder);
        EXPECT_EQ(count(), 2 * c.minimumOrder + 4);
        EXPECT_EQ(m.lastFilterIndex, 0);
        EXPECT_EQ(m.currentFilter, 0);
        EXPECT_FALSE(m.designSaved);
        for (int p = 1; p <= count(); ++p) {
            const DipoleRecord& d = at(p);
            if (d.dipoleTypeCode != dtSeriesC && d.dipoleTypeCode != dtShuntTank) continue;
            EXPECT_GT(d.dipoleC, 0) << p;
        }
    }
}

TEST_F(CrDesign, CancelInEachPromptResetsTheWorkspace) {
    for (const Family family : {Family::Butterworth, Family::Chebyshev, Family::Legendre}) {
        for (int cancelled = 0; cancelled < 3; ++cancelled) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(family) << " prompt " << cancelled);
            SetUp();
            for (int i = 0; i < 3; ++i)
                prompt.replies.push_back(i == cancelled ? ScriptedPrompt::cancel()
                                                        : ScriptedPrompt::enter({}));
            designCoupledResonator(family, ctx, hooks);
            EXPECT_EQ(resets, 1);
            EXPECT_EQ(draws, 0);
            EXPECT_EQ(prompt.requests.size(), static_cast<std::size_t>(cancelled + 1));
            EXPECT_EQ(m.lastFilterIndex, -1);
            EXPECT_EQ(m.spec[0].dipoleCount.toInt(), 0);
            EXPECT_EQ(m.spec[0].designCode.toString(), "");
            EXPECT_TRUE(m.crUseDefaults);
            EXPECT_TRUE(box.shown.empty());
        }
    }
}

TEST_F(CrDesign, ClosedFormLoadings) {
    design(Family::Butterworth, {"10M", "100K", "2"});
    EXPECT_NEAR(synthesis.q1, std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(synthesis.qn, std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(synthesis.resonatorCoupling[1], 0.70711, 1e-5);

    // Odd-order Chebyshev: the load equals the source.
    SetUp();
    design(Family::Chebyshev, {"10M", "100K", "3", ".5"});
    EXPECT_NEAR(synthesis.gValues[2], 1.2798, 1e-4);
    EXPECT_NEAR(synthesis.resonatorCoupling[2], 0.6476, 1e-4);
    EXPECT_NEAR(at(count()).dipoleR / at(1).dipoleR, 1, 1e-8);
    EXPECT_NE(synthesis.oddOrder, 0);

    // Even-order Chebyshev: the load is loaded by g(N) g(N+1) = g(1), so
    // that it too equals the source.
    SetUp();
    design(Family::Chebyshev, {"10M", "100K", "4", "1"});
    EXPECT_NEAR(synthesis.q1, 2.20991, 1e-5);
    EXPECT_NEAR(synthesis.qn, 2.20991, 1e-5);
    EXPECT_NEAR(at(count()).dipoleR / at(1).dipoleR, 1, 1e-8);
    EXPECT_EQ(synthesis.oddOrder, 0);
}

// A tabled member takes the first row of the order whatever its ratio, and
// its load loading is g(N) of that row.
TEST_F(CrDesign, FirstTableRowOfTheOrder) {
    testing::TempFolder folder;
    std::filesystem::create_directory(folder.file("tables"));
    std::ofstream(folder.file("tables/legendre.tbl"))
        << "3,1,0.8,1.5,2.2\n4,1,1,1,1,1\n3,1,0.5,1.0,2.0\n3,0.5,9,9,9\n";
    m.programFolder = folder.path();
    design(Family::Legendre, {"10M", "100K", "3"});
    ASSERT_EQ(draws, 1);
    ASSERT_TRUE(box.shown.empty());
    EXPECT_EQ(synthesis.q1, 0.8);
    EXPECT_EQ(synthesis.qn, 2.2);
    EXPECT_DOUBLE_EQ(synthesis.resonatorCoupling[1], 1 / std::sqrt(0.8 * 1.5));
    EXPECT_DOUBLE_EQ(synthesis.resonatorCoupling[2], 1 / std::sqrt(1.5 * 2.2));
    EXPECT_NEAR(at(count()).dipoleR / at(1).dipoleR, 2.2 / 0.8, 1e-12);

    // The supplied table's first row of order 4.
    SetUp();
    design(Family::Bessel, {"10M", "100K", "4"});
    EXPECT_NEAR(synthesis.q1, 0.2334, 1e-4);
    EXPECT_NEAR(synthesis.qn, 2.2404, 1e-4);
}

// A table that cannot be read, or has no row of the order, is reported and
// nothing is built from the values of an earlier design.
TEST_F(CrDesign, MissingTableDataAbandonsTheDesign) {
    struct {
        Family family;
        const char* folder;
        const char* order;
    } cases[] = {
        {Family::Bessel, "/nonexistent", "4"},
        {Family::Gaussian6, FILTER_TABLES_DIR "/..", "12"},  // rows of orders 3 to 10 only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        SetUp();
        design(Family::Butterworth, {"10M", "100K", "3"});
        newfilter_Click(m, ui);
        m.programFolder = c.folder;
        prompt.replies.push_back(ScriptedPrompt::enter({"10M", "100K", c.order}));
        designCoupledResonator(c.family, ctx, hooks);
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(draws, 1);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(prompt.requests.size(), 4u);  // three of the first design, no inductance prompt
        EXPECT_EQ(m.lastFilterIndex, -1);
        EXPECT_EQ(m.spec[0].dipoleCount.toInt(), 0);
    }
}

// Designs one after another, each with the defaults its prompts offer and
// FILE > New between them: the stored specification an earlier design left
// (a coupled-resonator R, an LC design's terminations and order, a ripple of
// 3 dB) never makes a prompt refuse its own offer.
TEST_F(CrDesign, DefaultsAfterOtherDesignsAreTakenAsOffered) {
    const auto pickLowPass = [this] {
        ResponseSelection sel;
        sel.activate(m);
        sel.chooseResponse(m, rkLowPass);
        sel.accept(m);
        return true;
    };
    const auto lcButterworth = [this, pickLowPass] {
        hooks.selectFunction = pickLowPass;
        hooks.askTermination = [] { return std::string("Zin"); };
        designClosedForm(ClosedFormFamily::Butterworth, ctx, hooks);
    };
    const auto lcGaussian12 = [this, pickLowPass] {
        hooks.selectFunction = pickLowPass;
        designTabled(TabledFamily::Gaussian12, ctx, hooks);
    };
    const auto cr = [this](Family f) { return [this, f] { designCoupledResonator(f, ctx, hooks); }; };
    const struct {
        const char* what;
        std::vector<std::function<void()>> designs;
    } cases[] = {
        {"Butterworth coupled resonator, LC Butterworth, Butterworth coupled resonator",
         {cr(Family::Butterworth), lcButterworth, cr(Family::Butterworth)}},
        {"coupled resonator, LC Gaussian to 12 dB, Chebyshev coupled resonator",
         {cr(Family::Gaussian12), lcGaussian12, cr(Family::Chebyshev)}},
        {"coupled resonator, LC Butterworth, Chebyshev coupled resonator",
         {cr(Family::Gaussian12), lcButterworth, cr(Family::Chebyshev)}},
    };
    for (const auto& c : cases) {
        SetUp();
        for (const auto& design : c.designs) {
            design();
            newfilter_Click(m, ui);
        }
        EXPECT_TRUE(prompt.refusals.empty()) << c.what << ": " << prompt.refusals.front();
        for (const auto& shown : box.shown) ADD_FAILURE() << c.what << ": " << shown.title << " " << shown.text;
        EXPECT_EQ(draws, static_cast<int>(c.designs.size())) << c.what;
        EXPECT_EQ(resets, 0) << c.what;
    }
}

// Slips in the inductance: a value no inductor takes is refused by the
// prompt itself, and a design that is refused, like one that is cancelled,
// keeps what was typed into the specification prompt but not the design
// impedance its inductance gave.  After each attempt and FILE > New, an LC
// design and a coupled-resonator design with the defaults they offer are
// made, and offer and build just what they do in a fresh program, or after
// the same attempt cancelled before its inductance.
TEST_F(CrDesign, RefusedInductanceLeavesNoDefaultBehind) {
    const auto lcButterworth = [this] { testing::designButterworthLowPass(m, ctx, hooks); };
    // The texts every prompt of the two designs offered, and what they built.
    struct Made {
        std::vector<std::vector<std::string>> offers;
        std::array<DipoleRecord, kMaxPositions + 1> lc{}, cr{};
    };
    const auto defaultsAfterNew = [&]() {
        Made made;
        const std::size_t first = prompt.requests.size();
        newfilter_Click(m, ui);
        lcButterworth();
        made.lc = m.dipoles[0];
        newfilter_Click(m, ui);
        designCoupledResonator(Family::Butterworth, ctx, hooks);
        made.cr = m.dipoles[0];
        for (std::size_t i = first; i < prompt.requests.size(); ++i) {
            std::vector<std::string> texts;
            for (const PromptRow& row : prompt.requests[i].rows) texts.push_back(row.text);
            made.offers.push_back(texts);
        }
        return made;
    };
    const Made fresh = defaultsAfterNew();
    ASSERT_EQ(draws, 2);
    ASSERT_TRUE(box.shown.empty());

    using Replies = std::vector<ScriptedPrompt::Reply>;
    const auto enter = [](Texts texts) { return ScriptedPrompt::enter(std::move(texts)); };
    // 10.7 MHz, 200 kHz, order 3, 10 uH, 50 ohms: a design that is kept.
    const Replies kept = {enter({"10.7M", "200K", "3"}), enter({"10u"}), enter({"50", "50"})};
    const auto spec4 = enter({"10M", "100K", "4"});
    const std::vector<std::string> spec4Offered = {"10.M", "100.K", "4."};

    const std::string range = "The following must be true\nLi from 1E-15 to 1000000 H";
    struct Case {
        const char* what;
        bool afterADesign;  // `kept` designed first, then New
        Replies replies;
        const char* warning;  // the start of the one box shown
        // The replies before the slip: the attempt cancelled right after
        // them leaves what this one leaves.
        std::size_t beforeSlip;
        // The CF, BW and order the next coupled-resonator prompt offers
        // (empty: the built-in ones of a first design, not looked at).
        std::vector<std::string> offeredNext;
    };
    const Case cases[] = {
        {"Li of 2 MH", false, {enter({}), enter({"2e6"}), ScriptedPrompt::cancel()}, range.c_str(), 1, {}},
        {"Li of 1E-300 H", false, {enter({}), enter({"1e-300"}), ScriptedPrompt::cancel()}, range.c_str(),
         1, {}},
        {"Li of 10 H for 10 uH", false, {enter({"10.7M", "200K", "3"}), enter({"10"}), enter({"50", "50"})},
         "The design was not kept: ", 1, {}},
        {"Li of 10 H, terminations cancelled", false,
         {enter({"10.7M", "200K", "3"}), enter({"10"}), ScriptedPrompt::cancel()}, nullptr, 1, {}},
        // After a design, so that the prompt offers what was stored.
        {"after a design, inductance prompt cancelled", true, {spec4, ScriptedPrompt::cancel()}, nullptr, 1,
         spec4Offered},
        {"after a design, 22 uH, terminations cancelled", true,
         {spec4, enter({"22u"}), ScriptedPrompt::cancel()}, nullptr, 1, spec4Offered},
        {"after a design, Li of 10 H, terminations cancelled", true,
         {spec4, enter({"10"}), ScriptedPrompt::cancel()}, nullptr, 1, spec4Offered},
        {"after a design, Li of 10 H for 10 uH", true, {spec4, enter({"10"}), enter({"50", "50"})},
         "The design was not kept: ", 1, spec4Offered},
    };
    // A fresh program, the design before where the case has one, and the
    // replies.
    const auto attempt = [&](const Case& c, const Replies& replies) {
        SetUp();
        if (c.afterADesign) {
            for (const auto& reply : kept) prompt.replies.push_back(reply);
            designCoupledResonator(Family::Butterworth, ctx, hooks);
            EXPECT_EQ(draws, 1);
            newfilter_Click(m, ui);
            draws = 0;
        }
        for (const auto& reply : replies) prompt.replies.push_back(reply);
        designCoupledResonator(Family::Butterworth, ctx, hooks);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        attempt(c, c.replies);
        EXPECT_EQ(draws, 0);
        EXPECT_EQ(resets, 1);
        EXPECT_TRUE(prompt.replies.empty());
        if (c.warning) {
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0].title, "WARNING");
            EXPECT_EQ(box.shown[0].text.rfind(c.warning, 0), 0u) << box.shown[0].text;
        } else {
            EXPECT_TRUE(box.shown.empty());
        }
        box.shown.clear();

        // The same coupled-resonator design again, after New: 10/w0 offered
        // as for a first design (after a design, the 10 uH of that design),
        // and 10 uH taken.
        const std::size_t asked = prompt.requests.size();
        newfilter_Click(m, ui);
        for (const auto& reply : kept) prompt.replies.push_back(reply);
        designCoupledResonator(Family::Butterworth, ctx, hooks);
        ASSERT_EQ(draws, 1);
        EXPECT_TRUE(box.shown.empty()) << box.shown[0].text;
        ASSERT_EQ(prompt.requests.size(), asked + 3);
        if (!c.offeredNext.empty()) {
            std::vector<std::string> texts;
            for (const PromptRow& row : prompt.requests[asked].rows) texts.push_back(row.text);
            EXPECT_EQ(texts, c.offeredNext);
        }
        const double w0 = m.spec[0].designFrequency.toDouble();
        EXPECT_EQ(prompt.requests[asked + 1].rows[0].text,
                  c.afterADesign ? formatValue(parseValue("10u")) : formatValue(10 / w0));
        EXPECT_EQ(synthesis.resonatorL, parseValue("10u"));

        // And from the start: New, LC with defaults, New, coupled resonator
        // with defaults.
        Made expected = fresh;
        if (c.afterADesign || c.beforeSlip > 0) {
            Replies cancelled(c.replies.begin(), c.replies.begin() + static_cast<std::ptrdiff_t>(c.beforeSlip));
            cancelled.push_back(ScriptedPrompt::cancel());
            attempt(c, cancelled);
            box.shown.clear();
            expected = defaultsAfterNew();
        }
        attempt(c, c.replies);
        box.shown.clear();
        const Made after = defaultsAfterNew();
        EXPECT_EQ(draws, 2);
        for (const auto& shown : box.shown) ADD_FAILURE() << shown.title << " " << shown.text;
        EXPECT_TRUE(prompt.refusals.empty());
        EXPECT_EQ(after.offers, expected.offers);
        EXPECT_EQ(after.lc, expected.lc);
        EXPECT_EQ(after.cr, expected.cr);
    }
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// Gaussian, 10.7 MHz, 200 kHz, order 5, Li 10 uH, matched to 50 ohm at both
// ends: the input match and the strong first coupling of the Gaussian
// prototype take more than the first resonator's capacitance, and the
// ladder is kept with that capacitor below 0 (the parts list shows it in
// red).  A ladder with a capacitor too small to build (a 1 GHz band on a
// 1 mH resonator) is refused with what to change.
TEST_F(CrDesign, NegativeResonatorCapacitorKeptTooSmallOneRefused) {
    design(Family::Gaussian, {"10.7M", "200K", "5"}, {"10u"}, {"50", "50"});
    ASSERT_EQ(resets, 0);
    ASSERT_EQ(draws, 1);
    EXPECT_TRUE(box.shown.empty()) << box.shown[0].text;
    EXPECT_NEAR(at(4).dipoleC, -10.17e-12, 0.01e-12);

    SetUp();
    design(Family::Butterworth, {"1000M", "1M", "3"}, {"1m"}, {});
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text.rfind("The design was not kept: C ", 0), 0u) << box.shown[0].text;
    EXPECT_NE(box.shown[0].text.find("Choose a higher Zin or Zout, or another inductance Li."),
              std::string::npos)
        << box.shown[0].text;
}

}  // namespace
}  // namespace filter
