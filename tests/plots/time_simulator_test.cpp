// The four time responses of a third-order Butterworth low-pass (1 MHz,
// 50 ohm: 3.1831 nF, 15.915 uH, 3.1831 nF), computed through the program's
// ladder sweep, against ngspice's transient and AC runs of the same ladder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

#include "butterworth3.h"
#include "model/sweep.h"
#include "plots/plotwindows.h"
#include "plots/timeresponse.h"
#include "support/scripted.h"
#include "support/spicenetlist.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;

using testing::butterworth3;

// Slot 0 is left default and slots 1 to count(0) copy dipoles 1 to count(0) of circuit 0, so a
// ladder position keeps its dipole's number: five dipoles give a vector of six.
std::vector<DipoleRecord> ladderOf(const CircuitModel& m) {
    std::vector<DipoleRecord> ladder(static_cast<std::size_t>(m.count(0)) + 1);
    for (int p = 1; p <= m.count(0); ++p) ladder[static_cast<std::size_t>(p)] = m.dipole(0, p);
    return ladder;
}

// The displayed values of one response through the program's sweep.
std::vector<double> displayed(CircuitModel& m, TimeResponse kind, const TimeParams& p) {
    ScriptedMessageBox box;
    const LadderEvaluators eval = sweepEvaluators(m, box);
    // Reads circuit 0's transfer at omega and hands its magnitude and phase to the sampler; a
    // failed evaluation returns false, which makes sampleResponse stop and the EXPECT_TRUE below
    // fail.
    const TransferAt at = [&eval](double omega, double& magnitude, double& phase) {
        TransferSample s;
        if (!eval.transfer(0, omega, s)) return false;
        magnitude = s.transfer;
        phase = s.phase;
        return true;
    };
    ResponseSamples samples;
    EXPECT_TRUE(sampleResponse(kind, p, at, samples));
    // 512 columns give 513 values, k = 0 through 512, each a point of the window at kTime·k/512.
    const std::vector<double> columns = responseColumns(kind, p, samples, 512);
    std::vector<double> out;
    for (int k = 0; k <= 512; ++k) out.push_back(displayedValue(kind, columns, k));
    return out;
}

// ngspice's load voltage at t, linearly between its evenly spaced points.
double at(const std::vector<testing::TransientPoint>& run, double t) {
    // The points must start at 0, be evenly spaced and number at least two. i = floor(t/step) is
    // capped at size-2 so i+1 stays in range, and a t past the last point extrapolates from the
    // last pair: with a 1 ns step, t = 2.5 ns gives i = 2 and f = 0.5.
    const double step = run[1].seconds - run[0].seconds;
    const auto i = std::min(static_cast<std::size_t>(t / step), run.size() - 2);
    const double f = (t - run[i].seconds) / step;
    return run[i].loadVoltage + f * (run[i + 1].loadVoltage - run[i].loadVoltage);
}

// A 5 us window holds five periods of the 1 MHz cutoff.
constexpr double kTime = 5e-6;

TEST(TimeResponsesAgainstSimulator, ImpulseIsHalfThePeriodTimesTheImpulseResponse) {
    CircuitModel m = butterworth3();
    const std::vector<double> curve = displayed(m, TimeResponse::Impulse, {kTime});
    const auto peak = std::max_element(curve.begin(), curve.end());
    // Column 33 is t = 5e-6·33/512, about 0.32 us.
    EXPECT_NEAR(*peak, 3.1755, 5e-4);
    EXPECT_EQ(peak - curve.begin(), 33);

    // A 1 V, 1 ns pulse: its response is 1e-9 h(t - 0.5 ns).
    testing::TempFolder folder;
    const auto run = testing::simulateTransient(ladderOf(m), 0, "PULSE(0 1 0 1e-12 1e-12 1e-9 1)",
                                                0.5e-9, kTime, 1e6, folder.path());
    for (int k = 0; k <= 512; ++k) {
        const double t = kTime * k / 512;
        // Shifting by half the pulse width, dividing by the 1 ns width and multiplying by kTime/2
        // = 2.5e-6 puts ngspice's run on the displayed scale; the tolerance is half a percent of
        // the peak.
        const double theirs = kTime / 2 * at(run, t + 0.5e-9) / 1e-9;
        EXPECT_NEAR(curve[static_cast<std::size_t>(k)], theirs, 0.005 * *peak) << "column " << k;
    }
}

