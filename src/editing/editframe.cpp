/*
 * Provides the shared pieces of every edit: the operand check, warnings, a limit check that
 * ignores whatever an edit did not bring, and two transaction wrappers. runEdit snapshots slot 0,
 * runs the change, checks limits, drops coil windings that no longer match their inductance, and
 * pushes the snapshot as one undo state. runSlotChange does the same copy-and-restore for any
 * slot, using plain copies and no undo. Both restore the slot on a refusal, so it is left exactly
 * as before.
 */
#include "editing/editframe.h"

#include <algorithm>

#include "model/undo.h"
#include "schematics/designlimits.h"

namespace filter {

namespace {

// The winding data of a coil, as the inductor design window writes it.
struct Winding {
    std::string form;
    double diameter, awg, turns, length;
    bool operator==(const Winding&) const = default;
};

// The first coil's winding, tied to dipoleL.
Winding firstCoil(const DipoleRecord& d) {
    return {d.coilForm, d.coilDiameter, d.coilAwg, d.coilTurns, d.coilLength};
}
// The second coil's winding, tied to dipoleLa.
Winding secondCoil(const DipoleRecord& d) {
    return {d.coilFormA, d.coilDiameterA, d.coilAwgA, d.coilTurnsA, d.coilLengthA};
}
// A record with no winding data (empty form, all numbers zero) counts as having none and is never
// cleared.
bool none(const Winding& w) { return w == Winding{"", 0, 0, 0, 0}; }

// Whether the design before the edit held this winding on this inductance,
// at whatever position: records that only moved keep their windings.
bool designedFor(const UndoLevel& before, const Winding& w, double inductance, bool second) {
    // The stored count is clamped to 0..kMaxPositions, so a bad count cannot index past the dipole
    // array.
    const int n = static_cast<int>(std::clamp<long>(before.spec.dipoleCount.toLong(), 0, kMaxPositions));
    for (int p = 1; p <= n; ++p) {
        const DipoleRecord& d = before.dipoles[static_cast<std::size_t>(p)];
        // Winding and inductance must match together. A dipole moved from 5 to 7 with the same L
        // keeps its winding; the same winding with a changed L is stale.
        if (second ? (secondCoil(d) == w && d.dipoleLa == inductance)
                   : (firstCoil(d) == w && d.dipoleL == inductance))
            return true;
    }
    return false;
}

void dropStaleWindings(CircuitModel& m, const UndoLevel& before) {
    for (int p = 1; p <= m.count(0); ++p) {
        DipoleRecord& d = m.dipole(0, p);
        const Winding w1 = firstCoil(d);
        // Each coil is judged on its own, so a stale first winding is cleared while a valid second
        // one stays.
        if (!none(w1) && !designedFor(before, w1, d.dipoleL, false)) {
            d.coilForm.clear();
            d.coilDiameter = d.coilAwg = d.coilTurns = d.coilLength = 0;
        }
        const Winding w2 = secondCoil(d);
        if (!none(w2) && !designedFor(before, w2, d.dipoleLa, true)) {
            d.coilFormA.clear();
            d.coilDiameterA = d.coilAwgA = d.coilTurnsA = d.coilLengthA = 0;
        }
    }
}

}  // namespace

void showHelp(EditContext& ctx, const HelpLines& lines) { ctx.ui.setHelpLine(lines); }

void warn(EditContext& ctx, const std::string& text) {
    ctx.box.show("WARNING", text, Buttons::Ok, BoxIcon::Warning);
}

void warnNoRoomForTwo(EditContext& ctx) {
    warn(ctx, "A ladder holds at most 32 dipoles; there is no room for two more.");
}

bool selectedOperand(const CircuitModel& m, int& position) {
    position = m.selectedDipole;
    // True only when exactly one design is loaded and current (index 0) and the position lies
    // within 1..count.
    return m.lastFilterIndex == 0 && m.currentFilter == 0 && position >= 1 && position <= m.count(0);
}

std::optional<std::string> editOutsideLimits(const CircuitModel& m, int slot, const FilterSpec& specBefore,
                                             const SlotDipoles& dipolesBefore) {
    // The numbers of a record an edit may change.
    static constexpr double DipoleRecord::* const kNumbers[] = {
        &DipoleRecord::dipoleR,       &DipoleRecord::dipoleC,      &DipoleRecord::dipoleCa,
        &DipoleRecord::dipoleL,       &DipoleRecord::dipoleQ,      &DipoleRecord::dipoleK,
        &DipoleRecord::coilDiameter,  &DipoleRecord::coilAwg,      &DipoleRecord::coilTurns,
        &DipoleRecord::coilLength,    &DipoleRecord::dipoleLa,     &DipoleRecord::dipoleQa,
        &DipoleRecord::dipoleSpare,   &DipoleRecord::coilDiameterA, &DipoleRecord::coilAwgA,
        &DipoleRecord::coilTurnsA,    &DipoleRecord::coilLengthA,  &DipoleRecord::dipoleLs,
        &DipoleRecord::dipoleCs,      &DipoleRecord::dipoleCp,     &DipoleRecord::dipoleRs,
        &DipoleRecord::dipoleQx};
    const int before = static_cast<int>(std::clamp<long>(specBefore.dipoleCount.toLong(), 0, kMaxPositions));
    // The range starts at index 1 because position 0 holds no dipole, and it spans the positions
    // that existed before.
    const auto begin = dipolesBefore.begin() + 1, end = dipolesBefore.begin() + 1 + before;
    for (int p = 1; p <= m.count(slot); ++p) {
        const DipoleRecord& d = m.dipole(slot, p);
        // A record identical to any earlier record, at any position, passes unchecked, so moves
        // and swaps are not blamed for old values.
        if (std::find(begin, end, d) != end) continue;
        // A value the position held before the edit is not the edit's: it
        // is checked as 1, which lies in every range.
        DipoleRecord edited = d;
        // Fields equal to their old value at the same position become 1. If only C changes at
        // position 4, only C is really checked. Positions past the old count have no earlier
        // values and are checked in full.
        if (p <= before)
            for (auto field : kNumbers)
                if (d.*field == dipolesBefore[static_cast<std::size_t>(p)].*field) edited.*field = 1;
        if (auto fault = editedDipoleOutsideLimits(edited, p, m.options.nanoUnits)) return fault;
    }
    const FilterSpec& s = m.spec.at(static_cast<std::size_t>(slot));
    const std::optional<std::string> fault = editedSpecificationOutsideLimits(s, m.options.nanoUnits);
    // A specification fault is reported only when it differs from the fault the spec had before,
    // so an unchanged old fault passes.
    if (fault && fault != editedSpecificationOutsideLimits(specBefore, m.options.nanoUnits)) return fault;
    return std::nullopt;
}

bool runEdit(EditContext& ctx, const std::function<bool()>& change) {
    CircuitModel& m = ctx.model;
    // The snapshot is taken before the change, so a refusal made inside change can still be
    // undone.
    const UndoLevel before = undoSnapshot(m);
    if (!change()) {
        restoreSnapshot(m, before);
        return false;
    }
    // The check comes before the windings are dropped and before the push, so a refused change
    // touches neither.
    if (const auto fault = editOutsideLimits(m, 0, before.spec, before.dipoles)) {
        restoreSnapshot(m, before);
        warn(ctx, *fault);
        return false;
    }
    dropStaleWindings(m, before);
    // The pushed state is the earlier design, so UNDO returns to it.
    pushUndoState(m, ctx.ui, before);
    m.replaceMode = false;
    ctx.ui.drawSchematic(0);
    return true;
}

bool runSlotChange(EditContext& ctx, int slot, const std::function<bool()>& change) {
    CircuitModel& m = ctx.model;
    FilterSpec& spec = m.spec.at(static_cast<std::size_t>(slot));
    SlotDipoles& dipoles = m.dipoles.at(static_cast<std::size_t>(slot));
    // Plain copies of the slot's spec and dipoles serve as the restore point; no undo state is
    // involved.
    const FilterSpec specBefore = spec;
    const SlotDipoles dipolesBefore = dipoles;
    if (change()) {
        const auto fault = editOutsideLimits(m, slot, specBefore, dipolesBefore);
        if (!fault) return true;
        warn(ctx, *fault);
    }
    // Reached both when change returned false and when the limit check refused the result.
    spec = specBefore;
    dipoles = dipolesBefore;
    return false;
}

}  // namespace filter
