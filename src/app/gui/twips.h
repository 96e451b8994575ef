// Window geometry is specified in twips (1/1440 inch); this is the one
// place where twips become pixels, by the screen's logical resolution.
#pragma once

#include <QGuiApplication>
#include <QScreen>

namespace filter {

inline double logicalDpi() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

inline double twipsPerPixel() { return 1440.0 / logicalDpi(); }
inline double twipsToPixels(double twips) { return twips / twipsPerPixel(); }
inline double pixelsToTwips(double pixels) { return pixels * twipsPerPixel(); }

}  // namespace filter
