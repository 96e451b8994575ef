// The equivalent-circuit reworks keep the two-port: the transducer gain and
// the input impedance of the ladder before and after agree by the
// ideal-element evaluator to rounding and by the program's own sweeps
// to rounding as well.  Closed forms of the
// Norton, tapped-coil and transformer reworks are checked on their own.
#include "editing/equivalents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <complex>
#include <functional>
#include <optional>
#include <vector>

#include "designs.h"
#include "editing/recordmoves.h"
#include "support/idealspice.h"
#include "support/ladder.h"

namespace filter {
namespace {

using testing::Complex;

// Angular frequency that threeDecades spreads the comparison frequencies from, and the single
// frequency used by the one-point impedance and loss checks below.
constexpr double kW0 = testing::kDesignW0;
// The minimum losses the program's sweeps give lossless parts do not show,
// so an equivalent agrees there to rounding.
constexpr double kSweepTolerance = 1e-6;
// Where coils have a finite Q: the sweeps carry a coil's loss in parallel
// inside a tank (1 / (w L Q)) and in series on its own (w L / Q), which are
// the same loss only to 1/Q^2 (1.6e-4 at Q 80), so splitting a tank moves
// the lossy response by a few times that.
constexpr double kSweptLossModelTolerance = 1e-3;

// Builds a record of the given type code that fills only L, C, La and Ca. The defaults are all
// nonzero, so any type finds values for the fields it uses; R, Q and K keep DipoleRecord's own
// defaults. For example, element(33, 0, 120e-12) has L 0, C 120 pF, La 0.47 uH and Ca 82 pF.
DipoleRecord element(int code, double l = 1e-6, double c = 250e-12, double la = 0.47e-6,
                     double ca = 82e-12) {
    DipoleRecord d;
    // The record stores the code as int16_t; every code used in these tests fits.
    d.dipoleTypeCode = static_cast<int16_t>(code);
    d.dipoleL = l;
    d.dipoleC = c;
    d.dipoleLa = la;
    d.dipoleCa = ca;
    return d;
}
// A source or load record: only the type code and R are set, and every reactive field keeps its
// default.
DipoleRecord resistor(int code, double r) {
    DipoleRecord d;
    d.dipoleTypeCode = static_cast<int16_t>(code);
    d.dipoleR = r;
    return d;
}

// Puts the records at positions 1 to n of filter slot 0 and makes slot 0 both the current and the
// last filter. Position i+1 takes dipoles[i] because positions count from 1.
CircuitModel ladder(const std::vector<DipoleRecord>& dipoles) {
    CircuitModel m;
    m.currentFilter = 0;
    m.lastFilterIndex = 0;
    for (std::size_t i = 0; i < dipoles.size(); ++i) m.dipole(0, static_cast<int>(i) + 1) = dipoles[i];
    // The count is kept apart from the records, so it is set to match the positions just written.
    m.spec[0].dipoleCount = Variant::int16(static_cast<int>(dipoles.size()));
    // Set to 50 to match the 50 ohm source most ladders here start with; transformerShuntCoil
    // rewrites it (see ShuntCoilFigures, where 50 to 25 leaves 25).
    m.spec[0].designImpedance = 50;
    return m;
}

// Gain and input impedance agree, by the ideal evaluator within `ideal` at
// frequencies over three decades, and by the program's sweeps within
// `swept` (when given) where the gain is above -60 dB.
void expectSameTwoPort(const CircuitModel& before, const CircuitModel& after, double ideal = 1e-9,
                       std::optional<double> swept = kSweepTolerance) {
    // Both checks run at every frequency threeDecades returns, so an equivalent that matches only
    // near kW0 still fails.
    for (double w : testing::threeDecades(kW0)) {
        const double g0 = testing::transducerGain(before, 0, w);
        const double g1 = testing::transducerGain(after, 0, w);
        // Compared as a ratio, so the tolerance is relative even where the gain is tiny in the
        // stopband.
        EXPECT_NEAR(g1 / g0, 1, ideal) << "gain at w " << w;
        const Complex z0 = testing::inputImpedance(before, 0, w);
        const Complex z1 = testing::inputImpedance(after, 0, w);
        // The input impedance is complex, so its relative error is the modulus of z1/z0 - 1, which
        // covers phase as well as magnitude.
        EXPECT_LT(std::abs(z1 / z0 - 1.0), ideal) << "Zin at w " << w;
        // The sweep comparison is skipped when no tolerance is given or when the gain is below -60
        // dB. The gain is a power ratio, hence 10 log10: g0 = 1e-7 gives -70 dB and is skipped.
        if (!swept || 10 * std::log10(g0) < -60) continue;
        // The sweeps are given copies, so the const inputs are never handed to sweepResponse.
        CircuitModel a = before, b = after;
        const auto ra = testing::sweepResponse(a, w), rb = testing::sweepResponse(b, w);
        // Same relative form as the ideal checks, but with the looser swept tolerance, because the
        // sweeps add their own small losses.
        EXPECT_NEAR(rb.gain / ra.gain, 1, *swept) << "swept gain at w " << w;
        EXPECT_LT(std::abs(rb.zin / ra.zin - 1.0), *swept) << "swept Zin at w " << w;
    }
}

// ------------------------------------------------------------ Group, Ungroup

// The series pair left, 38, right between shunt capacitors, or the shunt
// pair left, 6, right after the source; the placeholder at position 4 or 3.
CircuitModel pairLadder(const DipoleRecord& left, const DipoleRecord& right, bool series) {
    // Positions: 1 source, 2 shunt C, 3 left, 4 the 38 placeholder, 5 right, 6 shunt C, 7 coil, 8
    // load. Grouping at 4 merges positions 3 to 5.
    if (series)
        return ladder({resistor(1, 50), element(33, 0, 120e-12), left, element(38, 0, 0, 0, 0), right,
                       element(33, 0, 150e-12), element(2, 0.3e-6), resistor(31, 75)});
    // Positions: 1 source, 2 left, 3 the 6 placeholder, 4 right, 5 series coil, 6 load. Grouping
    // at 3 merges positions 2 to 4.
    return ladder({resistor(1, 50), left, element(6, 0, 0, 0, 0), right, element(2, 0.4e-6),
                   resistor(31, 75)});
}

// A pair's left and right type codes and the compound code groupAt must write in their place. The
// refusal list fills compound with 0 and never reads it.
struct PairCase {
    int left, right, compound;
};

// The order of the pair matters to the table only where the compound differs: 2 then 5 and 5 then
// 2 both give 21, while 3 then 20 is listed without 20 then 3.
const PairCase kSeriesPairs[] = {
    {2, 2, 2}, {2, 3, 4}, {2, 4, 4}, {2, 5, 21}, {2, 9, 23}, {3, 2, 4}, {3, 3, 3},
    {3, 4, 4}, {3, 20, 22}, {4, 2, 4}, {4, 3, 4}, {4, 4, 4}, {4, 5, 19}, {5, 2, 21},
    {5, 4, 19}, {5, 5, 18}, {6, 2, 2}, {6, 3, 3}, {6, 4, 4}, {6, 5, 5}, {9, 2, 23},
    {20, 3, 22},
};
// Shunt pairs, all codes above 30, checked in the six-position shunt ladder.
const PairCase kShuntPairs[] = {
    {32, 32, 32}, {32, 33, 35}, {32, 34, 50}, {33, 32, 35}, {33, 33, 33}, {33, 34, 39},
    {33, 50, 43}, {33, 51, 42}, {34, 32, 50}, {34, 33, 39}, {34, 34, 47}, {50, 33, 43},
    {51, 33, 42},
};

TEST(Group, EveryPairKeepsTheTwoPort) {
    for (bool series : {true, false}) {
        // Each array is copied into a vector because both branches of the conditional must have
        // one type.
        for (const PairCase& c : series ? std::vector<PairCase>(std::begin(kSeriesPairs), std::end(kSeriesPairs))
                                        : std::vector<PairCase>(std::begin(kShuntPairs), std::end(kShuntPairs))) {
            SCOPED_TRACE(::testing::Message() << c.left << " beside " << c.right);
            // The two sides get different values, so a compound that mixed up which part came from
            // which side would change the two-port.
            const CircuitModel before =
                pairLadder(element(c.left, 1.2e-6, 180e-12, 0.8e-6, 68e-12),
                           element(c.right, 0.9e-6, 270e-12, 0.56e-6, 100e-12), series);
            CircuitModel after = before;
            // The placeholder's position: groupAt is given the placeholder and merges it with both
            // neighbours.
            const int p = series ? 4 : 3;
            ASSERT_TRUE(groupAt(after, p));
            // Three records become one, so the count drops by two.
            EXPECT_EQ(after.count(0), before.count(0) - 2);
            // The compound takes the left neighbour's position.
            EXPECT_EQ(after.dipole(0, p - 1).dipoleTypeCode, c.compound);
            // The records after the pair shift down by two, so the load must still be the last
            // record.
            EXPECT_EQ(after.dipole(0, after.count(0)), before.dipole(0, before.count(0)));
            expectSameTwoPort(before, after);
        }
    }
}

TEST(Group, RefusesPairsWithoutACompound) {
    const PairCase refused[] = {{1, 2, 0}, {2, 6, 0}, {2, 7, 0}, {11, 2, 0}, {21, 2, 0}, {35, 32, 0},
                                {32, 35, 0}, {31, 33, 0}};
    for (const PairCase& c : refused) {
        // Codes below 30 are put in the series ladder and the others in the shunt one, as
        // throughout this file.
        const bool series = c.left < 30;
        CircuitModel m = pairLadder(element(c.left), element(c.right), series);
        const CircuitModel before = m;
        EXPECT_FALSE(groupAt(m, series ? 4 : 3)) << c.left << " " << c.right;
        // The whole record array is compared, so a refusal must leave every position as it was,
        // not only the count.
        EXPECT_EQ(m.dipoles, before.dipoles);
    }
    // A 38 at position 2, between the source and a series dipole.
    CircuitModel m = ladder({resistor(1, 50), element(38), element(2), element(33), resistor(31, 50)});
    // Here the placeholder's left neighbour is the source resistor, which no compound takes in.
    EXPECT_FALSE(groupAt(m, 2));
}

TEST(Group, MergedValuesThatVanishAreRefused) {
    // Two series capacitors or two shunt coils that sum to nothing, or a
    // zero with a nonzero one (a series capacitor of 0 farad).
    const struct {
        int code;
        double a, b;
        bool series;
    } cases[] = {{3, 0, 0, true}, {3, 0, 10e-12, true}, {3, 10e-12, -10e-12, true},
                 {32, 0, 0, false}, {32, 1e-6, -1e-6, false}, {33, 0, 0, false},
                 {2, 0, 0, true}};
    for (const auto& c : cases) {
        // Both L and C are given the case values, so whichever field the code uses carries the
        // zero, the cancelling pair or the zero beside a nonzero value.
        DipoleRecord a = element(c.code), b = element(c.code);
        a.dipoleC = c.a, b.dipoleC = c.b;
        a.dipoleL = c.a, b.dipoleL = c.b;
        // groupPair returns an optional; an empty result is the refusal.
        EXPECT_FALSE(groupPair(a, b, c.series)) << c.code << " " << c.a << " " << c.b;
    }
}

TEST(Group, Figures) {
    // 1 uH and 2 uH in series; 100 pF and 50 pF in parallel; 100 pF and 100 pF in series.
    auto l = groupPair(element(2, 1e-6), element(2, 2e-6), true);
    // Figures: 1 + 2 uH gives 3 uH; parallel capacitors add, 100 + 50 pF = 150 pF; series
    // capacitors give 100*100 / (100+100) = 50 pF.
    ASSERT_TRUE(l);
    EXPECT_EQ(l->dipoleTypeCode, 2);
    EXPECT_NEAR(l->dipoleL, 3e-6, 1e-20);
    auto c = groupPair(element(33, 0, 100e-12), element(33, 0, 50e-12), false);
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->dipoleC, 150e-12, 1e-24);
    auto s = groupPair(element(3, 0, 100e-12), element(3, 0, 100e-12), true);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->dipoleC, 50e-12, 1e-24);
    // A coil left of a series tank: 21 with the coil as La.
    auto t = groupPair(element(2, 1e-6), element(5, 2e-6, 30e-12), true);
    // The tank keeps its own L and C, and the lone coil becomes La of the compound.
    ASSERT_TRUE(t);
    EXPECT_EQ(t->dipoleTypeCode, 21);
    EXPECT_EQ(t->dipoleLa, 1e-6);
    EXPECT_EQ(t->dipoleL, 2e-6);
    EXPECT_EQ(t->dipoleC, 30e-12);
}

