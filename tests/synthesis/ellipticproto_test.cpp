// The elliptic approximation and the zero-shifting synthesis against the
// published worked figures of the method (Ap 0.5 dB / As 50 dB / Ws 1.5 and
// Ap 1 dB / As 40 dB / Ws 1.2 designs).
#include <gtest/gtest.h>

#include <cmath>

#include "ellipticfixture.h"

namespace filter {
namespace {

using testing::EllipticBench;
using testing::EllipticSpec;

// Tolerance of a figure quoted to `digits` decimals.
double tol(int digits) { return 0.6 * std::pow(10.0, -digits); }

// Compares want[i] with got[first + i], so an expected list can start at any index of the state
// array. Each figure gets tol(digits): digits 6 gives 6e-7, just over half a unit in the last
// quoted place, so a value rounded to six decimals passes.
void expectArray(const EllipticState::Elements& got, std::vector<double> want, int first, int digits,
                 const char* what) {
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[first + i], want[i], tol(digits)) << what << "[" << first + i << "]";
}

// With order 0 the order is estimated: Ap 0.5, As 50, Ws 1.5 lands on 5. The attenuation stored is
// the 50.607 dB that order reaches, not the 50 entered. The last critical frequency protoA[5]
// equals sqrt(2/3) = 1/sqrt(1.5), that is 1/sqrt(Ws). passbandRho is sqrt(1 - 10^(-Ap/10)) with
// Ap/10 = 0.05. Order 5 gives halfOrder 2, and this design does not ask for a termination.
TEST(EllipticApproximation, NomeOrderAndCriticalFrequencies) {
    EXPECT_NEAR(elliptic_detail::nome(1.5), 0.036670836, tol(9));
    EllipticBench b({.ap = 0.5, .as = 50, .ws = 1.5});
    ASSERT_FALSE(b.cancelled);
    EXPECT_EQ(b.spec().filterOrder.toInt(), 5);
    EXPECT_NEAR(b.spec().stopbandAttenuation.toDouble(), 50.607, tol(3));
    expectArray(b.state.protoA, {0.286500, 0.525219, 0.692011, 0.786400, 0.816497}, 1, 6, "Omega");
    EXPECT_NEAR(b.state.protoA[5], std::sqrt(2.0 / 3.0), 1e-8);
    EXPECT_NEAR(b.state.sigma0, 0.347804, tol(6));
    EXPECT_NEAR(b.state.passbandRho, std::sqrt(1 - std::pow(10.0, -0.05)), 1e-12);
    EXPECT_TRUE(b.state.oddOrder);
    EXPECT_EQ(b.state.halfOrder, 2);
    EXPECT_EQ(b.terminationAsked, 0);

    // A given order of 3 is kept rather than estimated. It gives three critical frequencies that
    // still end at sqrt(2/3), a larger sigma0, and a stored attenuation under the 50 dB entered.
    EllipticBench three({.ap = 0.5, .as = 50, .ws = 1.5, .order = 3});
    ASSERT_FALSE(three.cancelled);
    EXPECT_EQ(three.spec().filterOrder.toInt(), 3);
    expectArray(three.state.protoA, {0.453040, 0.731140, 0.816497}, 1, 6, "Omega");
    EXPECT_NEAR(three.state.sigma0, 0.626972, tol(6));
    // The attenuation reached at Ws is written for a given order too.
    EXPECT_LT(three.spec().stopbandAttenuation.toDouble(), 50);
}

TEST(EllipticApproximation, OrderEstimateRoundsUpPastAHundredth) {
    // x = ln(16 D) / ln(1/q); the order is floor(x + 0.99).
    const double q = elliptic_detail::nome(1.5);
    // attenuationFor inverts the estimate with D = (1/q)^x / 16 and As = 10 log10(1 + D (10^0.05 -
    // 1)), so the design lands at a chosen x. x = 4.005 gives floor(4.995) = 4; x = 4.02 gives
    // floor(5.01) = 5.
    auto attenuationFor = [&](double x) {
        const double d = std::exp(x * std::log(1 / q)) / 16;
        return 10 * std::log10(1 + d * (std::pow(10.0, 0.05) - 1));
    };
    EXPECT_EQ(EllipticBench({.ap = 0.5, .as = attenuationFor(4.005), .ws = 1.5}).spec().filterOrder.toInt(), 4);
    EXPECT_EQ(EllipticBench({.ap = 0.5, .as = attenuationFor(4.02), .ws = 1.5}).spec().filterOrder.toInt(), 5);
}

// Both paths to an order over 11 are covered: an order of 12 typed in, and Ap 0.01, As 120, Ws
// 1.05, whose estimate exceeds 11. Each must cancel with exactly one warning box and leave the
// refused order, the entered attenuation and a zero design impedance behind, without opening the
// termination dialog.
TEST(EllipticApproximation, OrderAboveElevenIsRefused) {
    for (EllipticSpec s : {EllipticSpec{.ap = 0.5, .as = 20, .ws = 1.5, .order = 12},
                           EllipticSpec{.ap = 0.01, .as = 120, .ws = 1.05}}) {
        EllipticBench b(s);
        EXPECT_TRUE(b.cancelled);
        ASSERT_EQ(b.box.shown.size(), 1u);
        EXPECT_EQ(b.box.shown[0].title, "WARNING");
        EXPECT_EQ(b.box.shown[0].text,
                  "Maximum order is 11.\nReduce stopband requirement,\nor allow more passband ripple,\n"
                  "or specify a lower order.");
        EXPECT_EQ(b.box.shown[0].icon, BoxIcon::Warning);
        EXPECT_GT(b.spec().filterOrder.toInt(), 11);  // the refused order stays
        EXPECT_EQ(b.spec().stopbandAttenuation.toDouble(), s.as);
        EXPECT_EQ(b.spec().designImpedance.toDouble(), 0);
        EXPECT_EQ(b.terminationAsked, 0);
    }
}

TEST(EllipticApproximation, SpecificationsOutsideTheMethodAreRefused) {
    // Each spec breaks one precondition while its other fields keep the EllipticSpec defaults: Ws
    // not above 1, zero ripple, attenuation not above the ripple, a zero or negative impedance, a
    // negative order, and ripples at the extremes of the double range. Every one must cancel with
    // a single WARNING box.
    for (EllipticSpec s : {EllipticSpec{.ws = 1.0}, EllipticSpec{.ws = 0.5}, EllipticSpec{.ap = 0},
                           EllipticSpec{.ap = 1, .as = 1}, EllipticSpec{.zin = 0},
                           EllipticSpec{.zout = -50}, EllipticSpec{.order = -3},
                           // Ripples whose reflection is lost to rounding or
                           // overflow, with the order given.
                           EllipticSpec{.ap = 1e-310, .order = 5},
                           EllipticSpec{.ap = 1e-300, .order = 5},
                           EllipticSpec{.ap = 1e9, .as = 2e9, .order = 5}}) {
        EllipticBench b(s);
        EXPECT_TRUE(b.cancelled) << s.ws << " " << s.ap << " " << s.as;
        ASSERT_EQ(b.box.shown.size(), 1u);
        EXPECT_EQ(b.box.shown[0].title, "WARNING");
    }
}

// One termination case: the impedances entered, the mode expected, the impedances and design
// impedance after the design, and whether the synthesis works from the load end.
struct ModeCase {
    double zin, zout;
    int order;
    std::string configuration;
    const char* mode;
    double zinAfter, zoutAfter, designImpedance;
    bool fromLoad;
};

TEST(EllipticApproximation, TerminationModes) {
    // In the singly terminated rows the higher impedance is multiplied by 10, so 500 becomes 5000
    // on either side. The mode is Maxvoltage when the load is the high end and Maxcurrent when the
    // source is. The design impedance is the input impedance when fromLoad is false and the output
    // impedance when it is true. Ratios of 80/50 and 499/50 stay under 10, so those rows remain
    // Maxpower at 50 ohms.
    const ModeCase cases[] = {
        // ratio exactly 10 and exactly 0.1 are singly terminated
        {50, 500, 5, "Pi", "Maxvoltage", 50, 5000, 50, false},
        {50, 500, 5, "T", "Maxvoltage", 50, 5000, 5000, true},
        {50, 500, 6, "T", "Maxvoltage", 50, 5000, 50, false},
        {50, 500, 6, "SPPi", "Maxvoltage", 50, 5000, 5000, true},
        {500, 50, 5, "SPPi", "Maxcurrent", 5000, 50, 50, true},
        {500, 50, 5, "SPT", "Maxcurrent", 5000, 50, 5000, false},
        {500, 50, 4, "T", "Maxcurrent", 5000, 50, 50, true},
        {500, 50, 4, "Pi", "Maxcurrent", 5000, 50, 5000, false},
        {50, 80, 5, "Pi", "Maxpower", 50, 80, 50, false},
        {50, 499, 3, "T", "Maxpower", 50, 499, 50, false},
    };
    for (const ModeCase& c : cases) {
        // BOTH is supplied as the dialog answer in every row. The even-order rows must still come
        // out as type b, because their ends are singly terminated.
        EllipticBench b({.ap = 0.5, .as = 50, .ws = 1.5, .order = c.order, .zin = c.zin, .zout = c.zout,
                         .configuration = c.configuration, .termination = "BOTH"});
        SCOPED_TRACE(std::string(c.mode) + " " + c.configuration + " N=" + std::to_string(c.order));
        ASSERT_FALSE(b.cancelled);
        EXPECT_EQ(b.state.terminationMode, c.mode);
        EXPECT_DOUBLE_EQ(b.spec().inputImpedance.toDouble(), c.zinAfter);
        EXPECT_DOUBLE_EQ(b.spec().outputImpedance.toDouble(), c.zoutAfter);
        EXPECT_DOUBLE_EQ(b.spec().designImpedance.toDouble(), c.designImpedance);
        EXPECT_EQ(b.state.ellipticFromLoad, c.fromLoad);
        // a singly terminated even design is always of type b
        if (c.order % 2 == 0) {
            EXPECT_EQ(b.state.designType, 'b');
        }
        // Only the Maxpower rows may fill ellipticPolyA; the singly terminated modes must leave
        // every coefficient at zero.
        if (std::string(c.mode) != "Maxpower") {
            for (double f : b.state.ellipticPolyA) EXPECT_EQ(f, 0);
        }
    }
}

TEST(EllipticApproximation, EvenOrderTerminationChoices) {
    struct Case {
        const char* configuration;
        const char* choice;
        double zin, zout, tolerance;
    };
    const double rho = std::sqrt(1 - std::pow(10.0, -0.1));  // Ap = 1 dB
    EXPECT_NEAR(rho, 0.45351, tol(5));
    const Case cases[] = {
        {"Pi", "Zin", 50, 18.799, tol(3)},
        {"T", "Zin", 50, 132.99, tol(2)},
        {"SPPi", "BOTH", 50, 50, 0},
        // Zout kept: the source takes the computed impedance, and so does
        // the design impedance the transforms scale by
        {"Pi", "Zout", 50 * (1 + rho) / (1 - rho), 50, 1e-9},
        {"SPT", "Zout", 50 * (1 - rho) / (1 + rho), 50, 1e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.configuration) + " " + c.choice);
        EllipticBench b({.ap = 1, .as = 40, .ws = 1.5, .order = 4, .zin = 50, .zout = 50,
                         .configuration = c.configuration, .termination = c.choice});
        ASSERT_FALSE(b.cancelled);
        EXPECT_EQ(b.terminationAsked, 1);
        EXPECT_EQ(b.model.selectedTermination, c.choice);
        EXPECT_NEAR(b.spec().inputImpedance.toDouble(), c.zin, c.tolerance);
        EXPECT_NEAR(b.spec().outputImpedance.toDouble(), c.zout, c.tolerance);
        // Whatever the choice, the design impedance follows the input impedance, including the
        // computed one when Zout is kept.
        EXPECT_DOUBLE_EQ(b.spec().designImpedance.toDouble(), b.spec().inputImpedance.toDouble());
        EXPECT_EQ(b.state.designType, std::string(c.choice) == "BOTH" ? 'c' : 'b');
        ASSERT_EQ(b.helpLines.size(), 1u);
        const std::array<std::string, 4> explained = {
            "Even order Elliptic filters cannot be realized without mutual inductances unless some changes "
            "are made to your specifications.",
            "Click 'Use Z in' to preserve Z in specification and terminate in computed Z out.",
            "Click 'Use Z out' to preserve Z out specification and terminate in computed Z in.",
            "Click 'Use both' to preserve Z in and Z out specifications (filter may not meet specifications)."};
        EXPECT_EQ(b.helpLines[0], explained);
    }
}

