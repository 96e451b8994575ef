// A time-response window: impulse, unit step, pulse or tone pulse, told
// apart by its row of the time-window table.  It samples the forward
// transfer of each loaded slot, draws one period of the response on the
// time and amplitude axes, reads out the value of slot 0 under a click and
// fits the amplitude axis to its own last curve with "Replot".
#pragma once

#include <array>
#include <vector>

#include "plots/gui/plotframe.h"
#include "plots/timewindows.h"

namespace filter {

struct PlotDefaults;

class TimeWindow : public PlotFrame {
    Q_OBJECT
public:
    using TransferFn = std::function<bool(int slot, double omega, TransferSample& out)>;

    TimeWindow(WindowId id, CircuitModel& model, PlotShared& shared, PlotDefaults& remembered,
               QWidget* parent = nullptr);

    void setTransfer(TransferFn transfer) {
        eval_ = LadderEvaluators{};
        eval_.transfer = std::move(transfer);
    }
    // The forward evaluator with the brackets of a curve.
    void setEvaluators(const LadderEvaluators& e) { eval_ = e; }

    // PlotWindowPort: the time axis, then the amplitude axis; the response
    // of slot j.
    void drawAxes() override;
    bool plot(int slot) override;

    WindowId id() const { return row_.id; }
    TimeResponse response() const { return response_; }
    // The stored column values of a slot (empty before its first plot).
    const std::vector<double>& columns(int slot) const;
    const AmplitudeTracker& tracker() const { return tracker_; }
    // Redraw at the present size (stopping once an abort closed the window).
    void redraw();
    // "Replot": the amplitude axis fitted to this window's last curve.
    void replot();

protected:
    void resizeRedraw() override;
    void buttonClicked(ButtonAction action) override;
    void mousePressEvent(QMouseEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    TimeParams params() const;

    TimeResponse response_;
    PlotDefaults& remembered_;
    LadderEvaluators eval_;
    // The column values of both slots, kept per window.
    std::array<std::vector<double>, kSlotCount> columns_;
    AmplitudeTracker tracker_;
};

}  // namespace filter
