// The work state of the LC synthesis: the normalized low-pass prototype
// (element values and the terms of their recursion), the end loadings and
// coupling coefficients the resonator designs keep, and the values the
// design commands hand to the frequency transforms.  Whichever prototype ran
// last owns the arrays.  The circuit model holds one of these.
#pragma once

#include <array>
#include <string>

namespace filter {

constexpr int kMaxPrototypeOrder = 16;  // largest order a prototype accepts

struct SynthesisState {
    using Elements = std::array<double, kMaxPrototypeOrder + 1>;  // elements 0..16

    Elements gValues{};            // g1..gN in elements 1..N
    Elements protoA{};             // numerator terms A1..AN of the recursion
    Elements protoB{};             // B0 and the running denominators B1..BN
    Elements resonatorCoupling{};  // k(i) = 1/sqrt(g(i) g(i+1)), i = 1..N-1
    double q1 = 0;                 // g1, normalized end loading at the input
    double qn = 0;                 // gN, normalized end loading at the output
    int oddOrder = 0;              // non-zero for an odd order
    double passbandRho = 0;        // passband reflection magnitude

    double bandpassQ = 0;          // centre frequency over bandwidth (band designs)
    double inductorQu = 0;         // unloaded Q given to new inductors; 0 lossless

    // --- elliptic prototype ---
    // The critical frequencies Omega_i go to protoA; type b keeps the
    // reciprocal transformed pole frequencies in protoB.
    double halfOrder = 0;            // m: N/2 for even N, (N-1)/2 for odd N
    std::string terminationMode;     // "Maxpower", "Maxvoltage" or "Maxcurrent"
    bool ellipticFromLoad = false;   // ladder realized from the load end
    double omegaTemp = 0;            // constant T of the type-b transformation
    double sigma0 = 0;               // real part of the natural frequencies
    Elements ellipticOmegaB{};       // type b: transformed reflection zeros
    Elements ellipticOmegaC{};       // type c: transformed critical frequencies
    Elements poleLinear{}, poleConstant{};  // E(s) factors s^2 - lin s + const
    Elements ellipticPolyC{};        // E(s), coefficient of s^j at j
    Elements ellipticPolyA{};        // F(s), the reflection polynomial
    Elements ellipticPolySum{};      // E + F, terms of the parity of N
    Elements ellipticPolyDiff{};     // E - F, terms of the other parity
    Elements ellipticQuotient{};     // numerator over (s^2 + 1/w^2)
    Elements extractionOmega{};      // w_e of the poles at s = j/w_e, in order
    Elements ellipticC{};            // normalized element values of the ladder
    Elements ellipticL{};
};

}  // namespace filter
