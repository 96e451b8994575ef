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
    using Texts = std::vector<std::string>;
    struct Case {
        std::string what;
        Command command;
        bool afterADesign;  // the same command kept with its defaults first, then FILE > New
        std::vector<Reply> replies;
        std::function<void()> dialog;  // the crystal dialog's answer, where one is asked
        Command then;                  // made after FILE > New; nothing: the same command
        // The texts each prompt of the later design offers where they differ
        // from those it offers without the cancelled design (nothing: the same).
        std::vector<std::optional<Texts>> offered;
    };
    std::vector<Case> cases;
    const Reply cancel = ScriptedPrompt::cancel();
    const Reply enter = ScriptedPrompt::enter({});
    const char* const kinds[] = {"low-pass", "high-pass", "band-pass", "band-reject"};

    // The LC designs: the specification prompt cancelled stores nothing;
    // the Qu prompt cancelled after an Astop typed leaves the order the
    // prototype chose for it, and what the prototype settled with it.
    const struct {
        const char* name;
        ClosedFormFamily family;
        const char* ripple;  // typed into the low-pass and high-pass prompts
        Texts offered[4];    // by the specification prompt after the Qu prompt was cancelled
    } closedForm[] = {
        // Astop 40 dB for a stopband twice the cutoff with 3 dB: order
        // ceil(log(10^4 - 1) / (2 log 2)) = 7.  The band-pass of 15.5 MHz,
        // 1 MHz and shape factor 1.313 has its stopband at 9.5838 times the
        // bandwidth as a low-pass: order 4, which reaches
        // 80 log(9.5838) + 10 log(10^0.3 - 1) = 78.502 dB (stored as
        // reached).  The band-reject's lower
        // stopband edge lies beyond the centre; the upper one gives
        // (F4 - F1) F3 / (F3^2 - F1 F4) = 3.83 and
        // log(10^6 - 1) / (2 log 3.83) = 5.15: order 6.
        {"Butterworth", ClosedFormFamily::Butterworth, "3",
         {{"10.M", "20.M", "3", "", "7", "50.", "50."},
          {"10.M", "20.M", "3", "", "7", "50.", "50."},
          {"15.5M", "1000.K", "1.313", "3", "78.502", "", "50.", "50."},
          {"10.M", "15.M", "16.M", "21.M", "3", "", "6.", "50.", "50."}}},
        // 0.1 dB ripple: acosh(sqrt((10^4 - 1) / (10^0.01 - 1))) / acosh(2)
        // = 5.45, order 6, whose equal-ripple ladder ends in (sqrt(1 + e^2)
        // + e)^2 50 = 67.768 ohm, e^2 = 10^0.01 - 1.  The band-pass with
        // 1 dB: order 3, 20 log(T3(9.5838)) + 10 log(10^0.1 - 1) = 64.994 dB;
        // the band-reject: acosh(1965.2) / acosh(3.83) = 4.1, order 5.
        {"Chebyshev", ClosedFormFamily::Chebyshev, ".1",
         {{"10.M", "20.M", "100.m", "", "6", "67.768", "50."},
          {"10.M", "20.M", "100.m", "", "6", "67.768", "50."},
          {"15.5M", "1000.K", "1.313", "1.", "64.994", "", "50.", "50."},
          {"10.M", "15.M", "16.M", "21.M", "1.", "", "5.", "50.", "50."}}},
        // K(1/2) K'(k1) / (K'(1/2) K(k1)) = 3.92 with k1 = e / sqrt(10^4 - 1):
        // order 4, whose even elliptic ladder moves the stopband edge and
        // the load.
        {"elliptic", ClosedFormFamily::Elliptic, ".1",
         {{"10.M", "21.431893M", "100.m", "", "4", "50.", "36.891"},
          {"9.331887M", "20.M", "100.m", "", "4", "50.", "36.891"},
          {"15.5M", "1000.K", "1.313", "1.", "77.035", "", "50.", "50."},
          {"10.M", "13.220937M", "15.883897M", "21.M", "1.", "", "4.", "50.", "18.799"}}},
    };
    for (const auto& f : closedForm) {
        for (int kind = rkLowPass; kind <= rkBandReject; ++kind) {
            const std::string what = std::string(f.name) + " " + kinds[kind];
            cases.push_back({what + ", specification cancelled", lc(f.family, kind), false, {cancel}, {}, {}, {}});
            // Astop is the row before the order.
            Reply typed = kind <= rkHighPass ? typeRows({"10M", "20M", f.ripple, "40"})
                          : kind == rkBandPass ? typeRows({nullptr, nullptr, nullptr, nullptr, "60"})
                                               : typeRows({nullptr, nullptr, nullptr, nullptr, nullptr, "60"});
            cases.push_back({what + ", Qu cancelled", lc(f.family, kind), false, {typed, cancel}, {}, {},
                             {f.offered[kind]}});
        }
    }

    // The tabled designs set Astop 0 and Apass 3 before their prompt: they
    // stay after a cancel, and the next Chebyshev offers them.  Cancelled
    // at the Qu prompt after order 4 was typed, they leave the terminations
    // the table's row settled.
    cases.push_back({"Bessel low-pass cancelled, then Chebyshev", tabled(TabledFamily::Bessel, rkLowPass), false,
                     {cancel}, {}, lc(ClosedFormFamily::Chebyshev, rkLowPass),
                     {{{"10.M", "15.M", "3.", "", "5", "50", "50"}}}});
    // Every table's rows of order 4 begin with the ratio 1 and 0.999; the
    // latter is taken (Zout 49.95).  The band-pass centre offered is the
    // mean of the edges placed geometrically about the centre typed, as
    // after a kept design.
    const Texts tabledOffered[4] = {{"10.M", "4.", "50.", "49.95"},
                                    {"10.M", "4.", "50.", "49.95"},
                                    {"12.747549M", "5.M", "4.", "50.", "49.95"},
                                    {"10.M", "15.M", "4.", "50.", "49.95"}};
    for (int t = 0; t <= static_cast<int>(TabledFamily::Gaussian12); ++t) {
        const auto family = static_cast<TabledFamily>(t);
        for (int kind = rkLowPass; kind <= rkBandReject; ++kind) {
            const std::string what = "tabled family " + std::to_string(t) + " " + kinds[kind];
            cases.push_back({what + ", specification cancelled", tabled(family, kind), false, {cancel}, {}, {}, {}});
            // The order is the second row of the low-pass and high-pass
            // prompts, the third of the others.
            Reply typed = kind <= rkHighPass ? typeRows({nullptr, "4"}) : typeRows({nullptr, nullptr, "4"});
            cases.push_back(
                {what + ", Qu cancelled", tabled(family, kind), false, {typed, cancel}, {}, {}, {tabledOffered[kind]}});
        }
    }

    // The coupled-resonator designs after one was kept, so that their
    // prompts offer what is stored.  The inductance offered gives the
    // design impedance of the kept design, w0^2 q1 Li / BW = 10 q1 w0 / BW,
    // for the band typed: for the Butterworth kept of order 2 (q1 = 1.4142)
    // 1414.2 ohm, and for order 4 (q1 = 2 sin(pi / 8)) in the band typed,
    // w0 = 2 CF - sqrt(CF^2 + 0.75 BW^2), 1414.2 BW / (w0^2 q1) = 0.513834 uH.
    // An inductance typed in henries is not offered, nor the design
    // impedance it gave.
    const struct {
        const char* name;
        CoupledResonatorFamily family;
        const char* inductance;  // offered after the inductance or the termination prompt was cancelled
        Texts terminations;      // offered where the load end of order 4 takes another R (nothing: the same)
    } coupledFamilies[] = {
        {"Butterworth", CoupledResonatorFamily::Butterworth, ".513834u", {}},
        {"Chebyshev", CoupledResonatorFamily::Chebyshev, ".338461u", {}},
        {"Bessel", CoupledResonatorFamily::Bessel, ".685638u", {}},
        {"linear phase .05", CoupledResonatorFamily::LinearPhase05, ".535836u", {}},
        {"linear phase .5", CoupledResonatorFamily::LinearPhase5, ".506569u", {}},
        {"Gaussian", CoupledResonatorFamily::Gaussian, ".411859u", {}},
        {"Legendre", CoupledResonatorFamily::Legendre, ".30146u", {"1173", "1695"}},
        {"Gaussian to 6 dB", CoupledResonatorFamily::Gaussian6, ".278085u", {}},
        {"Gaussian to 12 dB", CoupledResonatorFamily::Gaussian12, ".278085u", {}},
    };
    for (const auto& f : coupledFamilies) {
        const std::string what = std::string("coupled resonator ") + f.name;
        const Command command = coupled(f.family);
        const Reply band = typeRows({"10.7M", "200K", "4"});
        const Texts bandOffered = f.family == CoupledResonatorFamily::Chebyshev
                                      ? Texts{"10.7M", "200.K", "4.", "100.m"}
                                      : Texts{"10.7M", "200.K", "4."};
        const Texts inductanceOffered = {f.inductance, "Lossless"};
        cases.push_back({what + ", specification cancelled", command, true, {cancel}, {}, {}, {}});
        cases.push_back({what + ", inductance cancelled", command, true, {band, cancel}, {}, {},
                         {bandOffered, inductanceOffered, f.terminations}});
        cases.push_back({what + ", Li of 10 H, terminations cancelled", command, true,
                         {band, typeRows({"10"}), cancel}, {}, {}, {bandOffered, inductanceOffered, f.terminations}});
        cases.push_back({what + ", terminations cancelled", command, true, {band, enter, cancel}, {}, {},
                         {bandOffered, inductanceOffered, f.terminations}});
    }

    // The crystal ladders can be cancelled only in their crystal dialog,
    // where a measured set is being entered.
    const auto measuredCancelled = [this] {
        crystals.choices.push_back(ScriptedCrystalDialog::measuredReplies(0, {ScriptedPrompt::cancel()}));
    };
    for (int f = 0; f <= static_cast<int>(ClassicCrystalFamily::Gaussian12); ++f) {
        const auto family = static_cast<ClassicCrystalFamily>(f);
        cases.push_back({std::string(classicCrystalMember(family).designName) + ", measured set cancelled",
                         classic(family), true, {}, measuredCancelled, {}, {}});
    }
    for (int f = 0; f <= static_cast<int>(DishalFamily::UpperChebyshev); ++f) {
        const auto family = static_cast<DishalFamily>(f);
        cases.push_back({std::string(dishalMember(family).designName) + ", measured set cancelled",
                         dishal(family), true, {}, measuredCancelled, {}, {}});
    }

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
            const bool changed = i < c.offered.size() && c.offered[i] && !c.offered[i]->empty();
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