TEST(EllipticApproximation, EvenOrderMovesTheLowPassStopbandEdge) {
    // The order-6 low-pass moves its stopband edge from the entered 1.2 to 1.222716 for type b and
    // to 1.245863 for type c, checked as the ratio edge2 / edge1.
    EllipticBench b({.ap = 1, .as = 40, .ws = 1.2, .termination = "Zin"});
    ASSERT_FALSE(b.cancelled);
    EXPECT_EQ(b.spec().filterOrder.toInt(), 6);
    EXPECT_EQ(b.state.designType, 'b');
    EXPECT_NEAR(b.state.omegaTemp, 0.905652, tol(6));
    EXPECT_NEAR(b.spec().edge2.toDouble() / b.spec().edge1.toDouble(), 1.222716, tol(6));

    EllipticBench c({.ap = 1, .as = 40, .ws = 1.2, .termination = "BOTH"});
    EXPECT_EQ(c.state.designType, 'c');
    EXPECT_NEAR(c.spec().edge2.toDouble() / c.spec().edge1.toDouble(), 1.245863, tol(6));

    // The other kinds move their stopband edges through their transforms
    // to where the low-pass edge reached lies: 1.222716 in the low-pass
    // variable (band edges 9 and 11 MHz, stopband edges at Ws = 1.2).
    const double mhz = kTwoPi * 1e6;
    // Band edges of 9 and 11 MHz give w0 = sqrt(9 × 11) MHz and a 2 MHz bandwidth. above(ws) is
    // the positive root F of (F^2 - w0^2) / (F bw) = ws, so above(1.2) and w0^2 / above(1.2) are
    // band-pass stopband edges that map to 1.2. The band-reject edges use 1 / 1.2 because its
    // check takes the reciprocal of that expression.
    const double w0 = std::sqrt(99.0) * mhz, bw = 2 * mhz;
    auto above = [&](double ws) { return (ws * bw + std::sqrt(ws * ws * bw * bw + 4 * w0 * w0)) / 2; };
    struct Kind {
        int response;
        std::array<double, 4> edges;
    };
    const Kind kinds[] = {
        {rkHighPass, {mhz / 1.2, mhz, 0, 0}},
        {rkBandPass, {w0 * w0 / above(1.2), 9 * mhz, 11 * mhz, above(1.2)}},
        {rkBandReject, {9 * mhz, w0 * w0 / above(1 / 1.2), above(1 / 1.2), 11 * mhz}},
    };
    for (const Kind& kind : kinds) {
        for (const char* choice : {"Zin", "BOTH"}) {
            EllipticBench k({.ap = 1, .as = 40, .ws = 1.2, .termination = choice, .response = kind.response,
                             .edges = kind.edges});
            SCOPED_TRACE(std::to_string(kind.response) + choice);
            ASSERT_FALSE(k.cancelled);
            // For each kind only the stopband edges may move, to the low-pass value the order-6
            // design reached for its type; the passband edges must stay exactly as entered.
            const double reached = std::string(choice) == "Zin" ? 1.222716 : 1.245863;
            const FilterSpec& f = k.spec();
            const double F1 = f.edge1.toDouble(), F2 = f.edge2.toDouble(), F3 = f.edge3.toDouble(),
                         F4 = f.edge4.toDouble();
            switch (kind.response) {
            case rkHighPass:
                EXPECT_NEAR(F2 / F1, reached, tol(6));
                EXPECT_EQ(F2, mhz);
                break;
            case rkBandPass:  // (F^2 - w0^2) / (F BW), both sides
                EXPECT_NEAR((F4 * F4 - w0 * w0) / (F4 * bw), reached, tol(6));
                EXPECT_NEAR((w0 * w0 - F1 * F1) / (F1 * bw), reached, tol(6));
                EXPECT_EQ(F2, 9 * mhz);
                EXPECT_EQ(F3, 11 * mhz);
                break;
            case rkBandReject:  // F BW / |w0^2 - F^2|, both sides
                EXPECT_NEAR(F2 * bw / (w0 * w0 - F2 * F2), reached, tol(6));
                EXPECT_NEAR(F3 * bw / (F3 * F3 - w0 * w0), reached, tol(6));
                EXPECT_EQ(F1, 9 * mhz);
                EXPECT_EQ(F4, 11 * mhz);
                break;
            }
        }
    }
    // Odd orders reach the attenuation at the edges entered.
    EllipticBench odd({.ap = 1, .as = 40, .ws = 1.2, .order = 5, .response = rkBandPass,
                       .edges = kinds[1].edges});
    ASSERT_FALSE(odd.cancelled);
    // With order 5 the band-pass stopband edges must come back bit for bit.
    EXPECT_EQ(odd.spec().edge1.toDouble(), kinds[1].edges[0]);
    EXPECT_EQ(odd.spec().edge4.toDouble(), kinds[1].edges[3]);
}

