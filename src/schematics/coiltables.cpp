/*
 * Reads two comma-separated tables from files: coil forms, a row count followed by four values per
 * core, and wire gauges, a fixed number of gauge and turns-per-inch pairs. splitTableValues
 * flattens the text into one list of values, so rows are found by index arithmetic, not by lines.
 * A parser stops at the first bad row, clears the rows gathered so far and sets the error, which
 * the read functions prefix with the path.
 */
#include "schematics/coiltables.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "model/valuetext.h"

namespace filter {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isBreak(char c) { return c == '\n' || c == '\r'; }

// A value that must be a plain number, point as separator.
bool readNumber(const std::string& text, double& out) {
    std::string_view t = text;
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size() && std::isfinite(out);
}

std::string fileText(const std::string& path, bool& found) {
    // Binary mode keeps "\r\n" as read; the splitter treats both characters as line breaks.
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    if (!found) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

double CoilFormRow::al() const { return leadingNumber(alValue); }

std::vector<std::string> splitTableValues(std::string_view text) {
    std::vector<std::string> values;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Example: the text a, "b,c" x, then a line ",d", gives the values a, b,c, an empty value and
    // d: the quote protects the comma, " x" after the quote is dropped, and a comma opening a line
    // yields an empty value. A comma ending a line adds none.
    while (i < n) {
        while (i < n && isBlank(text[i])) ++i;
        if (i >= n) break;
        if (isBreak(text[i])) {   // a blank line holds no value
            ++i;
            continue;
        }
        std::string value;
        if (text[i] == '"') {
            ++i;
            while (i < n && text[i] != '"' && !isBreak(text[i])) value.push_back(text[i++]);
            if (i < n && text[i] == '"') ++i;
            // whatever follows the closing quote up to the separator is dropped
            while (i < n && text[i] != ',' && !isBreak(text[i])) ++i;
        } else {
            while (i < n && text[i] != ',' && !isBreak(text[i])) value.push_back(text[i++]);
            while (!value.empty() && isBlank(value.back())) value.pop_back();
        }
        values.push_back(std::move(value));
        if (i < n && text[i] == ',') ++i;
        // A line break ends the value; the loop skips it.
    }
    return values;
}

TableRead<CoilFormRow> parseCoilFormTable(std::string_view text) {
    TableRead<CoilFormRow> t;
    const auto v = splitTableValues(text);
    double count = 0;
    // The count must be a whole number from 0 to 10000; a count of 0 gives an empty table with no
    // error.
    if (v.empty() || !readNumber(v[0], count) || count < 0 || count != std::floor(count) ||
        count > 10000) {
        t.error = "The first value is not a row count.";
        return t;
    }
    const auto rows = static_cast<std::size_t>(count);
    // Example: a count of 3 needs 13 values; with 10 the message reports (10 - 1) / 4 = 2 cores.
    // Values past the last row are ignored.
    if (v.size() < 1 + 4 * rows) {
        t.error = "The table names " + std::to_string(rows) + " cores but holds only " +
                  std::to_string((v.size() - 1) / 4) + ".";
        return t;
    }
    for (std::size_t r = 0; r < rows; ++r) {
        CoilFormRow row;
        // Row r takes values 1 + 4r to 4 + 4r: name, inside diameter, AL text and frequency range;
        // r = 1 reads v[5] to v[8].
        row.name = v[1 + 4 * r];
        row.alValue = v[3 + 4 * r];
        row.frequencyRange = v[4 + 4 * r];
        if (row.name.empty()) {
            t.error = "Core " + std::to_string(r + 1) + " has no name.";
            t.rows.clear();
            return t;
        }
        // Only the diameter is checked as a number here; the AL value and frequency range are kept
        // as text.
        if (!readNumber(v[2 + 4 * r], row.dimension) || row.dimension < 0) {
            t.error = "The inside diameter of core " + row.name + " is not a number.";
            t.rows.clear();
            return t;
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

TableRead<WireGaugeRow> parseWireGaugeTable(std::string_view text) {
    TableRead<WireGaugeRow> t;
    const auto v = splitTableValues(text);
    // Exactly kWireGaugeRows pairs are read and any further values are ignored.
    if (v.size() < 2 * kWireGaugeRows) {
        t.error = "The table holds " + std::to_string(v.size() / 2) + " wire sizes, not " +
                  std::to_string(kWireGaugeRows) + ".";
        return t;
    }
    for (std::size_t r = 0; r < kWireGaugeRows; ++r) {
        WireGaugeRow row;
        row.gauge = v[2 * r];
        if (!readNumber(v[2 * r + 1], row.turnsPerInch) || row.turnsPerInch <= 0) {
            t.error = "The turns per inch of wire " + row.gauge + " is not a positive number.";
            t.rows.clear();
            return t;
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

TableRead<CoilFormRow> readCoilFormTable(const std::string& path) {
    bool found = false;
    const std::string text = fileText(path, found);
    // A file that cannot be opened is reported separately from a parse error, with no rows.
    if (!found) return {{}, "Cannot open the coil-form table " + path + "."};
    auto t = parseCoilFormTable(text);
    if (!t.ok()) t.error = "Coil-form table " + path + ": " + t.error;
    return t;
}

TableRead<WireGaugeRow> readWireGaugeTable(const std::string& path) {
    bool found = false;
    const std::string text = fileText(path, found);
    if (!found) return {{}, "Cannot open the wire table " + path + "."};
    auto t = parseWireGaugeTable(text);
    if (!t.ok()) t.error = "Wire table " + path + ": " + t.error;
    return t;
}

}  // namespace filter
