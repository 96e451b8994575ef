// The check a design command makes before it keeps a design: every value
// the schematic window shows lies within the ranges of model/valuelimits.h.
#pragma once

#include <optional>
#include <string>

#include "model/circuitmodel.h"

namespace filter {

// The terminations typed for an LC design.  Its ladder may move one end
// away from them (an even-order Chebyshev or elliptic ladder, the ratio of a
// table row).
struct TypedTerminations {
    double zin = 0, zout = 0;
};

// What of the design in `slot` lies outside the ranges, as a message for
// the user that ends with the ranges themselves; nothing when the design is
// inside them.  Values read as the program's value texts (1.854285K,
// .756027u ohm; messageValueText).  A source or load resistor of an LC
// ladder that differs from the terminations `typed` is said to be computed
// from them, naming the values typed.  Checked: every number of every
// dipole in use is finite; the resistors, inductors and capacitors its type
// shows, and the Qu of its inductors, lie in their ranges; the order and the attenuations are finite
// and in range (a part below 0 is kept when its magnitude is in range: the
// parts list shows it in red); an LC design's frequency, the band edges it was specified
// by, its design impedance and its terminations (the source and load
// resistors) lie in range, and so do the centre and the
// design impedance of a coupled-resonator or crystal-ladder design.
std::optional<std::string> designOutsideLimits(const CircuitModel& m, int slot,
                                               const std::optional<TypedTerminations>& typed = std::nullopt);

// The part of that check that looks at the specification alone: the order,
// the attenuations and, for the designs named above, the frequencies and the
// design impedance.  `nanoUnits` as the "nano units" option.
std::optional<std::string> specificationOutsideLimits(const FilterSpec& s, bool nanoUnits = false);

// The checks an edit of a circuit makes before its change stays, with the
// message of an edit that is not made.  A dipole (at `position`) as the
// design check sees it, but by magnitude: a part below 0 whose magnitude
// lies in its range passes; and a specification as above.
std::optional<std::string> editedDipoleOutsideLimits(const DipoleRecord& d, int position,
                                                     bool nanoUnits = false);
std::optional<std::string> editedSpecificationOutsideLimits(const FilterSpec& s, bool nanoUnits = false);

}  // namespace filter