// Where the method's series give a ladder that misses the passband ripple
// or the stopband attenuation (low orders, small ripple, a stopband edge
// close to the passband) the prototype is the exact one.  Reference
// values by mpmath 1.3 (qfrom, jtheta, ellipk, ellipf): the stopband
// attenuation 10 log10(1 + eps^2 / k1^2) with k1 = (theta2 / theta3)^2 of
// the nome q^N, and sigma0 by the theta series at the argument
// V = pi F(atan(1/eps), k1') / (2 N K(k1)).
TEST(EllipticApproximation, ExactWhereTheSeriesMiss) {
    // Each case gives its order together with As 0, so no estimate runs and the attenuation read
    // back is the one computed for that order. sigma0 is held to a relative error of 1e-9 and the
    // stored attenuation to 1e-8 of the reference.
    struct Case {
        int order;
        double ap, ws;
        const char* termination;
        double sigma0, as;
    } const cases[] = {
        {1, 0.5, 1.5, "Zin", 2.33744613112, 1.05353988538},
        {3, 0.1, 1.2, "Zin", 1.59214031436, 6.69124464743},  // the series give 1.6853
        {3, 0.01, 1.05, "Zin", 8.48004838384, 0.207899745043},
        {9, 0.1, 1.02, "Zin", 0.609437241164, 35.9120048366},
        {10, 0.1, 1.05, "Zin", 0.444851671229, 55.6811046369},
        {2, 0.01, 1.1, "BOTH", 12.7514598574, 0.0586303197757},
        {11, 1, 3, "Zin", 0.0774281568552, 216.728094566},
    };
    for (const Case& c : cases) {
        EllipticBench b({.ap = c.ap, .as = 0, .ws = c.ws, .order = c.order, .termination = c.termination});
        SCOPED_TRACE("N=" + std::to_string(c.order) + " Ap " + std::to_string(c.ap) + " Ws " +
                     std::to_string(c.ws));
        // If the design cancels unexpectedly, the warning text is printed to show which check
        // refused it.
        ASSERT_FALSE(b.cancelled) << (b.box.shown.empty() ? "" : b.box.shown[0].text);
        EXPECT_NEAR(b.state.sigma0, c.sigma0, 1e-9 * c.sigma0);
        EXPECT_NEAR(b.spec().stopbandAttenuation.toDouble(), c.as, 1e-8 * c.as);
    }
}

