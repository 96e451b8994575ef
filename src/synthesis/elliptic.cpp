#include "synthesis/elliptic.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>
#include <limits>
#include <vector>

#include "model/valuetext.h"
#include "synthesis/goldensection.h"
#include "synthesis/transforms.h"

namespace filter {

void EllipticState::clearArrays() {
    for (Elements* a : {&protoA, &protoB, &ellipticOmegaB, &ellipticOmegaC, &extractionOmega,
                        &ellipticPolyA, &ellipticPolyC, &ellipticPolySum, &ellipticPolyDiff,
                        &ellipticQuotient, &ellipticC, &ellipticL})
        a->fill(0.0);
}

namespace elliptic_detail {

double nome(double ws) {
    // Four terms of the nome of the modulus k = 1/Ws (Zverev, ch. 3); it
    // serves the order estimate.
    const double k = 1 / ws;
    const double kp = std::sqrt(1 - k * k);
    const double q0 = (1 - std::sqrt(kp)) / (2 * (1 + std::sqrt(kp)));
    return q0 + 2 * std::pow(q0, 5) + 15 * std::pow(q0, 9) + 150 * std::pow(q0, 13);
}

}  // namespace elliptic_detail

namespace {

using Elements = EllipticState::Elements;

// ---------------------------------------------------------------------------
// Wide arithmetic.  The zero-shifting synthesis works on the coefficients
// of E(s) and F(s), which agree to about the stopband transmission: at
// 200 dB of stopband attenuation they differ in the tenth digit only, and
// what double precision leaves of the element values no longer meets the
// passband ripple.  The approximation and the synthesis therefore run in
// 113-bit floating point where the compiler has it (80-bit otherwise);
// the results are rounded to double when they are stored.

#if defined(__SIZEOF_FLOAT128__)
using Wide = __float128;
const Wide kWideEpsilon = Wide(1.925929944387235853e-34);  // 2^-112
#else
using Wide = long double;
const Wide kWideEpsilon = std::numeric_limits<long double>::epsilon();
#endif
using WideElements = std::array<Wide, 17>;

// pi, ln 2 and ln 10 to the wide precision (a double and its remainder).
const Wide kWidePi = Wide(3.141592653589793) + Wide(1.2246467991473532e-16);
const Wide kWideLn2 = Wide(0.6931471805599453) + Wide(2.3190468138462996e-17);
const Wide kWideLn10 = Wide(2.302585092994046) + Wide(-2.1707562233822494e-16);

Wide absW(Wide x) { return x < 0 ? -x : x; }
long double ld(Wide x) { return static_cast<long double>(x); }

// Square root: the long double root refined by two Newton steps.
Wide sqrtW(Wide x) {
    if (!(x > 0)) return 0;
    Wide y = std::sqrt(ld(x));
    y = (y + x / y) / 2;
    y = (y + x / y) / 2;
    return y;
}

// e^x: x = n ln 2 + r, the Taylor series of e^r, scaled by 2^n.
Wide expW(Wide x) {
    const long double n = std::nearbyint(ld(x / kWideLn2));
    const Wide r = x - Wide(n) * kWideLn2;
    Wide term = 1, sum = 1;
    for (int j = 1; j < 80 && absW(term) > kWideEpsilon * absW(sum); ++j) {
        term *= r / j;
        sum += term;
    }
    return sum * Wide(std::ldexp(1.0L, static_cast<int>(n)));
}

Wide logW(Wide x) {
    Wide y = std::log(ld(x));
    for (int i = 0; i < 2; ++i) y += x * expW(-y) - 1;
    return y;
}

// sin and cos by their Taylor series after reduction to [-pi, pi].
Wide reduceAngle(Wide x) {
    const long double turns = std::nearbyint(ld(x / (2 * kWidePi)));
    return x - Wide(turns) * 2 * kWidePi;
}
Wide sinW(Wide x) {
    x = reduceAngle(x);
    Wide term = x, sum = x;
    for (int j = 1; j < 60 && absW(term) > kWideEpsilon / 100; ++j) {
        term *= -x * x / Wide((2 * j) * (2 * j + 1));
        sum += term;
    }
    return sum;
}
Wide cosW(Wide x) {
    x = reduceAngle(x);
    Wide term = 1, sum = 1;
    for (int j = 1; j < 60 && absW(term) > kWideEpsilon / 100; ++j) {
        term *= -x * x / Wide((2 * j - 1) * (2 * j));
        sum += term;
    }
    return sum;
}
Wide sinhW(Wide x) { return (expW(x) - expW(-x)) / 2; }
Wide coshW(Wide x) { return (expW(x) + expW(-x)) / 2; }

// Arithmetic-geometric mean.
Wide agm(Wide a, Wide b) {
    for (int i = 0; i < 100 && absW(a - b) > kWideEpsilon * a; ++i) {
        const Wide mean = (a + b) / 2;
        b = sqrtW(a * b);
        a = mean;
    }
    return a;
}

// Carlson's symmetric integral RF(x, y, z) by the duplication theorem
// (B. C. Carlson, "Numerical computation of real or complex elliptic
// integrals", Numer. Algorithms 10 (1995)).
Wide carlsonRF(Wide x, Wide y, Wide z) {
    Wide mean = (x + y + z) / 3;
    for (int i = 0; i < 200; ++i) {
        const Wide deviation =
            std::max({absW(mean - x), absW(mean - y), absW(mean - z)}, [](Wide a, Wide b) { return a < b; });
        if (deviation < Wide(1e-7) * mean) break;  // the series below then errs by ~1e-42
        const Wide sx = sqrtW(x), sy = sqrtW(y), sz = sqrtW(z);
        const Wide lambda = sx * sy + sy * sz + sz * sx;
        x = (x + lambda) / 4;
        y = (y + lambda) / 4;
        z = (z + lambda) / 4;
        mean = (x + y + z) / 3;
    }
    const Wide dx = (mean - x) / mean, dy = (mean - y) / mean, dz = -(dx + dy);
    const Wide e2 = dx * dy - dz * dz, e3 = dx * dy * dz;
    return (1 - e2 / 10 + e3 / 14 + e2 * e2 / 24 - 3 * e2 * e3 / 44) / sqrtW(mean);
}

Wide powW(Wide x, int n) {
    Wide r = 1;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}

// ---------------------------------------------------------------------------
// The approximation (Zverev, ch. 3).  In the frequency variable of the
// method the passband edge lies at sqrt(k) and the stopband edge at
// 1/sqrt(k), k = 1/Ws.

// The nome q = exp(-pi K'/K) of the modulus k, from the arithmetic-
// geometric means: K = pi / (2 agm(1, k')), K' = pi / (2 agm(1, k)).
Wide exactNome(Wide k) {
    const Wide kp = sqrtW((1 - k) * (1 + k));
    return expW(-kWidePi * agm(1, kp) / agm(1, k));
}

// The method's nome: four terms of its series in q0.
Wide nomeSeries(Wide k) {
    const Wide kp = sqrtW((1 - k) * (1 + k));
    const Wide q0 = (1 - sqrtW(kp)) / (2 * (1 + sqrtW(kp)));
    return q0 + 2 * powW(q0, 5) + 15 * powW(q0, 9) + 150 * powW(q0, 13);
}

// Theta functions of the nome q at 0 (theta2 / (2 q^(1/4)) and theta3).
Wide theta2Sum(Wide q) {
    Wide sum = 1;
    for (int m = 1; m < 100; ++m) {
        const Wide term = powW(q, m * (m + 1));
        sum += term;
        if (term < kWideEpsilon * sum) break;
    }
    return sum;
}
Wide theta3(Wide q) {
    Wide sum = 1;
    for (int m = 1; m < 100; ++m) {
        const Wide term = 2 * powW(q, m * m);
        sum += term;
        if (term < kWideEpsilon * sum) break;
    }
    return sum;
}

// The modulus k1 of the degree equation of order n: the nome of k1 is q^n,
// k1 = (theta2 / theta3)^2 of that nome, and the stopband attenuation is
// 1 + eps^2 / k1^2.  Its first term, 4 sqrt(q^n), is the closed form
// 10 log10(1 + eps^2 / (16 q^n)) that the order estimate uses.
Wide degreeModulus(Wide qn) {
    const Wide ratio = 2 * sqrtW(sqrtW(qn)) * theta2Sum(qn) / theta3(qn);
    return ratio * ratio;
}

// Sums a series from its first value p0, one term at a time.  The
// method's rule ends at the first partial sum that moves by less than 1e-9
// (a term that happens to be zero ends it too).  The exact sum goes on
// until bound(j), which bounds the magnitude of term j, has begun to fall
// and is below the working precision.
template <class Term, class Bound>
Wide seriesSum(Wide p0, bool exact, Term term, Bound bound) {
    Wide sum = p0;
    for (int j = 1; j < 1000; ++j) {
        const Wide t = term(j);
        sum += t;
        if (!exact && absW(t) < Wide(1e-9)) break;
        if (exact && bound(j + 1) < bound(j) && bound(j) < kWideEpsilon * absW(sum) / 100) break;
    }
    return sum;
}

// Critical frequency Omega_i of order n: 2 q^(1/4) S_i / C_i, the theta
// series of sqrt(k) sn(i K / n).
Wide criticalFrequency(Wide q, int i, int n, bool exact) {
    auto sign = [](int m) { return Wide((m % 2) ? -1 : 1); };
    auto bound = [&](int m) { return powW(q, m * m); };
    const Wide c = seriesSum(1, exact, [&](int m) { return 2 * sign(m) * powW(q, m * m) * cosW(kWidePi * m * i / n); },
                             bound);
    const Wide s = seriesSum(
        sinW(kWidePi * i / (2 * n)), exact,
        [&](int m) { return sign(m) * powW(q, m * (m + 1)) * sinW(kWidePi * (2 * m + 1) * i / (2 * n)); }, bound);
    return 2 * sqrtW(sqrtW(q)) * s / c;
}

// Real part sigma0 of the natural frequencies: sqrt(k) sc(u, k') at the
// argument u = 2 K V / pi, by the theta series in V.  The terms grow as
// q^(m^2) e^(2 m V) before they fall.
Wide sigma0At(Wide q, Wide v, bool exact) {
    auto sign = [](int m) { return Wide((m % 2) ? -1 : 1); };
    auto bound = [&](int m) { return powW(q, m * m) * expW((2 * m + 1) * v); };
    const Wide ch =
        seriesSum(1, exact, [&](int m) { return 2 * sign(m) * powW(q, m * m) * coshW(2 * m * v); }, bound);
    const Wide sh = seriesSum(
        sinhW(v), exact, [&](int m) { return sign(m) * powW(q, m * (m + 1)) * sinhW((2 * m + 1) * v); }, bound);
    return 2 * sqrtW(sqrtW(q)) * sh / ch;
}

// The method's argument V = ln((10^(Ap/20) + 1) / (10^(Ap/20) - 1)) / (2n)
// = asinh(1/eps) / n.
Wide methodArgument(Wide eps2, int n) {
    const Wide a = sqrtW(1 + eps2);
    return logW((a + 1) / (a - 1)) / (2 * n);
}

// The exact argument, the solution of 1 + eps^2 R^2 = 0:
//   V = pi F(phi, k1') / (2 n K1),  tan(phi) = 1/eps,
// F the incomplete elliptic integral of the first kind, K1 = K(k1) =
// pi theta3(q^n)^2 / 2.  The method's argument is its limit for k1 -> 0:
// good at large stopband attenuations, off at low ones (order 3, Ap
// 0.1 dB, Ws 1.2: sigma0 1.6853 where the real pole lies at 1.5921).
Wide exactArgument(Wide q, Wide eps2, Wide k1, int n) {
    const Wide qn = powW(q, n);
    const Wide bigK1 = kWidePi / 2 * theta3(qn) * theta3(qn);
    // F(phi, k1') = sin(phi) RF(cos^2 phi, 1 - k1'^2 sin^2 phi, 1)
    const Wide f = carlsonRF(eps2 / (1 + eps2), (eps2 + k1 * k1) / (1 + eps2), 1) / sqrtW(1 + eps2);
    return kWidePi * f / (2 * n * bigK1);
}

// What the approximation hands to the synthesis, in wide precision.
struct Approximation {
    int n = 0;
    int m = 0;          // half order
    bool odd = true;
    char type = 'a';
    bool doublyTerminated = true;
    Wide k = 0, sigma0 = 0, t = 0;
    WideElements omega{}, omegaB{}, recipB{}, omegaC{};
};

struct Ladder {
    WideElements poleLinear{}, poleConstant{}, e{}, f{}, sum{}, diff{}, quotient{}, extraction{};
    WideElements c{}, l{};
    Wide scale = 0;
};

// c(s) := c(s) (s^2 - linear s + constant), in place; degree is that of c.
void multiplyQuadratic(WideElements& c, int& degree, Wide linear, Wide constant) {
    for (int j = degree; j >= 0; --j) {
        c[j + 2] += c[j];
        c[j + 1] += -linear * c[j];
        c[j] = constant * c[j];
    }
    degree += 2;
}

// The attenuation poles in the order they are taken off, as indices into
// the critical (type a) or moved (types b, c) frequencies.
std::vector<int> extractionIndices(int n) {
    switch (n) {
    case 3: return {2};
    case 5: return {2, 4};
    case 7: return {2, 6, 4};
    case 9: return {2, 6, 8, 4};
    case 11: return {2, 6, 10, 8, 4};
    case 4: return {3};
    case 6: return {3, 5};
    case 8: return {3, 7, 5};
    case 10: return {3, 7, 9, 5};
    default: return {};
    }
}

// Zero-shifting synthesis of the ladder from E(s), F(s) (Saal and Ulbrich):
// the admittance at the reference end is Y = Sum/Diff.
Ladder synthesizeLadder(const Approximation& a) {
    Ladder out;
    const int n = a.n, m = a.m;
    const bool odd = a.odd;
    const Wide s0 = a.sigma0, k = a.k, o1 = a.omega[1], oN = a.omega[n];

    // 1. The pole pairs of E(s).
    for (int i = 1; i <= m; ++i) {
        if (a.type == 'a') {
            const Wide o = a.omega[2 * i];
            const Wide v = sqrtW((1 - k * o * o) * (1 - o * o / k));
            const Wide w = sqrtW((1 + k * s0 * s0) * (1 + s0 * s0 / k));
            const Wide den = 1 + s0 * s0 * o * o;
            out.poleLinear[i] = -2 * s0 * v / den;
            out.poleConstant[i] = ((s0 * v) * (s0 * v) + (w * o) * (w * o)) / (den * den);
        } else {
            // The type-a pair at O, carried through the even-order mapping.
            const Wide o = a.omega[2 * i - 1];
            const Wide r = sqrtW((1 - o * o * oN * oN) * (1 - o * o / (oN * oN)));
            const Wide lin = -2 * s0 * r / (1 + s0 * s0 * o * o);
            const Wide p = (s0 * s0 + o * o) / (1 + s0 * s0 * o * o);
            const Wide d = lin * lin - 2 * p;
            const Wide o1s = o1 * o1, o1q = o1s * o1s;
            const Wide den = 1 + o1s * d + o1q * p * p;
            Wide u, v;
            if (a.type == 'b') {
                u = a.t * (d + 2 * o1s * p * p) / den;
                v = a.t * a.t * p * p / den;
            } else {
                u = (d + 2 * o1s * (p * p + 1) + o1q * d) / den;
                v = (p * p + o1s * d + o1q) / den;
            }
            out.poleConstant[i] = sqrtW(v);
            out.poleLinear[i] = -sqrtW(2 * sqrtW(v) + u);
        }
    }

    // 2. E(s).
    WideElements& e = out.e;
    int degree;
    if (a.type == 'a') {
        e[0] = s0;
        e[1] = 1;
        degree = 1;
    } else {
        e[0] = 1;
        degree = 0;
    }
    for (int i = 1; i <= m; ++i) multiplyQuadratic(e, degree, out.poleLinear[i], out.poleConstant[i]);

    // 3. F(s), doubly terminated only.
    WideElements& f = out.f;
    if (a.doublyTerminated) {
        degree = 0;
        if (a.type == 'a') {
            f[1] = 1;
            degree = 1;
            for (int i = 1; i <= m; ++i) multiplyQuadratic(f, degree, 0, a.omega[2 * i] * a.omega[2 * i]);
        } else if (a.type == 'b') {
            f[0] = 1;
            for (int i = 0; i <= m - 1; ++i)
                multiplyQuadratic(f, degree, 0, a.omegaB[2 * i + 1] * a.omegaB[2 * i + 1]);
        } else {
            f[2] = 1;
            degree = 2;
            for (int i = 1; i <= m - 1; ++i)
                multiplyQuadratic(f, degree, 0, a.omegaC[2 * i + 1] * a.omegaC[2 * i + 1]);
        }
    }

    // 4. Sum and difference.
    WideElements& sum = out.sum;
    WideElements& diff = out.diff;
    if (odd) {
        for (int j = 0; j <= m; ++j) {
            sum[2 * j + 1] = e[2 * j + 1] + f[2 * j + 1];
            diff[2 * j] = e[2 * j] - f[2 * j];
        }
    } else {
        for (int j = 0; j <= m; ++j) sum[2 * j] = e[2 * j] + f[2 * j];
        for (int j = 1; j <= m; ++j) diff[2 * j - 1] = e[2 * j - 1] - f[2 * j - 1];
    }

    // 5. Extraction order and frequency scale.
    const std::vector<int> order = extractionIndices(n);
    const WideElements& source = a.type == 'a' ? a.omega : (a.type == 'b' ? a.recipB : a.omegaC);
    for (std::size_t i = 0; i < order.size(); ++i) out.extraction[i + 1] = source[order[i]];
    if (a.type == 'a') out.scale = oN;
    else if (a.type == 'b') out.scale = sqrtW(oN * a.omega[n - 1]);
    else out.scale = a.omega[n - 1];

    // 6. Zero shifting.
    WideElements& c = out.c;
    WideElements& l = out.l;
    WideElements& q = out.quotient;
    const int tanks = odd ? m : m - 1;
    for (int i = 1; i <= tanks; ++i) {
        const Wide w = out.extraction[i];
        const Wide w2 = w * w;
        const Wide x = -1 / w2;  // s^2 at the pole s = j/w
        Wide sv = 0, dv = 0;
        if (odd) {
            for (int j = 0; j <= m; ++j) sv += sum[2 * j + 1] * powW(x, j);
            for (int j = 0; j <= m; ++j) dv += diff[2 * j] * powW(x, j);
        } else {
            for (int j = 0; j <= m; ++j) sv += sum[2 * j] * powW(x, j);
            for (int j = 1; j <= m; ++j) dv += diff[2 * j - 1] * powW(x, j);
        }
        c[2 * i - 1] = sv / dv;  // Y(s)/s at the pole
        if (odd) {
            for (int j = 0; j <= m; ++j) sum[2 * j + 1] -= c[2 * i - 1] * diff[2 * j];
        } else {
            for (int j = 1; j <= m; ++j) sum[2 * j] -= c[2 * i - 1] * diff[2 * j - 1];
        }
        // Divide the numerator by s^2 + 1/w^2, lowest power first.
        for (int j = 0; j <= m - 1; ++j) {
            const int at = odd ? 2 * j + 1 : 2 * j;
            q[at] = w2 * sum[at];
            if (j >= 1) q[at] -= w2 * q[at - 2];
        }
        Wide tv = 0;
        dv = 0;
        if (odd) {
            for (int j = 0; j <= m - 1; ++j) tv += q[2 * j + 1] * powW(x, j + 1);
            for (int j = 0; j <= m; ++j) dv += diff[2 * j] * powW(x, j);
        } else {
            for (int j = 0; j <= m - 1; ++j) tv += q[2 * j] * powW(x, j);
            for (int j = 0; j <= m - 1; ++j) dv += diff[2 * j + 1] * powW(x, j);
        }
        c[2 * i] = tv / dv;
        l[2 * i] = w2 / c[2 * i];  // the tank resonates at 1/w
        if (odd) {
            for (int j = 1; j <= m; ++j) diff[2 * j] -= q[2 * j - 1] / c[2 * i];
        } else {
            for (int j = 0; j <= m - 1; ++j) diff[2 * j + 1] -= q[2 * j] / c[2 * i];
        }
    }

    // 7. The last shunt capacitor and, for even orders, the last inductor.
    const int last = tanks + 1;
    c[2 * last - 1] = sum[n] / diff[n - 1];
    if (!odd) {
        for (int j = n; j >= 2; j -= 2) sum[j] -= c[2 * last - 1] * diff[j - 1];
        l[2 * last] = diff[n - 1] / sum[n - 2];
    }

    // 8. Passband edge to 1 rad/s.
    for (int i = 1; i <= n; ++i) {
        c[i] *= out.scale;
        l[i] *= out.scale;
    }
    return out;
}

void store(Elements& to, const WideElements& from) {
    for (std::size_t i = 0; i < to.size(); ++i) to[i] = static_cast<double>(from[i]);
}

// Every element the ladder uses is positive and finite.
bool elementsPositive(const EllipticState& st, int n) {
    const int m = static_cast<int>(st.halfOrder);
    const int tanks = st.oddOrder ? m : m - 1;
    auto good = [](double v) { return v > 0 && std::isfinite(v); };
    for (int i = 1; i <= tanks + 1; ++i)
        if (!good(st.ellipticC[2 * i - 1])) return false;
    for (int i = 1; i <= tanks; ++i)
        if (!good(st.ellipticC[2 * i]) || !good(st.ellipticL[2 * i])) return false;
    if (!st.oddOrder && !good(st.ellipticL[n])) return false;
    return true;
}

// ---------------------------------------------------------------------------
// The check of the finished prototype: the normalized ladder, with the
// element values as stored, between the terminations it was synthesized
// for, analysed at the frequencies where its loss has its extremes.

using LongComplex = std::complex<long double>;

// One arm of a ladder: a series impedance or a shunt admittance of an
// inductor and a capacitor in parallel (a tank; a lone L or C too) or in
// series.  An element of value 0 is absent.
struct Arm {
    bool series;
    bool parallel;
    long double l, c;
};

// Transducer loss (dB) of a ladder of arms between a source resistance rs
// and a load rl: available source power over load power.
long double ladderLoss(const std::vector<Arm>& arms, long double rs, long double rl, long double w) {
    const LongComplex s(0, w);
    LongComplex a = 1, b = 0, c = 0, d = 1;  // chain matrix from the source
    auto series = [&](LongComplex z) { b += a * z; d += c * z; };
    auto shunt = [&](LongComplex y) { a += b * y; c += d * y; };
    series(rs);
    for (const Arm& arm : arms) {
        // admittance of L parallel C, impedance of L in series with C
        LongComplex p = 0, q = 0;
        if (arm.l > 0) {
            p += 1.0L / (s * arm.l);
            q += s * arm.l;
        }
        if (arm.c > 0) {
            p += s * arm.c;
            q += 1.0L / (s * arm.c);
        }
        if (arm.series) series(arm.parallel ? 1.0L / p : q);
        else shunt(arm.parallel ? p : 1.0L / q);
    }
    shunt(1.0L / rl);
    // With the load inside the chain and the output open, V(load) = Vs / a.
    return 10 * std::log10(std::norm(a) * rl / (4 * rs));
}

// The prototype as a shunt-first ladder from its reference end.
std::vector<Arm> prototypeArms(const EllipticState& st, int n) {
    const int m = static_cast<int>(st.halfOrder);
    const int tanks = st.oddOrder ? m : m - 1;
    std::vector<Arm> arms;
    for (int i = 1; i <= tanks; ++i) {
        arms.push_back({false, true, 0, st.ellipticC[2 * i - 1]});
        arms.push_back({true, true, st.ellipticL[2 * i], st.ellipticC[2 * i]});
    }
    arms.push_back({false, true, 0, st.ellipticC[2 * tanks + 1]});
    if (!st.oddOrder) arms.push_back({true, true, st.ellipticL[n], 0});
    return arms;
}

// What the analysis of a prototype finds, in dB.
struct Outcome {
    // How far the passband misses: the loss at the edge off the ripple,
    // the loss anywhere in the passband above it, or (doubly terminated)
    // no full transmission at the reflection zeros.
    double passbandMiss = 0;
    // The smallest stopband loss, at the edge and at the stopband minima.
    double stopband = 0;
};

// The loss of the prototype, relative to its smallest passband loss, at
// the frequencies where it has its extremes: the passband maxima (where it
// should be the ripple), the reflection zeros and the passband edge; the
// stopband edge and the stopband minima, at the reciprocals of the
// passband maxima.
Outcome analysePrototype(const EllipticState& st, const Approximation& a, Wide scale, double ap, double rho) {
    const int n = a.n;
    long double load = 1;
    if (!a.doublyTerminated) load = a.odd ? 1e12L : 1e-12L;  // open after a shunt arm, short after a series one
    else if (a.type == 'b') load = (1 - rho) / (1 + rho);
    const WideElements& passband = a.type == 'a' ? a.omega : (a.type == 'b' ? a.omegaB : a.omegaC);
    const std::vector<Arm> arms = prototypeArms(st, n);
    auto loss = [&](Wide w) { return ladderLoss(arms, 1, load, ld(w / scale)); };
    long double lowest = loss(0), highest = lowest;
    for (int i = 1; i <= n; ++i) {
        const long double l = loss(passband[i]);
        lowest = std::min(lowest, l);
        highest = std::max(highest, l);
    }
    long double passbandMiss = std::max(std::fabs(loss(passband[n]) - lowest - ap), highest - lowest - ap);
    if (a.doublyTerminated) passbandMiss = std::max(passbandMiss, std::fabs(lowest));
    const WideElements& poles = a.type == 'a' ? a.omega : (a.type == 'b' ? a.recipB : a.omegaC);
    long double stopband = std::numeric_limits<long double>::infinity();
    for (int i = n; i >= 1; i -= 2)
        if (poles[i] > 0) stopband = std::min(stopband, loss(1 / poles[i]) - lowest);
    Outcome outcome;
    // A broken ladder (NaN) misses everything.
    outcome.passbandMiss = passbandMiss >= 0 ? static_cast<double>(passbandMiss) : HUGE_VAL;
    outcome.stopband = stopband == stopband ? static_cast<double>(stopband) : -HUGE_VAL;
    return outcome;
}

// The smallest loss of a ladder from the stopband edge on: at the edge,
// and between each pair of its notches (and past the last one) by a
// golden-section search in log frequency.
double stopbandMinimum(const std::vector<Arm>& arms, long double rs, long double rl, double edge) {
    std::vector<long double> bounds = {edge};
    for (const Arm& arm : arms)
        if (arm.l > 0 && arm.c > 0) {
            const long double notch = 1 / std::sqrt(arm.l * arm.c);
            if (notch > edge) bounds.push_back(notch);
        }
    std::sort(bounds.begin(), bounds.end());
    bounds.push_back(bounds.back() * 1000);
    auto loss = [&](long double logW) { return ladderLoss(arms, rs, rl, std::exp(logW)); };
    long double lowest = loss(std::log(static_cast<long double>(edge)));
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        const long double a = std::log(bounds[i]), b = std::log(bounds[i + 1]);
        lowest = std::min(lowest, goldenSectionLeast(loss, a, b, 80));
    }
    return static_cast<double>(lowest);
}

// The least loss of a ladder over its passband (0 to 1 rad/s): on a grid
// even in arccos w, refined by a golden-section search at each dip.
double passbandLeast(const std::vector<Arm>& arms, long double rs, long double rl) {
    constexpr int kPoints = 800;
    const long double quarter = std::acos(0.0L);
    auto loss = [&](long double phi) {
        return ladderLoss(arms, rs, rl, std::max(std::cos(phi), 1e-9L));
    };
    std::vector<long double> v(kPoints + 1);
    for (int i = 0; i <= kPoints; ++i) v[i] = loss(quarter * i / kPoints);
    long double lowest = *std::min_element(v.begin(), v.end());
    for (int i = 1; i < kPoints; ++i) {
        if (!(v[i] <= v[i - 1] && v[i] <= v[i + 1])) continue;
        const long double a = quarter * (i - 1) / kPoints, b = quarter * (i + 1) / kPoints;
        lowest = std::min(lowest, goldenSectionLeast(loss, a, b, 60));
    }
    return static_cast<double>(lowest);
}

void warn(const EllipticDialogs& dialogs, const std::string& text) {
    dialogs.messages.show("WARNING", text, Buttons::Ok, BoxIcon::Warning);
}

// How far a prototype may miss the passband ripple and the stopband
// attenuation of the exact design (dB): the method's, and any at all.
constexpr double kMethodPassband = 0.002;
constexpr double kMethodStopband = 0.02;
constexpr double kExactTolerance = 0.001;
// Up to this stopband attenuation (dB) the wide synthesis always resolves
// the ladder; what breaks below it is the specification's fault.
constexpr double kResolvedAttenuation = 300;

bool isShuntFirst(const std::string& configuration) {
    return configuration == "Pi" || configuration == "SPPi";
}

}  // namespace

