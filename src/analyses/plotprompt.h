// The range prompts of the frequency-domain analyses and the analysis
// command frame: one row per ANALYZE command (its help line, picture,
// prompt and plot window) and one procedure that refuses bad values, asks
// for the ranges, hands them to the window, draws its axes and every loaded
// slot, and enables the window's print and clipboard entries.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/circuitmodel.h"
#include "plots/axes.h"
#include "plots/plotdefaults.h"
#include "plots/plotwindowport.h"
#include "plots/plotwindows.h"
#include "plots/timeresponse.h"
#include "plots/timewindows.h"
#include "ui/commandid.h"
#include "ui/prompt.h"
#include "ui/userseams.h"
#include "ui/windowid.h"

namespace filter {

// --- the gain and return-loss prompt ---

// The four rows of the range prompt with their defaults.  Like the rows of
// every prompt below, they offer only what the prompt takes: the design's
// ranges kept on the plots' limits, the remembered values as
// keepOnPlotLimits keeps them.
std::vector<PromptRow> plotRangeRows(const CircuitModel& m, const PlotDefaults& r,
                                     bool returnLoss);

struct PlotRanges {
    double freq1 = 0, freq2 = 0;  // Hz, as typed (either order)
    double db1 = 0, db2 = 0;      // bottom and top of the dB axis, whole dB
};

// Shows the range prompt until the user accepts usable ranges or cancels
// (nullopt).  A zero, negative or repeated frequency, a frequency outside
// 1 mHz to 100 GHz, a dB row outside the plots' dB range and a dB range
// that is empty after cutting to whole dB are refused with a "WARNING" box
// and the prompt shows again with the rows as typed.  Two non-negative dB rows
// of a gain plot lead to the question whether the larger should be negative.
std::optional<PlotRanges> getplotdata(const CircuitModel& m, const PlotDefaults& r,
                                      bool returnLoss, int picture, PromptSeam& prompt,
                                      MessageBoxSeam& box);

// Cuts the dB rows to whole numbers with db1 the bottom and db2 the top.
void orderDbBounds(double& db1, double& db2);

// --- the impedance prompt ---

// The rows "Freq 1 =", "Freq 2 =", "Z1 =", "Z2 =": remembered values, else
// the design's frequencies and impedance bounds a decade around the current
// slot's source and load resistors, kept on the plots' impedance range.
std::vector<PromptRow> impedanceRows(const CircuitModel& m, const PlotDefaults& r);

// An impedance bound as the plot takes it: below 1 ohm cut to a tenth, from
// 1 ohm on to a whole ohm (0.55 gives 0.5, 1000.7 gives 1000).
double roundImpedanceBound(double v);

struct ImpedanceRanges {
    double freq1 = 0, freq2 = 0;  // Hz, as typed
    double z1 = 0, z2 = 0;        // rounded, z1 < z2
};

// Shows the impedance prompt until usable ranges are accepted or the user
// cancels.  Zero, negative, equal or out-of-range frequencies, and
// impedance bounds that are negative, below 0.1 ohm, above the plots'
// impedance range or equal after rounding, are refused with a "WARNING";
// the prompt shows again with the rows as typed.
std::optional<ImpedanceRanges> getimpdata(const CircuitModel& m, const PlotDefaults& r,
                                          PromptSeam& prompt, MessageBoxSeam& box);

// --- the phase prompt ---

std::vector<PromptRow> phaseRows(const CircuitModel& m, const PlotDefaults& r);

struct PhaseRanges {
    double freq1 = 0, freq2 = 0;      // Hz, as typed
    double phase1 = 0, phase2 = 0;    // degrees, as typed (reversed bounds plot upside down)
};

// Zero, negative, equal or out-of-range frequencies and equal or
// out-of-range phase bounds are refused.
std::optional<PhaseRanges> getphasedata(const CircuitModel& m, const PlotDefaults& r,
                                        PromptSeam& prompt, MessageBoxSeam& box);

// --- the group-delay prompt ---

std::vector<PromptRow> delayRows(const CircuitModel& m, const PlotDefaults& r);

struct DelayRanges {
    double freq1 = 0, freq2 = 0;  // Hz, as typed
    double t1 = 0;                // s, the top of the delay axis
};

// Zero, negative, equal or out-of-range frequencies and a delay scale
// below the shortest plot time are refused.
std::optional<DelayRanges> getdelaydata(const CircuitModel& m, const PlotDefaults& r,
                                        PromptSeam& prompt, MessageBoxSeam& box);

// --- the time-response prompts ---

// The rows of a time-response prompt: "FM =", ("Tone =",) "Time =", "N1 =",
// "N2 =" (, "DC%="): remembered values, else defaults from the current
// slot's design frequency.
std::vector<PromptRow> timeResponseRows(TimeResponse kind, const CircuitModel& m,
                                        const PlotDefaults& r);

struct TimeRanges {
    double fm = 0;                // Hz, as typed
    double tone = 0;              // rad/s
    double Timeh = 0;             // s; a plot time of 0 gives one microsecond
    double norm1 = 0, norm2 = 0;  // amplitude bottom and top
    double dc = 0.5;              // duty cycle as a fraction
};

// Shows the prompt of a time response until usable values are accepted or
// the user cancels.  A negative plot time or one below the shortest plot
// time, equal levels or levels outside the plots' level range, a duty
// cycle of 0 or less or above 100 percent and a negative tone are refused
// with a "WARNING"; the prompt shows again with the rows as typed.
std::optional<TimeRanges> getTimeData(TimeResponse kind, const CircuitModel& m,
                                      const PlotDefaults& r, PromptSeam& prompt,
                                      MessageBoxSeam& box);
std::optional<TimeRanges> getimpulsedata(const CircuitModel& m, const PlotDefaults& r,
                                         PromptSeam& prompt, MessageBoxSeam& box);
std::optional<TimeRanges> getstepdata(const CircuitModel& m, const PlotDefaults& r,
                                      PromptSeam& prompt, MessageBoxSeam& box);
std::optional<TimeRanges> getpulsedata(const CircuitModel& m, const PlotDefaults& r,
                                       PromptSeam& prompt, MessageBoxSeam& box);
std::optional<TimeRanges> gettonepulsedata(const CircuitModel& m, const PlotDefaults& r,
                                           PromptSeam& prompt, MessageBoxSeam& box);

// --- the analysis command frame ---

struct AnalysisContext {
    CircuitModel& model;
    PromptSeam& prompt;
    MessageBoxSeam& box;
    PlotDefaults& remembered;
    std::function<void(const std::array<std::string, 4>&)> setHelpLine;
    std::function<void(CommandId item, bool enabled)> enableMenuItem;
};

// The analyses of the ANALYZE menu, in menu order: the frequency-domain
// ones, then the time responses.
enum class Analysis {
    PEG, PIG, VEG, VIG, CEG, CIG, InputImpedance, OutputImpedance, ReturnLoss, Phase, GroupDelay,
    ImpulseResponse, StepResponse, PulseResponse, TonePulseResponse
};
constexpr int kFrequencyAnalyses = 11;
constexpr int kAnalyses = kFrequencyAnalyses + kTimeResponses;

struct AnalysisInfo {
    Analysis analysis;
    CommandId item;           // its ANALYZE menu item
    WindowId window;          // captions and print/clipboard entries are the window's
    int picture;              // stock picture of the prompt
    std::array<const char*, 4> help;
    const char* captionAfterShow;  // set after the window is shown, or nullptr
    // Asks for the ranges and, once they are accepted, writes them into the
    // window's fields; false when the user cancelled.
    bool (*prompt)(AnalysisContext& ctx, const AnalysisInfo& info, PlotFields& fields);
};

const std::array<AnalysisInfo, kAnalyses>& analysisRows();
const AnalysisInfo& analysisInfo(Analysis a);

// An ANALYZE command: refusal of bad values, help line, prompt, window,
// axes, one curve per loaded slot, print/clipboard entries.
void runAnalysis(Analysis a, AnalysisContext& ctx, PlotWindowPort& window);

}  // namespace filter