// In this doubly terminated fifth order the extraction frequencies equal protoA[2] and protoA[4]
// of the first test (0.525219, 0.786400), and frequencyScale equals protoA[5]. ellipticC holds
// values at indices 1..5 and ellipticL only at indices 2 and 4. ellipticPolyA is nonzero only at
// indices 1, 3 and 5, ending in 1, while ellipticPolyC is nonzero at every index.
TEST(EllipticSynthesis, FifthOrderDoublyTerminated) {
    EllipticBench b({.ap = 0.5, .as = 50, .ws = 1.5, .order = 5});
    ASSERT_FALSE(b.cancelled);
    const EllipticState& s = b.state;
    expectArray(s.extractionOmega, {0.525219, 0.786400}, 1, 6, "extraction");
    EXPECT_NEAR(s.frequencyScale, 0.816497, tol(6));
    expectArray(s.ellipticC, {1.567892, 0.167433, 2.106881, 0.467667, 1.337198}, 1, 6, "C");
    EXPECT_NEAR(s.ellipticL[2], 1.098370, tol(6));
    EXPECT_NEAR(s.ellipticL[4], 0.881575, tol(6));
    expectArray(s.ellipticPolyC, {0.091880, 0.393397, 0.765987, 1.342436, 0.946867, 1}, 0, 6, "E");
    expectArray(s.ellipticPolyA, {0, 0.170596, 0, 0.894280, 0, 1}, 0, 6, "F");
}

