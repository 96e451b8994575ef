// The commands of the EDIT pop-up menu that the click on a dipole of the
// schematic opens, and the dispatch that runs them by their menu names.
#pragma once

#include "editing/editframe.h"
#include "ui/commandid.h"

namespace filter {

// "Replace Dipole": shows the picker of the selected position; the next
// pick there replaces the dipole (pickerClick).
void replace_Click(EditContext& ctx);
// "Change Values": the value editor for the selected dipole; one undo
// state when accepted.
void change_Click(EditContext& ctx);
// "Insert Dipole": an open shunt and a short series placeholder in front
// of the selected dipole, which leave the circuit as it was.
void insertdipoles_Click(EditContext& ctx);

// UTILITIES > "Set Standard Tolerance": shows the "Standardize values" window.
void standardT_Click(EditContext& ctx);

// Runs an EDIT command of the pop-up menu, or a UTILITIES command that
// reworks the values of the design.  False when that command is not built.
bool editCommand(EditContext& ctx, CommandId id);

}  // namespace filter
