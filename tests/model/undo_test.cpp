/*
 * Checks the undo stack of slot 0. pushUndo saves the slot before an edit and popUndo brings the
 * last saved state back; the stack keeps at most seven states, and the undo caption and enabled
 * flag follow its depth. The tests show what a pop restores: the ladder with its coil and crystal
 * data, the input impedance and the edges, but not the design name and code. A level saved by
 * pushUndoBeforeJoin restores the names as well. Slot 1 is never saved or restored, and a pop
 * copies dipoles only up to the restored count.
 */
#include "model/undo.h"

#include <gtest/gtest.h>

#include "ladders.h"
#include "support/recordingui.h"

namespace filter {
namespace {

using testing::RecordingWorkspaceUi;

// Marks the state of slot 0 with a number: the source resistance, the
// design frequency and the count all tell which edit it came from.
void edit(CircuitModel& m, int mark) {
    // The count cycles through 2, 3 and 4 with the mark (mark 0 gives 2, mark 4 gives 3), so a
    // restored count differs from that of the next edit.
    m.spec[0].dipoleCount = Variant::int16(2 + mark % 3);
    m.spec[0].designFrequency = 1000.0 * mark;
    m.dipole(0, 1).dipoleR = mark;
}

int markOf(const CircuitModel& m) { return static_cast<int>(m.dipole(0, 1).dipoleR); }

TEST(UndoStack, SequencesOfPushesAndPops) {
    struct Case {
        const char* name;
        std::string ops;  // 'e' edit after pushUndo, 'u' popUndo
        int depth;
        int mark;         // state of slot 0 at the end
        std::string caption;
    };
    // Eight pushes save marks 0 to 7, but only 1 to 7 are kept, so seven undos end at mark 1 and
    // an eighth undo, at depth 0, changes nothing; in "eeueu" the pop after two edits returns mark
    // 1, the next push saves it again, and the last pop returns it once more.
    const Case cases[] = {
        {"nothing saved", "u", 0, 0, "Undo"},
        {"one edit undone", "eu", 0, 0, "Undo"},
        {"three edits", "eee", 3, 3, "Undo  3"},
        {"three edits, two undone", "eeeuu", 1, 1, "Undo  1"},
        {"seven edits", "eeeeeee", 7, 7, "Undo  7"},
        {"eight edits keep seven states", "eeeeeeee", 7, 8, "Undo  7"},
        {"eight edits, seven undone", "eeeeeeeeuuuuuuu", 0, 1, "Undo"},
        {"eight edits, eight undone", "eeeeeeeeuuuuuuuu", 0, 1, "Undo"},
        {"undo between edits", "eeueu", 1, 1, "Undo  1"},
    };
    for (const Case& c : cases) {
        CircuitModel m;
        RecordingWorkspaceUi ui;
        // Slot 0 starts at mark 0, so the first saved state can be told apart from every edit.
        edit(m, 0);
        int next = 1;
        for (char op : c.ops) {
            if (op == 'e') {
                pushUndo(m, ui);
                edit(m, next++);
            } else {
                popUndo(m, ui);
            }
        }
        EXPECT_EQ(m.undoDepth, c.depth) << c.name;
        EXPECT_EQ(markOf(m), c.mark) << c.name;
        EXPECT_EQ(m.spec[0].designFrequency.toDouble(), 1000.0 * c.mark) << c.name;
        // With only a pop and nothing pushed, the captions are not checked.
        if (c.ops != "u") {
            EXPECT_EQ(ui.captions["undo"], c.caption) << c.name;
            EXPECT_EQ(ui.enabled["undo"], c.depth > 0) << c.name;
        }
    }
}

TEST(UndoStack, RestoresTheCircuitButNotTheNames) {
    CircuitModel m;
    RecordingWorkspaceUi ui;
    testing::setLadder(m, 0, testing::lowPass3());
    FilterSpec& s = m.spec[0];
    s.designName = "Butterworth Low-Pass";
    s.designCode = "BLP";
    s.inputImpedance = 50.0;
    s.edge1 = 1.0, s.edge2 = 2.0, s.edge3 = 3.0, s.edge4 = 4.0;
    DipoleRecord& d = m.dipole(0, 3);
    d.coilForm = "T50-2";
    d.coilTurns = 17;
    d.coilFormA = "air";
    d.coilTurnsA = 9;
    d.dipoleRs = 14.63;
    d.dipoleQx = 90000;
    // A copy of the whole record as it was before the push, compared field by field after the pop.
    const DipoleRecord saved = d;

    pushUndo(m, ui);
    // The L-coil data stay with the design after a push.
    EXPECT_EQ(m.dipole(0, 3).coilForm, "T50-2");
    s.designName = "Edited";
    s.designCode = "ENT";
    s.inputImpedance = 600.0;
    s.edge1 = s.edge2 = s.edge3 = s.edge4 = 9.0;
    // d is a reference into slot 0, so this clears position 3 in the model itself.
    d = DipoleRecord{};
    d.dipoleTypeCode = dtSeriesC;
    popUndo(m, ui);

    EXPECT_EQ(m.dipole(0, 3), saved);  // crystal and both coils come back
    EXPECT_EQ(s.inputImpedance.toDouble(), 50.0);
    EXPECT_EQ(s.edge1.toDouble(), 1.0);
    EXPECT_EQ(s.edge4.toDouble(), 4.0);
    // Names and code changed after the push survive the pop.
    EXPECT_EQ(s.designName.toString(), "Edited");
    EXPECT_EQ(s.designCode.toString(), "ENT");
}

TEST(UndoStack, AJoinIsUndoneWithItsNames) {
    CircuitModel m;
    RecordingWorkspaceUi ui;
    testing::setLadder(m, 0, testing::lowPass3());
    m.spec[0].designName = "Y";
    m.spec[0].userTitle = "title Y";
    m.spec[0].designCode = "BLP";
    pushUndoBeforeJoin(m, ui);
    m.spec[0].designName = "Y+X";
    m.spec[0].userTitle = "title Y+X";
    m.spec[0].designCode = "ENT";
    pushUndo(m, ui);  // a later edit keeps the joined names
    m.spec[0].designName = "edited";
    popUndo(m, ui);
    // The first pop undoes the ordinary level, which keeps the current name "edited" rather than
    // bringing back "Y+X".
    EXPECT_EQ(m.spec[0].designName.toString(), "edited");
    popUndo(m, ui);
    EXPECT_EQ(m.spec[0].designName.toString(), "Y");
    EXPECT_EQ(m.spec[0].userTitle.toString(), "title Y");
    EXPECT_EQ(m.spec[0].designCode.toString(), "BLP");
}

TEST(UndoStack, SlotOneIsNoUndoLevel) {
    CircuitModel m;
    RecordingWorkspaceUi ui;
    edit(m, 1);
    pushUndo(m, ui);
    edit(m, 2);
    // A comparison design opened into slot 1 changes nothing of the stack.
    m.spec[1].dipoleCount = Variant::int16(4);
    m.dipole(1, 1).dipoleR = 99;
    pushUndo(m, ui);
    edit(m, 3);
    // The pops return marks 2 and then 1, even though slot 1 changed between the pushes, and slot
    // 1 keeps its R of 99.
    popUndo(m, ui);
    EXPECT_EQ(markOf(m), 2);
    popUndo(m, ui);
    EXPECT_EQ(markOf(m), 1);
    EXPECT_EQ(m.dipole(1, 1).dipoleR, 99);
}

TEST(UndoStack, PopCopiesOnlyUpToTheRestoredCount) {
    CircuitModel m;
    RecordingWorkspaceUi ui;
    m.spec[0].dipoleCount = Variant::int16(2);
    pushUndo(m, ui);
    m.spec[0].dipoleCount = Variant::int16(4);
    m.dipole(0, 4).dipoleR = 4;
    popUndo(m, ui);
    // The count goes back to 2, while position 4, beyond it, keeps the R written after the push.
    EXPECT_EQ(m.count(0), 2);
    EXPECT_EQ(m.dipole(0, 4).dipoleR, 4);
}

}  // namespace
}  // namespace filter
