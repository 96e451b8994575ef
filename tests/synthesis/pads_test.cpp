/*
 * Tests the attenuator pad command. padResistors turns a pad kind, the two terminations and a
 * voltage ratio into arm resistances. attenuatorPad asks two scripted prompts, first the
 * impedances and then the attenuation, checks each reply and re-asks after a warning box, and on
 * success writes a six-position ladder into filter slot 0 of the CircuitModel. The fixture queues
 * one reply per prompt in the order they are asked, then inspects what was asked, what the box
 * showed and which help lines went through the seam. padMinimumAttenuation gives the exact least
 * loss for unequal terminations, and the command offers the first 0.01 dB step above it.
 */
#include "synthesis/pads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/ladder.h"
#include "model/valuetext.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;

// Keeps every set of help lines passed to show, in call order, so tests can count them and read
// single lines.
struct RecordedHelpLine : HelpLineSeam {
    std::vector<HelpLines> shown;
    void show(const HelpLines& lines) override { shown.push_back(lines); }
};

// Each test gets a fresh model, prompt and box. Only run passes help to attenuatorPad, so tests
// that call the command directly record no help lines.
struct PadFixture : ::testing::Test {
    CircuitModel model;
    ScriptedPrompt prompt;
    ScriptedMessageBox box;
    RecordedHelpLine help;

    // The user enters the impedances, then the attenuation (nullopt keeps
    // the offered minimum).
    bool run(PadKind kind, const char* zin, const char* zout, std::optional<std::string> attn) {
        // The impedance reply is queued before the attenuation reply because the command asks for
        // impedances first.
        prompt.replies.push_back(ScriptedPrompt::enter({zin, zout}));
        prompt.replies.push_back(ScriptedPrompt::enter({attn}));
        return attenuatorPad(model, kind, prompt, box, &help);
    }
    // Resistance at 1-based position p of slot 0. Positions 1 and 6 hold the source and load
    // terminations, which is why r(1) and r(6) equal Zin and Zout.
    double r(int p) const { return model.dipole(0, p).dipoleR; }
};

TEST(PadResistors, MatchTheWorkedExamples) {
    // Voltage ratio for 10 dB, 10^(10/20) ≈ 3.1623; padResistors takes this ratio rather than
    // decibels.
    const double k = std::pow(10.0, 10.0 / 20);
    // T rows leave r2 at zero and use r3 to r5, and Pi rows leave r5 at zero and use r2 to r4.
    // Swapping Zin and Zout swaps the outer arms, as in 18.08 and 48.63. For 50/50 the T series
    // arms are 50(k−1)/(k+1) ≈ 25.97 and its shunt arm is 100k/(k²−1) ≈ 35.14. The Pi shunt arms
    // are 50(k+1)/(k−1) ≈ 96.25 and its series arm is 50(k²−1)/(2k) ≈ 71.15.
    struct Case {
        PadKind kind;
        double zin, zout;
        double r2, r3, r4, r5;
    } cases[] = {
        {PadKind::T, 50, 50, 0, 25.97, 35.14, 25.97},
        {PadKind::Pi, 50, 50, 96.25, 71.15, 96.25, 0},
        {PadKind::T, 50, 75, 0, 18.08, 43.03, 48.63},
        {PadKind::Pi, 50, 75, 77.11, 87.14, 207.43, 0},
        {PadKind::T, 75, 50, 0, 48.63, 43.03, 18.08},
        {PadKind::Pi, 75, 50, 207.43, 87.14, 77.11, 0},
    };
    for (const Case& c : cases) {
        const PadResistors r = padResistors(c.kind, c.zin, c.zout, k);
        // A tolerance of 0.005 is half a unit in the second decimal, which is the precision of the
        // tabled values.
        EXPECT_NEAR(r.r2, c.r2, 0.005);
        EXPECT_NEAR(r.r3, c.r3, 0.005);
        EXPECT_NEAR(r.r4, c.r4, 0.005);
        EXPECT_NEAR(r.r5, c.r5, 0.005);
    }
}

