#pragma once

#include <array>
#include <string>

namespace filter {

// The work state of the elliptic synthesis (see synthesis/elliptic.h).
// Arrays have elements 0..16; elements 1..N are used.  The design commands
// keep one in their synthesis work state (SynthesisState::elliptic): the
// design command hands it to ellipticproto and then to ellipticrealize, and
// the workspace reset clears its arrays.
struct EllipticState {
    using Elements = std::array<double, 17>;

    Elements protoA{};          // critical frequencies Omega_1..Omega_N
    Elements protoB{};          // type b: reciprocals of the moved pole frequencies
    Elements ellipticOmegaB{};  // type b: moved reflection zeros
    Elements ellipticOmegaC{};  // type c: moved critical frequencies
    Elements poleLinear{};      // E(s) = prod (s^2 - poleLinear s + poleConstant)
    Elements poleConstant{};
    Elements ellipticPolyC{};   // E(s), the natural frequencies, s^j at j
    Elements ellipticPolyA{};   // F(s), the reflection polynomial
    Elements ellipticPolySum{}; // E + F, terms of the parity of N
    Elements ellipticPolyDiff{};// E - F, terms of the other parity
    Elements ellipticQuotient{};// numerator over (s^2 + 1/w^2)
    Elements extractionOmega{}; // w of the poles at s = j/w, in extraction order
    Elements ellipticC{};       // normalized element values (shunt-first meaning)
    Elements ellipticL{};

    double passbandRho = 0;     // largest passband reflection coefficient
    bool oddOrder = false;
    double halfOrder = 0;       // m: N/2 for even N, (N-1)/2 for odd N
    std::string terminationMode;  // "Maxpower", "Maxvoltage" or "Maxcurrent"
    bool ellipticFromLoad = false;  // ladder realized from the load end
    double omegaTemp = 0;       // constant T of the type-b transformation
    double sigma0 = 0;          // real part of the natural frequencies
    char designType = 'a';      // a: odd; b: even, one termination moved; c: even, both kept
    double frequencyScale = 0;  // puts the passband edge at 1 rad/s
    double stopbandEdge = 0;    // normalized: where the stopband attenuation is reached

    // What the workspace reset clears: every array, not the scalars.
    void clearArrays();
};

}  // namespace filter
