/*
 * Holds the logic of the "Enter data" dialog without any window. checkEnter decides whether ENTER
 * is accepted. setAsDefaults and restoreDefaults move the plot rows into the remembered plot
 * defaults, or fill them with defaults computed from the design in slot 0 and the current slot.
 * DataEntryForm keeps the rows, note, picture and flags. A prompt calls load, then activate on
 * each show; keypad keys, Tab, focus and clicks then edit currentRow. enter runs checkEnter, and
 * result reads back the texts of the rows the last request used. currentRow, focusedRow,
 * dialogPicture, note and picture are shared by the click handlers, and each one reads what the
 * others left there.
 */
#include "app/dataentry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <tuple>
#include <utility>

#include "lcdesign/specprompts.h"
#include "model/circuitmodel.h"
#include "model/designtag.h"
#include "model/valuetext.h"
#include "plots/plotlimits.h"
#include "ui/userseams.h"

namespace filter {

// ---------------------------------------------------------------------------
// ENTER

namespace {

// An empty text counts as blank too, because all_of on an empty range is true. Only space, tab,
// newline and carriage return are blanks.
bool isBlankText(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// The row's own word, typed in any case and with blanks around it.
bool isRowWord(const PromptRow& row) {
    // A row without a word never matches. Otherwise the text is trimmed of spaces and tabs and
    // compared letter by letter without case, so "  lossless " matches the word "Lossless". A text
    // of blanks only is trimmed to empty and matches nothing.
    if (row.word.empty()) return false;
    std::string t = row.text;
    t.erase(0, t.find_first_not_of(" \t"));
    t.erase(t.find_last_not_of(" \t") + 1);
    return std::equal(t.begin(), t.end(), row.word.begin(), row.word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

EnterCheck checkEnter(std::vector<PromptRow>& rows, const std::vector<std::string>& offered) {
    EnterCheck result;
    // Rows beyond kPromptRows are neither checked nor rewritten.
    const int n = std::min<int>(static_cast<int>(rows.size()), kPromptRows);
    for (int i = 0; i < n; ++i) {
        PromptRow& row = rows[static_cast<std::size_t>(i)];
        // A decimal comma is read as the point, and the row shows it so.
        row.text = withDecimalPoints(std::move(row.text));
        // A caption shorter than two characters yields itself. Captions such as "Astop =" and
        // "Order =" fall under "As" and "Or", so either may be left blank; textChanged clears one
        // when the other is typed.
        const std::string prefix = row.caption.substr(0, 2);
        const bool mayStayBlank = prefix == "Rs" || prefix == "Q " || prefix == "As" || prefix == "Or";
        const std::string head = "The values were not properly entered\n" + row.caption;
        std::string message;
        if (isBlankText(row.text)) {
            if (!mayStayBlank) message = head + " is blank.";
        } else if (row.text[0] == '*') {
            message = head + " multiplication incomplete\nMust hit = key to complete math function.";
        } else if (row.text[0] == '/') {
            message = head + " division incomplete\nMust hit = key to complete math function.";
        } else if ((static_cast<std::size_t>(i) >= offered.size() ||
                    row.text != offered[static_cast<std::size_t>(i)]) &&
                   !isRowWord(row)) {
            switch (readValueText(row.text).kind) {
            case ValueTextRead::Kind::Number: break;
            case ValueTextRead::Kind::NotANumber: message = head + " is not a number."; break;
            case ValueTextRead::Kind::OutOfRange:
                message = head + " is a number too large or too small to use.";
                break;
            }
        }
        // The first refusal ends the loop, so later rows are neither checked nor given decimal
        // points.
        if (!message.empty()) {
            result.refusal = message;
            result.refusedRow = i;
            break;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// Set and Restore Defaults

void setAsDefaults(const EntryRows& rows, PlotDefaults& d) {
    // row is the row index; caption is the caption that must stand on that row for value to be
    // written.
    struct Slot {
        int row;
        const char* caption;
        double PlotDefaults::*value;
    };
    // Several captions share a row (row 2 holds db1, A1, Z1 or T1), and the caption decides which
    // field receives it. A row whose caption matches none of its slots writes nothing.
    static const Slot slots[] = {
        {0, "Freq 1 =", &PlotDefaults::defaultFreq1}, {1, "Freq 2 =", &PlotDefaults::defaultFreq2},
        {2, "db1 =", &PlotDefaults::defaultDb1},      {3, "db2 =", &PlotDefaults::defaultDb2},
        {2, "A1 =", &PlotDefaults::defaultA1},        {3, "A2 =", &PlotDefaults::defaultA2},
        {2, "Z1 =", &PlotDefaults::defaultZ1},        {3, "Z2 =", &PlotDefaults::defaultZ2},
        {2, "T1 =", &PlotDefaults::defaultT1},        {0, "FM =", &PlotDefaults::defaultFm},
        {1, "Time =", &PlotDefaults::defaultTime},    {2, "N1 =", &PlotDefaults::defaultN1},
        {3, "N2 =", &PlotDefaults::defaultN2},        {4, "DC%=", &PlotDefaults::defaultDc},
    };
    for (const Slot& s : slots) {
        const EntryRow& r = rows[static_cast<std::size_t>(s.row)];
        if (r.caption == s.caption) d.*s.value = rowValue(r.text);
    }
    // Only what the prompts take is kept for them.
    keepOnPlotLimits(d);
}

namespace {

// A plot time as a value with its unit letter, to about three significant
// digits, so that short times (design frequencies of many MHz) do not
// round to "0u".
std::string timeText(double seconds, bool nano) {
    // The text is reformatted only when its leading number lies between 0 and 100 in size; a zero
    // or a number of 100 and above falls back to the rounded form.
    const std::string t = formatValue(seconds, nano);
    const double m = leadingNumber(t);
    if (std::fabs(m) >= 100 || m == 0) return formatRoundedValue(seconds, true, nano);
    // The last character is kept as the unit letter only when it is not a digit.
    std::string tail = t.substr(t.size() - 1);
    if (tail[0] >= '0' && tail[0] <= '9') tail.clear();
    // This rounds to three significant digits. For m = 1.2345: floor(log10) is 0, decimals is 2,
    // scale is 100, and the result is 1.23. For m = 12.345 the result is 12.3.
    const int decimals = 2 - static_cast<int>(std::floor(std::log10(std::fabs(m))));
    const double scale = std::pow(10.0, decimals);
    return numberText(std::round(m * scale) / scale) + tail;
}

}  // namespace

void restoreDefaults(EntryRows& rows, const CircuitModel& model, bool returnLoss) {
    const bool nano = model.options.nanoUnits;
    auto fv = [nano](double x) { return formatValue(x, nano); };
    // fv keeps the full value, while fr passes false where timeText passes true to
    // formatRoundedValue.
    auto fr = [nano](double x) { return formatRoundedValue(x, false, nano); };

    const FilterSpec& s0 = model.spec[0];
    const int cur = model.currentFilter;
    const bool haveCur = cur >= 0 && cur < kSlotCount;
    // The fallback is static, so the reference sc stays valid after the function returns.
    static const FilterSpec kNone{};
    const FilterSpec& sc = haveCur ? model.spec[static_cast<std::size_t>(cur)] : kNone;

    using enum DesignKind;
    // The design kind, the edges and the default frequencies come from slot 0; only FM, Time, the
    // crystal bandwidth and the impedances use the current slot.
    const DesignTag tag = designTagOf(s0);
    const DesignKind kind = tag.kind;
    const bool band = kind == BandPass || kind == BandReject;
    const bool tabled = tag.family == DesignFamily::Tabled;
    const double w0 = s0.designFrequency.toDouble();
    const double w0cur = sc.designFrequency.toDouble();
    const double bwCur = sc.designBandwidth.toDouble();
    const double f1 = s0.edge1.toDouble(), f2 = s0.edge2.toDouble(), f3 = s0.edge3.toDouble();

    auto caption = [&rows](int i) -> const std::string& { return rows[static_cast<std::size_t>(i)].caption; };
    auto write = [&rows](int i, std::string text) {
        EntryRow& r = rows[static_cast<std::size_t>(i)];
        r.text = std::move(text);
        r.selStart = static_cast<int>(r.text.size());
        r.selLength = 0;
    };

    // The design's frequency rows, kept on the frequencies the plots show;
    // coupled resonators and crystal ladders unrounded, the others cut to
    // whole units.
    double freq1 = w0 / kPi / 20, freq2 = w0 / kPi * 5;  // every other kind
    bool whole = true;
    if (kind == CoupledResonator) {
        // With the same w0 this gives freq1 = 500 and freq2 = 2000.
        freq1 = w0 / kPi / 4;
        freq2 = w0 / kPi;
        whole = false;
    } else if (kind == CrystalLadder) {
        // The current slot's bandwidth, unless it gives no band above 0 Hz
        // around slot 0's centre (a second design of another kind is
        // current); then slot 0's own.
        const double bw = bwCur > 0 && w0 - 2 * bwCur > 0 ? bwCur : s0.designBandwidth.toDouble();
        // This is the band of two bandwidths on each side of w0, divided by 2π.
        freq1 = (w0 - 2 * bw) / 2 / kPi;
        freq2 = (w0 + 2 * bw) / 2 / kPi;
        whole = false;
    } else if (kind == LowPass || kind == HighPass) {
        // Low-pass and high-pass designs keep the default freq1; only freq2 follows edge 2.
        freq2 = f2 / kPi * 5;
    } else if (band) {
        // Tabled band designs use edges 1 and 2; the other band designs use edges 2 and 3.
        freq1 = (tabled ? f1 : f2) / kPi / 10;
        freq2 = (tabled ? f2 : f3) / kPi * 2.5;
    }
    // Both ends are moved onto the range the plots show before they are formatted.
    std::tie(freq1, freq2) = frequencyRangeShown(freq1, freq2);
    const auto freqText = [&](double f) { return whole ? fr(f) : fv(f); };
    const auto [freq1Text, freq2Text] =
        distinctFrequencyTexts(freq1, freq2, freqText(freq1), freqText(freq2), nano);

    // The impedance rows as the impedance prompt offers them.
    const double sourceR = haveCur ? model.dipole(cur, 1).dipoleR : 0;
    const double loadR = haveCur && model.count(cur) > 0 ? model.dipole(cur, model.count(cur)).dipoleR : 0;
    const auto impedances = designImpedanceRange(sourceR, loadR);

    // Row 0
    if (caption(0) == "Freq 1 =") {
        write(0, freq1Text);
    } else if (caption(0) == "FM =") {
        // The value is ten times the current design frequency in hertz. For w0cur = 2π·1e6 it
        // gives 1e7, the same as the fallback.
        write(0, w0cur > 0 ? fr(10 * w0cur / 2 / kPi) : fr(1e7));
    } else if (caption(0) == "Zin =" && caption(1) == "Zout =") {
        // A "Zin ="/"Zout =" pair fills both rows with the whole part of the design impedance, so
        // 50.7 becomes "50". Row 1's caption then matches nothing further below.
        const std::string z = numberText(std::floor(s0.designImpedance.toDouble()));
        write(0, z);
        write(1, z);
    }

    // Row 1
    if (caption(1) == "Freq 2 =") {
        write(1, freq2Text);
    } else if (caption(1) == "Time =") {
        // 10π/w0cur is five periods; for 1 MHz that is 5e-6 s, the same as the fallback.
        write(1, timeText(w0cur > 0 ? 10 * kPi / w0cur : 0.000005, nano));
    }

    // Row 2
    if (caption(2) == "db1 =") {
        write(2, "0");
    } else if (caption(2) == "A1 =") {
        write(2, "-360");
    } else if (caption(2) == "Z1 =") {
        if (sourceR > 0) write(2, numberText(impedances.first));
    } else if (caption(2) == "N1 =") {
        write(2, "2");
    } else if (caption(2) == "T1 =") {
        write(2, "10u");
    }

    // Row 3
    if (caption(3) == "db2 =") {
        // The return-loss prompt always gets -240. Other prompts get a bottom derived from the
        // stopband attenuation.
        if (returnLoss) write(3, "-240");
        else write(3, plainNumberText(designGainBottom(s0.stopbandAttenuation.toDouble())));
    } else if (caption(3) == "A2 =") {
        write(3, "360");
    } else if (caption(3) == "Z2 =") {
        if (loadR > 0) write(3, numberText(impedances.second));
    } else if (caption(3) == "N2 =") {
        write(3, "-2");
    }

    // Row 4
    if (caption(4) == "DC%=") write(4, "50");
}

// ---------------------------------------------------------------------------
// The dialog's state

DataEntryForm::DataEntryForm(CircuitModel& model, PlotDefaults& remembered)
    : model_(model), remembered_(remembered) {
    // Before the first load, the first five rows are visible; load then sets every row.
    for (int i = 0; i < kPromptRows; ++i) {
        rows[static_cast<std::size_t>(i)].captionVisible = i < 5;
        rows[static_cast<std::size_t>(i)].textVisible = i < 5;
    }
}

bool DataEntryForm::nanoUnits() const { return model_.options.nanoUnits; }

std::string DataEntryForm::currentDesignCode() const {
    const int cur = model_.currentFilter;
    // With no valid current slot the code is empty, so the notes and the coupling step receive an
    // empty code.
    if (cur < 0 || cur >= kSlotCount) return {};
    return model_.spec[static_cast<std::size_t>(cur)].designCode.toString();
}

void DataEntryForm::load(const PromptRequest& request) {
    showSet = request.showSet;
    showRestore = request.showRestore;
    showSelectT = request.showSelectT;

    // offered_ and words_ are rebuilt for each request and indexed by row, for enter to use.
    rowsInUse_ = std::min<int>(static_cast<int>(request.rows.size()), kPromptRows);
    offered_.clear();
    words_.clear();
    for (int i = 0; i < rowsInUse_; ++i) {
        offered_.push_back(request.rows[static_cast<std::size_t>(i)].text);
        words_.push_back(request.rows[static_cast<std::size_t>(i)].word);
    }
    for (int i = 0; i < kPromptRows; ++i) {
        EntryRow& r = rows[static_cast<std::size_t>(i)];
        if (i < rowsInUse_) {
            const PromptRow& p = request.rows[static_cast<std::size_t>(i)];
            r.caption = p.caption;
            r.tooltip = p.tooltip;
            r.text = p.text;
            r.captionVisible = true;
            r.textVisible = p.textVisible;
            r.textEnabled = p.textEnabled;
        } else {
            // A row out of use forgets its caption, so that Set and Restore
            // Defaults never act on the row of an earlier prompt.
            r.caption.clear();
            r.tooltip.clear();
            r.text.clear();
            r.captionVisible = false;
            r.textVisible = false;
            r.textEnabled = true;
        }
        // The caret is placed at the end of each text, with nothing selected.
        r.selStart = static_cast<int>(r.text.size());
        r.selLength = 0;
    }

    // When the request has no picture source and does not ask to clear, the picture shown before
    // stays.
    if (request.noPicture)
        picture = ShownPicture{};
    else if (request.pictureSource != PictureSource::None)
        picture = ShownPicture{request.pictureSource, request.picture};
    // A note from the request stops focusRow from replacing it until deactivate. Without a note,
    // both the note and keepDialogNote are left as they were.
    if (request.note) {
        keepDialogNote = true;
        note = *request.note;
    }
    cancelEnabled = !request.cancelDisabled;
    dialogPicture = request.dialogPicture;
    nortonStepUp = request.nortonStepUp;
    nortonUpDefault = request.nortonUpDefault;
    nortonDownDefault = request.nortonDownDefault;
    nortonUpElement = request.nortonUpElement;
    nortonDownElement = request.nortonDownElement;
    selectedCoupling = request.selectedCoupling;
    returnLoss = request.returnLoss;
    // Two copies are kept because focusRow may clear returnLossPrompt, while returnLoss must still
    // reach Restore Defaults.
    returnLossPrompt = request.returnLoss;
    restoreTexts_ = request.restoreTexts;
    // This runs after restoreTexts_ is stored, so the request's own defaults take precedence.
    if (request.restoreFirst) restoreClick();
}

void DataEntryForm::selectAll(int row, int length) {
    EntryRow& r = rows[static_cast<std::size_t>(row)];
    const int n = static_cast<int>(r.text.size());
    r.selStart = 0;
    // A negative length selects the whole text; otherwise the length is clipped, so 16 on the text
    // "12345" selects 5.
    r.selLength = length < 0 ? n : std::min(n, length);
}

void DataEntryForm::activate() {
    inputRefused = false;
    inputCancelled = false;
    for (int i = 0; i < kPromptRows; ++i) selectAll(i);
    keypad.reset();
    // focusedRow was set to -1 by deactivate, so this reaches focusRow and shows row 0's note.
    if (rows[0].textVisible) giveFocus(0);
}

void DataEntryForm::deactivate() {
    keepDialogNote = false;
    showSelectT = false;
    // Clearing focusedRow makes the next activate hand the focus to row 0 again.
    focusedRow = -1;
}

bool DataEntryForm::enter(MessageBoxSeam& box) {
    inputRefused = false;
    std::vector<PromptRow> inUse;
    // Collection stops at the first row whose caption is hidden; rows after it are not checked.
    for (const EntryRow& r : rows) {
        if (!r.captionVisible) break;
        const std::size_t i = inUse.size();
        inUse.push_back(PromptRow{r.caption, r.tooltip, r.text, r.textVisible, r.textEnabled,
                                  i < words_.size() ? words_[i] : std::string()});
    }
    const EnterCheck check = checkEnter(inUse, offered_);
    // Normalized texts are written back before any refusal is shown, and textChanged runs for each
    // row that changed, so the Astop/Order rule applies to "1,5" becoming "1.5" as well.
    for (std::size_t i = 0; i < inUse.size(); ++i) {
        if (rows[i].text == inUse[i].text) continue;
        rows[i].text = inUse[i].text;
        textChanged(static_cast<int>(i));
    }
    if (check.refusal) {
        box.show("WARNING", *check.refusal, Buttons::Ok, BoxIcon::Warning);
        inputRefused = true;
        // The next keypad key moves the focus to this row.
        refusedRow = check.refusedRow;
        return false;
    }
    return true;
}

void DataEntryForm::textChanged(int row) {
    // Row 0 is never handled, so an Astop/Order pair takes effect only when its rows are 1 or
    // higher. An emptied row clears nothing.
    if (row < 1 || row >= kPromptRows) return;
    const EntryRow& r = rows[static_cast<std::size_t>(row)];
    if (r.text.empty()) return;
    if (r.caption == "Astop =" && row + 1 < kPromptRows &&
        rows[static_cast<std::size_t>(row + 1)].caption == "Order =")
        rows[static_cast<std::size_t>(row + 1)].text.clear();
    if (r.caption == "Order =" && rows[static_cast<std::size_t>(row - 1)].caption == "Astop =")
        rows[static_cast<std::size_t>(row - 1)].text.clear();
}

bool DataEntryForm::keypadClick(int key) {
    // Keys that are not keypad keys, and Cancel while Cancel is disabled, leave the dialog as it
    // is.
    if (!isKeypadKey(key)) return true;
    if (key == kkCancel) {
        if (!cancelEnabled) return true;
        inputCancelled = true;
        inputRefused = false;
        return false;
    }
    inputCancelled = false;
    if (key == kkTab) {
        tabdataindex();
    } else {
        EntryRow& r = rows[static_cast<std::size_t>(currentRow)];
        const std::string before = r.text;
        const bool focus = keypad.press(key, r, nanoUnits());
        // textChanged runs only when the key actually changed the text.
        if (r.text != before) textChanged(currentRow);
        if (focus) giveFocus(currentRow);
    }
    // Any key other than Cancel hands a pending refusal's focus to the refused row, and then
    // clears the refusal.
    if (inputRefused) {
        giveFocus(refusedRow);
        inputRefused = false;
    }
    return true;
}

void DataEntryForm::tabdataindex() {
    EntryRow& r = rows[static_cast<std::size_t>(currentRow)];
    const std::string before = r.text;
    // A pending keypad operation on the current row is completed before the focus moves.
    keypad.complete(r, nanoUnits());
    if (r.text != before) textChanged(currentRow);
    int next = currentRow;
    // The search wraps around and tries at most kPromptRows rows. It may return to the current
    // row. If no row is visible and enabled, the current row stays. For example, from row 2 with
    // row 3 hidden, the focus moves to row 4.
    for (int k = 0; k < kPromptRows; ++k) {
        next = (next + 1) % kPromptRows;
        const EntryRow& n = rows[static_cast<std::size_t>(next)];
        if (n.textVisible && n.textEnabled) {
            currentRow = next;
            giveFocus(next);
            selectAll(next, 16);
            return;
        }
    }
}

void DataEntryForm::giveFocus(int row) {
    if (focusedRow != row) focusRow(row);
}

void DataEntryForm::showFieldNote(const FieldNote& n) {
    // An absent note or picture keeps the one already shown.
    if (n.note) note = *n.note;
    if (n.pickerPicture) picture = ShownPicture{PictureSource::SeriesPicker, n.pickerPicture};
}

void DataEntryForm::focusRow(int row) {
    if (row < 0 || row >= kPromptRows || focusedRow == row) return;
    focusedRow = row;
    // Focusing a row also makes it the row the keypad writes into.
    currentRow = row;
    if (keepDialogNote) return;
    const std::string& caption = rows[static_cast<std::size_t>(row)].caption;
    showFieldNote(focusNote(caption, row, currentDesignCode(), returnLossPrompt));
    // Once a row whose caption focusClearsReturnLoss accepts has taken the focus, later notes are
    // asked for without the return-loss wording.
    if (focusClearsReturnLoss(caption)) returnLossPrompt = false;
}

void DataEntryForm::captionClick(int row) {
    if (row < 0 || row >= kPromptRows) return;
    // A caption click replaces the note even when keepDialogNote is set.
    showFieldNote(captionNote(rows[static_cast<std::size_t>(row)].caption, currentDesignCode()));
}

void DataEntryForm::pictureClick() {
    // Auto Transformer: the picture of a picker button steps through the
    // alternative configurations of the tank (the dipole type code is kept
    // in dialogPicture).  Stock pictures (the Norton prompt's among them)
    // take no step.
    if (picture.source == PictureSource::SeriesPicker || picture.source == PictureSource::ShuntPicker) {
        struct Step {
            int from, to;
            // In shown, 1 shows the row's text box, 0 hides it and -1 leaves it untouched.
            int shown[3];  // text boxes of rows 0..2: 1 shown, 0 hidden, -1 untouched
            int focus;
            const char* note;
        };
        static const char* const kLarger =
            "This configuration allows a larger inductor and smaller capacitor. Enter a new value of "
            "inductance larger than the default.";
        // Each from appears once, so one click takes one step. The chains are 11↔14 and
        // 35→41→36→55→56→65→66→41. Codes below 30 use the series picker, the others the shunt
        // picker.
        static const Step steps[] = {
            {11, 14, {1, 1, -1}, 0,
             "This configuration allows a larger inductor and smaller capacitor and avoids leakage "
             "inductance. Enter a new value of L > the default and new C < the default."},
            {14, 11, {1, 0, -1}, 0, kLarger},
            {35, 41, {0, 1, 0}, 1, kLarger},
            {41, 36, {0, 1, 1}, 2,
             "This configuration allows a larger inductor, smaller capacitor and avoids leakage "
             "inductance. Enter new values of L greater than the default and C smaller than the "
             "default."},
            {36, 55, {1, 0, 0}, 0,
             "This configuration causes a step-up of impedance for all following dipoles. Enter a new "
             "design impedance greater than the default."},
            {55, 56, {1, 0, 0}, 0,
             "This configuration causes a step-down of impedance for all following dipoles. Enter a "
             "new design impedance less than the default."},
            {56, 65, {1, 0, 1}, 0,
             "This configuration causes a step-up of impedance for all following dipoles and avoids "
             "leakage inductance. Enter a new design impedance greater than the default and a new "
             "capacitance less than the default."},
            {65, 66, {1, 0, 1}, 0,
             "This configuration causes a step-down of impedance for all following dipoles and avoids "
             "leakage inductance. Enter a new design impedance less than the default and a new "
             "capacitance less than the default."},
            {66, 41, {0, 1, 0}, 1, kLarger},
        };
        for (const Step& s : steps) {
            if (s.from != dialogPicture) continue;
            dialogPicture = s.to;
            picture = ShownPicture{s.to < 30 ? PictureSource::SeriesPicker : PictureSource::ShuntPicker,
                                   s.to};
            for (int i = 0; i < 3; ++i)
                if (s.shown[i] >= 0) rows[static_cast<std::size_t>(i)].textVisible = s.shown[i] == 1;
            // Resetting the focus of a hidden box lets giveFocus call focusRow again for a row
            // that needs it.
            if (focusedRow >= 0 && !rows[static_cast<std::size_t>(focusedRow)].textVisible)
                focusedRow = -1;  // a hidden text box loses the focus
            currentRow = s.focus;
            giveFocus(s.focus);
            // The step's note is set after giveFocus, so it overrides the note focusRow may have
            // shown.
            note = s.note;
            break;
        }
    }

    // Crystal-ladder coupling: the picture steps through the four kinds.
    if (rows[0].captionVisible && rows[0].caption == "Coupling") {
        const std::string code = currentDesignCode();
        const bool crystalLadder = parseDesignTag(code).kind == DesignKind::CrystalLadder;
        auto terminations = [this](bool shown) {
            for (int i = 1; i <= 2; ++i) {
                rows[static_cast<std::size_t>(i)].captionVisible = shown;
                rows[static_cast<std::size_t>(i)].textVisible = shown;
            }
            if (!shown && (focusedRow == 1 || focusedRow == 2)) focusedRow = -1;
        };
        // An unknown kind steps to the first, "UC".
        const auto& kinds = couplingKinds();
        std::size_t next = 0;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (selectedCoupling == kinds[i].kind) next = (i + 1) % kinds.size();
        const CouplingKindRow& to = kinds[next];
        selectedCoupling = to.kind;
        picture = ShownPicture{PictureSource::Stock, to.picture};
        note = to.note;
        // The termination rows belong to the tuned kinds.  Stepping on to
        // "UC" hides them only for the Butterworth and Chebyshev ladders.
        if (to.tuned) {
            if (crystalLadder) terminations(true);
        } else if (next == 0) {
            if (code == "BCL" || code == "CCL") terminations(false);
        } else if (crystalLadder) {
            terminations(false);
        }
    }
}

// The plot rows are written into the remembered defaults held by the caller.
void DataEntryForm::setClick() { setAsDefaults(rows, remembered_); }

void DataEntryForm::restoreClick() {
    if (restoreTexts_.empty()) {
        restoreDefaults(rows, model_, returnLoss);
        return;
    }
    // The request's own defaults fill only as many rows as they give; textChanged does not run.
    for (std::size_t i = 0; i < restoreTexts_.size() && i < rows.size(); ++i) {
        EntryRow& r = rows[i];
        r.text = restoreTexts_[i];
        r.selStart = static_cast<int>(r.text.size());
        r.selLength = 0;
    }
}

void DataEntryForm::selectTClick() {
    // Odd codes from 35 to 45 are step-up pictures, and even codes from 36 to 46 are their
    // step-down partners. For example, 41 becomes 42 and 42 becomes 41.
    const bool up = dialogPicture >= 35 && dialogPicture <= 45 && dialogPicture % 2 == 1;
    const bool down = dialogPicture >= 36 && dialogPicture <= 46 && dialogPicture % 2 == 0;
    if (!up && !down) return;
    // Step-up shown: change to the step-down picture of the pair, and back.
    dialogPicture += up ? 1 : -1;
    picture = ShownPicture{PictureSource::Stock, dialogPicture};
    // nortonStepUp tells the new direction: false after leaving a step-up picture.
    nortonStepUp = !up;
    const std::string& element = up ? nortonDownElement : nortonUpElement;
    note = "1 > N =< default value\nDefault values eliminates " + element;
    // Row 0 receives the default of the new direction, fully selected and focused.
    rows[0].text = decimalText(up ? nortonDownDefault : nortonUpDefault);
    selectAll(0);
    giveFocus(0);
}

PromptResult DataEntryForm::result() const {
    PromptResult r;
    r.cancelled = inputCancelled;
    // Only the rows of the last request are read back, even when more rows are shown.
    for (int i = 0; i < rowsInUse_; ++i) r.texts.push_back(rows[static_cast<std::size_t>(i)].text);
    r.dialogPicture = dialogPicture;
    r.nortonStepUp = nortonStepUp;
    r.selectedCoupling = selectedCoupling;
    return r;
}

}  // namespace filter