TEST_F(PadFixture, PiPadBetweenEqualImpedances) {
    ASSERT_TRUE(run(PadKind::Pi, "50", "50", "10"));
    ASSERT_EQ(prompt.requests.size(), 2u);
    EXPECT_EQ(prompt.requests[0].rows[0].caption, "Zin =");
    EXPECT_EQ(prompt.requests[0].rows[0].tooltip, "Input impedance");
    EXPECT_EQ(prompt.requests[0].rows[1].caption, "Zout =");
    EXPECT_EQ(prompt.requests[0].rows[1].tooltip, "Output impedance");
    EXPECT_EQ(prompt.requests[0].picture, 51);
    EXPECT_FALSE(prompt.requests[0].showSet);
    EXPECT_FALSE(prompt.requests[0].showRestore);
    EXPECT_EQ(prompt.requests[1].rows.size(), 1u);
    EXPECT_EQ(prompt.requests[1].rows[0].caption, "Attn db =");
    EXPECT_EQ(prompt.requests[1].rows[0].tooltip, "MINIMUM Attenuation in db");
    EXPECT_EQ(prompt.requests[1].rows[0].text, "10.m");  // the minimum, 0.01 dB, with its unit letter

    // Entry 0 only pads the array so codes[p] lines up with 1-based positions. The Pi pad is
    // shunt, series, shunt at positions 2 to 4, with a series short filling position 5.
    const int codes[] = {0, dtSeriesR, dtShuntR, dtSeriesR, dtShuntR, dtSeriesShort, dtShuntR};
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(model.dipole(0, p).dipoleTypeCode, codes[p]) << p;
    EXPECT_NEAR(r(2), 96.25, 0.005);
    EXPECT_NEAR(r(3), 71.15, 0.005);
    EXPECT_NEAR(r(4), 96.25, 0.005);
    EXPECT_EQ(r(1), 50.0);
    EXPECT_EQ(r(6), 50.0);
    // Both pad kinds fill exactly six positions: source, three arms plus one short or open filler,
    // and load.
    EXPECT_EQ(model.spec[0].dipoleCount.toInt(), 6);
    EXPECT_EQ(model.spec[0].designCode.toString(), "PAD");
    EXPECT_EQ(model.spec[0].designName.toString(), "Attenuator Pad");
    // On success slot 0 becomes the last and current filter and the design counts as unsaved.
    // Compare the untouched defaults in CancelledImpedancePromptChangesNothing.
    EXPECT_EQ(model.lastFilterIndex, 0);
    EXPECT_EQ(model.currentFilter, 0);
    EXPECT_FALSE(model.designSaved);
    EXPECT_EQ(model.padAttenuation, 10.0);
    ASSERT_EQ(help.shown.size(), 1u);
    EXPECT_EQ(help.shown[0][0], "Allows you to design a Pi attenuator pad.");
    EXPECT_EQ(help.shown[0][2], "");
}

TEST_F(PadFixture, TPadBetweenDifferentImpedances) {
    ASSERT_TRUE(run(PadKind::T, "50", "75", "10"));
    EXPECT_EQ(prompt.requests[0].picture, 52);
    // The offered minimum for 50/75: rho = 1.5 gives 20 log10(√1.5 + √0.5) = 20 log10(1.9319) ≈
    // 5.7195, and the next 0.01 step above that is 5.72.
    EXPECT_EQ(prompt.requests[1].rows[0].text, "5.72");
    // The T pad puts a shunt open at position 2 and uses series r3, shunt r4 and series r5 at
    // positions 3 to 5.
    const int codes[] = {0, dtSeriesR, dtShuntOpen, dtSeriesR, dtShuntR, dtSeriesR, dtShuntR};
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(model.dipole(0, p).dipoleTypeCode, codes[p]) << p;
    EXPECT_NEAR(r(3), 18.08, 0.005);
    EXPECT_NEAR(r(4), 43.03, 0.005);
    EXPECT_NEAR(r(5), 48.63, 0.005);
    EXPECT_EQ(r(6), 75.0);
    EXPECT_EQ(help.shown[0][3], "Pads are sometimes usefull to match filters of dissimilar impedances.");
}

// The minimum found in 0.01 dB steps is the first step above the closed
// form 20 log10(sqrt(rho) + sqrt(rho - 1)).
TEST_F(PadFixture, MinimumAttenuationFollowsTheClosedForm) {
    struct Case {
        const char *zin, *zout;
        double printed;
    } cases[] = {{"50", "75", 5.72}, {"75", "50", 5.72}, {"50", "600", 16.63}, {"600", "50", 16.63},
                 {"50", "50", 0.01}, {"1", "1K", 36.02}};
    for (PadKind kind : {PadKind::T, PadKind::Pi}) {
        for (const Case& c : cases) {
            // The model is reset so each case starts from an empty slot 0. No help seam is passed
            // here, so no help is recorded.
            model = CircuitModel();
            prompt.replies.push_back(ScriptedPrompt::enter({c.zin, c.zout}));
            prompt.replies.push_back(ScriptedPrompt::cancel());  // build at the minimum
            ASSERT_TRUE(attenuatorPad(model, kind, prompt, box));
            const double zin = parseValue(c.zin), zout = parseValue(c.zout);
            EXPECT_NEAR(model.padAttenuation, c.printed, 1e-9) << c.zin << "/" << c.zout;
            // Only unequal terminations are compared with padMinimumAttenuation.
            if (zin != zout) {
                const double exact = padMinimumAttenuation(zin, zout);
                // The stored value must be strictly above the exact minimum and at most one 0.01
                // step beyond it; 1e-9 absorbs rounding.
                EXPECT_GT(model.padAttenuation, exact);
                EXPECT_LE(model.padAttenuation, exact + 0.01 + 1e-9);
            }
            EXPECT_EQ(model.spec[0].designCode.toString(), "PAD");
        }
    }
    // rho is the larger termination over the smaller, 600/50 = 12. That gives 20 log10(3.4641 +
    // 3.3166) ≈ 16.626, printed as 16.63. Swapped terminations give the same minimum.
    const double rho = 12;
    EXPECT_NEAR(padMinimumAttenuation(50, 600), 20 * std::log10(std::sqrt(rho) + std::sqrt(rho - 1)), 1e-12);
}

