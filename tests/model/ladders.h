// Small ladders and designs for the tests of the design file, the undo
// stack and the join commands.
#pragma once

#include <string>
#include <vector>

#include "model/circuitmodel.h"

namespace filter::testing {

struct Element {
    int code;
    double value;  // R, C or L by the code; 0 for the placeholders
};

// Fills `slot` with the dipoles given (position 1 first) and sets its count.
inline void setLadder(CircuitModel& m, int slot, const std::vector<Element>& elements) {
    int p = 0;
    for (const Element& e : elements) {
        DipoleRecord d;
        d.dipoleTypeCode = static_cast<int16_t>(e.code);
        switch (e.code % 30) {
        case 1: d.dipoleR = e.value; break;
        case 2: d.dipoleL = e.value; d.dipoleQ = 0; break;
        case 3: d.dipoleC = e.value; break;
        default: d.dipoleR = e.value; break;
        }
        m.dipole(slot, ++p) = d;
    }
    m.spec[static_cast<std::size_t>(slot)].dipoleCount = Variant::int16(p);
}

// A ladder's codes and main values, for comparing joins.
inline std::vector<Element> ladderOf(const CircuitModel& m, int slot) {
    std::vector<Element> out;
    for (int p = 1; p <= m.count(slot); ++p) {
        const DipoleRecord& d = m.dipole(slot, p);
        double v = 0;
        switch (d.dipoleTypeCode % 30) {
        case 2: v = d.dipoleL; break;
        case 3: v = d.dipoleC; break;
        default: v = d.dipoleR; break;
        }
        out.push_back({d.dipoleTypeCode, v});
    }
    return out;
}

inline bool operator==(const Element& a, const Element& b) {
    return a.code == b.code && a.value == b.value;
}

// Third-order 50-ohm Butterworth low-pass and high-pass ladders at 10 MHz.
inline std::vector<Element> lowPass3() {
    return {{1, 50}, {33, 318.31e-12}, {2, 1.5915e-6}, {33, 318.31e-12}, {6, 0}, {31, 50}};
}
inline std::vector<Element> highPass3() {
    return {{1, 50}, {38, 0}, {3, 795.8e-12}, {32, 397.9e-9}, {3, 795.8e-12}, {31, 50}};
}

}  // namespace filter::testing
