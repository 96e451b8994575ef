/*
 * Builds the "Design Inductors" dialog and connects its lists and buttons to an InductorDesigner,
 * which holds all design state. Each click calls one designer method and then refresh(), which
 * rereads every heading, result text, list and the OK state from the designer. The designer
 * reaches the help line and the schematic redraw through hooks that look up the window's callbacks
 * only when called, so those callbacks may be set after construction. openWindow() loads the
 * designer before the first refresh; designChanged() refreshes an open window or hides it.
 */
#include "schematics/gui/inductorwindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QFontMetrics>

#include "ui/gui/qtseams.h"
#include "ui/gui/twips.h"

namespace filter {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

const QColor kYellow(255, 255, 0);

// The yellow palette colour only shows because the label fills its own background.
QLabel* yellowLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, kYellow);
    l->setPalette(p);
    return l;
}

QListWidget* listBox(QWidget* parent, const char* name, const char* tip) {
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setToolTip(QString::fromLatin1(tip));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(tip));
    // Without auto-default, a focused button does not take over Enter, which stays with DONE, the
    // one default button.
    b->setAutoDefault(false);
    return b;
}

// Shows the entries and the chosen row without running the list's handler.
void showList(QListWidget* list, const std::vector<std::string>& entries, int row) {
    // Blocking currentRowChanged keeps refresh from calling the designer's select methods and then
    // refresh again.
    const QSignalBlocker block(list);
    // The list is rebuilt only when the count or some text differs, so an unchanged list keeps its
    // items.
    bool same = list->count() == static_cast<int>(entries.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text() == qs(entries[static_cast<std::size_t>(i)]);
    if (!same) {
        list->clear();
        for (const auto& e : entries) list->addItem(qs(e));
    }
    // A negative row means nothing is chosen: both the current row and the selection are cleared.
    if (row < 0) {
        list->setCurrentRow(-1);
        list->clearSelection();
    } else if (list->currentRow() != row) {
        list->setCurrentRow(row);
    }
}

// Shows the text in the label's type, made smaller where the screen font
// needs more room than the label has.
void fitText(QLabel* label, const QString& text, double points) {
    label->setText(text);
    QFont f = label->font();
    const int flags = Qt::AlignHCenter | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // Sizes are tried from `points` down in 0.5 steps, and the first whose wrapped bounding box
    // fits the label is kept; with 13.5, the tries are 13.5, 13, 12.5 and so on, ending at 5 even
    // when 5 does not fit.
    for (double size = points; size >= 5; size -= 0.5) {
        f.setPointSizeF(size);
        // The 100000-pixel height lets the measurement wrap the whole text, so its full height is
        // compared with the label's.
        const QRect need = QFontMetrics(f).boundingRect(QRect(0, 0, label->width(), 100000), flags, text);
        if (need.width() <= label->width() && need.height() <= label->height()) break;
    }
    label->setFont(f);
}

}  // namespace

