/*
 * Keeps the undo states of slot 0 in the fixed array m.undoLevels, with index 0 always the most
 * recent and m.undoDepth counting the states in use. A push shifts the entries one place toward
 * the end and writes the new state at 0; a pop restores entry 0 and shifts the rest back. Every
 * push, pop and forget ends in showDepth, so the Undo menu item always matches the depth. An edit
 * can take undoSnapshot first and pass it to pushUndoState only once the change succeeds.
 */
#include "model/undo.h"

#include <algorithm>

#include "model/valuetext.h"

namespace filter {

namespace {

// The specification members that travel with a saved state.
void copyCarried(const FilterSpec& from, FilterSpec& to) {
    to.inputImpedance = from.inputImpedance;
    to.outputImpedance = from.outputImpedance;
    to.designImpedance = from.designImpedance;
    to.designFrequency = from.designFrequency;
    to.edge1 = from.edge1;
    to.edge2 = from.edge2;
    to.edge3 = from.edge3;
    to.edge4 = from.edge4;
    to.designBandwidth = from.designBandwidth;
    to.dipoleCount = from.dipoleCount;
}

// Enabled only while a state is saved; the caption comes from undoCaption.
void showDepth(const CircuitModel& m, WorkspaceUi& ui) {
    ui.setMenuEnabled(CommandId::Undo, m.undoDepth > 0);
    ui.setMenuCaption(CommandId::Undo, undoCaption(m.undoDepth));
}

}  // namespace

std::string undoCaption(int depth) {
    return depth > 0 ? "Undo " + signedNumberText(depth) : std::string("Undo");
}

UndoLevel undoSnapshot(const CircuitModel& m) {
    UndoLevel state;
    state.spec = m.spec[0];
    state.dipoles = m.dipoles[0];
    return state;
}

void pushUndoState(CircuitModel& m, WorkspaceUi& ui, const UndoLevel& state) {
    // From depth 2 this gives 3. At depth kUndoLevels the sum clamps back to kUndoLevels, so the
    // shift below overwrites the last entry and the oldest state is lost.
    m.undoDepth = std::clamp(m.undoDepth + 1, 1, kUndoLevels);
    for (int j = m.undoDepth - 1; j >= 1; --j) m.undoLevels[j] = m.undoLevels[j - 1];
    m.undoLevels[0] = state;
    // A plain push never brings the names back; only pushUndoBeforeJoin sets this after pushing.
    m.undoLevels[0].restoresNames = false;
    showDepth(m, ui);
}

void restoreSnapshot(CircuitModel& m, const UndoLevel& state) {
    m.spec[0] = state.spec;
    m.dipoles[0] = state.dipoles;
}

void forgetUndo(CircuitModel& m, WorkspaceUi& ui) {
    m.undoDepth = 0;
    showDepth(m, ui);
}

void pushUndo(CircuitModel& m, WorkspaceUi& ui) { pushUndoState(m, ui, undoSnapshot(m)); }

void popUndo(CircuitModel& m, WorkspaceUi& ui) {
    if (m.undoDepth <= 0) return;
    // The min keeps the shift inside the array even if the depth was stored above kUndoLevels.
    const int depth = std::min(m.undoDepth, kUndoLevels);
    const UndoLevel& top = m.undoLevels[0];
    copyCarried(top.spec, m.spec[0]);
    if (top.restoresNames) {
        m.spec[0].designName = top.spec.designName;
        m.spec[0].userTitle = top.spec.userTitle;
        m.spec[0].designCode = top.spec.designCode;
    }
    // The count is read after copyCarried, so positions 1 to n follow the restored dipole count.
    const int n = m.count(0);
    for (int p = 1; p <= n; ++p) m.dipole(0, p) = top.dipoles[p];
    for (int j = 0; j + 1 < depth; ++j) m.undoLevels[j] = m.undoLevels[j + 1];
    m.undoDepth = depth - 1;
    showDepth(m, ui);
}

void pushUndoBeforeJoin(CircuitModel& m, WorkspaceUi& ui) {
    pushUndo(m, ui);
    // Entry 0 is the state pushUndo has just saved.
    UndoLevel& top = m.undoLevels[0];
    top.restoresNames = true;
    top.spec.designName = m.spec[0].designName;
    top.spec.userTitle = m.spec[0].userTitle;
    top.spec.designCode = m.spec[0].designCode;
}

}  // namespace filter
