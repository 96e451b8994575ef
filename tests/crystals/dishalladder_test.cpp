/*
 * Builds Butterworth ladders of the built-in 5.724 MHz crystal with the local `butterworth` helper
 * and checks them against worked figures: the dipole type code at every position, chosen
 * resistances and capacitances within a stated tolerance, and that each crystal record copies the
 * crystal set's values. Two further cases cover a band too wide for the crystal, which drives
 * capacitances negative, and equal couplings that bring a mesh exactly to its reference reactance.
 * Positions are 1-based through `at`, and a ladder of order N holds 2N+2 records.
 */
#include "crystals/dishalladder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "crystals/crprototypes.h"
#include "crystals/crystalset.h"

namespace filter {
namespace {

// Scales the picofarad figures of the tables to farads, so expectations and tolerances are in the
// ladder's own units.
constexpr double pF = 1e-12;
constexpr int k5724 = 2;  // the built-in "5.724MHz" crystal

// Picks which builder `build` calls, so one table can hold both sidebands.
enum class Side { Lower, Upper };

// A Butterworth ladder of the built-in 5.724 MHz crystal, r0v3 5.
DishalLadderSpec butterworth(int order, double bandwidth) {
    DishalLadderSpec s;
    s.order = order;
    s.bandwidth = bandwidth;
    s.r0v3 = 5;
    s.crystal = builtInCrystal(k5724);
    // The end loadings q1, qn and the couplings all come from the Butterworth g-values of this
    // order.
    const EndLoadings e = endLoadingsAndCouplings(butterworthGValues(order), order);
    s.q1 = e.q1;
    s.qn = e.qn;
    // Only coupling indices 1 to order-1 are filled (1 and 2 for order 3); index 0 keeps the value
    // of a default-built spec.
    for (int i = 1; i < order; ++i) s.coupling[static_cast<std::size_t>(i)] = e.couplings[i];
    return s;
}

DishalLadder build(Side side, const DishalLadderSpec& s) {
    return side == Side::Lower ? buildLowerSideband(s) : buildUpperSideband(s);
}

// The position is used directly as the index, so position 1 is element 1 of `l.at`; these tests
// never read element 0.
const DipoleRecord& at(const DishalLadder& l, int p) { return l.at[static_cast<std::size_t>(p)]; }

// One value of the ladder, to the digits given.
struct Value {
    int position;
    // A pointer to member lets one table mix dipoleR, dipoleC and dipoleCa checks.
    double DipoleRecord::*field;
    double expected;
    // Absolute, in the field's unit: half a unit in the last digit given, so 0.005 for 952.19 and
    // 5e-5 pF for 3.6435 pF.
    double tolerance;
};

struct WorkedCase {
    const char* name;
    Side side;
    int order;
    // Every position's code from 1 to count, so its length is 2*order+2: eight codes for N=3.
    std::vector<int> codes;
    std::vector<Value> values;
};

// The worked figures of the 5.724 MHz crystal at 2000 Hz, r0v3 5.
TEST(DishalLadder, WorkedFiguresOfTheBuiltInCrystal) {
    using D = DipoleRecord;
    const WorkedCase cases[] = {
        {"lower sideband N=3", Side::Lower, 3, {1, 38, 27, 33, 15, 33, 27, 31},
         {{1, &D::dipoleR, 952.19, 0.005}, {8, &D::dipoleR, 952.19, 0.005},
          {3, &D::dipoleC, 3.6435 * pF, 5e-5 * pF}, {5, &D::dipoleC, 3.6435 * pF, 5e-5 * pF},
          {7, &D::dipoleC, 3.6435 * pF, 5e-5 * pF},
          {4, &D::dipoleC, 41.296 * pF, 5e-4 * pF}, {6, &D::dipoleC, 41.296 * pF, 5e-4 * pF},
          {3, &D::dipoleCa, 41.296 * pF, 5e-4 * pF}, {7, &D::dipoleCa, 41.296 * pF, 5e-4 * pF}}},
        {"lower sideband N=4", Side::Lower, 4, {1, 38, 27, 33, 15, 33, 15, 33, 27, 31},
         {{1, &D::dipoleR, 1222.11, 0.005}, {10, &D::dipoleR, 1222.11, 0.005},
          {4, &D::dipoleC, 35.351 * pF, 5e-4 * pF}, {6, &D::dipoleC, 54.927 * pF, 5e-4 * pF},
          {8, &D::dipoleC, 35.351 * pF, 5e-4 * pF},
          {3, &D::dipoleCa, 54.927 * pF, 5e-4 * pF}, {9, &D::dipoleCa, 54.927 * pF, 5e-4 * pF},
          {3, &D::dipoleC, 3.7164 * pF, 5e-5 * pF}, {7, &D::dipoleC, 3.7164 * pF, 5e-5 * pF}}},
        {"lower sideband N=5", Side::Lower, 5, {1, 38, 27, 33, 15, 33, 27, 33, 15, 33, 27, 31},
         {{3, &D::dipoleCa, 48.461 * pF, 5e-4 * pF}, {7, &D::dipoleCa, 60.659 * pF, 5e-4 * pF},
          {11, &D::dipoleCa, 48.461 * pF, 5e-4 * pF}}},
        {"upper sideband N=2", Side::Upper, 2, {1, 45, 3, 45, 6, 31},
         {{1, &D::dipoleR, 17314.48, 0.005}, {6, &D::dipoleR, 17314.48, 0.005},
          {3, &D::dipoleC, 1.6059 * pF, 5e-5 * pF},
          {2, &D::dipoleC, 5.2494 * pF, 5e-5 * pF}, {4, &D::dipoleC, 5.2494 * pF, 5e-5 * pF}}},
        {"upper sideband N=3", Side::Upper, 3, {1, 45, 3, 45, 3, 45, 6, 31},
         {{1, &D::dipoleR, 12243.19, 0.005}, {8, &D::dipoleR, 12243.19, 0.005},
          {3, &D::dipoleC, 1.6059 * pF, 5e-5 * pF}, {5, &D::dipoleC, 1.6059 * pF, 5e-5 * pF},
          {2, &D::dipoleC, 5.2494 * pF, 5e-5 * pF}, {4, &D::dipoleC, 3.6435 * pF, 5e-5 * pF},
          {6, &D::dipoleC, 5.2494 * pF, 5e-5 * pF}}},
    };
    const CrystalValues crystal = builtInCrystal(k5724);
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DishalLadder l = build(c.side, butterworth(c.order, 2000));
        // ASSERT returns from the whole TEST body, so a wrong count also skips the cases after
        // this one.
        ASSERT_EQ(l.count, 2 * c.order + 2);
        std::vector<int> codes;
        for (int p = 1; p <= l.count; ++p) codes.push_back(at(l, p).dipoleTypeCode);
        EXPECT_EQ(codes, c.codes);
        // Compared exactly, so `r` must be the very value stored at position 1.
        EXPECT_EQ(l.r, at(l, 1).dipoleR);
        for (const Value& v : c.values)
            EXPECT_NEAR(at(l, v.position).*v.field, v.expected, v.tolerance) << "position " << v.position;
        // Every crystal is the crystal of the set.
        for (int p = 1; p <= l.count; ++p) {
            const DipoleRecord& d = at(l, p);
            const int code = d.dipoleTypeCode;
            // Only positions with codes 15, 27 or 45 are checked as crystals; every other position
            // is skipped.
            if (code != 15 && code != 27 && code != 45) continue;
            EXPECT_EQ(d.dipoleLs, crystal.ls);
            EXPECT_EQ(d.dipoleCs, crystal.cs);
            EXPECT_EQ(d.dipoleCp, crystal.cp);
            EXPECT_EQ(d.dipoleRs, crystal.rs);
            EXPECT_EQ(d.dipoleQx, crystal.q);
            // A code-15 crystal must carry no capacitor across it.
            if (code == 15) {
                EXPECT_EQ(d.dipoleCa, 0) << p;
            }
        }
        // None of the worked cases at 2000 Hz calls for a negative capacitor.
        EXPECT_FALSE(needsNegativeCrystalCapacitor(l));
    }
}

// 5000 Hz is too wide a band for this crystal: the upper sideband needs a
// negative capacitor across its first crystal, the lower sideband one
// across every crystal.
TEST(DishalLadder, TooWideABand) {
    const DishalLadder upper = buildUpperSideband(butterworth(3, 5000));
    EXPECT_TRUE(needsNegativeCrystalCapacitor(upper));
    // About -0.60 pF at position 2, within 0.005 pF.
    EXPECT_NEAR(at(upper, 2).dipoleC, -0.60 * pF, 0.005 * pF);

    const DishalLadder lower = buildLowerSideband(butterworth(3, 5000));
    // The lower sideband has negative capacitors at positions 3, 5 and 7, yet this check reports
    // none.
    EXPECT_FALSE(needsNegativeCrystalCapacitor(lower));  // only the upper sideband refuses
    for (int p : {3, 5, 7}) EXPECT_NEAR(at(lower, p).dipoleC, -1.2426 * pF, 5e-5 * pF) << p;
}

// A mesh whose coupling capacitors reach the reference reactance exactly
// needs no series capacitor: with equal couplings the middle crystal of
// five gets code 15 instead of a division by zero.
TEST(DishalLadder, MeshAtTheReferenceNeedsNoSeriesCapacitor) {
    DishalLadderSpec s = butterworth(5, 2000);
    // All four couplings are set to 0.6, replacing the Butterworth values.
    for (int i = 1; i < 5; ++i) s.coupling[static_cast<std::size_t>(i)] = 0.6;
    const DishalLadder l = buildLowerSideband(s);
    std::vector<int> crystals;
    // The crystals sit at the odd positions 2i+1: 3, 5, 7, 9 and 11.
    for (int i = 1; i <= 5; ++i) crystals.push_back(at(l, 2 * i + 1).dipoleTypeCode);
    EXPECT_EQ(crystals, (std::vector<int>{27, 15, 15, 15, 27}));
    EXPECT_EQ(at(l, 7).dipoleCa, 0);
    for (int p = 1; p <= l.count; ++p) {
        // Infinity or NaN here would be the sign of a zero divisor.
        EXPECT_TRUE(std::isfinite(at(l, p).dipoleC)) << p;
        EXPECT_TRUE(std::isfinite(at(l, p).dipoleCa)) << p;
    }
}

}  // namespace
}  // namespace filter
