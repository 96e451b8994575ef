// Window geometry is given in twips (1/1440 inch); this is the one place
// where twips become pixels, at the screen's logical DPI.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace filter {

inline double twipsPerPixel(const QWidget* w = nullptr) {
    double dpi = 96.0;
    if (w && w->screen()) dpi = w->screen()->logicalDotsPerInchX();
    else if (QGuiApplication::primaryScreen()) dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    if (dpi <= 0) dpi = 96.0;
    return 1440.0 / dpi;
}

inline int twipsToPixels(int twips, const QWidget* w = nullptr) {
    return static_cast<int>(twips / twipsPerPixel(w) + 0.5);
}

}  // namespace filter