struct QCase {
    int left, right;
};

// Each coil keeps its own Q where it goes: the lossy response stays.
TEST(Group, CoilsKeepTheirQ) {
    const QCase cases[] = {{2, 5}, {4, 5}, {5, 2}, {2, 9}, {33, 34}, {34, 32}, {32, 34}};
    for (const QCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << " beside " << c.right);
        DipoleRecord a = element(c.left, 1.2e-6, 180e-12, 0.8e-6, 68e-12);
        DipoleRecord b = element(c.right, 0.9e-6, 270e-12, 0.56e-6, 100e-12);
        // All four coils get a different Q, so a coil that took another coil's Q on its way into
        // the compound would change the lossy response.
        a.dipoleQ = 80;
        a.dipoleQa = 60;
        b.dipoleQ = 150;
        b.dipoleQa = 120;
        const bool series = c.left < 30;
        const CircuitModel before = pairLadder(a, b, series);
        CircuitModel after = before;
        ASSERT_TRUE(groupAt(after, series ? 4 : 3));
        // Only the ideal evaluator is asked. The sweeps model a coil's loss differently inside a
        // tank and on its own, which differ by the order of 1/Q^2 (see kSweptLossModelTolerance).
        expectSameTwoPort(before, after, 1e-9, std::nullopt);
    }
}

