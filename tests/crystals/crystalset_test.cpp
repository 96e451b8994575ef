/*
 * Tests the crystal set that the crystal designs use. It checks the four built-in crystals and
 * their derived values, and that choosing one writes slot 0's set. It checks the series-resistance
 * table keyed by Fs. It also covers `crystalchoice_Click`, which prompts for one of the measured
 * sets of four values and derives the rest of the crystal. That call refuses an inconsistent or
 * out-of-range entry with a "WARNING" and prompts again, then returns false on an accepted entry
 * and true on a cancel. A series-crystal dipole selected in replace mode supplies the prompt
 * defaults in place of the current set.
 */
#include "crystals/crystalset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "crystals/crystaldialog.h"
#include "model/defaultspec.h"
#include "model/valuetext.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;

// A quiet NaN marks an unchecked value, and `expectCrystal` skips it through `std::isnan`.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The crystal values a case expects; NaN leaves a value unchecked.
struct Expected {
    double cp = kNone, ls = kNone, cs = kNone, rs = kNone, fp = kNone, fs = kNone, q = kNone,
           bw = kNone;
};

// Compares each checked value within |want|·`relTol`, so a `relTol` of 0 demands an exact match.
// `what` and the value's name label any failure.
void expectCrystal(const CrystalValues& got, const Expected& want, double relTol,
                   const std::string& what) {
    const std::pair<double, double> pairs[] = {{got.cp, want.cp}, {got.ls, want.ls},
                                               {got.cs, want.cs}, {got.rs, want.rs},
                                               {got.fp, want.fp}, {got.fs, want.fs},
                                               {got.q, want.q},   {got.bw, want.bw}};
    // The names follow the order of `pairs`: Cp, Ls, Cs, Rs, Fp, Fs, Q, bw.
    static const char* names[] = {"Cp", "Ls", "Cs", "Rs", "Fp", "Fs", "Q", "bw"};
    for (int i = 0; i < 8; ++i) {
        const auto [g, w] = pairs[i];
        if (std::isnan(w)) continue;
        EXPECT_NEAR(g, w, std::fabs(w) * relTol) << what << ": " << names[i];
    }
}

// Turns a whole crystal into an expectation with all eight values checked, as the set-4 case uses
// for the built-in 5.724MHz crystal.
Expected exactly(const CrystalValues& c) {
    return {c.cp, c.ls, c.cs, c.rs, c.fp, c.fs, c.q, c.bw};
}

// The derived values follow from the entered ones. For the 10MHz button, bw = Fs/Q = 10e6/200000 =
// 50. Fp = Fs·√(1 + Cs/Cp) = 10e6·√(1 + 1.26313e-14/2.8e-12) ≈ 10022530.6.
TEST(BuiltInCrystals, DerivedValuesOfTheFourButtons) {
    const struct {
        int button;
        const char* caption;
        Expected want;
    } cases[] = {
        {0, "3.58MHz", {3.35e-12, 0.128924, 1.53299e-14, 58, 3588181.8, 3580000, 50000, 71.6}},
        {1, "5.0 MHz", {2.275e-12, 0.0916732, 1.10524e-14, 12, 5012130.8, 5000000, 240000, 20.8333}},
        {2, "5.724MHz", {4.5e-12, 0.0405951, 1.90444e-14, 14.6, 5736099.5, 5724000, 100000, 57.24}},
        {3, "10MHz", {2.8e-12, 0.0200535, 1.26313e-14, 6.3, 10022530.6, 10000000, 200000, 50}},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(builtInCrystals()[static_cast<std::size_t>(c.button)].caption, c.caption);
        expectCrystal(builtInCrystal(c.button), c.want, 5e-6, c.caption);
    }
    // Fs / Q of the 10 MHz crystal is exactly 50 Hz.
    EXPECT_EQ(builtInCrystal(3).bw, 50);
}

TEST(BuiltInCrystals, ChoiceWritesTheCrystalSetOfSlotZero) {
    // The built-in choice lands in slot 0 even while slot 1 is current, so slot 1's Fs stays 0.
    CircuitModel m;
    m.currentFilter = 1;  // whatever slot is current
    chooseBuiltInCrystal(m, 3);
    EXPECT_EQ(crystalSet(m), builtInCrystal(3));
    EXPECT_EQ(m.spec[1].crystalFs.toDouble(), 0);
}

