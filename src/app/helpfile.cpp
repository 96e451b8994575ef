/*
 * Shows the manual from the folder remembered in the settings, or from the program folder when
 * none is stored. When the file is absent, it asks whether to search, lets the user pick the file,
 * stores the chosen folder and shows the manual from there.
 */
#include "app/helpfile.h"

#include <filesystem>

namespace filter {

bool fileExists(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports a missing or unreachable path as false instead of throwing.
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

namespace {

// The folder part of a chosen path, with its trailing separator.
std::string folderOf(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    // The separator is kept so that helpFolder + name forms a path directly. For example,
    // "C:\docs\wqhelp.html" gives "C:\docs\", and a bare file name gives an empty folder.
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

void openHelpFile(const std::string& programFolder, SettingsSeam& settings,
                  MessageBoxSeam& messages, FileDialogSeam& files, HelpViewerSeam& viewer) {
    const std::string name = kHelpFileName;
    std::string helpFolder =
        settings.get("filter", "options", kHelpFolderKey, programFolder + "/");
    if (fileExists(helpFolder + name)) {
        if (!viewer.showHelp(helpFolder, name)) {
            messages.show("Help Error",
                          "The help file '" + helpFolder + name + "' could not be read.\n"
                          "Check that the file is readable, or reinstall the program.",
                          Buttons::Ok);
        }
        return;
    }
    if (messages.show("File Not Found",
                      "Cannot find HELP file '" + name + "', do you want to search for it?",
                      Buttons::OkCancel) != Answer::Ok)
        return;
    FileRequest request;
    request.title = "Find " + name;
    request.folder = programFolder;
    request.fileName = "*.html";
    request.filter = "Help file(" + name + ")|" + name + "|All files(*.*)|*.*";
    const std::optional<std::string> chosen = files.openFile(request);
    if (!chosen) return;
    helpFolder = folderOf(*chosen);
    // The folder is stored before the manual is shown, so the next HELP finds it without asking.
    settings.save("filter", "options", kHelpFolderKey, helpFolder);
    viewer.showHelp(helpFolder, name);
}

}  // namespace filter
