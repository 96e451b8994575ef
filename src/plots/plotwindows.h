// The frequency-domain plot windows as a table: one row per window with
// its name, captions, menu entries, vertical axis, buttons and the kind of
// quantity it plots, and per kind what its plot operation computes, what the
// cursor readout says and what the buttons and the right-click zoom do.
// Everything here is headless; the Qt window (plots/gui/plotwindow.h) only
// draws, places the buttons and routes the mouse.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "model/circuitmodel.h"
#include "plots/axes.h"
#include "plots/plotdefaults.h"
#include "ui/commandid.h"
#include "ui/userseams.h"
#include "ui/windowid.h"

namespace filter {

constexpr int kFrequencyPlotWindows = 11;

// What the vertical axis shows.
enum class VerticalAxis { Db, Ohm, Degree, Second };

// What a window's buttons do.
enum class ButtonAction { None, SetAsDefaults, RestoreDefaults, Replot, AddReturnLoss };

// Where Load and Resize put a button: in the bottom-right corner, directly
// above the corner button, or on the bottom edge left of the corner button.
enum class ButtonPlace { Corner, AboveCorner, LeftOfCorner };

struct PlotButton {
    const char* caption = nullptr;  // nullptr: the window has no such button
    const char* tooltip = "";
    int widthTwips = 0, heightTwips = 0;
    ButtonPlace place = ButtonPlace::Corner;
    ButtonAction action = ButtonAction::None;
};

// What one evaluation of the forward sweep gives.
struct TransferSample {
    double transfer = 0;  // load voltage over source voltage
    double sourceR = 0;   // source resistance
    double loadR = 0;     // load resistance
    double outputZ = 0;   // |impedance the load sees|
    double phase = 0;     // radians, as the sweep accumulates it
};

// The ladder analyses a window asks for; each returns false when the user
// aborted the analysis.
struct LadderEvaluators {
    // Slot j at omega, forward from the source.
    std::function<bool(int slot, double omega, TransferSample& out)> transfer;
    // The input impedance r + jx of slot j at omega, seen from the source.
    std::function<bool(int slot, double omega, double& r, double& x)> input;
    // Optional: the points of one curve of slot j come between begin(j) and
    // end(), so that the evaluators may take the ladder once for all of
    // them (the records do not change in between).
    std::function<void(int slot)> begin;
    std::function<void()> end;
};

// Brackets the evaluations of one curve of a slot (begin and end, where the
// evaluators have them).
class CurveSweep {
public:
    CurveSweep(const LadderEvaluators& e, int slot) : e_(e) {
        if (e_.begin) e_.begin(slot);
    }
    ~CurveSweep() {
        if (e_.end) e_.end();
    }
    CurveSweep(const CurveSweep&) = delete;
    CurveSweep& operator=(const CurveSweep&) = delete;

private:
    const LadderEvaluators& e_;
};

// The evaluators of the circuit model's ladder sweeps: each sets omega, runs
// the sweep of the slot (which answers a failing dipole with the error box)
// and reads the registers it leaves.  Within begin and end the slot is
// compiled at the curve's first point and swept as a LadderSweep
// (model/sweep.h), with the same values and the same error boxes.
LadderEvaluators sweepEvaluators(CircuitModel& model, MessageBoxSeam& box);

// Everything a window's operations work on.
struct PlotEnv {
    CircuitModel& model;
    PlotShared& shared;
    PlotDefaults& remembered;
    const LadderEvaluators& eval;
};

// The cursor readout of a click at x: the value of slot 0 there, the
// frequency (Hz) and the caption text.
struct Readout {
    double value = 0;
    double hz = 0;
    std::string text;
};

class PlotKind;

struct PlotWindowRow {
    WindowId id;                // its control name is windowName(id): "plotZin"
    const char* captionAtLoad;  // "Input Impedence"
    const char* title;          // the caption the cursor restores on leaving the plot
    CommandId printEntry;       // FILE > Print and FILE > Clipboard items
    CommandId clipboardEntry;
    VerticalAxis axis;
    std::array<PlotButton, 3> buttons;  // Command1, Command2, Command3
    const PlotKind* kind;
    // Resize first gives the window back its title, so that no readout
    // caption reaches the title lines.
    bool resizeRestoresTitle = false;
};

// The frequency-domain windows in menu order.
const std::array<PlotWindowRow, kFrequencyPlotWindows>& plotWindowRows();
// The row of a frequency-domain window, or nullptr for any other window.
const PlotWindowRow* findPlotWindowRow(WindowId id);
// The row of a frequency-domain window (throws for any other).
const PlotWindowRow& plotWindowRow(WindowId id);

// The vertical axis of a row: draws it (after the frequency axis) and maps a
// value to twips below the top edge of the plot area.
void drawVerticalAxis(const PlotWindowRow& row, PlotFields& w, PlotCanvas& c, PlotShared& shared,
                      const CircuitModel& m, const std::string& caption);
double valueToY(VerticalAxis axis, const PlotFields& w, double value);

// What differs between the kinds of frequency-domain window.
class PlotKind {
public:
    virtual ~PlotKind() = default;

    // The curve of one slot: sweeps it, tracks the extremes the kind
    // tracks, and says where the curve starts and what it does below the
    // bottom edge.  A curve that was aborted ends where the sweep stopped.
    virtual Curve sweep(PlotFields& w, PlotEnv& env, int slot) const = 0;
    virtual CurveStart curveStart() const { return CurveStart::BottomLeft; }
    virtual BelowEdge belowEdge() const { return BelowEdge::MovePen; }

    // The readout of slot 0 at x (twips); nothing when the evaluation was
    // aborted.
    virtual std::optional<Readout> readout(PlotFields& w, PlotEnv& env, double x) const = 0;
    // A left click: marks the frequency (and what the kind adds).
    virtual void leftClick(PlotFields& w, PlotEnv& env, const Readout& r) const;
    // A right click after a left one: the ranges of the re-sweep.
    virtual void zoom(PlotFields& w, PlotEnv& env, const Readout& r) const;
    // Whether the trackers stand still during the re-sweep.
    virtual bool zoomFreezesTracking() const { return true; }

    // The buttons; each changes fields only, the window redraws.
    virtual void setAsDefaults(PlotFields&, PlotEnv&) const {}
    virtual void restoreDefaults(PlotFields&, PlotEnv&) const {}
    virtual void replot(PlotFields&, PlotEnv&) const {}
    // The return-loss overlay of the power gain windows.
    virtual Curve returnLossOverlay(PlotFields&, PlotEnv&, int) const { return {}; }
};

// The plot operation of a window for slot j: the kind's curve drawn on the
// row's axis in the slot's colour.  Returns false when the sweep was aborted
// (analysisAborted is then cleared; the window closes itself).
bool plotSlot(const PlotWindowRow& row, PlotFields& w, PlotCanvas& c, PlotEnv& env, int slot);

}  // namespace filter
