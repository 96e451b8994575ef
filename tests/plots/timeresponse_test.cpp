// The time responses' synthesis, trackers and readout on closed-form
// transfers.
#include "plots/timeresponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "model/circuitmodel.h"

namespace filter {
namespace {

// A first-order low-pass of 1 MHz behind a matched source: T = 0.5 / (1 + j w/w0).
TransferAt firstOrder(std::vector<double>* swept = nullptr) {
    return [swept](double omega, double& magnitude, double& phase) {
        if (swept) swept->push_back(omega);
        const std::complex<double> t = 0.5 / std::complex<double>(1, omega / (kTwoPi * 1e6));
        magnitude = std::abs(t);
        phase = std::arg(t);
        return true;
    };
}

TEST(TimeResponse, ColumnZeroOfEachKind) {
    const TimeParams p{5e-6, 0.3, kTwoPi * 2e6};
    const double spacing = kTwoPi / p.Timeh;
    // Impulse: half the lowest sample plus the cosines at t = 0.
    double impulse0 = 0;
    {
        double m = 0, ph = 0;
        firstOrder()(spacing, m, ph);
        impulse0 = m / 2;
        for (int i = 1; i <= kTimeSamples; ++i) {
            firstOrder()(spacing * i, m, ph);
            impulse0 += m * std::cos(ph);
        }
    }
    const struct {
        TimeResponse kind;
        double column0;  // displayed value at column 0
    } cases[] = {
        {TimeResponse::Impulse, impulse0},
        {TimeResponse::Step, 4 * impulse0 / 512},
        {TimeResponse::Pulse, 0},
        {TimeResponse::TonePulse, 0},
    };
    for (const auto& c : cases) {
        ResponseSamples s;
        ASSERT_TRUE(sampleResponse(c.kind, p, firstOrder(), s));
        const std::vector<double> columns = responseColumns(c.kind, p, s, 512);
        ASSERT_EQ(columns.size(), 513u);
        EXPECT_NEAR(displayedValue(c.kind, columns, 0), c.column0, 1e-12)
            << static_cast<int>(c.kind);
    }
}

// Every column of every kind against the series summed term by term, one
// cosine per sample and column, to 1e-9 of the largest column: also where
// the samples' phases turn many times over (a delay of several periods) and
// at a column count that is not a power of two.
TEST(TimeResponse, ColumnsAreTheCosineSeries) {
    const TransferAt delayed = [](double omega, double& magnitude, double& phase) {
        const std::complex<double> t = 0.5 / std::complex<double>(1, omega / (kTwoPi * 3e6));
        magnitude = std::abs(t);
        phase = std::arg(t) - omega * 7.3e-6;
        return true;
    };
    for (int points : {512, 300}) {
        for (TimeResponse kind : {TimeResponse::Impulse, TimeResponse::Step, TimeResponse::Pulse,
                                  TimeResponse::TonePulse}) {
            const TimeParams p{5e-6, 0.3, kTwoPi * 2e6};
            ResponseSamples s;
            ASSERT_TRUE(sampleResponse(kind, p, delayed, s));
            const std::vector<double> columns = responseColumns(kind, p, s, points);
            const bool pulse = kind == TimeResponse::Pulse || kind == TimeResponse::TonePulse;
            std::vector<double> want(static_cast<std::size_t>(points) + 1);
            double running = 0, largest = 0;
            for (int k = 0; k <= points; ++k) {
                const double t = p.Timeh * k / points;
                double sum = pulse ? 0 : s.weight[0] / 2;
                for (std::size_t i = 0; i < kTimeSamples; ++i)
                    sum += s.weight[i] * std::cos(s.omega[i] * t + s.phase[i]);
                running += 4 * sum / points;
                double& w = want[static_cast<std::size_t>(k)];
                w = kind == TimeResponse::Step ? running : kind == TimeResponse::Pulse ? 2 * sum : sum;
                largest = std::max(largest, std::abs(w));
            }
            ASSERT_EQ(columns.size(), want.size());
            for (std::size_t k = 0; k < want.size(); ++k)
                ASSERT_NEAR(columns[k], want[k], 1e-9 * largest)
                    << "kind " << static_cast<int>(kind) << ", " << points << " points, column " << k;
        }
    }
}

TEST(TimeResponse, StepIsTheRunningSumOfTheImpulse) {
    const TimeParams p{5e-6};
    ResponseSamples si, ss;
    ASSERT_TRUE(sampleResponse(TimeResponse::Impulse, p, firstOrder(), si));
    ASSERT_TRUE(sampleResponse(TimeResponse::Step, p, firstOrder(), ss));
    const auto impulse = responseColumns(TimeResponse::Impulse, p, si, 512);
    const auto step = responseColumns(TimeResponse::Step, p, ss, 512);
    double sum = 0;
    for (std::size_t k = 0; k < impulse.size(); ++k) {
        sum += 4 * impulse[k] / 512;
        ASSERT_NEAR(step[k], sum, 1e-12) << k;
    }
}

TEST(TimeResponse, DutyCycleWeights) {
    // 50 %: the even harmonics of a square wave vanish; 100 %: every one
    // does, and the pulse response stays at about 0.
    ResponseSamples half, full;
    ASSERT_TRUE(sampleResponse(TimeResponse::Pulse, {5e-6, 0.5}, firstOrder(), half));
    ASSERT_TRUE(sampleResponse(TimeResponse::Pulse, {5e-6, 1.0}, firstOrder(), full));
    for (int i = 0; i < kTimeSamples; ++i) {
        if (i % 2 == 1) EXPECT_NEAR(half.weight[i], 0, 1e-9) << "harmonic " << i + 1;
        else EXPECT_GT(std::fabs(half.weight[i]), 1e-6) << "harmonic " << i + 1;
        EXPECT_NEAR(full.weight[i], 0, 1e-9) << "harmonic " << i + 1;
    }
    const TimeParams p{5e-6, 1.0};
    const auto columns = responseColumns(TimeResponse::Pulse, p, full, 512);
    for (int k = 0; k <= 512; ++k)
        ASSERT_NEAR(displayedValue(TimeResponse::Pulse, columns, k), 0, 1e-7) << k;
}

TEST(TimeResponse, TonePulseSweepsAboveTheToneAndSynthesisesTheOffsets) {
    std::vector<double> pulseSwept, toneSwept;
    const double tone = kTwoPi * 3e6;
    const TimeParams p{50e-6, 0.5, tone};
    ResponseSamples pulse, burst;
    ASSERT_TRUE(sampleResponse(TimeResponse::Pulse, p, firstOrder(&pulseSwept), pulse));
    ASSERT_TRUE(sampleResponse(TimeResponse::TonePulse, p, firstOrder(&toneSwept), burst));
    ASSERT_EQ(toneSwept.size(), static_cast<std::size_t>(kTimeSamples));
    for (int i = 0; i < kTimeSamples; ++i) {
        const double offset = kTwoPi / p.Timeh * (i + 1);
        EXPECT_DOUBLE_EQ(pulseSwept[i], offset);
        EXPECT_DOUBLE_EQ(toneSwept[i], tone + offset);
        // The curve turns at the offsets alone.
        EXPECT_DOUBLE_EQ(burst.omega[i], offset);
    }
}

TEST(TimeResponse, AnAbortStopsTheSampling) {
    int calls = 0;
    const TransferAt failing = [&calls](double, double& m, double& ph) {
        m = 1;
        ph = 0;
        return ++calls < 7;
    };
    ResponseSamples s;
    EXPECT_FALSE(sampleResponse(TimeResponse::Impulse, {5e-6}, failing, s));
    EXPECT_EQ(calls, 7);
}

TEST(AmplitudeTrackers, WidenOutwardAndReplotFitsTheWindowsOwnCurve) {
    using enum TimeResponse;
    const struct {
        TimeResponse kind;
        std::vector<double> values;
        double high, low;         // tracked
        double bottom, top;       // what Replot takes
    } cases[] = {
        // Within -1..1 the impulse keeps its start values.
        {Impulse, {0.2, -0.7, 0.9}, 1, -1, -1, 1},
        // A peak of 1.5 gives a top of 2; -1.2 a bottom of -3.
        {Impulse, {1.5, -1.2}, 2, -3, -3, 2},
        // A step that never falls below 0 keeps the bottom at 0.
        {Step, {0.004, 0.5, 1.0815, 0.99997}, 1.1, 0, 0, 1.1},
        {Step, {-0.05, 0.3}, 0.4, -0.2, -0.2, 0.4},
        {Pulse, {0, 0.74, -0.12}, 0.9, -0.4, -0.4, 0.9},
        // The tone pulse fits its own curve the right way up.
        {TonePulse, {0, 0.55, -0.33}, 0.7, -0.6, -0.6, 0.7},
        {TonePulse, {0}, 0.2, -0.2, -0.2, 0.2},
    };
    for (const auto& c : cases) {
        AmplitudeTracker t = trackerStart(c.kind);
        for (double d : c.values) widenTracker(c.kind, t, d);
        EXPECT_NEAR(t.high, c.high, 1e-12) << static_cast<int>(c.kind);
        EXPECT_NEAR(t.low, c.low, 1e-12) << static_cast<int>(c.kind);
        const auto [bottom, top] = replotAmplitudes(c.kind, t);
        EXPECT_NEAR(bottom, c.bottom, 1e-12) << static_cast<int>(c.kind);
        EXPECT_NEAR(top, c.top, 1e-12) << static_cast<int>(c.kind);
        EXPECT_LT(bottom, top);
    }
    // Trackers left at 0 give the fixed fallbacks.
    EXPECT_EQ(replotAmplitudes(Impulse, {0, 0}), std::make_pair(-1.0, 2.0));
    EXPECT_EQ(replotAmplitudes(Step, {0, 0}), std::make_pair(0.0, 2.0));
    EXPECT_EQ(replotAmplitudes(Pulse, {0, 0}), std::make_pair(-1.0, 2.0));
}

TEST(TimeReadout, ColumnsUnderThePointer) {
    // Plot area from 1000 twips, 5120 twips wide: 10 twips per column.
    const struct {
        double x;
        std::optional<int> column;
    } cases[] = {
        {1000, 0},     {999, std::nullopt},  {1025, 2},  {1035, 4},  {1031, 3},
        {6110, 511},   {6111, std::nullopt}, {6120, std::nullopt}, {7000, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readoutColumn(c.x, 1000, 5120, 512), c.column) << c.x;
}

TEST(TimeReadout, Captions) {
    EXPECT_EQ(timeReadoutText(TimeResponse::Impulse, 0.25, 1.5e-6, false), " .25volts @ 1.5usec");
    EXPECT_EQ(timeReadoutText(TimeResponse::Step, -0.0125, 3.75e-6, false),
              "-.013volts @ time=3.75usec");
    EXPECT_EQ(timeReadoutText(TimeResponse::Pulse, 1.0819, 2e-6, false), " 1.081volts @ 2.usec");
    EXPECT_EQ(timeReadoutText(TimeResponse::TonePulse, 0, 0, false), " 0volts @ 0sec");
}

}  // namespace
}  // namespace filter