TEST(Ungroup, EveryCompoundBothWaysKeepsTheTwoPortAndGroupsBack) {
    // The compounds ungroupCompound splits; FiguresAndRefusals checks that the plain codes are
    // refused.
    const int compounds[] = {4, 18, 19, 21, 22, 23, 35, 39, 42, 43, 47, 50};
    for (int code : compounds) {
        for (bool leftToRight : {true, false}) {
            SCOPED_TRACE(::testing::Message() << code << (leftToRight ? " left to right" : " right to left"));
            DipoleRecord d = element(code, 1.2e-6, 180e-12, 0.8e-6, 68e-12);
            // Q and Qa differ, so the test shows whether each coil's Q goes with it to its part.
            d.dipoleQ = 80;
            d.dipoleQa = 150;
            const bool series = code < 30;
            // The compound at 3 (series) or 2 (shunt).
            const CircuitModel before =
                series ? ladder({resistor(1, 50), element(33, 0, 120e-12), d, element(33, 0, 150e-12),
                                 element(2, 0.3e-6), resistor(31, 75)})
                       : ladder({resistor(1, 50), d, element(2, 0.4e-6), resistor(31, 75)});
            // The compound's position, where ungroupAt leaves the first part.
            const int p = series ? 3 : 2;
            CircuitModel after = before;
            ASSERT_TRUE(ungroupAt(after, p, leftToRight));
            // One compound becomes two parts with a placeholder between them, so the count rises
            // by two.
            EXPECT_EQ(after.count(0), before.count(0) + 2);
            // The placeholder is a null of the other arm: a shunt open between series parts, a
            // series short between shunt parts.
            EXPECT_EQ(after.dipole(0, p + 1).dipoleTypeCode, series ? dtShuntOpen : dtSeriesShort);
            // Finite Q included: every coil keeps its Q.
            expectSameTwoPort(before, after, 1e-9, kSweptLossModelTolerance);

            CircuitModel back = after;
            // Grouping at the placeholder merges the three records back into one at position p.
            ASSERT_TRUE(groupAt(back, p + 1));
            const DipoleRecord& g = back.dipole(0, p);
            // 18 and 47 come back with the two tanks or arms exchanged.
            if (!leftToRight && (code == 18 || code == 47)) {
                EXPECT_EQ(g.dipoleTypeCode, code);
                // Only the impedance magnitude at kW0 is compared, because with the parts
                // exchanged the field values no longer line up one to one.
                EXPECT_NEAR(std::abs(testing::networkImpedance(g, kW0) / testing::networkImpedance(d, kW0)), 1,
                            1e-12);
            } else {
                EXPECT_EQ(g.dipoleTypeCode, d.dipoleTypeCode);
                EXPECT_EQ(g.dipoleL, d.dipoleL);
                EXPECT_EQ(g.dipoleC, d.dipoleC);
                // For 4 and 35 only L and C are compared; La and Ca are not checked after the
                // round trip.
                if (code != 4 && code != 35) {
                    EXPECT_EQ(g.dipoleLa, d.dipoleLa);
                    EXPECT_EQ(g.dipoleCa, d.dipoleCa);
                }
            }
            // The regrouped ladder is checked against the original with the ideal evaluator alone,
            // so finite Q is included without the sweeps' loss-model difference.
            expectSameTwoPort(before, back, 1e-9, std::nullopt);
        }
    }
}

TEST(Ungroup, FiguresAndRefusals) {
    // 39 left to right: a 33 with Ca, a 6, a 34 with L and C.
    const auto parts = ungroupCompound(element(39, 1e-6, 200e-12, 0, 50e-12), true);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->first.dipoleTypeCode, 33);
    EXPECT_EQ(parts->first.dipoleC, 50e-12);
    EXPECT_EQ(parts->placeholderCode, 6);
    EXPECT_EQ(parts->second.dipoleTypeCode, 34);
    EXPECT_EQ(parts->second.dipoleL, 1e-6);
    EXPECT_EQ(parts->second.dipoleC, 200e-12);
    // 50 right to left: a 34 with L and C, a 6, a 32 with the former La.
    const auto r = ungroupCompound(element(50, 1e-6, 200e-12, 3e-6), false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first.dipoleTypeCode, 34);
    EXPECT_EQ(r->second.dipoleTypeCode, 32);
    EXPECT_EQ(r->second.dipoleL, 3e-6);
    // The plain parts and the 9 and 20 configurations have nothing to split.
    for (int code : {2, 3, 5, 9, 20, 33, 34}) EXPECT_FALSE(ungroupCompound(element(code), true)) << code;

    // A full ladder has no room: nothing changes.
    std::vector<DipoleRecord> full{resistor(1, 50)};
    for (int p = 2; p < 32; ++p) full.push_back(p % 2 ? element(2) : element(35));
    full.push_back(resistor(31, 50));
    CircuitModel m = ladder(full);
    const CircuitModel before = m;
    // Position 4 holds a 35 (even). Ungrouping needs two more positions than a full ladder has.
    EXPECT_FALSE(ungroupAt(m, 4, true));
    EXPECT_EQ(m.dipoles, before.dipoles);
    EXPECT_EQ(m.count(0), 32);
}

