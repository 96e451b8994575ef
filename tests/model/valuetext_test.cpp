/*
 * Checks the conversions between values and texts. formatValue writes a number with one unit
 * letter (n only when nano is on), and parseValue reads a leading number times a unit letter.
 * readValueText sorts a whole text into number, out of range or not a number, and the other
 * writers give rounded, caption, message, decimal and signed forms. Round trips tie each writer to
 * parseValue, and one test switches the C locale to show that a comma decimal separator changes
 * nothing.
 */
#include "model/valuetext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>

namespace filter {
namespace {

// Expected texts with nano off and on; only the band from 1n to 1u differs: 4.7e-9 gives ".0047u"
// without nano and "4.7n" with it.
struct FormatCase {
    double value;
    const char* nanoOff;
    const char* nanoOn;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value; }

class FormatValueTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatValueTest, WritesOneUnitLetter) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatValue(c.value, false), c.nanoOff) << c.value;
    EXPECT_EQ(formatValue(c.value, true), c.nanoOn) << c.value;
}

// 999.9996 rounds to "1000." and stays in the plain band instead of becoming "1.K"; 2e9 stays in
// the M band as "2000.M"; 1.23456789e-7 shows six decimals in the u band and three in the n band.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamplesAndBandBorders, FormatValueTest,
    ::testing::Values(FormatCase{50, "50.", "50."},
                      FormatCase{1500, "1.5K", "1.5K"},
                      FormatCase{-0.0033, "-3.3m", "-3.3m"},
                      FormatCase{2.2e-6, "2.2u", "2.2u"},
                      FormatCase{4.7e-9, ".0047u", "4.7n"},
                      FormatCase{4.7e-10, "470.p", "470.p"},
                      FormatCase{1e-12, "1.p", "1.p"},
                      FormatCase{6.283185308e7, "62.831853M", "62.831853M"},
                      FormatCase{0, "0", "0"},
                      FormatCase{1000, "1.K", "1.K"},
                      FormatCase{999.9996, "1000.", "1000."},
                      FormatCase{1e6, "1.M", "1.M"},
                      FormatCase{2e9, "2000.M", "2000.M"},
                      FormatCase{0.25, "250.m", "250.m"},
                      FormatCase{47.12345, "47.123", "47.123"},
                      FormatCase{-1e-9, "-.001u", "-1.n"},
                      FormatCase{1.23456789e-7, ".123457u", "123.457n"}));

// Rounds to the given number of decimals and drops trailing zeros but keeps the point and drops a
// leading zero: 2 gives "2.", 0.25 gives ".25", and 0.0000004 at 3 decimals gives "0.".
TEST(ApplyPattern, WritesPointAlwaysAndDropsTrailingZeros) {
    struct {
        double v;
        int decimals;
        const char* text;
    } cases[] = {
        {2.5, 3, "2.5"},     {2, 3, "2."},          {0.25, 3, ".25"},
        {47.12345, 3, "47.123"}, {999.9996, 3, "1000."}, {-2.5, 3, "-2.5"},
        {0.0625, 3, ".063"},  // exact binary half rounds away from zero
        {-0.0625, 3, "-.063"}, {123456789.5, 6, "123456789.5"}, {0.0000004, 3, "0."},
    };
    for (const auto& c : cases) EXPECT_EQ(applyPattern(c.v, c.decimals), c.text) << c.v;
}

// Formatting leaves the variable it was given with its value unchanged.
TEST(FormatValue, LeavesItsArgumentAlone) {
    const double x = -0.0033;
    double copy = x;
    formatValue(copy);
    EXPECT_EQ(copy, x);
}

struct ParseCase {
    const char* text;
    double value;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseValueTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseValueTest, ReadsLeadingNumberTimesUnit) {
    const ParseCase& c = GetParam();
    EXPECT_DOUBLE_EQ(parseValue(c.text), c.value) << '"' << c.text << '"';
}

