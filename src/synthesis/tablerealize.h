// The ladder realization of a tabled prototype row.
#pragma once

#include "model/circuitmodel.h"
#include "synthesis/tables.h"

namespace filter {

// Builds the normalized low-pass ladder of the table row gValues(1..N),
// tableRowRatio r, in the current slot (N = its filterOrder, 1..16).  A
// table row is a ladder with series L g1 next to a 1-ohm end and r at gN;
// "Pi" realizes its dual (shunt C g1 next to the 1-ohm end, 1/r at gN),
// any other configuration the row itself.  The input impedance is kept;
// the output impedance moves to the row's ratio, and designImpedance
// becomes the termination at the g1 end.  When the larger termination would
// sit at the wrong end for the row, the ladder is mirrored (g1 next to the
// load).
//
//   configuration  N     terminations  Zout becomes  designImpedance  layout
//   Pi             odd   Zin <= Zout   Zin / r       Zin              C g1 first
//   Pi             odd   Zin >  Zout   Zin * r       Zout             mirrored
//   Pi             even  Zin >= Zout   Zin / r       Zin              C g1 first
//   Pi             even  Zin <  Zout   Zin * r       Zout             open, mirrored
//   T              odd   Zin >= Zout   Zin * r       Zin              open, L g1 first
//   T              odd   Zin <  Zout   Zin / r       Zout             open, mirrored
//   T              even  Zin <= Zout   Zin * r       Zin              open, L g1 first
//   T              even  Zin >  Zout   Zin / r       Zout             mirrored
//
// Positions: 1 the source resistor (Zin), shunt C at even and series L at
// odd positions, a shunt open or series short where two series or two shunt
// elements would meet, the load resistor (the new Zout) last.  Positions
// above the load are cleared.  Writes dipoleCount, designImpedance,
// outputImpedance and oddOrder (-1 odd, 0 even).
void tablerealize(CircuitModel& model, const GValueArray& gValues, double tableRowRatio,
                  int& oddOrder);

}  // namespace filter