TEST_F(PadFixture, MinimumAsPrintedIsAccepted) {
    ASSERT_TRUE(run(PadKind::T, "50", "75", "5.72"));
    EXPECT_TRUE(box.shown.empty());
    // The printed minimum is accepted even though it is a rounded value, because only attenuations
    // below the offer are refused.
    EXPECT_EQ(model.padAttenuation, 5.72);
    // ENTER on the minimum as offered, for minimums of every size.
    for (const char* zin : {"51", "600", "10K", "1M", "1000M"}) {
        model = CircuitModel();
        // Box and prompt are replaced so the box and request counts belong to this case only.
        box = ScriptedMessageBox();
        prompt = ScriptedPrompt();
        prompt.replies.push_back(ScriptedPrompt::enter({zin, "50"}));
        // nullopt leaves the offered text in place, so the command parses back exactly the text it
        // printed and must not judge it below the minimum.
        prompt.replies.push_back(ScriptedPrompt::enter({std::nullopt}));
        ASSERT_TRUE(attenuatorPad(model, PadKind::Pi, prompt, box)) << zin;
        EXPECT_TRUE(box.shown.empty()) << zin;
        // Exactly two requests means the attenuation prompt was never re-asked.
        EXPECT_EQ(prompt.requests.size(), 2u) << zin;
    }
}

// The accepted range is 1 µΩ to 1 GΩ with both bounds included. 2000M and the 1e300/1e-300 pair
// are refused, while 1000M and 1u pass.
TEST_F(PadFixture, ImpedancesOutsideTheRangeAreAskedAgain) {
    prompt.replies.push_back(ScriptedPrompt::enter({"1e300", "1e-300"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"2000M", "50"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"1000M", "1u"}));
    ASSERT_TRUE(attenuatorPad(model, PadKind::T, prompt, box));
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].text, "Input and output impedances must lie between 1 micro-ohm and 1 Gohm.");
    // The bound values themselves are stored unchanged.
    EXPECT_EQ(model.padInputImpedance, 1e9);
    EXPECT_EQ(model.padOutputImpedance, 1e-6);
}

TEST_F(PadFixture, AnAttenuationThatNoArmCanMeetKeepsNoPad) {
    // 600 dB asks for a voltage ratio of 10^30, and 1e300 dB cannot be held as a ratio at all.
    // Both end in a single refusal box and a false return.
    for (const char* attn : {"600", "1e300"}) {
        model = CircuitModel();
        box = ScriptedMessageBox();
        prompt = ScriptedPrompt();
        prompt.replies.push_back(ScriptedPrompt::enter({"50", "50"}));
        prompt.replies.push_back(ScriptedPrompt::enter({attn}));
        EXPECT_FALSE(attenuatorPad(model, PadKind::T, prompt, box)) << attn;
        ASSERT_EQ(box.shown.size(), 1u) << attn;
        // rfind with position 0 tests only the fixed prefix, because the rest of the message
        // varies with the case.
        EXPECT_EQ(box.shown[0].text.rfind("The pad was not kept: at ", 0), 0u) << box.shown[0].text;
    }
}

TEST_F(PadFixture, AttenuationBelowTheMinimumIsAskedAgain) {
    prompt.replies.push_back(ScriptedPrompt::enter({"50", "75"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"3"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"12"}));
    ASSERT_TRUE(attenuatorPad(model, PadKind::Pi, prompt, box));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "WARNING");
    // 3 dB is below the 5.72 minimum for 50/75, so the command warns and asks again.
    EXPECT_EQ(box.shown[0].text, "The attenuation MUST be greater than the MINIMUM shown.");
    EXPECT_EQ(box.shown[0].icon, BoxIcon::Warning);
    ASSERT_EQ(prompt.requests.size(), 3u);
    // The re-asked prompt shows the minimum again rather than the refused "3". Compare the
    // impedance prompt, where the rejected entry stays.
    EXPECT_EQ(prompt.requests[2].rows[0].text, "5.72");
    EXPECT_EQ(model.padAttenuation, 12.0);
}