bool ellipticproto(CircuitModel& model, EllipticState& st, const EllipticDialogs& dialogs) {
    FilterSpec& spec = model.cur();
    const FilterSpec atEntry = spec;
    const double ap = spec.passbandRipple.toDouble();
    const double asSpecified = spec.stopbandAttenuation.toDouble();
    const double ws = model.omega.toDouble();
    double zin = spec.inputImpedance.toDouble();
    double zout = spec.outputImpedance.toDouble();
    const double orderGiven = spec.filterOrder.toDouble();

    // Specifications the approximation cannot serve at all.
    // A ripple so small that 10^(Ap/10) - 1 rounds to 0 leaves no passband
    // reflection to design with: it counts as 0 dB.
    if (!(ap > 0) || !(std::pow(10.0, ap / 10) - 1 > 0)) {
        warn(dialogs, "The passband ripple must be greater than 0 db.");
        return true;
    }
    // Beyond about 3080 dB, 10^(Ap/10) leaves the range of the arithmetic.
    if (!(ap <= 3000)) {
        warn(dialogs, "The passband ripple must be less than 3000 db.");
        return true;
    }
    if (!(ws > 1) || !std::isfinite(ws)) {
        warn(dialogs, "The stopband frequency must lie beyond the passband edge.");
        return true;
    }
    if (!(zin > 0) || !(zout > 0) || !std::isfinite(zin) || !std::isfinite(zout)) {
        warn(dialogs, "The input and output impedances must be greater than 0 ohms.");
        return true;
    }
    if (!(orderGiven >= 0) || !std::isfinite(orderGiven)) {
        warn(dialogs, "The order must be 0 (computed) or 1 to 11.");
        return true;
    }
    if (orderGiven == 0 && !(asSpecified > ap)) {
        warn(dialogs, "The stopband attenuation must be greater than the passband ripple.");
        return true;
    }

    // 1, 2. Passband reflection and nome.
    const double epsilon2 = std::pow(10.0, ap / 10) - 1;
    st.passbandRho = std::sqrt(1 - std::pow(10.0, -ap / 10));
    const double rho = st.passbandRho;

    // 3, 4. Order.
    double order = std::nearbyint(orderGiven);
    if (orderGiven == 0) {
        const double q = elliptic_detail::nome(ws);
        const double d = (std::pow(10.0, asSpecified / 10) - 1) / epsilon2;
        const double x = std::log(16 * d) / std::log(1 / q);
        order = std::max(1.0, std::floor(x + 0.99));
        spec.filterOrder = order > 32767 ? Variant(order) : Variant::int16(static_cast<int>(order));
    }
    if (order > kEllipticMaxOrder) {
        warn(dialogs, "Maximum order is 11.\nReduce stopband requirement,\n"
                      "or allow more passband ripple,\nor specify a lower order.");
        return true;
    }
    const int n = static_cast<int>(order);

    // 5. Parity; an even order asks which termination to keep.
    st.oddOrder = n % 2 == 1;
    st.halfOrder = st.oddOrder ? (n - 1) / 2 : n / 2;
    if (!st.oddOrder) {
        if (dialogs.showHelpLine)
            dialogs.showHelpLine(
                {"Even order Elliptic filters cannot be realized without mutual inductances unless some "
                 "changes are made to your specifications.",
                 "Click 'Use Z in' to preserve Z in specification and terminate in computed Z out.",
                 "Click 'Use Z out' to preserve Z out specification and terminate in computed Z in.",
                 "Click 'Use both' to preserve Z in and Z out specifications (filter may not meet "
                 "specifications)."});
        std::string choice = dialogs.askTermination ? dialogs.askTermination() : std::string("Zin");
        if (choice != "Zin" && choice != "Zout" && choice != "BOTH") choice = "Zin";
        model.selectedTermination = choice;
    }

    // 6. Stopband attenuation reached at Ws: 10 log10(1 + eps^2 / k1^2)
    // with the exact modulus k1 of the degree equation (the closed form of
    // the order estimate is its first term).  Written also when the order
    // was given; a prototype that reaches a little less stores that.
    const Wide eps2 = expW(Wide(ap) * kWideLn10 / 10) - 1;
    const Wide exactQ = exactNome(1 / Wide(ws));
    const Wide k1 = degreeModulus(powW(exactQ, n));
    const double stopbandExact = static_cast<double>(10 * logW(1 + eps2 / (k1 * k1)) / kWideLn10);

    // 7. Termination mode.
    const bool shuntFirst = isShuntFirst(model.selectedConfiguration);
    const double r = zout / zin;
    const bool sourceEnd = (st.oddOrder && shuntFirst) || (!st.oddOrder && !shuntFirst);
    double designImpedance = zin;
    if (r >= 10) {
        st.terminationMode = "Maxvoltage";
        zout = 100 * zin;
        spec.outputImpedance = zout;
        designImpedance = sourceEnd ? zin : zout;
        st.ellipticFromLoad = !sourceEnd;
    } else if (r <= 0.1) {
        st.terminationMode = "Maxcurrent";
        zin = 100 * zout;
        spec.inputImpedance = zin;
        designImpedance = sourceEnd ? zout : zin;
        st.ellipticFromLoad = sourceEnd;
    } else {
        st.terminationMode = "Maxpower";
        st.ellipticFromLoad = false;
        if (!st.oddOrder) {
            const double f = shuntFirst ? (1 - rho) / (1 + rho) : (1 + rho) / (1 - rho);
            if (model.selectedTermination == "Zin") {
                zout = zin * f;
                spec.outputImpedance = zout;
            } else if (model.selectedTermination == "Zout") {
                // The unit termination of the normalized ladder is at the
                // source, which now holds the computed Zin.
                zin = zout / f;
                spec.inputImpedance = zin;
            }
        }
        designImpedance = zin;
    }
    spec.designImpedance = designImpedance;

    // 8. Type.
    if (st.oddOrder) st.designType = 'a';
    else st.designType = (st.terminationMode == "Maxpower" && model.selectedTermination == "BOTH") ? 'c' : 'b';

    // 9-12.  The method's series (the nome by four terms, each theta
    // series ended by its 1e-9 rule, sigma0 at the method's argument) give
    // the prototype when its ladder meets the passband ripple within
    // kMethodPassband and the stopband attenuation within kMethodStopband;
    // otherwise (steep, low-attenuation specifications) the exact values
    // do.  Either prototype is analysed before it is accepted.
    auto attempt = [&](bool exact) -> std::optional<Outcome> {
        Approximation a;
        a.n = n;
        a.m = static_cast<int>(st.halfOrder);
        a.odd = st.oddOrder;
        a.type = st.designType;
        a.doublyTerminated = st.terminationMode == "Maxpower";
        a.k = 1 / Wide(ws);
        const Wide q = exact ? exactQ : nomeSeries(a.k);

        // 9. Critical frequencies.
        for (int i = 1; i <= n; ++i) a.omega[i] = criticalFrequency(q, i, n, exact);
        // 10. Real part of the natural frequencies.
        a.sigma0 = sigma0At(q, exact ? exactArgument(q, eps2, k1, n) : methodArgument(eps2, n), exact);
        // 11. Even orders: move the pole at 1/Omega_1 to infinity.
        const Wide o1 = a.omega[1];
        const Wide oN = a.omega[n];
        if (a.type == 'b') {
            a.t = sqrtW((1 - o1 * o1 * oN * oN) * (1 - o1 * o1 / (oN * oN)));
            for (int i = 1; i <= n; ++i) {
                const Wide oi = a.omega[i];
                a.omegaB[i] = sqrtW(a.t / (1 / (oi * oi) - o1 * o1));
                a.recipB[i] = sqrtW((oi * oi - o1 * o1) / a.t);
            }
        } else if (a.type == 'c') {
            for (int i = 1; i <= n; ++i) {
                const Wide oi = a.omega[i];
                a.omegaC[i] = sqrtW((oi * oi - o1 * o1) / (1 - oi * oi * o1 * o1));
            }
        }
        store(st.protoA, a.omega);
        store(st.protoB, a.recipB);
        store(st.ellipticOmegaB, a.omegaB);
        store(st.ellipticOmegaC, a.omegaC);
        st.omegaTemp = static_cast<double>(a.t);
        st.sigma0 = static_cast<double>(a.sigma0);

        // 12. The ladder.
        const Ladder ladder = synthesizeLadder(a);
        store(st.poleLinear, ladder.poleLinear);
        store(st.poleConstant, ladder.poleConstant);
        store(st.ellipticPolyC, ladder.e);
        store(st.ellipticPolyA, ladder.f);
        store(st.ellipticPolySum, ladder.sum);
        store(st.ellipticPolyDiff, ladder.diff);
        store(st.ellipticQuotient, ladder.quotient);
        store(st.extractionOmega, ladder.extraction);
        store(st.ellipticC, ladder.c);
        store(st.ellipticL, ladder.l);
        st.frequencyScale = static_cast<double>(ladder.scale);
        if (!(a.sigma0 > 0) || !elementsPositive(st, n)) return std::nullopt;
        return analysePrototype(st, a, ladder.scale, ap, rho);
    };
    std::optional<Outcome> outcome = attempt(false);
    const bool methodServes = outcome && outcome->passbandMiss <= kMethodPassband &&
                              outcome->stopband >= stopbandExact - kMethodStopband;
    if (!methodServes) outcome = attempt(true);

    auto refuse = [&](const std::string& text) {
        // Nothing of the specification is changed but the order.
        const Variant orderKept = spec.filterOrder;
        spec = atEntry;
        spec.filterOrder = orderKept;
        warn(dialogs, text);
        return true;
    };
    // A negative element of the exact prototype means the specification
    // is too steep for the ladder, unless the attenuation is so high that
    // the synthesis no longer resolves it.
    if (!outcome && stopbandExact < kResolvedAttenuation)
        return refuse("This specification is too steep for an elliptic filter of order " + std::to_string(n) +
                      ".\nAllow more passband ripple or a wider transition band,\n"
                      "or specify another order.");
    if (!outcome || (!methodServes && (outcome->passbandMiss > kExactTolerance ||
                                       outcome->stopband < stopbandExact - kExactTolerance)))
        return refuse("Stopband attenuation of " + formatValue(stopbandExact, false) +
                      " db cannot be realized accurately;\nlower the order or the stopband attenuation.");
    spec.stopbandAttenuation = std::min(stopbandExact, outcome->stopband);

    // Even orders reach the stopband attenuation from the moved edge on:
    // the stopband edges shown become the edges reached.
    st.stopbandEdge = ws;
    if (!st.oddOrder) {
        const double x = st.designType == 'b' ? st.protoB[n] : st.ellipticOmegaC[n];
        st.stopbandEdge = 1 / (x * x);
        writeStopbandEdges(spec, static_cast<ResponseKind>(model.selectedResponse), st.stopbandEdge);
    }
    return false;
}

