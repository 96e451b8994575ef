// What the plot windows show of designed filters (the six gains, input and
// output impedance, return loss, phase and group delay), computed from the
// ladder sweeps, against the same ladders in ngspice and against closed
// forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "lcdesign/lcdesign.h"
#include "model/defaultspec.h"
#include "butterworth3.h"
#include "model/sweep.h"
#include "plots/axes.h"
#include "plots/plotwindows.h"
#include "support/scripted.h"
#include "support/spicenetlist.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;

// Runs a closed-form design of the given family with the spec strings as the single scripted
// prompt reply, and returns the designed model by value. setDefaultSpecification runs with
// currentFilter 0; the design then starts from currentFilter -1. The selectFunction hook always
// picks response 0 in the "Pi" configuration and returns true.
CircuitModel designed(ClosedFormFamily family, std::vector<std::optional<std::string>> spec) {
    CircuitModel m;
    m.currentFilter = 0;
    setDefaultSpecification(m);
    m.currentFilter = -1;
    ScriptedPrompt prompt;
    ScriptedMessageBox box;
    prompt.replies.push_back(ScriptedPrompt::enter(std::move(spec)));
    SynthesisState work;
    DesignContext ctx{m, work, prompt, box, nullptr, nullptr};
    LcDesignHooks hooks;
    hooks.selectFunction = [&m] {
        m.selectedResponse = 0;
        m.selectedConfiguration = "Pi";
        return true;
    };
    designClosedForm(family, ctx, hooks);
    return m;
}

// Checks all six gain kinds at five frequencies against ngspice to 1e-4 dB. Our side uses the
// sweep's transfer, sourceR and shuntZ; the simulator's side uses its load voltage magnitude with
// the first and last dipole resistances as terminations.
TEST(GainWindowsAgainstSimulator, ButterworthAndChebyshevLowPass) {
    testing::TempFolder folder;
    const CircuitModel designs[] = {
        designed(ClosedFormFamily::Butterworth, {}),
        designed(ClosedFormFamily::Chebyshev, {{}, {}, "0.5", "50", "", "50", "75"}),
    };
    const GainKind kinds[] = {GainKind::PowerEffective,   GainKind::PowerInsertion,
                              GainKind::VoltageEffective, GainKind::VoltageInsertion,
                              GainKind::CurrentEffective, GainKind::CurrentInsertion};
    // Each design is copied, since sweepTransfer writes the model's omega and analysis registers
    // and the array is const.
    for (CircuitModel m : designs) {
        ASSERT_EQ(m.lastFilterIndex, 0);
        // Index 0 stays default-constructed, so the ladder's indices match the dipole numbers 1 ..
        // count.
        std::vector<DipoleRecord> ladder(static_cast<std::size_t>(m.count(0)) + 1);
        for (int p = 1; p <= m.count(0); ++p) ladder[p] = m.dipole(0, p);
        for (double hz : {1e6, 9.5e6, 10e6, 12e6, 20e6}) {
            ScriptedMessageBox box;
            m.omega = kTwoPi * hz;
            // Evaluates slot 0 at m.omega and leaves the results in m.analysis, read on the next
            // line.
            sweepTransfer(m, box, 0);
            const auto& a = m.analysis;
            const auto spice = testing::simulate(ladder, 0, hz, folder.path());
            // The terminations are the resistances of the first and the last dipole.
            const double rs = m.dipole(0, 1).dipoleR, rl = m.dipole(0, m.count(0)).dipoleR;
            for (GainKind k : kinds) {
                const double ours = gainDb(k, a.transfer, a.sourceR, a.shuntZ);
                const double theirs = gainDb(k, std::abs(spice.loadVoltage), rs, rl);
                EXPECT_NEAR(ours, theirs, 1e-4)
                    << m.spec[0].designCode.toString() << " at " << hz << " Hz, kind "
                    << static_cast<int>(k);
            }
        }
    }
}

std::vector<DipoleRecord> ladderOf(const CircuitModel& m) {
    std::vector<DipoleRecord> ladder(static_cast<std::size_t>(m.count(0)) + 1);
    for (int p = 1; p <= m.count(0); ++p) ladder[p] = m.dipole(0, p);
    return ladder;
}

// The readout of a window at the frequency hz, through the model's sweeps.
struct Probe {
    CircuitModel& m;
    ScriptedMessageBox box;
    PlotShared shared;
    PlotDefaults remembered;
    LadderEvaluators eval = sweepEvaluators(m, box);
    PlotEnv env{m, shared, remembered, eval};
    PlotFields w;

    explicit Probe(CircuitModel& model) : m(model) {
        w.f1 = 1e3;
        w.f2 = 1e9;
        w.horzcent = 0;
        w.horzsize = 6000;
    }
    // A log scale: hz = 1e6 gives 6000 · ln(1e3) / ln(1e6) = 3000 twips, the middle.
    double xAt(double hz) const { return w.horzsize * std::log(hz / w.f1) / std::log(w.f2 / w.f1); }
    Readout at(WindowId id, double hz) {
        const auto r = plotWindowRow(id).kind->readout(w, env, xAt(hz));
        // An empty readout means the evaluation was aborted; the tests treat that as an error.
        if (!r) throw std::runtime_error("readout aborted");
        return *r;
    }
};