// A bound starts the next row: 1999999 Hz gives 750 ohm but 2000000 Hz gives 500. Likewise 4999999
// gives 55 and 5000000 gives 50.
TEST(SeriesResistanceTable, BoundsBelongToTheNextRow) {
    const std::pair<double, double> cases[] = {
        {1e6, 750},     {1999999, 750}, {2000000, 500}, {3650000, 120}, {4950000, 55},
        {4999999, 55},  {5000000, 50},  {7e6, 40},      {9999999, 35},  {15999999, 25},
        {16000000, 20}, {20e6, 20}};
    for (const auto& [fs, rs] : cases) EXPECT_EQ(defaultSeriesResistance(fs), rs) << fs;
}

// Each test starts with slot 0 current and the default specification. The prompt and message box
// record every request across a test.
struct MeasuredEntry : ::testing::Test {
    CircuitModel m;
    ScriptedPrompt prompt{&m};
    ScriptedMessageBox box;

    void SetUp() override {
        m.currentFilter = 0;
        setDefaultSpecification(m);
    }
    // Scripts one reply and clicks measured set `index`. The result is false when the entry was
    // accepted.
    bool enter(int index, std::vector<std::optional<std::string>> texts) {
        prompt.replies.push_back(ScriptedPrompt::enter(std::move(texts)));
        return crystalchoice_Click(index, m, prompt, box);
    }
};

TEST_F(MeasuredEntry, DerivesTheCrystalOfEachSet) {
    const CrystalValues c5724 = builtInCrystal(2);
    // ws is the angular series resonance of Ls = 40m and Cs = .02p: 1/√(8e-16) ≈ 3.54e7 rad/s, so
    // Fs = ws/2π ≈ 5.627 MHz.
    const double ws = 1 / std::sqrt(0.04 * 2e-14);  // of Ls 40m and Cs .02p
    const struct {
        const char* what;
        int index;
        std::vector<std::optional<std::string>> texts;
        Expected want;
        double relTol;
    } cases[] = {
        {"set 4 is the built-in 5.724MHz", 4, {"4.5p", "5.724M", "14.6", "100000"},
         exactly(c5724), 1e-12},
        {"set 4 takes Rs by Fs: 5 MHz", 4, {"4.5p", "5M", "", "100000"}, {.rs = 50}, 0},
        {"set 4 takes Rs by Fs: 4.95 MHz", 4, {"4.5p", "4.95M", "", "100000"}, {.rs = 55}, 0},
        {"set 4 takes Rs by Fs: 20 MHz", 4, {"4.5p", "20M", "", ""}, {.rs = 20, .q = 100000}, 0},
        {"set 0 with Qx 0", 0, {"4.5p", "40m", ".02p", "0"},
         {.rs = ws * 0.04 / 100000, .fs = ws / 2 / kPi, .q = 100000}, 1e-12},
        {"set 1 with Rs 0", 1, {"4.5p", "40m", ".02p", "0"},
         // Fs = 5.627 MHz takes 50 ohm from the table.
         {.rs = 50, .fs = ws / 2 / kPi, .q = ws * 0.04 / 50}, 1e-12},
        {"set 2", 2, {"4.5p", "5.724M", "5736099.5", "14.6"},
         {.ls = 0.0406378, .cs = 1.90244e-14, .q = 100105, .bw = 57.18}, 5e-5},
        {"set 3", 3, {"4.5p", "5724000", "5736099.5", "57.24"},
         {.rs = 14.6, .q = 100000}, 2e-3},
        {"Cp 0 in set 0", 0, {"0", "40m", ".02p", "100000"}, {.cp = 3.5e-12}, 0},
        {"Cp 0 in set 1", 1, {"0", "40m", ".02p", "14"}, {.cp = 3.5e-12}, 0},
        {"Cp 0 in set 2", 2, {"0", "5.724M", "5736099.5", "14.6"}, {.cp = 3.5e-12}, 0},
        {"Cp 0 in set 3", 3, {"0", "5.724M", "5736099.5", "57"}, {.cp = 3.5e-12}, 0},
        {"Cp 0 in set 4", 4, {"0", "5.724M", "14.6", "100000"}, {.cp = 3.5e-12}, 0},
    };
    for (const auto& c : cases) {
        // Only the model is reset here. The prompt's request log keeps growing, which these checks
        // do not read.
        setDefaultSpecification(m);
        EXPECT_FALSE(enter(c.index, c.texts)) << c.what;
        expectCrystal(crystalSet(m), c.want, c.relTol, c.what);
        // Whatever was entered, the crystal is complete and consistent.
        const CrystalValues x = crystalSet(m);
        // Whatever was typed, an accepted crystal keeps bw = Fs/Q and Fp above Fs.
        EXPECT_NEAR(x.bw, x.fs / x.q, x.bw * 1e-12) << c.what;
        EXPECT_GT(x.fp, x.fs) << c.what;
    }
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(MeasuredEntry, ShowsTheRowsOfTheSetWithTheCrystalSetAsDefaults) {
    // Cancels at once (no reply scripted is taken as a cancel) so only the offered rows are
    // checked.
    enter(0, {});
    const PromptRequest& r = prompt.requests.at(0);
    ASSERT_EQ(r.rows.size(), 4u);
    const char* captions[] = {"Cp =", "Ls =", "Cs =", "Qx ="};
    // The offers are the default spec's crystal set, formatted for display.
    const char* texts[] = {"4.5p", "40.69m", ".019p", "100.K"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.rows[i].caption, captions[i]);
        EXPECT_EQ(r.rows[i].text, texts[i]);
        EXPECT_EQ(r.rows[i].tooltip, "");
    }
    EXPECT_FALSE(r.showSet || r.showRestore || r.showSelectT);
    EXPECT_EQ(r.pictureSource, PictureSource::SeriesPicker);
    EXPECT_EQ(r.picture, dtSeriesCrystal);
    // This prompt can be cancelled, unlike the ladder prompt.
    EXPECT_FALSE(r.cancelDisabled);

    // Set 1's Rs row has no " =": it may be left empty, as may set 4's Q.
    enter(1, {});
    EXPECT_EQ(prompt.requests.at(1).rows[3].caption, "Rs");
    enter(4, {});
    EXPECT_EQ(prompt.requests.at(2).rows[3].caption, "Q =");
}

