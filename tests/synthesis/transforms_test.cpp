/*
 * Checks the low-pass prototype transforms on hand-built ladders in slot 0: LPtoLP's scaling by
 * impedance and frequency, LPtoHP's exchange of inductors and capacitors, LPtoBP and LPtoBR
 * turning single elements into resonators, and transformLowPass choosing arm types by
 * configuration and response kind. Each test builds a prototype with ladder and put, runs one
 * transform on the model in place with a SynthesisState carrying the bandpass Q and the inductor
 * unloaded Q, then reads the positions back. The broadest test compares each arm's impedance over
 * Z0 with the prototype arm's impedance at the mapped normalized frequency.
 */
#include "synthesis/transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/ladder.h"

namespace filter {
namespace {

using testing::Complex;
using testing::networkImpedance;

// Makes slot 0 current and sets only the design impedance and frequency that the transforms scale
// by.
CircuitModel ladder(double z0, double w0) {
    CircuitModel m;
    m.currentFilter = 0;
    m.spec[0].designImpedance = z0;
    m.spec[0].designFrequency = w0;
    return m;
}

// Writes one element at position p and raises dipoleCount to p when p is past the current count,
// so positions may be filled in any order and the count is the highest one placed; fields not
// named keep their values.
DipoleRecord& put(CircuitModel& m, int p, int code, double l = 0, double c = 0, double r = 0) {
    DipoleRecord& d = m.dipole(0, p);
    d.dipoleTypeCode = static_cast<int16_t>(code);
    d.dipoleL = l;
    d.dipoleC = c;
    d.dipoleR = r;
    m.spec[0].dipoleCount = std::max(m.count(0), p);
    return d;
}

TEST(LowPassTransform, ScalesByImpedanceAndFrequency) {
    CircuitModel m = ladder(50, 2 * kPi * 1e6);
    SynthesisState work;
    work.inductorQu = 120;
    put(m, 1, dtSeriesR, 0, 0, 50);
    put(m, 2, dtShuntC, 0, 1);
    put(m, 3, dtSeriesL, 1, 0);
    put(m, 4, dtShuntR, 0, 0, 50);
    LPtoLP(m, work);
    // With Z0 = 50 and w0 = 2π·1 MHz, L becomes g·Z0/w0 = 50 / 6.2832e6 = 7.9577 µH and C becomes
    // g/(Z0·w0) = 1 / 3.1416e8 = 3.1831 nF.
    EXPECT_NEAR(m.dipole(0, 3).dipoleL * 1e6, 7.9577, 5e-5);
    EXPECT_NEAR(m.dipole(0, 2).dipoleC * 1e9, 3.1831, 5e-5);
    // Only the inductor takes the unloaded Q; the capacitor gets none and the terminations keep
    // their values.
    EXPECT_EQ(m.dipole(0, 3).dipoleQ, 120.0);
    EXPECT_EQ(m.dipole(0, 2).dipoleQ, 0.0);
    EXPECT_EQ(m.dipole(0, 1).dipoleR, 50.0);
    EXPECT_EQ(m.dipole(0, 2).dipoleTypeCode, dtShuntC);
}

TEST(HighPassTransform, ExchangesInductorsAndCapacitors) {
    CircuitModel m = ladder(1, 1);
    SynthesisState work;
    work.inductorQu = 80;
    put(m, 1, dtSeriesR, 0, 0, 50);
    put(m, 2, dtShuntOpen);
    put(m, 3, dtSeriesL, 2, 0);
    put(m, 4, dtShuntC, 0, 4);
    put(m, 5, dtSeriesTank, 0.5, 0.25).dipoleCa = 9;
    put(m, 6, dtShuntLC, 0.2, 0.1);
    put(m, 7, dtSeriesShort);
    put(m, 8, dtShuntR, 0, 0, 75);
    LPtoHP(m, work);
    // The test reads d[p] as position p, the same record dipole(0, p) returns.
    const DipoleRecord *d = &m.dipoles[0][0];
    EXPECT_EQ(d[3].dipoleTypeCode, dtSeriesC);
    // With Z0 = w0 = 1 each value is inverted: series L 2 becomes series C 0.5, shunt C 4 becomes
    // shunt L 0.25, and the tank's L 0.5 and C 0.25 become C 2 and L 4.
    EXPECT_EQ(d[3].dipoleC, 0.5);
    EXPECT_EQ(d[3].dipoleL, 0.0);
    EXPECT_EQ(d[4].dipoleTypeCode, dtShuntL);
    EXPECT_EQ(d[4].dipoleL, 0.25);
    EXPECT_EQ(d[4].dipoleQ, 80.0);
    EXPECT_EQ(d[5].dipoleTypeCode, dtSeriesTank);
    EXPECT_EQ(d[5].dipoleL, 4.0);
    EXPECT_EQ(d[5].dipoleC, 2.0);
    // The extra capacitance set on the tank before the transform is cleared.
    EXPECT_EQ(d[5].dipoleCa, 0.0);
    EXPECT_EQ(d[6].dipoleTypeCode, dtShuntLC);
    EXPECT_EQ(d[6].dipoleL, 10.0);
    EXPECT_EQ(d[6].dipoleC, 5.0);
    // Terminations, the open and the short carry no Q after the transform.
    for (int p : {1, 2, 7, 8}) EXPECT_EQ(d[p].dipoleQ, 0.0) << p;
    EXPECT_EQ(d[1].dipoleTypeCode, dtSeriesR);
    EXPECT_EQ(d[2].dipoleTypeCode, dtShuntOpen);
    EXPECT_EQ(d[7].dipoleTypeCode, dtSeriesShort);
    EXPECT_EQ(d[8].dipoleR, 75.0);
}

TEST(BandTransforms, TurnSingleElementsIntoResonators) {
    CircuitModel bp = ladder(1, 1);
    SynthesisState work;
    work.bandpassQ = 10;
    work.inductorQu = 50;
    put(bp, 2, dtShuntC, 0, 0.8);
    put(bp, 3, dtSeriesL, 1.6, 0);
    // Copied before LPtoBP, so the band-reject transform starts from the same prototype.
    CircuitModel br = bp;
    LPtoBP(bp, work);
    // Bandpass Q 10 turns shunt C 0.8 into a shunt tank with C = 10·0.8 = 8 and L = 1/8, and
    // series L 1.6 into a series LC with L 16 and C 1/16.
    EXPECT_EQ(bp.dipole(0, 2).dipoleTypeCode, dtShuntTank);
    EXPECT_DOUBLE_EQ(bp.dipole(0, 2).dipoleC, 8.0);
    EXPECT_DOUBLE_EQ(bp.dipole(0, 2).dipoleL, 1 / 8.0);
    EXPECT_EQ(bp.dipole(0, 2).dipoleQ, 50.0);
    EXPECT_EQ(bp.dipole(0, 3).dipoleTypeCode, dtSeriesLC);
    EXPECT_DOUBLE_EQ(bp.dipole(0, 3).dipoleL, 16.0);
    EXPECT_DOUBLE_EQ(bp.dipole(0, 3).dipoleC, 1 / 16.0);
    LPtoBR(br, work);
    // Band reject divides by Q instead: series L 1.6 becomes a tank with L = 1.6/10 = 0.16 and C =
    // 10/1.6, and shunt C 0.8 a series LC with C = 0.08 and L = 10/0.8.
    EXPECT_EQ(br.dipole(0, 3).dipoleTypeCode, dtSeriesTank);
    EXPECT_DOUBLE_EQ(br.dipole(0, 3).dipoleL, 0.16);
    EXPECT_DOUBLE_EQ(br.dipole(0, 3).dipoleC, 10 / 1.6);
    EXPECT_EQ(br.dipole(0, 2).dipoleTypeCode, dtShuntLC);
    EXPECT_DOUBLE_EQ(br.dipole(0, 2).dipoleL, 10 / 0.8);
    EXPECT_DOUBLE_EQ(br.dipole(0, 2).dipoleC, 0.08);
    EXPECT_EQ(br.dipole(0, 2).dipoleQ, 50.0);
}

// Every arm of a transformed ladder has, at each frequency, the impedance
// (over Z0) its low-pass arm has at the mapped normalized frequency.
TEST(Transforms, EveryArmKeepsThePrototypeImpedance) {
    // Prototype values are normalized to Z0 = 75 at 7 MHz with bandpass Q 3.5; positions 2 and 3
    // are elliptic arms, 4 and 5 single elements.
    const double z0 = 75, w0 = 2 * M_PI * 7e6, q = 3.5;
    CircuitModel proto = ladder(z0, w0);
    SynthesisState work;
    work.bandpassQ = q;
    put(proto, 1, dtSeriesR, 0, 0, 75);
    put(proto, 2, dtShuntLC, 0.7, 1.3);
    put(proto, 3, dtSeriesTank, 1.1, 0.4);
    put(proto, 4, dtShuntC, 0, 0.9);
    put(proto, 5, dtSeriesL, 1.2, 0);
    put(proto, 6, dtShuntR, 0, 0, 75);

    // The arm types expected at positions 2 and 3; in the band kinds the elliptic arms become
    // two-resonator forms whose shape depends on the configuration.
    struct Expected {
        const char* configuration;
        ResponseKind kind;
        int shuntArm, seriesArm;
    } cases[] = {
        {"Pi", rkLowPass, dtShuntLC, dtSeriesTank},
        {"T", rkHighPass, dtShuntLC, dtSeriesTank},
        {"Pi", rkBandPass, dtShuntLCParLaCa, dtSeriesTankSerTankA},
        {"T", rkBandPass, dtShuntLCParLaCa, dtSeriesTankSerTankA},
        {"SPT", rkBandPass, dtShuntTankSerLaCa, dtSeriesTankSerTankA},
        {"SPPi", rkBandPass, dtShuntLCParLaCa, dtSeriesLCParTankA},
        {"Pi", rkBandReject, dtShuntLCParLaCa, dtSeriesTankSerTankA},
        {"T", rkBandReject, dtShuntLCParLaCa, dtSeriesTankSerTankA},
        {"SPT", rkBandReject, dtShuntTankSerLaCa, dtSeriesTankSerTankA},
        {"SPPi", rkBandReject, dtShuntLCParLaCa, dtSeriesLCParTankA},
    };
    for (const Expected& c : cases) {
        CircuitModel m = proto;
        m.selectedConfiguration = c.configuration;
        transformLowPass(m, work, c.kind);
        const std::string what = std::string(c.configuration) + " kind " + std::to_string(c.kind);
        EXPECT_EQ(m.dipole(0, 2).dipoleTypeCode, c.shuntArm) << what;
        EXPECT_EQ(m.dipole(0, 3).dipoleTypeCode, c.seriesArm) << what;
        // The source resistor is left unscaled.
        EXPECT_EQ(m.dipole(0, 1).dipoleR, 75.0);
        for (double f : {0.3, 0.71, 0.93, 0.999, 1.04, 1.37, 2.9}) {
            const double w = f * w0;
            // x is zero only at w0, and no sampled ratio is exactly 1, so -1/(q x) stays finite;
            // e.g. f = 0.71 gives x = 0.71 - 1.4085 = -0.6985 and a band-pass Ω of -2.4446.
            const double x = w / w0 - w0 / w;
            double omega = 0;
            switch (c.kind) {
            case rkLowPass: omega = w / w0; break;
            case rkHighPass: omega = -w0 / w; break;
            case rkBandPass: omega = q * x; break;
            case rkBandReject: omega = -1 / (q * x); break;
            }
            for (int p = 2; p <= 5; ++p) {
                const Complex expected = networkImpedance(proto.dipole(0, p), omega);
                const Complex actual = networkImpedance(m.dipole(0, p), w) / z0;
                // The relative bound plus a tiny absolute term keeps the check usable where an
                // arm's impedance passes near zero.
                EXPECT_LT(std::abs(actual - expected), 1e-9 * std::abs(expected) + 1e-12)
                    << what << " position " << p << " at " << f << " w0";
            }
        }
    }
}

TEST(BandTransforms, EllipticArmsCarryTheUnloadedQOnBothInductors) {
    for (const char* configuration : {"Pi", "SPT", "SPPi"}) {
        for (bool reject : {false, true}) {
            CircuitModel m = ladder(50, 1e6);
            m.selectedConfiguration = configuration;
            SynthesisState work;
            work.bandpassQ = 6;
            work.inductorQu = 90;
            put(m, 2, dtShuntLC, 0.7, 1.3);
            put(m, 3, dtSeriesTank, 1.1, 0.4);
            // For band pass and band reject alike, both inductors of each elliptic arm must take
            // the unloaded Q 90, and the added La and Ca must be nonzero.
            reject ? LPtoBR(m, work) : LPtoBP(m, work);
            for (int p : {2, 3}) {
                EXPECT_EQ(m.dipole(0, p).dipoleQ, 90.0) << configuration << p;
                EXPECT_EQ(m.dipole(0, p).dipoleQa, 90.0) << configuration << p;
                EXPECT_GT(m.dipole(0, p).dipoleLa, 0.0);
                EXPECT_GT(m.dipole(0, p).dipoleCa, 0.0);
            }
        }
    }
}

}  // namespace
}  // namespace filter
