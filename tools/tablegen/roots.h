// Roots of a real polynomial: Aberth-Ehrlich iteration in long double,
// then Newton polishing in quadruple precision.
#pragma once

#include <complex>
#include <vector>

#include "quad.h"

namespace tablegen {

using CxLd = std::complex<long double>;

// All roots of p (ascending coefficients, nonzero leading coefficient).
// Low-order coefficients that vanish (exactly, or to 1e-30 of the largest)
// give exact roots at zero.  `guesses`, when it holds one value per
// remaining root, starts the iteration there (continuation from a nearby
// polynomial); it receives the roots found.
std::vector<Cx> polyRoots(const Poly& p, std::vector<CxLd>* guesses = nullptr);

}  // namespace tablegen
