#include "plots/gui/plotframe.h"

#include <algorithm>
#include <utility>

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "ui/gui/childwindows.h"
#include "ui/gui/twips.h"

namespace filter {

namespace {

QColor qcolor(Rgb c) { return QColor(c.r, c.g, c.b); }

// A caption too long for a tall, narrow button goes on two lines, broken at
// the blank nearest its middle ("Add Return / Loss Plot").
QString buttonText(const PlotButton& b) {
    QString text = QString::fromLatin1(b.caption);
    if (b.heightTwips < 600) return text;
    const int middle = static_cast<int>(text.size()) / 2;
    int best = -1;
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
            best = i;
    if (best >= 0) text[best] = QLatin1Char('\n');
    return text;
}

}  // namespace

PlotFrame::Canvas::Canvas(PlotFrame& w) : w_(w), tpp_(w.twipsPerPixel()) {}

void PlotFrame::Canvas::clear() { w_.clearImage(); }

void PlotFrame::Canvas::line(double x1, double y1, double x2, double y2, int width, Rgb colour) {
    w_.draw({QLineF(x1 / tpp_, y1 / tpp_, x2 / tpp_, y2 / tpp_), qcolor(colour).rgb(), width});
}

void PlotFrame::Canvas::print(double x, double y, PrintedText t) {
    const QFontMetricsF fm(w_.textFont(t.bold));
    t.rect = QRectF(x / tpp_, y / tpp_, fm.horizontalAdvance(t.text), fm.height());
    const QRgb colour = t.colour;
    w_.texts_.push_back(std::move(t));
    w_.draw({QLineF(), colour, 0, static_cast<int>(w_.texts_.size()) - 1});
}

void PlotFrame::Canvas::text(double x, double y, const std::string& s, Rgb colour, bool bold) {
    print(x, y, {QString::fromStdString(s), {}, bold, {}, qcolor(colour).rgb()});
}

void PlotFrame::Canvas::title(double x, double y, const std::string& shown,
                              const std::string& whole, Rgb colour) {
    print(x, y, {QString::fromStdString(shown), {}, true, QString::fromStdString(whole),
                 qcolor(colour).rgb()});
}

double PlotFrame::Canvas::textWidth(const std::string& s, bool bold) const {
    return QFontMetricsF(w_.textFont(bold)).horizontalAdvance(QString::fromStdString(s)) * tpp_;
}

double PlotFrame::Canvas::textHeight(const std::string&, bool bold) const {
    return QFontMetricsF(w_.textFont(bold)).height() * tpp_;
}

double PlotFrame::Canvas::outerWidth() const {
    return w_.frameWindow()->frameGeometry().width() * tpp_;
}

double PlotFrame::Canvas::outerHeight() const {
    return w_.frameWindow()->frameGeometry().height() * tpp_;
}

TextRoom PlotFrame::Canvas::textRoom() const {
    TextRoom room{w_.width() * tpp_, w_.height() * tpp_, {}};
    // Every button the window has: one that is hidden now may show after
    // the next curve.
    for (const QPushButton* b : w_.buttons_)
        if (b) {
            const QRect g = b->geometry();
            room.covered.push_back({g.x() * tpp_, g.y() * tpp_, g.width() * tpp_, g.height() * tpp_});
        }
    return room;
}

QFont PlotFrame::textFont(bool bold) const {
    QFont f = font();
    f.setBold(bold);
    return f;
}

void PlotFrame::draw(const Stroke& stroke) {
    QPainter p(&image_);
    paintStroke(p, stroke);
    if (strokesComplete_ && strokes_.size() < kMaxStrokes) {
        strokes_.push_back(stroke);
    } else if (strokesComplete_) {
        // From here on the prints take the image; the lines are let go.
        strokesComplete_ = false;
        std::vector<Stroke>().swap(strokes_);
    }
    update();
}

// A line as the screen shows it, smoothed; a text at the top left of its
// rectangle, in the window's font sized for the painter's device.
void PlotFrame::paintStroke(QPainter& p, const Stroke& s, bool onPage) const {
    if (s.text < 0) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(s.colour), s.width));
        p.drawLine(s.line);
        return;
    }
    paintText(p, texts_[static_cast<std::size_t>(s.text)], onPage);
}

