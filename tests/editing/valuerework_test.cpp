// The UTILITIES commands that rework every value of a design: part
// tolerances, one Qu for all coils, impedance and frequency scaling and the
// standard-value series.
#include "editing/valuerework.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "designs.h"
#include "editfixture.h"
#include "model/undo.h"
#include "model/valuetext.h"
#include "support/ladder.h"

namespace filter {
namespace {

using testing::designButterworth;
using testing::EditFixture;
using testing::ScriptedPrompt;

// --- Tpercent ---

TEST(Tpercent, RoundsToAStepOfItsPercentOnTheLeadingDigits) {
    // Each case rounds the mantissa of a value below 1 to a step of percent/100, and a value of 1
    // or more by an absolute step. For example, 3.37e-9 at 20 % has mantissa 3.37, a step of .2,
    // and 3.37 / .2 = 16.85, which rounds to 17 and gives 3.4e-9.
    struct Case {
        double value, percent, expected;
    };
    const Case cases[] = {
        {123.456e-6, 5, 125e-6},  // 1.23456 to a step of .05
        {3.37e-9, 20, 3.4e-9},
        {102.4e-9, 1, 102e-9},
        {47e-12, 5, 47e-12},
        {51.3, 5, 51.3},          // 1 or more: an absolute step of .05
        {1.26, 5, 1.25},
        {0.999, 10, 1.0},         // scaled up by one decade, rounded up to 10 and back
        {1.04e-6, 10, 1.0e-6},
        {1.25, 10, 1.3},          // halves go up
    };
    for (const Case& c : cases) {
        double x = c.value;
        Tpercent(x, c.percent);
        // The check compares the ratio to 1 rather than the difference, so one tolerance serves
        // values from picofarads up to tens of ohms.
        EXPECT_NEAR(x / c.expected, 1, 1e-12) << c.value << " at " << c.percent << " %";
    }
}

TEST(Tpercent, LeavesWhatItCannotRoundAlone) {
    // Zero, negative values, infinity and NaN must come back as they went in.
    for (double v : {0.0, -4.7e-9, -51.0, double(INFINITY), double(NAN)}) {
        double x = v;
        Tpercent(x, 5);
        // NaN never equals itself, so a NaN result is checked with isnan instead of EXPECT_EQ.
        if (std::isnan(v)) {
            EXPECT_TRUE(std::isnan(x));
        } else {
            EXPECT_EQ(x, v);
        }
    }
    // A tolerance of 0 % gives no step to round to, so the value stays exact.
    double x = 4.7e-9;
    Tpercent(x, 0);
    EXPECT_EQ(x, 4.7e-9);
}

// --- standard values ---

TEST(StandardValues, NormalizeGivesAMantissaFromOneToTen) {
    // 10.0 must normalize to mantissa 1 and exponent 1, never to mantissa 10. Rebuilding mantissa
    // times 10 to the exponent must give x back to 1e-12.
    for (double x : {1.0, 9.999, 10.0, 47e-12, 3.3e3, 0.1, 123456789.0}) {
        const NormalNumber n = normalizenumber(x);
        EXPECT_GE(n.mantissa, 1) << x;
        EXPECT_LT(n.mantissa, 10) << x;
        EXPECT_NEAR(n.mantissa * std::pow(10.0, n.exponent) / x, 1, 1e-12) << x;
    }
}

// The series by their captions.
const StandardSeries& series(const std::string& caption) {
    // The search is linear and returns the first series whose caption matches.
    for (const StandardSeries& s : standardSeries())
        if (caption == s.caption) return s;
    // An unknown caption throws, so a misspelt caption in a case fails the test instead of picking
    // some series.
    throw std::invalid_argument(caption);
}

TEST(StandardValues, WorkedValues) {
    struct Case {
        double value;
        const char* series;
        double expected;
    };
    // Each value snaps to a member of the named series at its own decade. For example, 47 in the 5
    // % series becomes 46, 97 becomes 100 in the next decade, and 3.3e3 in the 10 % series becomes
    // 3.2e3.
    const Case cases[] = {
        {47, "5%", 46},          {97, "5%", 100},        {82, "10%", 83},
        {270, "10%", 260},       {3.3e3, "10%", 3.2e3},  {316, "1%", 316},
        {123.456e-6, "2%", 121e-6}, {150e-12, "10%", 150e-12}, {3.16, ".5%", 3.14},
        {9.99, "20%", 10},       // just below 10 snaps to the member above and rounds to 10
    };
    for (const Case& c : cases)
        EXPECT_NEAR(standardValue(c.value, series(c.series)) / c.expected, 1, 1e-12)
            << c.value << " in " << c.series;
    // 100 has mantissa 1, so every series must give it back unchanged.
    for (const StandardSeries& s : standardSeries()) EXPECT_EQ(standardValue(100, s), 100) << s.caption;
}

// The published E series stay where the geometric series meets them, in
// every decade from picofarads to kilohms.  Where a published value leaves
// the geometric series, it moves to the member the series has there.
TEST(StandardValues, PublishedSeriesComeBackUnchanged) {
    const std::vector<double> e6{10, 15, 22, 33, 47, 68};
    const std::vector<double> e12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
    const std::vector<double> e24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                  33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
    const std::vector<double> e48{100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                                  178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                                  316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                                  562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
    const std::vector<double> e96{100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130,
                                  133, 137, 140, 143, 147, 150, 154, 158, 162, 165, 169, 174,
                                  178, 182, 187, 191, 196, 200, 205, 210, 215, 221, 226, 232,
                                  237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
                                  316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412,
                                  422, 432, 442, 453, 464, 475, 487, 499, 511, 523, 536, 549,
                                  562, 576, 590, 604, 619, 634, 649, 665, 681, 698, 715, 732,
                                  750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
    // These are published values that the series moves, for example 47 to 46 and 82 to 83. The map
    // is applied only to the cases marked movesSome.
    const std::map<double, double> moved{{27, 26}, {30, 29}, {33, 32}, {36, 35},
                                         {39, 38}, {43, 42}, {47, 46}, {82, 83}};
    struct Case {
        const char* series;
        const std::vector<double>* values;
        bool movesSome;
    };
    const Case cases[] = {{"1%", &e96, false}, {"2%", &e48, false}, {"5%", &e24, true},
                          {"10%", &e12, true}, {"20%", &e6, true}};
    for (const Case& c : cases) {
        // The same mantissas are tried at sixteen decades, so the snapping must not depend on the
        // exponent.
        for (int decade = -14; decade <= 1; ++decade) {  // 1 pF .. 9.76 kohm
            const double scale = std::pow(10.0, decade);
            for (double v : *c.values) {
                double expected = v;
                if (c.movesSome && moved.count(v)) expected = moved.at(v);
                const double got = standardValue(v * scale, series(c.series));
                // The check is relative, so one bound holds from 1e-14 times a value up to 10
                // times it.
                EXPECT_NEAR(got / (expected * scale), 1, 1e-9)
                    << v << "e" << decade << " in " << c.series;
            }
        }
    }
}

// A small design holding every field a pass could touch.
struct Standardize : EditFixture {
    // Dipole 1 is a 47 ohm source and dipole 2 a series tank with L, C, Q, K, Ls and a turn count.
    // Dipole 3 is a shunt tank with R 270, L, C, La and Ca, and dipole 4 is a 97 ohm load.
    void SetUp() override {
        DipoleRecord tank = testing::rec(dtSeriesTank, 0, 123.456e-6, 3.37e-9);
        tank.dipoleQ = 77;
        tank.dipoleK = 0.37;
        tank.dipoleLs = 0.0123;
        tank.coilTurns = 17;
        DipoleRecord shunt = testing::rec(dtShuntTankSerTankASerR, 270, 1.234e-6, 47e-12);
        shunt.dipoleLa = 2.7e-6;
        shunt.dipoleCa = 82e-12;
        load({testing::resistorRec(dtSeriesR, 47), tank, shunt, testing::resistorRec(dtShuntR, 97)});
    }
};

TEST_F(Standardize, EveryPositiveValueOfItsClassSnapsAndNothingElse) {
    // The copy is kept to check that the fields a pass must not touch keep their values, and that
    // undo restores the whole tank.
    const DipoleRecord tankBefore = m.dipole(0, 2);
    standardizeValues(ctx, StandardChoices{3, 4, 4});  // R 5 %, L and C 10 %
    // 47 snaps to 46 at 5 % and 97 snaps to 100. Both terminations are resistors in the same class
    // as the inner R.
    EXPECT_DOUBLE_EQ(m.dipole(0, 1).dipoleR, 46);   // the source too
    EXPECT_DOUBLE_EQ(m.dipole(0, 4).dipoleR, 100);  // and the load
    EXPECT_NEAR(m.dipole(0, 3).dipoleR, 260, 1e-9);
    EXPECT_NEAR(m.dipole(0, 3).dipoleLa, 2.6e-6, 1e-18);  // La with the inductors
    EXPECT_NEAR(m.dipole(0, 3).dipoleCa, 83e-12, 1e-21);  // Ca with the capacitors
    const DipoleRecord& tank = m.dipole(0, 2);
    EXPECT_EQ(tank.dipoleQ, tankBefore.dipoleQ);
    EXPECT_EQ(tank.dipoleK, tankBefore.dipoleK);
    EXPECT_EQ(tank.dipoleLs, tankBefore.dipoleLs);
    // Changing the inductance clears the turn count, which the pass does not snap.
    EXPECT_EQ(tank.coilTurns, 0);  // the winding was made for the old inductance
    // The tank's R is 0, which is not positive, so it stays 0 instead of snapping.
    EXPECT_EQ(tank.dipoleR, 0);
    EXPECT_FALSE(m.designSaved);
    EXPECT_EQ(m.undoDepth, 1);
    // rfind with position 0 tests for a prefix: the last UI call must start with "drawSchematic
    // 0".
    EXPECT_EQ(ui.calls.back().rfind("drawSchematic 0", 0), 0u);

    // Pressed again with the same choices: nothing moves, nothing is saved.
    const auto once = m.dipoles[0];
    // Every value is already a series member, so the second pass changes nothing. It must then
    // push no second undo state.
    standardizeValues(ctx, StandardChoices{3, 4, 4});
    EXPECT_EQ(m.dipoles[0], once);
    EXPECT_EQ(m.undoDepth, 1);

    // One undo restores the state from before the first pass, including the cleared turn count.
    popUndo(m, ui);
    EXPECT_EQ(m.dipole(0, 1).dipoleR, 47);
    EXPECT_EQ(m.dipole(0, 2), tankBefore);
}

TEST_F(Standardize, EachClassKeepsItsOwnSeriesAndRounding) {
    m.dipole(0, 1).dipoleR = 316;
    m.dipole(0, 2).dipoleC = 316e-12;
    // 316 is both an R and, scaled to picofarads, a C, so one value shows how the two classes
    // differ. The 1 % series keeps 3.16, and the 10 % series turns 3.16 into 3.2.
    standardizeValues(ctx, StandardChoices{1, -1, 4});  // R 1 %, L untouched, C 10 %
    EXPECT_NEAR(m.dipole(0, 1).dipoleR, 316, 1e-9);           // two decimals of the mantissa
    EXPECT_NEAR(m.dipole(0, 2).dipoleC, 320e-12, 1e-21);      // one decimal
    // The inductors were left untouched, so exact equality must hold.
    EXPECT_EQ(m.dipole(0, 2).dipoleL, 123.456e-6);
}

// Slot 0 is copied into slot 1 and slot 1 is made current, so the pass works on the comparison
// design.
TEST_F(Standardize, WorksOnTheComparisonDesignWithoutUndoAndNotWithoutADesign) {
    m.dipoles[1] = m.dipoles[0];
    m.spec[1].dipoleCount = m.spec[0].dipoleCount;
    m.lastFilterIndex = 1;
    m.currentFilter = 1;
    const auto slot0 = m.dipoles[0];
    standardizeValues(ctx, StandardChoices{});
    // Slot 0 must stay bit-identical, and no undo state is pushed, because the undo states belong
    // to slot 0.
    EXPECT_EQ(m.dipoles[0], slot0);
    // The default choices also move the 47 ohm source of slot 1 to 46.
    EXPECT_DOUBLE_EQ(m.dipole(1, 1).dipoleR, 46);
    EXPECT_EQ(m.undoDepth, 0);
    EXPECT_EQ(ui.calls.back(), "drawSchematic 1");

    // With no design (index -1) the command returns before any UI call.
    m.currentFilter = -1;
    m.lastFilterIndex = -1;
    ui.calls.clear();
    standardizeValues(ctx, StandardChoices{});
    EXPECT_TRUE(ui.calls.empty());
}

// --- Set Part Tolerance ---

struct PartTolerance : Standardize {};

TEST_F(PartTolerance, RoundsEachClassByItsEntry) {
    // The replies are entered in row order. As the asserts below show, they set R% 0, 5 % for the
    // inductors, Q% 50 and 10 % for the capacitors.
    prompt.replies.push_back(ScriptedPrompt::enter({"0", "5", "50", "10"}));
    tolerance_Click(ctx);
    ASSERT_EQ(prompt.requests.size(), 1u);
    const PromptRequest& r = prompt.requests[0];
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0].caption, "R% =");
    // Row 2 is checked as the request recorded it, before the scripted reply.
    EXPECT_EQ(r.rows[2].text, "20");
    EXPECT_FALSE(r.showSet);
    EXPECT_FALSE(r.showRestore);
    EXPECT_EQ(m.partTolR, 0);
    EXPECT_EQ(m.partTolQ, 50);
    // R% 0 skips the resistors, so 47 keeps its exact value.
    EXPECT_EQ(m.dipole(0, 1).dipoleR, 47);                    // R% 0 skips the resistors
    EXPECT_NEAR(m.dipole(0, 2).dipoleL, 125e-6, 1e-18);       // 1.23456 to .05
    // La and Ca are rounded with their own classes. 2.7 at a step of .05 and 8.2 at a step of .1
    // are already on their steps.
    EXPECT_NEAR(m.dipole(0, 3).dipoleLa, 2.7e-6, 1e-18);
    EXPECT_NEAR(m.dipole(0, 2).dipoleC, 3.4e-9, 1e-20);       // 3.37 to .1
    EXPECT_NEAR(m.dipole(0, 3).dipoleCa, 82e-12, 1e-22);
    EXPECT_EQ(m.dipole(0, 2).dipoleQ, 77);                    // Q% rounds nothing
    EXPECT_FALSE(m.designSaved);
    EXPECT_EQ(m.undoDepth, 1);
    EXPECT_EQ(ui.helpLine[0], "Sets a component tolerance for inductors and capacitors.");
}

TEST_F(PartTolerance, CancelAndOutOfRangeEntries) {
    const auto before = m.dipoles[0];
    m.partTolR = 3;
    prompt.replies.push_back(ScriptedPrompt::cancel());
    tolerance_Click(ctx);
    // Cancel leaves the dipoles, the stored R% of 3, the undo depth and the saved flag as they
    // were.
    EXPECT_EQ(m.dipoles[0], before);
    EXPECT_EQ(m.partTolR, 3);
    EXPECT_EQ(m.undoDepth, 0);
    EXPECT_TRUE(m.designSaved);

    // A tolerance above 100 % or below 0: the prompt again with the rows as typed.
    prompt.requests.clear();
    // 150 and -1 each bring a warning and the prompt again. The third reply cancels, so nothing
    // changes.
    prompt.replies.push_back(ScriptedPrompt::enter({"5", "150", "20", "5"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"5", "-1", "20", "5"}));
    prompt.replies.push_back(ScriptedPrompt::cancel());
    tolerance_Click(ctx);
    EXPECT_EQ(warnings().size(), 2u);
    ASSERT_EQ(prompt.requests.size(), 3u);
    // The reopened prompt shows the refused text, not the stored tolerance.
    EXPECT_EQ(prompt.requests[1].rows[1].text, "150");
    EXPECT_EQ(prompt.requests[2].rows[1].text, "-1");
    EXPECT_EQ(m.dipoles[0], before);
    EXPECT_EQ(m.partTolR, 3);
}

// --- Set Qu of all L's ---

TEST_F(PartTolerance, SetQuGivesEveryCoilTheSameQ) {
    // Dipole 3 now has La but no L. Its Q of 12 must stay, while its Qa takes the new value.
    m.dipole(0, 3).dipoleL = 0;  // a tank with La only
    m.dipole(0, 3).dipoleQ = 12;
    m.dipole(0, 1).dipoleQ = 5;  // a resistor keeps what it holds
    prompt.replies.push_back(ScriptedPrompt::enter({"150"}));
    qu_Click(ctx);
    EXPECT_EQ(prompt.requests.at(0).rows.at(0).caption, "Qu =");
    // The series tank has an inductor, so its Q becomes 150.
    EXPECT_EQ(m.dipole(0, 2).dipoleQ, 150);
    EXPECT_EQ(m.dipole(0, 3).dipoleQ, 12);
    EXPECT_EQ(m.dipole(0, 3).dipoleQa, 150);
    // The resistor has no coil, so its Q of 5 stays.
    EXPECT_EQ(m.dipole(0, 1).dipoleQ, 5);
    EXPECT_EQ(m.undoDepth, 1);

    // An empty entry (nullopt) sets every coil's Q to 0 and pushes a second undo state.
    prompt.replies.push_back(ScriptedPrompt::enter({std::nullopt}));  // "Lossless"
    qu_Click(ctx);
    EXPECT_EQ(m.dipole(0, 2).dipoleQ, 0);
    EXPECT_EQ(m.dipole(0, 3).dipoleQa, 0);
    EXPECT_EQ(m.undoDepth, 2);

    // Nothing to change: no undo state, but the design is redrawn.
    ui.calls.clear();
    // Every coil is already at 0, so no undo state is pushed. The last UI call must still be the
    // redraw of slot 0.
    prompt.replies.push_back(ScriptedPrompt::enter({std::nullopt}));
    qu_Click(ctx);
    EXPECT_EQ(m.undoDepth, 2);
    EXPECT_EQ(ui.calls.back(), "drawSchematic 0");

    const auto before = m.dipoles[0];
    // Cancel leaves every dipole as it was.
    prompt.replies.push_back(ScriptedPrompt::cancel());
    qu_Click(ctx);
    EXPECT_EQ(m.dipoles[0], before);
}

// --- Transform Z or F ---

struct TransformZF : EditFixture {
    CircuitModel designed;
    // A third-order Butterworth band-pass at 50 ohm with a 1 MHz bandwidth between 9.5 and 10.5
    // MHz, all in rad/s. The copy in designed is the reference for every ratio below.
    void SetUp() override {
        designButterworth(m, rkBandPass, 3);
        m.spec[0].designImpedance = 50.0;
        m.spec[0].designBandwidth = 2 * M_PI * 1e6;
        m.spec[0].edge1 = 2 * M_PI * 9.5e6;
        m.spec[0].edge2 = 2 * M_PI * 10.5e6;
        designed = m;
    }
};

TEST_F(TransformZF, ScalesTheResponseInImpedanceAndFrequency) {
    prompt.replies.push_back(ScriptedPrompt::enter({"100", "30M"}));  // kz 2, kf 3
    tzfm_Click(ctx);
    const PromptRequest& r = prompt.requests.at(0);
    EXPECT_EQ(r.rows.at(0).caption, "New Z =");
    EXPECT_EQ(r.rows.at(1).caption, "New F =");
    EXPECT_TRUE(r.noPicture);
    // The prompt offers the current impedance and about 10 MHz as its starting text.
    EXPECT_EQ(parseValue(r.rows[0].text), 50);
    EXPECT_NEAR(parseValue(r.rows[1].text), 10e6, 1e3);
    // kf is the new angular frequency, 2π·30 MHz, over kDesignW0, the design's own centre.
    const double kz = 2, kf = 3 * (2 * 3.141592654 * 10e6) / testing::kDesignW0;
    EXPECT_NEAR(m.spec[0].designFrequency.toDouble() / designed.spec[0].designFrequency.toDouble(), kf, 1e-9);
    EXPECT_NEAR(m.spec[0].designImpedance.toDouble(), 100, 1e-9);
    EXPECT_NEAR(m.spec[0].edge1.toDouble() / designed.spec[0].edge1.toDouble(), kf, 1e-9);
    EXPECT_NEAR(m.spec[0].designBandwidth.toDouble() / designed.spec[0].designBandwidth.toDouble(), kf, 1e-9);
    EXPECT_NEAR(m.spec[0].inputImpedance.toDouble(), 100, 1e-9);
    // At each test frequency, the scaled design at kf·w must give the same gain as the old one at
    // w, and an input impedance kz times as large.
    for (double w : testing::threeDecades(testing::kDesignW0)) {
        EXPECT_NEAR(testing::transducerGain(m, 0, kf * w) / testing::transducerGain(designed, 0, w), 1, 1e-9) << w;
        // The input impedance is complex, so the test takes the magnitude of the ratio minus 1
        // instead of comparing parts.
        EXPECT_LT(std::abs(testing::inputImpedance(m, 0, kf * w) / (kz * testing::inputImpedance(designed, 0, w)) - 1.0), 1e-9) << w;
    }
    EXPECT_FALSE(m.designSaved);
    EXPECT_EQ(m.undoDepth, 1);

    // Undo brings the values back with the design frequency and impedance.
    popUndo(m, ui);
    // Undo must return each dipole exactly, not just within rounding.
    for (int p = 1; p <= designed.count(0); ++p) EXPECT_EQ(m.dipole(0, p), designed.dipole(0, p));
    EXPECT_EQ(m.spec[0].designFrequency.toDouble(), designed.spec[0].designFrequency.toDouble());
    EXPECT_EQ(m.spec[0].designImpedance.toDouble(), 50);
}

TEST_F(TransformZF, DoubledFrequencyHalvesEveryReactiveElement) {
    // A nullopt in the Z row keeps the impedance, so kz is 1.
    prompt.replies.push_back(ScriptedPrompt::enter({std::nullopt, "20M"}));
    tzfm_Click(ctx);
    const double kf = 2 * (2 * 3.141592654 * 10e6) / testing::kDesignW0;
    for (int p = 1; p <= m.count(0); ++p) {
        const DipoleRecord &a = m.dipole(0, p), &b = designed.dipole(0, p);
        // With kz 1, R keeps its exact value, and both L and C are divided by kf.
        EXPECT_EQ(a.dipoleR, b.dipoleR);
        EXPECT_NEAR(a.dipoleL * kf, b.dipoleL, 1e-12 * b.dipoleL);
        EXPECT_NEAR(a.dipoleC * kf, b.dipoleC, 1e-12 * b.dipoleC);
    }
}

TEST_F(TransformZF, RefusedEntriesAskAgainAndScaleAgainstTheOldDesign) {
    // New F 0 is refused, then an impedance of -5 is refused, then 50 and 20 MHz are accepted.
    prompt.replies.push_back(ScriptedPrompt::enter({"100", "0"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"-5", "20M"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"50", "20M"}));
    tzfm_Click(ctx);
    ASSERT_EQ(warnings().size(), 2u);
    EXPECT_EQ(warnings()[0], "The following must be true\nNew F > 0\nMpy Z by > 0");
    // Each reopened prompt shows the refused text as typed.
    EXPECT_EQ(prompt.requests.at(1).rows[1].text, "0");  // the rows as typed
    EXPECT_EQ(prompt.requests.at(2).rows[0].text, "-5");
    EXPECT_NEAR(m.spec[0].designFrequency.toDouble(), 2 * 3.141592654 * 20e6, 1);
    // Only the accepted entry pushes an undo state.
    EXPECT_EQ(m.undoDepth, 1);
}

TEST_F(TransformZF, WithoutADesignImpedanceTheSourceIsOfferedAndKeptOnlyWhenAccepted) {
    // The design impedance is emptied, so the prompt offers the 75 ohm source in its place.
    m.spec[0].designImpedance = Variant();
    m.dipole(0, 1).dipoleR = 75;
    prompt.replies.push_back(ScriptedPrompt::cancel());
    tzfm_Click(ctx);
    EXPECT_EQ(parseValue(prompt.requests.at(0).rows[0].text), 75);
    // Cancel must leave the design impedance empty, not fill it with the offer.
    EXPECT_TRUE(m.spec[0].designImpedance.isEmpty());
    EXPECT_EQ(m.undoDepth, 0);

    prompt.replies.push_back(ScriptedPrompt::enter({"150", std::nullopt}));
    tzfm_Click(ctx);
    EXPECT_NEAR(m.spec[0].designImpedance.toDouble(), 150, 1e-9);
    // Accepting 150 against the 75 offered gives kz 2, so the source becomes 150.
    EXPECT_NEAR(m.dipole(0, 1).dipoleR, 150, 1e-9);
    popUndo(m, ui);
    // Undo must restore the empty design impedance, not the 75 offered.
    EXPECT_TRUE(m.spec[0].designImpedance.isEmpty());
}

TEST_F(TransformZF, ADesignWithNothingToScaleFromIsRefused) {
    struct Case {
        double w0, z0, source;
    };
    // There are two cases: no design frequency, or neither a design impedance nor a source
    // resistance. Each must bring one warning, no prompt and no change.
    for (const Case c : {Case{0, 50, 50}, Case{testing::kDesignW0, 0, 0}}) {
        // The model is reset from designed each time, so the first case leaves nothing behind for
        // the second.
        m = designed;
        box.shown.clear();
        prompt.requests.clear();
        m.spec[0].designFrequency = c.w0;
        m.spec[0].designImpedance = c.z0;
        m.dipole(0, 1).dipoleR = c.source;
        const auto before = m.dipoles[0];
        tzfm_Click(ctx);
        EXPECT_EQ(warnings().size(), 1u);
        EXPECT_TRUE(prompt.requests.empty());
        EXPECT_EQ(m.dipoles[0], before);
        EXPECT_EQ(m.undoDepth, 0);
    }
}

// A lossy ladder made lossless again by "Lossless" has the ideal response.
TEST_F(TransformZF, SetQuLosslessGivesTheIdealResponse) {
    // Only the coils get Q 20, so the loss at the centre comes from the coils alone. The loss must
    // exceed 0.5 dB before Lossless and be 0 dB after.
    for (int p = 1; p <= m.count(0); ++p) m.dipole(0, p).dipoleQ = m.dipole(0, p).dipoleL > 0 ? 20 : 0;
    const double lossyDb = testing::lossDb(m, 0, testing::kDesignW0);
    prompt.replies.push_back(ScriptedPrompt::enter({std::nullopt}));
    qu_Click(ctx);
    EXPECT_NEAR(testing::lossDb(m, 0, testing::kDesignW0), 0, 1e-9);
    EXPECT_GT(lossyDb, 0.5);
}

// A cancel or refusal on a full undo stack keeps its seven states.
TEST_F(TransformZF, CancelKeepsAFullUndoStack) {
    // The stack is filled to kUndoLevels. A cancel of each of the three commands must not push a
    // state or drop one.
    for (int i = 0; i < kUndoLevels; ++i) pushUndo(m, ui);
    prompt.replies.push_back(ScriptedPrompt::cancel());
    tzfm_Click(ctx);
    prompt.replies.push_back(ScriptedPrompt::cancel());
    tolerance_Click(ctx);
    prompt.replies.push_back(ScriptedPrompt::cancel());
    qu_Click(ctx);
    EXPECT_EQ(m.undoDepth, kUndoLevels);
}

}  // namespace
}  // namespace filter