TEST(EllipticSynthesis, ThirdOrderIsSymmetric) {
    // Between equal terminations the third order gives C1 = C3 = 1.302285, so the ladder reads the
    // same from either end.
    EllipticBench b({.ap = 0.5, .as = 50, .ws = 1.5, .order = 3});
    ASSERT_FALSE(b.cancelled);
    expectArray(b.state.ellipticC, {1.302285, 0.452088, 1.302285}, 1, 6, "C");
    EXPECT_NEAR(b.state.ellipticL[2], 0.788292, tol(6));
}

TEST(EllipticSynthesis, FifthOrderSinglyTerminated) {
    // A 100:1 load makes the same fifth-order design singly terminated, and every C and L value
    // differs from the doubly terminated ones.
    EllipticBench b({.ap = 0.5, .as = 50, .ws = 1.5, .order = 5, .zin = 50, .zout = 5000});
    ASSERT_FALSE(b.cancelled);
    EXPECT_EQ(b.state.terminationMode, "Maxvoltage");
    expectArray(b.state.ellipticC, {0.725299, 0.148626, 1.480443, 0.346894, 1.290216}, 1, 6, "C");
    EXPECT_NEAR(b.state.ellipticL[2], 1.237357, tol(6));
    EXPECT_NEAR(b.state.ellipticL[4], 1.188500, tol(6));
}

