/*
 * Works out the impedance of one dipole of one filter at angular frequency w by looking up its
 * type code in the catalog and handing a Net over its record to evaluateNetwork inside an analysis
 * guard. dipoleImpedance is the entry point; it passes the model's omega and a walk from the
 * source. askAboutFailure builds the three-button ANALYSIS ERROR box for an arithmetic fault.
 */
#include "model/dipoleimpedance.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "model/analysisguard.h"
#include "model/networks.h"
#include "model/dipolecatalog.h"
#include "model/valuetext.h"

namespace filter {
namespace detail {

namespace {

// Fault::None gives an empty text.
const char* faultText(Fault f) {
    switch (f) {
    case Fault::DivisionByZero: return "Division by zero";
    case Fault::Overflow: return "Overflow";
    case Fault::Undefined: return "Undefined result";
    case Fault::IndexOutOfRange: return "Index out of range";
    case Fault::None: break;
    }
    return "";
}


}  // namespace

// The number after ERROR is the fault's enum value; the slot is shown plus one, so slot 0 reads as
// FILTER 1, while the position is shown as given.
Answer askAboutFailure(MessageBoxSeam& box, Fault fault, int position, int slot) {
    std::string text = "ERROR ";
    text += signedNumberText(static_cast<int>(fault));
    text += ", ";
    text += faultText(fault);
    text += " In DIPOLE ";
    text += signedNumberText(position);
    text += " of FILTER ";
    text += signedNumberText(slot + 1);
    text += "\nFilter is probably unrealizable due to a component having a negative or zero value.";
    text += "\nCheck the parts list for negative or zero or missing component values.";
    // Abort is the default: the Enter key ends the analysis, where Retry
    // would only bring the same box back.
    return box.show("ANALYSIS ERROR", text, Buttons::AbortRetryIgnore, BoxIcon::None, Answer::Abort);
}

void evaluateDipole(CircuitModel& model, MessageBoxSeam& box, int position, int slot, double w,
                    Walk walk) {
    // The ratio is reset before any check, so every return, including the index failure and the
    // codes that name no network, leaves a turns ratio of 1.
    model.analysis.turnsRatio = 1;
    // position may equal kMaxPositions, while slot must stay below kSlotCount.
    if (position < 0 || position > kMaxPositions || slot < 0 || slot >= kSlotCount) {
        CheckedGuard(model, box, position, slot).failIndex();
        return;
    }
    const DipoleRecord& d = model.dipole(slot, position);
    const int code = d.dipoleTypeCode;
    // Codes naming no network, such as 25 or 63, and any code outside the table return without
    // touching the registers.
    if (!isDipoleType(code)) return;
    auto body = [&](auto& g, AnalysisRegisters& r) {
        Net<std::remove_reference_t<decltype(g)>, DipoleRecord> n{g, r, d, w};
        evaluateNetwork(n, code, walk, [&](auto& guard) { return holderCapacitance(guard, model); });
    };
    // A two-terminal network writes only its own impedance and admittance;
    // the two-ports also act on the accumulators.
    if (isTwoPort(code)) {
        runGuarded(model, box, position, slot, body);
    } else {
        using R = AnalysisRegisters;
        runGuardedWriting<&R::zR, &R::zX, &R::yG, &R::yB, &R::magSquared>(model, box, position,
                                                                            slot, body);
    }
}

}  // namespace detail

void dipoleImpedance(CircuitModel& model, MessageBoxSeam& box, int position, int slot) {
    detail::evaluateDipole(model, box, position, slot, model.omega.toDouble(),
                           detail::Walk::FromSource);
}

}  // namespace filter
