// The transfer functions of the tabled responses.  Each family gives, for an
// order n, the denominator D(s) of its all-pole low-pass transfer function
// H(s) = 1 / D(s), normalized so that D(0) = 1 and |D(j1)|^2 = 2: the loss
// at 1 rad/s is 3.0103 dB above the DC loss.
#pragma once

#include <string>
#include <vector>

#include "quad.h"

namespace tablegen {

struct Family {
    std::string fileName;  // the table file, "bessel.tbl"
    int lowestOrder;
    int highestOrder;
    Poly (*denominator)(int n);
};

// The seven families in the order the tables are written.
const std::vector<Family>& families();

// Building blocks, also used by the generator's own checks.
Poly besselDenominator(int n);
Poly gaussianDenominator(int n);
Poly legendreDenominator(int n);
// The optimum-L polynomial L_n(x), x = w^2, with L_n(0) = 0 and L_n(1) = 1.
Poly optimumL(int n);
// The denominator of a doubly terminated 1-ohm ladder (series L at g1),
// normalized as above.
Poly ladderDenominator(const std::vector<Real>& g);
// The published equal-termination rows of a family without a formula
// (file name as in families()); empty for the other families.
std::vector<Real> publishedRow(const std::string& fileName, int n);

// The frequency w at which |D(jw)|^2 first reaches twice |D(0)|^2.
Real threeDbFrequency(const Poly& d);
// D scaled so that D(0) = 1 and its 3 dB point lies at 1 rad/s.
Poly normalizeDenominator(Poly d);
// The Hurwitz polynomial D with D(0) = 1 and |D(jw)|^2 = a(w^2), for a
// polynomial a(x) that is positive for every real w.
Poly hurwitzFactor(const Poly& a);

}  // namespace tablegen