// "10k" reads 10 because lower-case k is no unit letter; "2,5" stops at the comma; blanks inside
// are skipped ("  -2 5 " gives -25); D is an exponent like E; "&H" and "&O" read hex and octal;
// "1e999" gives the largest double and "1e-999" gives 0.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamplesAndEdges, ParseValueTest,
    ::testing::Values(ParseCase{"10K", 10000}, ParseCase{"4.7u", 4.7e-6}, ParseCase{".5", 0.5},
                      ParseCase{"1e3", 1000}, ParseCase{"10k", 10}, ParseCase{"2,5", 2},
                      ParseCase{"", 0}, ParseCase{"50.", 50}, ParseCase{"10 K", 10000},
                      ParseCase{"1.M", 1e6}, ParseCase{"1.m", 0.001}, ParseCase{"470.p", 4.7e-10},
                      ParseCase{"4.7n", 4.7e-9}, ParseCase{"-3.3m", -0.0033},
                      ParseCase{"abc", 0}, ParseCase{"xM", 0}, ParseCase{"1D3", 1000},
                      ParseCase{"1.5E-3", 0.0015}, ParseCase{"  -2 5 ", -25},
                      ParseCase{"1.2.3", 1.2}, ParseCase{"+7", 7}, ParseCase{"1E", 1},
                      ParseCase{"&HFF", 255}, ParseCase{"&O17", 15}, ParseCase{"\t3\n", 3},
                      ParseCase{"62.831853M", 62.831853e6}, ParseCase{"1e999", 1.7976931348623157e308},
                      ParseCase{"1e-999", 0}));

TEST(ParseValue, ReadsBackWhatFormatValueWrote) {
    for (double v : {50.0, 1500.0, -0.0033, 2.2e-6, 4.7e-9, 4.7e-10, 1e-12, 123456.789, 0.0}) {
        for (bool nano : {false, true}) {
            const double back = parseValue(formatValue(v, nano));
            // Allows a relative error of 1e-5 for the digits the format drops; 0.0 must come back
            // exactly.
            EXPECT_NEAR(back, v, std::fabs(v) * 1e-5) << formatValue(v, nano);
        }
    }
}

// A whole value text reads as parseValue reads it.
TEST(ReadValueText, WholeTextsReadAsParseValueDoes) {
    // Whole number texts, including blank padding, a blank inside "5 0", a D exponent, hex, octal,
    // and values near both ends of the double range.
    for (const char* t : {"10K", "4.7u", ".5", "1e3", "50.", "10 K", " 10K ", "5 0", "-0.0033", "2.5D-3",
                          "&H1F", "&O17", "2.3e-308", "1.797e308", "-12p", "7n"}) {
        const ValueTextRead r = readValueText(t);
        EXPECT_EQ(r.kind, ValueTextRead::Kind::Number) << t;
        EXPECT_EQ(r.value, parseValue(t)) << t;
    }
    EXPECT_EQ(readValueText("1e400").kind, ValueTextRead::Kind::OutOfRange);
    EXPECT_EQ(readValueText("1e-400").kind, ValueTextRead::Kind::OutOfRange);
    // Out of range once the unit letter is applied: 1e306 times 1e6 is 1e312.
    EXPECT_EQ(readValueText("1e306M").kind, ValueTextRead::Kind::OutOfRange);
    // Below the least normal double: too few digits to compute with.
    for (const char* t : {"1e-310", "4.9e-324", "-1e-310", "1e-320p", "1e-300p"})
        EXPECT_EQ(readValueText(t).kind, ValueTextRead::Kind::OutOfRange) << t;
    EXPECT_EQ(readValueText("-0").kind, ValueTextRead::Kind::Number);
    // Trailing text, lower-case k, a comma, the words nan and infinity, and an empty exponent are
    // not numbers here, though parseValue reads a leading number from some of them.
    for (const char* t : {"", "5abc", "10k", "2,5", "nan", "infinity", "1e", "--1", "&H"})
        EXPECT_EQ(readValueText(t).kind, ValueTextRead::Kind::NotANumber) << t;
}

