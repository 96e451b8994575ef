// What every plot window shares: a child of the main window that keeps its
// drawing in a backing image, opens half the screen high and two thirds
// wide one cascade step beside the last one, follows the cursor with a red
// bar inside the plot area, carries the buttons of its row, and on closing
// only hides (its fields stay for the next load; closed maximised, it loads
// maximised) and switches its print and clipboard entries off.  Beside the image it keeps the lines and texts of
// the picture, so that a print draws them again at the printer's
// resolution.  The frequency-domain windows and the time-response windows
// are built on it.
#pragma once

#include <QImage>
#include <QLineF>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/circuitmodel.h"
#include "plots/axes.h"
#include "plots/plotwindowport.h"
#include "plots/plotwindows.h"
#include "ui/gui/printabledrawing.h"

class QFrame;
class QPushButton;

namespace filter {

class PlotFrame : public QWidget, public PlotWindowPort, public PrintableDrawing {
    Q_OBJECT
public:
    PlotFrame(const PlotWindowRow& row, CircuitModel& model, PlotShared& shared,
              QWidget* parent = nullptr);

    const PlotWindowRow& row() const { return row_; }
    // Called when the window closes or is unloaded (menu entries off).
    std::function<void()> onUnload;
    std::function<void(const std::array<std::string, 4>&)> setHelpLine;

    // PlotWindowPort: fields, showing and the caption.
    PlotFields& fields() override { return fields_; }
    void showRaiseAndClear() override;
    void setCaption(const std::string& caption) override;

    const QImage& image() const { return image_; }
    // A text printed on the present picture and the rectangle it takes
    // (its advance and line height, pixels of the client area).  A title
    // line keeps its whole text beside what the window had room for.
    struct PrintedText {
        QString text;
        QRectF rect;
        bool bold = false;
        QString whole;  // a title line's whole text; empty for any other text
        QRgb colour = 0;
    };
    const std::vector<PrintedText>& printedTexts() const { return texts_; }
    bool isOpen() const { return open_; }
    // Command1..3 (index 0..2), or nullptr where the window has none.
    QPushButton* command(int index) const;
    // The red bar that follows the cursor over the plot area (not printed).
    QWidget* cursorBar() const;
    // Unloads the window: hidden, its menu entries off; its fields stay.
    void unload();
    // Twips of the client area per image pixel.
    double twipsPerPixel() const;

    // PrintableDrawing: the client area with the lines and texts of the
    // present picture, the title lines whole (the page has no buttons),
    // each made smaller where it would reach past the right edge.  A
    // picture of more lines than kMaxStrokes keeps only its image (a
    // statistical run draws curve over curve for as long as it runs); it is
    // then painted as that image, pixel for pixel, with the whole titles
    // over the shortened ones.
    QSize drawingSize() const override { return size(); }
    void paintDrawing(QPainter& painter) const override;
    static constexpr std::size_t kMaxStrokes = 50000;

protected:
    class Canvas;

    // Resize: the buttons placed again, then the whole picture redrawn.
    virtual void resizeRedraw() = 0;
    virtual void buttonClicked(ButtonAction action) = 0;

    void placeButtons();
    std::string caption() const;
    void clearImage();
    QWidget* frameWindow() const;

    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent*) override;

    const PlotWindowRow& row_;
    CircuitModel& model_;
    PlotShared& shared_;
    PlotFields fields_;
    QImage image_;
    std::vector<PrintedText> texts_;

private:
    // One line of the picture (pixels of the client area), or the text
    // texts_[text] when `text` is not negative.
    struct Stroke {
        QLineF line;
        QRgb colour = 0;
        int width = 0;
        int text = -1;
    };
    // Draws `stroke` into the image and keeps it for the prints.
    void draw(const Stroke& stroke);
    // A stroke as the screen shows it, or (`onPage`) as a print shows it.
    void paintStroke(QPainter& painter, const Stroke& stroke, bool onPage = false) const;
    void paintText(QPainter& painter, const PrintedText& text, bool onPage) const;
    QFont textFont(bool bold) const;

    // The pointer is outside the plot area: no cursor bar, the title again.
    void pointerOutside();
    // Shows the window in the workspace (`maximised`: it opens maximised).
    void showFrame(bool maximised);

    std::vector<Stroke> strokes_;
    bool strokesComplete_ = true;  // false: more than kMaxStrokes were drawn
    bool open_ = false;
    bool closedMaximised_ = false;  // maximised when last unloaded: loads maximised
    bool loading_ = false;
    QFrame* cursorLine_;
    std::array<QPushButton*, 3> buttons_{};
};

// Draws into a plot window's backing image; positions arrive in twips.
class PlotFrame::Canvas : public PlotCanvas {
public:
    explicit Canvas(PlotFrame& w);
    void clear() override;
    void line(double x1, double y1, double x2, double y2, int width, Rgb colour) override;
    void text(double x, double y, const std::string& s, Rgb colour, bool bold) override;
    void title(double x, double y, const std::string& shown, const std::string& whole,
               Rgb colour) override;
    double textWidth(const std::string& s, bool bold) const override;
    double textHeight(const std::string& s, bool bold) const override;
    double outerWidth() const override;
    double outerHeight() const override;
    double twipsPerPixel() const override { return tpp_; }
    // The client area less the window's buttons.
    TextRoom textRoom() const override;

private:
    // Prints `t` with its top left at (x, y) twips.
    void print(double x, double y, PrintedText t);

    PlotFrame& w_;
    double tpp_;
};

}  // namespace filter
