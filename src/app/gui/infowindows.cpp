/*
 * Builds the program's information windows: a message that must be scrolled to the bottom before
 * its button unlocks, a troubleshooting window that shows the folders and files the program
 * depends on, an About dialog that sizes itself to its text, a painted about window for the
 * calculator, and a help browser. Rich text is laid out once into a pixmap by renderText, and
 * ScrollingPicture shows such a pixmap through a fixed-height viewport by moving a label upward as
 * its vertical scroll bar moves. CommercialMessage and TroubleshootingWindow each embed a
 * ScrollingPicture; the message forwards its wheel and key events to it and watches the bar's
 * value to unlock its button. The program icon and the calculator picture are drawn with QPainter,
 * with every coordinate derived from the requested size.
 */
#include "app/gui/infowindows.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSysInfo>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "ui/gui/twips.h"

namespace filter {

// Shared by the About dialog's title line and caption and by the help window's title, so these
// always match.
QString productTitle() { return QStringLiteral("Korvane Filter Design"); }
QString productVersion() { return QStringLiteral("1.0"); }

namespace {

// Renders rich text into a picture `width` pixels wide, as tall as the text.
QPixmap renderText(const QString& html, int width, const QColor& background) {
    QTextDocument doc;
    doc.setDocumentMargin(12);
    doc.setDefaultFont(QApplication::font());
    doc.setHtml(html);
    // The width is set before the height is read, so the height comes from the wrapped text at
    // exactly this width.
    doc.setTextWidth(width);
    // The layout height is fractional and the cast truncates it, so one pixel is added to keep the
    // last row of text; for example, 812.4 becomes 813.
    const int height = static_cast<int>(doc.size().height()) + 1;
    QPixmap pm(width, height);
    // A new QPixmap's contents are undefined and the document paints only its text, so the
    // background is filled first.
    pm.fill(background);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    doc.drawContents(&p);
    return pm;
}

// Used only when CommercialMessage is given a null picture; renderText then turns it into the
// picture that gets scrolled.
QString messageText() {
    return QStringLiteral(
        "<h2 align='center' style='color:#000040'>Korvane Filter Design</h2>"
        "<p align='center'><i>Passive analog filters, from the specification to the parts "
        "list.</i></p>"
        "<p>This program is free.  It designs, analyses and reworks passive filters built "
        "from inductors, capacitors, resistors and quartz crystals, and it keeps the whole "
        "design in one small text file.</p>"
        "<h3 style='color:#000040'>What it designs</h3>"
        "<ul>"
        "<li>LC ladder filters: Butterworth, Chebyshev, elliptic (Cauer), Bessel, linear "
        "phase (.05 and .5 degree equiripple), Gaussian, Legendre and transitional Gaussian "
        "(to 6 dB and to 12 dB) responses, as low-pass, high-pass, band-pass and band-reject, "
        "in Pi, T, series/parallel and nodal configurations.</li>"
        "<li>Coupled-resonator band-pass filters.</li>"
        "<li>Crystal-ladder filters: classic, minimum-loss (Cohn) and Dishal lower- and "
        "upper-sideband designs, with your own measured crystal sets.</li>"
        "<li>Pi and T attenuator pads.</li>"
        "</ul>"
        "<h3 style='color:#000040'>What it analyses</h3>"
        "<ul>"
        "<li>Power, voltage and current gain (effective and insertion).</li>"
        "<li>Input and output impedance, return loss, phase and group delay.</li>"
        "<li>Impulse, unit-step, pulse and tone-pulse responses.</li>"
        "<li>Monte Carlo, worst-case and sensitivity analyses over the part "
        "tolerances.</li>"
        "</ul>"
        "<p>A second design can be opened beside the first: every plot then shows both, the "
        "first in black and the second in red.</p>"
        "<h3 style='color:#000040'>What it does to a circuit</h3>"
        "<ul>"
        "<li>Enter a filter from a book or magazine, element by element.</li>"
        "<li>Change values, round them to standard values, set the Q of the "
        "inductors.</li>"
        "<li>Norton transforms, dipole transforms, grouping, splitting, swapping, "
        "auto-transformer matching and amplitude equalisation.</li>"
        "<li>Scale the whole filter to a new impedance or frequency.</li>"
        "<li>Design the air-wound or toroid coils for every inductor.</li>"
        "</ul>"
        "<p>The last seven states of the design stay available for Undo.</p>"
        "<h3 style='color:#000040'>Getting started</h3>"
        "<p>Pick a response from the DESIGN menu and accept the default values: they make a "
        "sample design.  Then choose an analysis from the ANALYZE menu.  The yellow help line "
        "at the bottom of the window always says what to do next.</p>"
        "<p align='center'><b>Thank you for reading all the way to the bottom.</b></p>");
}

QString troubleText(const QString& programFolder) {
    // The QSettings objects are built only to ask for their file names in the user scope; nothing
    // is read or written here.
    const QString settingsFile =
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("filter"))
            .fileName();
    const QString counterFile =
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Notepad"))
            .fileName();
    // Converted to native separators, so the folder appears the way the platform writes paths, for
    // example with backslashes on Windows.
    const QString folder = QDir::toNativeSeparators(programFolder);
    // Each inserted path is HTML-escaped, so a folder name containing & or < shows literally and
    // does not break the markup.
    return QStringLiteral(
               "<h3>Troubleshooting installation problems</h3>"
               "<p><b>The program folder</b> is<br><tt>%1</tt><br>"
               "Everything the program reads at run time is looked for there.</p>"
               "<p><b>Designs with tabled responses fail or give no result</b> (Bessel, linear "
               "phase, Gaussian, Legendre, transitional Gaussian): the folder "
               "<tt>tables</tt> with the prototype tables <tt>bessel.tbl</tt>, "
               "<tt>gaussian.tbl</tt>, <tt>legendre.tbl</tt>, <tt>linph05.tbl</tt>, "
               "<tt>linph5.tbl</tt>, <tt>gauss6.tbl</tt> and <tt>gauss12.tbl</tt> must sit "
               "in the program folder.  Copy it back from the installation if it is "
               "missing.</p>"
               "<p><b>The user crystal sets or the coil design are empty</b>: the files "
               "<tt>crystal1.tbl</tt> to <tt>crystal6.tbl</tt>, <tt>Forms.txt</tt> and "
               "<tt>awg.txt</tt> also belong in <tt>tables</tt>.</p>"
               "<p><b>HELP says it cannot find the help file</b>: the manual "
               "<tt>wqhelp.html</tt> belongs in the program folder.  Answer OK and pick the "
               "file wherever it is; the program remembers its folder.</p>"
               "<p><b>Open and Save start in the wrong folder</b>: designs are kept in the "
               "folder <tt>designs</tt> of the program folder.  Create it if it is "
               "missing.</p>"
               "<p><b>UTILITIES &gt; Calculator does nothing</b>: put the calculator program "
               "<tt>PellamCalc</tt> into the program folder, or install a desktop calculator "
               "(for example gnome-calculator, kcalc or galculator).</p>"
               "<p><b>The yellow help line is gone</b>: check OPTIONS &gt; Help Line.</p>"
               "<p><b>Settings</b>: the options and the folder of the help file are kept "
               "in<br><tt>%2</tt><br>the start counter of the welcome message in<br>"
               "<tt>%3</tt><br>Delete these files to start again with the default "
               "options.</p>"
               "<p><b>Windows are too small or text is cut off</b>: window sizes follow the "
               "screen's logical resolution; a scale factor set for the desktop is used "
               "as well.</p>")
        .arg(folder.toHtmlEscaped(), QDir::toNativeSeparators(settingsFile).toHtmlEscaped(),
             QDir::toNativeSeparators(counterFile).toHtmlEscaped());
}

QPixmap calculatorPicture(QSize size) {
    QPixmap pm(size);
    pm.fill(QColor(240, 240, 232));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A small calculator on the left.
    const int h = size.height() - 20;
    // Everything scales from the picture height: with a 200-pixel picture, h = 180, so the body is
    // 111.6 pixels wide and 180 high inside 10-pixel margins.
    const QRectF body(10, 10, h * 0.62, h);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(70, 70, 90));
    p.drawRoundedRect(body, 8, 8);
    const QRectF display(body.left() + 8, body.top() + 8, body.width() - 16, body.height() * 0.2);
    p.setBrush(QColor(190, 220, 190));
    p.drawRect(display);
    p.setPen(Qt::black);
    p.drawText(display.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("3.14159"));
    // The 4-by-4 key grid takes 70% of the body height below a display that takes 20%; each key is
    // inset 2 pixels on every side within its cell.
    const double kw = (body.width() - 16) / 4, kh = (body.height() * 0.7) / 4;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const QRectF key(body.left() + 8 + c * kw + 2, display.bottom() + 8 + r * kh + 2,
                             kw - 4, kh - 4);
            // The fourth column is drawn in a different colour from the other three.
            p.setBrush(c == 3 ? QColor(220, 140, 60) : QColor(210, 210, 210));
            p.setPen(QColor(30, 30, 30));
            p.drawRoundedRect(key, 3, 3);
        }
    // The words beside it.
    const QRect text(static_cast<int>(body.right()) + 16, 10,
                     size.width() - static_cast<int>(body.right()) - 26, h);
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    p.setFont(f);
    p.drawText(text, Qt::AlignTop | Qt::AlignLeft, QStringLiteral("Pellam Calculator"));
    p.setFont(QApplication::font());
    // The description starts one line of the enlarged bold font below the top, plus 6 pixels, so
    // it clears the heading whatever the font size.
    p.drawText(text.adjusted(0, QFontMetrics(f).height() + 6, 0, 0),
               Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("A scientific calculator for the sums beside a filter design: "
                              "reactances, resonance, decibels and unit prefixes.\n\n"
                              "UTILITIES > Calculator starts it from the program folder; when "
                              "it is not installed there, a desktop calculator is started "
                              "instead."));
    return pm;
}

}  // namespace

