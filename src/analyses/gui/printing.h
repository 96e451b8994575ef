// Printing and clipboard copies: one printer for the whole run, set up by
// FILE > Printer Setup and used by every print; a print puts a window's
// drawing as it shows on one page, scaled to fit with its aspect kept, drawn
// on the printer as lines and text (pictures as they are).  Without a
// configured printer (or with output to a file chosen in the set-up) the
// page goes to a PDF file the user names.  A plot window is printed without
// its buttons and its cursor bar; a clipboard copy is its drawing.
#pragma once

#include <QPrinter>
#include <memory>
#include <string>

#include "analyses/clipboardcopy.h"
#include "ui/gui/printabledrawing.h"
#include "ui/userseams.h"

class QWidget;

namespace filter {

class PlotFrame;

// The printer dialog and what the machine offers; the program answers with
// Qt's dialog and the system's printers, tests from a script.
class PrinterSeam {
public:
    virtual ~PrinterSeam() = default;
    // Whether a printer is configured on this machine.
    virtual bool hasPrinter() const = 0;
    // The printer set-up dialog on `printer`; false when cancelled.
    virtual bool setup(QPrinter& printer) = 0;
};

class QtPrinterSeam : public PrinterSeam {
public:
    explicit QtPrinterSeam(QWidget* parent = nullptr) : parent_(parent) {}
    void setParentWidget(QWidget* parent) { parent_ = parent; }
    bool hasPrinter() const override;
    bool setup(QPrinter& printer) override;

private:
    QWidget* parent_;
};

class Printing {
public:
    Printing(PrinterSeam& seam, FileDialogSeam& files, MessageBoxSeam& box);
    ~Printing();

    // The printer shared by every print of the run.
    QPrinter& printer() { return *printer_; }

    // FILE > Printer Setup: the dialog on the shared printer; a cancel
    // leaves its settings as they were.
    void printerSetup();

    // Prints `window`'s drawing as it shows onto one page, as a document
    // named `title`.  False when the user cancelled the choice of a file or
    // the print failed (said in a box).
    bool printWindow(const PrintableDrawing& window, const QString& title);

    // Prints a plot window without its buttons: Command1, Command2 and
    // Command3 (those it has) are hidden in that order, the window is
    // printed, and they are shown again in the same order, also when the
    // print fails.  The cursor bar is not printed.
    bool printplot(PlotFrame& plot);

private:
    bool printOn(QPrinter& target, const PrintableDrawing& window, const QString& title,
                 const std::string& where);

    PrinterSeam& seam_;
    FileDialogSeam& files_;
    MessageBoxSeam& box_;
    std::unique_ptr<QPrinter> printer_;
};

// Puts a plot window's drawing (its backing image) on the clipboard.
void copyPlot(const PlotFrame& plot, ClipboardCopy how);

// A PDF file name as written: ".pdf" added when missing.
std::string withPdfExtension(std::string path);

}  // namespace filter
