// Classic crystal ladders against independent truth: the program's ladder
// sweep and ngspice (each crystal as Rs, Ls, Cs in series with Cp across)
// agree on the response of designed ladders, and the untuned Butterworth
// example shows its documented loss, bandwidth and centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "clfixture.h"
#include "crystals/cldesign.h"
#include "support/passband.h"
#include "support/spicenetlist.h"

namespace filter {
namespace {

using testing::ClFixture;
using testing::ScriptedPrompt;

using testing::Band;
using testing::haveNgspice;

struct ClResponse : ClFixture {
    // The Butterworth example (start-up crystal, N = 5, 2000 Hz) with the
    // coupling kind clicked to and the terminations typed.
    void designExample(const std::string& kind, const char* zin = nullptr,
                       const char* zout = nullptr) {
        prompt.replies.push_back(ScriptedPrompt::enter({}));
        prompt.replies.push_back(ScriptedPrompt::click(
            [kind](DataEntryForm& f) {
                while (f.selectedCoupling != kind) f.pictureClick();
            },
            {{}, zin ? std::optional<std::string>(zin) : std::nullopt,
             zout ? std::optional<std::string>(zout) : std::nullopt}));
        designClassicCrystalLadder(ClassicCrystalFamily::Butterworth, ctx, crystals, hooks);
    }
};

TEST_F(ClResponse, ProgramAndSimulatorAgree) {
    struct Case {
        const char* kind;
        const char* zin;
        const char* zout;
    };
    const Case cases[] = {{"UC", nullptr, nullptr}, {"TC", "50", "50"}};
    const bool spice = haveNgspice();
    if (!spice) ADD_FAILURE() << "ngspice is not installed: only the program's sweep is checked";
    testing::TempFolder folder;
    const double fs = kStartupCrystal.fs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        designExample(c.kind, c.zin, c.zout);
        ASSERT_EQ(draws, 1);
        ASSERT_TRUE(box.shown.empty()) << box.shown[0].text;
        ASSERT_EQ(m.selectedCoupling, c.kind);
        if (c.zin) {
            ASSERT_EQ(at(2).dipoleTypeCode, dtShuntCapTapInput);
            ASSERT_EQ(at(count() - 2).dipoleTypeCode, dtShuntCapTapOutput);
        }

        constexpr int kPoints = 3001;
        const double hz1 = fs - 4000, hz2 = fs + 6000;
        std::vector<double> hz(kPoints), program(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            hz[i] = hz1 + (hz2 - hz1) * i / (kPoints - 1);
            program[i] = gainDb(hz[i]);
        }
        // The nominal 2000 Hz gives a narrower band, as the prompt's help
        // line says: the user asks a larger bandwidth to get the one wanted.
        const bool untuned = std::string(c.kind) == "UC";
        auto expectUntunedExample = [fs](const Band& b, const char* by) {
            SCOPED_TRACE(by);
            EXPECT_NEAR(b.peakDb, -1.34, 0.015);
            EXPECT_NEAR((b.highHz - b.lowHz) / 1645, 1, 0.01);
            EXPECT_NEAR((b.lowHz + b.highHz) / 2 - fs, 1170, 20);
        };
        const Band band = testing::measureBand(hz, program);
        if (untuned) expectUntunedExample(band, "program");
        RecordProperty(std::string(c.kind) + "_program_band",
                       std::to_string(band.peakDb) + " dB, " +
                           std::to_string(band.highHz - band.lowHz) + " Hz wide at Fs + " +
                           std::to_string((band.lowHz + band.highHz) / 2 - fs) + " Hz");
        if (!spice) continue;
        const std::vector<DipoleRecord> ladder(&m.dipoles[0][0], &m.dipoles[0][count() + 1]);
        const std::vector<testing::SweepPoint> points =
            testing::simulateSweep(ladder, 0, hz1, hz2, kPoints, folder.path());
        const double rs = at(1).dipoleR, rl = at(count()).dipoleR;
        int compared = 0;
        double worst = 0;
        std::vector<double> simulatedDb(kPoints, -200);
        for (int i = 0; i < kPoints; ++i) {
            ASSERT_NEAR(points[i].hertz, hz[i], 1e-3);
            const double simulated = 10 * std::log10(std::norm(points[i].loadVoltage) * 4 * rs / rl);
            if (simulated < -40 && program[i] < -40) continue;
            ++compared;
            worst = std::max(worst, std::fabs(simulated - program[i]));
            simulatedDb[static_cast<std::size_t>(i)] = simulated;
            EXPECT_NEAR(program[i], simulated, 0.05) << hz[i] << " Hz";
        }
        EXPECT_GT(compared, kPoints / 10);
        const Band simulatedBand = testing::measureBand(hz, simulatedDb);
        if (untuned) expectUntunedExample(simulatedBand, "ngspice");
        RecordProperty(std::string(c.kind) + "_ngspice_band",
                       std::to_string(simulatedBand.peakDb) + " dB, " +
                           std::to_string(simulatedBand.highHz - simulatedBand.lowHz) +
                           " Hz wide at Fs + " +
                           std::to_string((simulatedBand.lowHz + simulatedBand.highHz) / 2 - fs) +
                           " Hz; worst difference " + std::to_string(worst) + " dB");
    }
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// Every member with lossless crystals (Rs 0), as designed with the
// terminations offered: each end loaded for its own element of the
// prototype, the ladder passes the whole available power at its peak.
// The tabled rows are not symmetric (g(N) up to 17 times g(1)); a load end
// terminated like the source end lost 4.7 to 6.8 dB.
TEST_F(ClResponse, LosslessLaddersPassTheAvailablePower) {
    if (!haveNgspice()) GTEST_SKIP() << "ngspice is not installed";
    testing::TempFolder folder;
    const double fs = kStartupCrystal.fs;
    const ClassicCrystalFamily families[] = {
        ClassicCrystalFamily::Bessel,    ClassicCrystalFamily::LinearPhase05, ClassicCrystalFamily::LinearPhase5,
        ClassicCrystalFamily::Gaussian,  ClassicCrystalFamily::Legendre,      ClassicCrystalFamily::Gaussian6,
        ClassicCrystalFamily::Gaussian12, ClassicCrystalFamily::Butterworth,  ClassicCrystalFamily::Chebyshev,
        ClassicCrystalFamily::MinLoss};
    for (ClassicCrystalFamily family : families) {
        int designed = 0;
        for (const char* order : {"3", "4", "5", "6"})
            for (const char* kind : {"TC", "TL"}) {
                const std::string name = classicCrystalMember(family).designName + std::string(" N=") + order +
                                         " " + kind;
                SCOPED_TRACE(name);
                SetUp();
                prompt.replies.push_back(ScriptedPrompt::enter({order, "2000"}));
                const std::string k = kind;
                prompt.replies.push_back(ScriptedPrompt::click([k](DataEntryForm& f) {
                    while (f.selectedCoupling != k) f.pictureClick();
                }));
                designClassicCrystalLadder(family, ctx, crystals, hooks);
                if (draws != 1) continue;  // an order the table does not hold
                ++designed;
                ASSERT_EQ(m.selectedCoupling, kind);
                std::vector<DipoleRecord> ladder(&m.dipoles[0][0], &m.dipoles[0][count() + 1]);
                for (DipoleRecord& d : ladder) d.dipoleRs = 0;
                constexpr int kPoints = 2001;
                const double hz1 = fs - 3000, hz2 = fs + 5000;
                const std::vector<testing::SweepPoint> points =
                    testing::simulateSweep(ladder, 0, hz1, hz2, kPoints, folder.path());
                const double rs = at(1).dipoleR, rl = at(count()).dipoleR;
                double peak = -HUGE_VAL;
                for (const testing::SweepPoint& p : points)
                    peak = std::max(peak, 10 * std::log10(std::norm(p.loadVoltage) * 4 * rs / rl));
                EXPECT_GT(peak, -0.05) << "peak gain, dB";
                RecordProperty(name, std::to_string(peak) + " dB");
            }
        EXPECT_GT(designed, 0) << classicCrystalMember(family).designName;
    }
}

}  // namespace
}  // namespace filter
