// The frame every circuit-editing command runs in.  A command gets an
// EditContext (the circuit model and the small seams through which it asks
// the user and reaches its windows), checks its operand and its input,
// and makes its change inside runEdit, which saves the design as it was
// before as one undo state, clears the selection and redraws the
// schematic; a command that refuses or is cancelled leaves slot 0 and the
// undo stack exactly as they were.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "crystals/crystaldialog.h"
#include "model/circuitmodel.h"
#include "plots/plotdefaults.h"
#include "ui/helpline.h"
#include "ui/prompt.h"
#include "ui/userseams.h"
#include "ui/workspaceui.h"

namespace filter {

// The two dipole pickers: the series picker "dipolesH" (odd positions, with
// DONE and CANCEL) and the shunt picker "dipolesV" (even positions).
enum class Picker { Series, Shunt };

// Button indexes of the pickers that are no dipole types.
constexpr int kDoneButton = 8;            // series picker: finish the entry
constexpr int kSeriesCancelButton = 26;   // series picker: CANCEL
constexpr int kShuntCancelButton = 30;    // shunt picker: CANCEL

// What the edit commands need of their windows besides the workspace's.
class EditWindows {
public:
    virtual ~EditWindows() = default;
    // Shows a picker (loading it again when the user closed it) or hides it.
    virtual void showPicker(Picker which) = 0;
    virtual void hidePicker(Picker which) = 0;
    // The DONE button of the series picker.
    virtual void setDoneVisible(bool visible) = 0;
    // Shows the schematic window of slot 0, empty, to the right of the series
    // picker, captioned with the design name: the start of an entry.
    virtual void showEntrySchematic() = 0;
    // Shows the modeless "Standardize values" window, made on first use.
    virtual void showStandardValues() = 0;
};

struct EditContext {
    CircuitModel& model;
    PromptSeam& prompt;
    MessageBoxSeam& box;
    WorkspaceUi& ui;
    EditWindows& windows;
    // The plot ranges remembered for future plots (an entry sets them).
    PlotDefaults& plotDefaults;
    // The crystal parameter dialog that the crystal networks open; without
    // it their crystal set stays as it is.
    CrystalDialogSeam* crystal = nullptr;
};

// Writes the four help-line texts and shows them.
void showHelp(EditContext& ctx, const HelpLines& lines);
// A "WARNING" box with the exclamation icon and an OK button.
void warn(EditContext& ctx, const std::string& text);

// The "WARNING" of a command that needs two more positions on a full ladder.
void warnNoRoomForTwo(EditContext& ctx);

// The operand of an EDIT command: the selected dipole, a position of the one
// loaded design.  False when there is none (the menu offered the command
// for a selection that no longer stands).
bool selectedOperand(const CircuitModel& m, int& position);

// A series position is odd, a shunt position even.
constexpr bool isSeriesPosition(int position) { return position % 2 != 0; }

// The check every edit makes before its change stays, the same as a design
// gets (schematics/designlimits.h): every number of the slot's dipoles
// finite, their parts and the specification inside the ranges of
// model/valuelimits.h.  Only what the edit brought is held against it: a
// dipole record the slot held before (at whatever position), a value its
// position held before, and a fault its specification had before pass.  The "WARNING" text naming the value and
// the ranges, or nothing.
using SlotDipoles = std::array<DipoleRecord, kMaxPositions + 1>;
std::optional<std::string> editOutsideLimits(const CircuitModel& m, int slot, const FilterSpec& specBefore,
                                             const SlotDipoles& dipolesBefore);

// Runs one edit of slot 0.  `change` checks what it needs, asks the user,
// changes the design and returns true, or returns false when it refused
// or was cancelled.  On true, when the change passes editOutsideLimits:
// windings of coils whose inductance changed are dropped (they were made
// for the old value), the design as it was before is saved as one undo
// state, replaceMode is cleared and the schematic redrawn; runEdit returns
// true.  On false, or when the check refuses the change in a "WARNING":
// slot 0 is put back exactly as it was, nothing is saved or redrawn, and
// runEdit returns false.
bool runEdit(EditContext& ctx, const std::function<bool()>& change);

// The same for a slot other than 0, which keeps no undo states: `change`
// changes slot `slot`; a change it refused, or that the check refuses in a
// "WARNING", leaves the slot's specification and dipoles as they were.
// True when the change stays.  Nothing is redrawn.
bool runSlotChange(EditContext& ctx, int slot, const std::function<bool()>& change);

}  // namespace filter
