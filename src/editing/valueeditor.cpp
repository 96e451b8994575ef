#include "editing/valueeditor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "model/crystalvalues.h"
#include "model/dipolecatalog.h"
#include "model/valuetext.h"
#include "model/workspace.h"
#include "schematics/designlimits.h"

namespace filter {

namespace {

// The record's field of an editor row, writable for a writable record.
// Q and Qa are the unloaded Q of L and La ("Lossless" is 0); K is a tap or
// turns ratio and Ka the coupling coefficient of two coupled coils, both
// held in dipoleK.
template <class Record>
auto fieldOf(Record& d, EditorRow r) -> decltype((d.dipoleR)) {
    switch (r) {
    case EditorRow::R: return d.dipoleR;
    case EditorRow::L: return d.dipoleL;
    case EditorRow::Qu: return d.dipoleQ;
    case EditorRow::C: return d.dipoleC;
    case EditorRow::Ca: return d.dipoleCa;
    case EditorRow::La: return d.dipoleLa;
    case EditorRow::Qa: return d.dipoleQa;
    case EditorRow::K:
    case EditorRow::Ka: return d.dipoleK;
    }
    return d.dipoleR;
}

bool tapRule(AfterRows a) { return a == AfterRows::TapRule || a == AfterRows::TapRuleCrystalCopy; }
bool crystalCopy(AfterRows a) {
    return a == AfterRows::CrystalCopy || a == AfterRows::CrystalOnly || a == AfterRows::TapRuleCrystalCopy;
}

// The rows of a part's value (R, L, C, Ca, La).  A value below 0 (a
// design's formulas may give one; the parts list shows it in red) is shown
// as it stands and kept when its text is taken back unchanged, so that the
// other values of the dipole can be edited alone.
bool partValueRow(EditorRow r) {
    return r == EditorRow::R || r == EditorRow::L || r == EditorRow::C || r == EditorRow::Ca ||
           r == EditorRow::La;
}
bool shownAsItStands(const EditorField& f, const DipoleRecord& d) {
    return partValueRow(f.row) && fieldOf(d, f.row) < 0;
}

// One row as the editor shows it for a record.  The rows without a tooltip
// of their own get the usual one of their kind.
PromptRow valueRow(const EditorField& f, const DipoleRecord& d, bool nanoUnits) {
    PromptRow row;
    const double v = fieldOf(d, f.row);
    const std::string value = v > 0 || shownAsItStands(f, d) ? formatValue(v, nanoUnits) : std::string();
    switch (f.row) {
    case EditorRow::R: row = {"R =", "Resistance", value}; break;
    case EditorRow::L: row = {"L =", "Inductance", value}; break;
    case EditorRow::Qu: row = {"Qu=", "Inductor Q", v > 0 ? value : "Lossless", true, true, "Lossless"}; break;
    case EditorRow::C: row = {"C =", "Capacitance", value}; break;
    case EditorRow::Ca:
        row = {"Ca=", f.tooltip == RowTooltip::LowerCase ? "capacitance" : "Capacitance", value};
        break;
    case EditorRow::La: row = {"La=", "Inductance", value}; break;
    case EditorRow::Qa: row = {"Qa=", "Inductor Q", v > 0 ? value : "Lossless", true, true, "Lossless"}; break;
    case EditorRow::K: {
        // Form A " .4", form B "0.4", or opened empty.
        const bool shown = v > 0 && f.kText != KText::Empty;
        const std::string text =
            !shown ? std::string() : f.kText == KText::FormA ? signedNumberText(v) : decimalText(v);
        row = {"K =", "Transformer tap ratio", text};
        break;
    }
    case EditorRow::Ka: row = {"Ka=", "Coupling coefficient", v > 0 ? decimalText(v) : std::string()}; break;
    }
    return row;
}

// Rows whose value must be a positive number (a Q reads "Lossless" as 0,
// a coupling coefficient may be 0).
bool mustBePositive(EditorRow r) { return r != EditorRow::Qu && r != EditorRow::Qa && r != EditorRow::Ka; }

// The entry's starting values for a newly appended position; its Q values
// stay.
void writeEntryDefaults(DipoleRecord& d) {
    d.dipoleR = 50;
    d.dipoleL = 1e-4;
    d.dipoleC = 1e-10;
    d.dipoleLa = 1e-4;
    d.dipoleCa = 1e-10;
    d.dipoleK = 0.4;
}

// The crystal set into the dipole's crystal fields.
void copyCrystal(const CircuitModel& m, DipoleRecord& d) {
    const CrystalValues c = crystalSet(m);
    d.dipoleLs = c.ls;
    d.dipoleCs = c.cs;
    d.dipoleCp = c.cp;
    d.dipoleRs = c.rs;
    d.dipoleQx = c.q;
}

// The name of a row's value: its caption without the sign ("Ca=" gives "Ca").
std::string valueName(const std::string& caption) {
    std::string name = caption;
    while (!name.empty() && (name.back() == '=' || name.back() == ' ')) name.pop_back();
    return name;
}

// Runs the crystal parameter dialog; false when one of its prompts was aborted.
bool crystalDialog(EditContext& ctx) { return ctx.crystal ? !ctx.crystal->show() : true; }

}  // namespace

bool enterDipoleValues(EditContext& ctx, int position, int typeCode, bool appending,
                       const std::optional<std::string>& note) {
    CircuitModel& m = ctx.model;
    DipoleRecord& d = m.dipole(0, position);
    if (appending) writeEntryDefaults(d);
    const EditorRows rows = editorRowsOf(typeCode);
    const AfterRows after = dipoleInfo(typeCode).after;

    if (rows.count == 0) {
        if (crystalCopy(after)) {
            // Only the crystal dialog: the other values stay.
            if (!crystalDialog(ctx)) return false;
            copyCrystal(m, d);
        }
        m.designSaved = false;
        return true;
    }

    PromptRequest request;
    request.pictureSource = typeCode < 30 ? PictureSource::SeriesPicker : PictureSource::ShuntPicker;
    request.picture = typeCode;
    request.dialogPicture = 0;  // a click on the picture changes nothing
    request.note = note;
    // The values below 0 offered as they stand, by row.
    std::vector<std::optional<double>> asItStands;
    for (const EditorField& f : rows) {
        request.rows.push_back(valueRow(f, d, m.options.nanoUnits));
        asItStands.push_back(shownAsItStands(f, d) ? std::optional(fieldOf(d, f.row)) : std::nullopt);
    }
    const std::vector<PromptRow> offered = request.rows;

    std::vector<double> values;
    for (;;) {
        const PromptResult answer = ctx.prompt.show(request);
        if (answer.cancelled) return false;
        values.clear();
        std::string refusal;
        for (std::size_t i = 0; i < rows.count; ++i) {
            const std::string text = i < answer.texts.size() ? answer.texts[i] : std::string();
            request.rows[i].text = text;
            const bool untouched = asItStands[i] && text == offered[i].text;
            const double v = untouched ? *asItStands[i] : parseValue(text);
            values.push_back(v);
            if (refusal.empty() &&
                (!std::isfinite(v) || (mustBePositive(rows.rows[i].row) && v <= 0 && !untouched)))
                refusal = "Enter a value greater than 0 for " + valueName(request.rows[i].caption) + ".";
        }
        if (refusal.empty()) {
            // The values as the dipole would hold them, against the ranges.
            DipoleRecord entered;
            entered.dipoleTypeCode = static_cast<int16_t>(typeCode);
            for (std::size_t i = 0; i < rows.count; ++i) fieldOf(entered, rows.rows[i].row) = values[i];
            if (tapRule(after) && entered.dipoleK >= 1) entered.dipoleK = 1 / entered.dipoleK;
            if (const auto fault = editedDipoleOutsideLimits(entered, position, m.options.nanoUnits))
                refusal = *fault;
        }
        if (refusal.empty()) break;
        warn(ctx, refusal);
    }

    clearDipole(m, position);
    for (std::size_t i = 0; i < rows.count; ++i) fieldOf(d, rows.rows[i].row) = values[i];
    if (tapRule(after) && d.dipoleK >= 1) d.dipoleK = 1 / d.dipoleK;
    if (crystalCopy(after)) {
        const bool completed = crystalDialog(ctx);
        copyCrystal(m, d);
        if (!completed) return false;
    }
    m.designSaved = false;
    return true;
}

}  // namespace filter
