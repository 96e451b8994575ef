// Every dipole code in a small ladder, analysed by the sweeps and by ngspice
// at several frequencies: transfer magnitude and phase, output impedance and
// input impedance must agree within 1e-6.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "model/circuitmodel.h"
#include "model/dipoletype.h"
#include "model/sweep.h"
#include "simulatorladders.h"
#include "support/spicenetlist.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::SpiceResult;
using testing::TempFolder;
using testing::LadderCase;
using testing::allCases;
using testing::kCrystalCp;

// Registers read from the model: outputLoaded is accR + j accX after the transfer sweep, and input
// is the same pair after the input sweep.
struct ModelResult {
    double transfer, phase, accZ, sourceR, shuntZ;
    std::complex<double> outputLoaded, input;
    double turnsRatioAfterInput;
};

// Loads positions 1 to n of the case (index 0 is unused) into slot 0 with the same crystal holder
// capacitance the netlist gets, then runs sweepTransfer and sweepInput in that order on one model,
// reading the registers after each sweep.
ModelResult analyse(const std::vector<DipoleRecord>& ladder, double hertz) {
    CircuitModel m;
    m.currentFilter = 0;
    m.spec[0].crystalCp = kCrystalCp;
    const int n = static_cast<int>(ladder.size()) - 1;
    for (int p = 1; p <= n; ++p) m.dipole(0, p) = ladder[static_cast<std::size_t>(p)];
    m.spec[0].dipoleCount = Variant::int16(n);
    m.omega = 2 * std::numbers::pi * hertz;
    ScriptedMessageBox box;
    ModelResult res{};
    sweepTransfer(m, box, 0);
    const AnalysisRegisters& a = m.analysis;
    res.transfer = a.transfer;
    res.phase = a.phase;
    res.accZ = a.accZ;
    res.sourceR = a.sourceR;
    res.shuntZ = a.shuntZ;
    res.outputLoaded = {a.accR, a.accX};
    // The transfer sweep leaves currentDipole one past the last position; the input sweep brings
    // it back to 0.
    EXPECT_EQ(m.currentDipole, n + 1);
    sweepInput(m, box, 0);
    res.input = {a.accR, a.accX};
    res.turnsRatioAfterInput = a.turnsRatio;
    EXPECT_EQ(m.currentDipole, 0);
    EXPECT_TRUE(box.shown.empty()) << box.shown.front().text;
    EXPECT_FALSE(m.analysisAborted);
    return res;
}

double relative(std::complex<double> got, std::complex<double> want) {
    return std::abs(got - want) / std::abs(want);
}

// Wraps the difference into plus or minus pi, so phases of pi - 0.1 and -pi + 0.1 differ by 0.2,
// not by 2 pi - 0.2.
double angleDifference(double a, double b) {
    return std::remainder(a - b, 2 * std::numbers::pi);
}

class SimulatorCheck : public ::testing::TestWithParam<LadderCase> {};

TEST_P(SimulatorCheck, AgreesWithNgspice) {
    const LadderCase& c = GetParam();
    TempFolder folder;
    // The load is the R of the ladder's last record.
    const double load = c.ladder.back().dipoleR;
    for (double hz : c.hertz) {
        SCOPED_TRACE("at " + std::to_string(hz) + " Hz\n" +
                     testing::writeNetlist(c.ladder, kCrystalCp, hz));
        const SpiceResult s = testing::simulate(c.ladder, kCrystalCp, hz, folder.path());
        const ModelResult m = analyse(c.ladder, hz);
        const double tol = 1e-6;
        EXPECT_LT(relative(m.transfer, std::abs(s.loadVoltage)), tol)
            << m.transfer << " vs " << std::abs(s.loadVoltage);
        EXPECT_LT(std::abs(angleDifference(m.phase, std::arg(s.loadVoltage))), tol)
            << m.phase << " vs " << std::arg(s.loadVoltage);
        EXPECT_LT(relative(m.accZ, std::abs(s.outputZ)), tol) << m.accZ << " vs " << s.outputZ;
        // The loaded output register is compared with the simulator's output impedance in parallel
        // with the load: an output impedance of 50 ohm with a 50 ohm load gives 25 ohm.
        const std::complex<double> parallel = s.outputZ * load / (s.outputZ + load);
        EXPECT_LT(relative(m.outputLoaded, parallel), tol) << m.outputLoaded << " vs " << parallel;
        EXPECT_LT(relative(m.input, s.inputZ), tol) << m.input << " vs " << s.inputZ;
        EXPECT_EQ(m.turnsRatioAfterInput, 1.0);
        EXPECT_EQ(m.sourceR, c.ladder[1].dipoleR);
        EXPECT_NEAR(m.shuntZ, load, 1e-9 * load);
    }
}

// Each test is named after its case, so case names must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryCode, SimulatorCheck, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<LadderCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace filter
