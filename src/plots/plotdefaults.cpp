#include "plots/plotdefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "model/valuetext.h"
#include "plots/plotlimits.h"

namespace filter {

namespace {

// A value moved onto its range; one that is not a number is none.
double within(double v, const ValueRange& r) { return v == v ? std::clamp(v, r.low, r.high) : 0; }

// The value a prompt reads back from the text it offers for v: a magnitude
// below 5E-18 is written "0.p" and reads as 0, and one next to the largest
// double reads back as infinity (the "nano units" option changes neither).
double readBack(double v) { return parseValue(formatValue(v)); }

// The same for a quantity that only exists above 0; none where it, or the
// text offered for it, does not read as a number above 0.
double positiveWithin(double v, const ValueRange& r) {
    if (!(v > 0)) return 0;
    v = std::clamp(v, r.low, r.high);
    const double back = readBack(v);
    return back > 0 && std::isfinite(back) ? v : 0;
}

// Two bounds that coincide give no range: both are none.
void dropCoinciding(double& a, double& b) {
    if (a != 0 && a == b) a = b = 0;
}

}  // namespace

void keepOnPlotLimits(PlotDefaults& d) {
    // A frequency row without a remembered partner is offered beside the
    // design's own bound; the pair is moved as one when both are there.
    d.defaultFreq1 = positiveWithin(d.defaultFreq1, kFrequencyRange);
    d.defaultFreq2 = positiveWithin(d.defaultFreq2, kFrequencyRange);
    double& f1 = d.defaultFreq1;
    double& f2 = d.defaultFreq2;
    if (f1 != 0 && f2 != 0) std::tie(f1, f2) = frequencyRangeShown(f1, f2);
    dropCoinciding(f1, f2);

    d.defaultDb1 = within(d.defaultDb1, kPlotDbRange);
    d.defaultDb2 = within(d.defaultDb2, kPlotDbRange);
    d.defaultA1 = within(d.defaultA1, kPlotPhaseRange);
    d.defaultA2 = within(d.defaultA2, kPlotPhaseRange);
    dropCoinciding(d.defaultA1, d.defaultA2);
    d.defaultZ1 = positiveWithin(d.defaultZ1, kPlotImpedanceRange);
    d.defaultZ2 = positiveWithin(d.defaultZ2, kPlotImpedanceRange);
    dropCoinciding(d.defaultZ1, d.defaultZ2);

    d.defaultTime = positiveWithin(d.defaultTime, kPlotTimeRange);
    d.defaultN1 = within(d.defaultN1, kPlotLevelRange);
    d.defaultN2 = within(d.defaultN2, kPlotLevelRange);
    dropCoinciding(d.defaultN1, d.defaultN2);
    d.defaultDc = positiveWithin(d.defaultDc, kDutyCycleRange);
    // The delay scale has no upper bound.
    d.defaultT1 = positiveWithin(
        d.defaultT1, ValueRange{kShortestPlotTime, std::numeric_limits<double>::infinity()});
    // The frequency of interest is taken as it is, where its text reads back.
    if (!std::isfinite(readBack(d.defaultFm))) d.defaultFm = 0;
}

}  // namespace filter
