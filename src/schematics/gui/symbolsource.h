// Where the schematic window takes the pictures of its dipoles from: the
// picture of a series code (below 30) is that of the series picker's
// button, of a shunt code that of the shunt picker's button, and code 0 is
// the transformer drawn in front of the transformer-coupled shunt networks.
#pragma once

#include <QPixmap>

namespace filter {

class SymbolSource {
public:
    virtual ~SymbolSource() = default;
    virtual QPixmap symbol(int code) const = 0;
};

// Plain pictures: a box labelled with the type code (code 0 a transformer
// mark), used until the picker pictures are available.
class PlaceholderSymbols : public SymbolSource {
public:
    QPixmap symbol(int code) const override;
};

// The wire junction drawn between a series row and a shunt picture.
QPixmap junctionPicture(int width, int height);

}  // namespace filter
