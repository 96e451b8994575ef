// A headless edit session: the model, scripted answers for the user and
// recorded windows, bound into one EditContext.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "editing/editframe.h"
#include "support/recordingedit.h"
#include "support/recordingui.h"
#include "support/scripted.h"

namespace filter::testing {

struct EditFixture : ::testing::Test {
    CircuitModel m;
    ScriptedPrompt prompt{&m};
    ScriptedMessageBox box;
    RecordingWorkspaceUi ui;
    RecordingEditWindows windows;
    PlotDefaults plotDefaults;
    EditContext ctx{m, prompt, box, ui, windows, plotDefaults, nullptr};

    // One loaded design in slot 0: the dipoles given, position 1 first.
    void load(const std::vector<DipoleRecord>& ladder) {
        m.currentFilter = 0;
        m.lastFilterIndex = 0;
        for (std::size_t i = 0; i < ladder.size(); ++i) m.dipole(0, static_cast<int>(i) + 1) = ladder[i];
        m.spec[0].dipoleCount = Variant::int16(static_cast<int>(ladder.size()));
    }
    // The dipole at position p selected in the schematic.
    void select(int p) {
        m.selectedDipole = p;
        m.replaceMode = true;
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& s : box.shown)
            if (s.title == "WARNING") out.push_back(s.text);
        return out;
    }
};

// Records of the usual kinds.
inline DipoleRecord rec(int code, double r = 0, double l = 0, double c = 0) {
    DipoleRecord d;
    d.dipoleTypeCode = static_cast<int16_t>(code);
    d.dipoleR = r;
    d.dipoleL = l;
    d.dipoleC = c;
    return d;
}
inline DipoleRecord resistorRec(int code, double r) { return rec(code, r); }
inline DipoleRecord coilRec(int code, double l) { return rec(code, 0, l); }
inline DipoleRecord capRec(int code, double c) { return rec(code, 0, 0, c); }

}  // namespace filter::testing