TEST(TimeResponsesAgainstSimulator, StepIsTwiceTheLoadVoltage) {
    CircuitModel m = butterworth3();
    const std::vector<double> curve = displayed(m, TimeResponse::Step, {kTime});
    const auto peak = std::max_element(curve.begin(), curve.end());
    EXPECT_NEAR(*peak, 1.0815, 5e-4);
    // Column 80 is about 0.78 us, the overshoot of 8.15 %; the last column has settled to within
    // 3e-5 of 1.
    EXPECT_EQ(peak - curve.begin(), 80);
    EXPECT_NEAR(curve.back(), 0.99997, 1e-4);

    testing::TempFolder folder;
    // A 1 s width and a 2 s period leave a single rising edge within the 5 us run, so the source
    // is a 1 V step.
    const auto run = testing::simulateTransient(ladderOf(m), 0, "PULSE(0 1 0 1e-12 1e-12 1 2)",
                                                1e-9, kTime, 1e6, folder.path());
    for (int k = 0; k <= 512; ++k) {
        const double t = kTime * k / 512;
        // The load settles near 0.5 V while the displayed step settles near 1, hence the factor 2.
        EXPECT_NEAR(curve[static_cast<std::size_t>(k)], 2 * at(run, t), 0.02) << "column " << k;
    }
}

TEST(TimeResponsesAgainstSimulator, PulseTrainAtHalfDutyCycle) {
    CircuitModel m = butterworth3();
    const std::vector<double> curve = displayed(m, TimeResponse::Pulse, {kTime, 0.5});
    // Ten periods settle the train; the last one is the periodic response.
    testing::TempFolder folder;
    const auto run = testing::simulateTransient(
        ladderOf(m), 0, "PULSE(0 1 0 1e-12 1e-12 2.5e-6 5e-6)", 1e-9, 10 * kTime, 1e6,
        folder.path());
    // t = 45 us starts the tenth period; subtracting its first value makes ngspice's period start
    // at 0.
    const double start = 9 * kTime;
    for (int k = 0; k <= 512; ++k) {
        const double t = kTime * k / 512;
        const double theirs = 2 * (at(run, start + t) - at(run, start));
        EXPECT_NEAR(curve[static_cast<std::size_t>(k)], theirs, 1e-3) << "column " << k;
    }
}

TEST(TimeResponsesAgainstSimulator, TonePulseFromTheAcTransferAboveTheTone) {
    CircuitModel m = butterworth3();
    const TimeParams p{50e-6, 0.25, kTwoPi * 0.5e6};
    const std::vector<double> curve = displayed(m, TimeResponse::TonePulse, p);

    // 1/50 us = 20 kHz; the 100 AC points run from one to 100 spacings above the 0.5 MHz tone, and
    // point i-1 is taken as the tone plus i spacings.
    const double spacing = 1 / p.Timeh;  // Hz
    const double toneHz = p.tone / kTwoPi;
    testing::TempFolder folder;
    const auto ac = testing::simulateSweep(ladderOf(m), 0, toneHz + spacing,
                                           toneHz + 100 * spacing, 100, folder.path());
    // Sums a rectangular train of duty dc seen through the transfer: harmonic i weighs
    // 2·dc·|H|·sin(x)/x with x = π·i·dc, and its phase arg(H) − x places the pulse from t = 0.
    // With dc = 0.25, harmonic 4 has x = π and weight 0.
    auto s = [&](double t) {
        double sum = 0;
        for (int i = 1; i <= 100; ++i) {
            const std::complex<double> h = ac[static_cast<std::size_t>(i - 1)].loadVoltage;
            const double x = std::numbers::pi * i * p.dc;
            const double weight = 2 * p.dc * std::abs(h) * std::sin(x) / x;
            sum += weight * std::cos(kTwoPi * spacing * i * t + std::arg(h) - x);
        }
        return sum;
    };
    double largest = 0;
    for (int k = 0; k <= 512; ++k) {
        const double t = p.Timeh * k / 512;
        const double theirs = 2 * (s(t) - s(0));
        largest = std::max(largest, std::fabs(theirs));
        EXPECT_NEAR(curve[static_cast<std::size_t>(k)], theirs, 1e-4) << "column " << k;
    }
    // Guards against both curves lying near 0, where the 1e-4 comparison would pass with no
    // response at all.
    EXPECT_GT(largest, 0.1);
}

}  // namespace
}  // namespace filter
