/*
 * A modal Qt dialog over an entry form (form_) that holds all of its state: the rows' captions and
 * texts, the note, the picture, which buttons show, and which row has the focus. Every user action
 * runs in the same order. pullAll copies the widgets' texts and carets into the form, a form
 * method reacts, and sync writes the form back into the widgets. While sync runs, syncing_ is set
 * so that the widget changes it makes are not handled as user actions. prompt loads a request and
 * shows the dialog until it ends without a refusal or is cancelled. QtPrompt makes the dialog on
 * first use and destroys it after a cancel.
 */
#include "app/gui/getdata.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "model/circuitmodel.h"
#include "pictures/gui/symbols.h"
#include "ui/gui/fixedlayout.h"
#include "ui/gui/twips.h"

namespace filter {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Offsets in the form are bytes of UTF-8 text; the line edits count
// characters.
int charPos(const std::string& s, int bytes) {
    // The offset is clamped first. The prefix of that many bytes is then decoded and its UTF-16
    // length counted: for "1µ" (3 bytes) and 3 bytes, the result is 2.
    bytes = std::clamp(bytes, 0, static_cast<int>(s.size()));
    return static_cast<int>(QString::fromUtf8(s.data(), bytes).size());
}
int bytePos(const QString& s, int chars) {
    // This is the reverse of charPos, the UTF-8 length of the first `chars` characters: for "1µF"
    // and 2 characters, the result is 3 bytes.
    return static_cast<int>(s.left(chars).toUtf8().size());
}

// One keypad button. `index` is the code passed to onKey and also the button's slot in keys_.
// `face` is its UTF-8 caption, and an empty tooltip means none.
struct KeyFace {
    int index;
    const char* face;
    const char* tooltip;
    int left, top, width, height;  // twips
};

// No entry has index 21, so build never fills that slot of keys_. The later loops over keys_ test
// each button before using it.
const KeyFace kKeys[] = {
    {0, "0", "", 120, 2520, 735, 375},
    {1, "1", "", 120, 2160, 375, 375},
    {2, "2", "", 480, 2160, 375, 375},
    {3, "3", "", 840, 2160, 375, 375},
    {4, "4", "", 120, 1800, 375, 375},
    {5, "5", "", 480, 1800, 375, 375},
    {6, "6", "", 840, 1800, 375, 375},
    {7, "7", "", 120, 1440, 375, 375},
    {8, "8", "", 480, 1440, 375, 375},
    {9, "9", "", 840, 1440, 375, 375},
    {10, ".", "decimel", 840, 2520, 375, 375},
    {11, "bksp", "Backspace", 720, 2880, 615, 375},
    {12, "p", "pico-", 1920, 3240, 375, 375},
    {13, "m", "milli-", 1920, 2160, 375, 375},
    {14, "n", "nano-", 1920, 2880, 375, 375},
    {15, "K", "Kilo-", 1920, 1800, 375, 375},
    {16, "\xC2\xB5", "micro-", 1920, 2520, 375, 375},
    {17, "M", "Mega-", 1920, 1440, 375, 375},
    {18, "Cancel", "Abort input", 1200, 3240, 735, 375},
    {19, "tab", "Tab to next value", 120, 2880, 615, 375},
    {20, "CLR", "Clear value", 1320, 2880, 615, 375},
    {22, "+", "add", 1200, 1440, 375, 375},
    {23, "-", "subtract", 1560, 1440, 375, 375},
    {24, "*", "multiply", 1200, 1800, 375, 375},
    {25, "/", "divide", 1560, 1800, 375, 375},
    {26, "=", "equals", 1560, 2160, 375, 375},
    {27, "%", "percent", 1200, 2160, 375, 375},
    {28, "x\xC2\xB2", "Squared", 1560, 2520, 435, 420},
    {29, "\xE2\x88\x9A", "square root", 1200, 2520, 405, 420},
};

}  // namespace

Getdata::Getdata(CircuitModel& model, PlotDefaults& remembered, MessageBoxSeam& box,
                 QWidget* parent)
    : QDialog(parent), model_(model), box_(box), form_(model, remembered) {
    // build makes the widgets once. sync then fills them from the form, which was made from the
    // model and the remembered plot defaults.
    build();
    sync();
}

