// The nodal capacitor transform and the editor of a dipole's positive values.
#include "editing/nodal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "editfixture.h"
#include "model/valuetext.h"

namespace filter {
namespace {

using testing::EditFixture;
using testing::ScriptedPrompt;

// The worked example: all four inductances 1, K = 0.9.
TEST(NodalValues, WorkedExample) {
    // Normalized values for four unit inductances and K = 0.9; indices 0 to 4 line up with ladder
    // positions 2 to 6 in the fixture below.
    const NodalResult n = nodalValues(1, 1, 1, 1, 0.9);
    const double c[] = {0.859155, 1.140845, 0.016068, 1.446142, 1.462210};
    const double l[] = {1.163934, 0.876543, 0, 0.691495, 0.068390};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(n.c[i], c[i], 1e-6) << i;
        // Index 2 is the junction, which becomes a shunt capacitor, so it has no inductance to
        // check.
        if (i != 2) {
            EXPECT_NEAR(n.l[i], l[i], 1e-6) << i;
        }
    }
    // r is the ratio applied to everything after the transformed section: the next test expects
    // the coil at 7 and the load at 8 scaled by this same 0.622346.
    EXPECT_NEAR(n.r, 0.622346, 1e-6);
}

struct Nodal : EditFixture {
    // w0 is 2π·10 MHz, about 6.283e7 rad/s, so each inductance R0 / w0 is about 0.796 µH, a
    // normalized value of 1.
    static constexpr double r0 = 50, w0 = 2 * 3.141592654 * 10e6;
    // Source, then shunt, series, open junction, series, shunt, then a
    // short and the load: every inductance R0 / w0.
    void SetUp() override {
        const double l = r0 / w0;
        load({testing::resistorRec(dtSeriesR, r0), testing::rec(dtShuntTank, 0, l, 1e-12),
              testing::rec(dtSeriesLC, 0, l, 1e-12), testing::rec(dtShuntOpen), testing::rec(dtSeriesLC, 0, l, 1e-12),
              testing::rec(dtShuntTank, 0, l, 1e-12), testing::coilRec(dtSeriesL, 2e-6),
              testing::resistorRec(dtShuntR, r0)});
        m.spec[0].designImpedance = r0;
        m.spec[0].designFrequency = w0;
        // Position 4 is the open shunt placeholder that the transform starts from.
        m.currentDipole = 4;
    }
};

TEST_F(Nodal, TheExampleDenormalizedAndTheRestScaled) {
    prompt.replies.push_back(ScriptedPrompt::enter({"0.9"}));
    nodaltransform(ctx);
    ASSERT_TRUE(warnings().empty());
    const double c[] = {0.859155, 1.140845, 0.016068, 1.446142, 1.462210};
    const double l[] = {1.163934, 0.876543, 0, 0.691495, 0.068390};
    for (int i = 0; i < 5; ++i) {
        // Multiplying C by w0·R0 and L by w0/R0 turns the denormalized values back into the
        // normalized ones of the worked example.
        EXPECT_NEAR(m.dipole(0, 2 + i).dipoleC * w0 * r0, c[i], 1e-6) << i;
        if (i != 2) {
            EXPECT_NEAR(m.dipole(0, 2 + i).dipoleL * w0 / r0, l[i], 1e-6) << i;
        }
    }
    EXPECT_EQ(m.dipole(0, 4).dipoleTypeCode, dtShuntC);
    EXPECT_NEAR(m.dipole(0, 7).dipoleL, 2e-6 * 0.622346, 1e-12);
    EXPECT_NEAR(m.dipole(0, 8).dipoleR, r0 * 0.622346, 1e-4);
    // The source before the section keeps its 50 ohm, so only what follows the section is scaled.
    EXPECT_EQ(m.dipole(0, 1).dipoleR, r0);
    // The transform leaves the undo depth at 0.
    EXPECT_EQ(m.undoDepth, 0);
    EXPECT_EQ(prompt.requests.at(0).rows.at(0).caption, "coefficient =");
}

TEST_F(Nodal, CoefficientPromptAsksAgainFromOne) {
    prompt.replies.push_back(ScriptedPrompt::enter({"1"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"0.999"}));
    // An entry of 1 is refused without a warning, and the prompt comes back holding 1; the second
    // reply, 0.999, is the one returned.
    const auto k = getM(ctx);
    ASSERT_TRUE(k);
    EXPECT_DOUBLE_EQ(*k, 0.999);
    EXPECT_EQ(prompt.requests.size(), 2u);
    EXPECT_EQ(prompt.requests[1].rows[0].text, "1");
    EXPECT_TRUE(warnings().empty());
}

TEST_F(Nodal, NothingHappensOrIsRefusedWhereItCannotWork) {
    const auto original = m.dipoles[0];
    // Not an open shunt placeholder: no prompt.
    m.currentDipole = 2;
    nodaltransform(ctx);
    EXPECT_TRUE(prompt.requests.empty());
    // Cancelled, a coefficient of 0 or less, a junction next to the source.
    m.currentDipole = 4;
    prompt.replies.push_back(ScriptedPrompt::cancel());
    nodaltransform(ctx);
    prompt.replies.push_back(ScriptedPrompt::enter({"0"}));
    nodaltransform(ctx);
    prompt.replies.push_back(ScriptedPrompt::enter({"-0.5"}));
    nodaltransform(ctx);
    // An open shunt at 2 makes a junction right after the source. The tank is put back afterwards
    // so that the final comparison with the original record still holds.
    m.dipole(0, 2).dipoleTypeCode = dtShuntOpen;
    m.currentDipole = 2;
    prompt.replies.push_back(ScriptedPrompt::enter({"0.9"}));
    nodaltransform(ctx);
    m.dipole(0, 2).dipoleTypeCode = dtShuntTank;
    // A coefficient that makes an element negative (D < 0 below K = 0.62).
    m.currentDipole = 4;
    prompt.replies.push_back(ScriptedPrompt::enter({"0.3"}));
    nodaltransform(ctx);
    // These attempts raise four warnings in all, and no record of the filter changes.
    EXPECT_EQ(warnings().size(), 4u);
    EXPECT_EQ(m.dipoles[0], original);
}

// --- the value editor of one dipole ---

TEST_F(Nodal, ValueEditorOffersThePositiveValues) {
    m.dipole(0, 2).dipoleC = 100e-12;
    m.dipole(0, 2).dipoleL = 1e-6;
    m.dipole(0, 2).dipoleQ = 0;
    m.dipole(0, 2).dipoleK = 0.4;
    // The entries carry unit letters: 150p is read as 150e-12 and 2u as 2e-6.
    prompt.replies.push_back(ScriptedPrompt::enter({"150p", "2u"}));
    editDipoleValues(ctx, 2);
    const auto& rows = prompt.requests.at(0).rows;
    // Only C and L get a row: the zero Q and the coupling K are not offered, and K keeps its 0.4.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].caption, "C =");
    EXPECT_EQ(rows[1].caption, "L =");
    EXPECT_NEAR(m.dipole(0, 2).dipoleC, 150e-12, 1e-24);
    EXPECT_NEAR(m.dipole(0, 2).dipoleL, 2e-6, 1e-18);
    EXPECT_EQ(m.dipole(0, 2).dipoleK, 0.4);
    // The edit saves no undo state and leaves designSaved true.
    EXPECT_EQ(m.undoDepth, 0);
    EXPECT_TRUE(m.designSaved);

    const DipoleRecord open = m.dipole(0, 4);
    prompt.replies.push_back(ScriptedPrompt::enter({}));
    editDipoleValues(ctx, 4);
    // The open placeholder has no positive values, so the form has no rows and the record stays as
    // it was.
    EXPECT_TRUE(prompt.requests.at(1).rows.empty());
    EXPECT_EQ(m.dipole(0, 4), open);

    const DipoleRecord kept = m.dipole(0, 2);
    // A cancel keeps the record unchanged.
    prompt.replies.push_back(ScriptedPrompt::cancel());
    editDipoleValues(ctx, 2);
    EXPECT_EQ(m.dipole(0, 2), kept);
}

}  // namespace
}  // namespace filter
