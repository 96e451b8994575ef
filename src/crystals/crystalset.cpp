/*
 * Completes a crystal's equivalent circuit (Cp, Ls, Cs, Rs, Fp, Fs, Q and bandwidth) from the part
 * of it that is known: a row of the built-in table, one of five sets of four measured values, or
 * the four circuit elements. Each path derives the missing values from the same series and
 * parallel resonance relations. Measured sets and circuit crystals then have every derived value
 * checked as finite and above 0, and measured sets must also pass the crystal limits. The set
 * index 0..4 ties the captions of measuredSets to the values of measuredValues and to the cases of
 * measuredCrystal.
 */
#include "crystals/crystalset.h"

#include <cmath>
#include <stdexcept>

namespace filter {

namespace {

// The rules a measured set must keep, one line each in the warning.
constexpr const char* kRuleNotNegative = "No value < 0";
constexpr const char* kRuleMotional = "Ls > 0 and Cs > 0";
constexpr const char* kRuleFs = "Fs > 0";
constexpr const char* kRuleFp = "Fp > Fs";
constexpr const char* kRuleBandwidth = "bw > 0";
// This rule is reported after the derivation, when values that passed the input rules still
// overflow to infinity or vanish to 0, for example Ls times Cs underflowing.
constexpr const char* kRuleRange = "Values within the range the program can compute";

// NaN and infinity fail isfinite, so they count as unusable just as 0 and negative values do.
bool usable(double v) { return std::isfinite(v) && v > 0; }

// All eight values must pass; measuredCrystal and crystalFromCircuit run the whole derived crystal
// through this.
bool usable(const CrystalValues& c) {
    return usable(c.cp) && usable(c.ls) && usable(c.cs) && usable(c.rs) && usable(c.fp) &&
           usable(c.fs) && usable(c.q) && usable(c.bw);
}

// Series and parallel resonance (rad/s) of Ls and Cs with Cp across them.
double seriesResonance(double ls, double cs) { return 1 / std::sqrt(ls * cs); }
double parallelResonance(double ls, double cs, double cp) {
    // Cp lies in series with Cs around the loop, and Cs Cp/(Cs+Cp) is below Cs, so this resonance
    // lies above the series one.
    return 1 / std::sqrt(ls * cs * cp / (cs + cp));
}

// Cs and Ls from the two resonances, by the first-order relation
// Fp - Fs = Fs Cs / (2 Cp) between them.
void motionalFromResonances(CrystalValues& c) {
    // The caller's Fp > Fs rule keeps Cs above 0. Ls then resonates with Cs at Fs, being 1/(ws^2
    // Cs) with ws = 2 pi Fs.
    c.cs = 2 * c.cp * (c.fp - c.fs) / c.fs;
    c.ls = 1 / (c.fs * c.fs * 4 * std::pow(kPi, 2) * c.cs);
}

}  // namespace

const std::array<BuiltInCrystal, kBuiltInCrystals>& builtInCrystals() {
    static const std::array<BuiltInCrystal, kBuiltInCrystals> table{{
        {"3.58MHz", 3.35e-12, 50000, 58, 3580000},
        {"5.0 MHz", 2.275e-12, 240000, 12, 5000000},
        {"5.724MHz", 4.5e-12, 100000, 14.6, 5724000},
        {"10MHz", 2.8e-12, 200000, 6.3, 10000000},
    }};
    return table;
}

CrystalValues builtInCrystal(int button) {
    // at() throws std::out_of_range for a button outside 0..3.
    const BuiltInCrystal& b = builtInCrystals().at(static_cast<std::size_t>(button));
    CrystalValues c;
    c.cp = b.cp;
    c.q = b.q;
    c.rs = b.rs;
    c.fs = b.fs;
    const double w = c.fs * kTwoPi;
    // For the 10MHz row: w is about 6.283e7, Ls = 200000 * 6.3 / w is about 0.02005 H, Cs = 1/(w^2
    // Ls) is about 1.26e-17 F, and bw = 1e7/200000 = 50 Hz.
    c.ls = c.q * c.rs / w;
    c.cs = (1 / w / w) / c.ls;
    // This equals Fs sqrt(1 + Cs/Cp). For the 10MHz row Cs/Cp is about 4.5e-6, which puts Fp about
    // 23 Hz above Fs.
    c.fp = std::sqrt(w * w * (1 + c.cs / c.cp)) / 2 / kPi;
    c.bw = c.fs / c.q;
    return c;
}

double defaultSeriesResistance(double fs) {
    // Typical motional resistances of fundamental-mode crystals: the first
    // row whose bound lies above Fs.
    static const struct {
        double below;
        double rs;
    } table[] = {{2000000, 750}, {2400000, 500}, {3000000, 300}, {3200000, 200},
                 {3700000, 120}, {4200000, 100}, {4900000, 70},  {5000000, 55},
                 {6000000, 50},  {8000000, 40},  {10000000, 35}, {12500000, 30},
                 {16000000, 25}};
    // The bounds rise, so the first match is the least bound above Fs, and each bound is
    // exclusive. 5724000 Hz passes the 5000000 row and gets 50 ohm from the 6000000 row; exactly
    // 5000000 Hz gets 50 as well.
    for (const auto& row : table)
        if (fs < row.below) return row.rs;
    // Fs of 16 MHz and above.
    return 20;
}

const std::array<MeasuredSet, kMeasuredSets>& measuredSets() {
    static const std::array<MeasuredSet, kMeasuredSets> sets{{
        {"Cp, Ls, Cs,and Q Known", {"Cp =", "Ls =", "Cs =", "Qx ="}},
        {"Cp, Ls, Cs,and Rs Known", {"Cp =", "Ls =", "Cs =", "Rs"}},
        {"Cp, Fs, Fp,and Rs Known", {"Cp =", "Fs =", "Fp =", "Rs ="}},
        {"Cp, Fs, Fp,and bw Known", {"Cp =", "Fs =", "Fp =", "bw ="}},
        {"Cp, Fs, Rs,and Q Known", {"Cp =", "Fs =", "Rs =", "Q ="}},
    }};
    return sets;
}

std::array<double, 4> measuredValues(int index, const CrystalValues& c) {
    switch (index) {
    case 0: return {c.cp, c.ls, c.cs, c.q};
    case 1: return {c.cp, c.ls, c.cs, c.rs};
    case 2: return {c.cp, c.fs, c.fp, c.rs};
    case 3: return {c.cp, c.fs, c.fp, c.bw};
    case 4: return {c.cp, c.fs, c.rs, c.q};
    // Any index outside 0..4 throws, as in measuredCrystal.
    default: throw std::out_of_range("measured crystal set index");
    }
}

MeasuredCrystal measuredCrystal(int index, const std::array<double, 4>& v, bool nanoUnits) {
    if (index < 0 || index >= kMeasuredSets) throw std::out_of_range("measured crystal set index");
    MeasuredCrystal out;
    std::vector<std::string>& broken = out.brokenRules;
    // One line covers every negative value, however many there are.
    for (double x : v)
        if (x < 0) {
            broken.push_back(kRuleNotNegative);
            break;
        }
    // The rules that keep the derivations away from a division by zero or
    // the root of a negative number.
    if (index <= 1 && (v[1] <= 0 || v[2] <= 0)) broken.push_back(kRuleMotional);
    // For sets 2 to 4, v[1] holds Fs.
    if (index >= 2 && v[1] <= 0) broken.push_back(kRuleFs);
    if ((index == 2 || index == 3) && v[2] <= v[1]) broken.push_back(kRuleFp);
    if (index == 3 && v[3] <= 0) broken.push_back(kRuleBandwidth);
    // Every broken rule is gathered before returning, so the warning lists them all at once. No
    // value is derived while any rule is broken.
    if (!broken.empty()) return out;

    CrystalValues c;
    // A value of 0 for Cp, for Q (sets 0 and 4) or for Rs (sets 1, 2 and 4) means not known and
    // takes a default; the rules above keep Ls, Cs, Fs, Fp and bw from being 0.
    c.cp = v[0] == 0 ? kDefaultHolderCapacitance : v[0];
    switch (index) {
    case 0:
    case 1: {
        c.ls = v[1];
        c.cs = v[2];
        const double ws = seriesResonance(c.ls, c.cs);
        c.fp = parallelResonance(c.ls, c.cs, c.cp) / 2 / kPi;
        c.fs = ws / 2 / kPi;
        if (index == 0) {
            c.q = v[3] == 0 ? kDefaultCrystalQ : v[3];
            c.bw = c.fs / c.q;
            // This is Q = ws Ls / Rs solved for Rs.
            c.rs = ws * c.ls / c.q;
        } else {
            c.rs = v[3] == 0 ? defaultSeriesResistance(c.fs) : v[3];
            c.q = ws * c.ls / c.rs;
            c.bw = c.fs / c.q;
        }
        break;
    }
    case 2:
        c.fs = v[1];
        c.fp = v[2];
        c.rs = v[3] == 0 ? defaultSeriesResistance(c.fs) : v[3];
        motionalFromResonances(c);
        // Ls/(Rs sqrt(Ls Cs)) equals ws Ls / Rs, since ws = 1/sqrt(Ls Cs). The derived Ls and Cs
        // resonate at Fs by construction.
        c.q = c.ls / (c.rs * std::sqrt(c.ls * c.cs));
        c.bw = c.fs / c.q;
        break;
    case 3:
        c.fs = v[1];
        c.fp = v[2];
        c.bw = v[3];
        motionalFromResonances(c);
        c.q = c.fs / c.bw;
        c.rs = (c.ls / std::sqrt(c.ls * c.cs)) / c.q;
        break;
    case 4: {
        c.fs = v[1];
        c.rs = v[2] == 0 ? defaultSeriesResistance(c.fs) : v[2];
        c.q = v[3] == 0 ? kDefaultCrystalQ : v[3];
        const double ws = c.fs * kTwoPi;
        c.ls = c.q * c.rs / ws;
        c.cs = (1 / ws / ws) / c.ls;
        c.fp = parallelResonance(c.ls, c.cs, c.cp) / 2 / kPi;
        c.bw = c.fs / c.q;
        break;
    }
    }
    // Values at the ends of the number range overflow or vanish on the way.
    if (!usable(c)) {
        broken.push_back(kRuleRange);
        return out;
    }
    // A crystal the designs and the parts list cannot work with.
    if (const auto outside = crystalOutsideLimits(c, nanoUnits)) {
        broken.push_back(*outside);
        return out;
    }
    out.crystal = c;
    return out;
}

std::optional<CrystalValues> crystalFromCircuit(double cp, double ls, double cs, double rs) {
    // Unlike a measured set, a 0 here takes no default and yields nothing.
    if (!usable(cp) || !usable(ls) || !usable(cs) || !usable(rs)) return std::nullopt;
    CrystalValues c;
    c.cp = cp;
    c.ls = ls;
    c.cs = cs;
    c.rs = rs;
    const double ws = seriesResonance(ls, cs);
    c.fp = parallelResonance(ls, cs, cp) / 2 / kPi;
    c.fs = ws / 2 / kPi;
    c.q = ws * ls / rs;
    c.bw = c.fs / c.q;
    if (!usable(c)) return std::nullopt;
    return c;
}

}  // namespace filter
