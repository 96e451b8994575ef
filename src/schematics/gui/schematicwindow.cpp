#include "schematics/gui/schematicwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QtMath>
#include <cmath>

#include "schematics/gui/symbolsource.h"
#include "schematics/gui/titledialog.h"
#include "ui/gui/childwindows.h"
#include "ui/gui/twips.h"

namespace filter {

namespace {

QColor qcolour(const Rgb& c) { return QColor(c.r, c.g, c.b); }

// The template picture of a dipole: 960 twips square.
constexpr double kSymbolTwips = 960;

// Full-size pictures in a window of 600 pixels or more, half size below.
double pictureWidthFor(const QWidget& window) {
    const double scale = window.width() >= 600 ? 1.0 : 0.5;
    return std::round(twipsToPixelsF(kSymbolTwips)) * scale;
}

// The window's scrolling area; it tells when it has taken a new size (its
// viewport and scroll bars already placed for it).
class SchematicScrollArea : public QScrollArea {
public:
    explicit SchematicScrollArea(std::function<void()> resized) : resized_(std::move(resized)) {}

protected:
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        if (resized_) resized_();
    }

private:
    std::function<void()> resized_;
};

}  // namespace

// ---------------------------------------------------------------- pictures

SymbolPicture::SymbolPicture(SchematicWindows& owner, int slot, int position, QWidget* parent)
    : QLabel(parent), owner_(owner), slot_(slot), position_(position) {
    setScaledContents(true);
    if (position > 0) setToolTip(QStringLiteral("Right click to transform this dipole"));
}

void SymbolPicture::mousePressEvent(QMouseEvent* e) {
    if (position_ > 0) owner_.symbolPressed();
    e->accept();
}

void SymbolPicture::mouseReleaseEvent(QMouseEvent* e) {
    if (position_ > 0) owner_.symbolReleased(position_, e->globalPosition().toPoint());
    e->accept();
}

// ------------------------------------------------------------------ canvas

SchematicCanvas::SchematicCanvas(SchematicWindows& owner, int slot, QWidget* parent)
    : QWidget(parent), owner_(owner), slot_(slot) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(64, 64, 64));
    setPalette(pal);
}

void SchematicCanvas::addText(const PlacedText& t) {
    texts_.push_back(t);
    update();
}

QSize SchematicCanvas::contentSize() const {
    QRectF r;
    for (const PlacedText& t : texts_) r |= textRect(t);
    for (const QObject* o : children())
        if (const auto* w = qobject_cast<const QWidget*>(o)) r |= QRectF(w->geometry());
    if (returnLine_) r |= QRectF(returnLine_->p1(), returnLine_->p2()).normalized().adjusted(0, 0, 1, 1);
    return QSize(qCeil(r.right()) + 10, qCeil(r.bottom()) + 10);
}

void SchematicCanvas::clearTexts() {
    texts_.clear();
    update();
}

void SchematicCanvas::setReturnLine(const std::optional<QLineF>& line) {
    returnLine_ = line;
    update();
}

QFont SchematicCanvas::textFont(bool bold, double size) const {
    QFont f = font();
    f.setBold(bold);
    if (size != 1) {
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * size);
        else
            f.setPixelSize(std::max(1, qRound(f.pixelSize() * size)));
    }
    return f;
}

QRectF SchematicCanvas::textRect(const PlacedText& t) const {
    const QFontMetricsF fm(textFont(t.bold, t.size));
    return QRectF(t.x, t.y, fm.horizontalAdvance(QString::fromStdString(t.text)), fm.height());
}

void SchematicCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintTextAndLine(p);
}

// The return line and the texts, each in the window's font sized for the
// painter's device.
void SchematicCanvas::paintTextAndLine(QPainter& p) const {
    if (returnLine_) {
        p.setPen(QPen(QColor(64, 64, 64), 2));
        p.drawLine(*returnLine_);
    }
    for (const PlacedText& t : texts_) {
        const QFont f = textFont(t.bold, t.size);
        p.setFont(fontFor(f, *this, *p.device()));
        p.setPen(qcolour(t.colour));
        p.drawText(QPointF(t.x, t.y + QFontMetricsF(f).ascent()), QString::fromStdString(t.text));
    }
}

void SchematicCanvas::paintDrawing(QPainter& p) const {
    p.fillRect(rect(), palette().color(QPalette::Window));
    paintTextAndLine(p);
    // The dipole, junction and transformer pictures over them, stretched to
    // their places as on the screen, without loss.
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const QObject* o : children()) {
        const auto* picture = qobject_cast<const QLabel*>(o);
        if (!picture || !picture->isVisibleTo(this) || picture->pixmap().isNull()) continue;
        const QPixmap pixmap = picture->pixmap();
        p.drawPixmap(QRectF(picture->geometry()), pixmap, QRectF(pixmap.rect()));
    }
}

