// What the crystal-ladder designs share before their realizations: the
// check that the crystal set describes a crystal, the prompt for the order,
// the bandwidth and (Chebyshev) the ripple, and the r0v3 prompt of the
// Dishal ladders.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "crystals/crystaldialog.h"
#include "lcdesign/offereddefaults.h"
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

// The crystal dialog of a crystal-ladder design, then the check of the set
// it leaves: nothing where the design goes on, else how it ends (cancelled:
// a measured-set entry aborted; refused: a set that describes no crystal).
std::optional<Realized> crystalsNotChosen(DesignContext& ctx, CrystalDialogSeam& crystalDialog);

// The order-and-bandwidth prompt of a crystal ladder, as one design asks it.
struct CrystalLadderPrompt {
    std::array<std::string, 4> help;  // the help line while it is shown
    std::string defaultOrder;         // offered while xtalUseDefaults is set
    bool ripple = false;              // the "Apass =" row (Chebyshev)
    // Whole orders below 1 are taken: the design raises them to its least
    // order with its own warning.
    bool lowOrdersTaken = false;
    // A bandwidth of 0 or less is refused.
    bool positiveBandwidth = false;
    // The orders of the design's prototype table: a stored order the
    // table lacks is offered as the nearest one it holds (heldOrder).
    TableOrders heldOrders = everyOrder();
};

// What the user accepted, as entered.
struct CrystalLadderEntry {
    double order = 0;
    double bandwidthHz = 0;
    double ripple = 0;  // with the "Apass =" row only
};

// Shows "Order =", "bandwidth" and, when asked, "Apass =" with the Cancel
// key disabled.  Offers the slot's stored order and bandwidth (in Hz) once
// xtalUseDefaults is clear, else `defaultOrder` and "2000"; the stored
// ripple when it is above 0, else ".1"; a stored value the rules below
// refuse gives way to the default of its row.  Refuses, with a "WARNING" and the
// prompt again as typed, an order that is not a whole number from 1 to 15
// (up to 15 with lowOrdersTaken), a bandwidth of 0 or less when asked, and a
// ripple coupledRippleRefusal refuses.  On acceptance stores the order, the
// bandwidth (rad/s) and the ripple in the current slot and clears
// xtalUseDefaults.  Nothing only when the dialog was cancelled all the same.
std::optional<CrystalLadderEntry> askCrystalLadder(DesignContext& ctx,
                                                   const CrystalLadderPrompt& prompt);

// The prompt of the classic crystal ladders: the ripple row for "CCL" only,
// "5" as the first order; it also makes "TC" the coupling offered next and
// the dialog's picture 49.  A tabled ladder passes the orders of its table
// as `held`: only one of them is offered.
bool getCL(DesignContext& ctx, const TableOrders& held = everyOrder());

// The specification prompts of the Dishal ladders, on the picture the design
// chose: the order ("6" at first) and the 3 dB bandwidth (getCLD), and the
// ripple too (getCLDC).  Any whole order up to 15 is taken (the design
// raises a low one); a bandwidth of 0 or less is refused.  Also stores the
// bandwidth in Hz as entered in model.dishalBandwidth.
bool getCLD(DesignContext& ctx);
bool getCLDC(DesignContext& ctx);

// The r0v3 prompt of the Dishal ladders: offers dishalR0v3 (" 5" at first),
// refuses with a "WARNING" and the prompt again as typed an r0v3 of 0, 1 or
// -1, and `pole` (K = k(1) + k(2) of a lower-sideband design; nothing for
// the upper sideband), where the ladder's formulas have no value.  On
// acceptance stores dishalR0v3 and the crystals' series resonance as the
// current slot's designFrequency, and shows a "SUGGESTION" for an r0v3
// outside 2 to 10, which is used all the same.  False only when the dialog
// was cancelled all the same.
bool getr0v3(DesignContext& ctx, std::optional<double> pole);

}  // namespace filter
