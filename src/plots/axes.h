// Plot layout, the logarithmic frequency axis, the decibel axis and the
// curve sweep shared by the frequency-domain plot windows, computed apart
// from any window so they run headless.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "model/circuitmodel.h"
#include "plots/plotcanvas.h"

namespace filter {

// The public fields of a frequency-domain plot window (0 when unset).
struct PlotFields {
    double freq1 = 0, freq2 = 0;  // requested range, Hz, either order
    double f1 = 0, f2 = 0;        // plotted range, f1 < f2
    double ax = 0;                // twips per decade
    double horzcent = 0, vertcent = 0, horzsize = 0, vertsize = 0;  // plot area, twips
    double ya = 0;                // twips per unit of the vertical axis
    std::string freqvalue;        // label text being composed
    double db1 = 0, db2 = 0;      // bottom and top of the dB axis
    double maxdb2 = 0;            // tracked top of some gain windows
    double markedFrequency = 0;   // last left click, Hz; 0 = none yet
};

// Module-wide values shared by all plot windows.
struct PlotShared {
    int plotPoints = 512;
    double frequencyGridStep = 0;  // Hz, spacing of the last frequency grid line
    std::string plotTitleText;
    double peakGain = 0;           // tracked top shared by two gain windows
    double plotX = 0, plotY = 0;
    // Where the next plot window opens, twips; each load moves it on by 300.
    double nextWindowLeft = 0, nextWindowTop = 0;
};

using HelpLineSink = std::function<void(const std::array<std::string, 4>&)>;

// "12.3456Khz": value scaled to GHz, Mhz, Khz or Hz with four decimals.
std::string formatFrequency(double hz);

// Plot area: 0.1 W, 0.1 H, 0.8 W, 0.65 H of the window's outer size.
void plotLayout(PlotFields& w, const PlotCanvas& c);

// Clears the canvas, lays out the plot area and draws the frequency grid
// and labels from freq1..freq2; sets f1, f2, ax and frequencyGridStep.
void drawFrequencyAxis(PlotFields& w, PlotCanvas& c, PlotShared& shared,
                       const HelpLineSink& help);

// Draws the dB grid (db1 rounded down to the minor step), the scale line
// and the title lines of the loaded slots; sets ya.
void drawDbAxis(PlotFields& w, PlotCanvas& c, PlotShared& shared, const CircuitModel& m);

// How a curve begins and what it does below the bottom edge.
enum class CurveStart { BottomLeft, TopLeft, FirstPoint };
enum class BelowEdge { MovePen, KeepPen };

// One curve across the plot area: plotPoints steps of equal frequency
// ratio from f1 to f2.  `evaluate` gets omega (rad/s), returns false when
// the evaluation was aborted, and gives the plotted value; `toY` maps it to
// twips below the top edge of the plot area.  Returns false on abort.
bool plotCurve(const PlotFields& w, PlotCanvas& c, PlotShared& shared, Rgb colour,
               CurveStart start, BelowEdge below,
               const std::function<bool(double omega, double& value)>& evaluate,
               const std::function<double(double value)>& toY);

// The colour of a slot's curve: black for slot 0, red for slot 1.
constexpr Rgb slotColour(int slot) { return Rgb{slot >= 1 ? 255 : 0, 0, 0}; }

// The frequency under the cursor at x (twips), Hz.
double cursorFrequency(const PlotFields& w, double x);

// --- gain windows ---
enum class GainKind { PowerEffective, PowerInsertion, VoltageEffective, VoltageInsertion,
                      CurrentEffective, CurrentInsertion };

// The title of a gain window ("Power Effective Gain", ...), and the caption
// it shows when it is loaded (the current insertion gain window's reads
// "Crrrent Insertion Gain" until the cursor first leaves the plot).
const char* gainWindowTitle(GainKind kind);
const char* gainCaptionAtLoad(GainKind kind);

// The gain in dB from the transfer V, source resistance Rs and load RL.
double gainDb(GainKind kind, double V, double Rs, double RL);

// The cursor readout: the value cut to hundredths (rounded down), the
// separator, the frequency with its unit letter and "Hz".
std::string readoutText(double value, const std::string& separator, double hz, bool nanoUnits);

// Return loss in dB of an input impedance Z = r + jx against R0 (0 or less
// for a passive input).
double returnLossDb(double r, double x, double r0);

// Ranges derived from the design in slot 0: freq1, freq2, db2 = 0, db1.
void restorePlotDefaults(PlotFields& w, const CircuitModel& m);

}  // namespace filter
