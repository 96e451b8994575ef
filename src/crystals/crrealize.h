// The coupled-resonator band-pass realization: N equal shunt LC tanks
// joined by series coupling capacitors, the source and load resistors at
// the ends, and at either end an optional series capacitor that matches a
// lower termination to the end resonator.
//
//   position   1       2     3              2i+2 (i=1..N)   2i+3 (i=1..N-1)   2N+3           2N+4
//              R / Zin open  short / Cin    tank L0, C      C = k(i) C0 BW/w0 short / Cout   load / Zout
//
// Every resonator node keeps the total capacitance C0 = 1/(w0^2 L0): its
// tank capacitor is C0 less the coupling capacitors at the node and, at a
// matched end, less the capacitance the match adds across it at w0.
// The source resistance is R = q1 w0^2 L0 / BW, the load qn w0^2 L0 / BW:
// a prototype whose end loadings differ (the tabled ones) loads each end for
// its own, and each end is matched against its own R.
#pragma once

#include "lcdesign/lcdesign.h"
#include "lcdesign/specprompts.h"

namespace filter {

// The values the realization worked with.
struct CoupledResonatorValues {
    double resonatorL = 0;   // L0, H
    double resonatorC = 0;   // C0, F
    double crBandRatio = 0;  // w0 / BW
};

// The centre frequency of the resonators for band edges F1 and F2 (rad/s):
// (F1 + F2) - sqrt(F1 F2 + (F2 - F1)^2), which for F1, F2 = CF -+ BW/2 is
// 2 CF - sqrt(CF^2 + 0.75 BW^2), a little below CF.
double coupledResonatorCentre(double f1, double f2);

// Builds the ladder in slot 0 from its edge1, edge2 and filterOrder and
// from q1, qn and resonatorCoupling(1 .. N-1) of ctx.synthesis: sets
// designFrequency and designBandwidth, asks for Li and Qu (getLC) and for
// the terminations (getZCR, Zout offered as the load end's R) with picture
// 25, writes positions 1 .. 2N+4 and
// dipoleCount, sets designImpedance, clears designSaved and crUseDefaults and
// draws the schematic.  A cancelled prompt, or a ladder with a value outside
// the ranges (refused with a "WARNING"), resets the workspace instead
// (hooks.newFilter) and the result says which.
Realized CRrealize(DesignContext& ctx, LcDesignHooks& hooks);

// The resistance the load end is loaded by: qn w0^2 L0 / BW (w0 and BW in
// rad/s, L0 = resonatorL), the load of an unmatched output; R itself where
// qn equals q1 to the rounding of a closed form.
double loadEndResistance(const SynthesisState& synthesis, double w0, double bw);

// The ladder alone, for L0 (resonatorL), inductorQu and the loadings and
// couplings of `synthesis`, and the terminations stored in slot 0.  An end
// is matched when its R exceeds its termination by more than 1 ohm.
CoupledResonatorValues buildCoupledResonators(CircuitModel& model,
                                              const SynthesisState& synthesis);

}  // namespace filter
