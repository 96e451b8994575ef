// The calculator keypad of the data-entry dialog.  The keys write into the
// text of one row; a two-register calculator gives ordinary precedence to
// an expression typed from left to right: products and quotients gather in
// the term T, and "+", "-", "=" and "tab" add T into the sum S.  The
// operator that waits for its right operand is the first character of the
// row's text ("+", "-", "*" or "/"), typed behind by the user.
#pragma once

#include <string>
#include <string_view>

namespace filter {

// A row's text as the dialog reads it: a decimal comma is the point
// ("1,5M" is "1.5M").  ENTER writes this text back into the row.
std::string withDecimalPoints(std::string text);

// The value of a row's text, the one reading of every path that takes a
// number from a row (ENTER, each keypad key, Set as Defaults): parseValue
// of the text with its decimal commas read as points.
double rowValue(std::string_view text);

// The text of a row with its selection (byte offsets; the caret is at
// selStart when selLength is 0).
struct EntryText {
    std::string text;
    int selStart = 0;
    int selLength = 0;
};

// Key indices of the keypad.
enum KeypadKey : int {
    kkDigit0 = 0,   // 0..9 are the digits
    kkPoint = 10,
    kkBackspace = 11,
    kkPico = 12,
    kkMilli = 13,
    kkNano = 14,
    kkKilo = 15,
    kkMicro = 16,
    kkMega = 17,
    kkCancel = 18,
    kkTab = 19,
    kkClear = 20,
    kkAdd = 22,
    kkSubtract = 23,
    kkMultiply = 24,
    kkDivide = 25,
    kkEquals = 26,
    kkPercent = 27,
    kkSquare = 28,
    kkSquareRoot = 29,
};

constexpr bool isKeypadKey(int key) { return key >= 0 && key <= 29 && key != 21; }

class Keypad {
public:
    double keypadSum = 0;   // S
    double keypadTerm = 0;  // T, 0 when no product or quotient is pending

    void reset() { keypadSum = keypadTerm = 0; }

    // Performs every key but Cancel and tab on the row.  Returns true when
    // the row is to take the focus.  A division by zero or the square root
    // of a negative value leaves the row and the registers unchanged.
    bool press(int key, EntryText& row, bool nanoUnits = false);

    // The first step of "tab": a pending calculation is completed into the
    // row as a value with its unit letter.
    void complete(EntryText& row, bool nanoUnits = false);

private:
    bool fold(const std::string& text);
    bool addPending(const std::string& text);
    bool pending() const { return keypadSum != 0 || keypadTerm != 0; }
};

// Replaces the selection with `s`, leaving the caret behind it.
void insertText(EntryText& row, const std::string& s);

}  // namespace filter
