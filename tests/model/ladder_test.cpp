// The ladder evaluator and the sweeps' unchecked walks against the sweeps'
// step-by-step walks: the same registers within 1e-9 (relative; the
// transfer wherever it is above -200 dB, the phase in radians), the same
// error boxes in the same order where a step fails.
#include "model/ladder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <string>
#include <vector>

#include "model/sweep.h"
#include "simulatorladders.h"
#include "support/ladder.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::LadderCase;
using testing::ScriptedMessageBox;

CircuitModel modelOf(const std::vector<DipoleRecord>& ladder) {  // index 0 unused
    CircuitModel m;
    m.currentFilter = 0;
    m.spec[0].crystalCp = testing::kCrystalCp;
    const int n = static_cast<int>(ladder.size()) - 1;
    for (int p = 1; p <= n; ++p) m.dipole(0, p) = ladder[static_cast<std::size_t>(p)];
    m.spec[0].dipoleCount = Variant::int16(n);
    return m;
}

// Registers that differ in more than their last bits.
std::string differences(const AnalysisRegisters& got, const AnalysisRegisters& want) {
    std::string out;
    auto near = [](double a, double b, double scale) {
        return std::abs(a - b) <= 1e-9 * scale || (a == b);
    };
    auto pair = [&](const char* name, double a, double b, double c, double d) {
        const double scale = std::hypot(c, d);
        if (!near(a, c, scale) || !near(b, d, scale))
            out += std::string(name) + " " + std::to_string(a) + "," + std::to_string(b) + " vs " +
                   std::to_string(c) + "," + std::to_string(d) + "; ";
    };
    auto one = [&](const char* name, double a, double b) { pair(name, a, 0, b, 0); };
    pair("acc R/X", got.accR, got.accX, want.accR, want.accX);
    pair("acc G/B", got.accG, got.accB, want.accG, want.accB);
    pair("z", got.zR, got.zX, want.zR, want.zX);
    pair("y", got.yG, got.yB, want.yG, want.yB);
    pair("sum", got.sumR, got.sumX, want.sumR, want.sumX);
    one("accZ", got.accZ, want.accZ);
    one("sourceR", got.sourceR, want.sourceR);
    one("shuntZ", got.shuntZ, want.shuntZ);
    one("sumZ", got.sumZ, want.sumZ);
    one("magSquared", got.magSquared, want.magSquared);
    one("turnsRatio", got.turnsRatio, want.turnsRatio);
    if (want.transfer > 1e-10) one("transfer", got.transfer, want.transfer);
    if (!(std::abs(got.phase - want.phase) <= 1e-9))
        out += "phase " + std::to_string(got.phase) + " vs " + std::to_string(want.phase) + "; ";
    return out;
}

// Both sweeps of slot 0 at `hertz`, unchecked first (as the program runs
// them) and step by step, compared; also the evaluator on the compiled slot.
void compareAt(const CircuitModel& start, double hertz) {
    SCOPED_TRACE("at " + std::to_string(hertz) + " Hz");
    CircuitModel fast = start, steps = start;
    fast.omega = steps.omega = 2 * std::numbers::pi * hertz;
    ScriptedMessageBox none;
    sweepTransfer(fast, none, 0);
    detail::sweepTransferStepByStep(steps, none, 0);
    EXPECT_EQ(differences(fast.analysis, steps.analysis), "") << "transfer sweep";
    EXPECT_EQ(fast.currentDipole, steps.currentDipole);
    const AnalysisRegisters forward = steps.analysis;
    sweepInput(fast, none, 0);
    detail::sweepInputStepByStep(steps, none, 0);
    EXPECT_EQ(differences(fast.analysis, steps.analysis), "") << "input sweep";
    EXPECT_EQ(fast.currentDipole, steps.currentDipole);
    EXPECT_TRUE(none.shown.empty());

    const LadderResponse r = evaluateLadder(compileLadder(start, 0), fast.omega.toDouble());
    ASSERT_TRUE(r.ok);
    if (forward.transfer > 1e-10) {
        EXPECT_NEAR(r.transfer, forward.transfer, 1e-9 * forward.transfer);
    }
    EXPECT_NEAR(r.phase, forward.phase, 1e-9);
    EXPECT_NEAR(r.outputZ, forward.accZ, 1e-9 * forward.accZ);
    EXPECT_EQ(r.sourceR, forward.sourceR);
    EXPECT_NEAR(r.loadZ, forward.shuntZ, 1e-9 * forward.shuntZ);
    const std::complex<double> in{steps.analysis.accR, steps.analysis.accX};
    EXPECT_LE(std::abs(r.inputZ - in), 1e-9 * std::abs(in));
}

