// The six gains of the plot windows, computed from the ladder sweep of a
// designed filter, against the same ladder in ngspice.
#include <gtest/gtest.h>

#include <cmath>

#include "lcdesign/lcdesign.h"
#include "model/defaultspec.h"
#include "model/sweep.h"
#include "plots/axes.h"
#include "support/scripted.h"
#include "support/spicenetlist.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;

// Builds a closed-form design in slot 0 with scripted answers instead of dialogs; the test asserts
// the slot on return.
CircuitModel designed(ClosedFormFamily family, std::vector<std::optional<std::string>> spec) {
    CircuitModel m;
    m.currentFilter = 0;
    setDefaultSpecification(m);
    // The defaults are written with slot 0 current; the design itself starts with no current
    // filter.
    m.currentFilter = -1;
    ScriptedPrompt prompt;
    ScriptedMessageBox box;
    // One scripted reply answers the specification prompt; each empty entry leaves its row
    // unfilled.
    prompt.replies.push_back(ScriptedPrompt::enter(std::move(spec)));
    SynthesisState work;
    DesignContext ctx{m, work, prompt, box, nullptr, nullptr};
    LcDesignHooks hooks;
    // Stands in for the user's choice: response 0 and the Pi configuration, with true letting the
    // design go on.
    hooks.selectFunction = [&m] {
        m.selectedResponse = 0;
        m.selectedConfiguration = "Pi";
        return true;
    };
    designClosedForm(family, ctx, hooks);
    return m;
}

TEST(GainWindowsAgainstSimulator, ButterworthAndChebyshevLowPass) {
    testing::TempFolder folder;
    const CircuitModel designs[] = {
        designed(ClosedFormFamily::Butterworth, {}),
        designed(ClosedFormFamily::Chebyshev, {{}, {}, "0.5", "50", "", "50", "75"}),
    };
    const GainKind kinds[] = {GainKind::PowerEffective,   GainKind::PowerInsertion,
                              GainKind::VoltageEffective, GainKind::VoltageInsertion,
                              GainKind::CurrentEffective, GainKind::CurrentInsertion};
    for (CircuitModel m : designs) {
        ASSERT_EQ(m.lastFilterIndex, 0);
        // Indexed from 1, as m.dipole numbers positions, so element 0 stays a default record.
        std::vector<DipoleRecord> ladder(static_cast<std::size_t>(m.count(0)) + 1);
        for (int p = 1; p <= m.count(0); ++p) ladder[p] = m.dipole(0, p);
        for (double hz : {1e6, 9.5e6, 10e6, 12e6, 20e6}) {
            ScriptedMessageBox box;
            // sweepTransfer reads the frequency from m.omega, so it must be set first.
            m.omega = kTwoPi * hz;
            sweepTransfer(m, box, 0);
            const auto& a = m.analysis;
            const auto spice = testing::simulate(ladder, 0, hz, folder.path());
            // The first and last dipoles' resistances are the source and load terminations given
            // to the simulator's gains.
            const double rs = m.dipole(0, 1).dipoleR, rl = m.dipole(0, m.count(0)).dipoleR;
            for (GainKind k : kinds) {
                // Ours comes from the sweep's transfer and impedances, theirs from the simulated
                // load voltage magnitude; they must agree within 1e-4 dB.
                const double ours = gainDb(k, a.transfer, a.sourceR, a.shuntZ);
                const double theirs = gainDb(k, std::abs(spice.loadVoltage), rs, rl);
                EXPECT_NEAR(ours, theirs, 1e-4)
                    << m.spec[0].designCode.toString() << " at " << hz << " Hz, kind "
                    << static_cast<int>(k);
            }
        }
    }
}

}  // namespace
}  // namespace filter