// A cancel returns true and leaves a previously chosen built-in crystal in place.
TEST_F(MeasuredEntry, CancelKeepsTheCrystalSetAsItStood) {
    chooseBuiltInCrystal(m, 3);
    prompt.replies.push_back(ScriptedPrompt::cancel());
    EXPECT_TRUE(crystalchoice_Click(2, m, prompt, box));
    EXPECT_EQ(crystalSet(m), builtInCrystal(3));
}

TEST_F(MeasuredEntry, RefusesValuesThatDescribeNoCrystal) {
    const struct {
        int index;
        std::vector<std::optional<std::string>> texts;
        const char* rule;
    } cases[] = {
        {0, {"4.5p", "0", ".02p", "100000"}, "Ls > 0 and Cs > 0"},
        {0, {"4.5p", "40m", "0", "100000"}, "Ls > 0 and Cs > 0"},
        {1, {"4.5p", "0", ".02p", "15"}, "Ls > 0 and Cs > 0"},
        {2, {"4.5p", "0", "5736099.5", "14.6"}, "Fs > 0"},
        {3, {"4.5p", "0", "5736099.5", "57"}, "Fs > 0"},
        {4, {"4.5p", "0", "14.6", "100000"}, "Fs > 0"},
        {2, {"4.5p", "5.724M", "5.724M", "14.6"}, "Fp > Fs"},
        {3, {"4.5p", "5.724M", "5.7M", "57"}, "Fp > Fs"},
        {3, {"4.5p", "5.724M", "5736099.5", "0"}, "bw > 0"},
        {0, {"-4.5p", "40m", ".02p", "100000"}, "No value < 0"},
        {1, {"4.5p", "40m", ".02p", "-15"}, "No value < 0"},
        {4, {"4.5p", "5.724M", "14.6", "-1"}, "No value < 0"},
        {0, {"4.5p", "1E200", "1E200", "100000"}, "Values within the range the program can compute"},
    };
    for (const auto& c : cases) {
        setDefaultSpecification(m);
        const CrystalValues before = crystalSet(m);
        // These logs are cleared per case because `setDefaultSpecification` resets only the model.
        // The checks below count only this case's prompts and messages.
        prompt.requests.clear();
        box.shown.clear();
        prompt.replies.push_back(ScriptedPrompt::enter(c.texts));
        // The first reply is refused and shows the warning. The second prompt is then cancelled,
        // ending the click.
        prompt.replies.push_back(ScriptedPrompt::cancel());
        EXPECT_TRUE(crystalchoice_Click(c.index, m, prompt, box)) << c.rule;
        ASSERT_EQ(box.shown.size(), 1u) << c.rule;
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_NE(box.shown[0].text.find(c.rule), std::string::npos) << box.shown[0].text;
        // The prompt comes back with the texts as typed.
        ASSERT_EQ(prompt.requests.size(), 2u) << c.rule;
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(prompt.requests[1].rows[i].text, *c.texts[i]) << c.rule;
        EXPECT_EQ(crystalSet(m), before) << c.rule;
    }
}

