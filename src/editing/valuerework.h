// The UTILITIES commands that rework every value of the design being worked
// on at once: rounding to part tolerances ("Set Part Tolerance"), one
// unloaded Q for every coil ("Set Qu of all L's"), scaling to a new design
// impedance or frequency ("Transform Z or F"), and snapping to geometric
// standard-value series (the "Standardize values" window).
#pragma once

#include <array>

#include "editing/editframe.h"

namespace filter {

// --- part tolerances ---

// Rounds x in place to a step of `percent`/100 on its leading digits: a
// value below 1 is scaled up by whole decades until it is at least 1,
// rounded to the nearest multiple of percent/100 (halves up) and scaled
// back; a value of 1 or more rounds to that absolute step.  A value that
// is not above 0, or a percentage that is not above 0, leaves x alone.
void Tpercent(double& x, double percent);

// The tolerance prompt ("R% =", "L% =", "Q% =", "C% =", in percent).  False
// when cancelled, the tolerances unchanged; otherwise the model's partTolR,
// partTolL, partTolQ and partTolC hold the entries.  A tolerance below 0 or
// above 100 % is refused with a "WARNING" and the prompt shown again with
// the rows as typed.
bool gettolerance(EditContext& ctx);

// UTILITIES > "Set Part Tolerance".
void tolerance_Click(EditContext& ctx);

// --- unloaded Q ---

// UTILITIES > "Set Qu of all L's".
void qu_Click(EditContext& ctx);

// --- impedance and frequency scaling ---

struct TransformRatios {
    double frequencyRatio = 1;  // new design frequency / old
    double impedanceRatio = 1;  // new design impedance / old
};

// The "New Z =" / "New F =" prompt against the design frequency (rad/s) and
// design impedance (ohm) the design has.  False when cancelled.  A new
// value that is not above 0, or a new F or Z outside the program's
// frequency or impedance range, brings a "WARNING" and the prompt again.
bool gettransform(EditContext& ctx, double designFrequency, double designImpedance,
                  TransformRatios& ratios);

// Scales slot `slot`: R by kz, L and La by kz/kf, C and Ca by 1/(kz kf),
// the terminations by kz, the band edges and bandwidth by kf.
void transformSlot(CircuitModel& m, int slot, const TransformRatios& ratios);

// UTILITIES > "Transform Z or F".
void tzfm_Click(EditContext& ctx);

// --- standard values ---

// A positive x as mantissa in [1, 10) times a power of ten, by repeated
// division or multiplication by 10.
struct NormalNumber {
    double mantissa = 0;
    double exponent = 0;
};
NormalNumber normalizenumber(double x);

// One geometric series of standard values: the members of a decade are
// 1, r, r^2, ...; a snapped mantissa is rounded to 1/digits.
struct StandardSeries {
    const char* caption;  // ".5%", "1%", ...
    double ratio;
    double digits;
};
// The six series, .5 % to 20 %.  From 1 % on the ratios are 10^(1/n) for
// n = 96, 48, 24, 12, 6 to ten digits; the .5 % ratio is 1.012.
const std::array<StandardSeries, 6>& standardSeries();

// The series chosen for resistors, inductors and capacitors (indexes into
// standardSeries()); a negative index leaves that class alone.
struct StandardChoices {
    int resistors = 3;   // 5 %
    int inductors = 4;   // 10 %
    int capacitors = 4;  // 10 %
};

// The nearest member of the series (a tie to the lower), rounded to its
// digits; values not above 0 come back unchanged.
double standardValue(double v, const StandardSeries& series);

// Snaps every positive R, L, La, C and Ca of slot `slot`, source and load
// included.  Q, K, crystal values and windings are not touched.
void standardizeSlot(CircuitModel& m, int slot, const StandardChoices& choices);

// "OK" of the "Standardize values" window: standardizes the design being
// worked on and redraws it; nothing while no design is loaded.
void standardizeValues(EditContext& ctx, const StandardChoices& choices);

}  // namespace filter
