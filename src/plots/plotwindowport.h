// A plot window as the analysis commands and the statistical analysis
// drive it: its public range fields, show, axes and the plot operation.
#pragma once

#include <string>

#include "plots/axes.h"

namespace filter {

// A plot window as the analysis commands drive it.
class PlotWindowPort {
public:
    virtual ~PlotWindowPort() = default;
    virtual PlotFields& fields() = 0;
    // Shows the window (loading it the first time), brings it to the front
    // and clears its drawing.
    virtual void showRaiseAndClear() = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // The frequency axis, then the window's own vertical axis.
    virtual void drawAxes() = 0;
    // Draws slot j's curve; false when an aborted sweep closed the window.
    virtual bool plot(int slot) = 0;
};

}  // namespace filter
