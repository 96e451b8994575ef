// Plot layout, the axes of every plot window (frequency, dB, impedance,
// phase, group delay, time and amplitude) and the curve sweep shared by the
// frequency-domain plot windows, computed apart from any window so they run
// headless.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/circuitmodel.h"
#include "plots/plotcanvas.h"

namespace filter {

// The public fields of a plot window (0 when unset).  Every window has the
// layout and frequency fields; the others belong to the windows whose
// vertical axis uses them.
struct PlotFields {
    double freq1 = 0, freq2 = 0;  // requested range, Hz, either order
    double f1 = 0, f2 = 0;        // plotted range, f1 < f2
    double ax = 0;                // twips per decade
    double horzcent = 0, vertcent = 0, horzsize = 0, vertsize = 0;  // plot area, twips
    double ya = 0;                // twips per unit of the vertical axis
    std::string freqvalue;        // label text being composed
    double markedFrequency = 0;   // last left click, Hz; 0 = none yet

    // Gain and return-loss windows.
    double db1 = 0, db2 = 0;      // bottom and top of the dB axis
    double maxdb2 = 0;            // tracked top of some gain windows
    double rlf1 = 0, rlf2 = 0;    // return loss: range of the last right-click re-sweep, Hz
    double RLdb2 = 0;             // return loss: lowest value plotted so far, dB (never raised)

    // Impedance windows, ohm.
    double Zin1 = 0, Zin2 = 0;    // requested bounds of the input-impedance window
    double Zout1 = 0, Zout2 = 0;  // requested bounds of the output-impedance window
    double z1 = 0, z2 = 0;        // the axis as drawn; the axis sorts them in place
    // The lowest and highest magnitude this window plotted, rounded outward:
    // what its "Replot" fits.
    double zTracked1 = 0, zTracked2 = 0;

    // Phase window, degrees.
    double phase1 = 0, phase2 = 0;  // bottom (rounded down by the axis) and top

    // Group-delay window.
    double t1 = 0;                // delay at the top of the axis, s (time windows: amplitude bottom)
    double t2 = 0;                // time windows: amplitude top as drawn
    double delayscale = 0;        // power of ten at or below t1, s

    // Time-response windows.
    double Timeh = 0;             // time span of the plot, s
    double impulsescale = 0;      // power of ten at or below Timeh, s
    double norm1 = 0, norm2 = 0;  // requested amplitude range
    double dc = 0.5;              // pulse duty cycle as a fraction
    double tone = 0;              // tone of the tone pulse, rad/s

    // Whether the window's "Replot" button shows, as its last plot left it.
    bool replotShown = true;

