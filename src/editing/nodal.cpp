/*
 * Carries out the nodal capacitor transform and the direct editing of one dipole's values. getM
 * asks for a coupling coefficient, nodalValues computes the five normalized junction values and
 * the scale factor, and nodaltransform checks the position and the design data, denormalizes the
 * values into the ladder and impedance-scales everything right of the junction. editDipoleValues
 * prompts for every field of a dipole that is positive and writes back each entry that parses to a
 * finite number.
 */
#include "editing/nodal.h"

#include <cmath>

#include "model/valuetext.h"

namespace filter {

// Prompts again until the user cancels or enters a value below 1; a value of 1 or more, or a NaN,
// fails the test and re-prompts. Zero and negative values are returned, and the caller rejects
// them.
std::optional<double> getM(EditContext& ctx) {
    showHelp(ctx, {"Nodal Capacitor Transform",
                   "Stray capacitance between the two tuned circuits can have disasterous effects.",
                   "This transform inserts a capacitor at that junction.",
                   "By including the stray capacitance as part of that capacitor the effects are eliminated."});
    PromptRequest request;
    request.pictureSource = PictureSource::Stock;
    request.picture = 8;
    request.note = "Enter a coefficient of coupling less than 1";
    request.rows = {{"coefficient =", "Coefficient of coupling", "0.5"}};
    for (;;) {
        const PromptResult r = ctx.prompt.show(request);
        if (r.cancelled) return std::nullopt;
        const std::string text = r.texts.empty() ? std::string() : r.texts[0];
        const double k = parseValue(text);
        if (k < 1) return k;
        // Keeps the rejected entry in the field so the repeated prompt shows it.
        request.rows[0].text = text;
    }
}

// Nodal capacitor transform of two inductively tuned circuits coupled by
// series inductors: the junction capacitor and the four neighbours for a
// coupling coefficient K, D = 1 - a (1 - K) / K^2 with a = L2 / L3.
NodalResult nodalValues(double l1, double l2, double l3, double l4, double k) {
    // Worked values: with L2 = L3 (a = 1) and K = 0.8, D = 1 - 0.2 / 0.64 = 0.6875 and r = K^2 D^2
    // = 0.3025. The inputs are inductances normalized to r0 / w0.
    const double a = l2 / l3;
    const double d = 1 - a * (1 - k) / (k * k);
    NodalResult n{};
    n.c[0] = 1 / l1 - (1 - d) / (d * l3);
    n.l[0] = l1 / (1 - (l1 / l2) * (1 - d) / d);
    n.c[1] = 1 / (d * l3);
    n.l[1] = d * l2;
    n.c[2] = (1 - d) / (d * d * l3) - (1 - k) / (k * d * d * l2);
    // The middle position becomes a plain shunt capacitor, so it gets no inductance.
    n.l[2] = 0;
    n.c[3] = 1 / (k * d * d * l2);
    n.l[3] = k * d * d * l3;
    n.c[4] = (1 - k) / (k * k * d * d * l2) + 1 / (d * d * l4);
    n.l[4] = k * k * d * d * l3 / (1 + (l3 / l4) * k * k / (1 - k));
    // r is the impedance factor for everything to the right of the five positions.
    n.r = k * k * d * d;
    return n;
}

void nodaltransform(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    const int p = m.currentDipole;
    const int n = m.count(0);
    if (p < 1 || p > n || m.dipole(0, p).dipoleTypeCode != dtShuntOpen) return;
    const std::optional<double> k = getM(ctx);
    if (!k) return;
    if (!(*k > 0)) {
        warn(ctx, "The coefficient of coupling must be greater than 0.");
        return;
    }
    // Needs p - 2 to be at least 2 and p + 2 to be at most n - 2; with n = 10, only p from 4 to 6
    // passes.
    if (p - 2 < 2 || p + 2 > n - 2) {
        warn(ctx, "The nodal transform needs two dipoles on each side of the junction, besides the source and the load.");
        return;
    }
    const double r0 = m.spec[0].designImpedance.toDouble(), w0 = m.spec[0].designFrequency.toDouble();
    if (!(r0 > 0) || !(w0 > 0) || !std::isfinite(r0) || !std::isfinite(w0)) {
        warn(ctx, "The nodal transform needs the design impedance and the design frequency.");
        return;
    }
    // Dividing by lUnit turns each inductance into its reactance at w0 over r0; results in these
    // units are multiplied back below.
    const double lUnit = r0 / w0, cUnit = 1 / (w0 * r0);
    const auto l = [&](int q) { return m.dipole(0, q).dipoleL / lUnit; };
    const NodalResult t = nodalValues(l(p - 2), l(p - 1), l(p + 1), l(p + 2), *k);
    // Every C and r must be positive and finite, and every L except the middle one, before
    // anything is written, so a rejected coefficient leaves the model untouched.
    bool sound = t.r > 0 && std::isfinite(t.r);
    for (int i = 0; i < 5; ++i) {
        sound = sound && t.c[i] > 0 && std::isfinite(t.c[i]);
        if (i != 2) sound = sound && t.l[i] > 0 && std::isfinite(t.l[i]);
    }
    if (!sound) {
        warn(ctx, "This coefficient of coupling gives a zero or negative element here; try another.");
        return;
    }
    // Denormalized at once: only the five positions change, and the ladder
    // right of them is impedance-scaled by r.
    for (int i = 0; i < 5; ++i) {
        DipoleRecord& d = m.dipole(0, p - 2 + i);
        d.dipoleC = t.c[i] * cUnit;
        if (i != 2) d.dipoleL = t.l[i] * lUnit;
    }
    // The open placeholder at the junction becomes the nodal capacitor.
    m.dipole(0, p).dipoleTypeCode = dtShuntC;
    // R, L and La are multiplied and C and Ca divided by r, which scales the impedance of
    // positions p + 3 to the load by r.
    for (int q = p + 3; q <= n; ++q) {
        DipoleRecord& d = m.dipole(0, q);
        d.dipoleR *= t.r;
        d.dipoleL *= t.r;
        d.dipoleLa *= t.r;
        d.dipoleC /= t.r;
        d.dipoleCa /= t.r;
    }
    ctx.ui.drawSchematic(0);
}

void editDipoleValues(EditContext& ctx, int position) {
    CircuitModel& m = ctx.model;
    const int slot = m.currentFilter;
    if (slot < 0 || slot >= kSlotCount || position < 1 || position > m.count(slot)) return;
    DipoleRecord& d = m.dipole(slot, position);
    struct Field {
        const char* caption;
        double DipoleRecord::*value;
    };
    static const Field fields[] = {{"R =", &DipoleRecord::dipoleR},   {"C =", &DipoleRecord::dipoleC},
                                   {"L =", &DipoleRecord::dipoleL},   {"Qu =", &DipoleRecord::dipoleQ},
                                   {"Ca =", &DipoleRecord::dipoleCa}, {"La =", &DipoleRecord::dipoleLa},
                                   {"Qa =", &DipoleRecord::dipoleQa}};
    PromptRequest request;
    const int code = d.dipoleTypeCode;
    // Codes below 30 take their picture from the series picker and the rest from the shunt picker.
    request.pictureSource = code < 30 ? PictureSource::SeriesPicker : PictureSource::ShuntPicker;
    request.picture = code;
    std::vector<const Field*> shown;
    for (const Field& f : fields) {
        // Only positive fields get a row, so a zero or negative field cannot be set here; shown
        // records the order so each answer maps back to its field.
        if (!(d.*f.value > 0)) continue;
        request.rows.push_back({f.caption, "", formatValue(d.*f.value, m.options.nanoUnits)});
        shown.push_back(&f);
    }
    const PromptResult r = ctx.prompt.show(request);
    if (r.cancelled) return;
    for (std::size_t i = 0; i < shown.size() && i < r.texts.size(); ++i) {
        const double v = parseValue(r.texts[i]);
        // An entry that does not parse to a finite number leaves that field unchanged.
        if (std::isfinite(v)) d.*shown[i]->value = v;
    }
    ctx.ui.drawSchematic(slot);
}

}  // namespace filter
