// The third-order Butterworth low-pass the plot tests measure: 1 MHz,
// 50 ohm, C 3.1831 nF, L 15.915 uH, C 3.1831 nF, in slot 0.
#pragma once

#include "model/circuitmodel.h"
#include "model/dipoletype.h"

namespace filter::testing {

inline CircuitModel butterworth3() {
    CircuitModel m;
    const struct {
        int code;
        double r, l, c;
    } parts[] = {{dtSeriesR, 50, 0, 0},        {dtShuntC, 0, 0, 3.1831e-9},
                 {dtSeriesL, 0, 15.915e-6, 0}, {dtShuntC, 0, 0, 3.1831e-9},
                 {dtSeriesShort, 0, 0, 0},     {dtShuntR, 50, 0, 0}};
    int p = 0;
    for (const auto& part : parts) {
        DipoleRecord d;
        d.dipoleTypeCode = static_cast<int16_t>(part.code);
        d.dipoleR = part.r;
        d.dipoleL = part.l;
        d.dipoleC = part.c;
        m.dipole(0, ++p) = d;
    }
    m.spec[0].dipoleCount = p;
    m.lastFilterIndex = 0;
    m.currentFilter = 0;
    return m;
}

}  // namespace filter::testing
