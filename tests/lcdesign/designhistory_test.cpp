// The undo states belong to the design in slot 0: whatever takes its place
// (New, Open, a design, the CANCEL of a design) empties them, so Undo never
// brings back a state of another design.  Driven through the commands the
// menus run, with the workspace reset the program wires to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "lcdesign/lcdesign.h"
#include "lcdesign/selection.h"
#include "model/defaultspec.h"
#include "model/designcommands.h"
#include "model/designfile.h"
#include "model/undo.h"
#include "model/workspace.h"
#include "support/recordingui.h"
#include "support/scripted.h"

namespace filter {
namespace {

namespace fs = std::filesystem;
using testing::RecordingWorkspaceUi;
using testing::ScriptedFileDialog;
using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;
using testing::TempFolder;

// The circuit of slot 0 as Undo puts it back: the dipoles in use.
std::vector<DipoleRecord> circuitOf(const CircuitModel& m) {
    std::vector<DipoleRecord> out;
    for (int p = 1; p <= m.count(0); ++p) out.push_back(m.dipole(0, p));
    return out;
}

struct Workspace {
    TempFolder tmp;
    CircuitModel m;
    SynthesisState work;
    RecordingWorkspaceUi ui;
    ScriptedFileDialog files;
    ScriptedMessageBox box;
    ScriptedPrompt prompt;
    DesignFileSeams seams{ui, files, box};
    DesignContext ctx{m, work, prompt, box, nullptr, nullptr};
    LcDesignHooks hooks;
    bool cancelSelection = false;
    int response = rkLowPass;

    Workspace() {
        m.currentFilter = 0;
        setDefaultSpecification(m);
        m.currentFilter = -1;
        m.programFolder = tmp.path();
        fs::create_directories(tmp.path() + "/designs");
        // As the program wires them: the selection's CANCEL empties the
        // workspace through clearall, an abandoned design runs FILE > New.
        hooks.selectFunction = [this] {
            if (cancelSelection) {
                clearall(m, ui);
                return false;
            }
            ResponseSelection sel;
            sel.activate(m);
            sel.chooseResponse(m, response);
            sel.accept(m);
            return true;
        };
        hooks.newFilter = [this] { newfilter_Click(m, ui); };
        hooks.drawSchematic = [] {};
        hooks.askTermination = [] { return std::string("Zin"); };
    }

    // A Butterworth low-pass of the given order saved under `name`.
    std::string designFile(const std::string& name, int order) {
        Workspace scratch;
        scratch.prompt.replies.push_back(
            ScriptedPrompt::enter({{}, {}, {}, {}, std::to_string(order), {}, {}}));
        scratch.design(false);
        EXPECT_EQ(scratch.m.lastFilterIndex, 0) << name;
        const std::string path = tmp.path() + "/designs/" + name;
        std::ofstream(path, std::ios::binary) << writeDesignFile(scratch.m, 0);
        return path;
    }

