// Elliptic designs realized as ladders, denormalized or taken through the
// frequency transforms, and analysed by the independent chain evaluation of
// ladder.h: the passband ripple is Apass, the stopband never rises above the
// attenuation reached, the notches sit at the extracted pole frequencies,
// and the band transforms keep the low-pass response at the mapped
// frequencies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/ladder.h"
#include "model/sweep.h"
#include "support/scripted.h"
#include "synthesis/elliptic.h"
#include "synthesis/transforms.h"

namespace filter {
namespace {

using testing::lossDb;

// The design steps of an elliptic filter up to the transform, with the
// termination dialog answering `termination`.  False when refused.
bool prototypeAndLadder(CircuitModel& m, const std::string& termination) {
    testing::ScriptedMessageBox box;
    EllipticState state;
    if (ellipticproto(m, state, {box, [termination] { return termination; }, {}})) return false;
    ellipticrealize(m, state);
    return true;
}

struct Spec {
    int order;
    double ap, as, ws;
    const char* configuration;
    double zin, zout;
    const char* termination = "Zin";
};

std::string describe(const Spec& s) {
    return "N" + std::to_string(s.order) + " Ap " + std::to_string(s.ap) + " Ws " + std::to_string(s.ws) + " " +
           s.configuration + " " + std::to_string(s.zin) + "/" + std::to_string(s.zout) + " " + s.termination;
}

// The design as a low-pass ladder with its passband edge at 1 rad/s.
CircuitModel lowPass(const Spec& s, bool* ok = nullptr) {
    CircuitModel m;
    m.currentFilter = 0;
    m.selectedConfiguration = s.configuration;
    m.selectedResponse = rkLowPass;
    FilterSpec& f = m.spec[0];
    f.filterOrder = s.order;
    f.passbandRipple = s.ap;
    f.stopbandAttenuation = s.as;
    f.inputImpedance = s.zin;
    f.outputImpedance = s.zout;
    f.edge1 = 1.0;
    f.edge2 = s.ws;
    f.designFrequency = 1.0;
    m.omega = s.ws;
    const bool done = prototypeAndLadder(m, s.termination);
    if (ok) *ok = done;
    if (!done) return m;
    LPtoLP(m, SynthesisState{});  // lossless inductors
    return m;
}

struct Response {
    double reference, ripple, stopband;
};

Response measure(const CircuitModel& m, double stopEdge) {
    double lo = 1e300, hi = -1e300;
    for (int i = 0; i <= 4000; ++i) {
        const double loss = lossDb(m, 0, std::max(i / 4000.0, 1e-4));
        lo = std::min(lo, loss);
        hi = std::max(hi, loss);
    }
    double stop = 1e300;
    for (int i = 0; i <= 20000; ++i) stop = std::min(stop, lossDb(m, 0, stopEdge * std::pow(50.0, i / 20000.0)));
    return {lo, hi - lo, stop - lo};
}

class EllipticResponse : public ::testing::TestWithParam<Spec> {};

TEST_P(EllipticResponse, MeetsItsSpecification) {
    const Spec s = GetParam();
    bool ok = false;
    const CircuitModel m = lowPass(s, &ok);
    ASSERT_TRUE(ok) << describe(s);
    const double as = m.spec[0].stopbandAttenuation.toDouble();
    // Even orders reach the attenuation at the stopband edge they moved.
    const double stopEdge = s.order % 2 ? s.ws : m.spec[0].edge2.toDouble();
    const Response r = measure(m, stopEdge);
    // The flat loss of the DC mismatch of an odd order between unequal
    // terminations.
    const double ratio = m.spec[0].outputImpedance.toDouble() / m.spec[0].inputImpedance.toDouble();
    const double mismatch = s.order % 2 ? 10 * std::log10(std::pow(1 + ratio, 2) / (4 * ratio)) : 0;
    if (s.order % 2 && s.order >= 5 && ratio != 1) {
        // Bisection of a ladder that is not symmetric: the response stays
        // an elliptic one only approximately, the more so the further the
        // terminations lie apart (a few tenths of a dB here).
        EXPECT_GE(r.ripple, s.ap - 2e-3) << describe(s);
        EXPECT_LE(r.ripple, s.ap + 0.8) << describe(s);
        EXPECT_GE(r.stopband, as - 1.5) << describe(s);
        EXPECT_NEAR(r.reference, mismatch, 0.25) << describe(s);
    } else {
        // At orders 2 and 3 the theta series of sigma0 is a coarser
        // approximation: the ripple and the attenuation reached move by
        // hundredths of a dB.
        const bool low = s.order <= 3;
        EXPECT_NEAR(r.ripple, s.ap, low ? 3e-3 : 2e-3) << describe(s);
        EXPECT_GE(r.stopband, as - (low ? 0.03 : 3e-3)) << describe(s);
        // Matched at the reflection zeros, or (order 3, bisected exactly)
        // at the DC mismatch.
        EXPECT_NEAR(r.reference, mismatch, 1e-3) << describe(s);
    }
    // The notches: every tank resonates where the response has a pole of
    // attenuation.
    for (int p = 2; p < m.count(0); ++p) {
        const DipoleRecord& d = m.dipole(0, p);
        if (d.dipoleTypeCode != dtSeriesTank && d.dipoleTypeCode != dtShuntLC) continue;
        const double notch = 1 / std::sqrt(d.dipoleL * d.dipoleC);
        EXPECT_GT(notch, stopEdge * 0.999) << describe(s);
        EXPECT_GT(lossDb(m, 0, notch * (1 + 1e-9)), as + 60) << describe(s) << " notch at " << notch;
    }
}

const Spec kSpecs[] = {
    {5, 0.5, 50, 1.5, "Pi", 50, 50},
    {5, 0.5, 50, 1.5, "T", 50, 50},
    {3, 0.5, 50, 1.5, "Pi", 50, 50},
    {3, 0.1, 30, 2.0, "T", 75, 75},
    {7, 0.1, 60, 1.3, "Pi", 50, 50},
    {7, 0.01, 50, 1.5, "SPT", 50, 50},
    {9, 0.5, 80, 1.2, "T", 50, 50},
    {9, 1.0, 80, 1.1, "Pi", 50, 50},
    {5, 0.2, 60, 3.0, "SPPi", 50, 50},
    // Odd orders between unequal terminations, with the flat loss of
    // their DC mismatch.
    {5, 0.5, 50, 1.5, "Pi", 50, 80},
    {5, 0.5, 50, 1.5, "T", 50, 80},
    {7, 0.25, 60, 1.4, "Pi", 75, 50},
    {7, 0.1, 60, 1.3, "SPT", 50, 300},
    {7, 0.1, 60, 1.3, "Pi", 50, 300},
    {7, 0.1, 60, 1.3, "Pi", 300, 50},
    {7, 0.5, 60, 1.3, "Pi", 300, 50},
    {7, 0.1, 60, 1.3, "Pi", 100, 50},
    {5, 0.1, 60, 1.5, "T", 300, 50},
    {5, 0.1, 60, 1.5, "Pi", 300, 50},
    {9, 0.5, 70, 1.2, "SPPi", 450, 50},
    {3, 1.0, 30, 2.0, "T", 200, 50},
    {3, 0.2, 30, 1.6, "Pi", 50, 120},
    // Even orders: type b keeps one termination, type c both.
    {4, 1.0, 40, 1.5, "Pi", 50, 50, "Zin"},
    {4, 1.0, 40, 1.5, "T", 50, 50, "Zout"},
    {6, 1.0, 40, 1.2, "Pi", 50, 50, "Zin"},
    {6, 1.0, 40, 1.2, "T", 50, 50, "BOTH"},
    {6, 1.0, 40, 1.2, "Pi", 50, 50, "BOTH"},
    {8, 0.1, 60, 1.5, "SPPi", 50, 50, "Zout"},
    {8, 0.5, 70, 1.3, "T", 50, 50, "BOTH"},
    {10, 0.5, 90, 1.3, "Pi", 50, 50, "Zin"},
    {2, 0.5, 10, 3.0, "Pi", 50, 50, "BOTH"},
};

INSTANTIATE_TEST_SUITE_P(Table, EllipticResponse, ::testing::ValuesIn(kSpecs));

// Elliptic designs through the band transforms: the elliptic arms keep the
// prototype's response at the mapped frequencies.
TEST(EllipticTransformed, KeepsTheResponse) {
    struct Case {
        ResponseKind kind;
        const char* configuration;
        int order;
        const char* termination;
        double zout = 50;
    } cases[] = {
        {rkHighPass, "Pi", 5, "Zin"}, {rkHighPass, "T", 4, "BOTH"},  {rkBandPass, "SPPi", 5, "Zin"},
        {rkBandPass, "Pi", 5, "Zin"}, {rkBandReject, "T", 5, "Zin"},
        {rkBandPass, "SPT", 6, "Zout"}, {rkBandPass, "T", 7, "Zin"}, {rkBandReject, "SPT", 5, "Zin"},
        {rkBandReject, "SPPi", 4, "Zin"}, {rkBandReject, "Pi", 6, "BOTH"},
        // a bisected ladder, and ladders realized from the load end
        {rkBandPass, "SPPi", 5, "Zin", 80}, {rkBandReject, "SPT", 5, "Zin", 5000},
        {rkBandPass, "SPPi", 6, "Zin", 5000}, {rkBandReject, "Pi", 4, "Zin", 0.5},
    };
    const double w0 = 2 * M_PI * 5e6, q = 6;
    for (const Case& c : cases) {
        const Spec spec{c.order, 0.5, 40, 1.6, c.configuration, 50, c.zout, c.termination};
        CircuitModel m;
        m.currentFilter = 0;
        m.selectedConfiguration = c.configuration;
        m.selectedResponse = c.kind;
        FilterSpec& f = m.spec[0];
        f.filterOrder = c.order;
        f.passbandRipple = 0.5;
        f.inputImpedance = 50;
        f.outputImpedance = c.zout;
        f.designFrequency = w0;
        m.omega = 1.6;
        SynthesisState work;
        work.bandpassQ = q;
        ASSERT_TRUE(prototypeAndLadder(m, c.termination)) << describe(spec);
        const CircuitModel reference = lowPass(spec);
        transformLowPass(m, work, c.kind);
        // Low-pass frequency -> the frequencies of the transformed filter.
        auto mapped = [&](double omega) -> std::vector<double> {
            const double x = c.kind == rkBandReject ? 1 / omega : omega;
            const double h = x / (2 * q);
            switch (c.kind) {
            case rkHighPass: return {w0 / omega};
            case rkBandPass:
            case rkBandReject: return {w0 * (std::sqrt(h * h + 1) - h), w0 * (std::sqrt(h * h + 1) + h)};
            default: return {w0 * omega};
            }
        };
        for (double omega : {0.2, 0.6, 0.93, 1.0, 1.6, 2.3, 5.0}) {
            for (double w : mapped(omega))
                EXPECT_NEAR(lossDb(m, 0, w), lossDb(reference, 0, omega), 1e-6)
                    << describe(spec) << " kind " << c.kind << " at " << omega;
        }
    }
}

// The same designs analysed by the program's own sweep, lossless parts and
// all: every configuration of an elliptic band-pass and band-reject filter
// reaches Apass at its band edges.  The leak that keeps a lossless tank
// defined at resonance must not show: at 1e-6 S it acted on the series tanks
// of a narrow band-pass (hundreds of ohms) like a coil Q of a few hundred and
// added up to 0.1 dB at the band edges.
TEST(EllipticTransformed, SweepReachesApassAtTheBandEdges) {
    struct Case {
        ResponseKind kind;
        double q;   // centre over bandwidth
        double ws;  // stopband edge of the low-pass prototype
        double z;   // both terminations
    } cases[] = {
        // CF 10 MHz, BW 1 MHz, F4 = 1.5 F3; F 5, 9, 11 and 20 MHz
        {rkBandPass, 9.9875, 9.41, 50}, {rkBandReject, 2.0 / 3, 7.1, 50},
        // narrower bands and higher impedance levels
        {rkBandPass, 50, 1.5, 600}, {rkBandPass, 3, 3, 50},
        {rkBandReject, 10, 1.5, 600}, {rkBandReject, 2, 3, 1000},
    };
    const double w0 = 2 * M_PI * 10e6, ap = 0.5;
    for (const Case& c : cases) {
        for (const char* configuration : {"Pi", "T", "SPPi", "SPT"}) {
            CircuitModel m;
            m.currentFilter = 0;
            m.selectedConfiguration = configuration;
            m.selectedResponse = c.kind;
            FilterSpec& f = m.spec[0];
            f.filterOrder = 5;
            f.passbandRipple = ap;
            f.inputImpedance = c.z;
            f.outputImpedance = c.z;
            f.designFrequency = w0;
            m.omega = c.ws;
            SynthesisState work;
            work.bandpassQ = c.q;
            ASSERT_TRUE(prototypeAndLadder(m, "Zin")) << configuration;
            transformLowPass(m, work, c.kind);
            testing::ScriptedMessageBox box;
            auto sweptLoss = [&](double w) {
                m.omega = w;
                sweepTransfer(m, box, 0);
                const AnalysisRegisters& a = m.analysis;
                return -10 * std::log10(4 * a.transfer * a.transfer * a.sourceR / a.shuntZ);
            };
            // The low-pass edge at 1 rad/s maps to both band edges, for the
            // band-reject filter through 1/1 = 1.
            const double h = 1 / (2 * c.q);
            for (double w : {w0 * (std::sqrt(h * h + 1) - h), w0 * (std::sqrt(h * h + 1) + h)}) {
                EXPECT_NEAR(sweptLoss(w), ap, 2e-3)
                    << configuration << " kind " << c.kind << " Q " << c.q << " at " << w / (2 * M_PI) << " Hz";
                // The floors of lossless parts do not show in the sweep.
                EXPECT_NEAR(sweptLoss(w), lossDb(m, 0, w), 1e-6) << configuration << " kind " << c.kind;
            }
            EXPECT_FALSE(m.analysisAborted);
            EXPECT_TRUE(box.shown.empty());
        }
    }
}

}  // namespace
}  // namespace filter
