// Winding data for the inductors of a design: turns of a toroid from its
// core's inductance factor, turns and length of a single-layer air-wound
// coil, and the inductors of a ladder that can be wound.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/circuitmodel.h"

namespace filter {

// Turns for the inductance (henry) on a toroid core with the inductance
// factor al.  Cores whose name begins with "F" or "P" give al in
// millihenry per 1000 turns, names beginning with "L" in microhenry per 100
// turns less 10 percent, all others in microhenry per 100 turns.  Since
// L = AL × N², N = √(L / AL) in the unit of the factor.  al must be above 0.
double toroidTurns(std::string_view coreName, double al, double inductance);

// Inductance in microhenry of a single-layer air-wound coil of radius r
// (to the wire's centre) and length ℓ in inches with n turns, by Wheeler's
// approximation L = (r·n)² / (9r + 10ℓ) (H. A. Wheeler, "Simple Inductance
// Formulas for Radio Coils", Proc. IRE 16, 1928), good to about 1 % for
// ℓ > 0.8 r.
double wheelerInductance(double radius, double turns, double length);

// More turns than this are not searched for an air-wound coil.
constexpr double kMaxAirWoundTurns = 100000;

struct AirWinding {
    double turns = 0;      // a multiple of 0.5, at least 1
    int pitch = 0;         // winding pitch in wire diameters; 1 = close-wound
    double length = 0;     // inch, counting whole turns only
    double radius = 0;     // inch, to the centre of the wire
    // Half a turn already reaches the inductance: the form is too large
    // for it; the winding holds the single turn that is the least we wind.
    bool formTooLarge = false;
    // The inductance needs more than kMaxAirWoundTurns turns: no winding.
    bool tooManyTurns = false;
};

// The air-wound coil on a form of the diameter (inch) with wire of the
// turns per inch: the smallest pitch at which the coil is at least as long
// as its diameter, with the fewest half turns that reach the inductance
// (henry) at that pitch by Wheeler's formula.  diameter, turnsPerInch and
// inductance must be above 0.
AirWinding airWoundTurns(double diameter, double turnsPerInch, double inductance);

// The dipole types whose inductor L, or second inductor La, can be wound.
bool hasWindableL(int typeCode);
bool hasWindableLa(int typeCode);

// One entry of the inductor list: "L 3" or "La 3".
struct InductorEntry {
    std::string text;
    int position = 0;
    bool secondCoil = false;   // the La coil
};

// The inductors of a slot with a positive inductance, in position order,
// the L coil before the La coil of the same position.
std::vector<InductorEntry> inductorEntries(const CircuitModel& model, int slot = 0);

// The form diameters offered for air-wound coils: 0.100 to 1.000 inch in
// steps of 0.025, written ".100" .. "1.000".
std::vector<std::string> airFormDiameters();

}  // namespace filter