// Cancelling the first prompt must leave every field at its default: indexes −1, designSaved true,
// no dipole types and zero impedances.
TEST_F(PadFixture, CancelledImpedancePromptChangesNothing) {
    prompt.replies.push_back(ScriptedPrompt::cancel());
    EXPECT_FALSE(attenuatorPad(model, PadKind::Pi, prompt, box));
    EXPECT_EQ(model.lastFilterIndex, -1);
    EXPECT_EQ(model.currentFilter, -1);
    EXPECT_TRUE(model.designSaved);
    EXPECT_EQ(model.dipole(0, 1).dipoleTypeCode, 0);
    EXPECT_EQ(model.padInputImpedance, 0.0);
}

TEST_F(PadFixture, PromptOffersThePreviousImpedances) {
    ASSERT_TRUE(run(PadKind::Pi, "50", "75", "10"));
    // A fresh model stores zero impedances yet offers "50" in both rows.
    EXPECT_EQ(prompt.requests[0].rows[0].text, "50");
    EXPECT_EQ(prompt.requests[0].rows[1].text, "50");
    // Only the two stored impedances are carried into the new model, so the "50." and "75." offers
    // can come only from them.
    const CircuitModel previous = model;
    model = CircuitModel();
    model.padInputImpedance = previous.padInputImpedance;
    model.padOutputImpedance = previous.padOutputImpedance;
    prompt.requests.clear();
    ASSERT_TRUE(run(PadKind::T, "1.2K", "300", "20"));
    EXPECT_EQ(prompt.requests[0].rows[0].text, "50.");
    EXPECT_EQ(prompt.requests[0].rows[1].text, "75.");
    // "1.2K" is parsed with its unit letter as 1200.
    EXPECT_EQ(model.padInputImpedance, 1200.0);
}

TEST_F(PadFixture, ImpedancesThatAreNotPositiveAreAskedAgain) {
    // Zero and negative entries get their own message, separate from the range message, and each
    // rejection costs one box.
    prompt.replies.push_back(ScriptedPrompt::enter({"0", "50"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"-50", "50"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"50", "100"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"10"}));
    ASSERT_TRUE(attenuatorPad(model, PadKind::T, prompt, box));
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].title, "WARNING");
    EXPECT_EQ(box.shown[0].text, "Input and output impedances must be greater than zero.");
    EXPECT_EQ(prompt.requests[1].rows[0].text, "0");  // the entry stays to be corrected
    EXPECT_EQ(model.padInputImpedance, 50.0);
    EXPECT_EQ(model.padOutputImpedance, 100.0);
}

// The finished pad, analysed between its terminations: it is matched at
// both ports and loses exactly the attenuation chosen.
TEST_F(PadFixture, PadIsMatchedAndAttenuatesAsChosen) {
    struct Case {
        PadKind kind;
        const char *zin, *zout, *attn;
    } cases[] = {{PadKind::T, "50", "50", "6"},   {PadKind::Pi, "50", "50", "20"},
                 {PadKind::T, "50", "75", "10"},  {PadKind::Pi, "75", "50", "5.72"},
                 {PadKind::T, "600", "50", "30"}, {PadKind::Pi, "50", "600", "16.63"}};
    for (const Case& c : cases) {
        model = CircuitModel();
        ASSERT_TRUE(run(c.kind, c.zin, c.zout, c.attn));
        const double zin = parseValue(c.zin), zout = parseValue(c.zout);
        // Loss and input impedance are evaluated at frequency 1e3. A matched pad must lose the
        // chosen decibels within 1e-9 and present exactly Zin.
        EXPECT_NEAR(testing::lossDb(model, 0, 1e3), parseValue(c.attn), 1e-9) << c.zin << "/" << c.zout;
        EXPECT_NEAR(std::abs(testing::inputImpedance(model, 0, 1e3)), zin, 1e-9 * zin);
        // Looking back from the load with the source in place: the same
        // pad turned round.
        CircuitModel reversed = model;
        reversed.dipole(0, 1).dipoleR = zout;
        reversed.dipole(0, 6).dipoleR = zin;
        if (c.kind == PadKind::T) {
            reversed.dipole(0, 3).dipoleR = r(5);
            reversed.dipole(0, 5).dipoleR = r(3);
        } else {
            reversed.dipole(0, 2).dipoleR = r(4);
            reversed.dipole(0, 4).dipoleR = r(2);
        }
        EXPECT_NEAR(std::abs(testing::inputImpedance(reversed, 0, 1e3)), zout, 1e-9 * zout);
    }
}

}  // namespace
}  // namespace filter
