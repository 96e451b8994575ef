/*
 * A modal, fixed-size dialog for choosing the crystal set. It shows a drawn test setup (an L/C
 * meter across the crystal's equivalent circuit, an oscillator test set and the voltmeter's
 * response curve) beside three groups of buttons: measured parameter sets, built-in crystals and
 * stored user sets. Each button runs its chooser on the model and then closes the dialog as
 * accepted through chosen(). Only the measured-set buttons record a cancelled entry, which
 * showModal returns. QtCrystalDialog builds the CrystalParms only when first needed, shows or
 * hides the user-set group for each run, and deletes it after a close-box close so that the next
 * run builds a new one.
 */
#include "crystals/gui/crystalparms.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <complex>

#include "ui/gui/twips.h"
#include "crystals/crystalset.h"

namespace filter {

namespace {

// The dialog and its controls, in twips: left, top, width, height.
constexpr double kWidth = 8460, kHeight = 5310;
// Background of the instruction label Label1.
const QColor kLightGreen(192, 255, 192);

// Geometry is given in twips and converted per widget, so each widget's own screen resolution
// decides the pixel size.
void place(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(twipsToPixels(left, w), twipsToPixels(top, w), twipsToPixels(width, w),
                   twipsToPixels(height, w));
}

// Makes the control's type smaller where the screen font needs more room
// than the control has (the captions were laid out for a narrow 8-point
// type).
void fitText(QWidget* w, const QString& text, int flags, int margin) {
    // Steps the point size down by 0.5 until the wrapped text fits; if nothing fits, the font is
    // left at the smallest size tried, no lower than 5.
    QFont f = w->font();
    // The room is inset by the full margin horizontally and by half of it vertically; for a margin
    // of 4 that is 4 px at each side and 2 px at top and bottom.
    const QRect room = w->rect().adjusted(margin, margin / 2, -margin, -margin / 2);
    for (double size = f.pointSizeF(); size >= 5; size -= 0.5) {
        f.setPointSizeF(size);
        // The very tall measuring box lets the text wrap only by width; the height test below then
        // decides whether the wrapped text fits.
        const QRect need = QFontMetrics(f).boundingRect(QRect(room.topLeft(), QSize(room.width(), 100000)),
                                                        flags, text);
        if (need.width() <= room.width() && need.height() <= room.height()) break;
    }
    w->setFont(f);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Without autoDefault, a focused button does not become the dialog's default, so Enter does
    // not pick a crystal set by accident.
    b->setAutoDefault(false);
    return b;
}

// White-backed widget that paints the whole test-setup drawing scaled to its own rectangle.
class SetupPicture : public QWidget {
public:
    explicit SetupPicture(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Picture"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawCrystalSetup(p, QRectF(rect()));
    }
};

// --- the drawing, in a frame of 624 by 420 units ---

void resistorH(QPainter& p, double x0, double x1, double y) {
    // Zigzag of six teeth placed at the midpoints of six equal segments, alternating 5 units below
    // and above the wire; for 200..240 the first tooth sits at about 203.3.
    const double w = x1 - x0;
    QPainterPath path(QPointF(x0, y));
    for (int i = 0; i < 6; ++i) path.lineTo(x0 + w * (i + 0.5) / 6, y + (i % 2 ? 5 : -5));
    path.lineTo(x1, y);
    p.drawPath(path);
}

void resistorV(QPainter& p, double x, double y0, double y1) {
    const double h = y1 - y0;
    QPainterPath path(QPointF(x, y0));
    for (int i = 0; i < 6; ++i) path.lineTo(x + (i % 2 ? 5 : -5), y0 + h * (i + 0.5) / 6);
    path.lineTo(x, y1);
    p.drawPath(path);
}

void coilH(QPainter& p, double x0, double x1, double y) {
    // Four touching half-circle arcs of diameter turn. drawArc angles are in sixteenths of a
    // degree, so 0 to 180*16 draws the upper half.
    const double turn = (x1 - x0) / 4;
    for (int i = 0; i < 4; ++i)
        p.drawArc(QRectF(x0 + i * turn, y - turn / 2, turn, turn), 0, 180 * 16);
}

void capacitorH(QPainter& p, double x0, double x1, double y) {
    // Two plates 6 units apart and 18 tall, with the leads stopping at the plates.
    const double mid = (x0 + x1) / 2;
    p.drawLine(QPointF(x0, y), QPointF(mid - 3, y));
    p.drawLine(QPointF(mid + 3, y), QPointF(x1, y));
    p.drawLine(QPointF(mid - 3, y - 9), QPointF(mid - 3, y + 9));
    p.drawLine(QPointF(mid + 3, y - 9), QPointF(mid + 3, y + 9));
}

void crystalH(QPainter& p, double x0, double x1, double y) {
    // Electrodes 16 units apart, with the quartz drawn as a 10 by 26 box between them.
    const double mid = (x0 + x1) / 2;
    p.drawLine(QPointF(x0, y), QPointF(mid - 8, y));
    p.drawLine(QPointF(mid + 8, y), QPointF(x1, y));
    p.drawLine(QPointF(mid - 8, y - 11), QPointF(mid - 8, y + 11));
    p.drawLine(QPointF(mid + 8, y - 11), QPointF(mid + 8, y + 11));
    p.drawRect(QRectF(mid - 5, y - 13, 10, 26));
}

void textLeft(QPainter& p, double x, double y, const QString& s) {
    p.drawText(QRectF(x, y - 10, 160, 20), Qt::AlignLeft | Qt::AlignVCenter, s);
}

void ground(QPainter& p, double x, double y) {
    p.drawLine(QPointF(x - 9, y), QPointF(x + 9, y));
    p.drawLine(QPointF(x - 6, y + 4), QPointF(x + 6, y + 4));
    p.drawLine(QPointF(x - 3, y + 8), QPointF(x + 3, y + 8));
}

void text(QPainter& p, double x, double y, const QString& s) {
    p.drawText(QRectF(x - 150, y - 10, 300, 20), Qt::AlignCenter, s);
}

void instrument(QPainter& p, const QRectF& r, const QString& caption) {
    // The grey brush is restored after the box so that later paths, such as the response curve,
    // are not filled.
    p.save();
    p.setBrush(QColor(235, 235, 235));
    p.drawRoundedRect(r, 4, 4);
    p.restore();
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, caption);
}

// The measured response of the test set: the load voltage of a crystal
// between two small resistors, in dB, with the peak at the series and the
// notch at the parallel resonance.  A crystal of low Q and large Cs/Cp, so
// that both show on one linear frequency axis.
double setupResponseDb(double f) {
    using C = std::complex<double>;
    // Normalized units with Ls = Cs = 1, so the frequency equals the angular frequency and series
    // resonance falls at 1.
    const double w = f;  // series resonance at 1
    // This Cp places the parallel resonance at 1.25: Fp = Fs*sqrt(1 + Cs/Cp) = sqrt(1 + 0.5625) =
    // 1.25.
    const double rs = 0.04, ls = 1, cs = 1, cp = cs / (1.25 * 1.25 - 1);
    const double r1 = 0.02, r2 = 0.02;
    const C zs(rs, w * ls - 1 / (w * cs));
    const C zp(0, -1 / (w * cp));
    const C zx = zs * zp / (zs + zp);
    // Voltage divider of the crystal against r1 and r2. Near Fs, zx is about 0.04, giving h of
    // about 0.02/0.08 = 0.25, roughly -12 dB.
    const double h = std::abs(r2 / (r1 + r2 + zx));
    // The 1e-4 floor keeps the logarithm finite at the notch, where h approaches 0; it limits the
    // result to -80 dB.
    return 20 * std::log10(std::max(h, 1e-4));
}

void drawResponse(QPainter& p, const QRectF& area) {
    const double f0 = 0.7, f1 = 1.45, dbLow = -46;
    const int steps = 300;
    // First pass: finds the highest sampled level and its frequency on a grid of 301 points, which
    // sets the top of the scale.
    double peak = dbLow, fPeak = 1.0;
    for (int i = 0; i <= steps; ++i) {
        const double f = f0 + (f1 - f0) * i / steps;
        if (setupResponseDb(f) > peak) {
            peak = setupResponseDb(f);
            fPeak = f;
        }
    }
    auto x = [&](double f) { return area.left() + (f - f0) / (f1 - f0) * area.width(); };
    auto y = [&](double db) {
        // The scale runs from dbLow up to the peak. Values below -46 dB are clamped onto the axis,
        // so the deep notch does not run off the plot.
        const double clamped = std::clamp(db, dbLow, peak);
        return area.bottom() - (clamped - dbLow) / (peak - dbLow) * area.height();
    };
    // Axes.
    p.drawLine(area.bottomLeft() + QPointF(-4, 0), area.bottomRight());
    p.drawLine(area.bottomLeft() + QPointF(0, 4), area.topLeft() + QPointF(0, -8));
    QPainterPath curve;
    for (int i = 0; i <= steps; ++i) {
        const double f = f0 + (f1 - f0) * i / steps;
        const QPointF pt(x(f), y(setupResponseDb(f)));
        if (i == 0)
            curve.moveTo(pt);
        else
            curve.lineTo(pt);
    }
    p.save();
    p.setPen(QPen(QColor(0, 0, 160), 1.6));
    p.drawPath(curve);
    p.restore();
    // The 3 dB points either side of the peak, by bisection.
    auto crossing = [&](double lo, double hi) {
        const bool riseAtLo = setupResponseDb(lo) < peak - 3;
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            if ((setupResponseDb(mid) < peak - 3) == riseAtLo)
                lo = mid;
            else
                hi = mid;
        }
        return (lo + hi) / 2;
    };
    // The search windows span 0.2 either side of the peak and are assumed to contain exactly one 3
    // dB crossing each.
    const double fa = crossing(fPeak - 0.2, fPeak), fb = crossing(fPeak, fPeak + 0.2);
    const double y3 = y(peak - 3);
    p.save();
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawLine(QPointF(x(fPeak), y(peak)), QPointF(x(fPeak), area.bottom()));
    // The second dashed marker stands at 1.25, the model crystal's Fp.
    p.drawLine(QPointF(x(1.25), y(setupResponseDb(1.25))), QPointF(x(1.25), area.bottom()));
    p.restore();
    p.drawLine(QPointF(x(fa) - 14, y3), QPointF(x(fa), y3));
    p.drawLine(QPointF(x(fb), y3), QPointF(x(fb) + 14, y3));
    for (double xe : {x(fa), x(fb)}) {
        // Arrowheads point away from the peak, left at fa and right at fb.
        p.drawLine(QPointF(xe, y3), QPointF(xe + (xe < x(fPeak) ? -4 : 4), y3 - 3));
        p.drawLine(QPointF(xe, y3), QPointF(xe + (xe < x(fPeak) ? -4 : 4), y3 + 3));
    }
    textLeft(p, x(fb) + 17, y3, QStringLiteral("3 dB bw"));
    text(p, x(fPeak), area.bottom() + 10, QStringLiteral("Fs"));
    text(p, x(1.25), area.bottom() + 10, QStringLiteral("Fp"));
    text(p, area.center().x(), area.bottom() + 24, QStringLiteral("frequency"));
    p.save();
    // Rotated by -90 degrees so the y-axis caption reads upward beside the axis.
    p.translate(area.left() - 12, area.center().y());
    p.rotate(-90);
    text(p, 0, 0, QStringLiteral("amplitude"));
    p.restore();
}

}  // namespace