QPixmap programIcon(int size) {
    // Filled transparent so the corners outside the rounded square show what lies beneath the
    // icon.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 128));
    p.setPen(QPen(QColor(0, 0, 64), size / 24.0));
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 8.0, size / 8.0);
    // A coil along the top and two capacitors to ground: a small low-pass ladder.
    const double s = size / 32.0;
    QPainterPath coil;
    coil.moveTo(4 * s, 10 * s);
    // Each arc is a half circle 4 units wide starting at its left end; the path draws a straight
    // line from x = 4 to the first arc, the four arcs span x = 9 to 25, and lineTo continues to x
    // = 28.
    for (int i = 0; i < 4; ++i) coil.arcTo(QRectF((9 + 4 * i) * s, 8 * s, 4 * s, 4 * s), 180, -180);
    coil.lineTo(28 * s, 10 * s);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 64), 1.6 * s));
    p.drawPath(coil);
    // Each capacitor is a lead down from the top line at y = 10, two plates 2 units apart, and a
    // lead down to the ground line at y = 25.
    for (double x : {7.0, 25.0}) {
        p.drawLine(QPointF(x * s, 10 * s), QPointF(x * s, 17 * s));
        p.drawLine(QPointF((x - 3) * s, 17 * s), QPointF((x + 3) * s, 17 * s));
        p.drawLine(QPointF((x - 3) * s, 19 * s), QPointF((x + 3) * s, 19 * s));
        p.drawLine(QPointF(x * s, 19 * s), QPointF(x * s, 25 * s));
    }
    p.drawLine(QPointF(4 * s, 25 * s), QPointF(28 * s, 25 * s));
    return pm;
}

