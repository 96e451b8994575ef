/*
 * Checks the tuning block that printTuning writes for one position of slot 0 when showTuning is
 * on. It covers the closed-form resonance behind it, the pairs of lines naming each resonating
 * pair and its frequency, and the neighbour rules that add a capacitor or inductor from the next
 * or previous position. A case table fills each position's values and compares the whole output,
 * and the band-pass fixture checks that every resonator sits at the centre.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "schematicfixtures.h"
#include "schematics/schematictext.h"

namespace filter {
namespace {

using Lines = std::vector<std::string>;

// L = 1 uH with C0 resonates at 1 MHz.
constexpr double kL = 1e-6;
// C0 = 1 / (w² L), so L and C0 resonate at the angular frequency kW1MHz. The cases divide C0 or L
// by 2, 3 or 4 to raise the frequency by √2, √3 or 2.
const double kC0 = 1 / (testing::kW1MHz * testing::kW1MHz * kL);

// The writer starts on red, so each line coming out blue proves printTuning set its own colour.
// When colourAfter is given, it receives the colour the writer is left with.
Lines tuning(CircuitModel& m, int p, Rgb* colourAfter = nullptr) {
    LineWriter out;
    out.colour = colours::red;  // a colour the tuning block must replace
    printTuning(m, 0, p, out);
    for (const auto& l : out.lines) EXPECT_EQ(l.colour, colours::blue) << l.text;
    if (colourAfter) *colourAfter = out.colour;
    return out.texts();
}

TEST(Resonance, ClosedFormAndNoRealResonance) {
    EXPECT_NEAR(*resonance(kL, kC0), 1e6, 1e-3);
    // A zero or negative inductance has no real resonance, so resonance returns an empty optional
    // instead of a frequency.
    EXPECT_FALSE(resonance(0, kC0));
    EXPECT_FALSE(resonance(-kL, kC0));
}

struct TuningCase {
    std::string name;
    std::vector<int> codes;
    int p;
    // C, Ca, L, La at each position (1-based in the vector order)
    std::vector<std::array<double, 4>> values;
    Lines lines;
};

TEST(Tuning, OwnPairsAndNeighbourRules) {
    const double c = kC0, c3 = kC0 / 3;
    // Worked example for rule 3: position 4 alone has C0/3, so F(L4C4) is √3 MHz, printed
    // 1.732051. Adding its neighbours C3 and C5, each C0/3, restores C0, and the combined line
    // reads 1 MHz.
    const std::vector<TuningCase> cases = {
        {"series LC, one blank before the value", {1, 4, 31}, 2, {{}, {c, 0, kL, 0}, {}},
         {"F(L2C2)=", " 1.MHz"}},
        {"pair and Ca", {1, 39, 31}, 2, {{}, {c, c / 4, kL, 0}, {}},
         {"F(L2C2)=", "  1.MHz", "F(L2Ca2)=", "  2.MHz"}},
        {"two pairs", {1, 42, 31}, 2, {{}, {c, c, kL, kL / 4}, {}},
         {"F(L2C2)=", "  1.MHz", "F(La2Ca2)=", "  2.MHz"}},
        {"pair and La", {1, 50, 31}, 2, {{}, {c, 0, kL, kL / 4}, {}},
         {"F(L2C2)=", "  1.MHz", "F(La2C2)=", "  2.MHz"}},
        {"tank between two series capacitors: rule 3", {1, 38, 3, 35, 3, 31}, 4,
         {{}, {}, {c3, 0, 0, 0}, {c3, 0, kL, 0}, {c3, 0, 0, 0}, {}},
         {"F(L4C4)=", " 1.732051MHz", "F[L4(C3+C4+C5)]", "  1.M"}},
        {"tank after the source: rule 4", {1, 35, 3, 31}, 2,
         {{}, {c / 2, 0, kL, 0}, {c / 2, 0, 0, 0}, {}},
         {"F(L2C2)=", " 1.414214MHz", "F[L2(C2+C3)]", "  1.M"}},
        {"tank before a short: rule 5", {1, 38, 3, 35, 6, 31}, 4,
         {{}, {}, {c / 2, 0, 0, 0}, {c / 2, 0, kL, 0}, {}, {}},
         {"F(L4C4)=", " 1.414214MHz", "F[L4(C3+C4)]", "  1.M"}},
        {"capacitor after an inductor: rule 1", {1, 32, 3, 31}, 3,
         {{}, {0, 0, kL, 0}, {c, 0, 0, 0}, {}}, {"F(C3L2)=", "  1.MHz"}},
        {"shunt capacitor after a series inductor: rule 1", {1, 38, 2, 33, 31}, 4,
         {{}, {}, {0, 0, kL, 0}, {c, 0, 0, 0}, {}}, {"F(C4L3)=", "  1.MHz"}},
        {"inductor after a capacitor: rule 2", {1, 33, 2, 31}, 3,
         {{}, {c, 0, 0, 0}, {0, 0, kL, 0}, {}}, {"F(L3C2)=", "  1.MHz"}},
        {"capacitor after a capacitor: nothing", {1, 33, 3, 31}, 3,
         {{}, {c, 0, 0, 0}, {c, 0, 0, 0}, {}}, {}},
        {"inductor after an inductor: nothing", {1, 32, 2, 31}, 3,
         {{}, {0, 0, kL, 0}, {0, 0, kL, 0}, {}}, {}},
        {"capacitive tap followed by a series capacitor: rule 6", {1, 57, 3, 31}, 2,
         {{}, {c, c, kL, 0}, {c / 2, 0, 0, 0}, {}},
         {"F[L2(C2Ca2/(C2+Ca2)]", "  1.414214M", "F[L2(C2Ca2/(C2+Ca2)+C3)]", "  1.M"}},
        {"capacitive tap after a series capacitor: rule 7", {1, 38, 3, 58, 31}, 4,
         {{}, {}, {c / 2, 0, 0, 0}, {c, c, kL, 0}, {}},
         {"F[L4(C4Ca4/(C4+Ca4)]", "  1.414214M", "F[L4(C4Ca4/(C4+Ca4)+C3)]", "  1.M"}},
        {"a zero inductance has no resonance", {1, 35, 31}, 2, {{}, {c, 0, 0, 0}, {}},
         {"F(L2C2)=", " n/a"}},
        {"load resistor, crystal, coupled coils: nothing", {1, 69, 31}, 2, {{}, {c, c, kL, kL}, {}}, {}},
    };
    for (const TuningCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        CircuitModel m;
        m.options.showTuning = true;
        testing::setCodes(m, 0, tc.codes);
        for (std::size_t i = 0; i < tc.values.size(); ++i) {
            // Entry i of the vector fills position i + 1, and an empty array leaves all four
            // values at zero.
            DipoleRecord& d = m.dipole(0, static_cast<int>(i) + 1);
            d.dipoleC = tc.values[i][0];
            d.dipoleCa = tc.values[i][1];
            d.dipoleL = tc.values[i][2];
            d.dipoleLa = tc.values[i][3];
        }
        Rgb after;
        EXPECT_EQ(tuning(m, tc.p, &after), tc.lines);
        // After the block the writer colour must be black, whether or not any line was printed.
        EXPECT_EQ(after, colours::black);
    }
}

TEST(Tuning, NothingAtTheSourceOrWhileTheOptionIsOff) {
    CircuitModel m;
    testing::bandPass7(m);
    m.options.showTuning = true;
    LineWriter out;
    out.colour = colours::red;
    // Position 1 is the source, so nothing is printed and the writer colour stays as the caller
    // set it.
    printTuning(m, 0, 1, out);
    EXPECT_TRUE(out.lines.empty());
    EXPECT_EQ(out.colour, colours::red);

    m.options.showTuning = false;
    printTuning(m, 0, 2, out);
    EXPECT_TRUE(out.lines.empty());
    EXPECT_EQ(out.colour, colours::red);
}

TEST(Tuning, EveryResonatorOfTheBandPassIsTunedToTheCentre) {
    CircuitModel m;
    testing::bandPass7(m);
    m.options.showTuning = true;
    // Each of positions 2 to 8 of the band-pass fixture must give exactly one pair of lines at 1
    // MHz.
    for (int p = 2; p <= 8; ++p) {
        const Lines t = tuning(m, p);
        ASSERT_EQ(t.size(), 2u) << p;
        EXPECT_EQ(t[0], "F(L" + std::to_string(p) + "C" + std::to_string(p) + ")=");
        EXPECT_EQ(t[1], " 1.MHz");
    }
}

}  // namespace
}  // namespace filter
