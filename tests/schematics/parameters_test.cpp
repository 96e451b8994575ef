/*
 * Checks the filter parameter block that printFilterParameters writes into a LineWriter for one
 * design slot. The block holds kind lines chosen by the design code (order and caption, cutoff,
 * stopband, centre, bandwidth, impedances, Dishal or pad figures) and then red capacitance and
 * inductance spread lines. Each test builds a CircuitModel with a shared fixture, adjusts spec or
 * option fields, and compares the printed texts. Spread lines are checked apart from the kind
 * lines, and the writer's colour and bold state are checked after the call.
 */
#include <gtest/gtest.h>

#include "schematicfixtures.h"
#include "schematics/schematictext.h"

namespace filter {
namespace {

using Lines = std::vector<std::string>;

// Sets the writer colour to black before printing, so that the later colour checks show the
// printer restores the colour it found. The slot defaults to the first design.
LineWriter parameters(const CircuitModel& m, const std::string& caption, int slot = 0) {
    LineWriter out;
    out.colour = colours::black;
    printFilterParameters(m, slot, caption, out);
    return out;
}

// A leading T selects the tabled kind for band-pass, high-pass and band-reject, but TLP still maps
// to plain LowPass. Codes that are unknown, empty or too short give None.
TEST(FilterParameters, KindOfBlockByDesignCode) {
    const std::vector<std::pair<std::string, ParameterKind>> cases = {
        {"BLP", ParameterKind::LowPass},        {"EHP", ParameterKind::HighPass},
        {"TBP", ParameterKind::BandPassTabled}, {"CBP", ParameterKind::BandPass},
        {"BBR", ParameterKind::BandReject},     {"TCR", ParameterKind::CoupledResonator},
        {"THP", ParameterKind::HighPassTabled}, {"TBR", ParameterKind::BandRejectTabled},
        {"TLP", ParameterKind::LowPass},
        {"BCL", ParameterKind::CrystalLadder},  {"MCL", ParameterKind::CrystalLadder},
        {"TCL", ParameterKind::CrystalLadder},  {"DLSB", ParameterKind::DishalLower},
        {"DUSB", ParameterKind::DishalUpper},   {"PAD", ParameterKind::Pad},
        {"ENT", ParameterKind::None},           {"", ParameterKind::None},
        {"B", ParameterKind::None},
    };
    for (const auto& [code, kind] : cases) EXPECT_EQ(parameterKindOf(code), kind) << code;
}

TEST(FilterParameters, ButterworthLowPassWithSpreads) {
    CircuitModel m;
    testing::butterworthLowPass(m);
    const LineWriter out = parameters(m, "LP1");
    EXPECT_EQ(out.texts(),
              (Lines{"5.th order LP1", "  Cutoff = 3.01 db @ 1.Mhz",
                     "  Stopband = 40. db minimum @ 3.Mhz", "  Design Impedance=50. ohms",
                     "  Input Impedance = 50. ohms", "  Output Impedance = 50. ohms",
                     // the first of equal values keeps the record
                     "  Capacitance Spread = C 4 : C 2 = 3.236", "  Inductance Spread = L 3 : L 3 = 1."}));
    // The block opens with a column break whose gap is 50.
    ASSERT_EQ(out.lines.front().kind, SchematicLine::Kind::NewColumn);
    EXPECT_EQ(out.lines.front().gap, 50);
    // Every text line is bold. Only the spread lines switch to red.
    for (const auto& l : out.lines) {
        if (l.kind != SchematicLine::Kind::Text) continue;
        EXPECT_TRUE(l.bold) << l.text;
        const bool spread = l.text.find("Spread") != std::string::npos;
        EXPECT_EQ(l.colour, spread ? colours::red : colours::black) << l.text;
    }
    EXPECT_FALSE(out.bold);
    EXPECT_EQ(out.colour, colours::black);
}

// The spread lines come from the parameter printer even when the parts list option is off.
TEST(FilterParameters, SpreadsDoNotDependOnThePartsList) {
    CircuitModel m;
    testing::butterworthLowPass(m);
    const Lines shown = parameters(m, "LP1").texts();
    m.options.partsList = false;
    EXPECT_EQ(parameters(m, "LP1").texts(), shown);
}

// Each case compares only the kind lines. Spread lines are stripped at the end of the loop,
// because they depend on the element values rather than the design code.
TEST(FilterParameters, KindLines) {
    struct Case {
        std::string name;
        void (*build)(CircuitModel&);
        Lines lines;  // the kind lines, without the spread lines
    };
    // The cases trace where each figure comes from. The low-pass cutoff uses passbandRipple at
    // edge1. The high-pass shows its stopband at edge1 (500 kHz) before its cutoff at edge2. The
    // band-pass bandwidth is edge3 - edge2 = 1.05 - 0.95 MHz = 100 kHz, and its stopbands are
    // edge1 and edge4. A stopband attenuation of 0 suppresses the stopband line.
    const std::vector<Case> cases = {
        {"low-pass without Astop prints no stopband", [](CircuitModel& m) { testing::ellipticLowPass(m); },
         {"5.th order EL", "  Cutoff = 100.m db @ 1.Mhz", "  Design Impedance=50. ohms",
          "  Input Impedance = 50. ohms", "  Output Impedance = 50. ohms"}},
        {"high-pass order 3", [](CircuitModel& m) { testing::chebyshevHighPass(m); },
         {"3rd order EL", "  Stopband = 30. db minimum @ 500.Khz", "  Cutoff = 500.m db @ 1.Mhz",
          "  Design Impedance=50. ohms", "  Input Impedance = 50. ohms",
          "  Output Impedance = 50. ohms"}},
        {"band-pass at Apass with two stopband edges", [](CircuitModel& m) { testing::bandPass7(m); },
         {"7.th order EL", "  Center Frequency = 1.Mhz", "  Bandwidth = 100.Khz @ 3.01 db",
          "  Stopband = 60. db minimum @ 800.Khz and 1.25Mhz", "  Design Impedance=50. ohms",
          "  Input Impedance = 50. ohms", "  Output Impedance = 50. ohms"}},
        {"tabled band-pass from F1 to F2",
         [](CircuitModel& m) {
             testing::bandPass7(m);
             // With the tabled code the bandwidth becomes edge2 - edge1 = 950 - 800 kHz = 150 kHz
             // at a fixed 3db, and the stopband line goes away.
             m.spec[0].designCode = "TBP";
         },
         {"7.th order EL", "  Center Frequency = 1.Mhz", "  Bandwidth = 150.Khz @ 3db",
          "  Design Impedance=50. ohms", "  Input Impedance = 50. ohms",
          "  Output Impedance = 50. ohms"}},
        {"band-reject",
         [](CircuitModel& m) {
             testing::bandPass7(m);
             // For band-reject the roles swap: the bandwidth is edge4 - edge1 = 1.25 - 0.8 MHz =
             // 450 kHz, and the stopband frequencies are edge2 and edge3.
             m.spec[0].designCode = "CBR";
         },
         {"7.th order EL", "  Center Frequency = 1.Mhz", "  Bandwidth = 450.Khz @ 3.01 db",
          "  Stopband = 60. db minimum @ 950.Khz and 1.05Mhz", "  Design Impedance=50. ohms",
          "  Input Impedance = 50. ohms", "  Output Impedance = 50. ohms"}},
        {"tabled high-pass at its cutoff F1, without a stopband",
         [](CircuitModel& m) {
             testing::chebyshevHighPass(m);
             // The tabled high-pass reports its cutoff at edge1 (500 kHz) instead of edge2.
             m.spec[0].designCode = "THP";
         },
         {"3rd order EL", "  Cutoff = 500.m db @ 500.Khz", "  Design Impedance=50. ohms",
          "  Input Impedance = 50. ohms", "  Output Impedance = 50. ohms"}},
        {"tabled band-reject from F1 to F2, without a stopband",
         [](CircuitModel& m) {
             testing::bandPass7(m);
             m.spec[0].designCode = "TBR";
         },
         {"7.th order EL", "  Center Frequency = 1.Mhz", "  Bandwidth = 150.Khz @ 3db",
          "  Design Impedance=50. ohms", "  Input Impedance = 50. ohms",
          "  Output Impedance = 50. ohms"}},
        {"coupled resonator",
         [](CircuitModel& m) {
             testing::bandPass7(m);
             m.spec[0].designCode = "BCR";
             // designBandwidth is held in radians per second, so 2π·2400 prints as 2.4Khz.
             m.spec[0].designBandwidth = kTwoPi * 2400;
         },
         {"7.th order EL", "  Center Frequency = 1.Mhz", "  Bandwidth = 2.4Khz @ 3 db",
          "  Design Impedance=50. ohms", "  Input Impedance = 50. ohms",
          "  Output Impedance = 50. ohms"}},
        {"crystal ladder has no centre line", [](CircuitModel& m) { testing::crystalLadder(m); },
         {"2.th order EL", "  Bandwidth = 2.4Khz @ 3 db", "  Design Impedance=200. ohms",
          "  Input Impedance = 200. ohms", "  Output Impedance = 200. ohms"}},
        {"Dishal lower sideband",
         [](CircuitModel& m) {
             testing::crystalLadder(m);
             m.spec[0].designCode = "DLSB";
             // For Dishal sideband codes the input and output impedance lines are replaced by an
             // r0v3 line. An int16 Variant prints as " 5".
             m.dishalR0v3 = Variant::int16(5);
             m.dishalBandwidth = 2000;
             m.xtalCoupling[1] = 0.7;
             m.xtalCoupling[2] = 0.5;
         },
         // Fs - B/2 (1 - r K) / (r - K) with K = 1.2, r = 5, B = 2000
         {"2.th order EL", "  Center Frequency = 9.999816Mhz", "  Bandwidth = 2.4Khz @ 3 db",
          "  Design Impedance=200. ohms", "  r0v3 =  5"}},
        {"Dishal lower sideband with r0v3 equal to the coupling",
         [](CircuitModel& m) {
             testing::crystalLadder(m);
             m.spec[0].designCode = "DLSB";
             // Here r0v3 is a double equal to K = 0.7 + 0.5, so the denominator r - K is zero and
             // the centre prints n/a instead of a number.
             m.dishalR0v3 = 1.2;
             m.xtalCoupling[1] = 0.7;
             m.xtalCoupling[2] = 0.5;
         },
         {"2.th order EL", "  Center Frequency = n/a", "  Bandwidth = 2.4Khz @ 3 db",
          "  Design Impedance=200. ohms", "  r0v3 =  1.2"}},
        {"Dishal upper sideband",
         [](CircuitModel& m) {
             testing::crystalLadder(m);
             m.spec[0].designCode = "DUSB";
             m.dishalR0v3 = Variant::int16(5);
             // With Fs = 9.9985 MHz, the upper sideband centre of 10.0035 MHz lies 5 kHz above the
             // crystal's Fs.
             m.dishalBandwidth = 2000;
         },
         {"2.th order EL", "  Center Frequency = 10.0035Mhz", "  Bandwidth = 2.4Khz @ 3 db",
          "  Design Impedance=200. ohms", "  r0v3 =  5"}},
        {"attenuator pad",
         [](CircuitModel& m) {
             // A pad's kind line is its attenuation followed by the caption. Its impedances come
             // from the pad fields, not from designImpedance, so input and output can differ.
             testing::setCodes(m, 0, {dtSeriesR, dtShuntR, dtSeriesR, dtShuntR, dtSeriesR, dtShuntR});
             m.spec[0].designCode = "PAD";
             m.padAttenuation = 6;
             m.padInputImpedance = 50;
             m.padOutputImpedance = 75;
         },
         {"6.db EL", "  Input Impedance = 50. ohms", "  Output Impedance = 75. ohms"}},
        {"entered design prints no kind lines",
         [](CircuitModel& m) {
             testing::butterworthLowPass(m);
             // An entered design (ENT) prints no kind lines, so only spread lines would remain
             // before filtering.
             m.spec[0].designCode = "ENT";
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircuitModel m;
        c.build(m);
        Lines t = parameters(m, "EL").texts();
        std::erase_if(t, [](const std::string& s) { return s.find("Spread") != std::string::npos; });
        EXPECT_EQ(t, c.lines);
    }
}

// The crystal ladder has no inductors. It prints neither spread line, not even the capacitance
// one, although capacitors are present, and the writer is left bold.
TEST(FilterParameters, NoInductanceMeansNoSpreadAndTheBlockStaysBold) {
    CircuitModel m;
    testing::crystalLadder(m);
    const LineWriter out = parameters(m, "XL");
    for (const auto& t : out.texts()) EXPECT_EQ(t.find("Spread"), std::string::npos) << t;
    EXPECT_TRUE(out.bold);
}

// With showParameters off, not even the opening column break is written.
TEST(FilterParameters, UncheckedPrintsNothing) {
    CircuitModel m;
    testing::butterworthLowPass(m);
    m.options.showParameters = false;
    EXPECT_TRUE(parameters(m, "LP1").lines.empty());
}

// The design code is ENT, so the printed texts are exactly the two spread lines. Each line names
// the largest element first and the smallest second, then the ratio.
TEST(FilterParameters, SpreadLines) {
    struct Case {
        std::string name;
        std::vector<int> codes;
        std::vector<std::pair<double, double>> cl;  // (C, L) per position
        std::string cSpread, lSpread;
    };
    // A zero capacitance is the smallest and prints n/a. A negative one is also the smallest: 1e-9
    // / -2e-9 = -0.5, printed "-500.m". For inductors, L 4 = 30 H over L 3 = 20 H gives 1.5. With
    // no capacitor the names are left blank.
    const std::vector<Case> cases = {
        {"one capacitor has a spread of one", {dtSeriesR, dtShuntC, dtSeriesL, dtShuntR},
         {{0, 0}, {1e-9, 0}, {0, 1e-6}, {0, 0}},
         "  Capacitance Spread = C 2 : C 2 = 1.", "  Inductance Spread = L 3 : L 3 = 1."},
        {"a zero capacitance gives no figure", {dtSeriesR, dtShuntC, dtSeriesL, dtShuntC, dtShuntR},
         {{0, 0}, {1e-9, 0}, {0, 1e-6}, {0, 0}, {0, 0}},
         "  Capacitance Spread = C 2 : C 4 = n/a", "  Inductance Spread = L 3 : L 3 = 1."},
        {"a negative capacitance is the smallest", {dtSeriesR, dtShuntC, dtSeriesL, dtShuntC, dtShuntR},
         {{0, 0}, {1e-9, 0}, {0, 1e-6}, {-2e-9, 0}, {0, 0}},
         "  Capacitance Spread = C 2 : C 4 = -500.m", "  Inductance Spread = L 3 : L 3 = 1."},
        {"inductors of many henry", {dtSeriesR, dtShuntC, dtSeriesL, dtShuntL, dtShuntR},
         {{0, 0}, {1e-6, 0}, {0, 20}, {0, 30}, {0, 0}},
         "  Capacitance Spread = C 2 : C 2 = 1.", "  Inductance Spread = L 4 : L 3 = 1.5"},
        {"no capacitor at all", {dtSeriesR, dtSeriesL, dtShuntR},
         {{0, 0}, {0, 1e-6}, {0, 0}},
         "  Capacitance Spread = C : C = n/a", "  Inductance Spread = L 2 : L 2 = 1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircuitModel m;
        testing::setCodes(m, 0, c.codes);
        for (std::size_t i = 0; i < c.cl.size(); ++i) {
            // Positions are 1-based, so cl[i] goes to dipole i + 1. Values are set after setCodes
            // because put resets each record.
            m.dipole(0, static_cast<int>(i) + 1).dipoleC = c.cl[i].first;
            m.dipole(0, static_cast<int>(i) + 1).dipoleL = c.cl[i].second;
        }
        m.spec[0].designCode = "ENT";
        EXPECT_EQ(parameters(m, "X").texts(), (Lines{c.cSpread, c.lSpread}));
    }
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

TEST(FilterParameters, EnteredDesignShowsOnlyItsSpreads) {
    CircuitModel m;
    testing::enteredDesign(m);
    // C: largest 1 nF first met at 2, smallest 22 pF at 3; all L equal
    EXPECT_EQ(parameters(m, "Bench").texts(),
              (Lines{"  Capacitance Spread = C 2 : C 3 = 45.455", "  Inductance Spread = L 2 : L 2 = 1."}));
}

// Both slots use the same r0v3 and bandwidth. The second slot's centre is 4.9 MHz + 5 kHz, the
// same offset as in the first-slot case, so the slot's own crystalFs is the base.
TEST(FilterParameters, SecondSlotUsesItsOwnCrystal) {
    CircuitModel m;
    testing::crystalLadder(m, 0);
    testing::crystalLadder(m, 1);
    m.spec[1].designCode = "DUSB";
    m.spec[1].crystalFs = 4.9e6;
    m.dishalR0v3 = Variant::int16(5);
    m.dishalBandwidth = 2000;
    const Lines t = parameters(m, "XL2", 1).texts();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[1], "  Center Frequency = 4.905Mhz");
}

}  // namespace
}  // namespace filter
