// Designs run end to end (prototype, realization, transform) and the ladder
// they leave, analysed independently, meets its specification.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/ladder.h"
#include "support/scripted.h"
#include "synthesis/prototypes.h"
#include "synthesis/realize.h"
#include "synthesis/transforms.h"

namespace filter {
namespace {

using testing::lossDb;

enum class Family { Butterworth, Chebyshev };

struct Design {
    Family family;
    ResponseKind kind;
    const char* configuration;
    int order;
    double apass;
    double zin, zout;
    double ws = 2;
    double astop = 40;
};

constexpr double kW0 = 2 * M_PI * 1e6;
constexpr double kQbp = 4;

std::string describe(const Design& d) {
    static const char* kinds[] = {"LP", "HP", "BP", "BR"};
    return std::string(d.family == Family::Butterworth ? "Butterworth " : "Chebyshev ") + kinds[d.kind] +
           " " + d.configuration + " N" + std::to_string(d.order) + " Ap " + std::to_string(d.apass) +
           " " + std::to_string(d.zin) + "/" + std::to_string(d.zout);
}

CircuitModel designed(const Design& d) {
    CircuitModel m;
    m.currentFilter = 0;
    m.lastFilterIndex = 0;
    m.selectedConfiguration = d.configuration;
    FilterSpec& s = m.spec[0];
    s.filterOrder = d.order;
    s.passbandRipple = d.apass;
    s.stopbandAttenuation = d.astop;
    s.inputImpedance = d.zin;
    s.outputImpedance = d.zout;
    s.designFrequency = kW0;
    m.omega = d.ws;
    SynthesisState work;
    work.bandpassQ = kQbp;
    testing::ScriptedMessageBox box;
    const bool ok = d.family == Family::Butterworth ? butterworthproto(m, work, box) : chebyshevproto(m, work, box);
    EXPECT_TRUE(ok) << describe(d);
    schematicrealize(m, work);
    transformLowPass(m, work, d.kind);
    return m;
}

// The frequencies (rad/s) at which a filter of kind `kind` has the response
// its low-pass prototype has at the normalized frequency `omega` (0 < omega).
std::vector<double> frequenciesOf(ResponseKind kind, double omega) {
    auto bandRoots = [](double x) {  // the two w with Qbp (w/w0 - w0/w) = +-x
        const double h = x / (2 * kQbp);
        return std::vector<double>{kW0 * (std::sqrt(h * h + 1) - h), kW0 * (std::sqrt(h * h + 1) + h)};
    };
    switch (kind) {
    case rkLowPass: return {omega * kW0};
    case rkHighPass: return {kW0 / omega};
    case rkBandPass: return bandRoots(omega);
    case rkBandReject: return bandRoots(1 / omega);
    }
    return {};
}

struct Measured {
    double reference;  // least passband loss
    double ripple;     // greatest minus least passband loss
    double edge;       // loss at the passband edges over the reference (worst)
    double stopband;   // loss at the stopband edges over the reference (least)
};

Measured measure(const CircuitModel& m, ResponseKind kind, double ws) {
    double lo = 1e300, hi = -1e300;
    for (int i = 1; i <= 2000; ++i) {
        const double omega = i / 2000.0;
        for (double w : frequenciesOf(kind, omega)) {
            const double loss = lossDb(m, 0, w);
            lo = std::min(lo, loss);
            hi = std::max(hi, loss);
        }
    }
    Measured r{lo, hi - lo, -1e300, 1e300};
    for (double w : frequenciesOf(kind, 1)) r.edge = std::max(r.edge, lossDb(m, 0, w) - lo);
    for (double w : frequenciesOf(kind, ws)) r.stopband = std::min(r.stopband, lossDb(m, 0, w) - lo);
    return r;
}

class DesignedResponse : public ::testing::TestWithParam<Design> {};

TEST_P(DesignedResponse, MeetsItsSpecification) {
    const Design d = GetParam();
    const CircuitModel m = designed(d);
    const Measured r = measure(m, d.kind, d.ws);
    const double astop = m.spec[0].stopbandAttenuation.toDouble();
    EXPECT_NEAR(r.edge, d.apass, 0.01) << describe(d);
    EXPECT_NEAR(r.ripple, d.apass, 0.01) << describe(d);
    EXPECT_NEAR(r.stopband, astop, 0.01) << describe(d);

    // Equal terminations, and the even Chebyshev ladders whose input
    // impedance was moved to the minimum ratio, pass the full available
    // power at the best points of the passband.
    const bool moved = m.spec[0].inputImpedance.toDouble() != d.zin;
    if (d.zin == d.zout || moved) {
        EXPECT_NEAR(r.reference, 0, 0.01) << describe(d);
    }
}

using enum Family;
const Design kDesigns[] = {
    // Equal terminations, every kind, both configurations, odd and even.
    {Butterworth, rkLowPass, "Pi", 5, 3, 50, 50},
    {Butterworth, rkLowPass, "T", 4, 1, 50, 50},
    {Butterworth, rkHighPass, "Pi", 4, 0.5, 75, 75},
    {Butterworth, rkHighPass, "T", 3, 3, 50, 50},
    {Butterworth, rkBandPass, "Pi", 3, 1, 50, 50},
    {Butterworth, rkBandPass, "T", 6, 3, 50, 50},
    {Butterworth, rkBandReject, "Pi", 4, 3, 50, 50},
    {Butterworth, rkBandReject, "T", 5, 0.1, 50, 50},
    {Chebyshev, rkLowPass, "Pi", 5, 0.5, 50, 50},
    {Chebyshev, rkLowPass, "T", 7, 0.1, 50, 50},
    {Chebyshev, rkLowPass, "Pi", 4, 0.5, 50, 50},
    {Chebyshev, rkLowPass, "T", 6, 1, 50, 50},
    {Chebyshev, rkHighPass, "Pi", 3, 1, 50, 50},
    {Chebyshev, rkHighPass, "T", 4, 0.25, 50, 50},
    {Chebyshev, rkBandPass, "Pi", 4, 0.1, 50, 50},
    {Chebyshev, rkBandPass, "T", 5, 0.5, 50, 50},
    {Chebyshev, rkBandReject, "Pi", 5, 1, 50, 50},
    {Chebyshev, rkBandReject, "T", 2, 0.5, 50, 50},
    {Chebyshev, rkLowPass, "Pi", 9, 0.01, 50, 50, 1.3},
    {Butterworth, rkLowPass, "T", 1, 3, 50, 50},
    {Chebyshev, rkLowPass, "Pi", 1, 0.5, 50, 50},
    // The alternative configurations realize all-pole ladders like "T".
    {Butterworth, rkBandPass, "SPPi", 4, 1, 50, 50},
    {Chebyshev, rkBandReject, "SPT", 3, 0.5, 50, 50},
    // Unequal terminations, either end larger.
    {Butterworth, rkLowPass, "Pi", 3, 3, 50, 200},
    {Butterworth, rkLowPass, "Pi", 3, 1, 50, 200},
    {Butterworth, rkLowPass, "T", 4, 1, 200, 50},
    {Butterworth, rkHighPass, "Pi", 4, 0.5, 50, 300},
    {Butterworth, rkBandPass, "T", 5, 2, 600, 50},
    {Chebyshev, rkLowPass, "Pi", 5, 0.5, 50, 150},
    {Chebyshev, rkLowPass, "T", 3, 1, 150, 50},
    {Chebyshev, rkHighPass, "Pi", 4, 0.5, 50, 150},
    {Chebyshev, rkLowPass, "T", 4, 0.1, 200, 50},
    {Chebyshev, rkBandPass, "Pi", 6, 0.5, 300, 50},
    {Chebyshev, rkBandReject, "T", 5, 0.2, 50, 400},
    // Even Chebyshev below the minimum ratio: the input impedance moves.
    {Chebyshev, rkLowPass, "Pi", 4, 1, 60, 50},
    {Chebyshev, rkLowPass, "T", 4, 1, 50, 60},
    {Chebyshev, rkBandPass, "T", 6, 0.5, 75, 75},
    // Estimated orders.
    {Butterworth, rkLowPass, "Pi", 0, 3, 50, 50, 2, 40},
    {Chebyshev, rkHighPass, "T", 0, 0.5, 50, 50, 1.5, 60},
    {Chebyshev, rkBandPass, "Pi", 0, 0.1, 50, 100, 3, 50},
};

INSTANTIATE_TEST_SUITE_P(Table, DesignedResponse, ::testing::ValuesIn(kDesigns));

// Ratios of 100 and more are designed as singly terminated ladders.  The
// further the ratio from 100, the closer the ladder comes to the ideal
// single termination.
TEST(SingleTermination, ApproachesTheIdealResponse) {
    for (Family f : {Butterworth, Chebyshev}) {
        for (int n : {3, 4, 5}) {
            for (bool largeLoad : {true, false}) {
                const double big = 50e6;
                Design d{f, rkLowPass, n % 2 ? "Pi" : "T", n, 0.5, largeLoad ? 50 : big, largeLoad ? big : 50};
                const CircuitModel m = designed(d);
                const Measured r = measure(m, rkLowPass, 2);
                EXPECT_NEAR(r.edge, d.apass, 0.01) << describe(d);
                EXPECT_NEAR(r.ripple, d.apass, 0.01) << describe(d);
                EXPECT_NEAR(r.stopband, m.spec[0].stopbandAttenuation.toDouble(), 0.01) << describe(d);
            }
        }
    }
}

TEST(Unloaded, InductorQGivesLossButKeepsTheShape) {
    Design d{Chebyshev, rkBandPass, "Pi", 3, 0.5, 50, 50};
    CircuitModel lossless = designed(d);
    CircuitModel m;
    {
        m.currentFilter = 0;
        m.selectedConfiguration = "Pi";
        m.spec[0].filterOrder = 3;
        m.spec[0].passbandRipple = 0.5;
        m.spec[0].inputImpedance = 50;
        m.spec[0].outputImpedance = 50;
        m.spec[0].designFrequency = kW0;
        m.omega = 2.0;
        SynthesisState work;
        work.bandpassQ = kQbp;
        work.inductorQu = 200;
        testing::ScriptedMessageBox box;
        ASSERT_TRUE(chebyshevproto(m, work, box));
        schematicrealize(m, work);
        LPtoBP(m, work);
    }
    for (int p = 2; p < m.count(0); ++p) {
        if (m.dipole(0, p).dipoleL > 0) {
            EXPECT_EQ(m.dipole(0, p).dipoleQ, 200.0) << p;
        }
    }
    // Midband loss of a Q 200 resonator filter at Qbp 4: a fraction of a dB.
    const double midband = lossDb(m, 0, kW0) - lossDb(lossless, 0, kW0);
    EXPECT_GT(midband, 0.05);
    EXPECT_LT(midband, 1.0);
}

}  // namespace
}  // namespace filter