// ---------------------------------------------------------- Transform Dipole

const int kFamilyCodes[] = {9, 10, 12, 13, 17, 18, 19, 20, 21, 22, 23, 24};

TEST(TransformDipole, EveryStepKeepsTheImpedanceSeriesAndShunt) {
    // Each family code is tried in the series arm and, 30 higher, in the shunt arm.
    for (int series : kFamilyCodes) {
        for (int code : {series, series + 30}) {
            SCOPED_TRACE(code);
            // Q, Qa and K are given values so the step can be seen to carry them unchanged.
            DipoleRecord d = element(code, 1.2e-6, 180e-12, 0.8e-6, 68e-12);
            d.dipoleQ = 80;
            d.dipoleQa = 120;
            d.dipoleK = 0.3;
            const auto next = nextConfiguration(d);
            ASSERT_TRUE(next);
            // A step may change the configuration but never move the dipole to the other arm.
            EXPECT_EQ(next->dipoleTypeCode > 30, code > 30) << "stays in its arm";
            EXPECT_EQ(next->dipoleQ, 80);
            EXPECT_EQ(next->dipoleQa, 120);
            EXPECT_EQ(next->dipoleK, 0.3);
            DipoleRecord lossless = d, nextLossless = *next;
            // The impedance comparison uses lossless copies, because a new configuration is only
            // equivalent for ideal elements.
            lossless.dipoleQ = lossless.dipoleQa = nextLossless.dipoleQ = nextLossless.dipoleQa = 0;
            for (double w : testing::threeDecades(kW0)) {
                const Complex a = testing::networkImpedance(lossless, w);
                const Complex b = testing::networkImpedance(nextLossless, w);
                EXPECT_LT(std::abs(b / a - 1.0), 1e-9) << w;
            }
            // In a ladder, by the program's sweeps too.
            const CircuitModel before =
                code < 30 ? ladder({resistor(1, 50), element(33, 0, 120e-12), lossless,
                                    element(33, 0, 150e-12), element(2, 0.3e-6), resistor(31, 75)})
                          : ladder({resistor(1, 50), lossless, element(2, 0.4e-6), resistor(31, 75)});
            CircuitModel after = before;
            // Only the stepped dipole is swapped, so any difference in the two-port comes from the
            // step.
            after.dipole(0, code < 30 ? 3 : 2) = nextLossless;
            expectSameTwoPort(before, after);
        }
    }
}

TEST(TransformDipole, StepsFollowTheFamilies) {
    const struct {
        int from, to;
    } steps[] = {{9, 10}, {10, 9}, {20, 21}, {21, 20}, {12, 13}, {13, 18}, {18, 24}, {24, 12},
                 {17, 19}, {19, 22}, {22, 23}, {23, 17}, {42, 43}, {53, 47}};
    for (const auto& s : steps) {
        const auto next = nextConfiguration(element(s.from));
        ASSERT_TRUE(next) << s.from;
        EXPECT_EQ(next->dipoleTypeCode, s.to) << s.from;
    }
    // Codes with no other configuration are refused with an empty optional.
    for (int code : {2, 4, 5, 11, 14, 35, 41, 44, 55}) EXPECT_FALSE(nextConfiguration(element(code))) << code;
}

TEST(TransformDipole, RoundTripsRestoreTypeAndValues) {
    for (int start : kFamilyCodes) {
        for (int code : {start, start + 30}) {
            const DipoleRecord d = element(code, 1.2e-6, 180e-12, 0.8e-6, 68e-12);
            // Two-member families close after two steps, the four-member cycles after four.
            const bool pair = start == 9 || start == 10 || start == 20 || start == 21;
            DipoleRecord r = d;
            for (int i = 0; i < (pair ? 2 : 4); ++i) {
                const auto n = nextConfiguration(r);
                ASSERT_TRUE(n) << code << " step " << i;
                r = *n;
            }
            EXPECT_EQ(r.dipoleTypeCode, code);
            // From 17 and 18 the two arms may come back exchanged.
            if (start == 17 || start == 18 || start == 47 || start == 48) {
                // Compared by impedance at three frequencies, because the record's fields may come
                // back with the arms exchanged.
                for (double w : {0.3 * kW0, kW0, 3 * kW0})
                    EXPECT_LT(std::abs(testing::networkImpedance(r, w) / testing::networkImpedance(d, w) - 1.0), 1e-9);
                continue;
            }
            // Ratios to 1e-9, because each step divides and multiplies values, so rounding builds
            // up.
            EXPECT_NEAR(r.dipoleL / d.dipoleL, 1, 1e-9) << code;
            EXPECT_NEAR(r.dipoleC / d.dipoleC, 1, 1e-9) << code;
            EXPECT_NEAR(r.dipoleLa / d.dipoleLa, 1, 1e-9) << code;
            EXPECT_NEAR(r.dipoleCa / d.dipoleCa, 1, 1e-9) << code;
        }
    }
}

TEST(TransformDipole, PairAFigure) {
    const auto t = nextConfiguration(element(9, 1e-6, 100e-12, 0, 100e-12));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->dipoleTypeCode, 10);
    // From 9 to 10 the coil becomes a quarter (1 to 0.25 uH) and both capacitors double (100 to
    // 200 pF); the step back restores the inputs.
    EXPECT_NEAR(t->dipoleL, 0.25e-6, 1e-21);
    EXPECT_NEAR(t->dipoleC, 200e-12, 1e-25);
    EXPECT_NEAR(t->dipoleCa, 200e-12, 1e-25);
    const auto back = nextConfiguration(*t);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dipoleTypeCode, 9);
    EXPECT_NEAR(back->dipoleL, 1e-6, 1e-21);
    EXPECT_NEAR(back->dipoleC, 100e-12, 1e-25);
    EXPECT_NEAR(back->dipoleCa, 100e-12, 1e-25);
}

