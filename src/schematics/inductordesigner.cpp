/*
 * Drives the inductor design window's state. load and designChanged run rebuild, which reads the
 * coil-form and wire tables from the program folder, lists the windable inductors of slot 0 and
 * restores the saved selections. selectForm, selectWire and selectInductor each record one choice
 * and call computeTurns, which computes turns only once an inductor, a wire and a form are all
 * chosen, and then enables OK. ok checks through stillShown that the model still matches, asks the
 * user about doubtful windings, and writes the winding into the L or La coil fields of the dipole.
 * memory_ carries the selections and the last air-wound size across rebuilds and mode changes.
 */
#include "schematics/inductordesigner.h"

#include <cmath>

#include "model/valuetext.h"

namespace filter {

namespace {

const std::array<std::string, 4> kHelp = {
    "For each inductor (column 1) select toroid or airwound form, form type or diameter, and "
    "wire size.",
    "When selecting a toroid the usable frequency range of that core will be displayed",
    "After selecting form, wire and inductor the number of turns will be displayed. Changing "
    "the form will change the turns.",
    "If you like that result click OK. When all inductors have been designed click done."};

// True when tail is a suffix of s; a tail longer than s never matches.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

InductorDesigner::InductorDesigner(CircuitModel& model, MessageBoxSeam& messages,
                                   InductorHooks hooks)
    : model_(model), messages_(messages), hooks_(std::move(hooks)) {}

std::string InductorDesigner::tablePath(const char* name) const {
    return model_.programFolder + "/tables/" + name;
}

void InductorDesigner::load() {
    if (hooks_.showHelpLine) hooks_.showHelpLine(kHelp);
    // A program started from its designs folder works from the folder above.
    for (const char* tail : {"\\designs", "/designs"})
        if (endsWith(model_.programFolder, tail))
            model_.programFolder.erase(model_.programFolder.size() - 8);
    // Both stripped tails are eight characters long, which is what the erase above relies on;
    // rebuild comes after it because tablePath builds every table path from programFolder.
    rebuild();
}

bool InductorDesigner::designChanged() {
    // A nonzero lastFilterIndex means slot 0 no longer holds the single design, so nothing is
    // rebuilt and the caller closes the window.
    if (model_.lastFilterIndex != 0) return false;
    rebuild();
    return true;
}

// Returns the window to toroid mode with nothing chosen; only the selections and winding size in
// memory_ survive.
void InductorDesigner::rebuild() {
    airWoundMode_ = false;
    formHeading_ = kFormHeading;
    resultCaption_ = "Usable Freq Range";
    result_.clear();
    computeProblem_.clear();
    readCores();
    fillCoreList();

    // A table error is kept as text for note rather than stopping; the wire list shows the gauges
    // of whatever rows came back.
    const auto wires = readWireGaugeTable(tablePath("awg.txt"));
    wires_ = wires.rows;
    wireTableProblem_ = wires.error;
    wireList_.clear();
    for (const auto& w : wires_) wireList_.push_back(w.gauge);
    wireIndex_ = -1;

    inductors_ = inductorEntries(model_, 0);
    inductorIndex_ = -1;

    chosenForm_.clear();
    chosenAwg_.clear();
    chosenDiameter_ = 0;
    designTurns_ = 0;
    windingPitch_ = 0;
    chosenTurnsPerInch_ = 0;
    position_ = 0;
    computed_.reset();
    okEnabled_ = false;

    // Index 0 is never restored. Neither restore computes turns, because position_ was reset to 0
    // above and computeTurns returns at once, so turns appear only after an inductor is selected.
    if (memory_.savedCoreIndex > 0 && memory_.savedCoreIndex < static_cast<int>(formList_.size()))
        selectForm(memory_.savedCoreIndex);
    if (memory_.savedWireIndex > 0 && memory_.savedWireIndex < static_cast<int>(wireList_.size()))
        selectWire(memory_.savedWireIndex);
}

void InductorDesigner::readCores() {
    const auto t = readCoilFormTable(tablePath("Forms.txt"));
    cores_ = t.rows;
    coreTableProblem_ = t.error;
}

void InductorDesigner::fillCoreList() {
    formList_.clear();
    for (const auto& c : cores_) formList_.push_back(c.name);
    formIndex_ = -1;
}

// The core-table problem is left out in air-wound mode, where no core is used; the other problems
// are joined one per line, and kAdvice shows only when all of them are empty.
std::string InductorDesigner::note() const {
    std::string text;
    for (const std::string* p : {airWoundMode_ ? nullptr : &coreTableProblem_, &wireTableProblem_,
                                 &computeProblem_}) {
        if (!p || p->empty()) continue;
        if (!text.empty()) text += "\n";
        text += *p;
    }
    return text.empty() ? std::string(kAdvice) : text;
}

std::vector<std::string> InductorDesigner::inductorList() const {
    std::vector<std::string> list;
    for (const auto& e : inductors_) list.push_back(e.text);
    return list;
}

// Each mode saves its own list index before it leaves and restores the other mode's index, so
// switching back and forth keeps both choices.
void InductorDesigner::toggleMode() {
    if (!airWoundMode_) {
        memory_.savedCoreIndex = formIndex_;
        airWoundMode_ = true;
        formHeading_ = kDiameterHeading;
        formList_ = airFormDiameters();
        formIndex_ = -1;
        if (memory_.savedDiameterIndex > 0 &&
            memory_.savedDiameterIndex < static_cast<int>(formList_.size()))
            selectForm(memory_.savedDiameterIndex);
    } else {
        memory_.savedDiameterIndex = formIndex_;
        formHeading_ = kFormHeading;
        resultCaption_ = "Usable Freq Range";
        airWoundMode_ = false;
        readCores();   // the table is read again each time toroid mode is entered
        fillCoreList();
        if (memory_.savedCoreIndex > 0 &&
            memory_.savedCoreIndex < static_cast<int>(formList_.size()))
            selectForm(memory_.savedCoreIndex);
    }
}

// In toroid mode the core row supplies the form name, its dimension as the diameter and its
// frequency range as the result. In air-wound mode the diameter is the number at the start of the
// list text.
void InductorDesigner::selectForm(int index) {
    if (index < 0 || index >= static_cast<int>(formList_.size())) return;
    formIndex_ = index;
    if (!airWoundMode_) {
        memory_.savedCoreIndex = index;
        const CoilFormRow& row = cores_[static_cast<std::size_t>(index)];
        chosenForm_ = row.name;
        chosenDiameter_ = row.dimension;
        resultCaption_ = "Usable freq range";
        result_ = row.frequencyRange + "MHz";
    } else {
        memory_.savedDiameterIndex = index;
        resultCaption_.clear();
        result_.clear();
        chosenForm_ = "air";
        chosenDiameter_ = leadingNumber(formList_[static_cast<std::size_t>(index)]);
    }
    computeTurns();
}

// The wire's turns per inch drive both the air-wound search and the fit check in ok.
void InductorDesigner::selectWire(int index) {
    if (index < 0 || index >= static_cast<int>(wires_.size())) return;
    wireIndex_ = index;
    memory_.savedWireIndex = index;
    chosenTurnsPerInch_ = wires_[static_cast<std::size_t>(index)].turnsPerInch;
    chosenAwg_ = wireList_[static_cast<std::size_t>(index)];
    computeTurns();
}

// position_ is what lets computeTurns go on; while it is 0 no inductor is chosen.
void InductorDesigner::selectInductor(int index) {
    if (index < 0 || index >= static_cast<int>(inductors_.size())) return;
    inductorIndex_ = index;
    position_ = inductors_[static_cast<std::size_t>(index)].position;
    computeTurns();
}

void InductorDesigner::computeTurns() {
    const bool secondCoil =
        inductorIndex_ >= 0 && inductors_[static_cast<std::size_t>(inductorIndex_)].secondCoil;
    // The diameter is read from the list each time because a toroid's dimension can still sit in
    // chosenDiameter_ after a switch to air-wound mode with no diameter selected.
    if (airWoundMode_)
        chosenDiameter_ =
            formIndex_ >= 0 ? leadingNumber(formList_[static_cast<std::size_t>(formIndex_)]) : 0;
    // Until an inductor, a wire and a form are chosen nothing is computed, and the previous result
    // and OK state are left as they were.
    if (position_ == 0 || chosenTurnsPerInch_ == 0) return;
    if (airWoundMode_ && chosenDiameter_ == 0) return;
    // A toroid needs the row of a core chosen in the list now on show.
    if (!airWoundMode_ && (chosenForm_.empty() || formIndex_ < 0)) return;

    const std::string coil = (secondCoil ? "La" : "L") + signedNumberText(position_);
    // The inductance is read at the moment of computing and kept in computed_, so that ok can tell
    // whether it changed since.
    const DipoleRecord& d = model_.dipole(0, position_);
    const double inductance = secondCoil ? d.dipoleLa : d.dipoleL;

    // A computation refused here stores nothing: OK waits for a good one.
    computeProblem_.clear();
    computed_.reset();
    okEnabled_ = false;
    if (!(inductance > 0)) {
        computeProblem_ = "The inductance of " + coil + " is not above 0: no winding is computed.";
        return;
    }

    double turns = 0;
    if (!airWoundMode_) {
        const CoilFormRow& row = cores_[static_cast<std::size_t>(formIndex_)];
        const double al = row.al();
        if (!(al > 0)) {
            computeProblem_ = "The AL value of core " + row.name + " in the coil-form table is \"" +
                              row.alValue + "\", not a number above 0: no turns are computed.";
            return;
        }
        // For example, a core whose name starts with neither F, P nor L, with al 49 and 1e-6 H,
        // gives 100·√(1/49) ≈ 14.3 turns.
        turns = toroidTurns(row.name, al, inductance);
    } else {
        // The air-wound result also supplies the pitch, length and radius, which ok uses for its
        // length warning and for the stored length.
        const AirWinding w = airWoundTurns(chosenDiameter_, chosenTurnsPerInch_, inductance);
        if (w.tooManyTurns) {
            computeProblem_ = coil + " would need more than " + numberText(kMaxAirWoundTurns) +
                              " turns on this form: use a larger form or a toroid.";
            return;
        }
        turns = w.turns;
        windingPitch_ = w.pitch;
        memory_.windingLength = w.length;
        memory_.windingRadius = w.radius;
        // formTooLarge still yields a one-turn winding, so OK stays enabled and the warning shows
        // in note.
        if (w.formTooLarge)
            computeProblem_ = "The form is too large for " + coil +
                              ": even half a turn gives more inductance. One turn is shown; use "
                              "a smaller diameter form.";
    }
    okEnabled_ = true;
    designTurns_ = turns;
    computed_ = Computed{position_, secondCoil, d.dipoleTypeCode, inductance};
    resultCaption_ = std::string("Number of turns for ") + (secondCoil ? "La" : "L") +
                     signedNumberText(position_);
    result_ = applyPattern(turns, 1);
}

// The winding is stored only into the element its turns were computed for.
bool InductorDesigner::stillShown() const {
    if (!computed_ || inductorIndex_ < 0) return false;
    const InductorEntry& e = inductors_[static_cast<std::size_t>(inductorIndex_)];
    if (e.position != computed_->position || e.secondCoil != computed_->secondCoil) return false;
    // The count is checked before dipole() is called, so a shortened ladder is never indexed past
    // its end.
    if (model_.lastFilterIndex != 0 || e.position > model_.count(0)) return false;
    const DipoleRecord& d = model_.dipole(0, e.position);
    if (d.dipoleTypeCode != computed_->typeCode) return false;
    if (!(e.secondCoil ? hasWindableLa(d.dipoleTypeCode) : hasWindableL(d.dipoleTypeCode)))
        return false;
    // The comparison is exact, so any edit of the value, however small, makes the computed turns
    // stale.
    return (e.secondCoil ? d.dipoleLa : d.dipoleL) == computed_->inductance;
}

void InductorDesigner::ok() {
    if (!okEnabled_) return;
    if (!stillShown()) {
        messages_.show(kErrorTitle,
                       "The design has changed since these turns were computed.\n"
                       "Select the inductor again.",
                       Buttons::Ok, BoxIcon::Warning);
        // A stale result rebuilds the window from the current model and stores nothing.
        rebuild();
        return;
    }
    auto warn = [&](const std::string& text) {
        return messages_.show(kErrorTitle, text, Buttons::OkCancel) == Answer::Ok;
    };
    // Each warning offers Cancel, which returns with the dipole untouched, while OK goes on to the
    // next check. An air-wound coil is doubtful when it is longer than 20 radii, that is ten
    // diameters.
    if (airWoundMode_ && memory_.windingLength > 20.0 * memory_.windingRadius &&
        !warn("Coil is getting too long.\nUse a larger diameter form\nor try using a toroid form"))
        return;
    // Turns divided by turns per inch is the width of the wire laid side by side; more than the
    // circumference π·d does not fit. For example, 40 turns at 20 per inch need 2.0 in, more than
    // π·0.5 ≈ 1.57 in on a 0.5 in core.
    if (!airWoundMode_ && chosenDiameter_ > 0 &&
        designTurns_ / chosenTurnsPerInch_ > kPi * chosenDiameter_) {
        const std::string wire = wireIndex_ >= 0 ? wireList_[static_cast<std::size_t>(wireIndex_)] : "";
        const std::string core = formIndex_ >= 0 ? formList_[static_cast<std::size_t>(formIndex_)] : "";
        if (!warn("Cannot get " + applyPattern(designTurns_, 1) + " turns awg " + wire + " on a " +
                  core + " form.\nSuggest using larger form or smaller wire."))
            return;
    }
    if (!airWoundMode_ && designTurns_ < 4 &&
        !warn("Coil has very few turns.\nSuggest using airwound coil\nor lower permeability core."))
        return;

    DipoleRecord& d = model_.dipole(0, computed_->position);
    // The stored length is positive only when the pitch is above one wire diameter; otherwise it
    // is negated.
    const double length = windingPitch_ > 1 ? memory_.windingLength : -memory_.windingLength;
    const double awg = leadingNumber(chosenAwg_);
    // computed_ decides between L and La rather than the current selection, since stillShown has
    // confirmed the two agree.
    if (!computed_->secondCoil) {
        d.coilForm = chosenForm_;
        d.coilDiameter = chosenDiameter_;
        d.coilAwg = awg;
        d.coilTurns = designTurns_;
        d.coilLength = length;
    } else {
        d.coilFormA = chosenForm_;
        d.coilDiameterA = chosenDiameter_;
        d.coilAwgA = awg;
        d.coilTurnsA = designTurns_;
        d.coilLengthA = length;
    }
}

// The design is marked unsaved even when ok stored nothing, and the schematic is redrawn only if a
// hook is set.
void InductorDesigner::done() {
    model_.designSaved = false;
    if (hooks_.drawSchematic) hooks_.drawSchematic();
}

}  // namespace filter