void SchematicCanvas::mousePressEvent(QMouseEvent* e) { e->accept(); }

void SchematicCanvas::mouseReleaseEvent(QMouseEvent* e) {
    owner_.backgroundReleased(slot_, e->button(), e->globalPosition().toPoint());
    e->accept();
}

// ------------------------------------------------------------------ window

SchematicWindow::SchematicWindow(SchematicWindows& owner, int slot)
    : owner_(owner), slot_(slot), canvas_(new SchematicCanvas(owner, slot)) {
    setObjectName(QStringLiteral("Schematic%1").arg(slot));
    setWindowTitle(QStringLiteral("Schematic"));
    // A long ladder or list may reach past the window: it scrolls.  A new
    // size lays the drawing out again.
    auto* area = new SchematicScrollArea([this] { owner_.arrange(this); });
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(canvas_);
    setWidget(area);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void SchematicWindow::closeEvent(QCloseEvent* e) {
    // The window is never destroyed: the close handler hides it, or keeps
    // it when the user cancels.
    e->ignore();
    owner_.windowClosing(slot_);
}

// ------------------------------------------------------------- the windows

SchematicWindows::SchematicWindows(QMdiArea* mdi, CircuitModel& model, MessageBoxSeam& messages,
                                   TitleSeam& titles)
    : mdi_(mdi), m_(model), messages_(messages), titles_(titles),
      placeholder_(std::make_unique<PlaceholderSymbols>()) {}

SchematicWindows::~SchematicWindows() {
    for (auto& w : windows_) delete w.data();
}

void SchematicWindows::setSymbolSource(const SymbolSource* source) { symbols_ = source; }

QPixmap SchematicWindows::picture(int code) const {
    return symbols_ ? symbols_->symbol(code) : placeholder_->symbol(code);
}

SchematicWindow* SchematicWindows::existing(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(windows_.size())) return nullptr;
    return windows_[static_cast<std::size_t>(slot)].data();
}

SchematicWindow* SchematicWindows::window(int slot) {
    if (slot < 0 || slot >= static_cast<int>(windows_.size())) return nullptr;
    auto& w = windows_[static_cast<std::size_t>(slot)];
    if (!w) {
        w = new SchematicWindow(*this, slot);
        if (mdi_) mdi_->addSubWindow(w);
        w->hide();
        load(w);
    }
    return w;
}

void SchematicWindows::load(SchematicWindow* w) {
    if (m_.currentFilter < 0) return;
    w->setWindowTitle(QString::fromStdString(m_.cur().designName.toString()));

    const double lfi = std::max(0, m_.lastFilterIndex);
    const double picker = hooks.pickerWidthTwips ? hooks.pickerWidthTwips() : 0;
    nextWindowLeft = static_cast<float>(250 * lfi + picker + 300);
    nextWindowTop = static_cast<int>(300 * lfi + 300);
    if (hooks.placeNextPlot) hooks.placeNextPlot(nextWindowLeft, nextWindowTop);
    placeAsNew(w);

    drawX = 30;
    drawY = 40;
    m_.replaceMode = false;
}

void SchematicWindows::placeAsNew(SchematicWindow* w) {
    // Right of the series dipole picker, each further design 250 twips
    // right of and 300 twips below the one before, as wide as the main
    // window leaves and nine tenths of its height less the help line.
    const double lfi = std::max(0, m_.lastFilterIndex);
    const double picker = hooks.pickerWidthTwips ? hooks.pickerWidthTwips() : 0;
    const QWidget* main = mdi_ ? mdi_->window() : nullptr;
    const double mainW = main ? pixelsToTwips(main->width()) : 0;
    const double mainH = main ? pixelsToTwips(main->height()) : 0;
    const double helpLine =
        m_.options.helpLine && hooks.helpLineHeightTwips ? hooks.helpLineHeightTwips() : 0;

    const double left = 250 * lfi + picker;
    const double top = 300 * lfi;
    const double width = mainW - picker - 200 - 250 * lfi;
    const double height = 0.9 * mainH - helpLine;
    QRect r(qRound(twipsToPixelsF(left)), qRound(twipsToPixelsF(top)),
            std::max(1, qRound(twipsToPixelsF(width))), std::max(1, qRound(twipsToPixelsF(height))));
    // A window still maximised or minimised starts again as a normal
    // window, with its title bar, at this place.
    constexpr Qt::WindowStates notNormal = Qt::WindowMaximized | Qt::WindowMinimized;
    if (w->windowState() & notNormal) w->setWindowState(w->windowState() & ~notNormal);
    // Whole inside the workspace, its title bar and far edges in view, also
    // in a main window too short for nine tenths of its height.
    if (mdi_ && mdi_->isVisible()) {
        const QRect area = mdi_->viewport()->rect();
        r.setWidth(std::max(1, std::min(r.width(), area.right() + 1 - r.left())));
        r.setHeight(std::max(1, std::min(r.height(), area.bottom() + 1 - r.top())));
    }
    w->setGeometry(r);

    w->symbolWidth = pictureWidthFor(*w);
}