TEST(EllipticSynthesis, SixthOrderTypesBAndC) {
    // Order 6 is estimated from Ap 1, As 40, Ws 1.2. Type b (Zin kept) and type c (BOTH) give
    // different ladders, each with inductors at indices 2, 4 and 6.
    EllipticBench b({.ap = 1, .as = 40, .ws = 1.2, .termination = "Zin"});
    ASSERT_FALSE(b.cancelled);
    expectArray(b.state.ellipticC, {1.761596, 0.486373, 2.067859, 0.987193, 2.265693}, 1, 6, "C(b)");
    EXPECT_NEAR(b.state.ellipticL[2], 0.824317, tol(6));
    EXPECT_NEAR(b.state.ellipticL[4], 0.649496, tol(6));
    EXPECT_NEAR(b.state.ellipticL[6], 0.817866, tol(6));

    EllipticBench c({.ap = 1, .as = 40, .ws = 1.2, .termination = "BOTH"});
    ASSERT_FALSE(c.cancelled);
    expectArray(c.state.ellipticC, {1.415490, 0.332385, 1.394749, 0.537659, 1.158406}, 1, 6, "C(c)");
    EXPECT_NEAR(c.state.ellipticL[2], 1.128196, tol(6));
    EXPECT_NEAR(c.state.ellipticL[4], 1.145111, tol(6));
    EXPECT_NEAR(c.state.ellipticL[6], 1.695375, tol(6));
}

TEST(EllipticSynthesis, FirstOrderIsAPlainPole) {
    // The pole lies at the passband edge over eps: C = 2 eps doubly, eps
    // singly terminated.
    const double eps = std::sqrt(std::pow(10.0, 0.05) - 1);
    EllipticBench b({.ap = 0.5, .as = 50, .ws = 1.5, .order = 1});
    ASSERT_FALSE(b.cancelled);
    EXPECT_NEAR(b.state.ellipticC[1], 2 * eps, 1e-9);
    // At Ws = 1.5 a single pole gives 10 log10(1 + eps^2 × 1.5^2), hence the 2.25.
    EXPECT_NEAR(b.spec().stopbandAttenuation.toDouble(), 10 * std::log10(1 + eps * eps * 2.25), 1e-9);
    // A 1e6-ohm load against 50 ohms makes this design singly terminated, which halves C to eps.
    EllipticBench s({.ap = 0.5, .as = 50, .ws = 1.5, .order = 1, .zin = 50, .zout = 1e6});
    ASSERT_FALSE(s.cancelled);
    EXPECT_NEAR(s.state.ellipticC[1], eps, 1e-9);
}

