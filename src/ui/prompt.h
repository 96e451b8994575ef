// The data-entry protocol.  Every command asks the user for numbers by
// filling a PromptRequest (rows of caption, tooltip and default text, the
// picture, the buttons) and handing it to a PromptSeam: the program answers
// with the modal "Enter data" dialog, tests with a scripted fake.  The
// caller tests `cancelled` and reads each row's text with parseValue.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace filter {

constexpr int kPromptRows = 9;

struct PromptRow {
    std::string caption;  // for example "Freq 1 =", "Astop =", "N ="
    std::string tooltip;  // for example "Lower plot frequency"
    std::string text;     // default text going in, the entered text coming out
    // The caption of a row in use is always shown; its text box may be hidden
    // (the Auto Transformer configurations) or disabled.  A hidden text box
    // is still checked by ENTER and read back.
    bool textVisible = true;
    bool textEnabled = true;
    // A word the row takes as well as a number, whatever was typed before
    // ("Lossless" for an inductor Q, read as 0); empty for none.
    std::string word = {};
};

// Where the dialog's picture comes from.  None leaves the picture the last
// prompt showed.  A picker picture is the symbol of a dipole type code
// (series picker: codes below 30; shunt picker: codes above 30, and 0 for
// its hidden transformer button).
enum class PictureSource { None, Stock, SeriesPicker, ShuntPicker };

struct PromptRequest {
    std::vector<PromptRow> rows;        // the rows in use, from row 0; at most 9
    bool showSet = false;               // "Set as Defaults"
    bool showRestore = false;           // "Restore Defaults"
    bool showSelectT = false;           // "Step-up / Step-down"
    PictureSource pictureSource = PictureSource::None;
    int picture = 0;                    // stock picture or picker button index
    bool noPicture = false;             // the prompt shows no picture at all
    std::optional<std::string> note;    // a note the prompt owns (keepDialogNote)
    bool cancelDisabled = false;        // the keypad's Cancel key is disabled
    bool restoreFirst = false;          // fill system defaults before the show
    // What "Restore Defaults" writes into the rows from row 0 when the
    // prompt's defaults are not the ones the design in the model gives
    // (the coupled-resonator terminations, whose load end has its own R);
    // empty: the system defaults.
    std::vector<std::string> restoreTexts;
    int dialogPicture = 0;              // picture the user may change by clicking
    bool nortonStepUp = false;          // toggled by "Step-up / Step-down"
    std::string selectedCoupling;       // cycled by clicking the coupling picture
    // The return-loss plot prompt: its "db" notes and "Restore Defaults"
    // give the return-loss wording and bounds.
    bool returnLoss = false;
    // Norton transform: the turns ratio that absorbs the neighbouring element
    // on the step-up and step-down side, and that element's name; the
    // "Step-up / Step-down" button writes them into row 0 and the note.
    double nortonUpDefault = 0;
    double nortonDownDefault = 0;
    std::string nortonUpElement;
    std::string nortonDownElement;
};

struct PromptResult {
    bool cancelled = false;             // inputCancelled
    std::vector<std::string> texts;     // one per row in use, as entered
    int dialogPicture = 0;
    bool nortonStepUp = false;
    std::string selectedCoupling;
};

class PromptSeam {
public:
    virtual ~PromptSeam() = default;
    // Shows the request modally and returns when ENTER accepted every row
    // (the dialog's own refusal loop has run) or Cancel was pressed.
    virtual PromptResult show(const PromptRequest& request) = 0;
};

}  // namespace filter
