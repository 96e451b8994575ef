/*
 * Checks when toggling a display option redraws the schematic, given whether a schematic was shown
 * and the index of the last design. redrawForOption reaches the drawing only through the
 * SchematicSeam, so a counting seam records the redraws.
 */
#include <gtest/gtest.h>

#include "schematics/schematicoptions.h"

namespace filter {
namespace {

// Only drawSchematic is counted; clearing and hiding do nothing here.
struct CountingSchematics : SchematicSeam {
    int draws = 0;
    void drawSchematic() override { ++draws; }
    void clearSchematic() override {}
    void hideSchematics() override {}
};

TEST(OptionRedraw, WhichToggleRedraws) {
    struct Case {
        DisplayOption option;
        bool shownBefore;
        int lastFilterIndex;
        int draws;
    };
    // In these cases ShowCoil draws only when shown before, and PartsList draws while hidden even
    // with lastFilterIndex -1. HelpLine draws when hidden with a design at index 0, but not when
    // shown with none.
    const std::vector<Case> cases = {
        {DisplayOption::ShowCoil, false, 0, 0},      {DisplayOption::ShowCoil, true, -1, 1},
        {DisplayOption::NanoUnits, true, 0, 1},      {DisplayOption::ShowParameters, false, 0, 0},
        {DisplayOption::PartsList, false, -1, 1},    {DisplayOption::HelpLine, true, -1, 0},
        {DisplayOption::HelpLine, false, 0, 1},
    };
    for (const Case& c : cases) {
        CircuitModel m;
        SchematicState state;
        state.schematicShown = c.shownBefore;
        m.lastFilterIndex = c.lastFilterIndex;
        CountingSchematics s;
        redrawForOption(m, s, state, c.option);
        EXPECT_EQ(s.draws, c.draws) << static_cast<int>(c.option) << " " << c.shownBefore;
    }
}

// With a default state, HelpLine makes design 0 current again and draws once.
TEST(OptionRedraw, HelpLineMakesTheFirstDesignCurrent) {
    CircuitModel m;
    m.lastFilterIndex = 1;
    m.currentFilter = 1;
    CountingSchematics s;
    redrawForOption(m, s, SchematicState{}, DisplayOption::HelpLine);
    EXPECT_EQ(m.currentFilter, 0);
    EXPECT_EQ(s.draws, 1);
}

}  // namespace
}  // namespace filter
