// A window whose drawing can be painted again onto another painter, a
// printer's page, as the lines, text and pictures it is made of: a print
// is then a line drawing at the printer's resolution, not a bitmap of the
// screen.  Positions are the window's own pixels; the painter's transform
// places and scales them on the page.
#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QSize>

class QPainter;

namespace filter {

class PrintableDrawing {
public:
    virtual ~PrintableDrawing() = default;
    // The extent of the drawing, pixels of the window.
    virtual QSize drawingSize() const = 0;
    // Paints the whole drawing, its white ground included, with `painter`.
    virtual void paintDrawing(QPainter& painter) const = 0;
};

// `font` as the window `from` shows it, sized for a painter on `on`: a
// font given in points takes the resolution of the device it is drawn on,
// so on a printer it is made as many device pixels high as on the screen
// and the painter's transform scales it with the lines around it.
inline QFont fontFor(const QFont& font, const QPaintDevice& from, const QPaintDevice& on) {
    QFont f = font;
    const int fromDpi = from.logicalDpiY(), onDpi = on.logicalDpiY();
    if (f.pointSizeF() > 0 && fromDpi > 0 && onDpi > 0 && fromDpi != onDpi)
        f.setPointSizeF(f.pointSizeF() * fromDpi / onDpi);
    return f;
}

}  // namespace filter
