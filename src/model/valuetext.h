// Number texts: component values with one engineering unit letter, the
// reading of typed values, the rounded default text of a prompt field, and
// the plain decimal forms used in captions and design files.  No function
// here depends on the system locale: the point is always the separator.
#pragma once

#include <string>
#include <string_view>

namespace filter {

// A number written as "#" signs, a point and `decimals` "#" signs: sign,
// integer digits without leading zeros (none when the integer part is 0),
// the point (always), then the fraction rounded half away from zero with
// trailing zeros dropped.  2 gives "2.", 0.25 gives ".25".
std::string applyPattern(double v, int decimals);

// A value with its unit letter ("M", "K", none, "m", "u", "n", "p").
// "n" is used only while the "nano units" option is checked.
std::string formatValue(double x, bool nanoUnits = false);

// A value as a message shows it, followed by `unit` (" ohm"): to 7
// significant digits, as formatValue writes it with its unit letter
// (1854.2849999999999 gives 1.854285K, 7.56027157214777E-07 gives .756027u,
// 1.0025127E+09 gives 1002.513M) from 1p up to below 1E+12, where that text
// carries the value's leading digits; beyond them (a part far outside the
// program's ranges) in exponent form, as the ranges are written (1E-20,
// -1.234568E+12), where formatValue would write a run of zeros.  The value
// is rounded once, from the exact double to the last digit shown, halves
// away from zero (6.4996148E-07 gives .649961u, 1.2344999 gives 1.234); the
// unit letter is chosen by the value before rounding, as formatValue
// chooses it (999.99996 gives 1000.).  A value that is not finite reads
// "not a number", "infinite" or "minus infinite", without the unit.
std::string messageValueText(double v, bool nanoUnits, std::string_view unit = {});

// The leading number of a text: blanks, tabs and line feeds are skipped
// wherever they stand; then sign, digits with one point, and an exponent
// introduced by E or D.  "&H" and "&O" give hexadecimal and octal integers.
// A text without a number gives 0.
double leadingNumber(std::string_view text);

// A text with an optional trailing unit letter (case-sensitive); blanks
// after the letter are skipped as blanks anywhere are.
double parseValue(std::string_view text);

// A typed value read as a whole: once the blanks, tabs and line feeds
// that parseValue skips are gone ("10 K" is 10000), the text must be one
// number (sign, digits with at most one point, an exponent E or D; or an
// "&H" or "&O" integer) with at most one unit letter after it, and nothing
// else ("5abc", "10k" and "2,5" are no numbers; the data-entry dialog turns
// a comma into a point before it reads a row).  A number beyond the range of doubles
// (1e400, 1e-400), one that its unit letter carries beyond it, and a
// magnitude other than 0 below the least normal double (1e-310, 4.9e-324,
// 1e-320p) are out of range.
struct ValueTextRead {
    enum class Kind { Number, NotANumber, OutOfRange };
    Kind kind = Kind::NotANumber;
    double value = 0;  // the value of a Number, as parseValue reads it
};
ValueTextRead readValueText(std::string_view text);

// The default text of a prompt field: formatValue, then the integer part
// (rounded down, or to nearest when roundUp) with the unit letter kept.
std::string formatRoundedValue(double value, bool roundUp, bool nanoUnits = false);

// Decimal logarithm as log(x) / log(10); defined for x above 0.
double log10(double x);

// Shortest decimal text that reads back as the same double, point as the
// separator, exponent form with "E" for very large and small magnitudes
// (1.9E-14); integers without a point.
std::string numberText(double v);

// A number as plain decimal text, the way captions and labels show it: at
// most 15 significant digits, no trailing zeros, no zero before the point of
// a magnitude below 1 (-0.5 gives "-.5"), exponent form "1E-05" for
// magnitudes below 1e-4 and from 1e15 on.
std::string plainNumberText(double v);

// A number converted to text where a text box takes it: as plainNumberText
// but with the zero before the point (0.5 gives "0.5").
std::string decimalText(double v);

// A number joined into a caption: one leading blank stands for the sign of
// a non-negative number (3 gives " 3", -3 gives "-3", -0.5 gives "-.5").
std::string signedNumberText(double v);

}  // namespace filter
