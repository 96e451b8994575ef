/*
 * Builds the Statistical tool window and the sensitivity element-selection dialog as fixed layouts
 * measured in twips. The window's five labels act as buttons: an event filter turns a left press
 * and release on one label into clicked(n), which forwards to the StatisticalRun. While passes
 * run, a zero-interval timer calls the run's tick. The dialog builds one row of check boxes per
 * ladder position from an ElementSelection. It writes the ticks back only on accept, and Escape
 * also accepts.
 */
#include "analyses/gui/statisticswindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "ui/gui/fixedlayout.h"
#include "ui/gui/twips.h"

namespace filter {

namespace {

// One label of the window, in twips: all five share left 120 and width 1335; only `top` and
// `height` differ.
struct LabelRow {
    const char* caption;
    QColor back;
    double pointSize;  // 0: the window's font (8.25 points)
    bool bold;
    const char* tooltip;
    double top, height;
};

// Rows 1 to 3 start the runs in kStartKinds order, row 4 stops and row 5 steps. Their tops are 600
// twips apart, and the last ends at 2520 + 855 = 3375, inside kHeightTwips.
const std::array<LabelRow, 5> kLabels{{
    {"Start Monte Carlo  Analysis", QColor(0, 255, 0), 0, false, "Click to start analysis", 120, 495},
    {"Start Worst Case Analysis", QColor(0, 255, 0), 0, false, "Click to start analysis", 720, 495},
    {"Start Sensitivity Analysis", QColor(0, 255, 0), 0, false, "Click to start analysis", 1320, 495},
    {"STOP", QColor(255, 0, 0), 13.5, true, "Click to stop analysis", 1920, 495},
    {kStepCaptionEnable, QColor(128, 128, 255), 9.75, true, nullptr, 2520, 855},
}};

// Indexed by label number minus one, both in clicked() and for the hover of labels 1 to 3.
constexpr std::array<StatisticsKind, 3> kStartKinds{
    StatisticsKind::MonteCarlo, StatisticsKind::WorstCase, StatisticsKind::Sensitivity};

}  // namespace

StatisticsWindow::StatisticsWindow(StatisticalRun& run, QWidget* parent)
    : QWidget(parent), run_(run) {
    setObjectName("statistics");
    setWindowTitle("Statistical");
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(twips(kWidthTwips), twips(kHeightTwips));
    QFont sans("Sans Serif");
    sans.setStyleHint(QFont::SansSerif);
    sans.setPointSizeF(8.25);
    setFont(sans);
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        const LabelRow& row = kLabels[i];
        // The label number n is index + 1, so label(n) and clicked(n) count from 1.
        auto* l = new QLabel(QString::fromLatin1(row.caption), this);
        l->setObjectName(QString("Label%1").arg(i + 1));
        l->setGeometry(twipsRect(120, row.top, 1335, row.height));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, row.back);
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        QFont f = sans;
        if (row.pointSize > 0) f.setPointSizeF(row.pointSize);
        f.setBold(row.bold);
        // Kept before fitting so setStepCaption can refit a new caption from the full size instead
        // of an already shrunk one.
        fonts_[i] = f;
        // Smaller where the caption would not fit its label in this font.
        fitTextFont(l, f);
        if (row.tooltip) l->setToolTip(row.tooltip);
        // Tracking is needed for MouseMove to reach the filter without a button held, which drives
        // the hover of the start labels.
        l->setMouseTracking(true);
        l->installEventFilter(this);
        labels_[i] = l;
    }
    // A zero-interval timer fires each time the event loop is idle, so repaints and clicks are
    // handled between passes.
    connect(&timer_, &QTimer::timeout, this, [this] { run_.tick(); });
}

void StatisticsWindow::setStepCaption(const QString& caption) {
    // Label 5 is the One Step label.
    labels_[4]->setText(caption);
    fitTextFont(labels_[4], fonts_[4]);
}

void StatisticsWindow::setPassesRunning(bool on) {
    if (on)
        timer_.start(0);
    else
        timer_.stop();
}

// n is 1 to 5: 1 to 3 pick the start kind, 4 stops, and anything above 4 steps.
void StatisticsWindow::clicked(int n) {
    if (n <= 3)
        run_.startClicked(kStartKinds[static_cast<std::size_t>(n - 1)]);
    else if (n == 4)
        run_.stopClicked();
    else
        run_.oneStepClicked();
}

bool StatisticsWindow::eventFilter(QObject* watched, QEvent* event) {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        if (watched != labels_[i]) continue;
        // A click is a left press and release on the same label; the second
        // press of a double click and its release make no second click.
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The release that follows a double click is marked so it does not count as a second
            // click.
            swallowRelease_ = true;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // Reads and clears the mark in one step, so only the single release after a double
            // click is swallowed.
            const bool second = std::exchange(swallowRelease_, false);
            // A release outside the label, after the press was dragged off it, is no click.
            if (!second && labels_[i]->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                clicked(static_cast<int>(i) + 1);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) return true;  // no right-click menus
        if (event->type() == QEvent::MouseMove && i < 3) run_.hovered(kStartKinds[i]);
    }
    return QWidget::eventFilter(watched, event);
}