// A set that describes a crystal the designs cannot work with (a motional
// inductance of 1E+300 H, a capacitance of 1E-300 F, ...) is refused with the
// value and its range named, and the crystal set stays as it was.
TEST_F(MeasuredEntry, RefusesACrystalOutsideTheRanges) {
    const struct {
        int index;
        std::vector<std::optional<std::string>> texts;
        const char* named;
    } cases[] = {
        {0, {"4.5p", "1e300", ".02p", "100000"}, "Ls from 1E-15 to 1000000 H (it is 1E+300 H)"},
        {1, {"4.5p", "40m", "1e-300", "15"}, "Cs from 1E-17 to 1E-06 F (it is 1E-300 F)"},
        {0, {"1e300", "40m", ".02p", "100000"}, "Cp from 1E-17 to 1E-06 F"},
        {0, {"4.5p", "40m", ".02p", "1e300"}, "Q from .001 to 1000000000 (it is 1E+300)"},
        {2, {"4.5p", "5.724M", "2e20", "14.6"}, "Fp from .001 to 100000000000 Hz"},
        {1, {"4.5p", "40m", ".02p", "1e300"}, "Rs from 1E-06 to 1000000000 ohm"},
    };
    for (const auto& c : cases) {
        setDefaultSpecification(m);
        const CrystalValues before = crystalSet(m);
        box.shown.clear();
        prompt.replies.push_back(ScriptedPrompt::enter(c.texts));
        prompt.replies.push_back(ScriptedPrompt::cancel());
        EXPECT_TRUE(crystalchoice_Click(c.index, m, prompt, box)) << c.named;
        ASSERT_EQ(box.shown.size(), 1u) << c.named;
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_NE(box.shown[0].text.find(c.named), std::string::npos) << box.shown[0].text;
        EXPECT_EQ(crystalSet(m), before) << c.named;
    }
    // The built-in crystals all lie inside the ranges.
    for (int b = 0; b < kBuiltInCrystals; ++b) EXPECT_FALSE(crystalOutsideLimits(builtInCrystal(b))) << b;
    EXPECT_FALSE(crystalOutsideLimits(kStartupCrystal));
}

// The range line names the value as every message does, in nano units
// while that option is checked.
TEST_F(MeasuredEntry, RangeLineFollowsTheNanoUnits) {
    for (const bool nano : {false, true}) {
        setDefaultSpecification(m);
        m.options.nanoUnits = nano;
        box.shown.clear();
        // 470n ohm is below the 1E-06 ohm floor for Rs. The value is then echoed as ".47u" or
        // "470.n" depending on the nano-units option.
        prompt.replies.push_back(ScriptedPrompt::enter({"4.5p", "40m", ".02p", "470n"}));
        prompt.replies.push_back(ScriptedPrompt::cancel());
        EXPECT_TRUE(crystalchoice_Click(1, m, prompt, box));
        ASSERT_EQ(box.shown.size(), 1u);
        const std::string line = std::string("Rs from 1E-06 to 1000000000 ohm (it is ") +
                                 (nano ? "470.n" : ".47u") + " ohm)";
        EXPECT_NE(box.shown[0].text.find(line), std::string::npos) << box.shown[0].text;
    }
}

