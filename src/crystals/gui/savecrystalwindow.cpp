/*
 * Builds the window of six user crystal-set buttons, laid out in twips inside a group box, above a
 * read-only green note with centred text. Each button's click runs storeSet with its own set
 * number. storeSet hands the work to savecrystalButton, recaptions that one button only when a
 * caption comes back, and asks to be hidden through hideRequested in either case. followEnabled
 * ties all six buttons to a menu action's enabled state, applied at once and again on every later
 * change.
 */
#include "crystals/gui/savecrystalwindow.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QTextEdit>

#include "ui/gui/twips.h"

namespace filter {

namespace {

// Geometry is given in twips, and each of the four numbers is converted to pixels separately
// against the widget being placed.
void place(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(twipsToPixels(left, w), twipsToPixels(top, w), twipsToPixels(width, w),
                   twipsToPixels(height, w));
}

}  // namespace

SaveCrystalWindow::SaveCrystalWindow(UserCrystalSetsContext context,
                                     std::function<void(const std::array<std::string, 4>&)> setHelpLine,
                                     QWidget* parent)
    : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("savecrystal"));
    setWindowTitle(QStringLiteral("Save User Crystal Parameters"));
    // The help line is optional: with an empty function the window is built without setting it.
    if (setHelpLine) setHelpLine(savecrystalHelp());

    frame_ = new QGroupBox(QStringLiteral("Save one of your set of crystal parameters"), this);
    frame_->setObjectName(QStringLiteral("SSFrame1"));
    place(frame_, 0, 0, 8295, 1095);
    for (int set = 1; set <= kUserCrystalSets; ++set) {
        // The captions are read from the settings only here; after that, only storeSet changes a
        // button's text.
        auto* b = new QPushButton(QString::fromStdString(userSetCaption(ctx_.settings, set)), frame_);
        b->setObjectName(QStringLiteral("Command%1").arg(set));
        b->setAutoDefault(false);
        // Buttons stand 1320 twips apart and are 1215 wide. Set 1 starts at 240, and set 6 starts
        // at 240 + 5·1320 = 6840 and ends at 8055, inside the 8295-wide frame.
        place(b, 240 + 1320 * (set - 1), 240, 1215, 615);
        // The lambda captures set by value, so each button passes its own number, 1 to 6.
        connect(b, &QPushButton::clicked, this, [this, set] { storeSet(set); });
        buttons_[static_cast<std::size_t>(set - 1)] = b;
    }

    text1_ = new QTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setPlainText(QStringLiteral(
        "Select one of the six user crystal buttons to enter or edit the values for that crystal.\n"
        "It will be labeled with the series resonant frequency"));
    // Selecting the whole document and merging a centred block format centres both paragraphs
    // while leaving the text unchanged.
    QTextCursor all(text1_->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    // Only the Base role is changed, so just the background of the text area turns green.
    QPalette green = text1_->palette();
    green.setColor(QPalette::Base, QColor(0, 255, 0));
    text1_->setPalette(green);
    place(text1_, 0, 1080, 8295, 495);
}

void SaveCrystalWindow::followEnabled(QAction* item) {
    if (!item) return;
    auto follow = [this](bool on) {
        for (QPushButton* b : buttons_) b->setEnabled(on);
    };
    // The current state is applied first, since the signal fires only on later changes.
    follow(item->isEnabled());
    // The window is the connection's context object, so the connection is dropped when the window
    // is destroyed.
    connect(item, &QAction::enabledChanged, this, follow);
}

void SaveCrystalWindow::storeSet(int set) {
    // When the file could not be written, the button keeps its old caption, but the window is
    // still hidden.
    if (const auto caption = savecrystalButton(set, ctx_))
        setButton(set)->setText(QString::fromStdString(*caption));
    emit hideRequested();
}

}  // namespace filter
