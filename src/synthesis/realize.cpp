/*
 * Builds the normalized low-pass ladder of the prototype values in s.gValues in the current slot.
 * clearPositions first resets every position. The source resistor then goes at position 1, and
 * g1..gN follow, shunt C at even and series L at odd positions. A shunt open at 2, or a series
 * short after the last element, keeps that parity when the ladder must start on a series element
 * or end on a shunt one. The load's position becomes dipoleCount, and designImpedance takes the
 * termination at the g1 end.
 */
#include "synthesis/realize.h"

namespace filter {

void clearPositions(CircuitModel& model, int slot, int first) {
    for (int p = first; p <= kMaxPositions; ++p) {
        DipoleRecord& d = model.dipole(slot, p);
        // A default record with the five crystal values copied back, so every other field, the
        // type code included, returns to its default.
        DipoleRecord cleared;
        cleared.dipoleLs = d.dipoleLs;
        cleared.dipoleCs = d.dipoleCs;
        cleared.dipoleCp = d.dipoleCp;
        cleared.dipoleRs = d.dipoleRs;
        cleared.dipoleQx = d.dipoleQx;
        d = cleared;
    }
}

void schematicrealize(CircuitModel& model, SynthesisState& s) {
    const int slot = model.currentFilter;
    FilterSpec& spec = model.cur();
    const int n = spec.filterOrder.toInt();
    const double zin = spec.inputImpedance.toDouble();
    const double zout = spec.outputImpedance.toDouble();
    const bool odd = n % 2 != 0;
    // -1 marks an odd order, 0 an even one.
    s.oddOrder = odd ? -1 : 0;

    clearPositions(model, slot, 1);
    auto place = [&](int position, int code) -> DipoleRecord& {
        DipoleRecord& d = model.dipole(slot, position);
        d.dipoleTypeCode = static_cast<int16_t>(code);
        return d;
    };
    // Element k of the prototype at ladder position p: shunt positions hold
    // capacitors, series positions inductors.
    auto element = [&](int position, int k) {
        if (position % 2 == 0)
            place(position, dtShuntC).dipoleC = s.gValues[k];
        else
            place(position, dtSeriesL).dipoleL = s.gValues[k];
    };
    // g1..gN from position `first` on, or mirrored (gN first, g1 last).
    auto elements = [&](int first, bool mirrored) {
        for (int k = 1; k <= n; ++k) element(first + k - 1, mirrored ? n + 1 - k : k);
    };

    place(1, dtSeriesR).dipoleR = zin;
    int load = 0;
    double z0 = zin;
    if (model.selectedConfiguration == "Pi") {
        if (odd) {
            // z0 follows whichever end g1 lands on.
            const bool mirrored = zin > zout;
            z0 = mirrored ? zout : zin;
            elements(2, mirrored);
            place(n + 2, dtSeriesShort);
            load = n + 3;
        } else if (zin >= zout) {
            elements(2, false);
            load = n + 2;
        } else {
            z0 = zout;
            // Example, n = 4: the open at 2, then g4 as series L at 3 down to g1 as shunt C at 6,
            // a short at 7, and the load at 8.
            place(2, dtShuntOpen);
            elements(3, true);
            place(n + 3, dtSeriesShort);
            load = n + 4;
        }
    } else {
        if (odd) {
            const bool mirrored = zin < zout;
            z0 = mirrored ? zout : zin;
            place(2, dtShuntOpen);
            elements(3, mirrored);
            load = n + 3;
        } else if (zin <= zout) {
            place(2, dtShuntOpen);
            elements(3, false);
            place(n + 3, dtSeriesShort);
            load = n + 4;
        } else {
            z0 = zout;
            elements(2, true);
            load = n + 2;
        }
    }
    place(load, dtShuntR).dipoleR = zout;
    spec.dipoleCount = load;
    spec.designImpedance = z0;
}

}  // namespace filter
