/*
 * Exercises DataEntryForm, the prompt dialog's state kept apart from any window. A PromptRequest
 * is loaded as rows of caption, text and visibility. Activation sets focus and selection, and
 * keypad clicks edit the focused row like a calculator. enter checks the rows and either accepts
 * them or shows a warning through a message box, and result returns the texts. The free functions
 * focusNote and captionNote give field notes, setAsDefaults and restoreDefaults move values
 * between rows, PlotDefaults and the circuit model, and ScriptedPrompt replays scripted replies
 * against a real form.
 */
#include "app/dataentry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/fieldnotes.h"
#include "model/circuitmodel.h"
#include "model/valuetext.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;

// Builds a request from caption and text pairs, leaving each row's second field empty and keeping
// the other row settings as PromptRow sets them.
PromptRequest requestOf(std::vector<std::pair<std::string, std::string>> rows) {
    PromptRequest r;
    for (auto& [caption, text] : rows) r.rows.push_back(PromptRow{caption, "", text});
    return r;
}

struct Form : ::testing::Test {
    CircuitModel model;
    PlotDefaults remembered;
    // Declared after model and remembered so that both exist before the form is built around them.
    DataEntryForm form{model, remembered};
    ScriptedMessageBox box;

    // load then activate, the order the tests rely on: activation selects the loaded texts and
    // sets the focus.
    void show(const PromptRequest& r) {
        form.load(r);
        form.activate();
    }
    // Each value is one keypad click; digits are passed as plain numbers and operators as kk
    // constants.
    void keys(std::initializer_list<int> list) {
        for (int k : list) form.keypadClick(k);
    }
    // Returns a reference, so a test can set a row's text directly, the way typing in the text box
    // would.
    std::string& text(int row) { return form.rows[static_cast<std::size_t>(row)].text; }
};

// --- protocol ----------------------------------------------------------------

TEST_F(Form, ActivationSelectsTextsAndFocusesRowZero) {
    // Row 1's selection spans all three characters of "10M"; row 0 has focus.
    show(requestOf({{"Freq 1 =", "1K"}, {"Freq 2 =", "10M"}}));
    EXPECT_EQ(form.focusedRow, 0);
    EXPECT_EQ(form.currentRow, 0);
    EXPECT_EQ(form.rows[1].selStart, 0);
    EXPECT_EQ(form.rows[1].selLength, 3);
    EXPECT_EQ(form.note, "Enter the range of frequencies to be plotted.  A value of zero is not allowed.");
    // Typing on the keypad replaces the selected default.
    keys({4, 7, kkKilo});
    EXPECT_EQ(text(0), "47K");
    // Rows past the ones the request gives are hidden.
    EXPECT_TRUE(form.rows[4].captionVisible == false && form.rows[2].textVisible == false);
}

TEST_F(Form, EnterRefusesABlankRowAndTheNextKeyReturnsToIt) {
    // enter checks rows in order and stops at the first blank one. Row 0's "1,5K" is rewritten as
    // "1.5K" before row 1 is refused, and row 2 is left as typed.
    show(requestOf({{"F1 =", "1,5K"}, {"F2 =", ""}, {"F3 =", "2,5"}}));
    EXPECT_FALSE(form.enter(box));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "WARNING");
    EXPECT_EQ(box.shown[0].text, "The values were not properly entered\nF2 = is blank.");
    EXPECT_EQ(box.shown[0].icon, BoxIcon::Warning);
    EXPECT_TRUE(form.inputRefused);
    EXPECT_EQ(text(0), "1.5K");
    EXPECT_EQ(text(2), "2,5");  // not reached
    // The next key does its own work in row 0, then moves to the refused row.
    form.keypadClick(kkClear);
    EXPECT_EQ(text(0), "");
    EXPECT_EQ(form.focusedRow, 1);
    EXPECT_EQ(form.currentRow, 1);
    EXPECT_FALSE(form.inputRefused);
    keys({3});
    // Row 0 was emptied by Clear, so it must be filled again before the second enter can succeed.
    text(0) = "1K";
    EXPECT_TRUE(form.enter(box));
    EXPECT_EQ(text(2), "2.5");
    const PromptResult r = form.result();
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.texts, (std::vector<std::string>{"1K", "3", "2.5"}));
}

// Checking stops at a row whose caption is hidden. A row with a visible caption and a hidden text
// box is still read and checked.
TEST_F(Form, EnterStopsAtTheFirstHiddenCaptionButReadsHiddenTextBoxes) {
    PromptRequest r = requestOf({{"New L >", "10u"}, {"New C <", "1n"}});
    r.rows[1].textVisible = false;
    show(r);
    EXPECT_TRUE(form.enter(box));
    EXPECT_EQ(form.result().texts, (std::vector<std::string>{"10u", "1n"}));
    // A blank hidden text box in a row in use is refused like any other.
    r.rows[1].text = "";
    show(r);
    EXPECT_FALSE(form.enter(box));
}

// keypadClick returns false once Cancel ends the prompt. With cancelDisabled it returns true and
// nothing is cancelled.
TEST_F(Form, CancelEndsThePromptUnlessDisabled) {
    show(requestOf({{"F1 =", ""}}));
    EXPECT_FALSE(form.enter(box));
    EXPECT_FALSE(form.keypadClick(kkCancel));
    EXPECT_TRUE(form.inputCancelled);
    EXPECT_FALSE(form.inputRefused);
    EXPECT_TRUE(form.result().cancelled);

    PromptRequest r = requestOf({{"Order =", "3"}});
    r.cancelDisabled = true;
    show(r);
    EXPECT_TRUE(form.keypadClick(kkCancel));
    EXPECT_FALSE(form.inputCancelled);
    // The next show starts with clear registers.
    keys({5, kkMultiply});
    show(r);
    EXPECT_EQ(form.keypad.keypadTerm, 0);
}

