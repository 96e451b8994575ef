// Controls placed at fixed places (given in twips) whose texts come in the
// user's font: the font of a control is made smaller where its text would
// not fit its place, and places that overlap their neighbours by a border
// are trimmed so that no two controls cover each other.
#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>

class QMdiSubWindow;
class QWidget;

namespace filter {

// The part of a button in which its style draws the caption, in the
// button's own pixels.
QRect textRoom(const QWidget* button);

// True when the text of a button or label, in its present font, fits the
// control: a button's caption its text room, a label's text (each word, for
// a label that wraps its words) its width and height.
bool textFits(const QWidget* control);

// Gives `control` the font `preferred`, or the largest smaller point size at
// which its text fits (down to 5 points).
void fitTextFont(QWidget* control, const QFont& preferred);

// Trims the controls that overlap: of two that overlap, the one that begins
// first ends where the other begins, across the side on which they share
// less (side by side: its right edge; one above the other: its bottom edge).
void separateOverlaps(const QList<QWidget*>& controls);

// The outer size of a child window of the workspace whose client area is
// `client`: its frame and title bar around it.
QSize outerSizeFor(const QMdiSubWindow* window, const QSize& client);

// The least outer width at which the title bar of a child window shows its
// whole caption (the title bar cuts a longer one short with "...").
int captionWidth(const QMdiSubWindow* window);

}  // namespace filter
