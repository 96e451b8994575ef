/*
 * Tests for the workspace reset. newfilter_Click empties slot 0, drops the undo states, resets
 * flags and three tolerances, and closes every window in a fixed order. clearall alone is the
 * lighter reset used when a design's selection is cancelled, and it keeps the windows open. A
 * RecordingWorkspaceUi logs each UI call, so the tests compare the call sequence and read the
 * enabled flags, captions and help lines it kept. busyWorkspace gives each field the reset touches
 * a value other than its reset value, so a field the reset skips fails an expectation.
 */
#include "model/workspace.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ladders.h"
#include "model/defaultspec.h"
#include "model/undo.h"
#include "support/recordingui.h"

namespace filter {
namespace {

using testing::RecordingWorkspaceUi;

// Two designs shown, windows open, undo states saved.
CircuitModel busyWorkspace(RecordingWorkspaceUi& ui) {
    CircuitModel m;
    m.currentFilter = 0;
    setDefaultSpecification(m);
    testing::setLadder(m, 0, testing::lowPass3());
    testing::setLadder(m, 1, testing::highPass3());
    for (int s : {0, 1}) {
        m.spec[s].designName = s == 0 ? "Butterworth Low-Pass" : "Butterworth High-Pass";
        m.spec[s].userTitle = "title " + std::to_string(s);
        m.spec[s].designCode = s == 0 ? "BLP" : "BHP";
    }
    m.spec[0].edge1 = 12345.0;
    m.spec[0].filterOrder = Variant::int16(7);
    m.dipole(0, 3).coilForm = "air";
    m.dipole(0, 3).dipoleLs = 0.04;
    m.dipole(0, 20).dipoleR = 20;
    // Two undo states are pushed, so undoDepth is above zero before the reset and the test can see
    // it fall to 0.
    pushUndo(m, ui);
    pushUndo(m, ui);
    // Slot 1 becomes current and every flag is set opposite to its reset value, so each
    // expectation below checks a real change.
    m.lastFilterIndex = 1;
    m.currentFilter = 1;
    m.designSaved = false;
    m.badValueSeen = true;
    m.enteringDesign = true;
    m.replaceMode = true;
    m.omega = 5.0;
    m.xtalCoupling[1] = 0.3;
    m.xtalCoupling[16] = 0.1;
    // All four tolerances start at 5. After the reset R, L and C read 1 while Q still reads 5,
    // which shows that Q is left alone.
    m.partTolR = m.partTolL = m.partTolC = m.partTolQ = 5;
    return m;
}

TEST(WorkspaceReset, NewEmptiesTheWorkspace) {
    RecordingWorkspaceUi ui;
    CircuitModel m = busyWorkspace(ui);
    // The UI calls made while building the workspace are dropped, so only the reset's own calls
    // are checked.
    ui.calls.clear();
    newfilter_Click(m, ui);

    EXPECT_TRUE(m.designSaved);
    EXPECT_FALSE(m.badValueSeen || m.enteringDesign || m.replaceMode);
    EXPECT_EQ(m.undoDepth, 0);
    EXPECT_EQ(m.lastFilterIndex, -1);
    EXPECT_EQ(m.currentFilter, -1);
    EXPECT_EQ(m.omega.toDouble(), 0);
    // Slot 0 loses its name, title and code; slot 1 keeps its own.
    EXPECT_EQ(m.spec[0].designName.toString(), "");
    EXPECT_EQ(m.spec[0].userTitle.toString(), "");
    EXPECT_EQ(m.spec[0].designCode.toString(), "");
    EXPECT_EQ(m.spec[1].designName.toString(), "Butterworth High-Pass");
    EXPECT_EQ(m.spec[1].designCode.toString(), "BHP");
    // Both slots end with a count of 0, although slot 1 keeps its name and code.
    EXPECT_EQ(m.count(0), 0);
    EXPECT_EQ(m.count(1), 0);
    // Every position of slot 0 loses its values, not its code or crystal data.
    EXPECT_EQ(m.dipole(0, 1).dipoleR, 0);
    EXPECT_EQ(m.dipole(0, 1).dipoleTypeCode, dtSeriesR);
    EXPECT_EQ(m.dipole(0, 3).coilForm, "");
    EXPECT_EQ(m.dipole(0, 3).dipoleLs, 0.04);
    EXPECT_EQ(m.dipole(0, 20).dipoleR, 0);
    // The specification the user set stays.
    EXPECT_EQ(m.spec[0].edge1.toDouble(), 12345.0);
    EXPECT_EQ(m.spec[0].filterOrder.toInt(), 7);
    // Coupling entries 1 and 16 were set nonzero; every entry must now be zero.
    EXPECT_TRUE(std::all_of(m.xtalCoupling.begin(), m.xtalCoupling.end(),
                            [](double k) { return k == 0; }));
    // The design commands' work arrays are emptied (SynthesisState's own
    // test shows what that keeps).
    EXPECT_TRUE(ui.called("clearDesignWork"));
    EXPECT_EQ(m.partTolR, 1);
    EXPECT_EQ(m.partTolL, 1);
    EXPECT_EQ(m.partTolC, 1);
    EXPECT_EQ(m.partTolQ, 5);
    // The undo command is disabled and its caption goes back to plain "Undo", since no undo states
    // remain.
    EXPECT_FALSE(ui.enabled["undo"]);
    EXPECT_EQ(ui.captions["undo"], "Undo");
    EXPECT_EQ(ui.helpLine[0], "Use [File  Open]  to load an existing schematic file from disk.");
    EXPECT_EQ(ui.helpLine[3], "(You can turn this Helpline off / on under [Options  Helpline])");
}

TEST(WorkspaceReset, WindowsCloseInOrder) {
    RecordingWorkspaceUi ui;
    CircuitModel m = busyWorkspace(ui);
    ui.calls.clear();
    newfilter_Click(m, ui);
    // The crystal and title windows unload before the pickers hide. The plot windows follow in
    // case-insensitive alphabetical order. Then the schematic windows hide and undo is reset. Slot
    // 1's schematic is cleared before slot 0's, and the design work, menus and help line come
    // last.
    const std::vector<std::string> expected = {
        "unload crystalparms", "unload designtitle", "hidePickers", "unload Getdata",
        "unload plotCEG", "unload plotCIG", "unload PLOTGD", "unload PLOTIR", "unload plotPEG",
        "unload PLOTPHASE", "unload plotPIG", "unload PLOTPR", "unload PLOTRL", "unload PLOTSR",
        "unload PLOTTP", "unload plotVEG", "unload plotVIG", "unload plotZin", "unload plotZout",
        "unload selfunction", "hideSchematicWindows", "disable undo", "caption undo=Undo",
        "resetDrawPosition", "clearSchematic 1", "clearSchematic 0", "clearDesignWork",
        "updatemenus", "setHelpLine"};
    // Comparing the whole vector makes any added, missing or reordered call fail.
    EXPECT_EQ(ui.calls, expected);
}

// clearall is also the CANCEL of a design's selection: the windows stay,
// the undo states of the emptied slot 0 go.
TEST(WorkspaceReset, ClearallAloneKeepsTheWindowsAndForgetsTheUndoStates) {
    RecordingWorkspaceUi ui;
    CircuitModel m = busyWorkspace(ui);
    ui.calls.clear();
    // No window is closed here, yet the undo states still go and the menus are updated.
    clearall(m, ui);
    EXPECT_EQ(m.undoDepth, 0);
    EXPECT_FALSE(ui.enabled["undo"]);
    EXPECT_EQ(ui.captions["undo"], "Undo");
    // newfilter_Click sets designSaved to true; clearall alone leaves it false.
    EXPECT_FALSE(m.designSaved);
    EXPECT_FALSE(ui.called("hideSchematicWindows"));
    EXPECT_TRUE(ui.called("updatemenus"));
    EXPECT_EQ(m.lastFilterIndex, -1);
}

}  // namespace
}  // namespace filter
