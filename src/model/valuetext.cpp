#include "model/valuetext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace filter {

namespace {

// Rounding a displayed value from its first 15 significant digits makes
// 999.9996 and 47.12345 round as they read.
constexpr int kReadDigits = 15;
// Every double is a finite binary fraction, whose decimal expansion ends
// within 767 significant digits: with as many the digits are the exact value.
constexpr int kExactDigits = 767;

// The first `significant` decimal digits of a positive finite a (at most
// kExactDigits), and the power of ten of the first digit:
// a = d0.d1d2... * 10^exp10.
void decimalDigits(double a, int significant, std::string& digits, int& exp10) {
    char buf[kExactDigits + 16];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, a);
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    exp10 = (*p == 'e') ? std::atoi(p + 1) : 0;
}

// The digits of a * 10^decimals rounded to a whole number, halves away from
// zero, from the significant digits of a (`digits`, the first at the power
// of ten exp10): nothing when the whole number is 0 below the first digit.
std::string roundedDigits(const std::string& digits, int exp10, int decimals) {
    std::string kept;
    const int keep = exp10 + 1 + decimals;  // digits left of the cut
    if (keep < 0) return kept;
    for (int i = 0; i < keep; ++i) kept.push_back(i < static_cast<int>(digits.size()) ? digits[i] : '0');
    const bool roundUp = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[i] == '9'; --i) kept[i] = '0';
        if (i >= 0)
            ++kept[i];
        else
            kept.insert(kept.begin(), '1');
    }
    return kept;
}

// The text of the pattern with `decimals` "#" signs after the point for the
// whole number `kept` (decimal digits) divided by 10^decimals.
std::string patternText(bool negative, std::string kept, int decimals) {
    if (static_cast<int>(kept.size()) < decimals)
        kept.insert(kept.begin(), decimals - kept.size(), '0');
    std::string intPart = kept.substr(0, kept.size() - decimals);
    std::string frac = kept.substr(kept.size() - decimals);
    const auto nz = intPart.find_first_not_of('0');
    intPart = (nz == std::string::npos) ? std::string() : intPart.substr(nz);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    const bool zero = intPart.empty() && frac.empty();
    std::string out;
    if (negative && !zero) out.push_back('-');
    // A number that rounds to nothing in its band still shows a digit.
    out += zero ? std::string("0") : intPart;
    out.push_back('.');
    out += frac;
    return out;
}

// The band formatValue writes a magnitude in: the divisor (10^power), the
// decimals of its pattern and its unit letter.
struct UnitBand {
    double divisor;
    int power;
    int decimals;
    const char* letter;
};

UnitBand unitBand(double a, bool nanoUnits) {
    if (a >= 1e6) return {1e6, 6, 6, "M"};
    if (a >= 1000) return {1000, 3, 6, "K"};
    if (a >= 1) return {1, 0, 3, ""};
    if (a >= 0.001) return {0.001, -3, 3, "m"};
    if (a >= 1e-6) return {1e-6, -6, 3, "u"};
    if (a >= 1e-9) return nanoUnits ? UnitBand{1e-9, -9, 3, "n"} : UnitBand{1e-6, -6, 6, "u"};
    return {1e-12, -12, 5, "p"};
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

double unitFactor(char c) {
    switch (c) {
    case 'M': return 1e6;
    case 'K': return 1e3;
    case 'm': return 1e-3;
    case 'u': return 1e-6;
    case 'n': return 1e-9;
    case 'p': return 1e-12;
    default: return 0.0;
    }
}

}  // namespace

std::string applyPattern(double v, int decimals) {
    const double a = std::fabs(v);
    std::string kept;
    if (a != 0.0 && std::isfinite(a)) {
        std::string digits;
        int exp10 = 0;
        decimalDigits(a, kReadDigits, digits, exp10);
        kept = roundedDigits(digits, exp10, decimals);
    }
    return patternText(v < 0, kept, decimals);
}

std::string formatValue(double x, bool nanoUnits) {
    const double s = x < 0 ? -1.0 : 1.0;
    const double a = std::fabs(x);
    if (a == 0.0) return "0";
    const UnitBand band = unitBand(a, nanoUnits);
    return applyPattern(s * a / band.divisor, band.decimals) + band.letter;
}

