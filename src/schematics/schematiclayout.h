// Where the schematic window puts things, in pixels of its drawing area
// (x to the right, y downward): the dipole pictures in a row with their
// junctions, transformers, labels and return line, and the text lines in
// columns that run from left to right.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "schematics/schematictext.h"

namespace filter {

struct PlacedPicture {
    enum class Kind { Symbol, Connection, Transformer };
    Kind kind = Kind::Symbol;
    int position = 0;  // ladder position of a symbol; order number of the others
    int code = 0;      // type code of a symbol
    double x = 0, y = 0, width = 0, height = 0;
};

struct PlacedLabel {
    int position = 0;
    double x = 0, y = 0;  // top left of the text
    std::string text;
    double width = 0, height = 0;  // the text's extent, once measured
};

struct DipoleLayout {
    std::vector<PlacedPicture> pictures;  // in drawing order
    std::vector<PlacedLabel> labels;      // one per position
    // The common return line under the shunt pictures, from (40, y) to
    // (x2, y); empty when no shunt dipole was drawn.
    struct ReturnLine { double x1, y, x2; };
    std::optional<ReturnLine> returnLine;
    double endX = 0;  // drawX after the last dipole
};

// The picture row of a ladder: codes[i] is the type code at position i + 1,
// w the width and height of a dipole picture, (startX, startY) the place of
// the first series picture.
DipoleLayout layoutDipoles(const std::vector<int>& codes, double w, double startX, double startY);

// "dipole " and the position with a blank for its sign and one after it.
std::string dipoleLabel(int position);

// How a window measures its label texts.  `scale` is a font size as a
// fraction of the window's own font.
struct LabelMetrics {
    std::function<double(const std::string&, double scale)> width;
    std::function<double(double scale)> height;
};

// The labels of one drawing as they are drawn: all in one font size, each
// whole where the layout put it, none touching another.
struct FittedLabels {
    double scale = 1;  // font size of every label, times the window's font
    std::vector<PlacedLabel> labels;  // those drawn, measured at `scale`
};

// The smallest label font, as a fraction of the window's font.
inline constexpr double kLeastLabelScale = 0.5;

// Fits the labels of a drawing (half-size pictures stand closer than a
// label of the window's font is wide): the largest font size from the
// window's own down to leastScale at which as few labels as the smallest
// size allows have to be left out; a label that even then would come
// closer to another than one blank is left out, and so is one that would
// stand left of or above the drawing.  Neighbours keep at least one blank
// between them.
FittedLabels fitLabels(const std::vector<PlacedLabel>& labels, const LabelMetrics& metrics,
                       double leastScale = kLeastLabelScale);

// The text column state of a window.
struct TextColumns {
    double columnX = 10;
    double columnWidth = 0;
    int textTop = 0;
    double x = 0, y = 0;  // print position
};

struct PlacedText {
    double x = 0, y = 0;  // top left of the text
    std::string text;
    Rgb colour;
    bool bold = false;
    double size = 1;  // font size, times the window's font
};

struct TextMetrics {
    // Width in pixels of a text in the window's font, bold or not.
    std::function<double(const std::string&, bool bold)> width;
    double lineHeight = 16;
    double outerHeight = 600;  // the window's outer height: a line at or
                               // below outerHeight - 100 starts a new column
};

// The fewest text lines a column of the parts list holds, however short
// the window.
inline constexpr int kLeastColumnLines = 3;

// Lays out the lines in columns: StartList begins the first column at
// (10, textTop), NewColumn begins one `gap` right of the widest line of the
// column before, and a text line that would stand too low (at or below
// outerHeight - 100, once the column has room for kLeastColumnLines lines)
// starts a column 10 right of it; its width counts in both columns.  The
// blank line moves down without the column test.  A group (GroupStart to
// GroupEnd) that would run past the bottom begins the next column when it
// fits there; one taller than a column repeats its heading on top of each
// column it goes on in.
std::vector<PlacedText> layoutText(const std::vector<SchematicLine>& lines, const TextMetrics& metrics,
                                   TextColumns& columns);

}  // namespace filter