TEST(TransformDipole, NoEquivalentIsRefused) {
    // A zero or negative element, or the two arms of 17 / 18 tuned alike.
    for (int code : kFamilyCodes) {
        DipoleRecord z = element(code);
        // A zero capacitance in each family, then a negative coil: both are refused.
        z.dipoleC = 0;
        EXPECT_FALSE(nextConfiguration(z)) << code;
        DipoleRecord n = element(code);
        n.dipoleL = -1e-6;
        EXPECT_FALSE(nextConfiguration(n)) << code;
    }
    for (int code : {17, 18, 47, 48}) {
        // Both arms resonate alike: 1 uH * 100 pF = 2 uH * 50 pF = 1e-16, so there is no distinct
        // second configuration.
        const DipoleRecord tuned = element(code, 1e-6, 100e-12, 2e-6, 50e-12);
        EXPECT_FALSE(nextConfiguration(tuned)) << code;
    }
}

// ------------------------------------------------------- termination re-match

TEST(Rematch, InputAndOutputFigures) {
    // Positions: 1 source 50 ohm, 2 shunt tank 1 uH / 250 pF, 3 series 4 with 5 uH / 50 pF, 4
    // shunt tank as 2, 5 series short, 6 load 50 ohm.
    CircuitModel m = ladder({resistor(1, 50), element(35, 1e-6, 250e-12), element(4, 5e-6, 50e-12),
                             element(35, 1e-6, 250e-12), element(6), resistor(31, 50)});
    const CircuitModel before = m;
    // New source 12.5 ohm with the coil kept at 1 uH. Ca and C of 500 pF each in series give
    // 500*500 / 1000 = 250 pF, the tank's former capacitance.
    ASSERT_TRUE(rematchInput(m, 12.5, 1e-6));
    EXPECT_EQ(m.dipole(0, 2).dipoleTypeCode, dtShuntCapTapInput);
    EXPECT_NEAR(m.dipole(0, 2).dipoleCa, 500e-12, 1e-24);
    EXPECT_NEAR(m.dipole(0, 2).dipoleC, 500e-12, 1e-24);
    EXPECT_EQ(m.dipole(0, 1).dipoleR, 12.5);
    // With the coil unchanged, nothing right of the tapped tank is touched.
    for (int p = 3; p <= 6; ++p) EXPECT_EQ(m.dipole(0, p), before.dipole(0, p));

    // The tank at 4, just before the short and the load, is tapped in the same way, and the load
    // becomes 12.5 ohm.
    ASSERT_TRUE(rematchOutput(m, 12.5));
    EXPECT_EQ(m.dipole(0, 4).dipoleTypeCode, dtShuntCapTapOutput);
    EXPECT_NEAR(m.dipole(0, 4).dipoleCa, 500e-12, 1e-24);
    EXPECT_NEAR(m.dipole(0, 4).dipoleC, 500e-12, 1e-24);
    EXPECT_EQ(m.dipole(0, 6).dipoleR, 12.5);

    // The inductance doubled, the source left: the ladder from 3 on scaled by 2.
    CircuitModel d = before;
    ASSERT_TRUE(rematchInput(d, 50, 2e-6));
    EXPECT_EQ(d.dipole(0, 2).dipoleL, 2e-6);
    EXPECT_EQ(d.dipole(0, 1).dipoleR, 50);
    // The coil doubles, so the tank's total capacitance halves to 125 pF to keep 1 uH * 250 pF = 2
    // uH * 125 pF. Ca = r*125 pF and C = r*125 pF / (r - 1) in series give 125 pF again.
    const double r = std::sqrt(2.0);
    EXPECT_NEAR(d.dipole(0, 2).dipoleCa, r * 125e-12, 1e-24);
    EXPECT_NEAR(d.dipole(0, 2).dipoleC, r * 125e-12 / (r - 1), 1e-24);
    // Impedance scaled by 2: 5 to 10 uH, 50 to 25 pF, and the load 50 to 100 ohm.
    EXPECT_EQ(d.dipole(0, 3).dipoleL, 10e-6);
    EXPECT_EQ(d.dipole(0, 3).dipoleC, 25e-12);
    EXPECT_EQ(d.dipole(0, 6).dipoleR, 100);

    // Refused: a higher source, zero, a smaller coil, or the tank elsewhere.
    CircuitModel x = before;
    EXPECT_FALSE(rematchInput(x, 60, 1e-6));
    EXPECT_FALSE(rematchInput(x, 0, 1e-6));
    EXPECT_FALSE(rematchInput(x, -5, 1e-6));
    EXPECT_FALSE(rematchInput(x, 25, 0.5e-6));
    EXPECT_FALSE(rematchOutput(x, 50));
    EXPECT_FALSE(rematchOutput(x, 0));
    EXPECT_FALSE(rematchOutput(x, std::nan("")));
    // The refused calls leave every record of x as it was.
    EXPECT_EQ(x.dipoles, before.dipoles);
}

// A three-resonator 10 MHz band-pass, 1 MHz wide, re-matched at its input
// from 50 to 25 ohm: a narrow-band match, so the centre stays.
TEST(Rematch, NarrowBandPassKeepsItsCentre) {
    CircuitModel m;
    testing::designButterworth(m, rkBandPass, 3);
    // rematchInput works on a shunt tank at position 2, so the designed ladder must start that
    // way.
    ASSERT_EQ(m.dipole(0, 2).dipoleTypeCode, dtShuntTank);
    const CircuitModel before = m;
    // The tank's own coil is passed, so only the source and the tap change.
    ASSERT_TRUE(rematchInput(m, 25, m.dipole(0, 2).dipoleL));
    EXPECT_LT(std::abs(testing::lossDb(m, 0, kW0) - testing::lossDb(before, 0, kW0)), 0.05);
    // The output is re-matched only when the ladder ends with a shunt tank, a series short and the
    // load, the shape rematchOutput took in InputAndOutputFigures.
    if (m.dipole(0, m.count(0) - 2).dipoleTypeCode == dtShuntTank &&
        m.dipole(0, m.count(0) - 1).dipoleTypeCode == dtSeriesShort) {
        ASSERT_TRUE(rematchOutput(m, 25));
        // Looser than the 0.05 dB after the input alone, since both ends are now changed.
        EXPECT_LT(std::abs(testing::lossDb(m, 0, kW0) - testing::lossDb(before, 0, kW0)), 0.1);
    }
}

// ------------------------------------------------------------------- Norton

