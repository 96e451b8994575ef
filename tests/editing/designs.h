// Designed ladders for the editing tests: Butterworth filters through the
// program's own synthesis, at 50 ohm and 10 MHz.
#pragma once

#include <cmath>
#include <complex>
#include <vector>

#include "model/sweep.h"
#include "support/scripted.h"
#include "synthesis/prototypes.h"
#include "synthesis/realize.h"
#include "synthesis/transforms.h"

namespace filter::testing {

constexpr double kDesignW0 = 2 * M_PI * 10e6;

// A Butterworth ladder of the kind and order in slot 0 of `m` (band designs
// 1 MHz wide), loaded as the one design.
inline void designButterworth(CircuitModel& m, ResponseKind kind, int order,
                              const char* configuration = "Pi") {
    m.currentFilter = 0;
    m.lastFilterIndex = 0;
    m.selectedConfiguration = configuration;
    FilterSpec& s = m.spec[0];
    s.filterOrder = order;
    s.passbandRipple = 3.0103;
    s.stopbandAttenuation = 40;
    s.inputImpedance = 50;
    s.outputImpedance = 50;
    s.designFrequency = kDesignW0;
    m.omega = 2;
    SynthesisState work;
    work.bandpassQ = 10;
    ScriptedMessageBox box;
    EXPECT_TRUE(butterworthproto(m, work, box));
    schematicrealize(m, work);
    transformLowPass(m, work, kind);
}

// What the program's sweeps give at w: the transducer gain 4 t^2 Rs / RL
// and the input impedance.
struct Response {
    double gain;
    std::complex<double> zin;
};
inline Response sweepResponse(CircuitModel& m, double w) {
    ScriptedMessageBox box;
    m.omega = w;
    sweepTransfer(m, box, 0);
    const AnalysisRegisters& a = m.analysis;
    Response r{4 * a.transfer * a.transfer * a.sourceR / a.shuntZ, {}};
    sweepInput(m, box, 0);
    r.zin = {m.analysis.accR, m.analysis.accX};
    EXPECT_TRUE(box.shown.empty());
    return r;
}

// Frequencies over three decades around w0, 31 of them.
inline std::vector<double> threeDecades(double w0) {
    std::vector<double> ws;
    for (int i = 0; i <= 30; ++i) ws.push_back(w0 * std::pow(10.0, -1.5 + 0.1 * i));
    return ws;
}

}  // namespace filter::testing
