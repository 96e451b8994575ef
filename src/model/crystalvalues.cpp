/*
 * Checks a crystal's eight values against their ranges, and copies the crystal set between a
 * CrystalValues and the crystal fields of slot 0. The check builds one message line for each value
 * outside its range, in the order of the rows below.
 */
#include "model/crystalvalues.h"

#include <cmath>

#include "model/valuelimits.h"
#include "model/valuetext.h"

namespace filter {

std::optional<std::string> crystalOutsideLimits(const CrystalValues& c, bool nanoUnits) {
    struct Row {
        const char* name;
        double value;
        ValueRange range;
        const char* unit;
    };
    // The rows follow the member order of CrystalValues; each value is tested against its own
    // range and shown with its unit, Q having none.
    const Row rows[] = {{"Cp", c.cp, kCrystalCapacitanceRange, " F"},
                        {"Ls", c.ls, kReactanceRange, " H"},
                        {"Cs", c.cs, kCrystalCapacitanceRange, " F"},
                        {"Rs", c.rs, kImpedanceRange, " ohm"},
                        {"Fp", c.fp, kFrequencyRange, " Hz"},
                        {"Fs", c.fs, kFrequencyRange, " Hz"},
                        {"Q", c.q, kInductorQRange, ""},
                        {"bandwidth", c.bw, kCrystalBandwidthRange, " Hz"}};
    std::string lines;
    for (const Row& r : rows) {
        if (r.range.holds(r.value)) continue;
        // A newline goes only between entries, so the text has no trailing newline.
        if (!lines.empty()) lines += "\n";
        lines += std::string(r.name) + " from " + plainNumberText(r.range.low) + " to " +
                 plainNumberText(r.range.high) + r.unit + " (it is " +
                 messageValueText(r.value, nanoUnits, r.unit) + ")";
    }
    if (lines.empty()) return std::nullopt;
    return lines;
}

CrystalValues crystalSet(const CircuitModel& m) {
    const FilterSpec& s = m.spec[0];
    return {s.crystalCp.toDouble(), s.crystalLs.toDouble(), s.crystalCs.toDouble(),
            s.crystalRs.toDouble(), s.crystalFp.toDouble(), s.crystalFs.toDouble(),
            s.crystalQ.toDouble(),  s.crystalBw.toDouble()};
}

// Each field is assigned straight from the double, while the default specification stores Q, Fs
// and Fp as whole numbers through Variant::int32.
void setCrystalSet(CircuitModel& m, const CrystalValues& c) {
    FilterSpec& s = m.spec[0];
    s.crystalCp = c.cp;
    s.crystalLs = c.ls;
    s.crystalCs = c.cs;
    s.crystalRs = c.rs;
    s.crystalFp = c.fp;
    s.crystalFs = c.fs;
    s.crystalQ = c.q;
    s.crystalBw = c.bw;
}

}  // namespace filter