TEST_F(MeasuredEntry, RefusedEntryCanBeCorrected) {
    // Fp 5.7M is below Fs 5.724M, so this entry is refused. The second reply keeps the typed texts
    // and corrects only Fp, which is then accepted.
    prompt.replies.push_back(ScriptedPrompt::enter({"4.5p", "5.724M", "5.7M", "14.6"}));
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, "5736099.5", {}}));
    EXPECT_FALSE(crystalchoice_Click(2, m, prompt, box));
    EXPECT_EQ(box.shown.size(), 1u);
    EXPECT_NEAR(crystalSet(m).cs, 1.90244e-14, 1e-19);
}

// A crystal dipole selected in the schematic.
struct SelectedCrystal : MeasuredEntry {
    void select(double cp, double ls, double cs, double rs) {
        m.replaceMode = true;
        m.selectedDipole = 3;
        DipoleRecord& d = m.dipole(0, 3);
        d.dipoleTypeCode = dtSeriesCrystal;
        d.dipoleCp = cp;
        d.dipoleLs = ls;
        d.dipoleCs = cs;
        d.dipoleRs = rs;
    }
};

TEST_F(SelectedCrystal, ItsValuesAreTheDefaultsOfEverySet) {
    select(3e-12, 0.05, 1.5e-14, 20);
    // The expected values follow from the dipole: Fs = 1/(2π√(Ls·Cs)) and Fp = Fs·√(1 + Cs/Cp). Q
    // = 2π·Fs·Ls/Rs, about 1.3e5 here.
    const double fs = 1 / std::sqrt(0.05 * 1.5e-14) / 2 / kPi;
    const double fp = fs * std::sqrt(1 + 1.5e-14 / 3e-12);
    for (int index = 0; index < kMeasuredSets; ++index) {
        prompt.replies.push_back(ScriptedPrompt::cancel());
        EXPECT_TRUE(crystalchoice_Click(index, m, prompt, box));
        // A cancelled entry keeps the dipole's crystal.
        const CrystalValues c = crystalSet(m);
        EXPECT_EQ(c.ls, 0.05);
        EXPECT_EQ(c.rs, 20);
        EXPECT_NEAR(c.fs, fs, fs * 1e-12);
        EXPECT_NEAR(c.fp, fp, fp * 1e-6);
        EXPECT_NEAR(c.q, 2 * kPi * fs * 0.05 / 20, 1e-6);
        // Each set shows the dipole's crystal converted to that set's four entries.
        const std::array<double, 4> shown = measuredValues(index, c);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(prompt.requests.back().rows[i].text, formatValue(shown[i]));
    }
    // Accepting set 2's defaults gives back the dipole's Cs to first order.
    prompt.replies.push_back(ScriptedPrompt::enter({}));
    EXPECT_FALSE(crystalchoice_Click(2, m, prompt, box));
    // Going through Fs, Fp and bw recovers Cs only to within 0.2%.
    EXPECT_NEAR(crystalSet(m).cs, 1.5e-14, 1.5e-14 * 2e-3);
}

TEST_F(SelectedCrystal, WithoutCrystalValuesTheCrystalSetIsKept) {
    const CrystalValues before = crystalSet(m);
    // Each row has a zero or negative value in Cp, Ls, Cs or Rs. With such a row the dipole is
    // ignored, the set stays unchanged and no message appears.
    const double cases[][4] = {{3e-12, 0, 1.5e-14, 20},
                               {3e-12, 0.05, 0, 20},
                               {3e-12, 0.05, 1.5e-14, 0},
                               {0, 0.05, 1.5e-14, 20},
                               {3e-12, -0.05, 1.5e-14, 20}};
    for (const auto& c : cases) {
        select(c[0], c[1], c[2], c[3]);
        prompt.replies.push_back(ScriptedPrompt::cancel());
        EXPECT_TRUE(crystalchoice_Click(1, m, prompt, box));
        EXPECT_EQ(crystalSet(m), before);
    }
    EXPECT_TRUE(box.shown.empty());
}

}  // namespace
}  // namespace filter
