// The dipole impedance routine and the sweeps: the error box and what each
// of its answers does, the registers left by the sweeps, and the input
// impedance through transformers and capacitive taps.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "model/circuitmodel.h"
#include "model/dipoleimpedance.h"
#include "model/dipoletype.h"
#include "model/sweep.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;

DipoleRecord rec(int code, double r = 0, double l = 0, double c = 0) {
    DipoleRecord d{};
    d.dipoleTypeCode = static_cast<int16_t>(code);
    d.dipoleR = r;
    d.dipoleL = l;
    d.dipoleC = c;
    return d;
}

// A model whose slot 0 holds the given positions 1..N.
CircuitModel ladder(const std::vector<DipoleRecord>& positions, double omega) {
    CircuitModel m;
    m.currentFilter = 0;
    for (std::size_t i = 0; i < positions.size(); ++i)
        m.dipole(0, static_cast<int>(i) + 1) = positions[i];
    m.spec[0].dipoleCount = Variant::int16(static_cast<int>(positions.size()));
    m.omega = omega;
    return m;
}

bool allFinite(const AnalysisRegisters& r) {
    for (double v : {r.zR, r.zX, r.yG, r.yB, r.magSquared, r.accR, r.accX, r.accG, r.accB,
                     r.accZ, r.sourceR, r.shuntZ, r.sumR, r.sumX, r.sumZ, r.transfer, r.phase,
                     r.turnsRatio})
        if (!std::isfinite(v)) return false;
    return true;
}

constexpr double kW = 2 * std::numbers::pi * 1e6;

// Source 50, shunt L, series C, shunt C at 4, series L, load 50.
std::vector<DipoleRecord> sixPositions(double shuntC = 3e-9, double seriesC = 2e-9) {
    return {rec(dtSeriesR, 50), rec(dtShuntL, 0, 10e-6), rec(dtSeriesC, 0, 0, seriesC),
            rec(dtShuntC, 0, 0, shuntC), rec(dtSeriesL, 0, 5e-6), rec(dtShuntR, 50)};
}

// --- the error box ---

TEST(AnalysisError, BoxNamesTheFailureThePositionAndTheFilter) {
    CircuitModel m = ladder(sixPositions(0.0), kW);
    ScriptedMessageBox box;
    box.answers = {Answer::Abort};
    sweepTransfer(m, box, 0);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "ANALYSIS ERROR");
    EXPECT_EQ(box.shown[0].buttons, Buttons::AbortRetryIgnore);
    EXPECT_EQ(box.shown[0].icon, BoxIcon::None);
    EXPECT_EQ(box.shown[0].text,
              "ERROR  1, Division by zero In DIPOLE  4 of FILTER  1\n"
              "Filter is probably unrealizable due to a component having a negative or zero "
              "value.\n"
              "Check the parts list for negative or zero or missing component values.");
}

// The box names Abort as its default button: the Enter key ends the
// analysis instead of trying the failed step again for ever.
TEST(AnalysisError, AbortIsTheDefaultButton) {
    CircuitModel m = ladder(sixPositions(0.0), kW);
    ScriptedMessageBox box;  // no answer queued: the default button is taken
    sweepTransfer(m, box, 0);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].defaultButton, std::optional<Answer>(Answer::Abort));
    EXPECT_TRUE(m.analysisAborted);
}

TEST(AnalysisError, AbortStopsTheTransferSweepAtThePair) {
    CircuitModel m = ladder(sixPositions(0.0), kW);
    ScriptedMessageBox box;
    box.answers = {Answer::Abort};
    sweepTransfer(m, box, 0);
    EXPECT_TRUE(m.analysisAborted);
    EXPECT_EQ(m.currentDipole, 3);  // the series position of the failing pair
    EXPECT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(allFinite(m.analysis));
}

