// Equivalent-circuit reworks of a ladder, as plain computations on the
// circuit model: grouping two dipoles into one compound and splitting a
// compound into two, stepping a compound LC dipole through its equivalent
// configurations, re-matching an end tank to a lower termination, the
// Norton transform around a single element, and the tapped-coil and
// transformer forms of a tank or shunt coil.  Each gives the same two-port
// (for ideal elements) as the circuit it replaces, except the termination
// re-match, which is a narrow-band match.  The commands that ask the user
// and save undo states are in transformcommands.h.
#pragma once

#include <optional>
#include <string>

#include "model/circuitmodel.h"

namespace filter {

// ---------------------------------------------------------------- grouping

// The compound that the two dipoles beside a placeholder make: two series
// dipoles around an open shunt placeholder (`series`), or two shunt dipoles
// around a short series placeholder.  The compound is the left record with
// the merged code and values; a coil moved into L or La brings its own Q,
// and two coils merged into one keep the left one's Q.  Nothing when the
// pair has no compound, or when a merged value would not be a positive
// finite number.
std::optional<DipoleRecord> groupPair(const DipoleRecord& left, const DipoleRecord& right,
                                      bool series);

// A compound split into two dipoles with a placeholder between them.
struct UngroupedDipoles {
    DipoleRecord first;       // at the compound's position
    int placeholderCode = 0;  // the open shunt or short series placeholder
    DipoleRecord second;      // two positions further right
};

// Splits a compound: `leftToRight` puts its first part on the left.  Each
// part keeps every field of the compound that the split does not name; an
// inductance moved from La to L brings Qa into Q.  Nothing for a code that
// does not split.
std::optional<UngroupedDipoles> ungroupCompound(const DipoleRecord& compound, bool leftToRight);

// Group at the placeholder p of slot 0: the compound of p - 1 and p + 1
// takes position p - 1 and positions p and p + 1 close.  False (nothing
// changed) when the pair has no compound.
bool groupAt(CircuitModel& m, int p);
// Ungroup of the compound at p of slot 0: the ladder opens two positions and
// p, p + 1 and p + 2 hold the parts and the placeholder.  False (nothing
// changed) when the code does not split or the ladder has no room.
bool ungroupAt(CircuitModel& m, int p, bool leftToRight);

// --------------------------------------------------- equivalent configurations

// Whether a code belongs to one of the four families of compound LC dipoles
// that Transform Dipole steps through (series codes and their shunt forms).
bool hasEquivalentConfiguration(int code);

// The next configuration of the dipole's family, with element values that
// give the same impedance at every frequency: (L + C) // Ca and
// (L // C) + Ca are a pair, (L + C) // La and (L // C) + La another; the
// rings ((L // C) + La) // Ca, (L + C) // La // Ca, (L // C) + (La // Ca),
// ((L // C) + Ca) // La and (L + C) // (La + Ca), (L // C) + La + Ca,
// ((L + C) // La) + Ca, ((L + C) // Ca) + La go round in four steps.  A
// shunt code steps to the shunt form of the next code.  Q, K and every
// other field stay.  Nothing when the code has no family, an element is
// not a positive finite number, or the step has no equivalent (a vanishing
// denominator, as for two arms tuned to the same frequency).
std::optional<DipoleRecord> nextConfiguration(const DipoleRecord& d);

// ------------------------------------------------------- termination re-match

// The shunt tank across the source (position 2) re-matched to a source of
// `newZ` ohm through a capacitive tap (code 57).  When `newL` is above the
// tank's L, the tank's L is raised to it first and its C lowered by the same
// ratio, and every later dipole scaled by that ratio, so that the ladder
// after the source suits a source of that many times its resistance.  The
// tap then splits C into Ca = r C across the source and r C / (r - 1) in
// series, r = sqrt(level / newZ), and the source becomes newZ.  False (and
// nothing changed) unless position 2 holds a positive tank and newZ lies
// above 0 and below the matched level, newL at least the tank's L.
bool rematchInput(CircuitModel& m, double newZ, double newL);

// The shunt tank at dipoleCount - 2 (a short before the load) re-matched to
// a load of `newZ` ohm by a capacitive tap (code 58).  False (and nothing
// changed) unless newZ lies above 0 and below the load resistance.
bool rematchOutput(CircuitModel& m, double newZ);

// ----------------------------------------------------------------- Norton

// A Norton transform at the selected element p: step-up multiplies the
// impedance to the right of p by N^2, step-down divides it.
struct NortonSide {
    bool possible = false;
    // The N at which the absorbed neighbour cancels; the largest N
    // accepted.  Above 1 when possible.
    double defaultN = 1;
    // That neighbour's element: "L" or "C", a blank and its position.
    std::string element;
};
struct NortonChoice {
    NortonSide up, down;
};

// Which directions the element at p of slot 0 allows, and their defaults,
// from the neighbours' codes and values.  Only series L, C and tank and
// shunt L, C and series LC arm have any.  A neighbour outside the ladder,
// or a default that divides by zero or is not finite, makes a direction
// impossible.
NortonChoice nortonChoice(const CircuitModel& m, int p);

// Applies the transform with turns ratio n (above 1) in the direction
// `stepUp`: every position from p + 1 to the load is scaled by n^2, the
// element at p changes, one neighbour takes a positive element of its kind
// (an open or short placeholder becomes that element, with the selected
// coil's Q), and the other absorbs a negative one and disappears into a
// placeholder where it cancels.  The caller has checked that the direction
// is possible and n does not exceed its default by more than 1e-13.
void nortonTransform(CircuitModel& m, int p, bool stepUp, double n);

// Multiplies every R, L, La from position x to the load by n^2 and divides
// every C, Ca by n^2 (step-up), or the reverse (step-down).
void transformN(CircuitModel& m, int x, bool stepUp, double n);

// ---------------------------------------------------------- auto transformer

// A series tank (5) with a tapped coil: code 11 from a larger coil lNew
// (C presented as cNew) or, when lNew equals L, from a smaller capacitor
// cNew (the coil shrinks to keep the tank); code 14 keeps the coil lNew
// and puts cNew across the tap and the rest of the capacitance across the
// whole coil.  K = sqrt(old L / new L) goes to dipoleK.
void tappedSeriesTank(DipoleRecord& d, double lNew, double cNew);
void tappedSeriesTankFromC(DipoleRecord& d, double cNew);
void tappedSeriesTankTwoC(DipoleRecord& d, double lNew, double cNew);

// A shunt coil (32) at p behind an ideal transformer to the impedance
// level zNew from zd: code 61 (step-up, the coil and everything after it
// scaled by zNew / zd) or 62 (step-down, everything after the coil
// scaled).  designImpedance becomes zNew.
void transformerShuntCoil(CircuitModel& m, int p, double zd, double zNew);

// A shunt tank (35) at p reworked into a tapped tank or a transformer form.
// Tapped: 41 (coil lNew) and 36 (coil lNew, cNew across the tap).
// Transformer to the level zNew from zd: 55 (step-up), 56 (step-down),
// 65 and 66 (the same with cNew on the terminals' side and the rest of the
// capacitance behind the transformer); everything after p is scaled and
// designImpedance becomes zNew.
void tappedShuntTank(DipoleRecord& d, double lNew, double cNew);
void tappedShuntTankTwoC(DipoleRecord& d, double lNew, double cNew);
void transformerShuntTank(CircuitModel& m, int p, int code, double zd, double zNew, double cNew);

}  // namespace filter