// The run learns of the close first; the caption is then put back to its enabling text for the
// next showing.
void StatisticsWindow::closeEvent(QCloseEvent* event) {
    run_.windowClosing();
    setStepCaption(kStepCaptionEnable);
    QWidget::closeEvent(event);
}

// --- the element selection ---

namespace {

struct BoxColumn {
    SensitivityBox box;
    const char* text;
    double left, width;
};

// The check-box columns of each dialog row, in twips; the three double-letter columns are wider.
constexpr std::array<BoxColumn, kSensitivityBoxes> kColumns{{
    {SensitivityBox::R, "R", 960, 372},    {SensitivityBox::L, "L", 1440, 372},
    {SensitivityBox::C, "C", 1920, 372},   {SensitivityBox::La, "La", 2400, 492},
    {SensitivityBox::Ca, "Ca", 2880, 492}, {SensitivityBox::Qu, "Qu", 3360, 492},
}};

}  // namespace

SensitivityDialog::SensitivityDialog(ElementSelection& selection, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      selection_(selection) {
    setObjectName("Sanalysis");
    setWindowTitle("Sensitiviy Analysis");
    setModal(true);
    QFont sans("Sans Serif");
    sans.setStyleHint(QFont::SansSerif);
    sans.setPointSizeF(8.25);
    setFont(sans);
    auto* head = new QLabel("Check the components to be included in the analysis.", this);
    head->setObjectName("Label2");
    head->setGeometry(twipsRect(120, 120, 3852, 252));
    head->setAlignment(Qt::AlignCenter);
    head->setAutoFillBackground(true);
    QPalette p = head->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 128));
    head->setPalette(p);
    fitTextFont(head, sans);

    // Rows are numbered from 1, as in selection.rows, so boxes_[0] stays unused. Resize
    // value-initialises the pointers, so a box that is not offered stays nullptr.
    const int n = selection.count();
    boxes_.resize(static_cast<std::size_t>(n) + 1);
    double top = 480;
    // Each dipole row sits 300 twips below the last, starting at 480.
    for (int i = 1; i <= n; ++i, top += 300) {
        auto* name = new QLabel(QString("Dipole %1").arg(i), this);
        name->setObjectName(QString("Label1_%1").arg(i));
        name->setGeometry(twipsRect(240, top, 732, 252));
        const SelectionRow& row = selection.rows[static_cast<std::size_t>(i)];
        for (const BoxColumn& c : kColumns) {
            const auto b = static_cast<std::size_t>(c.box);
            if (!row.offered[b]) continue;
            auto* box = new QCheckBox(c.text, this);
            // Wide enough for its mark and its letters in this font.
            QRect place = twipsRect(c.left, top, c.width, 252);
            place.setWidth(std::max(place.width(), box->sizeHint().width()));
            box->setGeometry(place);
            box->setChecked(row.ticked[b]);
            boxes_[static_cast<std::size_t>(i)][b] = box;
        }
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(twipsRect(240, top + 260, 3600, 15));
    }
    // The top of the last row, with no rows laid out as one. For example, n = 3 gives 480 + 600 =
    // 1080, the OK button's top is 1480, and the height is 1480 + 372 + 1000 = 2852 twips.
    const double rowN = 480 + 300.0 * (std::max(n, 1) - 1);
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("Command1");
    const double width = 4065, okTop = rowN + 400;
    // Centred: (4065 − 972) / 2 = 1546.5 twips from the left.
    ok_->setGeometry(twipsRect((width - 972) / 2, okTop, 972, 372));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(twips(width), twips(okTop + 372 + 1000));
    // On the screen at 2010, 1290 twips, not centred over the main window.
    move(twips(2010), twips(1290));
}

QCheckBox* SensitivityDialog::box(int row, SensitivityBox b) const {
    // Row 0 and rows past the last are not dipole rows.
    if (row < 1 || row >= static_cast<int>(boxes_.size())) return nullptr;
    return boxes_[static_cast<std::size_t>(row)][static_cast<std::size_t>(b)];
}

// Every box of every row is written: one that is not offered leaves its tick false, so a stale
// tick cannot survive.
void SensitivityDialog::accept() {
    for (std::size_t i = 1; i < boxes_.size(); ++i)
        for (std::size_t b = 0; b < kSensitivityBoxes; ++b)
            selection_.rows[i].ticked[b] = boxes_[i][b] && boxes_[i][b]->isChecked();
    QDialog::accept();
}

// The dialog has no cancel: Escape takes the ticks as they are, like OK.
void SensitivityDialog::reject() { accept(); }

}  // namespace filter