    // Where the labels of the horizontal axis (frequency or time) of the
    // present picture were printed, twips: the labels of the vertical axis,
    // the scale line and the titles keep clear of them, and so do the lines
    // drawn after them.
    std::vector<TextBox> labelBoxes;
    // Where the labels of the vertical axis were printed: the curves keep
    // clear of them as of labelBoxes.
    std::vector<TextBox> verticalLabelBoxes;
    // Twips the plot area gives up at its bottom in a window too short for
    // the scale line and the title lines under it (drawAxesMakingRoom).
    double givenUp = 0;
    // How much higher the scale line and the title lines would have had to
    // begin for all of them to show, as the vertical axis last found it.
    double textShortfall = 0;
};

// Module-wide values shared by all plot windows.
struct PlotShared {
    int plotPoints = 512;
    double frequencyGridStep = 0;  // Hz, spacing of the last frequency grid line
    std::string plotTitleText;
    double peakGain = 0;           // tracked top shared by two gain windows
    double plotX = 0, plotY = 0;
    // True only while a window re-sweeps a range picked with the mouse: the
    // impedance, phase and delay trackers are then neither reset nor extended.
    bool trackingOff = false;
    // Spacing of the time grid and of its labels, in units of impulsescale.
    double timeGridStep = 0, timeLabelStep = 0;
    // Where the next plot window opens, twips; each load moves it on by 300.
    double nextWindowLeft = 0, nextWindowTop = 0;
    // Slot 1 holds the statistical run's perturbed copy, not a second
    // design: the title lines name no second design then.
    bool slotOneIsRunCopy = false;
    // Set by the plot benchmark alone, to time the same drawing without
    // the lines' cut round the labels: the curves and the grid then run
    // straight through the labels on the plot area.  The program never
    // sets it.
    bool benchmarkSkipsLabelCut = false;
};

using HelpLineSink = std::function<void(const std::array<std::string, 4>&)>;

// "12.3456Khz": value scaled to GHz, Mhz, Khz or Hz with four decimals.
std::string formatFrequency(double hz);

// An impedance axis label: "##0.00" of the value scaled to G, M, K or none
// ("50.00", "1.00K").
std::string formatAxisValue(double value);

// floor(log10(v)) and trunc(log10(v)) for v > 0, with the small guard of the
// frequency axis, so that a power of ten whose logarithm comes out a hair
// below the whole number (log10(1000) = 2.9999999999999996) counts as that
// power.
double floorLog10(double v);
double truncLog10(double v);

// A readout caption: its first two characters read as a number other than
// 0.  The title lines leave such a caption out.
bool isReadoutCaption(const std::string& caption);

// Plot area: 0.1 W, 0.1 H, 0.8 W, 0.65 H of the window's outer size, less
// the rows it gives up (givenUp) at its bottom.
void plotLayout(PlotFields& w, const PlotCanvas& c);

// Draws a window's axes with `draw`: the horizontal axis, then the
// vertical one (`first` is false when it draws them again).  Where the
// scale line and the title lines under the plot area do not all show, the
// plot area gives up rows at its bottom for them (up to two thirds of its
// height) and the axes are drawn again.
void drawAxesMakingRoom(PlotFields& w, PlotCanvas& c, const std::function<void(bool first)>& draw);

// Clears the canvas, lays out the plot area and draws the frequency grid
// and labels from freq1..freq2; sets f1, f2, ax and frequencyGridStep.
// The grid ends after as many lines as the plot area is pixels wide.
//
// Every axis counts its grid values in whole steps.  A linear axis whose
// span holds more divisions than the plot area has room for (a line every
// few pixels) widens its minor and label steps together by 2, 5, 10, ...;
// a bound that is not a finite number leaves it without a grid.
void drawFrequencyAxis(PlotFields& w, PlotCanvas& c, PlotShared& shared,
                       const HelpLineSink& help);

// Draws the dB grid (db1 rounded down to the minor step), the scale line
// and the title lines of the loaded slots; sets ya.  Every vertical axis
// prints the scale line and the title lines in rows under the plot area
// where they show whole (the titles cut short before the buttons), and
// leaves in textShortfall how much higher they would have to begin where
// they do not.
void drawDbAxis(PlotFields& w, PlotCanvas& c, PlotShared& shared, const CircuitModel& m);

// The logarithmic impedance axis from z1 up to z2 (sorted in place); lays
// out the plot area and sets ya in twips per decade.  Returns at once when
// a bound is 0 or less or not finite.  Where the nine steps of every
// decade would crowd the plot, only powers of ten are drawn, as far apart
// as their labels need.  `caption` is the window caption for the titles.
void drawImpedanceAxis(PlotFields& w, PlotCanvas& c, PlotShared& shared, const CircuitModel& m,
                       const std::string& caption);

// The linear phase axis: phase1 rounded down to the minor step, ya in twips
// per degree (negative).
void drawPhaseAxis(PlotFields& w, PlotCanvas& c, PlotShared& shared, const CircuitModel& m,
                   const std::string& caption);

// The group-delay axis from 0 up to t1: delayscale and ya in twips per unit
// of delayscale (negative).  Draws nothing for t1 of 0 or less, or one
// whose power of ten underflows (a subnormal number).
void drawDelayAxis(PlotFields& w, PlotCanvas& c, PlotShared& shared, const CircuitModel& m,
                   const std::string& caption);

// The horizontal time axis of the time-response windows over Timeh: lays
// out the plot area and sets impulsescale, timeGridStep and timeLabelStep
// (no grid for a Timeh of 0 or less, or a subnormal one).
void drawTimeAxis(PlotFields& w, PlotCanvas& c, PlotShared& shared, const CircuitModel& m,
                  const HelpLineSink& help);

// The vertical amplitude axis of the time-response windows: t1, t2 from
// norm1, norm2 and ya in twips per unit.  Runs after drawTimeAxis.
void drawVoltageAxis(PlotFields& w, PlotCanvas& c, PlotShared& shared, const CircuitModel& m,
                     const std::string& caption);

// One label of an axis where the axis would print it.  A label of a
// vertical axis belongs to its height and may slide sideways; a label of a
// horizontal axis belongs to its place along the axis and may slide up or
// down.
enum class LabelAxis { Vertical, Horizontal };
struct AxisLabel {
    std::string text;
    double x = 0, y = 0;  // top-left corner, twips
    std::string mark;     // printed right after the text, 90 twips higher (the degree mark)
    double at = 0;        // a horizontal axis: the x of the label's line
};

// Where the labels of one axis are printed (the text's box; nothing: left
// out), so that none reads as another number.  Each label lies whole in
// the client area, clear of the buttons, of the boxes already `taken` and
// of the other labels of its axis, with a gap of a few pixels between
// labels in one row.  The ends of the axis (its first and last label) are
// placed first and stay: they may move along the axis by up to their own
// size, an end of a vertical axis moves up or down past a label in its row
// but never nearer to the next label's line than to its own, and an end of
// a horizontal axis moves up over the buttons that would cover it, beside
// its line.  Any other label that cannot be read where it stands is left
// out.
std::vector<std::optional<TextBox>> layOutAxisLabels(const std::vector<AxisLabel>& labels,
                                                     LabelAxis axis, const PlotCanvas& c,
                                                     const std::vector<TextBox>& taken);

// How a curve begins and what it does below the bottom edge.
enum class CurveStart { BottomLeft, TopLeft, FirstPoint };
enum class BelowEdge { MovePen, KeepPen };

// The points of one curve: plotPoints steps of equal frequency ratio from
// f1 to f2 across the plot area.  A sweep that was aborted ends at the point
// where it stopped.
struct CurvePoint {
    double plotX;  // twips from the left edge of the plot area
    double omega;  // rad/s
    double value;  // the plotted quantity
};
struct Curve {
    std::vector<CurvePoint> points;
    bool aborted = false;
};

// Computes a curve: `evaluate` gets omega (rad/s), returns false when the
// evaluation was aborted, and gives the plotted value.
Curve sweepCurve(const PlotFields& w, PlotShared& shared,
                 const std::function<bool(double omega, double& value)>& evaluate);

// Draws a computed curve; `toY` maps a value to twips below the top edge of
// the plot area.  A point below the window is drawn at the window's height
// (NaN counts as below), one more than the window's height above the plot
// area (an infinite value) that far above it.  Only what lies on the plot
// area is drawn: a line between a point on it and one beyond an edge ends
// on that edge, the lines into and out of a dip below the bottom edge
// included, unless the pen stays above the edge (BelowEdge::KeepPen: the
// dip is bridged by one line between the points either side of it).
void drawCurve(const PlotFields& w, PlotCanvas& c, PlotShared& shared, const Curve& curve,
               Rgb colour, CurveStart start, BelowEdge below,
               const std::function<double(double value)>& toY);

// A straight piece of a curve, twips.
struct Segment {
    double x1, y1, x2, y2;
};

// The part of a segment inside the plot area (its edges included), or
// nothing when it misses the area or an end is not a finite number.
std::optional<Segment> clipToPlotArea(const PlotFields& w, const Segment& s);

// The pieces of a line that leave every text box in `boxes` legible, in
// order along the segment: the line stops at a box's top and bottom edge
// and `side` twips short of its sides (a glyph may reach past the text's
// advance), and one that merely runs along its top or bottom edge (the
// grid line a label sits on or hangs from) stays whole.
std::vector<Segment> clearOfBoxes(const Segment& s, const std::vector<TextBox>& boxes,
                                  double side);

// What a curve of a pen `widthPixels` wide draws of its segments: the part
// on the plot area, its pen's width and a pixel clear of the labels of
// either axis that slid onto the area.  A segment that merely touches the
// area (a point of its edge) draws nothing.  Made once for a curve, on the
// labels of the picture it is drawn on; the pieces of each segment come in
// a buffer it reuses, and a segment that meets no label is not cut, so a
// curve allocates nothing per segment.
class CurvePieces {
public:
    CurvePieces(const PlotFields& w, const PlotShared& shared, int widthPixels,
                double twipsPerPixel);
    // The pieces of s, in order along it; valid until the next call.
    const std::vector<Segment>& of(const Segment& s);

private:
    TextBox area_;                    // the plot area
    double side_;                     // how far the curve stops short of a label
    std::vector<TextBox> labels_;     // the labels in the curve's way, widened
    TextBox reach_;                   // a box round all of them (cut or not)
    std::vector<std::pair<double, double>> cuts_;
    std::vector<Segment> pieces_;
};

// Both steps for one curve.  Returns false on abort.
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

// The gain in dB from the transfer V, source resistance Rs and load RL.
double gainDb(GainKind kind, double V, double Rs, double RL);

// The cursor readout: the value cut to hundredths (rounded down), the
// separator, the frequency with its unit letter and "Hz".
std::string readoutText(double value, const std::string& separator, double hz, bool nanoUnits);

// Return loss in dB of an input impedance Z = r + jx against R0 (0 or less
// for a passive input).
double returnLossDb(double r, double x, double r0);

// The plot range of slot 0's design, chosen by its design code, in Hz.
// The "Restore" column serves the gain windows' "Restore defaults", every
// "Restore Defaults" button and the gain prompt; the "Replot" column serves
// the "Replot" buttons when no range is remembered (a coupled-resonator
// design then gets a wider view and a sideband design the general one).
// The range is kept on the frequencies the plots show (frequencyRangeShown),
// so that every prompt and window takes it.
enum class RangeColumn { Restore, Replot };
std::pair<double, double> designPlotRange(const CircuitModel& m, RangeColumn column);

// The design-based first and second frequency (Hz) that the phase,
// impedance and group-delay prompts offer when nothing is remembered, by
// slot 0's design code: a coupled-resonator design f0/2 to 2 f0, a crystal
// ladder f0 -+ 2 bandwidths, low- and high-pass f0/10 to 10 F2, band-pass
// and band-reject F2/5 to 5 F4, anything else f0/10 to 10 f0, kept on the
// frequencies the plots show as designPlotRange is.  `cutToWhole`
// says the prompt shows them cut to a whole number of their unit.
struct DesignFrequencies {
    double f1 = 0, f2 = 0;
    bool cutToWhole = true;
};
DesignFrequencies designFrequencyDefaults(const CircuitModel& m);

// Ranges derived from the design in slot 0: freq1, freq2, db2 = 0, db1.
void restorePlotDefaults(PlotFields& w, const CircuitModel& m);

// The trackers' outward roundings.  An impedance: the lowest down and the
// highest up to the next step of its decade; a lowest that rounds to 0 or
// less becomes the power of ten at or below it, never under 0.1 ohm.
double roundLowImpedance(double v);
double roundHighImpedance(double v);
// A phase extreme, degrees: to the next multiple of ten beyond it.
double roundLowPhase(double v);
double roundHighPhase(double v);
// The largest group delay, s, raised to a whole step one decade below its
// own (below one second: one significant digit): 3.4 us gives 4 us, 7 us
// stays 7 us, 0.95 us gives 1 us.  A delay of 0 or less stays 0.
double roundDelayScale(double v);

}  // namespace filter
