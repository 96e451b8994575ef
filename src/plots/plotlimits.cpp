#include "plots/plotlimits.h"

#include <algorithm>

namespace filter {

std::pair<double, double> frequencyRangeShown(double f1, double f2) {
    const ValueRange& r = kFrequencyRange;
    const auto shown = [&r](double f) { return f > 0 ? std::clamp(f, r.low, r.high) : f; };
    double a = shown(f1), b = shown(f2);
    if (a == b && (a == r.high || a == r.low)) {
        // Both beyond one end: the decade at that end, the order kept.
        double& inner = (a == r.high) == (f1 <= f2) ? a : b;
        inner = a == r.high ? r.high / 10 : r.low * 10;
    }
    return {a, b};
}

}  // namespace filter
