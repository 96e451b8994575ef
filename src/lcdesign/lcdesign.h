// The LC design commands of the DESIGN menu: Butterworth, Chebyshev and
// elliptic in closed form, and the tabled responses (Bessel, the two linear
// phase responses, Gaussian, Legendre, the two transitional Gaussians).
// Each runs one road: help line, the slot, the response-and-configuration
// selection, the specification and Qu prompts, the prototype, its ladder,
// the frequency transform and the schematic.  A ladder with a value outside
// the ranges the program works in (schematics/designlimits.h) is refused
// with a "WARNING" and abandoned instead of drawn.  A design refused by its
// prototype, its table or the ranges keeps what was typed into its prompts
// and puts back what it computed or set (OfferedDefaults); a cancelled one
// leaves the specification as its prompts and its prototype left it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "lcdesign/offereddefaults.h"
#include "lcdesign/specprompts.h"
#include "schematics/designlimits.h"

namespace filter {

enum class ClosedFormFamily { Butterworth, Chebyshev, Elliptic };
enum class TabledFamily { Bessel, LinearPhase05, LinearPhase5, Gaussian, Legendre, Gaussian6,
                          Gaussian12 };

// What the commands need of the windows.
struct LcDesignHooks {
    // Shows the selection dialog modally; false when CANCEL was chosen (the
    // dialog has then emptied the workspace).
    std::function<bool()> selectFunction;
    // The workspace reset of FILE > New.
    std::function<void()> newFilter;
    // Draws the schematic of the current slot (asks for a title when none).
    std::function<void()> drawSchematic;
    // The termination kept by an even-order elliptic design: "Zin", "Zout" or "BOTH".
    std::function<std::string()> askTermination;
};

// The first step of every design command: the next slot (slot 0, since
// DESIGN is offered only with no filter loaded) becomes the current filter
// and gets the design code.
void startDesign(CircuitModel& m, const char* code);

// The last step before a design command draws its ladder: a ladder of the
// current slot with a value outside the ranges the program works in
// (schematics/designlimits.h) is refused with a "WARNING" naming the value
// and the ranges, and abandoned (hooks.newFilter); true when it is kept.
// `whatToChange`, when given, ends the warning: what the user can change in
// the specification so that the design is kept.  `typed`, the terminations
// an LC design was given, lets the warning say that a source or load
// resistor the ladder moved away from them was computed from them.
bool keptWithinLimits(DesignContext& ctx, LcDesignHooks& hooks, const std::string& whatToChange = {},
                      const std::optional<TypedTerminations>& typed = std::nullopt);

// The design frequency, the normalized stopband frequency Ws (into omega)
// and, for band designs, bandpassQ (into `work`) from the slot's edges.
void designFrequencies(CircuitModel& m, SynthesisState& work, int response);

// A closed-form design measures its ladder as placed (with lossless coils
// whatever the Qu typed, by the program's own ladder walk without the
// sweeps' floor on the transfer, over the whole passband and from the
// stopband edge on) and shows and saves what it reaches: the passband loss
// where it exceeds the Apass typed, the stopband attenuation where it falls
// short of the Astop stored, both counted from the passband's least loss.  The
// figures typed stay in model.typedRipple and model.typedAttenuation for the
// next prompt.
void designClosedForm(ClosedFormFamily family, DesignContext& ctx, LcDesignHooks& hooks);
void designTabled(TabledFamily family, DesignContext& ctx, LcDesignHooks& hooks);

// The second half of a tabled design, after the selection: prompts, Qu,
// table row, ladder, transform, schematic.
void tabledesign(DesignContext& ctx, LcDesignHooks& hooks, const std::string& tableFile);

}  // namespace filter