TEST(AnalysisError, AbortStopsTheInputSweepAtThePair) {
    // The failing series capacitor at 3 belongs to the pair of shunt 4.
    CircuitModel m = ladder(sixPositions(3e-9, 0.0), kW);
    ScriptedMessageBox box;
    box.answers = {Answer::Abort};
    sweepInput(m, box, 0);
    EXPECT_TRUE(m.analysisAborted);
    EXPECT_EQ(m.currentDipole, 4);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].text.find("In DIPOLE  3 of FILTER  1"), std::string::npos);
}

TEST(AnalysisError, RetryAsksAgainAndIgnoreGoesOnWithTheNextStep) {
    // A series resistor of 0 ohm: its conductance 1/R fails; the sweeps only
    // read its impedance (0), so after Ignore the result is that of a short.
    std::vector<DipoleRecord> withZeroR = sixPositions();
    withZeroR[2] = rec(dtSeriesR, 0);
    std::vector<DipoleRecord> withShort = sixPositions();
    withShort[2] = rec(dtSeriesShort);

    CircuitModel m = ladder(withZeroR, kW);
    ScriptedMessageBox box;
    box.answers = {Answer::Retry, Answer::Ignore};
    sweepTransfer(m, box, 0);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].text, box.shown[1].text);
    EXPECT_NE(box.shown[0].text.find("In DIPOLE  3 "), std::string::npos);
    EXPECT_FALSE(m.analysisAborted);
    EXPECT_EQ(m.currentDipole, 7);
    EXPECT_TRUE(allFinite(m.analysis));

    CircuitModel ref = ladder(withShort, kW);
    ScriptedMessageBox none;
    sweepTransfer(ref, none, 0);
    EXPECT_TRUE(none.shown.empty());
    EXPECT_DOUBLE_EQ(m.analysis.transfer, ref.analysis.transfer);
    EXPECT_DOUBLE_EQ(m.analysis.phase, ref.analysis.phase);
    EXPECT_DOUBLE_EQ(m.analysis.accZ, ref.analysis.accZ);
}

TEST(AnalysisError, IgnoredFailuresNeverLeaveAnInfinityOrNaN) {
    // A shunt capacitor of 0 F fails in several steps; every one ignored.
    CircuitModel m = ladder(sixPositions(0.0), kW);
    ScriptedMessageBox box;
    for (int i = 0; i < 20; ++i) box.answers.push_back(Answer::Ignore);
    sweepTransfer(m, box, 0);
    EXPECT_FALSE(m.analysisAborted);
    EXPECT_GE(box.shown.size(), 1u);
    EXPECT_TRUE(allFinite(m.analysis));
    sweepInput(m, box, 0);
    EXPECT_TRUE(allFinite(m.analysis));
}

TEST(AnalysisError, IgnoreKeepsTheTargetOfTheFailedStep) {
    CircuitModel m = ladder({rec(dtSeriesR, 50), rec(dtShuntR, 0)}, kW);
    m.analysis.yG = 0.25;
    ScriptedMessageBox box;
    box.answers = {Answer::Ignore};
    dipoleImpedance(m, box, 2, 0);
    EXPECT_EQ(m.analysis.zR, 0.0);
    EXPECT_EQ(m.analysis.yG, 0.25);  // 1/R failed and was skipped
    EXPECT_EQ(m.analysis.yB, 0.0);   // the step after it still ran
}

TEST(AnalysisError, ZeroOverZeroIsAnUndefinedResult) {
    // A source resistor of 0 ohm leaves an accumulated impedance of exactly
    // 0 after the first series step: its admittance is 0/0.
    // (Its own conductance 1/R fails first, as a division by zero.)
    CircuitModel m = ladder({rec(dtSeriesR, 0), rec(dtShuntR, 50)}, kW);
    ScriptedMessageBox box;
    box.answers = {Answer::Ignore};  // then the empty script answers Abort
    sweepTransfer(m, box, 0);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].text.substr(0, 52), "ERROR  1, Division by zero In DIPOLE  1 of FILTER  1");
    EXPECT_EQ(box.shown[1].text.substr(0, 52), "ERROR  3, Undefined result In DIPOLE  1 of FILTER  1");
    EXPECT_TRUE(m.analysisAborted);
    EXPECT_EQ(m.currentDipole, 1);
}

