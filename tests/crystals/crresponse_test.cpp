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
#include "support/passband.h"
#include "support/spicenetlist.h"

namespace filter {
namespace {

using testing::CrFixture;
using testing::Texts;

using testing::Band;
using testing::haveNgspice;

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
        std::vector<Band> bands = {testing::measureBand(hz, program)};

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
            bands.push_back(testing::measureBand(hz, simulated));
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

// A tabled prototype loads its two ends differently (the Gaussian's g(N)
// is 17 times its g(1) at order 5): the termination prompt offers each
// end's own R, the ladder is built with the terminations the user
// accepted, and the lossless ladder passes the whole available power at
// the band centre with them, in the program's sweep and in ngspice.
TEST_F(CrResponse, EachEndBuiltWithTheTerminationAccepted) {
    struct Case {
        const char* name;
        CoupledResonatorFamily family;
        Texts spec;
        // Zout typed as the offer less this many ohms; negative: as offered.
        double belowOffer;
        const char* zin;  // typed; nullptr: as offered
    };
    const Case cases[] = {
        {"Gaussian N=5 at 100 MHz, as offered", CoupledResonatorFamily::Gaussian,
         {{}, "200K", "5"}, -1, nullptr},
        {"Gaussian N=5 at 10.7 MHz, as offered", CoupledResonatorFamily::Gaussian,
         {"10.7M", "200K", "5"}, -1, nullptr},
        {"Gaussian N=5, Zout just below the offer", CoupledResonatorFamily::Gaussian,
         {"10.7M", "200K", "5"}, 2, nullptr},
        {"Gaussian N=5, Zout far below the offer", CoupledResonatorFamily::Gaussian,
         {"10.7M", "200K", "5"}, 1000, nullptr},
        {"Bessel N=4, 50 ohm source", CoupledResonatorFamily::Bessel, {"10M", "100K", "4"}, -1,
         "50"},
        {"Legendre N=3, both ends matched", CoupledResonatorFamily::Legendre,
         {"10M", "200K", "3"}, 150, "40"},
        {"Butterworth N=3, as offered", CoupledResonatorFamily::Butterworth,
         {"10M", "100K", "3"}, -1, nullptr},
    };
    const bool spice = haveNgspice();
    if (!spice) ADD_FAILURE() << "ngspice is not installed: only the program's sweep is checked";
    testing::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The termination prompt answered from what it offers.
        prompt.replies.push_back(testing::ScriptedPrompt::enter(c.spec));
        prompt.replies.push_back(testing::ScriptedPrompt::enter({}));
        prompt.replies.push_back(testing::ScriptedPrompt::click([&c](DataEntryForm& f) {
            if (c.zin) f.rows[0].text = c.zin;
            if (c.belowOffer >= 0)
                f.rows[1].text = numberText(parseValue(f.rows[1].text) - c.belowOffer);
        }));
        designCoupledResonator(c.family, ctx, hooks);
        ASSERT_EQ(draws, 1);
        ASSERT_TRUE(box.shown.empty()) << box.shown[0].text;
        ASSERT_EQ(prompt.requests.size(), 3u);

        // The offers: the whole ohms of each end's own R.
        const double r = m.spec[0].designImpedance.toDouble();
        const double rLoad = r * synthesis.qn / synthesis.q1;
        const PromptRequest& z = prompt.requests[2];
        EXPECT_EQ(z.rows[0].text, numberText(std::floor(r)));
        EXPECT_EQ(z.rows[1].text, numberText(std::floor(rLoad)));

        // Built as accepted: an end kept within 1 ohm of its R keeps R
        // itself, a lower one is matched and terminated in what was typed.
        const double zin = m.spec[0].inputImpedance.toDouble(), zout = m.spec[0].outputImpedance.toDouble();
        EXPECT_EQ(at(1).dipoleR, r > zin + 1 ? zin : r);
        EXPECT_EQ(at(count()).dipoleR, rLoad > zout + 1 ? zout : at(count()).dipoleR);
        EXPECT_NEAR(at(count()).dipoleR, zout, 1);
        EXPECT_EQ(at(count() - 1).dipoleTypeCode, rLoad > zout + 1 ? dtSeriesC : dtSeriesShort);

        // The whole available power at the centre w0.
        const double centre = m.spec[0].designFrequency.toDouble() / kTwoPi;
        EXPECT_NEAR(gainDb(centre), 0, 0.01);
        if (spice) {
            const std::vector<DipoleRecord> ladder(&m.dipoles[0][0], &m.dipoles[0][count() + 1]);
            const testing::SpiceResult sim = testing::simulate(ladder, 0, centre, folder.path());
            const double rs = at(1).dipoleR, rl = at(count()).dipoleR;
            EXPECT_NEAR(10 * std::log10(std::norm(sim.loadVoltage) * 4 * rs / rl), 0, 0.01);
        }
    }
}

}  // namespace
}  // namespace filter
