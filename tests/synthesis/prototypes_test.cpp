/*
 * Tests Butterworth and Chebyshev low-pass prototype synthesis. butterworthproto and
 * chebyshevproto read the current slot's order, passband ripple, stopband attenuation and
 * terminations, with model.omega as the stopband edge relative to the passband edge. They fill
 * SynthesisState with g values at 1-based indices, the end loadings q1 and qn, the couplings, a
 * parity flag and recursion terms. An order of 0 makes them estimate the least order that meets
 * the stopband, and they write back the stopband attenuation the chosen order reaches. A refused
 * specification shows one WARNING box, returns false and leaves g1 at zero. For even orders
 * chebyshevproto may move the input impedance and show help lines. A last test checks
 * clearWorkArrays.
 */
#include "synthesis/prototypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;

// Keeps every set of help lines passed to show, in call order.
struct RecordedHelpLine : HelpLineSeam {
    std::vector<HelpLines> shown;
    void show(const HelpLines& lines) override { shown.push_back(lines); }
};

// Slot 0 holding a low-pass specification, as a design command leaves it
// before the prototype runs.
struct PrototypeFixture : ::testing::Test {
    CircuitModel model;
    SynthesisState work;
    ScriptedMessageBox box;
    RecordedHelpLine help;

    // Makes slot 0 current and writes its specification, with ws stored in model.omega. It leaves
    // work alone, so results from an earlier call remain unless a test clears them.
    void spec(double order, double apass, double astop, double ws, double zin = 50, double zout = 50) {
        model.currentFilter = 0;
        FilterSpec& s = model.spec[0];
        s.filterOrder = order;
        s.passbandRipple = apass;
        s.stopbandAttenuation = astop;
        s.inputImpedance = zin;
        s.outputImpedance = zout;
        model.omega = ws;
    }
    // Returns g1 to gN, skipping unused index 0. N is read back from filterOrder after the call,
    // so an estimated order counts.
    std::vector<double> g() const {
        const int n = model.spec[0].filterOrder.toInt();
        return {work.gValues.begin() + 1, work.gValues.begin() + 1 + n};
    }
    void expectG(const std::vector<double>& expected, double tolerance) {
        const std::vector<double> actual = g();
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(actual[k], expected[k], tolerance) << "g" << k + 1;
    }
};

using Butterworth = PrototypeFixture;
using Chebyshev = PrototypeFixture;

