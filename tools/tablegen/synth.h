// Darlington synthesis of a doubly terminated all-pole ladder: from the
// transfer function to the reflection function, the input impedance and
// its continued fraction.
#pragma once

#include <string>
#include <vector>

#include "quad.h"
#include "roots.h"

namespace tablegen {

struct Ladder {
    std::vector<Real> g;     // g1 .. gn: series L at g1 next to the 1-ohm source
    Real termination = 0;    // the load resistance the expansion ends in
};

// The ladder of H(s) = 1 / D(s) (D(0) = 1) between a 1-ohm source at g1 and
// a load r at gn, read series L first.  Odd orders take r <= 1, even orders
// r >= 1.  `guesses` carries the reflection zeros from one ratio to the next.
// Throws when the synthesis breaks down.
Ladder synthesize(const Poly& d, Real r, std::vector<CxLd>* guesses = nullptr);

// |H(jw) / H(0)|^2 of the ladder between 1 ohm and r, by analysis.
Real ladderResponse(const std::vector<Real>& g, Real r, Real w);

// Checks a synthesized ladder against its transfer function: the
// termination, positive elements and the response relative to DC at a
// grid of frequencies.  Returns an empty text when the row is right.
std::string checkLadder(const Poly& d, const Ladder& ladder, Real r);

}  // namespace tablegen