// On a page a title line is whole: where it would reach past the right
// edge of the window it is made smaller to end a blank before it.
void PlotFrame::paintText(QPainter& p, const PrintedText& t, bool onPage) const {
    const bool whole = onPage && !t.whole.isEmpty();
    const QString& text = whole ? t.whole : t.text;
    const QFont f = textFont(t.bold);
    const QFontMetricsF fm(f);
    QPointF baseline(t.rect.left(), t.rect.top() + fm.ascent());
    const double advance = fm.horizontalAdvance(text);
    const double room = width() - t.rect.left() - fm.horizontalAdvance(QLatin1Char(' '));
    const bool smaller = whole && advance > room && room > 0;
    if (smaller) {
        p.save();
        p.translate(baseline);
        p.scale(room / advance, room / advance);
        baseline = QPointF();
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    // The glyphs stand on white a pixel round them (a glyph may reach past
    // the text's advance), within the height of the text's rectangle, so
    // that a line along it (the grid line a label sits on) stays whole.
    QRectF ground = fm.tightBoundingRect(text).translated(baseline).adjusted(-1, -1, 1, 1);
    const double top = baseline.y() - fm.ascent();
    ground.setTop(std::max(ground.top(), top));
    ground.setBottom(std::min(ground.bottom(), top + t.rect.height()));
    if (ground.height() > 0) p.fillRect(ground, Qt::white);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(fontFor(f, *this, *p.device()));
    p.setPen(QColor(t.colour));
    p.drawText(baseline, text);
    if (smaller) p.restore();
}

void PlotFrame::paintDrawing(QPainter& p) const {
    if (!strokesComplete_) {
        // Too many lines were drawn to keep them: the image, pixel for
        // pixel and without lossy compression, and over a title that the
        // window cut short the whole of it.
        p.setRenderHint(QPainter::LosslessImageRendering, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(0, 0, image_);
        for (const PrintedText& t : texts_)
            if (!t.whole.isEmpty() && t.whole != t.text) {
                p.fillRect(t.rect, Qt::white);
                paintText(p, t, true);
            }
        return;
    }
    p.fillRect(QRect(QPoint(), size()), Qt::white);
    for (const Stroke& s : strokes_) paintStroke(p, s, true);
}

PlotFrame::PlotFrame(const PlotWindowRow& row, CircuitModel& model, PlotShared& shared,
                     QWidget* parent)
    : QWidget(parent), row_(row), model_(model), shared_(shared) {
    setObjectName(QString::fromLatin1(windowName(row.id)));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setWindowTitle(QString::fromLatin1(row.captionAtLoad));
    image_ = QImage(QSize(1, 1), QImage::Format_RGB32);
    image_.fill(Qt::white);

    cursorLine_ = new QFrame(this);
    cursorLine_->setObjectName(QStringLiteral("Line1"));
    cursorLine_->setFrameShape(QFrame::NoFrame);
    cursorLine_->setAutoFillBackground(true);
    QPalette pal = cursorLine_->palette();
    pal.setColor(QPalette::Window, Qt::red);
    cursorLine_->setPalette(pal);
    cursorLine_->setAttribute(Qt::WA_TransparentForMouseEvents);
    cursorLine_->hide();

    // The buttons are sized in twips for a small dialog font; keep their
    // captions inside them.
    QFont small = font();
    small.setPointSizeF(7.5);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const PlotButton& b = row.buttons[i];
        if (!b.caption) continue;
        auto* button = new QPushButton(buttonText(b), this);
        button->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        if (*b.tooltip) button->setToolTip(QString::fromLatin1(b.tooltip));
        button->setFont(small);
        // The pointer can leave the plot area straight onto a button, which
        // takes the moves from there on.
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, action = b.action] {
            buttonClicked(action);
        });
        buttons_[i] = button;
    }
}

