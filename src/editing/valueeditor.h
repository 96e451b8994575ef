// The dipole value editor: the one place where the component values of a
// dipole are typed in.  It puts one row per value of the dipole's network
// on the data-entry dialog, pre-filled with the present values, and stores
// what the user accepted; the crystal networks then take the crystal set
// chosen in the crystal parameter dialog.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editing/editframe.h"

namespace filter {

// The values a row of the editor can stand for.  Q and Qa are the unloaded
// Q of L and La ("Lossless" is 0); K is a tap or turns ratio, Ka the
// coupling coefficient of two coupled coils (both held in dipoleK).
enum class ValueField { R, L, Q, C, Ca, La, Qa, K, Ka };

// How the editor asks for the values of one type code.
struct ValueForm {
    std::vector<ValueField> rows;    // from row 0 on
    bool kWithoutLeadingZero = true; // K shown as " .4" rather than "0.4"
    bool kOpensEmpty = false;        // K always starts empty
    bool tapRule = false;            // a K of 1 or more is stored as 1/K
    bool crystal = false;            // then the crystal dialog and the crystal copy
    bool lowerCaseCaTooltip = false; // the Ca row's tooltip reads "capacitance"
};

// The form of a type code; a code without values (the placeholders, the
// buttons of the pickers) has no rows and no crystal.
const ValueForm& valueFormOf(int typeCode);

// One row as the editor shows it for a record.
PromptRow valueRow(const ValueForm& form, ValueField field, const DipoleRecord& d, bool nanoUnits);

// The values of the dipole at `position` of slot 0, of network `typeCode`
// (the caller sets the type code of the record).  When `appending` (a new
// position of Enter Design) the record first takes the entry's starting
// values (50 ohm, 100 uH, 100 pF, K 0.4).  An accepted dialog clears the
// record's values and coil data, stores the rows, applies the tap rule and
// the crystal copy and marks the design unsaved; a code without rows shows
// no dialog and only marks the design unsaved.  A resistance, inductance,
// capacitance or ratio of 0 or less is refused with a "WARNING" and the
// prompt shows again with the typed texts.  Returns false when the user
// aborted the dialog or a prompt of the crystal dialog.
// `note`, when given, is the dialog's note for this entry.
bool enterDipoleValues(EditContext& ctx, int position, int typeCode, bool appending,
                       const std::optional<std::string>& note = std::nullopt);

}  // namespace filter
