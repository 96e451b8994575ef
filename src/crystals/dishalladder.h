// The Dishal single-sideband crystal ladders: N identical crystals, each
// with a capacitor Cx across it, sized from the crystals' motional Cs and
// series resonance Fs, the 3 dB bandwidth B, the normalized end loadings and
// couplings of the prototype and the parameter r0v3, which sets how far the
// passband lies from Fs (M. Dishal, "Modern network theory design of
// single-sideband crystal ladder filters", Proc. IEEE 53, 1965).
//
// Lower sideband: the crystals in the series arms, shunt coupling
// capacitors between them; the band lies below the crystals' anti-
// resonances.  Every crystal but the second and the next-to-last has a
// series capacitor Ca that gives its mesh the same series reactance as the
// second crystal's mesh.
//
//   position  1    2     2i+1 (i=1..N)                      2i+2 (i=1..N-1)  2N+2
//             R1   open  crystal // Cx (15), + Ca (27)      shunt C(i) (33)  load Rn (31)
//
// Upper sideband: the crystals in the shunt arms, series coupling
// capacitors between them; the band lies above Fs, its centre at
// Fs + r0v3 B / 2.
//
//   position  1    2i (i=1..N)            2i+1 (i=1..N-1)   2N+1    2N+2
//             R    crystal // Cx(i) (45)  series Cc(i) (3)  short   load R (31)
#pragma once

#include <array>

#include "lcdesign/lcdesign.h"
#include "lcdesign/specprompts.h"
#include "model/crystalvalues.h"

namespace filter {

// Everything a Dishal ladder is built from.
struct DishalLadderSpec {
    int order = 0;                      // N, the number of crystals
    double bandwidth = 0;               // B, the 3 dB bandwidth in Hz
    double r0v3 = 0;                    // r
    CrystalValues crystal;              // the crystal set
    double q1 = 0, qn = 0;              // normalized end loadings (the upper sideband reads q1)
    std::array<double, 17> coupling{};  // k(1) .. k(N-1)
};

struct DishalLadder {
    double r = 0;   // the source resistance, also the design impedance
    int count = 0;  // positions in use, 2N + 2; the last is the load
    std::array<DipoleRecord, kMaxPositions + 1> at{};  // positions 1 .. count
};

// The entries of the design under way: N, B (dishalBandwidth), r0v3 and the
// crystal set of the model, q1 and qn of the synthesis work state, the
// couplings of model.xtalCoupling.
DishalLadderSpec dishalLadderSpec(const CircuitModel& model, const SynthesisState& synthesis);

// K = k(1) + k(2), the sum of the first two couplings, where the lower
// sideband's formulas have their pole in r0v3.
double lowerSidebandPole(const DishalLadderSpec& spec);

// The ladders, for 3 <= N <= 15 (lower) and 2 <= N <= 15 (upper), r0v3 not
// 0, 1 or -1 (nor K for the lower sideband) and B above 0, as the prompts
// ensure.  Values come out as the formulas give them, negative ones too.
DishalLadder buildLowerSideband(const DishalLadderSpec& spec);
DishalLadder buildUpperSideband(const DishalLadderSpec& spec);

// Whether every value of a ladder is a number.  The formulas square and
// invert r0v3 (1 / r^2, (1 - K/r)^2, r^2 - 1): an r0v3 near 0 carries the
// lower sideband's values, and a huge one the upper sideband's, beyond the
// range of doubles.
bool ladderComputed(const DishalLadder& ladder);

// Whether a crystal of an upper-sideband ladder needs a negative Cx: the
// band is too wide for the crystals' frequency.
bool needsNegativeCrystalCapacitor(const DishalLadder& ladder);

// The realizations in slot 0 from dishalLadderSpec: the ladder, dipoleCount,
// designImpedance, inputImpedance and outputImpedance (all the source
// resistance), designSaved cleared and the schematic drawn.  A ladder whose
// values cannot be computed from the r0v3 typed (ladderComputed) is refused
// with a "WARNING" naming r0v3.  Otherwise the lower sideband draws whatever
// the formulas give; the upper sideband refuses a negative Cx with a
// "WARNING".  A refusal resets the workspace (hooks.newFilter) and returns
// false.
bool CLDishalLSB(DesignContext& ctx, LcDesignHooks& hooks);
bool CLDishalUSB(DesignContext& ctx, LcDesignHooks& hooks);

}  // namespace filter
