// Prototype tables: the normalized low-pass element values of the responses
// that have no closed form (Bessel, linear phase, Gaussian, Legendre,
// transitional Gaussian), read from text files in the tables folder.
//
// A table is a sequence of rows "n, r, g1, ..., gn" (items separated by
// commas or line ends, blanks around items ignored, period as decimal
// point): the order, the termination ratio of the row and n element values
// normalized to 1 rad/s and 1 ohm.  The ladder of a row has a series L g1
// next to the 1-ohm end and the termination r at gn.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <string_view>

#include "model/circuitmodel.h"
#include "ui/userseams.h"

namespace filter {

// Prototype element values g(0) .. g(16).
using GValueArray = std::array<double, 17>;

constexpr int kMaxTableOrder = 16;

// The orders of which a prototype table holds rows: bit n for order n.
using TableOrders = std::bitset<kMaxTableOrder + 1>;

// The table files of the tabled responses.
inline constexpr std::string_view kBesselTable = "bessel.tbl";
inline constexpr std::string_view kLinearPhase05Table = "linph05.tbl";
inline constexpr std::string_view kLinearPhase5Table = "linph5.tbl";
inline constexpr std::string_view kGaussianTable = "gaussian.tbl";
inline constexpr std::string_view kLegendreTable = "legendre.tbl";
inline constexpr std::string_view kGaussian6Table = "gauss6.tbl";
inline constexpr std::string_view kGaussian12Table = "gauss12.tbl";

// The path of a table file: the tables folder beside the program.
std::string tablePath(const CircuitModel& model, std::string_view fileName);

// Reads the row for the LC and crystal-ladder designs from the table at
// `path`: the first row of the current slot's order whose ratio r fits its
// terminations.  With q = Zout/Zin, taken as its inverse when the order is
// odd and q > 1 or even and q < 1, an odd order takes the first row with
// r <= q and an even order the first with r > q; a ratio that reads as 0
// (0, an empty item or a word) stands for 100.  Every row read leaves its
// elements in gValues(1..n) and its ratio in tableRowRatio; a row of the
// wanted order sets oddOrder (-1 odd, 0 even).
//
// A table that cannot be read, a damaged one, a row above order 16 or no
// fitting row is reported in a "WARNING" box that names the table and the
// fault; the result is then false and the caller abandons the design.
bool gettabledata(CircuitModel& model, const std::string& path, GValueArray& gValues,
                  double& tableRowRatio, int& oddOrder, MessageBoxSeam& box);

// Reads the row for the coupled-resonator designs: the first row of the
// current slot's order, whatever its ratio (kept as read, no substitution).
// Failures as for gettabledata.
bool getCRtabledata(CircuitModel& model, const std::string& path, GValueArray& gValues,
                    double& tableRowRatio, MessageBoxSeam& box);

// The orders of the rows of the table at `path`, as far as its rows can be
// told apart: up to a row whose order is no whole number from 1 to 16 or
// that ends before its element values.  None where the table cannot be
// read.  The design prompts offer only these orders; the readers above
// report what else is wrong with the table.
TableOrders tableOrders(const std::string& path);

}  // namespace filter