std::string messageValueText(double v, bool nanoUnits, std::string_view unit) {
    if (std::isnan(v)) return "not a number";
    if (std::isinf(v)) return v > 0 ? "infinite" : "minus infinite";
    const double a = std::fabs(v);
    if (a == 0) return "0" + std::string(unit);
    // The value is rounded once, from its exact digits to the last digit
    // shown: a value first rounded to 7 digits and then to the pattern's
    // decimals can come out one too high (.6499615 from 6.4996148E-07).
    std::string digits;
    int exp10 = 0;
    decimalDigits(a, kExactDigits, digits, exp10);
    constexpr int kShownDigits = 7;
    if (a >= 1e-12 && a < 1e12) {
        // In the band formatValue chooses by the value itself, with the
        // pattern's decimals or as many as give 7 significant digits,
        // whichever are fewer.
        const UnitBand band = unitBand(a, nanoUnits);
        const int exp10InBand = exp10 - band.power;
        const int decimals = std::min(band.decimals, kShownDigits - 1 - exp10InBand);
        return patternText(v < 0, roundedDigits(digits, exp10InBand, decimals), decimals) + band.letter +
               std::string(unit);
    }
    // Exponent form: d.dddddd, trailing zeros dropped, and an exponent of at
    // least two digits (-1.234568E+300, 1E-20).
    std::string kept = roundedDigits(digits, 0, kShownDigits - 1);
    if (static_cast<int>(kept.size()) > kShownDigits) {  // 9.9999999 carried to 10
        kept.pop_back();
        ++exp10;
    }
    std::string mantissa = kept.substr(0, 1);
    std::string fraction = kept.substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) mantissa += "." + fraction;
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
    return (v < 0 ? "-" : "") + mantissa + exponent + std::string(unit);
}

double leadingNumber(std::string_view text) {
    // Collect the text without blanks, as the reading skips them anywhere.
    std::string t;
    t.reserve(text.size());
    for (char c : text)
        if (!isBlank(c)) t.push_back(c);

    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        unsigned long long v = 0;
        std::size_t i = 2;
        for (; i < t.size(); ++i) {
            const char c = t[i];
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0 || d >= base) break;
            v = v * base + d;
            if (v > 0xFFFFFFFFull) break;
        }
        return static_cast<double>(v);
    }

    // sign, digits with at most one point, exponent E or D with sign and digits
    std::string num;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') num.push_back('-');
        ++i;
    }
    bool point = false, digits = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            num.push_back(c);
            digits = true;
        } else if (c == '.' && !point) {
            num.push_back(c);
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::size_t j = i + 1;
        std::string ex = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ex.push_back(t[j++]);
        const std::size_t first = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ex.push_back(t[j++]);
        if (j > first) num += ex;
    }
    double v = 0.0;
    const char* b = num.data();
    if (num[0] == '-') ++b;  // from_chars takes no plus and we handle minus
    auto [ptr, ec] = std::from_chars(b, num.data() + num.size(), v);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: overflow to the largest
        // finite magnitude, underflow to zero.
        const auto epos = num.find('e');
        const bool negExp = epos != std::string::npos && epos + 1 < num.size() && num[epos + 1] == '-';
        v = negExp ? 0.0 : std::numeric_limits<double>::max();
    } else if (ec != std::errc()) {
        v = 0.0;
    }
    return num[0] == '-' ? -v : v;
}

double parseValue(std::string_view text) {
    // Blanks after the unit letter leave it the unit letter.
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (!text.empty()) {
        const double f = unitFactor(text.back());
        if (f != 0.0) return leadingNumber(text) * f;
    }
    return leadingNumber(text);
}