// A curve swept as the plots sweep it (a LadderSweep: the slot compiled
// once) against the sweeps point by point: the same values at every point,
// and after settle() the same registers, working frequency and loop
// counter.  The points take the forward walk, the backward walk or both, in
// turn, so that either walk may come last.
void compareCurve(const CircuitModel& start, const std::vector<double>& hertz) {
    CircuitModel curve = start, points = start;
    ScriptedMessageBox a, b;
    LadderSweep sweep(curve, a, 0);
    for (std::size_t i = 0; i < hertz.size(); ++i) {
        SCOPED_TRACE("curve point at " + std::to_string(hertz[i]) + " Hz");
        const double w = 2 * std::numbers::pi * hertz[i];
        points.omega = w;
        if (i % 3 != 1) {
            LadderResponse r;
            ASSERT_TRUE(sweep.transfer(w, r));
            sweepTransfer(points, b, 0);
            const AnalysisRegisters& want = points.analysis;
            if (want.transfer > 1e-10) {
                EXPECT_NEAR(r.transfer, want.transfer, 1e-9 * want.transfer);
            }
            EXPECT_NEAR(r.phase, want.phase, 1e-9);
            EXPECT_NEAR(r.sourceR, want.sourceR, 1e-9 * want.sourceR);
            EXPECT_NEAR(r.loadZ, want.shuntZ, 1e-9 * want.shuntZ);
            EXPECT_NEAR(r.outputZ, want.accZ, 1e-9 * want.accZ);
        }
        if (i % 3 != 0) {
            std::complex<double> z;
            ASSERT_TRUE(sweep.input(w, z));
            sweepInput(points, b, 0);
            const std::complex<double> want{points.analysis.accR, points.analysis.accX};
            EXPECT_LE(std::abs(z - want), 1e-9 * std::abs(want));
        }
    }
    sweep.settle();
    EXPECT_EQ(differences(curve.analysis, points.analysis), "") << "registers after the curve";
    EXPECT_EQ(curve.omega.toDouble(), points.omega.toDouble());
    EXPECT_EQ(curve.currentDipole, points.currentDipole);
    EXPECT_TRUE(a.shown.empty());
    EXPECT_TRUE(b.shown.empty());
}

// Both endings: the full list and the list without its last point.
void compareCurves(const CircuitModel& start, std::vector<double> hertz) {
    compareCurve(start, hertz);
    hertz.pop_back();
    if (!hertz.empty()) compareCurve(start, hertz);
}

// The frequencies of a case and a sweep around them.
std::vector<double> sweepOf(const LadderCase& c) {
    std::vector<double> f = c.hertz;
    const double f0 = c.hertz[c.hertz.size() / 2];
    for (int i = 0; i <= 40; ++i) f.push_back(f0 * std::pow(10.0, -1 + i / 20.0));
    return f;
}

class EveryCode : public ::testing::TestWithParam<LadderCase> {};

TEST_P(EveryCode, UncheckedWalksEqualTheStepByStepWalks) {
    const CircuitModel m = modelOf(GetParam().ladder);
    for (double hz : sweepOf(GetParam())) compareAt(m, hz);
}

