/*
 * Checks the model's lookup tables and starting state: how dipole type codes pair into series and
 * shunt twins and which codes name no network, how design tag strings split into family, kind and
 * response, the slot and position bounds of a fresh CircuitModel with its clamped position count,
 * and what setDefaultSpecification writes. Each test builds its own model and shares nothing with
 * the others.
 */
#include "model/circuitmodel.h"

#include <gtest/gtest.h>

#include "model/defaultspec.h"
#include "model/designtag.h"

namespace filter {
namespace {

// For each listed code t the shunt twin is t + 30 and the series twin of t + 30 is t again; the
// tapped-tank and open pairs are checked by name.
TEST(DipoleType, SeriesAndShuntTwins) {
    // t + 30 for 1..5, 7..13, 15..24
    for (int t : {1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}) {
        EXPECT_EQ(shuntTwin(t), t + 30) << t;
        EXPECT_EQ(seriesTwin(t + 30), t) << t;
    }
    EXPECT_EQ(shuntTwin(dtSeriesTappedTankTwoC), dtShuntTappedTankTwoC);
    EXPECT_EQ(seriesTwin(dtShuntTappedTankTwoC), dtSeriesTappedTankTwoC);
    EXPECT_EQ(shuntTwin(dtSeriesOpen), dtShuntOpen);
    EXPECT_EQ(seriesTwin(dtShuntOpen), dtSeriesOpen);
    // These series codes have no shunt form, so shuntTwin gives 0 rather than a code.
    for (int t : {6, 27, 28, 29}) EXPECT_EQ(shuntTwin(t), 0) << t;
    // Shunt codes in this list have no series twin and give 0 as well.
    for (int t : {44, 55, 56, 57, 58, 59, 60, 61, 62, 65, 66, 67, 68, 69, 70, 71, 72, 73})
        EXPECT_EQ(seriesTwin(t), 0) << t;
}

// Codes 25, 26, 30, 63 and 64 are placeholders with no type; 0 and 74 lie outside the dipole
// range; networkOf maps a shunt tank to its series network and gives 0 for the step-up
// transformer.
TEST(DipoleType, NoTypeCodesAndArms) {
    for (int t : {25, 26, 30, 63, 64}) {
        EXPECT_TRUE(isNoType(t)) << t;
        EXPECT_FALSE(isDipoleType(t)) << t;
    }
    EXPECT_TRUE(isSeriesType(dtSeriesLCParLaCaParR));
    EXPECT_FALSE(isSeriesType(dtShuntR));
    EXPECT_TRUE(isShuntType(dtShuntCoupledLaTank));
    EXPECT_FALSE(isDipoleType(0));
    EXPECT_FALSE(isDipoleType(74));
    EXPECT_EQ(networkOf(dtShuntTank), dtSeriesTank);
    EXPECT_EQ(networkOf(dtShuntStepUp), 0);
}

// The first letter picks the family and the rest picks the kind; only the low-pass, high-pass,
// band-pass and band-reject kinds carry a response. An unknown first letter still yields a kind
// ("XLP" is Other with LowPass), one letter alone gives no kind, and "" gives None for both.
TEST(DesignTag, FamilyKindAndResponse) {
    using F = DesignFamily;
    using K = DesignKind;
    struct {
        const char* code;
        DesignFamily family;
        DesignKind kind;
        std::optional<ResponseKind> response;
    } cases[] = {
        {"BLP", F::Butterworth, K::LowPass, rkLowPass},
        {"CHP", F::Chebyshev, K::HighPass, rkHighPass},
        {"EBP", F::Elliptic, K::BandPass, rkBandPass},
        {"TBR", F::Tabled, K::BandReject, rkBandReject},
        {"CCR", F::Chebyshev, K::CoupledResonator, std::nullopt},
        {"MCL", F::MinLoss, K::CrystalLadder, std::nullopt},
        {"DLSB", F::Dishal, K::Sideband, std::nullopt},
        {"ENT", F::Entered, K::None, std::nullopt},
        {"PAD", F::Pad, K::None, std::nullopt},
        {"B", F::Butterworth, K::None, std::nullopt},
        {"XLP", F::Other, K::LowPass, rkLowPass},
        {"", F::None, K::None, std::nullopt},
    };
    for (const auto& c : cases) {
        const DesignTag tag = parseDesignTag(c.code);
        EXPECT_EQ(tag.family, c.family) << c.code;
        EXPECT_EQ(tag.kind, c.kind) << c.code;
        EXPECT_EQ(tag.responseKind(), c.response) << c.code;
    }
}

// -1 in both indexes means no filter is loaded; dipole(slot, position) accepts up to (7, 32) and
// throws out_of_range for position 33 or slot 8.
TEST(CircuitModel, StartsEmptyWithSlotsAndPositions) {
    CircuitModel m;
    EXPECT_EQ(m.currentFilter, -1);
    EXPECT_EQ(m.lastFilterIndex, -1);
    for (int s = 0; s < kSlotCount; ++s) {
        EXPECT_TRUE(m.spec[s].dipoleCount.isEmpty());
        EXPECT_EQ(m.count(s), 0);
    }
    EXPECT_EQ(m.dipole(7, 32).dipoleTypeCode, 0);
    EXPECT_THROW(m.dipole(0, 33), std::out_of_range);
    EXPECT_THROW(m.dipole(8, 1), std::out_of_range);
}

// count clamps what it reports while the stored Variant keeps the file's number: 40 gives
// kMaxPositions, -3 gives 0, and an odd 7 stays 7.
TEST(CircuitModel, CountKeepsStoredPositionsOnly) {
    CircuitModel m;
    m.spec[0].dipoleCount = 40;  // a file may name more positions than fit
    EXPECT_EQ(m.count(0), kMaxPositions);
    EXPECT_EQ(m.spec[0].dipoleCount.toLong(), 40);
    m.spec[1].dipoleCount = 7;  // an odd count breaks the ladder rules but is kept
    EXPECT_EQ(m.count(1), 7);
    m.spec[1].dipoleCount = -3;
    EXPECT_EQ(m.count(1), 0);
}

// Only spec[currentFilter] is written; each table row holds a value and the Variant kind it must
// be stored as.
TEST(DefaultSpecification, WritesTheSampleIntoTheCurrentSlot) {
    CircuitModel m;
    m.currentFilter = 1;
    m.spec[1].designName = "Butterworth Low-Pass";
    m.spec[1].inputImpedance = 50.0;
    setDefaultSpecification(m);
    const FilterSpec& s = m.spec[1];
    using K = Variant::Kind;
    struct {
        const Variant& member;
        double value;
        K kind;
    } table[] = {
        {s.edge1, 62831853.08, K::Double},
        {s.designFrequency, 62831853.08, K::Double},
        {s.edge2, 94247779.62, K::Double},
        {s.edge3, 100530964.928, K::Double},
        {s.edge4, 131946891.468, K::Double},
        {s.filterOrder, 5, K::Int16},
        {s.passbandRipple, 1, K::Int16},
        {s.stopbandAttenuation, 60, K::Int16},
        {s.crystalLs, 0.04069, K::Double},
        {s.crystalCs, 1.9e-14, K::Double},
        {s.crystalCp, 4.5e-12, K::Double},
        {s.crystalQ, 100000, K::Int32},
        {s.crystalRs, 14.63, K::Double},
        {s.crystalFs, 5723998, K::Int32},
        {s.crystalFp, 5748166, K::Int32},
        {s.crystalBw, 57.24, K::Double},
    };
    // Value and kind are both checked, since a value stored under another kind could still compare
    // equal as a double.
    for (const auto& row : table) {
        EXPECT_EQ(row.member.toDouble(), row.value);
        EXPECT_EQ(row.member.kind(), row.kind) << row.value;
    }
    // Untouched members keep what they held.
    EXPECT_EQ(s.designName.toString(), "Butterworth Low-Pass");
    EXPECT_EQ(s.inputImpedance.toDouble(), 50.0);
    EXPECT_TRUE(s.outputImpedance.isEmpty());
    EXPECT_TRUE(s.designImpedance.isEmpty());
    EXPECT_TRUE(s.dipoleCount.isEmpty());
    // Slot 0 is not touched.
    EXPECT_TRUE(m.spec[0].edge1.isEmpty());
    // Besides the slot, setDefaultSpecification also sets these model-wide design defaults.
    EXPECT_EQ(m.dishalR0v3.toLong(), 5);
    EXPECT_EQ(m.dishalR0v3.kind(), K::Int16);
    EXPECT_TRUE(m.crUseDefaults);
    EXPECT_EQ(m.xtalUseDefaults.toLong(), -1);
}

// Earlier edits are overwritten, not merged: edge1 1.0 becomes the sample value and order 7
// becomes 5.
TEST(DefaultSpecification, ReplacesAnEditedSpecification) {
    CircuitModel m;
    m.currentFilter = 0;
    m.spec[0].edge1 = 1.0;
    m.spec[0].filterOrder = 7;
    setDefaultSpecification(m);
    EXPECT_EQ(m.spec[0].edge1.toDouble(), 62831853.08);
    EXPECT_EQ(m.spec[0].filterOrder.toLong(), 5);
}

}  // namespace
}  // namespace filter
