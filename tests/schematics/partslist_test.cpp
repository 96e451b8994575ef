/*
 * Checks the parts list that printPartsList writes for one design slot. For every non-placeholder
 * dipole the list holds a heading, element values, optional Q, winding, tap, coupling, crystal and
 * tuning lines, and a closing blank line. The tests pin the text of these lines, their colours
 * (red for bad values, blue for tuning, magenta for crystals, orange for windings) and the
 * GroupStart/GroupEnd markers that keep each dipole's lines together. They also check that each
 * print sets or clears the model's badValueSeen flag from the values it shows, across both loaded
 * designs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/dipolecatalog.h"
#include "model/valuetext.h"
#include "schematicfixtures.h"
#include "schematics/schematictext.h"

namespace filter {
namespace {

using testing::put;
using Lines = std::vector<std::string>;

// Takes the model by non-const reference because printing updates m.badValueSeen.
LineWriter partsList(CircuitModel& m, int slot = 0) {
    LineWriter out;
    printPartsList(m, slot, out);
    return out;
}

// The text lines of the writer that carry a colour, in order.
std::vector<Rgb> coloursOf(const LineWriter& w) {
    std::vector<Rgb> c;
    for (const auto& l : w.lines)
        if (l.kind == SchematicLine::Kind::Text) c.push_back(l.colour);
    return c;
}

// Returns the colour of the first text line that matches exactly. If none matches, it records a
// non-fatal failure and returns a default Rgb.
Rgb colourOf(const LineWriter& w, const std::string& text) {
    for (const auto& l : w.lines)
        if (l.kind == SchematicLine::Kind::Text && l.text == text) return l.colour;
    ADD_FAILURE() << "no line " << text;
    return {};
}

// The C 2 line is worked from the fixture: 0.618 / (2π·1e6·50) = 1.967e-9 F, printed .001967uF. L
// 3 = 1.618·50 / (2π·1e6) = 12.876 uH. The short circuit at position 7 gets no heading, so DIPOLE
// 6 is followed by DIPOLE 8.
TEST(PartsList, ButterworthLowPassListsEveryElementAndSkipsThePlaceholder) {
    CircuitModel m;
    testing::butterworthLowPass(m);
    const LineWriter out = partsList(m);
    EXPECT_EQ(out.texts(), (Lines{"DIPOLE 1", "R 1=50.", "DIPOLE 2", "C 2=.001967uF", "DIPOLE 3",
                                  "L 3=12.876uHy", "DIPOLE 4", "C 4=.006366uF", "DIPOLE 5",
                                  "L 5=12.876uHy", "DIPOLE 6", "C 6=.001967uF", "DIPOLE 8",
                                  "R 8=50."}));
    ASSERT_FALSE(out.lines.empty());
    EXPECT_EQ(out.lines.front().kind, SchematicLine::Kind::StartList);
    // One empty line closes each of the seven listed dipoles; the short
    // circuit at position 7 leaves no trace.
    int blanks = 0;
    for (const auto& l : out.lines) blanks += l.kind == SchematicLine::Kind::Blank;
    EXPECT_EQ(blanks, 7);
    for (const Rgb& c : coloursOf(out)) EXPECT_EQ(c, colours::black);
    EXPECT_FALSE(m.badValueSeen);
}

TEST(PartsList, NanoUnitsWriteNanofarads) {
    CircuitModel m;
    testing::butterworthLowPass(m);
    m.options.nanoUnits = true;
    // Index 3 is the first capacitor line, after DIPOLE 1, R 1 and DIPOLE 2.
    EXPECT_EQ(partsList(m).texts()[3], "C 2=1.967nF");
}

TEST(PartsList, UncheckedListPrintsNothing) {
    CircuitModel m;
    testing::butterworthLowPass(m);
    m.options.partsList = false;
    // The negative capacitance would normally set the flag. With the list off it is neither
    // printed nor counted.
    m.dipole(0, 2).dipoleC = -1e-9;
    EXPECT_TRUE(partsList(m).lines.empty());
    EXPECT_FALSE(m.badValueSeen);
}

// Position 2 is an open shunt placeholder, so the list jumps from DIPOLE 1 to DIPOLE 3. The Qu~
// line comes from dipoleQ = 200. Each tuning label names the pair, is followed by the frequency
// indented two spaces, and is drawn in blue. The next heading returns to black.
TEST(PartsList, ChebyshevHighPassWithQAndTuning) {
    CircuitModel m;
    testing::chebyshevHighPass(m);
    m.options.showTuning = true;
    const LineWriter out = partsList(m);
    // The L of the T section resonates with the series C before it at
    // f sqrt(g1 g2) (high-pass transform of the prototype pair).
    const std::string fr = formatValue(1e6 * std::sqrt(1.5963 * 1.0967)) + "Hz";
    // Pins the formatted frequency itself, so the tuning lines are compared with a known string.
    EXPECT_EQ(fr, "1.323126MHz");
    EXPECT_EQ(out.texts(), (Lines{"DIPOLE 1", "R 1=50.", "DIPOLE 3", "C 3=.001994uF", "DIPOLE 4",
                                  "L 4=7.256uHy", "Qu~200.", "F(L4C3)=", "  " + fr, "DIPOLE 5",
                                  "C 5=.001994uF", "F(C5L4)=", "  " + fr, "DIPOLE 6", "R 6=50."}));
    EXPECT_EQ(colourOf(out, "F(L4C3)="), colours::blue);
    EXPECT_EQ(colourOf(out, "DIPOLE 5"), colours::black);
}

// A series tank prints its own resonance. The label is followed by the frequency indented one
// space, unlike the two spaces used for a pair of neighbouring dipoles.
TEST(PartsList, EllipticTanksShowTheirStopbandZeros) {
    CircuitModel m;
    testing::ellipticLowPass(m);
    m.options.showTuning = true;
    const Lines t = partsList(m).texts();
    const Lines expectedTail3 = {"DIPOLE 3", "C 3=.001126uF", "L 3=10.uHy", "F(L3C3)=", " 1.5MHz"};
    // Gives the index of the first matching line, or t.size() when the line is absent.
    auto find = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) - t.begin(); };
    const auto i3 = find("DIPOLE 3");
    // Guards the slicing that follows, so a missing heading fails cleanly.
    ASSERT_LT(i3 + 5, static_cast<long>(t.size()));
    EXPECT_EQ(Lines(t.begin() + i3, t.begin() + i3 + 5), expectedTail3);
    const auto i5 = find("DIPOLE 5");
    EXPECT_EQ(t[i5 + 3], "F(L5C5)=");
    EXPECT_EQ(t[i5 + 4], " 2.MHz");
}

// Crystal lines use the Fs and Fp of the slot being printed and are drawn in magenta. The heading
// of the next dipole returns to black. Indices 4 to 7 follow DIPOLE 1, R 1, DIPOLE 2 and C 2.
TEST(PartsList, CrystalLinesInMagentaWithTheSlotsOwnCrystal) {
    CircuitModel m;
    testing::crystalLadder(m, 0);
    testing::crystalLadder(m, 1);
    m.spec[1].crystalFs = 4.9e6;
    m.spec[1].crystalFp = 4.91e6;

    LineWriter out = partsList(m, 0);
    Lines t = out.texts();
    EXPECT_EQ(Lines(t.begin() + 4, t.begin() + 8), (Lines{"DIPOLE 3", "Crystal", "Fs=9.9985MHz",
                                                           "Fp=10.0185MHz"}));
    EXPECT_EQ(colourOf(out, "Crystal"), colours::magenta);
    EXPECT_EQ(t[8], "DIPOLE 4");
    EXPECT_EQ(colourOf(out, "DIPOLE 4"), colours::black);

    // showCrystal adds the motional Ls and Cs, Cp, the unloaded Q and Rs after Fs and Fp.
    m.options.showCrystal = true;
    t = partsList(m, 0).texts();
    EXPECT_EQ(Lines(t.begin() + 5, t.begin() + 13),
              (Lines{"Crystal", "Fs=9.9985MHz", "Fp=10.0185MHz", "Ls=15.9mHy", "Cs=.0159pF",
                     "Cp=4.pF", "Qu=100.K", "Rs=10.ohms"}));

    // The second design shows its own crystal.
    t = partsList(m, 1).texts();
    // showCrystal is still on here, so Fs and Fp sit at 6 and 7, after the heading at 4 and
    // Crystal at 5.
    EXPECT_EQ(t[6], "Fs=4.9MHz");
    EXPECT_EQ(t[7], "Fp=4.91MHz");
}

// The heading and the lines of each dipole, a crystal's among them, form
// one group (kept in one column).
TEST(PartsList, CrystalDipolesAreGroupedWithTheirHeading) {
    CircuitModel m;
    testing::crystalLadder(m, 0);
    // This type prints its series capacitor before the crystal lines, and both stay in the same
    // group as the heading.
    m.dipole(0, 5).dipoleTypeCode = dtSeriesCrystalSerC;  // C, then the crystal
    m.dipole(0, 5).dipoleC = 47e-12;
    // Even with tuning on, the crystal ladder prints no tuning lines, as the expected groups show.
    m.options.showTuning = true;
    const LineWriter out = partsList(m);
    std::vector<Lines> groups;
    bool open = false;
    for (const auto& l : out.lines) {
        if (l.kind == SchematicLine::Kind::GroupStart) {
            EXPECT_FALSE(open);
            open = true;
            groups.emplace_back();
        } else if (l.kind == SchematicLine::Kind::GroupEnd) {
            EXPECT_TRUE(open);
            open = false;
        } else if (open) {
            // Only text lines lie inside a group. The blank line that closes each dipole must come
            // after its GroupEnd.
            ASSERT_EQ(l.kind, SchematicLine::Kind::Text);
            groups.back().push_back(l.text);
        }
    }
    EXPECT_FALSE(open);
    EXPECT_EQ(groups, (std::vector<Lines>{
                          {"DIPOLE 1", "R 1=200."},
                          {"DIPOLE 2", "C 2=100.pF"},
                          {"DIPOLE 3", "Crystal", "Fs=9.9985MHz", "Fp=10.0185MHz"},
                          {"DIPOLE 4", "C 4=220.pF"},
                          {"DIPOLE 5", "C 5=47.pF", "Crystal", "Fs=9.9985MHz", "Fp=10.0185MHz"},
                          {"DIPOLE 6", "C 6=100.pF"},
                          {"DIPOLE 8", "R 8=200."}}));
}

// Every line of the list stands in the group of its dipole, which begins
// with the dipole's heading: the winding, coupling and tuning lines too, so
// that the window keeps each dipole's block in one column.
TEST(PartsList, EveryLineStandsInItsDipolesGroup) {
    // A small state machine checks that groups never nest, that the first text after GroupStart is
    // the dipole's heading, and that no group is left empty or open.
    struct Case {
        const char* name;
        void (*build)(CircuitModel&, int);
    };
    const Case cases[] = {{"band-pass", testing::bandPass7},
                          {"crystal ladder", testing::crystalLadder},
                          {"entered circuit", testing::enteredDesign}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircuitModel m;
        c.build(m, 0);
        m.options.showTuning = true;
        m.options.showCoil = true;
        m.options.showCrystal = true;
        const LineWriter out = partsList(m);
        // Outside a group, at its start (the heading comes next), or inside.
        enum { Outside, Opened, Inside } at = Outside;
        int groups = 0;
        for (const auto& l : out.lines) {
            if (l.kind == SchematicLine::Kind::GroupStart) {
                EXPECT_EQ(at, Outside);
                at = Opened;
                ++groups;
            } else if (l.kind == SchematicLine::Kind::GroupEnd) {
                EXPECT_EQ(at, Inside);
                at = Outside;
            } else if (l.kind == SchematicLine::Kind::Text) {
                ASSERT_NE(at, Outside) << l.text << " outside a group";
                if (at == Opened) {
                    // rfind with position 0 is a starts-with test.
                    EXPECT_EQ(l.text.rfind("DIPOLE ", 0), 0u) << l.text;
                }
                at = Inside;
            }
        }
        EXPECT_EQ(at, Outside);
        int listed = 0;
        // There must be exactly one group per dipole that dipoleInfo does not mark as a
        // placeholder.
        for (int q = 1; q <= m.count(0); ++q)
            listed += !dipoleInfo(m.dipole(0, q).dipoleTypeCode).placeholder;
        EXPECT_EQ(groups, listed);
    }
}

// Zero or negative C, Ca, L and La are printed red and set badValueSeen. A negative R stays black
// and leaves the flag clear.
TEST(PartsList, ValuesThatAreNotPositiveAreRedAndSetTheFlag) {
    struct Case {
        int code;
        double DipoleRecord::*field;
        double value;
        std::string line;
        bool bad;
    };
    const std::vector<Case> cases = {
        {dtShuntC, &DipoleRecord::dipoleC, -1e-9, "C 2=-.001uF", true},
        {dtShuntC, &DipoleRecord::dipoleC, 0, "C 2=0F", true},
        {dtShuntL, &DipoleRecord::dipoleL, 0, "L 2=0Hy", true},
        {dtShuntLCParCa, &DipoleRecord::dipoleCa, -2e-12, "Ca 2=-2.pF", true},
        {dtShuntTankSerLaParCa, &DipoleRecord::dipoleLa, -1e-6, "La 2=-1.uHy", true},
        {dtShuntR, &DipoleRecord::dipoleR, -50, "R 2=-50.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CircuitModel m;
        testing::setCodes(m, 0, {dtSeriesR, c.code});
        DipoleRecord& d = m.dipole(0, 2);
        // Every field starts at 1, so only the field under test can be bad.
        d.dipoleC = d.dipoleCa = d.dipoleL = d.dipoleLa = d.dipoleR = 1;
        // Uses a pointer to member to pick which field of the record gets the test value.
        d.*c.field = c.value;
        const LineWriter out = partsList(m);
        EXPECT_EQ(colourOf(out, c.line), c.bad ? colours::red : colours::black);
        EXPECT_EQ(m.badValueSeen, c.bad);
        // The writer's colour is back to black after any red line.
        EXPECT_EQ(out.colour, colours::black);
    }
}

// The analyses refuse while a list on show holds a C, Ca, L or La that is
// not positive: the flag follows the values each print shows, of the slot
// printed and of the other loaded design, and clears once every part is
// mended.
TEST(PartsList, BadValueFlagFollowsTheListsOnShow) {
    CircuitModel m;
    testing::butterworthLowPass(m, 0);
    testing::butterworthLowPass(m, 1);
    m.lastFilterIndex = 0;
    const struct {
        const char* step;
        int slot, position;  // the capacitor changed (position 0: none)
        double value;
        int lastFilterIndex;
        bool partsList;
        int printed;  // the slot whose list is printed
        bool bad;
    } steps[] = {
        {"C 4 below 0", 0, 4, -1e-9, 0, true, 0, true},
        {"C 6 also below 0", 0, 6, -2e-9, 0, true, 0, true},
        {"C 4 mended", 0, 4, 1e-9, 0, true, 0, true},
        {"C 6 mended", 0, 6, 1e-9, 0, true, 0, false},
        {"C 2 of 0 F", 0, 2, 0, 0, true, 0, true},
        {"C 2 mended", 0, 2, 1e-9, 0, true, 0, false},
        {"a comparison design below 0, its list printed", 1, 4, -1e-9, 1, true, 1, true},
        {"the first design printed beside it", 0, 0, 0, 1, true, 0, true},
        {"the comparison design mended", 1, 4, 1e-9, 1, true, 1, false},
        {"C 4 below 0 again", 0, 4, -1e-9, 0, true, 0, true},
        {"the list switched off", 0, 0, 0, 0, false, 0, false},
        {"and on again", 0, 0, 0, 0, true, 0, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        // Position 0 means the step changes no capacitor and only switches the index, option or
        // printed slot.
        if (s.position > 0) m.dipole(s.slot, s.position).dipoleC = s.value;
        m.lastFilterIndex = s.lastFilterIndex;
        m.options.partsList = s.partsList;
        // The returned lines are discarded; only the flag's state after the print is checked.
        partsList(m, s.printed);
        EXPECT_EQ(m.badValueSeen, s.bad);
    }
}

// Each type code selects which of C, L, Ca, La and R are printed and in what order. Tap
// percentages and coupling come from dipoleK: 0.05 prints "Tapped 5%" or "coupling =  .05". The
// step-up and tapped-crystal types print only their heading.
TEST(PartsList, ElementLinesFollowTheTypeCode) {
    struct Case {
        int code;
        Lines lines;
    };
    // C = 1 nF, Ca = 2 nF, L = 1 uH, La = 2 uH, R = 100 everywhere.
    const std::vector<Case> cases = {
        {dtShuntTappedTankTwoC, {"DIPOLE 2", "C 2=.001uF", "Ca 2=.002uF", "L 2=1.uHy"}},
        {dtShuntTankSerTankASerR,
         {"DIPOLE 2", "C 2=.001uF", "L 2=1.uHy", "Ca 2=.002uF", "La 2=2.uHy", "Tapped 5%",
          "from the bottom", "R 2=100."}},
        {dtShuntCoupledTankLa, {"DIPOLE 2", "C 2=.001uF", "L 2=1.uHy", "La 2=2.uHy", "coupling =  .05"}},
        {dtShuntCoupledTankTank,
         {"DIPOLE 2", "C 2=.001uF", "L 2=1.uHy", "Ca 2=.002uF", "La 2=2.uHy", "coupling =  .05"}},
        {dtShuntCoupledLaCaTank, {"DIPOLE 2", "C 2=.001uF", "L 2=1.uHy", "Ca 2=.002uF", "La 2=2.uHy"}},
        {dtShuntTankSerR, {"DIPOLE 2", "C 2=.001uF", "L 2=1.uHy", "R 2=100."}},
        {dtShuntStepUp, {"DIPOLE 2"}},
        {dtShuntTappedCrystal, {"DIPOLE 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CircuitModel m;
        testing::setCodes(m, 0, {dtSeriesR, c.code});
        DipoleRecord& d = m.dipole(0, 2);
        d.dipoleC = 1e-9;
        d.dipoleCa = 2e-9;
        d.dipoleL = 1e-6;
        d.dipoleLa = 2e-6;
        d.dipoleR = 100;
        d.dipoleK = 0.05;
        Lines t = partsList(m).texts();
        // Index 2 skips DIPOLE 1 and R 1.
        EXPECT_EQ(Lines(t.begin() + 2, t.end()), c.lines);
    }
}

// Winding data for one coil case: the form name, turns, wire gauge, diameter and length, with k as
// the tap fraction or coupling.
struct CoilCase {
    std::string name;
    int code;
    bool showCoil;
    std::string form;
    double turns, awg, diameter, length, k;
    Lines lines;  // the lines after the heading
};

// An air form with a nonzero length prints Spacewind and the length. A zero length prints
// Closewind. Any other form name is printed as given, except "error", which prints ERROR in red. A
// tap prints k·turns: 0.25·20 = 5 and 0.25·21 = 5.25 turns. With zero turns it falls back to a
// percentage, 0.29 → 29%. Turns are shown to one decimal, so 12.25 shows as 12.3.
TEST(PartsList, CoilWindingAndTapLines) {
    const std::vector<CoilCase> cases = {
        {"space-wound air coil", dtShuntL, true, "air", 12, 22, 0.5, 0.5, 0,
         {"L 2=1.uHy", "Spacewind, to a", "Length of .5 inches,", "12. turns AWG 22",
          "on a  .5 inch form"}},
        {"close-wound air coil", dtShuntL, true, "air", 12.25, 24, 0.25, 0, 0,
         {"L 2=1.uHy", "Closewind", "12.3 turns AWG 24", "on a  .25 inch form"}},
        {"toroid", dtShuntL, true, "T50-2", 23.5, 26, 50, 0, 0,
         {"L 2=1.uHy", "23.5 turns AWG 26", "on T50-2"}},
        {"coil marked in error", dtShuntTappedTank, true, "error", 20, 26, 50, 0, 0.25,
         {"C 2=.001uF", "L 2=1.uHy", "ERROR"}},
        {"tap on 20 turns", dtShuntTappedTank, true, "T50-2", 20, 26, 50, 0, 0.25,
         {"C 2=.001uF", "L 2=1.uHy", "20. turns AWG 26", "on T50-2", "Tapped 5 turns", "from the bottom"}},
        {"tap on 21 turns", dtShuntTappedTank, true, "T50-2", 21, 26, 50, 0, 0.25,
         {"C 2=.001uF", "L 2=1.uHy", "21. turns AWG 26", "on T50-2", "Tapped 5.25 turns",
          "from the bottom"}},
        {"tap without turns", dtShuntTappedTank, true, "air", 0, 26, 0.5, 0, 0.29,
         {"C 2=.001uF", "L 2=1.uHy", "Closewind", "0. turns AWG 26", "on a  .5 inch form",
          "Tapped 29%", "from the bottom"}},
        {"coil data off", dtShuntTappedTank, false, "T50-2", 20, 26, 50, 0, 0.25,
         {"C 2=.001uF", "L 2=1.uHy"}},
        {"tap after La even with coil data off", dtShuntTankSerLaParCa, false, "", 0, 0, 0, 0, 0.25,
         {"C 2=.001uF", "L 2=1.uHy", "Ca 2=.001uF", "La 2=1.uHy", "Tapped 25%", "from the bottom"}},
        {"coupled coils print no tap", dtShuntCoupledTankLa, true, "", 0, 0, 0, 0, 0.25,
         {"C 2=.001uF", "L 2=1.uHy", "La 2=1.uHy", "coupling =  .25"}},
    };
    for (const CoilCase& c : cases) {
        SCOPED_TRACE(c.name);
        CircuitModel m;
        m.options.showCoil = c.showCoil;
        testing::setCodes(m, 0, {dtSeriesR, c.code});
        DipoleRecord& d = m.dipole(0, 2);
        d.dipoleC = d.dipoleCa = 1e-9;
        d.dipoleL = d.dipoleLa = 1e-6;
        d.coilForm = c.form;
        d.coilTurns = c.turns;
        d.coilAwg = c.awg;
        d.coilDiameter = c.diameter;
        d.coilLength = c.length;
        d.dipoleK = c.k;
        const LineWriter out = partsList(m);
        const Lines t = out.texts();
        // Index 3 skips DIPOLE 1, R 1 and DIPOLE 2.
        EXPECT_EQ(Lines(t.begin() + 3, t.end()), c.lines);
        for (const auto& l : out.lines) {
            if (l.kind != SchematicLine::Kind::Text) continue;
            if (l.text == "ERROR") {
                EXPECT_EQ(l.colour, colours::red);
            }
            // With coil data shown, winding lines are orange.
            if (l.text.find("turns") != std::string::npos && c.showCoil) {
                EXPECT_EQ(l.colour, colours::orange) << l.text;
            }
        }
        EXPECT_EQ(out.colour, colours::black);
    }
}

TEST(PartsList, QOfZeroPrintsNoQLine) {
    CircuitModel m;
    testing::setCodes(m, 0, {dtSeriesR, dtShuntL});
    m.dipole(0, 2).dipoleL = 1e-6;
    m.dipole(0, 2).dipoleQ = 0;
    // R 1 prints "0" because setCodes resets each record and no resistance is set. A Q of zero
    // prints no Qu~ line.
    EXPECT_EQ(partsList(m).texts(), (Lines{"DIPOLE 1", "R 1=0", "DIPOLE 2", "L 2=1.uHy"}));
}

TEST(NumberTexts, OneDecimal) {
    // Drops the leading zero and keeps the point even for whole numbers.
    EXPECT_EQ(oneDecimalText(12.5), "12.5");
    EXPECT_EQ(oneDecimalText(12), "12.");
    EXPECT_EQ(oneDecimalText(0.5), ".5");
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// Besides its own resonance, the tank gets a second tuning line with C 3 added: 1 /
// (2π·sqrt(2.533e-6·1.022e-9)) ≈ 3.128 MHz. The coupled tank pair at position 4 prints coupling
// but no tuning lines. The winding line is orange, while the Q line stays black.
TEST(PartsList, EnteredDesignWithCoilDataAndTuning) {
    CircuitModel m;
    testing::enteredDesign(m);
    m.options.showCoil = true;
    m.options.showTuning = true;
    const LineWriter out = partsList(m);
    // 2.533 uH with 1 nF resonates at 1 / (2 pi sqrt(2.533e-15)) = 3.162296 MHz
    EXPECT_EQ(out.texts(),
              (std::vector<std::string>{
                  "DIPOLE 1", "R 1=75.",
                  "DIPOLE 2", "C 2=.001uF", "L 2=2.533uHy", "Qu~150.", "22.5 turns AWG 24", "on T50-6",
                  "F(L2C2)=", " 3.162296MHz",
                  // the tank after the source with the series capacitor after it
                  "F[L2(C2+C3)]", "  3.128075M",
                  "DIPOLE 3", "C 3=22.pF",
                  "DIPOLE 4", "C 4=.001uF", "L 4=2.533uHy", "Ca 4=.001uF", "La 4=2.533uHy",
                  "coupling =  .05",
                  "DIPOLE 6", "R 6=75."}));
    EXPECT_EQ(colourOf(out, "on T50-6"), colours::orange);
    EXPECT_EQ(colourOf(out, "Qu~150."), colours::black);
    EXPECT_FALSE(m.badValueSeen);
}

}  // namespace
}  // namespace filter
