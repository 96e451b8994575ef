// Quadruple-precision reals and complex numbers for the prototype table
// generator.  The continued-fraction expansion of a 15th-order input
// impedance loses many digits; with 113 bits of mantissa the element values
// keep far more than the six digits written to the tables.
#pragma once

#include <cmath>
#include <vector>

namespace tablegen {

using Real = __float128;

inline long double toLd(Real x) { return static_cast<long double>(x); }

inline Real absR(Real x) { return x < 0 ? -x : x; }

// Square root: a long double estimate refined by two Newton steps.
inline Real sqrtR(Real x) {
    if (x <= 0) return 0;
    Real y = std::sqrt(toLd(x));
    y = (y + x / y) / 2;
    y = (y + x / y) / 2;
    return y;
}

struct Cx {
    Real re = 0, im = 0;
};

inline Cx operator+(Cx a, Cx b) { return {a.re + b.re, a.im + b.im}; }
inline Cx operator-(Cx a, Cx b) { return {a.re - b.re, a.im - b.im}; }
inline Cx operator-(Cx a) { return {-a.re, -a.im}; }
inline Cx operator*(Cx a, Cx b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
inline Cx operator*(Real k, Cx a) { return {k * a.re, k * a.im}; }
inline Cx operator/(Cx a, Cx b) {
    const Real d = b.re * b.re + b.im * b.im;
    return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}
inline Real norm2(Cx a) { return a.re * a.re + a.im * a.im; }
inline Real absC(Cx a) { return sqrtR(norm2(a)); }

// The principal square root (real part not negative).
inline Cx sqrtC(Cx z) {
    const Real r = absC(z);
    const Real re = sqrtR((r + z.re) / 2);
    Real im = sqrtR((r - z.re) / 2);
    if (z.im < 0) im = -im;
    return {re, im};
}

// Polynomials with coefficients in ascending powers.
using Poly = std::vector<Real>;

inline Poly polyMul(const Poly& a, const Poly& b) {
    if (a.empty() || b.empty()) return {};
    Poly c(a.size() + b.size() - 1, Real(0));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
    return c;
}

inline Poly polyAdd(const Poly& a, const Poly& b, Real kb = 1) {
    Poly c(std::max(a.size(), b.size()), Real(0));
    for (std::size_t i = 0; i < a.size(); ++i) c[i] += a[i];
    for (std::size_t i = 0; i < b.size(); ++i) c[i] += kb * b[i];
    return c;
}

inline Cx polyEval(const Poly& p, Cx z) {
    Cx v;
    for (std::size_t i = p.size(); i-- > 0;) v = v * z + Cx{p[i], 0};
    return v;
}

inline Real polyEval(const Poly& p, Real x) {
    Real v = 0;
    for (std::size_t i = p.size(); i-- > 0;) v = v * x + p[i];
    return v;
}

// D(s) D(-s) as a polynomial in y = s^2.
inline Poly evenPart(const Poly& d) {
    Poly minus = d;
    for (std::size_t i = 1; i < minus.size(); i += 2) minus[i] = -minus[i];
    const Poly sq = polyMul(d, minus);
    Poly y((sq.size() + 1) / 2, Real(0));
    for (std::size_t i = 0; i < sq.size(); i += 2) y[i / 2] = sq[i];
    return y;
}

// p(k s): the frequency scaling of a polynomial.
inline Poly scaleArgument(const Poly& p, Real k) {
    Poly q = p;
    Real f = 1;
    for (auto& c : q) {
        c *= f;
        f *= k;
    }
    return q;
}

}  // namespace tablegen
