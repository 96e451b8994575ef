// Closed-form low-pass prototypes of the coupled-resonator and crystal-ladder
// band-pass designs: the Butterworth and Chebyshev element values g(0) ..
// g(N+1) (Chebyshev rescaled so that the response is 3 dB down at the
// normalized frequency 1), the two end loadings with the N-1 coupling
// coefficients derived from element values, and the minimum-loss (Cohn)
// loadings, which need no element values.
//
// The computations return values and touch no state; the `keep...`
// functions write a result into the synthesis work state (gValues, protoA,
// protoB, oddOrder, q1, qn) and into the coupling array the design names:
// SynthesisState::resonatorCoupling for a coupled-resonator filter,
// CircuitModel::xtalCoupling for a crystal ladder.  Arrays are indexed as the
// element numbers: g(k) in element k, k(i) in element i.
//
// Orders run from 1 to 15 (g(N+1) must fit element 16).  The Chebyshev
// values need 0 < Apass < 3 dB, and are spoilt by rounding below
// kLeastCoupledRipple (lcdesign/specprompts.h).  The callers' prompts refuse
// anything else.
#pragma once

#include "synthesis/synthesisstate.h"

namespace filter {

using PrototypeValues = SynthesisState::Elements;  // elements 0..16

// Hyperbolic cotangent and sine, from the exponentials of x and -x.
// coth(0) has no value (division by zero).
double coth(double x);
double sinh(double x);

// g(0) = 1, g(k) = 2 sin((2k - 1) pi / 2N), g(N+1) = 1.
PrototypeValues butterworthGValues(int order);

struct ChebyshevValues {
    PrototypeValues g{};  // g(0) .. g(N+1), the 3 dB rescaling applied to g(1) .. g(N)
    PrototypeValues a{};  // a(k) = sin((2k - 1) pi / 2N), k = 1..N
    PrototypeValues b{};  // b(k) = gamma^2 + sin^2(k pi / N), k = 1..N
    int oddOrder = 0;     // 1 for an odd order, 0 for an even one
};

// The equal-ripple element values for a ripple of `apass` dB (Matthaei,
// Young and Jones, "Microwave Filters, Impedance-Matching Networks and
// Coupling Structures", sec. 4.05): beta = ln coth(Apass / 17.37),
// gamma = sinh(beta / 2N), g(1) = 2 a(1) / gamma, g(k) = 4 a(k-1) a(k) /
// (b(k-1) g(k-1)), g(N+1) = 1 (odd N) or coth^2(beta / 4) (even N).  Then
// g(1) .. g(N) are multiplied by cosh(arccosh(x) / N), with
// x = sqrt((10^0.3 - 1) / (10^(Apass/10) - 1)), which moves the band edge
// from the ripple to the 3 dB point.
ChebyshevValues chebyshevGValues(int order, double apass);

// The normalized end loadings (external Q times BW/w0) and the normalized
// coupling coefficients k(1) .. k(N-1) of a band-pass filter of N coupled
// resonators.
struct EndLoadings {
    double q1 = 0;
    double qn = 0;
    PrototypeValues couplings{};
};

// From element values g(0) .. g(N+1): q1 = g(0) g(1), qn = g(N) g(N+1) and
// k(i) = 1 / sqrt(g(i) g(i+1)), the normalized q and k of Dishal ("Alignment
// and adjustment of synchronously tuned multiple-resonant-circuit filters",
// Proc. IRE, 1951).
// qn is the external Q at the load that keeps the 3 dB bandwidth where the
// prototype has it; for Butterworth and odd-order Chebyshev it equals g(1),
// and for even-order Chebyshev g(N) g(N+1) equals g(1) too.
EndLoadings endLoadingsAndCouplings(const PrototypeValues& g, int order);

// Minimum-loss loadings (Cohn, "Dissipation loss in multiple-coupled-
// resonator filters", Proc. IRE, 1959): q1 = qn = 2 / 2^(1/N), and every coupling
// 2^(1/N) / 2.
EndLoadings minLossLoadings(int order);

// Write a result into the synthesis work state.  keepLoadings writes q1, qn
// and the couplings 1 .. N-1 into `couplings` (the array the design uses).
void keepChebyshev(SynthesisState& state, const ChebyshevValues& values);
void keepLoadings(SynthesisState& state, const EndLoadings& loadings, int order,
                  PrototypeValues& couplings);

}  // namespace filter
