#include "editing/enterdesign.h"

#include "editing/valueeditor.h"
#include "model/undo.h"
#include "model/valuelimits.h"
#include "model/valuetext.h"
#include "model/workspace.h"

namespace filter {

namespace {

constexpr Picker otherPicker(Picker p) { return p == Picker::Series ? Picker::Shunt : Picker::Series; }

// The picker that offers position p.
constexpr Picker pickerFor(int position) {
    return isSeriesPosition(position) ? Picker::Series : Picker::Shunt;
}

bool isCancel(Picker picker, int index) {
    return index == (picker == Picker::Series ? kSeriesCancelButton : kShuntCancelButton);
}

// The plot ranges an entered design starts with: a decade either side of
// the design frequency, 60 dB, a full turn of phase, and impedances a
// decade below the source and above the load.
void setPlotDefaults(const CircuitModel& m, PlotDefaults& d) {
    const double w0 = m.spec[0].designFrequency.toDouble();
    d.defaultFreq1 = w0 / kPi / 20;
    d.defaultFreq2 = w0 / kPi * 5;
    d.defaultDb1 = 0;
    d.defaultDb2 = -60;
    d.defaultA1 = -180;
    d.defaultA2 = 180;
    d.defaultZ1 = m.dipole(0, 1).dipoleR / 10;
    d.defaultZ2 = m.dipole(0, m.count(0)).dipoleR * 10;
    // A design near a frequency limit gets the part of its decades the
    // plots show.
    keepOnPlotLimits(d);
}

// The help line of an entry: what to pick for the next position.
void showEntryGuidance(EditContext& ctx) {
    const int n = ctx.model.count(0);
    if (n == 0)
        showHelp(ctx, {"Begin by selecting a series resistor which represents the input impedance of the filter.",
                       "If you decide to terminate schematic entry before completion, click CANCEL.",
                       "When you have completed entry of the entire schematic, click DONE.", ""});
    else if (pickerFor(n + 1) == Picker::Shunt)
        showHelp(ctx, {"Select a shunt dipole.  The last shunt dipole must be a resistor representing the load impedance.",
                       "If there is none, select select the BLANK one, an open circuit.",
                       "This allows you to connect two dipoles in series without an intermediate shunt dipole.",
                       "If you decide to terminate schematic entry before completion, click CANCEL."});
    else
        showHelp(ctx, {"IF you have completed entry, click Done.", "Else select a series dipole.",
                       "If there is none, select type ______.  This allows you to connect two dipoles in parallel without an intermediate series dipole.",
                       "If you decide to terminate schematic entry before completion, click CANCEL."});
}

// DONE: the entry ends when the last position is the load resistor.
void done(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    const int n = m.count(0);
    if (n < 2 || m.dipole(0, n).dipoleTypeCode != dtShuntR) {
        showNextPicker(ctx);
        warn(ctx,
             "The last dipole must be a resistor representing the load impedance.\n"
             "Use UNDO to remove the last dipole or\n"
             "add dipoles as necessary to have last shunt dipole be a resistor.");
        return;
    }
    m.spec[0].userTitle = Variant("");
    ctx.windows.hidePicker(Picker::Series);
    // The states saved during the entry are dropped.
    m.undoDepth = 0;
    ctx.ui.setMenuCaption(CommandId::Undo, undoCaption(0));
    ctx.ui.setMenuEnabled(CommandId::Undo, false);
    getw0(ctx);
    m.spec[0].designImpedance = m.dipole(0, 1).dipoleR;
    setPlotDefaults(m, ctx.plotDefaults);
    m.enteringDesign = false;
    m.designSaved = false;
    ctx.ui.drawSchematic(0);  // asks for the title
    ctx.ui.updatemenus();
}

void appendPick(EditContext& ctx, Picker picker, int index) {
    CircuitModel& m = ctx.model;
    ctx.windows.setDoneVisible(true);
    if (isCancel(picker, index)) {
        newfilter_Click(m, ctx.ui);
        return;
    }
    const int n = m.count(0);
    if (picker == Picker::Series && n == 0 && index != dtSeriesR) {
        warn(ctx, "The first dipole must be a resistor representing the source impedance.");
        return;
    }
    if (picker == Picker::Series && index == kDoneButton) {
        done(ctx);
        return;
    }
    // Only the picker of the next position appends.
    if (picker != pickerFor(n + 1)) return;
    if (n + 1 > kMaxPositions) {
        warn(ctx, "A ladder holds at most 32 dipoles; there is no room for another one.");
        return;
    }
    const bool appended = runEdit(ctx, [&] {
        m.spec[0].dipoleCount = Variant::int16(n + 1);
        m.currentDipole = n + 1;
        if (!enterDipoleValues(ctx, n + 1, index, true)) return false;
        m.dipole(0, n + 1).dipoleTypeCode = static_cast<int16_t>(index);
        return true;
    });
    if (!appended) return;
    ctx.windows.hidePicker(picker);
    ctx.windows.showPicker(otherPicker(picker));
    showEntryGuidance(ctx);
}

// After a replacement or its CANCEL: during an entry the picker for the
// next position, else the clicked picker goes away.
void endReplacement(EditContext& ctx, Picker picker) {
    ctx.model.replaceMode = false;
    if (ctx.model.enteringDesign)
        showNextPicker(ctx);
    else
        ctx.windows.hidePicker(picker);
}

void replacePick(EditContext& ctx, Picker picker, int index) {
    CircuitModel& m = ctx.model;
    if (isCancel(picker, index)) {
        endReplacement(ctx, picker);
        return;
    }
    int p = 0;
    if (!selectedOperand(m, p)) return;
    // A pick of the other arm's kind (or DONE) cannot stand at the selected
    // position: it is ignored and the selection stays.
    const bool fits = picker == pickerFor(p) &&
                      (picker == Picker::Series ? isSeriesType(index) : isShuntType(index)) &&
                      index != kDoneButton;
    if (!fits) return;
    if (picker == Picker::Series) ctx.windows.setDoneVisible(false);
    const bool replaced = runEdit(ctx, [&] {
        if (!enterDipoleValues(ctx, p, index, false)) return false;
        m.dipole(0, p).dipoleTypeCode = static_cast<int16_t>(index);
        return true;
    });
    (void)replaced;
    endReplacement(ctx, picker);
}

}  // namespace

void enter_Click(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    if (m.lastFilterIndex >= 0) return;  // offered only while no design is loaded
    m.lastFilterIndex += 1;
    m.currentFilter = m.lastFilterIndex;
    FilterSpec& s = m.cur();
    s.designName = Variant("ENTERED DESIGN");
    s.userTitle = Variant("Entered Design");
    s.designCode = Variant("ENT");
    m.enteringDesign = true;
    // The menus follow at once, so that Enter Design cannot start twice.
    ctx.ui.updatemenus();
    ctx.windows.showPicker(Picker::Series);
    ctx.windows.showEntrySchematic();
    showEntryGuidance(ctx);
}

void pickerClick(EditContext& ctx, Picker picker, int index) {
    if (ctx.model.replaceMode)
        replacePick(ctx, picker, index);
    else if (ctx.model.enteringDesign)
        appendPick(ctx, picker, index);
}

void getw0(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    showHelp(ctx, {"Enter your best guess as to the design frequency of this filter.",
                   "The program will use it to establish default plotting parameters.", "", ""});
    PromptRequest request;
    request.note = "Note: Enter guess at design frequency, default is 1 radian per second";
    request.rows.push_back({"Design F", "Design frequency guess", ".159155"});
    request.cancelDisabled = true;
    request.noPicture = true;
    // The guess sets the plot ranges, so it lies where the plots reach.
    double f = 0;
    for (;;) {
        const PromptResult answer = ctx.prompt.show(request);
        const std::string text = answer.texts.empty() ? std::string() : answer.texts[0];
        f = parseValue(text);
        if (!answer.cancelled && kFrequencyRange.holds(f)) break;
        request.rows[0].text = text;
        if (answer.cancelled) continue;
        warn(ctx, f > 0 ? "The design frequency must lie between 1 mHz and 100 GHz."
                        : "The design frequency must be greater than 0.");
    }
    FilterSpec& s = m.spec[0];
    s.designFrequency = 2 * f * kPi;
    s.edge1 = 0.0;
    s.edge2 = 0.0;
    s.edge3 = 0.0;
    s.edge4 = 0.0;
    s.designImpedance = m.dipole(0, 1).dipoleR;
}

void undo_Click(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    m.badValueSeen = false;
    if (m.currentFilter >= 0) ctx.ui.clearSchematic(m.currentFilter);
    popUndo(m, ctx.ui);
    if (m.currentFilter >= 0) ctx.ui.drawSchematic(m.currentFilter);
    if (m.enteringDesign) showNextPicker(ctx);
}

void editMenuDismissed(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    if (!m.enteringDesign || !m.replaceMode) return;
    m.replaceMode = false;
    showNextPicker(ctx);
    // The EDIT menu's texts give way to the guidance of the entry again.
    showEntryGuidance(ctx);
}

void showNextPicker(EditContext& ctx) {
    const Picker next = pickerFor(ctx.model.count(0) + 1);
    ctx.windows.hidePicker(otherPicker(next));
    ctx.windows.showPicker(next);
    ctx.windows.setDoneVisible(true);
}

}  // namespace filter
