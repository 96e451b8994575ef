/*
 * Tests Keypad, which applies calculator keys to an EntryText row (text, selection start and
 * length) and keeps a pending sum and term between presses. Calculator maps one character to each
 * key, so a whole key sequence reads as a string. Operators park their left operand in keypadSum
 * or keypadTerm and leave the operator as the row's first character. Equals or complete folds the
 * pending operands back into a value written in formatValue's form.
 */
#include "app/keypad.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/valuetext.h"

namespace filter {
namespace {

// Presses keys on one row; characters are the keys of the same face
// ("+-*/=%" and digits, "." and the unit letters), "T" completes like tab.
struct Calculator {
    Keypad pad;
    // A default row starts empty with the caret at 0.
    EntryText row;

    void keys(const std::string& faces) {
        for (char c : faces) {
            // Digits are passed as their numeric value and every other face maps to a named kk
            // key; 'T' calls complete instead of press.
            if (c >= '0' && c <= '9') pad.press(c - '0', row);
            else if (c == '.') pad.press(kkPoint, row);
            else if (c == '+') pad.press(kkAdd, row);
            else if (c == '-') pad.press(kkSubtract, row);
            else if (c == '*') pad.press(kkMultiply, row);
            else if (c == '/') pad.press(kkDivide, row);
            else if (c == '=') pad.press(kkEquals, row);
            else if (c == '%') pad.press(kkPercent, row);
            else if (c == 'K') pad.press(kkKilo, row);
            else if (c == 'M') pad.press(kkMega, row);
            else if (c == 'm') pad.press(kkMilli, row);
            else if (c == 'u') pad.press(kkMicro, row);
            else if (c == 'n') pad.press(kkNano, row);
            else if (c == 'p') pad.press(kkPico, row);
            else if (c == 'T') pad.complete(row);
            else ADD_FAILURE() << "no key " << c;
        }
    }
};

// Worked examples: "5+2*3=" multiplies first, 5 + 6 = 11; "200*5%=" takes 5% of 200, 10;
// "50/200%=" divides 50 by 2, 25; "3*500=" gives 1500, written 1.5K. "5*=" with no right operand
// gives 0.
TEST(Keypad, WorkedExamplesFollowOrdinaryPrecedence) {
    struct {
        const char* keys;
        const char* text;
    } cases[] = {
        // A result is written as formatValue writes it: the point always.
        {"5+2*3=", "11."},   {"5-2*3=", "-1."},  {"200*5%=", "10."}, {"50/200%=", "25."},
        {"3*500=", "1.5K"},  {"1.5K", "1.5K"},   {"5-3T", "2."},     {"5+3T", "8."},
        {"5*=", "0"},        {"2*3*4=", "24."},  {"100/4/5=", "5."}, {"1K+500=", "1.5K"},
        {"47p*2=", "94.p"},
    };
    for (const auto& c : cases) {
        Calculator calc;
        calc.keys(c.keys);
        EXPECT_EQ(calc.row.text, c.text) << c.keys;
        // Comparing parsed values as well as text checks that both forms agree numerically.
        EXPECT_EQ(parseValue(calc.row.text), parseValue(c.text)) << c.keys;
        // After a result both pending registers are back at zero.
        EXPECT_EQ(calc.pad.keypadSum, 0) << c.keys;
        EXPECT_EQ(calc.pad.keypadTerm, 0) << c.keys;
    }
}

TEST(Keypad, OperatorsWaitAsTheFirstCharacterOfTheRow) {
    Calculator calc;
    calc.keys("5+");
    // After "5+" the 5 is held in keypadSum and the row holds just the operator.
    EXPECT_EQ(calc.row.text, "+");
    EXPECT_EQ(calc.pad.keypadSum, 5);
    calc.keys("2*");
    EXPECT_EQ(calc.row.text, "*");
    // "2*" puts 2 in keypadTerm, because multiplication binds tighter and must wait for its right
    // operand.
    EXPECT_EQ(calc.pad.keypadTerm, 2);
    calc.keys("3");
    EXPECT_EQ(calc.row.text, "*3");  // unfinished: ENTER refuses it
}

TEST(Keypad, EqualsWithNothingPendingLeavesTheRow) {
    Calculator calc;
    // selStart 2 puts the caret after the typed text.
    calc.row.text = "+3";  // typed by hand: not evaluated
    calc.row.selStart = 2;
    // With nothing pending, equals changes nothing and press reports false.
    EXPECT_FALSE(calc.pad.press(kkEquals, calc.row));
    EXPECT_EQ(calc.row.text, "+3");
}

TEST(Keypad, InsertReplacesTheSelection) {
    Keypad pad;
    EntryText row{"1K", 0, 2};  // a shown default is selected whole
    // The first digit replaces both selected characters; later keys insert at the caret, which
    // ends at 3 after "47K".
    for (int key : {4, 7, static_cast<int>(kkKilo)}) EXPECT_TRUE(pad.press(key, row));
    EXPECT_EQ(row.text, "47K");
    EXPECT_EQ(row.selStart, 3);
    // A second unit letter is inserted as typed, not merged with the K.
    pad.press(kkMicro, row);
    EXPECT_EQ(row.text, "47Ku");
}

TEST(Keypad, BackspaceDeletesBeforeTheCaret) {
    Keypad pad;
    EntryText row{"47K", 3, 0};
    // With the caret at 3, the K at index 2 is removed.
    EXPECT_TRUE(pad.press(kkBackspace, row));
    EXPECT_EQ(row.text, "47");
    EntryText atStart{"47K", 0, 0};
    // At caret 0 there is nothing before it, so the text stays and press returns false.
    EXPECT_FALSE(pad.press(kkBackspace, atStart));
    EXPECT_EQ(atStart.text, "47K");
    // A selected range stays; the character before it goes.
    EntryText selected{"1234", 2, 2};
    pad.press(kkBackspace, selected);
    // With the caret at 2, the '2' at index 1 goes and the caret moves to 1, while "34" in the
    // selection remains.
    EXPECT_EQ(selected.text, "134");
    EXPECT_EQ(selected.selStart, 1);
}

TEST(Keypad, ClearEmptiesWithoutTakingTheFocus) {
    Keypad pad;
    EntryText row{"47K", 3, 0};
    // Clear empties the text but returns false.
    EXPECT_FALSE(pad.press(kkClear, row));
    EXPECT_EQ(row.text, "");
}

// Square and root rewrite the row's value in general number form rather than formatValue's: 1m
// squared is 1E-06 and 1.5K squared is 2250000, with no unit letter or trailing point.
TEST(Keypad, SquareAndRootUseTheGeneralNumberForm) {
    struct {
        const char* text;
        int key;
        const char* result;
    } cases[] = {
        {"3", kkSquare, "9"},         {"1m", kkSquare, "1E-06"},  {"2", kkSquareRoot, "1.4142135623731"},
        {"1.5K", kkSquare, "2250000"}, {"16", kkSquareRoot, "4"},
    };
    for (const auto& c : cases) {
        Keypad pad;
        // A nonzero sum shows that these keys leave the pending registers alone.
        pad.keypadSum = 7;  // untouched
        EntryText row{c.text, 0, 0};
        EXPECT_FALSE(pad.press(c.key, row));
        EXPECT_EQ(row.text, c.result) << c.text;
        EXPECT_EQ(pad.keypadSum, 7);
    }
}

TEST(Keypad, UndefinedArithmeticLeavesTheRowUsable) {
    Calculator calc;
    // Dividing by zero leaves the row at "/0" with 5 still pending, so the divisor can be
    // corrected.
    calc.keys("5/0=");
    EXPECT_EQ(calc.row.text, "/0");
    EXPECT_EQ(calc.pad.keypadTerm, 5);
    EntryText negative{"-4", 2, 0};
    Keypad pad;
    // The root of a negative number leaves "-4" unchanged and returns false.
    EXPECT_FALSE(pad.press(kkSquareRoot, negative));
    EXPECT_EQ(negative.text, "-4");
}

}  // namespace
}  // namespace filter
