// An independent evaluation of a ladder held in a slot, from ideal
// elements: every position's network as a two-port (ABCD matrix), chained
// from the source resistor at position 1 to the load resistor at the last
// position.  Series positions are series impedances, shunt positions shunt
// admittances; the transformer, capacitive-tap and coupled-coil codes are
// the two-ports they draw (ideal transformers, the coupled pair by its
// impedance matrix).  Nothing carries the minimum losses of the program's
// own impedance routine: a coil with a Q above 0 has the series loss w L / Q,
// capacitors and the coils without Q are lossless.  So two ladders that are
// exact equivalents agree here to rounding.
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

// The impedance of a two-terminal network by its series code (the shunt
// codes use their series twin).  Throws for the two-port codes.
inline Complex networkImpedance(const DipoleRecord& d, double w) {
    const Complex zl = inductor(d.dipoleL, d.dipoleQ, w);
    const Complex zc = capacitor(d.dipoleC, w);
    const Complex zla = inductor(d.dipoleLa, d.dipoleQa, w);
    const Complex zca = capacitor(d.dipoleCa, w);
    const Complex crystal = parallel(Complex(d.dipoleRs, w * d.dipoleLs) + capacitor(d.dipoleCs, w),
                                     capacitor(d.dipoleCp, w));
    const Complex tapped = 1.0 / ((1.0 / zl + 1.0 / zc) / (d.dipoleK * d.dipoleK));
    switch (d.dipoleTypeCode) {
    case dtShuntTankSerR: return parallel(zl, zc) + d.dipoleR;
    case dtShuntTankSerTankASerR: return parallel(zl, zc) + parallel(zla, zca) + d.dipoleR;
    default: break;
    }
    switch (networkOf(d.dipoleTypeCode)) {
    case dtSeriesR: return d.dipoleR;
    case dtSeriesL: return zl;
    case dtSeriesC: return zc;
    case dtSeriesLC: return zl + zc;
    case dtSeriesTank: return parallel(zl, zc);
    case dtSeriesCrystal: return crystal;
    case dtSeriesLCParCa: return parallel(zl + zc, zca);
    case dtSeriesTankSerCa: return parallel(zl, zc) + zca;
    case dtSeriesTappedTank: return tapped;
    case dtSeriesTankSerLaParCa: return parallel(parallel(zl, zc) + zla, zca);
    case dtSeriesLCParTankA: return parallel(parallel(zl + zc, zla), zca);
    case dtSeriesTappedTankTwoC:
        return 1.0 / (1.0 / zc + (1.0 / zl + 1.0 / zca) / (d.dipoleK * d.dipoleK));
    case dtSeriesCrystalParC: return parallel(crystal, zc);
    case dtSeriesCrystalSerC: return crystal + zc;
    case dtSeriesLCParLaCa: return parallel(zl + zc, zla + zca);
    case dtSeriesTankSerTankA: return parallel(zl, zc) + parallel(zla, zca);
    case dtSeriesTankSerLaCa: return parallel(zl, zc) + zla + zca;
    case dtSeriesLCParLa: return parallel(zl + zc, zla);
    case dtSeriesTankSerLa: return parallel(zl, zc) + zla;
    case dtSeriesLCParLaSerCa: return parallel(zl + zc, zla) + zca;
    case dtSeriesLCParCaSerLa: return parallel(zl + zc, zca) + zla;
    case dtSeriesTankSerCaParLa: return parallel(parallel(zl, zc) + zca, zla);
    case dtSeriesCrystalParCSerCa: return parallel(crystal, zc) + zca;
    case dtSeriesLCParR: return parallel(zl + zc, d.dipoleR);
    case dtSeriesLCParLaCaParR: return parallel(parallel(zl + zc, zla + zca), d.dipoleR);
    default: break;
    }
    throw std::runtime_error("no two-terminal network: " + std::to_string(d.dipoleTypeCode));
}

