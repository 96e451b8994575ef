#include "crystals/clrealize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "clfixture.h"
#include "model/valuetext.h"

namespace filter {
namespace {

using testing::ClFixture;
using testing::ScriptedPrompt;

constexpr double pF = 1e-12, uH = 1e-6;

// The start-up crystal, Butterworth, N = 5, 2000 Hz.
ClassicLadderSpec workedExample(const char* kind, double zin = 0, double zout = 0) {
    ClassicLadderSpec s;
    s.order = 5;
    s.bandwidth = 2000 * kTwoPi;
    s.crystal = kStartupCrystal;
    testing::butterworthLoadings(5, s.q1, s.coupling);
    s.kind = kind;
    const double r = s.crystal.ls * s.bandwidth / s.q1;
    s.zin = zin ? zin : r;
    s.zout = zout ? zout : r;
    return s;
}

void expectRel(double got, double want, const std::string& what, double rel = 5e-5) {
    EXPECT_NEAR(got, want, std::fabs(want) * rel) << what;
}

std::vector<int> codesOf(const ClassicLadder& l) {
    std::vector<int> out;
    for (int p = 1; p <= l.count; ++p) out.push_back(l.at[static_cast<std::size_t>(p)].dipoleTypeCode);
    return out;
}

// The series value of a mesh: the crystal's tuning capacitor with the
// coupling capacitors beside it.
double meshCapacitance(const ClassicLadder& l, int position) {
    double inverse = 1 / l.at[static_cast<std::size_t>(position)].dipoleC;
    for (int p : {position - 1, position + 1})
        if (l.at[static_cast<std::size_t>(p)].dipoleTypeCode == dtShuntC)
            inverse += 1 / l.at[static_cast<std::size_t>(p)].dipoleC;
    return 1 / inverse;
}

TEST(ClassicLadder, WorkedExampleUntuned) {
    const ClassicLadder uc = buildClassicLadder(workedExample("UC"));
    expectRel(uc.w0, 3.5965e7, "w0");
    expectRel(uc.w0 / kTwoPi, 5723998.2, "f0", 2e-8);
    expectRel(uc.r, 827.342, "R", 1e-6);
    EXPECT_EQ(codesOf(uc), (std::vector<int>{1, 38, 7, 33, 7, 33, 7, 33, 7, 33, 7, 31}));
    const double c[] = {54.378, 97.821, 97.821, 54.378};
    for (int i = 0; i < 4; ++i) expectRel(uc.at[4 + 2 * i].dipoleC, c[i] * pF, "C");
    EXPECT_EQ(uc.at[1].dipoleR, uc.r);
    EXPECT_EQ(uc.at[12].dipoleR, uc.r);
    for (int p = 3; p <= 11; p += 2) {
        const DipoleRecord& x = uc.at[static_cast<std::size_t>(p)];
        EXPECT_EQ(x.dipoleC, 0);
        EXPECT_EQ(x.dipoleLs, kStartupCrystal.ls);
        EXPECT_EQ(x.dipoleCs, kStartupCrystal.cs);
        EXPECT_EQ(x.dipoleCp, kStartupCrystal.cp);
        EXPECT_EQ(x.dipoleRs, kStartupCrystal.rs);
        EXPECT_EQ(x.dipoleQx, kStartupCrystal.q);
    }
    // Untuned ladders build both ends with R whatever the terminations say.
    const ClassicLadder ul = buildClassicLadder(workedExample("UL", 50, 75));
    EXPECT_EQ(codesOf(ul), (std::vector<int>{1, 38, 7, 32, 7, 32, 7, 32, 7, 32, 7, 31}));
    const double l[] = {14.217, 7.9033, 7.9033, 14.217};
    for (int i = 0; i < 4; ++i) expectRel(ul.at[4 + 2 * i].dipoleL, l[i] * uH, "L");
    EXPECT_EQ(ul.at[1].dipoleR, ul.r);
    EXPECT_EQ(ul.at[12].dipoleR, ul.r);
    EXPECT_FALSE(ul.inputMatched || ul.outputMatched);
}

TEST(ClassicLadder, WorkedExampleTuned) {
    // Zin and Zout as the prompt offers them: R's text, R's whole ohms.
    const ClassicLadder tc = buildClassicLadder(workedExample("TC", 827.342, 827.342));
    EXPECT_EQ(codesOf(tc), (std::vector<int>{1, 38, 16, 33, 7, 33, 16, 33, 7, 33, 16, 31}));
    expectRel(tc.at[3].dipoleC, 97.821 * pF, "C3");
    expectRel(tc.at[7].dipoleC, 122.44 * pF, "C7");
    expectRel(tc.at[11].dipoleC, 97.821 * pF, "C11");
    EXPECT_EQ(tc.at[5].dipoleC, 0);
    EXPECT_EQ(tc.at[9].dipoleC, 0);
    // Every tuned mesh comes to x, the first two couplings in series.
    for (int p : {3, 7, 11}) expectRel(meshCapacitance(tc, p), 34.950 * pF, "x");
    EXPECT_EQ(tc.at[1].dipoleR, 827.342);
    EXPECT_FALSE(tc.inputMatched || tc.outputMatched);

    const ClassicLadder tl = buildClassicLadder(workedExample("TL"));
    EXPECT_EQ(codesOf(tl), (std::vector<int>{1, 38, 16, 32, 16, 32, 16, 32, 16, 32, 16, 31}));
    const double t[] = {54.378, 34.950, 48.910, 34.950, 54.378};
    for (int i = 0; i < 5; ++i) expectRel(tl.at[3 + 2 * i].dipoleC, t[i] * pF, "tuning");

    // A 50-ohm source: the tap takes over the first crystal's capacitor.
    const ClassicLadder matched = buildClassicLadder(workedExample("TC", 50, 827.342));
    EXPECT_TRUE(matched.inputMatched);
    EXPECT_FALSE(matched.outputMatched);
    EXPECT_EQ(codesOf(matched), (std::vector<int>{1, 57, 7, 33, 7, 33, 16, 33, 7, 33, 16, 31}));
    const DipoleRecord& tap = matched.at[2];
    expectRel(tap.dipoleCa, 1220.7 * pF, "Ca");
    expectRel(tap.dipoleC, 397.91 * pF, "C");
    expectRel(tap.dipoleL, 2.5762 * uH, "L");
    expectRel(tap.dipoleC / tc.at[3].dipoleC, 4.0678, "n");
    EXPECT_EQ(matched.at[3].dipoleC, 0);
    EXPECT_EQ(matched.at[1].dipoleR, 50);
    EXPECT_EQ(matched.at[12].dipoleR, matched.r);
}

// The mirror image at the output, the step-down forms, the positions.
TEST(ClassicLadder, OutputMatchAndStepDown) {
    ClassicLadderSpec s = workedExample("TL", 2000, 50);
    s.matchQu = 80;
    s.couplingQu = 150;
    const ClassicLadder l = buildClassicLadder(s);
    EXPECT_EQ(codesOf(l), (std::vector<int>{1, 58, 7, 32, 16, 32, 16, 32, 16, 32, 7, 58, 6, 31}));
    // The end crystals' tuning capacitors, which the taps take over.
    const double c = buildClassicLadder(workedExample("TL")).at[3].dipoleC;
    const double down = std::sqrt(l.r / 2000), up = std::sqrt(l.r / 50);
    expectRel(l.at[2].dipoleCa, (1 - down) * c, "Ca in");
    expectRel(l.at[2].dipoleL, 1 / ((1 - down) * down * l.w0 * l.w0 * c), "L in");
    expectRel(l.at[12].dipoleCa, up * (up - 1) * c, "Ca out");
    expectRel(l.at[12].dipoleC, up * c, "C out");
    EXPECT_EQ(l.at[12].dipoleR, 0);
    EXPECT_EQ(l.at[2].dipoleQ, 80);
    EXPECT_EQ(l.at[12].dipoleQ, 80);
    EXPECT_EQ(l.at[4].dipoleQ, 150);
    EXPECT_EQ(l.at[1].dipoleR, 2000);
    EXPECT_EQ(l.at[14].dipoleR, 50);
    EXPECT_EQ(l.at[11].dipoleC, 0);

    // At w0 each tap shows the crystal R in series with the capacitor it
    // replaced: the match is exact at the centre.
    for (const auto& [position, z] : {std::pair{2, 2000.0}, std::pair{12, 50.0}}) {
        const DipoleRecord& d = l.at[static_cast<std::size_t>(position)];
        const std::complex<double> j(0, 1);
        const double w = l.w0;
        const bool lowFirst = position == 2 ? false : true;  // the termination's side
        std::complex<double> zt = z;
        if (lowFirst) {
            zt = 1.0 / (1.0 / zt + j * w * d.dipoleCa);
            zt += 1.0 / (j * w * d.dipoleC);
            zt = 1.0 / (1.0 / zt + 1.0 / (j * w * d.dipoleL));
        } else {
            zt = 1.0 / (1.0 / zt + 1.0 / (j * w * d.dipoleL));
            zt += 1.0 / (j * w * d.dipoleC);
            zt = 1.0 / (1.0 / zt + j * w * d.dipoleCa);
        }
        const std::complex<double> want = l.r + 1.0 / (j * w * c);
        EXPECT_NEAR(std::abs(zt - want) / std::abs(want), 0, 1e-9) << position;
    }
}

TEST(ClassicLadder, Refusals) {
    const double r = 827.342;
    struct Case {
        int order;
        const char* kind;
        double zin, zout;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {2, "TC", r, r, {"Order >= 3 for TC coupling"}},
        {3, "TC", 50, 50, {}},
        {1, "TL", r, r, {"Order >= 2 for TL coupling"}},
        {2, "TL", 50, 50, {}},
        {1, "UC", r, r, {}},
        {1, "UL", 50, 50, {}},
        {15, "UC", 50, 50, {}},
        {15, "TC", 50, r, {}},
        {15, "TC", r, 50, {"Zout = 827 ohms (no output match) when Order = 15"}},
        {15, "TL", r, 827.9, {}},  // whole ohms agree: no match
        {14, "TL", 50, 50, {}},
    };
    for (const Case& c : cases) {
        ClassicLadderSpec s = workedExample(c.kind, c.zin, c.zout);
        s.order = c.order;
        testing::butterworthLoadings(c.order, s.q1, s.coupling);
        // The same R at every order: the lines name it.
        s.q1 = s.crystal.ls * s.bandwidth / r;
        EXPECT_EQ(ladderRefusals(s), c.lines) << c.order << c.kind << c.zout;
        if (!c.lines.empty()) continue;
        const ClassicLadder l = buildClassicLadder(s);
        EXPECT_LE(l.count, kMaxPositions);
        EXPECT_EQ(l.at[static_cast<std::size_t>(l.count)].dipoleTypeCode, dtShuntR);
    }
    // N = 14 with an output match fills every position.
    ClassicLadderSpec s = workedExample("TC", 50, 50);
    s.order = 14;
    testing::butterworthLoadings(14, s.q1, s.coupling);
    EXPECT_EQ(buildClassicLadder(s).count, kMaxPositions);
}

// A ladder whose last coupling is the strongest leaves its last crystal
// without a tuning capacitor in "TC"; that end cannot be matched.
TEST(ClassicLadder, MatchedEndNeedsItsTuningCapacitor) {
    ClassicLadderSpec s = workedExample("TC", 827.342, 827.342);
    s.order = 4;
    s.coupling = {0, 1.0, 0.5, 2.0};
    const ClassicLadder plain = buildClassicLadder(s);
    EXPECT_EQ(plain.at[9].dipoleTypeCode, dtSeriesCrystal);
    EXPECT_EQ(plain.at[3].dipoleTypeCode, dtSeriesCrystalSerC);
    s.zin = 50;
    EXPECT_TRUE(ladderRefusals(s).empty());
    s.zout = 50;
    EXPECT_EQ(ladderRefusals(s),
              std::vector<std::string>{
                  "Zout = 827 ohms: the last crystal has no tuning capacitor to match"});
}

// --- the realization on the model, behind its prompts ---

using Realization = ClFixture;

TEST_F(Realization, WorkedExampleAsTheUserSeesIt) {
    butterworthDesign(5, 2000);
    fillWithJunk();
    synthesis.inductorQu = 123;
    prompt.replies.push_back(ScriptedPrompt::enter({}));  // TC, Zin and Zout as offered
    ASSERT_EQ(CLnormal(ctx, hooks), Realized::Drawn);
    const PromptRequest& z = prompt.requests.at(0);
    ASSERT_EQ(z.rows.size(), 3u);
    EXPECT_EQ(z.rows[0].caption, "Coupling");
    EXPECT_EQ(z.rows[0].tooltip, "Select coupling");
    EXPECT_EQ(z.rows[0].text, "CLICK THERE -->");
    EXPECT_EQ(z.rows[1].caption, "Zin");
    EXPECT_EQ(z.rows[2].tooltip, "Output impedance");
    EXPECT_EQ(z.rows[1].text, formatValue(m.spec[0].designImpedance.toDouble()));
    EXPECT_EQ(z.rows[2].text, "827.342");
    EXPECT_TRUE(z.cancelDisabled);
    EXPECT_EQ(z.picture, 23);
    EXPECT_EQ(z.selectedCoupling, "TC");
    EXPECT_EQ(prompt.requests.size(), 1u);  // no Qu: nothing matched
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(m.designSaved);

    const FilterSpec& s = m.spec[0];
    EXPECT_NEAR(s.designImpedance.toDouble(), 827.342, 1e-3);
    EXPECT_NEAR(s.designFrequency.toDouble(), 3.5965e7, 1e3);
    EXPECT_DOUBLE_EQ(s.edge1.toDouble(), s.designFrequency.toDouble() / 2);
    EXPECT_DOUBLE_EQ(s.edge4.toDouble(), s.designFrequency.toDouble() * 2);
    EXPECT_EQ(s.inputImpedance.toDouble(), 827.342);
    EXPECT_EQ(codes(), (std::vector<int>{1, 38, 16, 33, 7, 33, 16, 33, 7, 33, 16, 31}));
    // Nothing of the junk survives: the plain crystals have no capacitor,
    // the coupling capacitors no coil, and the positions beyond are empty.
    EXPECT_EQ(at(5).dipoleC, 0);
    EXPECT_EQ(at(9).dipoleC, 0);
    EXPECT_EQ(at(4).dipoleL, 0);
    EXPECT_EQ(at(4).coilForm, "");
    EXPECT_EQ(at(2).dipoleC, 0);
    EXPECT_EQ(at(13).dipoleTypeCode, 0);
    EXPECT_EQ(at(32).dipoleC, 0);
}

// UL asks for the coils' Qu before the ladder; a tuned kind asks once for
// its matches, and the TL coupling coils keep the Qu that stood before.
TEST_F(Realization, QuPrompts) {
    struct Case {
        const char* kind;
        const char* zin;
        const char* zout;
        int quPrompts;
        double couplingQu, matchQu;
    };
    const Case cases[] = {
        {"UL", "50", "50", 1, 90, 0},
        {"TL", "827.342", "827", 0, 123, 0},
        {"TL", "50", "50", 1, 123, 90},
        {"TC", "827", "2K", 1, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        butterworthDesign(5, 2000);
        synthesis.inductorQu = 123;
        prompt.replies.push_back(ScriptedPrompt::click(
            [&c](DataEntryForm& f) {
                while (f.selectedCoupling != c.kind) f.pictureClick();
            },
            {{}, c.zin, c.zout}));
        prompt.replies.push_back(ScriptedPrompt::enter({"90"}));
        ASSERT_EQ(CLnormal(ctx, hooks), Realized::Drawn);
        ASSERT_EQ(prompt.requests.size(), 1u + c.quPrompts);
        if (c.quPrompts) { EXPECT_EQ(prompt.requests[1].rows.at(0).caption, "Qu ="); }
        EXPECT_EQ(m.selectedCoupling, c.kind);
        for (int p = 2; p <= count(); ++p) {
            const DipoleRecord& d = at(p);
            if (d.dipoleTypeCode == dtShuntL) { EXPECT_EQ(d.dipoleQ, c.couplingQu) << p; }
            if (d.dipoleTypeCode == dtShuntCapTapInput || d.dipoleTypeCode == dtShuntCapTapOutput) {
                EXPECT_EQ(d.dipoleQ, c.matchQu) << p;
            }
        }
    }
}

// A Qu prompt abandoned with Cancel leaves the Qu that stood.
TEST_F(Realization, AbandonedQuKeepsTheStandingQu) {
    butterworthDesign(5, 2000);
    synthesis.inductorQu = 55;
    prompt.replies.push_back(ScriptedPrompt::enter({{}, "50", {}}));
    prompt.replies.push_back(ScriptedPrompt::cancel());
    ASSERT_EQ(CLnormal(ctx, hooks), Realized::Drawn);
    EXPECT_EQ(at(2).dipoleTypeCode, dtShuntCapTapInput);
    EXPECT_EQ(at(2).dipoleQ, 55);
    EXPECT_EQ(synthesis.inductorQu, 55);
}

TEST_F(Realization, CrystalQLimitsTheBandwidth) {
    for (const double hz : {500.0, 572.0, 572.41, 600.0}) {
        SCOPED_TRACE(hz);
        SetUp();
        butterworthDesign(5, hz);
        fillWithJunk();
        const bool accepted = CLnormal(ctx, hooks) == Realized::Drawn;
        EXPECT_EQ(accepted, hz > 572.40);
        if (accepted) {
            EXPECT_TRUE(box.shown.empty());
            EXPECT_EQ(count(), 12);
            continue;
        }
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(box.shown[0].icon, BoxIcon::Warning);
        EXPECT_EQ(box.shown[0].text,
                  "The Q of the crystals is insufficient for the specifed bandwidth.\n"
                  "Use a lower bandwidth or higher frequency crystal.\n"
                  "The narrowest bandwidth obtainable for this crystal is 572.40Hz");
        EXPECT_TRUE(prompt.requests.empty());
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(draws, 0);
        EXPECT_EQ(m.lastFilterIndex, -1);
        EXPECT_EQ(m.spec[0].dipoleCount.toInt(), 0);
        EXPECT_EQ(at(5).dipoleC, 0);
    }
}

// The coupling prompt refuses what cannot be built and shows itself again
// as the user left it: the kind, its picture and the texts typed.
TEST_F(Realization, CouplingPromptRefusals) {
    struct Case {
        int order;
        const char* kind;
        std::vector<std::optional<std::string>> texts;
        const char* line;
        std::array<double, 17> coupling = {};  // all 0: Butterworth's
    };
    const Case cases[] = {
        {2, "TC", {}, "Order >= 3 for TC coupling"},
        {1, "TL", {}, "Order >= 2 for TL coupling"},
        {15, "TC", {{}, {}, "50"}, "Zout = 827 ohms (no output match) when Order = 15"},
        {5, "TC", {{}, "0", {}}, "Zin > 0"},
        {5, "TL", {{}, {}, "-50"}, "Zout > 0"},
        // The strongest coupling last: the last crystal stays plain in TC.
        {4, "TC", {{}, "50", "50"},
         "Zout = 827 ohms: the last crystal has no tuning capacitor to match",
         {0, 1.0, 0.5, 2.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        butterworthDesign(c.order, 2000 * c.order);
        if (c.coupling[1] != 0) m.xtalCoupling = c.coupling;
        // The same R at every order.
        synthesis.q1 = kStartupCrystal.ls * 2000 * c.order * kTwoPi / 827.342;
        fillWithJunk();
        prompt.replies.push_back(ScriptedPrompt::click(
            [&c](DataEntryForm& f) {
                while (f.selectedCoupling != c.kind) f.pictureClick();
            },
            c.texts));
        // The user then clicks on to UC, keeping the texts.
        prompt.replies.push_back(ScriptedPrompt::click([](DataEntryForm& f) {
            while (f.selectedCoupling != "UC") f.pictureClick();
        }));
        ASSERT_EQ(CLnormal(ctx, hooks), Realized::Drawn);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(box.shown[0].text, std::string("The following must be true\n") + c.line);
        ASSERT_EQ(prompt.requests.size(), 2u);
        const PromptRequest& again = prompt.requests[1];
        EXPECT_EQ(again.selectedCoupling, c.kind);
        EXPECT_EQ(again.picture, c.kind == std::string("TC") ? 23 : 24);
        EXPECT_EQ(prompt.requests[0].picture, 23);  // the kind offered
        EXPECT_TRUE(again.cancelDisabled);
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            if (c.texts[i]) { EXPECT_EQ(again.rows[i].text, *c.texts[i]); }
        EXPECT_EQ(m.selectedCoupling, "UC");
        EXPECT_EQ(count(), 2 * c.order + 2);
        EXPECT_EQ(at(count()).dipoleTypeCode, dtShuntR);
        for (int p = 3; p < count(); p += 2) EXPECT_EQ(at(p).dipoleC, 0) << p;
    }
}

}  // namespace
}  // namespace filter
