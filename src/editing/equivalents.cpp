/*
 * Rewrites the ladder in slot 0 of a CircuitModel into other forms: it groups a dipole, a
 * placeholder and a dipole into one compound and splits a compound back into three, steps a
 * compound around a ring of equivalent configurations, re-matches the first or last tank to a new
 * termination with a capacitive tap, absorbs an ideal 1:N transformer into a Norton element and
 * its two neighbours, and turns a tank or a shunt coil into a tapped auto transformer. Grouping
 * and ungrouping are table driven: the first row whose type codes match says which field takes
 * which value, and any field it does not name keeps the value of the copied dipole. The public
 * functions take 1-based positions and check bounds and type codes before they write. sideOf and
 * nortonTransform use the same absorbed and receiving neighbour rules.
 */
#include "editing/equivalents.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <initializer_list>
#include <span>

#include "editing/recordmoves.h"
#include "model/valuetext.h"

namespace filter {

namespace {

// NaN and infinities fail as well as zero and negatives, so a division by zero or the square root
// of a negative number upstream is caught here.
bool positive(double v) { return std::isfinite(v) && v > 0; }

// ---------------------------------------------------------------- grouping

// Where a value of the compound comes from: a value of the left (1) or
// right (2) dipole, or two like elements combined.
enum class From { L1, C1, La1, Ca1, L2, C2, La2, Ca2, SeriesL, SeriesC, ShuntL, ShuntC };
// The four element values of a dipole record, used as destinations; fieldOf maps each one to its
// member.
enum class Field { L, C, La, Ca };

// One assignment of a grouping row: the field `to` of the compound receives the value that take()
// gives for `from`.
struct Move {
    Field to;
    From from;
};

// Matched on the left and right type codes. The first matching row wins, so each pair of codes
// should appear at most once per table.
struct GroupRow {
    int left, right;
    int code;  // 0: the left code stays
    // Applied in order to a copy of the left dipole. take() reads only the two original records,
    // so no move sees the result of an earlier move.
    std::initializer_list<Move> moves;
};

using F = Field;
using S = From;

// Two series dipoles around an open shunt.  Series L's add, series C's
// combine as C1 C2 / (C1 + C2).
const GroupRow kSeriesPairs[] = {
    {2, 2, 0, {{F::L, S::SeriesL}}},
    {2, 3, 4, {{F::C, S::C2}}},
    {2, 4, 4, {{F::L, S::SeriesL}, {F::C, S::C2}}},
    {2, 5, 21, {{F::La, S::L1}, {F::L, S::L2}, {F::C, S::C2}}},
    {2, 9, 23, {{F::La, S::L1}, {F::L, S::L2}, {F::C, S::C2}, {F::Ca, S::Ca2}}},
    {3, 2, 4, {{F::L, S::L2}}},
    {3, 3, 0, {{F::C, S::SeriesC}}},
    {3, 4, 4, {{F::C, S::SeriesC}, {F::L, S::L2}}},
    {3, 20, 22, {{F::Ca, S::C1}, {F::L, S::L2}, {F::C, S::C2}, {F::La, S::La2}}},
    {4, 2, 0, {{F::L, S::SeriesL}}},
    {4, 3, 0, {{F::C, S::SeriesC}}},
    {4, 4, 0, {{F::L, S::SeriesL}, {F::C, S::SeriesC}}},
    {4, 5, 19, {{F::La, S::L1}, {F::Ca, S::C1}, {F::L, S::L2}, {F::C, S::C2}}},
    {5, 2, 21, {{F::La, S::L2}}},
    {5, 4, 19, {{F::La, S::L2}, {F::Ca, S::C2}}},
    {5, 5, 18, {{F::La, S::L2}, {F::Ca, S::C2}}},
    {6, 2, 2, {{F::L, S::L2}, {F::C, S::C2}}},
    {6, 3, 3, {{F::L, S::L2}, {F::C, S::C2}}},
    {6, 4, 4, {{F::L, S::L2}, {F::C, S::C2}}},
    {6, 5, 5, {{F::L, S::L2}, {F::C, S::C2}}},
    {9, 2, 23, {{F::La, S::L2}}},
    {20, 3, 22, {{F::Ca, S::C2}}},
};

// Two shunt dipoles around a short series placeholder.  Shunt L's combine
// as L1 L2 / (L1 + L2), shunt C's add.
const GroupRow kShuntPairs[] = {
    {32, 32, 0, {{F::L, S::ShuntL}}},
    {32, 33, 35, {{F::C, S::C2}}},
    {32, 34, 50, {{F::La, S::L1}, {F::L, S::L2}, {F::C, S::C2}}},
    {33, 32, 35, {{F::L, S::L2}}},
    {33, 33, 0, {{F::C, S::ShuntC}}},
    {33, 34, 39, {{F::Ca, S::C1}, {F::L, S::L2}, {F::C, S::C2}}},
    {33, 50, 43, {{F::Ca, S::C1}, {F::L, S::L2}, {F::C, S::C2}, {F::La, S::La2}}},
    {33, 51, 42, {{F::Ca, S::C1}, {F::L, S::L2}, {F::C, S::C2}, {F::La, S::La2}}},
    {34, 32, 50, {{F::La, S::L2}}},
    {34, 33, 39, {{F::Ca, S::C2}}},
    {34, 34, 47, {{F::La, S::L2}, {F::Ca, S::C2}}},
    {50, 33, 43, {{F::Ca, S::C2}}},
    {51, 33, 42, {{F::Ca, S::C2}}},
};

// Two like values combined as the product over the sum. A zero operand gives 0, and opposite
// values that sum to zero give a non-finite result, which positive() then rejects.
double par(double a, double b) { return a * b / (a + b); }

// A value of the compound and the Q that goes with it when it is a coil
// (nothing for a capacitor or a merged value, which keep the left Q).
struct Taken {
    // Either a copied field or a sum or par() of the two like fields.
    double value;
    std::optional<double> q;
    bool merged;
};

// Only the four coil sources carry a Q, and that Q is their own record's dipoleQ or dipoleQa.
// Capacitor sources and merged values carry none, so the destination keeps the Q it copied from
// the left dipole.
Taken take(From f, const DipoleRecord& a, const DipoleRecord& b) {
    switch (f) {
    case From::L1: return {a.dipoleL, a.dipoleQ, false};
    case From::C1: return {a.dipoleC, {}, false};
    case From::La1: return {a.dipoleLa, a.dipoleQa, false};
    case From::Ca1: return {a.dipoleCa, {}, false};
    case From::L2: return {b.dipoleL, b.dipoleQ, false};
    case From::C2: return {b.dipoleC, {}, false};
    case From::La2: return {b.dipoleLa, b.dipoleQa, false};
    case From::Ca2: return {b.dipoleCa, {}, false};
    case From::SeriesL: return {a.dipoleL + b.dipoleL, {}, true};
    case From::SeriesC: return {par(a.dipoleC, b.dipoleC), {}, true};
    case From::ShuntL: return {par(a.dipoleL, b.dipoleL), {}, true};
    case From::ShuntC: return {a.dipoleC + b.dipoleC, {}, true};
    }
    // Reached only for a value outside the enum.
    return {0, {}, false};
}

// ---------------------------------------------------------------- ungrouping

// What a part of a split compound holds: the compound's value of a field,
// or nothing.
enum class Part { L, C, La, Ca, Zero };

// One assignment of an ungrouping row: the part's field `to` takes the compound's field `from`, or
// 0 for Zero.
struct Assign {
    Field to;
    Part from;
};

// first and second are the new type codes of the outer parts, and placeholder is the code written
// to the middle position.
struct UngroupRow {
    int compound;
    // The placeholder is 38 when the compound splits around an open shunt and 6 when it splits
    // around a short series arm, matching the two grouping tables.
    int first, placeholder, second;
    std::initializer_list<Assign> atFirst, atSecond;
};

using P = Part;

// First part on the left.  Fields not named keep the compound's value.
const UngroupRow kLeftToRight[] = {
    {4, 2, 38, 3, {}, {}},
    {18, 5, 38, 5, {{F::La, P::Zero}}, {{F::L, P::La}, {F::C, P::Ca}}},
    {19, 5, 38, 4, {{F::La, P::Zero}}, {{F::L, P::La}, {F::C, P::Ca}}},
    {21, 5, 38, 2, {{F::La, P::Zero}}, {{F::L, P::La}}},
    {22, 20, 38, 3, {}, {{F::C, P::Ca}}},
    {23, 9, 38, 2, {{F::La, P::Zero}}, {{F::L, P::La}}},
    {35, 33, 6, 32, {}, {}},
    {39, 33, 6, 34, {{F::C, P::Ca}, {F::L, P::Zero}}, {}},
    {42, 33, 6, 51, {{F::C, P::Ca}, {F::L, P::Zero}, {F::La, P::Zero}}, {}},
    {43, 33, 6, 50, {{F::C, P::Ca}, {F::L, P::Zero}, {F::La, P::Zero}}, {}},
    {47, 34, 6, 34, {{F::La, P::Zero}}, {{F::L, P::La}, {F::C, P::Ca}}},
    {50, 32, 6, 34, {{F::L, P::La}, {F::La, P::Zero}}, {}},
};

// First part on the right.
const UngroupRow kRightToLeft[] = {
    {4, 3, 38, 2, {{F::L, P::Zero}}, {}},
    {18, 5, 38, 5, {{F::L, P::La}, {F::C, P::Ca}, {F::La, P::Zero}}, {}},
    {19, 4, 38, 5, {{F::L, P::La}, {F::C, P::Ca}, {F::La, P::Zero}}, {}},
    {21, 2, 38, 5, {{F::L, P::La}, {F::La, P::Zero}}, {}},
    {22, 3, 38, 20, {{F::C, P::Ca}, {F::La, P::Zero}}, {}},
    {23, 2, 38, 9, {{F::L, P::La}, {F::La, P::Zero}}, {}},
    {35, 32, 6, 33, {}, {}},
    {39, 34, 6, 33, {}, {{F::C, P::Ca}}},
    {42, 51, 6, 33, {}, {{F::C, P::Ca}}},
    {43, 50, 6, 33, {}, {{F::C, P::Ca}}},
    {47, 34, 6, 34, {{F::L, P::La}, {F::C, P::Ca}, {F::La, P::Zero}}, {}},
    {50, 34, 6, 32, {{F::La, P::Zero}}, {{F::L, P::La}}},
};

// Returns a reference, so the caller can assign through it. The final return is reached only for a
// value outside the enum.
double& fieldOf(DipoleRecord& d, Field f) {
    switch (f) {
    case Field::L: return d.dipoleL;
    case Field::C: return d.dipoleC;
    case Field::La: return d.dipoleLa;
    case Field::Ca: return d.dipoleCa;
    }
    return d.dipoleL;
}

// Reads every source from `compound`, not from `d`. An entry that zeroes La therefore does not
// change what a later entry reads from La.
void applyParts(DipoleRecord& d, const DipoleRecord& compound, std::initializer_list<Assign> parts) {
    for (const Assign& a : parts) {
        // Zero stays 0. Every other case copies the compound's field.
        double v = 0;
        switch (a.from) {
        case Part::L: v = compound.dipoleL; break;
        case Part::C: v = compound.dipoleC; break;
        case Part::La: v = compound.dipoleLa; break;
        case Part::Ca: v = compound.dipoleCa; break;
        case Part::Zero: v = 0; break;
        }
        fieldOf(d, a.to) = v;
        // The second coil becoming the first brings its Q along.
        if (a.to == Field::L && a.from == Part::La) d.dipoleQ = compound.dipoleQa;
    }
}

// ------------------------------------------------- equivalent configurations

// The element values of a compound dipole (its series form's naming).
struct Values {
    // L and C are the main pair and La and Ca the added pair. A step may use only three of them,
    // and then it passes the fourth through.
    double L, C, La, Ca;
};

// One step of a family: the code step and the new values from the old.
struct Step {
    // Added to the dipole's type code. Around each ring the steps sum to zero, so repeated use
    // returns to the first configuration.
    int step;
    // Maps the old values to the new ones. nextConfiguration checks that both sides are positive
    // where they are used.
    Values (*apply)(const Values&);
    // Pair A has no La, pair B no Ca; the rings use all four elements.
    bool usesLa = true, usesCa = true;
};

// The equivalences of two-element-kind reactance networks: each pair of
// configurations has the same poles and zeros, and the new values follow
// from matching the partial fractions of the impedance (Foster forms) of
// the one against the other.
Values step9to10(const Values& v) {
    // k is the share of C in C + Ca. Example: L=1, C=1, Ca=1 gives k=0.5 and new values L=0.25,
    // C=2, Ca=2, with La unchanged.
    const double L = v.L, C = v.C, Ca = v.Ca;
    const double k = C / (C + Ca);
    return {L * k * k, Ca * (1 + Ca / C), v.La, C + Ca};
}
// Inverse of step9to10. Example: L=0.25, C=2, Ca=2 gives k=2, L=0.25*4=1, C=2/2=1 and Ca=2/2=1,
// which are the values the step9to10 example started from.
Values step10to9(const Values& v) {
    const double L = v.L, C = v.C, Ca = v.Ca;
    const double k = (C + Ca) / Ca;
    return {L * k * k, Ca / (1 + C / Ca), v.La, Ca / (1 + Ca / C)};
}
// Example: L=1, C=1, La=1 gives k=2, L=0.5, C=4 and La=0.5, with Ca unchanged.
Values step20to21(const Values& v) {
    const double L = v.L, C = v.C, La = v.La;
    const double k = (L + La) / La;
    return {La / (1 + L / La), C * k * k, La / (1 + La / L), v.Ca};
}
// Inverse of step20to21. Example: L=0.5, C=4, La=0.5 gives k=0.5, L=0.5*2=1, C=4*0.25=1 and La=1.
Values step21to20(const Values& v) {
    const double L = v.L, C = v.C, La = v.La;
    const double k = L / (L + La);
    return {La * (1 + La / L), C * k * k, L + La, v.Ca};
}
// 12 -> 13 and 19 -> 22 move the series La of a tank into a shunt arm.
Values stepTankLaToArm(const Values& v) {
    // Uses the same formulas as step21to20, applied here to codes 12 and 19.
    const double L = v.L, C = v.C, La = v.La;
    const double k = L / (L + La);
    return {La * (1 + La / L), C * k * k, L + La, v.Ca};
}
// The two candidate values are the roots of a quadratic in S and P, and the larger root is taken.
// If S*S < 4P the root is NaN, and nextConfiguration rejects the result.
Values step13to18(const Values& v) {
    const double L = v.L, C = v.C, La = v.La, Ca = v.Ca;
    const double P = L * La * C * Ca, S = La * Ca + L * C + La * C, U = L * La * C;
    const double x = (S + std::sqrt(S * S - 4 * P)) / 2;  // larger root of x^2 - S x + P
    // d appears as a divisor in three of the outputs. A zero d yields non-finite values, which
    // nextConfiguration refuses.
    const double d = P - x * x;
    return {(P * La - x * U) / d, P * d / (x * (P * La - x * U)), x * (U - x * La) / d,
            d / (U - x * La)};
}
// D and e mix both pairs, and e = LC - La Ca. When the two resonances are equal, e is 0 and the C
// output is infinite, so the step is refused.
Values step18to24(const Values& v) {
    const double L = v.L, C = v.C, La = v.La, Ca = v.Ca;
    const double D = L * L * C + La * La * Ca, e = L * C - La * Ca;
    return {L * La * (L + La) * e * e / (D * D), C * Ca * D / (e * e), L + La,
            D / ((L + La) * (L + La))};
}
// s and t are reciprocals: s = (C+Ca)/Ca and t = Ca/(C+Ca). n collects both capacitances weighted
// by the coils.
Values step24to12(const Values& v) {
    const double L = v.L, C = v.C, La = v.La, Ca = v.Ca;
    const double s = (C + Ca) / Ca, t = Ca / (C + Ca);
    const double n = L * (C + Ca) * (C + Ca) + La * Ca * Ca;
    return {La / (1 + (L / La) * s * s), n * n / (La * La * Ca * Ca * (C + Ca)),
            La / (1 + (La / L) * t * t), C * Ca / (C + Ca)};
}
// Again e = LC - La Ca, here in the numerator of L and the denominator of C. Equal resonances make
// the new L zero, and the step is refused.
Values step17to19(const Values& v) {
    const double L = v.L, C = v.C, La = v.La, Ca = v.Ca;
    const double e = L * C - La * Ca;
    return {e * e / ((L + La) * (C + Ca) * (C + Ca)),
            C * Ca * (C + Ca) * (L + La) * (L + La) / (e * e), L * La / (L + La), C + Ca};
}
// The mirror of step24to12 with the roles of coils and capacitors swapped: s and t are built from
// L and La, and n from C and Ca.
Values step22to23(const Values& v) {
    const double L = v.L, C = v.C, La = v.La, Ca = v.Ca;
    const double s = (L + La) / La, t = La / (L + La);
    const double n = C * (L + La) * (L + La) + La * La * Ca;
    return {n * n / ((L + La) * La * La * Ca * Ca), Ca / (1 + (C / Ca) * s * s), L * La / (L + La),
            Ca / (1 + (Ca / C) * t * t)};
}
// Solves the same quadratic as step13to18, with T = C+Ca and U = L C Ca in place of La and U.
Values step23to17(const Values& v) {
    const double L = v.L, C = v.C, La = v.La, Ca = v.Ca;
    const double P = L * La * C * Ca, S = La * Ca + L * C + La * C, T = C + Ca, U = L * C * Ca;
    const double x = (S + std::sqrt(S * S - 4 * P)) / 2;
    const double d = P - x * x;
    return {P * d / (x * (P * T - x * U)), (P * T - x * U) / d, d / (U - x * T),
            x * (U - x * T) / d};
}

// Two rings of two, 9<->10 and 20<->21, and two rings of four: 12->13->18->24->12 (+1, +5, +6,
// -12) and 17->19->22->23->17 (+2, +3, +1, -6). The flags on the pairs say whether La or Ca is
// unused.
std::optional<Step> stepOf(int series) {
    switch (series) {
    case 9: return Step{+1, step9to10, false, true};
    case 10: return Step{-1, step10to9, false, true};
    case 20: return Step{+1, step20to21, true, false};
    case 21: return Step{-1, step21to20, true, false};
    case 12: return Step{+1, stepTankLaToArm};
    case 13: return Step{+5, step13to18};
    case 18: return Step{+6, step18to24};
    case 24: return Step{-12, step24to12};
    case 17: return Step{+2, step17to19};
    case 19: return Step{+3, stepTankLaToArm};
    case 22: return Step{+1, step22to23};
    case 23: return Step{-6, step23to17};
    default: return {};
    }
}

// Codes 39..54 map to 9..24. Because nextConfiguration adds the step to the unmapped code, a shunt
// form stays in the shunt range: 39 steps to 40.
int familyCode(int code) {
    // Only the series codes 9..24 of the families and their shunt forms.
    if (code > 30 && code - 30 >= 9 && code - 30 <= 24) return code - 30;
    return code;
}

// ----------------------------------------------------------------- Norton

int codeAt(const CircuitModel& m, int q) {
    // Positions are 1-based. Outside 1..count(0) the code is 0, which no Norton kind and no table
    // row uses, so an edge neighbour never matches.
    if (q < 1 || q > m.count(0)) return 0;
    return m.dipole(0, q).dipoleTypeCode;
}

// The partner kind F and the placeholder E of a Norton element.
struct NortonKinds {
    // partner 0 marks a code that is not a Norton element, and every caller stops there.
    int partner = 0, placeholder = 0;
    bool series = false;
};
// A series element pairs with the like shunt element and uses an open shunt as placeholder. A
// shunt element pairs with the like series element and uses a short series arm.
NortonKinds kindsOf(int code) {
    switch (code) {
    case dtSeriesL: return {dtShuntL, dtShuntOpen, true};
    case dtSeriesC: return {dtShuntC, dtShuntOpen, true};
    case dtSeriesTank: return {dtShuntTank, dtShuntOpen, true};
    case dtShuntL: return {dtSeriesL, dtSeriesShort, false};
    case dtShuntC: return {dtSeriesC, dtSeriesShort, false};
    case dtShuntLC: return {dtSeriesLC, dtSeriesShort, false};
    default: return {};
    }
}

// The absorbed and receiving neighbours of a direction.  A series element's
// step-up absorbs its right neighbour, a shunt element's its left one.
int absorbedOf(int p, bool series, bool stepUp) { return (series == stepUp) ? p + 1 : p - 1; }
// For position 5, a series step-up absorbs 6 and adds to 4, a series step-down absorbs 4 and adds
// to 6, and a shunt element does the reverse.
int receivingOf(int p, bool series, bool stepUp) { return (series == stepUp) ? p - 1 : p + 1; }

// The absorbed element's letter followed by its position as signedNumberText writes it.
std::string elementName(char letter, int q) { return std::string(1, letter) + signedNumberText(q); }

// Returns an unset NortonSide (possible false) unless the element is a Norton kind, its absorbed
// neighbour is the partner kind, and its receiving neighbour is the partner kind or the
// placeholder.
NortonSide sideOf(const CircuitModel& m, int p, bool stepUp) {
    const int t = codeAt(m, p);
    const NortonKinds k = kindsOf(t);
    NortonSide s;
    // Only elements that kindsOf recognises go on.
    if (!k.partner) return s;
    const int qa = absorbedOf(p, k.series, stepUp), qr = receivingOf(p, k.series, stepUp);
    const int ra = codeAt(m, qa), rr = codeAt(m, qr);
    // The absorbed side must hold the partner itself, while the receiving side may also be an
    // empty placeholder for the new element to fill.
    if (ra != k.partner || (rr != k.partner && rr != k.placeholder)) return s;
    const DipoleRecord& d = m.dipole(0, p);
    const DipoleRecord& a = m.dipole(0, qa);
    // The N at which the absorbed neighbour cancels: its element equals the
    // negative part the transform hands it.
    const double L = d.dipoleL, C = d.dipoleC;
    // Each element's default is a ratio of the two like values plus 1. Example: a series coil of 2
    // whose absorbed neighbour has L=1 gives byL = 2/1 + 1 = 3.
    double byL = 0, byC = 0;
    bool hasL = false, hasC = false;
    switch (t) {
    // For coils and capacitors the ratio is inverted between the series and shunt cases, following
    // how each kind scales with N.
    case dtSeriesL: byL = L / a.dipoleL + 1; hasL = true; break;
    case dtSeriesC: byC = a.dipoleC / C + 1; hasC = true; break;
    case dtSeriesTank:
        byL = L / a.dipoleL + 1;
        byC = a.dipoleC / C + 1;
        hasL = hasC = true;
        break;
    case dtShuntL: byL = a.dipoleL / L + 1; hasL = true; break;
    case dtShuntC: byC = C / a.dipoleC + 1; hasC = true; break;
    case dtShuntLC:
        byL = a.dipoleL / L + 1;
        byC = C / a.dipoleC + 1;
        hasL = hasC = true;
        break;
    default: return s;
    }
    // A default with a zero divisor, or one that does not exceed 1, leaves
    // the direction without a transform.
    if ((hasL && !(std::isfinite(byL) && byL > 1)) || (hasC && !(std::isfinite(byC) && byC > 1)))
        return s;
    s.possible = true;
    // Where both a coil and a capacitor give a default, the smaller N is offered and names its
    // element. On a tie the capacitor is chosen.
    if (hasL && (!hasC || byL < byC)) {
        s.defaultN = byL;
        s.element = elementName('L', qa);
    } else {
        s.defaultN = byC;
        s.element = elementName('C', qa);
    }
    return s;
}

}  // namespace

// ---------------------------------------------------------------- grouping

std::optional<DipoleRecord> groupPair(const DipoleRecord& left, const DipoleRecord& right, bool series) {
    // The placeholder between the pair decides the table: an open shunt means a series pair, and a
    // short series arm means a shunt pair.
    const auto rows = series ? std::span<const GroupRow>(kSeriesPairs) : std::span<const GroupRow>(kShuntPairs);
    for (const GroupRow& row : rows) {
        if (row.left != left.dipoleTypeCode || row.right != right.dipoleTypeCode) continue;
        DipoleRecord out = left;
        for (const Move& mv : row.moves) {
            const Taken t = take(mv.from, left, right);
            // Only combined values are checked. A copied field is taken as it stands, but a sum or
            // par() that is not positive (for example opposite coils cancelling) refuses the
            // grouping.
            if (t.merged && !positive(t.value)) return std::nullopt;
            fieldOf(out, mv.to) = t.value;
            // The Q follows only into L or La: a coil moved into La brings its Q into dipoleQa,
            // and a moved capacitor leaves the left's Q in place.
            if (t.q) {
                if (mv.to == Field::L) out.dipoleQ = *t.q;
                if (mv.to == Field::La) out.dipoleQa = *t.q;
            }
        }
        // A row code of 0 keeps the left dipole's type code, for pairs of like elements that
        // simply merge.
        if (row.code) out.dipoleTypeCode = static_cast<int16_t>(row.code);
        return out;
    }
    // A pair of codes that no row names cannot be grouped.
    return std::nullopt;
}

// Splits a compound into two outer parts and a placeholder code. The direction chooses which part
// lands first, so a compound code has one row in each table.
std::optional<UngroupedDipoles> ungroupCompound(const DipoleRecord& compound, bool leftToRight) {
    const auto rows = leftToRight ? std::span<const UngroupRow>(kLeftToRight) : std::span<const UngroupRow>(kRightToLeft);
    for (const UngroupRow& row : rows) {
        if (row.compound != compound.dipoleTypeCode) continue;
        // Both parts start as full copies of the compound, so a row lists only the fields that
        // differ.
        UngroupedDipoles out{compound, row.placeholder, compound};
        applyParts(out.first, compound, row.atFirst);
        applyParts(out.second, compound, row.atSecond);
        // Codes are set after the assignments, which never touch the type code.
        out.first.dipoleTypeCode = static_cast<int16_t>(row.first);
        out.second.dipoleTypeCode = static_cast<int16_t>(row.second);
        return out;
    }
    return std::nullopt;
}

// p is the placeholder's position and needs a neighbour on each side, hence 2 <= p <= n-1.
bool groupAt(CircuitModel& m, int p) {
    const int n = m.count(0);
    if (p < 2 || p + 1 > n) return false;
    const int placeholder = m.dipole(0, p).dipoleTypeCode;
    // Any other middle dipole refuses the grouping, since only these two placeholder codes select
    // a table.
    if (placeholder != dtShuntOpen && placeholder != dtSeriesShort) return false;
    const std::optional<DipoleRecord> compound =
        groupPair(m.dipole(0, p - 1), m.dipole(0, p + 1), placeholder == dtShuntOpen);
    // Nothing is written when the pair does not group.
    if (!compound) return false;
    // The compound is stored at p-1 before shiftleft2 runs from p.
    m.dipole(0, p - 1) = *compound;
    shiftleft2(m, p);
    return true;
}

// Needs only p inside 1..count(0). shiftright2 reports whether room for two more dipoles was made.
bool ungroupAt(CircuitModel& m, int p, bool leftToRight) {
    if (p < 1 || p > m.count(0)) return false;
    // Copied by value: shiftright2 rewrites the positions from p on, and a reference would see
    // what it leaves there.
    const DipoleRecord compound = m.dipole(0, p);
    const std::optional<UngroupedDipoles> parts = ungroupCompound(compound, leftToRight);
    // The split is looked up before shifting, so an unknown code leaves the model untouched.
    if (!parts || !shiftright2(m, p)) return false;
    m.dipole(0, p) = parts->first;
    // Only the middle position's type code is set. Its other fields are whatever shiftright2 left
    // at p+1.
    m.dipole(0, p + 1).dipoleTypeCode = static_cast<int16_t>(parts->placeholderCode);
    m.dipole(0, p + 2) = parts->second;
    return true;
}

// --------------------------------------------------- equivalent configurations

bool hasEquivalentConfiguration(int code) { return stepOf(familyCode(code)).has_value(); }

// Returns the next configuration in the code's ring, or nullopt when the code has no ring or when
// the input or the computed values fail the positivity check.
std::optional<DipoleRecord> nextConfiguration(const DipoleRecord& d) {
    const int code = d.dipoleTypeCode;
    const std::optional<Step> step = stepOf(familyCode(code));
    if (!step) return std::nullopt;
    const Values in{d.dipoleL, d.dipoleC, d.dipoleLa, d.dipoleCa};
    auto usable = [&](const Values& v) {
        return positive(v.L) && positive(v.C) && (!step->usesLa || positive(v.La)) &&
               (!step->usesCa || positive(v.Ca));
    };
    // Fields that the step does not use may be zero. For example, step9to10 does not check La.
    if (!usable(in)) return std::nullopt;
    const Values out = step->apply(in);
    // Catches a negative discriminant, a zero divisor or a negative value from the formulas. In
    // that case the dipole keeps its configuration.
    if (!usable(out)) return std::nullopt;
    DipoleRecord r = d;
    r.dipoleL = out.L;
    r.dipoleC = out.C;
    r.dipoleLa = out.La;
    r.dipoleCa = out.Ca;
    // The step is added to the unmapped code, so a shunt form 30 above the series code moves in
    // step with it.
    r.dipoleTypeCode = static_cast<int16_t>(code + step->step);
    return r;
}

// ------------------------------------------------------- termination re-match

bool rematchInput(CircuitModel& m, double newZ, double newL) {
    const int n = m.count(0);
    // Needs a shunt tank at position 2 and at least four dipoles. Position 1 holds the source,
    // whose dipoleR is the level.
    if (n < 4 || m.dipole(0, 2).dipoleTypeCode != dtShuntTank) return false;
    DipoleRecord& tank = m.dipole(0, 2);
    double level = m.dipole(0, 1).dipoleR;
    if (!positive(level) || !positive(tank.dipoleL) || !positive(tank.dipoleC)) return false;
    // newL may not be below the tank's coil, so ratio >= 1.
    if (!positive(newZ) || !positive(newL) || newL < tank.dipoleL) return false;
    const double ratio = newL / tank.dipoleL;
    // After raising the level by ratio, the new source must still lie below it, which keeps r > 1
    // and the tap capacitors positive.
    if (!(newZ < level * ratio)) return false;
    // With ratio 1 the tank and the rest of the ladder are left as they are.
    if (ratio > 1) {
        // The tank keeps its resonance; the ladder after it moves to the
        // raised level.
        tank.dipoleL = newL;
        // L is multiplied and C divided by the same ratio, so LC and the resonance are kept.
        tank.dipoleC /= ratio;
        (void)transformdipole(m, 3, ratio);
        // The tap below is computed against the raised level.
        level *= ratio;
    }
    // A capacitive tap: Ca across the source, C in series into the tank;
    // the two in series keep the tank's capacitance, and the tap steps the
    // source up by r^2.
    const double r = std::sqrt(level / newZ);
    const double c = tank.dipoleC;
    tank.dipoleTypeCode = dtShuntCapTapInput;
    // Example: level 200, newZ 50 and c = 1 nF give r = 2, Ca = 2 nF and C = 2 nF, and 2 nF in
    // series with 2 nF gives back 1 nF.
    tank.dipoleCa = r * c;
    tank.dipoleC = r * c / (r - 1);
    m.dipole(0, 1).dipoleR = newZ;
    return true;
}

// The output counterpart: a tank at n-2, a short series arm at n-1 and the load at n. There is no
// coil change, so the new load must be below the old one.
bool rematchOutput(CircuitModel& m, double newZ) {
    const int n = m.count(0);
    const int p = n - 2;
    if (p < 2 || m.dipole(0, p).dipoleTypeCode != dtShuntTank ||
        m.dipole(0, n - 1).dipoleTypeCode != dtSeriesShort)
        return false;
    DipoleRecord& tank = m.dipole(0, p);
    const double rload = m.dipole(0, n).dipoleR;
    if (!positive(rload) || !positive(tank.dipoleC) || !positive(newZ) || !(newZ < rload)) return false;
    // r > 1 because newZ < rload. Example: rload 450 and newZ 50 give r = 3, Ca = 3c and C = 1.5c,
    // whose series value 3*1.5/4.5 = 1 keeps c.
    const double r = std::sqrt(rload / newZ);
    const double c = tank.dipoleC;
    tank.dipoleTypeCode = dtShuntCapTapOutput;
    tank.dipoleCa = r * c;
    tank.dipoleC = r * c / (r - 1);
    m.dipole(0, n).dipoleR = newZ;
    return true;
}

// ----------------------------------------------------------------- Norton

NortonChoice nortonChoice(const CircuitModel& m, int p) {
    // Both directions are evaluated independently. Out of range, both sides stay unset.
    NortonChoice c;
    if (p < 1 || p > m.count(0)) return c;
    c.up = sideOf(m, p, true);
    c.down = sideOf(m, p, false);
    return c;
}

// A step-up passes N^2 and a step-down 1/N^2 to transformdipole with position x.
void transformN(CircuitModel& m, int x, bool stepUp, double n) {
    (void)transformdipole(m, x, stepUp ? n * n : 1 / (n * n));
}

// Applies the transformer that sideOf evaluated: the selected element is scaled, its receiving
// neighbour gains a positive element and its absorbed neighbour a negative one. N is taken as
// given, not checked.
void nortonTransform(CircuitModel& m, int p, bool stepUp, double N) {
    const int t = codeAt(m, p);
    const NortonKinds k = kindsOf(t);
    // A code that is not a Norton kind leaves the model unchanged.
    if (!k.partner) return;
    const int qa = absorbedOf(p, k.series, stepUp), qr = receivingOf(p, k.series, stepUp);
    // Both neighbours must exist. Unlike sideOf, the neighbours' codes are not checked again here.
    if (qa < 1 || qa > m.count(0) || qr < 1 || qr > m.count(0)) return;

    DipoleRecord& d = m.dipole(0, p);
    // The old values are read once, since d's fields are overwritten below and the neighbour
    // values derive from the old ones.
    const double L = d.dipoleL, C = d.dipoleC, Q = d.dipoleQ;
    // Scaling is done before either neighbour is read or changed.
    transformN(m, p + 1, stepUp, N);

    // The selected element and the values for the left (l) and right (r)
    // neighbours, from absorbing an ideal 1:N transformer (Norton's
    // equivalences; A. I. Zverev, Handbook of Filter Synthesis, Wiley 1967).
    double Ll = 0, Lr = 0, Cl = 0, Cr = 0;
    // Example, series coil stepping up with N=2 and L=1: the coil becomes 2, the left side gets
    // Ll=2 and the right side Lr=-4. For a series step-up the receiving side is the left.
    const bool up = stepUp;
    switch (t) {
    case dtSeriesL:
    case dtSeriesC:
    case dtSeriesTank:
        if (t != dtSeriesC) {
            d.dipoleL = up ? N * L : L / N;
            Ll = up ? N * L / (N - 1) : L / (1 - N);
            Lr = up ? N * N * L / (1 - N) : L / (N * (N - 1));
        }
        if (t != dtSeriesL) {
            d.dipoleC = up ? C / N : N * C;
            Cl = up ? (N - 1) * C / N : (1 - N) * C;
            Cr = up ? (1 - N) * C / (N * N) : N * (N - 1) * C;
        }
        break;
    case dtShuntL:
    case dtShuntC:
    case dtShuntLC:
        if (t != dtShuntC) {
            d.dipoleL = up ? N * L : L / N;
            Ll = up ? (1 - N) * L : (N - 1) * L / N;
            Lr = up ? N * (N - 1) * L : (1 - N) * L / (N * N);
        }
        if (t != dtShuntL) {
            d.dipoleC = up ? C / N : N * C;
            Cl = up ? C / (1 - N) : N * C / (N - 1);
            Cr = up ? C / (N * (N - 1)) : N * N * C / (1 - N);
        }
        break;
    default: return;
    }
    // Picks the left or right value by where a neighbour lies relative to p, so the same lambdas
    // serve both directions.
    auto lx = [&](int q) { return q < p ? Ll : Lr; };
    auto cx = [&](int q) { return q < p ? Cl : Cr; };

    // The receiving neighbour: its like element grows, or the placeholder
    // becomes the element (a coil with the selected coil's Q).
    DipoleRecord& rcv = m.dipole(0, qr);
    // The placeholder test uses the kind's own placeholder code, and a partner element is updated
    // in place.
    const bool placeholder = rcv.dipoleTypeCode == k.placeholder;
    const double Lx = lx(qr), Cx = cx(qr);
    // The filled placeholder takes the partner code. A coil type also takes the selected element's
    // Q; a capacitor type keeps its own.
    auto becomes = [&](int code) {
        rcv.dipoleTypeCode = static_cast<int16_t>(code);
        if (code != dtShuntC && code != dtSeriesC) rcv.dipoleQ = Q;
    };
    switch (t) {
    case dtSeriesL:
        if (placeholder) {
            becomes(dtShuntL);
            rcv.dipoleL = Lx;
            if (up) rcv.dipoleC = 0;
        } else {
            rcv.dipoleL = par(rcv.dipoleL, Lx);
        }
        break;
    case dtSeriesC:
        if (placeholder) {
            becomes(dtShuntC);
            rcv.dipoleC = Cx;
        } else {
            rcv.dipoleC += Cx;
        }
        break;
    case dtSeriesTank:
        if (placeholder) {
            becomes(dtShuntTank);
            rcv.dipoleL = Lx;
            rcv.dipoleC = Cx;
        } else {
            rcv.dipoleL = par(rcv.dipoleL, Lx);
            rcv.dipoleC += Cx;
        }
        break;
    case dtShuntL:
        if (placeholder) {
            becomes(dtSeriesL);
            rcv.dipoleL = Lx;
        } else {
            rcv.dipoleL += Lx;
        }
        break;
    case dtShuntC:
        if (placeholder) {
            becomes(dtSeriesC);
            rcv.dipoleC = Cx;
        } else {
            rcv.dipoleC = par(rcv.dipoleC, Cx);
        }
        break;
    case dtShuntLC:
        if (placeholder) {
            becomes(dtSeriesLC);
            rcv.dipoleL = Lx;
            rcv.dipoleC = Cx;
        } else {
            rcv.dipoleL += Lx;
            rcv.dipoleC = par(rcv.dipoleC, Cx);
        }
        break;
    default: break;
    }

    // The absorbed neighbour takes the negative element; where they cancel
    // it becomes the placeholder.
    DipoleRecord& ab = m.dipole(0, qa);
    // The negative values for the absorbed side. Tolerances of 1e-13 decide whether the sum counts
    // as zero.
    const double La = lx(qa), Ca = cx(qa);
    // A cancelled neighbour becomes the placeholder with both values cleared, so a later grouping
    // can remove it.
    auto vanish = [&](int code) {
        ab.dipoleTypeCode = static_cast<int16_t>(code);
        ab.dipoleL = 0;
        ab.dipoleC = 0;
    };
    switch (t) {
    case dtSeriesL:
        if (ab.dipoleL + La < -1e-13) ab.dipoleL = par(ab.dipoleL, La);
        else vanish(dtShuntOpen);
        break;
    case dtSeriesC:
        if (ab.dipoleC + Ca > 1e-13) ab.dipoleC += Ca;
        else vanish(dtShuntOpen);
        break;
    case dtShuntL:
        if (ab.dipoleL + La > 1e-13) ab.dipoleL += La;
        else vanish(dtSeriesShort);
        break;
    case dtShuntC:
        if (ab.dipoleC + Ca > -1e-13) vanish(dtSeriesShort);
        else ab.dipoleC = par(ab.dipoleC, Ca);
        break;
    case dtSeriesTank:
    case dtShuntLC: {
        // The coil sum is tested with 1e-10 and the capacitor sum with 1e-13, so either part may
        // cancel on its own and leave a single element of the right kind.
        const bool lGone = std::abs(ab.dipoleL + La) < 1e-10;
        const bool cGone = std::abs(ab.dipoleC + Ca) < 1e-13;
        const bool tank = t == dtSeriesTank;
        // A shunt tank's parts combine as parallel L's and added C's, a
        // series arm's as added L's and series C's.
        const double newL = tank ? par(ab.dipoleL, La) : ab.dipoleL + La;
        // Both combined values are computed before the type is chosen, and the branches below keep
        // only the parts that survive.
        const double newC = tank ? ab.dipoleC + Ca : par(ab.dipoleC, Ca);
        // Both parts gone: the neighbour vanishes into the placeholder of the selected element's
        // kind.
        if (lGone && cGone) {
            vanish(tank ? dtShuntOpen : dtSeriesShort);
        } else if (lGone) {
            ab.dipoleTypeCode = static_cast<int16_t>(tank ? dtShuntC : dtSeriesC);
            ab.dipoleL = 0;
            ab.dipoleC = newC;
        } else if (cGone) {
            ab.dipoleTypeCode = static_cast<int16_t>(tank ? dtShuntL : dtSeriesL);
            ab.dipoleC = 0;
            ab.dipoleL = newL;
        } else {
            ab.dipoleL = newL;
            ab.dipoleC = newC;
        }
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------- auto transformer

void tappedSeriesTank(DipoleRecord& d, double lNew, double cNew) {
    // k is the square root of the old coil over the new one. Example: L = 4 µH with lNew = 1 µH
    // gives k = 2 and C = 4 cNew.
    const double k = std::sqrt(d.dipoleL / lNew);
    d.dipoleK = k;
    d.dipoleTypeCode = dtSeriesTappedTank;
    d.dipoleL = lNew;
    d.dipoleC = cNew * k * k;
}

void tappedSeriesTankFromC(DipoleRecord& d, double cNew) {
    // k comes from the old C before it is replaced. The coil is divided by k^2, so C = 4 C_old
    // gives k = 2 and L / 4.
    const double k = std::sqrt(cNew / d.dipoleC);
    d.dipoleK = k;
    // The coil is kept to 15 significant digits.
    char text[32];
    // Printing with %.15g and reading back with strtod rounds the coil to 15 significant digits.
    std::snprintf(text, sizeof text, "%.15g", d.dipoleL / (k * k));
    d.dipoleL = std::strtod(text, nullptr);
    d.dipoleC = cNew;
    d.dipoleTypeCode = dtSeriesTappedTank;
}

void tappedSeriesTankTwoC(DipoleRecord& d, double lNew, double cNew) {
    const double k = std::sqrt(d.dipoleL / lNew);
    d.dipoleK = k;
    d.dipoleL = lNew;
    // Uses the old C before the next line replaces it. The capacitance not kept in C moves to Ca,
    // scaled by k^2.
    d.dipoleCa = (d.dipoleC - cNew) * k * k;
    d.dipoleC = cNew;
    d.dipoleTypeCode = dtSeriesTappedTankTwoC;
}

void transformerShuntCoil(CircuitModel& m, int p, double zd, double zNew) {
    DipoleRecord& d = m.dipole(0, p);
    // The stored k is at most 1. Example: zd 200, zNew 50 gives k = 2, inverted to 0.5, a
    // step-down and a factor 0.25 from p+1. zd 50, zNew 200 gives a step-up with factor 4 at p.
    double k = std::sqrt(zd / zNew);
    // Slot 0's design impedance becomes the new impedance in both branches.
    m.spec[0].designImpedance = zNew;
    if (k > 1) {
        k = 1 / k;
        d.dipoleK = k;
        d.dipoleTypeCode = dtShuntStepDownL;
        (void)transformdipole(m, p + 1, k * k);
    } else {
        // k = 1 also takes this branch, and the factor is then 1.
        d.dipoleK = k;
        d.dipoleTypeCode = dtShuntStepUpL;
        (void)transformdipole(m, p, 1 / (k * k));
    }
}

void tappedShuntTank(DipoleRecord& d, double lNew, double cNew) {
    // Same values as tappedSeriesTank, with the shunt tapped code.
    const double k = std::sqrt(d.dipoleL / lNew);
    d.dipoleK = k;
    d.dipoleTypeCode = dtShuntTappedTank;
    d.dipoleL = lNew;
    d.dipoleC = cNew * k * k;
}

void tappedShuntTankTwoC(DipoleRecord& d, double lNew, double cNew) {
    const double k = std::sqrt(d.dipoleL / lNew);
    d.dipoleK = k;
    d.dipoleTypeCode = dtShuntTappedTankTwoC;
    d.dipoleL = lNew;
    // Ca is computed from the old C before C is replaced, as in tappedSeriesTankTwoC.
    d.dipoleCa = (d.dipoleC - cNew) * k * k;
    d.dipoleC = cNew;
}

void transformerShuntTank(CircuitModel& m, int p, int code, double zd, double zNew, double cNew) {
    DipoleRecord& d = m.dipole(0, p);
    // The ratio here is zNew over zd, the inverse of transformerShuntCoil's. The step-up cases
    // invert it before use.
    double k = std::sqrt(zNew / zd);
    // The old C and L are kept, because the cases overwrite them and derive from the old values.
    const double c = d.dipoleC, l = d.dipoleL;
    // Set before the switch, so it holds even for a code the switch does not handle.
    m.spec[0].designImpedance = zNew;
    switch (code) {
    // The tank's L/C ratio changes by 1/k^4 while LC stays the same, and the dipoles after p are
    // scaled by 1/k^2.
    case dtShuntStepUpTank:
        k = 1 / k;
        d.dipoleC = c * k * k;
        d.dipoleL = l / (k * k);
        (void)transformdipole(m, p + 1, 1 / (k * k));
        break;
    // Only the dipoles after p are scaled, and the tank keeps its values.
    case dtShuntStepDownTank:
        (void)transformdipole(m, p + 1, k * k);
        break;
    case dtShuntStepUpTankTwoC:
        k = 1 / k;
        d.dipoleCa = (c - cNew) * k * k;
        d.dipoleC = cNew;
        d.dipoleL = l / (k * k);
        (void)transformdipole(m, p + 1, 1 / (k * k));
        break;
    case dtShuntStepDownTankTwoC:
        // Here cNew is scaled by k^2 and subtracted from the old C, whereas the step-up case
        // scales the remainder.
        d.dipoleCa = c - k * k * cNew;
        d.dipoleC = cNew;
        (void)transformdipole(m, p + 1, k * k);
        break;
    default: return;
    }
    // Reached only for the four handled codes. An unhandled code leaves the dipole's K and type
    // code unchanged.
    d.dipoleK = k;
    d.dipoleTypeCode = static_cast<int16_t>(code);
}

}  // namespace filter
