#include "support/typedback.h"

#include <cmath>
#include <string_view>

#include "model/valuelimits.h"
#include "model/valuetext.h"

namespace filter::testing {

std::vector<std::string> warningTexts(const ScriptedMessageBox& box) {
    std::vector<std::string> texts;
    for (const auto& shown : box.shown) texts.push_back(shown.text);
    return texts;
}

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` shows `value`: a number in it, with its point, exponent and
// unit letter, that reads as `value` to seven significant figures.
bool names(const std::string& text, double value) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const bool starts = digit(text[i]) || (text[i] == '.' && i + 1 < n && digit(text[i + 1]));
        if (!starts) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && (digit(text[j]) || text[j] == '.')) ++j;
        if (j + 1 < n && (text[j] == 'E' || text[j] == 'e') &&
            (digit(text[j + 1]) || ((text[j + 1] == '+' || text[j + 1] == '-') && j + 2 < n && digit(text[j + 2])))) {
            j += 2;
            while (j < n && digit(text[j])) ++j;
        }
        if (j < n && std::string_view("MKmunp").find(text[j]) != std::string_view::npos) ++j;
        const double shown = (i > 0 && text[i - 1] == '-' ? -1 : 1) * parseValue(text.substr(i, j - i));
        if (std::fabs(shown - value) <= 5e-7 * std::fabs(value)) return true;
        i = j;
    }
    return false;
}

// A warning without the sentence of the ranges the program designs, which
// names fixed figures whatever was refused.
std::string withoutRanges(std::string warning) {
    const std::string ranges = valueLimitsText();
    for (std::size_t at = warning.find(ranges); at != std::string::npos; at = warning.find(ranges))
        warning.erase(at, ranges.size());
    return warning;
}

}  // namespace

bool RefusedTyped::refusedAgain(const std::vector<std::string>& later) const {
    if (later == warnings || (!warningsAsMadeLater.empty() && later == warningsAsMadeLater)) return true;
    const double value = parseValue(text);
    if (value == 0 || !std::isfinite(value)) return false;
    for (const std::string& warning : later)
        if (names(withoutRanges(warning), value)) return true;
    return false;
}

}  // namespace filter::testing