// Maps the 624 by 420 unit frame onto box. The picture widget is 6240 by 4200 twips, the same
// proportion, so the scale is near uniform. The painter state is restored at the end.
void drawCrystalSetup(QPainter& p, const QRectF& box) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(box.topLeft());
    p.scale(box.width() / 624.0, box.height() / 420.0);
    QFont f = p.font();
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(QPen(Qt::black, 1.2));

    // 1. Cp: an L/C meter across the crystal's equivalent circuit.
    text(p, 200, 14, QStringLiteral("1. Measure Cp"));
    instrument(p, QRectF(20, 40, 110, 60), QStringLiteral("L/C meter"));
    // ya is the row of the series branch Rs-Ls-Cs, yb the row of Cp; xa and xb are the two nodes
    // where both branches join.
    const double ya = 70, yb = 118, xa = 185, xb = 355;
    p.drawLine(QPointF(130, 55), QPointF(xa, 55));
    p.drawLine(QPointF(xa, 55), QPointF(xa, yb));
    p.drawLine(QPointF(130, 85), QPointF(150, 85));
    p.drawLine(QPointF(150, 85), QPointF(150, 140));
    p.drawLine(QPointF(150, 140), QPointF(375, 140));
    p.drawLine(QPointF(375, 140), QPointF(375, ya));
    p.drawLine(QPointF(375, ya), QPointF(xb, ya));
    p.drawLine(QPointF(xa, ya), QPointF(200, ya));
    resistorH(p, 200, 240, ya);
    p.drawLine(QPointF(240, ya), QPointF(250, ya));
    coilH(p, 250, 295, ya);
    p.drawLine(QPointF(295, ya), QPointF(310, ya));
    capacitorH(p, 310, 340, ya);
    p.drawLine(QPointF(340, ya), QPointF(xb, ya));
    p.drawLine(QPointF(xb, ya), QPointF(xb, yb));
    capacitorH(p, xa, xb, yb);
    text(p, 220, ya - 18, QStringLiteral("Rs"));
    text(p, 272, ya - 22, QStringLiteral("Ls"));
    text(p, 325, ya - 18, QStringLiteral("Cs"));
    text(p, 270, yb - 18, QStringLiteral("Cp"));
    p.drawEllipse(QPointF(xa, ya), 1.8, 1.8);
    p.drawEllipse(QPointF(xb, ya), 1.8, 1.8);

    // 2. Fs, Fp and the bandwidth: the oscillator test set.
    text(p, 200, 175, QStringLiteral("2. Measure Fs, Fp and bw"));
    // yl is the signal line through R1 and the crystal; yg is where the lower ends of R2 and the
    // voltmeter meet the ground return drawn at 345.
    const double yl = 235, yg = 335;
    instrument(p, QRectF(20, 205, 100, 60), QStringLiteral("RF oscillator"));
    instrument(p, QRectF(20, 290, 100, 45), QStringLiteral("frequency counter"));
    p.drawLine(QPointF(70, 265), QPointF(70, 290));
    p.drawLine(QPointF(120, yl), QPointF(140, yl));
    resistorH(p, 140, 185, yl);
    text(p, 162, yl - 18, QStringLiteral("R1"));
    p.drawLine(QPointF(185, yl), QPointF(205, yl));
    crystalH(p, 205, 270, yl);
    text(p, 237, yl - 24, QStringLiteral("crystal"));
    p.drawLine(QPointF(270, yl), QPointF(390, yl));
    p.drawEllipse(QPointF(300, yl), 1.8, 1.8);
    p.drawLine(QPointF(300, yl), QPointF(300, 262));
    resistorV(p, 300, 262, 305);
    textLeft(p, 312, 283, QStringLiteral("R2"));
    p.drawLine(QPointF(300, 305), QPointF(300, yg));
    instrument(p, QRectF(350, 255, 70, 45), QStringLiteral("RF voltmeter"));
    p.drawLine(QPointF(390, yl), QPointF(390, 255));
    p.drawLine(QPointF(390, 300), QPointF(390, yg));
    p.drawLine(QPointF(70, 335), QPointF(70, 345));
    p.drawLine(QPointF(70, 345), QPointF(390, 345));
    p.drawLine(QPointF(300, yg), QPointF(300, 345));
    p.drawLine(QPointF(390, yg), QPointF(390, 345));
    ground(p, 230, 345);

    // 3. What the voltmeter reads across the band.
    text(p, 530, 14, QStringLiteral("3. RF voltmeter reading"));
    drawResponse(p, QRectF(460, 45, 150, 320));
    p.restore();
}

