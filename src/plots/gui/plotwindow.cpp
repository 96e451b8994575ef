#include "plots/gui/plotwindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "model/designtag.h"
#include "model/valuetext.h"
#include "plots/plotdefaults.h"
#include "ui/gui/twips.h"

namespace filter {

namespace {

QColor qcolor(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

// Draws into the window's backing image; positions arrive in twips.
class PlotWindow::Canvas : public PlotCanvas {
public:
    explicit Canvas(PlotWindow& w) : w_(w), tpp_(w.twipsPerPixel()) {}

    void clear() override { w_.image_.fill(Qt::white); w_.update(); }
    void line(double x1, double y1, double x2, double y2, int width, Rgb colour) override {
        QPainter p(&w_.image_);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(qcolor(colour), width));
        p.drawLine(QPointF(x1 / tpp_, y1 / tpp_), QPointF(x2 / tpp_, y2 / tpp_));
        w_.update();
    }
    void text(double x, double y, const std::string& s, Rgb colour, bool bold) override {
        QPainter p(&w_.image_);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(font(bold));
        p.setPen(qcolor(colour));
        const QFontMetricsF fm(font(bold));
        p.drawText(QPointF(x / tpp_, y / tpp_ + fm.ascent()), QString::fromStdString(s));
        w_.update();
    }
    double textWidth(const std::string& s, bool bold) const override {
        return QFontMetricsF(font(bold)).horizontalAdvance(QString::fromStdString(s)) * tpp_;
    }
    double textHeight(const std::string&, bool bold) const override {
        return QFontMetricsF(font(bold)).height() * tpp_;
    }
    double outerWidth() const override { return w_.frameWindow()->frameGeometry().width() * tpp_; }
    double outerHeight() const override {
        return w_.frameWindow()->frameGeometry().height() * tpp_;
    }
    double twipsPerPixel() const override { return tpp_; }

private:
    QFont font(bool bold) const {
        QFont f = w_.font();
        f.setBold(bold);
        return f;
    }
    PlotWindow& w_;
    double tpp_;
};

PlotWindow::PlotWindow(GainKind kind, CircuitModel& model, PlotShared& shared,
                       PlotDefaults& remembered, QWidget* parent)
    : QWidget(parent),
      kind_(kind),
      model_(model),
      shared_(shared),
      remembered_(remembered),
      title_(gainWindowTitle(kind)) {
    setObjectName(QStringLiteral("plotwindow"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setWindowTitle(QString::fromLatin1(gainCaptionAtLoad(kind)));
    image_ = QImage(QSize(1, 1), QImage::Format_RGB32);
    image_.fill(Qt::white);

    cursorLine_ = new QFrame(this);
    cursorLine_->setFrameShape(QFrame::NoFrame);
    cursorLine_->setAutoFillBackground(true);
    QPalette pal = cursorLine_->palette();
    pal.setColor(QPalette::Window, Qt::red);
    cursorLine_->setPalette(pal);
    cursorLine_->setAttribute(Qt::WA_TransparentForMouseEvents);
    cursorLine_->hide();

    setButton_ = new QPushButton(tr("Set as defaults"), this);
    setButton_->setObjectName(QStringLiteral("Command1"));
    setButton_->setToolTip(tr("Use these values for future plots"));
    restoreButton_ = new QPushButton(tr("Restore defaults"), this);
    restoreButton_->setObjectName(QStringLiteral("Command2"));
    const bool systemValues = kind == GainKind::PowerEffective ||
                              kind == GainKind::CurrentEffective ||
                              kind == GainKind::CurrentInsertion;
    restoreButton_->setToolTip(systemValues ? tr("Replot using the system values")
                                            : tr("Replot using system defaults"));
    connect(setButton_, &QPushButton::clicked, this, [this] { setAsDefaults(); });
    connect(restoreButton_, &QPushButton::clicked, this, [this] { restoreDefaults(); });
    if (kind == GainKind::PowerEffective || kind == GainKind::PowerInsertion) {
        // "Add Return Loss Plot" on two lines: the button is tall and narrow.
        returnLossButton_ = new QPushButton(tr("Add Return\nLoss Plot"), this);
        returnLossButton_->setObjectName(QStringLiteral("Command3"));
        connect(returnLossButton_, &QPushButton::clicked, this, [this] { addReturnLoss(0); });
    }
    // The buttons are sized in twips for a small dialog font; keep their
    // captions inside them.
    QFont small = font();
    small.setPointSizeF(7.5);
    for (QPushButton* b : {setButton_, restoreButton_, returnLossButton_})
        if (b) b->setFont(small);
}

void PlotWindow::setEvaluators(TransferFn transfer, InputFn input) {
    transfer_ = std::move(transfer);
    input_ = std::move(input);
}

QWidget* PlotWindow::frameWindow() const {
    QWidget* p = parentWidget();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
    return const_cast<PlotWindow*>(this);
}

double PlotWindow::twipsPerPixel() const { return filter::twipsPerPixel(this); }

void PlotWindow::placeButtons() {
    const int w = width(), h = height();
    const QSize small(twipsToPixels(1332, this), twipsToPixels(375, this));
    setButton_->setGeometry(w - small.width(), h - small.height(), small.width(), small.height());
    restoreButton_->setGeometry(w - small.width(), h - 2 * small.height(), small.width(),
                                small.height());
    if (returnLossButton_) {
        const QSize big(twipsToPixels(975, this), twipsToPixels(735, this));
        returnLossButton_->setGeometry(w - small.width() - big.width(), h - big.height(),
                                       big.width(), big.height());
    }
}

void PlotWindow::showRaiseAndClear() {
    QWidget* frame = frameWindow();
    if (!open_) {
        // Load: half the screen high, two thirds wide, one cascade step on.
        open_ = true;
        loading_ = true;
        setWindowTitle(QString::fromLatin1(gainCaptionAtLoad(kind_)));
        const QRect screen = QGuiApplication::primaryScreen()
                                 ? QGuiApplication::primaryScreen()->availableGeometry()
                                 : QRect(0, 0, 1280, 1024);
        frame->resize(screen.width() * 2 / 3, screen.height() / 2);
        const int left = twipsToPixels(static_cast<int>(shared_.nextWindowLeft), this);
        const int top = twipsToPixels(static_cast<int>(shared_.nextWindowTop), this);
        shared_.nextWindowLeft += 300;
        shared_.nextWindowTop += 300;
        frame->move(left, top);
        frame->show();
        show();
        image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        placeButtons();
        loading_ = false;
    }
    frame->show();
    frame->raise();
    image_.fill(Qt::white);
    update();
}

void PlotWindow::setCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void PlotWindow::drawAxes() {
    Canvas c(*this);
    drawFrequencyAxis(fields_, c, shared_, setHelpLine);
    drawDbAxis(fields_, c, shared_, model_);
}

double PlotWindow::gainAt(const TransferSample& s) const {
    return gainDb(kind_, s.transfer, s.sourceR, s.loadR);
}

double PlotWindow::trackedTop() const {
    const bool shared = kind_ == GainKind::PowerEffective || kind_ == GainKind::CurrentInsertion;
    return shared ? shared_.peakGain : fields_.maxdb2;
}

void PlotWindow::raiseTrackedTop(double g) {
    const bool shared = kind_ == GainKind::PowerEffective || kind_ == GainKind::CurrentInsertion;
    double& top = shared ? shared_.peakGain : fields_.maxdb2;
    if (g > top) top = std::floor(g) + 1;
}

bool PlotWindow::plot(int slot) {
    if (!transfer_) return true;
    if (kind_ == GainKind::PowerEffective) model_.currentFilter = slot;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Canvas c(*this);
    const bool done = plotCurve(
        fields_, c, shared_, slotColour(slot), CurveStart::BottomLeft, BelowEdge::MovePen,
        [&](double omega, double& value) {
            TransferSample s;
            if (!transfer_(slot, omega, s)) return false;
            value = gainAt(s);
            raiseTrackedTop(value);
            return true;
        },
        [&](double g) { return (g - fields_.db2) * fields_.ya; });
    QGuiApplication::restoreOverrideCursor();
    if (!done) {
        model_.analysisAborted = false;
        unload();
    }
    return done;
}

bool PlotWindow::addReturnLoss(int slot) {
    if (!input_) return true;
    const double r0 = model_.spec[0].inputImpedance.toDouble();
    Canvas c(*this);
    const bool done = plotCurve(
        fields_, c, shared_, kRed, CurveStart::TopLeft, BelowEdge::KeepPen,
        [&](double omega, double& value) {
            double r = 0, x = 0;
            if (!input_(slot, omega, r, x)) return false;
            // Where Z equals R0 exactly the return loss is unbounded: the
            // point counts as lying below the bottom edge.
            value = (r == r0 && x == 0) ? -1e300 : returnLossDb(r, x, r0);
            return true;
        },
        [&](double v) { return std::min((v - fields_.db2) * fields_.ya, 1e9); });
    if (!done) {
        model_.analysisAborted = false;
        unload();
    }
    return done;
}

void PlotWindow::redraw() {
    image_.fill(Qt::white);
    drawAxes();
    for (int slot = 0; slot <= model_.lastFilterIndex; ++slot)
        if (!plot(slot)) return;
    update();
}

void PlotWindow::setAsDefaults() {
    remembered_.defaultFreq1 = fields_.f1;
    remembered_.defaultFreq2 = fields_.f2;
    remembered_.defaultDb2 = fields_.db1;
}

void PlotWindow::restoreDefaults() {
    restorePlotDefaults(fields_, model_);
    placeButtons();
    redraw();
}

void PlotWindow::unload() {
    if (!open_) return;
    open_ = false;
    cursorLine_->hide();
    frameWindow()->hide();
    if (onUnload) onUnload();
}

void PlotWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, image_);
}

void PlotWindow::resizeEvent(QResizeEvent*) {
    image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(Qt::white);
    if (loading_ || !open_) return;
    placeButtons();
    redraw();
}

void PlotWindow::mouseMoveEvent(QMouseEvent* e) {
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
        cursorLine_->hide();
        setWindowTitle(QString::fromStdString(title_));
    }
}

void PlotWindow::mousePressEvent(QMouseEvent* e) {
    if (!transfer_ || fields_.f1 <= 0 || fields_.f2 <= 0 || fields_.horzsize <= 0) return;
    const double X = e->position().x() * twipsPerPixel();
    const double f = cursorFrequency(fields_, X);
    const double omega = kTwoPi * f;
    TransferSample s;
    const bool ok = transfer_(0, omega, s);
    // An abort answered during a readout must not close the next sweep's window.
    model_.analysisAborted = false;
    if (!ok) return;
    const double g = gainAt(s);
    const double hz = omega / 2 / kPi;
    setWindowTitle(QString::fromStdString(readoutText(g, " db @ ", hz, model_.options.nanoUnits)));
    const int cur = model_.currentFilter;
    const bool bandReject = cur >= 0 && cur < kSlotCount &&
                            designTagOf(model_.spec[cur]).kind == DesignKind::BandReject;
    if (e->button() == Qt::LeftButton) {
        fields_.markedFrequency = hz;
        if (!bandReject) fields_.db1 = g;
        return;
    }
    if (fields_.markedFrequency <= 0) return;
    fields_.freq1 = fields_.markedFrequency;
    fields_.freq2 = hz;
    // Two clicks at one spot would leave no span: widen it a little.
    if (fields_.freq1 == fields_.freq2) {
        fields_.freq1 /= 1.01;
        fields_.freq2 *= 1.01;
    }
    if (!bandReject) {
        if (g < fields_.db1) fields_.db1 = g;
        fields_.db2 = trackedTop();
        if (std::floor(fields_.db1) >= fields_.db2) fields_.db1 = fields_.db2 - 10;
    }
    if (kind_ == GainKind::PowerEffective) placeButtons();
    redraw();
}

void PlotWindow::closeEvent(QCloseEvent* e) {
    // The window lives on hidden; its fields survive for the next load.
    unload();
    e->ignore();
}

}  // namespace filter
