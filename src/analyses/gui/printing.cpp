#include "analyses/gui/printing.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <algorithm>
#include <cctype>
#include <array>

#include "plots/gui/plotframe.h"

namespace filter {

namespace {

// What the set-up dialog may change on a printer, so that a cancel can put
// it back whatever the dialog did meanwhile.
struct PrinterSettings {
    QString printerName;
    QPrinter::OutputFormat format;
    QString fileName;
    QPageLayout layout;
    QPrinter::ColorMode colour;
    int copies;
    QPrinter::DuplexMode duplex;
    bool fullPage;

    explicit PrinterSettings(const QPrinter& p)
        : printerName(p.printerName()), format(p.outputFormat()), fileName(p.outputFileName()),
          layout(p.pageLayout()), colour(p.colorMode()), copies(p.copyCount()),
          duplex(p.duplex()), fullPage(p.fullPage()) {}

    void restore(QPrinter& p) const {
        if (format == QPrinter::NativeFormat) {
            p.setOutputFileName(QString());
            p.setPrinterName(printerName);
        }
        p.setOutputFormat(format);
        if (format == QPrinter::PdfFormat) p.setOutputFileName(fileName);
        p.setFullPage(fullPage);
        p.setPageLayout(layout);
        p.setColorMode(colour);
        p.setCopyCount(copies);
        p.setDuplex(duplex);
    }
};

}  // namespace

bool QtPrinterSeam::hasPrinter() const { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

bool QtPrinterSeam::setup(QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    // The choice of printer and paper only: every print is one page.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The dialog only sets the printer up; nothing is printed on accepting.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
            accept->setText(QStringLiteral("OK"));
    return dialog.exec() == QDialog::Accepted;
}

Printing::Printing(PrinterSeam& seam, FileDialogSeam& files, MessageBoxSeam& box)
    : seam_(seam), files_(files), box_(box),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

Printing::~Printing() = default;

void Printing::printerSetup() {
    const PrinterSettings before(*printer_);
    if (!seam_.setup(*printer_)) before.restore(*printer_);
}

std::string withPdfExtension(std::string path) {
    const auto dot = path.size() >= 4 ? path.size() - 4 : std::string::npos;
    std::string tail = dot == std::string::npos ? std::string() : path.substr(dot);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (tail != ".pdf") path += ".pdf";
    return path;
}

bool Printing::printWindow(const PrintableDrawing& window, const QString& title) {
    // A configured printer takes the page, unless the set-up chose output
    // to a file.
    if (seam_.hasPrinter() && printer_->outputFormat() == QPrinter::NativeFormat)
        return printOn(*printer_, window, title, printer_->printerName().toStdString());

    // Otherwise the page goes to a PDF file; a file named in the set-up is
    // proposed, never overwritten unasked.
    FileRequest request;
    request.title = "Print to PDF File";
    request.fileName = "*.pdf";
    request.filter = "PDF files(*.pdf)|*.pdf";
    if (const QString proposed = printer_->outputFileName(); !proposed.isEmpty())
        request.fileName = proposed.toStdString();
    const std::optional<std::string> chosen = files_.saveFile(request);
    if (!chosen || chosen->empty()) return false;
    const std::string path = withPdfExtension(*chosen);

    QPrinter file(QPrinter::HighResolution);
    file.setOutputFormat(QPrinter::PdfFormat);
    file.setOutputFileName(QString::fromStdString(path));
    file.setFullPage(printer_->fullPage());
    file.setPageLayout(printer_->pageLayout());
    file.setColorMode(printer_->colorMode());
    return printOn(file, window, title, path);
}

bool Printing::printOn(QPrinter& target, const PrintableDrawing& window, const QString& title,
                       const std::string& where) {
    const auto failed = [&] {
        box_.show("Print Error", "The page could not be printed to \"" + where + "\".", Buttons::Ok,
                  BoxIcon::Warning);
        return false;
    };
    target.setDocName(title);
    QPainter painter;
    if (!painter.begin(&target)) return failed();
    // One page: the window scaled to the printable area, its aspect kept,
    // centred across the top of the page.  The window's drawing is painted
    // on the printer itself, as lines and text at its resolution.
    const QSize size = window.drawingSize().expandedTo(QSize(1, 1));
    const double pageW = painter.device()->width(), pageH = painter.device()->height();
    const double scale = std::min(pageW / size.width(), pageH / size.height());
    painter.translate((pageW - scale * size.width()) / 2, 0);
    painter.scale(scale, scale);
    painter.setClipRect(QRect(QPoint(), size));
    window.paintDrawing(painter);
    const bool ended = painter.end();
    if (!ended || target.printerState() == QPrinter::Error) return failed();
    return true;
}

bool Printing::printplot(PlotFrame& plot) {
    std::array<QPushButton*, 3> hidden{};
    for (int i = 0; i < 3; ++i)
        if (QPushButton* b = plot.command(i); b && b->isVisibleTo(&plot)) {
            b->hide();
            hidden[static_cast<std::size_t>(i)] = b;
        }
    QWidget* bar = plot.cursorBar();
    const bool barShown = bar && bar->isVisibleTo(&plot);
    if (barShown) bar->hide();

    const bool printed = printWindow(plot, plot.windowTitle());

    if (barShown) bar->show();
    for (QPushButton* b : hidden)
        if (b) b->show();
    return printed;
}

void copyPlot(const PlotFrame& plot, ClipboardCopy how) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (how == ClipboardCopy::Replace) {
        clipboard->clear();
        clipboard->setImage(plot.image());
        return;
    }
    // Every format the clipboard holds is kept beside the image.
    auto* data = new QMimeData;
    if (const QMimeData* held = clipboard->mimeData())
        for (const QString& format : held->formats()) data->setData(format, held->data(format));
    data->setImageData(plot.image());
    clipboard->setMimeData(data);
}

}  // namespace filter
