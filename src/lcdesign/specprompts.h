// The specification prompts of the LC designs: each puts the specification
// of the current slot on the data-entry dialog, stores what the user
// accepted into the slot's FilterSpec (frequencies in rad/s, attenuations
// as magnitudes) and shows the dialog again with a "WARNING" while a rule
// is broken.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/circuitmodel.h"
#include "model/designtag.h"
#include "synthesis/synthesisstate.h"
#include "synthesis/tables.h"
#include "ui/prompt.h"
#include "ui/userseams.h"

namespace filter {

class OfferedDefaults;

struct DesignContext {
    CircuitModel& model;
    // The synthesis work state of the design under way.
    SynthesisState& synthesis;
    PromptSeam& prompt;
    MessageBoxSeam& box;
    std::function<void(const std::array<std::string, 4>&)> setHelpLine;
    // Changes only the first help-line text, without painting the help line.
    std::function<void(const std::string&)> setFirstHelpText;
    // Picture of the data-entry dialog for the coming prompt.
    PictureSource pictureSource = PictureSource::None;
    int picture = 0;
    // The record of what the user types into the prompts of the design
    // command under way; none outside one.
    OfferedDefaults* typedRows = nullptr;
};

// Highest orders the families can design.
constexpr int kMaxClosedFormOrder = 16;  // Butterworth, Chebyshev
constexpr int kMaxEllipticOrder = 11;
constexpr int kMaxTabledOrder = 10;
constexpr int kMaxCoupledResonatorOrder = 14;  // 2N + 4 positions fit a slot

// The least passband ripple (dB) of the equal-ripple prototypes of the
// coupled-resonator and crystal-ladder designs.  Below it the rounding of
// 10^(Apass/10) - 1 and of coth(Apass/17.37) spoils their element values
// (and from about 5E-16 dB leaves them without a value), and with them the
// terminations the design offers.
constexpr double kLeastCoupledRipple = 1e-9;

// The "WARNING" text that refuses a ripple those prototypes cannot take:
// one of 3 dB or more, 0 or less, or below kLeastCoupledRipple.  Nothing for
// a ripple they take.
std::optional<std::string> coupledRippleRefusal(double apass);

// The highest order a family can design.
int maxOrderOfFamily(DesignFamily family);

// Every order: what a design without a prototype table takes.
TableOrders everyOrder();

// The order a prompt offers in place of `order`: of the orders from `least`
// to `most` (least <= most) that `held` holds, the one nearest to `order`
// (to the nearer end where `order` lies outside; the lower of two as near).
// `order` itself where `held` holds none of them: the design then reports
// its table.
int heldOrder(int order, int least, int most, const TableOrders& held);

// Writes default texts into rows in row order with the dialog's Astop/Order
// rule: a text written into an "Order =" row just below an "Astop =" row
// empties that row, and the other way round.
void writeRowTexts(std::vector<PromptRow>& rows, const std::vector<std::string>& texts);

// Each returns false when the user aborted (inputCancelled).  A stored
// order above the family's highest (another family's design may have left
// it) is offered as that highest.  A tabled prompt offers only an order of
// which `held`, the orders of its prototype table, holds a row: a stored
// one the table lacks as the nearest it holds (heldOrder).
bool getdesign2(DesignContext& ctx);   // low-pass / high-pass, closed form
bool getdesign4(DesignContext& ctx);   // band-reject by F1..F4, closed form
bool getdesign4b(DesignContext& ctx);  // band-pass by CF, BW, SF, closed form
// Low-pass / high-pass, tabled.
bool getdesign2a(DesignContext& ctx, const TableOrders& held = everyOrder());
// Band-reject by two cutoffs, tabled.
bool getdesign4a(DesignContext& ctx, const TableOrders& held = everyOrder());
// Band-pass by CF and BW, tabled.
bool getdesign4c(DesignContext& ctx, const TableOrders& held = everyOrder());

// The unloaded Q of new inductors: "Lossless" (0) unless a number is typed.
// Leaves inductorQu alone when aborted.
bool getQu(DesignContext& ctx, double& inductorQu);
// The same prompt on any data-entry seam ("Set Qu of all L's").
bool getQu(PromptSeam& prompt, double& inductorQu);

// The coupled-resonator prompts.  Each returns false when the user aborted.
//
// getdesignCRa: centre frequency, bandwidth, order and, for design codes
// beginning "C", Apass; stores F1 = CF - BW/2 and F2 = CF + BW/2 (rad/s),
// the order and the ripple in the current slot on every pass, and shows the
// dialog again while a rule is broken: kLeastCoupledRipple <= Apass < 3 dB
// (coupledRippleRefusal), an order from
// `minimumOrder` to 14, BW at most 10 % of CF, 0 < F1 < F2.  Offers its
// built-in defaults (100 MHz, 1 MHz, the minimum order, ".1") while
// crUseDefaults is set, else the stored specification where these rules
// take it (CF and BW together; an order outside `minimumOrder` to 14 as the
// nearer end), its built-in default for the rest.  A tabled design passes
// its table's orders as `held`: the order offered, and the minimum order
// written back after a refusal, is one of them (heldOrder).
bool getdesignCRa(DesignContext& ctx, int minimumOrder, const TableOrders& held = everyOrder());

// getLC: the resonator inductance Li (default synthesis.resonatorL, or
// 10/w0 while that is 0 or outside the range of inductors; less than the
// default is refused, and so is an Li outside that range) and the inductor
// Qu ("Lossless" = 0; a finite Qu must exceed w0 max(q1, qn) / BW).  On
// acceptance writes resonatorL, the design impedance w0^2 q1 Li / BW of slot
// 0 and inductorQu.  w0 and BW are slot 0's designFrequency and
// designBandwidth.
bool getLC(DesignContext& ctx);

// getZCR: the terminations Zin and Zout of slot 0, each defaulting to the
// whole ohms of its end's R (R itself below 1 ohm) unless another value
// that the rule takes is stored (then "Restore Defaults" is offered, which
// writes those whole ohms back); each must be above 0 and not above its
// end's R.  The source end's R is the design impedance, the load end's
// `loadImpedance` (the design impedance where that is 0).
bool getZCR(DesignContext& ctx, double loadImpedance = 0);

// --- the coupling and termination prompt of the classic crystal ladder ---

// The coupling kinds (CouplingKind) in the order a click on the coupling
// picture steps through them, each with its stock picture and the note the
// click shows.  The tuned kinds match their terminations.
struct CouplingKindRow {
    const char* kind;  // "UC", "UL", "TC", "TL"
    int picture;
    const char* note;
    bool tuned;
};
const std::array<CouplingKindRow, 4>& couplingKinds();
// The row of a kind; an unknown kind gives nothing.
const CouplingKindRow* couplingKindRow(std::string_view kind);

// What the crystal ladder says about a coupling choice: the lines of the
// warning (under "The following must be true"), none when it can be built.
using CouplingRule =
    std::function<std::vector<std::string>(const std::string& kind, double zin, double zout)>;

// getZ: the coupling kind (model.selectedCoupling, stepped by clicks on the
// picture) and the terminations Zin and Zout, offered as the slot's design
// impedance (Zout as `loadImpedance` where that is above 0: a ladder whose
// load end is loaded otherwise than its source end).  It cannot be abandoned (the Cancel key is disabled).
// A tuned kind with Zin or Zout not above 0, or a choice `rule` refuses,
// gets a "WARNING" and the prompt again as the user left it.  On acceptance
// stores Zin and Zout into the current slot and the kind into
// model.selectedCoupling.  False only when the dialog was cancelled all the
// same; nothing is stored then.
bool getZ(DesignContext& ctx, const CouplingRule& rule = {}, double loadImpedance = 0);

}  // namespace filter
