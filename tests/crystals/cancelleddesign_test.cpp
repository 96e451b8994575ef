// A design the user cancels ends as FILE > New does: the specification
// keeps what the prompts stored before the cancel and what the synthesis
// computed on the way (an order it estimated from Astop, the Astop and
// Apass a tabled design sets before its prompt); only the coupled-resonator
// and crystal-ladder designs put back the design impedance and resonator
// inductance, so that an inductance typed in henries never sizes the next
// design.  And an inductor Qu the user typed stands for the next design,
// whether the design it was typed for was kept, refused or cancelled.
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

namespace filter {
namespace {

using testing::ScriptedCrystalDialog;
using testing::ScriptedPrompt;
using Reply = ScriptedPrompt::Reply;
using testing::typeRows;
using Offers = std::vector<std::vector<std::string>>;

struct CancelledDesign : testing::ClFixture {
    using Command = std::function<void()>;

    Command lc(ClosedFormFamily family, int kind) {
        return [this, family, kind] {
            hooks.selectFunction = testing::chooseResponse(m, kind);
            hooks.askTermination = [] { return std::string("Zin"); };
            designClosedForm(family, ctx, hooks);
        };
    }
    Command tabled(TabledFamily family, int kind) {
        return [this, family, kind] {
            hooks.selectFunction = testing::chooseResponse(m, kind);
            designTabled(family, ctx, hooks);
        };
    }
    Command coupled(CoupledResonatorFamily family) {
        return [this, family] { designCoupledResonator(family, ctx, hooks); };
    }
    Command classic(ClassicCrystalFamily family) {
        return [this, family] { designClassicCrystalLadder(family, ctx, crystals, hooks); };
    }
    Command dishal(DishalFamily family) {
        return [this, family] { designDishalCrystalLadder(family, ctx, crystals, hooks); };
    }

