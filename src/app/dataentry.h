// The state and behaviour of the data-entry dialog "Enter data", without
// any window: nine rows of caption and text, the note, the picture, the
// keypad registers and the flags of the protocol.  The Qt dialog shows
// this state and forwards its events here, so every rule of the dialog
// (ENTER refusal, keypad, notes, picture clicks, Set and Restore Defaults,
// Step-up / Step-down) runs and is tested without a window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/fieldnotes.h"
#include "app/keypad.h"
#include "plots/plotdefaults.h"
#include "ui/prompt.h"

namespace filter {

class CircuitModel;
class MessageBoxSeam;

struct EntryRow : EntryText {
    std::string caption;
    std::string tooltip;
    bool captionVisible = false;  // the row is in use
    bool textVisible = false;
    bool textEnabled = true;
};

using EntryRows = std::array<EntryRow, kPromptRows>;

// The ENTER check of the dialog, shared by the dialog and scripted answers.
// Commas become points, written back into the row ("1,5K" reads back as
// "1.5K").  A row is refused when it is blank (unless its
// caption begins with "Rs", "Q ", "As" or "Or": those may stay blank), when
// it is left with a pending "*" or "/", or when its text is not a whole
// value text (readValueText): "5abc", "nan", "inf", "1e400" and "1e-310"
// never reach a prompt.  A text the prompt itself offered and the user left alone
// ("Lossless", "See Notes", "CLICK THERE -->"; `offered` holds them by row)
// is taken as it stands, and so is a row's own word (PromptRow::word, in
// any case), also typed after another entry.  Returns the refusal message
// for the first refused row, or nothing.
struct EnterCheck {
    std::optional<std::string> refusal;
    int refusedRow = -1;
};
EnterCheck checkEnter(std::vector<PromptRow>& rows, const std::vector<std::string>& offered);

// The picture shown beside the rows.
struct ShownPicture {
    PictureSource source = PictureSource::None;  // None: empty
    int index = 0;  // stock picture 1..52, or the dipole type code of a picker button
    bool operator==(const ShownPicture&) const = default;
};

// "Set as Defaults": the plot rows, by row and caption, into the remembered
// plot defaults (an empty or unreadable row stores 0, i.e. none).
void setAsDefaults(const EntryRows& rows, PlotDefaults& defaults);

// "Restore Defaults": the system defaults of the plot rows 0..4, by their
// captions, computed from the design in the model.  `returnLoss` marks the
// return-loss prompt.  Rows whose captions match no case are left alone.
void restoreDefaults(EntryRows& rows, const CircuitModel& model, bool returnLoss);

class DataEntryForm {
public:
    // "Set as Defaults" writes the rows into `remembered`.
    DataEntryForm(CircuitModel& model, PlotDefaults& remembered);

    // --- what the dialog shows ---
    EntryRows rows;
    std::string note = "NOTE:";
    ShownPicture picture;
    bool showSet = true;
    bool showRestore = true;
    bool showSelectT = false;
    bool cancelEnabled = true;

    // --- the protocol's flags ---
    bool inputRefused = false;
    bool inputCancelled = false;
    bool keepDialogNote = false;
    int dialogPicture = 0;
    int currentRow = 0;
    int refusedRow = 0;        // the row the last refused ENTER stopped at
    Keypad keypad;             // keypadSum, keypadTerm

    // --- the prompt's values that the buttons and clicks use ---
    bool nortonStepUp = false;
    double nortonUpDefault = 0, nortonDownDefault = 0;
    std::string nortonUpElement, nortonDownElement;
    std::string selectedCoupling;
    bool returnLoss = false;        // the return-loss prompt (Restore Defaults)
    bool returnLossPrompt = false;  // its wording of the first "db1" note

    // --- focus: the row whose text box has the focus (-1: none) ---
    int focusedRow = -1;

    // Fills the dialog from a prompt's request: buttons, rows, picture,
    // note and the values of its clicks; then Restore Defaults when asked.
    void load(const PromptRequest& request);

    // Each show of the dialog: flags cleared, every text selected, the
    // registers zeroed, the focus in row 0 when its text box is shown.
    void activate();
    // The dialog is hidden or unloaded.
    void deactivate();

    // ENTER: true when every row in use was accepted (the dialog hides);
    // otherwise the refusal was shown in a "WARNING" box.
    bool enter(MessageBoxSeam& box);

    // The row's text was changed by the user (Astop and Order exclude each
    // other).
    void textChanged(int row);

    // A keypad key.  Returns false for Cancel: the dialog is to be unloaded.
    bool keypadClick(int key);
    void tabdataindex();

    // Row `row`'s text box got the focus (by mouse, Tab or the program).
    void focusRow(int row);
    // A control other than a row's text box got the focus.
    void focusLeft() { focusedRow = -1; }
    void captionClick(int row);
    void pictureClick();

    void setClick();
    void restoreClick();
    void selectTClick();

    PromptResult result() const;

private:
    void giveFocus(int row);
    void selectAll(int row, int length = -1);
    void showFieldNote(const FieldNote& n);
    bool nanoUnits() const;
    std::string currentDesignCode() const;

    CircuitModel& model_;
    PlotDefaults& remembered_;
    int rowsInUse_ = 0;  // rows of the last request, read back by result()
    std::vector<std::string> offered_;  // the texts the request put in its rows
    std::vector<std::string> words_;    // each row's own word ("Lossless"), if any
    std::vector<std::string> restoreTexts_;  // the request's own defaults, if any
};

}  // namespace filter
