#include "roots.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tablegen {

namespace {

CxLd evalLd(const std::vector<long double>& p, CxLd z, CxLd& derivative) {
    CxLd v = 0, d = 0;
    for (std::size_t i = p.size(); i-- > 0;) {
        d = d * z + v;
        v = v * z + p[i];
    }
    derivative = d;
    return v;
}

}  // namespace

std::vector<Cx> polyRoots(const Poly& input, std::vector<CxLd>* guesses) {
    Poly p = input;
    while (!p.empty() && p.back() == 0) p.pop_back();
    if (p.size() < 2) return {};
    Real largest = 0;
    for (Real c : p) largest = std::max(largest, absR(c));
    std::vector<Cx> roots;
    std::size_t zeros = 0;
    while (zeros + 1 < p.size() && absR(p[zeros]) <= largest * Real(1e-30)) {
        roots.push_back(Cx{});
        ++zeros;
    }
    p.erase(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(zeros));
    const std::size_t m = p.size() - 1;
    if (m == 0) return roots;

    std::vector<long double> pl(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) pl[i] = toLd(p[i] / p.back());

    // Each root is frozen once its step falls below the long double noise.
    auto iterate = [&](std::vector<CxLd>& z, int limit) {
        std::vector<bool> done(m, false);
        for (int iter = 0; iter < limit; ++iter) {
            bool converged = true;
            for (std::size_t i = 0; i < m; ++i) {
                if (done[i]) continue;
                CxLd d;
                const CxLd v = evalLd(pl, z[i], d);
                if (v == CxLd(0)) {
                    done[i] = true;
                    continue;
                }
                const CxLd ratio = v / d;
                CxLd sum = 0;
                for (std::size_t j = 0; j < m; ++j)
                    if (j != i) sum += 1.0L / (z[i] - z[j]);
                const CxLd w = ratio / (1.0L - ratio * sum);
                z[i] -= w;
                if (std::abs(w) > 1e-15L * std::abs(z[i]) + 1e-24L) converged = false;
                else done[i] = true;
            }
            if (converged) return true;
        }
        return false;
    };
    std::vector<CxLd> z(m);
    bool converged = false;  // of the continuation start
    if (guesses && guesses->size() == m) {
        // A small turn keeps real or conjugate starting points from staying
        // on the real axis when the roots have left it.
        for (std::size_t i = 0; i < m; ++i) z[i] = (*guesses)[i] * std::polar(1.0L, 1e-3L * (i + 1));
        converged = iterate(z, 40);
    }
    if (!converged) {
        const long double radius = std::pow(std::abs(pl[0]), 1.0L / static_cast<long double>(m));
        for (std::size_t i = 0; i < m; ++i) {
            const long double a = 6.283185307179586L * (static_cast<long double>(i) + 0.25L) /
                                  static_cast<long double>(m) + 0.4L;
            z[i] = std::polar(radius, a);
        }
        iterate(z, 300);
    }
    // Close roots (near-double reflection zeros of almost matched ladders)
    // stall at the noise level of long double; the quadruple polishing below
    // and the analysis of every synthesized row take it from there.
    for (const CxLd& r : z)
        if (!std::isfinite(r.real()) || !std::isfinite(r.imag()))
            throw std::runtime_error("root iteration diverged");
    if (guesses) *guesses = z;

    // Newton polishing in quadruple precision.
    Poly dp(m, Real(0));
    for (std::size_t i = 1; i < p.size(); ++i) dp[i - 1] = p[i] * Real(static_cast<double>(i));
    for (std::size_t i = 0; i < m; ++i) {
        Cx r{z[i].real(), z[i].imag()};
        for (int k = 0; k < 4; ++k) {
            const Cx d = polyEval(dp, r);
            if (norm2(d) == 0) break;
            r = r - polyEval(p, r) / d;
        }
        roots.push_back(r);
    }
    return roots;
}

}  // namespace tablegen