// The selected element at 3 (series) or 4 (shunt) between neighbours of its
// partner kind, a further element and the load.
CircuitModel nortonLadder(int code, int leftCode = 0, int rightCode = 0) {
    const bool series = code < 30;
    // The neighbours default to a partner code: 2 and 32, 3 and 33 pair with each other, 5 takes
    // 35, and 34 takes 4.
    const int partner = code == 2 ? 32 : code == 3 ? 33 : code == 5 ? 35 : code == 32 ? 2 : code == 33 ? 3 : 4;
    const int l = leftCode ? leftCode : partner, r = rightCode ? rightCode : partner;
    // Both ladders have six positions with the load at 6, which the N^2 check reads. In the series
    // one the element sits at 3; in the shunt one it sits at 4.
    if (series)
        return ladder({resistor(1, 50), element(l, 2.2e-6, 330e-12), element(code, 1.5e-6, 160e-12),
                       element(r, 1.8e-6, 270e-12), element(2, 0.6e-6), resistor(31, 75)});
    return ladder({resistor(1, 50), element(33, 0, 100e-12), element(l, 2.2e-6, 330e-12),
                   element(code, 1.5e-6, 160e-12), element(r, 1.8e-6, 270e-12), resistor(31, 75)});
}

TEST(Norton, EveryCaseKeepsTheTwoPortAtAndBelowItsDefault) {
    for (int code : {2, 3, 5, 32, 33, 34}) {
        for (bool up : {true, false}) {
            const CircuitModel before = nortonLadder(code);
            const int p = code < 30 ? 3 : 4;
            const NortonChoice choice = nortonChoice(before, p);
            const NortonSide side = up ? choice.up : choice.down;
            ASSERT_TRUE(side.possible) << code << " " << up;
            ASSERT_GT(side.defaultN, 1);
            // The default N and one 60% of the way from 1: a default of 1.8333 also tries 1.5.
            for (double n : {side.defaultN, 1 + 0.6 * (side.defaultN - 1)}) {
                SCOPED_TRACE(::testing::Message() << code << (up ? " up" : " down") << " N " << n);
                CircuitModel after = before;
                nortonTransform(after, p, up, n);
                expectSameTwoPort(before, after);
                // The absorbed neighbour is on the right for a series element moved up or a shunt
                // element moved down, and on the left otherwise.
                const int absorbed = (code < 30) == up ? p + 1 : p - 1;
                const int placeholder = code < 30 ? dtShuntOpen : dtSeriesShort;
                const int cancelled = after.dipole(0, absorbed).dipoleTypeCode;
                if (n == side.defaultN) {
                    // At the default the neighbour (or for a tank the part
                    // the default is set by) cancels.
                    if (code == 5 || code == 34) EXPECT_NE(cancelled, before.dipole(0, absorbed).dipoleTypeCode);
                    else EXPECT_EQ(cancelled, placeholder);
                } else {
                    EXPECT_EQ(cancelled, before.dipole(0, absorbed).dipoleTypeCode);
                }
                // Everything right of the element scaled by N^2 either way.
                const double k = up ? n * n : 1 / (n * n);
                EXPECT_NEAR(after.dipole(0, 6).dipoleR / before.dipole(0, 6).dipoleR, k, 1e-12);
            }
        }
    }
}

TEST(Norton, DefaultsAndTheirElements) {
    const CircuitModel l = nortonLadder(2);
    const NortonChoice c = nortonChoice(l, 3);
    // The selected 1.5 uH over the right neighbour's 1.8 uH, plus 1, gives 1.8333 for up, labelled
    // by the absorbed position 4. Down uses the left 2.2 uH: 1.6818, position 2.
    EXPECT_DOUBLE_EQ(c.up.defaultN, 1.5e-6 / 1.8e-6 + 1);
    EXPECT_EQ(c.up.element, "L 4");
    EXPECT_DOUBLE_EQ(c.down.defaultN, 1.5e-6 / 2.2e-6 + 1);
    EXPECT_EQ(c.down.element, "L 2");
    const NortonChoice s = nortonChoice(nortonLadder(33), 4);
    // For a shunt element up takes the left neighbour (330 pF at 3), and the ratio is still
    // selected over neighbour: 160/330 + 1.
    EXPECT_DOUBLE_EQ(s.up.defaultN, 160e-12 / 330e-12 + 1);
    EXPECT_EQ(s.up.element, "C 3");
    // A tank: the inductance-based default when strictly smaller, the C one
    // on a tie.
    const NortonChoice t = nortonChoice(nortonLadder(5), 3);
    // byL = 1.8333 and byC = 270/160 + 1 = 2.6875, so the coil sets the default here and the label
    // is "L 4".
    const double byL = 1.5e-6 / 1.8e-6 + 1, byC = 270e-12 / 160e-12 + 1;
    EXPECT_DOUBLE_EQ(t.up.defaultN, std::min(byL, byC));
    EXPECT_EQ(t.up.element, byL < byC ? "L 4" : "C 4");
    CircuitModel tie = nortonLadder(5);
    // Makes 1.5 uH over the neighbour's L equal byC - 1, about 0.889 uH, so both defaults tie and
    // the capacitor's label is expected.
    tie.dipole(0, 4).dipoleL = 1.5e-6 / (byC - 1);
    EXPECT_EQ(nortonChoice(tie, 3).up.element, "C 4");
    // At a tie both parts cancel and the neighbour becomes the placeholder.
    nortonTransform(tie, 3, true, nortonChoice(tie, 3).up.defaultN);
    EXPECT_EQ(tie.dipole(0, 4).dipoleTypeCode, dtShuntOpen);
}