// Folds a difference into -180 .. 180, so 350 becomes -10 and the phase check ignores whole turns.
double wrapDegrees(double d) { return std::remainder(d, 360.0); }

TEST(ImpedancePhaseAndReturnLossAgainstSimulator, ButterworthAndChebyshevLowPass) {
    testing::TempFolder folder;
    const CircuitModel designs[] = {
        designed(ClosedFormFamily::Butterworth, {}),
        designed(ClosedFormFamily::Chebyshev, {{}, {}, "0.5", "50", "", "50", "75"}),
    };
    for (CircuitModel m : designs) {
        ASSERT_EQ(m.lastFilterIndex, 0);
        const auto ladder = ladderOf(m);
        // The reference resistance for return loss is the spec's nominal input impedance.
        const double r0 = m.spec[0].inputImpedance.toDouble();
        Probe probe(m);
        for (double hz : {2e6, 9.5e6, 11e6, 25e6}) {
            const std::string where = m.spec[0].designCode.toString() + " at " + std::to_string(hz);
            const Readout zin = probe.at(WindowId::PlotZin, hz);
            // The simulation runs at the frequency the readout reports, which the position maps
            // to, not at the requested hz.
            const auto spice = testing::simulate(ladder, 0, zin.hz, folder.path());
            EXPECT_NEAR(zin.value, std::abs(spice.inputZ), 1e-6 * std::abs(spice.inputZ)) << where;

            const Readout zout = probe.at(WindowId::PlotZout, hz);
            EXPECT_NEAR(zout.hz, zin.hz, 1e-9 * hz);
            EXPECT_NEAR(zout.value, std::abs(spice.outputZ), 1e-6 * std::abs(spice.outputZ))
                << where;

            const Readout rl = probe.at(WindowId::PlotRL, hz);
            const auto z = spice.inputZ;
            // For z = 100 ohm and r0 = 50 this gives 20 log10(150 / 50) = 9.54 dB.
            const double theirs = 20 * std::log10(std::abs(z + r0) / std::abs(z - r0));
            EXPECT_NEAR(rl.value, theirs, 1e-4) << where;

            const Readout phase = probe.at(WindowId::PlotPhase, hz);
            const double spicePhase = std::arg(spice.loadVoltage) * 180 / std::numbers::pi;
            EXPECT_NEAR(wrapDegrees(phase.value - spicePhase), 0, 1e-4) << where;
        }
    }
}

TEST(GroupDelayAgainstSimulator, QuotientsOfNeighbouringSweepPoints) {
    testing::TempFolder folder;
    CircuitModel m = designed(ClosedFormFamily::Chebyshev, {{}, {}, "0.5", "50", "", "50", "75"});
    const auto ladder = ladderOf(m);
    ScriptedMessageBox box;
    PlotShared shared;
    PlotDefaults remembered;
    const LadderEvaluators eval = sweepEvaluators(m, box);
    PlotEnv env{m, shared, remembered, eval};
    PlotFields w;
    w.f1 = 1e6;
    w.f2 = 30e6;
    w.horzsize = 7200;
    // 513 points from 1 to 30 MHz over 7200 twips; each point after the first is a quotient
    // against its left neighbour.
    const Curve curve = plotWindowRow(WindowId::PlotGD).kind->sweep(w, env, 0);
    ASSERT_EQ(curve.points.size(), 513u);
    // A few places from the passband into the stopband: each quotient
    // against ngspice's phase difference between the same two points.
    for (std::size_t i : {40u, 250u, 380u, 480u}) {
        const CurvePoint& a = curve.points[i - 1];
        const CurvePoint& b = curve.points[i];
        const double pa = std::arg(testing::simulate(ladder, 0, a.omega / kTwoPi, folder.path()).loadVoltage);
        const double pb = std::arg(testing::simulate(ladder, 0, b.omega / kTwoPi, folder.path()).loadVoltage);
        // Wrapped to -π .. π so that a turn of the simulator's phase between the two points does
        // not inflate the quotient.
        const double dphi = std::remainder(pb - pa, 2 * std::numbers::pi);
        const double theirs = std::fabs(dphi / (b.omega - a.omega));
        EXPECT_NEAR(b.value, theirs, 1e-6 * theirs) << "point " << i << " at " << b.omega / kTwoPi;
    }
}

