/*
 * Group, Ungroup, Transform Dipole, Norton and Auto Transformer commands share one pattern. Each
 * takes the selected position from selectedOperand and chooses by the dipole's type code. Where
 * values are needed, it asks for them through ctx.prompt in a loop that shows the prompt again
 * after each warning. It then makes the change inside a runEdit callback whose false result
 * abandons it, with the arithmetic done by the equivalents helpers called there. Prompts offer
 * stored values as text, and entered maps an untouched row back to the exact stored value, so
 * defaults never drift by rounding.
 */
#include "editing/transformcommands.h"

#include <cmath>
#include <string>

#include "editing/equivalents.h"
#include "editing/recordmoves.h"
#include "model/undo.h"
#include "model/valuetext.h"

namespace filter {

namespace {

// False for NaN and infinities as well as for 0 and below.
bool positive(double v) { return std::isfinite(v) && v > 0; }

// 0 outside 1..count, so callers can test a neighbour such as p + 1 at the ends without reading
// past the ladder.
int codeAt(const CircuitModel& m, int p) {
    if (p < 1 || p > m.count(0)) return 0;
    return m.dipole(0, p).dipoleTypeCode;
}

void notransform(EditContext& ctx, int p) {
    ctx.box.show("TRANSFORMATIONS", "No transformation available for dipole" + signedNumberText(p) + ".",
                 Buttons::Ok, BoxIcon::None);
}

void error(EditContext& ctx, const std::string& text) {
    ctx.box.show("ERROR", text, Buttons::Ok, BoxIcon::None);
}

void noRoom(EditContext& ctx) {
    warnNoRoomForTwo(ctx);
}

// Ends a command that changes nothing but gives up the selection.
void deselect(EditContext& ctx) {
    ctx.model.replaceMode = false;
    ctx.ui.drawSchematic(0);
}

// A value as a prompt shows it, and back: the stored value of a row left
// at its shown default.
double shown(double v) { return parseValue(formatValue(v)); }
// An entry whose parsed value equals that of the offered text counts as left at the default. If a
// stored 1.2345678e-6 is offered in a rounded form, returning that text unchanged gives
// 1.2345678e-6 back, while any other entry gives its own parsed value.
double entered(const std::string& text, double stored) {
    const double v = parseValue(text);
    return v == shown(stored) ? stored : v;
}
std::string valueText(const CircuitModel& m, double v) { return formatValue(v, m.options.nanoUnits); }

// Rows missing from the answer read as a static empty string, so the returned reference stays
// valid.
const std::string& textOf(const PromptResult& r, std::size_t row) {
    static const std::string empty;
    return row < r.texts.size() ? r.texts[row] : empty;
}

// The first row of an answer whose entry is not a number above 0.
std::optional<std::string> notPositive(const PromptRequest& request, const PromptResult& r,
                                       std::initializer_list<std::size_t> rows) {
    // Rows are checked in the order given, and the message names the row by its caption in the
    // request.
    for (std::size_t i : rows)
        if (!positive(parseValue(textOf(r, i))))
            return "Enter a value greater than 0 for " + request.rows[i].caption;
    return std::nullopt;
}

const HelpLines kMatchHelp = {"Warning: Impedance matching is generally a narrow-band function.",
                              "They should be used mainly for band pass and band reject filters",
                              "with bandwidths < 20% of their center frequency.",
                              "Some insertion loss will result from their use."};

// ------------------------------------------------------------ Group, Ungroup

bool ungroups(int code) {
    // The type codes ungroupAt is offered; any other code gets the no-transformation message.
    for (int c : {4, 18, 19, 21, 22, 23, 35, 39, 42, 43, 47, 50})
        if (c == code) return true;
    return false;
}

// leftToRight comes from the menu item: true for ungroupL_Click, false for ungroupR_Click.
void ungroupSelected(EditContext& ctx, bool leftToRight) {
    CircuitModel& m = ctx.model;
    int p = 0;
    if (!selectedOperand(m, p)) return;
    if (!ungroups(codeAt(m, p))) {
        notransform(ctx, p);
        return;
    }
    // A full ladder is refused before anything changes.
    if (m.count(0) + 2 > kMaxPositions) {
        noRoom(ctx);
        return;
    }
    // The callback returns ungroupAt's result, so a refused ungroup is abandoned.
    runEdit(ctx, [&] { return ungroupAt(m, p, leftToRight); });
}

// ---------------------------------------------------------- Transform Dipole

void rematchInputTank(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    // These are the values the prompt offers: the source resistance at position 1 and the tank's
    // inductance at position 2.
    const double z0 = m.dipole(0, 1).dipoleR, l0 = m.dipole(0, 2).dipoleL;
    const std::optional<NewSourceAndCoil> entry = getnewZL(ctx, 2);
    if (!entry) {
        deselect(ctx);
        return;
    }
    // Both left as offered: nothing to do, the dipole stays selected.
    if (entry->z == z0 && entry->l == l0) return;
    // A rematch that rematchInput refuses also gives up the selection.
    if (!runEdit(ctx, [&] { return rematchInput(m, entry->z, entry->l); })) deselect(ctx);
}

void rematchOutputTank(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    const std::optional<double> z = getnewz(ctx);
    // Short-circuits: runEdit runs only for an entered impedance, and a cancel or a refused
    // rematch both give up the selection.
    if (!z || !runEdit(ctx, [&] { return rematchOutput(m, *z); })) deselect(ctx);
}

// ------------------------------------------------------------------- Norton

// The stock pictures of the N prompt: the element and a 1:N (step-up) or
// N:1 (step-down) transformer; the step-down picture follows the step-up.
int nortonPicture(int code) {
    switch (code) {
    case dtSeriesC: return 35;
    case dtShuntC: return 37;
    case dtSeriesL: return 39;
    case dtShuntL: return 41;
    case dtSeriesTank: return 43;
    case dtShuntLC: return 45;
    default: return 0;
    }
}

// The element named is the one the default N removes.
std::string nortonNote(const std::string& element) {
    return "N > 1 but < or = default value.\nDefault value eliminates " + element;
}

// ---------------------------------------------------------- Auto Transformer

const char* const kLargerL = "The new inductance must be greater than the current inductance.";
const char* const kSmallerC = "The new capacitance must be less than the default capacitance.";
const char* const kHigherZ = "The new impedance must be greater than the default impedance.";
const char* const kLowerZ = "The new impedance must be less than the default impedance.";
// A configuration that asks for a smaller capacitance takes it only more
// than half a picofarad below the stored one.
constexpr double kCapacitanceMargin = 5e-13;

void autoSeriesTank(EditContext& ctx, int p) {
    CircuitModel& m = ctx.model;
    // A copy: the values offered and compared stay those from before the edit, while d below
    // writes the record itself.
    const DipoleRecord d0 = m.dipole(0, p);
    const double L = d0.dipoleL, C = d0.dipoleC;
    if (!positive(L) || !positive(C)) {
        warn(ctx, "The tank needs an inductance and a capacitance above 0 for a tapped coil.");
        return;
    }
    PromptRequest request;
    request.pictureSource = PictureSource::SeriesPicker;
    request.picture = dtSeriesTappedTank;
    request.dialogPicture = dtSeriesTappedTank;
    request.rows = {{"New L >", "", valueText(m, L)}, {"New C <", "", valueText(m, C)}};
    request.note = "This configuration allows a larger inductor and smaller capacitor. Enter a new value of L > "
                   "the default.";
    PromptResult answer;
    // Shown again after each warning until every row is above 0, or until the prompt is cancelled,
    // which leaves the tank unchanged.
    for (;;) {
        answer = ctx.prompt.show(request);
        if (answer.cancelled) return;
        const auto bad = notPositive(request, answer, {0, 1});
        if (!bad) break;
        warn(ctx, *bad);
    }
    // The raw entries are compared with the offered values as parsed, so an untouched row counts
    // as equal. lNew and cNew, the values passed on, keep the stored value for such a row.
    const double lIn = parseValue(textOf(answer, 0)), cIn = parseValue(textOf(answer, 1));
    const double lNew = entered(textOf(answer, 0), L), cNew = entered(textOf(answer, 1), C);
    DipoleRecord& d = m.dipole(0, p);
    // Without the two-C form, a larger L is taken first. With L as offered, a smaller C is taken
    // instead, and with both as offered nothing changes and the command just returns.
    if (answer.dialogPicture != dtSeriesTappedTankTwoC) {
        if (lIn > shown(L)) runEdit(ctx, [&] { tappedSeriesTank(d, lNew, cNew); return true; });
        else if (lIn < shown(L)) error(ctx, kLargerL);
        else if (cIn < shown(C)) runEdit(ctx, [&] { tappedSeriesTankFromC(d, cNew); return true; });
        else if (cIn > shown(C)) error(ctx, "The new capacitance must be less than the current capacitance.");
        return;
    }
    // The two-C form needs both a smaller C and a larger L; an L left as offered with a smaller C
    // changes nothing.
    if (cIn + kCapacitanceMargin >= C) warn(ctx, kSmallerC);
    else if (lIn > shown(L)) runEdit(ctx, [&] { tappedSeriesTankTwoC(d, lNew, cNew); return true; });
    else if (lIn < shown(L)) error(ctx, kLargerL);
}

void autoShuntCoil(EditContext& ctx, int p) {
    CircuitModel& m = ctx.model;
    // The design impedance of slot 0 is offered as the impedance to step from.
    const double zd = m.spec[0].designImpedance.toDouble();
    if (!positive(zd) || !positive(m.dipole(0, p).dipoleL)) {
        warn(ctx, "A transformer needs a design impedance and an inductance above 0.");
        return;
    }
    PromptRequest request;
    request.pictureSource = PictureSource::ShuntPicker;
    request.picture = dtShuntStepUpL;
    // The one configuration: a click on the picture steps nothing.
    request.dialogPicture = dtShuntStepUpL;
    request.rows = {{"New Z<>", "", valueText(m, zd)}};
    PromptResult answer;
    for (;;) {
        answer = ctx.prompt.show(request);
        if (answer.cancelled) return;
        const auto bad = notPositive(request, answer, {0});
        if (!bad) break;
        warn(ctx, *bad);
    }
    // Any positive Z is passed on, whether higher or lower than zd.
    const double z = entered(textOf(answer, 0), zd);
    runEdit(ctx, [&] {
        transformerShuntCoil(m, p, zd, z);
        return true;
    });
}

void autoShuntTank(EditContext& ctx, int p) {
    CircuitModel& m = ctx.model;
    const DipoleRecord d0 = m.dipole(0, p);
    const double L = d0.dipoleL, C = d0.dipoleC;
    // The impedance level the transformer forms step from: the load's.
    const double zd = m.dipole(0, m.count(0)).dipoleR;
    if (!positive(L) || !positive(C) || !positive(zd)) {
        warn(ctx, "The tank needs an inductance, a capacitance and a load resistance above 0.");
        return;
    }
    PromptRequest request;
    request.pictureSource = PictureSource::ShuntPicker;
    request.picture = dtShuntTank;
    request.dialogPicture = dtShuntTank;
    // Three rows, for the new impedance, L and C, all offered at their stored values and all
    // checked above 0 together.
    request.rows = {{"New Z<>", "", valueText(m, zd), false}, {"New L >", "", valueText(m, L), false},
                    {"New C <", "", valueText(m, C), false}};
    request.note = "Click picture above to select a new dipole configuration.";
    PromptResult answer;
    for (;;) {
        answer = ctx.prompt.show(request);
        if (answer.cancelled) return;
        const auto bad = notPositive(request, answer, {0, 1, 2});
        if (!bad) break;
        warn(ctx, *bad);
    }
    // The configuration the picture was left on when the prompt closed decides the form.
    const int chosen = answer.dialogPicture;
    if (chosen == dtShuntTank) {
        // Confirmed without a configuration: the circuit stays as drawn, but
        // the design is referred to the load's impedance level, the level the
        // transformer forms step from; Undo takes that change back.
        const UndoLevel before = undoSnapshot(m);
        m.spec[0].designImpedance = zd;
        pushUndoState(m, ctx.ui, before);
        return;
    }
    const double lIn = parseValue(textOf(answer, 1)), cIn = parseValue(textOf(answer, 2));
    const double zNew = entered(textOf(answer, 0), zd), lNew = entered(textOf(answer, 1), L),
                 cNew = entered(textOf(answer, 2), C);
    // The turns ratio comes from the impedance ratio: zd = 50 and a new Z of 200 give k = 2, a
    // step-up, while 12.5 gives 0.5, a step-down. Both impedances are above 0, so the root is
    // real.
    const double k = std::sqrt(zNew / zd);
    DipoleRecord& d = m.dipole(0, p);
    // Every accepted form refers the design to the load's impedance level
    // first; the transformer forms then move it to the new one.
    auto change = [&](auto&& apply) {
        runEdit(ctx, [&] {
            m.spec[0].designImpedance = zd;
            apply();
            return true;
        });
    };
    // The tapped forms need a larger L, and an L left as offered drops the selection without a
    // change. The transformer forms compare k with 1, and each two-C form first checks that C came
    // down by more than the margin.
    switch (chosen) {
    case dtShuntTappedTankTwoC:
        if (cIn + kCapacitanceMargin >= C) warn(ctx, kSmallerC);
        else if (lIn < shown(L)) warn(ctx, kLargerL);
        else if (lIn == shown(L)) deselect(ctx);
        else change([&] { tappedShuntTankTwoC(d, lNew, cNew); });
        break;
    case dtShuntTappedTank:
        if (lIn < shown(L)) warn(ctx, kLargerL);
        else if (lIn == shown(L)) deselect(ctx);
        else change([&] { tappedShuntTank(d, lNew, cNew); });
        break;
    case dtShuntStepUpTank:
        if (k <= 1) warn(ctx, kHigherZ);
        else change([&] { transformerShuntTank(m, p, chosen, zd, zNew, cNew); });
        break;
    case dtShuntStepDownTank:
        if (k >= 1) warn(ctx, kLowerZ);
        else change([&] { transformerShuntTank(m, p, chosen, zd, zNew, cNew); });
        break;
    case dtShuntStepUpTankTwoC:
        if (cIn + kCapacitanceMargin >= C) warn(ctx, kSmallerC);
        else if (k <= 1) warn(ctx, kHigherZ);
        else change([&] { transformerShuntTank(m, p, chosen, zd, zNew, cNew); });
        break;
    case dtShuntStepDownTankTwoC:
        if (cIn + kCapacitanceMargin >= C) warn(ctx, kSmallerC);
        else if (k >= 1) warn(ctx, kLowerZ);
        else change([&] { transformerShuntTank(m, p, chosen, zd, zNew, cNew); });
        break;
    default: break;
    }
}

}  // namespace

// ------------------------------------------------------------ Group, Ungroup

void group_Click(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    int p = 0;
    if (!selectedOperand(m, p)) return;
    // An open shunt followed by a short series placeholder: both go.
    if (codeAt(m, p) == dtShuntOpen && codeAt(m, p + 1) == dtSeriesShort) {
        runEdit(ctx, [&] {
            // Removes positions p and p + 1, moving the rest of the ladder two places left.
            shiftleft2(m, p);
            return true;
        });
        return;
    }
    // A group the check of the values refused was warned of already.
    bool grouped = false;
    // grouped holds groupAt's own answer, so the no-transformation message follows only when
    // groupAt returned false.
    if (!runEdit(ctx, [&] { return grouped = groupAt(m, p); })) {
        if (!grouped) notransform(ctx, p);
        return;
    }
    // Help follows only a group that runEdit kept.
    showHelp(ctx, {"You have grouped two dipoles into a single dipole.",
                   "This function changes nothing except to make the", "schematic more compact.",
                   "You can UNDO this change from the UTILITIES menu."});
}

void ungroup_Click(EditContext& ctx) {
    // Shows help only; ungroupL_Click and ungroupR_Click do the work.
    showHelp(ctx, {"This will seperate the dipole into seperate inductors and capacitors",
                   "to facilitate use of the Norton transform.", "",
                   "You can UNDO this change from the UTILITIES menu."});
}

void ungroupL_Click(EditContext& ctx) { ungroupSelected(ctx, true); }
void ungroupR_Click(EditContext& ctx) { ungroupSelected(ctx, false); }

// ---------------------------------------------------------- Transform Dipole

void transform_Click(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    showHelp(ctx, {"Replaces the dipole with a different configuration.",
                   "There are several transforms available and this command will sequence through them.",
                   "One of them may have a better parts value spread.",
                   "Any inductor designs will be destroyed. You will have to design new ones."});
    int p = 0;
    if (!selectedOperand(m, p)) return;
    // The selected position is stored in currentDipole before any branch returns.
    m.currentDipole = p;
    const int code = codeAt(m, p);
    // Each click moves the dipole one step through its equivalent configurations;
    // nextConfiguration returns nothing when there is none to offer.
    if (hasEquivalentConfiguration(code)) {
        const std::optional<DipoleRecord> next = nextConfiguration(m.dipole(0, p));
        if (!next) {
            notransform(ctx, p);
            return;
        }
        runEdit(ctx, [&] {
            m.dipole(0, p) = *next;
            return true;
        });
        return;
    }
    // A shunt tank can only be rematched at position 2, next to the source, or at count - 2 with a
    // short series placeholder before the load. Anywhere else, the selection is given up.
    if (code == dtShuntTank) {
        const int n = m.count(0);
        if (p == 2) rematchInputTank(ctx);
        else if (p == n - 2 && codeAt(m, n - 1) == dtSeriesShort) rematchOutputTank(ctx);
        else deselect(ctx);
        return;
    }
    notransform(ctx, p);
}

std::optional<NewSourceAndCoil> getnewZL(EditContext& ctx, int p) {
    CircuitModel& m = ctx.model;
    // The source resistance and the inductance at p are offered; afterwards z must not exceed z0
    // and l must not fall below l0.
    const double z0 = m.dipole(0, 1).dipoleR, l0 = m.dipole(0, p).dipoleL;
    PromptRequest request;
    request.pictureSource = PictureSource::ShuntPicker;
    request.picture = dtShuntCapTapInput;
    request.rows = {{"New Z", "New impedance", valueText(m, z0)}, {"New L", "New inductance", valueText(m, l0)}};
    request.note = "Enter a new input impedance < " + valueText(m, z0) + " ohms or a new inductance L" +
                   plainNumberText(p) + " > " + valueText(m, l0) + "Hy.  " +
                   "All dipoles to the right will be scaled accordingly.";
    showHelp(ctx, kMatchHelp);
    const std::vector<PromptRow> defaults = request.rows;
    for (;;) {
        const PromptResult answer = ctx.prompt.show(request);
        if (answer.cancelled) return std::nullopt;
        // The offered rows are restored before any warning and reshowing, so each retry offers the
        // original values.
        request.rows = defaults;
        if (const auto bad = notPositive(request, answer, {0, 1})) {
            warn(ctx, *bad);
            continue;
        }
        const double z = entered(textOf(answer, 0), z0), l = entered(textOf(answer, 1), l0);
        // With z0 = 50, an entry of 30 with L as offered passes and 60 is refused. Entries equal
        // to both offered values also pass, and rematchInputTank then changes nothing.
        if (z > z0 || l < l0) {
            warn(ctx, "You must enter an input impedance < " + valueText(m, z0) + " ohms or a new inductance L" +
                          plainNumberText(p) + " > " + valueText(m, l0) + "Hy.  ");
            continue;
        }
        return NewSourceAndCoil{z, l};
    }
}

std::optional<double> getnewz(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    // The load resistance at the last position is both the default and the strict upper bound.
    const double rload = m.dipole(0, m.count(0)).dipoleR;
    PromptRequest request;
    request.pictureSource = PictureSource::ShuntPicker;
    request.picture = dtShuntCapTapOutput;
    request.rows = {{"Output Z", "New impedance value", valueText(m, rload)}};
    request.note = "Enter a new output impedance < " + valueText(m, rload) + " ohms";
    showHelp(ctx, kMatchHelp);
    const std::vector<PromptRow> defaults = request.rows;
    for (;;) {
        const PromptResult answer = ctx.prompt.show(request);
        if (answer.cancelled) return std::nullopt;
        request.rows = defaults;
        if (const auto bad = notPositive(request, answer, {0})) {
            warn(ctx, *bad);
            continue;
        }
        const double z = entered(textOf(answer, 0), rload);
        // An entry equal to the load resistance, as when the offered value is kept, is refused
        // too.
        if (z >= rload) {
            warn(ctx, "The NEW impedance must be < " + valueText(m, rload) + " ohms");
            continue;
        }
        return z;
    }
}

std::optional<double> getnewL(EditContext& ctx, double current) {
    CircuitModel& m = ctx.model;
    PromptRequest request;
    request.showSelectT = true;
    request.rows = {{"New L", "New inductance value", valueText(m, current)}};
    showHelp(ctx, {"Narrow Band Transform.", "Used to increase the value of inductance for a single dipole.",
                   "This transform will increase the complexity of the filter by one capacitor.", ""});
    for (;;) {
        const PromptResult answer = ctx.prompt.show(request);
        if (answer.cancelled) return std::nullopt;
        const double l = entered(textOf(answer, 0), current);
        // Must be strictly larger than current; the row is reset to current before the prompt is
        // shown again.
        if (std::isfinite(l) && l > current) return l;
        warn(ctx, "The NEW inductance must be > " + valueText(m, current) + "Hy");
        request.rows[0].text = valueText(m, current);
    }
}

// ------------------------------------------------------------------- Norton

void norton_Click(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    showHelp(ctx, {"Insert a Norton transformer to modify component values or termination resistance..",
                   "Enter a value of N > 1 but < = the default value.",
                   "All components to the right will be modified by N squared.",
                   "You can UNDO this change from the UTILITIES menu."});
    int p = 0;
    if (!selectedOperand(m, p)) return;
    // 0 for any type without a Norton picture, which, like having no possible side, ends in the
    // no-transformation message.
    const int picture = nortonPicture(codeAt(m, p));
    const NortonChoice choice = nortonChoice(m, p);
    if (!picture || (!choice.up.possible && !choice.down.possible)) {
        notransform(ctx, p);
        return;
    }
    // The prompt opens on step-up where that is possible.
    const bool up = choice.up.possible;
    const NortonSide& side = up ? choice.up : choice.down;
    PromptRequest request;
    request.pictureSource = PictureSource::Stock;
    // The step-down picture is the number after the step-up one.
    request.picture = up ? picture : picture + 1;
    request.dialogPicture = request.picture;
    request.nortonStepUp = up;
    request.nortonUpDefault = choice.up.defaultN;
    request.nortonDownDefault = choice.down.defaultN;
    request.nortonUpElement = choice.up.element;
    request.nortonDownElement = choice.down.element;
    // The direction can be switched in the prompt only when both sides are possible.
    request.showSelectT = choice.up.possible && choice.down.possible;
    request.rows = {{"N =", "Transformer turns ratio", signedNumberText(side.defaultN)}};
    request.note = nortonNote(side.element);

    const PromptResult answer = ctx.prompt.show(request);
    if (answer.cancelled) return;
    const bool stepUp = answer.nortonStepUp;
    // The answer's direction can differ from the one the prompt opened on, so the chosen side is
    // checked again; an impossible one ends the command without a message.
    const NortonSide& chosen = stepUp ? choice.up : choice.down;
    if (!chosen.possible) return;
    // The turns ratio is a plain number: a unit letter is not applied.
    double n = leadingNumber(textOf(answer, 0));
    // The default as the prompt writes it, to 15 significant digits, stands
    // for the default itself: rounded up it can lie more than the tolerance
    // above it, and the default offered must be taken.
    if (n == leadingNumber(signedNumberText(chosen.defaultN))) n = chosen.defaultN;
    if (!(std::isfinite(n) && n > 1)) {
        warn(ctx, "N must be a number greater than 1.");
        return;
    }
    // With a default of 2.5, N = 2.5 is taken and 2.6 is refused; N must also exceed 1.
    if (n > chosen.defaultN + 1e-13) {
        ctx.box.show("Norton ERROR", "N must be less than the default, try again", Buttons::Ok, BoxIcon::None);
        return;
    }
    runEdit(ctx, [&] {
        // Runs in the chosen direction with the checked N.
        nortonTransform(m, p, stepUp, n);
        return true;
    });
}

// ---------------------------------------------------------- Auto Transformer

void auto_Click(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    showHelp(ctx, {"Autotransforms tap the inductor to step-up or step-down the it's impedance",
                   "or the impedance of all following dipoles.  This can be used to adjust",
                   "component values or input / output impedance.",
                   "You can UNDO this change from the UTILITIES menu."});
    int p = 0;
    if (!selectedOperand(m, p)) return;
    // Only series tanks, shunt coils and shunt tanks have auto-transformer forms.
    switch (codeAt(m, p)) {
    case dtSeriesTank: autoSeriesTank(ctx, p); break;
    case dtShuntL: autoShuntCoil(ctx, p); break;
    case dtShuntTank: autoShuntTank(ctx, p); break;
    default: notransform(ctx, p); break;
    }
}

}  // namespace filter
