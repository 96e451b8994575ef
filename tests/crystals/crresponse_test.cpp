// Coupled-resonator designs against independent truth: the program's own
// ladder sweep and ngspice both find the 3 dB band where the user asked
// for it, and a lossless design passes the whole available power at its
// peak.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "crfixture.h"
#include "model/valuetext.h"
#include "support/spicenetlist.h"

namespace filter {
namespace {

using testing::CrFixture;
using testing::Texts;

struct Band {
    double peakDb = -1e9;
    double lowHz = 0, highHz = 0;
};

// Peak and 3 dB edges (3 dB below the peak) of a gain sampled over a
// frequency grid, the edges interpolated linearly between samples.
Band measure(const std::vector<double>& hz, const std::vector<double>& db) {
    Band b;
    for (double g : db) b.peakDb = std::max(b.peakDb, g);
    const double level = b.peakDb - 3;
    std::size_t lo = 0, hi = db.size() - 1;
    while (lo < db.size() && db[lo] < level) ++lo;
    while (hi > 0 && db[hi] < level) --hi;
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

struct ResponseCase {
    const char* name;
    CoupledResonatorFamily family;
    Texts spec, lc, z;
};

using CrResponse = CrFixture;

TEST_F(CrResponse, ThreeDecibelBandAndLosslessPeak) {
    const ResponseCase cases[] = {
        {"Butterworth N=3", CoupledResonatorFamily::Butterworth, {"10M", "100K", "3"}, {}, {}},
        {"Chebyshev N=4 1 dB", CoupledResonatorFamily::Chebyshev, {"10M", "100K", "4", "1"}, {},
         {}},
        {"Bessel N=4", CoupledResonatorFamily::Bessel, {"10M", "100K", "4"}, {}, {}},
        {"Butterworth N=3, 50 ohm ends", CoupledResonatorFamily::Butterworth,
         {"10M", "100K", "3"}, {}, {"50", "50"}},
        // The widest band the prompt takes, matched down to a quarter of R.
        {"Butterworth N=5, 10 %, 50 ohm ends", CoupledResonatorFamily::Butterworth,
         {"10M", "1M", "5"}, {}, {"50", "50"}},
    };
    const bool spice = haveNgspice();
    if (!spice) ADD_FAILURE() << "ngspice is not installed: only the program's sweep is checked";
    testing::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        design(c.family, c.spec, c.lc, c.z);
        ASSERT_EQ(draws, 1);
        ASSERT_TRUE(box.shown.empty()) << box.shown[0].text;
        const double cf = parseValue(*c.spec[0]), bw = parseValue(*c.spec[1]);

        constexpr int kPoints = 3001;
        const double hz1 = cf - 1.5 * bw, hz2 = cf + 1.5 * bw;
        std::vector<double> hz(kPoints), program(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            hz[i] = hz1 + (hz2 - hz1) * i / (kPoints - 1);
            program[i] = gainDb(hz[i]);
        }
        std::vector<Band> bands = {measure(hz, program)};

        if (spice) {
            const std::vector<DipoleRecord> ladder(&m.dipoles[0][0], &m.dipoles[0][count() + 1]);
            const std::vector<testing::SweepPoint> points =
                testing::simulateSweep(ladder, 0, hz1, hz2, kPoints, folder.path());
            const double rs = at(1).dipoleR, rl = at(count()).dipoleR;
            std::vector<double> simulated(kPoints);
            for (int i = 0; i < kPoints; ++i) {
                ASSERT_NEAR(points[i].hertz, hz[i], 1e-6 * cf);
                simulated[i] = 10 * std::log10(std::norm(points[i].loadVoltage) * 4 * rs / rl);
            }
            bands.push_back(measure(hz, simulated));
        }
        for (std::size_t k = 0; k < bands.size(); ++k) {
            const Band& b = bands[k];
            SCOPED_TRACE(k == 0 ? "program" : "ngspice");
            EXPECT_NEAR((b.highHz - b.lowHz) / bw, 1, 0.01);
            EXPECT_NEAR(std::sqrt(b.lowHz * b.highHz) / cf, 1, 0.002);
            EXPECT_NEAR(b.peakDb, 0, 0.01);
        }
    }
}

}  // namespace
}  // namespace filter