// --- ScrollingPicture ---

ScrollingPicture::ScrollingPicture(const QPixmap& picture, int viewportHeight, QWidget* parent)
    : QWidget(parent), zoom_(new QLabel(this)), bar_(new QScrollBar(Qt::Vertical, this)) {
    zoom_->setObjectName(QStringLiteral("PictureZoom"));
    bar_->setObjectName(QStringLiteral("VScroll1"));
    zoom_->setPixmap(picture);
    // Sized in device-independent pixels, so a high-DPI pixmap is not shown at double size.
    zoom_->resize(picture.size() / picture.devicePixelRatio());
    const int barWidth = bar_->sizeHint().width();
    // The widget is the picture's width plus the bar's width, and only the viewport's height; the
    // part of the label below it is clipped.
    setFixedSize(zoom_->width() + barWidth, viewportHeight);
    bar_->setGeometry(zoom_->width(), 0, barWidth, viewportHeight);
    bar_->setSingleStep(std::max(1, twips(100)));
    bar_->setPageStep(std::max(1, twips(500)));
    // The bar's range covers exactly the part of the picture below the viewport.
    bar_->setRange(0, std::max(0, zoom_->height() - viewportHeight));
    // With tracking off, a drag emits valueChanged only on release, so the sliderMoved connection
    // keeps the picture following the drag; clicks, keys and the wheel still arrive through
    // valueChanged.
    bar_->setTracking(false);
    connect(bar_, &QScrollBar::sliderMoved, this, &ScrollingPicture::place);
    connect(bar_, &QScrollBar::valueChanged, this, &ScrollingPicture::place);
    // The keys reach the picture as soon as its window is active.
    setFocusPolicy(Qt::StrongFocus);
    // Shows the top of the picture before any scrolling.
    place(0);
}

