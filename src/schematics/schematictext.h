// The text blocks of the schematic window: the parts list, the coil, crystal
// and tuning lines, and the block of filter parameters.  Each block is
// produced one line at a time into a LineWriter, with the text colour and
// bold state in force when the line is printed; the window lays the lines out
// in columns and prints them.
#pragma once

#include <optional>
#include <string>

#include "model/rgb.h"
#include <vector>

#include "model/circuitmodel.h"

namespace filter {


namespace colours {
constexpr Rgb black{0, 0, 0};
constexpr Rgb red{255, 0, 0};
constexpr Rgb orange{255, 128, 0};
constexpr Rgb magenta{255, 0, 255};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb darkGrey{64, 64, 64};  // the window's own foreground
}  // namespace colours

struct SchematicLine {
    enum class Kind {
        Text,       // a line printed through the column test
        Blank,      // an empty line printed directly (no column test)
        StartList,  // the parts list begins: first column under the pictures
        NewColumn,  // a new column `gap` pixels right of the widest line so far
        // The lines between GroupStart and GroupEnd stand in one column: the
        // first of them is a dipole's heading, the others its lines (some of
        // which, a crystal's or a winding's, do not name it).
        GroupStart,
        GroupEnd,
    };
    Kind kind = Kind::Text;
    std::string text;
    Rgb colour;
    bool bold = false;
    int gap = 0;

    friend bool operator==(const SchematicLine&, const SchematicLine&) = default;
};

// The pen of a window (text colour and bold) and the lines printed with it.
// The pen stays with the window from one drawing to the next.
class LineWriter {
public:
    Rgb colour = colours::darkGrey;
    bool bold = false;
    std::vector<SchematicLine> lines;

    void print(std::string text) {
        lines.push_back({SchematicLine::Kind::Text, std::move(text), colour, bold, 0});
    }
    void blank() { lines.push_back({SchematicLine::Kind::Blank, {}, colour, bold, 0}); }
    void startList() { lines.push_back({SchematicLine::Kind::StartList, {}, colour, bold, 0}); }
    void newColumn(int gap) { lines.push_back({SchematicLine::Kind::NewColumn, {}, colour, bold, gap}); }
    void beginGroup() { lines.push_back({SchematicLine::Kind::GroupStart, {}, colour, bold, 0}); }
    void endGroup() { lines.push_back({SchematicLine::Kind::GroupEnd, {}, colour, bold, 0}); }
    // The texts of the Text lines only, in order.
    std::vector<std::string> texts() const;
};

// Largest and smallest capacitance and inductance of a slot, with the
// positions where they were met (0: none met), as the parts list meets
// them: the C and Ca values and the L and La values of every dipole whose
// type carries them.  Among equal values the first position keeps the
// record; values of 0 or less never become a maximum.
struct SpreadTrackers {
    double maxC = 0, minC = 0, maxL = 0, minL = 0;
    int maxCPosition = 0, minCPosition = 0, maxLPosition = 0, minLPosition = 0;
};
SpreadTrackers computeSpreads(const CircuitModel& m, int slot);

// Resonance frequency 1 / (2 pi sqrt(L C)) in Hz; nothing when L C is not
// positive (no real resonance).
std::optional<double> resonance(double l, double c);

// Number texts of the parts list.
std::string oneDecimalText(double v);  // 12.5 -> "12.5", 12 -> "12.", 0.5 -> ".5"

// printPartsList: the list of slot `slot` while the "Parts List" option is
// on, a C, Ca, L or La that is not positive in red.  m.badValueSeen then
// tells whether a list on show, this slot's or that of another loaded slot,
// holds such a value (the analyses refuse while it does).  The heading and
// element lines of a dipole with a crystal form a group, kept in one column
// with its heading.
void printPartsList(CircuitModel& m, int slot, LineWriter& out);

// printCrystal: the crystal lines of the dipole at `position` of `slot`.
void printCrystal(const CircuitModel& m, int slot, int position, LineWriter& out);

// printTuning: the tuning lines of the dipole at `position` of `slot`.
void printTuning(const CircuitModel& m, int slot, int position, LineWriter& out);

// printFilterParameters: the parameter block of slot `slot` while the "Show
// Filter Parameters" option is on.  `caption` is the caption of the slot's
// window, which the order and pad lines repeat.
void printFilterParameters(const CircuitModel& m, int slot, const std::string& caption,
                           LineWriter& out);

// The kind of parameter block a design code calls for.  A tabled design
// (first letter "T") has its own high-pass, band-pass and band-reject
// blocks: its edges are its 3 dB points F1 (and F2), and it has no stopband.
enum class ParameterKind {
    None, LowPass, HighPass, HighPassTabled, BandPass, BandPassTabled, BandReject, BandRejectTabled,
    CoupledResonator, CrystalLadder, DishalLower, DishalUpper, Pad
};
ParameterKind parameterKindOf(const std::string& designCode);

}  // namespace filter