void SchematicWindows::clearWindow(SchematicWindow* w) {
    w->drawing = {};
    w->canvas()->clearTexts();
    // The return line belongs to the drawing it was drawn for.
    w->canvas()->setReturnLine(std::nullopt);
    for (auto& [p, s] : w->symbols) delete s;
    w->symbols.clear();
    for (QLabel* c : w->connections) delete c;
    w->connections.clear();
    for (SymbolPicture* t : w->transformers) delete t;
    w->transformers.clear();
    w->columns.x = 0;
    w->columns.y = 0;
}

void SchematicWindows::clearSchematic() {
    if (m_.currentFilter < 0) return;
    if (state.skipSchematicClear) {
        state.skipSchematicClear = false;
        return;
    }
    if (SchematicWindow* w = window(m_.currentFilter)) clearWindow(w);
}

void SchematicWindows::hideSchematics() {
    for (auto& w : windows_) {
        if (!w) continue;
        closeChildWindow(w);
        // The workspace is reset: the next design starts in the window's own
        // text colour, not in the one the last parts list left (the magenta
        // of a crystal that ended an abandoned entry).
        w->penColour = colours::darkGrey;
        w->penBold = false;
    }
}

void SchematicWindows::drawSchematic() {
    if (m_.lastFilterIndex < 0) return;
    if (hooks.setHelpLine)
        hooks.setHelpLine({"Click a dipole to change its configuration or values.",
                           "Also you can use a transformer to change the impedance of following dipoles.",
                           "Read the help files before using these powerful tools.", ""});
    drawX = 40;
    drawY = 30;
    clearSchematic();

    const int slot = m_.currentFilter;
    SchematicWindow* w = window(slot);
    if (!w) return;
    // A window shown again for a new design starts where a new window
    // does, not at the size an arrangement of the last design left it.
    if (w->isHidden()) placeAsNew(w);
    showChildWindow(w);
    SchematicCanvas* canvas = w->canvas();

    // The pictures, left to right; arrange() places them.
    const int n = m_.count(slot);
    SchematicWindow::Drawing& drawing = w->drawing;
    drawing = {};
    for (int p = 1; p <= n; ++p) drawing.codes.push_back(m_.dipole(slot, p).dipoleTypeCode);
    drawing.startX = drawX;
    drawing.startY = drawY;
    drawing.labelColour = w->penColour;
    drawing.labelBold = w->penBold;
    drawing.shown = true;
    w->symbolWidth = pictureWidthFor(*w);
    const DipoleLayout layout = layoutDipoles(drawing.codes, w->symbolWidth, drawX, drawY);
    drawX = layout.endX;
    for (const PlacedPicture& pic : layout.pictures) {
        switch (pic.kind) {
        case PlacedPicture::Kind::Symbol: {
            auto* s = new SymbolPicture(*this, slot, pic.position, canvas);
            s->setObjectName(QStringLiteral("symbol%1").arg(pic.position));
            s->setPixmap(picture(pic.code));
            s->show();
            w->symbols[pic.position] = s;
            break;
        }
        case PlacedPicture::Kind::Connection: {
            auto* c = new QLabel(canvas);
            c->setScaledContents(true);
            // Clicks on a junction reach the window.
            c->setAttribute(Qt::WA_TransparentForMouseEvents);
            c->show();
            w->connections.push_back(c);
            break;
        }
        case PlacedPicture::Kind::Transformer: {
            auto* t = new SymbolPicture(*this, slot, 0, canvas);
            t->setPixmap(picture(0));
            t->show();
            w->transformers.push_back(t);
            break;
        }
        }
    }
    arrange(w);

    // A design without a title asks for one.
    FilterSpec& spec = m_.spec[static_cast<std::size_t>(slot)];
    if (spec.userTitle.toString().empty()) {
        const std::string date = hooks.shortDate ? hooks.shortDate() : shortDateToday();
        spec.userTitle = titles_.askTitle(titleProposal(date, spec.designName.toString()));
    }
    if (SchematicWindow* first = window(0))
        first->setWindowTitle(QString::fromStdString(m_.spec[0].userTitle.toString()));

    // The parts list and the filter parameters in columns under the pictures,
    // and the title line at the bottom in bold.
    LineWriter out;
    out.colour = w->penColour;
    out.bold = w->penBold;
    printPartsList(m_, slot, out);
    printFilterParameters(m_, slot, w->windowTitle().toStdString(), out);
    drawing.lines = std::move(out.lines);
    drawing.title = spec.userTitle.toString() + " Schematic";
    drawing.titleColour = out.colour;
    drawing.withText = true;
    arrange(w);
    w->penColour = out.colour;
    w->penBold = false;

    if (hooks.updateMenus) hooks.updateMenus();
    state.schematicShown = true;
    if (hooks.enablePrintSchematic) hooks.enablePrintSchematic(true);
}

