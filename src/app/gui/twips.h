// Window and control geometry is kept in twips (1/1440 inch) and converted to
// pixels here, and only here, by the screen's logical resolution.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace filter {

constexpr double kTwipsPerInch = 1440.0;

inline double logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

// Twips to whole pixels.
inline int twips(double t) { return static_cast<int>(std::lround(t * logicalDpi() / kTwipsPerInch)); }

// Pixels to twips.
inline double pixelsToTwips(int px) { return px * kTwipsPerInch / logicalDpi(); }

}  // namespace filter
