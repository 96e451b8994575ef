// Readers of the coil-form and wire tables, and the tables shipped beside
// the program.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "schematics/coiltables.h"
#include "support/scripted.h"

namespace filter {
namespace {

// Each row is "gauge,turns", with the gauge counting up from 10 and the turns equal to the gauge
// plus .5. For example, rows=3 gives "10,10.5\n11,11.5\n12,12.5\n" before the tail, so "12.5" is
// the third row's turns.
std::string wireText(int rows, const std::string& tail = "") {
    std::string t;
    for (int i = 0; i < rows; ++i) t += std::to_string(10 + i) + "," + std::to_string(10 + i) + ".5\n";
    return t + tail;
}

// Commas and line breaks both end a value, and blank lines add nothing. Spaces around an unquoted
// value are trimmed, while "49 uH" keeps its inner space. Quotes keep a comma inside one value,
// text after a closing quote is dropped, and "" stays as an empty value.
TEST(TableValues, CommasLineBreaksAndQuotes) {
    const auto v = splitTableValues("3\r\n  \"T-50-2\", 0.303 ,49 uH,\"0,25-10\"\n\nx,\"a\"b,\"\",z  \n");
    EXPECT_EQ(v, (std::vector<std::string>{"3", "T-50-2", "0.303", "49 uH", "0,25-10", "x", "a", "",
                                           "z"}));
}

// The first value counts the rows, and each row takes four values: name, inside diameter, AL text
// and frequency range. Text past the counted rows is never parsed, even where it would not parse.
TEST(CoilFormTable, ReadsTheCountedRowsOnly) {
    const auto t = parseCoilFormTable(
        "2\n\"T-50-2\",0.303,49,\"0.25-10\"\n\"FT-37-43\",.187,\"420 mH/1000T\",\"0.01-1\"\n"
        "anything, after the rows\nis, not, read\n");
    ASSERT_TRUE(t.ok()) << t.error;
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].name, "T-50-2");
    EXPECT_DOUBLE_EQ(t.rows[0].dimension, 0.303);
    EXPECT_DOUBLE_EQ(t.rows[0].al(), 49);
    EXPECT_EQ(t.rows[0].frequencyRange, "0.25-10");
    // A number written without its leading zero still reads.
    EXPECT_DOUBLE_EQ(t.rows[1].dimension, 0.187);
    EXPECT_DOUBLE_EQ(t.rows[1].al(), 420);   // the leading number of the text
}

TEST(CoilFormTable, MalformedTablesSayWhatIsWrong) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The cases cover a missing, wordy or negative count, fewer rows than counted, a diameter that
    // is no number (the error names its core) and an empty name.
    const Case cases[] = {
        {"", "row count"},
        {"two\n\"T-50-2\",0.303,49,\"1-2\"\n", "row count"},
        {"-1\n", "row count"},
        {"3\n\"T-50-2\",0.303,49,\"1-2\"\n\"T-37-2\",0.205,40,\"1-2\"\n", "names 3 cores but holds only 2"},
        {"1\n\"T-50-2\",wide,49,\"1-2\"\n", "inside diameter of core T-50-2"},
        {"1\n\"\",0.3,49,\"1-2\"\n", "no name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto t = parseCoilFormTable(c.text);
        EXPECT_FALSE(t.ok());
        EXPECT_NE(t.error.find(c.says), std::string::npos) << t.error;
        // A failed parse returns no rows at all, never the rows read before the fault.
        EXPECT_TRUE(t.rows.empty());
    }
    // An AL that is no number is read; the turns computation refuses it.
    const auto t = parseCoilFormTable("1\n\"T-50-2\",0.3,none,\"1-2\"\n");
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t.rows[0].al(), 0.0);
}

