// UTILITIES > "Enter Design": a ladder built by hand, dipole by dipole,
// from the series and shunt pickers; the picks that replace a selected
// dipole; the design-frequency prompt that ends an entry; and UTILITIES >
// "Undo".
#pragma once

#include "editing/editframe.h"

namespace filter {

// UTILITIES > "Enter Design": opens an entry in slot 0 and shows the
// series picker with the empty schematic beside it.
void enter_Click(EditContext& ctx);

// A click on a picker button (`index` is the type code of a type button,
// or DONE or CANCEL).  While a dipole is selected the pick replaces it;
// during an entry it appends a position; otherwise it does nothing.
void pickerClick(EditContext& ctx, Picker picker, int index);

// The design-frequency guess at the end of an entry (it cannot be
// aborted): the design frequency in rad/s, no band edges, the source
// resistance as design impedance.
void getw0(EditContext& ctx);

// UTILITIES > "Undo": the last saved state of slot 0 comes back and is
// redrawn; during an entry the picker for the next position shows.
void undo_Click(EditContext& ctx);

// During an entry: the series picker when the count is even, else the
// shunt picker, with DONE visible.
void showNextPicker(EditContext& ctx);

// The EDIT menu of a clicked dipole closed without a choice (Esc, or a
// click beside it).  During an entry the dipole is no longer selected and
// the picker for the next position is offered again, so that picks append
// once more.
void editMenuDismissed(EditContext& ctx);

}  // namespace filter
