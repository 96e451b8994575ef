// Frequency transforms of a normalized low-pass ladder in the current slot
// (values for 1 rad/s and 1 ohm, as a realization leaves them) into the
// finished filter, denormalized by designImpedance and designFrequency.
// Every inductor made gets the unloaded Q work.inductorQu.
//
// The ladder may hold the terminations, the placeholders, series inductors,
// shunt capacitors and, from the elliptic realization, series tanks
// (L parallel C) and shunt series-resonant arms (L + C).  A position holds an
// inductor when its L is above 0 and a capacitor when its C is above 0.
//
// The band transforms replace s by Qbp (s/w0 + w0/s) (band-pass) or by its
// reciprocal (band-reject), with Qbp = work.bandpassQ; the
// configurations "SPT" and "SPPi" choose the alternative forms of the
// elliptic arms.  These are the reactance transformations of the low-pass
// prototype (G. L. Matthaei, L. Young and E. M. T. Jones, "Microwave
// Filters, Impedance-Matching Networks, and Coupling Structures",
// McGraw-Hill, 1964, ch. 4; A. I. Zverev, "Handbook of Filter Synthesis",
// Wiley, 1967): a series inductor L becomes L Qbp in series with
// 1/(L Qbp) (band-pass) or the tank L/Qbp parallel Qbp/L (band-reject), a
// shunt capacitor the dual, all for w0 = 1 before denormalization.
#pragma once

#include "model/circuitmodel.h"
#include "synthesis/synthesisstate.h"

namespace filter {

void LPtoLP(CircuitModel& model, const SynthesisState& work);
void LPtoHP(CircuitModel& model, const SynthesisState& work);
void LPtoBP(CircuitModel& model, const SynthesisState& work);
void LPtoBR(CircuitModel& model, const SynthesisState& work);

// The transform of a response kind (0 low-pass, 1 high-pass, 2 band-pass,
// 3 band-reject).
void transformLowPass(CircuitModel& model, const SynthesisState& work, ResponseKind kind);

// The stopband edges of a design whose low-pass prototype reaches its
// stopband attenuation from the normalized frequency ws (above 1) on,
// carried through the transform of the kind, with the passband edges of
// the slot's specification: low-pass edge2 := ws edge1; high-pass
// edge1 := edge2 / ws; band-pass edge1 and edge4 about the centre
// sqrt(edge2 edge3) with the bandwidth edge3 - edge2; band-reject edge2 and
// edge3 about sqrt(edge1 edge4) with the bandwidth edge4 - edge1.
void writeStopbandEdges(FilterSpec& spec, ResponseKind kind, double ws);

}  // namespace filter
