// The dipole value editor: the one place where the component values of a
// dipole are typed in.  It puts one row per value of the dipole's network
// (the rows the dipole catalog lists for its type code) on the data-entry
// dialog, pre-filled with the present values, and stores
// what the user accepted; the crystal networks then take the crystal set
// chosen in the crystal parameter dialog.
#pragma once

#include <optional>
#include <string>

#include "editing/editframe.h"

namespace filter {

// The values of the dipole at `position` of slot 0, of network `typeCode`
// (the caller sets the type code of the record).  When `appending` (a new
// position of Enter Design) the record first takes the entry's starting
// values (50 ohm, 100 uH, 100 pF, K 0.4).  An accepted dialog clears the
// record's values and coil data, stores the rows, applies the tap rule and
// the crystal copy and marks the design unsaved; a code without rows shows
// no dialog and only marks the design unsaved.  A resistance, inductance,
// capacitance or ratio of 0 or less, and values the check of an edited
// dipole refuses (schematics/designlimits.h: a part or a Qu outside its
// range), are refused with a "WARNING" and the prompt shows again with the
// typed texts.  Returns false when the user
// aborted the dialog or a prompt of the crystal dialog.
// `note`, when given, is the dialog's note for this entry.
bool enterDipoleValues(EditContext& ctx, int position, int typeCode, bool appending,
                       const std::optional<std::string>& note = std::nullopt);

}  // namespace filter
