// The coupled-resonator band-pass design commands of DESIGN > "Coupled
// Resonator": Butterworth and Chebyshev in closed form, and the responses
// read from the prototype tables (Bessel, the two linear-phase responses,
// Gaussian, Legendre, the two transitional Gaussians).  Each runs one road:
// help line, slot 0, the specification prompt, the prototype, its end
// loadings and couplings, and the realization with its inductance and
// termination prompts.
#pragma once

#include "lcdesign/lcdesign.h"
#include "lcdesign/specprompts.h"

namespace filter {

enum class CoupledResonatorFamily {
    Butterworth, Chebyshev, Bessel, LinearPhase05, LinearPhase5, Gaussian, Legendre, Gaussian6,
    Gaussian12
};

// One member of the family, as the command and its prompt use it.
struct CoupledResonatorMember {
    const char* designCode;   // "BCR", "CCR" or "TCR"
    const char* table;        // prototype table file; empty for the closed forms
    int minimumOrder;
    int picture;              // stock picture of the specification prompt
    const char* help;         // first help-line text
    const char* designName;
};

const CoupledResonatorMember& coupledResonatorMember(CoupledResonatorFamily family);

// Uses hooks.newFilter and hooks.drawSchematic.  A design that is not kept
// (cancelled, a prototype table without the order, a ladder with a value
// outside the ranges) resets the workspace and keeps the band, order,
// ripple and Qu typed.  A refused one puts back what the design computed
// from them: the design frequency, bandwidth and impedance, the resonator
// inductance and the terminations; a cancelled one the design impedance
// and the resonator inductance (OfferedDefaults).
void designCoupledResonator(CoupledResonatorFamily family, DesignContext& ctx,
                            LcDesignHooks& hooks);

}  // namespace filter