// Typing a value into Order empties Astop, and typing into Astop empties Order. The pairing is not
// applied when the changed row is row 0.
TEST_F(Form, AstopAndOrderExcludeEachOther) {
    show(requestOf({{"F1 =", "1K"}, {"Astop =", "60"}, {"Order =", ""}}));
    form.focusRow(2);
    keys({3});
    EXPECT_EQ(text(1), "");
    EXPECT_EQ(text(2), "3");
    form.focusRow(1);
    keys({4, 0});
    EXPECT_EQ(text(2), "");
    // Emptying a row clears nothing.
    text(2) = "5";
    form.keypadClick(kkClear);
    EXPECT_EQ(text(2), "5");
    // Row 0 changes do nothing.
    show(requestOf({{"Astop =", "60"}, {"Order =", "4"}}));
    form.textChanged(0);
    EXPECT_EQ(text(1), "4");
}

// 5 − 3 Tab finishes the pending subtraction and writes "2." in row 0. Tab then skips row 1 (text
// hidden) and row 2 (text disabled) to reach row 3.
TEST_F(Form, TabCompletesAndSkipsHiddenOrDisabledRows) {
    PromptRequest r = requestOf({{"A =", "1"}, {"B =", "2"}, {"C =", "3"}, {"D =", "4"}});
    r.rows[1].textVisible = false;
    r.rows[2].textEnabled = false;
    show(r);
    keys({5, kkSubtract, 3, kkTab});
    EXPECT_EQ(text(0), "2.");
    EXPECT_EQ(form.currentRow, 3);
    EXPECT_EQ(form.focusedRow, 3);
    keys({kkTab});
    EXPECT_EQ(form.currentRow, 0);
    // From row 8 the tab goes round to row 0.
    std::vector<std::pair<std::string, std::string>> nine(9, {"X =", "1"});
    show(requestOf(nine));
    form.focusRow(8);
    keys({kkTab});
    EXPECT_EQ(form.currentRow, 0);
    EXPECT_EQ(form.rows[0].selLength, 1);
}

// A number typed with a decimal comma or with blanks in it reads the same
// on every path that takes a number from a row: ENTER (whose text the
// prompt reads), each keypad key and Set as Defaults.
TEST_F(Form, EveryPathReadsTheSameValueFromARowsText) {
    // The plot prompts' rows with texts they offer.
    const std::vector<std::vector<std::pair<std::string, std::string>>> prompts = {
        {{"Freq 1 =", "1K"}, {"Freq 2 =", "100M"}, {"db1 =", "0"}, {"db2 =", "-60"}},
        {{"Freq 1 =", "1K"}, {"Freq 2 =", "100M"}, {"Z1 =", "1"}, {"Z2 =", "1000"}},
        {{"Freq 1 =", "1K"}, {"Freq 2 =", "100M"}, {"T1 =", "10u"}},
        {{"FM =", "10M"}, {"Time =", "5u"}, {"N1 =", "2"}, {"N2 =", "-2"}, {"DC%=", "50"}},
    };
    // Each case is a caption, a text with a decimal comma or blanks, the value it must read as,
    // and the PlotDefaults field that Set as Defaults fills for that caption.
    const struct {
        const char* caption;  // the row the number is typed into
        const char* typed;
        double value;
        double PlotDefaults::*stored;  // by Set as Defaults
    } cases[] = {
        {"Freq 1 =", "1,5M", 1.5e6, &PlotDefaults::defaultFreq1},
        {"Z2 =", "2,5K", 2500, &PlotDefaults::defaultZ2},
        {"Freq 2 =", "10,5M", 10.5e6, &PlotDefaults::defaultFreq2},
        {"Freq 1 =", "10 K", 1e4, &PlotDefaults::defaultFreq1},
        {"FM =", " 1 0,5 M ", 10.5e6, &PlotDefaults::defaultFm},
        {"T1 =", "4,7u", 4.7e-6, &PlotDefaults::defaultT1},
        {"db1 =", "0,5", 0.5, &PlotDefaults::defaultDb1},
        {"DC%=", "12,5", 12.5, &PlotDefaults::defaultDc},
    };
    // A marker in a key list, never passed to keypadClick: at that point the case's text is typed
    // with insertText.
    constexpr int kTyped = -1;  // the number typed from the keyboard at the caret
    const struct {
        const char* what;
        std::vector<int> keys;
        std::function<double(double)> result;
        // For Square and Square Root, text is compared by ratio within 1e-12, since that number
        // form need not match formatValue; the other operations must equal formatValue exactly.
        bool generalForm;  // the square keys write the general number form, "=" formatValue's
    } operations[] = {
        {"x 2 =", {kTyped, kkMultiply, 2, kkEquals}, [](double v) { return v * 2; }, false},
        {"/ 2 =", {kTyped, kkDivide, 2, kkEquals}, [](double v) { return v / 2; }, false},
        {"+ 1 =", {kTyped, kkAdd, 1, kkEquals}, [](double v) { return v + 1; }, false},
        {"- 1 =", {kTyped, kkSubtract, 1, kkEquals}, [](double v) { return v - 1; }, false},
        {"2 x it =", {2, kkMultiply, kTyped, kkEquals}, [](double v) { return 2 * v; }, false},
        {"4 / it =", {4, kkDivide, kTyped, kkEquals}, [](double v) { return 4 / v; }, false},
        {"1 + it tab", {1, kkAdd, kTyped, kkTab}, [](double v) { return 1 + v; }, false},
        {"squared", {kTyped, kkSquare}, [](double v) { return v * v; }, true},
        {"square root", {kTyped, kkSquareRoot}, [](double v) { return std::sqrt(v); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + c.typed);
        PromptRequest request;
        int row = -1;
        // Uses the first prompt holding the case's caption, with row set to the caption's index in
        // that prompt.
        for (const auto& rows : prompts) {
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i].first == c.caption) row = static_cast<int>(i);
            if (row < 0) continue;
            request = requestOf(rows);
            break;
        }
        ASSERT_GE(row, 0);
        request.rows[static_cast<std::size_t>(row)].text = c.typed;

        // ENTER: the text the prompt reads.
        show(request);
        ASSERT_TRUE(form.enter(box)) << box.shown.back().text;
        EXPECT_DOUBLE_EQ(parseValue(form.result().texts[static_cast<std::size_t>(row)]), c.value);

        // Set as Defaults.
        remembered = PlotDefaults();
        show(request);
        form.setClick();
        EXPECT_DOUBLE_EQ(remembered.*c.stored, c.value);

        for (const auto& op : operations) {
            SCOPED_TRACE(op.what);
            show(request);
            form.focusRow(row);
            // The row is emptied so the typed text forms the whole number. For example, "1,5M"
            // then × 2 = must write formatValue(3e6).
            text(row).clear();
            for (const int key : op.keys) {
                // Types at the caret as the keyboard would, bypassing the keypad.
                if (key == kTyped) insertText(form.rows[static_cast<std::size_t>(row)], c.typed);
                else form.keypadClick(key);
            }
            const double expected = op.result(c.value);
            if (op.generalForm) {
                EXPECT_NEAR(parseValue(text(row)) / expected, 1, 1e-12) << text(row);
            } else {
                EXPECT_EQ(text(row), formatValue(expected));
            }
        }
    }
}

