// What a design command writes that later prompts offer, of its own command
// and of every other: slot 0's band edges, order, ripple and attenuation,
// design frequency, bandwidth and impedance, terminations, the figures an
// LC ladder reached, the resonator inductance and inductor Qu, and the
// crystal ladders' entries (whether their prompts offer the built-in
// defaults, the Dishal bandwidth and r0v3).
//
// A design that ends without a drawn ladder, refused or cancelled, ends as
// after a cancelled prompt: what its prompts stored from the rows the user
// accepted (or had entered in a pass a rule refused) stays, so that the
// same command offers it again and the warning tells what to change.
// Everything else goes back to what it was before the command: what the
// design computed from those rows (the design frequency and impedance, the
// resonator inductance, an order estimated from the attenuations, the
// terminations a ladder or a coupling prompt settled, the edges a transform
// moved) and what the command set before its prompt, so that nothing the
// user did not type is offered and refused again.
#pragma once

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "lcdesign/specprompts.h"

namespace filter {

class OfferedDefaults {
public:
    // Takes the members as they stand before the design command writes any.
    explicit OfferedDefaults(const DesignContext& ctx);

    // Runs one specification prompt of the command (`prompt` returns false
    // when the user aborted it) and returns what it returned.  Every member
    // the prompt changed holds what the user typed, as the prompt stored it;
    // an Order or Astop row left empty stores 0, which asks the synthesis to
    // compute the value, and is no typed value.
    bool ask(const DesignContext& ctx, const std::function<bool()>& prompt);

    // The design ends without a ladder: each member typed into a prompt of
    // the command gets the value that prompt stored, every other the value
    // it had before the command.
    void putBack(const DesignContext& ctx) const;

private:
    using Value = std::variant<Variant, double, CircuitModel::TypedFigure>;
    std::vector<Value> before_;
    std::vector<std::optional<Value>> typed_;
};

}  // namespace filter
