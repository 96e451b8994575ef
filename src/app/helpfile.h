// Opening the program's manual, and letting the user find it when it is not
// where the settings say.
#pragma once

#include <string>

#include "ui/userseams.h"

namespace filter {

// The manual, an HTML file kept in the program folder unless the user has
// pointed the program elsewhere.
constexpr const char* kHelpFileName = "wqhelp.html";
// Remembered folder of the manual (with its trailing separator).
constexpr const char* kHelpFolderKey = "wqhelplocation";

// Shows a help file; false when it could not be shown.
class HelpViewerSeam {
public:
    virtual ~HelpViewerSeam() = default;
    virtual bool showHelp(const std::string& folder, const std::string& fileName) = 0;
};

bool fileExists(const std::string& path);

// Looks for the manual in the remembered folder (default: the program folder)
// and shows it; when it is missing, offers to search for it and remembers the
// folder of the file chosen.
void openHelpFile(const std::string& programFolder, SettingsSeam& settings,
                  MessageBoxSeam& messages, FileDialogSeam& files, HelpViewerSeam& viewer);

}  // namespace filter
