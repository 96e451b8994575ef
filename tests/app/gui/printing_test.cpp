// FILE > Printer Setup, FILE > Print and FILE > Clipboard on the whole
// program: prints go to PDF files through the scripted file dialog (the
// scripted machine has no printer) and are read back with pdftoppm.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPageLayout>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "analyses/gui/printing.h"
#include "app/gui/application.h"
#include "lcdesign/selection.h"
#include "pictures/gui/symbols.h"
#include "plots/gui/plotwindow.h"
#include "schematics/gui/schematicwindow.h"
#include "schematics/schematicseam.h"
#include "programfixture.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::TempFolder;

// A machine with or without a printer; the set-up dialog does what
// `duringSetup` does to the printer and is accepted or cancelled.
class ScriptedPrinter : public PrinterSeam {
public:
    bool printerConfigured = false;
    std::function<void(QPrinter&)> duringSetup;
    bool acceptSetup = false;
    int setups = 0;

    bool hasPrinter() const override { return printerConfigured; }
    bool setup(QPrinter& printer) override {
        ++setups;
        if (duringSetup) duringSetup(printer);
        return acceptSetup;
    }
};

// Records the order in which the buttons of a window are hidden and shown.
class ButtonEvents : public QObject {
public:
    std::vector<std::string> seen;
    void watch(PlotFrame& w) {
        for (int i = 0; i < 3; ++i)
            if (QPushButton* b = w.command(i)) b->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide) seen.push_back("hide " + o->objectName().toStdString());
        if (e->type() == QEvent::Show) seen.push_back("show " + o->objectName().toStdString());
        return false;
    }
};

constexpr int kDpi = 100;

// The first page of a PDF file rasterised at kDpi.
QImage rasterise(const std::string& pdf, const TempFolder& folder) {
    const QString out = QString::fromStdString(folder.file("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                         QString::fromStdString(pdf), out});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The PDF's title as pdfinfo reads it.
std::string pdfTitle(const std::string& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    if (!p.waitForFinished(60000)) return {};
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Title:")))
            return line.mid(6).trimmed().toStdString();
    return {};
}

// Where a window of `size` lands on a page rasterised at kDpi, printed
// with `layout`: the printable area, the window scaled to fit with its
// aspect kept, centred across the top.
QTransform pagePlacement(const QPageLayout& layout, QSize size) {
    const QRect area = layout.paintRectPixels(kDpi);
    const double scale = std::min(double(area.width()) / size.width(),
                                  double(area.height()) / size.height());
    QTransform t;
    t.translate(area.left() + (area.width() - scale * size.width()) / 2, area.top());
    t.scale(scale, scale);
    return t;
}

// The text of a PDF as pdftotext reads it, every run of blanks and line
// breaks one blank.
std::string pdfText(const std::string& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).simplified().toStdString();
}

// The images of a PDF as pdfimages lists them: pixel size and encoding.
struct PdfImage {
    int width = 0, height = 0;
    std::string encoding;
};
std::vector<PdfImage> pdfImages(const std::string& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QString::fromStdString(pdf)});
    if (!p.waitForFinished(60000)) return {};
    std::vector<PdfImage> images;
    // Two heading lines, then: page num type width height color comp bpc enc ...
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].simplified().split(' ');
        if (f.size() >= 9 && f[2] == QStringLiteral("image"))
            images.push_back({f[3].toInt(), f[4].toInt(), f[8].toStdString()});
    }
    return images;
}

// A field of /proc/self/status in kB (VmRSS, VmHWM), -1 when unknown.
long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

// Starts the count of the peak resident size again from the present size;
// false where the system offers no such reset.
bool resetPeakMemory() {
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    refs.flush();
    return refs.good() && statusKb("VmHWM") >= 0;
}

bool isInk(QRgb c) { return qGray(c) < 128; }

