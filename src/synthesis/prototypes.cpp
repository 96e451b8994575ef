#include "synthesis/prototypes.h"

#include <cmath>
#include <limits>
#include <string>

#include "model/valuetext.h"

// The element values follow Takahasi's closed forms for doubly terminated
// Butterworth and Chebyshev ladders with equal or unequal terminations, as
// L. Weinberg and P. Slepian give them ("Takahasi's results on Tchebycheff
// and Butterworth ladder networks", IRE Trans. Circuit Theory CT-7, June
// 1960, pp. 88-101), and the singly terminated forms of L. Weinberg,
// "Network Analysis and Synthesis" (McGraw-Hill, 1962).  The equal-
// termination values reduce to the familiar g_k = 2 sin((2k-1) pi / 2N)
// and the Chebyshev g-values of G. L. Matthaei, L. Young and E. M. T. Jones,
// "Microwave Filters, Impedance-Matching Networks, and Coupling
// Structures" (McGraw-Hill, 1964), sec. 4.05.
//
// With unequal terminations the ladder reflects even where the response is
// perfect.  Takahasi writes the input reflection as
//     |S11|^2 = (K^2 + eps^2 F(w)^2) / (1 + eps^2 F(w)^2),
// F = w^N (Butterworth) or T_N(w) (Chebyshev), where K is the reflection
// of the bare mismatch: K = (R - 1) / (R + 1) for the termination ratio
// R = r^2.  Both prototypes take the N-th roots of 1/eps and of K/eps (d and
// x for Butterworth, gamma = sinh(asinh(1/eps)/N) and delta =
// sinh(asinh(K/eps)/N) for Chebyshev) and build g_k = A_k / B_k by the
// recursions below, theta_k = (2k-1) pi / 2N and phi_k = (k-1) pi / 2N.