TEST(Norton, NeighboursAndImpossibleDirections) {
    // A placeholder on the receiving side becomes the element, with the
    // selected coil's Q; on the absorbed side nothing is possible.
    CircuitModel m = nortonLadder(2, 38, 0);
    m.dipole(0, 2).dipoleC = 7e-12;
    for (int q = 3; q <= 5; ++q) m.dipole(0, q).dipoleQ = 90;
    NortonChoice c = nortonChoice(m, 3);
    EXPECT_TRUE(c.up.possible);
    // Down would absorb into the placeholder, which has nothing to cancel.
    EXPECT_FALSE(c.down.possible);
    const CircuitModel before = m;
    const double n = c.up.defaultN;
    nortonTransform(m, 3, true, n);
    EXPECT_EQ(m.dipole(0, 2).dipoleTypeCode, dtShuntL);
    // With the default n = 1.8333, position 2 becomes 1.8333*1.5 / 0.8333 = 3.3 uH and position 3
    // becomes n*1.5 = 2.75 uH, while the 1.8 uH at 4 cancels to an open.
    EXPECT_DOUBLE_EQ(m.dipole(0, 2).dipoleL, n * 1.5e-6 / (n - 1));
    EXPECT_EQ(m.dipole(0, 2).dipoleC, 0);
    EXPECT_EQ(m.dipole(0, 2).dipoleQ, 90);
    EXPECT_EQ(m.dipole(0, 4).dipoleTypeCode, dtShuntOpen);
    EXPECT_EQ(m.dipole(0, 4).dipoleL, 0);
    EXPECT_DOUBLE_EQ(m.dipole(0, 3).dipoleL, n * 1.5e-6);
    // Ideal check only, since the coils carry Q 90.
    expectSameTwoPort(before, m, 1e-9, std::nullopt);

    // Zero divisors make a direction impossible; neighbours outside the
    // ladder are never read.
    CircuitModel z = nortonLadder(2);
    // A zero right-hand coil leaves nothing to divide by for up, while down, which uses the left
    // neighbour, stays possible.
    z.dipole(0, 4).dipoleL = 0;
    EXPECT_FALSE(nortonChoice(z, 3).up.possible);
    EXPECT_TRUE(nortonChoice(z, 3).down.possible);
    CircuitModel zc = nortonLadder(3);
    // A zero selected capacitance blocks both directions.
    zc.dipole(0, 3).dipoleC = 0;
    EXPECT_FALSE(nortonChoice(zc, 3).up.possible);
    EXPECT_FALSE(nortonChoice(zc, 3).down.possible);
    // The last position is a shunt element, not a load, so position 4 has no right neighbour;
    // positions 1 and 33 have no neighbours in the ladder at all.
    CircuitModel edge = ladder({resistor(1, 50), element(32), element(2), element(32)});
    edge.spec[0].dipoleCount = Variant::int16(4);
    EXPECT_FALSE(nortonChoice(edge, 4).up.possible);
    EXPECT_FALSE(nortonChoice(edge, 4).down.possible);
    EXPECT_FALSE(nortonChoice(edge, 1).up.possible);
    EXPECT_FALSE(nortonChoice(edge, 33).up.possible);
}

TEST(Norton, FiniteQOfEqualCoilsStays) {
    for (int code : {2, 5, 32, 34}) {
        for (bool up : {true, false}) {
            CircuitModel before = nortonLadder(code);
            // Every coil, source and load included, gets Q 100. The test checks that equal Q stays
            // consistent through the scaling.
            for (int p = 1; p <= before.count(0); ++p) before.dipole(0, p).dipoleQ = 100;
            const int p = code < 30 ? 3 : 4;
            const NortonChoice c = nortonChoice(before, p);
            // Halfway between 1 and the default, so no neighbour cancels and every coil keeps its
            // record.
            const double n = 1 + 0.5 * ((up ? c.up : c.down).defaultN - 1);
            CircuitModel after = before;
            nortonTransform(after, p, up, n);
            SCOPED_TRACE(::testing::Message() << code << " " << up);
            expectSameTwoPort(before, after, 1e-9, std::nullopt);
        }
    }
}

// --------------------------------------------------------- auto transformer

