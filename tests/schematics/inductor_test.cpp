// Turns of toroid and air-wound coils, checked against closed forms.
#include <gtest/gtest.h>

#include <cmath>

#include "schematics/inductor.h"

namespace filter {
namespace {

TEST(Wheeler, TextbookCoil) {
    // radius 0.5 inch, 20 turns, 1 inch long: 0.25·400 / 14.5 = 6.90 uH
    EXPECT_NEAR(wheelerInductance(0.5, 20, 1.0), 6.897, 0.001);
}

// N = √(L / AL) with AL turned into nanohenry per turn squared.
TEST(ToroidTurns, FollowTheInductanceFactorOfTheCore) {
    struct Case {
        const char* core;
        double al;
        double henry;
        double alNanohenry;   // the factor per turn squared
    };
    const Case cases[] = {
        {"T-50-2", 49, 1e-6, 49e3 / 1e4},         // uH per 100 turns
        {"T-37-6", 30, 4.7e-6, 30e3 / 1e4},
        {"FT-37-43", 420, 1e-3, 420e6 / 1e6},     // mH per 1000 turns
        {"P-14-8", 1000, 22e-6, 1000e6 / 1e6},
        {"LX-1", 50, 10e-6, 0.9 * 50e3 / 1e4},    // 10 % below the uH per 100 turns given
        {"t-50-2", 49, 1e-6, 49e3 / 1e4},         // the letter is case-sensitive
        {"f-37-43", 420, 1e-3, 420e3 / 1e4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.core);
        const double expected = std::sqrt(c.henry * 1e9 / c.alNanohenry);
        EXPECT_NEAR(toroidTurns(c.core, c.al, c.henry), expected, 1e-9 * expected);
    }
    EXPECT_NEAR(toroidTurns("T-50-2", 49, 1e-6), 14.286, 0.001);
}

TEST(AirWound, WorkedExampleSpaceWound) {
    // 1 uH on a 0.5 inch form with 20 turns per inch: close-wound needs 10
    // turns, 0.5 inch long, shorter than the 0.55 inch diameter; at pitch 2
    // 15.5 turns give 1.040 uH over 1.5 inch.
    const AirWinding w = airWoundTurns(0.5, 20, 1e-6);
    EXPECT_DOUBLE_EQ(w.radius, 0.275);
    EXPECT_EQ(w.pitch, 2);
    EXPECT_DOUBLE_EQ(w.turns, 15.5);
    EXPECT_DOUBLE_EQ(w.length, 1.5);
    EXPECT_FALSE(w.formTooLarge);
    EXPECT_FALSE(w.tooManyTurns);
}

// Whatever the coil, the result is the first pitch whose coil is as long
// as its diameter, with the fewest half turns that reach the inductance.
TEST(AirWound, ResultIsTheShortestPitchWithTheFewestHalfTurns) {
    auto fewestHalfTurns = [](double r, double tpi, int pitch, double microhenry) {
        double n = 0.5;
        while (n < 1 || wheelerInductance(r, n, pitch * std::floor(n) / tpi) < microhenry) n += 0.5;
        return n;
    };
    for (double diameter : {0.1, 0.25, 0.5, 1.0})
        for (double tpi : {9.4, 29.7, 92.4, 272.5})
            for (double henry : {0.05e-6, 0.3e-6, 1e-6, 4.7e-6, 33e-6, 470e-6}) {
                SCOPED_TRACE(::testing::Message() << diameter << " in, " << tpi << " tpi, " << henry << " H");
                const AirWinding w = airWoundTurns(diameter, tpi, henry);
                ASSERT_FALSE(w.tooManyTurns);
                const double r = (diameter + 1 / tpi) / 2;
                const double uh = henry * 1e6;
                EXPECT_NEAR(w.radius, r, 1e-12);
                EXPECT_EQ(std::fmod(w.turns, 0.5), 0.0);
                EXPECT_GE(w.turns, 1.0);
                EXPECT_DOUBLE_EQ(w.turns, fewestHalfTurns(r, tpi, w.pitch, uh));
                EXPECT_DOUBLE_EQ(w.length, w.pitch * std::floor(w.turns) / tpi);
                EXPECT_GE(w.length, 2 * r);
                if (w.pitch > 1) {
                    const double n = fewestHalfTurns(r, tpi, w.pitch - 1, uh);
                    EXPECT_LT((w.pitch - 1) * std::floor(n) / tpi, 2 * r);
                }
            }
}

// Half a turn already gives more than these: the search ends, winds one
// turn and says the form is too large.
TEST(AirWound, FormTooLargeForTheInductanceEnds) {
    struct Case {
        double diameter, henry;
    };
    for (const Case c : {Case{1.0, 14e-9}, Case{0.5, 5e-9}, Case{1.0, 1e-12}}) {
        SCOPED_TRACE(c.diameter);
        const AirWinding w = airWoundTurns(c.diameter, 20, c.henry);
        EXPECT_TRUE(w.formTooLarge);
        EXPECT_FALSE(w.tooManyTurns);
        EXPECT_DOUBLE_EQ(w.turns, 1.0);
        EXPECT_GE(w.length, 2 * w.radius);
    }
    // Just above what half a turn gives (r / 36 uH) the form is not too large.
    EXPECT_FALSE(airWoundTurns(1.0, 20, 0.525 / 36 * 1e-6 * 1.01).formTooLarge);
    EXPECT_FALSE(airWoundTurns(1.0, 20, 15e-9).formTooLarge);
}

TEST(AirWound, InductanceBeyondAnyFormStopsTheSearch) {
    const AirWinding w = airWoundTurns(0.1, 272.5, 1000.0);
    EXPECT_TRUE(w.tooManyTurns);
    EXPECT_EQ(w.turns, 0.0);
}

TEST(InductorList, ListsTheWindableCoilsWithAPositiveInductance) {
    CircuitModel m;
    const int codes[] = {1, 32, 18, 38, 28, 67, 29, 68, 72, 73, 13, 6, 2, 31};
    int p = 0;
    for (int code : codes) {
        DipoleRecord& d = m.dipole(0, ++p);
        d.dipoleTypeCode = static_cast<int16_t>(code);
        d.dipoleL = 1e-6;
        d.dipoleLa = 2e-6;
    }
    m.dipole(0, 13).dipoleL = 0;      // type 2 without inductance
    m.dipole(0, 11).dipoleLa = -1e-6; // type 13: La not positive
    m.spec[0].dipoleCount = p;
    std::vector<std::string> texts;
    for (const auto& e : inductorEntries(m)) texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"L 2", "L 3", "La 3", "L 11"}));
    const auto list = inductorEntries(m);
    EXPECT_EQ(list[2].position, 3);
    EXPECT_TRUE(list[2].secondCoil);
}

