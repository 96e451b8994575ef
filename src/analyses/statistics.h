// The statistical analysis: Monte Carlo, worst case and sensitivity over the
// part tolerances.  A run copies the design of slot 0 into slot 1, moves the
// copy's resistances, capacitances, inductances and inductor Q values within
// the tolerances on every pass, and lets every open plot window draw the copy
// in red over the nominal curve without erasing it, so a band builds up.
//
// The run is a state machine driven by events (start clicks, STOP, One Step,
// and a pass per timer tick from the window that hosts it); it never waits
// and never runs an event loop of its own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/circuitmodel.h"
#include "ui/helpline.h"
#include "ui/windowid.h"

namespace filter {

// Uniform numbers in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double uniform() = 0;
    // Called at every start of an analysis.
    virtual void reseed() = 0;
};

// A Mersenne twister; reseeded from the clock, or from a fixed seed when one
// is given (tests and benchmarks repeat their draws that way).
class TwisterRandomSource : public RandomSource {
public:
    TwisterRandomSource();                       // clock-seeded
    explicit TwisterRandomSource(std::uint64_t seed);
    double uniform() override;
    void reseed() override;

private:
    bool fixed_ = false;
    std::uint64_t seed_ = 0;
    std::mt19937_64 engine_;
};

// One of the eleven factors -1.0, -0.8, ..., 0.8, 1.0, each as likely, so a
// value x (1 + t x step) spreads evenly over nominal +- t.
double randomStep(RandomSource& random);
// -1 below one half, +1 above, 0 at exactly one half.
int randomSign(RandomSource& random);

enum class StatisticsKind { MonteCarlo = 0, WorstCase = 1, Sensitivity = 2 };

// The tolerances of a run as fractions (0.05 for 5 %).
struct Tolerances {
    double r = 0, l = 0, q = 0, c = 0;
};
// The model keeps the part tolerances in percent.
Tolerances tolerancesOf(const CircuitModel& model);

// Copies the ladder of slot 0 into slot 1: type codes and element values of
// every position up to slot 0's dipole count, the dipole count and the design
// frequency.  Coil windings and slot 1's other specification stay.
void copyNominalToPerturbed(CircuitModel& model);

// The element values the sensitivity analysis may move, each a check box of
// the selection dialog's row for its position.  Qu gates both Q and Qa.
enum class SensitivityBox { R = 0, L, C, La, Ca, Qu };
constexpr int kSensitivityBoxes = 6;

struct SelectionRow {
    std::array<bool, kSensitivityBoxes> offered{};
    std::array<bool, kSensitivityBoxes> ticked{};
    bool has(SensitivityBox b) const { return offered[static_cast<std::size_t>(b)]; }
    bool isTicked(SensitivityBox b) const {
        const auto i = static_cast<std::size_t>(b);
        return offered[i] && ticked[i];
    }
};

// Rows 1..n of the selection dialog (index 0 unused).
struct ElementSelection {
    std::vector<SelectionRow> rows;
    int count() const { return rows.empty() ? 0 : static_cast<int>(rows.size()) - 1; }
};

// The rows for slot 0's ladder: R only at the source and the load; an inner
// position offers L, C, La, Ca and Qu where that value is non-zero.  Ticks of
// `previous` are kept where the same position offers the same box.
ElementSelection selectionRows(const CircuitModel& model, const ElementSelection& previous = {});

// One pass's perturbation of slot 1 from the nominal values of slot 0.
void perturbMonteCarlo(CircuitModel& model, const Tolerances& t, RandomSource& random);
void perturbWorstCase(CircuitModel& model, const Tolerances& t, RandomSource& random);
// Only ticked values move; every other value of slot 1 is set back to its
// nominal value.  A value that is zero in slot 0 is left alone.
void perturbSensitivity(CircuitModel& model, const Tolerances& t, RandomSource& random,
                        const ElementSelection& selection);

// What the run needs of the program around it.
class StatisticsHost {
public:
    virtual ~StatisticsHost() = default;
    virtual bool isOpen(WindowId plotWindow) const = 0;
    // Draws slot `slot` in the window over what it shows.
    virtual void plot(WindowId plotWindow, int slot) = 0;
    // Brings the power effective gain window to the front, clears it, draws
    // its axes and plots slots 0 to lastFilterIndex.
    virtual void redrawPowerGain() = 0;
    // The part-tolerance prompt; false when it was cancelled.
    virtual bool askTolerances() = 0;
    // Shows the selection dialog modally; it returns with the ticks made.
    virtual void chooseElements(ElementSelection& selection) = 0;
    virtual void noPlotWindow(const std::string& title, const std::string& text) = 0;
    virtual void refreshMenus() = 0;
    virtual void showHelp(const HelpLines& lines) = 0;
    virtual void setStepCaption(const std::string& caption) = 0;
    // Whether passes should come by themselves (a timer) or not.
    virtual void wantPasses(bool on) = 0;
    // Slot 1 now holds the run's perturbed copy (true: a comparison design
    // loaded there is gone), or is given back at the end of the run (false).
    virtual void slotOneInUse(bool /*inUse*/) {}
    // A comparison design loaded in slot 1 gives way to the run's copy: the
    // open plot windows are drawn again, at their ranges, without it (slot 1
    // no longer counts as loaded when this is called).
    virtual void comparisonDropped() {}
};

// Plots `slot` in every open plot window, in window-id order (the current-
// and power-effective gains come between the group delay and phase windows,
// the impedances last).
void replotOpenWindows(StatisticsHost& host, int slot);

enum class RunState { Idle, Running, Paused };

extern const char* const kStepCaptionEnable;   // "Enable One Step Mode"
extern const char* const kStepCaptionPlot;     // "Plot One Step"
extern const char* const kStepCaptionSelect;   // "Select Analysis Type"

// The three analyses and One Step mode.  At most one kind is started at a
// time: a start click of another kind ends the started one first.
class StatisticalRun {
public:
    StatisticalRun(CircuitModel& model, StatisticsHost& host, RandomSource& random)
        : model_(model), host_(host), random_(random) {}

    // A click on the start label of `kind`: starts it, or ends it when it is
    // the kind already started.
    void startClicked(StatisticsKind kind);
    void stopClicked();
    void oneStepClicked();
    // One pass of a running analysis (the host's timer).
    void tick();
    // The mouse over a start label: its explanation, once per program run.
    void hovered(StatisticsKind kind);
    // A plot window closed: a run with no window left to draw in ends.
    void plotWindowClosed();
    // The statistics window closes: the run ends as by STOP.
    void windowClosing();
    // The workspace is being reset: the run is dropped without plotting.
    void abandon();

    RunState state(StatisticsKind kind) const;
    bool started() const { return started_.has_value(); }
    bool oneStepMode() const { return oneStepMode_; }
    const ElementSelection& selection() const { return selection_; }
    const Tolerances& tolerances() const { return tol_; }

private:
    bool anyWindowOpen() const;
    void pass();
    void endStarted();  // last pass, slot 0, lastFilterIndex 0, menus
    void releasePerturbed();  // slot 1 no longer loaded; menus refreshed
    bool beginKind(StatisticsKind kind);

    CircuitModel& model_;
    StatisticsHost& host_;
    RandomSource& random_;
    std::optional<StatisticsKind> started_;
    bool running_ = false;  // passes come by the timer; false: paused
    bool inPass_ = false;   // a pass of the timer is being drawn
    bool oneStepMode_ = false;
    std::array<bool, 3> helpShown_{};
    Tolerances tol_;
    ElementSelection selection_;
};

}  // namespace filter