TEST(AnalysisError, OverflowIsReported) {
    CircuitModel m = ladder({rec(dtSeriesR, 50), rec(dtShuntL, 0, 1e300)}, 1e10);
    ScriptedMessageBox box;
    dipoleImpedance(m, box, 2, 0);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text.substr(0, 45), "ERROR  2, Overflow In DIPOLE  2 of FILTER  1\n");
}

TEST(AnalysisError, PositionOrSlotOutOfRange) {
    CircuitModel m = ladder(sixPositions(), kW);
    m.analysis.zR = 7;
    m.analysis.turnsRatio = 3;
    ScriptedMessageBox box;
    box.answers = {Answer::Retry, Answer::Ignore, Answer::Abort};
    dipoleImpedance(m, box, 33, 0);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].text.substr(0, 55),
              "ERROR  4, Index out of range In DIPOLE  33 of FILTER  1");
    EXPECT_FALSE(m.analysisAborted);
    EXPECT_EQ(m.analysis.zR, 7.0);
    EXPECT_EQ(m.analysis.turnsRatio, 1.0);
    dipoleImpedance(m, box, 1, 8);
    ASSERT_EQ(box.shown.size(), 3u);
    EXPECT_NE(box.shown[2].text.find("In DIPOLE  1 of FILTER  9"), std::string::npos);
    EXPECT_TRUE(m.analysisAborted);
}

TEST(AnalysisError, ZeroFrequency) {
    // Resistors, placeholders and a lossless coil evaluate at w = 0; a
    // capacitor divides by w.
    for (int code : {dtSeriesR, dtShuntR, dtSeriesShort, dtSeriesOpen, dtShuntOpen, dtSeriesL,
                     dtShuntL}) {
        CircuitModel m = ladder({rec(code, 50, 1e-6), rec(dtShuntR, 50)}, 0.0);
        ScriptedMessageBox box;
        dipoleImpedance(m, box, 1, 0);
        EXPECT_TRUE(box.shown.empty()) << code;
    }
    for (int code : {dtShuntC, dtShuntLC, dtShuntTank, dtShuntCoupledTankTank, dtShuntStepUpTank}) {
        CircuitModel m = ladder({rec(code, 50, 1e-6, 1e-9), rec(dtShuntR, 50)}, 0.0);
        m.dipole(0, 1).dipoleK = 0.5;
        m.dipole(0, 1).dipoleLa = 1e-6;
        m.dipole(0, 1).dipoleCa = 1e-9;
        ScriptedMessageBox box;
        dipoleImpedance(m, box, 1, 0);
        EXPECT_FALSE(box.shown.empty()) << code;
        EXPECT_TRUE(m.analysisAborted) << code;
    }
}

TEST(DipoleImpedance, CodesWithoutANetworkLeaveTheRegisters) {
    for (int code : {0, 25, 26, 30, 63, 64, 74}) {
        CircuitModel m = ladder({rec(code, 50, 1e-6, 1e-9)}, kW);
        m.analysis.zR = 1;
        m.analysis.zX = 2;
        m.analysis.yG = 3;
        m.analysis.yB = 4;
        m.analysis.turnsRatio = 9;
        ScriptedMessageBox box;
        dipoleImpedance(m, box, 1, 0);
        EXPECT_EQ(m.analysis.zR, 1.0) << code;
        EXPECT_EQ(m.analysis.zX, 2.0) << code;
        EXPECT_EQ(m.analysis.yG, 3.0) << code;
        EXPECT_EQ(m.analysis.yB, 4.0) << code;
        EXPECT_EQ(m.analysis.turnsRatio, 1.0) << code;
        EXPECT_TRUE(box.shown.empty());
    }
}