struct Abcd {
    Complex a = 1, b = 0, c = 0, d = 1;
    Abcd operator*(const Abcd& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
};

inline Abcd seriesZ(Complex z) { return {1, z, 0, 1}; }
inline Abcd shuntY(Complex y) { return {1, 0, y, 1}; }
// An ideal transformer whose secondary voltage is `ratio` times the primary's.
inline Abcd transformer(double ratio) { return {1 / ratio, 0, 0, ratio}; }
// Two coupled coils with coupling k, each with its own loss, from the
// primary's terminals (l1) to the secondary's (l2), by their impedance matrix.
inline Abcd coupledCoils(double l1, double q1, double l2, double q2, double k, double w) {
    const Complex z11 = inductor(l1, q1, w), z22 = inductor(l2, q2, w);
    const Complex z12(0, w * k * std::sqrt(l1 * l2));
    return {z11 / z12, (z11 * z22 - z12 * z12) / z12, 1.0 / z12, z22 / z12};
}

// The two-port of the dipole at position p (odd positions series, even
// positions shunt), at w in rad/s.  `crystalCp` is the holder capacitance
// the tapped crystal (44) takes from the crystal set.
inline Abcd positionTwoPort(const DipoleRecord& d, int p, double w, double crystalCp = 0) {
    const double k = d.dipoleK, k2 = k * k;
    const Complex yl = 1.0 / inductor(d.dipoleL, d.dipoleQ, w);
    const Complex yc(0, w * d.dipoleC), yca(0, w * d.dipoleCa);
    // A tap at the fraction k of the turns: stepping up from the tap to the
    // top of the coil raises the voltage by 1 / k.
    const Abcd up = transformer(1 / k), down = transformer(k);
    switch (d.dipoleTypeCode) {
    case dtSeriesShort:
        if (p % 2 == 1) return {};
        break;
    case dtShuntOpen:
        if (p % 2 == 0) return {};
        break;
    case dtShuntStepUp: return up;
    case dtShuntStepDown: return down;
    case dtShuntStepUpTank: return up * shuntY(yl + yc);
    case dtShuntStepDownTank: return shuntY(yl + yc) * down;
    case dtShuntStepUpL: return up * shuntY(yl);
    case dtShuntStepDownL: return shuntY(yl) * down;
    case dtShuntStepUpTankTwoC: return shuntY(yc) * up * shuntY(yca + yl);
    case dtShuntStepDownTankTwoC: return shuntY(yca + yl) * down * shuntY(yc);
    case dtShuntCapTapInput:
        return shuntY(yca) * seriesZ(capacitor(d.dipoleC, w)) * shuntY(yl);
    case dtShuntCapTapOutput:
        return shuntY(yl) * seriesZ(capacitor(d.dipoleC, w)) * shuntY(yca);
    case dtShuntCoupledTankTank:
        return shuntY(yc) * coupledCoils(d.dipoleL, d.dipoleQ, d.dipoleLa, d.dipoleQa, k, w) *
               shuntY(yca);
    case dtShuntCoupledTankLaCa:
        return shuntY(yc) * coupledCoils(d.dipoleL, d.dipoleQ, d.dipoleLa, d.dipoleQa, k, w) *
               seriesZ(capacitor(d.dipoleCa, w));
    case dtShuntCoupledTankLa:
        return shuntY(yc) * coupledCoils(d.dipoleL, d.dipoleQ, d.dipoleLa, d.dipoleQa, k, w);
    case dtShuntCoupledLaCaTank:
        return seriesZ(capacitor(d.dipoleCa, w)) *
               coupledCoils(d.dipoleLa, d.dipoleQa, d.dipoleL, d.dipoleQ, k, w) * shuntY(yc);
    case dtShuntCoupledLaTank:
        return coupledCoils(d.dipoleLa, d.dipoleQa, d.dipoleL, d.dipoleQ, k, w) * shuntY(yc);
    case dtShuntTappedCrystal: {
        // R + L + C seen through the tap, across Ca, with the holder and La
        // also seen through the tap.
        const Complex branch = Complex(d.dipoleR, w * d.dipoleL) + capacitor(d.dipoleC, w);
        const Complex yla = 1.0 / inductor(d.dipoleLa, d.dipoleQa, w);
        return shuntY(k2 / branch + yca + k2 * (Complex(0, w * crystalCp) + yla));
    }
    default:
        if (p % 2 == 1) return seriesZ(networkImpedance(d, w));
        return shuntY(1.0 / networkImpedance(d, w));
    }
    throw std::runtime_error("code " + std::to_string(d.dipoleTypeCode) + " at position " +
                             std::to_string(p));
}

// The chain of positions first..last of a slot at w (rad/s).
inline Abcd chain(const CircuitModel& m, int slot, int first, int last, double w) {
    const double cp = m.spec[static_cast<std::size_t>(std::max(m.currentFilter, 0))].crystalCp.toDouble();
    Abcd t;
    for (int p = first; p <= last; ++p) t = t * positionTwoPort(m.dipole(slot, p), p, w, cp);
    return t;
}

// Transducer gain (load power over the source's available power) of the
// whole ladder, source resistor at position 1, load resistor at the last.
inline double transducerGain(const CircuitModel& m, int slot, double w) {
    const int n = m.count(slot);
    const double rs = m.dipole(slot, 1).dipoleR;
    const double rl = m.dipole(slot, n).dipoleR;
    const Abcd t = chain(m, slot, 1, n, w);  // load included: output open
    const double vRatio = std::abs(1.0 / t.a);
    return 4 * rs / rl * vRatio * vRatio;
}

// Transducer loss in dB.
inline double lossDb(const CircuitModel& m, int slot, double w) {
    return -10 * std::log10(transducerGain(m, slot, w));
}

// The impedance looking into position 2 with the load in place.
inline Complex inputImpedance(const CircuitModel& m, int slot, double w) {
    const Abcd t = chain(m, slot, 2, m.count(slot), w);
    return t.a / t.c;
}

}  // namespace filter::testing
