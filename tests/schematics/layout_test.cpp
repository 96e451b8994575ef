#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <utility>

#include "schematicfixtures.h"
#include "schematics/schematiclayout.h"
#include "schematics/schematictext.h"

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

// A stand-in for the window's sans-serif font of 12 pixels: narrow i and l,
// wide digits, a blank a third of a digit wider than half of one.
LabelMetrics labelFont() {
    LabelMetrics m;
    m.width = [](const std::string& s, double scale) {
        double em = 0;
        for (const char c : s) em += c == ' ' ? 0.318 : c == 'i' || c == 'l' ? 0.278 : c >= '0' && c <= '9' ? 0.636 : 0.62;
        return 12 * scale * em;
    };
    m.height = [](double scale) { return 14 * scale; };
    return m;
}

// The ladders the designs build: element k of a low-pass at a shunt
// position is a capacitor, at a series one a coil (a band-pass: a tank, a
// series circuit).  A Pi ladder of odd order ends on a series short, a T
// ladder begins with an open shunt; the source and load resistors close
// both.
std::vector<int> ladder(int order, bool pi, int shunt, int series) {
    std::vector<int> codes = {dtSeriesR};
    const bool open = !pi;
    if (open) codes.push_back(dtShuntOpen);
    for (int k = 0; k < order; ++k) codes.push_back(codes.size() % 2 ? shunt : series);
    if (codes.size() % 2 == 0) codes.push_back(dtSeriesShort);
    codes.push_back(dtShuntR);
    return codes;
}

std::vector<int> crystalLadder(int crystals, bool matched) {
    std::vector<int> codes = {dtSeriesR, matched ? dtShuntCapTapInput : dtShuntOpen};
    for (int i = 1; i <= crystals; ++i) {
        codes.push_back(dtSeriesCrystal);
        if (i < crystals) codes.push_back(dtShuntC);
    }
    if (matched) {
        codes.push_back(dtShuntCapTapOutput);
        codes.push_back(dtSeriesShort);
    }
    codes.push_back(dtShuntR);
    return codes;
}

std::vector<int> coupledResonators(int order) {
    std::vector<int> codes = {dtSeriesR, dtShuntOpen, dtSeriesShort};
    for (int i = 1; i <= order; ++i) {
        codes.push_back(dtShuntTank);
        codes.push_back(i < order ? dtSeriesC : dtSeriesShort);
    }
    codes.push_back(dtShuntR);
    return codes;
}

// The labels of the ladders that the designs build, at full and at half
// picture size: each drawn whole where the layout puts it, none touching
// another, none cut by the drawing's left or top edge; the window's font
// wherever they fit in it.
TEST(DipoleLabels, DesignedLaddersKeepEveryLabelApart) {
    struct Case {
        std::string name;
        std::vector<int> codes;
    };
    std::vector<Case> cases;
    for (int order = 3; order <= 9; ++order) {
        cases.push_back({"low-pass Pi " + std::to_string(order), ladder(order, true, dtShuntC, dtSeriesL)});
        cases.push_back({"low-pass T " + std::to_string(order), ladder(order, false, dtShuntC, dtSeriesL)});
    }
    cases.push_back({"band-pass Pi 7", ladder(7, true, dtShuntTank, dtSeriesLC)});
    cases.push_back({"band-pass T 8", ladder(8, false, dtShuntTank, dtSeriesLC)});
    cases.push_back({"band-pass Pi 15", ladder(15, true, dtShuntTank, dtSeriesLC)});
    cases.push_back({"crystal ladder 8", crystalLadder(8, false)});
    cases.push_back({"matched crystal ladder 4", crystalLadder(4, true)});
    cases.push_back({"coupled resonators 6", coupledResonators(6)});
    cases.push_back({"stepped-up tanks", {dtSeriesR, dtShuntStepUpTank, dtSeriesC, dtShuntC, dtSeriesC,
                                          dtShuntStepUpTank, dtSeriesShort, dtShuntR}});
    for (const Case& c : cases) {
        for (const double w : {64.0, 32.0}) {
            SCOPED_TRACE(c.name + (w == 64 ? " full size" : " half size"));
            const DipoleLayout d = layoutDipoles(c.codes, w, 40, 30);
            const FittedLabels f = fitLabels(d.labels, labelFont());
            if (w == 64) {
                EXPECT_EQ(f.scale, 1);
            }
            EXPECT_GE(f.scale, kLeastLabelScale);
            ASSERT_EQ(f.labels.size(), d.labels.size());
            for (std::size_t i = 0; i < f.labels.size(); ++i) {
                const PlacedLabel& l = f.labels[i];
                EXPECT_EQ(l.position, d.labels[i].position);
                EXPECT_EQ(l.text, dipoleLabel(l.position));
                EXPECT_EQ(l.x, d.labels[i].x);
                EXPECT_EQ(l.y, d.labels[i].y);
                EXPECT_DOUBLE_EQ(l.width, labelFont().width(l.text, f.scale)) << l.text;
                EXPECT_GE(l.x, 0) << l.text;
                EXPECT_GE(l.y, 0) << l.text;
                for (std::size_t j = 0; j < i; ++j) {
                    const PlacedLabel& k = f.labels[j];
                    const bool besideEachOther = k.y < l.y + l.height && l.y < k.y + k.height;
                    if (besideEachOther) {
                        EXPECT_TRUE(k.x + k.width < l.x || l.x + l.width < k.x) << k.text << "|" << l.text;
                    }
                }
            }
        }
    }
}

