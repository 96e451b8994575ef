#include "synthesis/elliptic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/valuetext.h"

namespace filter {

void EllipticState::clearArrays() {
    for (Elements* a : {&protoA, &protoB, &ellipticOmegaB, &ellipticOmegaC, &extractionOmega,
                        &ellipticPolyA, &ellipticPolyC, &ellipticPolySum, &ellipticPolyDiff,
                        &ellipticQuotient, &ellipticC, &ellipticL})
        a->fill(0.0);
}

namespace elliptic_detail {

// Sums a series term by term from its first value p0: the sum is the first
// partial sum (after at least one added term) that moves by less than 1e-9.
template <class Term>
double seriesSum(double p0, Term term) {
    double previous = p0;
    for (int j = 1;; ++j) {
        const double next = previous + term(j);
        if (!std::isfinite(next) || std::fabs(next - previous) < 1e-9 || j > 100000) return next;
        previous = next;
    }
}

double hypSinh(double x) { return (std::exp(x) - std::exp(-x)) / 2; }
double hypCosh(double x) { return (std::exp(x) + std::exp(-x)) / 2; }

double nome(double ws) {
    // Four terms of the nome of the modulus k = 1/Ws (Zverev, ch. 3).
    const double k = 1 / ws;
    const double kp = std::sqrt(1 - k * k);
    const double q0 = (1 - std::sqrt(kp)) / (2 * (1 + std::sqrt(kp)));
    return q0 + 2 * std::pow(q0, 5) + 15 * std::pow(q0, 9) + 150 * std::pow(q0, 13);
}

// Critical frequency Omega_i of order n: 2 q^(1/4) S_i / C_i, the theta
// series of sn at the i-th of 2n equal steps of the quarter period.
double criticalFrequency(double q, int i, int n) {
    const double c = seriesSum(1.0, [&](int m) {
        const double sign = (m % 2) ? -1.0 : 1.0;
        return 2 * sign * std::pow(q, m * m) * std::cos(m * kPi * i / n);
    });
    const double s = seriesSum(std::sin(kPi * i / (2.0 * n)), [&](int m) {
        const double sign = (m % 2) ? -1.0 : 1.0;
        return sign * std::pow(q, m * (m + 1)) * std::sin((2 * m + 1) * kPi * i / (2.0 * n));
    });
    return 2 * std::pow(q, 0.25) * s / c;
}

// Real part of the natural frequencies by the theta series of the
// hyperbolic argument V.  For low orders V is too large for the series to
// be meaningful and the value may come out zero or negative.
double seriesSigma0(double q, double ap, int n) {
    const double a = std::pow(10.0, ap / 20);
    const double v = std::log((a + 1) / (a - 1)) / (2.0 * n);
    const double ch = seriesSum(1.0, [&](int m) {
        const double sign = (m % 2) ? -1.0 : 1.0;
        return 2 * sign * std::pow(q, m * m) * hypCosh(2 * m * v);
    });
    const double sh = seriesSum(hypSinh(v), [&](int m) {
        const double sign = (m % 2) ? -1.0 : 1.0;
        return sign * std::pow(q, m * (m + 1)) * hypSinh((2 * m + 1) * v);
    });
    return 2 * std::pow(q, 0.25) * sh / ch;
}

}  // namespace elliptic_detail

namespace {

using namespace elliptic_detail;
using Elements = EllipticState::Elements;

bool isShuntFirst(const std::string& configuration) {
    return configuration == "Pi" || configuration == "SPPi";
}

// c(s) := c(s) (s^2 - linear s + constant), in place; degree is that of c.
void multiplyQuadratic(Elements& c, int& degree, double linear, double constant) {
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
void synthesizeLadder(EllipticState& st, int n, double k) {
    const int m = static_cast<int>(st.halfOrder);
    const double s0 = st.sigma0;
    const double o1 = st.protoA[1];
    const double oN = st.protoA[n];
    const double t = st.omegaTemp;
    const char type = st.designType;

    for (Elements* a : {&st.poleLinear, &st.poleConstant, &st.ellipticPolyC, &st.ellipticPolyA,
                        &st.ellipticPolySum, &st.ellipticPolyDiff, &st.ellipticQuotient,
                        &st.extractionOmega, &st.ellipticC, &st.ellipticL})
        a->fill(0.0);

    // 1. The pole pairs of E(s).
    for (int i = 1; i <= m; ++i) {
        if (type == 'a') {
            const double o = st.protoA[2 * i];
            const double v = std::sqrt((1 - k * o * o) * (1 - o * o / k));
            const double w = std::sqrt((1 + k * s0 * s0) * (1 + s0 * s0 / k));
            const double den = 1 + s0 * s0 * o * o;
            st.poleLinear[i] = -2 * s0 * v / den;
            st.poleConstant[i] = ((s0 * v) * (s0 * v) + (w * o) * (w * o)) / (den * den);
        } else {
            // The type-a pair at O, carried through the even-order mapping.
            const double o = st.protoA[2 * i - 1];
            const double r = std::sqrt((1 - o * o * oN * oN) * (1 - o * o / (oN * oN)));
            const double a = -2 * s0 * r / (1 + s0 * s0 * o * o);
            const double p = (s0 * s0 + o * o) / (1 + s0 * s0 * o * o);
            const double d = a * a - 2 * p;
            const double o1s = o1 * o1, o1q = o1s * o1s;
            const double den = 1 + o1s * d + o1q * p * p;
            double u, v;
            if (type == 'b') {
                u = t * (d + 2 * o1s * p * p) / den;
                v = t * t * p * p / den;
            } else {
                u = (d + 2 * o1s * (p * p + 1) + o1q * d) / den;
                v = (p * p + o1s * d + o1q) / den;
            }
            st.poleConstant[i] = std::sqrt(v);
            st.poleLinear[i] = -std::sqrt(2 * std::sqrt(v) + u);
        }
    }

    // 2. E(s).
    Elements& e = st.ellipticPolyC;
    int degree;
    if (type == 'a') {
        e[0] = s0;
        e[1] = 1;
        degree = 1;
    } else {
        e[0] = 1;
        degree = 0;
    }
    for (int i = 1; i <= m; ++i) multiplyQuadratic(e, degree, st.poleLinear[i], st.poleConstant[i]);

    // 3. F(s), doubly terminated only.
    Elements& f = st.ellipticPolyA;
    if (st.terminationMode == "Maxpower") {
        degree = 0;
        if (type == 'a') {
            f[1] = 1;
            degree = 1;
            for (int i = 1; i <= m; ++i) multiplyQuadratic(f, degree, 0, st.protoA[2 * i] * st.protoA[2 * i]);
        } else if (type == 'b') {
            f[0] = 1;
            for (int i = 0; i <= m - 1; ++i)
                multiplyQuadratic(f, degree, 0, st.ellipticOmegaB[2 * i + 1] * st.ellipticOmegaB[2 * i + 1]);
        } else {
            f[2] = 1;
            degree = 2;
            for (int i = 1; i <= m - 1; ++i)
                multiplyQuadratic(f, degree, 0, st.ellipticOmegaC[2 * i + 1] * st.ellipticOmegaC[2 * i + 1]);
        }
    }

    // 4. Sum and difference.
    Elements& sum = st.ellipticPolySum;
    Elements& diff = st.ellipticPolyDiff;
    const bool odd = st.oddOrder;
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
    const Elements& source = type == 'a' ? st.protoA : (type == 'b' ? st.protoB : st.ellipticOmegaC);
    for (std::size_t i = 0; i < order.size(); ++i) st.extractionOmega[i + 1] = source[order[i]];
    if (type == 'a') st.frequencyScale = oN;
    else if (type == 'b') st.frequencyScale = std::sqrt(oN * st.protoA[n - 1]);
    else st.frequencyScale = st.protoA[n - 1];

    // 6. Zero shifting.
    Elements& c = st.ellipticC;
    Elements& l = st.ellipticL;
    Elements& q = st.ellipticQuotient;
    const int tanks = odd ? m : m - 1;
    for (int i = 1; i <= tanks; ++i) {
        const double w = st.extractionOmega[i];
        const double w2 = w * w;
        const double x = -1 / w2;  // s^2 at the pole s = j/w
        double sv = 0, dv = 0;
        if (odd) {
            for (int j = 0; j <= m; ++j) sv += sum[2 * j + 1] * std::pow(x, j);
            for (int j = 0; j <= m; ++j) dv += diff[2 * j] * std::pow(x, j);
        } else {
            for (int j = 0; j <= m; ++j) sv += sum[2 * j] * std::pow(x, j);
            for (int j = 1; j <= m; ++j) dv += diff[2 * j - 1] * std::pow(x, j);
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
        double tv = 0;
        dv = 0;
        if (odd) {
            for (int j = 0; j <= m - 1; ++j) tv += q[2 * j + 1] * std::pow(x, j + 1);
            for (int j = 0; j <= m; ++j) dv += diff[2 * j] * std::pow(x, j);
        } else {
            for (int j = 0; j <= m - 1; ++j) tv += q[2 * j] * std::pow(x, j);
            for (int j = 0; j <= m - 1; ++j) dv += diff[2 * j + 1] * std::pow(x, j);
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
        c[i] *= st.frequencyScale;
        l[i] *= st.frequencyScale;
    }
}

// Every element the ladder uses is positive.
bool elementsPositive(const EllipticState& st, int n) {
    const int m = static_cast<int>(st.halfOrder);
    const int tanks = st.oddOrder ? m : m - 1;
    for (int i = 1; i <= tanks + 1; ++i)
        if (!(st.ellipticC[2 * i - 1] > 0)) return false;
    for (int i = 1; i <= tanks; ++i)
        if (!(st.ellipticC[2 * i] > 0) || !(st.ellipticL[2 * i] > 0)) return false;
    if (!st.oddOrder && !(st.ellipticL[n] > 0)) return false;
    return true;
}

void warn(const EllipticDialogs& dialogs, const std::string& text) {
    dialogs.messages.show("WARNING", text, Buttons::Ok, BoxIcon::Warning);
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
    if (!(ap > 0)) {
        warn(dialogs, "The passband ripple must be greater than 0 db.");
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
    const double k = 1 / ws;
    const double q = nome(ws);

    // 3, 4. Order.
    double order = std::nearbyint(orderGiven);
    if (orderGiven == 0) {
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

    // 6. Stopband attenuation reached at Ws.  The first-order section is a
    // plain pole, attenuating 1 + eps^2 w^2 (the series estimate does not
    // hold at so low an order).
    if (n == 1)
        spec.stopbandAttenuation = 10 * log10(1 + epsilon2 * ws * ws);
    else
        spec.stopbandAttenuation = 10 * log10(1 + epsilon2 / (16 * std::pow(q, n)));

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

    // 9. Critical frequencies.
    st.protoA.fill(0.0);
    for (int i = 1; i <= n; ++i) st.protoA[i] = criticalFrequency(q, i, n);

    // 10. Real part of the natural frequencies.  A first-order pole is
    // placed directly at the passband edge over epsilon.
    st.sigma0 = n == 1 ? st.protoA[1] / std::sqrt(epsilon2) : seriesSigma0(q, ap, n);

    // 11. Even orders: move the pole at 1/Omega_1 to infinity.
    st.protoB.fill(0.0);
    st.ellipticOmegaB.fill(0.0);
    st.ellipticOmegaC.fill(0.0);
    st.omegaTemp = 0;
    const double o1 = st.protoA[1];
    const double oN = st.protoA[n];
    if (st.designType == 'b') {
        st.omegaTemp = std::sqrt((1 - o1 * o1 * oN * oN) * (1 - o1 * o1 / (oN * oN)));
        for (int i = 1; i <= n; ++i) {
            const double oi = st.protoA[i];
            st.ellipticOmegaB[i] = std::sqrt(st.omegaTemp / (1 / (oi * oi) - o1 * o1));
            st.protoB[i] = std::sqrt((oi * oi - o1 * o1) / st.omegaTemp);
        }
    } else if (st.designType == 'c') {
        for (int i = 1; i <= n; ++i) {
            const double oi = st.protoA[i];
            st.ellipticOmegaC[i] = std::sqrt((oi * oi - o1 * o1) / (1 - oi * oi * o1 * o1));
        }
    }
    // Only a low-pass keeps its stopband edge in edge2; the edges of the
    // other kinds mean other band edges and stay as specified.
    if (!st.oddOrder && model.selectedResponse == rkLowPass) {
        const double x = st.designType == 'b' ? st.protoB[n] : st.ellipticOmegaC[n];
        spec.edge2 = spec.edge1.toDouble() / (x * x);
    }

    // 12. The ladder.
    if (st.sigma0 > 0) synthesizeLadder(st, n, k);
    if (!(st.sigma0 > 0) || !elementsPositive(st, n)) {
        // Too steep for this order: the fixed extraction order would give
        // negative elements.  Nothing of the specification is changed but
        // the order.
        const Variant orderKept = spec.filterOrder;
        spec = atEntry;
        spec.filterOrder = orderKept;
        warn(dialogs, "This specification is too steep for an elliptic filter of order " +
                          std::to_string(n) +
                          ".\nAllow more passband ripple or a wider transition band,\n"
                          "or specify another order.");
        return true;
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
}

}  // namespace filter
