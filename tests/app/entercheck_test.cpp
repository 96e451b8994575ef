#include "app/dataentry.h"

#include <gtest/gtest.h>

#include "model/valuetext.h"

namespace filter {
namespace {

std::vector<PromptRow> rowsOf(std::vector<std::pair<std::string, std::string>> spec) {
    std::vector<PromptRow> rows;
    for (auto& [caption, text] : spec) rows.push_back({caption, "", text});
    return rows;
}

TEST(EnterCheck, RefusesBlankAndPendingArithmetic) {
    struct {
        const char* caption;
        const char* text;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {"F1 =", "", "The values were not properly entered\nF1 = is blank."},
        {"C% =", "*5",
         "The values were not properly entered\nC% = multiplication incomplete\n"
         "Must hit = key to complete math function."},
        {"C% =", "/5",
         "The values were not properly entered\nC% = division incomplete\n"
         "Must hit = key to complete math function."},
        // A row that may stay blank is examined once it holds something.
        {"Order =", "*5",
         "The values were not properly entered\nOrder = multiplication incomplete\n"
         "Must hit = key to complete math function."},
        {"Order =", "5abc", "The values were not properly entered\nOrder = is not a number."},
        {"Order =", "  ", nullptr},
        {"F1 =", "  ", "The values were not properly entered\nF1 = is blank."},
        {"Order =", "", nullptr},
        {"Astop =", "", nullptr},
        {"Rs =", "", nullptr},
        {"Q =", "", nullptr},
        {"Freq 1 =", "10M", nullptr},
    };
    for (const auto& c : cases) {
        auto rows = rowsOf({{c.caption, c.text}});
        const EnterCheck check = checkEnter(rows, {});
        if (c.refusal) {
            ASSERT_TRUE(check.refusal.has_value()) << c.caption;
            EXPECT_EQ(*check.refusal, c.refusal);
            EXPECT_EQ(check.refusedRow, 0);
        } else {
            EXPECT_FALSE(check.refusal.has_value()) << c.caption << " " << c.text;
        }
    }
}

// A value text is one whole finite number, with at most a unit letter, or a
// word a prompt offers in place of a number.
TEST(EnterCheck, TakesOnlyWholeFiniteNumbers) {
    struct {
        const char* text;
        const char* refusal;  // the end of the message; nullptr: accepted
    } cases[] = {
        {"10M", nullptr},       {"1.5K", nullptr},    {"1,5K", nullptr},   {"10 K", nullptr},
        {".5", nullptr},        {"5.", nullptr},      {"-0", nullptr},     {"+3", nullptr},
        {" 10K ", nullptr},     {"2.3e-308", nullptr},
        {"1E300", nullptr},     {"2.5D3", nullptr},  {"&H1F", nullptr},   {"1e-290p", nullptr},
        {"1e308", nullptr},     {"Lossless", " is not a number."},
        // Magnitudes below the least normal double.
        {"1e-310", " is a number too large or too small to use."},
        {"4.9e-324", " is a number too large or too small to use."},
        {"-1e-310", " is a number too large or too small to use."},
        {"1e-320p", " is a number too large or too small to use."},
        {"1e-300p", " is a number too large or too small to use."},
        {"abc", " is not a number."},   {"nan", " is not a number."},
        {"inf", " is not a number."},   {"5abc", " is not a number."},
        {"10k", " is not a number."},   {"1e", " is not a number."},
        {".", " is not a number."},     {"-", " is not a number."},
        {"1.2.3", " is not a number."}, {"M", " is not a number."},
        {"&H", " is not a number."},    {"&HG", " is not a number."},
        {"1e400", " is a number too large or too small to use."},
        {"1e-400", " is a number too large or too small to use."},
        {"1e308M", " is a number too large or too small to use."},
        {"&H123456789", " is a number too large or too small to use."},
    };
    for (const auto& c : cases) {
        auto rows = rowsOf({{"F1 =", c.text}});
        const EnterCheck check = checkEnter(rows, {});
        if (!c.refusal) {
            EXPECT_FALSE(check.refusal.has_value()) << c.text << ": " << check.refusal.value_or("");
            continue;
        }
        ASSERT_TRUE(check.refusal.has_value()) << c.text;
        EXPECT_EQ(*check.refusal, std::string("The values were not properly entered\nF1 =") + c.refusal)
            << c.text;
    }
}

// The words a prompt puts in its rows ("Lossless", "See Notes", "CLICK
// THERE -->") pass while the user leaves them; typed, they are no numbers.
// A row's own word ("Lossless" for an inductor Q) is taken wherever the row
// offers it: typed after a refused number, in any case, with blanks round
// it.  Another word, or the word in a row that has none, is no number.
TEST(EnterCheck, TakesTheRowsOwnWordTypedAfterAnotherEntry) {
    const struct {
        const char* text;
        const char* word;
        bool accepted;
    } cases[] = {
        {"Lossless", "Lossless", true}, {"lossless", "Lossless", true}, {" LOSSLESS ", "Lossless", true},
        {"Loss", "Lossless", false},    {"Lossless5", "Lossless", false}, {"Lossless", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<PromptRow> rows{{"Li =", "", "1u"}, {"Qu =", "Inductor Q", c.text, true, true, c.word}};
        // The prompt came back with the refused 150 in the row.
        const EnterCheck check = checkEnter(rows, {"1u", "150"});
        EXPECT_EQ(!check.refusal.has_value(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(check.refusal.value_or(""), "The values were not properly entered\nQu = is not a number.");
        }
    }
}

TEST(EnterCheck, TakesTheTextsThePromptOffered) {
    auto rows = rowsOf({{"Qu =", "Lossless"}, {"Astop =", "See Notes"}, {"Zin =", "abc"}});
    EnterCheck check = checkEnter(rows, {"Lossless", "See Notes", "50"});
    EXPECT_EQ(check.refusedRow, 2);
    rows[2].text = "50";
    rows[1].text = "See notes";
    check = checkEnter(rows, {"Lossless", "See Notes", "50"});
    EXPECT_EQ(check.refusedRow, 1);
    EXPECT_EQ(check.refusal.value_or(""),
              "The values were not properly entered\nAstop = is not a number.");
}

TEST(EnterCheck, CommasBecomePointsUpToTheRefusedRow) {
    auto rows = rowsOf({{"F1 =", "1,5K"}, {"F2 =", ""}, {"F3 =", "2,5"}});
    const EnterCheck check = checkEnter(rows, {});
    EXPECT_EQ(check.refusedRow, 1);
    EXPECT_EQ(rows[0].text, "1.5K");
    EXPECT_EQ(rows[2].text, "2,5");  // not reached yet
}

// A decimal comma is the point, written back into the row, and blanks are
// skipped wherever they stand; the value the prompt then reads is the
// typed one.  Subnormal magnitudes stay refused, typed with a comma too.
TEST(EnterCheck, ReadsDecimalCommasAndSkipsBlanks) {
    const struct {
        const char* typed;
        const char* shown;  // the row after ENTER
        double value;       // parseValue of it; 0: refused as too small
    } cases[] = {
        {"10,5M", "10.5M", 10.5e6},  {"1,5K", "1.5K", 1500},      {"2,5", "2.5", 2.5},
        {"10 K", "10 K", 10000},     {"1 0,5 M", "1 0.5 M", 10.5e6}, {"-3,3m", "-3.3m", -0.0033},
        {",5u", ".5u", 0.5e-6},      {"4,7 n", "4.7 n", 4.7e-9},  {"1,000", "1.000", 1},
        {"1e-310", "1e-310", 0},     {"2,5e-320", "2.5e-320", 0}, {"1e-300 p", "1e-300 p", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto rows = rowsOf({{"F1 =", c.typed}});
        const EnterCheck check = checkEnter(rows, {});
        EXPECT_EQ(rows[0].text, c.shown);
        if (c.value == 0) {
            EXPECT_EQ(check.refusal.value_or(""),
                      "The values were not properly entered\nF1 = is a number too large or too small to use.");
            continue;
        }
        EXPECT_FALSE(check.refusal.has_value()) << check.refusal.value_or("");
        EXPECT_DOUBLE_EQ(parseValue(rows[0].text), c.value);
    }
}

TEST(EnterCheck, ExaminesTheNinthRow) {
    std::vector<std::pair<std::string, std::string>> spec(9, {"X =", "1"});
    spec[8].second = "";
    auto rows = rowsOf(spec);
    EXPECT_EQ(checkEnter(rows, {}).refusedRow, 8);
}

}  // namespace
}  // namespace filter
