#include "families.h"

#include <charconv>
#include <map>
#include <sstream>
#include <stdexcept>

#include "roots.h"

namespace tablegen {

namespace {

// Published equal-termination element values (1 ohm to 1 ohm, 3.01 dB at
// 1 rad/s, g1 at either end) of the responses that have no generating
// formula: A. I. Zverev, Handbook of Filter Synthesis, Wiley 1967.  Their
// transfer functions are recovered by analysing these ladders.  The
// transitional Gaussian to 6 dB row of order 7 carries g4 = 1.212 (printed
// 0.212 in some copies, which gives 4.13 dB at 1 rad/s).
const std::map<std::string, std::vector<std::string>>& publishedRows() {
    static const std::map<std::string, std::vector<std::string>> rows = {
        {"linph05.tbl",
         {"0.6480 2.1085",
          "0.4328 1.0427 2.2542",
          "0.3363 0.7963 1.1428 2.2459",
          "0.2751 0.6541 0.8892 1.1034 2.2873",
          "0.2374 0.5662 0.7578 0.8760 1.1163 2.2448",
          "0.2085 0.4999 0.6653 0.7521 0.8749 1.0671 2.2845",
          "0.1891 0.4543 0.6031 0.6750 0.7590 0.8427 1.0901 2.2415",
          "0.1718 0.4146 0.5498 0.6132 0.6774 0.7252 0.8450 1.0447 2.2834",
          "0.1601 0.3867 0.5125 0.5702 0.6243 0.6557 0.7319 0.8178 1.0767 2.2387"}},
        {"linph5.tbl",
         {"0.8245 1.9800",
          "0.5534 1.0218 2.4250",
          "0.4526 0.7967 1.2669 2.0504",
          "0.3658 0.6768 0.9513 1.0113 2.4446",
          "0.3313 0.5984 0.8390 0.7964 1.2734 2.0111",
          "0.2826 0.5332 0.7142 0.6988 0.9219 0.9600 2.4404",
          "0.2718 0.4999 0.6800 0.6312 0.8498 0.7447 1.3174 1.9626",
          "0.2347 0.4493 0.5914 0.5747 0.7027 0.6552 0.8944 0.9255 2.4332",
          "0.2359 0.4369 0.5887 0.5428 0.7034 0.5827 0.8720 0.6869 1.4317 1.8431"}},
        {"gauss6.tbl",
         {"0.3655 0.9032 2.269",
          "0.4153 0.8634 1.142 2.264",
          "0.4300 0.9132 1.109 1.195 2.335",
          "0.4280 0.9319 1.152 1.176 1.275 2.301",
          "0.3975 0.9082 1.150 1.212 1.248 1.267 2.347",
          "0.4117 0.9142 1.167 1.225 1.297 1.245 1.320 2.306",
          "0.3848 0.8606 1.132 1.199 1.306 1.263 1.309 1.269 2.378",
          "0.4139 0.8897 1.160 1.205 1.329 1.275 1.361 1.249 1.360 2.281"}},
        {"gauss12.tbl",
         {"0.2691 0.8202 2.229",
          "0.2275 0.5888 0.9586 2.241",
          "0.2452 0.5751 0.7681 1.013 2.266",
          "0.2635 0.6055 0.7617 0.8421 1.055 2.255",
          "0.2473 0.5845 0.7555 0.8127 0.8840 1.049 2.281",
          "0.2688 0.6149 0.7891 0.8404 0.8837 0.8973 1.083 2.251",
          "0.2455 0.5571 0.7357 0.8012 0.8073 0.8616 0.9225 1.051 2.297",
          "0.2762 0.6115 0.7907 0.8416 0.9086 0.8923 0.9270 0.9104 1.102 2.240"}},
    };
    return rows;
}

Poly linphase05(int n) { return ladderDenominator(publishedRow("linph05.tbl", n)); }
Poly linphase5(int n) { return ladderDenominator(publishedRow("linph5.tbl", n)); }
Poly gauss6(int n) { return ladderDenominator(publishedRow("gauss6.tbl", n)); }
Poly gauss12(int n) { return ladderDenominator(publishedRow("gauss12.tbl", n)); }

Real factorial(int k) {
    Real f = 1;
    for (int i = 2; i <= k; ++i) f *= i;
    return f;
}

}  // namespace

const std::vector<Family>& families() {
    static const std::vector<Family> list = {
        {"bessel.tbl", 1, 15, besselDenominator},
        {"gaussian.tbl", 1, 15, gaussianDenominator},
        {"legendre.tbl", 1, 15, legendreDenominator},
        {"linph05.tbl", 2, 10, linphase05},
        {"linph5.tbl", 2, 10, linphase5},
        {"gauss6.tbl", 3, 10, gauss6},
        {"gauss12.tbl", 3, 10, gauss12},
    };
    return list;
}

std::vector<Real> publishedRow(const std::string& fileName, int n) {
    const auto& rows = publishedRows();
    const auto it = rows.find(fileName);
    if (it == rows.end()) return {};
    for (const std::string& line : it->second) {
        std::istringstream in(line);
        std::vector<Real> g;
        std::string item;
        while (in >> item) {
            double v = 0;
            std::from_chars(item.data(), item.data() + item.size(), v);
            g.push_back(Real(v));  // four-digit data: a double holds it exactly enough
        }
        if (static_cast<int>(g.size()) == n) return g;
    }
    return {};
}

Real threeDbFrequency(const Poly& d) {
    const Poly a = evenPart(d);
    const Real target = 2 * d[0] * d[0];
    auto level = [&](Real w) { return polyEval(a, -w * w); };
    Real lo = 0, hi = 1;
    while (level(hi) < target) {
        lo = hi;
        hi *= 2;
        if (hi > 1e6) throw std::runtime_error("no 3 dB point");
    }
    for (int i = 0; i < 200; ++i) {
        const Real mid = (lo + hi) / 2;
        if (level(mid) < target) lo = mid; else hi = mid;
    }
    return (lo + hi) / 2;
}

Poly normalizeDenominator(Poly d) {
    const Real d0 = d[0];
    for (auto& c : d) c /= d0;
    d = scaleArgument(d, threeDbFrequency(d));
    d[0] = 1;
    return d;
}

Poly hurwitzFactor(const Poly& a) {
    // a(w^2) = D(jw) D(-jw): the roots of a(-y), y = s^2, give the poles
    // +-sqrt(y); D takes the left-half-plane ones.
    Poly ay = a;
    for (std::size_t k = 1; k < ay.size(); k += 2) ay[k] = -ay[k];
    const std::vector<Cx> ys = polyRoots(ay);
    std::vector<Cx> d{Cx{1, 0}};
    for (const Cx& y : ys) {
        const Cx pole = -sqrtC(y);
        std::vector<Cx> next(d.size() + 1);
        for (std::size_t i = 0; i < d.size(); ++i) {
            next[i + 1] = next[i + 1] + d[i];
            next[i] = next[i] - pole * d[i];
        }
        d = next;
    }
    Poly real(d.size());
    for (std::size_t i = 0; i < d.size(); ++i) real[i] = d[i].re / d[0].re;
    return real;
}

Poly besselDenominator(int n) {
    // The reverse Bessel polynomial: a_k = (2n - k)! / (2^(n-k) k! (n-k)!).
    Poly d(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        Real p2 = 1;
        for (int i = 0; i < n - k; ++i) p2 *= 2;
        d[static_cast<std::size_t>(k)] = factorial(2 * n - k) / (p2 * factorial(k) * factorial(n - k));
    }
    return normalizeDenominator(d);
}

Poly gaussianDenominator(int n) {
    // The classical all-pole Gaussian: |H(jw)|^2 = 1 / sum_{k=0..n} (a w^2)^k / k!,
    // the Maclaurin series of exp(a w^2) cut after n + 1 terms, with a chosen
    // so that the sum is 2 at w = 1 (3.0103 dB).
    auto sumAt = [&](Real a) {
        Real s = 0, t = 1;
        for (int k = 0; k <= n; ++k) {
            s += t;
            t *= a / (k + 1);
        }
        return s;
    };
    Real lo = 0, hi = 1;
    for (int i = 0; i < 200; ++i) {
        const Real mid = (lo + hi) / 2;
        if (sumAt(mid) < 2) lo = mid; else hi = mid;
    }
    const Real a = (lo + hi) / 2;
    Poly poly(static_cast<std::size_t>(n) + 1);
    Real t = 1;
    for (int k = 0; k <= n; ++k) {
        poly[static_cast<std::size_t>(k)] = t;
        t *= a / (k + 1);
    }
    return normalizeDenominator(hurwitzFactor(poly));
}

Poly optimumL(int n) {
    // Papoulis' optimum-L (Legendre) polynomial.  With u = x + 1 = 2 w^2 and
    // the Legendre polynomials P_i(x):
    //   n = 2k+1: L_n = c * integral_0^u S(u-1)^2 du, S = sum_{i=0..k} (2i+1) P_i;
    //   n = 2k+2: L_n = c * integral_0^u u S(u-1)^2 du, S = sum over i = k, k-2, ... >= 0
    //             of (2i+1) P_i;
    // c makes L_n(1) = 1 (A. Papoulis, Proc. IRE 46, 1958; M. Fukada, 1959).
    const bool odd = n % 2 == 1;
    const int k = odd ? (n - 1) / 2 : (n - 2) / 2;
    const Poly xi{-1, 1};  // x = u - 1
    std::vector<Poly> p{Poly{1}, xi};
    for (int i = 1; i < k; ++i) {
        // (i + 1) P_(i+1) = (2i + 1) x P_i - i P_(i-1)
        Poly next = polyMul(xi, p[static_cast<std::size_t>(i)]);
        for (auto& c : next) c *= Real(2 * i + 1);
        next = polyAdd(next, p[static_cast<std::size_t>(i - 1)], Real(-i));
        for (auto& c : next) c /= Real(i + 1);
        p.push_back(next);
    }
    Poly s{0};
    for (int i = 0; i <= k; ++i) {
        if (!odd && (k - i) % 2 != 0) continue;
        s = polyAdd(s, p[static_cast<std::size_t>(i)], Real(2 * i + 1));
    }
    Poly integrand = polyMul(s, s);
    if (!odd) integrand = polyMul(integrand, Poly{0, 1});
    Poly l(integrand.size() + 1, Real(0));
    for (std::size_t j = 0; j < integrand.size(); ++j)
        l[j + 1] = integrand[j] / Real(static_cast<double>(j + 1));
    // u = 2x.
    Real f = 1;
    for (auto& c : l) {
        c *= f;
        f *= 2;
    }
    const Real at1 = polyEval(l, Real(1));
    for (auto& c : l) c /= at1;
    return l;
}

Poly legendreDenominator(int n) {
    Poly a = optimumL(n);
    a[0] += 1;
    Poly d = hurwitzFactor(a);
    d[0] = 1;
    return d;
}

Poly ladderDenominator(const std::vector<Real>& g) {
    // From the 1-ohm load back to the 1-ohm source: V and I at each node as
    // polynomials in s, with V = I = 1 at the load; D = Vsource / 2.
    Poly v{1}, i{1};
    for (std::size_t k = g.size(); k-- > 0;) {
        if (k % 2 == 0) v = polyAdd(v, polyMul(Poly{0, g[k]}, i));  // series L (g1, g3, ...)
        else i = polyAdd(i, polyMul(Poly{0, g[k]}, v));             // shunt C
    }
    return normalizeDenominator(polyAdd(v, i));
}

}  // namespace tablegen
