/*
 * Applies keypad presses to an entry row's text and caret, and evaluates what is typed with a
 * running sum and a pending term. Digits, the point, unit letters and "%" are inserted at the
 * selection. "*" and "/" fold the row's operand into the term, while "+", "-" and "=" add it into
 * the sum; the row then restarts holding just the operator typed. Each number is read through
 * rowValue, so a decimal comma counts as a point.
 */
#include "app/keypad.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/valuetext.h"

namespace filter {

namespace {

// UTF-8 continuation bytes have the bit pattern 10xxxxxx, so Backspace steps over them and erases
// a multi-byte character whole.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void clampSelection(EntryText& row) {
    const int n = static_cast<int>(row.text.size());
    if (row.selStart < 0) row.selStart = 0;
    if (row.selStart > n) row.selStart = n;
    if (row.selLength < 0) row.selLength = 0;
    // Every edit runs this first, so replace and erase always get offsets inside the text, even
    // when the dialog passed a caret beyond the end.
    if (row.selStart + row.selLength > n) row.selLength = n - row.selStart;
}

void setText(EntryText& row, std::string text) {
    row.text = std::move(text);
    row.selStart = static_cast<int>(row.text.size());
    row.selLength = 0;
}

bool isPercent(const std::string& text) { return !text.empty() && text.back() == '%'; }

// The general number-to-text form: up to 15 significant digits, exponent
// form (1E-06) for very small and large magnitudes.
std::string generalText(double v) {
    char buf[64];
    // Fifteen significant digits in general format: 0.000001 becomes "1e-06", which the next lines
    // turn into "1E-06".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    const auto e = s.find('e');
    if (e != std::string::npos) s[e] = 'E';
    return s;
}

}  // namespace

std::string withDecimalPoints(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

double rowValue(std::string_view text) { return parseValue(withDecimalPoints(std::string(text))); }

void insertText(EntryText& row, const std::string& s) {
    clampSelection(row);
    row.text.replace(static_cast<std::size_t>(row.selStart), static_cast<std::size_t>(row.selLength), s);
    row.selStart += static_cast<int>(s.size());
    row.selLength = 0;
}

// Completes a pending product or quotient with the operand behind the
// operator; a trailing "%" takes the operand in percent.
bool Keypad::fold(const std::string& text) {
    // substr(1) drops the leading operator. For example, with T = 200 and an operand reading 4,
    // "/" gives 50, and a trailing "%" gives 200 / 4 * 100 = 5000.
    const double v = rowValue(std::string_view(text).substr(1));
    double t = keypadTerm;
    if (text[0] == '*') {
        t = isPercent(text) ? t * v / 100 : t * v;
    } else {
        // A zero divisor is refused before T changes, so neither the sum nor the row is touched by
        // the caller.
        if (v == 0) return false;
        t = isPercent(text) ? t / v * 100 : t / v;
    }
    if (!std::isfinite(t)) return false;
    keypadTerm = t;
    return true;
}

// Adds the pending term, or the row's value, into the sum.
bool Keypad::addPending(const std::string& text) {
    if (!text.empty() && (text[0] == '*' || text[0] == '/')) {
        if (!fold(text)) return false;
        keypadSum += keypadTerm;
        keypadTerm = 0;
    } else if (keypadTerm != 0) {
        keypadSum += keypadTerm;
        keypadTerm = 0;
    } else {
        // With nothing pending, the whole row is read, including the "+" or "-" the previous key
        // left at its head.
        keypadSum += rowValue(text);
    }
    return true;
}

bool Keypad::press(int key, EntryText& row, bool nanoUnits) {
    clampSelection(row);
    if (key >= kkDigit0 && key <= 9) {
        insertText(row, std::string(1, static_cast<char>('0' + key)));
        return true;
    }
    switch (key) {
    case kkPoint: insertText(row, "."); return true;
    case kkPico: insertText(row, "p"); return true;
    case kkMilli: insertText(row, "m"); return true;
    case kkNano: insertText(row, "n"); return true;
    case kkKilo: insertText(row, "K"); return true;
    case kkMicro: insertText(row, "u"); return true;
    case kkMega: insertText(row, "M"); return true;
    case kkPercent: insertText(row, "%"); return true;
    case kkBackspace: {
        // With the caret at the start there is nothing to erase. Any selection is dropped, and
        // only the character before the caret goes.
        if (row.selStart <= 0) return false;
        int from = row.selStart - 1;
        while (from > 0 && isContinuationByte(row.text[static_cast<std::size_t>(from)])) --from;
        row.text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(row.selStart - from));
        row.selStart = from;
        row.selLength = 0;
        return true;
    }
    case kkClear: setText(row, ""); return false;
    case kkAdd:
    case kkSubtract: {
        if (!addPending(row.text)) return false;
        setText(row, key == kkAdd ? "+" : "-");
        return true;
    }
    case kkMultiply:
    case kkDivide: {
        if (!row.text.empty() && (row.text[0] == '*' || row.text[0] == '/')) {
            if (!fold(row.text)) return false;
        } else {
            keypadTerm = rowValue(row.text);
        }
        setText(row, key == kkMultiply ? "*" : "/");
        return true;
    }
    // Example: 2 + 3 * 4. "+" makes S = 2, "*" makes T = 3, and "=" on row "*4" folds T to 12 and
    // adds it, so S = 14 and the row shows 14.
    case kkEquals: {
        // With both registers zero, "=" does nothing, so a plain value typed into the row is not
        // reformatted.
        if (!pending()) return false;
        const double s = keypadSum, t = keypadTerm;
        // The registers are saved first because addPending may already have changed S before the
        // finite check fails. Restoring them leaves the calculation as it was before the key.
        if (!addPending(row.text) || !std::isfinite(keypadSum)) {
            keypadSum = s;
            keypadTerm = t;
            return false;
        }
        setText(row, formatValue(keypadSum, nanoUnits));
        // Clearing both registers makes the next key start a fresh calculation from the result now
        // shown.
        reset();
        return true;
    }
    case kkSquare:
    case kkSquareRoot: {
        const double v = rowValue(row.text);
        if (key == kkSquareRoot && v < 0) return false;
        const double r = key == kkSquare ? v * v : std::sqrt(v);
        if (!std::isfinite(r)) return false;
        // The result replaces the row at once, written without a unit letter, and the pending
        // registers stay as they were.
        setText(row, generalText(r));
        return false;
    }
    default: return false;
    }
}

void Keypad::complete(EntryText& row, bool nanoUnits) {
    // Runs the same steps as "=" for the tab key, but returns nothing, so the caller needs no
    // focus decision.
    if (!pending()) return;
    const double s = keypadSum, t = keypadTerm;
    if (!addPending(row.text) || !std::isfinite(keypadSum)) {
        keypadSum = s;
        keypadTerm = t;
        return;
    }
    setText(row, formatValue(keypadSum, nanoUnits));
    reset();
}

}  // namespace filter