TEST(DipoleImpedance, MinimumLossesOfLosslessParts) {
    ScriptedMessageBox box;
    // Series capacitor: the series floor.  Shunt capacitor: the capacitor
    // conductance across w C.
    CircuitModel m = ladder({rec(dtSeriesC, 0, 0, 1e-9), rec(dtShuntC, 0, 0, 1e-9)}, kW);
    dipoleImpedance(m, box, 1, 0);
    EXPECT_EQ(m.analysis.zR, kLosslessSeriesResistance);
    dipoleImpedance(m, box, 2, 0);
    EXPECT_EQ(m.analysis.yG, kLosslessCapacitorConductance);
    EXPECT_NEAR(m.analysis.yB, kW * 1e-9, 1e-15);
    // Its impedance is the inverse of that admittance.
    const std::complex<double> z =
        1.0 / std::complex<double>(kLosslessCapacitorConductance, kW * 1e-9);
    EXPECT_NEAR(m.analysis.zR, z.real(), 1e-12 * std::abs(z));
    EXPECT_NEAR(m.analysis.zX, z.imag(), 1e-12 * std::abs(z));
    // A coil with Q of 0 or below is lossless with the series floor; with
    // Q 100 it has w L / 100.
    for (double q : {0.0, -5.0}) {
        CircuitModel c = ladder({rec(dtSeriesL, 0, 1e-6)}, kW);
        c.dipole(0, 1).dipoleQ = q;
        dipoleImpedance(c, box, 1, 0);
        EXPECT_EQ(c.analysis.zR, kLosslessSeriesResistance);
    }
    CircuitModel c = ladder({rec(dtSeriesL, 0, 1e-6)}, kW);
    c.dipole(0, 1).dipoleQ = 100;
    dipoleImpedance(c, box, 1, 0);
    EXPECT_DOUBLE_EQ(c.analysis.zR, kW * 1e-6 / 100);
    EXPECT_TRUE(box.shown.empty());
}

TEST(DipoleImpedance, TankExactlyAtResonanceIsFloored) {
    // w = 1, L = 1, C = 1: w C - 1/(w L) is exactly 0.
    CircuitModel m = ladder({rec(dtShuntTank, 0, 1, 1)}, 1.0);
    ScriptedMessageBox box;
    dipoleImpedance(m, box, 1, 0);
    // The lossless coil's leak and the susceptance floor of 1e-18 S keep
    // the tank defined: at least as open as the open placeholder.
    EXPECT_EQ(m.analysis.yG, kLosslessTankConductance);
    EXPECT_EQ(m.analysis.yB, 1e-18);
    const std::complex<double> z = 1.0 / std::complex<double>(kLosslessTankConductance, 1e-18);
    EXPECT_NEAR(m.analysis.zR, z.real(), std::abs(z) * 1e-9);
    EXPECT_NEAR(m.analysis.zX, z.imag(), std::abs(z) * 1e-9);
    EXPECT_GE(std::abs(z), 1e12);
    EXPECT_TRUE(box.shown.empty());
}

TEST(Sweeps, ExactSeriesResonancesAndShortsInAShuntArmStayDefined) {
    // A shunt arm of zero reactance: a series L C exactly at resonance
    // (w = 1, L = 1, C = 1), a coil of 0 H, a crystal of motional resistance
    // 0 at its series resonance.  The series floor keeps each a short of
    // finite admittance: no error box, the transfer at its floor of 1e-12,
    // and an input impedance of the floor itself.
    DipoleRecord crystal = rec(dtShuntCrystal);
    crystal.dipoleLs = 1;
    crystal.dipoleCs = 1;
    crystal.dipoleCp = 1e-3;
    for (const DipoleRecord& arm : {rec(dtShuntLC, 0, 1, 1), rec(dtShuntL, 0, 0), crystal}) {
        CircuitModel m =
            ladder({rec(dtSeriesR, 50), arm, rec(dtSeriesR, 10), rec(dtShuntR, 50)}, 1.0);
        ScriptedMessageBox box;
        sweepTransfer(m, box, 0);
        EXPECT_TRUE(box.shown.empty()) << arm.dipoleTypeCode;
        EXPECT_FALSE(m.analysisAborted) << arm.dipoleTypeCode;
        EXPECT_EQ(m.analysis.transfer, 1e-12) << arm.dipoleTypeCode;
        EXPECT_TRUE(allFinite(m.analysis)) << arm.dipoleTypeCode;
        sweepInput(m, box, 0);
        EXPECT_TRUE(box.shown.empty()) << arm.dipoleTypeCode;
        EXPECT_TRUE(allFinite(m.analysis)) << arm.dipoleTypeCode;
        EXPECT_GT(m.analysis.accR, 0.0) << arm.dipoleTypeCode;
        EXPECT_NEAR(std::hypot(m.analysis.accR, m.analysis.accX), kLosslessSeriesResistance,
                    1e-6 * kLosslessSeriesResistance)
            << arm.dipoleTypeCode;
    }
}