// For example, a 1000-pixel picture in a 250-pixel viewport has the range 0 to 750, and value 750
// moves the label to y = -750, so its last 250 pixels fill the viewport.
void ScrollingPicture::place(int value) { zoom_->move(0, -value); }

// setValue emits valueChanged only if the value actually changes, and place then moves the picture
// back to the top.
void ScrollingPicture::scrollToTop() { bar_->setValue(0); }

void ScrollingPicture::scrollByWheel(QWheelEvent* event) {
    // The wheel event goes to the bar itself, so it scrolls by the bar's own steps and stays
    // within the bar's range.
    QCoreApplication::sendEvent(bar_, event);
}

// Returns false for keys it does not map, so callers can pass those keys on to the default
// handling.
bool ScrollingPicture::scrollByKey(int key) {
    switch (key) {
    case Qt::Key_Up: bar_->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_Down: bar_->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_PageUp: bar_->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
    case Qt::Key_PageDown: bar_->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
    case Qt::Key_Home: bar_->triggerAction(QAbstractSlider::SliderToMinimum); return true;
    case Qt::Key_End: bar_->triggerAction(QAbstractSlider::SliderToMaximum); return true;
    default: return false;
    }
}

void ScrollingPicture::wheelEvent(QWheelEvent* event) { scrollByWheel(event); }

void ScrollingPicture::keyPressEvent(QKeyEvent* event) {
    // Keys that are not mapped go to QWidget's handler, which ignores them so they travel on to
    // the parent.
    if (!scrollByKey(event->key())) QWidget::keyPressEvent(event);
}

// --- CommercialMessage ---

QString CommercialMessage::caption() {
    return QStringLiteral("Obligitory Commercial Message (This is why the program is FREE)");
}

