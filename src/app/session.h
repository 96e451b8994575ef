// Start-up and shut-down of the program: the order in which the workspace,
// the menus, the start counter and the options come up, the question about
// unsaved work when the program ends, and finding a calculator to start.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/helpline.h"
#include "model/circuitmodel.h"
#include "ui/userseams.h"

namespace filter {

// The program folder from the folder the program runs in: a trailing
// "\DESIGNS" or "/DESIGNS" (exact case) is cut off, so starting inside the
// designs folder still finds the tables beside it.
std::string programFolderFrom(const std::string& folder);

// The start counter "Notepad"/"Usage"/"timesused": "never" (no start yet)
// becomes 1, a count below 10 goes up by one, and the new count is saved.
// Returns true when the commercial message is to be shown (the first ten
// starts); from 10 on nothing is changed or saved.
bool countStart(SettingsSeam& settings);

// What start-up asks of the main window, in the order it asks.
class StartUpWindow {
public:
    virtual ~StartUpWindow() = default;
    virtual void placeMainWindow() = 0;          // full width, 0.95 of the screen height
    virtual void updatemenus() = 0;              // menu state for the model
    virtual void showCommercialMessage() = 0;    // without blocking
    virtual void setHelpLineShown(bool shown) = 0;  // check mark and help-line box
    virtual void loadDipolePickers() = 0;        // created hidden
    virtual void setOptionChecks(const DisplayOptions& options) = 0;
    virtual void clearSchematicWindows() = 0;
};

// Start-up in its order.  `folder` is the folder the program runs from.
void startUp(CircuitModel& m, SettingsSeam& settings, HelpLine& help, StartUpWindow& window,
             const std::string& folder);

// Asked when the program is closed by any means: while the design in slot 0
// has not been saved, "Do you want to save this design before closing?"
// with Yes (save it; a cancelled save keeps the program open), No and Cancel.
// Returns true when the program may end.
bool mayEndProgram(const CircuitModel& m, MessageBoxSeam& messages,
                   const std::function<bool()>& saveDesign);

// Calculators to try in order: the calculator beside the program (never one
// in the working folder), then desktop calculators found by name on the PATH.
std::vector<std::string> calculatorCandidates(const std::string& programFolder);

}  // namespace filter
