/*
 * Derives the bounds that plot prompts offer and keeps them on the plot ranges. Frequency pairs
 * are clamped but not collapsed to one point, and prompt texts that parse to one value are
 * rewritten until they differ. Gain and impedance defaults come from a design's attenuation and
 * terminations. The functions share no state.
 */
#include "plots/plotlimits.h"

#include <algorithm>
#include <cmath>

#include "model/valuetext.h"
#include "plots/axes.h"

namespace filter {

std::pair<double, double> frequencyRangeShown(double f1, double f2) {
    const ValueRange& r = kFrequencyRange;
    const auto shown = [&r](double f) { return f > 0 ? std::clamp(f, r.low, r.high) : f; };
    double a = shown(f1), b = shown(f2);
    // Example: f1 = 2H and f2 = 5H above the top H both become H; f1 <= f2 makes `a` the inner
    // bound, giving (H/10, H).
    if (a == b && (a == r.high || a == r.low)) {
        // Both beyond one end: the decade at that end, the order kept.
        double& inner = (a == r.high) == (f1 <= f2) ? a : b;
        inner = a == r.high ? r.high / 10 : r.low * 10;
    }
    return {a, b};
}

std::pair<std::string, std::string> distinctFrequencyTexts(double f1, double f2, std::string t1,
                                                           std::string t2, bool nanoUnits) {
    // Texts that already differ, or equal bounds, need nothing more.
    if (parseValue(t1) != parseValue(t2) || f1 == f2) return {std::move(t1), std::move(t2)};
    // formatValue's unit letter, with more decimals of its unit.
    const auto withDecimals = [nanoUnits](double f, int decimals) {
        const std::string t = formatValue(f, nanoUnits);
        std::string letter = t.substr(t.size() - 1);
        if (letter[0] == '.' || (letter[0] >= '0' && letter[0] <= '9')) letter.clear();
        return applyPattern(f / parseValue("1" + letter), decimals) + letter;
    };
    // Each reads back within a hundredth of the range from its bound, so
    // that the plot shows the range asked for.
    const double near = std::fabs(f2 - f1) / 100;
    // The range is tried at 7 to 17 decimals, and then falls back to plain number texts.
    for (int decimals = 7; decimals <= 17; ++decimals) {
        std::string a = withDecimals(f1, decimals), b = withDecimals(f2, decimals);
        if (std::fabs(parseValue(a) - f1) <= near && std::fabs(parseValue(b) - f2) <= near)
            return {std::move(a), std::move(b)};
    }
    return {numberText(f1), numberText(f2)};
}

double designGainBottom(double stopbandAttenuation) {
    if (!std::isfinite(stopbandAttenuation) || stopbandAttenuation == 0) return -60;
    // Example: 40 dB gives -80; 0.3 dB truncates 0.6 to 0, which is clamped to 1, giving -1.
    return -std::clamp(std::trunc(2 * stopbandAttenuation), 1.0, -kPlotDbRange.low);
}

std::pair<double, double> designImpedanceRange(double sourceR, double loadR) {
    const ValueRange& r = kPlotImpedanceRange;
    const auto shown = [&r](double z) { return std::clamp(z, r.low, r.high); };
    double z1 = sourceR > 0 ? shown(std::pow(10.0, floorLog10(sourceR / 10))) : 1;
    // Example: a 50 ohm load gives log10(500) + 0.99 = 3.69, floored to 3, so 1000 ohm.
    double z2 = loadR > 0 ? shown(std::pow(10.0, std::floor(log10(10 * loadR) + 0.99))) : 1000;
    // Equal powers would leave no span for the logarithmic axis.
    if (z1 == z2) {
        if (z2 * 10 <= r.high) z2 *= 10;
        else z1 /= 10;
    }
    return {z1, z2};
}

}  // namespace filter