void Getdata::build() {
    setWindowTitle(QStringLiteral("Enter data"));
    // Fixed single border without control box: no close, minimize or
    // maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    // Every size and place in the dialog is given in twips and turned into pixels by twipsToPixels
    // or twipsRect.
    setFixedSize(twipsToPixels(9495), twipsToPixels(3885));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);

    label1_ = new QLabel(
        QStringLiteral("Enter values from the keyboard or by clicking  on the calculator pad shown.  "
                       "Tab advances to the next value,"),
        this);
    label1_->setGeometry(twipsRect(120, 120, 2175, 1215));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setWordWrap(true);
    label1_->setFrameShape(QFrame::Box);
    label1_->setAutoFillBackground(true);
    label1_->setStyleSheet(QStringLiteral("background-color: rgb(255,255,0); color: black;"));

    // Each row is a caption and a line edit at top 360·i twips, so row 2 sits at 720. eventFilter
    // watches both, for caption clicks and for focus.
    for (int i = 0; i < kPromptRows; ++i) {
        auto* cap = new QLabel(this);
        cap->setGeometry(twipsRect(2400, 360 * i, 855, 255));
        cap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cap->setStyleSheet(QStringLiteral("color: black;"));
        cap->setObjectName(QStringLiteral("label2_%1").arg(i));
        cap->installEventFilter(this);
        captions_[static_cast<std::size_t>(i)] = cap;

        auto* edit = new QLineEdit(this);
        edit->setGeometry(twipsRect(3360, 360 * i, 1935, 288));
        edit->setObjectName(QStringLiteral("getvalue_%1").arg(i));
        edit->setStyleSheet(QStringLiteral("background-color: white; color: black;"));
        edit->installEventFilter(this);
        // An edit reads all rows back before textChanged, so the form sees the current text and
        // caret of every row. Edits seen while sync is writing are ignored.
        connect(edit, &QLineEdit::textEdited, this, [this, i] {
            if (syncing_) return;
            pullAll();
            form_.textChanged(i);
            sync();
        });
        values_[static_cast<std::size_t>(i)] = edit;
    }

    notes_ = new QPlainTextEdit(this);
    notes_->setGeometry(twipsRect(5520, 2280, 3855, 975));
    notes_->setToolTip(QStringLiteral("Describes parameter limits"));
    notes_->setStyleSheet(QStringLiteral("background-color: rgb(255,0,0); color: black;"));
    notes_->setObjectName(QStringLiteral("Notes"));
    notes_->installEventFilter(this);

    // The picture is drawn by renderPicture, and a click on it reaches the form through
    // eventFilter.
    picture_ = new QLabel(this);
    picture_->setGeometry(twipsRect(5520, 0, 3900, 2250));
    picture_->setFrameShape(QFrame::Box);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setToolTip(QStringLiteral("Display parameter definitions"));
    picture_->setAutoFillBackground(true);
    picture_->setStyleSheet(QStringLiteral("background-color: white;"));
    picture_->setObjectName(QStringLiteral("getdataimage_0"));
    picture_->installEventFilter(this);

    for (const KeyFace& k : kKeys) {
        auto* b = new QPushButton(QString::fromUtf8(k.face), this);
        b->setGeometry(twipsRect(k.left, k.top, k.width, k.height));
        if (*k.tooltip) b->setToolTip(QString::fromLatin1(k.tooltip));
        b->setFocusPolicy(Qt::NoFocus);  // the row keeps the focus and its selection
        b->setAutoDefault(false);
        b->setObjectName(QStringLiteral("keypad_%1").arg(k.index));
        const int index = k.index;
        // The lambda keeps the key's code, not its position in kKeys, so the form gets the same
        // code that names the button's slot.
        connect(b, &QPushButton::clicked, this, [this, index] { onKey(index); });
        keys_[static_cast<std::size_t>(k.index)] = b;
    }

    accept_ = new QPushButton(QStringLiteral("ENTER"), this);
    accept_->setGeometry(twipsRect(120, 3240, 1092, 372));
    accept_->setToolTip(QStringLiteral("Enter these values"));
    accept_->setStyleSheet(QStringLiteral("background-color: rgb(0,255,0); color: black;"));
    QFont bold(QStringLiteral("Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    accept_->setFont(bold);
    // ENTER is the default button, so Return in a row presses it. The other buttons are not
    // auto-default, so they never take that role.
    accept_->setDefault(true);
    accept_->setObjectName(QStringLiteral("accept"));
    accept_->installEventFilter(this);
    connect(accept_, &QPushButton::clicked, this, &Getdata::onAccept);

    set_ = new QPushButton(QStringLiteral("Set as Defaults"), this);
    set_->setGeometry(twipsRect(5520, 3360, 1452, 372));
    set_->setToolTip(QStringLiteral("Use these values for future plots"));
    set_->setAutoDefault(false);
    set_->installEventFilter(this);
    // Set, Restore and Step-up/Step-down each pull the rows, act, then sync, so the form works on
    // the text as typed and the widgets show its answer.
    connect(set_, &QPushButton::clicked, this, [this] {
        pullAll();
        form_.setClick();
        sync();
    });

    restore_ = new QPushButton(QStringLiteral("Restore Defaults"), this);
    restore_->setGeometry(twipsRect(7920, 3360, 1452, 372));
    restore_->setToolTip(QStringLiteral("Enter the system default values"));
    restore_->setAutoDefault(false);
    restore_->installEventFilter(this);
    connect(restore_, &QPushButton::clicked, this, [this] {
        pullAll();
        form_.restoreClick();
        sync();
    });

    selectT_ = new QPushButton(QStringLiteral("Step-up / Step-down"), this);
    selectT_->setGeometry(twipsRect(6600, 3360, 1812, 372));
    selectT_->setToolTip(QStringLiteral("Select step up or step down"));
    selectT_->setAutoDefault(false);
    selectT_->installEventFilter(this);
    connect(selectT_, &QPushButton::clicked, this, [this] {
        pullAll();
        form_.selectTClick();
        sync();
    });

    // The keys' places overlap their neighbours by a border (the square and
    // square-root keys by more): each key ends where the next one begins.
    // Each face, and each button caption, then gets the dialog's font, or a
    // smaller one where it would not fit its key.
    QList<QWidget*> keypad;
    for (QPushButton* b : keys_)
        if (b) keypad << b;
    keypad << accept_;
    separateOverlaps(keypad);
    for (QPushButton* b : keys_)
        if (b) fitTextFont(b, font());
    fitTextFont(accept_, bold);
    for (QWidget* w : std::initializer_list<QWidget*>{set_, restore_, selectT_, label1_})
        fitTextFont(w, font());

    // Tab visits the rows in order, then the buttons.
    QWidget* previous = nullptr;
    for (QLineEdit* e : values_) {
        if (previous) setTabOrder(previous, e);
        previous = e;
    }
    // After the last row, Tab goes to ENTER.
    setTabOrder(previous, accept_);
}

// The texts of the rows, and the caret of the row being typed in, as the
// user left them.  A row without the focus keeps its selection (a line edit
// drops it when it loses the focus; the keypad still acts on it).
void Getdata::pullAll() {
    for (int i = 0; i < kPromptRows; ++i) {
        QLineEdit* e = values_[static_cast<std::size_t>(i)];
        EntryRow& r = form_.rows[static_cast<std::size_t>(i)];
        const QString t = e->text();
        const std::string text = t.toStdString();
        // Only the focused row's caret comes from the widget, converted from characters to bytes.
        // Selecting "µF" in "1µF" gives start 1 and length 3.
        if (e->hasFocus()) {
            r.text = text;
            if (e->hasSelectedText()) {
                r.selStart = bytePos(t, e->selectionStart());
                r.selLength = bytePos(t, e->selectionStart() + e->selectedText().size()) - r.selStart;
            } else {
                r.selStart = bytePos(t, e->cursorPosition());
                r.selLength = 0;
            }
        } else if (text != r.text) {
            r.text = text;
            r.selStart = static_cast<int>(text.size());
            r.selLength = 0;
        }
    }
}

void Getdata::renderPicture() {
    const ShownPicture& pic = form_.picture;
    // renderedPicture_ holds the last picture drawn, so sync repaints only when the form's picture
    // changes.
    if (pic == renderedPicture_) return;
    renderedPicture_ = pic;
    const QSize size = picture_->size();
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    switch (pic.source) {
    case PictureSource::Stock: drawStockPicture(p, pic.index, QRectF(QPointF(0, 0), QSizeF(size))); break;
    case PictureSource::SeriesPicker:
    case PictureSource::ShuntPicker: {
        // Picker pictures are square: shown whole in the middle of the frame.
        const double side = std::min(size.width(), size.height()) - 8;
        // The square is centred: in a 260×150 frame the side is 142 and the box starts at (59, 4).
        const QRectF box((size.width() - side) / 2, (size.height() - side) / 2, side, side);
        drawDipolePicture(p, pic.index, box);
        break;
    }
    case PictureSource::None: break;
    }
    p.end();
    picture_->setPixmap(pm);
}

void Getdata::sync() {
    syncing_ = true;
    for (int i = 0; i < kPromptRows; ++i) {
        const EntryRow& r = form_.rows[static_cast<std::size_t>(i)];
        QLabel* cap = captions_[static_cast<std::size_t>(i)];
        QLineEdit* e = values_[static_cast<std::size_t>(i)];
        // A caption's font is fitted again only when its text changes.
        if (cap->text() != qs(r.caption)) {
            cap->setText(qs(r.caption));
            fitTextFont(cap, font());
        }
        cap->setVisible(r.captionVisible);
        // Text is set only when it differs, because setText moves the caret to the end.
        if (e->text() != qs(r.text)) e->setText(qs(r.text));
        e->setToolTip(qs(r.tooltip));
        e->setVisible(r.textVisible);
        e->setEnabled(r.textEnabled);
    }
    if (notes_->toPlainText() != qs(form_.note)) notes_->setPlainText(qs(form_.note));
    renderPicture();
    set_->setVisible(form_.showSet);
    restore_->setVisible(form_.showRestore);
    selectT_->setVisible(form_.showSelectT);
    keys_[kkCancel]->setEnabled(form_.cancelEnabled);

    // A negative focusedRow means no row has the form's focus. The focus moves only to a visible
    // row that does not already have it, and the FocusIn this raises is ignored by eventFilter
    // while syncing_ is set.
    const int f = form_.focusedRow;
    if (f >= 0 && values_[static_cast<std::size_t>(f)]->isVisible() &&
        QApplication::focusWidget() != values_[static_cast<std::size_t>(f)])
        values_[static_cast<std::size_t>(f)]->setFocus(Qt::OtherFocusReason);
    // The selection of the row with the focus last, so that taking the focus
    // does not change it; the other rows keep theirs in the form only.
    if (f >= 0) {
        const EntryRow& r = form_.rows[static_cast<std::size_t>(f)];
        QLineEdit* e = values_[static_cast<std::size_t>(f)];
        // Byte offsets are turned back into characters. An empty selection only places the caret.
        const int start = charPos(r.text, r.selStart);
        const int end = charPos(r.text, r.selStart + r.selLength);
        if (end > start) e->setSelection(start, end - start);
        else e->setCursorPosition(start);
    }
    syncing_ = false;
}

void Getdata::onKey(int key) {
    pullAll();
    // A false answer from keypadClick ends the prompt. Any other key has already changed the form,
    // which sync then shows.
    if (!form_.keypadClick(key)) {
        // Cancel: the prompt ends as cancelled and the dialog is unloaded.
        form_.deactivate();
        QDialog::done(QDialog::Rejected);
        return;
    }
    sync();
}

void Getdata::onAccept() {
    pullAll();
    // enter may report through box_ and refuse. The form is synced either way so that a refusal
    // shows, and the dialog closes only when the values are accepted.
    const bool accepted = form_.enter(box_);
    sync();
    if (accepted) {
        form_.deactivate();
        QDialog::done(QDialog::Accepted);
    }
}

void Getdata::reject() {
    // Escape (and a close request) act as the keypad's Cancel key, and do
    // nothing while a prompt has disabled it.
    if (form_.cancelEnabled && isVisible()) onKey(kkCancel);
}

void Getdata::closeEvent(QCloseEvent* event) {
    // The close request is ignored and sent through reject. The window therefore closes only by
    // Cancel's path, and not at all while Cancel is disabled.
    event->ignore();
    reject();
}

void Getdata::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed here, so QDialog's own handling of it never runs.
    if (event->key() == Qt::Key_Escape) {
        reject();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Getdata::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!firstShown_) {
        // First display: horizontally centred, an eighth of the free height
        // from the top of the screen.
        firstShown_ = true;
        getdataOpen_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Worked example: on a 1920×1040 free area, a 640×270 frame goes to x 640 and y 96.
            const QRect g = screen->availableGeometry();
            move(g.left() + (g.width() - frameGeometry().width()) / 2,
                 g.top() + (g.height() - frameGeometry().height()) / 8);
        }
    }
    // Sync runs after showing, because the focus can be given only to a visible row.
    sync();
}

