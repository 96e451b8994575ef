// The four time-response windows as a table: the frame row of each (window
// id, captions, print and clipboard entries, its one "Replot" button) and
// the response it shows.
#pragma once

#include <array>

#include "plots/plotwindows.h"
#include "plots/timeresponse.h"

namespace filter {

struct TimeWindowRow {
    PlotWindowRow frame;  // no PlotKind: the window computes its own curves
    TimeResponse response;
};

// The time-response windows in menu order.
const std::array<TimeWindowRow, kTimeResponses>& timeWindowRows();
// The row of a time-response window, or nullptr for any other window.
const TimeWindowRow* findTimeWindowRow(WindowId id);
const TimeWindowRow& timeWindowRow(WindowId id);

// The frame row of any plot window, frequency-domain or time-response
// (throws for any other window).
const PlotWindowRow& anyPlotWindowRow(WindowId id);

}  // namespace filter
