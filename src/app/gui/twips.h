// Window and control geometry is given in twips (1/1440 inch); this is the
// one place where it becomes pixels, through the screen's logical DPI.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace filter {

inline int twipsToPixels(int twips, const QWidget* w = nullptr) {
    double dpi = 96.0;
    if (w)
        dpi = w->logicalDpiX();
    else if (const QScreen* s = QGuiApplication::primaryScreen())
        dpi = s->logicalDotsPerInchX();
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

}  // namespace filter