CommercialMessage::CommercialMessage(QWidget* parent, const QPixmap& picture)
    : QWidget(parent) {
    setObjectName(QStringLiteral("NAG"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The dark window colour shows around the picture and behind the button.
    pal.setColor(QPalette::Window, QColor(0, 0, 64));
    setPalette(pal);

    // Applies only to the rendered text; a picture passed in keeps its own width.
    const int pictureWidth = twips(9240);
    scroller_ = new ScrollingPicture(
        picture.isNull() ? renderText(messageText(), pictureWidth, QColor(227, 237, 242))
                         : picture,
        twips(3765), this);
    scroller_->setObjectName(QStringLiteral("Picture5"));
    // Placed 120 twips down; its 3765-twip viewport ends at 3885, above the button's top at 3960.
    scroller_->move(0, twips(120));

    button_ = new QPushButton(QStringLiteral("Read all the way to bottom"), this);
    button_->setObjectName(QStringLiteral("Command2"));
    QFont f = button_->font();
    f.setBold(true);
    f.setPointSizeF(8.25);
    button_->setFont(f);
    // 2415 by 495 twips at the lower right, widened when this platform's font
    // needs more room for the longer caption, and kept inside the window.
    const QFontMetrics metrics(f);
    // The button is measured against its later caption, so it does not have to grow when
    // enableButton changes the text.
    const int buttonWidth =
        std::max(twips(2415), metrics.horizontalAdvance(QStringLiteral(
                                  "OK already, let's design filters")) + twips(240));
    // windowSize reads the scroller, so this step must come after the scroller is built.
    const int contentWidth = windowSize().width();
    // If 7320 twips plus the button's width would come closer than 75 twips to the right edge, the
    // button shifts left by the difference.
    const int buttonLeft = std::min(twips(7320), contentWidth - buttonWidth - twips(75));
    button_->setGeometry(buttonLeft, twips(3960), buttonWidth, twips(495));
    // The button stays disabled until the bar reaches its maximum.
    button_->setEnabled(false);

    // Only valueChanged is watched, so with tracking off a drag to the bottom counts once the
    // slider is released.
    connect(scroller_->scrollBar(), &QScrollBar::valueChanged, this,
            &CommercialMessage::valueChanged);
    // Focus given to the message passes to the scroller, so the arrow and page keys scroll it
    // directly.
    setFocusProxy(scroller_);
    connect(button_, &QPushButton::clicked, this, &CommercialMessage::closeRequested);
    // A picture that fits the viewport has nothing to scroll to: the button is
    // available at once, so the window can always be closed.
    if (scroller_->scrollBar()->maximum() <= 0) enableButton();
}

void CommercialMessage::wheelEvent(QWheelEvent* event) { scroller_->scrollByWheel(event); }

void CommercialMessage::keyPressEvent(QKeyEvent* event) {
    if (!scroller_->scrollByKey(event->key())) QWidget::keyPressEvent(event);
}

void CommercialMessage::valueChanged(int value) {
    // Nothing here disables the button again, so once it is unlocked it stays unlocked even after
    // scrolling back up.
    if (value == scroller_->scrollBar()->maximum()) enableButton();
}

void CommercialMessage::enableButton() {
    button_->setEnabled(true);
    button_->setText(QStringLiteral("OK already, let's design filters"));
}

// The enabled state of the button is the only record that the text was read to the bottom.
bool CommercialMessage::readToBottom() const { return button_->isEnabled(); }

QSize CommercialMessage::windowSize() const {
    // The height is a fixed 5000 twips whatever the picture; the width is taken from the scroller
    // and its bar after both exist.
    return {scroller_->scrollBar()->width() + scroller_->width(), twips(5000)};
}

// --- TroubleshootingWindow ---

TroubleshootingWindow::TroubleshootingWindow(const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("trouble"));
    setWindowTitle(QStringLiteral("Troubleshooting Installation Problems"));
    // The window is deleted on close, so a closed window cannot be shown again; each opening needs
    // a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The window colour is set to the text colour, so any strip the picture does not cover appears
    // dark.
    pal.setColor(QPalette::Window, pal.color(QPalette::WindowText));
    setPalette(pal);
    scroller_ = new ScrollingPicture(
        renderText(troubleText(programFolder), twips(7800), QColor(255, 255, 240)),
        twips(3765), this);
    scroller_->move(0, 0);
    // The window's own area is the picture and its bar, nothing beside them:
    // the 100 twips that the window is wider than these are its frame's
    // borders.
    setFixedSize(scroller_->size());
}

void TroubleshootingWindow::keyPressEvent(QKeyEvent* event) {
    // Esc closes the advice, also where no window manager draws a close box.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- AboutWindow ---

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + productTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    auto* icon = new QLabel(this);
    icon->setPixmap(programIcon(48));
    auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(productTitle()), this);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    title->setFont(f);
    auto* version = new QLabel(QStringLiteral("Version ") + productVersion(), this);
    auto* description = new QLabel(
        QStringLiteral("Design and analysis of passive LC, coupled-resonator and "
                       "crystal-ladder filters and attenuator pads."),
        this);
    description->setWordWrap(true);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    // Selectable, so the user can copy the folder line.
    label1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* sysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(sysInfo, &QPushButton::clicked, this, [this] {
        // The five strings fill %1 to %5 in one arg call; the integer needs a second call, which
        // fills the lowest remaining marker, %6.
        QMessageBox::information(
            this, QStringLiteral("System Information"),
            QStringLiteral("Operating system: %1\nKernel: %2 %3\nProcessor: %4\nQt: %5\n"
                           "Screen resolution: %6 dots per inch")
                .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(),
                     QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture(),
                     QString::fromLatin1(qVersion()))
                .arg(logicalDpi()));
    });
    auto* grid = new QGridLayout(this);
    // The icon spans the first three rows, so the title, version and description line up beside
    // it.
    grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(title, 0, 1);
    grid->addWidget(version, 1, 1);
    grid->addWidget(description, 2, 1);
    grid->addWidget(label1_, 3, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(sysInfo);
    buttons->addStretch();
    // The buttons span all four rows of the last column, and the stretch keeps them at the top.
    grid->addLayout(buttons, 0, 2, 4, 1);
    // Room the texts do not need goes to their column.
    grid->setColumnStretch(1, 1);
    fitToContents();
}

