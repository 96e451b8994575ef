// The time responses of a ladder by Fourier synthesis: the forward transfer
// is sampled at the first 100 harmonics of 1/Timeh (for the tone pulse at
// those offsets above the tone), weighted by the spectrum of the driving
// signal and summed into 513 columns spanning one period.  Everything here
// is plain computation over a transfer evaluator, so any ladder (or any
// closed-form transfer) can be fed to it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace filter {

// The four responses, in ANALYZE menu order.
enum class TimeResponse { Impulse, Step, Pulse, TonePulse };
constexpr int kTimeResponses = 4;
constexpr int kTimeSamples = 100;

struct TimeParams {
    double Timeh = 0;  // s, the period shown; the samples are spaced 2 pi / Timeh
    double dc = 0.5;   // duty cycle as a fraction (pulse and tone pulse)
    double tone = 0;   // rad/s, the tone of the tone pulse
};

// The forward transfer at omega: magnitude (load over source voltage) and
// accumulated phase in radians.  False when the user aborted the analysis.
using TransferAt = std::function<bool(double omega, double& magnitude, double& phase)>;

// Sample i (0-based here, harmonic i + 1): the angular frequency its cosine
// turns at, its weight and its phase.
struct ResponseSamples {
    std::array<double, kTimeSamples> omega{}, weight{}, phase{};
};

// Sweeps the 100 samples.  False (and the samples taken so far) when the
// evaluator reports an abort.
bool sampleResponse(TimeResponse kind, const TimeParams& p, const TransferAt& at,
                    ResponseSamples& out);

// The stored value of each column 0..points (points + 1 values): the
// synthesised sum (impulse), its running sum times 4 / points (step), twice
// the weighted sum (pulse) or the weighted sum (tone pulse).
std::vector<double> responseColumns(TimeResponse kind, const TimeParams& p,
                                    const ResponseSamples& s, int points);

// What column k shows: the stored value (impulse, step), its rise over
// column 0 (pulse), twice that (tone pulse).
double displayedValue(TimeResponse kind, const std::vector<double>& columns, int k);

// The amplitude range a window's curves reached, rounded outward by the
// kind's steps; "Replot" fits the axis to it.
struct AmplitudeTracker {
    double high = 0, low = 0;
};
AmplitudeTracker trackerStart(TimeResponse kind);
void widenTracker(TimeResponse kind, AmplitudeTracker& t, double d);
// The bottom and top of the amplitude axis that "Replot" takes.
std::pair<double, double> replotAmplitudes(TimeResponse kind, const AmplitudeTracker& t);

// The column a click at x reads out (halves to the even column), or nothing
// left of the plot area or where the column would pass points - 1.
std::optional<int> readoutColumn(double x, double horzcent, double horzsize, int points);

// The caption of a readout: the value cut down to thousandths, "volts @ "
// ("volts @ time=" for the step), the time at the pointer and "sec":
// " .25volts @ 1.5usec", "-.013volts @ time=3.75usec".
std::string timeReadoutText(TimeResponse kind, double value, double seconds, bool nanoUnits);

}  // namespace filter
