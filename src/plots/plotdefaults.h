// The remembered plot defaults: the ranges the user asked to keep for
// future plots ("Set as Defaults" of the data-entry dialog, the plot
// windows' own buttons, the end of Enter Design).  Memory only; 0 means
// none, and the plot prompt then computes its own default.  They survive
// FILE > New.
#pragma once

namespace filter {

struct PlotDefaults {
    double defaultFreq1 = 0;  // Hz, lower plot frequency ("Freq 1 =")
    double defaultFreq2 = 0;  // Hz, upper plot frequency ("Freq 2 =")
    double defaultDb1 = 0;    // dB, upper gain bound ("db1 =")
    double defaultDb2 = 0;    // dB, lower gain bound ("db2 =")
    double defaultA1 = 0;     // degrees, lowest phase ("A1 =")
    double defaultA2 = 0;     // degrees, highest phase ("A2 =")
    double defaultZ1 = 0;     // ohm, lowest impedance ("Z1 =")
    double defaultZ2 = 0;     // ohm, highest impedance ("Z2 =")
    double defaultFm = 0;     // Hz, frequency of interest of time responses ("FM =")
    double defaultTime = 0;   // s, plot time of time responses ("Time =")
    double defaultN1 = 0;     // upper normalized amplitude ("N1 =")
    double defaultN2 = 0;     // lower normalized amplitude ("N2 =")
    double defaultDc = 0;     // percent, pulse duty cycle ("DC%=")
    double defaultT1 = 0;     // s, delay scale of the group-delay plot ("T1 =")
};

// Keeps the remembered defaults to what the plot prompts take, so that no
// prompt offers a value it then refuses: a value beyond the plots' range
// goes to the nearer end (a frequency range as frequencyRangeShown moves
// it); a frequency, impedance, plot time, delay scale or duty cycle of 0
// or less, or whose offered text reads back as 0 or less (a duty cycle of
// 1E-300 percent is written "0.p") or beyond the doubles (a delay scale,
// which has no upper bound, of the largest double), a value that is not a
// number, and a pair of bounds that coincide are dropped (0: the prompt
// computes its own default).  The frequency of interest is taken as it is
// by its prompt; it is dropped only where its text reads back beyond the
// doubles.
void keepOnPlotLimits(PlotDefaults& d);

}  // namespace filter