// Past 31 rows the trailing text is ignored, and 30 rows is an error that gives both counts.
TEST(WireTable, ThirtyOneRows) {
    const auto t = parseWireGaugeTable(wireText(31, "trailing note, never read\n"));
    ASSERT_TRUE(t.ok()) << t.error;
    ASSERT_EQ(t.rows.size(), 31u);
    EXPECT_EQ(t.rows[0].gauge, "10");
    EXPECT_DOUBLE_EQ(t.rows[30].turnsPerInch, 40.5);

    const auto short_ = parseWireGaugeTable(wireText(30));
    EXPECT_FALSE(short_.ok());
    EXPECT_NE(short_.error.find("holds 30 wire sizes, not 31"), std::string::npos) << short_.error;

    for (const char* bad : {"0", "-3", "thin"}) {
        std::string text = wireText(31);
        // The third row's turns ("12.5") become zero, negative or wordy, and the error names that
        // row by its gauge.
        text.replace(text.find("12.5"), 4, bad);
        const auto t2 = parseWireGaugeTable(text);
        EXPECT_FALSE(t2.ok()) << bad;
        EXPECT_NE(t2.error.find("wire 12"), std::string::npos) << t2.error;
    }
}

TEST(TableFiles, MissingFilesNameThePath) {
    // The folder starts empty, so both files are missing, and each error must quote the full path
    // it tried.
    testing::TempFolder dir;
    const auto forms = readCoilFormTable(dir.file("Forms.txt"));
    const auto wires = readWireGaugeTable(dir.file("awg.txt"));
    EXPECT_FALSE(forms.ok());
    EXPECT_FALSE(wires.ok());
    EXPECT_NE(forms.error.find(dir.file("Forms.txt")), std::string::npos);
    EXPECT_NE(wires.error.find(dir.file("awg.txt")), std::string::npos);

    // A file that exists but parses short reports the file name together with the parser's
    // row-count error.
    std::ofstream(dir.file("awg.txt")) << wireText(5);
    const auto shortFile = readWireGaugeTable(dir.file("awg.txt"));
    EXPECT_NE(shortFile.error.find("awg.txt"), std::string::npos);
    EXPECT_NE(shortFile.error.find("holds 5"), std::string::npos);
}

// The shipped wire table: AWG 10 to 40, turns per inch of enamelled wire
// from the AWG law d = 0.005 in × 92^((36 − n)/39) with the enamel
// allowance 1.04 d + 0.0004 in.
TEST(ShippedTables, WireTableFollowsTheAwgLaw) {
    const auto t = readWireGaugeTable(std::string(FILTER_TABLES_DIR) + "/awg.txt");
    ASSERT_TRUE(t.ok()) << t.error;
    for (int i = 0; i < kWireGaugeRows; ++i) {
        const int n = 10 + i;
        SCOPED_TRACE(n);
        const auto& row = t.rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.gauge, std::to_string(n));
        // For n=10, bare = 0.005 × 92^(26/39) ≈ 0.1019 in, so the enamelled pitch is 1.04 × 0.1019
        // + 0.0004 ≈ 0.10638 in and the turns ≈ 9.40. The 0.051 tolerance is just over half a
        // tenth.
        const double bare = 0.005 * std::pow(92.0, (36.0 - n) / 39.0);
        EXPECT_NEAR(row.turnsPerInch, 1 / (1.04 * bare + 0.0004), 0.051);
        // enamel keeps the turns below those of bare wire
        EXPECT_LT(row.turnsPerInch, 1 / bare);
    }
    // Published bare diameters: AWG 10 0.1019 in, AWG 20 0.0320 in, AWG 30 0.0100 in.
    EXPECT_NEAR(0.005 * std::pow(92.0, 26.0 / 39.0), 0.1019, 0.0001);
    EXPECT_NEAR(0.005 * std::pow(92.0, 16.0 / 39.0), 0.0320, 0.0001);
    EXPECT_NEAR(0.005 * std::pow(92.0, 6.0 / 39.0), 0.0100, 0.0001);
}

TEST(ShippedTables, CoilFormTableHoldsUsableCores) {
    const auto t = readCoilFormTable(std::string(FILTER_TABLES_DIR) + "/Forms.txt");
    ASSERT_TRUE(t.ok()) << t.error;
    ASSERT_FALSE(t.rows.empty());
    for (const auto& row : t.rows) {
        SCOPED_TRACE(row.name);
        // rfind(prefix, 0) == 0 is a starts-with test, so each core name must begin "T-" or "FT-".
        EXPECT_TRUE(row.name.rfind("T-", 0) == 0 || row.name.rfind("FT-", 0) == 0);
        EXPECT_GT(row.dimension, 0);
        EXPECT_GT(row.al(), 0);
        EXPECT_FALSE(row.frequencyRange.empty());
    }
}

}  // namespace
}  // namespace filter
