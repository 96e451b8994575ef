// Dishal ladders against independent truth: the program's ladder sweep and
// ngspice (each crystal as Rs, Ls, Cs in series with Cp across) find the
// 3 dB band as wide as asked and centred where the schematic says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dishalfixture.h"
#include "support/passband.h"
#include "support/spicenetlist.h"

namespace filter {
namespace {

using testing::Band;
using testing::DishalFixture;
using testing::Texts;

using DishalResponse = DishalFixture;

TEST_F(DishalResponse, BandwidthAndCentre) {
    struct Case {
        const char* name;
        DishalFamily family;
        Texts spec;
    };
    const Case cases[] = {
        {"lower sideband Butterworth N=3", DishalFamily::LowerButterworth, {"3", "2000"}},
        {"upper sideband Butterworth N=2", DishalFamily::UpperButterworth, {"2", "2000"}},
        {"lower sideband Chebyshev N=4 1 dB", DishalFamily::LowerChebyshev, {"4", "2000", "1"}},
    };
    // Without ngspice the test is marked failed but still runs, checking only the program's own
    // sweep.
    const bool spice = testing::haveNgspice();
    if (!spice) ADD_FAILURE() << "ngspice is not installed: only the program's sweep is checked";
    testing::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the fixture's SetUp again for every case, so each design starts from the default
        // workspace with no leftover scripted replies.
        SetUp();
        design(c.family, c.spec);
        ASSERT_EQ(draws, 1);
        // The message operand is evaluated only when the assertion fails, so `shown[0]` is read
        // only when the list is not empty.
        ASSERT_TRUE(box.shown.empty()) << box.shown[0].text;
        const double bw = 2000, centre = shownCentre();

        // 2 Hz steps over three bandwidths each side of the centre shown.
        constexpr int kPoints = 6001;
        // Three bandwidths each side of the centre is 12000 Hz; over 6001 points that gives the 2
        // Hz step, with hz[0] = hz1 and hz[6000] = hz2.
        const double hz1 = centre - 3 * bw, hz2 = centre + 3 * bw;
        std::vector<double> hz(kPoints), program(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            hz[i] = hz1 + (hz2 - hz1) * i / (kPoints - 1);
            program[i] = gainDb(hz[i]);
        }
        std::vector<Band> bands = {testing::measureBand(hz, program)};
        if (spice) {
            // Copies records 0 through count, so each ladder position keeps its index in the copy.
            const std::vector<DipoleRecord> ladder(&m.dipoles[0][0], &m.dipoles[0][count() + 1]);
            const std::vector<testing::SweepPoint> points =
                testing::simulateSweep(ladder, 0, hz1, hz2, kPoints, folder.path());
            const double rs = at(1).dipoleR, rl = at(count()).dipoleR;
            std::vector<double> simulated(kPoints);
            for (int i = 0; i < kPoints; ++i) {
                // Each simulated point must sit on the program's frequency to within 1 mHz, so
                // both bands are measured on the same axis.
                ASSERT_NEAR(points[i].hertz, hz[i], 1e-3);
                // Load power |V|²/RL over Vs²/(4Rs), which is the available power when the source
                // is 1 V.
                simulated[i] = 10 * std::log10(std::norm(points[i].loadVoltage) * 4 * rs / rl);
            }
            bands.push_back(testing::measureBand(hz, simulated));
        }
        for (std::size_t k = 0; k < bands.size(); ++k) {
            const Band& b = bands[k];
            SCOPED_TRACE(k == 0 ? "program" : "ngspice");
            const double width = b.highHz - b.lowHz, middle = (b.lowHz + b.highHz) / 2;
            const std::string found = std::to_string(width) + " Hz wide at " +
                                      std::to_string(middle) + " Hz, the schematic shows " +
                                      std::to_string(centre) + " Hz";
            // Within 3%, the band must be 1940 to 2060 Hz wide.
            EXPECT_NEAR(width / bw, 1, 0.03) << found;
            EXPECT_NEAR(middle, centre, 50) << found;
        }
    }
}

}  // namespace
}  // namespace filter