// A note given by the request survives focus moves. A caption click replaces it with that
// caption's description, and deactivating clears keepDialogNote.
TEST_F(Form, OwnNoteStaysWhileFocusMovesButCaptionClickReplacesIt) {
    PromptRequest r = requestOf({{"N =", "2"}, {"F1 =", "1K"}});
    r.note = "own note";
    show(r);
    form.focusRow(1);
    EXPECT_EQ(form.note, "own note");
    keys({7});
    EXPECT_EQ(text(1), "7");  // the keypad writes into the focused row, over its selection
    form.captionClick(1);
    EXPECT_NE(form.note, "own note");
    form.deactivate();
    EXPECT_FALSE(form.keepDialogNote);
}

// The dialog shown again with a refused Qu in its row takes the row's word
// typed over it.
TEST_F(Form, RowsOwnWordIsTakenOverARefusedNumber) {
    PromptRequest r;
    // Row 1 carries the word "Lossless", which enter accepts in place of a number. Row 0 has no
    // word, so the same text there is refused.
    r.rows = {{"Li =", "Inductance", "1u"}, {"Qu =", "Inductor Q", "150", true, true, "Lossless"}};
    show(r);
    text(1) = "Lossless";
    EXPECT_TRUE(form.enter(box));
    EXPECT_TRUE(box.shown.empty());
    text(0) = "Lossless";  // not the word of the inductance row
    EXPECT_FALSE(form.enter(box));
}

// The return-loss wording is shown on the first focus of db1 and stays when db2 takes focus.
// Focusing db1 again gives the ordinary attenuation note.
TEST_F(Form, ReturnLossWordingOnlyOnTheFirstDbFocus) {
    PromptRequest r = requestOf({{"Freq 1 =", "1K"}, {"Freq 2 =", "1M"}, {"db1 =", "0"}, {"db2 =", "-60"}});
    r.returnLoss = true;
    show(r);
    form.focusRow(2);
    // Return-loss bounds are 0 dB or less (the prompt offers 0 and -240).
    EXPECT_EQ(form.note, "Enter the range of attenuation to be plotted.  Both values should be 0 or "
                         "negative for Return Loss plots.");
    form.focusRow(3);  // db2 keeps the note
    EXPECT_NE(form.note.find("Both values should be 0 or negative"), std::string::npos);
    form.focusRow(2);
    EXPECT_NE(form.note.find("One of the two values should be negative"), std::string::npos);
}

// Focus starts on row 0, so the L% row's series picture shows first; moving focus to the C% row
// changes the picture.
TEST_F(Form, TolerancesShowTheInductorAndCapacitorSymbols) {
    show(requestOf({{"L% =", "5"}, {"C% =", "5"}}));
    EXPECT_EQ(form.picture, (ShownPicture{PictureSource::SeriesPicker, dtSeriesL}));
    form.focusRow(1);
    EXPECT_EQ(form.picture, (ShownPicture{PictureSource::SeriesPicker, dtSeriesC}));
}

// --- field notes ---------------------------------------------------------------

TEST(FieldNotes, FocusNotesByCaptionRowAndDesignCode) {
    // Each case gives caption, row index and design code, and the note focusNote must return;
    // nullptr means no note, so the current one stays. The same caption can give different notes
    // by row (Zin at row 2 or 1) or by design code (F2 with TLP or BHP).
    struct {
        const char* caption;
        int row;
        const char* code;
        const char* note;  // nullptr: the note stays
    } cases[] = {
        {"Zin =", 2, "BLP",
         "Zin and or Zout can be specified different than the default values shown. If so, the C "
         "Match will be applied."},
        {"Zin", 1, "BLP", "Enter the input impedance in Ohms."},
        {"Zout =", 2, "BLP",
         "Zin and or Zout can be specified less than the default value shown. If so, the C Match will "
         "be applied."},
        {"Zout =", 0, "BLP", "Enter the output impedance in Ohms."},
        {"F2 =", 1, "TLP", nullptr},
        {"F2 =", 1, "BHP", "Enter the upper 3db cutoff frequency F2."},
        {"F1 =", 0, "XYZ", "Enter the lower stopband frequency F1."},
        {"F1 =", 0, "EBR", "Enter the lower cutoff frequency F1 at the attenuation specified in A pass"},
        {"F3 =", 2, "CBP", "Enter the upper cutoff frequency F3, at the attenuation specified in A pass."},
        {"F4 =", 3, "TBP", "Enter the upper stopband frequency F4."},
        {"Apass =", 1, "BCL", "Enter the attenuation, in db, at the cutoff frequency."},
        {"Apass =", 1, "ENT", "Enter the allowable passband ripple in db."},
        {"Apass =", 1, "PAD", "Enter the allowable passband ripple in db."},
        {"Order =", 1, "MCL", "Enter the order of the filter (=number of crystals)."},
        {"CFO =", 0, "BLP", "Enter the Center Frequency.\nHalf way between F2 and F3."},
        {"SF =", 0, "BLP",
         "Enter the Shape Factor from Astop to Apass greater than 1.\nThis is F2 / F1 or F4 / F3.\""},
        {"R =", 0, "ENT", "Enter the resistance in Ohms"},
        {"R% =", 0, "ENT", nullptr},  // "R" without a blank after it: no key
        {"Li =", 0, "ENT", " Enter the standard inductance, Li. "},
        {"New F =", 0, "BLP", "Enter the new design center frequency"},
        {"New Z =", 0, "BLP", "Enter the new design impedance."},
        {"New Z<>", 0, "BLP", nullptr},
        {"db2 =", 3, "BLP", nullptr},
        {"N =", 0, "BLP", nullptr},
        {"coefficient =", 0, "BLP", nullptr},
        {"Coupling", 0, "BCL",
         "Click to toggle among the coupling options.\nCoupling other than tuned may not return a "
         "usable design."},
        {"Tone =", 0, "BLP",
         "Enter the tone frequency to be used, usually the center frequency of the filter."},
    };
    for (const auto& c : cases) {
        // The fourth argument is false in every case here.
        const FieldNote n = focusNote(c.caption, c.row, c.code, false);
        if (c.note) {
            ASSERT_TRUE(n.note.has_value()) << c.caption << " " << c.code;
            EXPECT_EQ(*n.note, c.note) << c.caption << " " << c.code;
        } else {
            EXPECT_FALSE(n.note.has_value()) << c.caption << " " << c.code;
        }
    }
}

