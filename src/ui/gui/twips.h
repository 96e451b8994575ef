// Window and control geometry is kept in twips (1/1440 inch) and converted to
// pixels here, and only here, by the screen's logical resolution.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QRect>
#include <QWidget>
#include <cmath>

namespace filter {

constexpr double kTwipsPerInch = 1440.0;

// The logical resolution of the widget's screen, or of the primary screen.
inline double logicalDpi(const QWidget* w = nullptr) {
    const QScreen* screen = (w && w->screen()) ? w->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

inline double twipsPerPixel(const QWidget* w = nullptr) { return kTwipsPerInch / logicalDpi(w); }

// Twips to whole pixels.
inline int twips(double t) { return static_cast<int>(std::lround(t / twipsPerPixel())); }
inline int twipsToPixels(double t, const QWidget* w = nullptr) {
    return static_cast<int>(std::lround(t / twipsPerPixel(w)));
}

// A rectangle given in twips, in pixels.
inline QRect twipsRect(double left, double top, double width, double height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// Twips to pixels, unrounded.
inline double twipsToPixelsF(double t, const QWidget* w = nullptr) { return t / twipsPerPixel(w); }

// Pixels to twips.
inline double pixelsToTwips(double px) { return px * twipsPerPixel(); }

}  // namespace filter