ValueTextRead readValueText(std::string_view text) {
    // Blanks are skipped wherever they stand, as parseValue skips them
    // ("10 K" is 10000).
    std::string t;
    t.reserve(text.size());
    for (char c : text)
        if (!isBlank(c)) t.push_back(c);
    const ValueTextRead notANumber{ValueTextRead::Kind::NotANumber, 0.0};
    const ValueTextRead outOfRange{ValueTextRead::Kind::OutOfRange, 0.0};
    if (t.empty()) return notANumber;
    double factor = 1.0;
    if (const double f = unitFactor(t.back()); f != 0.0) {
        factor = f;
        t.pop_back();
    }
    double v = 0.0;
    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        if (t.size() == 2) return notANumber;
        unsigned long long n = 0;
        for (std::size_t i = 2; i < t.size(); ++i) {
            const char c = t[i];
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0 || d >= base) return notANumber;
            n = n * base + d;
            if (n > 0xFFFFFFFFull) return outOfRange;
        }
        v = static_cast<double>(n);
    } else {
        std::size_t i = 0;
        const bool negative = t[0] == '-';
        if (t[0] == '-' || t[0] == '+') ++i;
        std::string num;
        bool point = false, digits = false;
        for (; i < t.size(); ++i) {
            const char c = t[i];
            if (c >= '0' && c <= '9') {
                digits = true;
            } else if (c == '.' && !point) {
                point = true;
            } else {
                break;
            }
            num.push_back(c);
        }
        if (!digits) return notANumber;
        if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
            num.push_back('e');
            ++i;
            if (i < t.size() && (t[i] == '+' || t[i] == '-')) num.push_back(t[i++]);
            const std::size_t first = i;
            while (i < t.size() && t[i] >= '0' && t[i] <= '9') num.push_back(t[i++]);
            if (i == first) return notANumber;
        }
        if (i != t.size()) return notANumber;
        const auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
        if (ec == std::errc::result_out_of_range) return outOfRange;
        if (ec != std::errc() || end != num.data() + num.size()) return notANumber;
        if (negative) v = -v;
    }
    const double number = v;
    v *= factor;
    if (!std::isfinite(v)) return outOfRange;
    // A magnitude below the least normal double (1e-310, or 1e-300p, or
    // 1e-320p, which comes out as 0) keeps too few digits to compute with,
    // and 1/x of it is infinite.
    if (number != 0 && !(std::fabs(v) >= std::numeric_limits<double>::min())) return outOfRange;
    return {ValueTextRead::Kind::Number, v};
}

std::string formatRoundedValue(double value, bool roundUp, bool nanoUnits) {
    const std::string t = formatValue(value, nanoUnits);
    std::string tail = t.substr(t.size() - 1);
    if (leadingNumber(tail) > 0) tail.clear();
    double n = leadingNumber(t) + (roundUp ? 0.5 : 0.0);
    n = std::floor(n);
    return numberText(n) + tail;
}

double log10(double x) { return std::log(x) / std::log(10.0); }

std::string numberText(double v) {
    if (v == 0.0) return "0";
    if (!std::isfinite(v)) return "0";
    // Whole numbers are written as integers, without a point or exponent.
    if (std::fabs(v) < 1e15 && v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    const auto e = s.find('e');
    if (e != std::string::npos) s[e] = 'E';
    return s;
}

std::string plainNumberText(double v) {
    if (v == 0.0 || !std::isfinite(v)) return "0";
    const bool negative = v < 0;
    std::string digits;
    int exp10 = 0;
    decimalDigits(std::fabs(v), kReadDigits, digits, exp10);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = negative ? "-" : "";
    if (exp10 < -4 || exp10 >= 15) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
        return out + ex;
    }
    if (exp10 < 0) return out + "." + std::string(-exp10 - 1, '0') + digits;
    const std::size_t intDigits = static_cast<std::size_t>(exp10) + 1;
    if (digits.size() <= intDigits) return out + digits + std::string(intDigits - digits.size(), '0');
    return out + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

std::string decimalText(double v) {
    std::string s = plainNumberText(v);
    if (s[0] == '.') s.insert(s.begin(), '0');
    else if (s.size() > 1 && s[0] == '-' && s[1] == '.') s.insert(s.begin() + 1, '0');
    return s;
}

std::string signedNumberText(double v) {
    std::string s = plainNumberText(v);
    if (s.empty() || s[0] != '-') s.insert(s.begin(), ' ');
    return s;
}

}  // namespace filter
