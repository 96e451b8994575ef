// The eight values that describe a quartz crystal: its equivalent circuit
// (motional Ls, Cs and Rs in series, the holder capacitance Cp across them)
// and what follows from it (the series and parallel resonances, the
// unloaded Q and the 3 dB bandwidth).  The crystal designs work with one
// such set, the crystal set, kept in the crystal fields of slot 0.
#pragma once

#include <optional>
#include <string>

#include "model/circuitmodel.h"

namespace filter {

// In the order of the lines of a user crystal-set file.
struct CrystalValues {
    double cp = 0;  // holder (parallel) capacitance, F
    double ls = 0;  // motional inductance, H
    double cs = 0;  // motional capacitance, F
    double rs = 0;  // motional (series) resistance, ohm
    double fp = 0;  // parallel-resonant frequency, Hz
    double fs = 0;  // series-resonant frequency, Hz
    double q = 0;   // unloaded Q
    double bw = 0;  // 3 dB bandwidth Fs / Q, Hz

    bool operator==(const CrystalValues&) const = default;
};

// The crystal the program starts with, a 5.724 MHz crystal as measured.
// The default specification writes it, and the six user crystal-set files
// shipped with the program hold it.
inline constexpr CrystalValues kStartupCrystal{
    4.5e-12, 0.04069, 1.9e-14, 14.63, 5748166, 5723998, 100000, 57.24};

// The values of a crystal that lie outside their ranges
// (model/valuelimits.h), one line each naming it, the range and its value:
// "Ls from 1E-15 to 1000000 H (it is 1E+300 H)", the value as messages show
// it (messageValueText; `nanoUnits` as the "nano units" option).  Nothing
// when all eight lie inside theirs; a value that is not finite lies in none.
std::optional<std::string> crystalOutsideLimits(const CrystalValues& c, bool nanoUnits = false);

// The crystal set: the crystal fields of slot 0, whatever slot is current.
CrystalValues crystalSet(const CircuitModel& m);
void setCrystalSet(CircuitModel& m, const CrystalValues& c);

}  // namespace filter
