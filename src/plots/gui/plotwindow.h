// A frequency-domain plot window: one class for all eleven, told apart by
// their row of the plot window table (axis, plot operation, buttons,
// captions, readout).  It draws the axes and one curve per loaded slot,
// reads out the value under a click, re-sweeps between a left and a right
// click, and runs its buttons.
#pragma once

#include "plots/gui/plotframe.h"

namespace filter {

struct PlotDefaults;

class PlotWindow : public PlotFrame {
    Q_OBJECT
public:
    using TransferFn = std::function<bool(int slot, double omega, TransferSample& out)>;
    using InputFn = std::function<bool(int slot, double omega, double& r, double& x)>;

    PlotWindow(WindowId id, CircuitModel& model, PlotShared& shared, PlotDefaults& remembered,
               QWidget* parent = nullptr);

    void setEvaluators(TransferFn transfer, InputFn input);
    // All of them, with the brackets of a curve.
    void setEvaluators(const LadderEvaluators& e);

    // PlotWindowPort: the frequency axis, then the row's vertical axis; the
    // plot operation of slot j.
    void drawAxes() override;
    bool plot(int slot) override;

    WindowId id() const { return row_.id; }
    // Redraw at the present size: clear, axes, every loaded slot (stopping
    // once an aborted sweep closed the window).
    void redraw();
    // The buttons' actions.
    void setAsDefaults();
    void restoreDefaults();
    void replot();
    // The return loss of slot j over the gain curves of a power gain window.
    bool addReturnLoss(int slot);

protected:
    void resizeRedraw() override;
    void buttonClicked(ButtonAction action) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    PlotEnv env() { return PlotEnv{model_, shared_, remembered_, eval_}; }
    void showReplotButton();

    PlotDefaults& remembered_;
    LadderEvaluators eval_;
};

}  // namespace filter
