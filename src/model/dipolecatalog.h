// The dipole catalog: one row for every type code 1..73, holding what the
// program knows about each two-terminal network apart from its impedance
// formula: its name, the arm it stands in and its twin in the other arm, the
// element fields it uses, the rows of the value editor, the editing
// operations that apply to it, the pieces its picture is drawn from, its
// picker button, its parts-list lines, the coils that can be wound, the
// resonances the tuning data lists, and how a ladder sweep walks it.
//
// Code that needs to know something about a type code asks this table
// instead of testing number ranges; a new network or a new use of one adds a
// row or a column here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/dipoletype.h"

namespace filter {

// The arm of the ladder a code stands in: odd positions hold series codes,
// even positions shunt codes.  The codes that name no network (25, 26, 30,
// 63, 64) stand in none.
enum class DipoleArm : std::uint8_t { None, Series, Shunt };

// Element fields of the DipoleRecord a network reads (a bit set).
namespace field {
inline constexpr unsigned R = 1u << 0;
inline constexpr unsigned L = 1u << 1;
inline constexpr unsigned Q = 1u << 2;
inline constexpr unsigned C = 1u << 3;
inline constexpr unsigned Ca = 1u << 4;
inline constexpr unsigned La = 1u << 5;
inline constexpr unsigned Qa = 1u << 6;
inline constexpr unsigned K = 1u << 7;
// dipoleLs, dipoleCs, dipoleCp, dipoleRs (and dipoleQx, which is shown only)
inline constexpr unsigned Crystal = 1u << 8;
}  // namespace field

// The commands of the EDIT pop-up menu that can apply to a code (a bit set).
// Some also depend on the neighbours or the position (the menu rules decide
// that); the bit says that the code qualifies at all.
namespace edit {
inline constexpr unsigned Transform = 1u << 0;       // the next configuration of its family
inline constexpr unsigned Rematch = 1u << 1;         // the tank across the source or the load
inline constexpr unsigned Ungroup = 1u << 2;
inline constexpr unsigned Group = 1u << 3;           // the placeholder between the pair
inline constexpr unsigned Split = 1u << 4;
inline constexpr unsigned SplitCapacitor = 1u << 5;  // a series C between two shunt tanks
inline constexpr unsigned Swap = 1u << 6;            // the placeholder between the pair
inline constexpr unsigned AutoTransformer = 1u << 7;
inline constexpr unsigned Norton = 1u << 8;          // with its twin beside it
inline constexpr unsigned Equalize = 1u << 9;        // a placeholder next to the load
}  // namespace edit

// Coils of a network that the inductor window can wind (a bit set).
namespace winding {
inline constexpr unsigned L = 1u << 0;
inline constexpr unsigned La = 1u << 1;
}  // namespace winding

// How a ladder sweep walks a code: as a plain two-terminal arm, or as a
// two-port that also acts on the impedance walked so far.
enum class TwoPort : std::uint8_t { None, StepUp, StepDown, CapacitiveTap, CoupledCoils };

// The resonances inside the dipole that the tuning data lists.
enum class Tuning : std::uint8_t {
    None,
    LC,             // L with C
    LCandLCa,       // L with C, L with Ca
    LCandLaCa,      // L with C, La with Ca
    LCandLaC,       // L with C, La with C
    LWithCInSeriesCa,  // L with C and Ca in series (the capacitive taps)
};

// The picture of a code.  `kind` says which pieces are drawn; `ratio` puts
// an ideal transformer in front (1:K step-up or K:1 step-down).  The
// formulas are written as the networks are in the type table: L, C, La, Ca,
// R and X (the crystal) joined by " + " (series) and " // " (parallel), with
// parentheses; // binds tighter than +.
enum class PictureKind : std::uint8_t {
    None,            // no picture of its own (or only the transformer of `ratio`)
    Network,         // `formula`
    Short,           // a plain wire
    Open,            // the two terminals and nothing between them
    Caption,         // a button face with the text in `formula`
    TappedTank,      // L // C across a tap of L (ratio K)
    TappedTankTwoC,  // C across the tap, Ca across the whole coil L
    CapacitiveTap,   // shunt Ca, series C, shunt L; `mirrored` the other way round
    CoupledCoils,    // coils L and La coupled by K: `formula` the input side, `output` the output side
};
enum class Ratio : std::uint8_t { None, StepUp, StepDown };

struct DipolePicture {
    PictureKind kind = PictureKind::None;
    Ratio ratio = Ratio::None;
    std::string_view formula;
    std::string_view output;
    bool mirrored = false;
};

// The picker button of a code, in the series picker for codes below 30 and
// in the shunt picker above.
enum class PickerButton : std::uint8_t { None, Shown, Hidden };

// What the value editor does after its rows.
enum class AfterRows : std::uint8_t {
    Nothing,
    TapRule,            // a K of 1 or more is stored as 1/K
    CrystalCopy,        // the crystal dialog, then the crystal set into the dipole
    CrystalOnly,        // no rows: only the crystal dialog and the copy
    TapRuleCrystalCopy,
};

struct DipoleInfo {
    int code = 0;
    std::string_view name;   // "dtSeriesTank"; empty for the codes that name no network
    // The arm a network stands in; for the codes that name no network the
    // picker that holds a button of that number (series below 30).
    DipoleArm arm = DipoleArm::None;
    int twin = 0;            // the same network in the other arm; 0 none
    unsigned fields = 0;     // field::
    // The rows of the value editor, in order: R, L, Qu, C, Ca, La, Qa, Ka
    // and K, whose text is shown in form A (" .4"), B ("0.4") or opened
    // empty (K0); a trailing "-" marks a row without a tooltip and "~" the
    // lower-case tooltip "capacitance".
    std::string_view editorRows;
    AfterRows after = AfterRows::Nothing;
    unsigned edits = 0;      // edit::
    int transformTo = 0;     // Transform Dipole: the next code of its family
    DipolePicture picture;
    PickerButton button = PickerButton::None;
    // The element lines of the parts list, in order (R, L, C, Ca, La, X for
    // the crystal lines); a placeholder is not listed at all.
    std::string_view partsList;
    bool couplingLine = false;  // the parts list prints "coupling = " K
    unsigned windable = 0;      // winding::
    Tuning tuning = Tuning::None;
    TwoPort twoPort = TwoPort::None;
    // Short and open circuits that keep the ladder's alternation and read
    // no values.
    bool placeholder = false;
};

// The row of a code; a code outside 1..73 gets the empty row of code 0.
const DipoleInfo& dipoleInfo(int code);

// --- the rows of the value editor, parsed ---
enum class EditorRow : std::uint8_t { R, L, Qu, C, Ca, La, Qa, K, Ka };
enum class KText : std::uint8_t { FormA, FormB, Empty };
enum class RowTooltip : std::uint8_t { Usual, None, LowerCase };
struct EditorField {
    EditorRow row = EditorRow::R;
    KText kText = KText::FormA;
    RowTooltip tooltip = RowTooltip::Usual;
};
struct EditorRows {
    std::array<EditorField, 9> rows{};
    std::size_t count = 0;
    const EditorField* begin() const { return rows.data(); }
    const EditorField* end() const { return rows.data() + count; }
};
EditorRows editorRowsOf(int code);

// --- the parts-list lines, parsed ---
enum class PartLine : std::uint8_t { R, C, Ca, L, La, Crystal };
struct PartLines {
    std::array<PartLine, 6> lines{};
    std::size_t count = 0;
    const PartLine* begin() const { return lines.data(); }
    const PartLine* end() const { return lines.data() + count; }
};
PartLines partLinesOf(int code);

// --- questions asked often ---
// A code 1..73 that names a network.
inline bool isDipoleType(int code) { return !dipoleInfo(code).name.empty(); }
// The codes 25, 26, 30, 63 and 64, which name no network.
inline bool isNoType(int code) {
    return dipoleInfo(code).arm != DipoleArm::None && !isDipoleType(code);
}
inline bool isSeriesType(int code) {
    return isDipoleType(code) && dipoleInfo(code).arm == DipoleArm::Series;
}
inline bool isShuntType(int code) {
    return isDipoleType(code) && dipoleInfo(code).arm == DipoleArm::Shunt;
}
// The shunt form of a series code, or 0 when it has none.
inline int shuntTwin(int series) { return isSeriesType(series) ? dipoleInfo(series).twin : 0; }
// The series form of a shunt code, or 0 when it has none.
inline int seriesTwin(int shunt) { return isShuntType(shunt) ? dipoleInfo(shunt).twin : 0; }
// The series code of a network whatever arm it sits in: the code itself for
// a series code, its twin for a shunt code that has one, else 0.
inline int networkOf(int code) { return isSeriesType(code) ? code : seriesTwin(code); }
inline bool uses(int code, unsigned fields) { return (dipoleInfo(code).fields & fields) == fields; }
inline bool allows(int code, unsigned editOperation) {
    return (dipoleInfo(code).edits & editOperation) != 0;
}
inline bool isTwoPort(int code) { return dipoleInfo(code).twoPort != TwoPort::None; }
// The placeholder that stands between two dipoles of an arm: the shunt open
// between two series dipoles, the series short between two shunt dipoles.
inline int placeholderBetween(DipoleArm arm) {
    return arm == DipoleArm::Series ? dtShuntOpen : arm == DipoleArm::Shunt ? dtSeriesShort : 0;
}

// A picture formula as a tree: an element, or parts in series or parallel.
struct NetworkNode {
    enum class Kind : std::uint8_t { Element, Series, Parallel };
    Kind kind = Kind::Element;
    std::string_view element;  // "L", "C", "La", "Ca", "R" or "X"
    std::vector<NetworkNode> parts;
};
// The tree of a formula; nothing when it does not parse.  Chains of one
// connection are flattened: "(L + C) // La // Ca" is one parallel node of
// three parts.
std::optional<NetworkNode> parseNetwork(std::string_view formula);

}  // namespace filter
