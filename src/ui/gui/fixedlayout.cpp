#include "ui/gui/fixedlayout.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTitleBar>
#include <QApplication>
#include <utility>

namespace filter {

QRect textRoom(const QWidget* button) {
    const auto* b = qobject_cast<const QPushButton*>(button);
    if (!b) return button->rect();
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    if (b->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
    if (b->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    return b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
}

bool textFits(const QWidget* control) {
    if (const auto* l = qobject_cast<const QLabel*>(control)) {
        // The label's own measure: its widest word (or its whole line) and
        // the height of its lines at its width.
        const int height = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
        return l->minimumSizeHint().width() <= l->width() && height <= l->height();
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(control)) {
        const QRect room = textRoom(b);
        const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        return room.contains(QFontMetrics(b->font()).boundingRect(room, flags, b->text()));
    }
    return true;
}

void fitTextFont(QWidget* control, const QFont& preferred) {
    QFont font = preferred;
    // A font given in pixels is measured as such; the steps are in points.
    double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    control->setFont(font);
    while (!textFits(control) && points > 5) {
        points -= 0.5;
        font.setPointSizeF(points);
        control->setFont(font);
    }
}

void separateOverlaps(const QList<QWidget*>& controls) {
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            const QRect overlap = a->geometry().intersected(b->geometry());
            if (overlap.isEmpty()) continue;
            // They overlap side by side or one above the other, whichever
            // they share less of; the first one ends where the second begins.
            if (overlap.width() <= overlap.height()) {
                if (b->x() < a->x()) std::swap(a, b);
                QRect r = a->geometry();
                r.setRight(b->x() - 1);
                a->setGeometry(r);
            } else {
                if (b->y() < a->y()) std::swap(a, b);
                QRect r = a->geometry();
                r.setBottom(b->y() - 1);
                a->setGeometry(r);
            }
        }
    }
}

QSize outerSizeFor(const QMdiSubWindow* window, const QSize& client) {
    // The workspace keeps a child window's frame and title bar as its
    // contents margins.
    return client.grownBy(window->contentsMargins());
}

int captionWidth(const QMdiSubWindow* window) {
    QStyleOptionTitleBar opt;
    opt.initFrom(window);
    opt.text = window->windowTitle();
    opt.titleBarFlags = window->windowFlags();
    opt.subControls = QStyle::SC_All;
    QStyle* style = window->style();
    opt.rect = QRect(0, 0, window->width(), style->pixelMetric(QStyle::PM_TitleBarHeight, &opt, window));
    const QRect label = style->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, window);
    // Measured in bold, which some styles draw the caption in, and with a
    // little air so that it is never cut short by a pixel.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(window->windowTitle());
    return window->width() - label.width() + text + 8;
}

}  // namespace filter
