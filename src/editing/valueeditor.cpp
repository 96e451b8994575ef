#include "editing/valueeditor.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "model/crystalvalues.h"
#include "model/valuetext.h"
#include "model/workspace.h"

namespace filter {

namespace {

using F = ValueField;

struct FormRow {
    std::vector<int> codes;
    ValueForm form;
};

ValueForm rowsOnly(std::vector<ValueField> rows) {
    ValueForm f;
    f.rows = std::move(rows);
    return f;
}
ValueForm tapped(std::vector<ValueField> rows, bool withoutLeadingZero = true) {
    ValueForm f = rowsOnly(std::move(rows));
    f.tapRule = true;
    f.kWithoutLeadingZero = withoutLeadingZero;
    return f;
}
ValueForm crystal(std::vector<ValueField> rows) {
    ValueForm f = rowsOnly(std::move(rows));
    f.crystal = true;
    return f;
}

const std::vector<FormRow>& formTable() {
    static const std::vector<FormRow> table = [] {
        ValueForm stepUp = tapped({F::K});
        stepUp.kOpensEmpty = true;
        ValueForm crystalTwoC = crystal({F::C, F::Ca});
        crystalTwoC.lowerCaseCaTooltip = true;
        ValueForm tappedCrystal = tapped({F::R, F::L, F::C, F::La, F::Qa, F::Ca, F::K});
        return std::vector<FormRow>{
            {{1, 31}, rowsOnly({F::R})},
            {{2, 32}, rowsOnly({F::L, F::Q})},
            {{3, 33}, rowsOnly({F::C})},
            {{4, 5, 34, 35}, rowsOnly({F::L, F::Q, F::C})},
            {{9, 10, 39, 40, 57, 58}, rowsOnly({F::L, F::Q, F::C, F::Ca})},
            {{11, 41, 55, 56}, tapped({F::L, F::Q, F::C, F::K})},
            {{14, 36, 65, 66}, tapped({F::L, F::Q, F::C, F::Ca, F::K})},
            {{61, 62}, tapped({F::L, F::Q, F::K}, false)},
            {{59}, stepUp},
            {{12, 13, 17, 18, 19, 22, 23, 24, 42, 43, 47, 48, 49, 52, 53, 54},
             rowsOnly({F::L, F::Q, F::C, F::La, F::Qa, F::Ca})},
            {{20, 21, 50, 51}, rowsOnly({F::L, F::Q, F::C, F::La, F::Qa})},
            {{28, 67}, rowsOnly({F::L, F::Q, F::C, F::R})},
            {{29, 68}, rowsOnly({F::L, F::Q, F::C, F::La, F::Qa, F::Ca, F::R})},
            {{69, 70, 72}, rowsOnly({F::L, F::Q, F::C, F::La, F::Qa, F::Ca, F::Ka})},
            {{71, 73}, rowsOnly({F::L, F::Q, F::C, F::La, F::Qa, F::Ka})},
            {{15, 16, 45, 46}, crystal({F::C})},
            {{27}, crystalTwoC},
            {{7, 37}, crystal({})},
            // The tapped crystal has no picker button; a design file can hold
            // it, and its rows are the values its network reads.
            {{44}, tappedCrystal},
        };
    }();
    return table;
}

// The record's field of a row, writable for a writable record.
template <class Record>
auto fieldOf(Record& d, ValueField f) -> decltype((d.dipoleR)) {
    switch (f) {
    case F::R: return d.dipoleR;
    case F::L: return d.dipoleL;
    case F::Q: return d.dipoleQ;
    case F::C: return d.dipoleC;
    case F::Ca: return d.dipoleCa;
    case F::La: return d.dipoleLa;
    case F::Qa: return d.dipoleQa;
    case F::K:
    case F::Ka: return d.dipoleK;
    }
    return d.dipoleR;
}

// Rows whose value must be a positive number (a Q reads "Lossless" as 0,
// a coupling coefficient may be 0).
bool mustBePositive(ValueField f) { return f != F::Q && f != F::Qa && f != F::Ka; }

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

const ValueForm& valueFormOf(int typeCode) {
    static const ValueForm noValues;
    for (const FormRow& r : formTable())
        for (int c : r.codes)
            if (c == typeCode) return r.form;
    return noValues;
}

PromptRow valueRow(const ValueForm& form, ValueField field, const DipoleRecord& d, bool nanoUnits) {
    PromptRow row;
    const double v = fieldOf(d, field);
    const std::string value = v > 0 ? formatValue(v, nanoUnits) : std::string();
    switch (field) {
    case F::R: row = {"R =", "Resistance", value}; break;
    case F::L: row = {"L =", "Inductance", value}; break;
    case F::Q: row = {"Qu=", "Inductor Q", v > 0 ? value : "Lossless"}; break;
    case F::C: row = {"C =", "Capacitance", value}; break;
    case F::Ca: row = {"Ca=", form.lowerCaseCaTooltip ? "capacitance" : "Capacitance", value}; break;
    case F::La: row = {"La=", "Inductance", value}; break;
    case F::Qa: row = {"Qa=", "Inductor Q", v > 0 ? value : "Lossless"}; break;
    case F::K: {
        const bool shown = v > 0 && !form.kOpensEmpty;
        const std::string text =
            !shown ? std::string() : form.kWithoutLeadingZero ? signedNumberText(v) : decimalText(v);
        row = {"K =", "Transformer tap ratio", text};
        break;
    }
    case F::Ka: row = {"Ka=", "Coupling coefficient", v > 0 ? decimalText(v) : std::string()}; break;
    }
    return row;
}

bool enterDipoleValues(EditContext& ctx, int position, int typeCode, bool appending,
                       const std::optional<std::string>& note) {
    CircuitModel& m = ctx.model;
    DipoleRecord& d = m.dipole(0, position);
    if (appending) writeEntryDefaults(d);
    const ValueForm& form = valueFormOf(typeCode);

    if (form.rows.empty()) {
        if (form.crystal) {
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
    for (ValueField f : form.rows) request.rows.push_back(valueRow(form, f, d, m.options.nanoUnits));

    std::vector<double> values;
    for (;;) {
        const PromptResult answer = ctx.prompt.show(request);
        if (answer.cancelled) return false;
        values.clear();
        std::string refusal;
        for (std::size_t i = 0; i < form.rows.size(); ++i) {
            const std::string text = i < answer.texts.size() ? answer.texts[i] : std::string();
            request.rows[i].text = text;
            const double v = parseValue(text);
            values.push_back(v);
            if (refusal.empty() && (!std::isfinite(v) || (mustBePositive(form.rows[i]) && v <= 0)))
                refusal = "Enter a value greater than 0 for " + valueName(request.rows[i].caption) + ".";
        }
        if (refusal.empty()) break;
        warn(ctx, refusal);
    }

    clearDipole(m, position);
    for (std::size_t i = 0; i < form.rows.size(); ++i) fieldOf(d, form.rows[i]) = values[i];
    if (form.tapRule && d.dipoleK >= 1) d.dipoleK = 1 / d.dipoleK;
    if (form.crystal) {
        const bool completed = crystalDialog(ctx);
        copyCrystal(m, d);
        if (!completed) return false;
    }
    m.designSaved = false;
    return true;
}

}  // namespace filter
