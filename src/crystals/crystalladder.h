// What the crystal-ladder designs share before their realizations: the
// check that the crystal set describes a crystal, and the prompt for the
// order, the bandwidth and (Chebyshev) the ripple.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "lcdesign/specprompts.h"
#include "model/crystalvalues.h"

namespace filter {

// N crystals in the series arms of a ladder take 2N + 2 positions; 15 fill
// the 32 positions of a slot.
constexpr int kMaxCrystalLadderOrder = 15;

// The lines that say why a crystal set makes no crystal ladder: Fs, Q, Ls,
// Cs and Cp must be finite numbers above 0 (a design file may leave any of
// them 0).  Empty for a usable set.
std::vector<std::string> crystalSetFaults(const CrystalValues& crystal);

// Checks the crystal set (slot 0) and, when it cannot be used, says so in a
// "WARNING" and returns false; the caller then abandons the design.
bool crystalSetUsable(DesignContext& ctx);

// The order-and-bandwidth prompt of a crystal ladder, as one design asks it.
struct CrystalLadderPrompt {
    std::array<std::string, 4> help;  // the help line while it is shown
    std::string defaultOrder;         // offered while xtalUseDefaults is set
    bool ripple = false;              // the "Apass =" row (Chebyshev)
};

// Shows "Order =", "bandwidth" and, when asked, "Apass =" with the Cancel
// key disabled.  Offers the slot's stored order and bandwidth (in Hz) once
// xtalUseDefaults is clear, else `defaultOrder` and "2000"; the stored
// ripple when it is above 0, else ".1".  Refuses, with a "WARNING" and the
// prompt again as typed, an order that is not a whole number from 1 to 15
// and a ripple outside 0 < Apass < 3 dB.  On acceptance stores the order,
// the bandwidth (rad/s) and the ripple in the current slot and clears
// xtalUseDefaults.  False only when the dialog was cancelled all the same.
bool askCrystalLadder(DesignContext& ctx, const CrystalLadderPrompt& prompt);

// The prompt of the classic crystal ladders: the ripple row for "CCL" only,
// "5" as the first order; it also makes "TC" the coupling offered next and
// the dialog's picture 49.
bool getCL(DesignContext& ctx);

}  // namespace filter
