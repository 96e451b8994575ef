/*
 * Computes the low-pass prototype element values of the closed-form responses, and the end
 * loadings and couplings derived from them, then copies the results into the synthesis work state.
 * The compute functions return by value and only keepChebyshev and keepLoadings write, so a caller
 * computes first and keeps after, as the coupled-resonator design does.
 */
#include "crystals/crprototypes.h"

#include <cmath>

#include "model/circuitmodel.h"

namespace filter {

double coth(double x) {
    const double up = std::exp(x), down = std::exp(-x);
    return (up + down) / (up - down);
}

double sinh(double x) { return (std::exp(x) - std::exp(-x)) / 2; }

PrototypeValues butterworthGValues(int order) {
    PrototypeValues g{};
    g[0] = 1;
    // The whole angle (2k - 1) pi / 2 is divided by N: for N = 2, g(1) = g(2) = 2 sin(pi/4) =
    // 1.414.
    for (int k = 1; k <= order; ++k) g[k] = 2 * std::sin(((2 * k - 1) * kPi / 2) / order);
    g[order + 1] = 1;
    return g;
}

ChebyshevValues chebyshevGValues(int order, double apass) {
    ChebyshevValues v;
    const int n = order;
    v.oddOrder = n % 2 != 0 ? 1 : 0;
    // 17.37 stands for 40 / ln 10 (8.686 dB per neper, twice).
    const double beta = std::log(coth(apass / 17.37));
    const double gamma = sinh((beta / 2) / n);
    for (int k = 1; k <= n; ++k) {
        v.a[k] = std::sin(((2 * k - 1) * kPi / 2) / n);
        const double s = std::sin(k * kPi / n);
        v.b[k] = gamma * gamma + s * s;
    }
    v.g[0] = 1;
    v.g[1] = 2 * v.a[1] / gamma;
    // Each g(k) uses g(k-1), so the values must be built in ascending k.
    for (int k = 2; k <= n; ++k) v.g[k] = 4 * v.a[k - 1] * v.a[k] / (v.b[k - 1] * v.g[k - 1]);
    if (n % 2 != 0) {
        v.g[n + 1] = 1;
    } else {
        const double c = coth(beta / 4);
        v.g[n + 1] = c * c;
    }
    // The ripple edge moves to the 3 dB point: |T(w)|^2 = 1 / (1 + eps^2
    // T_N(w)^2) is 3 dB down (10^0.3) where T_N(w) = x, at w = cosh(arccosh(x) / N).
    const double s = std::sqrt(1 - std::pow(10.0, -apass / 10));
    const double x = std::sqrt((std::pow(10.0, 0.3) - 1) * (1 / (s * s) - 1));
    // This is the log form of arccosh(x), divided by N. Since x^2 = (10^0.3 - 1) / (10^(Apass/10)
    // - 1), x >= 1 holds only for Apass up to 3 dB; above that the square root has no real value.
    const double u = std::log(x + std::sqrt(x * x - 1)) / n;
    const double f = (std::exp(u) + std::exp(-u)) / 2;
    for (int k = 1; k <= n; ++k) v.g[k] *= f;
    return v;
}

EndLoadings endLoadingsAndCouplings(const PrototypeValues& g, int order) {
    EndLoadings e;
    e.q1 = g[0] * g[1];
    e.qn = g[order] * g[order + 1];
    for (int i = 1; i <= order - 1; ++i) e.couplings[i] = 1 / std::sqrt(g[i + 1] * g[i]);
    return e;
}

EndLoadings minLossLoadings(int order) {
    EndLoadings e;
    // For N = 2, r = 1.414, so q1 = qn = 1.414 and each coupling is 0.707.
    const double r = std::exp(std::log(2.0) / order);  // 2^(1/N)
    e.q1 = 1 / (r / 2);
    e.qn = e.q1;
    for (int i = 1; i <= order - 1; ++i) e.couplings[i] = r / 2;
    return e;
}

void keepChebyshev(SynthesisState& state, const ChebyshevValues& values) {
    state.gValues = values.g;
    state.protoA = values.a;
    state.protoB = values.b;
    state.oddOrder = values.oddOrder;
}

void keepLoadings(SynthesisState& state, const EndLoadings& loadings, int order,
                  PrototypeValues& couplings) {
    state.q1 = loadings.q1;
    state.qn = loadings.qn;
    for (int i = 1; i <= order - 1; ++i) couplings[i] = loadings.couplings[i];
}

}  // namespace filter