TEST(InductorList, TypeTables) {
    for (int t = 0; t <= 73; ++t) {
        SCOPED_TRACE(t);
        const bool never = t == 28 || t == 29 || t == 67 || t == 68 || t == 72 || t == 73;
        if (never) {
            EXPECT_FALSE(hasWindableL(t));
            EXPECT_FALSE(hasWindableLa(t));
        }
        if (hasWindableLa(t)) {
            EXPECT_TRUE(hasWindableL(t));
        }
    }
    for (int t : {2, 4, 5, 9, 14, 17, 24, 32, 34, 36, 39, 44, 47, 58, 60, 62, 65, 66, 69, 71})
        EXPECT_TRUE(hasWindableL(t)) << t;
    for (int t : {1, 3, 6, 7, 8, 15, 16, 25, 31, 33, 37, 38, 45, 46, 59, 63, 64})
        EXPECT_FALSE(hasWindableL(t)) << t;
    for (int t : {12, 13, 17, 24, 42, 43, 47, 54, 69, 70, 71}) EXPECT_TRUE(hasWindableLa(t)) << t;
    for (int t : {2, 9, 10, 11, 14, 41, 44, 55}) EXPECT_FALSE(hasWindableLa(t)) << t;
}

TEST(InductorList, AirFormDiameters) {
    const auto d = airFormDiameters();
    ASSERT_EQ(d.size(), 37u);
    EXPECT_EQ(d.front(), ".100");
    EXPECT_EQ(d[1], ".125");
    EXPECT_EQ(d[16], ".500");
    EXPECT_EQ(d[35], ".975");
    EXPECT_EQ(d.back(), "1.000");
}

}  // namespace
}  // namespace filter
