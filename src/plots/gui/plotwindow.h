// A frequency-domain plot window: a child of the main window that keeps
// its drawing in a backing image, draws the axes and one curve per loaded
// slot, follows the cursor with a red line and reads out the value under a
// click, zooms between a left and a right click, and offers its range
// buttons.  The gain windows are built on it.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "model/circuitmodel.h"
#include "plots/axes.h"
#include "plots/plotwindowport.h"

class QFrame;
class QPushButton;

namespace filter {

struct PlotDefaults;

// What one evaluation of the forward sweep gives a gain window.
struct TransferSample {
    double transfer = 0;  // load voltage over source voltage
    double sourceR = 0;   // source resistance
    double loadR = 0;     // load resistance
};

class PlotWindow : public QWidget, public PlotWindowPort {
    Q_OBJECT
public:
    // Evaluates slot j at omega; false when the user aborted the analysis.
    using TransferFn = std::function<bool(int slot, double omega, TransferSample& out)>;
    // The input impedance r + jx of slot j at omega; false on abort.
    using InputFn = std::function<bool(int slot, double omega, double& r, double& x)>;

    PlotWindow(GainKind kind, CircuitModel& model, PlotShared& shared,
               PlotDefaults& remembered, QWidget* parent = nullptr);

    void setEvaluators(TransferFn transfer, InputFn input);
    // Called when the window closes or is unloaded (menu entries off).
    std::function<void()> onUnload;
    std::function<void(const std::array<std::string, 4>&)> setHelpLine;

    // PlotWindowPort
    PlotFields& fields() override { return fields_; }
    void showRaiseAndClear() override;
    void setCaption(const std::string& caption) override;
    void drawAxes() override;
    bool plot(int slot) override;

    GainKind kind() const { return kind_; }
    const QImage& image() const { return image_; }
    bool isOpen() const { return open_; }
    double trackedTop() const;
    // Redraw at the present size: clear, axes, every loaded slot.
    void redraw();
    // The return loss of slot j over the gain curves.
    bool addReturnLoss(int slot);
    void setAsDefaults();
    void restoreDefaults();
    // Unloads the window: hidden, its menu entries off; its fields stay.
    void unload();

    // Twips of the client area to image pixels.
    double twipsPerPixel() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    class Canvas;
    void placeButtons();
    double gainAt(const TransferSample& s) const;
    void raiseTrackedTop(double g);
    QWidget* frameWindow() const;

    GainKind kind_;
    CircuitModel& model_;
    PlotShared& shared_;
    PlotDefaults& remembered_;
    PlotFields fields_;
    QImage image_;
    TransferFn transfer_;
    InputFn input_;
    bool open_ = false;
    bool loading_ = false;
    std::string title_;
    QFrame* cursorLine_;
    QPushButton* setButton_;
    QPushButton* restoreButton_;
    QPushButton* returnLossButton_ = nullptr;
};

}  // namespace filter