void AboutWindow::setDirectoryLine(const QString& text) {
    // Wrapping is switched off before the new text is set, so fitToContents first measures the
    // full line and wraps only when it is too wide.
    label1_->setWordWrap(false);
    label1_->setText(text);
    fitToContents();
}

void AboutWindow::fitToContents() {
    // As wide as the widest line needs, at least 5700 twips; a folder too
    // long for two thirds of the screen breaks after its separators (and at
    // its blanks) instead of being cut.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Invalidated so that sizeHint and heightForWidth reflect the label's current text and wrap
    // mode.
    layout()->invalidate();
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    // Falls back to a 1024 by 768 area when there is no screen at all.
    const QRect area = shown ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
    int width = std::max(sizeHint().width(), twips(5700));
    // For example, on a 1920-pixel-wide area the limit is 1280 pixels, and any wider size hint
    // turns on wrapping at 1280 pixels, or at 5700 twips if that is more.
    if (width > area.width() * 2 / 3) {
        QString breakable;
        // A zero-width space after each slash or backslash gives word wrap a place to break inside
        // the path, without adding a visible character.
        for (const QChar c : label1_->text()) {
            breakable += c;
            if (c == QLatin1Char('/') || c == QLatin1Char('\\')) breakable += QChar(0x200B);
        }
        label1_->setText(breakable);
        label1_->setWordWrap(true);
        layout()->invalidate();
        width = std::max(area.width() * 2 / 3, twips(5700));
    }
    // The height follows the chosen width, including any wrapped lines; when that gives no
    // positive value, the size hint's height is used instead.
    const int height = heightForWidth(width);
    setFixedSize(width, height > 0 ? height : sizeHint().height());
    // A hidden window is placed when it is first shown, so only a window that is already visible
    // is moved here.
    if (!isVisible()) return;
    // Grown after it was placed: centred again over the window that opened
    // it, and kept on the screen.
    const QRect over = parentWidget() ? parentWidget()->window()->frameGeometry() : area;
    QRect placed = frameGeometry();
    placed.moveCenter(over.center());
    // The max() keeps std::clamp's bounds in order when the frame is wider or taller than the
    // area, which pins the frame to the left or top edge.
    placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() - placed.width())));
    placed.moveTop(std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() - placed.height())));
    move(placed.topLeft());
}

// --- AboutCalculatorWindow ---

AboutCalculatorWindow::AboutCalculatorWindow(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("aboutPellam"));
    setWindowTitle(QStringLiteral("About Pellam Calculator"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The picture is painted at this size and the window is fixed to match, so the window cannot
    // be resized.
    const QSize size(twips(5370), twips(2475));
    auto* picture = new QLabel(this);
    picture->setPixmap(calculatorPicture(size));
    picture->setGeometry(0, 0, size.width(), size.height());
    setFixedSize(size);
}

// --- HelpWindow ---

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("help"));
    setWindowTitle(productTitle() + QStringLiteral(" Help"));
    setWindowIcon(QIcon(programIcon(32)));
    browser_ = new QTextBrowser(this);
    // External links open outside the program, while links between help pages still open in this
    // browser.
    browser_->setOpenExternalLinks(true);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    // home returns to the first page in the history, which showFile makes the loaded help file.
    connect(contents, &QPushButton::clicked, browser_, &QTextBrowser::home);
    // Back is enabled only while the browser has a page to go back to.
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    back->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(twips(11000), twips(9000));
}

bool HelpWindow::showFile(const QString& path) {
    // The file is opened only to check that it can be read; on failure nothing changes and the
    // browser keeps its current page.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    file.close();
    // The history is cleared before loading, so the new file becomes home and Back starts with
    // nothing to return to.
    browser_->clearHistory();
    browser_->setSource(QUrl::fromLocalFile(path));
    return true;
}

}  // namespace filter
