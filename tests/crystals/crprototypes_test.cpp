/*
 * Checks the prototype computations behind coupled-resonator design: Butterworth and Chebyshev
 * element values g(0)..g(N+1), the end loadings q1, qn and couplings k derived from those values,
 * and minimum-loss loadings taken from the order alone. It also recovers the Chebyshev
 * intermediate terms from the arrays a and b, confirms that the rescaled ladder is 3 dB down at
 * normalized frequency 1, and tests the hyperbolic helpers. Finally it shows where keepChebyshev
 * and keepLoadings store their results: keepLoadings writes couplings only into the array it is
 * given.
 */
#include "crystals/crprototypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/circuitmodel.h"

namespace filter {
namespace {

// Published values are given to five decimals.
constexpr double kFiveDigits = 6e-6;

// Picks which computation a case runs; MinLoss cases compute no element values, so their g list is
// left empty.
enum class Proto { Butterworth, Chebyshev, MinLoss };

struct PrototypeCase {
    const char* name;
    Proto proto;
    int order;
    double apass;
    std::vector<double> g;          // g(1) .. g(N+1); empty: not checked
    double q1, qn;
    std::vector<double> couplings;  // k(1) .. k(N-1); empty: not checked
};

// Compares expected[i] with actual[first + i], so the expected list begins at index first; an
// empty list checks nothing. For example, first 1 with {1, 2, 1, 1} checks g(1)..g(4).
void expectNear(const std::vector<double>& expected, const PrototypeValues& actual, int first,
                const char* what) {
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[first + i], expected[i], kFiveDigits) << what << "(" << first + i << ")";
}

TEST(CrPrototypes, ElementValuesLoadingsAndCouplings) {
    const PrototypeCase cases[] = {
        {"Butterworth N=1", Proto::Butterworth, 1, 0, {2, 1}, 2, 2, {}},
        {"Butterworth N=2", Proto::Butterworth, 2, 0, {1.41421, 1.41421, 1}, 1.41421, 1.41421,
         {0.70711}},
        {"Butterworth N=3", Proto::Butterworth, 3, 0, {1, 2, 1, 1}, 1, 1, {0.70711, 0.70711}},
        {"Butterworth N=5", Proto::Butterworth, 5, 0, {0.61803, 1.61803, 2, 1.61803, 0.61803, 1},
         0.61803, 0.61803, {1.00000, 0.55589, 0.55589, 1.00000}},
        {"Chebyshev N=3 0.5 dB", Proto::Chebyshev, 3, 0.5, {1.86288, 1.27980, 1.86288, 1},
         1.86288, 1.86288, {0.64764, 0.64764}},
        // The load loading of an even order is g(N) g(N+1), which equals g(1).
        {"Chebyshev N=4 1 dB", Proto::Chebyshev, 4, 1,
         {2.20991, 1.12059, 2.98062, 0.83084, 2.65986}, 2.20991, 2.20991,
         {0.63546, 0.54717, 0.63546}},
        {"Chebyshev N=5 0.1 dB", Proto::Chebyshev, 5, 0.1,
         {1.30104, 1.55558, 2.24059, 1.55558, 1.30104, 1}, 1.30104, 1.30104, {}},
        {"Min-Loss N=2", Proto::MinLoss, 2, 0, {}, 1.41421, 1.41421, {0.70711}},
        {"Min-Loss N=4", Proto::MinLoss, 4, 0, {}, 1.68179, 1.68179, {0.59460, 0.59460, 0.59460}},
        {"Min-Loss N=5", Proto::MinLoss, 5, 0, {}, 1.74110, 1.74110,
         {0.57435, 0.57435, 0.57435, 0.57435}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrototypeValues g{};
        EndLoadings e;
        // A MinLoss case leaves g all zero, because its loadings depend only on the order.
        switch (c.proto) {
        case Proto::Butterworth: g = butterworthGValues(c.order); break;
        case Proto::Chebyshev: g = chebyshevGValues(c.order, c.apass).g; break;
        case Proto::MinLoss: break;
        }
        // Minimum-loss loadings come from the order alone; the other prototypes get q1, qn and k
        // from g, after checking that g(0) is 1.
        if (c.proto == Proto::MinLoss) {
            e = minLossLoadings(c.order);
        } else {
            EXPECT_EQ(g[0], 1);
            e = endLoadingsAndCouplings(g, c.order);
        }
        expectNear(c.g, g, 1, "g");
        EXPECT_NEAR(e.q1, c.q1, kFiveDigits);
        EXPECT_NEAR(e.qn, c.qn, kFiveDigits);
        expectNear(c.couplings, e.couplings, 1, "k");
        // Nothing beyond the order is written.
        EXPECT_EQ(e.couplings[c.order], 0);
        // The slot g(N+2), just past the load value g(N+1), must also stay zero; minimum-loss
        // cases fill no g, so this check is skipped for them.
        if (c.proto != Proto::MinLoss) {
            EXPECT_EQ(g[c.order + 2], 0);
        }
    }
}

// The intermediate terms of the Chebyshev values, recovered from what the
// computation keeps: gamma^2 = b(N), f = g(1) gamma / 2 a(1), x = cosh(N
// arccosh f), beta = 2N arcsinh(gamma).
TEST(CrPrototypes, ChebyshevTermsAndThreeDecibelRescaling) {
    const ChebyshevValues v = chebyshevGValues(3, 0.5);
    // b(N) holds gamma squared, so for N = 3 at 0.5 dB its square root is about 0.62644.
    const double gamma = std::sqrt(v.b[3]);
    const double f = v.g[1] * gamma / (2 * v.a[1]);
    EXPECT_NEAR(gamma, 0.62644, kFiveDigits);
    EXPECT_NEAR(2 * 3 * std::asinh(gamma), 3.54817, kFiveDigits);
    EXPECT_NEAR(f, 1.16698, kFiveDigits);
    EXPECT_NEAR(std::cosh(3 * std::acosh(f)), 2.85599, kFiveDigits);
    EXPECT_NE(v.oddOrder, 0);
    EXPECT_NEAR(v.a[2], 1, 1e-9);  // sin(pi/2)

    const ChebyshevValues even = chebyshevGValues(4, 1);
    EXPECT_EQ(even.oddOrder, 0);
    // The same scale factor f for an even order: 1.05277 at N = 4 and 1 dB.
    EXPECT_NEAR(even.g[1] * std::sqrt(even.b[4]) / (2 * even.a[1]), 1.05277, kFiveDigits);

    // The rescaled ladder is 3 dB down at the normalized frequency 1: the
    // equal-ripple response 1 / (1 + eps^2 T_N(w)^2) at w = 1 / f.
    for (const double apass : {0.01, 0.1, 0.5, 1.0, 2.0, 2.9}) {
        const int n = 5;
        const ChebyshevValues c = chebyshevGValues(n, apass);
        const double scale = c.g[1] * std::sqrt(c.b[n]) / (2 * c.a[1]);
        const double eps2 = std::pow(10.0, apass / 10) - 1;
        // Every apass here is below 3 dB, so f is at least 1 and acosh is defined; T_N(f) then
        // brings the loss exactly to 3 dB.
        const double t = std::cosh(n * std::acosh(scale));
        EXPECT_NEAR(10 * std::log10(1 + eps2 * t * t), 3.0, 1e-6) << apass;
    }
}

TEST(CrPrototypes, HyperbolicFunctions) {
    // coth(1) = cosh 1 / sinh 1 = 1.54308 / 1.17520 = 1.31304; the negative arguments show that
    // both functions are odd.
    EXPECT_NEAR(coth(1), 1.31304, kFiveDigits);
    EXPECT_NEAR(coth(-0.5), -2.16395, kFiveDigits);
    EXPECT_NEAR(sinh(1), 1.17520, kFiveDigits);
    EXPECT_NEAR(sinh(-2), -3.62686, kFiveDigits);
    EXPECT_EQ(sinh(0), 0);
}

TEST(CrPrototypes, KeptIntoTheSynthesisStateAndTheNamedCouplings) {
    CircuitModel m;
    SynthesisState s;
    // keepChebyshev stores g, a and oddOrder in s. keepLoadings then writes q1 and qn into s, and
    // the couplings into the array passed last, here s.resonatorCoupling, so m.xtalCoupling stays
    // zero.
    keepChebyshev(s, chebyshevGValues(4, 1));
    keepLoadings(s, endLoadingsAndCouplings(s.gValues, 4), 4, s.resonatorCoupling);
    EXPECT_NEAR(s.gValues[5], 2.65986, kFiveDigits);
    EXPECT_NEAR(s.protoA[1], std::sin(kPi / 8), 1e-12);
    EXPECT_EQ(s.oddOrder, 0);
    EXPECT_NEAR(s.qn, 2.20991, kFiveDigits);
    EXPECT_NEAR(s.resonatorCoupling[2], 0.54717, kFiveDigits);
    EXPECT_EQ(m.xtalCoupling[1], 0);

    // A minimum-loss crystal ladder after it: its loadings and couplings,
    // while the element values stay as they were.
    s.gValues = butterworthGValues(3);
    // Aimed at m.xtalCoupling, keepLoadings replaces q1 and qn with the minimum-loss values, while
    // gValues and s.resonatorCoupling keep their earlier contents.
    keepLoadings(s, minLossLoadings(4), 4, m.xtalCoupling);
    EXPECT_EQ(s.gValues, butterworthGValues(3));
    EXPECT_NEAR(s.q1, 1.68179, kFiveDigits);
    EXPECT_NEAR(m.xtalCoupling[3], 0.59460, kFiveDigits);
    EXPECT_NEAR(s.resonatorCoupling[2], 0.54717, kFiveDigits);
}

}  // namespace
}  // namespace filter