void SchematicWindows::arrange(SchematicWindow* w) {
    if (!w) return;
    const SchematicWindow::Drawing& d = w->drawing;
    if (!d.shown) return;
    SchematicCanvas* canvas = w->canvas();

    // The pictures and their labels.
    w->symbolWidth = pictureWidthFor(*w);
    const double sw = w->symbolWidth;
    const DipoleLayout layout = layoutDipoles(d.codes, sw, d.startX, d.startY);
    std::size_t connection = 0, transformer = 0;
    for (const PlacedPicture& pic : layout.pictures) {
        const QRect r(qRound(pic.x), qRound(pic.y), qRound(pic.width), qRound(pic.height));
        switch (pic.kind) {
        case PlacedPicture::Kind::Symbol:
            if (auto it = w->symbols.find(pic.position); it != w->symbols.end())
                it->second->setGeometry(r);
            break;
        case PlacedPicture::Kind::Connection:
            if (connection < w->connections.size()) {
                QLabel* c = w->connections[connection];
                if (c->size() != r.size() || c->pixmap().isNull())
                    c->setPixmap(junctionPicture(r.width(), r.height()));
                c->setGeometry(r);
            }
            ++connection;
            break;
        case PlacedPicture::Kind::Transformer:
            if (transformer < w->transformers.size()) w->transformers[transformer]->setGeometry(r);
            ++transformer;
            break;
        }
    }
    // The labels in the largest font that keeps each whole and apart from
    // its neighbours (half-size pictures stand closer than a label of the
    // window's font is wide); a label that touches another even in the
    // smallest font is left out.
    canvas->clearTexts();
    LabelMetrics labelMetrics;
    labelMetrics.width = [canvas, bold = d.labelBold](const std::string& s, double size) {
        return QFontMetricsF(canvas->textFont(bold, size)).horizontalAdvance(QString::fromStdString(s));
    };
    labelMetrics.height = [canvas, bold = d.labelBold](double size) {
        return QFontMetricsF(canvas->textFont(bold, size)).height();
    };
    const FittedLabels labels = fitLabels(layout.labels, labelMetrics);
    for (const PlacedLabel& l : labels.labels)
        canvas->addText({l.x, l.y, l.text, d.labelColour, d.labelBold, labels.scale});
    std::optional<QLineF> line;
    if (layout.returnLine)
        line = QLineF(layout.returnLine->x1, layout.returnLine->y, layout.returnLine->x2, layout.returnLine->y);
    canvas->setReturnLine(line);
    if (!d.withText) {
        canvas->setMinimumSize(canvas->contentSize());
        return;
    }

    // The text lines in columns under the pictures, as high as the window.
    TextColumns& columns = w->columns;
    columns.columnX = 10;
    columns.columnWidth = 0;
    columns.textTop = static_cast<int>(std::nearbyint(3 * sw + d.startY));
    columns.x = 10;
    columns.y = columns.textTop;
    const double outerHeight = w->height();
    TextMetrics metrics;
    metrics.width = [canvas](const std::string& s, bool bold) {
        return QFontMetricsF(canvas->textFont(bold)).horizontalAdvance(QString::fromStdString(s));
    };
    metrics.lineHeight = QFontMetricsF(canvas->textFont(false)).height();
    metrics.outerHeight = outerHeight;
    for (const PlacedText& t : layoutText(d.lines, metrics, columns)) canvas->addText(t);

    // Scroll to what does not fit, the whole title line included; the title
    // line keeps to the bottom edge.
    QSize least = canvas->contentSize();
    const double titleRight =
        100 + QFontMetricsF(canvas->textFont(true)).horizontalAdvance(QString::fromStdString(d.title));
    least.setWidth(std::max(least.width(), qCeil(titleRight) + 10));

    // Above the horizontal scroll bar when something too wide for the
    // window brings one.
    double titleY = outerHeight - 50;
    if (auto* area = qobject_cast<QScrollArea*>(w->widget());
        area && least.width() > area->viewport()->width())
        titleY -= area->horizontalScrollBar()->sizeHint().height();
    // In a window too short for the parts list the title line follows the
    // list, and the window scrolls down to it.
    const bool belowList = titleY < least.height();
    if (belowList) titleY = least.height();
    canvas->addText({100, titleY, d.title, d.titleColour, true, 1});
    if (belowList) least = least.expandedTo(canvas->contentSize());
    canvas->setMinimumSize(least);
}