TEST(FieldNotes, CaptionDescriptions) {
    struct {
        const char* caption;
        const char* code;
        const char* note;
    } cases[] = {
        {"F1 =", "CBR", "The cutoff frequency, in Hertz, of low-pass or band reject filters."},
        {"F1 =", "BCR", "The lower 3db cutoff frequency, in Hertz, of coupled resonator filters."},
        {"F2 =", "EHP",
         "The cutoff frequency, in Hertz, at which attenuation = Apass for high-pass and bandpass "
         "filters."},
        {"F4 =", "TBP",
         "The upper stopband frequency, in Hertz, at which the attenuation = Astop for bandpass "
         "filters."},
        {"C =", "ENT", "The value of  capacitor C in this dipole in Farads."},
        {"db2 =", "BLP", "The minimum gain to be plotted, (usually a negative value)."},
        {"Time =", "BLP", "The time duration, in seconds, to be plotted."},
        {"Ka=", "BLP", nullptr},
        {"CF =", "BLP", nullptr},
        {"Freq 1 =", "BLP", nullptr},
        {"New L >", "BLP", nullptr},
    };
    for (const auto& c : cases) {
        const FieldNote n = captionNote(c.caption, c.code);
        if (c.note) {
            ASSERT_TRUE(n.note.has_value()) << c.caption;
            EXPECT_EQ(*n.note, c.note) << c.caption;
        } else {
            EXPECT_FALSE(n.note.has_value()) << c.caption;
        }
    }
    EXPECT_EQ(captionNote("L% =", "BLP").pickerPicture, dtSeriesL);
}

// --- Set and Restore Defaults ------------------------------------------------------

EntryRows plotRows(std::vector<std::string> captions) {
    // Rows with the given captions, all visible and with empty texts; the other rows keep their
    // default state.
    EntryRows rows;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        rows[i].caption = captions[i];
        rows[i].captionVisible = rows[i].textVisible = true;
    }
    return rows;
}

// Each row's parsed value is stored into the field chosen by its caption. Fields with no matching
// row keep their old value, as A1's 7 shows.
TEST(PlotDefaultsTest, SetStoresTheRowsByCaption) {
    EntryRows rows = plotRows({"Freq 1 =", "Freq 2 =", "db1 =", "db2 ="});
    rows[0].text = "1K";
    rows[1].text = "10M";
    rows[2].text = "0";
    rows[3].text = "-60";
    PlotDefaults d;
    d.defaultDb1 = 5;
    d.defaultA1 = 7;
    setAsDefaults(rows, d);
    EXPECT_EQ(d.defaultFreq1, 1000);
    EXPECT_EQ(d.defaultFreq2, 1e7);
    EXPECT_EQ(d.defaultDb1, 0);
    EXPECT_EQ(d.defaultDb2, -60);
    EXPECT_EQ(d.defaultA1, 7);  // no A1 row

    // "xyz" does not parse and stores 0, and the empty N1 row also stores 0.
    EntryRows time = plotRows({"FM =", "Time =", "N1 =", "N2 =", "DC%="});
    time[0].text = "xyz";
    time[1].text = "5u";
    time[4].text = "30";
    setAsDefaults(time, d);
    EXPECT_EQ(d.defaultFm, 0);
    EXPECT_DOUBLE_EQ(d.defaultTime, 5e-6);
    EXPECT_EQ(d.defaultN1, 0);
    EXPECT_EQ(d.defaultDc, 30);
}

// Frequencies in Hz; loadDesign stores them in slot 0 multiplied by kTwoPi and makes slot 0
// current.
struct Design {
    const char* code;
    double f0Hz, f1Hz, f2Hz, f3Hz, bwHz;
};

void loadDesign(CircuitModel& m, const Design& d) {
    m.currentFilter = 0;
    m.spec[0].designCode = d.code;
    m.spec[0].designFrequency = kTwoPi * d.f0Hz;
    m.spec[0].edge1 = kTwoPi * d.f1Hz;
    m.spec[0].edge2 = kTwoPi * d.f2Hz;
    m.spec[0].edge3 = kTwoPi * d.f3Hz;
    m.spec[0].designBandwidth = kTwoPi * d.bwHz;
}

