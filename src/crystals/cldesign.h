// The classic crystal-ladder design commands of DESIGN > "Crystal Ladder" >
// "Classic": Butterworth, Chebyshev and Min-Loss (Cohn) in closed form, and
// the responses read from the prototype tables (Bessel, the two linear-phase
// responses, Gaussian, Legendre, the two transitional Gaussians).  Each runs
// one road: help line, slot 0, the crystal dialog, the order-and-bandwidth
// prompt, the prototype's end loading and couplings, and the realization
// with its coupling and termination prompt.
#pragma once

#include <array>
#include <string_view>

#include "crystals/crystaldialog.h"
#include "lcdesign/lcdesign.h"
#include "lcdesign/specprompts.h"

namespace filter {

enum class ClassicCrystalFamily {
    Butterworth, Chebyshev, MinLoss, Bessel, LinearPhase05, LinearPhase5, Gaussian, Legendre,
    Gaussian6, Gaussian12
};

// One member of the family, as its command uses it.
struct ClassicCrystalMember {
    const char* designCode;           // "BCL", "CCL", "MCL" or "TCL"
    std::string_view table;           // prototype table file; empty for the closed forms
    std::array<const char*, 4> help;  // the help line while the crystal is chosen
    const char* designName;
};

const ClassicCrystalMember& classicCrystalMember(ClassicCrystalFamily family);

// Uses hooks.newFilter and hooks.drawSchematic.  A measured-set entry
// aborted in the crystal dialog, an unusable crystal set, a prototype table
// that cannot be read, the realization's crystal-Q refusal and a ladder with
// a value outside the ranges end in the empty workspace.  The order,
// bandwidth, ripple and Qu typed stay for the next prompt; after a refusal
// what the design computed from them or set on its way (the design
// frequency and impedance, the terminations of the coupling prompt, the
// band it shows) goes back to what it was before the command, after a
// cancel the design impedance (OfferedDefaults).
void designClassicCrystalLadder(ClassicCrystalFamily family, DesignContext& ctx,
                                CrystalDialogSeam& crystalDialog, LcDesignHooks& hooks);

}  // namespace filter