// ------------------------------------------------------------------ events

void SchematicWindows::windowClosing(int slot) {
    SchematicWindow* w = existing(slot);
    if (!w) return;
    if (slot > 0) {
        // The comparison design is dropped; the first design stays shown.
        clearWindow(w);
        closeChildWindow(w);
        if (m_.lastFilterIndex >= slot) {
            m_.lastFilterIndex -= 1;
            m_.currentFilter = m_.lastFilterIndex;
        }
        if (hooks.updateMenus) hooks.updateMenus();
        return;
    }
    if (!m_.designSaved) {
        const Answer a = messages_.show("WARNING", "Do you want to save this design before closing?",
                                        Buttons::YesNoCancel, BoxIcon::None);
        if (a == Answer::Cancel) return;
        // A save that was cancelled or failed keeps the design.
        if (a == Answer::Yes && !(hooks.saveDesign && hooks.saveDesign())) return;
    }
    if (hooks.newFilter) hooks.newFilter();
    if (hooks.updateMenus) hooks.updateMenus();
    if (hooks.enablePrintSchematic) hooks.enablePrintSchematic(false);
    if (hooks.setHelpLine)
        hooks.setHelpLine({"Use [File  Open]  to load an existing schematic file from disk.",
                           "Use [Utilities  Enter Design]  to enter a schematic from a book or magazine.",
                           "Use [Design  filter type] to design a filter to your specifications.",
                           "(You can turn this Helpline off / on under [Options  Helpline])"});
    closeChildWindow(w);
}

void SchematicWindows::symbolPressed() { m_.symbolArmed = true; }

void SchematicWindows::symbolReleased(int position, const QPoint& globalPos) {
    if (!m_.symbolArmed) return;
    m_.symbolArmed = false;
    if (m_.lastFilterIndex > 0) return;
    m_.replaceMode = true;
    if (hooks.hideDoneButton) hooks.hideDoneButton();
    m_.selectedDipole = position;
    applyEditEntries(editEntriesFor(m_, position));
    if (editMenu_) editMenu_->popup(globalPos);
}

void SchematicWindows::backgroundReleased(int slot, Qt::MouseButton button, const QPoint& globalPos) {
    (void)slot;
    if (button == Qt::LeftButton) {
        const int cf = m_.currentFilter;
        if (m_.replaceMode && cf >= 0 && m_.currentDipole >= 1 &&
            m_.currentDipole <= m_.count(cf) - 1) {
            if (hooks.hidePickers) hooks.hidePickers();
            if (hooks.showHelpLine) hooks.showHelpLine();
        }
    } else if (button == Qt::RightButton) {
        if (hooks.popupAnalyzeMenu) hooks.popupAnalyzeMenu(globalPos);
    }
}

// --------------------------------------------------------------- EDIT menu

namespace {

QAction* findAction(const QMenu* menu, const QString& name) {
    if (!menu) return nullptr;
    for (QAction* a : menu->actions()) {
        if (a->objectName() == name) return a;
        if (QAction* inner = findAction(a->menu(), name)) return inner;
    }
    return nullptr;
}

}  // namespace

QAction* SchematicWindows::editAction(const std::string& name) const {
    return findAction(editMenu_, QString::fromStdString(name));
}

void SchematicWindows::applyEditEntries(const EditEntries& e) {
    auto set = [this](const char* name, bool on) {
        if (QAction* a = editAction(name)) a->setEnabled(on);
    };
    set("equamp", e.equalize);
    set("transform", e.transform);
    set("ungroup", e.ungroup);
    set("group", e.group);
    set("split", e.split);
    set("splitC", e.splitCapacitor);
    set("swap", e.swap);
    set("auto", e.autoTransformer);
    set("norton", e.norton);
    state.nortonUpPossible = e.nortonFlags.up;
    state.nortonDownPossible = e.nortonFlags.down;
    if (QAction* a = editAction("fordipole"))
        a->setText(QString::fromStdString(e.forDipoleCaption));
}

}  // namespace filter