// Freq rows are restored by the design code's rule, and texts must match exactly, including the
// trailing point some kinds write.
TEST(PlotDefaultsTest, RestoreFrequencyRowsByDesignKind) {
    struct {
        Design design;
        const char* freq1;
        const char* freq2;
    } cases[] = {
        {{"BLP", 1e6, 1e6, 15e6, 0, 0}, "100K", "150M"},     // f0/10, 10 x F2
        {{"CHP", 1e6, 0.5e6, 2e6, 0, 0}, "100K", "20M"},
        {{"BBP", 22e6, 15e6, 20e6, 30e6, 0}, "4M", "150M"},  // F2/5, 5 x F3
        {{"TBP", 22e6, 15e6, 20e6, 30e6, 0}, "3M", "100M"},  // F1/5, 5 x F2
        {{"EBR", 22e6, 15e6, 22e6, 30e6, 0}, "4M", "150M"},  // the fraction is cut
        {{"BCR", 10e6, 0, 0, 0, 0}, "5.M", "20.M"},          // f0/2, 2 f0
        {{"CCL", 10e6, 0, 0, 0, 2500}, "9.995M", "10.005M"}, // f0 -+ 2 BW
        {{"ENT", 1e3, 0, 0, 0, 0}, "100.", "10K"},           // f0/10, 10 f0
    };
    for (const auto& c : cases) {
        CircuitModel m;
        loadDesign(m, c.design);
        EntryRows rows = plotRows({"Freq 1 =", "Freq 2 ="});
        restoreDefaults(rows, m, false);
        EXPECT_EQ(rows[0].text, c.freq1) << c.design.code;
        EXPECT_EQ(rows[1].text, c.freq2) << c.design.code;
    }
}

// Designs near the ends of the frequencies the plots show: the rows hold a
// range the plot prompts take, with as much of the band as fits.
TEST(PlotDefaultsTest, RestoreKeepsTheFrequencyRowsOnThePlotLimits) {
    // Worked out with the trailing notes: 30 GHz low-pass gives 10 × 45 GHz = 450 GHz, held at
    // 100000M; 5 mHz gives 0.5 mHz, raised to 1m; the band-pass F2/5 = 88 GHz/5 = 17600M.
    struct {
        Design design;
        const char* freq1;
        const char* freq2;
    } cases[] = {
        {{"BLP", 30e9, 30e9, 45e9, 0, 0}, "3000M", "100000M"},   // not 450 GHz
        {{"BLP", 5e-3, 5e-3, 7.5e-3, 0, 0}, "1m", "75m"},        // not 0.5 mHz
        {{"BBP", 90e9, 85e9, 88e9, 92e9, 0}, "17600M", "100000M"},
        {{"BCR", 90e9, 0, 0, 0, 0}, "45000.M", "100000.M"},
        {{"ENT", 20e9, 0, 0, 0, 0}, "2000M", "100000M"},
    };
    for (const auto& c : cases) {
        CircuitModel m;
        loadDesign(m, c.design);
        EntryRows rows = plotRows({"Freq 1 =", "Freq 2 ="});
        restoreDefaults(rows, m, false);
        EXPECT_EQ(rows[0].text, c.freq1) << c.design.code << " " << c.design.f0Hz;
        EXPECT_EQ(rows[1].text, c.freq2) << c.design.code << " " << c.design.f0Hz;
    }
}

// "Set as Defaults" keeps only what the prompts take: a value beyond the
// plots' range is kept at the nearer end, one that no plot takes (a
// negative frequency, a pair without a span) as none.
TEST(PlotDefaultsTest, SetKeepsOnlyWhatThePromptsTake) {
    // 450000M is held at 100 GHz and −1E+6 dB at −10000. Then −5 Hz stores 0, and .1m is raised to
    // 1 mHz.
    EntryRows rows = plotRows({"Freq 1 =", "Freq 2 =", "db1 =", "db2 ="});
    rows[0].text = "3000M";
    rows[1].text = "450000M";
    rows[2].text = "0";
    rows[3].text = "-1E+6";
    PlotDefaults d;
    setAsDefaults(rows, d);
    EXPECT_EQ(d.defaultFreq1, 3e9);
    EXPECT_EQ(d.defaultFreq2, 100e9);
    EXPECT_EQ(d.defaultDb2, -10000);

    rows[0].text = "-5";
    rows[1].text = ".1m";
    setAsDefaults(rows, d);
    EXPECT_EQ(d.defaultFreq1, 0);
    EXPECT_EQ(d.defaultFreq2, 1e-3);

    EntryRows time = plotRows({"FM =", "Time =", "N1 =", "N2 =", "DC%="});
    // FM takes 1e12, Time is held at 1e6, N1 = N2 has no span so both store 0, and DC% 250 is held
    // at 100.
    time[0].text = "1000000M";
    time[1].text = "1E+9";
    time[2].text = "1";
    time[3].text = "1";
    time[4].text = "250";
    setAsDefaults(time, d);
    EXPECT_EQ(d.defaultFm, 1e12);  // the FM row takes any frequency
    EXPECT_EQ(d.defaultTime, 1e6);
    EXPECT_EQ(d.defaultN1, 0);
    EXPECT_EQ(d.defaultN2, 0);
    EXPECT_EQ(d.defaultDc, 100);
}

