#include "schematics/gui/symbolsource.h"

#include <QPainter>

namespace filter {

QPixmap PlaceholderSymbols::symbol(int code) const {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(64, 64, 64), 2));
    const bool series = code > 0 && code < 30;
    if (series) {
        // leads left and right, a box between them
        p.drawLine(0, 32, 14, 32);
        p.drawLine(50, 32, 64, 32);
        p.drawRect(14, 20, 36, 24);
    } else {
        // leads up and down, a box between them
        p.drawLine(32, 0, 32, 14);
        p.drawLine(32, 50, 32, 64);
        p.drawRect(20, 14, 24, 36);
    }
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter,
               code == 0 ? QStringLiteral("T") : QString::number(code));
    return pm;
}

QPixmap junctionPicture(int width, int height) {
    QPixmap pm(qMax(1, width), qMax(1, height));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 2));
    // The series row runs 6/64 of the height below the top of the junction.
    const int row = height * 6 / 64;
    const int mid = width / 2;
    p.drawLine(0, row, width, row);
    p.drawLine(mid, row, mid, height);
    p.setBrush(QColor(64, 64, 64));
    p.drawEllipse(QPoint(mid, row), 3, 3);
    return pm;
}

}  // namespace filter
