/*
 * Implements the dipole edit commands and a lookup from command id to handler. Replace only shows
 * a picker and arms replaceMode; the replacement itself happens on the next pick. Change and
 * Insert do their work inside runEdit, so a refusal or a cancel leaves slot 0 untouched, and a
 * success adds one undo state. editCommand returns false for an id with no entry, so the caller
 * can try other handlers.
 */
#include "editing/editcommands.h"

#include <map>

#include "editing/enterdesign.h"
#include "editing/recordmoves.h"
#include "editing/splitswap.h"
#include "editing/transformcommands.h"
#include "editing/valueeditor.h"
#include "editing/valuerework.h"
#include "model/valuetext.h"
#include "model/workspace.h"

namespace filter {

void replace_Click(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    int p = 0;
    // Without a valid selection the command does nothing and shows no message.
    if (!selectedOperand(m, p)) return;
    showHelp(ctx, {"Replaces dipole" + signedNumberText(p) + " with a different configuration.",
                   "Ment to correct errors made during ENTER DESIGN.",
                   "It will work on any schematic but results are unpredictable.",
                   "Select replacement dipole for the list at left."});
    // Parity chooses the picker: p = 3 shows the series picker and hides the shunt one, while p =
    // 4 does the reverse.
    const Picker shown = isSeriesPosition(p) ? Picker::Series : Picker::Shunt;
    ctx.windows.hidePicker(shown == Picker::Series ? Picker::Shunt : Picker::Series);
    ctx.windows.showPicker(shown);
    // The selection stays: the next pick on the picker replaces the dipole.
    m.replaceMode = true;
}

void change_Click(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    int p = 0;
    if (!selectedOperand(m, p)) return;
    showHelp(ctx, {"Change component values for dipole " + signedNumberText(p),
                   "to correct errors during ENTER DESIGN.",
                   "to evaluate the effect of using components you have on hand.",
                   "to set the Qu of individual inductors to measured values."});
    // The dipole keeps its current type and only its values are edited; false marks this as no
    // entry-time append.
    const int code = m.dipole(0, p).dipoleTypeCode;
    runEdit(ctx, [&] { return enterDipoleValues(ctx, p, code, false); });
    // Cleared whether or not the edit was accepted; runEdit clears it only on success.
    m.replaceMode = false;
}

void insertdipoles_Click(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    int p = 0;
    if (!selectedOperand(m, p)) return;
    // Position 1 holds the source resistor, so a pair inserted at 1 would push it away from the
    // front.
    if (p == 1) {
        warn(ctx, "Nothing can be inserted in front of the source resistor.");
        return;
    }
    const bool inserted = runEdit(ctx, [&] {
        // When shiftright2 returns false, runEdit restores the snapshot, which undoes any partial
        // shift.
        if (!shiftright2(m, p)) {
            warnNoRoomForTwo(ctx);
            return false;
        }
        clearDipole(m, p);
        clearDipole(m, p + 1);
        // The open placeholder takes the shunt position, the short the series one.
        const bool shunt = !isSeriesPosition(p);
        m.dipole(0, p).dipoleTypeCode = static_cast<int16_t>(shunt ? dtShuntOpen : dtSeriesShort);
        m.dipole(0, p + 1).dipoleTypeCode = static_cast<int16_t>(shunt ? dtSeriesShort : dtShuntOpen);
        return true;
    });
    // The help text appears only when the insertion stood.
    if (!inserted) return;
    showHelp(ctx, {"This has inserted an OPEN CIRCUIT shunt dipole",
                   "and a SHORT CIRCUIT series dipole in the filter.",
                   "You can then use the REPLACE DIPOLE function to",
                   "replace either or both with a different type of dipole."});
}

void standardT_Click(EditContext& ctx) { ctx.windows.showStandardValues(); }

bool editCommand(EditContext& ctx, CommandId id) {
    // The static map is built once, on the first call, and maps each id to a plain function
    // pointer.
    static const std::map<CommandId, void (*)(EditContext&)> commands = {
        {CommandId::InsertDipole, insertdipoles_Click},
        {CommandId::ReplaceDipole, replace_Click},
        {CommandId::ChangeValues, change_Click},
        {CommandId::Split, split_Click},
        {CommandId::SplitCapacitor, splitC_Click},
        {CommandId::Swap, swap_Click},
        {CommandId::EqualizeAmplitude, equamp_Click},
        {CommandId::SetQu, qu_Click},
        {CommandId::TransformZF, tzfm_Click},
        {CommandId::PartTolerance, tolerance_Click},
        {CommandId::StandardTolerance, standardT_Click},
        {CommandId::TransformDipole, transform_Click},
        {CommandId::UngroupMenu, ungroup_Click},
        {CommandId::UngroupLeft, ungroupL_Click},
        {CommandId::UngroupRight, ungroupR_Click},
        {CommandId::Group, group_Click},
        {CommandId::AutoTransformer, auto_Click},
        {CommandId::Norton, norton_Click},
    };
    const auto it = commands.find(id);
    // An id with no handler here is left to the caller.
    if (it == commands.end()) return false;
    it->second(ctx);
    return true;
}

}  // namespace filter
