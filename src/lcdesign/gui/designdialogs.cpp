/*
 * Draws the configuration thumbnails and hosts two modal dialogs of the design flow.
 * configurationPicture lays out the fixed code list of a picture number with layoutDipoles at a
 * nominal size, scales it into the pixmap and writes the picture's caption beneath it.
 * SelectFunctionDialog holds a selection that its four response buttons, presses on the picture
 * and OK or CANCEL drive, and it redraws the thumbnail after each change; choose() activates that
 * selection against the model before the dialog runs. TerminationDialog asks which impedance to
 * design to and returns one of three strings.
 */
#include "lcdesign/gui/designdialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <vector>

#include "pictures/gui/symbols.h"
#include "schematics/gui/symbolsource.h"
#include "schematics/schematiclayout.h"

namespace filter {

namespace {

// Third-order ladders between source and load, by picture number.
std::vector<int> ladderOf(int picture) {
    // Every list starts with 1 and ends with 31; picture numbers without a case, 17 among them,
    // give an empty list.
    switch (picture) {
    case 1: return {1, 33, 2, 33, 6, 31};
    case 2: return {1, 38, 2, 33, 2, 31};
    case 3: return {1, 32, 3, 32, 6, 31};
    case 4: return {1, 38, 3, 32, 3, 31};
    case 5: return {1, 35, 4, 35, 6, 31};
    case 6: return {1, 38, 4, 35, 4, 31};
    case 7: return {1, 34, 5, 34, 6, 31};
    case 8: return {1, 38, 5, 34, 5, 31};
    case 9: return {1, 33, 5, 33, 6, 31};
    case 10: return {1, 38, 2, 34, 2, 31};
    case 11: return {1, 32, 5, 32, 6, 31};
    case 12: return {1, 38, 3, 34, 3, 31};
    case 13: return {1, 35, 18, 35, 6, 31};
    case 14: return {1, 38, 4, 47, 4, 31};
    case 15: return {1, 35, 13, 35, 6, 31};
    case 16: return {1, 38, 4, 49, 4, 31};
    case 18: return {1, 34, 18, 34, 6, 31};
    case 19: return {1, 38, 5, 47, 5, 31};
    case 20: return {1, 34, 13, 34, 6, 31};
    case 21: return {1, 38, 5, 49, 5, 31};
    default: return {};
    }
}

}  // namespace

QPixmap configurationPicture(int picture, QSize size) {
    QPixmap pix(size);
    pix.fill(Qt::white);
    const std::vector<int> codes = ladderOf(picture);
    // An unknown picture number gives a blank white pixmap with no caption.
    if (codes.empty()) return pix;
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Lay the ladder out at a nominal size, then scale it into the picture.
    const double w = 64;
    // The ladder is laid out once at width 64 and only scaled afterwards, so its proportions come
    // from that nominal size.
    const DipoleLayout layout = layoutDipoles(codes, w, 10, 10);
    // The extent of all placed pictures, which is the area that must fit into the pixmap.
    double right = 0, bottom = 0;
    for (const auto& pic : layout.pictures) {
        right = std::max(right, pic.x + pic.width);
        bottom = std::max(bottom, pic.y + pic.height);
    }
    const double captionHeight = 30;
    // The smaller fit is used so the whole ladder shows: 10 px of margin is kept across, and down
    // the 30 px caption band as well. For the dialog's 420 × 230 pixmap that leaves 410 across and
    // 190 down.
    const double scale = std::min((size.width() - 10) / (right + 10),
                                  (size.height() - captionHeight - 10) / (bottom + 10));
    // save and restore enclose the translation and scale, so the caption below is drawn in plain
    // pixmap coordinates.
    p.save();
    p.translate(5, 5);
    p.scale(scale, scale);
    for (const auto& pic : layout.pictures) {
        const QRectF r(pic.x, pic.y, pic.width, pic.height);
        switch (pic.kind) {
        case PlacedPicture::Kind::Symbol:
            // The open placeholder between two series arms is no part.
            if (pic.code != dtShuntOpen) drawDipolePicture(p, pic.code, r);
            break;
        case PlacedPicture::Kind::Connection:
            p.drawPixmap(r.toRect(), junctionPicture(static_cast<int>(r.width()),
                                                     static_cast<int>(r.height())));
            break;
        case PlacedPicture::Kind::Transformer: drawDipolePicture(p, 0, r); break;
        }
    }
    // The return line is drawn only when the layout has one, in the same scaled coordinates as the
    // parts.
    if (layout.returnLine) {
        p.setPen(QPen(Qt::black, 1.5));
        p.drawLine(QPointF(layout.returnLine->x1, layout.returnLine->y),
                   QPointF(layout.returnLine->x2, layout.returnLine->y));
    }
    p.restore();
    QFont f = p.font();
    f.setBold(true);
    const QString caption = QString::fromStdString(ResponseSelection::pictureCaption(picture));
    // The bold caption loses half a point at a time until it fits 8 px inside the width or reaches
    // 6 pt; a caption still too wide at 6 pt is drawn at that size.
    while (f.pointSizeF() > 6 && QFontMetricsF(f).horizontalAdvance(caption) > size.width() - 8)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, size.height() - captionHeight, size.width(), captionHeight),
               Qt::AlignCenter, caption);
    return pix;
}

