#include "schematics/inductor.h"

#include <charconv>
#include <cmath>

#include "model/valuetext.h"

namespace filter {

double toroidTurns(std::string_view coreName, double al, double inductance) {
    const char first = coreName.empty() ? '\0' : coreName.front();
    if (first == 'F' || first == 'P') return 1000.0 * std::sqrt(1000.0 * inductance / al);
    if (first == 'L') return 100.0 * std::sqrt(1e6 * inductance / (0.9 * al));
    return 100.0 * std::sqrt(1e6 * inductance / al);
}

double wheelerInductance(double radius, double turns, double length) {
    const double rn = radius * turns;
    return rn * rn / (9.0 * radius + 10.0 * length);
}

AirWinding airWoundTurns(double diameter, double turnsPerInch, double inductance) {
    AirWinding w;
    const double tpi = turnsPerInch;
    const double r = (diameter + 1.0 / tpi) / 2.0;
    const double target = 1e6 * inductance;   // microhenry
    w.radius = r;
    // Half a turn has no length; it is all the form can go below one turn.
    w.formTooLarge = wheelerInductance(r, 0.5, 0.0) >= target;

    // Each pitch is tried from close-wound on; a whole turn at least is
    // wound, so every pitch makes the coil longer and the search ends once
    // the coil is as long as its diameter (pitch ≤ 2r·tpi + 1).
    double n = 0, len = 0;
    int k = 0;
    while (len < 2.0 * r) {
        ++k;
        n = 0;
        double lw = 0;
        while (lw < target || n < 1.0) {
            n += 0.5;
            if (n > kMaxAirWoundTurns) {
                w.tooManyTurns = true;
                return w;
            }
            len = k * std::floor(n) / tpi;
            lw = wheelerInductance(r, n, len);
        }
    }
    w.turns = n;
    w.pitch = k;
    w.length = len;
    return w;
}

bool hasWindableL(int t) { return (dipoleInfo(t).windable & winding::L) != 0; }

bool hasWindableLa(int t) { return (dipoleInfo(t).windable & winding::La) != 0; }

std::vector<InductorEntry> inductorEntries(const CircuitModel& model, int slot) {
    std::vector<InductorEntry> list;
    const int count = model.count(slot);
    for (int p = 1; p <= count; ++p) {
        const DipoleRecord& d = model.dipole(slot, p);
        if (hasWindableL(d.dipoleTypeCode) && d.dipoleL > 0)
            list.push_back({"L" + signedNumberText(p), p, false});
        if (hasWindableLa(d.dipoleTypeCode) && d.dipoleLa > 0)
            list.push_back({"La" + signedNumberText(p), p, true});
    }
    return list;
}

std::vector<std::string> airFormDiameters() {
    std::vector<std::string> list;
    for (int thousandths = 100; thousandths <= 1000; thousandths += 25) {
        std::string t = std::to_string(thousandths / 1000) + "." +
                        std::to_string(1000 + thousandths % 1000).substr(1);
        if (t.front() == '0') t.erase(0, 1);
        list.push_back(t);
    }
    return list;
}

}  // namespace filter
