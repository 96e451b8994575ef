// What the axis procedures and the curve sweeps of a plot window draw on.
// Coordinates are twips of the window's client area, origin top left, y
// growing downwards; pen widths are pixels.  The Qt window paints into its
// backing image; tests record the calls.
#pragma once

#include <string>
#include <vector>

#include "model/rgb.h"

namespace filter {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};

// A rectangle of the client area, twips.
struct TextBox {
    double x = 0, y = 0, width = 0, height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
};

// Where printed text can be read: the client area, twips, less the
// rectangles the window's buttons cover.
struct TextRoom {
    double width = 0, height = 0;
    std::vector<TextBox> covered;
};

class PlotCanvas {
public:
    virtual ~PlotCanvas() = default;
    virtual void clear() = 0;
    virtual void line(double x1, double y1, double x2, double y2, int widthPixels, Rgb colour) = 0;
    // Text placed by its top-left corner, on a box of the background
    // colour round its glyphs, so that the lines drawn before it (a grid
    // under a label that slid onto the plot area) do not run through it.
    virtual void text(double x, double y, const std::string& s, Rgb colour, bool bold) = 0;
    // A title line, bold: `shown` is what the window has room for (cut
    // short before its buttons or its edge), `whole` the whole title, which
    // a print (a page has no buttons) shows.
    virtual void title(double x, double y, const std::string& shown,
                       const std::string& /*whole*/, Rgb colour) {
        text(x, y, shown, colour, true);
    }
    virtual double textWidth(const std::string& s, bool bold) const = 0;   // twips
    virtual double textHeight(const std::string& s, bool bold) const = 0;  // twips
    // The window's outer size (frame and caption included), twips.
    virtual double outerWidth() const = 0;
    virtual double outerHeight() const = 0;
    virtual double twipsPerPixel() const = 0;
    virtual TextRoom textRoom() const = 0;
};

}  // namespace filter