// --- the sweeps ---

TEST(Sweeps, SourceAndLoadAlone) {
    CircuitModel m = ladder({rec(dtSeriesR, 50), rec(dtShuntR, 50)}, kW);
    ScriptedMessageBox box;
    sweepTransfer(m, box, 0);
    const AnalysisRegisters& r = m.analysis;
    EXPECT_DOUBLE_EQ(r.transfer, 0.5);
    EXPECT_EQ(r.phase, 0.0);
    EXPECT_EQ(r.sourceR, 50.0);
    EXPECT_EQ(r.shuntZ, 50.0);
    EXPECT_EQ(r.accZ, 50.0);
    EXPECT_DOUBLE_EQ(4 * r.transfer * r.transfer * r.sourceR / r.shuntZ, 1.0);
    EXPECT_EQ(m.currentDipole, 3);
    sweepInput(m, box, 0);
    EXPECT_DOUBLE_EQ(r.accR, 50.0);
    EXPECT_EQ(r.accX, 0.0);
    EXPECT_EQ(r.turnsRatio, 1.0);
    EXPECT_EQ(m.currentDipole, 0);
}

TEST(Sweeps, EmptySlot) {
    CircuitModel m = ladder({}, kW);
    m.analysis.sourceR = 5;
    ScriptedMessageBox box;
    sweepTransfer(m, box, 0);
    EXPECT_EQ(m.analysis.transfer, 1.0);
    EXPECT_EQ(m.analysis.phase, 0.0);
    EXPECT_EQ(m.analysis.accR, 0.0);
    EXPECT_EQ(m.analysis.sourceR, 5.0);
    sweepInput(m, box, 0);
    EXPECT_EQ(m.analysis.accR, 0.0);
    EXPECT_EQ(m.analysis.accG, 0.0);
    EXPECT_TRUE(box.shown.empty());
}

TEST(Sweeps, ShuntArmOfZeroOhmFloorsTheTransfer) {
    // A series short used as a shunt arm: 0 ohm with an admittance of 0.
    CircuitModel m = ladder({rec(dtSeriesR, 50), rec(dtSeriesShort), rec(dtSeriesR, 10),
                             rec(dtShuntR, 50)},
                            kW);
    ScriptedMessageBox box;
    sweepTransfer(m, box, 0);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(m.analysis.transfer, 1e-12);
}

// The input impedance through transformers: the ladder of a 1:2 step-up
// (K = 0.5) into 200 ohm is 50 ohm, wherever the transformer stands.
TEST(Sweeps, InputImpedanceThroughATransformerNeedsNoScaling) {
    DipoleRecord up = rec(dtShuntStepUp);
    up.dipoleK = 0.5;
    DipoleRecord down = rec(dtShuntStepDown);
    down.dipoleK = 0.5;
    struct Case {
        std::vector<DipoleRecord> positions;
    };
    const std::vector<Case> cases = {
        {{rec(dtSeriesR, 50), up, rec(dtSeriesShort), rec(dtShuntR, 200)}},
        {{rec(dtSeriesR, 50), rec(dtShuntOpen), rec(dtSeriesShort), up, rec(dtSeriesShort),
          rec(dtShuntR, 200)}},
        {{rec(dtSeriesR, 50), down, rec(dtSeriesShort), rec(dtShuntR, 12.5)}},
        {{rec(dtSeriesR, 50), rec(dtShuntOpen), rec(dtSeriesShort), down, rec(dtSeriesShort),
          rec(dtShuntR, 12.5)}},
    };
    for (const Case& c : cases) {
        CircuitModel m = ladder(c.positions, kW);
        ScriptedMessageBox box;
        sweepTransfer(m, box, 0);
        const AnalysisRegisters& r = m.analysis;
        EXPECT_EQ(r.sourceR, 50.0);
        EXPECT_NEAR(4 * r.transfer * r.transfer * r.sourceR / r.shuntZ, 1.0, 1e-9);
        sweepInput(m, box, 0);
        EXPECT_NEAR(r.accR, 50.0, 1e-6);
        EXPECT_NEAR(r.accX, 0.0, 1e-6);
        EXPECT_EQ(r.turnsRatio, 1.0);
        EXPECT_TRUE(box.shown.empty());
    }
}

