/*
 * Implements the scripted user seams for the tests: each seam first records what the command asked
 * for, then answers from the front of its queue, with a default answer when the queue is empty.
 * Settings live in a map keyed by application, section and key, and TempFolder makes and removes a
 * unique folder. ScriptedPrompt passes each reply through the program's own ENTER check, and
 * passes clicks through a DataEntryForm. It repeats until a reply is accepted or the prompt is
 * cancelled. ScriptedCrystalDialog hands each choice to the program's crystal routines and queues
 * measured-set replies into its own prompt.
 */
#include "support/scripted.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

namespace filter::testing {

Answer ScriptedMessageBox::show(const std::string& title, const std::string& text,
                                Buttons buttons, BoxIcon icon, std::optional<Answer> defaultButton) {
    shown.push_back({title, text, buttons, icon, defaultButton});
    // A queued answer wins even over the default button the command named.
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    if (defaultButton) return *defaultButton;
    // With no default button, the first button of the set is chosen: Ok for Ok and OkCancel, Yes
    // for YesNo and YesNoCancel, Abort for AbortRetryIgnore.
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    }
    return Answer::Ok;
}

std::optional<std::string> ScriptedFileDialog::next() {
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> ScriptedFileDialog::openFile(const FileRequest& request) {
    // The request is logged before the answer is taken, so requests also counts the dialogs that
    // were cancelled.
    requests.emplace_back(false, request);
    return next();
}

std::optional<std::string> ScriptedFileDialog::saveFile(const FileRequest& request) {
    requests.emplace_back(true, request);
    return next();
}

std::string MemorySettings::get(const std::string& application, const std::string& section,
                                const std::string& key, const std::string& defaultValue) const {
    // The lookup matches all three strings exactly; a missing key returns the caller's default and
    // stores nothing.
    auto it = values.find({application, section, key});
    return it == values.end() ? defaultValue : it->second;
}

void MemorySettings::save(const std::string& application, const std::string& section,
                          const std::string& key, const std::string& value) {
    values[{application, section, key}] = value;
}

TempFolder::TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "filtertest-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place. On failure path_ stays empty, so file() gives "/name"
    // and the destructor removes nothing.
    if (char* p = mkdtemp(tmpl.data())) path_ = p;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error goes to ec, so the destructor does not throw.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace filter::testing

namespace filter::testing {

PromptResult ScriptedPrompt::show(const PromptRequest& request) {
    requests.push_back(request);
    // The rows as the user left them: a reply after a refusal corrects them.
    std::vector<PromptRow> rows = request.rows;
    for (;;) {
        PromptResult r;
        // Each pass starts from the request's picture, step-up and coupling; clicks or the reply
        // may replace them further down.
        r.dialogPicture = request.dialogPicture;
        r.nortonStepUp = request.nortonStepUp;
        r.selectedCoupling = request.selectedCoupling;
        // A default Reply cancels nothing, types nothing and clicks nothing, so it accepts the
        // rows as they stand. A scripted reply resets the count of defaults given in a row.
        Reply reply;
        if (!replies.empty()) {
            reply = replies.front();
            replies.pop_front();
            defaultAnswers_ = 0;
        } else if (++defaultAnswers_ > 50) {
            // A prompt that keeps refusing its own defaults would loop forever.
            ADD_FAILURE() << "prompt shown again and again with no scripted reply left";
            r.cancelled = true;
            return r;
        }
        if (reply.cancel) {
            if (request.cancelDisabled) {
                ADD_FAILURE() << "scripted Cancel in a prompt whose Cancel key is disabled";
                continue;
            }
            r.cancelled = true;
            return r;
        }
        std::size_t inUse = rows.size();  // ENTER stops at the first hidden caption
        if (reply.clicks) {
            if (!model) {
                ADD_FAILURE() << "scripted clicks need the ScriptedPrompt's model";
            } else {
                DataEntryForm form(*model, plotDefaults);
                form.load(request);
                form.activate();
                reply.clicks(form);
                // A Cancel clicked inside the form ends the prompt before any typed text is
                // applied.
                if (form.inputCancelled) {
                    r.cancelled = true;
                    return r;
                }
                for (std::size_t i = 0; i < rows.size() && i < form.rows.size(); ++i)
                    rows[i].text = form.rows[i].text;
                // Only the rows before the first hidden caption on the form take part in the ENTER
                // check: with captions visible on rows 0 and 1 and hidden on row 2, inUse becomes
                // 2.
                inUse = 0;
                while (inUse < rows.size() && inUse < form.rows.size() && form.rows[inUse].captionVisible)
                    ++inUse;
                const PromptResult after = form.result();
                r.dialogPicture = after.dialogPicture;
                r.nortonStepUp = after.nortonStepUp;
                r.selectedCoupling = after.selectedCoupling;
            }
        }
        // Typed texts are applied after the clicks, so they replace what Restore Defaults put into
        // a row; a nullopt keeps the row's current text.
        for (std::size_t i = 0; i < rows.size() && i < reply.texts.size(); ++i)
            if (reply.texts[i]) rows[i].text = *reply.texts[i];
        std::vector<PromptRow> checked(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(inUse));
        std::vector<std::string> offered;
        for (const PromptRow& row : request.rows) offered.push_back(row.text);
        // The rows in use are checked against the texts the request offered. The checked rows may
        // be rewritten by the check and are copied back, so a retry starts from them.
        const EnterCheck check = checkEnter(checked, offered);
        std::copy(checked.begin(), checked.end(), rows.begin());
        if (check.refusal) {
            refusals.push_back(*check.refusal);
            if (replies.empty()) {
                // Nobody left to correct the row: the user gives up.
                if (request.cancelDisabled)
                    ADD_FAILURE() << "refused answer left in a prompt that cannot be cancelled: "
                                  << *check.refusal;
                r.cancelled = true;
                return r;
            }
            // When replies are left, the next one is tried on the corrected rows.
            continue;
        }
        // All rows are returned, including any past the first hidden caption, which were not
        // checked.
        for (const auto& row : rows) r.texts.push_back(row.text);
        if (reply.dialogPicture) r.dialogPicture = *reply.dialogPicture;
        if (reply.nortonStepUp) r.nortonStepUp = *reply.nortonStepUp;
        if (reply.selectedCoupling) r.selectedCoupling = *reply.selectedCoupling;
        return r;
    }
}

bool ScriptedCrystalDialog::run(bool userSetsShown) {
    userSetsOffered.push_back(userSetsShown);
    if (choices.empty()) return false;  // the close box keeps the crystal set
    const Choice choice = choices.front();
    choices.pop_front();
    switch (choice.kind) {
    case Choice::Kind::BuiltIn: chooseBuiltInCrystal(model, choice.index); return false;
    case Choice::Kind::UserSet:
        // After the failure is recorded, the user set is still chosen.
        if (!userSetsShown) ADD_FAILURE() << "user set chosen while the user sets are hidden";
        chooseUserSet(model, choice.index, folders, box);
        return false;
    case Choice::Kind::Measured:
        // The replies are queued behind any left in the prompt. crystalchoice_Click then runs, and
        // its return value becomes the dialog's result.
        for (const auto& r : choice.replies) prompt.replies.push_back(r);
        return crystalchoice_Click(choice.index, model, prompt, box);
    case Choice::Kind::CloseBox: return false;
    }
    return false;
}

}  // namespace filter::testing
