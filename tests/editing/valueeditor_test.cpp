// The value editor over the type codes: its rows, what they show, what an
// accepted dialog stores (the tap rule, the crystal copy) and what an
// aborted one leaves.
#include "editing/valueeditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editfixture.h"
#include "model/crystalvalues.h"
#include "model/valuetext.h"

namespace filter {
namespace {

using testing::ScriptedPrompt;

struct ValueEditor : testing::EditFixture {
    void SetUp() override { load({testing::resistorRec(dtSeriesR, 50), testing::resistorRec(dtShuntR, 50)}); }
};

struct RowCase {
    int code;
    std::vector<std::string> captions;
    std::vector<std::string> tooltips;
    std::vector<std::string> texts;
};

DipoleRecord present() {
    DipoleRecord d;
    d.dipoleR = 75;
    d.dipoleL = 2.2e-6;
    d.dipoleQ = 0;
    d.dipoleC = 0;  // shown empty
    d.dipoleLa = 1e-6;
    d.dipoleQa = 80;
    d.dipoleCa = 47e-12;
    d.dipoleK = 0.4;
    return d;
}

TEST_F(ValueEditor, RowsFollowTheNetwork) {
    const std::string l = formatValue(2.2e-6), la = formatValue(1e-6), ca = formatValue(47e-12);
    const std::string qa = formatValue(80), r = formatValue(75);
    const RowCase cases[] = {
        {31, {"R ="}, {"Resistance"}, {r}},
        {2, {"L =", "Qu="}, {"Inductance", "Inductor Q"}, {l, "Lossless"}},
        {3, {"C ="}, {"Capacitance"}, {""}},
        {11, {"L =", "Qu=", "C =", "K ="}, {"Inductance", "Inductor Q", "Capacitance", "Transformer tap ratio"},
         {l, "Lossless", "", " .4"}},
        {61, {"L =", "Qu=", "K ="}, {"Inductance", "Inductor Q", "Transformer tap ratio"}, {l, "Lossless", "0.4"}},
        {59, {"K ="}, {"Transformer tap ratio"}, {""}},
        {29, {"L =", "Qu=", "C =", "La=", "Qa=", "Ca=", "R ="}, {}, {l, "Lossless", "", la, qa, ca, r}},
        {69, {"L =", "Qu=", "C =", "La=", "Qa=", "Ca=", "Ka="}, {}, {l, "Lossless", "", la, qa, ca, "0.4"}},
        {27, {"C =", "Ca="}, {"Capacitance", "capacitance"}, {"", ca}},
        {44, {"R =", "L =", "C =", "La=", "Qa=", "Ca=", "K ="}, {}, {r, l, "", la, qa, ca, " .4"}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.code);
        prompt.requests.clear();
        DipoleRecord d = present();
        d.dipoleTypeCode = static_cast<int16_t>(c.code);
        m.dipole(0, 2) = d;
        prompt.replies.push_back(ScriptedPrompt::cancel());
        EXPECT_FALSE(enterDipoleValues(ctx, 2, c.code, false));
        ASSERT_EQ(prompt.requests.size(), 1u);
        const PromptRequest& q = prompt.requests[0];
        EXPECT_EQ(q.pictureSource, c.code < 30 ? PictureSource::SeriesPicker : PictureSource::ShuntPicker);
        EXPECT_EQ(q.picture, c.code);
        EXPECT_EQ(q.dialogPicture, 0);
        EXPECT_FALSE(q.showSet);
        EXPECT_FALSE(q.showRestore);
        ASSERT_EQ(q.rows.size(), c.captions.size());
        for (std::size_t i = 0; i < q.rows.size(); ++i) {
            EXPECT_EQ(q.rows[i].caption, c.captions[i]) << i;
            EXPECT_EQ(q.rows[i].text, c.texts[i]) << i;
            if (!c.tooltips.empty()) {
                EXPECT_EQ(q.rows[i].tooltip, c.tooltips[i]) << i;
            }
            EXPECT_FALSE(q.rows[i].tooltip.empty()) << i;
        }
        EXPECT_TRUE(m.dipole(0, 2) == d);  // aborted: nothing stored
    }
}

TEST_F(ValueEditor, CodesWithoutValuesShowNoDialog) {
    for (int code : {6, 8, 38, 60}) {
        m.designSaved = true;
        DipoleRecord d = present();
        m.dipole(0, 2) = d;
        EXPECT_TRUE(enterDipoleValues(ctx, 2, code, false)) << code;
        EXPECT_FALSE(m.designSaved) << code;
        EXPECT_TRUE(m.dipole(0, 2) == d) << code;
    }
    EXPECT_TRUE(prompt.requests.empty());
}

// An accepted dialog stores the rows and zeroes every other value and the
// coil data; the type code and the crystal fields stay.
TEST_F(ValueEditor, AcceptingStoresOnlyTheRows) {
    DipoleRecord d = present();
    d.dipoleTypeCode = dtShuntR;
    d.coilForm = "air";
    d.coilTurns = 12;
    d.coilFormA = "T37-2";
    d.dipoleCs = 1e-14;
    m.dipole(0, 2) = d;
    m.designSaved = true;
    prompt.replies.push_back(ScriptedPrompt::enter({"120"}));
    ASSERT_TRUE(enterDipoleValues(ctx, 2, dtShuntR, false));
    DipoleRecord expected;
    expected.dipoleTypeCode = dtShuntR;
    expected.dipoleR = 120;
    expected.dipoleCs = 1e-14;
    EXPECT_EQ(m.dipole(0, 2), expected);
    EXPECT_FALSE(m.designSaved);
}

// A part below 0, as a design's formulas may give it, is offered as it
// stands; taken back unchanged it keeps its value exactly while another
// row is edited.  A value below 0 typed in its place is refused.
TEST_F(ValueEditor, APartBelowZeroIsOfferedAndKeptAsItStands) {
    const double below = -1.2426317e-12;  // more digits than the row shows
    const struct {
        int code;
        double DipoleRecord::*field;
        std::size_t row;       // the row of that field
        std::size_t otherRow;  // a row edited beside it
        double DipoleRecord::*other;
        const char* otherText;
        double otherValue;
    } cases[] = {
        {dtSeriesCrystalParCSerCa, &DipoleRecord::dipoleC, 0, 1, &DipoleRecord::dipoleCa, "10p", 10e-12},
        {dtSeriesLCParCa, &DipoleRecord::dipoleCa, 3, 2, &DipoleRecord::dipoleC, "22p", 22e-12},
        {dtSeriesL, &DipoleRecord::dipoleL, 0, 1, &DipoleRecord::dipoleQ, "150", 150},
        {dtShuntLCParLa, &DipoleRecord::dipoleLa, 3, 0, &DipoleRecord::dipoleL, "3u", 3e-6},
        {dtShuntR, &DipoleRecord::dipoleR, 0, 0, nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        DipoleRecord d = present();
        d.dipoleC = 47e-12;
        d.dipoleTypeCode = static_cast<int16_t>(c.code);
        d.*c.field = below;
        m.dipole(0, 2) = d;
        prompt.requests.clear();
        box = {};
        std::vector<std::optional<std::string>> texts(c.otherRow + 1);
        if (c.other) texts[c.otherRow] = c.otherText;
        prompt.replies.push_back(ScriptedPrompt::enter(texts));
        ASSERT_TRUE(enterDipoleValues(ctx, 2, c.code, false));
        ASSERT_EQ(prompt.requests.size(), 1u);
        EXPECT_EQ(prompt.requests[0].rows.at(c.row).text, formatValue(below));
        EXPECT_TRUE(warnings().empty()) << warnings().front();
        EXPECT_EQ(m.dipole(0, 2).*c.field, below);
        if (c.other) {
            EXPECT_DOUBLE_EQ(m.dipole(0, 2).*c.other, c.otherValue);
        }

        // Another value below 0 is refused; a positive one mends the part.
        m.dipole(0, 2) = d;
        std::vector<std::optional<std::string>> negative(c.row + 1), positive(c.row + 1);
        negative[c.row] = "-2p";
        positive[c.row] = "2p";
        prompt.replies.push_back(ScriptedPrompt::enter(negative));
        prompt.replies.push_back(ScriptedPrompt::enter(positive));
        ASSERT_TRUE(enterDipoleValues(ctx, 2, c.code, false));
        ASSERT_EQ(warnings().size(), 1u);
        EXPECT_EQ(warnings()[0].rfind("Enter a value greater than 0 for ", 0), 0u) << warnings()[0];
        EXPECT_DOUBLE_EQ(m.dipole(0, 2).*c.field, 2e-12);
    }
}

TEST_F(ValueEditor, TapRule) {
    struct Case {
        int code;
        std::vector<std::optional<std::string>> texts;
        double k;
    };
    const Case cases[] = {
        {11, {"1u", {}, "100p", "4"}, 0.25}, {11, {"1u", {}, "100p", "1"}, 1},
        {11, {"1u", {}, "100p", "0.5"}, 0.5}, {61, {"1u", {}, "2.5"}, 0.4},
        {69, {"1u", {}, "100p", "1u", {}, "100p", "4"}, 4},  // a coupling coefficient: as typed
    };
    for (const Case& c : cases) {
        prompt.replies.push_back(ScriptedPrompt::enter(c.texts));
        ASSERT_TRUE(enterDipoleValues(ctx, 2, c.code, false));
        EXPECT_DOUBLE_EQ(m.dipole(0, 2).dipoleK, c.k) << c.code;
    }
}

// A new position of an entry starts from the entry's values; an abort
// leaves them there.  A position opened again keeps its own.
TEST_F(ValueEditor, EntryStartingValuesOnlyForANewPosition) {
    m.enteringDesign = true;
    m.dipole(0, 2).dipoleQ = 90;
    prompt.replies.push_back(ScriptedPrompt::cancel());
    EXPECT_FALSE(enterDipoleValues(ctx, 2, dtShuntL, true));
    const DipoleRecord& d = m.dipole(0, 2);
    EXPECT_EQ(d.dipoleR, 50);
    EXPECT_EQ(d.dipoleL, 1e-4);
    EXPECT_EQ(d.dipoleC, 1e-10);
    EXPECT_EQ(d.dipoleLa, 1e-4);
    EXPECT_EQ(d.dipoleCa, 1e-10);
    EXPECT_EQ(d.dipoleK, 0.4);
    EXPECT_EQ(d.dipoleQ, 90);
    EXPECT_EQ(prompt.requests.back().rows[0].text, formatValue(1e-4));

    m.dipole(0, 2).dipoleL = 3.3e-6;
    prompt.replies.push_back(ScriptedPrompt::cancel());
    enterDipoleValues(ctx, 2, dtShuntL, false);
    EXPECT_EQ(prompt.requests.back().rows[0].text, formatValue(3.3e-6));
}

// The crystal networks take the crystal set the crystal dialog leaves; an
// aborted prompt of the dialog aborts the entry.
TEST_F(ValueEditor, CrystalCopy) {
    testing::ScriptedCrystalDialog crystals(m);
    ctx.crystal = &crystals;
    crystals.choices.push_back(testing::ScriptedCrystalDialog::builtIn(3));
    prompt.replies.push_back(ScriptedPrompt::enter({"10p", "20p"}));
    ASSERT_TRUE(enterDipoleValues(ctx, 3, dtSeriesCrystalParCSerCa, false));
    const CrystalValues set = crystalSet(m);
    const DipoleRecord& d = m.dipole(0, 3);
    EXPECT_EQ(d.dipoleC, 10e-12);
    EXPECT_EQ(d.dipoleCa, 20e-12);
    EXPECT_EQ(d.dipoleLs, set.ls);
    EXPECT_EQ(d.dipoleCs, set.cs);
    EXPECT_EQ(d.dipoleCp, set.cp);
    EXPECT_EQ(d.dipoleRs, set.rs);
    EXPECT_EQ(d.dipoleQx, set.q);
    EXPECT_GT(d.dipoleLs, 0);

    // The crystal alone: no data-entry dialog, its other values stay.
    const std::size_t prompts = prompt.requests.size();
    m.dipole(0, 2) = present();
    crystals.choices.push_back(testing::ScriptedCrystalDialog::builtIn(0));
    ASSERT_TRUE(enterDipoleValues(ctx, 2, dtShuntCrystal, false));
    EXPECT_EQ(prompt.requests.size(), prompts);
    EXPECT_EQ(m.dipole(0, 2).dipoleLs, crystalSet(m).ls);
    EXPECT_NE(m.dipole(0, 2).dipoleLs, set.ls);
    EXPECT_EQ(m.dipole(0, 2).dipoleL, present().dipoleL);

    crystals.choices.push_back(
        testing::ScriptedCrystalDialog::measuredReplies(0, {ScriptedPrompt::cancel()}));
    EXPECT_FALSE(enterDipoleValues(ctx, 2, dtShuntCrystal, false));

    // The tapped crystal: its seven values with the tap rule, then the
    // crystal set.
    crystals.choices.push_back(testing::ScriptedCrystalDialog::builtIn(1));
    prompt.replies.push_back(ScriptedPrompt::enter({"10", "1u", "10p", "2u", "80", "5p", "4"}));
    ASSERT_TRUE(enterDipoleValues(ctx, 4, dtShuntTappedCrystal, false));
    const DipoleRecord& x = m.dipole(0, 4);
    EXPECT_EQ(x.dipoleR, 10);
    EXPECT_EQ(x.dipoleLa, 2e-6);
    EXPECT_EQ(x.dipoleQa, 80);
    EXPECT_EQ(x.dipoleK, 0.25);
    EXPECT_EQ(x.dipoleLs, crystalSet(m).ls);
    EXPECT_GT(x.dipoleLs, 0);
}

// Without the crystal dialog the crystal set is copied as it stands.
TEST_F(ValueEditor, CrystalCopyKeepsTheSetWithoutTheDialog) {
    CrystalValues c;
    c.ls = 0.07;
    c.cs = 1.2e-14;
    c.cp = 3.5e-12;
    c.rs = 12;
    c.q = 90000;
    setCrystalSet(m, c);
    ASSERT_TRUE(enterDipoleValues(ctx, 2, dtShuntCrystal, false));
    EXPECT_EQ(m.dipole(0, 2).dipoleLs, 0.07);
    EXPECT_EQ(m.dipole(0, 2).dipoleQx, 90000);
}

}  // namespace
}  // namespace filter