TEST_P(EveryCode, CurvesEqualThePointByPointSweeps) {
    compareCurves(modelOf(GetParam().ladder), sweepOf(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(SimulatorLadders, EveryCode, ::testing::ValuesIn(testing::allCases()),
                         [](const ::testing::TestParamInfo<LadderCase>& info) {
                             return info.param.name;
                         });

DipoleRecord rec(int code, double r = 0, double l = 0, double c = 0, double q = 0) {
    DipoleRecord d = testing::rec(code);
    d.dipoleR = r;
    d.dipoleL = l;
    d.dipoleC = c;
    d.dipoleQ = q;
    return d;
}

// A 10th-order band-pass at 10 MHz filling all 32 positions: shunt
// resonators as a shunt L, a short and a shunt C, series resonators as a
// series L, an open and a series C; its phase turns many times over.
std::vector<DipoleRecord> bandPass32(double q) {
    const double g[10] = {0.3129, 0.9080, 1.4142, 1.7820, 1.9754,
                          1.9754, 1.7820, 1.4142, 0.9080, 0.3129};
    const double r0 = 50, w0 = 2 * std::numbers::pi * 10e6, bw = 2 * std::numbers::pi * 1e6;
    std::vector<DipoleRecord> l{rec(0), rec(dtSeriesR, r0)};
    for (int i = 0; i < 10; ++i) {
        if (i % 2 == 0) {
            const double c = g[i] / (r0 * bw);
            l.push_back(rec(dtShuntL, 0, 1 / (w0 * w0 * c), 0, q));
            l.push_back(rec(dtSeriesShort));
            l.push_back(rec(dtShuntC, 0, 0, c));
        } else {
            const double ls = g[i] * r0 / bw;
            l.push_back(rec(dtSeriesL, 0, ls, 0, q));
            l.push_back(rec(dtShuntOpen));
            l.push_back(rec(dtSeriesC, 0, 0, 1 / (w0 * w0 * ls)));
        }
    }
    l.push_back(rec(dtShuntR, r0));
    return l;
}

TEST(UncheckedWalks, LongLaddersOverAWideSweep) {
    for (double q : {0.0, 200.0}) {
        SCOPED_TRACE(q);
        const CircuitModel m = modelOf(bandPass32(q));
        // Resistors, coils, capacitors, shorts and opens: the lean walks
        // take it.
        EXPECT_TRUE(compileLadder(m, 0).lean.usable);
        std::vector<double> hertz;
        for (int i = 0; i <= 512; i += 3) hertz.push_back(1e6 * std::pow(100.0, i / 512.0));
        for (double hz : hertz) compareAt(m, hz);
        compareCurves(m, hertz);
    }
}

// Ladders the plain walk does not take in one pass: arms that name no
// network, a two-port in a series position, an open load, a short across
// the line, a transformer at the load, odd and empty counts, values too
// large or too small for the plain formulas, frequencies outside their sizes.
TEST(UncheckedWalks, UnusualLadders) {
    const DipoleRecord src = rec(dtSeriesR, 50), load = rec(dtShuntR, 75);
    const DipoleRecord shuntC = rec(dtShuntC, 0, 0, 1e-9), seriesL = rec(dtSeriesL, 0, 2e-6, 0, 50);
    DipoleRecord stepUp = testing::element(dtShuntStepUpTank, true);
    stepUp.dipoleK = 0.5;
    DipoleRecord coupled = testing::element(dtShuntCoupledTankTank, false);
    struct Case {
        const char* name;
        std::vector<DipoleRecord> ladder;
    } cases[] = {
        {"no network in a series position", {rec(0), src, shuntC, rec(25), shuntC, seriesL, load}},
        {"no network in a shunt position", {rec(0), src, shuntC, seriesL, rec(63), seriesL, load}},
        {"two-port in a series position", {rec(0), src, shuntC, stepUp, shuntC, seriesL, load}},
        {"coupled coils in a series position", {rec(0), src, shuntC, coupled, shuntC, seriesL, load}},
        {"open load", {rec(0), src, shuntC, seriesL, rec(dtShuntOpen)}},
        {"short across the line", {rec(0), src, rec(dtSeriesShort), seriesL, shuntC, rec(dtSeriesShort), load}},
        {"transformer at the load", {rec(0), src, shuntC, seriesL, stepUp}},
        {"odd count", {rec(0), src, shuntC, seriesL, shuntC, seriesL}},
        {"source alone", {rec(0), src}},
        {"empty", {rec(0)}},
        {"huge capacitor", {rec(0), src, rec(dtShuntC, 0, 0, 1e40), seriesL, load}},
        {"tiny inductor", {rec(0), src, shuntC, rec(dtSeriesL, 0, 1e-40, 0, 50), load}},
        {"negative capacitor", {rec(0), src, rec(dtShuntC, 0, 0, -1e-9), seriesL, load}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircuitModel m = modelOf(c.ladder);
        for (double hz : {1e-40, 3e5, 1e6, 7e6, 1e40}) compareAt(m, hz);
        compareCurves(m, {3e5, 1e-40, 1e6, 7e6, 1e40, 2e6});
    }
}

// Where a step fails the sweeps ask as the step-by-step walk does: the same
// boxes in the same order, answered the same way, leaving the same
// registers; the evaluator reports the point as failed.
TEST(UncheckedWalks, FailuresAskAsTheStepByStepWalk) {
    const DipoleRecord src = rec(dtSeriesR, 50), load = rec(dtShuntR, 50);
    struct Case {
        const char* name;
        std::vector<DipoleRecord> ladder;
        double hertz;
    } cases[] = {
        {"shunt capacitor of 0", {rec(0), src, rec(dtShuntC), rec(dtSeriesL, 0, 1e-6), load}, 1e6},
        {"two failures", {rec(0), src, rec(dtShuntC), rec(dtSeriesC), rec(dtShuntL), rec(dtSeriesShort), load}, 1e6},
        {"source of 0 ohm", {rec(0), rec(dtSeriesR, 0), rec(dtShuntC, 0, 0, 1e-9), rec(dtSeriesL, 0, 1e-6), load}, 1e6},
        {"zero frequency", {rec(0), src, rec(dtShuntC, 0, 0, 1e-9), rec(dtSeriesL, 0, 1e-6), load}, 0},
        {"transformer of ratio 0", {rec(0), src, rec(dtShuntStepUp), rec(dtSeriesShort), load}, 1e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto answers : {std::deque<Answer>{Answer::Abort},
                             std::deque<Answer>{Answer::Retry, Answer::Ignore, Answer::Ignore,
                                                Answer::Ignore, Answer::Ignore, Answer::Ignore,
                                                Answer::Ignore, Answer::Ignore}}) {
            CircuitModel fast = modelOf(c.ladder), steps = modelOf(c.ladder);
            fast.omega = steps.omega = 2 * std::numbers::pi * c.hertz;
            ScriptedMessageBox a, b;
            a.answers = b.answers = answers;
            sweepTransfer(fast, a, 0);
            detail::sweepTransferStepByStep(steps, b, 0);
            sweepInput(fast, a, 0);
            detail::sweepInputStepByStep(steps, b, 0);
            ASSERT_FALSE(b.shown.empty());
            ASSERT_EQ(a.shown.size(), b.shown.size());
            for (std::size_t i = 0; i < a.shown.size(); ++i) EXPECT_EQ(a.shown[i].text, b.shown[i].text);
            EXPECT_EQ(fast.analysisAborted, steps.analysisAborted);
            EXPECT_EQ(fast.currentDipole, steps.currentDipole);
            EXPECT_EQ(differences(fast.analysis, steps.analysis), "");
        }
        EXPECT_FALSE(evaluateLadder(compileLadder(modelOf(c.ladder), 0), 2 * std::numbers::pi * c.hertz).ok);
    }
}

// Failing points among good ones in a curve: the same boxes in the same
// order as the sweeps point by point, the same values where the curve goes
// on, the curve stopping at the same point on Abort, and the same registers
// at the end.  A failing point starts from the registers the points before
// it left, which an Ignore carries on.
TEST(CurveSweeps, FailuresAskAsThePointByPointSweeps) {
    const DipoleRecord src = rec(dtSeriesR, 50), load = rec(dtShuntR, 50);
    struct Case {
        const char* name;
        std::vector<DipoleRecord> ladder;
        std::vector<double> hertz;
        bool lean;  // the good points are taken by the lean walks
    } cases[] = {
        {"zero frequency among others",
         {rec(0), src, rec(dtShuntC, 0, 0, 1e-9), rec(dtSeriesL, 0, 1e-6), rec(dtShuntL, 0, 2e-6, 0, 40),
          rec(dtSeriesShort), load},
         {1e6, 2e6, 0, 3e6, 0, 4e6},
         true},
        {"shunt capacitor of 0", {rec(0), src, rec(dtShuntC), rec(dtSeriesL, 0, 1e-6), load}, {1e6, 2e6, 3e6}, false},
        {"transformer of ratio 0", {rec(0), src, rec(dtShuntStepUp), rec(dtSeriesShort), load}, {1e6, 2e6}, false},
    };
    std::deque<Answer> ignoreAll(40, Answer::Ignore), retryFirst = ignoreAll;
    retryFirst.push_front(Answer::Retry);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compileLadder(modelOf(c.ladder), 0).lean.usable, c.lean);
        for (const auto& answers : {std::deque<Answer>{Answer::Abort}, ignoreAll, retryFirst,
                                    std::deque<Answer>{Answer::Ignore, Answer::Abort}}) {
            CircuitModel curve = modelOf(c.ladder), points = modelOf(c.ladder);
            ScriptedMessageBox a, b;
            a.answers = b.answers = answers;
            LadderSweep sweep(curve, a, 0);
            auto near = [](double x, double y) { return std::abs(x - y) <= 1e-9 * std::abs(y) || x == y; };
            for (std::size_t i = 0; i < c.hertz.size(); ++i) {
                SCOPED_TRACE("point " + std::to_string(i));
                const double w = 2 * std::numbers::pi * c.hertz[i];
                points.omega = w;
                LadderResponse r;
                const bool goesOn = sweep.transfer(w, r);
                sweepTransfer(points, b, 0);
                ASSERT_EQ(goesOn, !points.analysisAborted);
                if (!goesOn) break;
                EXPECT_TRUE(near(r.transfer, points.analysis.transfer));
                EXPECT_TRUE(near(r.phase, points.analysis.phase));
                std::complex<double> z;
                const bool inputGoesOn = sweep.input(w, z);
                sweepInput(points, b, 0);
                ASSERT_EQ(inputGoesOn, !points.analysisAborted);
                if (!inputGoesOn) break;
                EXPECT_TRUE(near(z.real(), points.analysis.accR) && near(z.imag(), points.analysis.accX));
            }
            sweep.settle();
            ASSERT_FALSE(b.shown.empty());
            ASSERT_EQ(a.shown.size(), b.shown.size());
            for (std::size_t i = 0; i < a.shown.size(); ++i) EXPECT_EQ(a.shown[i].text, b.shown[i].text);
            EXPECT_EQ(curve.analysisAborted, points.analysisAborted);
            EXPECT_EQ(curve.currentDipole, points.currentDipole);
            EXPECT_EQ(differences(curve.analysis, points.analysis), "");
        }
    }
}

TEST(Evaluator, TouchesNoRegisterOfTheModel) {
    CircuitModel m = modelOf(bandPass32(0));
    m.analysis.accR = 123;
    m.analysis.transfer = 0.5;
    m.currentDipole = 9;
    const CompiledLadder ladder = compileLadder(m, 0);
    m.dipole(0, 3).dipoleL *= 2;  // the compiled ladder keeps the values it copied
    const LadderResponse r = evaluateLadder(ladder, 2 * std::numbers::pi * 10e6);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(m.analysis.accR, 123);
    EXPECT_EQ(m.analysis.transfer, 0.5);
    EXPECT_EQ(m.currentDipole, 9);
    // In the pass band of the lossless band-pass nearly all power arrives.
    EXPECT_GT(r.powerGain(), 0.99);
    EXPECT_FALSE(evaluateLadder(compileLadder(m, 8), 1e6).ok);  // no slot 8
    m.spec[0].dipoleCount = 40;                                // more than a slot holds
    EXPECT_FALSE(evaluateLadder(compileLadder(m, 0), 1e6).ok);
}

// The walk without the sweeps' floor on the transfer: the loss the
// evaluator gives wherever the transfer is above that floor, for every
// two-terminal network in a series and a shunt place; none for a ladder
// with a two-port or a load in a series place.
TEST(UnflooredLoss, EqualsTheEvaluatorAboveTheFloor) {
    for (const LadderCase& c : testing::allCases()) {
        SCOPED_TRACE(c.name);
        const CompiledLadder ladder = compileLadder(modelOf(c.ladder), 0);
        bool twoPort = false;
        for (const DipoleRecord& d : c.ladder) twoPort |= d.dipoleTypeCode != 0 && isTwoPort(d.dipoleTypeCode);
        for (double hz : c.hertz) {
            const double w = 2 * std::numbers::pi * hz;
            const std::optional<double> loss = unflooredLoss(ladder, w);
            if (twoPort) {
                EXPECT_FALSE(loss);
                continue;
            }
            const LadderResponse r = evaluateLadder(ladder, w);
            ASSERT_TRUE(r.ok);
            ASSERT_TRUE(loss);
            if (r.transfer > 1e-10) {
                EXPECT_NEAR(*loss, -10 * std::log10(r.powerGain()), 1e-9) << hz;
            }
        }
    }
    const DipoleRecord src = rec(dtSeriesR, 50), shuntC = rec(dtShuntC, 0, 0, 1e-9),
                       seriesL = rec(dtSeriesL, 0, 2e-6, 0, 50);
    EXPECT_FALSE(unflooredLoss(compileLadder(modelOf({rec(0), src, shuntC, seriesL, shuntC, rec(dtSeriesR, 50)}), 0), 1e6));
    EXPECT_FALSE(unflooredLoss(compileLadder(modelOf({rec(0), src, shuntC, rec(25), rec(dtShuntR, 50)}), 0), 1e6));
}

// Far outside the band of the 10th-order band-pass the sweeps' transfer
// stops at 1e-12; the unfloored walk goes on, as the ideal ladder does.
TEST(UnflooredLoss, GoesBelowTheFloor) {
    for (double q : {0.0, 200.0}) {
        SCOPED_TRACE(q);
        const CircuitModel m = modelOf(bandPass32(q));
        const CompiledLadder ladder = compileLadder(m, 0);
        for (double hz : {0.5e6, 1e6, 2e6, 60e6, 200e6}) {
            SCOPED_TRACE(hz);
            const double w = 2 * std::numbers::pi * hz;
            const LadderResponse r = evaluateLadder(ladder, w);
            ASSERT_TRUE(r.ok);
            EXPECT_LE(r.transfer, 1.001e-12);
            const std::optional<double> loss = unflooredLoss(ladder, w);
            ASSERT_TRUE(loss);
            EXPECT_GT(*loss, 260);
            EXPECT_NEAR(*loss, testing::lossDb(m, 0, w), 1e-6 * *loss);
        }
    }
}

// A ladder compiled with its coils taken as lossless walks as the same
// ladder with no Q.
TEST(UnflooredLoss, DroppedCoilLossesWalkAsLosslessCoils) {
    const CircuitModel lossy = modelOf(bandPass32(30)), lossless = modelOf(bandPass32(0));
    const CompiledLadder dropped = compileLadder(lossy, 0, CoilLosses::Dropped);
    const CompiledLadder plain = compileLadder(lossless, 0);
    const CompiledLadder kept = compileLadder(lossy, 0);
    for (double hz : {9.5e6, 10e6, 10.4e6, 12e6}) {
        const double w = 2 * std::numbers::pi * hz;
        EXPECT_EQ(evaluateLadder(dropped, w).transfer, evaluateLadder(plain, w).transfer) << hz;
        EXPECT_EQ(unflooredLoss(dropped, w), unflooredLoss(plain, w)) << hz;
        EXPECT_GT(*unflooredLoss(kept, w), *unflooredLoss(plain, w) + 0.1) << hz;
    }
}

}  // namespace
}  // namespace filter
