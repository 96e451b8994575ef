#include <gtest/gtest.h>

#include "schematics/schematiclayout.h"

namespace filter {
namespace {

using K = PlacedPicture::Kind;

TEST(DipoleLayout, SeriesThenPlainShuntAsInTheWorkedExample) {
    const DipoleLayout d = layoutDipoles({dtSeriesR, dtShuntC, dtSeriesL}, 64, 40, 30);
    ASSERT_EQ(d.pictures.size(), 4u);
    const PlacedPicture& r = d.pictures[0];
    EXPECT_EQ(r.kind, K::Symbol);
    EXPECT_DOUBLE_EQ(r.x, 40);
    EXPECT_DOUBLE_EQ(r.y, 30);
    const PlacedPicture& c = d.pictures[1];
    EXPECT_EQ(c.position, 2);
    EXPECT_DOUBLE_EQ(c.x, 81.984);
    EXPECT_DOUBLE_EQ(c.y, 94);
    const PlacedPicture& j = d.pictures[2];
    EXPECT_EQ(j.kind, K::Connection);
    EXPECT_DOUBLE_EQ(j.x, 104);
    EXPECT_DOUBLE_EQ(j.y, 56);
    EXPECT_DOUBLE_EQ(j.width, 16);
    EXPECT_DOUBLE_EQ(j.height, 64);
    EXPECT_DOUBLE_EQ(d.pictures[3].x, 117.952);  // the series picture after it
    EXPECT_DOUBLE_EQ(d.pictures[3].y, 30);
    ASSERT_TRUE(d.returnLine);
    EXPECT_DOUBLE_EQ(d.returnLine->x1, 40);
    EXPECT_DOUBLE_EQ(d.returnLine->y, 155.44);
    EXPECT_DOUBLE_EQ(d.returnLine->x2, 117.952);
    // labels above series pictures, below shunt pictures
    ASSERT_EQ(d.labels.size(), 3u);
    EXPECT_DOUBLE_EQ(d.labels[0].y, 10);
    EXPECT_DOUBLE_EQ(d.labels[1].x, 81.984);
    EXPECT_DOUBLE_EQ(d.labels[1].y, 168);
    EXPECT_EQ(d.labels[2].text, "dipole  3 ");
}

TEST(DipoleLayout, AdvanceByShuntKind) {
    struct Case {
        int code;
        double advance;
        int transformers, connections;
    };
    const std::vector<Case> cases = {
        {dtShuntOpen, 0.968 * 64, 0, 0},        {dtShuntC, 1.218 * 64, 0, 1},
        {dtShuntTankSerR, 1.218 * 64, 0, 1},    {dtShuntTankSerTankASerR, 1.218 * 64, 0, 1},
        {dtShuntStepUpTank, 2 * 0.968 * 64, 1, 0}, {dtShuntCoupledLaTank, 2 * 0.968 * 64, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const DipoleLayout d = layoutDipoles({dtSeriesR, c.code}, 64, 40, 30);
        EXPECT_NEAR(d.endX, 40 + c.advance, 1e-9);
        int t = 0, j = 0;
        for (const auto& p : d.pictures) {
            t += p.kind == K::Transformer;
            j += p.kind == K::Connection;
        }
        EXPECT_EQ(t, c.transformers);
        EXPECT_EQ(j, c.connections);
    }
}

TEST(DipoleLayout, TransformerStandsInTheSeriesRowAboveItsShunt) {
    const DipoleLayout d = layoutDipoles({dtSeriesR, dtShuntStepDownTank}, 64, 40, 30);
    ASSERT_EQ(d.pictures.size(), 3u);
    EXPECT_EQ(d.pictures[1].kind, K::Transformer);
    EXPECT_DOUBLE_EQ(d.pictures[1].x, 40 + 0.968 * 64);
    EXPECT_DOUBLE_EQ(d.pictures[1].y, 30);
    EXPECT_DOUBLE_EQ(d.pictures[2].x, 40 + 0.968 * 64);
    EXPECT_DOUBLE_EQ(d.pictures[2].y, 94);
}

TEST(DipoleLayout, EmptyLadderDrawsNothing) {
    const DipoleLayout d = layoutDipoles({}, 64, 40, 30);
    EXPECT_TRUE(d.pictures.empty());
    EXPECT_FALSE(d.returnLine);
}

TextMetrics metrics(double outerHeight) {
    TextMetrics t;
    t.width = [](const std::string& s, bool bold) { return s.size() * (bold ? 8.0 : 7.0); };
    t.lineHeight = 20;
    t.outerHeight = outerHeight;
    return t;
}

SchematicLine text(std::string s) { return {SchematicLine::Kind::Text, std::move(s), colours::black, false, 0}; }
SchematicLine mark(SchematicLine::Kind k, int gap = 0) { return {k, {}, colours::black, false, gap}; }

TEST(TextLayout, ColumnsRunLeftToRight) {
    TextColumns c;
    c.textTop = 200;
    // outer height 360: lines at 200, 220, 240; 260 = 360 - 100 starts a new column
    std::vector<SchematicLine> lines = {mark(SchematicLine::Kind::StartList), text("aaaa"), text("aa"),
                                        mark(SchematicLine::Kind::Blank),      text("aaaaaa"), text("b")};
    const auto placed = layoutText(lines, metrics(360), c);
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_DOUBLE_EQ(placed[0].x, 10);
    EXPECT_DOUBLE_EQ(placed[0].y, 200);
    EXPECT_DOUBLE_EQ(placed[1].y, 220);
    // After the blank line the print position is 260 = 360 - 100: the line
    // goes to a new column, and its own width (measured before the test)
    // counts in the column before.
    EXPECT_DOUBLE_EQ(placed[2].x, 10 + 42 + 10);
    EXPECT_DOUBLE_EQ(placed[2].y, 200);
    EXPECT_DOUBLE_EQ(placed[3].x, 62);
    EXPECT_DOUBLE_EQ(placed[3].y, 220);
    // ... and in its own column too, so the next column opens right of it.
    EXPECT_DOUBLE_EQ(c.columnWidth, 42);
}

// A window too short for any line under the pictures: the columns still
// hold kLeastColumnLines lines each, and none overlaps the one before, also
// when a column's first line is its widest.
TEST(TextLayout, ShortWindowStillGivesColumnsOfSeveralLines) {
    TextColumns c;
    c.textTop = 200;
    std::vector<SchematicLine> lines = {mark(SchematicLine::Kind::StartList)};
    for (const char* t : {"a", "bb", "cccccccccc", "d", "e", "ffff", "g", "hh"}) lines.push_back(text(t));
    const auto placed = layoutText(lines, metrics(150), c);
    ASSERT_EQ(placed.size(), 8u);
    const double x[] = {10, 10, 10, 10 + 70 + 10, 90, 90, 90 + 28 + 10, 128};
    const double y[] = {200, 220, 240, 200, 220, 240, 200, 220};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_DOUBLE_EQ(placed[i].x, x[i]) << placed[i].text;
        EXPECT_DOUBLE_EQ(placed[i].y, y[i]) << placed[i].text;
    }
}

TEST(TextLayout, NewColumnOpensRightOfTheWidestLine) {
    TextColumns c;
    c.textTop = 100;
    std::vector<SchematicLine> lines = {mark(SchematicLine::Kind::StartList), text("aaaaaaaaaa"), text("a"),
                                        mark(SchematicLine::Kind::NewColumn, 50), text("p")};
    const auto placed = layoutText(lines, metrics(1000), c);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_DOUBLE_EQ(placed[2].x, 10 + 70 + 50);
    EXPECT_DOUBLE_EQ(placed[2].y, 100);
}

}  // namespace
}  // namespace filter
