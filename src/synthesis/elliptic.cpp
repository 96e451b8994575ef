#include "synthesis/elliptic.h"

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>
#include <algorithm>

#include "model/valuetext.h"
#include "synthesis/realize.h"

namespace filter {
namespace {

enum class EllipticType { A, B, C };

bool shuntFirst(const std::string& configuration) {
    return configuration == "Pi" || configuration == "SPPi";
}

bool refuse(MessageBoxSeam& messages, const std::string& text) {
    messages.show("WARNING", text, Buttons::Ok, BoxIcon::Warning);
    return false;
}

// A theta series by partial sums: P0 is the m = 0 value, each further term
// is added until a partial sum changes the previous one by less than 1e-9.
// A term whose trigonometric factor vanishes (cos(m pi i / N) at i = N/2)
// says nothing about the terms after it, so the next term's bound
// q^(m (m + 1)) must be below that tolerance as well.
template <class Term>
double thetaSeries(double p0, double q, Term term) {
    double previous = p0;
    for (int m = 1;; ++m) {
        const double next = previous + term(m);
        if (std::abs(next - previous) < 1e-9 && std::pow(q, double(m) * (m + 1)) < 1e-9) return next;
        previous = next;
    }
}

// The characteristic function of the elliptic response before the even-order
// transformations, |H|^2 = 1 / (1 + eps^2 R(w)^2), in the frequency variable
// in which the passband edge lies at sqrt(k): zeros at the reflection zeros
// (Omega_2, Omega_4, ... and w = 0 for odd N, Omega_1, Omega_3, ... for even
// N), poles at their reciprocals, scaled so that |R| = 1 at the passband
// edge Omega_N.
struct Characteristic {
    const SynthesisState::Elements& omega;
    int n;
    double scale = 1;