// Labels that fit only in a smaller font take the largest that keeps them
// apart, by at least a blank.
TEST(DipoleLabels, CloseLabelsTakeTheLargestFontThatKeepsThemApart) {
    const LabelMetrics font = labelFont();
    const double at1 = font.width("dipole  2 ", 1);
    std::vector<PlacedLabel> labels;
    for (int p = 2; p <= 8; p += 2) labels.push_back({p, 40 + (p - 2) * at1 * 0.4, 100, dipoleLabel(p), 0, 0});
    const FittedLabels f = fitLabels(labels, font);
    ASSERT_EQ(f.labels.size(), labels.size());
    EXPECT_LT(f.scale, 1);
    const double pitch = 2 * at1 * 0.4;
    auto fits = [&](double scale) { return font.width("dipole  2 ", scale) + font.width(" ", scale) <= pitch; };
    EXPECT_TRUE(fits(f.scale));
    EXPECT_FALSE(fits(f.scale + 0.05));
    EXPECT_DOUBLE_EQ(f.labels[1].height, font.height(f.scale));
}

// A label that touches another even in the smallest font is left out, never
// drawn over its neighbour; one that would stand left of or above the
// drawing is left out too.  The others keep the largest font that leaves
// out no more.
TEST(DipoleLabels, LabelsThatCannotStandApartAreLeftOut) {
    struct Case {
        const char* name;
        std::vector<PlacedLabel> labels;
        std::vector<int> drawn;
        double scale;
    };
    const auto label = [](int p, double x, double y) { return PlacedLabel{p, x, y, dipoleLabel(p), 0, 0}; };
    const std::vector<Case> cases = {
        // Two series dipoles in a row stand one over the other.
        {"series over series", {label(1, 40, 10), label(2, 40, 10), label(3, 118, 10)}, {1, 3}, 1},
        // Closer than the smallest font allows: those that fit in it stay.
        {"too close", {label(1, 40, 10), label(3, 50, 10), label(5, 60, 10), label(7, 70, 10)}, {1, 7}, 0.5},
        // The rows above and below the pictures do not meet.
        {"two rows", {label(1, 40, 10), label(2, 40, 100)}, {1, 2}, 1},
        {"cut at the left edge", {label(1, -5, 10), label(3, 80, 10)}, {3}, 1},
        {"cut at the top edge", {label(1, 40, -2), label(2, 40, 100)}, {2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedLabels f = fitLabels(c.labels, labelFont());
        std::vector<int> drawn;
        for (const PlacedLabel& l : f.labels) drawn.push_back(l.position);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(f.scale, c.scale);
    }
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

namespace filter {
namespace {

SchematicLine groupMark(SchematicLine::Kind k) { return {k, {}, colours::black, false, 0}; }

// A crystal dipole that would run past the bottom of its column begins the
// next column with its heading; a dipole that fits stays where it stands.
TEST(TextLayout, CrystalGroupMovesWholeToTheNextColumn) {
    TextColumns c;
    c.textTop = 200;
    // outer height 400: five lines a column, at 200 to 280.
    using K = SchematicLine::Kind;
    const std::vector<SchematicLine> lines = {
        mark(K::StartList),   text("DIPOLE 1"), text("R 1=50."), mark(K::Blank),
        groupMark(K::GroupStart), text("DIPOLE 2"), text("C 2=1pF"), text("Crystal"),
        text("Fs=1Hz"),       groupMark(K::GroupEnd), mark(K::Blank)};
    const auto placed = layoutText(lines, metrics(400), c);
    ASSERT_EQ(placed.size(), 6u);
    EXPECT_DOUBLE_EQ(placed[1].y, 220);  // R 1 where it was
    // The heading's width counts in the column it leaves, as for any line
    // that opens a column.
    const double x2 = 10 + 56 + 10;
    const char* texts[] = {"DIPOLE 2", "C 2=1pF", "Crystal", "Fs=1Hz"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(placed[2 + i].text, texts[i]);
        EXPECT_DOUBLE_EQ(placed[2 + i].x, x2) << texts[i];
        EXPECT_DOUBLE_EQ(placed[2 + i].y, 200 + 20.0 * i) << texts[i];
    }
}

// A crystal dipole taller than a column (a very short window): each column
// it goes on in begins with its heading again.
TEST(TextLayout, CrystalGroupTallerThanAColumnRepeatsItsHeading) {
    TextColumns c;
    c.textTop = 200;
    using K = SchematicLine::Kind;
    const std::vector<SchematicLine> lines = {
        mark(K::StartList), groupMark(K::GroupStart), text("DIPOLE 3"), text("Crystal"),
        text("Fs=1Hz"),     text("Fp=2Hz"),           text("Ls=1Hy"),   groupMark(K::GroupEnd),
        text("F(L3C3)=")};
    // kLeastColumnLines lines a column.
    const auto placed = layoutText(lines, metrics(150), c);
    const struct {
        const char* text;
        double x, y;
    } want[] = {{"DIPOLE 3", 10, 200}, {"Crystal", 10, 220}, {"Fs=1Hz", 10, 240},
                {"DIPOLE 3", 76, 200}, {"Fp=2Hz", 76, 220},  {"Ls=1Hy", 76, 240},
                {"F(L3C3)=", 76 + 56 + 10, 200}};
    ASSERT_EQ(placed.size(), std::size(want));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].text, want[i].text) << i;
        EXPECT_DOUBLE_EQ(placed[i].x, want[i].x) << i;
        EXPECT_DOUBLE_EQ(placed[i].y, want[i].y) << i;
    }
}

// The parts list of a crystal ladder at every window height: each crystal
// line stands in a column under its own dipole's heading, and no two lines
// of a column share a row.
TEST(TextLayout, CrystalLinesNeverLoseTheirHeading) {
    for (const bool showCrystal : {false, true}) {
        CircuitModel m;
        testing::crystalLadder(m, 0);
        m.options.showCrystal = showCrystal;
        m.options.showTuning = true;
        LineWriter out;
        printPartsList(m, 0, out);
        for (double outer = 150; outer <= 900; outer += 10) {
            SCOPED_TRACE(::testing::Message() << "height " << outer << " xtal " << showCrystal);
            TextColumns c;
            c.textTop = 200;
            const auto placed = layoutText(out.lines, metrics(outer), c);
            std::string owner;
            for (std::size_t i = 0; i < placed.size(); ++i) {
                const PlacedText& t = placed[i];
                if (t.text.rfind("DIPOLE ", 0) == 0) owner = t.text;
                const bool crystalLine = t.colour == colours::magenta;
                if (!crystalLine) continue;
                const PlacedText* above = nullptr;
                for (std::size_t j = 0; j < i; ++j)
                    if (placed[j].x == t.x && placed[j].y < t.y &&
                        placed[j].text.rfind("DIPOLE ", 0) == 0)
                        above = &placed[j];
                ASSERT_NE(above, nullptr) << t.text << " at " << t.x << "," << t.y;
                EXPECT_EQ(above->text, owner) << t.text;
            }
            std::set<std::pair<double, double>> rows;
            for (const PlacedText& t : placed) EXPECT_TRUE(rows.insert({t.x, t.y}).second) << t.text;
        }
    }
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// Every dipole's heading stands in a column with at least one of its own
// lines under it, whatever the design, the options shown and the height of
// the window: a "DIPOLE n" line is never the foot of a column.
TEST(TextLayout, NoDipoleHeadingEndsAColumn) {
    struct Case {
        const char* name;
        void (*build)(CircuitModel&, int);
        bool showTuning, showCoil, showCrystal;
    };
    const Case cases[] = {
        {"low-pass", testing::butterworthLowPass, false, false, false},
        {"elliptic low-pass", testing::ellipticLowPass, true, false, false},
        {"band-pass", testing::bandPass7, false, false, false},
        {"band-pass with tuning", testing::bandPass7, true, false, false},
        {"crystal ladder", testing::crystalLadder, true, false, true},
        {"entered circuit", testing::enteredDesign, true, true, false},
    };
    const double lineHeight = metrics(0).lineHeight;
    for (const Case& k : cases) {
        CircuitModel m;
        k.build(m, 0);
        m.options.showTuning = k.showTuning;
        m.options.showCoil = k.showCoil;
        m.options.showCrystal = k.showCrystal;
        LineWriter out;
        printPartsList(m, 0, out);
        for (double outer = 150; outer <= 900; outer += 10) {
            SCOPED_TRACE(::testing::Message() << k.name << ", height " << outer);
            TextColumns c;
            c.textTop = 200;
            const auto placed = layoutText(out.lines, metrics(outer), c);
            for (std::size_t i = 0; i < placed.size(); ++i) {
                if (placed[i].text.rfind("DIPOLE ", 0) != 0) continue;
                ASSERT_LT(i + 1, placed.size()) << placed[i].text;
                const PlacedText& next = placed[i + 1];
                EXPECT_TRUE(next.x == placed[i].x && next.y == placed[i].y + lineHeight)
                    << placed[i].text << " at " << placed[i].x << "," << placed[i].y << "; next "
                    << next.text << " at " << next.x << "," << next.y;
            }
        }
    }
}

}  // namespace
}  // namespace filter
