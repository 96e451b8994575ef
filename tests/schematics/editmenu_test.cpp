#include <gtest/gtest.h>

#include "schematicfixtures.h"
#include "schematics/editmenu.h"

namespace filter {
namespace {

TEST(Norton, PossibilityRule) {
    struct Case {
        int t, l, r;
        bool up, down;
    };
    const std::vector<Case> cases = {
        // series elements look for shunt partners
        {2, 32, 32, true, true},  {2, 38, 32, true, false}, {2, 32, 38, false, true},
        {2, 38, 38, false, false}, {2, 33, 32, false, false}, {3, 33, 33, true, true},
        {3, 38, 33, true, false}, {5, 35, 35, true, true},   {5, 35, 38, false, true},
        // shunt elements look for series partners
        {32, 2, 2, true, true},   {32, 2, 6, true, false},  {32, 6, 2, false, true},
        {33, 3, 6, true, false},  {34, 4, 4, true, true},   {34, 6, 4, false, true},
        // every other code takes no part
        {4, 34, 34, false, false}, {35, 5, 5, false, false}, {1, 0, 32, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nortonPossible(c.t, c.l, c.r), (NortonPossibility{c.up, c.down}))
            << c.t << " between " << c.l << " and " << c.r;
}

// A ladder of n positions: source, the given codes, load.
CircuitModel ladder(std::vector<int> middle) {
    CircuitModel m;
    std::vector<int> codes = {dtSeriesR};
    codes.insert(codes.end(), middle.begin(), middle.end());
    codes.push_back(dtShuntR);
    testing::setCodes(m, 0, codes);
    return m;
}

TEST(EditEntries, EntriesByTypeCode) {
    struct Case {
        int code;
        bool transform, ungroup, group, split, swap, autoTransformer;
    };
    const std::vector<Case> cases = {
        {dtSeriesL, false, false, false, true, false, false},
        {dtSeriesC, false, false, false, true, false, false},
        {dtSeriesLC, false, true, false, false, false, false},
        {dtSeriesTank, false, false, false, false, false, true},
        {dtSeriesShort, false, false, true, false, true, false},
        {dtSeriesLCParCa, true, false, false, false, false, false},
        {dtSeriesTankSerTankA, true, true, false, false, false, false},
        {dtSeriesLCParLa, true, false, false, false, false, false},
        {dtSeriesTankSerLa, true, true, false, false, false, false},
        {dtSeriesCrystal, false, false, false, false, false, false},
        {dtSeriesLCParR, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The series code at position 3, its shunt twin (when it has one)
        // at position 4.
        CircuitModel m = ladder({dtShuntOpen, c.code, dtShuntOpen, dtSeriesShort});
        EditEntries e = editEntriesFor(m, 3);
        EXPECT_EQ(e.transform, c.transform);
        EXPECT_EQ(e.ungroup, c.ungroup);
        EXPECT_EQ(e.group, c.group);
        EXPECT_EQ(e.split, c.split);
        EXPECT_EQ(e.swap, c.swap);
        EXPECT_EQ(e.autoTransformer, c.autoTransformer);
        EXPECT_FALSE(e.splitCapacitor);
        EXPECT_EQ(e.forDipoleCaption, "For Dipole  3");
    }
}

TEST(EditEntries, ShuntCodes) {
    struct Case {
        int code;
        bool transform, ungroup, group, split, autoTransformer;
    };
    const std::vector<Case> cases = {
        {dtShuntL, false, false, false, true, true},
        {dtShuntC, false, false, false, true, false},
        {dtShuntLC, false, false, false, false, false},
        {dtShuntOpen, false, false, true, false, false},
        {dtShuntLCParCa, true, true, false, false, false},
        {dtShuntTankSerCa, true, false, false, false, false},
        {dtShuntLCParLaCa, true, true, false, false, false},
        {dtShuntCoupledTankTank, false, false, false, false, false},
        {dtShuntStepUpTank, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CircuitModel m = ladder({dtShuntOpen, dtSeriesShort, c.code, dtSeriesShort, dtShuntOpen,
                                 dtSeriesShort});
        const EditEntries e = editEntriesFor(m, 4);
        EXPECT_EQ(e.transform, c.transform);
        EXPECT_EQ(e.ungroup, c.ungroup);
        EXPECT_EQ(e.group, c.group);
        EXPECT_EQ(e.split, c.split);
        EXPECT_EQ(e.autoTransformer, c.autoTransformer);
    }
}

TEST(EditEntries, ShuntTankTransformsOnlyAtTheEnds) {
    // 8 positions: tank at 2, 4 and 6 (n - 2).
    CircuitModel m = ladder({dtShuntTank, dtSeriesC, dtShuntTank, dtSeriesC, dtShuntTank, dtSeriesShort});
    EXPECT_TRUE(editEntriesFor(m, 2).transform);
    EXPECT_FALSE(editEntriesFor(m, 4).transform);
    EXPECT_TRUE(editEntriesFor(m, 6).transform);
    EXPECT_TRUE(editEntriesFor(m, 4).ungroup);
}

TEST(EditEntries, SeriesCapacitorBetweenTwoTanksSplits) {
    CircuitModel m = ladder({dtShuntTank, dtSeriesC, dtShuntTank, dtSeriesShort});
    const EditEntries e = editEntriesFor(m, 3);
    EXPECT_TRUE(e.split);
    EXPECT_TRUE(e.splitCapacitor);
    // shunt tanks are no Norton partners of a series capacitor
    EXPECT_FALSE(e.norton);
}

TEST(EditEntries, NortonFlagsFollowTheNeighbours) {
    CircuitModel m = ladder({dtShuntC, dtSeriesC, dtShuntOpen, dtSeriesShort});
    const EditEntries e = editEntriesFor(m, 3);
    EXPECT_TRUE(e.norton);
    EXPECT_EQ(e.nortonFlags, (NortonPossibility{false, true}));
}

TEST(EditEntries, EqualizeAmplitudeNearTheLoadOfAFilterWithAnEdge) {
    // positions: 1 R, 2 C, 3 L, 4 C, 5 short, 6 open, 7 short, 8 load (n = 8)
    CircuitModel m = ladder({dtShuntC, dtSeriesL, dtShuntC, dtSeriesShort, dtShuntOpen, dtSeriesShort});
    m.spec[0].edge1 = kTwoPi * 1e6;
    EXPECT_TRUE(editEntriesFor(m, 7).equalize);   // n - 1, a short
    EXPECT_TRUE(editEntriesFor(m, 6).equalize);   // n - 2, an open
    EXPECT_FALSE(editEntriesFor(m, 5).equalize);  // too far from the load
    EXPECT_FALSE(editEntriesFor(m, 4).equalize);  // not a placeholder
    m.spec[0].edge1 = 0.0;
    EXPECT_FALSE(editEntriesFor(m, 7).equalize);
}

// During an entry every reworking command is off, Split Capacitor too
// (a series C between two tanks offers it outside an entry), and no Norton
// transform stays possible from an earlier selection; Equalize Amplitude
// keeps its own rule.
TEST(EditEntries, EnterDesignModeOffersOnlyTheCorrections) {
    CircuitModel m = ladder({dtShuntTank, dtSeriesC, dtShuntTank, dtSeriesShort});
    m.enteringDesign = true;
    const EditEntries e = editEntriesFor(m, 3);
    for (bool entry : {e.transform, e.autoTransformer, e.swap, e.split, e.ungroup, e.group, e.norton,
                       e.splitCapacitor})
        EXPECT_FALSE(entry);
    EXPECT_EQ(e.nortonFlags, NortonPossibility{});
    m.spec[0].edge1 = 1.0;
    EXPECT_TRUE(editEntriesFor(m, 5).equalize);
}

TEST(EditEntries, NeighboursBeyondTheLadderHoldNoDipole) {
    // Position 2 is the last: its right neighbour is no dipole.
    CircuitModel m = ladder({});
    m.dipole(0, 3).dipoleTypeCode = dtSeriesL;  // stale, beyond the count
    const EditEntries e = editEntriesFor(m, 2);
    EXPECT_FALSE(e.norton);
    EXPECT_EQ(e.forDipoleCaption, "For Dipole  2");
}

}  // namespace
}  // namespace filter
