/*
 * Resets the workspace to no design. newfilter_Click closes the dialogs and plot windows and
 * clears the entry flags, then hands over to clearall. clearall forgets the undo states, empties
 * slot 0's name, title and code and the dipole counts of both slots, and zeroes slot 0's positions
 * through clearDipole. clearDipole acts on whatever slot m.currentFilter names, so clearall must
 * set that index to 0 before its loop.
 */
#include "model/workspace.h"

#include "model/undo.h"

namespace filter {

void clearDipole(CircuitModel& m, int position) {
    DipoleRecord& d = m.dipole(m.currentFilter, position);
    d.dipoleR = d.dipoleC = d.dipoleCa = d.dipoleL = d.dipoleQ = d.dipoleK = 0;
    d.dipoleLa = d.dipoleQa = d.dipoleSpare = 0;
    d.coilForm.clear();
    d.coilDiameter = d.coilAwg = d.coilTurns = d.coilLength = 0;
    d.coilFormA.clear();
    d.coilDiameterA = d.coilAwgA = d.coilTurnsA = d.coilLengthA = 0;
}

void newfilter_Click(CircuitModel& m, WorkspaceUi& ui) {
    m.designSaved = true;
    ui.unloadWindow(WindowId::CrystalParameters);
    ui.unloadWindow(WindowId::DesignTitle);
    ui.hidePickers();
    m.replaceMode = false;
    m.enteringDesign = false;
    ui.unloadWindow(WindowId::DataEntry);
    for (WindowId plot : plotWindows()) ui.unloadWindow(plot);
    ui.unloadWindow(WindowId::SelectFunction);
    ui.hideSchematicWindows();
    m.badValueSeen = false;
    clearall(m, ui);
}

void clearall(CircuitModel& m, WorkspaceUi& ui) {
    // Slot 0 is emptied: its undo states would restore a design that is no
    // longer there into whatever comes next.
    forgetUndo(m, ui);
    ui.resetDrawPosition();
    m.replaceMode = false;
    FilterSpec& s0 = m.spec[0];
    s0.designName = Variant("");
    s0.userTitle = Variant("");
    s0.designCode = Variant("");
    m.omega = Variant::int16(0);
    ui.clearSchematic(1);
    ui.clearSchematic(0);
    m.spec[0].dipoleCount = Variant::int16(0);
    m.spec[1].dipoleCount = Variant::int16(0);
    m.currentFilter = 0;
    // Positions run from 1 to kMaxPositions inclusive, and each is cleared in slot 0 because
    // currentFilter was set to 0 just above.
    for (int p = 1; p <= kMaxPositions; ++p) clearDipole(m, p);
    m.xtalCoupling.fill(0.0);
    ui.clearDesignWork();
    m.lastFilterIndex = -1;
    // With clearing done, -1 leaves no slot selected before updatemenus runs.
    m.currentFilter = -1;
    m.partTolR = 1;
    m.partTolL = 1;
    m.partTolC = 1;
    ui.updatemenus();
    ui.setHelpLine({"Use [File  Open]  to load an existing schematic file from disk.",
                    "Use [Utilities  Enter Design]  to enter a schematic from a book or magazine.",
                    "Use [Design  filter type] to design a filter to your specifications.",
                    "(You can turn this Helpline off / on under [Options  Helpline])"});
}

}  // namespace filter
