#include "editing/gui/dipolepickers.h"

#include <QCloseEvent>
#include <array>
#include <QMdiArea>
#include <QToolButton>

#include "pictures/gui/symbols.h"
#include "ui/gui/childwindows.h"
#include "ui/gui/twips.h"

namespace filter {

namespace {

// Rows of three 600-twip buttons from the top, as the pickers lay them out.
std::vector<PickerButtonPlace> grid(const std::vector<std::array<int, 3>>& rows) {
    std::vector<PickerButtonPlace> out;
    double y = 0;
    for (const auto& row : rows) {
        for (int i = 0; i < 3; ++i)
            if (row[static_cast<std::size_t>(i)] > 0) out.push_back({row[static_cast<std::size_t>(i)], 600.0 * i, y});
        y += 600;
    }
    return out;
}

std::vector<PickerButtonPlace> seriesLayout() {
    std::vector<PickerButtonPlace> b = grid({{1, 11, 18}, {2, 14, 19}, {3, 12, 20}, {4, 13, 21},
                                             {5, 15, 22}, {6, 17, 23}, {7, 16, 24}, {10, 27, 9}});
    b.push_back({28, 360, 4800});
    b.push_back({29, 960, 4800});
    b.push_back({kDoneButton, 0, 5400, 1815, 375, "DONE", "Finished entering schematic"});
    b.push_back({kSeriesCancelButton, 360, 5760, 975, 375, "CANCEL", "Abort entering schematic"});
    return b;
}

// The shunt picker's step-up and step-down buttons 59 and 60 stay hidden
// and its coupled tank with La (71) lies below the client area, as they
// always have; those types come only from design files.
std::vector<PickerButtonPlace> shuntLayout() {
    std::vector<PickerButtonPlace> b = grid({{31, 39, 47}, {32, 40, 48}, {33, 41, 49}, {34, 36, 50},
                                             {35, 42, 51}, {37, 43, 52}, {46, 45, 53}, {67, 68, 54}});
    b.push_back({55, 0, 4800, 615, 615});
    b.push_back({56, 600, 4800, 615, 615});
    b.push_back({38, 1200, 4800});
    for (const auto& p : grid({{57, 58, 62}, {65, 66, 61}, {72, 69, 73}, {0, 70, 0}})) {
        PickerButtonPlace q = p;
        q.y += 5400;
        b.push_back(q);
    }
    b.push_back({kShuntCancelButton, 360, 7800, 1095, 375, "CANCEL", "Abort entering Schematic"});
    return b;
}

}  // namespace

const std::vector<PickerButtonPlace>& pickerLayout(Picker which) {
    static const std::vector<PickerButtonPlace> series = seriesLayout(), shunt = shuntLayout();
    return which == Picker::Series ? series : shunt;
}

double pickerClientWidthTwips(Picker which) { return which == Picker::Series ? 1800 : 1770; }
double pickerClientHeightTwips(Picker which) { return which == Picker::Series ? 6135 : 8205; }

PickerWindow::PickerWindow(Picker which, std::function<void(Picker, int)> clicked) : which_(which) {
    const bool series = which == Picker::Series;
    setObjectName(series ? QStringLiteral("dipolesH") : QStringLiteral("dipolesV"));
    setWindowTitle(QStringLiteral("DIPOLES"));
    // A fixed single border; only the series picker has a close box.
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (series) flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* area = new QWidget;
    area->setFixedSize(twips(pickerClientWidthTwips(which)), twips(pickerClientHeightTwips(which)));
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, Qt::black);
    area->setPalette(pal);
    area->setAutoFillBackground(true);

    // The picture of a type button is 480 twips square (32 pixels at the
    // usual 96 dots per inch) inside its 600-twip button.
    const int iconSide = twips(480);
    for (const PickerButtonPlace& place : pickerLayout(which)) {
        auto* b = new QToolButton(area);
        b->setObjectName(QStringLiteral("%1dipole%2").arg(series ? 'H' : 'v').arg(place.index));
        b->setProperty("index", place.index);
        b->setGeometry(twipsRect(place.x, place.y, place.width, place.height));
        if (place.caption) {
            b->setText(QString::fromLatin1(place.caption));
            b->setToolTip(QString::fromLatin1(place.tooltip));
        } else {
            b->setIcon(QIcon(dipolePicture(place.index, iconSide)));
            b->setIconSize(QSize(iconSide, iconSide));
        }
        const int index = place.index;
        QObject::connect(b, &QToolButton::clicked, b, [clicked, which, index] {
            if (clicked) clicked(which, index);
        });
        buttons_[index] = b;
    }
    setWidget(area);
}

void PickerWindow::fitToClientArea() {
    // The frame and title bar are known once the window is in its area.
    const QSize outer = sizeHint();
    setFixedSize(outer);
}

QToolButton* PickerWindow::button(int index) const {
    const auto it = buttons_.find(index);
    return it == buttons_.end() ? nullptr : it->second;
}

void PickerWindow::closeEvent(QCloseEvent* e) {
    // Closed by its close box: the next show loads it afresh.
    loaded = false;
    QMdiSubWindow::closeEvent(e);
}

DipolePickers::DipolePickers(QMdiArea* mdi) : mdi_(mdi) {
    for (Picker which : {Picker::Series, Picker::Shunt}) {
        auto* w = new PickerWindow(which, [this](Picker p, int index) {
            if (clicked) clicked(p, index);
        });
        if (mdi_) mdi_->addSubWindow(w);
        w->fitToClientArea();
        w->hide();
        load(w);
        (which == Picker::Series ? series_ : shunt_) = w;
    }
}

PickerWindow* DipolePickers::window(Picker which) const {
    return which == Picker::Series ? series_.data() : shunt_.data();
}

// The load of a picker: at the top left corner of the client area, and
// for the series picker DONE shown.
void DipolePickers::load(PickerWindow* w) {
    w->move(0, 0);
    if (w->which() == Picker::Series)
        if (QToolButton* done = w->button(kDoneButton)) done->setVisible(true);
    w->loaded = true;
}

void DipolePickers::show(Picker which) {
    PickerWindow* w = window(which);
    if (!w) return;
    if (!w->loaded) load(w);
    // Framed at its size on top, the client area that the close box closed
    // with the window shown again.
    showChildWindow(w);
    w->raise();
}

void DipolePickers::hide(Picker which) {
    if (PickerWindow* w = window(which)) w->hide();
}

void DipolePickers::setDoneVisible(bool visible) {
    if (!series_) return;
    // A picker closed with its close box is loaded (hidden) first, so that
    // the DONE its load shows does not undo this setting at the next show.
    if (!series_->loaded) load(series_);
    if (QToolButton* done = series_->button(kDoneButton)) done->setVisible(visible);
}

double DipolePickers::seriesWidthTwips() const {
    return series_ ? pixelsToTwips(series_->frameGeometry().width()) : 0;
}

}  // namespace filter
