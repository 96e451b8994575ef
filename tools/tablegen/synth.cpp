#include "synth.h"

#include <algorithm>
#include <stdexcept>

namespace tablegen {

namespace {

// N(s) = c * prod (s - z_i) with real coefficients (the z_i come in
// conjugate pairs or are real).
Poly fromRoots(const std::vector<Cx>& zs, Real c) {
    std::vector<Cx> p{Cx{c, 0}};
    for (const Cx& z : zs) {
        std::vector<Cx> next(p.size() + 1);
        for (std::size_t i = 0; i < p.size(); ++i) {
            next[i + 1] = next[i + 1] + p[i];
            next[i] = next[i] - z * p[i];
        }
        p = next;
    }
    Poly real(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) real[i] = p[i].re;
    return real;
}

}  // namespace

Ladder synthesize(const Poly& d, Real r, std::vector<CxLd>* guesses) {
    // Darlington: |S21|^2 = t0 / |D|^2 with t0 = 4r/(1+r)^2, the power that a
    // through connection delivers from 1 ohm into r at DC.  The reflection
    // function S11 = N/D has N(s) N(-s) = D(s) D(-s) - t0 (D(0) = 1), and
    // Zin = (D + N) / (D - N) is expanded as a continued fraction at infinity
    // (e.g. Zverev, Handbook of Filter Synthesis, ch. 3).
    const std::size_t n = d.size() - 1;
    const Real t0 = 4 * r / ((1 + r) * (1 + r));
    Poly p = evenPart(d);
    p[0] = 1 - t0;
    const std::vector<Cx> ys = polyRoots(p, guesses);
    if (ys.size() != n) throw std::runtime_error("reflection zeros missing");

    // The zeros of N: one of +-sqrt(y) from each root.  Taking all of them in
    // the right half plane puts the small elements next to the 1-ohm source
    // and, for odd orders, the load below 1 ohm; the mirror set gives the
    // load above 1 ohm.
    std::vector<Cx> zs;
    for (const Cx& y : ys) zs.push_back(sqrtC(y));
    Poly nPoly = fromRoots(zs, d[n]);
    const bool wantBelow = r < 1;
    const Real n0 = nPoly[0];
    const bool givesBelow = n0 < 0;  // Zin(0) = (1 + N0) / (1 - N0)
    if (n % 2 == 1 && r != 1 && wantBelow != givesBelow) {
        for (auto& z : zs) z = -z;
        nPoly = fromRoots(zs, d[n]);
    }

    Poly num = polyAdd(d, nPoly);       // degree n
    Poly den = polyAdd(d, nPoly, -1);   // degree n - 1 (leading terms cancel)
    den.resize(n);

    Ladder ladder;
    for (std::size_t k = 0; k < n; ++k) {
        // num / den is the impedance (series L) or admittance (shunt C) seen
        // at this element; its degree exceeds the denominator's by one.
        if (num.size() != den.size() + 1) throw std::runtime_error("degree mismatch");
        const Real g = num.back() / den.back();
        if (!(g > 0)) throw std::runtime_error("element not positive");
        ladder.g.push_back(g);
        Poly rest = num;
        for (std::size_t i = 0; i < den.size(); ++i) rest[i + 1] -= g * den[i];
        // What is left falls two degrees (the next coefficient vanishes too),
        // except after the last element, where the termination remains.
        rest.resize(den.size() > 1 ? den.size() - 1 : 1);
        num = den;
        den = rest;
    }
    // After the last element (and the swap) num / den is the load seen
    // from it: an admittance after a series L (odd n), an impedance after a
    // shunt C (even n).
    const Real last = num[0] / den[0];
    ladder.termination = (n % 2 == 1) ? 1 / last : last;
    return ladder;
}

Real ladderResponse(const std::vector<Real>& g, Real r, Real w) {
    // From the load back to the source with V = 1 across the load.
    Cx v{1, 0}, i{1 / r, 0};
    const Cx jw{0, w};
    for (std::size_t k = g.size(); k-- > 0;) {
        if (k % 2 == 0) v = v + g[k] * (jw * i);
        else i = i + g[k] * (jw * v);
    }
    const Cx vs = v + i;
    const Real vs0 = 1 + 1 / r;
    return vs0 * vs0 / norm2(vs);
}

std::string checkLadder(const Poly& d, const Ladder& ladder, Real r) {
    if (absR(ladder.termination - r) > Real(1e-12) * r) return "termination differs from the ratio";
    for (Real g : ladder.g)
        if (!(g > 0)) return "element not positive";
    const Poly a = evenPart(d);
    for (int k = 0; k <= 80; ++k) {
        const Real w = Real(k) / 20;
        const Real want = 1 / polyEval(a, -w * w);
        const Real got = ladderResponse(ladder.g, r, w);
        if (absR(got - want) > Real(1e-15) * want) return "response differs from the transfer function";
    }
    const Real at1 = ladderResponse(ladder.g, r, 1);
    if (absR(at1 - Real(0.5)) > Real(1e-15)) return "not 3.0103 dB at 1 rad/s";
    return {};
}

}  // namespace tablegen