    Characteristic(const SynthesisState::Elements& o, int order) : omega(o), n(order) {
        scale = 1 / std::abs(raw(std::complex<double>(omega[n], 0)));
    }
    std::complex<double> raw(std::complex<double> w) const {
        std::complex<double> r = n % 2 ? w : 1.0;
        for (int i = n % 2 ? 2 : 1; i < n; i += 2) {
            const double o2 = omega[i] * omega[i];
            r *= (o2 - w * w) / (1.0 - o2 * w * w);
        }
        return r;
    }
    std::complex<double> operator()(std::complex<double> w) const { return scale * raw(w); }
};

// The natural frequency s = p of the pole pair that belongs to the critical
// frequency O, for the real-part parameter sigma (Saal and Ulbrich).
std::complex<double> naturalFrequency(double sigma, double o, double k) {
    const double v = std::sqrt((1 - k * o * o) * (1 - o * o / k));
    const double w = std::sqrt((1 + k * sigma * sigma) * (1 + sigma * sigma / k));
    return std::complex<double>(-sigma * v, o * w) / (1 + sigma * sigma * o * o);
}

// sigma0 exactly: the value for which that natural frequency is a zero of
// 1 + eps^2 R^2, that is |eps R(-j p)| = 1.  The theta series of sigma0
// rests on the nome of the modulus of R, which is large for low orders
// and steep specifications; there it puts the poles visibly off.  The
// function rises from -infinity at sigma = 0; its first crossing of 0 is
// found by stepping and bisection (for odd orders from the real pole,
// where it rises monotonically).
double exactSigma0(const Characteristic& r, double eps, double k, bool odd) {
    const double o = odd ? 0.0 : r.omega[1];
    auto g = [&](double sigma) {
        const std::complex<double> p = naturalFrequency(sigma, o, k);
        return std::log(eps * std::abs(r(std::complex<double>(0, -1) * p)));
    };
    double lo = 1e-9, hi = lo;
    while (g(hi) < 0) {
        lo = hi;
        hi *= 1.05;
        if (hi > 1e9) return 0;
    }
    for (int i = 0; i < 200 && hi - lo > 1e-15 * hi; ++i) {
        const double mid = (lo + hi) / 2;
        (g(mid) < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// In-place product of the polynomial c (coefficient of s^j at j, degree
// `degree`) with s^2 - linear s + constant.
void multiplyQuadratic(SynthesisState::Elements& c, int degree, double linear, double constant) {
    for (int j = degree; j >= 0; --j) {
        c[j + 2] += c[j];
        c[j + 1] += -linear * c[j];
        c[j] = constant * c[j];
    }
}

std::string ellipticOrderLimitText() {
    return "Maximum order is 11.\nReduce stopband requirement,\nor allow more passband ripple,\n"
           "or specify a lower order.";
}

// The roots of the polynomial c[0] + c[1] x + ... + c[d] x^d (Durand and
// Kerner's simultaneous iteration).
std::vector<std::complex<double>> polynomialRoots(std::vector<double> c) {
    const int d = static_cast<int>(c.size()) - 1;
    std::vector<std::complex<double>> x(d);
    const std::complex<double> seed(0.4, 0.9);
    double radius = 0;
    for (int j = 0; j < d; ++j) radius = std::max(radius, std::abs(c[j] / c[d]));
    radius = 1 + radius;
    for (int i = 0; i < d; ++i) x[i] = radius * std::pow(seed, i);
    auto value = [&](std::complex<double> z) {
        std::complex<double> v = c[d];
        for (int j = d - 1; j >= 0; --j) v = v * z + c[j];
        return v / c[d];
    };
    for (int iteration = 0; iteration < 2000; ++iteration) {
        double change = 0;
        for (int i = 0; i < d; ++i) {
            std::complex<double> den = 1;
            for (int j = 0; j < d; ++j)
                if (j != i) den *= x[i] - x[j];
            const std::complex<double> step = value(x[i]) / den;
            x[i] -= step;
            change = std::max(change, std::abs(step) / (1 + std::abs(x[i])));
        }
        if (change < 1e-15) break;
    }
    return x;
}

// The reflection polynomial of an odd-order ladder between unequal
// terminations.  Such a ladder is a plain wire at DC, so it cannot be
// matched there: its transmission is scaled by the DC mismatch 1 - g^2,
// g = (1 - loadRatio) / (1 + loadRatio), keeping the natural frequencies E
// and the ripple.  F then follows from F F* = g^2 E E* + (1 - g^2) F0 F0*
// (F0: the reflection polynomial of equal terminations), factored with
// its zeros all in one half plane, the one that makes the admittance
// (E + F)/(E - F) at DC equal 1/loadRatio.
// The roots x_i of F(s) F(-s) as a polynomial in x = s^2, for an odd-order
// ladder between unequal terminations.  Such a ladder is a plain wire at
// DC, so it cannot be matched there: its transmission is scaled by the DC
// mismatch 1 - g^2, g = (1 - loadRatio) / (1 + loadRatio), keeping the
// natural frequencies E and the ripple, so that
// F F* = g^2 E E* + (1 - g^2) F0 F0* (F0: the reflection polynomial of
// equal terminations).
std::vector<std::complex<double>> unequalReflectionRoots(const SynthesisState& s, int n, double loadRatio) {
    const double g = (1 - loadRatio) / (1 + loadRatio);
    // P(s) P(-s) as the coefficients of s^(2j).
    auto evenProduct = [&](const SynthesisState::Elements& p, int j) {
        double v = 0;
        for (int a = 0; a <= 2 * j; ++a)
            if (a <= n && 2 * j - a <= n) v += p[a] * p[2 * j - a] * ((2 * j - a) % 2 ? -1 : 1);
        return v;
    };
    std::vector<double> x(n + 1);
    for (int j = 0; j <= n; ++j)
        x[j] = g * g * evenProduct(s.ellipticPolyC, j) + (1 - g * g) * evenProduct(s.ellipticPolyA, j);
    std::vector<std::complex<double>> roots = polynomialRoots(x);
    // Conjugates next to each other, the one with the positive imaginary part first.
    std::sort(roots.begin(), roots.end(), [](auto a, auto b) {
        if (std::abs(a.real() - b.real()) > 1e-9 * (1 + std::abs(a.real()))) return a.real() < b.real();
        return a.imag() > b.imag();
    });
    return roots;
}

// F = product of (s - s_i), one root s_i = +-sqrt(x_i) of each x_i, chosen
// by the bits of `mask` (a conjugate pair of x takes one bit, so that F is
// real).  Returns false when that choice gives F(0) the wrong sign: the
// admittance (E + F)/(E - F) at DC must be 1/loadRatio.
bool unequalReflection(SynthesisState& s, int n, double loadRatio,
                       const std::vector<std::complex<double>>& roots, unsigned mask) {
    std::vector<std::complex<double>> poly(1, 1.0);
    int bit = 0;
    std::complex<double> partner;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        std::complex<double> si;
        const bool conjugateOfPrevious =
            i > 0 && roots[i].imag() < 0 && std::abs(roots[i] - std::conj(roots[i - 1])) < 1e-7 * (1 + std::abs(roots[i]));
        if (conjugateOfPrevious) {
            si = std::conj(partner);
        } else {
            si = std::sqrt(roots[i]);
            if (si.real() > 0) si = -si;
            if (mask >> bit & 1u) si = -si;
            ++bit;
            partner = si;
        }
        std::vector<std::complex<double>> next(poly.size() + 1, 0.0);
        for (std::size_t j = 0; j < poly.size(); ++j) {
            next[j + 1] += poly[j];
            next[j] -= si * poly[j];
        }
        poly = next;
    }
    auto& f = s.ellipticPolyA;
    f.fill(0);
    for (int j = 0; j <= n; ++j) f[j] = poly[j].real();
    return (f[0] > 0) == (loadRatio < 1);
}

// Part two: the ladder by zero shifting from the critical frequencies.
// `loadRatio` is the far-end termination of a doubly terminated odd-order
// ladder over the reference termination (1 for equal terminations).
void synthesizeLadder(SynthesisState& s, int n, EllipticType type, double k, double sigma0, double loadRatio) {
    const int m = static_cast<int>(s.halfOrder);
    const bool odd = n % 2 != 0;
    const bool maxPower = s.terminationMode == "Maxpower";
    const auto& omega = s.protoA;
    const double omega1 = omega[1], omegaN = omega[n], t = s.omegaTemp;
    const int tanks = odd ? m : m - 1;

    // 1. Factors of the natural-frequency polynomial E(s).
    for (int i = 1; i <= m; ++i) {
        if (type == EllipticType::A) {
            const double o = omega[2 * i];
            const double v = std::sqrt((1 - k * o * o) * (1 - o * o / k));
            const double w = std::sqrt((1 + k * sigma0 * sigma0) * (1 + sigma0 * sigma0 / k));
            const double den = 1 + sigma0 * sigma0 * o * o;
            s.poleLinear[i] = -2 * sigma0 * v / den;
            s.poleConstant[i] = (std::pow(sigma0 * v, 2) + std::pow(w * o, 2)) / (den * den);
        } else {
            const double o = omega[2 * i - 1];
            const double r = std::sqrt((1 - o * o * omegaN * omegaN) * (1 - o * o / (omegaN * omegaN)));
            const double a = -2 * sigma0 * r / (1 + sigma0 * sigma0 * o * o);
            const double p = (sigma0 * sigma0 + o * o) / (1 + sigma0 * sigma0 * o * o);
            const double d = a * a - 2 * p;
            const double o2 = omega1 * omega1, o4 = o2 * o2;
            const double den = 1 + o2 * d + o4 * p * p;
            double u = 0, v = 0;
            if (type == EllipticType::B) {
                u = t * (d + 2 * o2 * p * p) / den;
                v = t * t * p * p / den;
            } else {
                u = (d + 2 * o2 * (p * p + 1) + o4 * d) / den;
                v = (p * p + o2 * d + o4) / den;
            }
            s.poleConstant[i] = std::sqrt(v);
            s.poleLinear[i] = -std::sqrt(2 * std::sqrt(v) + u);
        }
    }

    // 2. E(s).
    auto& e = s.ellipticPolyC;
    e.fill(0);
    int degree = 0;
    if (type == EllipticType::A) {
        e[0] = sigma0;
        e[1] = 1;
        degree = 1;
    } else {
        e[0] = 1;
    }
    for (int i = 1; i <= m; ++i, degree += 2) multiplyQuadratic(e, degree, s.poleLinear[i], s.poleConstant[i]);

    // 3. F(s); zero for a singly terminated ladder.
    auto& f = s.ellipticPolyA;
    f.fill(0);
    if (maxPower) {
        if (type == EllipticType::A) {
            f[1] = 1;
            degree = 1;
            for (int i = 1; i <= m; ++i, degree += 2)
                multiplyQuadratic(f, degree, 0, omega[2 * i] * omega[2 * i]);
        } else if (type == EllipticType::B) {
            f[0] = 1;
            degree = 0;
            for (int i = 0; i <= m - 1; ++i, degree += 2)
                multiplyQuadratic(f, degree, 0, std::pow(s.ellipticOmegaB[2 * i + 1], 2));
        } else {
            f[2] = 1;
            degree = 2;
            for (int i = 1; i <= m - 1; ++i, degree += 2)
                multiplyQuadratic(f, degree, 0, std::pow(s.ellipticOmegaC[2 * i + 1], 2));
        }
    }

    double scale = 0;
    auto extract = [&]() -> double {
        // 4. Y(s) = Sum/Diff at the reference end.
        auto& sum = s.ellipticPolySum;
        auto& diff = s.ellipticPolyDiff;
        auto& quotient = s.ellipticQuotient;
        sum.fill(0);
        diff.fill(0);
        quotient.fill(0);
        if (odd) {
            for (int j = 0; j <= m; ++j) {
                sum[2 * j + 1] = e[2 * j + 1] + f[2 * j + 1];
                diff[2 * j] = e[2 * j] - f[2 * j];
            }
        } else {
            for (int j = 0; j <= m; ++j) sum[2 * j] = e[2 * j] + f[2 * j];
            for (int j = 1; j <= m; ++j) diff[2 * j - 1] = e[2 * j - 1] - f[2 * j - 1];
        }

        // 5. The order in which the poles are extracted, and the scale that
        // puts the passband edge at 1 rad/s.
        s.extractionOmega.fill(0);
        if (type == EllipticType::A) {
            static const int order[][5] = {{}, {2}, {2, 4}, {2, 6, 4}, {2, 6, 8, 4}, {2, 6, 10, 8, 4}};
            for (int i = 0; i < tanks; ++i) s.extractionOmega[i + 1] = omega[order[m][i]];
            scale = omegaN;
        } else {
            static const int order[][4] = {{}, {}, {3}, {3, 5}, {3, 7, 5}, {3, 7, 9, 5}};
            const auto& from = type == EllipticType::B ? s.protoB : s.ellipticOmegaC;
            for (int i = 0; i < tanks; ++i) s.extractionOmega[i + 1] = from[order[m][i]];
            scale = type == EllipticType::B ? std::sqrt(omegaN * omega[n - 1]) : omega[n - 1];
        }

        // 6. Zero shifting: a shunt capacitor is taken off so far that the
        // remaining admittance vanishes at the pole s = j/w, then the series
        // tank resonant there is taken off whole.
        // In extended precision: the common factors (s^2 + 1/w^2) that stay in
        // Sum and Diff nearly vanish at neighbouring poles.
        std::array<long double, kMaxPrototypeOrder + 1> S{}, D{}, Qd{};
        for (int j = 0; j <= kMaxPrototypeOrder; ++j) {
            S[j] = sum[j];
            D[j] = diff[j];
        }
        auto& c = s.ellipticC;
        auto& l = s.ellipticL;
        c.fill(0);
        l.fill(0);
        for (int i = 1; i <= tanks; ++i) {
            const long double w = s.extractionOmega[i];
            const long double w2 = w * w;
            const long double x = -1 / w2;
            long double sv = 0, dv = 0, ci = 0;
            if (odd) {
                for (int j = 0; j <= m; ++j) sv += S[2 * j + 1] * powl(x, j);
                for (int j = 0; j <= m; ++j) dv += D[2 * j] * powl(x, j);
                ci = sv / dv;
                c[2 * i - 1] = static_cast<double>(ci);
                for (int j = 0; j <= m; ++j) S[2 * j + 1] -= ci * D[2 * j];
                for (int j = 0; j <= m - 1; ++j) {
                    Qd[2 * j + 1] = w2 * S[2 * j + 1];
                    if (j >= 1) Qd[2 * j + 1] -= w2 * Qd[2 * j - 1];
                }
                long double tv = 0;
                dv = 0;
                for (int j = 0; j <= m - 1; ++j) tv += Qd[2 * j + 1] * powl(x, j + 1);
                for (int j = 0; j <= m; ++j) dv += D[2 * j] * powl(x, j);
                const long double ct = tv / dv;
                c[2 * i] = static_cast<double>(ct);
                l[2 * i] = static_cast<double>(w2 / ct);
                for (int j = 1; j <= m; ++j) D[2 * j] -= Qd[2 * j - 1] / ct;
            } else {
                for (int j = 0; j <= m; ++j) sv += S[2 * j] * powl(x, j);
                for (int j = 1; j <= m; ++j) dv += D[2 * j - 1] * powl(x, j);
                ci = sv / dv;
                c[2 * i - 1] = static_cast<double>(ci);
                for (int j = 1; j <= m; ++j) S[2 * j] -= ci * D[2 * j - 1];
                for (int j = 0; j <= m - 1; ++j) {
                    Qd[2 * j] = w2 * S[2 * j];
                    if (j >= 1) Qd[2 * j] -= w2 * Qd[2 * j - 2];
                }
                long double tv = 0;
                dv = 0;
                for (int j = 0; j <= m - 1; ++j) tv += Qd[2 * j] * powl(x, j);
                for (int j = 0; j <= m - 1; ++j) dv += D[2 * j + 1] * powl(x, j);
                const long double ct = tv / dv;
                c[2 * i] = static_cast<double>(ct);
                l[2 * i] = static_cast<double>(w2 / ct);
                for (int j = 0; j <= m - 1; ++j) D[2 * j + 1] -= Qd[2 * j] / ct;
            }
        }

        // 7. The last shunt capacitor, and for even orders the final inductor.
        const int last = tanks + 1;
        const long double cLast = S[n] / D[n - 1];
        c[2 * last - 1] = static_cast<double>(cLast);
        if (!odd) {
            for (int j = n; j >= 2; j -= 2) S[j] -= cLast * D[j - 1];
            l[2 * last] = static_cast<double>(D[n - 1] / S[n - 2]);
        }
        for (int j = 0; j <= kMaxPrototypeOrder; ++j) {
            sum[j] = static_cast<double>(S[j]);
            diff[j] = static_cast<double>(D[j]);
            quotient[j] = static_cast<double>(Qd[j]);
        }

        // What is left after the last capacitor: nothing, when every pole
        // was extracted in a realizable order.
        double residual = 0, size = 0;
        if (odd) {
            for (int j = 1; j <= n; j += 2) {
                residual = std::max(residual, static_cast<double>(std::abs(S[j] - cLast * D[j - 1])));
                size = std::max(size, static_cast<double>(std::abs(S[j])));
            }
        }
        return size > 0 ? residual / size : 0.0;
    };
    auto positive = [&] {
        for (int i = 1; i <= 2 * tanks + 1; ++i)
            if (!(s.ellipticC[i] > 0)) return false;
        for (int i = 2; i <= 2 * tanks; i += 2)
            if (!(s.ellipticL[i] > 0)) return false;
        return odd || s.ellipticL[n] > 0;
    };

    // The ladder between the reference termination and the load, against
    // the admittance (E + F)/(E - F) it is to have (frequencies before the
    // final scaling).
    auto matches = [&] {
        const auto& c = s.ellipticC;
        const auto& l = s.ellipticL;
        for (double f : {0.3, 0.7, 0.95, 1.5}) {
            const std::complex<double> sv(0, f * omegaN);
            std::complex<double> y = 1 / loadRatio + sv * c[n];
            for (int i = n - 1; i >= 1; i -= 2) {
                const std::complex<double> tank = sv * l[i] / (1.0 + sv * sv * l[i] * c[i]);
                y = 1.0 / (1.0 / y + tank) + sv * c[i - 1];
            }
            std::complex<double> ev = 0, fv = 0;
            for (int j = n; j >= 0; --j) {
                ev = ev * sv + s.ellipticPolyC[j];
                fv = fv * sv + s.ellipticPolyA[j];
            }
            const std::complex<double> expected = (ev + fv) / (ev - fv);
            if (std::abs(y - expected) > 1e-6 * std::abs(expected)) return false;
        }
        return true;
    };

    if (maxPower && type == EllipticType::A && loadRatio != 1) {
        // Of the factorizations of F F*, the first whose ladder comes out
        // whole in the extraction order, with positive elements.
        const auto roots = unequalReflectionRoots(s, n, loadRatio);
        const SynthesisState::Elements f0 = s.ellipticPolyA;
        bool found = false;
        for (unsigned mask = 0; mask < (1u << ((n + 1) / 2)) && !found; ++mask) {
            s.ellipticPolyA = f0;
            if (!unequalReflection(s, n, loadRatio, roots, mask)) continue;
            found = extract() < 1e-6 && positive() && matches();
        }
        if (!found) s.ellipticC[1] = 0;  // refused as too steep by the caller
    } else {
        extract();
    }

    // 8. Passband edge to 1 rad/s.
    for (int i = 1; i <= n; ++i) {
        s.ellipticC[i] *= scale;
        s.ellipticL[i] *= scale;
    }
}

}  // namespace

bool ellipticproto(CircuitModel& model, MessageBoxSeam& messages, TerminationSeam* terminations,
                   HelpLineSeam* helpLine) {
    FilterSpec& spec = model.cur();
    SynthesisState& s = model.synthesis;
    const double ap = spec.passbandRipple.toDouble();
    const double ws = model.omega.toDouble();
    long order = spec.filterOrder.toLong();

    // What the approximation needs: a stopband edge beyond the passband
    // (modulus k below 1), a ripple, a stopband above it, two terminations.
    if (order < 0) return refuse(messages, "The order must be a whole number from 1 to 11.");
    if (spec.inputImpedance.toDouble() <= 0 || spec.outputImpedance.toDouble() <= 0)
        return refuse(messages, "Input and output impedances must be greater than zero.");
    if (ap <= 0) return refuse(messages, "The passband attenuation must be greater than 0 db.");
    if (ws <= 1) return refuse(messages, "The stopband edge must lie outside the passband.");
    if (order == 0 && spec.stopbandAttenuation.toDouble() <= ap)
        return refuse(messages, "The stopband attenuation must be greater than the passband attenuation.");

    // 1. Passband reflection.
    const double rho = std::sqrt(1 - std::pow(10.0, -ap / 10));
    s.passbandRho = rho;

    // 2. Nome of the modulus k = 1/Ws.
    const double k = 1 / ws;
    const double kp = std::sqrt(1 - k * k);
    const double q0 = (1 - std::sqrt(kp)) / (2 * (1 + std::sqrt(kp)));
    const double q = q0 + 2 * std::pow(q0, 5) + 15 * std::pow(q0, 9) + 150 * std::pow(q0, 13);

    // 3. Order.
    if (order == 0) {
        const double d = (std::pow(10.0, spec.stopbandAttenuation.toDouble() / 10) - 1) /
                         (std::pow(10.0, ap / 10) - 1);
        const double x = std::log(16 * d) / std::log(1 / q);
        order = static_cast<long>(std::floor(x + 0.99));
        if (order < 1) order = 1;
        spec.filterOrder = static_cast<double>(order);
    }
    // 4. Limit.
    if (order > 11) return refuse(messages, ellipticOrderLimitText());
    const int n = static_cast<int>(order);
    const bool odd = n % 2 != 0;

    // 5. Parity: an even order asks which termination to keep.
    if (!odd) {
        if (helpLine)
            helpLine->show({"Even order Elliptic filters cannot be realized without mutual inductances unless some changes are made to your specifications.",
                            "Click 'Use Z in' to preserve Z in specification and terminate in computed Z out.",
                            "Click 'Use Z out' to preserve Z out specification and terminate in computed Z in.",
                            "Click 'Use both' to preserve Z in and Z out specifications (filter may not meet specifications)."});
        s.oddOrder = 0;
        s.halfOrder = n / 2;
        if (terminations) model.selectedTermination = terminations->chooseTermination(model);
    } else {
        s.oddOrder = -1;
        s.halfOrder = (n - 1) / 2;
    }

    const double eps2 = std::pow(10.0, ap / 10) - 1;

    // 7. Termination mode.
    const bool shunt = shuntFirst(model.selectedConfiguration);
    double zin = spec.inputImpedance.toDouble();
    double zout = spec.outputImpedance.toDouble();
    const double r = zout / zin;
    const bool sourceEnd = (odd && shunt) || (!odd && !shunt);
    if (r >= 10) {
        s.terminationMode = "Maxvoltage";
        zout = 100 * zin;
        spec.outputImpedance = zout;
        spec.designImpedance = sourceEnd ? zin : zout;
        s.ellipticFromLoad = !sourceEnd;
    } else if (r <= 0.1) {
        s.terminationMode = "Maxcurrent";
        zin = 100 * zout;
        spec.inputImpedance = zin;
        spec.designImpedance = sourceEnd ? zout : zin;
        s.ellipticFromLoad = sourceEnd;
    } else {
        s.terminationMode = "Maxpower";
        s.ellipticFromLoad = false;
        spec.designImpedance = zin;
        if (!odd) {
            const double f = shunt ? (1 - rho) / (1 + rho) : (1 + rho) / (1 - rho);
            if (model.selectedTermination == "Zin") {
                spec.outputImpedance = zin * f;
            } else if (model.selectedTermination == "Zout") {
                // The ladder's unit termination is at the source: the
                // computed input impedance.
                spec.inputImpedance = zout / f;
                spec.designImpedance = zout / f;
            }
        }
    }

    // 8. Type.
    EllipticType type = EllipticType::A;
    if (!odd)
        type = s.terminationMode == "Maxpower" && model.selectedTermination == "BOTH" ? EllipticType::C
                                                                                       : EllipticType::B;

    // 9. Critical frequencies.
    const double q4 = std::pow(q, 0.25);
    s.protoA.fill(0);
    for (int i = 1; i <= n; ++i) {
        const double ci = thetaSeries(1, q, [&](int mm) {
            return 2 * ((mm % 2) ? -1 : 1) * std::pow(q, double(mm) * mm) * std::cos(mm * kPi * i / n);
        });
        const double si = thetaSeries(std::sin(kPi * i / (2 * n)), q, [&](int mm) {
            return ((mm % 2) ? -1 : 1) * std::pow(q, double(mm) * (mm + 1)) *
                   std::sin((2 * mm + 1) * kPi * i / (2 * n));
        });
        s.protoA[i] = 2 * q4 * si / ci;
    }

    // 10. Real part of the natural frequencies.
    const double a20 = std::pow(10.0, ap / 20);
    const double v = std::log((a20 + 1) / (a20 - 1)) / (2 * n);
    const auto sinhx = [](double x) { return (std::exp(x) - std::exp(-x)) / 2; };
    const auto coshx = [](double x) { return (std::exp(x) + std::exp(-x)) / 2; };
    const double ch = thetaSeries(1, q, [&](int mm) {
        return 2 * ((mm % 2) ? -1 : 1) * std::pow(q, double(mm) * mm) * coshx(2 * mm * v);
    });
    const double sh = thetaSeries(sinhx(v), q, [&](int mm) {
        return ((mm % 2) ? -1 : 1) * std::pow(q, double(mm) * (mm + 1)) * sinhx((2 * mm + 1) * v);
    });
    // The series value serves where it is exact enough; the root of the
    // pole condition replaces it.
    const Characteristic characteristic(s.protoA, n);
    double sigma0 = exactSigma0(characteristic, std::sqrt(eps2), k, odd);
    if (sigma0 <= 0) sigma0 = 2 * q4 * sh / ch;
    s.sigma0 = sigma0;

    // 6. Stopband attenuation reached: the loss at the stopband edge
    // 1/sqrt(k), where R has its least stopband magnitude.  (The nome
    // estimate 1 + (10^(Ap/10) - 1) / (16 q^N) overstates it for low
    // orders.)
    spec.stopbandAttenuation =
        10 * log10(1 + eps2 * std::norm(characteristic(std::complex<double>(1 / std::sqrt(k), 0))));

    // 11. Even orders: move the attenuation pole 1/Omega_1 to infinity.
    s.ellipticOmegaB.fill(0);
    s.ellipticOmegaC.fill(0);
    if (!odd) {
        const auto& o = s.protoA;
        const double o1 = o[1];
        const bool lowPass = model.selectedResponse == rkLowPass;
        if (type == EllipticType::B) {
            const double t = std::sqrt((1 - o1 * o1 * o[n] * o[n]) * (1 - o1 * o1 / (o[n] * o[n])));
            s.omegaTemp = t;
            s.protoB.fill(0);
            for (int i = 1; i <= n; ++i) {
                s.ellipticOmegaB[i] = std::sqrt(t / (1 / (o[i] * o[i]) - o1 * o1));
                s.protoB[i] = std::sqrt((o[i] * o[i] - o1 * o1) / t);
            }
            if (lowPass) spec.edge2 = spec.edge1.toDouble() / (s.protoB[n] * s.protoB[n]);
        } else {
            for (int i = 1; i <= n; ++i)
                s.ellipticOmegaC[i] = std::sqrt((o[i] * o[i] - o1 * o1) / (1 - o[i] * o[i] * o1 * o1));
            if (lowPass) spec.edge2 = spec.edge1.toDouble() / (s.ellipticOmegaC[n] * s.ellipticOmegaC[n]);
        }
    }

    const std::string tooSteep = "The specification is too steep for an elliptic filter of order " +
                                 std::to_string(n) +
                                 ".\nAllow a wider transition band or more passband ripple,\n"
                                 "or specify another order.";
    if (!(sigma0 > 0)) return refuse(messages, tooSteep);
    // An odd order between unequal terminations is synthesized for them;
    // a series-first ladder is the dual of the one synthesized.
    double loadRatio = 1;
    if (odd && s.terminationMode == "Maxpower") {
        const double ratio = spec.outputImpedance.toDouble() / spec.inputImpedance.toDouble();
        loadRatio = shunt ? ratio : 1 / ratio;
    }
    synthesizeLadder(s, n, type, k, sigma0, loadRatio);
    const int tanks = odd ? n / 2 : n / 2 - 1;
    for (int i = 1; i <= 2 * tanks + 1; ++i)
        if (!(s.ellipticC[i] > 0)) return refuse(messages, tooSteep);
    for (int i = 2; i <= 2 * tanks; i += 2)
        if (!(s.ellipticL[i] > 0)) return refuse(messages, tooSteep);
    if (!odd && !(s.ellipticL[n] > 0)) return refuse(messages, tooSteep);
    return true;
}

void ellipticrealize(CircuitModel& model) {
    const int slot = model.currentFilter;
    FilterSpec& spec = model.cur();
    const SynthesisState& s = model.synthesis;
    const int n = spec.filterOrder.toInt();
    const bool odd = n % 2 != 0;
    const int m = static_cast<int>(s.halfOrder);
    const int tanks = odd ? m : m - 1;
    const double zin = spec.inputImpedance.toDouble();
    const double zout = spec.outputImpedance.toDouble();
    const bool shunt = shuntFirst(model.selectedConfiguration);
    const auto& c = s.ellipticC;
    const auto& l = s.ellipticL;

    clearPositions(model, slot, 1);
    auto place = [&](int position, int code, double lv = 0, double cv = 0) {
        DipoleRecord& d = model.dipole(slot, position);
        d.dipoleTypeCode = static_cast<int16_t>(code);
        d.dipoleL = lv;
        d.dipoleC = cv;
    };
    // Shunt-first ladders hold shunt capacitors and series tanks; series-first
    // ladders the dual: series inductors and shunt series-resonant arms.
    auto arm = [&](int position, int index) {  // odd element index 2i-1
        if (shunt)
            place(position, dtShuntC, 0, c[index]);
        else
            place(position, dtSeriesL, c[index], 0);
    };
    auto tank = [&](int position, int index) {  // even element index 2i
        if (shunt)
            place(position, dtSeriesTank, l[index], c[index]);
        else
            place(position, dtShuntLC, c[index], l[index]);
    };
    auto finalElement = [&](int position) {  // even orders: index N
        if (shunt)
            place(position, dtSeriesL, l[n], 0);
        else
            place(position, dtShuntC, 0, l[n]);
    };

    place(1, dtSeriesR);
    model.dipole(slot, 1).dipoleR = zin;
    int count = 0;
    if (!s.ellipticFromLoad) {
        int p = 2;
        if (!shunt) place(p++, dtShuntOpen);
        for (int i = 1; i <= tanks; ++i) {
            arm(p++, 2 * i - 1);
            tank(p++, 2 * i);
        }
        arm(p++, 2 * tanks + 1);
        if (shunt) {
            if (odd)
                place(p++, dtSeriesShort);
            else
                finalElement(p++);
        } else if (!odd) {
            finalElement(p++);
            place(p++, dtSeriesShort);
        }
        count = p;
    } else {
        count = shunt ? (odd ? n + 3 : n + 4) : (odd ? n + 3 : n + 2);
        int p = count - 1;
        if (shunt) place(p--, dtSeriesShort);
        for (int i = 1; i <= tanks; ++i) {
            arm(p--, 2 * i - 1);
            tank(p--, 2 * i);
        }
        arm(p--, 2 * tanks + 1);
        if (shunt) {
            if (!odd) {
                finalElement(p--);
                place(p--, dtShuntOpen);
            }
        } else {
            if (odd)
                place(p--, dtShuntOpen);
            else
                finalElement(p--);
        }
    }
    place(count, dtShuntR);
    model.dipole(slot, count).dipoleR = zout;
    spec.dipoleCount = count;
}

}  // namespace filter
