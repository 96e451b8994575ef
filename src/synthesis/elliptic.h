// Elliptic (Cauer) low-pass prototypes and their ladders.
//
// ellipticproto computes the normalized prototype of the current slot: the
// order from the attenuations, the attenuation reached, the termination mode
// with the adjusted terminations, the critical frequencies from the nome and
// the theta series, and for even orders the frequency transformation that
// moves the attenuation pole at the highest frequency to infinity (an even
// ladder could not realize it without coupled coils).  The ladder is then
// found by zero shifting: each shunt capacitor is taken off just so far that
// the remaining admittance vanishes at the next attenuation pole, and the
// series tank that makes that pole is taken off whole.
//
// ellipticrealize places the element values as dipoles of the current slot,
// shunt-first ("Pi", "SPPi") or series-first ("T", "SPT"), from the source or
// from the load, and bisects odd ladders between unequal terminations
// (Bartlett's bisection theorem).
//
// References: A. I. Zverev, Handbook of Filter Synthesis (Wiley 1967),
// ch. 3 (nome, theta series of the critical frequencies and of sigma0);
// S. J. Orfanidis, "Lecture notes on elliptic filter design" (Rutgers
// University, 2006) (the degree equation and the exact argument of the
// natural frequencies);
// R. Saal and E. Ulbrich, "On the design of filters by synthesis", IRE
// Trans. Circuit Theory CT-5 (1958) (zero-shifting extraction).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "model/circuitmodel.h"
#include "synthesis/ellipticstate.h"
#include "ui/userseams.h"

namespace filter {

constexpr int kEllipticMaxOrder = 11;

// The user's side of an elliptic design.
struct EllipticDialogs {
    MessageBoxSeam& messages;
    // The termination dialog of an even order: "Zin", "Zout" or "BOTH".
    // Unset, "Zin" is kept.
    std::function<std::string()> askTermination;
    // Paints the four help-line texts; may be unset.
    std::function<void(const std::array<std::string, 4>&)> showHelpLine;
};

// The elliptic prototype of slot model.currentFilter.  Reads passbandRipple,
// stopbandAttenuation, filterOrder (0: estimate), inputImpedance,
// outputImpedance, edge1, model.omega (= Ws, the stopband edge over the
// passband edge), model.selectedConfiguration and model.selectedResponse.
// Writes filterOrder (when estimated), stopbandAttenuation (the value
// reached), the adjusted terminations, designImpedance, for even orders the
// stopband edges reached (edge2 of a low-pass, edge1 of a high-pass, edge1
// and edge4 of a band-pass, edge2 and edge3 of a band-reject: the moved
// stopband edge carried through the transform of the kind),
// model.selectedTermination (even orders) and the state.  Returns true when
// the specification was refused with a "WARNING" box (the caller's
// inputCancelled): the design is then to be abandoned; the slot keeps its
// specification but for the order.
//
// The approximation and the synthesis run in extended precision and the
// finished prototype is analysed before it is accepted: its passband loss
// must reach the ripple and its stopband the attenuation stored, or the
// design is refused (too steep for the order when an element comes out
// negative, a stopband attenuation too high to realize accurately
// otherwise).
bool ellipticproto(CircuitModel& model, EllipticState& state, const EllipticDialogs& dialogs);

// Places the prototype left by ellipticproto as the normalized ladder of
// the current slot (positions 1..dipoleCount).  The source and load
// resistors are in ohms; L and C are normalized to 1 ohm and 1 rad/s.  A
// doubly terminated ladder placed between other terminations than its
// prototype's (bisected, or an even order keeping both) lowers the slot's
// stopbandAttenuation to what it reaches, counted from its least passband
// loss.
void ellipticrealize(CircuitModel& model, const EllipticState& state);

namespace elliptic_detail {
// Nome q of the modulus k = 1/ws (four terms), as the order estimate uses it.
double nome(double ws);
}  // namespace elliptic_detail

}  // namespace filter
