// What a design command writes that later prompts offer, of its own command
// and of every other: slot 0's band edges, order, ripple and attenuation,
// design frequency, bandwidth and impedance, terminations, the figures an
// LC ladder reached, the resonator inductance and inductor Qu, and the
// crystal ladders' entries (whether their prompts offer the built-in
// defaults, the Dishal bandwidth and r0v3).
//
// While a design command runs, every prompt it shows records which of them
// the user typed: one list says, for each member, in which prompts the user
// types it; a member such a prompt changed holds what the user typed, as
// the prompt stored it (or had entered in a pass a rule refused).
//
// A design refused after its prompts keeps what the user typed, so that
// the same command offers it again and the warning tells what to change;
// everything else goes back to what it was before the command: what the
// design computed (the design frequency and impedance, the resonator
// inductance, an order estimated from the attenuations, the terminations a
// ladder or a coupling prompt settled, the edges a transform moved) and
// what the command set before its prompt, so that nothing the user did not
// type is offered and refused again.
//
// A cancelled design leaves the specification as its prompts and its
// synthesis left it, as FILE > New does; only the coupled-resonator and
// crystal-ladder designs put back the design impedance and the resonator
// inductance, so that an inductance typed in henries instead of microhenries
// (and the megohms it gives) never becomes the next design's default.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "lcdesign/specprompts.h"

namespace filter {

// What the rows of a design prompt hold.
enum class PromptRows {
    Specification,  // band, order, figures and terminations asked for; the crystal ladders' entries
    Qu,             // the inductor Qu (with the resonator inductance in the coupled-resonator prompt)
    Terminations,   // terminations offered from what the ladder's ends need, with the coupling
    R0v3,           // the Dishal ladders' r0v3
};

using OfferedValue = std::variant<Variant, double, CircuitModel::TypedFigure>;

// One prompt of a design, from its start to its end (a guard at the top of
// the prompt): while a design command records its prompts
// (OfferedDefaults), what the prompt stored into members the user types in
// rows of kind `rows` is recorded as typed.  Outside a design it does
// nothing.
class TypedRows {
public:
    TypedRows(DesignContext& ctx, PromptRows rows);
    ~TypedRows();
    TypedRows(const TypedRows&) = delete;
    TypedRows& operator=(const TypedRows&) = delete;

private:
    OfferedDefaults* record_;
    PromptRows rows_;
    std::vector<OfferedValue> offered_;
};

// How a design ended: drawn, or abandoned (the workspace reset) because the
// user cancelled a prompt or because the design was refused.
enum class Realized { Drawn, Cancelled, Refused };

class OfferedDefaults {
public:
    // Takes the members as they stand before the design command writes any,
    // and records the prompts of the command until it ends.
    explicit OfferedDefaults(DesignContext& ctx);
    ~OfferedDefaults();
    OfferedDefaults(const OfferedDefaults&) = delete;
    OfferedDefaults& operator=(const OfferedDefaults&) = delete;

    // The design was refused: each member typed into a prompt of the command
    // gets the value that prompt stored, every other the value it had before
    // the command.
    void putBack() const;

    // A coupled-resonator or crystal-ladder design that ended `end`: refused,
    // as putBack; cancelled, the design impedance and the resonator
    // inductance get the values they had before the command; drawn, nothing.
    void putBackAfter(Realized end) const;

private:
    friend class TypedRows;
    std::vector<OfferedValue> members() const;
    // A prompt of kind `rows` that found the members `offered` has ended.
    void noteTyped(PromptRows rows, const std::vector<OfferedValue>& offered);

    DesignContext& ctx_;
    OfferedDefaults* outer_;
    std::vector<OfferedValue> before_;
    std::vector<std::optional<OfferedValue>> typed_;
};

}  // namespace filter