TEST_F(Butterworth, EstimatesTheOrderAndTheAttenuationItReaches) {
    // Apass 3, Astop 40 and Ws 2 give the ratio √((10^4−1)/(10^0.3−1)) ≈ 100.23, and log2 of that
    // is 6.65, so N = 7. The reached loss is 10 log10(1 + 0.99526·2^14) ≈ 42.12 dB.
    spec(0, 3, 40, 2);
    ASSERT_TRUE(butterworthproto(model, work, box));
    EXPECT_EQ(model.spec[0].filterOrder.toDouble(), 7.0);
    // The estimated order is stored as a double-kind value, not an integer.
    EXPECT_EQ(model.spec[0].filterOrder.kind(), Variant::Kind::Double);
    EXPECT_NEAR(model.spec[0].stopbandAttenuation.toDouble(), 42.12, 0.005);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(Butterworth, ZeroPassbandAttenuationMeansThreeDb) {
    spec(3, 0, 40, 2);
    ASSERT_TRUE(butterworthproto(model, work, box));
    // A zero passband entry is replaced in the specification by 3.0.
    EXPECT_EQ(model.spec[0].passbandRipple.toDouble(), 3.0);
    // At 3 dB, eps ≈ 0.99763 and eps^(1/3) ≈ 0.99921, which scales the 3.01 dB values 1, 2, 1 to
    // 0.99921, 1.99842, 0.99921.
    expectG({0.99921, 1.99842, 0.99921}, 5e-6);
}

TEST_F(Butterworth, EqualTerminationsFollowTheClosedForm) {
    // With Apass = 10 log10(2) the edge is the 3.01 dB point and
    // g_k = 2 sin((2k - 1) pi / 2N); at another Apass the ladder is scaled
    // in frequency by eps^(1/N).
    for (double apass : {10 * std::log10(2.0), 0.5, 1.0}) {
        // eps² = 10^(Apass/10) − 1 is the ripple factor that sets the frequency scale.
        const double eps = std::sqrt(std::pow(10.0, apass / 10) - 1);
        for (int n = 1; n <= 16; ++n) {
            spec(n, apass, 40, 2);
            // work is cleared so each order starts from zeroed arrays.
            work = {};
            ASSERT_TRUE(butterworthproto(model, work, box));
            for (int k = 1; k <= n; ++k)
                EXPECT_NEAR(work.gValues[k],
                            2 * std::sin((2 * k - 1) * M_PI / (2 * n)) * std::pow(eps, 1.0 / n), 1e-8)
                    << "N " << n << " k " << k << " Apass " << apass;
            // Equal terminations leave the recursion terms alone.
            EXPECT_EQ(work.protoB[0], 0.0);
        }
    }
}

TEST_F(Butterworth, UnequalTerminations) {
    // 50 to 200 is a ratio of 4, below the singly terminated switch, so these values come from the
    // unequal-termination recursion.
    spec(3, 3, 40, 2, 50, 200);
    ASSERT_TRUE(butterworthproto(model, work, box));
    expectG({0.54204, 1.44196, 1.59549}, 5e-6);
    spec(3, 1, 40, 2, 50, 200);
    ASSERT_TRUE(butterworthproto(model, work, box));
    expectG({0.43308, 1.15211, 1.27478}, 5e-6);
}

TEST_F(Butterworth, RatioOfHundredIsTakenAsSingleTermination) {
    // Singly terminated, 3.01 dB: g = 0.5, 1.3333, 1.5 (g1 next to the
    // resistor).
    spec(3, 10 * std::log10(2.0), 40, 2, 1, 100);
    ASSERT_TRUE(butterworthproto(model, work, box));
    EXPECT_EQ(work.protoB[0], 1.0);
    expectG({0.5, 4.0 / 3, 1.5}, 1e-8);
    spec(3, 10 * std::log10(2.0), 40, 2, 1, 99);
    ASSERT_TRUE(butterworthproto(model, work, box));
    EXPECT_NE(work.protoB[0], 1.0);
}

TEST_F(Butterworth, EndLoadingsAndCouplings) {
    spec(4, 3, 40, 2);
    ASSERT_TRUE(butterworthproto(model, work, box));
    const auto& s = work;
    // q1 = g1 and qn = gN. Coupling i is 1/√(g_i g_(i+1)) for i < N, and entry N stays zero.
    // oddOrder is 0 for even N.
    EXPECT_EQ(s.q1, s.gValues[1]);
    EXPECT_EQ(s.qn, s.gValues[4]);
    for (int i = 1; i <= 3; ++i)
        EXPECT_DOUBLE_EQ(s.resonatorCoupling[i], 1 / std::sqrt(s.gValues[i] * s.gValues[i + 1]));
    EXPECT_EQ(s.resonatorCoupling[4], 0.0);
    EXPECT_EQ(s.oddOrder, 0);

    work = {};
    // With N = 1 both end loadings are g1, there is no coupling, and oddOrder is 1.
    spec(1, 3, 40, 2);
    ASSERT_TRUE(butterworthproto(model, work, box));
    EXPECT_EQ(work.q1, work.gValues[1]);
    EXPECT_EQ(work.qn, work.gValues[1]);
    EXPECT_EQ(work.resonatorCoupling[1], 0.0);
    EXPECT_EQ(work.oddOrder, 1);
}

TEST_F(Butterworth, AnEstimateOfZeroBecomesOne) {
    // Astop barely above Apass still yields a first-order design with a positive g1.
    spec(0, 3, 3.01, 2);
    ASSERT_TRUE(butterworthproto(model, work, box));
    EXPECT_EQ(model.spec[0].filterOrder.toDouble(), 1.0);
    EXPECT_GT(work.gValues[1], 0.0);
}

TEST_F(Chebyshev, EstimatesTheOrderAndTheAttenuationItReaches) {
    // 0.5/40/2: acosh(√(9999/0.12202)) / acosh(2) ≈ 6.350/1.317 ≈ 4.82, so N = 5. T5(2) = 362 then
    // gives 10 log10(1 + 0.12202·362²) ≈ 42.04 dB.
    spec(0, 0.5, 40, 2);
    ASSERT_TRUE(chebyshevproto(model, work, box, &help));
    EXPECT_EQ(model.spec[0].filterOrder.toDouble(), 5.0);
    EXPECT_NEAR(model.spec[0].stopbandAttenuation.toDouble(), 42.04, 0.005);
    EXPECT_EQ(work.oddOrder, 1);
    // An odd Chebyshev order shows no help lines.
    EXPECT_TRUE(help.shown.empty());
}

TEST(OrderEstimate, IsTheLeastOrderThatMeetsTheStopband) {
    // Closed forms: Butterworth N >= log(sqrt((10^(As/10)-1)/(10^(Ap/10)-1)))/log(Ws),
    // Chebyshev N >= acosh(sqrt((10^(As/10)-1)/(10^(Ap/10)-1)))/acosh(Ws).
    struct Case {
        double apass, astop, ws;
    } cases[] = {{3, 40, 2}, {1, 60, 1.5}, {0.1, 50, 3}, {0.5, 80, 1.2}, {0.01, 30, 4}, {2, 45, 2.5}};
    for (const Case& c : cases) {
        // The square root of the stopband-to-passband power ratio of (10^(A/10) − 1) is shared by
        // both closed forms.
        const double ratio = std::sqrt((std::pow(10, c.astop / 10) - 1) / (std::pow(10, c.apass / 10) - 1));
        for (bool cheb : {false, true}) {
            CircuitModel m;
            SynthesisState work;
            m.currentFilter = 0;
            m.spec[0].filterOrder = 0;
            m.spec[0].passbandRipple = c.apass;
            m.spec[0].stopbandAttenuation = c.astop;
            m.spec[0].inputImpedance = 50;
            m.spec[0].outputImpedance = 50;
            m.omega = c.ws;
            ScriptedMessageBox box;
            const double exact =
                cheb ? std::acosh(ratio) / std::acosh(c.ws) : std::log(ratio) / std::log(c.ws);
            // The least whole order meeting the stopband is the ceiling of the exact real-valued
            // estimate.
            const int expected = static_cast<int>(std::ceil(exact));
            const bool ok = cheb ? chebyshevproto(m, work, box) : butterworthproto(m, work, box);
            // Estimates above 16 must be refused instead of being designed.
            if (expected > 16) {
                EXPECT_FALSE(ok);
                continue;
            }
            ASSERT_TRUE(ok);
            EXPECT_EQ(m.spec[0].filterOrder.toInt(), expected) << (cheb ? "C " : "B ") << c.astop;
            // The reached attenuation written back is never below the requested one.
            EXPECT_GE(m.spec[0].stopbandAttenuation.toDouble(), c.astop);
        }
    }
}

TEST_F(Chebyshev, EqualTerminationsMatchPublishedValues) {
    // Matthaei, Young and Jones, Table 4.05-2 (odd orders are symmetric).
    struct Case {
        int n;
        double apass;
        std::vector<double> g;
    } cases[] = {
        {3, 0.5, {1.5963, 1.0967, 1.5963}},
        {3, 0.01, {0.6291, 0.9702, 0.6291}},
        {5, 0.1, {1.1468, 1.3712, 1.9750, 1.3712, 1.1468}},
        {5, 0.5, {1.7058, 1.2296, 2.5408, 1.2296, 1.7058}},
        {7, 1.0, {2.1666, 1.1115, 3.0936, 1.1735, 3.0936, 1.1115, 2.1666}},
    };
    for (const Case& c : cases) {
        spec(c.n, c.apass, 40, 2);
        ASSERT_TRUE(chebyshevproto(model, work, box));
        // 1e-4 matches the four tabled decimals. The extra case below checks tighter to 5e-6.
        expectG(c.g, 1e-4);
    }
    spec(3, 0.5, 40, 2);
    ASSERT_TRUE(chebyshevproto(model, work, box));
    expectG({1.59628, 1.09669, 1.59628}, 5e-6);
}

TEST_F(Chebyshev, EqualTerminationsFollowTheClosedForm) {
    // Matthaei, Young and Jones (4.05-2): beta = ln coth(Ap/17.37),
    // gamma = sinh(beta/2N), a_k = sin((2k-1)pi/2N),
    // b_k = gamma^2 + sin^2(k pi/N), g1 = 2 a1/gamma,
    // g_k = 4 a_(k-1) a_k / (b_(k-1) g_(k-1)); for even N the load is
    // coth^2(beta/4) and the minimum ratio sqrt of it.
    for (double apass : {0.01, 0.1, 0.5, 1.0, 3.0, 6.0}) {
        // 40/ln 10 ≈ 17.37 is the divisor in beta = ln coth(Ap/17.37).
        const double beta = std::log(1 / std::tanh(apass / (40 / std::log(10.0))));
        for (int n = 1; n <= 16; ++n) {
            spec(n, apass, 40, 2);
            ASSERT_TRUE(chebyshevproto(model, work, box));
            const double gamma = std::sinh(beta / (2 * n));
            auto a = [&](int k) { return std::sin((2 * k - 1) * M_PI / (2 * n)); };
            auto b = [&](int k) { return gamma * gamma + std::pow(std::sin(k * M_PI / n), 2); };
            double gk = 2 * a(1) / gamma;
            for (int k = 1; k <= n; ++k) {
                // Each g_k follows from the previous one, so gk carries the recursion across
                // iterations of k.
                if (k > 1) gk = 4 * a(k - 1) * a(k) / (b(k - 1) * gk);
                // The comparison is relative because g values span a wide range across the ripples
                // and orders.
                EXPECT_NEAR(work.gValues[k] / gk, 1, 1e-8)
                    << "N " << n << " k " << k << " Apass " << apass;
            }
            if (n % 2 == 0) {
                // For even N, chebyshevMinimumRatio applied to passbandRho must equal
                // coth(beta/4).
                EXPECT_NEAR(chebyshevMinimumRatio(work.passbandRho), 1 / std::tanh(beta / 4), 1e-9);
            }
        }
    }
}

TEST_F(Chebyshev, EvenOrderExplainsAndMovesTheInputImpedance) {
    spec(4, 0.5, 40, 2, 50, 50);
    ASSERT_TRUE(chebyshevproto(model, work, box, &help));
    EXPECT_EQ(work.oddOrder, 0);
    ASSERT_EQ(help.shown.size(), 1u);
    EXPECT_EQ(help.shown[0][0],
              "For even order Chebyshev filters, the input impedance has a minimum ratio with the output impedance.");
    EXPECT_EQ(help.shown[0][3], "It is recommended you round your requirements to an odd order filter.");
    // 0.5 dB: minimum impedance ratio 1.9841 (Matthaei's g5).
    EXPECT_NEAR(model.spec[0].inputImpedance.toDouble(), 50 * 1.9841, 0.01);
    EXPECT_EQ(model.spec[0].outputImpedance.toDouble(), 50.0);
    expectG({1.6703, 1.1926, 2.3661, 0.8419}, 1e-4);

    // A smaller input impedance moves below the output impedance.
    spec(4, 0.5, 40, 2, 40, 50);
    ASSERT_TRUE(chebyshevproto(model, work, box, &help));
    // An input below the output is instead lowered to 50/1.9841 ≈ 25.2 Ω.
    EXPECT_NEAR(model.spec[0].inputImpedance.toDouble(), 50 / 1.9841, 0.01);

    // A ratio above the minimum is kept and designed for.
    spec(4, 0.5, 40, 2, 50, 150);
    ASSERT_TRUE(chebyshevproto(model, work, box, &help));
    // 50 to 150 is a ratio of 3, above the 1.9841 minimum, so the input stays at 50.
    EXPECT_EQ(model.spec[0].inputImpedance.toDouble(), 50.0);
}

TEST_F(Chebyshev, RippleAboveThreeDbIsDesignedLikeAnyOther) {
    spec(5, 4, 40, 2);
    ASSERT_TRUE(chebyshevproto(model, work, box));
    // Ripple above 3 dB is accepted and still gives positive element values.
    for (int k = 1; k <= 5; ++k) EXPECT_GT(work.gValues[k], 0.0);
}

TEST_F(PrototypeFixture, RefusesWhatThePrototypesCannotServe) {
    struct Case {
        const char* what;
        bool cheb;
        double order, apass, astop, ws, zin, zout;
        const char* text;
    } cases[] = {
        {"order 17", false, 17, 3, 40, 2, 50, 50, "Maximum order is 16.\nReduce stopband requirement"},
        {"order 17", true, 17, 0.5, 40, 2, 50, 50, "Maximum order is 16.\nReduce stopband requirement"},
        {"estimate above 16", true, 0, 0.1, 120, 1.05, 50, 50,
         "Maximum order is 16.\nReduce stopband requirement"},
        {"zero input", false, 3, 3, 40, 2, 0, 50, "Input and output impedances must be greater than zero."},
        {"negative output", true, 3, 0.5, 40, 2, 50, -50,
         "Input and output impedances must be greater than zero."},
        {"zero ripple", true, 3, 0, 40, 2, 50, 50, "The passband attenuation must be greater than 0 db."},
        {"negative ripple", false, 3, -1, 40, 2, 50, 50, "The passband attenuation must be greater than 0 db."},
        {"Ws 1", false, 0, 3, 40, 1, 50, 50, "The stopband edge must lie outside the passband."},
        {"Ws below 1", true, 0, 0.5, 40, 0.5, 50, 50, "The stopband edge must lie outside the passband."},
        {"Astop = Apass", true, 0, 1, 1, 2, 50, 50,
         "The stopband attenuation must be greater than the passband attenuation."},
        {"negative order", false, -2, 3, 40, 2, 50, 50, "The order must be a whole number from 1 to 16."},
        // From 540 log10(2) dB on, 1 - 10^(-Apass/10) rounds to 1: no
        // element values.
        {"Apass at the bound", true, 5, 162.55619765854988, 40, 2, 50, 50,
         "The passband ripple must be less than 162.556 db."},
        {"Apass at the bound", false, 5, 162.55619765854988, 40, 2, 50, 50,
         "The passband ripple must be less than 162.556 db."},
        {"Apass 200, order estimated", true, 0, 200, 2000, 2, 50, 50,
         "The passband ripple must be less than 162.556 db."},
        // Estimates that are not finite: no order meets them.
        {"Astop 1e9", false, 0, 3, 1e9, 2, 50, 50, "Maximum order is 16.\nReduce stopband requirement"},
        {"Astop 1e9", true, 0, 0.5, 1e9, 2, 50, 50, "Maximum order is 16.\nReduce stopband requirement"},
        {"Apass 1e-300", false, 0, 1e-300, 40, 2, 50, 50,
         "Maximum order is 16.\nReduce stopband requirement"},
        {"Apass 1e-300", true, 0, 1e-300, 40, 2, 50, 50,
         "Maximum order is 16.\nReduce stopband requirement"},
        {"Ws barely above 1", false, 0, 3, 40, 1 + 1e-16 * 4, 50, 50,
         "Maximum order is 16.\nReduce stopband requirement"},
        {"Ws not a number", true, 0, 0.5, 40, std::nan(""), 50, 50,
         "Maximum order is 16.\nReduce stopband requirement"},
    };
    // work and the box are cleared each time, so a refusal must show exactly one box and write no
    // g1.
    for (const Case& c : cases) {
        spec(c.order, c.apass, c.astop, c.ws, c.zin, c.zout);
        work = {};
        box.shown.clear();
        const bool ok = c.cheb ? chebyshevproto(model, work, box) : butterworthproto(model, work, box);
        EXPECT_FALSE(ok) << c.what;
        ASSERT_EQ(box.shown.size(), 1u) << c.what;
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(box.shown[0].text, c.text) << c.what;
        EXPECT_EQ(box.shown[0].icon, BoxIcon::Warning);
        EXPECT_EQ(work.gValues[1], 0.0) << c.what;
    }
}

// A stopband edge far beyond the passband at a high order reaches more than
// doubles hold as a ratio; its decibels are still a finite number.
TEST_F(PrototypeFixture, FarStopbandsReachAFiniteAttenuation) {
    for (bool cheb : {false, true}) {
        spec(16, 1, 40, 1e12);  // the band-reject sentinel of a side without an edge
        ASSERT_TRUE(cheb ? chebyshevproto(model, work, box) : butterworthproto(model, work, box));
        // At N = 16, Ws^32 = 1e384 overflows a double. The expected value is computed in
        // logarithms as 10(384 + log10 eps²) ≈ 3834.1 dB.
        const double astop = model.spec[0].stopbandAttenuation.toDouble();
        // 10 log10(T^2 eps^2) with T = Ws^N, or T_N(Ws) = (2 Ws)^N / 2.
        const double lgEps2 = std::log10(std::pow(10.0, 0.1) - 1);
        EXPECT_NEAR(astop, cheb ? 10 * (2 * (16 * std::log10(2e12) - std::log10(2.0)) + lgEps2)
                                : 10 * (32 * 12 + lgEps2),
                    1e-6) << cheb;
        // Even Ws = 1e200 must still give a finite figure.
        spec(16, 1, 40, 1e200);
        ASSERT_TRUE(cheb ? chebyshevproto(model, work, box) : butterworthproto(model, work, box));
        EXPECT_TRUE(std::isfinite(model.spec[0].stopbandAttenuation.toDouble())) << cheb;
    }
}

TEST_F(Chebyshev, GivenOrderWithStopbandInsideThePassbandHasAFiniteAttenuation) {
    // With Ws = 0.5 inside the passband, the reached loss is finite and at most the 0.5 dB ripple.
    spec(5, 0.5, 40, 0.5);
    ASSERT_TRUE(chebyshevproto(model, work, box));
    const double astop = model.spec[0].stopbandAttenuation.toDouble();
    EXPECT_TRUE(std::isfinite(astop));
    EXPECT_LE(astop, 0.5 + 1e-9);
}

// FILE > New empties the work arrays of the design commands; the g values
// and the scalars of the last elliptic design stay.
TEST(SynthesisWorkState, ResetEmptiesTheWorkArraysOnly) {
    // Every array gets a nonzero entry before the reset, so any that is not cleared would show up.
    SynthesisState s;
    s.gValues[2] = 1.5;
    s.protoA[3] = 0.7;
    s.protoB[0] = 1;
    s.elliptic.protoA[5] = 0.8;
    s.elliptic.ellipticOmegaC[16] = 0.3;
    s.elliptic.ellipticC[1] = 1.2;
    s.elliptic.ellipticL[4] = 0.9;
    s.elliptic.ellipticFromLoad = true;
    s.clearWorkArrays();
    const auto zero = [](const auto& a) { return std::all_of(a.begin(), a.end(), [](double v) { return v == 0; }); };
    const EllipticState& e = s.elliptic;
    EXPECT_TRUE(zero(s.protoA) && zero(s.protoB));
    EXPECT_TRUE(zero(e.protoA) && zero(e.ellipticOmegaC) && zero(e.ellipticC) && zero(e.ellipticL));
    // gValues and the elliptic flag survive the reset.
    EXPECT_EQ(s.gValues[2], 1.5);
    EXPECT_TRUE(e.ellipticFromLoad);
}

}  // namespace
}  // namespace filter
