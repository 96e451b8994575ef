// Scripted answers for the user seams: tests queue the answers a user would
// give and read back what the command showed.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ui/userseams.h"

namespace filter::testing {

class ScriptedMessageBox : public MessageBoxSeam {
public:
    struct Shown {
        std::string title, text;
        Buttons buttons;
        BoxIcon icon;
        std::optional<Answer> defaultButton;
    };
    // Answers are taken in order; when none is queued the default button
    // named by the command, else the first button of the set (Ok, Yes or
    // Abort), is chosen.
    std::deque<Answer> answers;
    std::vector<Shown> shown;

    Answer show(const std::string& title, const std::string& text, Buttons buttons, BoxIcon icon,
                std::optional<Answer> defaultButton) override;
};

class ScriptedFileDialog : public FileDialogSeam {
public:
    // nullopt in the queue stands for Cancel; an empty queue cancels too.
    std::deque<std::optional<std::string>> answers;
    std::vector<std::pair<bool, FileRequest>> requests;  // (isSave, request)

    std::optional<std::string> openFile(const FileRequest& request) override;
    std::optional<std::string> saveFile(const FileRequest& request) override;

private:
    std::optional<std::string> next();
};

class MemorySettings : public SettingsSeam {
public:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, std::string> values;

    std::string get(const std::string& application, const std::string& section,
                    const std::string& key, const std::string& defaultValue) const override;
    void save(const std::string& application, const std::string& section,
              const std::string& key, const std::string& value) override;
};

// A fresh temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace filter::testing

#include <functional>

#include "app/dataentry.h"
#include "ui/prompt.h"
#include "crystals/crystaldialog.h"

namespace filter {
class CircuitModel;
}

namespace filter::testing {

// What a prompt returns when the user presses Cancel.
inline PromptResult cancelledPrompt() {
    PromptResult r;
    r.cancelled = true;
    return r;
}

// Answers data-entry prompts from a script.  Each queued answer gives the
// texts the user types into the rows (nullopt keeps the default text of a
// row) or cancels (a test failure when the prompt disabled its Cancel key).
// The ENTER check of the dialog runs on every answer; a
// refused answer is recorded and the next queued answer is taken, as a user
// correcting the row would.  An empty queue accepts the defaults.
//
// An answer may also click the dialog's buttons and picture: its `clicks`
// run on the dialog's own state (DataEntryForm) loaded with the request,
// before the typed texts are applied, so "Restore Defaults", "Set as
// Defaults", "Step-up / Step-down" and the picture cycles behave as in the
// program.  This needs `model`, the model the dialog reads and writes;
// "Set as Defaults" writes `plotDefaults`.
class ScriptedPrompt : public PromptSeam {
public:
    struct Reply {
        bool cancel = false;
        std::vector<std::optional<std::string>> texts;
        std::optional<int> dialogPicture;
        std::optional<bool> nortonStepUp;
        std::optional<std::string> selectedCoupling;
        std::function<void(DataEntryForm&)> clicks;
    };
    static Reply cancel() { return Reply{true, {}, {}, {}, {}, {}}; }
    static Reply enter(std::vector<std::optional<std::string>> texts) {
        return Reply{false, std::move(texts), {}, {}, {}, {}};
    }
    // Clicks on the dialog, then the typed texts, then ENTER.
    static Reply click(std::function<void(DataEntryForm&)> clicks,
                       std::vector<std::optional<std::string>> texts = {}) {
        return Reply{false, std::move(texts), {}, {}, {}, std::move(clicks)};
    }

    explicit ScriptedPrompt(CircuitModel* model = nullptr) : model(model) {}

    CircuitModel* model;
    PlotDefaults plotDefaults;
    std::deque<Reply> replies;
    std::vector<PromptRequest> requests;  // every request shown, in order
    std::vector<std::string> refusals;    // ENTER refusals seen

    PromptResult show(const PromptRequest& request) override;

private:
    int defaultAnswers_ = 0;
};

// Answers the crystal parameter dialog from a script.  Each queued choice
// is what the user does in the dialog: click a built-in crystal or a user
// set, enter a measured set (the replies go to `prompt`, the data-entry
// dialog, in order), or close the dialog with its close box.  The choices
// run the program's own code on `model`.  An empty queue closes the dialog.
class ScriptedCrystalDialog : public CrystalDialogSeam {
public:
    struct Choice {
        enum class Kind { BuiltIn, UserSet, Measured, CloseBox };
        Kind kind = Kind::CloseBox;
        int index = 0;  // built-in 0..3, user set 1..6, measured set 0..4
        std::vector<ScriptedPrompt::Reply> replies;
    };
    static Choice builtIn(int button) { return {Choice::Kind::BuiltIn, button, {}}; }
    static Choice userSet(int set) { return {Choice::Kind::UserSet, set, {}}; }
    // A measured set typed in one go (nullopt keeps a row's default text).
    static Choice measured(int index, std::vector<std::optional<std::string>> texts) {
        return {Choice::Kind::Measured, index, {ScriptedPrompt::enter(std::move(texts))}};
    }
    // A measured set answered by several replies: corrections after a
    // refusal, or ScriptedPrompt::cancel().
    static Choice measuredReplies(int index, std::vector<ScriptedPrompt::Reply> replies) {
        return {Choice::Kind::Measured, index, std::move(replies)};
    }
    static Choice closeBox() { return {}; }

    explicit ScriptedCrystalDialog(CircuitModel& model, CrystalSetFolders folders = {})
        : model(model), folders(std::move(folders)), prompt(&model) {}

    CircuitModel& model;
    CrystalSetFolders folders;
    std::deque<Choice> choices;
    ScriptedPrompt prompt;               // the measured sets' data-entry dialog
    ScriptedMessageBox box;              // warnings of the measured sets and user sets
    std::vector<bool> userSetsOffered;   // one entry per show
    std::map<int, std::string> captions; // captions given to the user-set buttons

    bool show() override { return run(true); }
    bool showWithoutUserSets() override { return run(false); }
    void setUserSetCaption(int set, const std::string& caption) override { captions[set] = caption; }

private:
    bool run(bool userSetsShown);
};

}  // namespace filter::testing
