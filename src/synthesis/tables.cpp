#include "synthesis/tables.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "model/valuetext.h"

namespace filter {

namespace {

// The items of a table file, as views into its text: separated by commas
// or line ends, blanks and tabs around an item ignored.  Blank lines give
// no item; two commas in a row give an empty item.  A table of a few
// thousand rows is read without a copy of each line and item.  The list
// grows as the items are found: counting the separators first, to size it,
// takes more than the growth does.
std::vector<std::string_view> tableItems(std::string_view text) {
    constexpr auto npos = std::string_view::npos;
    std::vector<std::string_view> items;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == npos) continue;
        for (;;) {
            const std::size_t comma = line.find(',');
            const std::string_view item = line.substr(0, comma);
            const std::size_t first = item.find_first_not_of(" \t");
            items.push_back(first == npos ? std::string_view()
                                          : item.substr(first, item.find_last_not_of(" \t") - first + 1));
            if (comma == npos) break;
            line.remove_prefix(comma + 1);
        }
    }
    return items;
}

// The whole item as a number, or nothing.
std::optional<double> itemNumber(std::string_view item) {
    if (item.empty()) return std::nullopt;
    const char* begin = item.data();
    const char* end = item.data() + item.size();
    if (*begin == '+') ++begin;
    double v = 0;
    const auto res = std::from_chars(begin, end, v);
    if (res.ec != std::errc() || res.ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string tableText(const std::string& path) { return "The prototype table\n" + path + "\n"; }

// The whole text of a table file; none where the file cannot be opened.
// A path that names a folder reads as an empty table: the stream copy sets
// the stream's fail state where a read fails, never throws.
std::optional<std::string> tableFileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void warn(MessageBoxSeam& box, const std::string& text) {
    box.show("WARNING", text, Buttons::Ok, BoxIcon::Warning);
}

enum class ReaderKind { ByRatio, FirstOfOrder };

bool readTable(CircuitModel& model, const std::string& path, GValueArray& gValues,
               double& tableRowRatio, int* oddOrder, ReaderKind kind, MessageBoxSeam& box) {
    const std::optional<std::string> text = tableFileText(path);
    if (!text) {
        warn(box, tableText(path) + "cannot be read. The design is abandoned.");
        return false;
    }
    const std::vector<std::string_view> items = tableItems(*text);

    FilterSpec& spec = model.cur();
    const long wanted = spec.filterOrder.toLong();
    const double zin = spec.inputImpedance.toDouble();
    const double zout = spec.outputImpedance.toDouble();
    bool orderSeen = false;

    std::size_t at = 0;
    int row = 0;
    while (at < items.size()) {
        ++row;
        const std::string where = " (row " + std::to_string(row) + ")";
        const std::optional<double> order = itemNumber(items[at++]);
        if (!order || *order != std::floor(*order) || *order < 1) {
            warn(box, tableText(path) + "is damaged: the order" + where +
                          " is not a whole number from 1 to 16. The design is abandoned.");
            return false;
        }
        if (*order > kMaxTableOrder) {
            warn(box, tableText(path) + "holds a row of order " + numberText(*order) + where +
                          "; no order above 16 can be used. The design is abandoned.");
            return false;
        }
        const int n = static_cast<int>(*order);
        if (at + 1 + static_cast<std::size_t>(n) > items.size()) {
            warn(box, tableText(path) + "is damaged: the row of order " + std::to_string(n) +
                          where + " ends before its " + std::to_string(n) +
                          " element values. The design is abandoned.");
            return false;
        }
        // A ratio that is no number (a word, an empty item) reads as 0.
        double ratio = itemNumber(items[at++]).value_or(0.0);
        if (ratio < 0) {
            warn(box, tableText(path) + "is damaged: the termination ratio of the row of order " +
                          std::to_string(n) + where + " is negative. The design is abandoned.");
            return false;
        }
        for (int k = 1; k <= n; ++k) {
            const std::optional<double> g = itemNumber(items[at++]);
            if (!g || *g <= 0) {
                warn(box, tableText(path) + "is damaged: element " + std::to_string(k) +
                              " of the row of order " + std::to_string(n) + where +
                              " is not a positive number. The design is abandoned.");
                return false;
            }
            gValues[static_cast<std::size_t>(k)] = *g;
        }
        if (kind == ReaderKind::FirstOfOrder) {
            tableRowRatio = ratio;
            if (n == wanted) return true;
            continue;
        }
        if (ratio == 0) ratio = 100;  // single termination
        tableRowRatio = ratio;
        if (n != wanted) continue;
        orderSeen = true;
        *oddOrder = (n % 2 == 0) ? 0 : -1;
        double q = zout / zin;
        if (n % 2 == 1 && q > 1) q = 1 / q;
        if (n % 2 == 0 && q < 1) q = 1 / q;
        if (n % 2 == 1 ? ratio <= q : ratio > q) return true;
    }
    if (orderSeen) {
        const bool nano = model.options.nanoUnits;
        warn(box, tableText(path) + "holds no row of order " + std::to_string(wanted) +
                      " that suits the terminations " + messageValueText(zin, nano) + " and " +
                      messageValueText(zout, nano, " ohms") + ". The design is abandoned.");
    } else {
        warn(box, tableText(path) + "holds no row of order " + std::to_string(wanted) +
                      ". The design is abandoned.");
    }
    return false;
}

}  // namespace

std::string tablePath(const CircuitModel& model, std::string_view fileName) {
    std::string path = model.programFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += "tables/";
    path += fileName;
    return path;
}

bool gettabledata(CircuitModel& model, const std::string& path, GValueArray& gValues,
                  double& tableRowRatio, int& oddOrder, MessageBoxSeam& box) {
    return readTable(model, path, gValues, tableRowRatio, &oddOrder, ReaderKind::ByRatio, box);
}

bool getCRtabledata(CircuitModel& model, const std::string& path, GValueArray& gValues,
                    double& tableRowRatio, MessageBoxSeam& box) {
    return readTable(model, path, gValues, tableRowRatio, nullptr, ReaderKind::FirstOfOrder, box);
}

TableOrders tableOrders(const std::string& path) {
    const std::string text = tableFileText(path).value_or(std::string());
    const std::vector<std::string_view> items = tableItems(text);
    TableOrders held;
    // A row is its order, its ratio and as many element values as the order.
    for (std::size_t at = 0; at < items.size();) {
        const std::optional<double> order = itemNumber(items[at]);
        if (!order || *order != std::floor(*order) || *order < 1 || *order > kMaxTableOrder) break;
        const auto n = static_cast<std::size_t>(*order);
        if (at + 2 + n > items.size()) break;
        held.set(n);
        at += 2 + n;
    }
    return held;
}

}  // namespace filter