bool Getdata::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < kPromptRows; ++i) {
            if (watched != values_[static_cast<std::size_t>(i)]) continue;
            // A row that already holds the form's focus needs nothing. Focus changes made by sync
            // itself are skipped.
            if (!syncing_ && form_.focusedRow != i) {
                pullAll();
                form_.focusRow(i);
                // Show the note now; the line edit finishes its own focus
                // handling (Tab selects the text) before the state is read back.
                sync();
                QMetaObject::invokeMethod(this, [this] {
                    pullAll();
                    sync();
                }, Qt::QueuedConnection);
            }
            return false;
        }
        // Focus on a button or on the note calls focusLeft, so the form no longer counts any row
        // as being typed in.
        if (watched == accept_ || watched == set_ || watched == restore_ || watched == selectT_ ||
            watched == notes_)
            form_.focusLeft();
        return false;
    }
    // Labels have no click signal, so a left-button release on the picture or a caption is taken
    // as its click and consumed.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == picture_) {
            pullAll();
            form_.pictureClick();
            sync();
            return true;
        }
        for (int i = 0; i < kPromptRows; ++i) {
            if (watched != captions_[static_cast<std::size_t>(i)]) continue;
            pullAll();
            form_.captionClick(i);
            sync();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Getdata::showModal() {
    // activate and deactivate bracket the modal exec. deactivate runs here even when onKey or
    // onAccept has already called it before closing.
    form_.activate();
    sync();
    exec();
    form_.deactivate();
}

PromptResult Getdata::prompt(const PromptRequest& request) {
    // The form is loaded and synced before the first show of this request.
    form_.load(request);
    sync();
    // ENTER keeps the dialog open on a refusal, so one modal show ends
    // with every row accepted or with Cancel.
    do {
        showModal();
    } while (form_.inputRefused && !form_.inputCancelled);
    return form_.result();
}

// ---------------------------------------------------------------------------

QtPrompt::QtPrompt(CircuitModel& model, PlotDefaults& remembered, MessageBoxSeam& box,
                   QWidget* parent)
    : model_(model), remembered_(remembered), box_(box), parent_(parent) {}

QtPrompt::~QtPrompt() = default;

// The dialog is made on first use and kept between prompts, so the position from its first show is
// kept.
Getdata& QtPrompt::ensureDialog() {
    if (!dialog_) dialog_ = std::make_unique<Getdata>(model_, remembered_, box_, parent_);
    return *dialog_;
}

PromptResult QtPrompt::show(const PromptRequest& request) {
    Getdata& dialog = ensureDialog();
    PromptResult result = dialog.prompt(request);
    // After a cancel the dialog is destroyed, so the next prompt builds a new one, which is
    // centred again on its first show.
    if (result.cancelled) unload();
    return result;
}

void QtPrompt::unload() {
    // With no dialog there is nothing to unload.
    if (!dialog_) return;
    dialog_->hide();
    dialog_.reset();
}

}  // namespace filter
