// The plot-range prompt of the gain and return-loss analyses, and the
// analysis command frame that hands the accepted ranges to a plot window
// and draws every loaded slot.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "model/circuitmodel.h"
#include "plots/axes.h"
#include "plots/plotdefaults.h"
#include "plots/plotwindowport.h"
#include "ui/commandid.h"
#include "ui/prompt.h"
#include "ui/userseams.h"
#include "ui/windowid.h"

namespace filter {

// Design-based first and second plot frequency (Hz) of slot 0's design.
std::pair<double, double> designPlotFrequencies(const CircuitModel& m);

// The four rows of the range prompt with their defaults.
std::vector<PromptRow> plotRangeRows(const CircuitModel& m, const PlotDefaults& r,
                                     bool returnLoss);

struct PlotRanges {
    double freq1 = 0, freq2 = 0;  // Hz, as typed (either order)
    double db1 = 0, db2 = 0;      // bottom and top of the dB axis, whole dB
};

// Shows the range prompt until the user accepts usable ranges or cancels
// (nullopt).  A zero, negative or repeated frequency and a dB range that
// is empty after cutting to whole dB are refused with a "WARNING" box and
// the prompt shows again with the rows as typed.  Two non-negative dB rows
// of a gain plot lead to the question whether the larger should be negative.
std::optional<PlotRanges> getplotdata(const CircuitModel& m, const PlotDefaults& r,
                                      bool returnLoss, int picture, PromptSeam& prompt,
                                      MessageBoxSeam& box);

// Cuts the dB rows to whole numbers with db1 the bottom and db2 the top.
void orderDbBounds(double& db1, double& db2);

enum class GainAnalysis { PEG, PIG, VEG, VIG, CEG, CIG };

struct GainAnalysisInfo {
    CommandId item;             // ANALYZE menu item
    const char* menuCaption;
    const char* windowCaption;  // caption at load
    CommandId printEntry;       // FILE > Print and FILE > Clipboard items
    CommandId clipboardEntry;
    const char* entryCaption;
    const char* captionAfterShow;  // set after the window is shown, or nullptr
    std::array<const char*, 4> help;
    GainKind gain;
    WindowId window;
};

const GainAnalysisInfo& gainAnalysisInfo(GainAnalysis a);

struct AnalysisContext {
    CircuitModel& model;
    PromptSeam& prompt;
    MessageBoxSeam& box;
    PlotDefaults& remembered;
    std::function<void(const std::array<std::string, 4>&)> setHelpLine;
    std::function<void(CommandId item, bool enabled)> enableMenuItem;
};

// ANALYZE > one of the six gains: refusal of bad values, help line, range
// prompt, window, axes, one curve per loaded slot, print/clipboard entries.
void runGainAnalysis(GainAnalysis a, AnalysisContext& ctx, PlotWindowPort& window);

}  // namespace filter