TEST(PlotDefaultsTest, RestoreGainImpedancePhaseAndTimeRows) {
    CircuitModel m;
    // Four dipoles: dipoles 1 and 4 carry the resistances that the impedance rows read.
    loadDesign(m, {"CLP", 1e6, 1e6, 2e6, 0, 0});
    m.spec[0].stopbandAttenuation = 60.0;
    m.spec[0].dipoleCount = 4;
    m.dipole(0, 1).dipoleR = 50;
    m.dipole(0, 4).dipoleR = 50;

    EntryRows gain = plotRows({"Freq 1 =", "Freq 2 =", "db1 =", "db2 ="});
    // db2 is −2 × Astop (60 → −120); with the last argument true it is −240, and with Astop 0 it
    // is −60.
    restoreDefaults(gain, m, false);
    EXPECT_EQ(gain[2].text, "0");
    EXPECT_EQ(gain[3].text, "-120");
    restoreDefaults(gain, m, true);
    EXPECT_EQ(gain[3].text, "-240");
    m.spec[0].stopbandAttenuation = 0.0;
    restoreDefaults(gain, m, false);
    EXPECT_EQ(gain[3].text, "-60");

    EntryRows z = plotRows({"Freq 1 =", "Freq 2 =", "Z1 =", "Z2 ="});
    restoreDefaults(z, m, false);
    EXPECT_EQ(z[2].text, "1");
    EXPECT_EQ(z[3].text, "1000");
    // If a termination resistance is zero or negative, the Z rows keep their texts.
    m.dipole(0, 1).dipoleR = 0;
    m.dipole(0, 4).dipoleR = -5;
    z[2].text = "keep";
    z[3].text = "keep";
    restoreDefaults(z, m, false);
    EXPECT_EQ(z[2].text, "keep");
    EXPECT_EQ(z[3].text, "keep");

    EntryRows phase = plotRows({"Freq 1 =", "Freq 2 =", "A1 =", "A2 ="});
    restoreDefaults(phase, m, false);
    EXPECT_EQ(phase[2].text, "-360");
    EXPECT_EQ(phase[3].text, "360");

    EntryRows delay = plotRows({"Freq 1 =", "Freq 2 =", "T1 ="});
    restoreDefaults(delay, m, false);
    EXPECT_EQ(delay[0].text, "100K");
    EXPECT_EQ(delay[1].text, "20M");
    EXPECT_EQ(delay[2].text, "10u");

    EntryRows pulse = plotRows({"FM =", "Time =", "N1 =", "N2 =", "DC%="});
    restoreDefaults(pulse, m, false);
    EXPECT_EQ(pulse[0].text, "10M");
    EXPECT_EQ(pulse[1].text, "5u");
    EXPECT_EQ(pulse[2].text, "2");
    EXPECT_EQ(pulse[3].text, "-2");
    EXPECT_EQ(pulse[4].text, "50");

    // Rows with captions that no rule knows keep their text, even when it is blank.
    EntryRows none = plotRows({"F1 =", "Apass ="});
    none[0].text = "a";
    restoreDefaults(none, m, false);
    EXPECT_EQ(none[0].text, "a");
    EXPECT_EQ(none[1].text, "");
}

// Restore Defaults writes what the prompts themselves offer and take: the
// gain bottom by the gain prompt's rule (at least 1 dB, within the plots'
// dB range), the impedance decades by the impedance prompt's, and a narrow
// crystal ladder's frequencies with the digits that tell them apart.
TEST(PlotDefaultsTest, RestoredRowsAreTakenByTheirPrompts) {
    // db2 is twice Astop made negative and rounded away from zero, at least 1 dB and at most 10000
    // dB: 60.7 → −121.4 → "−121", 0.3 → "−1", 6000 → "−10000".
    const struct {
        double astop;
        const char* db2;
    } gains[] = {{0, "-60"},       {0.3, "-1"},       {1e-13, "-1"},      {0.5, "-1"},
                 {60, "-120"},     {60.7, "-121"},    {600, "-1200"},     {6000, "-10000"}};
    for (const auto& c : gains) {
        CircuitModel m;
        loadDesign(m, {"CLP", 1e6, 1e6, 2e6, 0, 0});
        m.spec[0].stopbandAttenuation = c.astop;
        EntryRows rows = plotRows({"Freq 1 =", "Freq 2 =", "db1 =", "db2 ="});
        restoreDefaults(rows, m, false);
        EXPECT_EQ(rows[3].text, c.db2) << c.astop;
    }

    // Source and load resistances with the Z1 and Z2 texts they must produce.
    const struct {
        double source, load;
        const char* z1;
        const char* z2;
    } impedances[] = {{50, 50, "1", "1000"},        {1000, 10, "100", "1000"},
                      {10000, 500, "1000", "10000"}, {0.5, 50, "0.1", "1000"}};
    for (const auto& c : impedances) {
        CircuitModel m;
        loadDesign(m, {"CLP", 1e6, 1e6, 2e6, 0, 0});
        m.spec[0].dipoleCount = 4;
        m.dipole(0, 1).dipoleR = c.source;
        m.dipole(0, 4).dipoleR = c.load;
        EntryRows rows = plotRows({"Freq 1 =", "Freq 2 =", "Z1 =", "Z2 ="});
        restoreDefaults(rows, m, false);
        EXPECT_EQ(rows[2].text, c.z1) << c.source << " " << c.load;
        EXPECT_EQ(rows[3].text, c.z2) << c.source << " " << c.load;
    }

    // Edges are f0 ∓ 2 × BW, written with enough digits to stay apart: 5.724 MHz ∓ 0.07 Hz gives
    // "5.72399993M" and "5.72400007M".
    const struct {
        Design design;
        const char* freq1;
        const char* freq2;
    } ladders[] = {
        {{"BCL", 5.724e6, 0, 0, 0, 0.035}, "5.72399993M", "5.72400007M"},
        {{"CCL", 32768, 0, 0, 0, 2e-4}, "32.7679996K", "32.7680004K"},
        {{"CCL", 5.724e6, 0, 0, 0, 100}, "5.7238M", "5.7242M"},
    };
    for (const auto& c : ladders) {
        CircuitModel m;
        loadDesign(m, c.design);
        EntryRows rows = plotRows({"Freq 1 =", "Freq 2 =", "A1 =", "A2 ="});
        restoreDefaults(rows, m, false);
        EXPECT_EQ(rows[0].text, c.freq1) << c.design.bwHz;
        EXPECT_EQ(rows[1].text, c.freq2) << c.design.bwHz;
        // A second design without a bandwidth current: slot 0's own band.
        m.lastFilterIndex = 1;
        m.currentFilter = 1;
        m.spec[1].designCode = "BLP";
        restoreDefaults(rows, m, false);
        EXPECT_EQ(rows[0].text, c.freq1) << c.design.bwHz;
        EXPECT_EQ(rows[1].text, c.freq2) << c.design.bwHz;
    }
}

// Time is 5 / f0 and must be positive and within 0.5% (three significant digits). With f0 zero it
// is 5 µs.
TEST(PlotDefaultsTest, RestoreTimeKeepsThreeSignificantDigits) {
    struct {
        double f0Hz;
        double seconds;  // 5 / f0
    } cases[] = {{0, 5e-6}, {1e6, 5e-6}, {3e6, 5.0 / 3e6}, {12e6, 5.0 / 12e6}, {50e6, 1e-7}, {1e3, 5e-3}};
    for (const auto& c : cases) {
        CircuitModel m;
        loadDesign(m, {"BLP", c.f0Hz, 0, 0, 0, 0});
        EntryRows rows = plotRows({"FM =", "Time ="});
        restoreDefaults(rows, m, false);
        const double t = parseValue(rows[1].text);
        EXPECT_GT(t, 0) << rows[1].text;
        EXPECT_NEAR(t, c.seconds, c.seconds * 0.005) << rows[1].text;
    }
}

