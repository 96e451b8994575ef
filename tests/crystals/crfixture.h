// The workspace of a coupled-resonator design test: a model with the
// default specification and the tables beside the sources, scripted
// prompts and boxes, and the real workspace reset behind the design's
// newFilter hook.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "crystals/crdesign.h"
#include "model/defaultspec.h"
#include "model/sweep.h"
#include "model/workspace.h"
#include "support/recordingui.h"
#include "support/scripted.h"

namespace filter::testing {

using Texts = std::vector<std::optional<std::string>>;

struct CrFixture : ::testing::Test {
    CircuitModel m;
    SynthesisState synthesis;
    ScriptedPrompt prompt{&m};
    ScriptedMessageBox box;
    RecordingWorkspaceUi ui;
    std::array<std::string, 4> help;
    DesignContext ctx{m, synthesis, prompt, box, [this](const std::array<std::string, 4>& h) { help = h; },
                      nullptr};
    LcDesignHooks hooks;
    int resets = 0, draws = 0;

    // Also a fresh start within a test.
    void SetUp() override {
        m = CircuitModel();
        synthesis = SynthesisState();
        prompt = ScriptedPrompt(&m);
        box = ScriptedMessageBox();
        ui = RecordingWorkspaceUi();
        resets = draws = 0;
        m.currentFilter = 0;
        setDefaultSpecification(m);
        m.currentFilter = -1;
        m.programFolder = FILTER_TABLES_DIR "/..";
        hooks.newFilter = [this] {
            ++resets;
            newfilter_Click(m, ui);
        };
        hooks.drawSchematic = [this] { ++draws; };
    }

    // A design with the texts typed into the specification, inductance and
    // termination prompts (an empty list accepts the defaults).
    void design(CoupledResonatorFamily family, Texts spec, Texts lc = {}, Texts z = {}) {
        prompt.replies.push_back(ScriptedPrompt::enter(std::move(spec)));
        prompt.replies.push_back(ScriptedPrompt::enter(std::move(lc)));
        prompt.replies.push_back(ScriptedPrompt::enter(std::move(z)));
        designCoupledResonator(family, ctx, hooks);
    }

    const DipoleRecord& at(int position) const { return m.dipole(0, position); }
    int count() const { return m.spec[0].dipoleCount.toInt(); }
    static double hz(const Variant& radPerSecond) { return radPerSecond.toDouble() / kTwoPi; }

    // Power effective gain (dB) of slot 0: the load power over the most the
    // source can deliver.
    double gainDb(double hertz) {
        m.omega = kTwoPi * hertz;
        sweepTransfer(m, box, 0);
        const auto& a = m.analysis;
        return 10 * std::log10(a.transfer * a.transfer * 4 * a.sourceR / a.shuntZ);
    }
};

}  // namespace filter::testing
