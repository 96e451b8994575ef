// A design refused after its prompt took the rows ends as after a cancelled
// prompt: the rows the user accepted stay, and the same command offers them
// again; what the design computed from them (an order it estimated, the
// design frequency and impedance, the terminations a ladder or a coupling
// prompt settled, the resonator inductance) and what the command set before
// its prompt go back to what they were before the command.  Each case types
// into the prompts of one command and is refused; after FILE > New the same
// command is made again with every text as offered: the prompts typed into
// offer what was typed (as far as their rules take it), every other prompt
// what it offered the first time, and the design is kept, or refused again
// for the typed value with the same words.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clfixture.h"
#include "crystals/cldesign.h"
#include "crystals/crdesign.h"
#include "crystals/dishaldesign.h"
#include "support/lowpassdesign.h"
#include "support/typedback.h"

namespace filter {
namespace {

using testing::ScriptedPrompt;
using Reply = ScriptedPrompt::Reply;
using testing::typeRows;

using RefusedDesign = testing::ClFixture;

enum class Then { Kept, RefusedAgain };

TEST_F(RefusedDesign, SameCommandOffersWhatWasTypedAndNothingItComputed) {
    const auto lc = [this](ClosedFormFamily family, int kind) {
        return std::function<void()>([this, family, kind] {
            hooks.selectFunction = testing::chooseResponse(m, kind);
            hooks.askTermination = [] { return std::string("Zin"); };
            designClosedForm(family, ctx, hooks);
        });
    };
    const auto tabled = [this](TabledFamily family, int kind) {
        return std::function<void()>([this, family, kind] {
            hooks.selectFunction = testing::chooseResponse(m, kind);
            designTabled(family, ctx, hooks);
        });
    };
    const auto coupled = [this](CoupledResonatorFamily family) {
        return std::function<void()>([this, family] { designCoupledResonator(family, ctx, hooks); });
    };
    const auto classic = [this](ClassicCrystalFamily family) {
        return std::function<void()>([this, family] { designClassicCrystalLadder(family, ctx, crystals, hooks); });
    };
    const auto dishal = [this](DishalFamily family) {
        return std::function<void()>([this, family] { designDishalCrystalLadder(family, ctx, crystals, hooks); });
    };
    const std::string notKept = "The design was not kept: ";
    using Members = std::vector<Variant FilterSpec::*>;
    const struct Case {
        const char* what;
        std::function<void()> command;
        bool afterADesign;            // the same command kept with its defaults first
        std::vector<Reply> replies;   // of the refused design; later prompts take their offers
        std::string warning;          // the start of the last box
        // What the prompts typed into offer the second time (nothing: what
        // they offered the first time); every later prompt offers what it
        // offered the first time.
        std::vector<std::optional<std::vector<std::string>>> offeredAgain;
        Then then;
        // Members the design computed or set, back as before the command.
        Members putBack;
    } cases[] = {
        // The order estimated from Astop is beyond the family's: the typed
        // band and Astop stay, the order it estimated goes, and the prompt
        // offers the order that stood (which empties Astop).
        {"Butterworth low-pass, Astop 150 over 10 kHz", lc(ClosedFormFamily::Butterworth, rkLowPass), false,
         {typeRows({"10M", "10.01M", nullptr, "150"})}, "Maximum order is 16.",
         {{{"10.M", "10.01M", "3", "", "5", "50.", "50."}}}, Then::Kept, {&FilterSpec::filterOrder}},
        {"elliptic band-reject, Astop 900", lc(ClosedFormFamily::Elliptic, rkBandReject), false,
         {typeRows({nullptr, nullptr, nullptr, nullptr, ".1", "900"})}, "",
         {{{"10.M", "15.M", "16.M", "21.M", "100.m", "", "5.", "50.", "50."}}}, Then::Kept, {&FilterSpec::filterOrder}},
        // The band-pass prompt leaves the order to its synthesis: the Astop
        // typed is offered and refused again.
        {"Chebyshev band-pass, Astop 900", lc(ClosedFormFamily::Chebyshev, rkBandPass), false,
         {typeRows({nullptr, nullptr, nullptr, nullptr, "900"})}, "Maximum order is 16.",
         {{{"15.5M", "1000.K", "1.313", "1.", "900.", "", "50.", "50."}}}, Then::RefusedAgain, {&FilterSpec::filterOrder}},
        // An even Chebyshev between equal terminations moves Zin: the Zin
        // typed is offered again, not the one the ladder took.
        {"Chebyshev low-pass at 1 mHz, order 4, 1 Mohm", lc(ClosedFormFamily::Chebyshev, rkLowPass), false,
         {typeRows({"1m", "2m", nullptr, nullptr, "4", "1M", "1M"})}, notKept,
         {{{"1.m", "2.m", "1.", "", "4", "1.M", "1.M"}}}, Then::RefusedAgain,
         {&FilterSpec::designFrequency, &FilterSpec::designImpedance}},
        // The Astop 0 and Apass 3 a tabled design sets before its prompt go
        // back with what its table settled.
        {"Gaussian to 12 dB band-reject, Zin 1 mohm", tabled(TabledFamily::Gaussian12, rkBandReject), false,
         {typeRows({nullptr, nullptr, nullptr, "1m"})}, "The prototype table",
         {{{"10.M", "15.M", "5.", "1.m", "50."}}}, Then::RefusedAgain,
         {&FilterSpec::passbandRipple, &FilterSpec::stopbandAttenuation, &FilterSpec::designFrequency}},
        // The inductance decides the design impedance, which is put back:
        // the inductance prompt offers the one it offered before.
        {"coupled resonator, Li of 10 H", coupled(CoupledResonatorFamily::Butterworth), true,
         {typeRows({"10.7M", "200K", "3"}), typeRows({"10"})}, notKept, {{{"10.7M", "200.K", "3."}}, std::nullopt},
         Then::Kept,
         {&FilterSpec::designFrequency, &FilterSpec::designBandwidth, &FilterSpec::designImpedance,
          &FilterSpec::inputImpedance, &FilterSpec::outputImpedance}},
        {"classic Butterworth 1000M", classic(ClassicCrystalFamily::Butterworth), false,
         {typeRows({"5", "1000M"})}, notKept, {{{"5", "1000.M"}}}, Then::RefusedAgain,
         {&FilterSpec::edge1, &FilterSpec::edge4, &FilterSpec::designFrequency, &FilterSpec::designImpedance,
          &FilterSpec::inputImpedance, &FilterSpec::outputImpedance}},
        // A tabled ladder sets equal terminations of 1 before its table.
        {"classic Bessel 1000M", classic(ClassicCrystalFamily::Bessel), false, {typeRows({"4", "1000M"})},
         notKept, {{{"4", "1000.M"}}}, Then::RefusedAgain,
         {&FilterSpec::designImpedance, &FilterSpec::inputImpedance, &FilterSpec::outputImpedance}},
        // The least order put in place of the one typed is not kept; the
        // order typed is, and is raised again with the same warning.
        {"Dishal LSB, order 1, 1000M, r0v3 7", dishal(DishalFamily::LowerButterworth), false,
         {typeRows({"1", "1000M"}), typeRows({"7"})}, notKept, {{{"1", "1000.M"}}, {{" 7"}}}, Then::RefusedAgain,
         {&FilterSpec::designFrequency, &FilterSpec::designImpedance, &FilterSpec::inputImpedance,
          &FilterSpec::outputImpedance}},
        {"Dishal USB Chebyshev 1000M", dishal(DishalFamily::UpperChebyshev), false,
         {typeRows({"4", "1000M", ".5"})}, "The required bandwidth", {{{"4", "1000.M", "500.m"}}}, Then::RefusedAgain,
         {&FilterSpec::designFrequency}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.afterADesign) {
            c.command();
            ASSERT_EQ(draws, 1);
            newfilter_Click(m, ui);
            draws = 0;
        }
        const FilterSpec before = m.spec[0];
        const std::size_t first = prompt.requests.size();
        for (const Reply& reply : c.replies) prompt.replies.push_back(reply);
        c.command();
        ASSERT_EQ(draws, 0);
        EXPECT_EQ(resets, 1);
        EXPECT_TRUE(prompt.replies.empty());
        ASSERT_FALSE(box.shown.empty());
        EXPECT_EQ(box.shown.back().title, "WARNING");
        EXPECT_EQ(box.shown.back().text.rfind(c.warning, 0), 0u) << box.shown.back().text;
        for (auto member : c.putBack) EXPECT_EQ(m.spec[0].*member, before.*member);
        const auto attempt = offersFrom(first);
        const auto refusal = testing::warningTexts(box);
        box.shown.clear();

        const std::size_t again = prompt.requests.size();
        newfilter_Click(m, ui);
        c.command();
        const auto offers = offersFrom(again);
        ASSERT_GE(offers.size(), c.offeredAgain.size());
        // As far as the design gets.
        for (std::size_t i = 0; i < offers.size() && i < attempt.size(); ++i) {
            const bool typed = i < c.offeredAgain.size() && c.offeredAgain[i];
            EXPECT_EQ(offers[i], typed ? *c.offeredAgain[i] : attempt[i]) << "prompt " << i;
        }
        EXPECT_TRUE(prompt.refusals.empty());
        if (c.then == Then::Kept) {
            EXPECT_EQ(draws, 1);
            for (const auto& shown : box.shown) ADD_FAILURE() << shown.title << " " << shown.text;
        } else {
            EXPECT_EQ(draws, 0);
            EXPECT_EQ(testing::warningTexts(box), refusal);
        }
    }
}

}  // namespace
}  // namespace filter
