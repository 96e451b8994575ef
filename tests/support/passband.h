// The pass band of a sampled gain curve, as the response tests measure it
// in the program's sweep and in ngspice alike.
#pragma once

#include <vector>

namespace filter::testing {

struct Band {
    double peakDb = -1e9;
    double lowHz = 0, highHz = 0;
};

// Peak and 3 dB edges (3 dB below the peak) of a gain sampled over a
// frequency grid, the edges interpolated linearly between samples.  A band
// that reaches either end of the grid is a test failure.
Band measureBand(const std::vector<double>& hz, const std::vector<double>& db);

// Whether the ngspice simulator can be run.
bool haveNgspice();

}  // namespace filter::testing