void ellipticrealize(CircuitModel& model, const EllipticState& st) {
    FilterSpec& spec = model.cur();
    const int slot = model.currentFilter;
    const int n = spec.filterOrder.toInt();
    const int m = static_cast<int>(st.halfOrder);
    const bool odd = st.oddOrder;
    const int tanks = odd ? m : m - 1;
    const double zin = spec.inputImpedance.toDouble();
    const double zout = spec.outputImpedance.toDouble();
    const bool shuntFirst = isShuntFirst(model.selectedConfiguration);
    const auto& c = st.ellipticC;
    const auto& l = st.ellipticL;

    auto place = [&](int position, int type, double cValue, double lValue) {
        DipoleRecord& d = model.dipole(slot, position);
        d.dipoleTypeCode = static_cast<int16_t>(type);
        d.dipoleC = cValue;
        d.dipoleL = lValue;
    };

    place(1, dtSeriesR, 0, 0);
    model.dipole(slot, 1).dipoleR = zin;

    int count = 0;
    if (!st.ellipticFromLoad) {
        int p = 2;
        if (shuntFirst) {
            for (int i = 1; i <= tanks; ++i) {
                place(p++, dtShuntC, c[2 * i - 1], 0);
                place(p++, dtSeriesTank, c[2 * i], l[2 * i]);
            }
            place(p++, dtShuntC, c[2 * tanks + 1], 0);
            if (odd) place(p++, dtSeriesShort, 0, 0);
            else place(p++, dtSeriesL, 0, l[n]);
        } else {
            place(p++, dtShuntOpen, 0, 0);
            for (int i = 1; i <= tanks; ++i) {
                place(p++, dtSeriesL, 0, c[2 * i - 1]);
                place(p++, dtShuntLC, l[2 * i], c[2 * i]);
            }
            place(p++, dtSeriesL, 0, c[2 * tanks + 1]);
            if (!odd) {
                place(p++, dtShuntC, l[n], 0);
                place(p++, dtSeriesShort, 0, 0);
            }
        }
        count = p;
    } else {
        if (shuntFirst) count = odd ? n + 3 : n + 4;
        else count = odd ? n + 3 : n + 2;
        int p = count - 1;
        if (shuntFirst) {
            place(p--, dtSeriesShort, 0, 0);
            for (int i = 1; i <= tanks; ++i) {
                place(p--, dtShuntC, c[2 * i - 1], 0);
                place(p--, dtSeriesTank, c[2 * i], l[2 * i]);
            }
            place(p--, dtShuntC, c[2 * tanks + 1], 0);
            if (!odd) {
                place(p--, dtSeriesL, 0, l[n]);
                place(p--, dtShuntOpen, 0, 0);
            }
        } else {
            for (int i = 1; i <= tanks; ++i) {
                place(p--, dtSeriesL, 0, c[2 * i - 1]);
                place(p--, dtShuntLC, l[2 * i], c[2 * i]);
            }
            place(p--, dtSeriesL, 0, c[2 * tanks + 1]);
            if (odd) place(p--, dtShuntOpen, 0, 0);
            else place(p--, dtShuntC, l[n], 0);
        }
    }
    place(count, dtShuntR, 0, 0);
    model.dipole(slot, count).dipoleR = zout;
    spec.dipoleCount = Variant::int16(count);

    // Bartlett's bisection: an odd, symmetric doubly terminated ladder is cut
    // at its middle element and the half at the load is impedance-scaled by
    // r = Zout/Zin, so that one prototype serves unequal terminations.
    const double r = zout / zin;
    if (odd && r > 0.1 && r < 10) {
        int middle = count / 2;
        if (model.dipole(slot, 2).dipoleTypeCode == dtShuntOpen) ++middle;
        DipoleRecord& d = model.dipole(slot, middle);
        switch (d.dipoleTypeCode) {
        case dtSeriesTank:
            d.dipoleL = (1 + r) * d.dipoleL / 2;
            d.dipoleC = 2 * d.dipoleC / (1 + r);
            break;
        case dtShuntC: d.dipoleC = (1 + r) * d.dipoleC / (2 * r); break;
        case dtSeriesL: d.dipoleL = (1 + r) * d.dipoleL / 2; break;
        case dtShuntLC:
            d.dipoleL = 2 * r * d.dipoleL / (1 + r);
            d.dipoleC = (1 + r) * d.dipoleC / (2 * r);
            break;
        default: break;
        }
        for (int p = middle + 1; p <= count - 1; ++p) {
            DipoleRecord& e = model.dipole(slot, p);
            e.dipoleL = r * e.dipoleL;
            e.dipoleC = e.dipoleC / r;
        }
    }

    // A doubly terminated prototype placed between other terminations than
    // its own (a bisected odd ladder, or an even one that keeps both
    // impedances) does not quite reach its stopband attenuation: the
    // slot keeps what the placed ladder reaches, in extended precision
    // (beyond the 240 dB or so that the program's sweep resolves).
    if (st.terminationMode == "Maxpower") {
        std::vector<Arm> arms;
        for (int p = 2; p < count; ++p) {
            const DipoleRecord& d = model.dipole(slot, p);
            switch (d.dipoleTypeCode) {
            case dtSeriesL: arms.push_back({true, true, d.dipoleL, 0}); break;
            case dtSeriesTank: arms.push_back({true, true, d.dipoleL, d.dipoleC}); break;
            case dtShuntC: arms.push_back({false, true, 0, d.dipoleC}); break;
            case dtShuntLC: arms.push_back({false, false, d.dipoleL, d.dipoleC}); break;
            default: break;  // the placeholders
            }
        }
        const double z0 = spec.designImpedance.toDouble();
        // Counted from the passband's least loss, as the ripple is: between
        // unequal terminations the ladder never passes the whole available
        // power.
        const double reached = stopbandMinimum(arms, zin / z0, zout / z0, st.stopbandEdge) -
                               passbandLeast(arms, zin / z0, zout / z0);
        if (reached < spec.stopbandAttenuation.toDouble()) spec.stopbandAttenuation = reached;
    }
}

}  // namespace filter