QPushButton* PlotFrame::command(int index) const {
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

QWidget* PlotFrame::cursorBar() const { return cursorLine_; }

QWidget* PlotFrame::frameWindow() const {
    QWidget* p = parentWidget();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
    return const_cast<PlotFrame*>(this);
}

double PlotFrame::twipsPerPixel() const { return filter::twipsPerPixel(this); }

std::string PlotFrame::caption() const { return windowTitle().toStdString(); }

void PlotFrame::clearImage() {
    image_.fill(Qt::white);
    texts_.clear();
    strokes_.clear();
    strokesComplete_ = true;
    update();
}

void PlotFrame::placeButtons() {
    const int w = width(), h = height();
    // The corner button first: the others are placed against it.
    QRect corner;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] && row_.buttons[i].place == ButtonPlace::Corner) {
            const PlotButton& b = row_.buttons[i];
            const int bw = twipsToPixels(b.widthTwips, this), bh = twipsToPixels(b.heightTwips, this);
            corner = QRect(w - bw, h - bh, bw, bh);
            buttons_[i]->setGeometry(corner);
        }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i]) continue;
        const PlotButton& b = row_.buttons[i];
        const int bw = twipsToPixels(b.widthTwips, this), bh = twipsToPixels(b.heightTwips, this);
        if (b.place == ButtonPlace::AboveCorner)
            buttons_[i]->setGeometry(w - bw, h - bh - corner.height(), bw, bh);
        else if (b.place == ButtonPlace::LeftOfCorner)
            buttons_[i]->setGeometry(corner.left() - bw, h - bh, bw, bh);
    }
}

void PlotFrame::showRaiseAndClear() {
    QWidget* frame = frameWindow();
    if (!open_) {
        // Load: half the screen high, two thirds wide, one cascade step on.
        open_ = true;
        loading_ = true;
        setWindowTitle(QString::fromLatin1(row_.captionAtLoad));
        const QRect screen = QGuiApplication::primaryScreen()
                                 ? QGuiApplication::primaryScreen()->availableGeometry()
                                 : QRect(0, 0, 1280, 1024);
        frame->resize(screen.width() * 2 / 3, screen.height() / 2);
        int left = twipsToPixels(shared_.nextWindowLeft, this);
        int top = twipsToPixels(shared_.nextWindowTop, this);
        // A window that would reach past the workspace's right or bottom
        // edge starts the cascade again at the top left, so its buttons
        // stay in view.
        const QWidget* workspace = frame != this ? frame->parentWidget() : nullptr;
        if (workspace && (left + frame->width() > workspace->width() ||
                          top + frame->height() > workspace->height())) {
            left = top = 0;
            shared_.nextWindowLeft = 0;
            shared_.nextWindowTop = 0;
        }
        shared_.nextWindowLeft += 300;
        shared_.nextWindowTop += 300;
        frame->move(left, top);
        // Maximised as the workspace is, or as the window was when it
        // closed, it fills the workspace and draws at that size.
        showFrame(std::exchange(closedMaximised_, false));
        show();
        image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        for (QPushButton* b : buttons_)
            if (b) b->show();
        placeButtons();
        loading_ = false;
    }
    showFrame(false);
    frame->raise();
    clearImage();
}

void PlotFrame::showFrame(bool maximised) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frameWindow()))
        showChildWindow(sub, maximised);
    else
        show();
}

void PlotFrame::setCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void PlotFrame::unload() {
    if (!open_) return;
    open_ = false;
    cursorLine_->hide();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frameWindow()))
        closedMaximised_ = closeChildWindow(sub);
    else
        hide();
    if (onUnload) onUnload();
}

void PlotFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, image_);
}

void PlotFrame::resizeEvent(QResizeEvent*) {
    image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    clearImage();
    if (loading_ || !open_) return;
    resizeRedraw();
}

void PlotFrame::mouseMoveEvent(QMouseEvent* e) {
    const double tpp = twipsPerPixel();
    const double X = e->position().x() * tpp, Y = e->position().y() * tpp;
    const PlotFields& f = fields_;
    if (f.horzcent < X && X < f.horzcent + f.horzsize && f.vertcent < Y &&
        Y < f.vertcent + f.vertsize) {
        cursorLine_->setGeometry(static_cast<int>(e->position().x()),
                                 static_cast<int>(f.vertcent / tpp), 1,
                                 static_cast<int>(f.vertsize / tpp));
        cursorLine_->show();
    } else {
        pointerOutside();
    }
}

void PlotFrame::pointerOutside() {
    cursorLine_->hide();
    setWindowTitle(QString::fromLatin1(row_.title));
}

// A fast move can leave the window, or reach a button, without a move
// outside the plot area.
void PlotFrame::leaveEvent(QEvent*) { pointerOutside(); }

bool PlotFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter && watched->parent() == this) pointerOutside();
    return QWidget::eventFilter(watched, event);
}

void PlotFrame::closeEvent(QCloseEvent* e) {
    // The window lives on hidden; its fields survive for the next load.
    unload();
    e->ignore();
}

}  // namespace filter
