#include "crystals/crrealize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "crfixture.h"
#include "model/valuetext.h"

namespace filter {
namespace {

using testing::CrFixture;
using testing::ScriptedPrompt;
using testing::Texts;

TEST(CrCentre, SlightlyBelowTheArithmeticCentre) {
    // 2 CF - sqrt(CF^2 + 0.75 BW^2) for CF 10 MHz, BW 100 kHz.
    const double w0 = coupledResonatorCentre(kTwoPi * 9.95e6, kTwoPi * 10.05e6);
    EXPECT_NEAR(w0 / kTwoPi, 9999625.007, 0.001);
}

using CrRealize = CrFixture;

TEST_F(CrRealize, ButterworthThirdOrderLadder) {
    design(CoupledResonatorFamily::Butterworth, {"10M", "500K", "3"}, {"1u", {}});
    ASSERT_EQ(draws, 1);
    const FilterSpec& s = m.spec[0];
    const double w0 = s.designFrequency.toDouble(), bw = s.designBandwidth.toDouble();
    EXPECT_NEAR(bw / kTwoPi, 500e3, 1e-6);
    const double r = s.designImpedance.toDouble();
    EXPECT_NEAR(r, 1254.283, 0.0005);
    // The offered terminations are the whole ohms of R: both ends unmatched
    // and terminated in R itself.
    EXPECT_EQ(prompt.requests[2].rows[0].text, "1254");
    EXPECT_EQ(s.inputImpedance.toDouble(), 1254);
    EXPECT_EQ(at(1).dipoleR, r);
    EXPECT_NEAR(at(10).dipoleR / r, 1, 1e-9);
    EXPECT_EQ(at(3).dipoleTypeCode, dtSeriesShort);
    EXPECT_EQ(at(9).dipoleTypeCode, dtSeriesShort);

    const double c0 = 1 / (w0 * w0 * 1e-6);
    const double k = 1 / std::sqrt(2.0);  // g = 1, 2, 1
    const double cc = k * c0 * bw / w0;
    EXPECT_NEAR(at(5).dipoleC / cc, 1, 1e-9);
    EXPECT_NEAR(at(7).dipoleC / cc, 1, 1e-9);
    EXPECT_NEAR(at(4).dipoleC / (c0 - cc), 1, 1e-9);
    EXPECT_NEAR(at(6).dipoleC / (c0 - 2 * cc), 1, 1e-9);
    EXPECT_NEAR(at(8).dipoleC / (c0 - cc), 1, 1e-9);
    for (int p : {4, 6, 8}) {
        EXPECT_EQ(at(p).dipoleL, 1e-6);
        EXPECT_EQ(at(p).dipoleQ, 0);  // "Lossless"
    }
    EXPECT_EQ(synthesis.inductorQu, 0);
    EXPECT_FALSE(m.designSaved);
    EXPECT_FALSE(m.crUseDefaults);
}

TEST_F(CrRealize, LayoutFromTheSmallestToTheLargestOrder) {
    design(CoupledResonatorFamily::Butterworth, {"10M", "100K", "2"});
    ASSERT_EQ(count(), 8);
    const int codes[] = {0, dtSeriesR, dtShuntOpen, dtSeriesShort, dtShuntTank, dtSeriesC,
                         dtShuntTank, dtSeriesShort, dtShuntR};
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(at(p).dipoleTypeCode, codes[p]) << p;
    EXPECT_EQ(at(9).dipoleTypeCode, 0);

    SetUp();
    design(CoupledResonatorFamily::Butterworth, {"10M", "100K", "14"});
    ASSERT_EQ(count(), 32);
    EXPECT_EQ(at(30).dipoleTypeCode, dtShuntTank);
    EXPECT_EQ(at(31).dipoleTypeCode, dtSeriesShort);
    EXPECT_EQ(at(32).dipoleTypeCode, dtShuntR);
    EXPECT_NEAR(at(32).dipoleR / at(1).dipoleR, 1, 1e-8);  // pi as 3.141592654
}

// An end is matched only when R exceeds its termination by more than 1
// ohm.  At w0 the termination with its series capacitor then looks like R
// across the end resonator, and the node, with its neighbours grounded,
// keeps the susceptance w0 C0 it had without the match.
TEST_F(CrRealize, EndMatchesBeyondOneOhm) {
    design(CoupledResonatorFamily::Butterworth, {"10M", "100K", "3"}, {"1u", {}});
    const double r = m.spec[0].designImpedance.toDouble();
    const double w0 = m.spec[0].designFrequency.toDouble();
    const double c0 = 1 / (w0 * w0 * 1e-6);
    const std::vector<DipoleRecord> unmatched(&m.dipoles[0][0], &m.dipoles[0][11]);

    struct {
        double zin, zout;
        bool inputMatched, outputMatched;
    } cases[] = {
        {r - 1, r - 1, false, false},
        {r - 1.5, r, true, false},
        {r, 50, false, true},
        {50, 75, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zin << " " << c.zout);
        SetUp();
        design(CoupledResonatorFamily::Butterworth, {"10M", "100K", "3"}, {"1u", {}},
               {numberText(c.zin), numberText(c.zout)});
        ASSERT_EQ(draws, 1);
        ASSERT_EQ(count(), 10);
        struct End {
            int resistor, capacitor, resonator, coupling;
            double z;
            bool matched;
        } ends[] = {{1, 3, 4, 5, c.zin, c.inputMatched}, {10, 9, 8, 7, c.zout, c.outputMatched}};
        for (const End& e : ends) {
            if (!e.matched) {
                EXPECT_EQ(at(e.resistor), unmatched[e.resistor]);
                EXPECT_EQ(at(e.capacitor), unmatched[e.capacitor]);
                EXPECT_EQ(at(e.resonator), unmatched[e.resonator]);
                continue;
            }
            EXPECT_EQ(at(e.resistor).dipoleR, e.z);
            EXPECT_EQ(at(e.capacitor).dipoleTypeCode, dtSeriesC);
            const std::complex<double> y =
                1.0 / (e.z + 1.0 / std::complex<double>(0, w0 * at(e.capacitor).dipoleC));
            EXPECT_NEAR(y.real() * r, 1, 1e-9);
            const double node = y.imag() + w0 * (at(e.resonator).dipoleC + at(e.coupling).dipoleC);
            EXPECT_NEAR(node / (w0 * c0), 1, 1e-9);
        }
        for (int p = 5; p <= 7; ++p) EXPECT_EQ(at(p), unmatched[p]);
    }
}

// With lossy inductors the match leaves the end resonator loaded to the
// prototype's q1 w0 / BW, the coil's own loss included.
TEST_F(CrRealize, LossyMatchKeepsTheLoadedQ) {
    design(CoupledResonatorFamily::Butterworth, {"10M", "100K", "3"}, {"1u", "400"},
           {"50", "50"});
    ASSERT_EQ(draws, 1);
    const double w0 = m.spec[0].designFrequency.toDouble(), bw = m.spec[0].designBandwidth.toDouble();
    const std::complex<double> y = 1.0 / (50.0 + 1.0 / std::complex<double>(0, w0 * at(3).dipoleC));
    const double coilLoss = 1 / (w0 * 1e-6 * 400);
    const double loadedQ = (1 / (w0 * 1e-6)) / (y.real() + coilLoss);
    EXPECT_NEAR(loadedQ / (synthesis.q1 * w0 / bw), 1, 1e-9);
    EXPECT_EQ(at(6).dipoleQ, 400);
}

// Whatever an earlier, longer design left at the positions beyond 16, a
// design after New equals the same design made right after start.
TEST_F(CrRealize, SameValuesAfterNew) {
    const Texts spec = {"7M", "300K", "7"};
    const Texts lc = {"2u", {}};
    design(CoupledResonatorFamily::Butterworth, spec, lc);
    ASSERT_EQ(count(), 18);
    const auto fresh = m.dipoles[0];

    SetUp();
    // A small inductance, so that the one offered after New stays below 2u.
    design(CoupledResonatorFamily::Chebyshev, {"20M", "1M", "12", ".5"}, {".1u", {}}, {"50", "50"});
    ASSERT_EQ(count(), 28);
    newfilter_Click(m, ui);
    prompt.replies.push_back(ScriptedPrompt::enter(spec));
    prompt.replies.push_back(ScriptedPrompt::enter(lc));
    // the terminations back at the whole ohms of R
    prompt.replies.push_back(ScriptedPrompt::click([](DataEntryForm& f) { f.restoreClick(); }));
    designCoupledResonator(CoupledResonatorFamily::Butterworth, ctx, hooks);
    ASSERT_EQ(count(), 18);
    ASSERT_TRUE(box.shown.empty());
    for (int p = 1; p <= 18; ++p) EXPECT_EQ(m.dipoles[0][p], fresh[p]) << p;
    EXPECT_EQ(at(19).dipoleTypeCode, 0);
}

TEST_F(CrRealize, InductanceOfferedFirstIsTenOverW0ThenTheLastOne) {
    design(CoupledResonatorFamily::Butterworth, {"10M", "100K", "3"});
    const double w0 = m.spec[0].designFrequency.toDouble();
    ASSERT_EQ(prompt.requests.size(), 3u);
    const PromptRequest& lc = prompt.requests[1];
    EXPECT_EQ(lc.rows[0].caption, "Li =");
    EXPECT_EQ(lc.rows[0].text, formatValue(10 / w0));
    EXPECT_EQ(lc.rows[1].text, "Lossless");
    EXPECT_EQ(lc.pictureSource, PictureSource::Stock);
    EXPECT_EQ(lc.picture, 25);
    EXPECT_EQ(prompt.requests[2].picture, 25);
    const double l0 = synthesis.resonatorL;
    EXPECT_EQ(l0, parseValue(formatValue(10 / w0)));

    newfilter_Click(m, ui);
    design(CoupledResonatorFamily::Butterworth, {"10M", "100K", "3"});
    EXPECT_EQ(prompt.requests[4].rows[0].text, formatValue(l0));
    EXPECT_NEAR(synthesis.resonatorL, l0, 1e-18);
}

}  // namespace
}  // namespace filter
