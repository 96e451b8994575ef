// The ranges a plot window can show: the plot prompts refuse a bound
// outside them, and the prompts' own defaults are kept inside them.  The
// frequencies are those the designs use (model/valuelimits.h).
#pragma once

#include <utility>

#include "model/valuelimits.h"

namespace filter {

// Gain and return loss in dB.  A double's gain runs out near +-6200 dB
// (20 log10 of 1E-308), so nothing beyond these bounds can be plotted.
inline constexpr ValueRange kPlotDbRange{-10000, 10000};
// Phase in degrees, accumulated over the sweep: room for ladders of
// hundreds of reactances.
inline constexpr ValueRange kPlotPhaseRange{-100000, 100000};
// Impedance in ohm: from the lowest bound the impedance windows draw up to
// the largest resistor the program keeps.
inline constexpr ValueRange kPlotImpedanceRange{0.1, kResistorRange.high};
// The normalized levels of the time responses (volts of a one-volt drive).
inline constexpr ValueRange kPlotLevelRange{-1e6, 1e6};
// The shortest plot time and group-delay scale, s: a tenth of a period at
// the highest design frequency.
inline constexpr double kShortestPlotTime = 1e-12;
// The longest plot time, s (about eleven days): the time responses sum the
// harmonics of 1 / Time, and a ladder swept far below a millihertz runs out
// of the numbers a double holds.
inline constexpr double kLongestPlotTime = 1e6;
// The plot times, s, that the time-response prompts take (0 aside, which
// stands for one microsecond).
inline constexpr ValueRange kPlotTimeRange{kShortestPlotTime, kLongestPlotTime};

// A frequency range, Hz, moved onto the frequencies the plots show, in the
// order given.  A bound beyond them goes to the nearer end; when both then
// sit on the same end, the range becomes the decade at that end, so that
// a design near a limit keeps as much of its band in view as the limits
// allow.  A bound of 0 or less (a design without that frequency) is left
// as it is.
std::pair<double, double> frequencyRangeShown(double f1, double f2);

}  // namespace filter
