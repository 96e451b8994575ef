// The workspace reset: FILE > New, and what every abandoned design command
// calls to bring the workspace back to no design.
#pragma once

#include "model/circuitmodel.h"
#include "ui/workspaceui.h"

namespace filter {

// FILE > "&New": closes the dialogs and plot windows of the current work,
// hides the pickers and the schematic windows and then empties the
// workspace through clearall.  Asks nothing.
void newfilter_Click(CircuitModel& m, WorkspaceUi& ui);

// Forgets the undo states and empties slots 0 and 1 (name, title and code
// of slot 0; the dipole counts and schematic windows of both), zeroes the
// values of every position of slot 0 and the synthesis work arrays, unloads
// no design, sets the R, L and C part tolerances to 1 percent and shows the
// start-up help line.  The specification of slot 0 keeps its values.
void clearall(CircuitModel& m, WorkspaceUi& ui);

// Zeroes the values and empties the coil forms of a position of the
// current slot; its type code and crystal fields stay.
void clearDipole(CircuitModel& m, int position);

}  // namespace filter
