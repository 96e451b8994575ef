// The Dishal crystal-ladder design commands of DESIGN > "Crystal Ladder" >
// "Dishal LSB" and "Dishal USB": Butterworth and Chebyshev ladders of
// identical crystals for the lower and the upper sideband.  Each runs one
// road: help line, slot 0, the crystal dialog, the order-and-bandwidth
// prompt (raised to the sideband's least order), the prototype's end
// loadings and couplings, the r0v3 prompt and the sideband's realization.
#pragma once

#include "crystals/crystaldialog.h"
#include "lcdesign/lcdesign.h"
#include "lcdesign/specprompts.h"

namespace filter {

enum class DishalFamily { LowerButterworth, LowerChebyshev, UpperButterworth, UpperChebyshev };

// One member, as its command uses it.
struct DishalMember {
    const char* designCode;  // "DLSB" or "DUSB"
    bool lowerSideband;
    bool chebyshev;
    int minimumOrder;        // 3 crystals for the lower, 2 for the upper sideband
    int picture;             // stock picture of the specification prompt
    const char* help;        // first help-line text
    const char* designName;
};

const DishalMember& dishalMember(DishalFamily family);

// Uses hooks.newFilter and hooks.drawSchematic.  A measured-set entry
// aborted in the crystal dialog, an unusable crystal set, the upper
// sideband's refusal of a band too wide for its crystals and a ladder with a
// value outside the ranges end in the empty workspace.  The order,
// bandwidth, ripple and r0v3 typed stay for the next prompt; after a refusal
// what the design computed from them (the design frequency and impedance,
// the terminations, the least order put in place of a lower one) goes back
// to what it was before the command, after a cancel the design impedance
// (OfferedDefaults).
void designDishalCrystalLadder(DishalFamily family, DesignContext& ctx,
                               CrystalDialogSeam& crystalDialog, LcDesignHooks& hooks);

}  // namespace filter
