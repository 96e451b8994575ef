// The undo stack of the design in slot 0: the last seven states saved
// before edits, most recent first, held apart from the filter slots so that
// a comparison design or a statistical analysis in slot 1 never enters it.
#pragma once

#include "model/circuitmodel.h"
#include "ui/workspaceui.h"

namespace filter {

// Saves the circuit of slot 0 (terminations, design frequency, band edges,
// bandwidth, dipole count and every field of its dipoles) as the most
// recent state.  At seven states the oldest is dropped.  Enables the
// "undo" menu item with the caption "Undo " and the depth (" 3").
void pushUndo(CircuitModel& m, WorkspaceUi& ui);

// Restores the most recent state into slot 0 (positions beyond the
// restored count keep what they hold) and drops it; the design name, title,
// code, order, attenuations and crystal values of slot 0 stay.  Does
// nothing while no state is saved.  At depth 0 the item is disabled and
// captioned "Undo".
void popUndo(CircuitModel& m, WorkspaceUi& ui);

// The design in slot 0 as a state that can be saved: an edit takes it
// before it changes anything and saves it with pushUndoState only once the
// change is made, so a refused or cancelled edit saves nothing.
UndoLevel undoSnapshot(const CircuitModel& m);
// Saves a state taken by undoSnapshot as the most recent one (as pushUndo
// saves the present design).
void pushUndoState(CircuitModel& m, WorkspaceUi& ui, const UndoLevel& state);
// Puts slot 0 back exactly as the snapshot holds it: its whole
// specification and every position.
void restoreSnapshot(CircuitModel& m, const UndoLevel& state);

// pushUndo before Append or Insert: the state also keeps the name, title and
// code of the design, which the join changes, so Undo gives them back.
void pushUndoBeforeJoin(CircuitModel& m, WorkspaceUi& ui);

// Empties the undo states, when the design they belong to leaves slot 0
// (New, a reset, a design or a file taking its place).  Disables the
// "undo" item and captions it "Undo".
void forgetUndo(CircuitModel& m, WorkspaceUi& ui);

// The caption of the undo item for a depth.
std::string undoCaption(int depth);

}  // namespace filter