    void design(bool cancel) {
        cancelSelection = cancel;
        designClosedForm(ClosedFormFamily::Butterworth, ctx, hooks);
    }
    void open(const std::string& path) {
        files.answers.push_back(path);
        openfilter_Click(m, seams);
    }
    void append(const std::string& path) {
        files.answers.push_back(path);
        append_Click(m, seams);
    }
    void insert(const std::string& path) {
        files.answers.push_back(path);
        insert_Click(m, seams);
    }
};

TEST(DesignHistory, UndoAfterCancelAndOpenGivesNothingOfTheFirstFile) {
    Workspace w;
    const std::string first = w.designFile("first.sch", 3);
    const std::string joined = w.designFile("joined.sch", 5);
    const std::string second = w.designFile("second.sch", 7);

    w.open(first);
    w.append(joined);
    ASSERT_EQ(w.m.undoDepth, 1);
    w.design(true);  // CANCEL in the selection
    EXPECT_EQ(w.m.undoDepth, 0);
    w.open(second);
    ASSERT_EQ(w.m.lastFilterIndex, 0);
    const std::vector<DipoleRecord> opened = circuitOf(w.m);
    EXPECT_EQ(w.m.undoDepth, 0);
    EXPECT_FALSE(w.ui.enabled["undo"]);
    popUndo(w.m, w.ui);
    EXPECT_EQ(circuitOf(w.m), opened);
}

// Every command that puts another design in slot 0 starts it without undo
// states; a comparison design in slot 1 leaves those of slot 0 alone.
TEST(DesignHistory, EachReplacementOfSlotZeroEmptiesTheUndoStates) {
    enum class Step { New, OpenIntoZero, OpenIntoOne, Design, CancelledDesign };
    struct {
        const char* name;
        Step step;
        int depthAfter;
    } cases[] = {
        {"New", Step::New, 0},
        {"Open into slot 0", Step::OpenIntoZero, 0},
        {"Open beside it", Step::OpenIntoOne, 2},
        {"New, then a design", Step::Design, 0},
        {"CANCEL of a design", Step::CancelledDesign, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace w;
        const std::string a = w.designFile("a.sch", 3);
        const std::string b = w.designFile("b.sch", 4);
        w.open(a);
        w.append(b);
        w.insert(b);
        ASSERT_EQ(w.m.undoDepth, 2);
        switch (c.step) {
        case Step::New: newfilter_Click(w.m, w.ui); break;
        case Step::OpenIntoZero:
            // Slot 0 emptied as a closed schematic window leaves it, with
            // the states still saved.
            w.m.lastFilterIndex = w.m.currentFilter = -1;
            w.open(b);
            break;
        case Step::OpenIntoOne: w.open(b); break;
        case Step::Design:
            newfilter_Click(w.m, w.ui);
            w.design(false);
            ASSERT_EQ(w.m.lastFilterIndex, 0);
            break;
        case Step::CancelledDesign: w.design(true); break;
        }
        EXPECT_EQ(w.m.undoDepth, c.depthAfter);
    }
}

// A random run of the file, design and undo commands against a reference
// stack of the states of slot 0: Append and Insert save the state before
// them (seven at most), Undo gives back the most recent one, a design or a
// file taking slot 0 and the CANCEL of a design empty the stack, and a
// comparison design or file in slot 1 leaves it.
TEST(DesignHistory, RandomCommandsFollowAReferenceStack) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Workspace w;
        const std::vector<std::string> paths = {w.designFile("o3.sch", 3), w.designFile("o4.sch", 4),
                                                w.designFile("o6.sch", 6)};
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::vector<std::vector<DipoleRecord>> reference;  // most recent last

        for (int step = 0; step < 250; ++step) {
            const int command = pick(7);
            const std::string& path = paths[static_cast<std::size_t>(pick(3))];
            const std::vector<DipoleRecord> before = circuitOf(w.m);
            const std::size_t refusalsBefore = w.box.shown.size();
            std::string what;
            switch (command) {
            case 0:
                what = "New";
                newfilter_Click(w.m, w.ui);
                reference.clear();
                break;
            case 1:  // offered below two designs
                what = "Open";
                if (w.m.lastFilterIndex >= 1) break;
                if (w.m.lastFilterIndex < 0) reference.clear();
                w.open(path);
                break;
            case 2:
            case 3: {  // offered with a design shown
                what = command == 2 ? "Append" : "Insert";
                if (w.m.lastFilterIndex < 0) break;
                command == 2 ? w.append(path) : w.insert(path);
                if (w.box.shown.size() == refusalsBefore) {  // not refused
                    reference.push_back(before);
                    if (reference.size() > kUndoLevels) reference.erase(reference.begin());
                }
                break;
            }
            case 4: {  // into slot 0, or beside a shown design into slot 1
                what = "Design";
                if (w.m.lastFilterIndex >= 1) break;
                const bool cancel = pick(3) == 0;
                if (cancel || w.m.lastFilterIndex < 0) reference.clear();
                w.response = pick(4);
                w.design(cancel);
                break;
            }
            default:
                what = "Undo";
                popUndo(w.m, w.ui);
                if (!reference.empty()) {
                    EXPECT_EQ(circuitOf(w.m), reference.back()) << "step " << step;
                    reference.pop_back();
                } else {
                    EXPECT_EQ(circuitOf(w.m), before) << "step " << step;
                }
                break;
            }
            ASSERT_EQ(w.m.undoDepth, static_cast<int>(reference.size()))
                << "step " << step << " " << what;
            EXPECT_EQ(w.ui.enabled["undo"], !reference.empty()) << "step " << step << " " << what;
        }
    }
}

}  // namespace
}  // namespace filter
