// What the workspace commands (New, Open, Save, Append, Insert, Delete,
// Undo) need of the windows: the help line, menu items, the schematic
// windows, the dialogs and plot windows they close, the dipole pickers.
// The main window answers it; tests record the calls.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/commandid.h"
#include "ui/windowid.h"

namespace filter {

class WorkspaceUi {
public:
    virtual ~WorkspaceUi() = default;

    // Sets the four help-line texts and shows them (while the help line is on).
    virtual void setHelpLine(const std::array<std::string, 4>& texts) = 0;

    // Menu items.
    virtual void setMenuEnabled(CommandId item, bool enabled) = 0;
    virtual void setMenuCaption(CommandId item, const std::string& caption) = 0;
    // The menu state for the number of loaded filters.
    virtual void updatemenus() = 0;

    // The schematic window of a slot (0 or 1): erase its contents; draw the
    // circuit of the slot (showing the window and asking for a title when
    // the slot has none); set its caption (creating the window hidden when
    // it does not exist yet).
    virtual void clearSchematic(int slot) = 0;
    virtual void drawSchematic(int slot) = 0;
    virtual void setSchematicCaption(int slot, const std::string& caption) = 0;
    // Hides the schematic windows of slots 0 and 1, creating them first.
    virtual void hideSchematicWindows() = 0;
    // Puts the schematic drawing position back to the origin.
    virtual void resetDrawPosition() = 0;

    // Unloads a window when it is open.
    virtual void unloadWindow(WindowId window) = 0;
    // Hides the series and the shunt dipole picker.
    virtual void hidePickers() = 0;
    // Empties the work arrays the design commands keep (the prototype and
    // elliptic arrays); the element values and scalars of the last design stay.
    virtual void clearDesignWork() = 0;
};

}  // namespace filter
