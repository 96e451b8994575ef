/*
 * Keeps the four time-response windows as a fixed table and finds their rows by window id. Each
 * row pairs a frame PlotWindowRow, whose only button is Replot in the corner, with the response
 * the window shows. anyPlotWindowRow lets callers treat frequency-domain and time-response windows
 * through one lookup.
 */
#include "plots/timewindows.h"

#include <stdexcept>
#include <string>

namespace filter {

namespace {

constexpr PlotButton kReplot{"Replot", "Replot using improved defaults", 1332, 375,
                             ButtonPlace::Corner, ButtonAction::Replot};
// A null caption means the window has no such button, so slots two and three stay empty.
constexpr PlotButton kNone{};
constexpr std::array<PlotButton, 3> kButtons{kReplot, kNone, kNone};

// Rows follow the order of the TimeResponse enum: impulse, step, pulse, tone pulse.
const std::array<TimeWindowRow, kTimeResponses> kRows = {{
    {{WindowId::PlotIR, "Relative Impulse Response", "Relative Impulse Response", CommandId::PrintIR,
      CommandId::CopyIR, VerticalAxis::Db, kButtons, nullptr},
     TimeResponse::Impulse},
    {{WindowId::PlotSR, "Step Response", "Step Response", CommandId::PrintUSR, CommandId::CopyUSR,
      VerticalAxis::Db, kButtons, nullptr},
     TimeResponse::Step},
    {{WindowId::PlotPR, "Pulse Response", "Pulse Response", CommandId::PrintPR, CommandId::CopyPR,
      VerticalAxis::Db, kButtons, nullptr},
     TimeResponse::Pulse},
    {{WindowId::PlotTP, "Tone Pulse Response", "Tone Pulse Response", CommandId::PrintTPR,
      CommandId::CopyTPR, VerticalAxis::Db, kButtons, nullptr},
     TimeResponse::TonePulse},
}};

}  // namespace

const std::array<TimeWindowRow, kTimeResponses>& timeWindowRows() { return kRows; }

const TimeWindowRow* findTimeWindowRow(WindowId id) {
    // A linear search over the four rows; no match gives nullptr.
    for (const TimeWindowRow& row : kRows)
        if (row.frame.id == id) return &row;
    return nullptr;
}

const TimeWindowRow& timeWindowRow(WindowId id) {
    if (const TimeWindowRow* row = findTimeWindowRow(id)) return *row;
    throw std::out_of_range(std::string("not a time-response window: ") + windowName(id));
}

const PlotWindowRow& anyPlotWindowRow(WindowId id) {
    // The frequency-domain table is searched first; an id in neither table reaches timeWindowRow,
    // which throws out_of_range naming the window.
    if (const PlotWindowRow* row = findPlotWindowRow(id)) return *row;
    return timeWindowRow(id).frame;
}

}  // namespace filter
