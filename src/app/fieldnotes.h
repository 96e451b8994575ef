// The notes of the data-entry dialog: a short instruction when a row's
// text box gets the focus and a longer description when its caption is
// clicked.  Both are chosen by the first characters of the caption, and a
// few by the design code of the current filter, the row number and the
// return-loss prompt.
#pragma once

#include <optional>
#include <string>

namespace filter {

struct FieldNote {
    std::optional<std::string> note;  // nothing: the note stays as it was
    // Picture of the series picker that the note brings with it: 2 (the
    // inductor symbol) or 3 (the capacitor symbol); 0 none.
    int pickerPicture = 0;
};

// The note when row `row` (0..8) captioned `caption` gets the focus.
FieldNote focusNote(const std::string& caption, int row, const std::string& designCode,
                    bool returnLossPrompt);

// Whether the focus on a row with this caption ends the return-loss wording.
bool focusClearsReturnLoss(const std::string& caption);

// The description when the caption of a row is clicked.
FieldNote captionNote(const std::string& caption, const std::string& designCode);

}  // namespace filter
