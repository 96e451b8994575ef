/*
 * Holds the compile-time table of dipole rows and the parsers that read its text columns and its
 * picture formulas. The same constexpr token parsers serve twice: the static_assert runs them over
 * every row as the table compiles, and editorRowsOf and partLinesOf run them again at run time to
 * turn a row's text into fixed-size arrays. dipoleInfo is the only way into the table; it sends
 * any code outside the range to the empty row 0. parseNetwork turns a picture formula into a
 * NetworkNode tree with a small recursive-descent parser over sums, parallels, parentheses and
 * element names.
 */
#include "model/dipolecatalog.h"

namespace filter {

namespace {

// --- parsing the text columns (also at compile time, to check the table) ---

constexpr bool isSpace(char c) { return c == ' '; }

// Calls f(token) for every blank-separated token of `text`.
template <class F>
constexpr void forEachToken(std::string_view text, F&& f) {
    // Skips blanks, then scans to the next blank, so "L Qu C" gives "L", "Qu" and "C". Only the
    // space character separates tokens; a tab would stay inside a token and then fail to match any
    // name.
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        std::size_t j = i;
        while (j < text.size() && !isSpace(text[j])) ++j;
        // When leading or trailing blanks leave nothing after the skip, j equals i and f is not
        // called, so an empty or all-blank text calls f zero times and parses to a count of 0.
        if (j > i) f(text.substr(i, j - i));
        i = j;
    }
}

// valid turns false on an unknown token or on more tokens than the fixed array holds; the rows
// read so far are kept either way.
struct ParsedRows {
    EditorRows rows;
    bool valid = true;
};

// A trailing "-" or "~" is stripped before the name is matched, so "Ca-" gives row Ca with no
// tooltip. "Kb" and "K0" both give row K and differ only in kText. An unknown token clears valid
// but is still stored as a field of the default row R.
constexpr ParsedRows parseEditorRows(std::string_view text) {
    ParsedRows out;
    forEachToken(text, [&](std::string_view token) {
        EditorField f;
        // Only one suffix is stripped, and "-" is checked before "~". A token that is only "-"
        // becomes empty, matches no name and clears valid.
        if (!token.empty() && token.back() == '-') {
            f.tooltip = RowTooltip::None;
            token.remove_suffix(1);
        } else if (!token.empty() && token.back() == '~') {
            f.tooltip = RowTooltip::LowerCase;
            token.remove_suffix(1);
        }
        if (token == "R") f.row = EditorRow::R;
        else if (token == "L") f.row = EditorRow::L;
        else if (token == "Qu") f.row = EditorRow::Qu;
        else if (token == "C") f.row = EditorRow::C;
        else if (token == "Ca") f.row = EditorRow::Ca;
        else if (token == "La") f.row = EditorRow::La;
        else if (token == "Qa") f.row = EditorRow::Qa;
        else if (token == "Ka") f.row = EditorRow::Ka;
        else if (token == "K") f.row = EditorRow::K;
        else if (token == "Kb") { f.row = EditorRow::K; f.kText = KText::FormB; }
        else if (token == "K0") { f.row = EditorRow::K; f.kText = KText::Empty; }
        else out.valid = false;
        // The array holds 9 fields, so a tenth token clears valid and is dropped instead of being
        // written past the end; the longest rows in the table, such as "R L C La Qa Ca K", use 7.
        if (out.rows.count == out.rows.rows.size()) {
            out.valid = false;
            return;
        }
        out.rows.rows[out.rows.count++] = f;
    });
    return out;
}

struct ParsedLines {
    PartLines lines;
    bool valid = true;
};

// Same shape as parseEditorRows, over a 6-entry array: "X" becomes the crystal line, and an
// unknown token clears valid but is still appended as R. A text such as "C L Ca La R" gives five
// lines in the order written.
constexpr ParsedLines parsePartLines(std::string_view text) {
    ParsedLines out;
    forEachToken(text, [&](std::string_view token) {
        PartLine l = PartLine::R;
        if (token == "R") l = PartLine::R;
        else if (token == "C") l = PartLine::C;
        else if (token == "Ca") l = PartLine::Ca;
        else if (token == "L") l = PartLine::L;
        else if (token == "La") l = PartLine::La;
        else if (token == "X") l = PartLine::Crystal;
        else out.valid = false;
        if (out.lines.count == out.lines.lines.size()) {
            out.valid = false;
            return;
        }
        out.lines.lines[out.lines.count++] = l;
    });
    return out;
}

// --- shorthands of the table ---

constexpr DipoleArm S = DipoleArm::Series, H = DipoleArm::Shunt;

namespace f = field;
// Unions of field:: bits for the fields column; LQCCaLaQa, for example, is every field of the
// two-resonator networks except R, K and Crystal.
constexpr unsigned LQ = f::L | f::Q;
constexpr unsigned LQC = f::L | f::Q | f::C;
constexpr unsigned LQCCa = LQC | f::Ca;
constexpr unsigned LQCLaQa = LQC | f::La | f::Qa;
constexpr unsigned LQCCaLaQa = LQCCa | f::La | f::Qa;

namespace e = edit;
constexpr unsigned Tf = e::Transform;
// The edit set given to the series short and the shunt open, the two rows whose placeholder column
// is true.
constexpr unsigned Placeholder = e::Group | e::Swap | e::Equalize;

constexpr unsigned wL = winding::L, wLLa = winding::L | winding::La;

constexpr AfterRows Tap = AfterRows::TapRule;
constexpr AfterRows Xcopy = AfterRows::CrystalCopy;

constexpr PickerButton Shown = PickerButton::Shown, Hidden = PickerButton::Hidden;

// The picture helpers fill DipolePicture in its declared member order: kind, ratio, formula,
// output, mirrored.
constexpr DipolePicture net(std::string_view formula, Ratio ratio = Ratio::None) {
    return {PictureKind::Network, ratio, formula, {}, false};
}
constexpr DipolePicture caption(std::string_view text) {
    return {PictureKind::Caption, Ratio::None, text, {}, false};
}
constexpr DipolePicture only(PictureKind kind, Ratio ratio = Ratio::None) {
    return {kind, ratio, {}, {}, false};
}
// The input side goes into formula and the output side into output, as the CoupledCoils picture
// reads them.
constexpr DipolePicture coupled(std::string_view input, std::string_view output) {
    return {PictureKind::CoupledCoils, Ratio::None, input, output, false};
}
// Rows 57 and 58 differ in this picture only by mirrored: false for the input tap, true for the
// output tap.
constexpr DipolePicture capTap(bool mirrored) {
    return {PictureKind::CapacitiveTap, Ratio::None, {}, {}, mirrored};
}
constexpr Ratio Up = Ratio::StepUp, Down = Ratio::StepDown;

using T = Tuning;
using P = TwoPort;

// A code that names no network: only the button its picker may hold.
constexpr DipoleInfo noType(int code, DipoleArm picker, PickerButton button, DipolePicture picture = {}) {
    // The name stays empty, so isDipoleType is false for these codes and isNoType is true, because
    // arm is set to the picker that holds the button.
    DipoleInfo d;
    d.code = code;
    d.arm = picker;
    d.button = button;
    d.picture = picture;
    return d;
}

// Columns: code, name, arm, twin, fields, value-editor rows, after the rows,
// edit operations, next code of Transform Dipole, picture, picker button,
// parts-list lines, coupling line, windable coils, tuning, two-port,
// placeholder.
constexpr std::array<DipoleInfo, kMaxDipoleType + 1> kTable{{
    {},
    {1, "dtSeriesR", S, 31, f::R, "R", {}, 0, 0, net("R"), Shown, "R", false, 0, T::None, P::None, false},
    {2, "dtSeriesL", S, 32, LQ, "L Qu", {}, e::Split | e::Norton, 0, net("L"), Shown, "L", false, wL, T::None, P::None, false},
    {3, "dtSeriesC", S, 33, f::C, "C", {}, e::Split | e::SplitCapacitor | e::Norton, 0, net("C"), Shown, "C", false, 0, T::None, P::None, false},
    {4, "dtSeriesLC", S, 34, LQC, "L Qu C", {}, e::Ungroup, 0, net("L + C"), Shown, "C L", false, wL, T::LC, P::None, false},
    {5, "dtSeriesTank", S, 35, LQC, "L Qu C", {}, e::AutoTransformer | e::Norton, 0, net("L // C"), Shown, "C L", false, wL, T::LC, P::None, false},
    {6, "dtSeriesShort", S, 0, 0, "", {}, Placeholder, 0, only(PictureKind::Short), Shown, "", false, 0, T::None, P::None, true},
    {7, "dtSeriesCrystal", S, 37, f::Crystal, "", AfterRows::CrystalOnly, 0, 0, net("X"), Shown, "X", false, 0, T::None, P::None, false},
    // The series open shares its network with the shunt open; its picker
    // button is the series picker's DONE.
    {8, "dtSeriesOpen", S, 38, 0, "", {}, 0, 0, caption("DONE"), Shown, "", false, 0, T::None, P::None, true},
    {9, "dtSeriesLCParCa", S, 39, LQCCa, "L Qu C Ca", {}, Tf, 10, net("(L + C) // Ca"), Shown, "C Ca L", false, wL, T::LCandLCa, P::None, false},
    {10, "dtSeriesTankSerCa", S, 40, LQCCa, "L Qu C Ca", {}, Tf, 9, net("(L // C) + Ca"), Shown, "C Ca L", false, wL, T::LCandLCa, P::None, false},
    {11, "dtSeriesTappedTank", S, 41, LQC | f::K, "L Qu C K", Tap, 0, 0, only(PictureKind::TappedTank), Shown, "C L", false, wL, T::None, P::None, false},
    {12, "dtSeriesTankSerLaParCa", S, 42, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf, 13, net("((L // C) + La) // Ca"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    {13, "dtSeriesLCParTankA", S, 43, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf, 18, net("(L + C) // La // Ca"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    {14, "dtSeriesTappedTankTwoC", S, 36, LQCCa | f::K, "L Qu C Ca K", Tap, 0, 0, only(PictureKind::TappedTankTwoC), Shown, "C Ca L", false, wL, T::None, P::None, false},
    {15, "dtSeriesCrystalParC", S, 45, f::C | f::Crystal, "C", Xcopy, 0, 0, net("X // C"), Shown, "C X", false, 0, T::None, P::None, false},
    {16, "dtSeriesCrystalSerC", S, 46, f::C | f::Crystal, "C", Xcopy, 0, 0, net("X + C"), Shown, "C X", false, 0, T::None, P::None, false},
    {17, "dtSeriesLCParLaCa", S, 47, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf, 19, net("(L + C) // (La + Ca)"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    {18, "dtSeriesTankSerTankA", S, 48, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf | e::Ungroup, 24, net("(L // C) + (La // Ca)"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    {19, "dtSeriesTankSerLaCa", S, 49, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf | e::Ungroup, 22, net("(L // C) + La + Ca"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    {20, "dtSeriesLCParLa", S, 50, LQCLaQa, "L Qu C La Qa", {}, Tf, 21, net("(L + C) // La"), Shown, "C L La", false, wLLa, T::LCandLaC, P::None, false},
    {21, "dtSeriesTankSerLa", S, 51, LQCLaQa, "L Qu C La Qa", {}, Tf | e::Ungroup, 20, net("(L // C) + La"), Shown, "C L La", false, wLLa, T::LCandLaC, P::None, false},
    {22, "dtSeriesLCParLaSerCa", S, 52, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf | e::Ungroup, 23, net("((L + C) // La) + Ca"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    {23, "dtSeriesLCParCaSerLa", S, 53, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf | e::Ungroup, 17, net("((L + C) // Ca) + La"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    {24, "dtSeriesTankSerCaParLa", S, 54, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf, 12, net("((L // C) + Ca) // La"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    noType(25, S, Hidden),
    noType(26, S, Shown, caption("ABORT")),  // the series picker's CANCEL
    {27, "dtSeriesCrystalParCSerCa", S, 0, f::C | f::Ca | f::Crystal, "C Ca~", Xcopy, 0, 0, net("(X // C) + Ca"), Shown, "C Ca X", false, 0, T::None, P::None, false},
    {28, "dtSeriesLCParR", S, 0, f::R | LQC, "L Qu C R", {}, 0, 0, net("(L + C) // R"), Shown, "C L R", false, 0, T::LC, P::None, false},
    {29, "dtSeriesLCParLaCaParR", S, 0, f::R | LQCCaLaQa, "L Qu C La Qa Ca- R-", {}, 0, 0, net("(L + C) // (La + Ca) // R"), Shown, "C L Ca La R", false, 0, T::LCandLaCa, P::None, false},
    noType(30, H, Shown, caption("ABORT")),  // the shunt picker's CANCEL
    {31, "dtShuntR", H, 1, f::R, "R", {}, 0, 0, net("R"), Shown, "R", false, 0, T::None, P::None, false},
    {32, "dtShuntL", H, 2, LQ, "L Qu", {}, e::Split | e::AutoTransformer | e::Norton, 0, net("L"), Shown, "L", false, wL, T::None, P::None, false},
    {33, "dtShuntC", H, 3, f::C, "C", {}, e::Split | e::Norton, 0, net("C"), Shown, "C", false, 0, T::None, P::None, false},
    {34, "dtShuntLC", H, 4, LQC, "L Qu C", {}, e::Norton, 0, net("L + C"), Shown, "C L", false, wL, T::LC, P::None, false},
    {35, "dtShuntTank", H, 5, LQC, "L Qu C", {}, e::Rematch | e::Ungroup | e::AutoTransformer, 0, net("L // C"), Shown, "C L", false, wL, T::LC, P::None, false},
    {36, "dtShuntTappedTankTwoC", H, 14, LQCCa | f::K, "L Qu C Ca K", Tap, 0, 0, only(PictureKind::TappedTankTwoC), Shown, "C Ca L", false, wL, T::None, P::None, false},
    {37, "dtShuntCrystal", H, 7, f::Crystal, "", AfterRows::CrystalOnly, 0, 0, net("X"), Shown, "X", false, 0, T::None, P::None, false},
    {38, "dtShuntOpen", H, 8, 0, "", {}, Placeholder, 0, only(PictureKind::Open), Shown, "", false, 0, T::None, P::None, true},
    {39, "dtShuntLCParCa", H, 9, LQCCa, "L Qu C Ca", {}, Tf | e::Ungroup, 40, net("(L + C) // Ca"), Shown, "C Ca L", false, wL, T::LCandLCa, P::None, false},
    {40, "dtShuntTankSerCa", H, 10, LQCCa, "L Qu C Ca", {}, Tf, 39, net("(L // C) + Ca"), Shown, "C Ca L", false, wL, T::LCandLCa, P::None, false},
    {41, "dtShuntTappedTank", H, 11, LQC | f::K, "L Qu C K", Tap, 0, 0, only(PictureKind::TappedTank), Shown, "C L", false, wL, T::None, P::None, false},
    {42, "dtShuntTankSerLaParCa", H, 12, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf | e::Ungroup, 43, net("((L // C) + La) // Ca"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    {43, "dtShuntLCParTankA", H, 13, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf | e::Ungroup, 48, net("(L + C) // La // Ca"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    // The tapped crystal has no picker button and no command makes it; a
    // design file can hold it.  Its editor rows are the values its network
    // reads.
    {44, "dtShuntTappedCrystal", H, 0, f::R | f::L | f::C | f::Ca | f::K | f::La | f::Qa, "R L C La Qa Ca K", AfterRows::TapRuleCrystalCopy, 0, 0, caption("K:X"), PickerButton::None, "", false, wL, T::None, P::None, false},
    {45, "dtShuntCrystalParC", H, 15, f::C | f::Crystal, "C", Xcopy, 0, 0, net("X // C"), Shown, "C X", false, 0, T::None, P::None, false},
    {46, "dtShuntCrystalSerC", H, 16, f::C | f::Crystal, "C", Xcopy, 0, 0, net("X + C"), Shown, "C X", false, 0, T::None, P::None, false},
    {47, "dtShuntLCParLaCa", H, 17, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf | e::Ungroup, 49, net("(L + C) // (La + Ca)"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    {48, "dtShuntTankSerTankA", H, 18, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf, 54, net("(L // C) + (La // Ca)"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    {49, "dtShuntTankSerLaCa", H, 19, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf, 52, net("(L // C) + La + Ca"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    {50, "dtShuntLCParLa", H, 20, LQCLaQa, "L Qu C La Qa", {}, Tf | e::Ungroup, 51, net("(L + C) // La"), Shown, "C L La", false, wLLa, T::LCandLaC, P::None, false},
    {51, "dtShuntTankSerLa", H, 21, LQCLaQa, "L Qu C La Qa", {}, Tf, 50, net("(L // C) + La"), Shown, "C L La", false, wLLa, T::LCandLaC, P::None, false},
    {52, "dtShuntLCParLaSerCa", H, 22, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf, 53, net("((L + C) // La) + Ca"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    {53, "dtShuntLCParCaSerLa", H, 23, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf, 47, net("((L + C) // Ca) + La"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    {54, "dtShuntTankSerCaParLa", H, 24, LQCCaLaQa, "L Qu C La Qa Ca-", {}, Tf, 42, net("((L // C) + Ca) // La"), Shown, "C L Ca La", false, wLLa, T::LCandLaCa, P::None, false},
    {55, "dtShuntStepUpTank", H, 0, LQC | f::K, "L Qu C K", Tap, 0, 0, net("L // C", Up), Shown, "C L", false, wL, T::None, P::StepUp, false},
    {56, "dtShuntStepDownTank", H, 0, LQC | f::K, "L Qu C K", Tap, 0, 0, net("L // C", Down), Shown, "C L", false, wL, T::None, P::StepDown, false},
    {57, "dtShuntCapTapInput", H, 0, LQCCa, "L Qu C Ca", {}, 0, 0, capTap(false), Shown, "C Ca L", false, wL, T::LWithCInSeriesCa, P::CapacitiveTap, false},
    {58, "dtShuntCapTapOutput", H, 0, LQCCa, "L Qu C Ca", {}, 0, 0, capTap(true), Shown, "C Ca L", false, wL, T::LWithCInSeriesCa, P::CapacitiveTap, false},
    {59, "dtShuntStepUp", H, 0, f::K, "K0", Tap, 0, 0, only(PictureKind::None, Up), Hidden, "", false, 0, T::None, P::StepUp, false},
    // The step-down transformer alone has no editor rows, and the inductor
    // list offers an L for it, as the ladder it came from kept one.
    {60, "dtShuntStepDown", H, 0, f::K, "", {}, 0, 0, only(PictureKind::None, Down), Hidden, "", false, wL, T::None, P::StepDown, false},
    {61, "dtShuntStepUpL", H, 0, LQ | f::K, "L Qu Kb", Tap, 0, 0, net("L", Up), Shown, "L", false, wL, T::None, P::StepUp, false},
    {62, "dtShuntStepDownL", H, 0, LQ | f::K, "L Qu Kb", Tap, 0, 0, net("L", Down), Shown, "L", false, wL, T::None, P::StepDown, false},
    noType(63, H, PickerButton::None),
    noType(64, H, PickerButton::None),
    {65, "dtShuntStepUpTankTwoC", H, 0, LQCCa | f::K, "L Qu C Ca K", Tap, 0, 0, only(PictureKind::TappedTankTwoC, Up), Shown, "C Ca L", false, wL, T::None, P::StepUp, false},
    {66, "dtShuntStepDownTankTwoC", H, 0, LQCCa | f::K, "L Qu C Ca K", Tap, 0, 0, only(PictureKind::TappedTankTwoC, Down), Shown, "C Ca L", false, wL, T::None, P::StepDown, false},
    {67, "dtShuntTankSerR", H, 0, f::R | LQC, "L Qu C R", {}, 0, 0, net("(L // C) + R"), Shown, "C L R", false, 0, T::LC, P::None, false},
    {68, "dtShuntTankSerTankASerR", H, 0, f::R | LQCCaLaQa, "L Qu C La Qa Ca- R-", {}, 0, 0, net("(L // C) + (La // Ca) + R"), Shown, "C L Ca La R", false, 0, T::LCandLaCa, P::None, false},
    {69, "dtShuntCoupledTankTank", H, 0, LQCCaLaQa | f::K, "L Qu C La Qa Ca- Ka", {}, 0, 0, coupled("L // C", "La // Ca"), Shown, "C L Ca La", true, wLLa, T::None, P::CoupledCoils, false},
    {70, "dtShuntCoupledTankLaCa", H, 0, LQCCaLaQa | f::K, "L Qu C La Qa Ca- Ka", {}, 0, 0, coupled("L // C", "La + Ca"), Shown, "C L Ca La", true, wLLa, T::None, P::CoupledCoils, false},
    // Its button lies below the picker's client area.
    {71, "dtShuntCoupledTankLa", H, 0, LQCLaQa | f::K, "L Qu C La Qa Ka", {}, 0, 0, coupled("L // C", "La"), Shown, "C L La", true, wLLa, T::None, P::CoupledCoils, false},
    {72, "dtShuntCoupledLaCaTank", H, 0, LQCCaLaQa | f::K, "L Qu C La Qa Ca- Ka", {}, 0, 0, coupled("Ca + La", "L // C"), Shown, "C L Ca La", false, 0, T::None, P::CoupledCoils, false},
    {73, "dtShuntCoupledLaTank", H, 0, LQCLaQa | f::K, "L Qu C La Qa Ka", {}, 0, 0, coupled("La", "L // C"), Shown, "C L La", false, 0, T::None, P::CoupledCoils, false},
}};

// The table checked as it is compiled: every row at its own code, twins in
// pairs of the other arm, every text column readable.
constexpr bool tableIsWellFormed() {
    // Runs only inside the static_assert below, so each check here is a condition the table must
    // meet to compile.
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        const DipoleInfo& d = kTable[i];
        // Each row sits at the index equal to its code, which lets dipoleInfo index kTable by code
        // with no search.
        if (d.code != static_cast<int>(i)) return false;
        // Every editorRows and partsList text must parse with no unknown token and no overflow.
        if (!parseEditorRows(d.editorRows).valid || !parsePartLines(d.partsList).valid)
            return false;
        // Twins must point at each other, stand in opposite arms and both have names: row 2 names
        // twin 32, and row 32 must name twin 2 and be a shunt row.
        if (d.twin != 0) {
            const DipoleInfo& t = kTable[static_cast<std::size_t>(d.twin)];
            if (t.twin != d.code || t.arm == d.arm || t.name.empty() || d.name.empty())
                return false;
        }
        // Transform Dipole stays within one arm: series 9 goes to 10 and shunt 39 to 40, never
        // across the ladder.
        if (d.transformTo != 0 && kTable[static_cast<std::size_t>(d.transformTo)].arm != d.arm)
            return false;
    }
    return true;
}
// Because every row must pass here before the program builds, editorRowsOf and partLinesOf can
// drop the valid flag when they parse the same texts at run time.
static_assert(tableIsWellFormed(), "the dipole catalog has a malformed row");

// --- the picture formulas ---

class FormulaParser {
public:
    // The parser reads the grammar sum = product {"+" product}, product = atom {"//" atom}, atom =
    // "(" sum ")" or an element name, so "//" binds tighter than "+". s_ is a view, and every
    // element in the resulting tree is a view into that same text.
    explicit FormulaParser(std::string_view text) : s_(text) {}

    // A formula parses only when the whole text, trailing blanks included, is used: "L C" fails
    // because parsing stops after "L" with "C" still unread.
    std::optional<NetworkNode> parse() {
        std::optional<NetworkNode> n = sum();
        skip();
        if (!n || i_ != s_.size()) return std::nullopt;
        return n;
    }

private:
    void skip() {
        while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    }
    // substr clamps at the end of the text, so a token longer than what remains just fails to
    // compare and leaves i_ after the skipped blanks.
    bool take(std::string_view token) {
        skip();
        if (s_.substr(i_, token.size()) != token) return false;
        i_ += token.size();
        return true;
    }
    // Parts joined by one connection, flattened into one node.
    template <class Next>
    std::optional<NetworkNode> chain(std::string_view op, NetworkNode::Kind kind, Next next) {
        std::optional<NetworkNode> first = (this->*next)();
        if (!first) return std::nullopt;
        NetworkNode node;
        node.kind = kind;
        node.parts.push_back(std::move(*first));
        while (take(op)) {
            std::optional<NetworkNode> more = (this->*next)();
            if (!more) return std::nullopt;
            node.parts.push_back(std::move(*more));
        }
        // A single operand is returned as it is, so "L" yields an Element node instead of a Series
        // node wrapping a Parallel node wrapping L.
        if (node.parts.size() == 1) return std::move(node.parts.front());
        return node;
    }
    std::optional<NetworkNode> sum() { return chain("+", NetworkNode::Kind::Series, &FormulaParser::product); }
    std::optional<NetworkNode> product() {
        return chain("//", NetworkNode::Kind::Parallel, &FormulaParser::atom);
    }
    std::optional<NetworkNode> atom() {
        skip();
        if (take("(")) {
            std::optional<NetworkNode> inner = sum();
            if (!inner || !take(")")) return std::nullopt;
            return inner;
        }
        // The two-letter names come first, because testing "L" first would match the start of "La"
        // and leave "a" unread, making the whole parse fail. A name is matched as a prefix with no
        // check of what follows it.
        for (std::string_view name : {"La", "Ca", "L", "C", "R", "X"}) {
            if (s_.substr(i_, name.size()) == name) {
                i_ += name.size();
                NetworkNode n;
                n.element = name;
                return n;
            }
        }
        return std::nullopt;
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

// Negative codes and codes above kMaxDipoleType get row 0, whose empty name makes every isXxxType
// question false.
const DipoleInfo& dipoleInfo(int code) {
    if (code < 0 || code > kMaxDipoleType) return kTable[0];
    return kTable[static_cast<std::size_t>(code)];
}

// A code outside the table reads row 0, whose empty text parses to zero rows.
EditorRows editorRowsOf(int code) { return parseEditorRows(dipoleInfo(code).editorRows).rows; }

PartLines partLinesOf(int code) { return parsePartLines(dipoleInfo(code).partsList).lines; }

// The tree's element views point into formula, so formula must outlive the tree; the table's
// formulas are string literals and always do.
std::optional<NetworkNode> parseNetwork(std::string_view formula) {
    return FormulaParser(formula).parse();
}

}  // namespace filter