TEST(ValueTexts, IgnoreTheSystemLocale) {
    // The current name is copied into a string so the locale can be restored after the test
    // switches it; if neither German name exists, the locale is not changed and the test is
    // skipped.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(formatValue(1500), "1.5K");
    EXPECT_DOUBLE_EQ(parseValue("4.7u"), 4.7e-6);
    EXPECT_EQ(numberText(0.5), "0.5");
    std::setlocale(LC_ALL, saved.c_str());
}

struct RoundedCase {
    double value;
    bool roundUp;
    const char* text;
};

TEST(FormatRoundedValue, KeepsUnitLetterAndRounds) {
    const RoundedCase cases[] = {
        {1500, false, "1K"},   {1500, true, "2K"},     {12.5, false, "12"},
        {12.5, true, "13"},    {12, false, "12."},     {4.7e-9, false, "0u"},
        {-180, false, "-180."}, {-179.6, false, "-180"}, {-179.6, true, "-180"},
        {2e9, false, "2000M"}, {62831853.08, true, "63M"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatRoundedValue(c.value, c.roundUp), c.text) << c.value << ' ' << c.roundUp;
    EXPECT_EQ(formatRoundedValue(4.7e-9, false, true), "4n");
}

TEST(FormatRoundedValue, ReadsBackThroughParseValue) {
    EXPECT_DOUBLE_EQ(parseValue(formatRoundedValue(1500, true)), 2000);
    EXPECT_DOUBLE_EQ(parseValue(formatRoundedValue(12, false)), 12);
}

TEST(Log10, IsNaturalLogRatio) {
    // Qualified so that the library's log10 is tested, not std::log10.
    EXPECT_NEAR(filter::log10(1000), 3, 1e-15);
    EXPECT_NEAR(filter::log10(0.01), -2, 1e-15);
    EXPECT_NEAR(filter::log10(50), 1.69897000433602, 1e-13);
}

// The shortest text that reads back to the same double, with a capital E; the loop requires
// parseValue to return exactly the value written.
TEST(NumberText, ShortestRoundTripWithCapitalExponent) {
    EXPECT_EQ(numberText(5), "5");
    EXPECT_EQ(numberText(-2.5), "-2.5");
    EXPECT_EQ(numberText(62831853.08), "62831853.08");
    EXPECT_EQ(numberText(1.9e-14), "1.9E-14");
    EXPECT_EQ(numberText(100000), "100000");
    EXPECT_EQ(numberText(-2e9), "-2000000000");
    for (double v : {0.1, 1.0 / 3.0, 6.283185308e7, 4.5e-12, -1e300})
        EXPECT_EQ(parseValue(numberText(v)), v) << numberText(v);
}

// Drops the leading zero, keeps at most 15 significant digits (0.1 + 0.2 gives ".3"), and uses an
// exponent of at least two digits below 1e-4 and from 1e15 up.
TEST(PlainNumberText, CaptionForm) {
    struct {
        double v;
        const char* text;
    } cases[] = {
        {3, "3"},          {-3, "-3"},          {-0.5, "-.5"},        {0.25, ".25"},
        {-3.02, "-3.02"},  {-12.35, "-12.35"},  {0.1 + 0.2, ".3"},    {1234.5, "1234.5"},
        {0.0001, ".0001"}, {0.00001, "1E-05"},  {1.5e-7, "1.5E-07"},  {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"}, {0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(plainNumberText(c.v), c.text) << c.v;
}

// A value in a message: the value text to 7 significant digits within the
// unit letters' reach, the exponent form beyond it.
TEST(MessageValueText, UnitLetterWithinReachExponentBeyond) {
    const double inf = std::numeric_limits<double>::infinity();
    struct {
        double v;
        bool nano;
        const char* text;
    } cases[] = {
        {1854.2849999999999, false, "1.854285K ohm"},
        {185428.5, false, "185.4285K ohm"},
        {7.56027157214777e-7, false, ".756027u ohm"},
        {7.56027157214777e-7, true, "756.027n ohm"},
        {123456.789012, false, "123.4568K ohm"},     // 7 digits, not formatValue's 9
        {1.0025127e9, false, "1002.513M ohm"},
        {-1e7, false, "-10.M ohm"},
        {50, false, "50. ohm"},
        {1e-12, false, "1.p ohm"},
        {0, false, "0 ohm"},
        {9.9999e-13, false, "9.9999E-13 ohm"},
        {1e-20, false, "1E-20 ohm"},
        {1e12, false, "1E+12 ohm"},
        {-1.23456789e300, false, "-1.234568E+300 ohm"},
        {std::nan(""), false, "not a number"},
        {inf, false, "infinite"},
        {-inf, false, "minus infinite"},
    };
    // The suffix follows a number; NaN and the infinities give words without it.
    for (const auto& c : cases) EXPECT_EQ(messageValueText(c.v, c.nano, " ohm"), c.text) << c.v;
    EXPECT_EQ(messageValueText(333.3, false), "333.3");
}

// A message value is rounded once, from the double itself to the last digit
// shown, halves away from zero: the value first rounded to 7 digits would
// round a second time from a 5 it made.  The unit letter is the one
// formatValue chooses for the value before rounding, so a carry stays in
// its band as in the parts list (999.99996 gives 1000.).
TEST(MessageValueText, RoundsOnceToTheDigitsShown) {
    struct {
        double v;
        bool nano;
        const char* text;
    } cases[] = {
        // A 5 in the digit after the last one shown, made by rounding to 7
        // digits: the u band of 1n to 1u (6 decimals), the n band, the plain
        // band and the m band (3 decimals), the p band (5 decimals).
        {6.4996148e-7, false, ".649961u"},
        {6.4996148e-7, true, "649.961n"},
        {-6.4996148e-7, false, "-.649961u"},
        {1.2344999, false, "1.234"},
        {-1.2344999, false, "-1.234"},
        {1.2344999e-3, false, "1.234m"},
        {1.2345649e-12, false, "1.23456p"},
        // Carries into the next digit.
        {9.9999996, false, "10."},
        {-9.9999996, false, "-10."},
        {99.99996, false, "100."},
        {9.9999996e-7, false, "1.u"},
        {1.99999996e3, false, "2.K"},
        // A half exactly between two texts goes away from zero.
        {1.0625, false, "1.063"},
        {-0.0009765625, false, "-976.563u"},
        // The unit-letter boundaries: the band is the value's own.
        {999.99996, false, "1000."},
        {0.99999996, false, "1000.m"},
        {9.99999996e-7, true, "1000.n"},
        {9.99999999e-10, false, "1000.p"},
        {999999999999.99, false, "1000000.M"},
        {1000, false, "1.K"},
        {1e-3, false, "1.m"},
        {1e-12, false, "1.p"},
        // The exponent form outside 1p .. 1E+12, to 7 digits as well.
        {9.99999999e-13, false, "1E-12"},
        {1.23456749e-13, false, "1.234567E-13"},
        {10000005000000.0, false, "1.000001E+13"},
        {-2.5e-300, false, "-2.5E-300"},
        {4.9406564584124654e-324, false, "4.940656E-324"},
    };
    for (const auto& c : cases) EXPECT_EQ(messageValueText(c.v, c.nano), c.text) << c.v << (c.nano ? " nano" : "");
}

// Unlike plainNumberText, a value between -1 and 1 keeps its zero before the point.
TEST(DecimalText, KeepsTheLeadingZero) {
    EXPECT_EQ(decimalText(0.5), "0.5");
    EXPECT_EQ(decimalText(-0.25), "-0.25");
    EXPECT_EQ(decimalText(3), "3");
    EXPECT_EQ(decimalText(1e-5), "1E-05");
}

TEST(SignedNumberText, BlankStandsForThePlusSign) {
    EXPECT_EQ(signedNumberText(3), " 3");
    EXPECT_EQ(signedNumberText(-3), "-3");
    EXPECT_EQ(signedNumberText(0), " 0");
    EXPECT_EQ(signedNumberText(-0.5), "-.5");
}

}  // namespace
}  // namespace filter