TEST(PlotDefaultsTest, RestoreTerminations) {
    // The design impedance goes to both Zin and Zout with its fraction dropped: 50.7 → "50".
    CircuitModel m;
    m.currentFilter = 0;
    m.spec[0].designImpedance = 50.7;
    EntryRows rows = plotRows({"Zin =", "Zout ="});
    restoreDefaults(rows, m, false);
    EXPECT_EQ(rows[0].text, "50");
    EXPECT_EQ(rows[1].text, "50");
}

// setClick writes into the PlotDefaults the fixture passed to the form; the dialog stays open.
TEST_F(Form, SetAsDefaultsKeepsTheDialogAndFillsTheModel) {
    show(requestOf({{"Freq 1 =", "1K"}, {"Freq 2 =", "10M"}, {"db1 =", "0"}, {"db2 =", "-60"}}));
    form.setClick();
    EXPECT_EQ(remembered.defaultFreq2, 1e7);
    EXPECT_EQ(remembered.defaultDb2, -60);
}

// --- picture clicks ------------------------------------------------------------------

TEST_F(Form, AutoTransformerShuntCycle) {
    // All texts are hidden at first, so no row has focus. Each click moves the shunt picture one
    // step around a fixed cycle of six. The visible text rows and the focused row follow the
    // picture, and after six clicks the cycle starts again.
    PromptRequest r = requestOf({{"New Z<>", "50"}, {"New L >", "1u"}, {"New C <", "1n"}});
    for (auto& row : r.rows) row.textVisible = false;
    r.pictureSource = PictureSource::ShuntPicker;
    r.picture = dtShuntTank;
    r.dialogPicture = dtShuntTank;
    r.note = "Click picture above to select a new dipole configuration.";
    show(r);
    EXPECT_EQ(form.focusedRow, -1);
    struct {
        int code;
        bool shown[3];
        int focus;
    } steps[] = {
        {41, {false, true, false}, 1}, {36, {false, true, true}, 2}, {55, {true, false, false}, 0},
        {56, {true, false, false}, 0}, {65, {true, false, true}, 0}, {66, {true, false, true}, 0},
        {41, {false, true, false}, 1}, {36, {false, true, true}, 2},
    };
    for (const auto& s : steps) {
        form.pictureClick();
        EXPECT_EQ(form.dialogPicture, s.code);
        EXPECT_EQ(form.picture, (ShownPicture{PictureSource::ShuntPicker, s.code}));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(form.rows[static_cast<std::size_t>(i)].textVisible, s.shown[i]) << s.code << " row " << i;
            EXPECT_TRUE(form.rows[static_cast<std::size_t>(i)].captionVisible);
        }
        EXPECT_EQ(form.currentRow, s.focus);
    }
    // result reports the picture left after the last click.
    EXPECT_EQ(form.result().dialogPicture, 36);
}

TEST_F(Form, AutoTransformerSeriesPairAlternates) {
    // Clicks switch between two series pictures, with one text row shown for each and a note
    // matching the picture.
    PromptRequest r = requestOf({{"New L >", "1u"}, {"New C <", "1n"}});
    r.pictureSource = PictureSource::SeriesPicker;
    r.picture = r.dialogPicture = dtSeriesTappedTank;
    show(r);
    form.pictureClick();
    EXPECT_EQ(form.dialogPicture, 14);
    EXPECT_TRUE(form.rows[1].textVisible);
    EXPECT_NE(form.note.find("avoids leakage inductance"), std::string::npos);
    form.pictureClick();
    EXPECT_EQ(form.dialogPicture, 11);
    EXPECT_TRUE(form.rows[0].textVisible);
    EXPECT_FALSE(form.rows[1].textVisible);
}

// A prompt either keeps the picture the last one showed, shows its own, or
// shows none.
TEST_F(Form, PictureKeptReplacedOrCleared) {
    // A request with no picture keeps the one already shown; noPicture clears it.
    PromptRequest r = requestOf({{"R =", "50"}});
    r.pictureSource = PictureSource::ShuntPicker;
    r.picture = 31;
    show(r);
    show(requestOf({{"L =", "1u"}}));
    EXPECT_EQ(form.picture, (ShownPicture{PictureSource::ShuntPicker, 31}));
    PromptRequest none = requestOf({{"Design F", ".159155"}});
    none.noPicture = true;
    show(none);
    EXPECT_EQ(form.picture, ShownPicture{});
}

TEST_F(Form, StockPictureClicksChangeNothing) {
    PromptRequest r = requestOf({{"N =", "2"}});
    r.pictureSource = PictureSource::Stock;
    r.picture = r.dialogPicture = 35;  // the Norton step-up picture, also an Auto Transformer key
    show(r);
    const std::string note = form.note;
    form.pictureClick();
    EXPECT_EQ(form.dialogPicture, 35);
    EXPECT_EQ(form.picture, (ShownPicture{PictureSource::Stock, 35}));
    EXPECT_EQ(form.note, note);
}

TEST_F(Form, CouplingCycleOfAButterworthCrystalLadder) {
    model.currentFilter = 0;
    model.spec[0].designCode = "BCL";
    // Each click moves to the next coupling kind: TC → TL → UC → UL → TC. For this design code,
    // the Zin and Zout rows are hidden while UC or UL is selected.
    PromptRequest r = requestOf({{"Coupling", "CLICK THERE -->"}, {"Zin", "50"}, {"Zout", "50"}});
    r.pictureSource = PictureSource::Stock;
    r.picture = 23;
    r.selectedCoupling = "TC";
    show(r);
    struct {
        const char* kind;
        int picture;
        bool rowsShown;
    } steps[] = {{"TL", 24, true}, {"UC", 21, false}, {"UL", 22, false}, {"TC", 23, true}};
    for (const auto& s : steps) {
        form.pictureClick();
        EXPECT_EQ(form.selectedCoupling, s.kind);
        EXPECT_EQ(form.picture, (ShownPicture{PictureSource::Stock, s.picture}));
        EXPECT_EQ(form.rows[1].captionVisible, s.rowsShown) << s.kind;
        EXPECT_EQ(form.rows[2].textVisible, s.rowsShown) << s.kind;
    }
}