// The window flags give a title bar and a close box only. The layout in twips puts the picture at
// left, the instructions and measured-set buttons at right, the built-in group below them and the
// stored user sets along the bottom.
CrystalParms::CrystalParms(CircuitModel& model, PromptSeam& prompt, MessageBoxSeam& box,
                           const SettingsSeam& settings, CrystalSetFolders folders, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(model), prompt_(prompt), box_(box), folders_(std::move(folders)) {
    setObjectName(QStringLiteral("crystalparms"));
    setWindowTitle(QStringLiteral("Crystal Parameter Choices"));
    setModal(true);
    // The dialog is fixed in size, so fitText further down is what adapts the captions to the
    // screen font.
    setFixedSize(twipsToPixels(kWidth, this), twipsToPixels(kHeight, this));
    QFont small = font();  // the dialog's text is in 8-point type
    small.setPointSizeF(8);
    setFont(small);

    picture_ = new SetupPicture(this);
    place(picture_, 0, 0, 6240, 4200);

    label1_ = new QLabel(QStringLiteral("Click on which set of parameters is known from measurements "
                                        "taken in a test setup similar to that shown ."),
                         this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setAutoFillBackground(true);
    QPalette green = label1_->palette();
    green.setColor(QPalette::Window, kLightGreen);
    label1_->setPalette(green);
    place(label1_, 6240, 0, 2175, 855);
    fitText(label1_, label1_->text(), Qt::AlignCenter | Qt::TextWordWrap, 2);

    // Measured-set buttons are stacked 360 twips apart from 960 down. The value
    // crystalchoice_Click returns becomes the result of showModal.
    for (int i = 0; i < kMeasuredSets; ++i) {
        QPushButton* b = button(this, QStringLiteral("crystalchoice(%1)").arg(i),
                                QString::fromLatin1(measuredSets()[static_cast<std::size_t>(i)].button));
        place(b, 6240, 960 + 360 * i, 2055, 375);
        fitText(b, b->text(), Qt::AlignCenter, 4);
        connect(b, &QPushButton::clicked, this, [this, i] {
            inputCancelled_ = crystalchoice_Click(i, model_, prompt_, box_);
            chosen();
        });
        choice_[static_cast<std::size_t>(i)] = b;
    }

    frame1_ = new QGroupBox(QStringLiteral("Use default values for"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    place(frame1_, 6240, 2880, 2055, 1335);
    // Positions of the built-in buttons in a 2 by 2 grid, in the group box's own coordinates.
    const double builtInPlace[kBuiltInCrystals][2] = {{120, 240}, {1080, 240}, {120, 720}, {1080, 720}};
    for (int k = 0; k < kBuiltInCrystals; ++k) {
        QPushButton* b = button(frame1_, QStringLiteral("Command%1").arg(k + 1),
                                QString::fromLatin1(builtInCrystals()[static_cast<std::size_t>(k)].caption));
        place(b, builtInPlace[k][0], builtInPlace[k][1], 855, 375);
        fitText(b, b->text(), Qt::AlignCenter, 4);
        connect(b, &QPushButton::clicked, this, [this, k] {
            chooseBuiltInCrystal(model_, k);
            chosen();
        });
        builtIn_[static_cast<std::size_t>(k)] = b;
    }

    ssFrame1_ = new QGroupBox(QStringLiteral("Use one of your set of stored crystal parameters"), this);
    ssFrame1_->setObjectName(QStringLiteral("SSFrame1"));
    place(ssFrame1_, 0, 4200, 8295, 1095);
    // User sets are numbered from 1. Their buttons are named from Command5 onward and stand 1320
    // twips apart; captions come from the settings at construction.
    for (int set = 1; set <= kUserCrystalSets; ++set) {
        QPushButton* b = button(ssFrame1_, QStringLiteral("Command%1").arg(set + 4),
                                QString::fromStdString(userSetCaption(settings, set)));
        place(b, 240 + 1320 * (set - 1), 240, 1215, 615);
        connect(b, &QPushButton::clicked, this, [this, set] {
            chooseUserSet(model_, set, folders_, box_);
            chosen();
        });
        user_[static_cast<std::size_t>(set - 1)] = b;
    }

    // Centred across the screen, in its upper part.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        // Centred horizontally, with the top one eighth of the spare height down from the screen's
        // top.
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 8);
    }
}

bool CrystalParms::showModal() {
    // Both flags are reset on every run, so an earlier outcome never carries over. A built-in or
    // user-set choice leaves inputCancelled_ false.
    inputCancelled_ = false;
    closedByBox_ = false;
    exec();
    return inputCancelled_;
}

void CrystalParms::setUserSetsVisible(bool visible) { ssFrame1_->setVisible(visible); }

void CrystalParms::setUserSetCaption(int set, const QString& caption) {
    // Set numbers outside 1..kUserCrystalSets are ignored.
    if (set >= 1 && set <= kUserCrystalSets) userSetButton(set)->setText(caption);
}

// Every choice ends the dialog as accepted. A measured-set choice stores its result in
// inputCancelled_ before this call.
void CrystalParms::chosen() { done(QDialog::Accepted); }

void CrystalParms::closeEvent(QCloseEvent* event) {
    // The close box keeps the crystal set as it is.
    closedByBox_ = true;
    // A close-box close is never reported as a cancelled entry; closedByBox_ tells run to discard
    // the dialog.
    inputCancelled_ = false;
    done(QDialog::Rejected);
    event->accept();
}

QtCrystalDialog::QtCrystalDialog(CircuitModel& model, PromptSeam& prompt, MessageBoxSeam& box,
                                 const SettingsSeam& settings, CrystalSetFolders folders,
                                 QWidget* parent)
    : model_(model), prompt_(prompt), box_(box), settings_(settings), folders_(std::move(folders)),
      parent_(parent) {}

QtCrystalDialog::~QtCrystalDialog() { unload(); }

CrystalParms& QtCrystalDialog::ensureDialog() {
    // Builds the dialog only when none exists; loads_ counts how many times it has been built.
    if (!dialog_) {
        dialog_ = new CrystalParms(model_, prompt_, box_, settings_, folders_, parent_);
        ++loads_;
    }
    return *dialog_;
}

bool QtCrystalDialog::run(bool userSets) {
    CrystalParms& d = ensureDialog();
    d.setUserSetsVisible(userSets);
    const bool cancelled = d.showModal();
    // After a close-box close the dialog is deleted, so the next run builds it anew. Otherwise it
    // is kept, with the user-set group shown again for later callers.
    if (d.closedByCloseBox())
        unload();
    else
        d.setUserSetsVisible(true);
    return cancelled;
}

bool QtCrystalDialog::show() { return run(true); }
bool QtCrystalDialog::showWithoutUserSets() { return run(false); }

void QtCrystalDialog::setUserSetCaption(int set, const std::string& caption) {
    // Only reaches a dialog that already exists; before the first run, captions are read from the
    // settings when the dialog is built.
    if (dialog_) dialog_->setUserSetCaption(set, QString::fromStdString(caption));
}

// Deletes the dialog; called after a close-box close and by the destructor.
void QtCrystalDialog::unload() { delete dialog_.data(); }

}  // namespace filter
