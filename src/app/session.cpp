/*
 * Runs the program's start-up in a fixed order, decides whether closing may go ahead, and lists
 * calculator programs to try. Start-up takes the model through two states: first no filter at all,
 * so the menus come up for an empty workspace, then slot 0 current with the default specification.
 * The start counter and the options go through the settings seam, and the main window is driven
 * only through StartUpWindow.
 */
#include "app/session.h"

#include <algorithm>
#include <cmath>

#include "app/options.h"
#include "model/defaultspec.h"
#include "model/valuetext.h"

namespace filter {

std::string programFolderFrom(const std::string& folder) {
    constexpr std::string_view tails[] = {"\\DESIGNS", "/DESIGNS"};
    for (std::string_view tail : tails)
        if (folder.size() >= tail.size() &&
            folder.compare(folder.size() - tail.size(), tail.size(), tail) == 0)
            return folder.substr(0, folder.size() - tail.size());
    return folder;
}

bool countStart(SettingsSeam& settings) {
    const std::string stored = settings.get("Notepad", "Usage", "timesused", "never");
    double count;
    if (stored == "never") {
        count = 1;
    } else {
        // A count that is no number reads as 0 and starts counting again.
        count = std::floor(leadingNumber(stored));
        // Written as !(count < 10) so a NaN also returns here. For example, "10" or "12" ends here
        // with nothing saved, while "9.7" floors to 9 and is saved as 10.
        if (!(count < 10)) return false;
        // A negative stored count restarts at 1.
        count = std::max(count, 0.0) + 1;
    }
    settings.save("Notepad", "Usage", "timesused", numberText(count));
    return true;
}

void startUp(CircuitModel& m, SettingsSeam& settings, HelpLine& help, StartUpWindow& window,
             const std::string& folder) {
    m.designSaved = true;
    m.programFolder = programFolderFrom(folder);
    // Both are -1 while updatemenus runs, so the menus show the no-filter state.
    m.lastFilterIndex = -1;
    m.currentFilter = -1;
    window.placeMainWindow();
    window.updatemenus();
    // Slot 0 is made current before the default specification is set.
    m.currentFilter = 0;
    setDefaultSpecification(m);
    if (countStart(settings)) window.showCommercialMessage();
    const bool helpLine = readHelpLineOption(settings, m.options);
    window.setHelpLineShown(helpLine);
    if (helpLine) showHelpLine(help);
    window.loadDipolePickers();
    readOtherOptions(settings, m.options);
    window.setOptionChecks(m.options);
    window.clearSchematicWindows();
    setHelpLine(help, startUpHelp());
}

bool mayEndProgram(const CircuitModel& m, MessageBoxSeam& messages,
                   const std::function<bool()>& saveDesign) {
    if (m.lastFilterIndex < 0 || m.designSaved) return true;
    switch (messages.show("WARNING", "Do you want to save this design before closing?",
                          Buttons::YesNoCancel)) {
    // With no save function given, the program stays open.
    case Answer::Yes: return saveDesign ? saveDesign() : false;
    case Answer::No: return true;
    // Cancel, or any other answer, keeps the program open.
    default: return false;
    }
}

std::vector<std::string> calculatorCandidates(const std::string& programFolder) {
    return {programFolder + "/PellamCalc",  programFolder + "/PellamCalc.exe",
            "gnome-calculator",            "kcalc",
            "qalculate-qt",                "qalculate-gtk",
            "galculator",                  "mate-calc",
            "xcalc"};
}

}  // namespace filter
