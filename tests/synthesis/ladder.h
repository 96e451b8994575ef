// A small independent evaluation of a ladder held in a slot, for checking
// what the synthesis builds: each position's network as a complex impedance
// (series positions) or admittance (shunt positions), chained as ABCD
// matrices from the source resistor to the load resistor.  Inductors with a
// Q carry a series loss w L / Q.
#pragma once

#include <cmath>
#include <complex>
#include <stdexcept>
#include <string>

#include "model/circuitmodel.h"

namespace filter::testing {

using Complex = std::complex<double>;

inline Complex inductor(double l, double q, double w) {
    return Complex(q > 0 ? w * l / q : 0, w * l);
}
inline Complex capacitor(double c, double w) { return Complex(0, -1 / (w * c)); }
inline Complex parallel(Complex a, Complex b) { return a * b / (a + b); }

// The impedance of the network of one position (series form of its code).
inline Complex networkImpedance(const DipoleRecord& d, double w) {
    const Complex zl = inductor(d.dipoleL, d.dipoleQ, w);
    const Complex zc = capacitor(d.dipoleC, w);
    const Complex zla = inductor(d.dipoleLa, d.dipoleQa, w);
    const Complex zca = capacitor(d.dipoleCa, w);
    switch (networkOf(d.dipoleTypeCode)) {
    case dtSeriesR: return d.dipoleR;
    case dtSeriesL: return zl;
    case dtSeriesC: return zc;
    case dtSeriesLC: return zl + zc;
    case dtSeriesTank: return parallel(zl, zc);
    case dtSeriesLCParTankA: return parallel(parallel(zl + zc, zla), zca);
    case dtSeriesLCParLaCa: return parallel(zl + zc, zla + zca);
    case dtSeriesTankSerTankA: return parallel(zl, zc) + parallel(zla, zca);
    case dtSeriesTankSerLaCa: return parallel(zl, zc) + zla + zca;
    default: break;
    }
    throw std::runtime_error("network not modelled: " + std::to_string(d.dipoleTypeCode));
}

struct Abcd {
    Complex a = 1, b = 0, c = 0, d = 1;
    Abcd operator*(const Abcd& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
};

// The chain of positions first..last of a slot at w (rad/s).
inline Abcd chain(const CircuitModel& m, int slot, int first, int last, double w) {
    Abcd t;
    for (int p = first; p <= last; ++p) {
        const DipoleRecord& d = m.dipole(slot, p);
        if (d.dipoleTypeCode == dtSeriesShort || d.dipoleTypeCode == dtShuntOpen) continue;
        if (p % 2 == 1)
            t = t * Abcd{1, networkImpedance(d, w), 0, 1};
        else
            t = t * Abcd{1, 0, 1.0 / networkImpedance(d, w), 1};
    }
    return t;
}

// Transducer loss in dB (available source power over load power) of the
// whole ladder, source resistor at position 1, load resistor at the last.
inline double lossDb(const CircuitModel& m, int slot, double w) {
    const int n = m.count(slot);
    const double rs = m.dipole(slot, 1).dipoleR;
    const double rl = m.dipole(slot, n).dipoleR;
    const Abcd t = chain(m, slot, 1, n, w);  // load included: output open
    const double vRatio = std::abs(1.0 / t.a);
    return -10 * std::log10(4 * rs / rl * vRatio * vRatio);
}

// The impedance looking into position 2 with the load in place.
inline Complex inputImpedance(const CircuitModel& m, int slot, double w) {
    const Abcd t = chain(m, slot, 2, m.count(slot), w);
    return t.a / t.c;
}

}  // namespace filter::testing
