// The ideal-element evaluator that the editing tests prove their
// equivalences with agrees with the program's own sweeps for every network
// a ladder can hold, to rounding: the minimum losses the program gives
// lossless parts do not show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/sweep.h"
#include "support/ladder.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::Complex;

// Source 50 ohm, the dipole under test in its arm with a placeholder beside
// it, load 120 ohm.
CircuitModel ladderWith(int code) {
    CircuitModel m;
    m.currentFilter = 0;
    m.lastFilterIndex = 0;
    m.spec[0].crystalCp = 3e-12;
    DipoleRecord d;
    d.dipoleTypeCode = static_cast<int16_t>(code);
    d.dipoleR = 120;
    d.dipoleL = 1e-6;
    d.dipoleC = 150e-12;
    d.dipoleLa = 2.2e-6;
    d.dipoleCa = 47e-12;
    d.dipoleK = 0.45;
    d.dipoleLs = 0.05;
    d.dipoleCs = 1e-14;
    d.dipoleCp = 4e-12;
    d.dipoleRs = 10;
    DipoleRecord source, load, placeholder;
    source.dipoleTypeCode = dtSeriesR;
    source.dipoleR = 50;
    load.dipoleTypeCode = dtShuntR;
    load.dipoleR = 120;
    const bool series = code < 30;
    placeholder.dipoleTypeCode = static_cast<int16_t>(series ? dtShuntOpen : dtSeriesShort);
    m.dipole(0, 1) = source;
    m.dipole(0, 2) = series ? placeholder : d;
    m.dipole(0, 3) = series ? d : placeholder;
    m.dipole(0, 4) = load;
    m.spec[0].dipoleCount = Variant::int16(4);
    return m;
}

class EveryNetwork : public ::testing::TestWithParam<int> {};

TEST_P(EveryNetwork, AgreesWithTheSweeps) {
    CircuitModel m = ladderWith(GetParam());
    testing::ScriptedMessageBox box;
    for (double hz : {5e6, 7.1e6, 9e6, 14e6}) {
        const double w = 2 * M_PI * hz;
        m.omega = w;
        sweepTransfer(m, box, 0);
        const AnalysisRegisters& a = m.analysis;
        const double gain = 4 * a.transfer * a.transfer * a.sourceR / a.shuntZ;
        sweepInput(m, box, 0);
        const Complex zin(m.analysis.accR, m.analysis.accX);
        ASSERT_TRUE(box.shown.empty()) << box.shown.front().text;
        EXPECT_NEAR(testing::transducerGain(m, 0, w) / gain, 1, 1e-6) << hz;
        EXPECT_LT(std::abs(testing::inputImpedance(m, 0, w) / zin - 1.0), 1e-6) << hz;
    }
}

std::vector<int> networks() {
    std::vector<int> codes;
    for (int c = 1; c <= kMaxDipoleType; ++c)
        if (isDipoleType(c) && c != dtSeriesShort && c != dtSeriesOpen && c != dtShuntOpen)
            codes.push_back(c);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(Evaluator, EveryNetwork, ::testing::ValuesIn(networks()),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "code" + std::to_string(i.param);
                         });

}  // namespace
}  // namespace filter