TEST(EllipticSynthesis, TooSteepForTheOrderIsRefused) {
    // Very small ripple with a stopband edge close to the passband: the
    // exact prototype's ladder has a negative capacitor at the fixed
    // extraction order.
    for (EllipticSpec s : {EllipticSpec{.ap = 0.1, .ws = 1.02, .order = 5},
                           EllipticSpec{.ap = 0.01, .ws = 1.05, .order = 7},
                           EllipticSpec{.ap = 0.01, .ws = 1.02, .order = 6, .termination = "BOTH"}}) {
        EllipticBench b(s);
        SCOPED_TRACE(s.order);
        EXPECT_TRUE(b.cancelled);
        ASSERT_EQ(b.box.shown.size(), 1u);
        EXPECT_EQ(b.box.shown[0].title, "WARNING");
        // The message must name both the problem and the order given. Nothing in the specification
        // may be written: the attenuation, output impedance, design impedance and stopband edge
        // all keep what the bench set.
        EXPECT_NE(b.box.shown[0].text.find("too steep"), std::string::npos);
        EXPECT_NE(b.box.shown[0].text.find("order " + std::to_string(s.order)), std::string::npos);
        // the specification is left as entered
        EXPECT_EQ(b.spec().stopbandAttenuation.toDouble(), s.as);
        EXPECT_EQ(b.spec().outputImpedance.toDouble(), s.zout);
        EXPECT_EQ(b.spec().designImpedance.toDouble(), 0);
        EXPECT_DOUBLE_EQ(b.spec().edge2.toDouble(), kTwoPi * 1e6 * s.ws);
    }
}

TEST(EllipticSynthesis, AttenuationBeyondThePrecisionIsRefused) {
    // About 400 dB: the transmission is below what even the extended
    // precision of the synthesis resolves.
    EllipticBench b({.ap = 1, .ws = 20, .order = 11});
    EXPECT_TRUE(b.cancelled);
    ASSERT_EQ(b.box.shown.size(), 1u);
    EXPECT_EQ(b.box.shown[0].title, "WARNING");
    // Ap 1, Ws 20, order 11 reaches 400.711 dB. The refusal keeps the default 50 dB entered and
    // leaves the design impedance unset.
    EXPECT_EQ(b.box.shown[0].text,
              "Stopband attenuation of 400.711 db cannot be realized accurately;\n"
              "lower the order or the stopband attenuation.");
    EXPECT_EQ(b.spec().stopbandAttenuation.toDouble(), 50);
    EXPECT_EQ(b.spec().designImpedance.toDouble(), 0);

    // Far beyond it the ladder comes out with negative elements: that is
    // the attenuation's fault too, not a steep transition's.
    EllipticBench wide({.ap = 0.5, .ws = 300, .order = 8});
    EXPECT_TRUE(wide.cancelled);
    ASSERT_EQ(wide.box.shown.size(), 1u);
    // rfind from position 0 matches only at the start, so the message must open with the
    // attenuation warning and not the steep-transition one.
    EXPECT_EQ(wide.box.shown[0].text.rfind("Stopband attenuation of ", 0), 0u) << wide.box.shown[0].text;
}

TEST(EllipticState, ResetClearsTheArraysOnly) {
    // Zin 50 and Zout 5000 form a 100:1 ratio, giving Maxvoltage, and the estimated order 6 gives
    // halfOrder 3. clearArrays must zero the listed arrays but keep these scalars and the
    // termination mode.
    EllipticBench b({.ap = 1, .as = 40, .ws = 1.2, .zin = 50, .zout = 5000});
    ASSERT_FALSE(b.cancelled);
    b.state.clearArrays();
    for (const auto* a : {&b.state.protoA, &b.state.protoB, &b.state.ellipticC, &b.state.ellipticL,
                          &b.state.ellipticPolyC, &b.state.extractionOmega})
        for (double v : *a) EXPECT_EQ(v, 0);
    EXPECT_EQ(b.state.terminationMode, "Maxvoltage");
    EXPECT_GT(b.state.passbandRho, 0);
    EXPECT_EQ(b.state.halfOrder, 3);
}

}  // namespace
}  // namespace filter
