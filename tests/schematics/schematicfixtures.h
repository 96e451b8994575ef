// Small ladders for the schematic tests: a Butterworth low-pass, a
// Chebyshev high-pass, an elliptic low-pass, a crystal ladder, an entered
// circuit and a 7th-order band-pass.  Element values follow from the
// published normalized prototypes scaled to 50 ohm.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "model/circuitmodel.h"

namespace filter::testing {

inline DipoleRecord& put(CircuitModel& m, int slot, int p, int code) {
    DipoleRecord& d = m.dipole(slot, p);
    d = DipoleRecord{};
    d.dipoleTypeCode = static_cast<int16_t>(code);
    return d;
}

inline void setCodes(CircuitModel& m, int slot, const std::vector<int>& codes) {
    for (std::size_t i = 0; i < codes.size(); ++i)
        put(m, slot, static_cast<int>(i) + 1, codes[i]);
    m.spec[slot].dipoleCount = Variant::int16(static_cast<int>(codes.size()));
}

constexpr double kW1MHz = kTwoPi * 1e6;

// Butterworth low-pass, 5th order, Pi, 1 MHz, 50 ohm:
// g = 0.618, 1.618, 2, 1.618, 0.618 (shunt C, series L, ...).
inline void butterworthLowPass(CircuitModel& m, int slot = 0) {
    const double w = kW1MHz, r = 50;
    const double g[] = {0.618, 1.618, 2.0, 1.618, 0.618};
    put(m, slot, 1, dtSeriesR).dipoleR = r;
    put(m, slot, 2, dtShuntC).dipoleC = g[0] / (w * r);
    put(m, slot, 3, dtSeriesL).dipoleL = g[1] * r / w;
    put(m, slot, 4, dtShuntC).dipoleC = g[2] / (w * r);
    put(m, slot, 5, dtSeriesL).dipoleL = g[3] * r / w;
    put(m, slot, 6, dtShuntC).dipoleC = g[4] / (w * r);
    put(m, slot, 7, dtSeriesShort);
    put(m, slot, 8, dtShuntR).dipoleR = r;
    FilterSpec& s = m.spec[slot];
    s.designCode = "BLP";
    s.designName = "Butterworth Low Pass";
    s.userTitle = "LP1";
    s.filterOrder = Variant::int16(5);
    s.passbandRipple = 3.01;
    s.stopbandAttenuation = 40.0;
    s.edge1 = w;
    s.edge2 = 3 * w;
    s.designImpedance = 50.0;
    s.dipoleCount = Variant::int16(8);
}

// Chebyshev high-pass, 3rd order, T, 0.5 dB, 1 MHz, 50 ohm:
// g = 1.5963, 1.0967, 1.5963 turned into series C, shunt L, series C.
inline void chebyshevHighPass(CircuitModel& m, int slot = 0) {
    const double w = kW1MHz, r = 50;
    setCodes(m, slot, {dtSeriesR, dtShuntOpen, dtSeriesC, dtShuntL, dtSeriesC, dtShuntR});
    m.dipole(slot, 1).dipoleR = r;
    m.dipole(slot, 3).dipoleC = 1 / (1.5963 * r * w);
    m.dipole(slot, 4).dipoleL = r / (1.0967 * w);
    m.dipole(slot, 4).dipoleQ = 200;
    m.dipole(slot, 5).dipoleC = 1 / (1.5963 * r * w);
    m.dipole(slot, 6).dipoleR = r;
    FilterSpec& s = m.spec[slot];
    s.designCode = "CHP";
    s.designName = "Chebyshev High Pass";
    s.userTitle = "HP";
    s.filterOrder = Variant::int16(3);
    s.passbandRipple = 0.5;
    s.stopbandAttenuation = 30.0;
    s.edge1 = 0.5 * w;
    s.edge2 = w;
    s.designImpedance = 50.0;
}

// Elliptic low-pass, 5th order, Pi: shunt C, series tank, shunt C, series
// tank, shunt C.  The tanks are tuned to the two stopband zeros 1.5 MHz and
// 2 MHz.
inline void ellipticLowPass(CircuitModel& m, int slot = 0) {
    setCodes(m, slot, {dtSeriesR, dtShuntC, dtSeriesTank, dtShuntC, dtSeriesTank, dtShuntC,
                       dtSeriesShort, dtShuntR});
    auto tuned = [](double f, double l) { return 1 / (std::pow(kTwoPi * f, 2) * l); };
    m.dipole(slot, 1).dipoleR = 50;
    m.dipole(slot, 2).dipoleC = 2.7e-9;
    m.dipole(slot, 3).dipoleL = 10e-6;
    m.dipole(slot, 3).dipoleC = tuned(1.5e6, 10e-6);
    m.dipole(slot, 4).dipoleC = 4.7e-9;
    m.dipole(slot, 5).dipoleL = 8.2e-6;
    m.dipole(slot, 5).dipoleC = tuned(2e6, 8.2e-6);
    m.dipole(slot, 6).dipoleC = 2.2e-9;
    m.dipole(slot, 8).dipoleR = 50;
    FilterSpec& s = m.spec[slot];
    s.designCode = "ELP";
    s.designName = "Elliptic Low Pass";
    s.userTitle = "EL";
    s.filterOrder = Variant::int16(5);
    s.passbandRipple = 0.1;
    s.stopbandAttenuation = 0.0;
    s.edge1 = kW1MHz;
    s.edge2 = 1.4 * kW1MHz;
    s.designImpedance = 50.0;
}

// Butterworth crystal ladder with two crystals of 10 MHz and shunt
// capacitors.
inline void crystalLadder(CircuitModel& m, int slot = 0) {
    setCodes(m, slot, {dtSeriesR, dtShuntC, dtSeriesCrystal, dtShuntC, dtSeriesCrystal, dtShuntC,
                       dtSeriesShort, dtShuntR});
    m.dipole(slot, 1).dipoleR = 200;
    m.dipole(slot, 2).dipoleC = 100e-12;
    m.dipole(slot, 4).dipoleC = 220e-12;
    m.dipole(slot, 6).dipoleC = 100e-12;
    m.dipole(slot, 8).dipoleR = 200;
    for (int p : {3, 5}) {
        DipoleRecord& d = m.dipole(slot, p);
        d.dipoleLs = 0.0159;
        d.dipoleCs = 15.9e-15;
        d.dipoleCp = 4e-12;
        d.dipoleRs = 10;
        d.dipoleQx = 100000;
    }
    FilterSpec& s = m.spec[slot];
    s.designCode = "BCL";
    s.designName = "Butterworth Crystal Ladder";
    s.userTitle = "XL";
    s.filterOrder = Variant::int16(2);
    s.designBandwidth = kTwoPi * 2400;
    s.designImpedance = 200.0;
    s.crystalFs = 9.9985e6;
    s.crystalFp = 10.0185e6;
}

// 7th-order band-pass (Butterworth, Pi, 1 MHz centre, 100 kHz wide, 50
// ohm): shunt tanks at even positions, series L + C at odd positions, each
// resonator tuned to the centre.
inline void bandPass7(CircuitModel& m, int slot = 0) {
    const double r = 50, w0 = kW1MHz, dw = kTwoPi * 1e5;
    std::vector<int> codes = {dtSeriesR};
    for (int k = 1; k <= 7; ++k) codes.push_back(k % 2 ? dtShuntTank : dtSeriesLC);
    codes.push_back(dtSeriesShort);
    codes.push_back(dtShuntR);
    setCodes(m, slot, codes);
    m.dipole(slot, 1).dipoleR = r;
    m.dipole(slot, 10).dipoleR = r;
    for (int k = 1; k <= 7; ++k) {
        const double g = 2 * std::sin((2 * k - 1) * kPi / 14);
        DipoleRecord& d = m.dipole(slot, k + 1);
        if (k % 2) {  // shunt capacitor of the prototype
            d.dipoleC = g / (r * dw);
            d.dipoleL = r * dw / (g * w0 * w0);
        } else {  // series inductor of the prototype
            d.dipoleL = g * r / dw;
            d.dipoleC = dw / (g * r * w0 * w0);
        }
    }
    FilterSpec& s = m.spec[slot];
    s.designCode = "BBP";
    s.designName = "Butterworth Band Pass";
    s.userTitle = "BP7";
    s.filterOrder = Variant::int16(7);
    s.passbandRipple = 3.01;
    s.stopbandAttenuation = 60.0;
    s.designFrequency = w0;
    s.edge1 = kTwoPi * 0.8e6;
    s.edge2 = kTwoPi * 0.95e6;
    s.edge3 = kTwoPi * 1.05e6;
    s.edge4 = kTwoPi * 1.25e6;
    s.designImpedance = 50.0;
}

}  // namespace filter::testing

