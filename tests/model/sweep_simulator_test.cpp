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
#include "support/spicenetlist.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::SpiceResult;
using testing::TempFolder;

constexpr double kF0 = 1e6;                          // Hz
constexpr double kW0 = 2 * std::numbers::pi * kF0;   // rad/s
constexpr double kR0 = 50;
constexpr double kL0 = kR0 / kW0;  // 50 ohm reactance at f0
constexpr double kC0 = 1 / (kR0 * kW0);
constexpr double kCrystalCp = 3e-12;  // holder capacitance of the slot (code 44)

struct LadderCase {
    std::string name;
    std::vector<DipoleRecord> ladder;  // index 0 unused
    std::vector<double> hertz;
};

DipoleRecord rec(int code) {
    DipoleRecord d{};
    d.dipoleTypeCode = static_cast<int16_t>(code);
    return d;
}
DipoleRecord resistor(int code, double r) {
    DipoleRecord d = rec(code);
    d.dipoleR = r;
    return d;
}
DipoleRecord coil(int code, double l, double q = 0) {
    DipoleRecord d = rec(code);
    d.dipoleL = l;
    d.dipoleQ = q;
    return d;
}
DipoleRecord capacitor(int code, double c) {
    DipoleRecord d = rec(code);
    d.dipoleC = c;
    return d;
}

// Every field a network can read, with values that put the resonances of
// L-C (1.2 MHz), La-Ca (1.13 MHz) and the crystal (1 MHz) apart.
DipoleRecord element(int code, bool lossy) {
    DipoleRecord d = rec(code);
    d.dipoleR = 120;
    d.dipoleL = kL0;
    d.dipoleC = 0.7 * kC0;
    d.dipoleCa = 1.3 * kC0;
    d.dipoleLa = 0.6 * kL0;
    d.dipoleQ = lossy ? 80 : 0;
    d.dipoleQa = lossy ? 60 : 0;
    d.dipoleK = 0.45;
    d.dipoleLs = 0.05;
    d.dipoleCs = 1 / (kW0 * kW0 * d.dipoleLs);
    d.dipoleCp = 4e-12;
    d.dipoleRs = lossy ? 15 : 0;
    if (code == dtShuntTappedCrystal) d.dipoleR = lossy ? 20 : 0;
    return d;
}

bool isCrystalCode(int code) {
    return code == 7 || code == 37 || code == 15 || code == 45 || code == 16 || code == 46 ||
           code == 27;
}

std::vector<double> frequenciesFor(int code) {
    if (isCrystalCode(code)) return {kF0 - 150, kF0 + 20, kF0 + 2000};
    return {0.8e6, 1.0e6, 1.4e6};
}

std::string variant(bool lossy) { return lossy ? "lossy" : "lossless"; }

// Series code between two shunt arms.
LadderCase seriesCase(int code, bool lossy) {
    return {"series" + std::to_string(code) + "_" + variant(lossy),
            {rec(0), resistor(dtSeriesR, kR0), capacitor(dtShuntC, 0.9 * kC0), element(code, lossy),
             coil(dtShuntL, 1.2 * kL0, 40), coil(dtSeriesL, 0.5 * kL0), resistor(dtShuntR, kR0)},
            frequenciesFor(code)};
}

// Shunt code between two series arms, at position 4.
LadderCase shuntCase(int code, bool lossy) {
    return {"shunt" + std::to_string(code) + "_" + variant(lossy),
            {rec(0), resistor(dtSeriesR, kR0), rec(dtShuntOpen), coil(dtSeriesL, 0.8 * kL0, 30),
             element(code, lossy), capacitor(dtSeriesC, 1.5 * kC0), resistor(dtShuntR, kR0)},
            frequenciesFor(code)};
}

// A two-port code right after the source, at position 2.
LadderCase firstCase(int code, bool lossy) {
    return {"first" + std::to_string(code) + "_" + variant(lossy),
            {rec(0), resistor(dtSeriesR, kR0), element(code, lossy), coil(dtSeriesL, 0.8 * kL0),
             capacitor(dtShuntC, 0.9 * kC0), rec(dtSeriesShort), resistor(dtShuntR, 75)},
            frequenciesFor(code)};
}

bool isTwoPortCode(int code) {
    return (code >= 55 && code <= 62) || code == 65 || code == 66 || (code >= 69 && code <= 73);
}

std::vector<LadderCase> allCases() {
    std::vector<LadderCase> cases;
    for (int code = 1; code <= kMaxDipoleType; ++code) {
        if (!isDipoleType(code)) continue;
        for (bool lossy : {true, false}) {
            cases.push_back(isSeriesType(code) ? seriesCase(code, lossy) : shuntCase(code, lossy));
            if (isTwoPortCode(code)) cases.push_back(firstCase(code, lossy));
        }
    }
    // A step-up and a step-down transformer in one ladder, neither at
    // position 2, with tanks on both sides.
    {
        DipoleRecord up = element(dtShuntStepUpTank, true), down = element(dtShuntStepDownL, true);
        up.dipoleK = 0.5;
        down.dipoleK = 0.3;
        cases.push_back({"two_transformers",
                         {rec(0), resistor(dtSeriesR, kR0), capacitor(dtShuntC, kC0),
                          coil(dtSeriesL, kL0, 50), up, capacitor(dtSeriesC, 0.25 * kC0), down,
                          rec(dtSeriesShort), capacitor(dtShuntC, 2 * kC0), rec(dtSeriesShort),
                          resistor(dtShuntR, 30)},
                         {0.8e6, 1.0e6, 1.4e6}});
    }
    // Capacitive tap at the input: Ca 200 pF, C 50 pF, L 1 uH, 50/50 ohm.
    {
        DipoleRecord tap = rec(dtShuntCapTapInput);
        tap.dipoleCa = 200e-12;
        tap.dipoleC = 50e-12;
        tap.dipoleL = 1e-6;
        cases.push_back({"cap_tap_12MHz",
                         {rec(0), resistor(dtSeriesR, 50), tap, rec(dtSeriesShort),
                          resistor(dtShuntR, 50)},
                         {10e6, 12e6, 14e6}});
    }
    return cases;
}

struct ModelResult {
    double transfer, phase, accZ, sourceR, shuntZ;
    std::complex<double> outputLoaded, input;
    double turnsRatioAfterInput;
};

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

double angleDifference(double a, double b) {
    return std::remainder(a - b, 2 * std::numbers::pi);
}

void PrintTo(const LadderCase& c, std::ostream* os) { *os << c.name; }

class SimulatorCheck : public ::testing::TestWithParam<LadderCase> {};

TEST_P(SimulatorCheck, AgreesWithNgspice) {
    const LadderCase& c = GetParam();
    TempFolder folder;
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
        const std::complex<double> parallel = s.outputZ * load / (s.outputZ + load);
        EXPECT_LT(relative(m.outputLoaded, parallel), tol) << m.outputLoaded << " vs " << parallel;
        EXPECT_LT(relative(m.input, s.inputZ), tol) << m.input << " vs " << s.inputZ;
        EXPECT_EQ(m.turnsRatioAfterInput, 1.0);
        EXPECT_EQ(m.sourceR, c.ladder[1].dipoleR);
        EXPECT_NEAR(m.shuntZ, load, 1e-9 * load);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCode, SimulatorCheck, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<LadderCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace filter
