// The ladders the sweeps are checked on against the simulator: every
// dipole code, lossy and lossless, in a small ladder of its own (a series
// code between two shunt arms, a shunt code between two series arms, a
// two-port also right after the source), and a few ladders of two-ports.
#pragma once

#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "model/circuitmodel.h"

namespace filter::testing {

constexpr double kF0 = 1e6;                          // Hz
constexpr double kW0 = 2 * std::numbers::pi * kF0;   // rad/s
constexpr double kR0 = 50;
constexpr double kL0 = kR0 / kW0;  // 50 ohm reactance at f0
constexpr double kC0 = 1 / (kR0 * kW0);
constexpr double kCrystalCp = 3e-12;  // holder capacitance of the slot (code 44)

struct LadderCase {
    std::string name;
    std::vector<DipoleRecord> ladder;  // index 0 unused
    std::vector<double> hertz;
};
inline void PrintTo(const LadderCase& c, std::ostream* os) { *os << c.name; }

inline DipoleRecord rec(int code) {
    DipoleRecord d{};
    d.dipoleTypeCode = static_cast<int16_t>(code);
    return d;
}
inline DipoleRecord resistor(int code, double r) {
    DipoleRecord d = rec(code);
    d.dipoleR = r;
    return d;
}
inline DipoleRecord coil(int code, double l, double q = 0) {
    DipoleRecord d = rec(code);
    d.dipoleL = l;
    d.dipoleQ = q;
    return d;
}
inline DipoleRecord capacitor(int code, double c) {
    DipoleRecord d = rec(code);
    d.dipoleC = c;
    return d;
}

// Every field a network can read, with values that put the resonances of
// L-C (1.2 MHz), La-Ca (1.13 MHz) and the crystal (1 MHz) apart.
inline DipoleRecord element(int code, bool lossy) {
    DipoleRecord d = rec(code);
    d.dipoleR = 120;
    d.dipoleL = kL0;
    d.dipoleC = 0.7 * kC0;
    d.dipoleCa = 1.3 * kC0;
    d.dipoleLa = 0.6 * kL0;
    d.dipoleQ = lossy ? 80 : 0;
    d.dipoleQa = lossy ? 60 : 0;
    d.dipoleK = 0.45;
    d.dipoleLs = 0.05;
    d.dipoleCs = 1 / (kW0 * kW0 * d.dipoleLs);
    d.dipoleCp = 4e-12;
    d.dipoleRs = lossy ? 15 : 0;
    if (code == dtShuntTappedCrystal) d.dipoleR = lossy ? 20 : 0;
    return d;
}

// Crystals are looked at around their series resonance.
inline std::vector<double> frequenciesFor(int code) {
    if (uses(code, field::Crystal)) return {kF0 - 150, kF0 + 20, kF0 + 2000};
    return {0.8e6, 1.0e6, 1.4e6};
}

inline std::string variant(bool lossy) { return lossy ? "lossy" : "lossless"; }

// Series code between two shunt arms.
inline LadderCase seriesCase(int code, bool lossy) {
    return {"series" + std::to_string(code) + "_" + variant(lossy),
            {rec(0), resistor(dtSeriesR, kR0), capacitor(dtShuntC, 0.9 * kC0), element(code, lossy),
             coil(dtShuntL, 1.2 * kL0, 40), coil(dtSeriesL, 0.5 * kL0), resistor(dtShuntR, kR0)},
            frequenciesFor(code)};
}

// Shunt code between two series arms, at position 4.
inline LadderCase shuntCase(int code, bool lossy) {
    return {"shunt" + std::to_string(code) + "_" + variant(lossy),
            {rec(0), resistor(dtSeriesR, kR0), rec(dtShuntOpen), coil(dtSeriesL, 0.8 * kL0, 30),
             element(code, lossy), capacitor(dtSeriesC, 1.5 * kC0), resistor(dtShuntR, kR0)},
            frequenciesFor(code)};
}

// A two-port code right after the source, at position 2.
inline LadderCase firstCase(int code, bool lossy) {
    return {"first" + std::to_string(code) + "_" + variant(lossy),
            {rec(0), resistor(dtSeriesR, kR0), element(code, lossy), coil(dtSeriesL, 0.8 * kL0),
             capacitor(dtShuntC, 0.9 * kC0), rec(dtSeriesShort), resistor(dtShuntR, 75)},
            frequenciesFor(code)};
}

inline std::vector<LadderCase> allCases() {
    std::vector<LadderCase> cases;
    for (int code = 1; code <= kMaxDipoleType; ++code) {
        if (!isDipoleType(code)) continue;
        for (bool lossy : {true, false}) {
            cases.push_back(isSeriesType(code) ? seriesCase(code, lossy) : shuntCase(code, lossy));
            if (isTwoPort(code)) cases.push_back(firstCase(code, lossy));
        }
    }
    // A step-up and a step-down transformer in one ladder, neither at
    // position 2, with tanks on both sides.
    {
        DipoleRecord up = element(dtShuntStepUpTank, true), down = element(dtShuntStepDownL, true);
        up.dipoleK = 0.5;
        down.dipoleK = 0.3;
        cases.push_back({"two_transformers",
                         {rec(0), resistor(dtSeriesR, kR0), capacitor(dtShuntC, kC0),
                          coil(dtSeriesL, kL0, 50), up, capacitor(dtSeriesC, 0.25 * kC0), down,
                          rec(dtSeriesShort), capacitor(dtShuntC, 2 * kC0), rec(dtSeriesShort),
                          resistor(dtShuntR, 30)},
                         {0.8e6, 1.0e6, 1.4e6}});
    }
    // Capacitive tap at the input: Ca 200 pF, C 50 pF, L 1 uH, 50/50 ohm.
    {
        DipoleRecord tap = rec(dtShuntCapTapInput);
        tap.dipoleCa = 200e-12;
        tap.dipoleC = 50e-12;
        tap.dipoleL = 1e-6;
        cases.push_back({"cap_tap_12MHz",
                         {rec(0), resistor(dtSeriesR, 50), tap, rec(dtSeriesShort),
                          resistor(dtShuntR, 50)},
                         {10e6, 12e6, 14e6}});
    }
    return cases;
}

}  // namespace filter::testing