namespace filter {
namespace {

// The termination ratio r = sqrt(Zlarger / Zsmaller); exactly 1 for equal
// terminations.
double terminationRatio(double zin, double zout) {
    return zout > zin ? std::sqrt(zout / zin) : std::sqrt(zin / zout);
}

// The passband reflection rho = sqrt(1 - 10^(-Apass/10)).  Every element
// value is scaled by a root of 1/eps^2 = 1/rho^2 - 1.  From a ripple of
// 540 log10(2) = 162.5562 dB on, 10^(-Apass/10) is at most half the spacing
// of the doubles below 1 (2^-54), so that rho rounds to 1, 1/eps^2 to 0 and
// the element values have no number.
double passbandReflection(double apass) { return std::sqrt(1 - std::pow(10.0, -apass / 10)); }

// The ripple a refusal names: that bound rounded down to the thousandth, so
// that every ripple below the one named is designed.
double highestRippleNamed() {
    const double bound = 10 * (std::numeric_limits<double>::digits + 1) * std::log10(2.0);
    return std::floor(bound * 1000) / 1000;
}

bool refuse(MessageBoxSeam& messages, const std::string& text) {
    messages.show("WARNING", text, Buttons::Ok, BoxIcon::Warning);
    return false;
}

// The checks shared by both prototypes, made before anything is written.
// `order` is the order as entered (0: estimate it).
bool checkSpecification(const CircuitModel& model, const FilterSpec& spec, long order,
                        double apass, MessageBoxSeam& messages) {
    if (order < 0) return refuse(messages, "The order must be a whole number from 1 to 16.");
    if (spec.inputImpedance.toDouble() <= 0 || spec.outputImpedance.toDouble() <= 0)
        return refuse(messages, "Input and output impedances must be greater than zero.");
    if (apass <= 0) return refuse(messages, "The passband attenuation must be greater than 0 db.");
    if (!(passbandReflection(apass) < 1))
        return refuse(messages,
                      "The passband ripple must be less than " + plainNumberText(highestRippleNamed()) + " db.");
    if (order == 0) {
        if (model.omega.toDouble() <= 1)
            return refuse(messages, "The stopband edge must lie outside the passband.");
        if (spec.stopbandAttenuation.toDouble() <= apass)
            return refuse(messages,
                          "The stopband attenuation must be greater than the passband attenuation.");
    }
    return true;
}

bool refuseOrder(MessageBoxSeam& messages) {
    return refuse(messages, "Maximum order is 16.\nReduce stopband requirement");
}

// The order estimate Int(x + 0.99) into the slot's order.  An estimate that
// falls to 0 (Astop barely above Apass) still needs one element.  One that is
// not finite (no order meets the specification, or its numbers lie beyond
// what doubles hold) or above the highest order is refused; a finite one is
// kept in the order as the refused value.
bool estimateOrder(FilterSpec& spec, double x, long& n, MessageBoxSeam& messages) {
    const double estimate = std::floor(x + 0.99);
    if (!(estimate <= kMaxPrototypeOrder)) {
        if (std::isfinite(estimate)) spec.filterOrder = estimate;
        return refuseOrder(messages);
    }
    n = estimate < 1 ? 1 : static_cast<long>(estimate);
    spec.filterOrder = static_cast<double>(n);
    return true;
}

// 10 log10(1 + t), the attenuation of a response term t, from lg = log10(t),
// so that a term beyond the range of doubles (a stopband edge far out at a
// high order) still gives its decibels.
double attenuationDb(double lg) {
    return lg > 15 ? 10 * lg : 10 * log10(1 + std::pow(10.0, lg));
}

// End loadings and coupling coefficients of the resonator designs.
void endLoadingsAndCouplings(SynthesisState& s, int n) {
    s.q1 = s.gValues[1];
    s.qn = s.gValues[n];
    for (int i = 1; i <= n - 1; ++i) s.resonatorCoupling[i] = 1 / std::sqrt(s.gValues[i + 1] * s.gValues[i]);
}

double theta(int k, int n) { return ((2 * k - 1) * kPi / n) / 2; }
double phi(int k, int n) { return ((k - 1) * kPi / n) / 2; }

double squared(double x) { return x * x; }

// log10 of the magnitude of the Chebyshev polynomial T_N(w), w >= 0, also
// where T_N(w) itself is beyond the range of doubles.
double log10ChebyshevPolynomial(int n, double w) {
    if (w >= 1) {
        const double u = n * (w < 1e150 ? std::log(w + std::sqrt(w * w - 1)) : std::log(2 * w));
        if (u < 300) return std::log10((std::exp(u) + std::exp(-u)) / 2);
        return u / std::log(10.0) - std::log10(2.0);
    }
    return std::log10(std::fabs(std::cos(n * std::acos(w))));
}

}  // namespace

double chebyshevMinimumRatio(double rho) { return std::sqrt((1 + rho) / (1 - rho)); }

bool butterworthproto(CircuitModel& model, SynthesisState& s, MessageBoxSeam& messages) {
    FilterSpec& spec = model.cur();

    if (spec.passbandRipple.toDouble() == 0) spec.passbandRipple = 3.0;
    const double apass = spec.passbandRipple.toDouble();
    long n = spec.filterOrder.toLong();
    if (!checkSpecification(model, spec, n, apass, messages)) return false;

    const double ws = model.omega.toDouble();
    const double rho = passbandReflection(apass);
    s.passbandRho = rho;
    const double a = 1 / (rho * rho) - 1;  // 1/eps^2

    if (n == 0) {
        const double x = std::sqrt((std::pow(10.0, spec.stopbandAttenuation.toDouble() / 10) - 1) * a);
        if (!estimateOrder(spec, std::log(x) / std::log(ws), n, messages)) return false;
    }
    if (n > kMaxPrototypeOrder) return refuseOrder(messages);
    const int order = static_cast<int>(n);

    spec.stopbandAttenuation = attenuationDb(2.0 * order * std::log10(ws) - std::log10(a));
    s.oddOrder = order % 2 != 0 ? 1 : 0;

    const double zin = spec.inputImpedance.toDouble();
    const double zout = spec.outputImpedance.toDouble();
    const double r = terminationRatio(zin, zout);
    const double d = std::exp(std::log(std::sqrt(a)) / order);  // (1/eps)^(1/N)

    if (r == 1) {
        for (int k = 1; k <= order; ++k) s.gValues[k] = (2 / d) * std::sin(theta(k, order));
    } else if (r >= 10) {
        // A ratio of 100 or more is taken as a single termination:
        // A_k = sin(theta_k) / d, B_k B_(k-1) = cos^2(phi_k).
        s.protoB[0] = 1;
        for (int k = 1; k <= order; ++k) {
            s.protoA[k] = std::sin(theta(k, order)) / d;
            s.protoB[k] = squared(std::cos(phi(k, order))) / s.protoB[k - 1];
            s.gValues[k] = s.protoA[k] / s.protoB[k];
        }
    } else {
        // x = (K / eps)^(1/N); A_k = 2 sin(theta_k),
        // B_k B_(k-1) = (x + d)^2 - 4 d x sin^2(phi_k).
        const double x =
            std::exp(std::log(((r * r - 1) / (r * r + 1)) * std::sqrt(a)) / order);
        s.protoB[0] = x + d;
        for (int k = 1; k <= order; ++k) {
            s.protoA[k] = 2 * std::sin(theta(k, order));
            s.protoB[k] = (squared(s.protoB[0]) - 4 * d * x * squared(std::sin(phi(k, order)))) /
                          s.protoB[k - 1];
            s.gValues[k] = s.protoA[k] / s.protoB[k];
        }
    }
    endLoadingsAndCouplings(s, order);
    return true;
}

bool chebyshevproto(CircuitModel& model, SynthesisState& s, MessageBoxSeam& messages,
                    HelpLineSeam* helpLine) {
    FilterSpec& spec = model.cur();

    const double apass = spec.passbandRipple.toDouble();
    long n = spec.filterOrder.toLong();
    if (!checkSpecification(model, spec, n, apass, messages)) return false;

    const double ws = model.omega.toDouble();
    const double rho = passbandReflection(apass);
    s.passbandRho = rho;
    const double a = 1 / (rho * rho) - 1;  // 1/eps^2

    if (n == 0) {
        const double x = std::sqrt((std::pow(10.0, spec.stopbandAttenuation.toDouble() / 10) + 1) * a);
        const auto acosh = [](double y) { return std::log(y + std::sqrt(y * y - 1)); };
        if (!estimateOrder(spec, acosh(x) / acosh(ws), n, messages)) return false;
    }
    if (n > kMaxPrototypeOrder) return refuseOrder(messages);
    const int order = static_cast<int>(n);

    spec.stopbandAttenuation =
        attenuationDb(2 * log10ChebyshevPolynomial(order, ws) - std::log10(a));

    const double zin = spec.inputImpedance.toDouble();
    const double zout = spec.outputImpedance.toDouble();
    const double r = terminationRatio(zin, zout);
    double sEff = r;
    if (order % 2 == 0) {
        s.oddOrder = 0;
        if (helpLine)
            helpLine->show({"For even order Chebyshev filters, the input impedance has a minimum ratio with the output impedance.",
                            "If this minimum is not met, the specification of input impedance will be modified accordingly.",
                            "From a practical point of view it is best to avoid even order filters of all types.",
                            "It is recommended you round your requirements to an odd order filter."});
        const double rmin = chebyshevMinimumRatio(rho);
        if (r <= rmin) {
            // An even-order Chebyshev ladder is mismatched at DC by the
            // ripple: its terminations must differ by rmin^2 (Matthaei,
            // Young and Jones, sec. 4.05: g_(N+1) = coth^2(beta/4)).  The
            // input impedance moves so that the ladder is realized as
            // designed.
            sEff = 1;
            spec.inputImpedance = zin >= zout ? zout * rmin * rmin : zout / (rmin * rmin);
        } else {
            // At DC T_N = +-1, so the ladder must reflect (K^2 + eps^2) /
            // (1 + eps^2) there, the mismatch 1 - 1/m^2 of the ratio,
            // m = (r + 1/r) / 2.  Hence K^2 = 1 - 1/M^2 with
            // M = m sqrt(1 - rho^2), and sEff = M + sqrt(M^2 - 1) is the
            // ratio whose (sEff^2 - 1) / (sEff^2 + 1) is that K.
            const double m = (r + 1 / r) / 2;
            sEff = m * std::sqrt(1 - rho * rho) + std::sqrt(m * m * (1 - rho * rho) - 1);
        }
    } else {
        s.oddOrder = 1;
    }

    const double u1 = std::exp(std::log(1 / rho + std::sqrt(a)) / order);
    const double gamma = ((u1 * u1 - 1) / 2) / u1;  // sinh(asinh(1/eps)/N)
    const double y = ((sEff * sEff - 1) / (sEff * sEff + 1)) * std::sqrt(a);
    const double u2 = std::exp(std::log(y + std::sqrt(y * y + 1)) / order);
    const double delta = ((u2 * u2 - 1) / 2) / u2;

    // Equal terminations: B_k B_(k-1) = gamma^2 + sin^2(2 phi_k); a single
    // termination: A_k = sin(theta_k), B_k B_(k-1) = (gamma^2 + sin^2(phi_k))
    // cos^2(phi_k); unequal: B_0 = gamma + delta, B_k B_(k-1) =
    // (gamma + delta)^2 - 4 sin^2(phi_k) (gamma delta - cos^2(phi_k)).
    if (sEff == 1) {
        s.protoB[0] = gamma;
        for (int k = 1; k <= order; ++k) {
            s.protoA[k] = 2 * std::sin(theta(k, order));
            s.protoB[k] = (gamma * gamma + squared(std::sin(2 * phi(k, order)))) / s.protoB[k - 1];
        }
    } else if (sEff >= 10) {
        s.protoB[0] = gamma;
        for (int k = 1; k <= order; ++k) {
            s.protoA[k] = std::sin(theta(k, order));
            s.protoB[k] = (gamma * gamma + squared(std::sin(phi(k, order)))) *
                          squared(std::cos(phi(k, order))) / s.protoB[k - 1];
        }
    } else {
        s.protoB[0] = gamma + delta;
        for (int k = 1; k <= order; ++k) {
            s.protoA[k] = 2 * std::sin(theta(k, order));
            s.protoB[k] = (squared(s.protoB[0]) - 4 * squared(std::sin(phi(k, order))) *
                                                      (gamma * delta - squared(std::cos(phi(k, order))))) /
                          s.protoB[k - 1];
        }
    }
    for (int k = 1; k <= order; ++k) s.gValues[k] = s.protoA[k] / s.protoB[k];
    endLoadingsAndCouplings(s, order);
    return true;
}

}  // namespace filter
