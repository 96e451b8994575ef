// Opening and closing two ladder positions and scaling the impedance from a
// position to the load: every field travels with its record, and nothing
// moves without room.
#include "editing/recordmoves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "designs.h"
#include "support/ladder.h"

namespace filter {
namespace {

// A record whose every field tells the position it was made for.
DipoleRecord distinct(int p) {
    // Field k of position p holds 100·p + k. For example, position 3 has type code 3, R 301, C 302
    // and coil turns 309, so any field copied from the wrong record or slot shows at once.
    DipoleRecord d;
    const double b = 100.0 * p;
    d.dipoleTypeCode = static_cast<int16_t>(p);
    d.dipoleR = b + 1;
    d.dipoleC = b + 2;
    d.dipoleCa = b + 3;
    d.dipoleL = b + 4;
    d.dipoleQ = b + 5;
    d.dipoleK = b + 6;
    d.coilForm = "T50-" + std::to_string(p);
    d.coilDiameter = b + 7;
    d.coilAwg = b + 8;
    d.coilTurns = b + 9;
    d.coilLength = b + 10;
    d.dipoleLa = b + 11;
    d.dipoleQa = b + 12;
    d.dipoleSpare = b + 13;
    d.coilFormA = "air-" + std::to_string(p);
    d.coilDiameterA = b + 14;
    d.coilAwgA = b + 15;
    d.coilTurnsA = b + 16;
    d.coilLengthA = b + 17;
    d.dipoleLs = b + 18;
    d.dipoleCs = b + 19;
    d.dipoleCp = b + 20;
    d.dipoleRs = b + 21;
    d.dipoleQx = b + 22;
    return d;
}

CircuitModel ladderOf(int count) {
    CircuitModel m;
    // Every position up to kMaxPositions is filled, past the count too, so a move that reads or
    // writes beyond the load is caught.
    for (int p = 1; p <= kMaxPositions; ++p) m.dipole(0, p) = distinct(p);
    setDipoleCount(m, count);
    return m;
}

struct ShiftCase {
    const char* name;
    bool right;
    // x is the position passed to the shift.
    int count, x;
    bool done;                // false: no room, nothing changes
    int newCount;
    std::vector<int> origin;  // which record stands at positions 1, 2, ... afterwards
};

class Shift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(Shift, MovesWholeRecords) {
    const ShiftCase& c = GetParam();
    CircuitModel m = ladderOf(c.count);
    bool done = true;
    // shiftleft2 returns nothing, so done stays true in the left cases.
    if (c.right)
        done = shiftright2(m, c.x);
    else
        shiftleft2(m, c.x);
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(m.count(0), c.newCount);
    for (std::size_t i = 0; i < c.origin.size(); ++i) {
        const int p = static_cast<int>(i) + 1;
        DipoleRecord expected = distinct(c.origin[i]);
        EXPECT_EQ(m.dipole(0, p), expected) << "position " << p;
    }
    // A left shift clears the old last position to type code 0.
    if (!c.right) {
        EXPECT_EQ(m.dipole(0, c.count).dipoleTypeCode, 0);
    }
}

// The range includes both ends.
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}
std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// RightInside moves records 4..8 up to 6..10. RightBehindTheLoad has x past the count, so no
// record moves, but the count still grows to 10. Counts of 31 and 32 have no room for two more, so
// they are refused and stay unchanged. LeftInside drops positions 4 and 5, so records 6..10 come
// down to 4..8.
INSTANTIATE_TEST_SUITE_P(
    RecordMoves, Shift,
    ::testing::Values(
        // Positions 4 and 5 keep their old records until the caller writes them.
        ShiftCase{"RightInside", true, 8, 4, true, 10, join(range(1, 5), range(4, 8))},
        ShiftCase{"RightBehindTheLoad", true, 8, 9, true, 10, range(1, 10)},
        ShiftCase{"RightToFull", true, 30, 2, true, 32, join(range(1, 3), range(2, 30))},
        ShiftCase{"RightNoRoom31", true, 31, 2, false, 31, range(1, 31)},
        ShiftCase{"RightNoRoom32", true, 32, 2, false, 32, range(1, 32)},
        ShiftCase{"LeftInside", false, 10, 4, true, 8, join(range(1, 3), range(6, 10))},
        ShiftCase{"LeftFromFull", false, 32, 4, true, 30, join(range(1, 3), range(6, 32))}),
    [](const ::testing::TestParamInfo<ShiftCase>& i) { return std::string(i.param.name); });

TEST(TransformDipole, ScalesImpedanceFromThePositionToTheLoad) {
    CircuitModel m = ladderOf(8);
    const CircuitModel before = m;
    // With ratio 2 from position 3, R, L and La double and C and Ca halve at positions 3 to 8, so
    // every impedance there doubles. Positions 1 and 2, and every other field, stay as they were.
    ASSERT_TRUE(transformdipole(m, 3, 2));
    for (int p = 1; p <= 8; ++p) {
        const DipoleRecord& a = before.dipole(0, p);
        DipoleRecord expected = a;
        if (p >= 3) {
            expected.dipoleR = 2 * a.dipoleR;
            expected.dipoleL = 2 * a.dipoleL;
            expected.dipoleLa = 2 * a.dipoleLa;
            expected.dipoleC = a.dipoleC / 2;
            expected.dipoleCa = a.dipoleCa / 2;
        }
        EXPECT_EQ(m.dipole(0, p), expected) << "position " << p;
    }
    EXPECT_EQ(m.dipole(0, 9), before.dipole(0, 9));  // beyond the load
}

TEST(TransformDipole, RefusesARatioThatIsNoPositiveNumber) {
    // Zero, negative, NaN and infinite ratios each return false, with every record kept.
    for (double y : {0.0, -2.0, std::nan(""), double(INFINITY)}) {
        CircuitModel m = ladderOf(8);
        const CircuitModel before = m;
        EXPECT_FALSE(transformdipole(m, 1, y)) << y;
        EXPECT_EQ(m.dipoles[0], before.dipoles[0]) << y;
    }
}

// Scaling the whole ladder, source included, by k leaves its transducer
// gain and multiplies its input impedance by k, exactly for ideal elements.
TEST(TransformDipole, ScalingTheWholeLadderKeepsItsGain) {
    // Both a low-pass and a band-pass design are checked, over three decades around the design
    // frequency.
    for (ResponseKind kind : {rkLowPass, rkBandPass}) {
        CircuitModel m;
        testing::designButterworth(m, kind, 5);
        const CircuitModel before = m;
        const double k = 3.7;
        ASSERT_TRUE(transformdipole(m, 1, k));
        for (double w : testing::threeDecades(testing::kDesignW0)) {
            EXPECT_NEAR(testing::transducerGain(m, 0, w) / testing::transducerGain(before, 0, w), 1, 1e-9)
                << kind << " " << w;
            const std::complex<double> ratio =
                testing::inputImpedance(m, 0, w) / testing::inputImpedance(before, 0, w);
            EXPECT_LT(std::abs(ratio - k) / k, 1e-9) << kind << " " << w;
        }
    }
}

}  // namespace
}  // namespace filter