// CustomizeWindowHint with only WindowTitleHint gives a title bar without a close button, which
// leaves OK and CANCEL as the buttons that close the dialog.
SelectFunctionDialog::SelectFunctionDialog(CircuitModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      model_(model) {
    setObjectName(QStringLiteral("selfunction"));
    setWindowTitle(QStringLiteral("Select Function"));
    setModal(true);
    static const char* captions[4] = {"LOW-PASS", "HIGH-PASS", "BAND-PASS", "BAND-REJECT"};
    static const char* tips[4] = {"Select lowpass filter", "Select Highpass filter",
                                  "Select bandpass filter", "Select bandreject filter"};
    auto* buttons = new QVBoxLayout;
    // The index k is the response passed to chooseResponse and compared with rkBandPass, so the
    // order of the captions must follow those response numbers.
    for (int k = 0; k < 4; ++k) {
        auto* b = new QPushButton(QString::fromLatin1(captions[k]), this);
        b->setObjectName(QStringLiteral("selection%1").arg(k));
        b->setToolTip(QString::fromLatin1(tips[k]));
        // autoDefault is off on the response buttons and on CANCEL, so Enter goes to OK, the
        // default button, not to the button that last had focus.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, k] {
            // setHelpLine is an optional callback; the band-pass note is shown only when one is
            // set.
            if (k == rkBandPass && setHelpLine) setHelpLine(ResponseSelection::bandPassNote());
            selection_.chooseResponse(model_, k);
            showPicture();
        });
        responseButtons_[k] = b;
        buttons->addWidget(b);
    }
    buttons->addSpacing(12);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("selection4"));
    ok_->setToolTip(QStringLiteral("Accept design"));
    ok_->setDefault(true);
    QFont bold = ok_->font();
    bold.setBold(true);
    ok_->setFont(bold);
    cancel_ = new QPushButton(QStringLiteral("CANCEL"), this);
    cancel_->setObjectName(QStringLiteral("selection8"));
    cancel_->setToolTip(QStringLiteral("Abort design"));
    cancel_->setAutoDefault(false);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    connect(ok_, &QPushButton::clicked, this, [this] {
        // The selection commits to the model before the dialog closes as Accepted, which choose()
        // reports as true.
        selection_.accept(model_);
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // CANCEL undoes through the selection and, when the callback is set, clearall, then closes
        // as Rejected.
        selection_.cancel(model_);
        if (clearall) clearall();
        done(QDialog::Rejected);
    });

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("SELECTIMAGE"));
    picture_->setFrameShape(QFrame::Box);
    picture_->setFixedSize(424, 234);
    picture_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so this dialog filters the label's events to catch its
    // presses.
    picture_->installEventFilter(this);
    auto* label = new QLabel(QStringLiteral("CLICK PICTURE TO SELECT FILTER CONFIGURATION"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignCenter);
    auto* right = new QVBoxLayout;
    right->addWidget(picture_);
    right->addWidget(label);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(right);
    // Fixed at the layout's size hint, so the thumbnail area keeps its size.
    setFixedSize(sizeHint());
}

bool SelectFunctionDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::MouseButtonPress) {
        // Each press on the picture is passed to the selection and the thumbnail is redrawn;
        // returning true keeps the press from reaching the label.
        selection_.clickPicture();
        showPicture();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SelectFunctionDialog::showPicture() {
    // 4 px smaller than the label, leaving room for its box frame.
    picture_->setPixmap(configurationPicture(selection_.picture(), picture_->size() - QSize(4, 4)));
}

bool SelectFunctionDialog::choose() {
    // activate runs before showPicture so the first thumbnail is drawn from the activated
    // selection.
    selection_.activate(model_);
    showPicture();
    // Centred across the screen, an eighth of the free height from the top.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        // Example: a 1920 × 1080 screen and a 600 × 300 dialog place it at (660, 97).
        move((r.width() - width()) / 2, (r.height() - height()) / 8);
    }
    // Only the OK handler calls accept(), so true means OK was pressed.
    return exec() == QDialog::Accepted;
}

TerminationDialog::TerminationDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("terminate"));
    setWindowTitle(QStringLiteral("Termination"));
    setModal(true);
    auto* text = new QLabel(
        QStringLiteral("This filter may not be able to meet both your \ninput and output impedance "
                       "specifications.\nIf this should be true, do you want to use Zin, \nor Zout as "
                       "the design impedance or try to use \nBoth if possible?\n"),
        this);
    text->setObjectName(QStringLiteral("Text1"));
    static const char* captions[3] = {"Use Zin", "Uze Zout", "Use Both"};
    static const char* tips[3] = {"Use Zin as design impedance", "Use Zout as design impedance",
                                  "Use both if possible"};
    static const char* choices[3] = {"Zin", "Zout", "BOTH"};
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        b->setToolTip(QString::fromLatin1(tips[i]));
        connect(b, &QPushButton::clicked, this, [this, i] {
            // choice_ is set before accept() so choose() can read it once exec returns.
            choice_ = choices[i];
            accept();
        });
        buttons_[i] = b;
        row->addWidget(b);
    }
    auto* note = new QLabel(
        QStringLiteral("The resultant stop-band frequency will be set higher than your "
                       "specification in order to avoid using inductors with mutual intuctance."),
        this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(row);
    layout->addWidget(note);
}

std::string TerminationDialog::choose() {
    // Cleared first so a choice from an earlier run cannot carry into this one.
    choice_.clear();
    exec();
    // Closing without one of the three buttons, by Escape for instance, leaves choice_ empty,
    // which is reported as "Zin".
    return choice_.empty() ? std::string("Zin") : choice_;
}

}  // namespace filter
