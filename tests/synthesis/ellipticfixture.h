// A small elliptic design bench: one specification, its prototype, and the
// normalized ladder analysed by a chain (ABCD) matrix evaluation.
#pragma once

#include <array>
#include <complex>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/circuitmodel.h"
#include "support/scripted.h"
#include "synthesis/elliptic.h"

namespace filter::testing {

struct EllipticSpec {
    double ap = 0.5, as = 50, ws = 1.5;
    int order = 0;
    double zin = 50, zout = 50;
    std::string configuration = "Pi";
    std::string termination = "Zin";  // the answer of the termination dialog
    int response = rkLowPass;
    // F1..F4 in rad/s; left at zero, F1 = 1 MHz and F2 = Ws MHz
    std::array<double, 4> edges{};
};

struct EllipticBench {
    CircuitModel model;
    EllipticState state;  // as the design command keeps it
    ScriptedMessageBox box;
    int terminationAsked = 0;
    std::vector<std::array<std::string, 4>> helpLines;
    bool cancelled = false;

    explicit EllipticBench(const EllipticSpec& s) {
        model.currentFilter = 0;
        model.lastFilterIndex = 0;
        FilterSpec& f = model.cur();
        f.passbandRipple = s.ap;
        f.stopbandAttenuation = s.as;
        f.filterOrder = Variant::int16(s.order);
        f.inputImpedance = s.zin;
        f.outputImpedance = s.zout;
        f.edge1 = kTwoPi * 1e6;
        f.edge2 = kTwoPi * 1e6 * s.ws;
        if (s.edges[0] > 0) {
            f.edge1 = s.edges[0];
            f.edge2 = s.edges[1];
            f.edge3 = s.edges[2];
            f.edge4 = s.edges[3];
        }
        model.omega = s.ws;
        model.selectedConfiguration = s.configuration;
        model.selectedResponse = s.response;
        const std::string answer = s.termination;
        EllipticDialogs dialogs{box,
                                [this, answer] {
                                    ++terminationAsked;
                                    return answer;
                                },
                                [this](const std::array<std::string, 4>& l) { helpLines.push_back(l); }};
        cancelled = ellipticproto(model, state, dialogs);
    }

    EllipticBench(const EllipticBench&) = delete;
    EllipticBench& operator=(const EllipticBench&) = delete;

    FilterSpec& spec() { return model.cur(); }
    int count() { return model.cur().dipoleCount.toInt(); }
    const DipoleRecord& at(int p) const { return model.dipole(0, p); }
};

// V(load) / V(source behind its resistor) of slot 0's normalized ladder at
// w rad/s, from the element values and type codes placed by the
// realizations.  The resistors (in ohms) are normalized by designImpedance
// like the reactances.
inline std::complex<double> ladderTransfer(const CircuitModel& model, int count, double w) {
    const double z0 = model.spec[0].designImpedance.toDouble();
    using C = std::complex<double>;
    const C s(0, w);
    C a = 1, b = 0, c = 0, d = 1;
    auto series = [&](C z) { b = a * z + b; d = c * z + d; };
    auto shunt = [&](C y) { a = a + b * y; c = c + d * y; };
    for (int p = 1; p < count; ++p) {
        const DipoleRecord& r = model.dipole(0, p);
        switch (r.dipoleTypeCode) {
        case dtSeriesR: series(r.dipoleR / z0); break;
        case dtSeriesL: series(s * r.dipoleL); break;
        case dtSeriesShort: break;
        case dtSeriesTank: series(s * r.dipoleL / (1.0 + s * s * r.dipoleL * r.dipoleC)); break;
        case dtShuntC: shunt(s * r.dipoleC); break;
        case dtShuntOpen: break;
        case dtShuntLC: shunt(1.0 / (s * r.dipoleL + 1.0 / (s * r.dipoleC))); break;
        default: throw std::runtime_error("unexpected dipole type");
        }
    }
    const double rl = model.dipole(0, count).dipoleR / z0;
    // Chain matrix from the source voltage to the load: V1 = A V2 + B I2.
    return 1.0 / (a + b / rl);
}

}  // namespace filter::testing
