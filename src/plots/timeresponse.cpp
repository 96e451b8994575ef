#include "plots/timeresponse.h"

#include <array>
#include <cmath>

#include "model/circuitmodel.h"
#include "model/valuetext.h"
#include "model/vectorstate.h"

namespace filter {

namespace {

bool pulseKind(TimeResponse kind) {
    return kind == TimeResponse::Pulse || kind == TimeResponse::TonePulse;
}

}  // namespace

bool sampleResponse(TimeResponse kind, const TimeParams& p, const TransferAt& at,
                    ResponseSamples& out) {
    clearUpperVectorState();
    const double spacing = kTwoPi / p.Timeh;
    // The centre of a pulse lies at dc * Timeh / 2: each harmonic is delayed
    // by i times pi * dc.
    const double delta = p.Timeh * (p.dc * spacing) / 2;
    for (int n = 1; n <= kTimeSamples; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const double offset = spacing * n;
        const double omega = kind == TimeResponse::TonePulse ? p.tone + offset : offset;
        out.omega[i] = offset;
        double magnitude = 0, phase = 0;
        if (!at(omega, magnitude, phase)) return false;
        if (pulseKind(kind)) {
            // The n-th cosine coefficient of a rectangular pulse train of
            // height 1 and duty cycle dc: 2 dc sin(pi n dc) / (pi n dc).
            const double x = kPi * n * p.dc;
            out.weight[i] = 2 * p.dc * magnitude * std::sin(x) / x;
            out.phase[i] = phase - n * delta;
        } else {
            out.weight[i] = magnitude;
            out.phase[i] = phase;
        }
    }
    return true;
}

std::vector<double> responseColumns(TimeResponse kind, const TimeParams& p,
                                    const ResponseSamples& s, int points) {
    clearUpperVectorState();
    std::vector<double> columns(static_cast<std::size_t>(points) + 1);
    // Column k lies at t = Timeh k / points.  Each sample's cosine is the
    // real part of a phasor weight e^{j(omega t + phase)} that turns by the
    // same angle omega Timeh / points from column to column, so the columns
    // are summed while the phasors are rotated, without a cosine per term.
    // Every kRestart columns the phasors are set afresh from their angle,
    // which keeps the rounding of the rotations far below 1e-12 of the
    // amplitude.
    constexpr int kRestart = 64;
    const double dt = p.Timeh / points;
    std::array<double, kTimeSamples> re{}, im{}, turnRe{}, turnIm{};
    for (std::size_t i = 0; i < kTimeSamples; ++i) {
        const double step = s.omega[i] * dt;
        turnRe[i] = std::cos(step);
        turnIm[i] = std::sin(step);
    }
    // The impulse and the step stand half the lowest sample in for the
    // unsampled zero-frequency term of the series; the pulses show
    // differences to column 0, in which any constant cancels.
    const double constant = pulseKind(kind) ? 0 : s.weight[0] / 2;
    double running = 0;
    for (int k = 0; k <= points; ++k) {
        if (k % kRestart == 0) {
            const double t = p.Timeh * k / points;
            for (std::size_t i = 0; i < kTimeSamples; ++i) {
                const double angle = s.omega[i] * t + s.phase[i];
                re[i] = s.weight[i] * std::cos(angle);
                im[i] = s.weight[i] * std::sin(angle);
            }
        }
        static_assert(kTimeSamples % 4 == 0);
        // Four partial sums, so that the additions need not wait on one
        // another.
        double part[4] = {constant, 0, 0, 0};
        for (std::size_t i = 0; i < kTimeSamples; i += 4)
            for (std::size_t j = 0; j < 4; ++j) part[j] += re[i + j];
        const double sum = (part[0] + part[1]) + (part[2] + part[3]);
        for (std::size_t i = 0; i < kTimeSamples; ++i) {
            const double r = re[i] * turnRe[i] - im[i] * turnIm[i];
            im[i] = re[i] * turnIm[i] + im[i] * turnRe[i];
            re[i] = r;
        }
        double& column = columns[static_cast<std::size_t>(k)];
        switch (kind) {
        case TimeResponse::Impulse: column = sum; break;
        case TimeResponse::Step:
            running += 4 * sum / points;
            column = running;
            break;
        case TimeResponse::Pulse: column = 2 * sum; break;
        case TimeResponse::TonePulse: column = sum; break;
        }
    }
    return columns;
}

double displayedValue(TimeResponse kind, const std::vector<double>& columns, int k) {
    const double v = columns[static_cast<std::size_t>(k)];
    switch (kind) {
    case TimeResponse::Pulse: return v - columns[0];
    case TimeResponse::TonePulse: return 2 * (v - columns[0]);
    default: return v;
    }
}

AmplitudeTracker trackerStart(TimeResponse kind) {
    switch (kind) {
    case TimeResponse::Impulse: return {1, -1};
    case TimeResponse::Step: return {0.1, 0};
    case TimeResponse::Pulse: return {0.1, -0.1};
    case TimeResponse::TonePulse: return {-0.1, 0.1};
    }
    return {};
}

void widenTracker(TimeResponse kind, AmplitudeTracker& t, double d) {
    // Whole units for the impulse, tenths for the others, with a margin of
    // one unit, one tenth or two tenths.
    const bool whole = kind == TimeResponse::Impulse;
    const double margin = whole ? 1 : kind == TimeResponse::Step ? 0.1 : 0.2;
    const double cut = whole ? std::floor(d) : std::floor(10 * d) / 10;
    if (d > t.high) t.high = cut + margin;
    if (d < t.low) t.low = cut - margin;
}

std::pair<double, double> replotAmplitudes(TimeResponse kind, const AmplitudeTracker& t) {
    switch (kind) {
    case TimeResponse::Impulse: return {t.low != 0 ? t.low : -1, t.high != 0 ? t.high : 2};
    case TimeResponse::Step: return {t.low, t.high != 0 ? t.high : 2};
    case TimeResponse::Pulse: return {t.low != 0 ? t.low : -1, t.high != 0 ? t.high : 2};
    case TimeResponse::TonePulse:
        return {t.high == 0 ? -1 : t.low, t.low == 0 ? 2 : t.high};
    }
    return {-1, 2};
}

std::optional<int> readoutColumn(double x, double horzcent, double horzsize, int points) {
    if (!(horzsize > 0)) return std::nullopt;
    const double column = points * (x - horzcent) / horzsize;
    if (column < 0 || column > points - 1) return std::nullopt;
    // Halves go to the even column.
    return static_cast<int>(std::nearbyint(column));
}

std::string timeReadoutText(TimeResponse kind, double value, double seconds, bool nanoUnits) {
    const double cut = std::floor(1000 * value) / 1000;
    const char* middle = kind == TimeResponse::Step ? "volts @ time=" : "volts @ ";
    return signedNumberText(cut) + middle + formatValue(seconds, nanoUnits) + "sec";
}

}  // namespace filter
