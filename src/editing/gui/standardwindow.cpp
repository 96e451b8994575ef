/*
 * Builds the modeless "Standardize values" window: a sunken box for each of R, L and C holding six
 * exclusive radio buttons under centred percentage captions, and the OK and Cancel buttons, all
 * placed in twips. A click on an option goes through choose, which records that option's column in
 * choices_ for its class. OK passes choices_ to the callback given at construction, and Cancel
 * only emits hideRequested. The constructor checks the buttons that match a default
 * StandardChoices and copies those defaults into choices_.
 */
#include "editing/gui/standardwindow.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ui/gui/twips.h"

namespace filter {

namespace {

// Converts a twip rectangle to pixels, passing the widget itself to each conversion.
void place(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(twipsToPixels(left, w), twipsToPixels(top, w), twipsToPixels(width, w),
                   twipsToPixels(height, w));
}

QFont boldFont() {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

// The frames of the three classes of part, top to bottom.
struct ClassFrame {
    const char* letter;
    double top;
};
// Each frame is 615 twips tall, so the tops 120, 960 and 1800 leave a 225-twip gap between boxes.
constexpr std::array<ClassFrame, 3> kFrames{{{"R", 120}, {"L", 960}, {"C", 1800}}};
// The left edges of the six option buttons in a frame, .5 % to 20 %.
constexpr std::array<double, 6> kOptionLefts{720, 1320, 1920, 2520, 3120, 3720};
// The buttons sit at 240 twips, just below the 240-twip-high caption row, and are 255 twips
// square.
constexpr double kOptionSize = 255, kOptionTop = 240;

}  // namespace

StandardWindow::StandardWindow(std::function<void(const StandardChoices&)> ok, QWidget* parent)
    : QWidget(parent), okClicked_(std::move(ok)) {
    setObjectName(QStringLiteral("standard"));
    setWindowTitle(QStringLiteral("Standardize values"));
    const QFont bold = boldFont();
    const auto& series = standardSeries();
    for (std::size_t f = 0; f < kFrames.size(); ++f) {
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::Box);
        frame->setFrameShadow(QFrame::Sunken);
        frame->setObjectName(QStringLiteral("Frame%1").arg(f + 1));
        place(frame, 120, kFrames[f].top, 4215, 615);
        // One label per column: the class letter, then each percentage
        // centred over its button.
        auto* letter = new QLabel(QString::fromLatin1(kFrames[f].letter), frame);
        letter->setFont(bold);
        place(letter, 120, 0, 480, 240);
        auto* group = new QButtonGroup(frame);
        group->setExclusive(true);
        for (std::size_t i = 0; i < kOptionLefts.size(); ++i) {
            auto* caption = new QLabel(QString::fromLatin1(series[i].caption), frame);
            caption->setFont(bold);
            caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // A 600-twip caption is centred on its button's centre: for the first column, 720 +
            // 127.5 - 300 = 547.5, giving a centre at 847.5.
            place(caption, kOptionLefts[i] + kOptionSize / 2 - 300, 0, 600, 240);
            // Numbers the options 1..18 frame by frame: the L frame (f = 1), third column (i = 2)
            // gives 9.
            const int index = static_cast<int>(f * 6 + i + 1);
            auto* b = new QRadioButton(frame);
            b->setObjectName(QStringLiteral("Option%1").arg(index));
            b->setToolTip(QStringLiteral("%1 %2").arg(QString::fromLatin1(kFrames[f].letter),
                                                       QString::fromLatin1(series[i].caption)));
            place(b, kOptionLefts[i], kOptionTop, kOptionSize, kOptionSize);
            // One group per frame, so each class keeps exactly one checked series, independent of
            // the other two.
            group->addButton(b, index);
            options_[static_cast<std::size_t>(index - 1)] = b;
            // Connected to clicked rather than toggled, so the setChecked calls below do not reach
            // choose; that is why choices_ is assigned directly afterwards.
            connect(b, &QRadioButton::clicked, this, [this, index] { choose(index); });
        }
    }
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setFont(bold);
    ok_->setDefault(true);
    place(ok_, 120, 2640, 1455, 615);
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (okClicked_) okClicked_(choices_);
    });
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Command2"));
    cancel_->setFont(bold);
    cancel_->setAutoDefault(false);
    place(cancel_, 2880, 2640, 1455, 615);
    connect(cancel_, &QPushButton::clicked, this, &StandardWindow::hideRequested);

    // First load: resistors 5 %, inductors and capacitors 10 %, as if clicked.
    const StandardChoices initial;
    // Each class's default column is added to the first option index of that class (1, 7 and 13).
    option(1 + initial.resistors)->setChecked(true);
    option(7 + initial.inductors)->setChecked(true);
    option(13 + initial.capacitors)->setChecked(true);
    choices_ = initial;
}

// Maps an option back to its class and column: index 14 gives row 2 (capacitors) and column 1.
void StandardWindow::choose(int index) {
    const int column = (index - 1) % 6;
    switch ((index - 1) / 6) {
    case 0: choices_.resistors = column; break;
    case 1: choices_.inductors = column; break;
    default: choices_.capacitors = column; break;
    }
}

}  // namespace filter