TEST(Sweeps, TransformerScalesTheSourceSideInTheTransferSweep) {
    DipoleRecord up = rec(dtShuntStepUp);
    up.dipoleK = 0.5;
    CircuitModel m = ladder({rec(dtSeriesR, 50), up, rec(dtSeriesShort), rec(dtShuntR, 200)}, kW);
    ScriptedMessageBox box;
    // Position 1 by hand, then the transformer alone.
    sweepTransfer(m, box, 0);
    m.analysis.accR = 50;
    m.analysis.accX = 0;
    m.analysis.transfer = 1;
    dipoleImpedance(m, box, 2, 0);
    EXPECT_DOUBLE_EQ(m.analysis.accR, 200.0);
    EXPECT_DOUBLE_EQ(m.analysis.transfer, 2.0);
    EXPECT_DOUBLE_EQ(m.analysis.turnsRatio, 0.25);
}

TEST(Sweeps, InputImpedanceOfACapacitiveTap) {
    // Ca 200 pF from the input to ground, C 50 pF up to the top node, L 1 uH
    // from there to ground, 50 ohm load at the top node; 12 MHz.
    DipoleRecord tap = rec(dtShuntCapTapInput, 0, 1e-6, 50e-12);
    tap.dipoleCa = 200e-12;
    const double w = 2 * std::numbers::pi * 12e6;
    CircuitModel m =
        ladder({rec(dtSeriesR, 50), tap, rec(dtSeriesShort), rec(dtShuntR, 50)}, w);
    ScriptedMessageBox box;
    sweepInput(m, box, 0);
    using Z = std::complex<double>;
    const Z j(0, 1);
    const Z coil = Z(1e-6, w * 1e-6);
    const Z top = 1.0 / (1.0 / coil + 1.0 / 50.0);
    const Z through = top + 1.0 / (j * w * 50e-12);
    const Z want = 1.0 / (1.0 / through + j * w * 200e-12);
    const Z got(m.analysis.accR, m.analysis.accX);
    EXPECT_LT(std::abs(got - want) / std::abs(want), 1e-9) << got << " vs " << want;
    EXPECT_TRUE(box.shown.empty());
}

TEST(Sweeps, SourceResistanceSurvivesATwoPortAtPosition2) {
    for (int code : {dtShuntCapTapInput, dtShuntCapTapOutput, dtShuntCoupledTankTank,
                     dtShuntCoupledLaTank}) {
        DipoleRecord d = rec(code, 0, 1e-6, 1e-9);
        d.dipoleCa = 2e-9;
        d.dipoleLa = 2e-6;
        d.dipoleK = 0.3;
        CircuitModel m =
            ladder({rec(dtSeriesR, 75), d, rec(dtSeriesShort), rec(dtShuntR, 50)}, kW);
        ScriptedMessageBox box;
        sweepTransfer(m, box, 0);
        EXPECT_EQ(m.analysis.sourceR, 75.0) << code;
        m.analysis.sourceR = 12;
        sweepInput(m, box, 0);
        EXPECT_EQ(m.analysis.sourceR, 12.0) << code;
        EXPECT_TRUE(box.shown.empty());
    }
}

}  // namespace
}  // namespace filter
