/*
 * Measures the peak and the 3 dB edges of a sampled gain curve, and tells whether ngspice can be
 * run.
 */
#include "support/passband.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace filter::testing {

Band measureBand(const std::vector<double>& hz, const std::vector<double>& db) {
    Band b;
    for (double g : db) b.peakDb = std::max(b.peakDb, g);
    const double level = b.peakDb - 3;
    std::size_t lo = 0, hi = db.size() - 1;
    while (lo < db.size() && db[lo] < level) ++lo;
    while (hi > 0 && db[hi] < level) --hi;
    // Linear interpolation between samples a and c: at 1000 Hz −4 dB and 2000 Hz −2 dB, a level of
    // −3 dB gives 1500 Hz.
    auto cross = [&](std::size_t a, std::size_t c) {
        return hz[a] + (level - db[a]) * (hz[c] - hz[a]) / (db[c] - db[a]);
    };
    EXPECT_GT(lo, 0u) << "the band reaches the lower end of the sweep";
    EXPECT_LT(hi, db.size() - 1) << "the band reaches the upper end of the sweep";
    if (lo > 0) b.lowHz = cross(lo - 1, lo);
    if (hi + 1 < db.size()) b.highHz = cross(hi, hi + 1);
    return b;
}

bool haveNgspice() { return std::system("ngspice -v > /dev/null 2>&1") == 0; }

}  // namespace filter::testing