TEST_F(Form, CouplingCycleOfOtherCrystalLaddersHidesRowsOneStepLater) {
    model.currentFilter = 0;
    model.spec[0].designCode = "MCL";
    // For this code the rows stay at UC and are hidden only at UL. enter then stops at the hidden
    // row.
    PromptRequest r = requestOf({{"Coupling", "CLICK THERE -->"}, {"Zin", "50"}, {"Zout", "50"}});
    r.selectedCoupling = "TL";
    show(r);
    form.pictureClick();  // to UC: rows stay
    EXPECT_EQ(form.selectedCoupling, "UC");
    EXPECT_TRUE(form.rows[1].captionVisible);
    form.pictureClick();  // to UL: hidden
    EXPECT_FALSE(form.rows[1].captionVisible);
    EXPECT_TRUE(form.enter(box));  // ENTER stops at the hidden row
}

TEST_F(Form, NortonStepUpStepDownToggle) {
    // selectTClick switches between the step-up and step-down pictures. It sets the row to that
    // direction's default, selects all of it, and names the element the default removes in the
    // note. It acts only on these two pictures, and deactivating clears showSelectT.
    PromptRequest r = requestOf({{"N =", " 2"}});
    r.showSelectT = true;
    r.pictureSource = PictureSource::Stock;
    r.picture = r.dialogPicture = 39;
    r.nortonStepUp = true;
    r.nortonUpDefault = 2;
    r.nortonDownDefault = 0.5;
    r.nortonUpElement = "C2";
    r.nortonDownElement = "C4";
    show(r);
    form.selectTClick();
    EXPECT_EQ(form.dialogPicture, 40);
    EXPECT_EQ(form.picture, (ShownPicture{PictureSource::Stock, 40}));
    EXPECT_FALSE(form.nortonStepUp);
    EXPECT_EQ(text(0), "0.5");
    EXPECT_EQ(form.rows[0].selLength, 3);
    EXPECT_EQ(form.note, "1 > N =< default value\nDefault values eliminates C4");
    form.selectTClick();
    EXPECT_EQ(form.dialogPicture, 39);
    EXPECT_TRUE(form.nortonStepUp);
    EXPECT_EQ(text(0), "2");
    EXPECT_EQ(form.note, "1 > N =< default value\nDefault values eliminates C2");
    form.deactivate();
    EXPECT_FALSE(form.showSelectT);
    // Any other picture: nothing happens.
    form.dialogPicture = 49;
    form.selectTClick();
    EXPECT_EQ(form.dialogPicture, 49);
}

// --- the scripted fake -----------------------------------------------------------------

TEST(ScriptedPromptTest, RefusalReshowCancelAndHiddenRows) {
    // Each reply gives row texts, with nullopt keeping the shown text. A refused enter is logged
    // in refusals and the next reply is used. Row 1's hidden text "2K" is kept, and "1,5K" comes
    // back as "1.5K".
    ScriptedPrompt prompt;
    PromptRequest r = requestOf({{"F1 =", "1K"}, {"F2 =", "2K"}});
    r.rows[1].textVisible = false;
    prompt.replies = {ScriptedPrompt::enter({"", std::nullopt}), ScriptedPrompt::enter({"1,5K"})};
    PromptResult res = prompt.show(r);
    ASSERT_EQ(prompt.refusals.size(), 1u);
    EXPECT_EQ(prompt.refusals[0], "The values were not properly entered\nF1 = is blank.");
    EXPECT_FALSE(res.cancelled);
    EXPECT_EQ(res.texts, (std::vector<std::string>{"1.5K", "2K"}));
    prompt.replies = {ScriptedPrompt::cancel()};
    EXPECT_TRUE(prompt.show(r).cancelled);
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

TEST(ScriptedPromptTest, ClicksRunOnTheDialogState) {
    CircuitModel model;
    model.currentFilter = 0;
    model.spec[0].designCode = "BLP";
    model.spec[0].designFrequency = kTwoPi * 1e6;
    model.spec[0].edge2 = kTwoPi * 15e6;
    // With the model given, click replies run against a form built over it.
    testing::ScriptedPrompt prompt(&model);
    PromptRequest r = requestOf({{"Freq 1 =", "5"}, {"Freq 2 =", "6"}});
    r.showRestore = r.showSet = true;
    // Restore fills Freq 1 with 1 MHz / 10 = 100K and Freq 2 with 10 × 15 MHz = 150M, and Set
    // stores them. The reply's "1M" then replaces only row 2's text, so the stored default stays
    // 150 MHz.
    prompt.replies = {testing::ScriptedPrompt::click(
        [](DataEntryForm& f) {
            f.restoreClick();
            f.setClick();
        },
        {std::nullopt, "1M"})};
    const PromptResult res = prompt.show(r);
    EXPECT_EQ(res.texts, (std::vector<std::string>{"100K", "1M"}));
    EXPECT_EQ(prompt.plotDefaults.defaultFreq2, 150e6);

    // A picture click that hides rows ends the ENTER check there.
    model.spec[0].designCode = "BCL";
    // For this design code, moving from TL to UC hides the Zin and Zout rows, so their blank texts
    // are never checked.
    PromptRequest coupling = requestOf({{"Coupling", "CLICK THERE -->"}, {"Zin", ""}, {"Zout", ""}});
    coupling.selectedCoupling = "TL";
    prompt.replies = {testing::ScriptedPrompt::click([](DataEntryForm& f) { f.pictureClick(); })};
    const PromptResult uc = prompt.show(coupling);
    EXPECT_FALSE(uc.cancelled);
    EXPECT_EQ(uc.selectedCoupling, "UC");
    EXPECT_TRUE(prompt.refusals.empty());
}

}  // namespace
}  // namespace filter
