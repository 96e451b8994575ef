/*
 * Checks checkEnter on prompt rows: which captions refuse a blank entry or an unfinished
 * multiplication or division, the exact refusal text and the row it names, the change of decimal
 * commas to points in rows before a refusal, and that a ninth row is still examined.
 */
#include "ui/prompt.h"

#include <gtest/gtest.h>

namespace filter {
namespace {

// Builds one row per caption and text pair, leaving the middle field empty.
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
        {"Order =", "*5", nullptr},
        {"Order =", "", nullptr},
        {"Astop =", "", nullptr},
        {"Rs =", "", nullptr},
        {"Q =", "", nullptr},
        {"Freq 1 =", "10M", nullptr},
    };
    // F1 = and C% = refuse, while Order =, Astop =, Rs = and Q = accept a blank and Order = also
    // accepts a pending *5; a refused single row is reported as row 0.
    for (const auto& c : cases) {
        auto rows = rowsOf({{c.caption, c.text}});
        const EnterCheck check = checkEnter(rows);
        if (c.refusal) {
            ASSERT_TRUE(check.refusal.has_value()) << c.caption;
            EXPECT_EQ(*check.refusal, c.refusal);
            EXPECT_EQ(check.refusedRow, 0);
        } else {
            EXPECT_FALSE(check.refusal.has_value()) << c.caption << " " << c.text;
        }
    }
}

TEST(EnterCheck, CommasBecomePointsUpToTheRefusedRow) {
    auto rows = rowsOf({{"F1 =", "1,5K"}, {"F2 =", ""}, {"F3 =", "2,5"}});
    const EnterCheck check = checkEnter(rows);
    // Row 0 comes before the blank at row 1, so its comma is converted to a point.
    EXPECT_EQ(check.refusedRow, 1);
    EXPECT_EQ(rows[0].text, "1.5K");
    EXPECT_EQ(rows[2].text, "2,5");  // not reached yet
}

TEST(EnterCheck, ExaminesTheNinthRow) {
    // Nine filled rows with the last one blank; the refusal at index 8 shows that the check
    // reaches the ninth row.
    std::vector<std::pair<std::string, std::string>> spec(9, {"X =", "1"});
    spec[8].second = "";
    auto rows = rowsOf(spec);
    EXPECT_EQ(checkEnter(rows).refusedRow, 8);
}

}  // namespace
}  // namespace filter
