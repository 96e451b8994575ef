// The work state of the LC synthesis: the normalized low-pass prototype
// (element values and the terms of their recursion), the end loadings and
// coupling coefficients the resonator designs keep, and the values the
// design commands hand to the frequency transforms, and the work state of
// the elliptic prototype.  Whichever prototype ran last owns the arrays.
// The design commands keep one (DesignContext::synthesis); the workspace
// reset empties its work arrays.
#pragma once

#include <array>

#include "synthesis/ellipticstate.h"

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
    // Resonator inductance of the last coupled-resonator design (H): the
    // default offered first, then the value accepted.
    double resonatorL = 0;

    // The elliptic prototype's own work state.
    EllipticState elliptic;

    // What the workspace reset zeroes: protoA, protoB and the elliptic
    // arrays; gValues and resonatorCoupling stay, like every scalar.
    void clearWorkArrays() {
        protoA.fill(0.0);
        protoB.fill(0.0);
        elliptic.clearArrays();
    }
};

}  // namespace filter
