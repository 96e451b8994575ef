/*
 * Reworks every value of the design in the current slot at once: rounding to a percentage step,
 * one unloaded Q for all coils, scaling by impedance and frequency ratios, and snapping to
 * geometric standard-value series. The commands ask through the prompt seam (gettolerance, getQu,
 * gettransform) or take the choices they are given. tolerance_Click, qu_Click and
 * standardizeValues then hand a per-slot lambda to reworkValues, which checks the slot and sends
 * slot 0 through runEdit and other slots through runSlotChange. The per-slot work walks positions
 * 1 to count(slot), so the source and load records are reworked too. tzfm_Click does its own
 * routing because it must first find the base values for the ratios.
 */
#include "editing/valuerework.h"

#include <cmath>

#include "lcdesign/specprompts.h"
#include "model/valuelimits.h"
#include "model/valuetext.h"

namespace filter {

namespace {

// Runs a rework of the design being worked on.  Slot 0 is the design the
// undo stack keeps: when the rework changed a value there, the design as
// it was is saved as one undo state.  The design counts as changed and is
// redrawn either way, unless the check of the reworked values refused them
// (with a "WARNING"): then it stays as it was.
void reworkValues(EditContext& ctx, const std::function<void(int slot)>& rework) {
    CircuitModel& m = ctx.model;
    const int slot = m.currentFilter;
    // Nothing is reworked, saved or redrawn while the current slot is out of range or
    // lastFilterIndex is below 0.
    if (slot < 0 || slot >= kSlotCount || m.lastFilterIndex < 0) return;
    if (slot == 0) {
        // A copy of slot 0 taken before the rework; the lambda reports to runEdit whether slot 0
        // now differs from it, so a rework that moved no value reports no change.
        const auto before = m.dipoles[0];
        bool changed = false;
        const bool saved = runEdit(ctx, [&] {
            rework(0);
            return changed = m.dipoles[0] != before;
        });
        if (changed && !saved) return;  // refused
        // Also reached when the rework changed nothing: the design is still marked unsaved and is
        // redrawn below.
        m.designSaved = false;
        if (saved) return;  // runEdit has redrawn it
    } else {
        // Slots other than 0 go through runSlotChange with a lambda that always reports a change;
        // when it returns false the command ends without marking the design unsaved or redrawing
        // it.
        if (!runSlotChange(ctx, slot, [&] {
                rework(slot);
                return true;
            }))
            return;
        m.designSaved = false;
    }
    ctx.ui.drawSchematic(slot);
}

// Every position of a slot in use.
template <typename F>
void forEachPosition(CircuitModel& m, int slot, F f) {
    // Positions run from 1 to count(slot) inclusive, so a slot with a count of 0 is never visited.
    for (int p = 1; p <= m.count(slot); ++p) f(m.dipole(slot, p));
}

// NaN and infinities fail isfinite, so they count as not positive.
bool finitePositive(double x) { return std::isfinite(x) && x > 0; }

}  // namespace

// --- part tolerances ---

void Tpercent(double& x, double percent) {
    // A negative or non-finite value would never be scaled to 1 or more.
    if (!finitePositive(x) || !finitePositive(percent)) return;
    // The number of steps per unit: 5 % gives n = 20, a step of 0.05.
    const double n = 100 / percent;
    int k = 0;
    double v = x;
    // Scaling only climbs, so a value of 1 or more is rounded at its own magnitude: R = 51.3 at 5
    // % gives floor(0.5 + 1026) / 20 = 51.3, unchanged. Because x is finite and positive, the loop
    // ends.
    while (v < 1) {
        v *= 10;
        ++k;
    }
    // Worked example: 4.73e-6 at 5 % is raised six decades to 4.73; n·v = 94.6, floor(95.1) = 95
    // and 95 / 20 = 4.75, which gives 4.75e-6.
    x = (std::floor(0.5 + n * v) / n) / std::pow(10.0, k);
}

bool gettolerance(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    PromptRequest request;
    // Each run of the command opens these rows at 5, 5, 20 and 5 %, not at the tolerances the
    // model holds.
    request.rows = {{"R% =", "Resistance tolerance", "5"},
                    {"L% =", "Inductance tolerance", "5"},
                    {"Q% =", "Inductor Q tolerance", "20"},
                    {"C% =", "Capacitance tolerance", "5"}};
    request.note = "Enter component tolerances";
    for (;;) {
        const PromptResult r = ctx.prompt.show(request);
        if (r.cancelled) return false;
        std::array<double, 4> t{};
        bool inRange = true;
        for (std::size_t i = 0; i < t.size(); ++i) {
            t[i] = parseValue(i < r.texts.size() ? r.texts[i] : std::string());
            // The negated test also refuses a NaN entry, because every comparison with NaN is
            // false.
            if (!(t[i] >= 0 && t[i] <= 100)) inRange = false;
        }
        // The four tolerances are stored only together, so one bad entry keeps all of the model's
        // tolerances as they were.
        if (inRange) {
            m.partTolR = t[0];
            m.partTolL = t[1];
            m.partTolQ = t[2];
            m.partTolC = t[3];
            return true;
        }
        warn(ctx, "A tolerance must lie between 0 and 100 %.");
        // The typed texts go back into the rows so the next prompt shows what was entered; rows
        // beyond the returned texts keep their earlier text.
        for (std::size_t i = 0; i < request.rows.size() && i < r.texts.size(); ++i)
            request.rows[i].text = r.texts[i];
    }
}

void tolerance_Click(EditContext& ctx) {
    showHelp(ctx, {"Sets a component tolerance for inductors and capacitors.",
                   "The component values will be set to the nearest specified % of their ideal value.",
                   "They are NOT set to the RETMA decade for that tolerance, but more like in the real world,",
                   "are set to within some value better than or equal to that tolerance."});
    if (ctx.model.currentFilter < 0) return;
    if (!gettolerance(ctx)) return;
    CircuitModel& m = ctx.model;
    // gettolerance has already stored the tolerances, so they stay set even when the check refuses
    // the reworked values.
    reworkValues(ctx, [&](int slot) {
        // The Q tolerance is asked for the statistical analysis; it rounds nothing.
        if (m.partTolR > 0) forEachPosition(m, slot, [&](DipoleRecord& d) { Tpercent(d.dipoleR, m.partTolR); });
        // La follows the L tolerance and Ca the C tolerance; a tolerance of 0 leaves its class
        // unrounded.
        if (m.partTolL > 0) {
            forEachPosition(m, slot, [&](DipoleRecord& d) { Tpercent(d.dipoleL, m.partTolL); });
            forEachPosition(m, slot, [&](DipoleRecord& d) { Tpercent(d.dipoleLa, m.partTolL); });
        }
        if (m.partTolC > 0) {
            forEachPosition(m, slot, [&](DipoleRecord& d) { Tpercent(d.dipoleC, m.partTolC); });
            forEachPosition(m, slot, [&](DipoleRecord& d) { Tpercent(d.dipoleCa, m.partTolC); });
        }
    });
}

// --- unloaded Q ---

void qu_Click(EditContext& ctx) {
    showHelp(ctx, {"Enter a value for the unloaded Q of all inductors.",
                   "It is assumed that all inductors have the same Qu.  This is a reasonable assumption",
                   "for most designs.  If different Qu's are desired for each inductor you can EDIT the",
                   "schematic diagram by clicking on the parts list for each dipole containing an inductor."});
    if (ctx.model.currentFilter < 0) return;
    double q = 0;
    // When getQu returns false, the command ends before anything is reworked.
    if (!getQu(ctx.prompt, q)) return;
    reworkValues(ctx, [&](int slot) {
        forEachPosition(ctx.model, slot, [&](DipoleRecord& d) {
            // Only records with a positive L or La take the new Q, so a dipole without that coil
            // keeps the Q it held.
            if (d.dipoleL > 0) d.dipoleQ = q;
            if (d.dipoleLa > 0) d.dipoleQa = q;
        });
    });
}

// --- impedance and frequency scaling ---

bool gettransform(EditContext& ctx, double designFrequency, double designImpedance,
                  TransformRatios& ratios) {
    CircuitModel& m = ctx.model;
    PromptRequest request;
    request.rows = {{"New Z =", "New design impedance", ""}, {"New F =", "New design frequency", ""}};
    // Rows start empty and are filled in only when the design has a positive value; the frequency
    // is held in rad/s and is shown divided by 2π.
    if (designImpedance > 0) request.rows[0].text = formatValue(designImpedance, m.options.nanoUnits);
    if (designFrequency > 0)
        request.rows[1].text = formatValue(designFrequency / 2 / kPi, m.options.nanoUnits);
    request.note = "Enter the NEW values of design impedance and or frequency";
    request.noPicture = true;
    for (;;) {
        const PromptResult r = ctx.prompt.show(request);
        if (r.cancelled) return false;
        const auto text = [&](std::size_t i) { return i < r.texts.size() ? r.texts[i] : std::string(); };
        const double newF = parseValue(text(1));
        // Converted back to rad/s so the ratio compares like units: an old 2π·10e6 rad/s and a new
        // F of 14e6 give kf = 1.4.
        const double newW = 2 * newF * kPi;
        const double newZ = parseValue(text(0));
        // Zero, negative and non-finite entries are refused before the range check.
        if (finitePositive(newW) && finitePositive(newZ)) {
            // A design moved to a frequency or an impedance level the
            // program cannot show is none it can work with.
            if (kFrequencyRange.holds(newF) && kImpedanceRange.holds(newZ)) {
                // These divisions rely on the caller passing positive design values; tzfm_Click
                // checks both before calling.
                ratios.frequencyRatio = newW / designFrequency;
                ratios.impedanceRatio = newZ / designImpedance;
                return true;
            }
            warn(ctx, "The following must be true\n1 mHz <= New F <= 100 GHz\n1 micro-ohm <= New Z <= 1 Gohm");
        } else {
            warn(ctx, "The following must be true\nNew F > 0\nMpy Z by > 0");
        }
        // Both rows keep the typed texts for the next attempt.
        request.rows[0].text = text(0);
        request.rows[1].text = text(1);
    }
}

namespace {
// A specification value scaled; an empty or zero value stays as it is.
void scale(Variant& v, double k) {
    // A non-numeric spec value stays as it is, so an empty band edge does not turn into a number.
    if (v.isNumeric() && v.toDouble() != 0) v = Variant(v.toDouble() * k);
}
}  // namespace

void transformSlot(CircuitModel& m, int slot, const TransformRatios& ratios) {
    const double kz = ratios.impedanceRatio, kf = ratios.frequencyRatio;
    FilterSpec& s = m.spec.at(static_cast<std::size_t>(slot));
    scale(s.designFrequency, kf);
    scale(s.designImpedance, kz);
    // Only R, L, La, C and Ca scale; Q, K and the crystal fields keep their values. With kz = 2
    // and kf = 1.4, 100 nH becomes 142.9 nH and 100 pF becomes 35.7 pF.
    forEachPosition(m, slot, [&](DipoleRecord& d) {
        d.dipoleR = d.dipoleR * kz;
        d.dipoleC = d.dipoleC / kz / kf;
        d.dipoleCa = d.dipoleCa / kz / kf;
        d.dipoleL = d.dipoleL * kz / kf;
        d.dipoleLa = d.dipoleLa * kz / kf;
    });
    scale(s.inputImpedance, kz);
    scale(s.outputImpedance, kz);
    for (Variant* e : {&s.edge1, &s.edge2, &s.edge3, &s.edge4, &s.designBandwidth}) scale(*e, kf);
}

void tzfm_Click(EditContext& ctx) {
    showHelp(ctx, {"Allows you to transform the design impedance and or frequency.",
                   "Transforming the design impedance can produce more realistic component values.",
                   "You then use one of the impedance matching utilities to get back to the origional Z in or Z out.",
                   "Transforming the frequency moves an existing design to a new frequency range."});
    CircuitModel& m = ctx.model;
    const int slot = m.currentFilter;
    // The command needs a loaded design with at least one position, because position 1 may supply
    // the impedance base.
    if (slot < 0 || slot >= kSlotCount || m.lastFilterIndex < 0 || m.count(slot) < 1) return;
    FilterSpec& s = m.spec.at(static_cast<std::size_t>(slot));
    const double w0 = s.designFrequency.toDouble();
    // A design without a design impedance is scaled against its source.
    double z0 = s.designImpedance.toDouble();
    // The negated test also treats a NaN design impedance as missing.
    const bool zFromSource = !(z0 > 0);
    if (zFromSource) z0 = m.dipole(slot, 1).dipoleR;
    if (!finitePositive(w0)) {
        warn(ctx, "This design has no design frequency to scale from.");
        return;
    }
    if (!finitePositive(z0)) {
        warn(ctx, "This design has neither a design impedance nor a source resistance to scale from.");
        return;
    }
    TransformRatios ratios;
    if (!gettransform(ctx, w0, z0, ratios)) return;
    const auto apply = [&] {
        // A base taken from the source is first written as the design impedance, so transformSlot
        // scales it to z0 × kz with everything else and the spec ends up holding one.
        if (zFromSource) s.designImpedance = Variant(z0);
        transformSlot(m, slot, ratios);
        return true;
    };
    // apply always reports a change, so no change test is made here; only slots other than 0 are
    // redrawn in this function.
    if (slot == 0) {
        if (runEdit(ctx, apply)) m.designSaved = false;
    } else if (runSlotChange(ctx, slot, apply)) {
        m.designSaved = false;
        ctx.ui.drawSchematic(slot);
    }
}

// --- standard values ---

NormalNumber normalizenumber(double x) {
    // Input that is not positive or not finite comes back as itself with exponent 0. Example: 4700
    // gives 4.7 and 3, and 0.022 gives about 2.2 and −2.
    NormalNumber n{x, 0};
    if (!finitePositive(x)) return n;
    if (n.mantissa >= 10) {
        while (n.mantissa >= 10) {
            n.mantissa /= 10;
            n.exponent += 1;
        }
    } else {
        while (n.mantissa < 1) {
            n.mantissa *= 10;
            n.exponent -= 1;
        }
    }
    return n;
}

const std::array<StandardSeries, 6>& standardSeries() {
    static const std::array<StandardSeries, 6> series{{
        {".5%", 1.012, 100},
        {"1%", 1.024275221, 100},
        {"2%", 1.049139729, 100},
        {"5%", 1.100694171, 10},
        {"10%", 1.211527659, 10},
        {"20%", 1.467799268, 10},
    }};
    return series;
}

double standardValue(double v, const StandardSeries& series) {
    // A ratio of 1 or less would never climb past the mantissa, so such a series returns v
    // unchanged, as a value that is not positive does.
    if (!finitePositive(v) || !(series.ratio > 1)) return v;
    const NormalNumber n = normalizenumber(v);
    double m = n.mantissa;
    // The members are built from 1 by repeated multiplication, as the
    // series is defined.
    double lower = 1, upper = 1;
    // Climbs from 1 until upper reaches the mantissa; lower is the member below it, and both stay
    // 1 when the mantissa is exactly 1.
    while (m > upper) {
        lower = upper;
        upper *= series.ratio;
    }
    // Strict > sends a tie to the lower member. Worked with the 10 % series (ratio 1.2115, digits
    // 10): 4700 normalizes to 4.7, between members 4.642 and 5.623; 4.642 is nearer, rounds to 4.6
    // and gives 4600.
    m = (m - lower) > (upper - m) ? upper : lower;
    m = std::floor(0.5 + series.digits * m) / series.digits;
    return m * std::pow(10.0, n.exponent);
}

void standardizeSlot(CircuitModel& m, int slot, const StandardChoices& choices) {
    const auto& all = standardSeries();
    const auto pass = [&](int choice, double DipoleRecord::*field) {
        // A choice outside 0 to 5 skips that class of parts.
        if (choice < 0 || choice >= static_cast<int>(all.size())) return;
        const StandardSeries& series = all[static_cast<std::size_t>(choice)];
        forEachPosition(m, slot, [&](DipoleRecord& d) { d.*field = standardValue(d.*field, series); });
    };
    // Each pass walks every position of the slot once per field; La shares the inductor choice and
    // Ca the capacitor choice.
    pass(choices.resistors, &DipoleRecord::dipoleR);
    pass(choices.inductors, &DipoleRecord::dipoleL);
    pass(choices.inductors, &DipoleRecord::dipoleLa);
    pass(choices.capacitors, &DipoleRecord::dipoleC);
    pass(choices.capacitors, &DipoleRecord::dipoleCa);
}

void standardizeValues(EditContext& ctx, const StandardChoices& choices) {
    // Runs through reworkValues, so the slot check, the undo state for slot 0 and the redraw apply
    // as they do for the other rework commands.
    reworkValues(ctx, [&](int slot) { standardizeSlot(ctx.model, slot, choices); });
}

}  // namespace filter
