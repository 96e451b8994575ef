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

// Every member with lossless crystals (Rs 0), at every order 3 and up that
// its prototype holds, as designed with the terminations offered: each end
// loaded for its own element of the prototype, the ladder passes the whole
// available power at its peak.  The tabled rows are not symmetric (g(N) up
// to 77 times g(1)); a load end terminated like the source end lost 4.7 to
// 6.8 dB.
//
// Where the band lies is the ladder's own: "TL" tunes every mesh to Fs, but
// the "TC" meshes resonate where the crystal is inductive enough to cancel
// their series capacitance x, between Fs and the crystal's antiresonance.
// The holder capacitance Cp across each crystal raises its reactance slope
// there by (1 + Cp / x)^2, which narrows the band by that factor; with the
// small g(1) of the high Bessel and Gaussian rows Cp / x nears 1 and more
// (Gaussian N = 8: a 497 Hz band at Fs + 6.0 kHz).  The sweep therefore
// reaches past the antiresonance, and a second, fine sweep around the
// coarse peak finds the top of the narrowest band.
TEST_F(ClResponse, LosslessLaddersPassTheAvailablePower) {
    if (!haveNgspice()) GTEST_SKIP() << "ngspice is not installed";
    testing::TempFolder folder;
    const CrystalValues& xtal = kStartupCrystal;
    const double fs = 1 / (kTwoPi * std::sqrt(xtal.ls * xtal.cs));
    const double fp = fs * std::sqrt(1 + xtal.cs / xtal.cp);
    struct Member {
        ClassicCrystalFamily family;
        int highestOrder;  // the prototype's: the table's highest, 15 for a closed form
    };
    const Member members[] = {
        {ClassicCrystalFamily::Bessel, 15},      {ClassicCrystalFamily::LinearPhase05, 10},
        {ClassicCrystalFamily::LinearPhase5, 10}, {ClassicCrystalFamily::Gaussian, 15},
        {ClassicCrystalFamily::Legendre, 15},    {ClassicCrystalFamily::Gaussian6, 10},
        {ClassicCrystalFamily::Gaussian12, 10},  {ClassicCrystalFamily::Butterworth, 15},
        {ClassicCrystalFamily::Chebyshev, 15},   {ClassicCrystalFamily::MinLoss, 15}};
    for (const Member& member : members) {
        for (int n = 3; n <= member.highestOrder; ++n)
            for (const char* kind : {"TC", "TL"}) {
                const std::string order = std::to_string(n);
                const std::string name = classicCrystalMember(member.family).designName +
                                         std::string(" N=") + order + " " + kind;
                SCOPED_TRACE(name);
                SetUp();
                prompt.replies.push_back(ScriptedPrompt::enter({order, "2000"}));
                const std::string k = kind;
                prompt.replies.push_back(ScriptedPrompt::click([k](DataEntryForm& f) {
                    while (f.selectedCoupling != k) f.pictureClick();
                }));
                designClassicCrystalLadder(member.family, ctx, crystals, hooks);
                ASSERT_EQ(draws, 1) << (box.shown.empty() ? "" : box.shown[0].text);
                ASSERT_EQ(m.selectedCoupling, kind);
                std::vector<DipoleRecord> ladder(&m.dipoles[0][0], &m.dipoles[0][count() + 1]);
                for (DipoleRecord& d : ladder) d.dipoleRs = 0;
                const double rs = at(1).dipoleR, rl = at(count()).dipoleR;
                struct Peak {
                    double db = -HUGE_VAL, hz = 0;
                    int index = 0;
                };
                auto peakOf = [&](double hz1, double hz2, int points) {
                    Peak p;
                    const std::vector<testing::SweepPoint> sweep =
                        testing::simulateSweep(ladder, 0, hz1, hz2, points, folder.path());
                    for (int i = 0; i < points; ++i) {
                        const testing::SweepPoint& s = sweep[static_cast<std::size_t>(i)];
                        const double db = 10 * std::log10(std::norm(s.loadVoltage) * 4 * rs / rl);
                        if (db > p.db) p = {db, s.hertz, i};
                    }
                    return p;
                };
                constexpr int kCoarse = 1001, kFine = 101;
                const double hz1 = fs - 3000, hz2 = fp + 3000;
                const double step = (hz2 - hz1) / (kCoarse - 1);
                const Peak coarse = peakOf(hz1, hz2, kCoarse);
                // The band lies inside the sweep, not cut off at its edge.
                EXPECT_GT(coarse.index, 0);
                EXPECT_LT(coarse.index, kCoarse - 1);
                const Peak fine = peakOf(coarse.hz - 2 * step, coarse.hz + 2 * step, kFine);
                EXPECT_GT(std::max(coarse.db, fine.db), -0.05) << "peak gain, dB, at " << fine.hz << " Hz";
                RecordProperty(name, std::to_string(std::max(coarse.db, fine.db)) + " dB at Fs + " +
                                         std::to_string(fine.hz - fs) + " Hz");
            }
    }
}

}  // namespace
}  // namespace filter