InductorWindow::InductorWindow(CircuitModel& model, QWidget* parent, MessageBoxSeam* messages)
    : QDialog(parent), model_(model) {
    // Members are destroyed in reverse order, so ownBox_ outlives designer_, which keeps a
    // reference to the box.
    if (!messages) {
        ownBox_ = std::make_unique<QtMessageBox>(this);
        messages = ownBox_.get();
    }
    InductorHooks hooks;
    // An unset help_ or redraw_ makes the hook do nothing.
    hooks.showHelpLine = [this](const std::array<std::string, 4>& texts) {
        if (help_) help_(texts);
    };
    hooks.drawSchematic = [this] {
        if (redraw_) redraw_();
    };
    designer_ = std::make_unique<InductorDesigner>(model_, *messages, std::move(hooks));

    setObjectName(QStringLiteral("inductors"));
    setWindowTitle(QStringLiteral("Design Inductors"));
    setModal(false);
    QFont small = font();   // the window's text is in 8-point type
    small.setPointSizeF(8);
    setFont(small);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kYellow);
    setPalette(p);

    label5_ = yellowLabel(this, "Label5");
    label5_->setText(QStringLiteral("Inductor"));
    list3_ = listBox(this, "List3", "Inductor for dipole");
    label1_ = yellowLabel(this, "Label1");
    list1_ = listBox(this, "List1", "Select core type");
    label2_ = yellowLabel(this, "Label2");
    label2_->setText(QStringLiteral("Wire Size AWG#"));
    list2_ = listBox(this, "List2", "Select Wire size");
    label3_ = yellowLabel(this, "Label3");
    label3_->setWordWrap(false);
    label4_ = yellowLabel(this, "Label4");
    QFont big = label4_->font();
    big.setPointSizeF(13.5);
    label4_->setFont(big);
    command3_ = button(this, "Command3", "Toroid/airwound", "Toggle coil form type");
    QPalette white = command3_->palette();
    white.setColor(QPalette::Button, Qt::white);
    command3_->setPalette(white);
    command2_ = button(this, "Command2", "DONE", "Conclude inductor design");
    command2_->setDefault(true);
    command1_ = button(this, "Command1", "OK", "Accept this inductors design");
    // OK stays off until refresh() finds the designer allows it.
    command1_->setEnabled(false);
    label6_ = yellowLabel(this, "Label6");
    QPalette red = label6_->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label6_->setPalette(red);

    connect(list1_, &QListWidget::currentRowChanged, this, [this](int row) {
        designer_->selectForm(row);
        refresh();
    });
    connect(list2_, &QListWidget::currentRowChanged, this, [this](int row) {
        designer_->selectWire(row);
        refresh();
    });
    connect(list3_, &QListWidget::currentRowChanged, this, [this](int row) {
        designer_->selectInductor(row);
        refresh();
    });
    connect(command3_, &QPushButton::clicked, this, [this] {
        designer_->toggleMode();
        refresh();
    });
    connect(command1_, &QPushButton::clicked, this, [this] {
        designer_->ok();
        refresh();
    });
    // The window hides before done(), so the schematic redraw comes after it has closed.
    connect(command2_, &QPushButton::clicked, this, [this] {
        hide();
        designer_->done();
    });

    placeControls();
}

InductorWindow::~InductorWindow() = default;

void InductorWindow::placeControls() {
    auto place = [this](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(twipsToPixels(left, this), twipsToPixels(top, this),
                       twipsToPixels(width, this), twipsToPixels(height, this));
    };
    // Positions and sizes are in twips, converted to pixels for this window's screen.
    place(label5_, 240, 120, 975, 255);
    place(list3_, 240, 480, 975, 2400);
    place(label1_, 1320, 0, 1335, 495);
    place(list1_, 1320, 480, 1335, 2400);
    place(label2_, 2640, 0, 975, 495);
    place(list2_, 2760, 480, 735, 2400);
    place(label3_, 120, 2880, 1692, 252);
    place(label4_, 120, 3240, 1692, 372);
    place(command3_, 1920, 3000, 1572, 252);
    place(command2_, 1920, 3360, 732, 492);
    place(command1_, 2760, 3360, 732, 492);
    place(label6_, 120, 3960, 3375, 1455);
}

void InductorWindow::openWindow() {
    // An open window keeps its lists and choices; it is only brought to the front.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // The place and fixed size are set anew on each opening.
    move(twipsToPixels(3120, this), twipsToPixels(1500, this));
    setFixedSize(twipsToPixels(3850, this), twipsToPixels(5900, this));
    // load() comes before refresh() so the lists show slot 0 and the tables as they are now.
    designer_->load();
    refresh();
    show();
    raise();
    activateWindow();
}

void InductorWindow::designChanged() {
    // A hidden window ignores design changes until openWindow() loads it again.
    if (!isVisible()) return;
    if (designer_->designChanged())
        refresh();
    else
        hide();
}

void InductorWindow::refresh() {
    const InductorDesigner& d = *designer_;
    label1_->setText(qs(d.formHeading()));
    // Each label starts from the point size it was given: 8 for the caption and note, 13.5 for the
    // large result.
    fitText(label3_, qs(d.resultCaption()), 8);
    fitText(label4_, qs(d.result()), 13.5);
    fitText(label6_, qs(d.note()), 8);
    showList(list1_, d.formList(), d.formIndex());
    showList(list2_, d.wireList(), d.wireIndex());
    showList(list3_, d.inductorList(), d.inductorIndex());
    command1_->setEnabled(d.okEnabled());
}

}  // namespace filter
