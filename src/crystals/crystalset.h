// Crystals named by what is known of them: the four built-in crystals and
// the five sets of measured values from which the rest of a crystal's
// equivalent circuit is derived.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/crystalvalues.h"

namespace filter {

// --- built-in crystals ---

struct BuiltInCrystal {
    const char* caption;  // the button caption
    double cp;            // F
    double q;
    double rs;            // ohm
    double fs;            // Hz
};

// "3.58MHz", "5.0 MHz", "5.724MHz" and "10MHz".
constexpr int kBuiltInCrystals = 4;
const std::array<BuiltInCrystal, kBuiltInCrystals>& builtInCrystals();

// The whole crystal of built-in crystal `button` (0..3): Ls and Cs resonate
// at Fs with the motional resistance giving Q; Fp from Cp.
CrystalValues builtInCrystal(int button);

// --- measured sets ---

// The series resistance of a typical crystal of series resonance `fs`, used
// when a measured set leaves Rs at 0.
double defaultSeriesResistance(double fs);

constexpr double kDefaultHolderCapacitance = 3.5e-12;  // F, for a Cp of 0
constexpr double kDefaultCrystalQ = 100000;             // for a Q of 0

constexpr int kMeasuredSets = 5;

// Set 0: Cp, Ls, Cs and Q; 1: Cp, Ls, Cs and Rs; 2: Cp, Fs, Fp and Rs;
// 3: Cp, Fs, Fp and the bandwidth; 4: Cp, Fs, Rs and Q.
struct MeasuredSet {
    const char* button;                    // the button caption
    std::array<const char*, 4> captions;   // the four prompt rows
};
const std::array<MeasuredSet, kMeasuredSets>& measuredSets();

// The four measured values of set `index` as they stand in the crystal.
std::array<double, 4> measuredValues(int index, const CrystalValues& c);

// The crystal that four measured values describe, or the rules they break
// (one line each) when they describe none, or one with a value outside the
// crystal ranges (crystalOutsideLimits names it, `nanoUnits` as the "nano
// units" option).
struct MeasuredCrystal {
    std::optional<CrystalValues> crystal;
    std::vector<std::string> brokenRules;
};
MeasuredCrystal measuredCrystal(int index, const std::array<double, 4>& values, bool nanoUnits = false);

// Completes a crystal known by Cp, Ls, Cs and Rs (Fs, Fp, Q and bandwidth),
// as for a crystal dipole of a circuit.  Nothing when one of them is not
// above 0.
std::optional<CrystalValues> crystalFromCircuit(double cp, double ls, double cs, double rs);

}  // namespace filter