// Every window's curve swept as plotSlot sweeps it (between begin and end:
// the slot compiled once) equals the curve swept point by point, and leaves
// the registers, the working frequency and the loop counter as that does.
TEST(CurvesOfTheCompiledLadder, EqualThePointByPointCurves) {
    // Each window row below copies this model twice, so neither sweep sees state left by the
    // other.
    const CircuitModel designedModel = designed(ClosedFormFamily::Chebyshev, {{}, {}, "0.5", "50", "", "50", "75"});
    // A plain ladder: the curves take the lean walks.
    ASSERT_TRUE(compileLadder(designedModel, 0).lean.usable);
    for (const PlotWindowRow& row : plotWindowRows()) {
        SCOPED_TRACE(windowName(row.id));
        CircuitModel bracketed = designedModel, pointwise = designedModel;
        ScriptedMessageBox boxA, boxB;
        PlotShared sharedA, sharedB;
        PlotDefaults rememberedA, rememberedB;
        const LadderEvaluators evalA = sweepEvaluators(bracketed, boxA);
        LadderEvaluators evalB = sweepEvaluators(pointwise, boxB);
        // Without begin and end the second sweep evaluates point by point, with no compiled slot.
        evalB.begin = nullptr;
        evalB.end = nullptr;
        PlotEnv envA{bracketed, sharedA, rememberedA, evalA}, envB{pointwise, sharedB, rememberedB, evalB};
        PlotFields wA, wB;
        wA.f1 = wB.f1 = 1e6;
        wA.f2 = wB.f2 = 30e6;
        wA.horzsize = wB.horzsize = 7200;
        // The CurveSweep lives only inside the lambda, so its begin and end bracket exactly this
        // one sweep.
        const Curve a = [&] {
            CurveSweep curve(evalA, 0);
            return row.kind->sweep(wA, envA, 0);
        }();
        const Curve b = row.kind->sweep(wB, envB, 0);
        ASSERT_EQ(a.points.size(), b.points.size());
        for (std::size_t i = 0; i < a.points.size(); ++i) {
            const double va = a.points[i].value, vb = b.points[i].value;
            // Values must match exactly or to 1e-9 relative, with a floor of 1 so that values near
            // zero compare absolutely.
            EXPECT_TRUE(va == vb || std::abs(va - vb) <= 1e-9 * std::max(1.0, std::abs(vb))) << "point " << i;
        }
        const AnalysisRegisters& ra = bracketed.analysis;
        const AnalysisRegisters& rb = pointwise.analysis;
        // Both routes must leave the same analysis registers, compared field by field through
        // member pointers.
        for (auto field : {&AnalysisRegisters::accR, &AnalysisRegisters::accX, &AnalysisRegisters::transfer,
                           &AnalysisRegisters::phase, &AnalysisRegisters::shuntZ, &AnalysisRegisters::accZ}) {
            EXPECT_NEAR(ra.*field, rb.*field, 1e-9 * std::max(1.0, std::abs(rb.*field)));
        }
        EXPECT_EQ(bracketed.omega.toDouble(), pointwise.omega.toDouble());
        EXPECT_EQ(bracketed.currentDipole, pointwise.currentDipole);
        // The compiled route must not have shown any message.
        EXPECT_TRUE(boxA.shown.empty());
    }
}

TEST(GroupDelayClosedForm, ThirdOrderButterworthLowPass) {
    // 1 MHz, 50 ohm: C 3.1831 nF, L 15.915 uH, C 3.1831 nF.  The normalized
    // delay of the third-order Butterworth is (2 + w^2 + 2 w^4) / (1 + w^6):
    // 2 / wc at low frequencies, 2.5 / wc at the cutoff.
    CircuitModel m = testing::butterworth3();
    const double wc = kTwoPi * 1e6;

    // The probe's range is narrowed to 1 kHz .. 10 MHz over 7200 twips, so point 1 sits near 1
    // kHz.
    Probe probe(m);
    probe.w.f1 = 1e3;
    probe.w.f2 = 10e6;
    probe.w.horzsize = 7200;
    const Curve curve = plotWindowRow(WindowId::PlotGD).kind->sweep(probe.w, probe.env, 0);
    EXPECT_NEAR(curve.points[1].value, 2 / wc, 2 / wc * 1e-3);  // 318.31 ns near 1 kHz
    EXPECT_NEAR(2 / wc, 318.31e-9, 0.01e-9);

    auto delay = [wc](double hz) {
        const double w = kTwoPi * hz / wc;
        // At the cutoff w = 1: (2 + 1 + 2) / (1 + 1) = 2.5, giving 2.5 / wc, about 397.89 ns.
        return (2 + w * w + 2 * std::pow(w, 4)) / (1 + std::pow(w, 6)) / wc;
    };
    EXPECT_NEAR(delay(1e6), 397.89e-9, 0.01e-9);
    // The readout is the quotient of two points one twip apart (here about
    // 1.3 kHz) and names the frequency of the right-hand one.
    const Readout r = probe.at(WindowId::PlotGD, 1e6);
    // The readout's frequency is within 2 kHz of 1 MHz, and the closed form is then taken at that
    // frequency.
    EXPECT_NEAR(r.hz, 1e6, 2e3);
    EXPECT_NEAR(r.value, delay(r.hz), delay(r.hz) * 1e-3);
    EXPECT_NEAR(r.value, 2.5 / wc, 2.5 / wc * 2e-3);
}

}  // namespace
}  // namespace filter
