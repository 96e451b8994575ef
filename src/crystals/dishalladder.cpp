#include "crystals/dishalladder.h"

#include <cmath>

#include "model/valuetext.h"
#include "synthesis/realize.h"

namespace filter {

namespace {

constexpr int kSlot = 0;

double k(const DishalLadderSpec& s, int i) { return s.coupling[static_cast<std::size_t>(i)]; }

DipoleRecord& place(DishalLadder& ladder, int position, int code) {
    DipoleRecord& d = ladder.at[static_cast<std::size_t>(position)];
    d.dipoleTypeCode = static_cast<int16_t>(code);
    return d;
}

DipoleRecord& placeCrystal(DishalLadder& ladder, int position, int code, const CrystalValues& c) {
    DipoleRecord& d = place(ladder, position, code);
    d.dipoleLs = c.ls;
    d.dipoleCs = c.cs;
    d.dipoleCp = c.cp;
    d.dipoleRs = c.rs;
    d.dipoleQx = c.q;
    return d;
}

// Writes a ladder into slot 0 in place of whatever stood there.
void writeLadder(CircuitModel& m, const DishalLadder& ladder) {
    FilterSpec& s = m.spec[kSlot];
    for (int p = 1; p <= ladder.count; ++p)
        m.dipole(kSlot, p) = ladder.at[static_cast<std::size_t>(p)];
    clearPositions(m, kSlot, ladder.count + 1);
    s.dipoleCount = ladder.count;
    s.designImpedance = ladder.r;
    s.inputImpedance = ladder.r;
    s.outputImpedance = ladder.r;
}

// A ladder whose values are not all numbers is refused with a "WARNING"
// that names r0v3, and the workspace is reset (hooks.newFilter).
bool refuseUncomputedLadder(DesignContext& ctx, LcDesignHooks& hooks, const DishalLadder& ladder) {
    if (ladderComputed(ladder)) return false;
    ctx.box.show("WARNING",
                 "The values of the ladder cannot be computed for r0v3 = " +
                     messageValueText(ctx.model.dishalR0v3.toDouble(), ctx.model.options.nanoUnits) +
                     ".\nAn r0v3 from 2 to 10 is advised.",
                 Buttons::Ok, BoxIcon::Warning);
    if (hooks.newFilter) hooks.newFilter();
    return true;
}

}  // namespace

DishalLadderSpec dishalLadderSpec(const CircuitModel& m, const SynthesisState& synthesis) {
    DishalLadderSpec s;
    s.order = m.spec[kSlot].filterOrder.toInt();
    s.bandwidth = m.dishalBandwidth;
    s.r0v3 = m.dishalR0v3.toDouble();
    s.crystal = crystalSet(m);
    s.q1 = synthesis.q1;
    s.qn = synthesis.qn;
    s.coupling = m.xtalCoupling;
    return s;
}

double lowerSidebandPole(const DishalLadderSpec& s) { return k(s, 1) + k(s, 2); }

DishalLadder buildLowerSideband(const DishalLadderSpec& s) {
    const int n = s.order;
    const double r = s.r0v3, b = s.bandwidth, fs = s.crystal.fs, cs = s.crystal.cs;
    const double kk = lowerSidebandPole(s);
    // X0 scales the mesh reactances, F is the fractional bandwidth seen
    // through r0v3; the end resistors load the end meshes to q1 and qn.
    const double x0 = 1.0 / 2 / kPi / (fs * cs * (1 - kk / r) * (1 - kk / r));
    const double f = (1 - 1 / (r * r)) * b / fs;
    // The capacitor across every crystal sets the anti-resonance of the
    // series arms, a pole of attenuation above the passband; r0v3 sets how
    // far above.
    const double cx = (cs * fs / b) * (r - kk) / (r * r - 1) - s.crystal.cp;

    DishalLadder lad;
    lad.r = x0 * f / s.q1;
    lad.count = 2 * n + 2;
    place(lad, 1, dtSeriesR).dipoleR = lad.r;
    place(lad, 2, dtShuntOpen);
    // Coupling capacitor i (between crystals i and i+1) has the reactance
    // X(i) = X0 k(i) F at Fs.
    std::array<double, 17> c{};
    for (int i = 1; i <= n - 1; ++i) {
        c[static_cast<std::size_t>(i)] = 1 / (kTwoPi * fs * (x0 * k(s, i) * f));
        place(lad, 2 * i + 2, dtShuntC).dipoleC = c[static_cast<std::size_t>(i)];
    }
    // Each mesh is tuned to the series reactance of the second crystal's
    // mesh, its two coupling capacitors, by a series Ca where the coupling
    // capacitors beside the crystal fall short of it.  Crystals 2 and N-1
    // reach it already in a symmetric ladder.
    const double ws = kTwoPi * fs;
    auto reactance = [&](int i) { return 1 / (ws * c[static_cast<std::size_t>(i)]); };
    const double xref = reactance(1) + reactance(2);
    for (int i = 1; i <= n; ++i) {
        const int position = 2 * i + 1;
        const bool plain = i == 2 || i == n - 1;
        double sum = xref;
        if (i > 1) sum -= reactance(i - 1);
        if (i < n) sum -= reactance(i);
        // A mesh that reaches the reference exactly needs no Ca.
        const bool tuned = !plain && sum != 0;
        DipoleRecord& d = placeCrystal(lad, position,
                                       tuned ? dtSeriesCrystalParCSerCa : dtSeriesCrystalParC,
                                       s.crystal);
        d.dipoleC = cx;
        if (tuned) d.dipoleCa = 1 / (ws * sum);
    }
    place(lad, lad.count, dtShuntR).dipoleR = x0 * f / s.qn;
    return lad;
}

DishalLadder buildUpperSideband(const DishalLadderSpec& s) {
    const int n = s.order;
    const double r = s.r0v3, b = s.bandwidth, fs = s.crystal.fs, cs = s.crystal.cs;
    DishalLadder lad;
    lad.r = (r * r - 1) * b / (kTwoPi * fs * fs * cs / s.q1);
    lad.count = 2 * n + 2;
    // Every crystal node holds the total capacitance P (its Cx, its holder
    // Cp and the coupling capacitors at the node), which makes the node
    // resonate, with the crystal's motional arm, near the centre of the
    // band.  The crystals' series resonance Fs shorts the shunt arms: a pole
    // of attenuation below the band.
    const double p = cs * fs / (b * (r - 1 / r));
    std::array<double, 17> cc{};
    for (int i = 1; i <= n - 1; ++i) {
        cc[static_cast<std::size_t>(i)] = cs * k(s, i) * fs / b / (r * r - 1);
        place(lad, 2 * i + 1, dtSeriesC).dipoleC = cc[static_cast<std::size_t>(i)];
    }
    place(lad, 1, dtSeriesR).dipoleR = lad.r;
    for (int i = 1; i <= n; ++i) {
        const double beside = cc[static_cast<std::size_t>(i - 1)] +
                              (i < n ? cc[static_cast<std::size_t>(i)] : 0.0);
        placeCrystal(lad, 2 * i, dtShuntCrystalParC, s.crystal).dipoleC =
            p - beside - s.crystal.cp;
    }
    place(lad, 2 * n + 1, dtSeriesShort);
    place(lad, lad.count, dtShuntR).dipoleR = lad.r;
    return lad;
}

bool ladderComputed(const DishalLadder& ladder) {
    if (!std::isfinite(ladder.r)) return false;
    for (int p = 1; p <= ladder.count; ++p) {
        const DipoleRecord& d = ladder.at[static_cast<std::size_t>(p)];
        for (double v : {d.dipoleR, d.dipoleC, d.dipoleCa})
            if (!std::isfinite(v)) return false;
    }
    return true;
}

bool needsNegativeCrystalCapacitor(const DishalLadder& ladder) {
    for (int p = 1; p <= ladder.count; ++p) {
        const DipoleRecord& d = ladder.at[static_cast<std::size_t>(p)];
        if (d.dipoleTypeCode == dtShuntCrystalParC && d.dipoleC < 0) return true;
    }
    return false;
}

bool CLDishalLSB(DesignContext& ctx, LcDesignHooks& hooks) {
    CircuitModel& m = ctx.model;
    const DishalLadder ladder = buildLowerSideband(dishalLadderSpec(m, ctx.synthesis));
    if (refuseUncomputedLadder(ctx, hooks, ladder)) return false;
    writeLadder(m, ladder);
    if (!keptWithinLimits(ctx, hooks)) return false;
    m.designSaved = false;
    if (hooks.drawSchematic) hooks.drawSchematic();
    return true;
}

bool CLDishalUSB(DesignContext& ctx, LcDesignHooks& hooks) {
    CircuitModel& m = ctx.model;
    const DishalLadder ladder = buildUpperSideband(dishalLadderSpec(m, ctx.synthesis));
    if (refuseUncomputedLadder(ctx, hooks, ladder)) return false;
    if (needsNegativeCrystalCapacitor(ladder)) {
        ctx.box.show("WARNING",
                     "The required bandwidth vs centerfrequency cannot be achieved.\n"
                     "Use a lower bandwidth or higher frequency crystal.",
                     Buttons::Ok, BoxIcon::Warning);
        if (hooks.newFilter) hooks.newFilter();
        return false;
    }
    writeLadder(m, ladder);
    if (!keptWithinLimits(ctx, hooks)) return false;
    m.designSaved = false;
    if (hooks.drawSchematic) hooks.drawSchematic();
    return true;
}

}  // namespace filter
