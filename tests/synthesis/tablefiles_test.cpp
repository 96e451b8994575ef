// The seven prototype tables as shipped: their orders and ratio grids, every
// row analysed against 3.0103 dB at 1 rad/s, and each family's rows against
// independent truth (the Bessel polynomial, the truncated Gaussian series,
// the optimum-L polynomial, the published equal-termination values).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "synthesis/tables.h"
#include "tableladder.h"

namespace filter::testing {
namespace {

std::string tableFile(std::string_view name) { return std::string(FILTER_TABLES_DIR) + "/" + std::string(name); }

struct FamilyRange {
    std::string_view file;
    int lowest, highest;
};

const std::vector<FamilyRange> kFamilies = {
    {kBesselTable, 1, 15},       {kGaussianTable, 1, 15},   {kLegendreTable, 1, 15},
    {kLinearPhase05Table, 2, 10}, {kLinearPhase5Table, 2, 10}, {kGaussian6Table, 3, 10},
    {kGaussian12Table, 3, 10},
};

// Groups the rows by order. The std::map keeps orders ascending, and each order's rows stay in
// file order, so rows[0] or front() is the first row of that order in the file and back() is the
// last.
std::map<int, std::vector<TableRow>> rowsByOrder(std::string_view file) {
    std::map<int, std::vector<TableRow>> byOrder;
    for (const TableRow& row : loadRows(tableFile(file))) byOrder[row.n].push_back(row);
    return byOrder;
}

// The frequency where a response falls 3.0103 dB below DC (bisection).
double threeDbPoint(const std::function<double(double)>& lossDb) {
    // Starts with lo at DC and doubles hi until the loss there reaches kThreeDb. This brackets the
    // crossing, provided the loss rises with frequency.
    double lo = 0, hi = 1;
    while (lossDb(hi) < kThreeDb) hi *= 2;
    // Two hundred halvings shrink any starting bracket far below double resolution. Starting from
    // [0, 2], the width would be 2/2^200.
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (lossDb(mid) < kThreeDb ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

TEST(TableFiles, EveryFamilyHoldsItsOrdersWithTheRatioGrid) {
    for (const FamilyRange& family : kFamilies) {
        SCOPED_TRACE(std::string(family.file));
        const auto byOrder = rowsByOrder(family.file);
        // The first key, the last key and the count of orders together prove that the orders run
        // from lowest to highest with no gap.
        ASSERT_EQ(byOrder.begin()->first, family.lowest);
        ASSERT_EQ(byOrder.rbegin()->first, family.highest);
        ASSERT_EQ(static_cast<int>(byOrder.size()), family.highest - family.lowest + 1);
        for (const auto& [n, rows] : byOrder) {
            SCOPED_TRACE("order " + std::to_string(n));
            const bool odd = n % 2 == 1;
            ASSERT_GT(rows.size(), 100u);
            // Odd orders step the ratio down from 1 towards 0.01, and even orders step it up
            // towards 100, so every ratio an order can need falls on one side of matched.
            EXPECT_EQ(rows[0].r, 1.0);                      // the coupled-resonator row
            EXPECT_EQ(rows[1].r, odd ? 0.999 : 1.001);       // almost matched
            EXPECT_EQ(rows.back().r, odd ? 0.01 : 100.0);    // single termination
            for (std::size_t i = 1; i < rows.size(); ++i) {
                // The quotient is taken in the direction the grid moves, so it exceeds 1 for each
                // step. Under 1.024, neighbouring rows differ by less than 2.4 percent, e.g. 0.999
                // then at least 0.9756.
                const double step = odd ? rows[i - 1].r / rows[i].r : rows[i].r / rows[i - 1].r;
                EXPECT_GT(step, 1.0);
                EXPECT_LT(step, 1.024);  // any ratio finds a row within 2.4 percent
            }
            for (const TableRow& row : rows) {
                // Each row carries exactly n element values, one per ladder element, all positive.
                ASSERT_EQ(static_cast<int>(row.g.size()), n);
                for (double g : row.g) EXPECT_GT(g, 0);
            }
        }
    }
}

TEST(TableFiles, EveryRowLoses3dbAt1RadPerSecond) {
    for (const FamilyRange& family : kFamilies) {
        int checked = 0;
        for (const TableRow& row : loadRows(tableFile(family.file))) {
            // Loss is measured relative to DC, so an unequal termination's flat loss cancels. The
            // tolerance is a thousandth of a dB.
            const double loss = rowLossDb(row.g, row.r, 1.0);
            if (std::abs(loss - kThreeDb) > 0.001)
                ADD_FAILURE() << family.file << " n=" << row.n << " r=" << row.r << ": " << loss << " dB";
            ++checked;
        }
        // More than 1000 rows guards against an empty or truncated file passing without any row
        // being checked.
        EXPECT_GT(checked, 1000) << family.file;
    }
}

// Every row of an order, whatever its ratio, has the response of the
// reference function (relative to DC, in amplitude and phase).
void expectRowsFollow(std::string_view file, int n,
                      const std::function<Complex(double)>& reference, double tolerance) {
    // byOrder.at throws if the order is absent. Each row is divided by its own DC transfer, so
    // rows of any ratio can be compared with one reference at twelve frequencies from 0.25 to 3
    // rad/s.
    const auto byOrder = rowsByOrder(file);
    for (const TableRow& row : byOrder.at(n)) {
        const Complex dc = rowTransfer(row.g, row.r, 0);
        for (double w = 0.25; w <= 3.0; w += 0.25) {
            const Complex h = rowTransfer(row.g, row.r, w) / dc;
            const Complex want = reference(w);
            if (std::abs(h - want) > tolerance * std::abs(want))
                ADD_FAILURE() << file << " n=" << n << " r=" << row.r << " w=" << w << ": " << h
                              << " instead of " << want;
        }
    }
}

// The reverse Bessel polynomial theta_n(s).
std::vector<double> besselPolynomial(int n) {
    // Coefficients are stored in ascending powers: a_k = (2n-k)! / (2^(n-k) k! (n-k)!). For n = 2
    // this gives 3, 3, 1, that is s^2 + 3s + 3.
    std::vector<double> a(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        double v = 1;
        // The product from n-k+1 to 2n-k forms (2n-k)!/(n-k)! directly, without the large
        // factorials.
        for (int i = n - k + 1; i <= 2 * n - k; ++i) v *= i;  // (2n-k)!/(n-k)!
        for (int i = 2; i <= k; ++i) v /= i;
        a[static_cast<std::size_t>(k)] = v / std::pow(2.0, n - k);
    }
    return a;
}

// Horner's rule, run from the highest coefficient down, because the coefficients are in ascending
// order.
Complex evalPoly(const std::vector<double>& a, Complex s) {
    Complex v = 0;
    for (std::size_t i = a.size(); i-- > 0;) v = v * s + a[i];
    return v;
}

TEST(TableFiles, BesselRowsFollowTheBesselPolynomial) {
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE("order " + std::to_string(n));
        const std::vector<double> theta = besselPolynomial(n);
        // Dividing by theta[0] makes h(0) equal 1. The rows are then compared with h(w * w3),
        // which moves the polynomial's own 3 dB point w3 to 1 rad/s, as the tables place it.
        auto h = [&](double w) { return theta[0] / evalPoly(theta, Complex(0, w)); };
        const double w3 = threeDbPoint([&](double w) { return -20 * std::log10(std::abs(h(w))); });
        expectRowsFollow(kBesselTable, n, [&](double w) { return h(w * w3); }, 1e-5);
    }
}

TEST(TableFiles, BesselRowsHaveFlatDelay) {
    // Group delay by a central difference of the phase: flat to 0.1 percent
    // from DC to half the cutoff for orders of 5 and more.
    const auto byOrder = rowsByOrder(kBesselTable);
    for (int n = 5; n <= 15; ++n) {
        // Only the matched first row and the single-termination last row of each order are
        // checked.
        for (const TableRow& row : {byOrder.at(n).front(), byOrder.at(n).back()}) {
            auto delay = [&](double w) {
                const double dw = 1e-4;
                // Taking the arg of the quotient, rather than the difference of two args, keeps
                // the phase step small and free of wrap at ±pi.
                return -(std::arg(rowTransfer(row.g, row.r, w + dw) / rowTransfer(row.g, row.r, w - dw))) /
                       (2 * dw);
            };
            EXPECT_NEAR(delay(0.5) / delay(0.01), 1.0, 1e-3) << "n=" << n << " r=" << row.r;
        }
    }
}

TEST(TableFiles, GaussianRowsFollowTheTruncatedGaussianSeries) {
    // |H|^2 = 1 / sum_{k=0..n} (a w^2)^k / k!, a set for 3.0103 dB at 1 rad/s.
    for (int n = 1; n <= 15; ++n) {
        // Forms the partial sum of exp(x) up to x^n/n!, with t carrying each next term x^k/k!.
        auto series = [n](double x) {
            double s = 0, t = 1;
            for (int k = 0; k <= n; ++k) {
                s += t;
                t *= x / (k + 1);
            }
            return s;
        };
        // Bisects for the a that gives series(a) = 2, so |H|^2 is 1/2 at 1 rad/s. For n = 1 the
        // series is 1 + a, and a converges to the bracket's upper end, 1.
        double lo = 0, hi = 1;
        for (int i = 0; i < 100; ++i) ((series((lo + hi) / 2) < 2) ? lo : hi) = (lo + hi) / 2;
        const double a = (lo + hi) / 2;
        const auto byOrder = rowsByOrder(kGaussianTable);
        for (const TableRow& row : byOrder.at(n)) {
            for (double w = 0.25; w <= 3.0; w += 0.25) {
                // std::norm gives |H|^2 directly, the quantity the series defines.
                const double h2 = std::norm(rowTransfer(row.g, row.r, w) / rowTransfer(row.g, row.r, 0));
                const double want = 1 / series(a * w * w);
                if (std::abs(h2 - want) > 1e-5 * want)
                    ADD_FAILURE() << "n=" << n << " r=" << row.r << " w=" << w << ": " << h2 << " vs " << want;
            }
        }
    }
}

// The optimum-L polynomial L_n(w^2) from its defining integral (Papoulis),
// by Simpson's rule over the Legendre polynomials from their recurrence.
double optimumL(int n, double w) {
    const bool odd = n % 2 == 1;
    // Odd orders sum every Legendre polynomial up to k. Even orders keep only those whose index
    // has the parity of k, and weight the square by (x + 1).
    const int k = odd ? (n - 1) / 2 : (n - 2) / 2;
    auto integrand = [&](double x) {
        double p0 = 1, p1 = x, s = 0;
        for (int i = 0; i <= k; ++i) {
            // At i = 0 the term is P0. From i = 1 on, p1 already holds P_i, because the recurrence
            // advances only after use.
            const double pi = (i == 0) ? p0 : p1;
            if (odd || (k - i) % 2 == 0) s += (2 * i + 1) * pi;
            if (i >= 1) {
                const double next = ((2 * i + 1) * x * p1 - i * p0) / (i + 1);
                p0 = p1;
                p1 = next;
            }
        }
        return odd ? s * s : (x + 1) * s * s;
    };
    auto integral = [&](double upper) {
        // Simpson's rule needs an even count of steps. Interior points alternate weights 4 and 2,
        // and the ends weigh 1.
        const int steps = 4000;
        const double h = (upper + 1) / steps;
        double sum = integrand(-1) + integrand(upper);
        for (int i = 1; i < steps; ++i) sum += integrand(-1 + i * h) * (i % 2 ? 4 : 2);
        return sum * h / 3;
    };
    // Dividing by the full integral makes L 0 at DC and 1 at w = 1, so 1/(1+L) is one half there,
    // which is 3.0103 dB.
    return integral(2 * w * w - 1) / integral(1);
}

TEST(TableFiles, LegendreRowsFollowTheOptimumLMagnitude) {
    // The closed forms of orders 3 and 4 check the integral itself.
    for (double w : {0.3, 0.7, 1.0, 1.6}) {
        const double x = w * w;
        EXPECT_NEAR(optimumL(3, w), 3 * x * x * x - 3 * x * x + x, 1e-9);
        EXPECT_NEAR(optimumL(4, w), 6 * x * x * x * x - 8 * x * x * x + 3 * x * x, 1e-9);
    }
    const auto byOrder = rowsByOrder(kLegendreTable);
    for (int n = 1; n <= 15; ++n) {
        std::vector<double> want;
        // The wanted values are computed once per order. The loop below steps w identically, so
        // index i pairs each row's value with its wanted value. The 1e-9 floor covers values that
        // are nearly zero far into the stopband.
        for (double w = 0.25; w <= 2.0; w += 0.25) want.push_back(1 / (1 + optimumL(n, w)));
        for (const TableRow& row : byOrder.at(n)) {
            int i = 0;
            for (double w = 0.25; w <= 2.0; w += 0.25, ++i) {
                const double h2 = std::norm(rowTransfer(row.g, row.r, w) / rowTransfer(row.g, row.r, 0));
                if (std::abs(h2 - want[static_cast<std::size_t>(i)]) > 1e-4 * want[static_cast<std::size_t>(i)] + 1e-9)
                    ADD_FAILURE() << "n=" << n << " r=" << row.r << " w=" << w;
            }
        }
    }
}

// Published equal-termination rows (Zverev, Handbook of Filter Synthesis).
const std::map<std::string_view, std::vector<std::string>> kPublished = {
    {kLinearPhase05Table,
     {"0.6480 2.1085", "0.4328 1.0427 2.2542", "0.3363 0.7963 1.1428 2.2459",
      "0.2751 0.6541 0.8892 1.1034 2.2873", "0.2374 0.5662 0.7578 0.8760 1.1163 2.2448",
      "0.2085 0.4999 0.6653 0.7521 0.8749 1.0671 2.2845",
      "0.1891 0.4543 0.6031 0.6750 0.7590 0.8427 1.0901 2.2415",
      "0.1718 0.4146 0.5498 0.6132 0.6774 0.7252 0.8450 1.0447 2.2834",
      "0.1601 0.3867 0.5125 0.5702 0.6243 0.6557 0.7319 0.8178 1.0767 2.2387"}},
    {kLinearPhase5Table,
     {"0.8245 1.9800", "0.5534 1.0218 2.4250", "0.4526 0.7967 1.2669 2.0504",
      "0.3658 0.6768 0.9513 1.0113 2.4446", "0.3313 0.5984 0.8390 0.7964 1.2734 2.0111",
      "0.2826 0.5332 0.7142 0.6988 0.9219 0.9600 2.4404",
      "0.2718 0.4999 0.6800 0.6312 0.8498 0.7447 1.3174 1.9626",
      "0.2347 0.4493 0.5914 0.5747 0.7027 0.6552 0.8944 0.9255 2.4332",
      "0.2359 0.4369 0.5887 0.5428 0.7034 0.5827 0.8720 0.6869 1.4317 1.8431"}},
    {kGaussian6Table,
     {"0.3655 0.9032 2.269", "0.4153 0.8634 1.142 2.264", "0.4300 0.9132 1.109 1.195 2.335",
      "0.4280 0.9319 1.152 1.176 1.275 2.301", "0.3975 0.9082 1.150 1.212 1.248 1.267 2.347",
      "0.4117 0.9142 1.167 1.225 1.297 1.245 1.320 2.306",
      "0.3848 0.8606 1.132 1.199 1.306 1.263 1.309 1.269 2.378",
      "0.4139 0.8897 1.160 1.205 1.329 1.275 1.361 1.249 1.360 2.281"}},
    {kGaussian12Table,
     {"0.2691 0.8202 2.229", "0.2275 0.5888 0.9586 2.241", "0.2452 0.5751 0.7681 1.013 2.266",
      "0.2635 0.6055 0.7617 0.8421 1.055 2.255", "0.2473 0.5845 0.7555 0.8127 0.8840 1.049 2.281",
      "0.2688 0.6149 0.7891 0.8404 0.8837 0.8973 1.083 2.251",
      "0.2455 0.5571 0.7357 0.8012 0.8073 0.8616 0.9225 1.051 2.297",
      "0.2762 0.6115 0.7907 0.8416 0.9086 0.8923 0.9270 0.9104 1.102 2.240"}},
};

TEST(TableFiles, PublishedEqualTerminationRowsAreReproduced) {
    // The published rows come within a few hundredths of a dB of 3.01 dB at
    // 1 rad/s; the tables put the 3.0103 dB point exactly there.  Undoing
    // that frequency scaling must give the published values to their last
    // printed digit.  The linear-phase rows, whose 3 dB point is right to a
    // thousandth of a dB, match within one unit of the last digit without it.
    for (const auto& [file, texts] : kPublished) {
        const auto byOrder = rowsByOrder(file);
        for (const std::string& text : texts) {
            std::istringstream in(text);
            std::vector<double> published;
            std::vector<double> halfUnit;
            std::string item;
            while (in >> item) {
                published.push_back(std::stod(item));
                // Counts the digits printed after the point. For "2.269" there are three, so
                // halfUnit is 0.0005.
                const auto decimals = item.size() - item.find('.') - 1;
                halfUnit.push_back(0.5 * std::pow(10.0, -static_cast<double>(decimals)));
            }
            const int n = static_cast<int>(published.size());
            SCOPED_TRACE(std::string(file) + " n=" + std::to_string(n));
            // Compares only the order's first row, which must be the matched one.
            const TableRow& row = byOrder.at(n).front();
            ASSERT_EQ(row.r, 1.0);
            // Scaling every element by c makes the ladder at w respond as the original does at
            // c*w. A table row equals a published row scaled by that row's 3 dB frequency w3, so
            // dividing by w3 recovers the printed values.
            const double w3 = threeDbPoint([&](double w) { return rowLossDb(published, 1.0, w); });
            const bool linearPhase = file == kLinearPhase05Table || file == kLinearPhase5Table;
            for (int k = 0; k < n; ++k) {
                const auto i = static_cast<std::size_t>(k);
                EXPECT_NEAR(row.g[i] / w3, published[i], halfUnit[i] + 1e-6) << "g" << k + 1;
                if (linearPhase) {
                    // Linear-phase rows must also match unscaled, to within a whole unit of the
                    // last printed digit.
                    EXPECT_NEAR(row.g[i], published[i], 2 * halfUnit[i]) << "g" << k + 1;
                }
            }
        }
    }
}

TEST(TableFiles, PublishedFamiliesKeepTheirResponseAtEveryRatio) {
    for (std::string_view file : {kLinearPhase05Table, kLinearPhase5Table, kGaussian6Table, kGaussian12Table}) {
        for (const auto& [n, rows] : rowsByOrder(file)) {
            const TableRow& matched = rows.front();
            // The matched row's normalized response is the reference that each other ratio of the
            // same order must follow, to a relative 2e-5.
            const Complex dc = rowTransfer(matched.g, 1.0, 0);
            expectRowsFollow(file, n, [&](double w) { return rowTransfer(matched.g, 1.0, w) / dc; }, 2e-5);
        }
    }
}

TEST(TableFiles, PublishedBesselAndUnequalTerminationFiguresAreReproduced) {
    const auto byOrder = rowsByOrder(kBesselTable);
    const std::vector<std::pair<int, std::vector<double>>> equal = {
        {3, {0.3374, 0.9705, 2.2034}},
        {5, {0.1743, 0.5072, 0.8040, 1.1110, 2.2582}},
        {10, {0.0672, 0.1998, 0.3270, 0.4454, 0.5528, 0.6493, 0.7420, 0.8561, 1.0781, 2.2641}},
    };
    // Bessel equal-termination elements must agree to 5e-5, with no frequency rescaling.
    for (const auto& [n, g] : equal)
        for (std::size_t k = 0; k < g.size(); ++k) EXPECT_NEAR(byOrder.at(n).front().g[k], g[k], 5e-5);
    // Order 3 from 1 ohm into 0.5 ohm: series L 0.3176, shunt C 0.9174,
    // series L 1.8572.  The grid brackets 0.5 by 10^-0.30 and 10^-0.31;
    // the elements vary smoothly enough for a linear interpolation.
    const std::vector<TableRow>& rows = byOrder.at(3);
    // Order-3 ratios descend from rows[0] at 1.0, as the grid test checks. The loop stops at the
    // first row at or below 0.5, and the row before it lies above 0.5.
    std::size_t i = 1;
    while (rows[i].r > 0.5) ++i;
    const TableRow& above = rows[i - 1];
    const TableRow& below = rows[i];
    // This is the fraction of the way from above.r down to 0.5. With 10^-0.30 ≈ 0.50119 and
    // 10^-0.31 ≈ 0.48978, t ≈ 0.00119/0.01141 ≈ 0.10.
    const double t = (above.r - 0.5) / (above.r - below.r);
    const std::vector<double> figure = {0.3176, 0.9174, 1.8572};
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(above.g[k] + t * (below.g[k] - above.g[k]), figure[k], 2e-4) << "g" << k + 1;
}

}  // namespace
}  // namespace filter::testing