// The smallest rectangle holding every pixel of `img` that `test` accepts.
QRect boundingBox(const QImage& img, bool (*test)(QRgb)) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (test(img.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

bool isRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }
bool isDark(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }

int countPixels(const QImage& img, QRect r, bool (*test)(QRgb)) {
    r &= img.rect();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += test(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// The whole program on scripted user seams and a scripted printer.
struct PrintFixture : testing::ProgramFixture {
    ScriptedPrinter printer;
    TempFolder folder;
    void moreSeams(AppSeams& seams) override { seams.printer = &printer; }
    // A Chebyshev design in slot 0 and the sample Butterworth beside it
    // for comparison in slot 1.
    void designWithComparison() {
        chebyshevAfterSavedButterworth(folder);
        openComparison(folder);
        ASSERT_EQ(app->model().lastFilterIndex, 1);
    }
    PlotFrame* frame(WindowId id) {
        for (PlotFrame* w : app->existingPlotFrames())
            if (w->row().id == id) return w;
        return nullptr;
    }
    // Prints through `item` into `name` (the dialog gives the bare name).
    std::string printTo(const char* item, const std::string& name) {
        files.answers.push_back(folder.file(name));
        trigger(item);
        return folder.file(name + ".pdf");
    }
};

TEST_F(PrintFixture, PrintedGainAndPhasePlotsShowBothCurvesAndNoButtons) {
    designWithComparison();
    for (const char* analysis : {"PEG", "PHA"}) {
        SCOPED_TRACE(analysis);
        trigger(analysis);
        const WindowId id = std::string(analysis) == "PEG" ? WindowId::PlotPEG : WindowId::PlotPhase;
        PlotFrame* w = frame(id);
        ASSERT_NE(w, nullptr);
        const std::string pdf =
            printTo(std::string(analysis) == "PEG" ? "pPEG" : "pPhase", analysis);
        ASSERT_TRUE(std::filesystem::exists(pdf));
        EXPECT_TRUE(box.shown.empty());
        const QImage page = rasterise(pdf, folder);
        ASSERT_FALSE(page.isNull()) << "pdftoppm";

        // The page carries the window's drawing: its image scaled onto the
        // page differs little from the rasterised page, the two seen at a
        // quarter of the page's resolution (the page draws the lines sharp
        // where the window's image smooths them over two pixels).
        const QTransform place = pagePlacement(app->printing().printer().pageLayout(), w->size());
        const QRect onPage = place.mapRect(QRect(QPoint(), w->size()));
        const QSize coarse = onPage.size() / 4;
        const QImage expected =
            w->image().scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        const QImage printed =
            page.copy(onPage).scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        double difference = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                difference += std::abs(qGray(expected.pixel(x, y)) - qGray(printed.pixel(x, y)));
        EXPECT_LT(difference / (expected.width() * expected.height()), 12.0);

        // Both curves inside the plot area: slot 0 black, slot 1 red.
        const double tpp = w->twipsPerPixel();
        const PlotFields& f = w->fields();
        const QRect plotArea = place.mapRect(QRect(int(f.horzcent / tpp), int(f.vertcent / tpp),
                                                   int(f.horzsize / tpp), int(f.vertsize / tpp)));
        EXPECT_GT(countPixels(page, plotArea, isRed), 30);
        EXPECT_GT(countPixels(page, plotArea, isDark), 30);

        // Where the buttons sit the page shows the drawing, not a button;
        // on the screen the same places show the button faces.
        const QImage screen = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage drawing = w->image().convertToFormat(QImage::Format_RGB32);
        for (int i = 0; i < 3; ++i) {
            QPushButton* b = w->command(i);
            if (!b) continue;
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_TRUE(b->isVisible());  // shown again
            const QRect inner = b->geometry().adjusted(2, 2, -2, -2);
            double onScreen = 0, printed = 0;
            for (int y = inner.top(); y <= inner.bottom(); ++y)
                for (int x = inner.left(); x <= inner.right(); ++x) {
                    const int want = qGray(drawing.pixel(x, y));
                    onScreen += std::abs(qGray(screen.pixel(x, y)) - want);
                    const QPoint at = place.map(QPointF(x + 0.5, y + 0.5)).toPoint();
                    printed += std::abs(qGray(page.pixel(at)) - want);
                }
            const int n = inner.width() * inner.height();
            EXPECT_GT(onScreen / n, 15.0);
            EXPECT_LT(printed / n, 8.0);
        }
    }
}

// Each print item hides the buttons its window has, Command1 to Command3,
// and shows them again in the same order.
TEST_F(PrintFixture, ButtonsHiddenAndShownInOrder) {
    trigger("butterworth");
    const std::vector<std::string> all = {"hide Command1", "hide Command2", "hide Command3",
                                          "show Command1", "show Command2", "show Command3"};
    const std::vector<std::string> firstTwo = {"hide Command1", "hide Command2", "show Command1",
                                               "show Command2"};
    const struct {
        const char* analysis;
        const char* print;
        WindowId window;
        std::vector<std::string> events;
    } cases[] = {
        {"PEG", "pPEG", WindowId::PlotPEG, all},
        {"PIG", "pPIG", WindowId::PlotPIG, all},
        {"VEG", "pVEG", WindowId::PlotVEG, firstTwo},
        {"VIG", "pVIG", WindowId::PlotVIG, firstTwo},
        {"CEG", "pCEG", WindowId::PlotCEG, firstTwo},
        {"CIG", "pCIG", WindowId::PlotCIG, firstTwo},
        {"inputz", "pZin", WindowId::PlotZin, all},
        {"outputz", "pZout", WindowId::PlotZout, all},
        {"RL", "pRL", WindowId::PlotRL, all},
        {"PHA", "pPhase", WindowId::PlotPhase, all},
        {"GD", "pGD", WindowId::PlotGD, {"hide Command2", "show Command2"}},
        {"IR", "pIR", WindowId::PlotIR, {"hide Command1", "show Command1"}},
        {"USR", "pUSR", WindowId::PlotSR, {"hide Command1", "show Command1"}},
        {"pr", "pPR", WindowId::PlotPR, {"hide Command1", "show Command1"}},
        {"TPR", "pTPR", WindowId::PlotTP, {"hide Command1", "show Command1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.print);
        trigger(c.analysis);
        PlotFrame* w = frame(c.window);
        ASSERT_NE(w, nullptr);
        ButtonEvents events;
        events.watch(*w);
        const std::string pdf = printTo(c.print, c.print);
        EXPECT_EQ(events.seen, c.events);
        EXPECT_TRUE(std::filesystem::exists(pdf));
        EXPECT_EQ(pdfTitle(pdf), w->windowTitle().toStdString());
    }
    EXPECT_TRUE(box.shown.empty());
}

// FILE > Print > Schematic prints the schematic of slot 0, also with a
// comparison design open beside it.
TEST_F(PrintFixture, SchematicOfTheFirstSlot) {
    designWithComparison();
    SchematicWindow* first = app->schematics().existing(0);
    SchematicWindow* second = app->schematics().existing(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->windowTitle(), second->windowTitle());
    const std::string pdf = printTo("pSch", "schematic");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(pdfTitle(pdf), first->windowTitle().toStdString());
    const QImage page = rasterise(pdf, folder);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(countPixels(page, page.rect(), isDark), 100);  // symbols and parts list
}

// A schematic window only 256 pixels wide prints its whole drawing: the
// title line to its end and the whole ladder, as the drawing shows them.
TEST_F(PrintFixture, NarrowSchematicPrintsTheWholeDrawing) {
    trigger("butterworth");
    SchematicWindow* w = app->schematics().existing(0);
    ASSERT_NE(w, nullptr);
    w->resize(256, w->height());
    QApplication::processEvents();
    SchematicCanvas* canvas = w->canvas();
    const std::string title = app->model().spec[0].userTitle.toString() + " Schematic";
    const PlacedText* placed = nullptr;
    for (const PlacedText& t : canvas->texts())
        if (t.text == title) placed = &t;
    ASSERT_NE(placed, nullptr);
    const QFontMetricsF bold(canvas->textFont(true));
    const QRectF titleBox(placed->x, placed->y, bold.horizontalAdvance(QString::fromStdString(title)),
                          bold.height());
    // The drawing holds the title line and every picture.
    const QRect drawing(QPoint(), canvas->size());
    EXPECT_TRUE(QRectF(drawing).contains(titleBox));
    for (const auto& [p, s] : w->symbols) EXPECT_TRUE(drawing.contains(s->geometry())) << p;

    const std::string pdf = printTo("pSch", "narrow");
    const QImage page = rasterise(pdf, folder);
    ASSERT_FALSE(page.isNull());
    // The page is the drawing scaled down: the end of the title line is
    // printed, and the page differs little from the drawing.
    const QTransform place = pagePlacement(app->printing().printer().pageLayout(), canvas->size());
    const QRect titleEnd =
        place.mapRect(titleBox.adjusted(titleBox.width() - 20, 0, 0, 0)).toAlignedRect();
    EXPECT_GT(countPixels(page, titleEnd, isDark), 5);
    const QRect onPage = place.mapRect(drawing);
    const QImage expected = canvas->grab().toImage().scaled(onPage.size(), Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    double difference = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            difference += std::abs(qGray(expected.pixel(x, y)) -
                                   qGray(page.pixel(onPage.left() + x, onPage.top() + y)));
    EXPECT_LT(difference / (expected.width() * expected.height()), 12.0);
}

// A print is the window's drawing as lines and text, not a bitmap of it:
// written at once, small, in little memory, with its texts readable from
// the file and no image larger than the dipole pictures of a schematic;
// its ink stands where the window's picture, scaled onto the page, puts it.
TEST_F(PrintFixture, PrintIsALineDrawingWhereTheWindowWouldStand) {
    designWithComparison();
    const struct {
        const char* analysis;  // none for the schematic of slot 0
        const char* print;
        WindowId window;  // not read for the schematic
        QSize size;       // of the window's frame; empty: as it opened
    } cases[] = {
        {"PEG", "pPEG", WindowId::PlotPEG, {}},
        {"PHA", "pPhase", WindowId::PlotPhase, {420, 260}},
        {"GD", "pGD", WindowId::PlotGD, {}},
        {"IR", "pIR", WindowId::PlotIR, {}},
        {"USR", "pUSR", WindowId::PlotSR, {900, 300}},
        {nullptr, "pSch", WindowId::PlotPEG, {}},
        {nullptr, "pSch", WindowId::PlotPEG, {256, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.print) + (c.size.isEmpty() ? std::string(" as opened")
                                                              : " " + std::to_string(c.size.width()) +
                                                                    "x" + std::to_string(c.size.height())));
        // The window as the screen shows it, its picture and one of the texts
        // its page shows.
        QImage picture;
        std::string text;
        if (c.analysis) {
            trigger(c.analysis);
            PlotFrame* w = frame(c.window);
            ASSERT_NE(w, nullptr);
            if (!c.size.isEmpty()) w->parentWidget()->resize(c.size);
            QApplication::processEvents();
            picture = w->image();
            // (the page shows a title whole, where the window cuts it short)
            for (const PlotFrame::PrintedText& t : w->printedTexts()) {
                const QString& printed = t.whole.isEmpty() ? t.text : t.whole;
                if (printed.size() > static_cast<qsizetype>(text.size())) text = printed.toStdString();
            }
        } else {
            SchematicWindow* w = app->schematics().existing(0);
            ASSERT_NE(w, nullptr);
            if (!c.size.isEmpty()) w->resize(c.size);
            QApplication::processEvents();
            picture = w->canvas()->grab().toImage();
            text = app->model().spec[0].userTitle.toString() + " Schematic";
        }
        ASSERT_GE(text.size(), 4u);

        const bool peakKnown = resetPeakMemory();
        const long before = statusKb("VmRSS");
        QElapsedTimer clock;
        clock.start();
        const std::string pdf = printTo(c.print, c.print);
        const qint64 ms = clock.elapsed();
        ASSERT_TRUE(std::filesystem::exists(pdf));
        EXPECT_TRUE(box.shown.empty());

        EXPECT_LT(ms, 1000);
        EXPECT_LT(std::filesystem::file_size(pdf), 1000000u);
        if (peakKnown) {
            EXPECT_LT(statusKb("VmHWM") - before, 32 * 1024);
        }
        EXPECT_NE(pdfText(pdf).find(QString::fromStdString(text).simplified().toStdString()),
                  std::string::npos)
            << text;
        for (const PdfImage& image : pdfImages(pdf)) {
            EXPECT_LE(image.width, kSymbolSize);
            EXPECT_LE(image.height, kSymbolSize);
        }

        const QImage page = rasterise(pdf, folder);
        ASSERT_FALSE(page.isNull());
        const QTransform place =
            pagePlacement(app->printing().printer().pageLayout(), picture.size());
        const QRectF want = place.mapRect(QRectF(boundingBox(
            picture.convertToFormat(QImage::Format_RGB32), isInk)));
        const QRect got = boundingBox(page, isInk);
        EXPECT_NEAR(got.left(), want.left(), 3);
        EXPECT_NEAR(got.top(), want.top(), 3);
        EXPECT_NEAR(got.right() + 1, want.right(), 3);
        EXPECT_NEAR(got.bottom() + 1, want.bottom(), 3);
    }
}

// A narrow window cuts its titles short before its buttons or its edge;
// its print has no buttons and shows every title whole, inside the
// window's place on the page: drawn as lines and text, and over the image
// of a window drawn over and over.
TEST_F(PrintFixture, NarrowWindowPrintsItsTitlesWhole) {
    designWithComparison();
    const struct {
        const char* analysis;
        const char* print;
        WindowId window;
        QSize size;
        bool overdrawn;  // drawn over more often than the picture keeps its lines
    } cases[] = {
        {"inputz", "pZin", WindowId::PlotZin, {400, 300}, false},
        {"PEG", "pPEG", WindowId::PlotPEG, {256, 400}, false},
        {"IR", "pIR", WindowId::PlotIR, {300, 250}, false},
        {"RL", "pRL", WindowId::PlotRL, {256, 300}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.print) + " " + std::to_string(c.size.width()) + "x" +
                     std::to_string(c.size.height()));
        trigger(c.analysis);
        PlotFrame* w = frame(c.window);
        ASSERT_NE(w, nullptr);
        w->parentWidget()->resize(c.size);
        QApplication::processEvents();
        if (c.overdrawn) {
            auto* plot = dynamic_cast<PlotWindow*>(w);
            ASSERT_NE(plot, nullptr);
            for (std::size_t pass = 0; pass < PlotFrame::kMaxStrokes / 128; ++pass) plot->plot(1);
        }
        // The titles as the window composes them: each design's title,
        // followed by a blank and the caption but in the gain and
        // return-loss windows.
        const bool withCaption = c.window == WindowId::PlotZin || c.window == WindowId::PlotIR;
        std::vector<std::string> titles;
        for (int slot = 0; slot < 2; ++slot)
            titles.push_back(app->model().spec[slot].userTitle.toString() +
                             (withCaption ? " " + w->windowTitle().toStdString() : ""));
        // The screen shows them cut short.
        int shortened = 0;
        QRectF rows;
        for (const PlotFrame::PrintedText& t : w->printedTexts())
            if (t.bold) {
                shortened += t.text.endsWith(QChar(0x2026)) ? 1 : 0;
                rows |= t.rect;
            }
        ASSERT_GT(shortened, 0);

        const std::string pdf = printTo(c.print, c.print);
        const std::string text = pdfText(pdf);
        for (const std::string& title : titles)
            EXPECT_NE(text.find(QString::fromStdString(title).simplified().toStdString()),
                      std::string::npos)
                << title << " in " << text;
        // No title runs to the window's right edge on the page, where the
        // page would cut it.
        const QImage page = rasterise(pdf, folder);
        ASSERT_FALSE(page.isNull());
        const QTransform place = pagePlacement(app->printing().printer().pageLayout(), w->size());
        const QRect edge =
            place.mapRect(QRectF(w->width() - 1.5, rows.top(), 1.5, rows.height())).toAlignedRect();
        EXPECT_EQ(countPixels(page, edge, isInk), 0);
    }
}

// A window drawn over and over (a statistical run) keeps only its image:
// the print is that image as the window holds it, pixel for pixel and
// without loss, still small and quick.
TEST_F(PrintFixture, OverdrawnPlotPrintsItsOwnImage) {
    trigger("butterworth");
    trigger("PEG");
    auto* w = dynamic_cast<PlotWindow*>(frame(WindowId::PlotPEG));
    ASSERT_NE(w, nullptr);
    // Each pass draws one line for each of the 512 sweep steps inside the
    // plot area, far more than 128.
    for (std::size_t pass = 0; pass < PlotFrame::kMaxStrokes / 128; ++pass) w->plot(0);
    QElapsedTimer clock;
    clock.start();
    const std::string pdf = printTo("pPEG", "dense");
    EXPECT_LT(clock.elapsed(), 1000);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_LT(std::filesystem::file_size(pdf), 1000000u);
    const std::vector<PdfImage> images = pdfImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, w->image().width());
    EXPECT_EQ(images[0].height, w->image().height());
    EXPECT_NE(images[0].encoding, "jpeg");
}

// The cursor bar is not printed, and is back afterwards.
TEST_F(PrintFixture, CursorBarNotPrinted) {
    trigger("butterworth");
    trigger("PEG");
    PlotFrame* w = frame(WindowId::PlotPEG);
    ASSERT_NE(w, nullptr);
    const double tpp = w->twipsPerPixel();
    const PlotFields& f = w->fields();
    QTest::mouseMove(w, QPoint(int((f.horzcent + f.horzsize / 2) / tpp),
                               int((f.vertcent + f.vertsize / 2) / tpp)));
    ASSERT_TRUE(w->cursorBar()->isVisible());
    const QImage page = rasterise(printTo("pPEG", "bar"), folder);
    ASSERT_FALSE(page.isNull());
    // One design: nothing on the page is red but the bar would be.
    EXPECT_EQ(countPixels(page, page.rect(), isRed), 0);
    EXPECT_TRUE(w->cursorBar()->isVisible());
}

TEST_F(PrintFixture, ClipboardCopies) {
    designWithComparison();
    trigger("PEG");
    trigger("PHA");
    trigger("RL");
    QClipboard* clipboard = QGuiApplication::clipboard();

    trigger("cPEG");
    const QImage copied = clipboard->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, frame(WindowId::PlotPEG)->image().convertToFormat(QImage::Format_RGB32));

    // The phase copy keeps what the clipboard held; the others replace it.
    clipboard->setText(QStringLiteral("a report"));
    trigger("cPhase");
    EXPECT_EQ(clipboard->text(), QStringLiteral("a report"));
    ASSERT_TRUE(clipboard->mimeData()->hasImage());
    EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32),
              frame(WindowId::PlotPhase)->image().convertToFormat(QImage::Format_RGB32));

    clipboard->setText(QStringLiteral("a report"));
    trigger("cRL");
    EXPECT_FALSE(clipboard->mimeData()->hasText());
    EXPECT_TRUE(clipboard->mimeData()->hasImage());
}

// An item whose window was closed does nothing (its entry is off; the
// command run all the same asks nothing and writes nothing).
TEST_F(PrintFixture, ClosedWindowIsNeitherPrintedNorCopied) {
    trigger("butterworth");
    trigger("PEG");
    frame(WindowId::PlotPEG)->unload();
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    app->runCommand(CommandId::PrintPEG);
    app->runCommand(CommandId::CopyPEG);
    EXPECT_TRUE(files.requests.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(PrintFixture, PrinterSetupCancelledChangesNothing) {
    QPrinter& shared = app->printing().printer();
    const QPageLayout layout = shared.pageLayout();
    const QPrinter::ColorMode colour = shared.colorMode();
    const int copies = shared.copyCount();
    const QString fileName = shared.outputFileName();
    printer.duringSetup = [](QPrinter& p) {
        p.setPageOrientation(QPageLayout::Landscape);
        p.setPageSize(QPageSize(QPageSize::A3));
        p.setColorMode(QPrinter::GrayScale);
        p.setCopyCount(3);
        p.setOutputFileName(QStringLiteral("/tmp/elsewhere.pdf"));
    };
    printer.acceptSetup = false;
    trigger("printerSU");
    EXPECT_EQ(printer.setups, 1);
    EXPECT_TRUE(shared.pageLayout().isEquivalentTo(layout));
    EXPECT_EQ(shared.pageLayout().orientation(), layout.orientation());
    EXPECT_EQ(shared.colorMode(), colour);
    EXPECT_EQ(shared.copyCount(), copies);
    EXPECT_EQ(shared.outputFileName(), fileName);

    // Accepted, the choice holds for the following prints.
    printer.acceptSetup = true;
    trigger("printerSU");
    EXPECT_EQ(shared.pageLayout().orientation(), QPageLayout::Landscape);
}

// A file named in the set-up is proposed; the page is printed landscape
// as set up.
TEST_F(PrintFixture, SetUpChoicesReachThePrint) {
    printer.acceptSetup = true;
    printer.duringSetup = [this](QPrinter& p) {
        p.setPageOrientation(QPageLayout::Landscape);
        p.setOutputFileName(QString::fromStdString(folder.file("chosen.pdf")));
    };
    trigger("printerSU");
    trigger("butterworth");
    trigger("PEG");
    const std::string pdf = printTo("pPEG", "landscape");
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].second.fileName, folder.file("chosen.pdf"));
    EXPECT_FALSE(std::filesystem::exists(folder.file("chosen.pdf")));
    const QImage page = rasterise(pdf, folder);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
}

TEST_F(PrintFixture, NoFileChosenPrintsNothing) {
    trigger("butterworth");
    trigger("PEG");
    PlotFrame* w = frame(WindowId::PlotPEG);
    trigger("pPEG");  // the file dialog is cancelled
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_TRUE(files.requests[0].first);
    EXPECT_NE(files.requests[0].second.filter.find("*.pdf"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_TRUE(box.shown.empty());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(w->command(i)->isVisible());
}

// A page that cannot be written is reported; the window is left as it was.
TEST_F(PrintFixture, FailedPrintIsReported) {
    trigger("butterworth");
    trigger("PEG");
    PlotFrame* w = frame(WindowId::PlotPEG);
    files.answers.push_back(folder.file("missing/folder/page.pdf"));
    trigger("pPEG");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Print Error");
    EXPECT_NE(box.shown[0].text.find("missing/folder/page.pdf"), std::string::npos);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(w->command(i)->isVisible());
}

// The set-up dialog only sets the printer up: its accept button reads "OK".
TEST(PrinterSetupDialog, AcceptButtonReadsOk) {
    QtPrinterSeam seam;
    QPrinter printer;
    QStringList accepts;
    QString title;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        title = dialog->windowTitle();
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
            for (QAbstractButton* b : buttons->buttons())
                if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) accepts << b->text();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_FALSE(seam.setup(printer));
    EXPECT_EQ(title, "Printer Setup");
    EXPECT_EQ(accepts, QStringList{"OK"});
}

TEST(PdfName, ExtensionAddedWhenMissing) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/tmp/plot", "/tmp/plot.pdf"},
        {"/tmp/plot.pdf", "/tmp/plot.pdf"},
        {"/tmp/plot.PDF", "/tmp/plot.PDF"},
        {"/tmp/plot.png", "/tmp/plot.png.pdf"},
        {"pdf", "pdf.pdf"},
    };
    for (const auto& c : cases) EXPECT_EQ(withPdfExtension(c.chosen), c.written) << c.chosen;
}

}  // namespace
}  // namespace filter
