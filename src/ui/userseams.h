// The small interfaces through which commands of the computing core talk to
// the user.  The program answers them with Qt dialogs; tests answer them
// from a script, so every command runs headless.
#pragma once

#include <optional>
#include <string>

namespace filter {

// --- message box ---
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };
enum class BoxIcon { None, Warning, Information, Question, Critical };

class MessageBoxSeam {
public:
    virtual ~MessageBoxSeam() = default;
    // A modal box with a title and a text of one or more lines ("\n"
    // separates them); returns the button chosen.  `defaultButton`, one of
    // the set's buttons, is the one the Enter key presses; without it the
    // window system chooses.
    virtual Answer show(const std::string& title, const std::string& text,
                        Buttons buttons = Buttons::Ok, BoxIcon icon = BoxIcon::None,
                        std::optional<Answer> defaultButton = std::nullopt) = 0;
};

// --- file dialogs ---
struct FileRequest {
    std::string title;
    std::string folder;     // starting folder
    std::string fileName;   // proposed name, or a pattern such as "*.sch"
    // Filter text as the dialog lists it: "Designs(*.sch)|*.sch|All files(*.*)|*.*"
    std::string filter;
};

class FileDialogSeam {
public:
    virtual ~FileDialogSeam() = default;
    // The chosen full path, or nothing when the user cancelled.
    virtual std::optional<std::string> openFile(const FileRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileRequest& request) = 0;
};

// --- per-user settings ---
class SettingsSeam {
public:
    virtual ~SettingsSeam() = default;
    virtual std::string get(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& defaultValue) const = 0;
    virtual void save(const std::string& application, const std::string& section,
                      const std::string& key, const std::string& value) = 0;
};

}  // namespace filter
