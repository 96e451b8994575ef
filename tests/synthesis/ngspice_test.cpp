// A few synthesized ladders simulated by ngspice: the circuit simulator's
// transfer agrees with the evaluation the other tests rely on, and shows
// the specified passband edge loss itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/idealspice.h"
#include "support/ladder.h"
#include "support/scripted.h"
#include "synthesis/elliptic.h"
#include "synthesis/prototypes.h"
#include "synthesis/realize.h"
#include "synthesis/transforms.h"

namespace filter {
namespace {

using testing::Complex;

std::vector<Complex> simulate(const CircuitModel& m, const std::vector<double>& hz) {
    return testing::simulateIdeal(m, hz);
}

// Runs `ngspice -v` through the shell with its output discarded. Only a zero exit status counts as
// installed, so both tests skip rather than fail where the binary or the shell is missing.
bool haveNgspice() { return std::system("ngspice -v > /dev/null 2>&1") == 0; }

CircuitModel design(bool chebyshev, ResponseKind kind, const char* configuration, int order, double apass,
                    double zin, double zout) {
    CircuitModel m;
    m.currentFilter = 0;
    m.selectedConfiguration = configuration;
    m.spec[0].filterOrder = order;
    m.spec[0].passbandRipple = apass;
    m.spec[0].inputImpedance = zin;
    m.spec[0].outputImpedance = zout;
    m.spec[0].designFrequency = 2 * kPi * 10e6;
    m.omega = 2.0;
    SynthesisState work;
    // Centre over bandwidth for the band transforms; the low-pass and high-pass cases ignore it.
    work.bandpassQ = 5;
    testing::ScriptedMessageBox box;
    // A failed expectation is only recorded: the model is still realized and transformed, so the
    // case then compares whatever the slot holds.
    EXPECT_TRUE(chebyshev ? chebyshevproto(m, work, box) : butterworthproto(m, work, box));
    // Realization must precede the transform, which works on the normalized ladder already in slot
    // 0.
    schematicrealize(m, work);
    transformLowPass(m, work, kind);
    return m;
}

// A normalized ladder with elliptic arms (shunt L + C, series L parallel C)
// through a band transform in the configuration given.
CircuitModel ellipticArms(ResponseKind kind, const char* configuration) {
    CircuitModel m;
    m.currentFilter = 0;
    m.selectedConfiguration = configuration;
    m.spec[0].designImpedance = 50;
    m.spec[0].designFrequency = 2 * kPi * 10e6;
    SynthesisState work;
    work.bandpassQ = 5;
    // Index 0 is unused, so the arrays run over positions 1..6: source resistor, then alternating
    // shunt (even) and series (odd) arms, and the load at 6. The series tank at 3 resonates at
    // 1/sqrt(0.9·0.3) ≈ 1.92 rad/s, and the shunt LC at 4 at 1/sqrt(0.5·1.0) ≈ 1.41 rad/s.
    const int codes[] = {0, dtSeriesR, dtShuntLC, dtSeriesTank, dtShuntLC, dtSeriesL, dtShuntR};
    const double l[] = {0, 0, 0.4, 0.9, 0.5, 1.1, 0};
    const double c[] = {0, 0, 1.2, 0.3, 1.0, 0, 0};
    for (int p = 1; p <= 6; ++p) {
        DipoleRecord& d = m.dipole(0, p);
        d.dipoleTypeCode = static_cast<int16_t>(codes[p]);
        d.dipoleL = l[p];
        d.dipoleC = c[p];
    }
    m.dipole(0, 1).dipoleR = 50;
    m.dipole(0, 6).dipoleR = 50;
    // The count must include the load position, since chain and lossDb end at count(0).
    m.spec[0].dipoleCount = 6;
    transformLowPass(m, work, kind);
    return m;
}

// An elliptic design of the given order at 10 MHz.
CircuitModel ellipticDesign(ResponseKind kind, const char* configuration, int order, double zin, double zout) {
    CircuitModel m;
    m.currentFilter = 0;
    m.selectedConfiguration = configuration;
    m.selectedResponse = kind;
    m.selectedTermination = "Zin";
    m.spec[0].filterOrder = order;
    m.spec[0].passbandRipple = 0.2;
    m.spec[0].inputImpedance = zin;
    m.spec[0].outputImpedance = zout;
    m.spec[0].designFrequency = 2 * kPi * 10e6;
    m.omega = 1.5;
    SynthesisState work;
    work.bandpassQ = 5;
    testing::ScriptedMessageBox box;
    // ellipticproto returns false when the termination dialog's answer is accepted, so success is
    // expected false here; either way the design is realized.
    EXPECT_FALSE(ellipticproto(m, work.elliptic, {box, [] { return std::string("Zin"); }, {}}));
    ellipticrealize(m, work.elliptic);
    transformLowPass(m, work, kind);
    return m;
}

TEST(Ngspice, AgreesWithTheLadderEvaluation) {
    if (!haveNgspice()) GTEST_SKIP() << "ngspice is not installed";
    struct Case {
        const char* what;
        CircuitModel model;
    } cases[] = {
        {"Chebyshev BP T N5", design(true, rkBandPass, "T", 5, 0.5, 50, 50)},
        {"Butterworth HP Pi N4 50/300", design(false, rkHighPass, "Pi", 4, 1, 50, 300)},
        {"Chebyshev LP Pi N4 50/150", design(true, rkLowPass, "Pi", 4, 0.5, 50, 150)},
        {"Chebyshev BR Pi N3", design(true, rkBandReject, "Pi", 3, 0.1, 75, 75)},
        {"elliptic arms BP Pi", ellipticArms(rkBandPass, "Pi")},
        {"elliptic LP Pi N7 50/75", ellipticDesign(rkLowPass, "Pi", 7, 50, 75)},
        {"elliptic BP SPT N6", ellipticDesign(rkBandPass, "SPT", 6, 50, 50)},
        {"elliptic arms BP SPT", ellipticArms(rkBandPass, "SPT")},
        {"elliptic arms BR SPPi", ellipticArms(rkBandReject, "SPPi")},
    };
    std::vector<double> hz;
    // 1 MHz times powers of 1.17 below 100 MHz: 30 points, the last near 95 MHz.
    for (double f = 1e6; f < 100e6; f *= 1.17) hz.push_back(f);
    for (const Case& c : cases) {
        const std::vector<Complex> spice = simulate(c.model, hz);
        ASSERT_EQ(spice.size(), hz.size()) << c.what;
        for (std::size_t i = 0; i < hz.size(); ++i) {
            // The chain includes the load with the output open, so 1/A is the load voltage over
            // the source voltage, the quantity the simulator reports.
            const testing::Abcd t = testing::chain(c.model, 0, 1, c.model.count(0), 2 * kPi * hz[i]);
            const Complex ours = 1.0 / t.a;
            // Only magnitudes are compared, in dB to within a thousandth, so phase differences
            // pass unnoticed.
            EXPECT_NEAR(20 * std::log10(std::abs(spice[i])), 20 * std::log10(std::abs(ours)), 1e-3)
                << c.what << " at " << hz[i];
        }
    }
}

TEST(Ngspice, BandPassEdgesLoseTheRipple) {
    if (!haveNgspice()) GTEST_SKIP() << "ngspice is not installed";
    // Qbp 5 at 10 MHz: the passband edges solve 5 (f/f0 - f0/f) = +-1.
    const CircuitModel m = design(true, rkBandPass, "Pi", 5, 0.5, 50, 50);
    // With h = 0.1 the edges are f0(sqrt(1.01) ∓ 0.1) ≈ 9.05 and 11.05 MHz: their product is f0²
    // and their difference f0/5 = 2 MHz.
    const double f0 = 10e6, h = 1.0 / (2 * 5);
    const std::vector<double> hz = {f0, f0 * (std::sqrt(h * h + 1) - h), f0 * (std::sqrt(h * h + 1) + h)};
    const std::vector<Complex> v = simulate(m, hz);
    ASSERT_EQ(v.size(), 3u);
    // Matched: the load gets half the source voltage at a ripple peak.
    EXPECT_NEAR(-20 * std::log10(2 * std::abs(v[0])), 0, 1e-3);
    // Both edges lose exactly the 0.5 dB ripple given to design.
    EXPECT_NEAR(-20 * std::log10(2 * std::abs(v[1])), 0.5, 1e-3);
    EXPECT_NEAR(-20 * std::log10(2 * std::abs(v[2])), 0.5, 1e-3);
}

}  // namespace
}  // namespace filter
