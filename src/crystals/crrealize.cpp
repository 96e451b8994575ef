#include "crystals/crrealize.h"

#include <cmath>

#include "synthesis/realize.h"

namespace filter {

namespace {

constexpr int kSlot = 0;

// The external Q an end resonator needs from its termination so that,
// with the inductor's own loss, it is loaded to q w0 / BW:
// 1/Qe = BW / (q w0) - 1/Qu.  Lossless inductors (Qu 0) add nothing.
double externalQ(double q, double w0, double bw, double qu) {
    if (qu <= 0) return q * w0 / bw;
    return qu * w0 * q / (qu * bw - w0 * q);
}

// The series capacitor that makes a termination z look, across the end
// resonator, like the parallel resistance w0 L0 Qe the resonator needs:
// z + 1/(j w0 C) has the parallel resistance z (1 + Q^2), Q = 1/(w0 C z).
double matchCapacitor(double w0, double l0, double qe, double z) {
    return 1 / (w0 * std::sqrt(w0 * l0 * qe * z - z * z));
}

// The capacitance the match adds across the end resonator at w0: the
// parallel equivalent C Q^2 / (1 + Q^2) of the series pair.  The resonator
// gives up this much, not the whole C, so that its node stays tuned to w0;
// with the whole C the band moves up and narrows as the match ratio falls
// (a 10 % band matched to 50 ohms came out 19 % narrow).
double matchParallelC(double w0, double c, double z) {
    const double q = 1 / (w0 * c * z);
    return c * q * q / (1 + q * q);
}

// The resistance an end loaded to q sees: q w0^2 L0 / BW, written as the
// ladder computes it.
double endResistance(double w0, double bw, double q, double l0) { return (w0 / bw) * q * w0 * l0; }

// The loading of the load end.  The closed forms' g(N) equals their g(1)
// but for the rounding of the sines (and of pi, up to a few parts in 1E+9
// at order 14): such a ladder is loaded by R at both ends, as a table's
// symmetric row is.  The tables' rows that differ, differ in their fourth
// digit.
double loadEndLoading(const SynthesisState& syn) {
    return std::fabs(syn.qn - syn.q1) <= 1e-6 * syn.q1 ? syn.q1 : syn.qn;
}

}  // namespace

double loadEndResistance(const SynthesisState& syn, double w0, double bw) {
    return endResistance(w0, bw, loadEndLoading(syn), syn.resonatorL);
}

double coupledResonatorCentre(double f1, double f2) {
    return (f1 + f2) - std::sqrt(f1 * f2 + (f2 - f1) * (f2 - f1));
}

Realized CRrealize(DesignContext& ctx, LcDesignHooks& hooks) {
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.spec[kSlot];
    SynthesisState& syn = ctx.synthesis;
    const double f1 = s.edge1.toDouble(), f2 = s.edge2.toDouble();
    const double w0 = coupledResonatorCentre(f1, f2);
    const double bw = f2 - f1;
    s.designFrequency = w0;
    s.designBandwidth = bw;
    // The inductance that gives the design impedance of the last design
    // (0 when there is none: the prompt then offers 10/w0).
    syn.resonatorL = s.designImpedance.toDouble() * bw / (w0 * w0 * syn.q1);
    ctx.pictureSource = PictureSource::Stock;
    ctx.picture = 25;
    // The load end is loaded to qn: its R is qn w0^2 Li / BW, which the
    // termination prompt offers as Zout.
    if (!getLC(ctx) || !getZCR(ctx, loadEndResistance(syn, w0, bw))) {
        if (hooks.newFilter) hooks.newFilter();
        return Realized::Cancelled;
    }
    buildCoupledResonators(m, syn);
    // A match takes about C0 sqrt(R / Z) / Qe from its end resonator: a
    // higher termination leaves that resonator more of its capacitance.  The
    // inductance sets the size of every capacitor.
    if (!keptWithinLimits(ctx, hooks, "Choose a higher Zin or Zout, or another inductance Li."))
        return Realized::Refused;
    m.designSaved = false;
    if (hooks.drawSchematic) hooks.drawSchematic();
    m.crUseDefaults = false;
    return Realized::Drawn;
}

CoupledResonatorValues buildCoupledResonators(CircuitModel& m, const SynthesisState& syn) {
    FilterSpec& s = m.spec[kSlot];
    const int n = s.filterOrder.toInt();
    const double w0 = s.designFrequency.toDouble(), bw = s.designBandwidth.toDouble();
    const double qu = syn.inductorQu;

    CoupledResonatorValues v;
    v.resonatorL = syn.resonatorL;
    v.crBandRatio = w0 / bw;
    v.resonatorC = 1 / (w0 * w0 * v.resonatorL);
    const double l0 = v.resonatorL, c0 = v.resonatorC;
    const double r = endResistance(w0, bw, syn.q1, l0);
    const double rLoad = loadEndResistance(syn, w0, bw);
    s.designImpedance = r;

    clearPositions(m, kSlot, 1);
    auto place = [&](int position, int code) -> DipoleRecord& {
        DipoleRecord& d = m.dipole(kSlot, position);
        d.dipoleTypeCode = static_cast<int16_t>(code);
        return d;
    };
    place(1, dtSeriesR).dipoleR = r;
    place(2, dtShuntOpen);
    place(3, dtSeriesShort);
    for (int i = 1; i <= n - 1; ++i)
        place(2 * i + 3, dtSeriesC).dipoleC = syn.resonatorCoupling[i] * c0 / v.crBandRatio;
    place(2 * n + 3, dtSeriesShort);
    for (int i = 1; i <= n; ++i) {
        DipoleRecord& tank = place(2 * i + 2, dtShuntTank);
        tank.dipoleL = l0;
        tank.dipoleQ = qu;
        tank.dipoleC = c0 - m.dipole(kSlot, 2 * i + 1).dipoleC - m.dipole(kSlot, 2 * i + 3).dipoleC;
    }
    const int count = 2 * n + 4;
    place(count, dtShuntR).dipoleR = rLoad;
    s.dipoleCount = count;

    // Ends whose termination is more than 1 ohm below their own R are
    // matched (the source end's R is the design impedance, the load end's
    // the resistance qn asks for); the rest keep that R.
    const double zin = s.inputImpedance.toDouble(), zout = s.outputImpedance.toDouble();
    if (r > zin + 1) {
        const double cin = matchCapacitor(w0, l0, externalQ(syn.q1, w0, bw, qu), zin);
        place(3, dtSeriesC).dipoleC = cin;
        m.dipole(kSlot, 4).dipoleC -= matchParallelC(w0, cin, zin);
        m.dipole(kSlot, 1).dipoleR = zin;
    }
    if (rLoad > zout + 1) {
        const double cout = matchCapacitor(w0, l0, externalQ(loadEndLoading(syn), w0, bw, qu), zout);
        place(count - 1, dtSeriesC).dipoleC = cout;
        m.dipole(kSlot, count - 2).dipoleC -= matchParallelC(w0, cout, zout);
        m.dipole(kSlot, count).dipoleR = zout;
    }
    return v;
}

}  // namespace filter
