// The picture library: the symbol of every dipole network (the faces of
// the series and shunt picker buttons, the schematic's dipole pictures and
// the data-entry dialog's picker pictures) and the stock pictures that the
// data-entry dialog shows to explain its parameters.  Everything is drawn
// with QPainter as a clean line drawing; nothing is read from files.
//
// Geometry of a dipole picture of size w (square):
//   series codes (below 30): terminals at the left and right edges, wire at
//     height kSeriesWireY * w;
//   shunt codes (above 30): terminals at (kShuntWireX * w, 0) and
//     (kShuntWireX * w, kShuntBottomY * w), the bottom one on the return line.
#pragma once

#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

namespace filter {

constexpr double kSeriesWireY = 0.5;
constexpr double kShuntWireX = 30.0 / 64.0;
constexpr double kShuntBottomY = 0.96;
constexpr int kSymbolSize = 64;

// Indexes of the picker buttons: the series picker holds 1..29 (8 its Done
// button, 26 its abort button, 25 hidden, no 0 face), the shunt picker
// 0 (the transformer symbol), 30 (abort), 31..43, 45..62 and 65..73.
bool hasSeriesButton(int index);
bool hasShuntButton(int index);

// Whether a dipole type code has a picture of its own (every code that has a
// picker button, plus the transformer symbol 0).
bool hasDipolePicture(int code);

// Draws the picture of a picker button into the square `box`.  A code below
// 30 is a face of the series picker, 0 and codes from 30 up of the shunt
// picker.  Codes without a picture draw a framed question mark.
void drawDipolePicture(QPainter& painter, int code, const QRectF& box);
// The same as a pixmap with a white background.
QPixmap dipolePicture(int code, int size = kSymbolSize);

// Stock pictures 1..52 of the data-entry dialog; those that no prompt shows
// are not drawn (hasStockPicture is false and the pixmap is null).
bool hasStockPicture(int index);
void drawStockPicture(QPainter& painter, int index, const QRectF& box);
QPixmap stockPicture(int index, QSize size = QSize(390, 225));

}  // namespace filter
