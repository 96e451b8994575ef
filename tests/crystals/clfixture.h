// The workspace of a classic crystal-ladder test: a model with the default
// specification (the start-up 5.724 MHz crystal) and the tables beside the
// sources, scripted prompts, boxes and crystal dialog, and the real
// workspace reset behind the design's newFilter hook.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "crystals/clrealize.h"
#include "model/defaultspec.h"
#include "model/sweep.h"
#include "model/workspace.h"
#include "support/recordingui.h"
#include "support/scripted.h"

namespace filter::testing {

using Texts = std::vector<std::optional<std::string>>;

// The Butterworth prototype in closed form: q1 = g(1) and the couplings
// k(i) = 1 / sqrt(g(i) g(i+1)), g(k) = 2 sin((2k - 1) pi / 2N).
inline void butterworthLoadings(int n, double& q1, std::array<double, 17>& k) {
    auto g = [n](int i) { return 2 * std::sin((2 * i - 1) * M_PI / (2 * n)); };
    q1 = g(1);
    k.fill(0);
    for (int i = 1; i < n; ++i) k[static_cast<std::size_t>(i)] = 1 / std::sqrt(g(i) * g(i + 1));
}

// The user types into the rows one after another, as into the dialog: a
// text in the "Astop =" row empties the "Order =" row below it and the
// other way round.  nullptr leaves a row as offered.
inline ScriptedPrompt::Reply typeRows(std::vector<const char*> texts) {
    return ScriptedPrompt::click([texts](DataEntryForm& form) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (!texts[i]) continue;
            form.rows[i].text = texts[i];
            form.textChanged(static_cast<int>(i));
        }
    });
}

struct ClFixture : ::testing::Test {
    CircuitModel m;
    SynthesisState synthesis;
    ScriptedPrompt prompt{&m};
    ScriptedMessageBox box;
    ScriptedCrystalDialog crystals{m};
    RecordingWorkspaceUi ui;
    std::array<std::string, 4> help;
    DesignContext ctx{m, synthesis, prompt, box,
                      [this](const std::array<std::string, 4>& h) { help = h; }, nullptr};
    LcDesignHooks hooks;
    int resets = 0, draws = 0;

    // Also a fresh start within a test.
    void SetUp() override {
        m = CircuitModel();
        synthesis = SynthesisState();
        prompt = ScriptedPrompt(&m);
        box = ScriptedMessageBox();
        crystals.choices.clear();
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

    // Slot 0 as a design command leaves it before the realization: a
    // Butterworth prototype of order n for a bandwidth in Hz.
    void butterworthDesign(int n, double hertz) {
        m.lastFilterIndex = 0;
        m.currentFilter = 0;
        m.spec[0].designCode = "BCL";
        m.spec[0].filterOrder = n;
        m.spec[0].designBandwidth = hertz * kTwoPi;
        butterworthLoadings(n, synthesis.q1, m.xtalCoupling);
        m.selectedCoupling = "TC";
    }

    // Every position of slot 0 filled with values no design writes.
    void fillWithJunk() {
        for (int p = 1; p <= kMaxPositions; ++p) {
            DipoleRecord& d = m.dipole(0, p);
            d.dipoleTypeCode = static_cast<int16_t>(p % 2 == 1 ? dtSeriesLCParTankA : dtShuntTank);
            d.dipoleR = d.dipoleC = d.dipoleCa = d.dipoleL = d.dipoleQ = d.dipoleK = 7.7e-3 * p;
            d.dipoleLa = d.dipoleQa = d.dipoleLs = d.dipoleCs = d.dipoleCp = d.dipoleRs = 3.3 * p;
            d.coilForm = "junk";
            d.coilTurns = 99;
        }
        m.spec[0].dipoleCount = kMaxPositions;
    }

    // The texts every prompt offered, from the prompt numbered `first` on.
    std::vector<std::vector<std::string>> offersFrom(std::size_t first) const {
        std::vector<std::vector<std::string>> offers;
        for (std::size_t i = first; i < prompt.requests.size(); ++i) {
            std::vector<std::string> texts;
            for (const PromptRow& row : prompt.requests[i].rows) texts.push_back(row.text);
            offers.push_back(texts);
        }
        return offers;
    }

    const DipoleRecord& at(int position) const { return m.dipole(0, position); }
    int count() const { return m.spec[0].dipoleCount.toInt(); }
    std::vector<int> codes() const {
        std::vector<int> out;
        for (int p = 1; p <= count(); ++p) out.push_back(at(p).dipoleTypeCode);
        return out;
    }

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
