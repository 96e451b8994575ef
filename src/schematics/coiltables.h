// The two coil tables read by the inductor design window: the coil-form
// table (toroid cores) and the wire table.  Both are text files of values
// separated by commas or line breaks; a value in double quotes is the text
// between the quotes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace filter {

// One toroid core of "Forms.txt".
struct CoilFormRow {
    std::string name;            // shown in the core list; its first letter picks the AL unit
    double dimension = 0;        // inside diameter, inch
    std::string alValue;         // inductance factor; its leading number is used
    std::string frequencyRange;  // usable range, shown followed by "MHz"

    // The leading number of alValue: millihenry per 1000 turns for names
    // beginning with "F" or "P", microhenry per 100 turns for the others.
    double al() const;
};

// One wire size of "awg.txt".
struct WireGaugeRow {
    std::string gauge;         // AWG number as shown in the wire list
    double turnsPerInch = 0;   // close-wound turns per inch; 1/turnsPerInch is the wire diameter
};

constexpr int kWireGaugeRows = 31;

// A table as read: the rows, or an error text that says what is wrong.
template <typename Row>
struct TableRead {
    std::vector<Row> rows;
    std::string error;   // empty when the table was read
    bool ok() const { return error.empty(); }
};

// Splits the text into values: blanks before a value are skipped, a quoted
// value is the text between the quotes, an unquoted value ends at the next
// comma or line break (trailing blanks dropped).  Blank lines give no value.
std::vector<std::string> splitTableValues(std::string_view text);

// The first value is the row count n; n rows of name, dimension, AL and
// frequency range follow; anything after them is not read.
TableRead<CoilFormRow> parseCoilFormTable(std::string_view text);
// Exactly 31 rows of gauge and turns per inch, no count; anything after
// them is not read.
TableRead<WireGaugeRow> parseWireGaugeTable(std::string_view text);

// The same, read from a file; a missing or unreadable file is an error.
TableRead<CoilFormRow> readCoilFormTable(const std::string& path);
TableRead<WireGaugeRow> readWireGaugeTable(const std::string& path);

}  // namespace filter
