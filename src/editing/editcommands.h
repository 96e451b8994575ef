// The commands of the EDIT pop-up menu that the click on a dipole of the
// schematic opens, and the dispatch that runs them by their menu names.
#pragma once

#include <string>

#include "editing/editframe.h"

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

// Runs the EDIT command of a menu name ("insertdipoles", "replace",
// "change", ...).  False when no command of that name is built.
bool editCommand(EditContext& ctx, const std::string& name);

}  // namespace filter
