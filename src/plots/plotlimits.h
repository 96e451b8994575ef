// The ranges a plot window can show: the plot prompts refuse a bound
// outside them, and the prompts' own defaults are kept inside them.  The
// frequencies are those the designs use (model/valuelimits.h).
#pragma once

#include <string>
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
// The duty cycles of the pulse trains, percent: above 0 (the pulse weights
// divide by it) and at most 100.
inline constexpr ValueRange kDutyCycleRange{0, 100};

// A frequency range, Hz, moved onto the frequencies the plots show, in the
// order given.  A bound beyond them goes to the nearer end; when both then
// sit on the same end, the range becomes the decade at that end, so that
// a design near a limit keeps as much of its band in view as the limits
// allow.  A bound of 0 or less (a design without that frequency) is left
// as it is.
std::pair<double, double> frequencyRangeShown(double f1, double f2);

// The texts of a prompt's two frequency rows for the bounds f1 and f2:
// `t1` and `t2` as the prompt writes them, unless the two read back as one
// frequency (a crystal ladder a fraction of a hertz wide at some MHz, whose
// f0 -+ 2 bandwidths both read "5.724M"); then each bound is written with
// its unit letter and as many more decimals as bring each within a
// hundredth of the range from its bound.
std::pair<std::string, std::string> distinctFrequencyTexts(double f1, double f2, std::string t1,
                                                           std::string t2, bool nanoUnits);

// The bottom of a gain plot that a design offers, dB: twice its stopband
// attenuation below the top, cut to a whole dB, at least 1 dB (an
// attenuation under half a dB) and within the plots' dB range; -60 for a
// design without a stopband attenuation.
double designGainBottom(double stopbandAttenuation);

// The impedance range, ohm, offered for a ladder's source and load
// resistors: a decade below the source and a decade above the load, as
// powers of ten on the range the impedance plots show (1 ohm and 1000 ohm
// for a resistor of 0 or less).  Two equal powers (a 1000 ohm source into
// a 10 ohm load) give the decade above them, or below at the top end.
std::pair<double, double> designImpedanceRange(double sourceR, double loadR);

}  // namespace filter