TEST(AutoTransformer, EveryResultKeepsTheTwoPort) {
    // The series tank at 3, the shunt coil and shunt tank at 4.
    const CircuitModel seriesTank = ladder({resistor(1, 50), element(33, 0, 300e-12), element(5, 1.5e-6, 160e-12),
                                            element(33, 0, 270e-12), element(2, 0.6e-6), resistor(31, 75)});
    // The same coil and tank values as the Ngspice cases below, so the ideal and ngspice checks
    // look at the same ladders.
    const CircuitModel shuntCoil = ladder({resistor(1, 50), element(33, 0, 100e-12), element(2, 2.2e-6),
                                           element(32, 1.5e-6), element(3, 0, 270e-12), resistor(31, 75)});
    const CircuitModel shuntTank = ladder({resistor(1, 50), element(33, 0, 100e-12), element(4, 2.2e-6, 120e-12),
                                           element(35, 1.5e-6, 160e-12), element(3, 0, 270e-12),
                                           resistor(31, 75)});
    // Each case names the ladder it starts from by reference, the position and code expected after
    // apply, and the rework to run.
    const struct Case {
        const char* name;
        const CircuitModel& before;
        int p, code;
        std::function<void(CircuitModel&)> apply;
    } cases[] = {
        {"11 larger L", seriesTank, 3, 11, [](CircuitModel& m) { tappedSeriesTank(m.dipole(0, 3), 3e-6, 160e-12); }},
        {"11 smaller C", seriesTank, 3, 11, [](CircuitModel& m) { tappedSeriesTankFromC(m.dipole(0, 3), 80e-12); }},
        {"14", seriesTank, 3, 14, [](CircuitModel& m) { tappedSeriesTankTwoC(m.dipole(0, 3), 3e-6, 60e-12); }},
        {"61", shuntCoil, 4, 61, [](CircuitModel& m) { transformerShuntCoil(m, 4, 50, 100); }},
        {"62", shuntCoil, 4, 62, [](CircuitModel& m) { transformerShuntCoil(m, 4, 50, 25); }},
        {"41", shuntTank, 4, 41, [](CircuitModel& m) { tappedShuntTank(m.dipole(0, 4), 3e-6, 160e-12); }},
        {"36", shuntTank, 4, 36, [](CircuitModel& m) { tappedShuntTankTwoC(m.dipole(0, 4), 3e-6, 60e-12); }},
        {"55", shuntTank, 4, 55, [](CircuitModel& m) { transformerShuntTank(m, 4, 55, 75, 150, 160e-12); }},
        {"56", shuntTank, 4, 56, [](CircuitModel& m) { transformerShuntTank(m, 4, 56, 75, 30, 160e-12); }},
        {"65", shuntTank, 4, 65, [](CircuitModel& m) { transformerShuntTank(m, 4, 65, 75, 150, 60e-12); }},
        {"66", shuntTank, 4, 66, [](CircuitModel& m) { transformerShuntTank(m, 4, 66, 75, 30, 60e-12); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircuitModel after = c.before;
        c.apply(after);
        EXPECT_EQ(after.dipole(0, c.p).dipoleTypeCode, c.code);
        // Each reworked dipole's coupling must come out strictly between 0 and 1 for these
        // impedances.
        EXPECT_LT(after.dipole(0, c.p).dipoleK, 1.0);
        EXPECT_GT(after.dipole(0, c.p).dipoleK, 0.0);
        // The source and everything before the dipole are never scaled.
        for (int q = 1; q < c.p; ++q) EXPECT_EQ(after.dipole(0, q), c.before.dipole(0, q));
        expectSameTwoPort(c.before, after);
    }
}

TEST(AutoTransformer, ShuntCoilFigures) {
    const CircuitModel before = ladder({resistor(1, 50), element(33, 0, 100e-12), element(2, 2.2e-6),
                                        element(32, 1.5e-6), element(3, 0, 270e-12), resistor(31, 75)});
    CircuitModel same = before;
    // Equal impedances give code 61 with K 1, and the load keeps its 75 ohm.
    transformerShuntCoil(same, 4, 50, 50);
    EXPECT_EQ(same.dipole(0, 4).dipoleTypeCode, 61);
    EXPECT_EQ(same.dipole(0, 4).dipoleK, 1);
    EXPECT_EQ(same.dipole(0, 6).dipoleR, 75);

    CircuitModel half = before;
    // 50 to 25 ohm halves the impedance right of the coil: code 62, K = sqrt(25/50), C 270 to 540
    // pF, load 75 to 37.5 ohm, and the design impedance becomes 25.
    transformerShuntCoil(half, 4, 50, 25);
    EXPECT_EQ(half.dipole(0, 4).dipoleTypeCode, 62);
    EXPECT_NEAR(half.dipole(0, 4).dipoleK, std::sqrt(0.5), 1e-15);
    EXPECT_EQ(half.dipole(0, 4).dipoleL, 1.5e-6);
    EXPECT_NEAR(half.dipole(0, 5).dipoleC, 540e-12, 1e-24);
    EXPECT_NEAR(half.dipole(0, 6).dipoleR, 37.5, 1e-12);
    EXPECT_EQ(half.spec[0].designImpedance.toDouble(), 25);

    CircuitModel twice = before;
    // 50 to 100 ohm doubles it: code 61, K = sqrt(50/100), the coil doubles to 3 uH and the load
    // becomes 150 ohm.
    transformerShuntCoil(twice, 4, 50, 100);
    EXPECT_EQ(twice.dipole(0, 4).dipoleTypeCode, 61);
    EXPECT_NEAR(twice.dipole(0, 4).dipoleK, std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(twice.dipole(0, 4).dipoleL, 3e-6, 1e-20);
    EXPECT_NEAR(twice.dipole(0, 6).dipoleR, 150, 1e-12);
}

// ---------------------------------------------------------------- ngspice

// The transducer gain of slot 0 at each frequency (Hz) by ngspice with ideal
// elements; empty when ngspice did not run.
std::vector<double> spiceGains(const CircuitModel& m, const std::vector<double>& hz) {
    // Returns nothing when ngspice did not run, so the callers' size checks stop the case.
    const auto v = testing::simulateIdeal(m, hz);
    std::vector<double> g;
    // Rs is read from position 1 and Rl from the last position.
    const double rs = m.dipole(0, 1).dipoleR, rl = m.dipole(0, m.count(0)).dipoleR;
    // For a source of unit EMF, P_load = |V|^2/Rl and P_available = 1/(4Rs), and their ratio is
    // this expression.
    for (const auto& x : v) g.push_back(4 * rs / rl * std::norm(x));
    return g;
}

TEST(Ngspice, NortonAndTransformerLaddersKeepTheGain) {
    // The probe runs through the shell with /dev/null, and a nonzero exit skips the whole test.
    if (std::system("ngspice -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "ngspice is not installed";
    // Frequencies in Hz, spread over a decade either side of 10 MHz.
    const std::vector<double> hz = {3e6, 8e6, 10e6, 12e6, 30e6};
    const CircuitModel shuntTank = ladder({resistor(1, 50), element(33, 0, 100e-12), element(4, 2.2e-6, 120e-12),
                                           element(35, 1.5e-6, 160e-12), element(3, 0, 270e-12),
                                           resistor(31, 75)});
    const CircuitModel shuntCoil = ladder({resistor(1, 50), element(33, 0, 100e-12), element(2, 2.2e-6),
                                           element(32, 1.5e-6), element(3, 0, 270e-12), resistor(31, 75)});
    const struct Case {
        const char* name;
        const CircuitModel& before;
        std::function<void(CircuitModel&)> apply;
    } cases[] = {
        {"Norton series L up", nortonLadder(2), [](CircuitModel& m) { nortonTransform(m, 3, true, nortonChoice(m, 3).up.defaultN); }},
        {"Norton shunt C down", nortonLadder(33), [](CircuitModel& m) { nortonTransform(m, 4, false, 1.2); }},
        {"Norton series tank up", nortonLadder(5), [](CircuitModel& m) { nortonTransform(m, 3, true, 1.3); }},
        {"62", shuntCoil, [](CircuitModel& m) { transformerShuntCoil(m, 4, 50, 25); }},
        {"61", shuntCoil, [](CircuitModel& m) { transformerShuntCoil(m, 4, 50, 100); }},
        {"55", shuntTank, [](CircuitModel& m) { transformerShuntTank(m, 4, 55, 75, 150, 160e-12); }},
        {"66", shuntTank, [](CircuitModel& m) { transformerShuntTank(m, 4, 66, 75, 30, 60e-12); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircuitModel after = c.before;
        c.apply(after);
        // Both ladders are simulated at the same frequencies, so the gains compare point by point.
        const std::vector<double> g0 = spiceGains(c.before, hz), g1 = spiceGains(after, hz);
        // ASSERT stops the case before indexing an empty result.
        ASSERT_EQ(g0.size(), hz.size());
        ASSERT_EQ(g1.size(), hz.size());
        // Compared as ratios to 1e-6, both for before against after and for the ideal evaluator
        // against ngspice on the reworked ladder, which needs hz converted to angular frequency.
        for (std::size_t i = 0; i < hz.size(); ++i) {
            EXPECT_NEAR(g1[i] / g0[i], 1, 1e-6) << hz[i];
            // And the ideal evaluator agrees with ngspice on the result.
            EXPECT_NEAR(testing::transducerGain(after, 0, 2 * M_PI * hz[i]) / g1[i], 1, 1e-6) << hz[i];
        }
    }
}

}  // namespace
}  // namespace filter