namespace filter::testing {

// A circuit entered by hand: a 75 ohm source, a shunt tank with a coil on a
// toroid, a series capacitor, coupled coils, a series short and the load.
inline void enteredDesign(CircuitModel& m, int slot = 0) {
    setCodes(m, slot, {dtSeriesR, dtShuntTank, dtSeriesC, dtShuntCoupledTankTank, dtSeriesShort, dtShuntR});
    m.dipole(slot, 1).dipoleR = 75;
    DipoleRecord& tank = m.dipole(slot, 2);
    tank.dipoleL = 2.533e-6;
    tank.dipoleQ = 150;
    tank.dipoleC = 1e-9;
    tank.coilForm = "T50-6";
    tank.coilTurns = 22.5;
    tank.coilAwg = 24;
    m.dipole(slot, 3).dipoleC = 22e-12;
    DipoleRecord& coupled = m.dipole(slot, 4);
    coupled.dipoleL = 2.533e-6;
    coupled.dipoleLa = 2.533e-6;
    coupled.dipoleC = 1e-9;
    coupled.dipoleCa = 1e-9;
    coupled.dipoleK = 0.05;
    m.dipole(slot, 6).dipoleR = 75;
    FilterSpec& s = m.spec[slot];
    s.designCode = "ENT";
    s.designName = "Entered Design";
    s.userTitle = "Bench";
}

}  // namespace filter::testing