    // The command run with every prompt answered as offered: what each
    // prompt offered, and whether the design was kept without a word.
    Offers offeredBy(const Command& command) {
        const std::size_t first = prompt.requests.size();
        draws = 0;
        box.shown.clear();
        command();
        EXPECT_EQ(draws, 1);
        for (const auto& shown : box.shown) ADD_FAILURE() << shown.title << ": " << shown.text;
        EXPECT_TRUE(prompt.refusals.empty());
        return offersFrom(first);
    }
};

// Each design command cancelled at each prompt a user can cancel, after
// typing into the prompts before it; then FILE > New and the same command
// (or the one named) with every text as offered.  The texts it offers are
// those it offers without the cancelled design before it, but where the
// cancelled design left another: what was typed, and what the design
// computed before the cancel.
TEST_F(CancelledDesign, NextDesignOffersWhatTheCancelledOneLeft) {
    const Reply cancel = ScriptedPrompt::cancel();
    const auto enter = [] { return ScriptedPrompt::enter({}); };
    // The measured-set entry of the crystal dialog cancelled.
    const auto measuredCancelled = [this] {
        crystals.choices.push_back(ScriptedCrystalDialog::measuredReplies(0, {ScriptedPrompt::cancel()}));
    };
    const struct Case {
        const char* what;
        Command command;
        bool afterADesign;  // the same command kept with its defaults first, then FILE > New
        std::vector<Reply> replies;
        std::function<void()> dialog;  // the crystal dialog's answer, where one is asked
        Command then;                  // made after FILE > New; nothing: the same command
        // The texts each prompt of the later design offers where they differ
        // from those it offers without the cancelled design (nothing: the same).
        std::vector<std::optional<std::vector<std::string>>> offered;
    } cases[] = {
        // Astop 40 dB for a stopband twice the cutoff with 3 dB: a
        // Butterworth of order ceil(log(10^4 - 1) / (2 log 2)) = 7.
        {"Butterworth low-pass, Qu cancelled", lc(ClosedFormFamily::Butterworth, rkLowPass), false,
         {typeRows({"10M", "20M", "3", "40"}), cancel}, {}, {},
         {{{"10.M", "20.M", "3", "", "7", "50.", "50."}}}},
        {"Butterworth low-pass, specification cancelled", lc(ClosedFormFamily::Butterworth, rkLowPass), false,
         {cancel}, {}, {}, {}},
        // 0.1 dB ripple: acosh(sqrt((10^4 - 1) / (10^0.01 - 1))) / acosh(2)
        // = 5.45, order 6, whose equal-ripple ladder ends in (sqrt(1 + e^2)
        // + e)^2 50 = 67.768 ohm, e^2 = 10^0.01 - 1.
        {"Chebyshev low-pass, Qu cancelled", lc(ClosedFormFamily::Chebyshev, rkLowPass), false,
         {typeRows({"10M", "20M", ".1", "40"}), cancel}, {}, {},
         {{{"10.M", "20.M", "100.m", "", "6", "67.768", "50."}}}},
        {"Chebyshev high-pass, Qu cancelled", lc(ClosedFormFamily::Chebyshev, rkHighPass), false,
         {typeRows({"10M", "20M", ".1", "40"}), cancel}, {}, {},
         {{{"10.M", "20.M", "100.m", "", "6", "67.768", "50."}}}},
        // K(1/2) K'(k1) / (K'(1/2) K(k1)) = 3.92 with k1 = e / sqrt(10^4 - 1):
        // order 4, whose even elliptic ladder moves the stopband edge and
        // the load.
        {"elliptic low-pass, Qu cancelled", lc(ClosedFormFamily::Elliptic, rkLowPass), false,
         {typeRows({"10M", "20M", ".1", "40"}), cancel}, {}, {},
         {{{"10.M", "21.431893M", "100.m", "", "4", "50.", "36.891"}}}},
        // The lower stopband edge lies beyond the centre; the upper gives
        // (F4 - F1) F3 / (F3^2 - F1 F4) = 3.83 and
        // log(10^6 - 1) / (2 log 3.83) = 5.15: order 6.
        {"Butterworth band-reject, Qu cancelled", lc(ClosedFormFamily::Butterworth, rkBandReject), false,
         {typeRows({nullptr, nullptr, nullptr, nullptr, nullptr, "60"}), cancel}, {}, {},
         {{{"10.M", "15.M", "16.M", "21.M", "3", "", "6.", "50.", "50."}}}},
        // The band-pass stores the attenuation the order it chose reaches.
        {"Chebyshev band-pass, Qu cancelled", lc(ClosedFormFamily::Chebyshev, rkBandPass), false,
         {typeRows({nullptr, nullptr, nullptr, nullptr, "60"}), cancel}, {}, {},
         {{{"15.5M", "1000.K", "1.313", "1.", "64.994", "", "50.", "50."}}}},
        // A tabled design sets Astop 0 and Apass 3 before its prompt: they
        // stay, and the next Chebyshev offers them.
        {"Bessel low-pass cancelled, then Chebyshev", tabled(TabledFamily::Bessel, rkLowPass), false, {cancel},
         {}, lc(ClosedFormFamily::Chebyshev, rkLowPass), {{{"10.M", "15.M", "3.", "", "5", "50", "50"}}}},
        // The table's row of order 4 settled the load.
        {"Bessel low-pass, Qu cancelled", tabled(TabledFamily::Bessel, rkLowPass), false,
         {typeRows({"1M", "4"}), cancel}, {}, {}, {{{"1.M", "4.", "50.", "49.95"}}}},
        // The centre offered is the mean of the edges placed geometrically
        // about the one typed, as after a kept design.
        {"Gaussian to 6 dB band-pass, Qu cancelled", tabled(TabledFamily::Gaussian6, rkBandPass), false,
         {typeRows({nullptr, nullptr, "6"}), cancel}, {}, {},
         {{{"12.747549M", "5.M", "6.", "50.", "49.95"}}}},
        {"coupled resonator, specification cancelled", coupled(CoupledResonatorFamily::Butterworth), true,
         {cancel}, {}, {}, {}},
        // The inductance offered gives the design impedance of the kept
        // design, w0^2 q1 Li / BW = 10 q1 w0 / BW = 1414.2 ohm, for the band
        // typed: 1414.2 BW / (w0^2 q1) with w0 = 2 CF - sqrt(CF^2 + 0.75 BW^2)
        // and q1 = 1, 0.393272 uH.
        {"coupled resonator, inductance cancelled", coupled(CoupledResonatorFamily::Butterworth), true,
         {typeRows({"10.7M", "200K", "3"}), cancel}, {}, {},
         {{{"10.7M", "200.K", "3."}}, {{".393272u", "Lossless"}}}},
        // The inductance typed in henries is not offered, nor the design
        // impedance it gave: the next prompt offers what it offered before.
        {"coupled resonator, Li of 10 H, terminations cancelled", coupled(CoupledResonatorFamily::Butterworth),
         true, {typeRows({"10.7M", "200K", "3"}), typeRows({"10"}), cancel}, {}, {},
         {{{"10.7M", "200.K", "3."}}, {{".393272u", "Lossless"}}}},
        {"tabled coupled resonator, terminations cancelled", coupled(CoupledResonatorFamily::Bessel), true,
         {typeRows({"10.7M", "200K", "4"}), enter(), cancel}, {}, {},
         {{{"10.7M", "200.K", "4."}}, {{".685638u", "Lossless"}}}},
        {"classic crystal ladder, measured set cancelled", classic(ClassicCrystalFamily::Butterworth), false, {},
         measuredCancelled, {}, {}},
        {"tabled crystal ladder, measured set cancelled", classic(ClassicCrystalFamily::Bessel), true, {},
         measuredCancelled, {}, {}},
        {"Dishal ladder, measured set cancelled", dishal(DishalFamily::LowerChebyshev), true, {},
         measuredCancelled, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Command& then = c.then ? c.then : c.command;
        const auto start = [&] {
            SetUp();
            if (!c.afterADesign) return;
            c.command();
            ASSERT_EQ(draws, 1);
            newfilter_Click(m, ui);
        };
        start();
        const Offers without = offeredBy(then);

        start();
        draws = resets = 0;
        for (const Reply& reply : c.replies) prompt.replies.push_back(reply);
        if (c.dialog) c.dialog();
        c.command();
        ASSERT_EQ(draws, 0);
        EXPECT_EQ(resets, 1);
        EXPECT_TRUE(prompt.replies.empty());
        EXPECT_TRUE(box.shown.empty());

        newfilter_Click(m, ui);
        const Offers again = offeredBy(then);
        ASSERT_EQ(again.size(), without.size());
        for (std::size_t i = 0; i < again.size(); ++i) {
            const bool changed = i < c.offered.size() && c.offered[i];
            EXPECT_EQ(again[i], changed ? *c.offered[i] : without[i]) << "prompt " << i;
        }
    }
}

// The inductor Qu typed into a prompt of a design that is then refused or
// cancelled stands for the next design, as after a kept one: a classic
// crystal ladder with tuned-inductor coupling gives its coupling coils the
// Qu that stands without asking.
TEST_F(CancelledDesign, TypedQuStandsForTheCouplingCoilsOfTheNextLadder) {
    const auto enter = [](std::vector<std::optional<std::string>> texts) {
        return ScriptedPrompt::enter(std::move(texts));
    };
    const struct Case {
        const char* what;
        Command command;
        std::vector<Reply> replies;  // the Qu typed is 150
        const char* warning;         // the start of the box that refused it; nothing: cancelled
    } cases[] = {
        {"Butterworth low-pass beyond the highest order", lc(ClosedFormFamily::Butterworth, rkLowPass),
         {typeRows({"10M", "10.01M", nullptr, "150"}), enter({"150"})}, "Maximum order is 16."},
        {"Gaussian to 12 dB band-reject without a row for its terminations",
         tabled(TabledFamily::Gaussian12, rkBandReject), {typeRows({nullptr, nullptr, nullptr, "1m"}), enter({"150"})},
         "The prototype table"},
        {"coupled resonator with an inductance of 10 H", coupled(CoupledResonatorFamily::Butterworth),
         {enter({"10.7M", "200K", "3"}), enter({"10", "150"}), enter({})}, "The design was not kept: "},
        {"coupled resonator, terminations cancelled", coupled(CoupledResonatorFamily::Butterworth),
         {enter({"10.7M", "200K", "3"}), enter({{}, "150"}), ScriptedPrompt::cancel()}, nullptr},
        {"crystal ladder with inductor coupling 1E+300 Hz wide", classic(ClassicCrystalFamily::Butterworth),
         {enter({"5", "1e300"}), ScriptedPrompt::click([](DataEntryForm& f) {
              while (f.selectedCoupling != "UL") f.pictureClick();
          }),
          enter({"150"})},
         "The design was not kept: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Qu 77 stands from a kept design.
        prompt.replies.push_back(enter({}));
        prompt.replies.push_back(enter({"77"}));
        lc(ClosedFormFamily::Butterworth, rkLowPass)();
        ASSERT_EQ(draws, 1);
        ASSERT_EQ(synthesis.inductorQu, 77);
        newfilter_Click(m, ui);

        draws = resets = 0;
        for (const Reply& reply : c.replies) prompt.replies.push_back(reply);
        c.command();
        ASSERT_EQ(draws, 0);
        EXPECT_EQ(resets, 1);
        EXPECT_TRUE(prompt.replies.empty());
        if (c.warning) {
            ASSERT_FALSE(box.shown.empty());
            EXPECT_EQ(box.shown.back().text.rfind(c.warning, 0), 0u) << box.shown.back().text;
        } else {
            EXPECT_TRUE(box.shown.empty());
        }

        newfilter_Click(m, ui);
        box.shown.clear();
        draws = 0;
        prompt.replies.push_back(enter({"5", "2000"}));
        prompt.replies.push_back(ScriptedPrompt::click([](DataEntryForm& f) {
            while (f.selectedCoupling != "TL") f.pictureClick();
        }));
        classic(ClassicCrystalFamily::Butterworth)();
        ASSERT_EQ(draws, 1);
        int coils = 0;
        for (int p = 1; p <= count(); ++p) {
            if (at(p).dipoleTypeCode != dtShuntL) continue;
            ++coils;
            EXPECT_EQ(at(p).dipoleQ, 150) << "position " << p;
        }
        EXPECT_EQ(coils, 4);
    }
}

}  // namespace
}  // namespace filter
