// Placement of the elliptic prototype as dipoles: the four layouts and the
// bisection of odd ladders between unequal terminations.
#include <gtest/gtest.h>

#include "ellipticfixture.h"

namespace filter {
namespace {

using testing::EllipticBench;
using testing::EllipticSpec;

// Collects the type code at every position from 1 through count(), so each list includes both
// terminations as well as the elements between them.
std::vector<int> typeCodes(EllipticBench& b) {
    std::vector<int> codes;
    for (int p = 1; p <= b.count(); ++p) codes.push_back(b.at(p).dipoleTypeCode);
    return codes;
}

struct LayoutCase {
    int order;
    const char* configuration;
    double zout;  // with Zin = 50: 50 doubly, 5000 or 0.5 singly terminated
    std::vector<int> codes;
};

// Each case must match its whole code sequence, because the length also changes: order 6 gives
// eight codes as Pi and ten as T. Every list starts with 1 and ends with 31, and the first and
// last dipoles must carry the input and output impedances in ohms.
TEST(EllipticRealization, Layouts) {
    const LayoutCase cases[] = {
        {5, "Pi", 50, {1, 33, 5, 33, 5, 33, 6, 31}},
        {5, "T", 50, {1, 38, 2, 34, 2, 34, 2, 31}},
        {6, "Pi", 50, {1, 33, 5, 33, 5, 33, 2, 31}},
        {6, "T", 50, {1, 38, 2, 34, 2, 34, 2, 33, 6, 31}},
        {6, "SPPi", 5000, {1, 38, 2, 33, 5, 33, 5, 33, 6, 31}},  // from the load
        {6, "SPT", 0.5, {1, 33, 2, 34, 2, 34, 2, 31}},            // from the load
        {5, "T", 5000, {1, 38, 2, 34, 2, 34, 2, 31}},             // from the load
        {5, "SPPi", 5000, {1, 33, 5, 33, 5, 33, 6, 31}},          // from the source
        {1, "Pi", 50, {1, 33, 6, 31}},
        {1, "T", 50, {1, 38, 2, 31}},
        {2, "Pi", 50, {1, 33, 2, 31}},
        {2, "T", 50, {1, 38, 2, 33, 6, 31}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::string(c.configuration) + " N=" + std::to_string(c.order) + " Zout=" +
                     std::to_string(c.zout));
        EllipticBench b({.ap = 1, .as = 40, .ws = 2, .order = c.order, .zout = c.zout,
                         .configuration = c.configuration});
        ASSERT_FALSE(b.cancelled);
        // ellipticrealize runs after the bench's prototype design; it reads the element arrays
        // from state and writes the dipoles of slot 0.
        ellipticrealize(b.model, b.state);
        EXPECT_EQ(typeCodes(b), c.codes);
        EXPECT_EQ(b.at(1).dipoleR, b.spec().inputImpedance.toDouble());
        EXPECT_EQ(b.at(b.count()).dipoleR, b.spec().outputImpedance.toDouble());
    }
}

TEST(EllipticRealization, ElementValuesShuntFirstAndDual) {
    // Pi places C[i] as the capacitance at position i + 1, with an even index's L in the same
    // position, and position 7 gets no inductance. T uses the same arrays dually, so C values go
    // into L and L values into C.
    EllipticBench pi({.ap = 0.5, .as = 50, .ws = 1.5, .order = 5, .configuration = "Pi"});
    ellipticrealize(pi.model, pi.state);
    const auto& c = pi.state.ellipticC;
    const auto& l = pi.state.ellipticL;
    EXPECT_EQ(pi.at(2).dipoleC, c[1]);
    EXPECT_EQ(pi.at(3).dipoleC, c[2]);
    EXPECT_EQ(pi.at(3).dipoleL, l[2]);
    EXPECT_EQ(pi.at(6).dipoleC, c[5]);
    EXPECT_EQ(pi.at(7).dipoleL, 0);

    EllipticBench t({.ap = 0.5, .as = 50, .ws = 1.5, .order = 5, .configuration = "T"});
    ellipticrealize(t.model, t.state);
    EXPECT_EQ(t.at(3).dipoleL, c[1]);
    EXPECT_EQ(t.at(4).dipoleL, c[2]);  // shunt arm: L from C, C from L
    EXPECT_EQ(t.at(4).dipoleC, l[2]);
    EXPECT_EQ(t.at(7).dipoleL, c[5]);

    // From the load, element 1 stands next to the load.
    EllipticBench load({.ap = 0.5, .as = 50, .ws = 1.5, .order = 5, .zout = 0.5, .configuration = "Pi"});
    ASSERT_TRUE(load.state.ellipticFromLoad);
    ellipticrealize(load.model, load.state);
    EXPECT_EQ(load.at(2).dipoleC, load.state.ellipticC[5]);
    EXPECT_EQ(load.at(4).dipoleC, load.state.ellipticC[3]);
    EXPECT_EQ(load.at(6).dipoleC, load.state.ellipticC[1]);

    // Even orders: the final series inductor, or dually the final shunt C.
    EllipticBench e({.ap = 1, .as = 40, .ws = 1.2, .order = 6, .configuration = "T"});
    ellipticrealize(e.model, e.state);
    EXPECT_EQ(e.at(8).dipoleC, e.state.ellipticL[6]);
}

TEST(EllipticRealization, BisectionForUnequalTerminations) {
    // 50 and 80 ohms are under a 10:1 ratio, so the design stays doubly terminated and the odd
    // ladder is bisected. Positions 4 to 6 take the recomputed values below, each to 6e-7.
    // Position 2 keeps C1, position 7 is left without L or C, and the resistors keep 50 and 80
    // ohms.
    EllipticBench pi({.ap = 0.5, .as = 50, .ws = 1.5, .order = 5, .zin = 50, .zout = 80});
    ASSERT_FALSE(pi.cancelled);
    ellipticrealize(pi.model, pi.state);
    EXPECT_NEAR(pi.at(4).dipoleC, 1.711841, 6e-7);
    EXPECT_NEAR(pi.at(5).dipoleL, 1.410521, 6e-7);
    EXPECT_NEAR(pi.at(5).dipoleC, 0.292292, 6e-7);
    EXPECT_NEAR(pi.at(6).dipoleC, 0.835749, 6e-7);
    EXPECT_EQ(pi.at(2).dipoleC, pi.state.ellipticC[1]);  // the source half stays
    EXPECT_EQ(pi.at(7).dipoleL, 0);
    EXPECT_EQ(pi.at(7).dipoleC, 0);
    EXPECT_EQ(pi.at(1).dipoleR, 50);
    EXPECT_EQ(pi.at(8).dipoleR, 80);

    // In the T dual the recomputed values land in the inductances at positions 5 and 7 and in the
    // arm at position 6.
    EllipticBench t({.ap = 0.5, .as = 50, .ws = 1.5, .order = 5, .zin = 50, .zout = 80,
                     .configuration = "T"});
    ellipticrealize(t.model, t.state);
    EXPECT_NEAR(t.at(5).dipoleL, 2.738945, 6e-7);
    EXPECT_NEAR(t.at(6).dipoleL, 0.748267, 6e-7);
    EXPECT_NEAR(t.at(6).dipoleC, 0.550985, 6e-7);
    EXPECT_NEAR(t.at(7).dipoleL, 2.139517, 6e-7);
}

TEST(EllipticRealization, NoBisectionForEqualEvenOrSinglyTerminated) {
    // Equal 50/50 ends, an even order answered with BOTH, and a 10:1 or 1:10 load (singly
    // terminated) must all place the prototype values untouched. Every nonzero L or C between the
    // terminations must equal, bit for bit, some C[i] or L[i] with i in 1..order. seriesFirst and
    // fromLoad only label a failure.
    for (EllipticSpec s : {EllipticSpec{.order = 5}, EllipticSpec{.order = 5, .configuration = "T"},
                           EllipticSpec{.order = 4, .zout = 80, .termination = "BOTH"},
                           EllipticSpec{.order = 5, .zout = 500}, EllipticSpec{.order = 5, .zout = 5}}) {
        EllipticBench b(s);
        ASSERT_FALSE(b.cancelled);
        ellipticrealize(b.model, b.state);
        const bool seriesFirst = s.configuration == "T";
        const bool fromLoad = b.state.ellipticFromLoad;
        // every placed value is one of the prototype's, untouched
        for (int p = 2; p < b.count(); ++p) {
            const DipoleRecord& d = b.at(p);
            for (double v : {d.dipoleC, d.dipoleL}) {
                if (v == 0) continue;
                bool found = false;
                for (int i = 1; i <= s.order; ++i)
                    found = found || v == b.state.ellipticC[i] || v == b.state.ellipticL[i];
                EXPECT_TRUE(found) << "position " << p << " value " << v << " " << seriesFirst << fromLoad;
            }
        }
    }
}

}  // namespace
}  // namespace filter
