#include "schematics/designlimits.h"

#include <cmath>
#include <utility>
#include <vector>

#include "model/designtag.h"
#include "model/valuelimits.h"
#include "model/valuetext.h"
#include "schematics/schematictext.h"

namespace filter {

namespace {

// `why`, when given, follows the value: where it came from.
std::string refusal(const std::string& what, double v, const std::string& unit, bool nano,
                    const std::string& why = {}) {
    return "The design was not kept: " + what + " = " + messageValueText(v, nano, unit) + why + ".\n" +
           valueLimitsText();
}

// Every number a dipole record holds.
std::vector<double> numbersOf(const DipoleRecord& d) {
    return {d.dipoleR,      d.dipoleC,     d.dipoleCa,     d.dipoleL,      d.dipoleQ,
            d.dipoleK,      d.coilDiameter, d.coilAwg,     d.coilTurns,    d.coilLength,
            d.dipoleLa,     d.dipoleQa,    d.dipoleSpare,  d.coilDiameterA, d.coilAwgA,
            d.coilTurnsA,   d.coilLengthA, d.dipoleLs,     d.dipoleCs,     d.dipoleCp,
            d.dipoleRs,     d.dipoleQx};
}

// The band edges (1..4) an LC design is specified by: the closed-form
// low-pass and high-pass designs by F1 and F2 and their band designs by F1 to
// F4; the tabled designs by F1, and their band designs by F1 and F2.  Other
// designs by none.
int edgesOf(const DesignTag& tag) {
    const auto kind = tag.responseKind();
    if (!kind) return 0;
    const bool band = *kind == rkBandPass || *kind == rkBandReject;
    switch (tag.family) {
    case DesignFamily::Butterworth:
    case DesignFamily::Chebyshev:
    case DesignFamily::Elliptic: return band ? 4 : 2;
    case DesignFamily::Tabled: return band ? 2 : 1;
    default: return 0;
    }
}

// A coupled-resonator or crystal-ladder design, specified by its centre.
// Its coupling and matching formulas turn negative (a capacitor below 0)
// where the band or the terminations ask more than the resonators can give;
// such a ladder is kept and drawn all the same, its negative value in red,
// so that the user sees what to change.
bool resonatorDesign(const DesignTag& tag) {
    return tag.kind == DesignKind::CoupledResonator || tag.kind == DesignKind::CrystalLadder ||
           tag.kind == DesignKind::Sideband;
}

std::optional<std::string> dipoleOutside(const DipoleRecord& d, int position, bool nano) {
    const std::string at = " " + plainNumberText(position);
    for (double v : numbersOf(d))
        if (!std::isfinite(v)) return refusal("a value of dipole" + at, v, "", nano);
    auto part = [&](const char* name, double v, ValueRange range,
                    const char* unit) -> std::optional<std::string> {
        if (range.holds(std::fabs(v))) return std::nullopt;
        return refusal(name + at, v, unit, nano);
    };
    auto coil = [&](const char* name, double l, const char* qName,
                    double q) -> std::optional<std::string> {
        if (auto f = part(name, l, kReactanceRange, " H")) return f;
        if (q > 0 && !kInductorQRange.holds(q)) return refusal(qName + at, q, "", nano);
        return std::nullopt;
    };
    for (PartLine line : partLinesOf(d.dipoleTypeCode)) {
        std::optional<std::string> fault;
        switch (line) {
        case PartLine::R: fault = part("R", d.dipoleR, kResistorRange, " ohm"); break;
        case PartLine::C: fault = part("C", d.dipoleC, kReactanceRange, " F"); break;
        case PartLine::Ca: fault = part("Ca", d.dipoleCa, kReactanceRange, " F"); break;
        case PartLine::L: fault = coil("L", d.dipoleL, "Qu of L", d.dipoleQ); break;
        case PartLine::La: fault = coil("La", d.dipoleLa, "Qu of La", d.dipoleQa); break;
        case PartLine::Crystal: break;
        }
        if (fault) return fault;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> designOutsideLimits(const CircuitModel& m, int slot,
                                               const std::optional<TypedTerminations>& typed) {
    const FilterSpec& s = m.spec.at(static_cast<std::size_t>(slot));
    const bool nano = m.options.nanoUnits;
    const int n = m.count(slot);
    // A finite part below 0 whose magnitude lies in its range is kept: the
    // parts list shows it in red and the analyses refuse such a ladder.
    for (int p = 1; p <= n; ++p)
        if (auto fault = dipoleOutside(m.dipole(slot, p), p, nano)) return fault;
    // An LC ladder's source and load resistors are its terminations: like
    // every termination the program designs for, they lie in the range of
    // impedances, narrower than that of resistors.  An end the ladder moved
    // away from what was typed names the typed terminations it came from.
    auto termination = [&](const char* name, double r, double typedR) {
        const std::string why = typed && r != typedR
                                    ? ", which the ladder computed from the typed Zin = " +
                                          messageValueText(typed->zin, nano, " ohm") +
                                          " and Zout = " + messageValueText(typed->zout, nano, " ohm")
                                    : std::string();
        return refusal(name, r, " ohm", nano, why);
    };
    if (edgesOf(designTagOf(s)) > 0 && n >= 2) {
        const DipoleRecord& source = m.dipole(slot, 1);
        const DipoleRecord& load = m.dipole(slot, n);
        if (source.dipoleTypeCode == dtSeriesR && !kImpedanceRange.holds(source.dipoleR))
            return termination("Zin", source.dipoleR, typed ? typed->zin : 0);
        if (load.dipoleTypeCode == dtShuntR && !kImpedanceRange.holds(load.dipoleR))
            return termination("Zout", load.dipoleR, typed ? typed->zout : 0);
    }
    return specificationOutsideLimits(s, nano);
}

std::optional<std::string> specificationOutsideLimits(const FilterSpec& s, bool nano) {
    const DesignTag tag = designTagOf(s);
    const bool resonators = resonatorDesign(tag);
    const double order = s.filterOrder.toDouble();
    if (!std::isfinite(order)) return refusal("the order", order, "", nano);
    for (const auto& [name, v] : {std::pair{"Apass", s.passbandRipple.toDouble()},
                                  std::pair{"Astop", s.stopbandAttenuation.toDouble()}})
        if (!kAttenuationRange.holds(std::fabs(v))) return refusal(name, v, " db", nano);

    const int edges = edgesOf(tag);
    // The coupled-resonator and crystal-ladder designs are specified by their
    // centre and keep the impedance their ladder was built for.
    if (edges == 0 && !resonators) return std::nullopt;
    auto frequency = [&](const std::string& name, const Variant& w) -> std::optional<std::string> {
        const double hz = w.toDouble() / kTwoPi;
        if (kFrequencyRange.holds(hz)) return std::nullopt;
        return refusal(name, hz, " Hz", nano);
    };
    if (auto f = frequency("the design frequency", s.designFrequency)) return f;
    const Variant* edge[] = {&s.edge1, &s.edge2, &s.edge3, &s.edge4};
    for (int e = 0; e < edges; ++e)
        if (auto f = frequency("F" + plainNumberText(e + 1), *edge[e])) return f;
    const double z0 = s.designImpedance.toDouble();
    if (!kImpedanceRange.holds(z0)) return refusal("the design impedance", z0, " ohm", nano);
    return std::nullopt;
}

namespace {

// A refusal of the design check, said of an edit: the design stays as it
// was before the edit.
std::optional<std::string> saidOfAnEdit(std::optional<std::string> fault) {
    static const std::string design = "The design was not kept: ";
    if (fault && fault->rfind(design, 0) == 0) fault->replace(0, design.size(), "The edit was not made: ");
    return fault;
}

}  // namespace

std::optional<std::string> editedDipoleOutsideLimits(const DipoleRecord& d, int position, bool nanoUnits) {
    // By magnitude: an equivalent network may hold a part below 0.
    return saidOfAnEdit(dipoleOutside(d, position, nanoUnits));
}

std::optional<std::string> editedSpecificationOutsideLimits(const FilterSpec& s, bool nanoUnits) {
    return saidOfAnEdit(specificationOutsideLimits(s, nanoUnits));
}

}  // namespace filter
