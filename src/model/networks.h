// The networks of the dipole type codes, written once as sequences of
// guarded steps (analysisguard.h) over a record that holds the element
// values: the DipoleRecord of the circuit model, or the copy a compiled
// ladder keeps (ladder.h).
#pragma once

#include <cmath>

#include "model/analysisguard.h"
#include "model/dipolecatalog.h"
#include "model/dipoleimpedance.h"

namespace filter::detail {

// The holder capacitance of the crystal set of the filter worked on
// (slot currentFilter), which the tapped crystal reads; a current filter out
// of range fails the step as an index out of range.
template <class G>
double holderCapacitance(G& g, const CircuitModel& model) {
    const int s = model.currentFilter;
    const bool valid = s >= 0 && s < kSlotCount;
    return g.indexed(valid, valid ? model.spec[static_cast<std::size_t>(s)].crystalCp.toDouble() : 0.0);
}

// One network evaluation: the record, the frequency and the registers, with
// the small recurring pieces of the networks as steps.
// Rec is a record with the element fields of DipoleRecord (dipoleR,
// dipoleC, dipoleCa, dipoleL, dipoleQ, dipoleK, dipoleLa, dipoleQa,
// dipoleLs, dipoleCs, dipoleCp, dipoleRs).
template <class G, class Rec>
struct Net {
    G& g;
    AnalysisRegisters& r;
    const Rec& d;
    double w;

    // --- inversions: (a + jb) -> 1/(a + jb), three steps each ---
    void invert(double a, double b, double& outA, double& outB) {
        g.set(r.magSquared, [&] { return a * a + b * b; });
        g.set(outA, [&] { return g.q(a, r.magSquared); });
        g.set(outB, [&] { return g.q(-b, r.magSquared); });
    }
    void yFromZ() { invert(r.zR, r.zX, r.yG, r.yB); }
    void zFromY() { invert(r.yG, r.yB, r.zR, r.zX); }

    // --- losses ---
    // Series loss of L: w L / Q, or the floor of a lossless coil.
    void rL(double& out) {
        g.set(out, [&] { return d.dipoleQ > 0 ? g.q(w * d.dipoleL, d.dipoleQ) : kLosslessSeriesResistance; });
    }
    // Parallel loss of L in a tank: 1/(w L Q), or the lossless leak.
    void gL(double& out) {
        g.set(out, [&] {
            return d.dipoleQ > 0 ? g.q(1.0, w * d.dipoleL * d.dipoleQ) : kLosslessTankConductance;
        });
    }
    // The same seen through a tap of ratio K (K2 = K squared); the lossless
    // leak is not divided.
    void gLTapped(double& out, double k2) {
        g.set(out, [&] {
            return d.dipoleQ > 0 ? g.q(1.0, k2 * w * d.dipoleL * d.dipoleQ) : kLosslessTankConductance;
        });
    }
    // Loss of La in series and in parallel; La has no minimum loss.
    void ra(double& out) {
        g.set(out, [&] { return d.dipoleQa > 0 ? g.q(w * d.dipoleLa, d.dipoleQa) : 0.0; });
    }
    void ga(double& out) {
        g.set(out, [&] { return d.dipoleQa > 0 ? g.q(1.0, w * d.dipoleLa * d.dipoleQa) : 0.0; });
    }

    // --- recurring branches ---
    // Zb = rL + j(wL - 1/(wC)) into zR, zX.
    void seriesLC() {
        rL(r.zR);
        g.set(r.zX, [&] { return w * d.dipoleL - g.q(1.0, w * d.dipoleC); });
    }
    // Yt = gL + j(wC - 1/(wL)) into (gOut, bOut); an exactly zero
    // susceptance becomes 1e-18 S when `floor`.
    void tank(double& gOut, double& bOut, bool floor) {
        gL(gOut);
        g.set(bOut, [&] { return w * d.dipoleC - g.q(1.0, w * d.dipoleL); });
        if (floor) g.set(bOut, [&] { return bOut == 0.0 ? 1e-18 : bOut; });
    }
    // The crystal's motional branch Rs + j(wLs - 1/(wCs)); an Rs of exactly
    // 0 becomes the lossless floor.
    void motional(double& mR, double& mX) {
        g.set(mR, [&] { return d.dipoleRs == 0.0 ? kLosslessSeriesResistance : d.dipoleRs; });
        g.set(mX, [&] { return w * d.dipoleLs - g.q(1.0, w * d.dipoleCs); });
    }
    // A capacitor to ground with the leakage of a lossless capacitor:
    // Y = G + jwC, Z its inverse.
    void shuntCapacitor(double c) {
        double x = 0;
        g.set(x, [&] { return -g.q(1.0, w * c); });
        g.set(r.yG, [&] { return kLosslessCapacitorConductance; });
        g.set(r.yB, [&] { return -g.q(1.0, x); });
        zFromY();
    }
    // A lossless capacitor: zR = 0, zX = -1/(wC), yG = 0, yB = -1/zX.
    void pureCapacitor(double c) {
        g.set(r.zR, [&] { return 0.0; });
        g.set(r.zX, [&] { return -g.q(1.0, w * c); });
        g.set(r.yG, [&] { return 0.0; });
        g.set(r.yB, [&] { return -g.q(1.0, r.zX); });
    }
    void open() {
        g.set(r.zR, [&] { return 1e12; });
        g.set(r.zX, [&] { return 0.0; });
        g.set(r.yG, [&] { return 0.0; });
        g.set(r.yB, [&] { return 0.0; });
    }

    // --- ladder steps of the two-port networks, walking from the load ---
    // The element in yG/yB joins the load side in parallel.
    void shuntFromLoad() {
        g.set(r.accG, [&] { return r.accG + r.yG; });
        g.set(r.accB, [&] { return r.accB + r.yB; });
        invert(r.accG, r.accB, r.accR, r.accX);
    }
    // The element in zR/zX joins the load side in series.
    void seriesFromLoad() {
        g.set(r.accR, [&] { return r.accR + r.zR; });
        g.set(r.accX, [&] { return r.accX + r.zX; });
        invert(r.accR, r.accX, r.accG, r.accB);
    }
};

// Tapped-tank and transformer ratio: K2 = K squared.
template <class G, class Rec>
void ratioSquared(Net<G, Rec>& n, double& k2) {
    n.g.set(k2, [&] { return n.d.dipoleK * n.d.dipoleK; });
}

inline bool isStepUp(int code) { return dipoleInfo(code).twoPort == TwoPort::StepUp; }

// The impedance level change of an ideal transformer.  From the source the
// source side is carried to the output (step-up 1:1/K divides it by K2 and
// raises the voltage by 1/K); from the load the load side is carried to the
// input (step-up multiplies it by K2).
template <class G, class Rec>
void transformerRescale(Net<G, Rec>& n, int code, double& k2, Walk walk) {
    G& g = n.g;
    AnalysisRegisters& r = n.r;
    const double k = n.d.dipoleK;
    ratioSquared(n, k2);
    const bool up = isStepUp(code);
    if (walk == Walk::FromSource) {
        if (up) {
            g.set(r.turnsRatio, [&] { return k2 * r.turnsRatio; });
            g.set(r.accR, [&] { return g.q(r.accR, k2); });
            g.set(r.accX, [&] { return g.q(r.accX, k2); });
            g.set(r.transfer, [&] { return g.q(r.transfer, k); });
        } else {
            g.set(r.turnsRatio, [&] { return g.q(r.turnsRatio, k2); });
            g.set(r.accR, [&] { return r.accR * k2; });
            g.set(r.accX, [&] { return r.accX * k2; });
            g.set(r.transfer, [&] { return r.transfer * k; });
        }
        n.invert(r.accR, r.accX, r.accG, r.accB);
        return;
    }
    // From the load both forms are scaled, so an empty load side (a
    // transformer at the last position) stays a valid zero.
    if (up) {
        g.set(r.accR, [&] { return r.accR * k2; });
        g.set(r.accX, [&] { return r.accX * k2; });
        g.set(r.accG, [&] { return g.q(r.accG, k2); });
        g.set(r.accB, [&] { return g.q(r.accB, k2); });
    } else {
        g.set(r.accR, [&] { return g.q(r.accR, k2); });
        g.set(r.accX, [&] { return g.q(r.accX, k2); });
        g.set(r.accG, [&] { return r.accG * k2; });
        g.set(r.accB, [&] { return r.accB * k2; });
    }
}

// The element a transformer code reports, seen from its output side.
template <class G, class Rec>
void transformerElement(Net<G, Rec>& n, int code, double k2) {
    G& g = n.g;
    AnalysisRegisters& r = n.r;
    const Rec& d = n.d;
    const double w = n.w;
    switch (code) {
    case dtShuntStepUpTank:  // tank across the whole coil, the output side
        n.tank(r.yG, r.yB, true);
        n.zFromY();
        break;
    case dtShuntStepDownTank:  // tank on the input side, seen at the tap
        n.gLTapped(r.yG, k2);
        g.set(r.yB, [&] { return g.q(w * d.dipoleC, k2) - g.q(1.0, w * d.dipoleL * k2); });
        n.zFromY();
        break;
    case dtShuntStepUp:
    case dtShuntStepDown:
        n.open();
        break;
    case dtShuntStepUpL:  // coil on the output side
        n.rL(r.zR);
        g.set(r.zX, [&] { return w * d.dipoleL; });
        n.yFromZ();
        break;
    case dtShuntStepDownL:  // coil on the input side, seen at the tap
        g.set(r.zR, [&] {
            return d.dipoleQ > 0 ? g.q(k2 * w * d.dipoleL, d.dipoleQ) : kLosslessSeriesResistance;
        });
        g.set(r.zX, [&] { return k2 * w * d.dipoleL; });
        n.yFromZ();
        break;
    case dtShuntStepUpTankTwoC:  // C at the tap, Ca and L at the top
        n.gL(r.yG);
        g.set(r.yB, [&] { return w * (d.dipoleCa + k2 * d.dipoleC) - g.q(1.0, w * d.dipoleL); });
        n.zFromY();
        break;
    case dtShuntStepDownTankTwoC:  // Ca and L at the top, C at the tap
        n.gLTapped(r.yG, k2);
        g.set(r.yB, [&] {
            return w * (d.dipoleC + g.q(d.dipoleCa, k2)) - g.q(1.0, w * d.dipoleL * k2);
        });
        n.zFromY();
        break;
    default: break;
    }
}

template <class G, class Rec>
void transformer(Net<G, Rec>& n, int code, Walk walk) {
    double k2 = 0;
    transformerRescale(n, code, k2, walk);
    transformerElement(n, code, k2);
    if (walk == Walk::FromSource || code == dtShuntStepUp || code == dtShuntStepDown) return;
    // From the load the element is wanted at the input: seen through the
    // transformer once more.
    G& g = n.g;
    AnalysisRegisters& r = n.r;
    if (isStepUp(code)) {
        g.set(r.yG, [&] { return g.q(r.yG, k2); });
        g.set(r.yB, [&] { return g.q(r.yB, k2); });
        g.set(r.zR, [&] { return r.zR * k2; });
        g.set(r.zX, [&] { return r.zX * k2; });
    } else {
        g.set(r.yG, [&] { return r.yG * k2; });
        g.set(r.yB, [&] { return r.yB * k2; });
        g.set(r.zR, [&] { return g.q(r.zR, k2); });
        g.set(r.zX, [&] { return g.q(r.zX, k2); });
    }
}

// Capacitive taps.  57: input at the junction of Ca (to ground) and C, C up
// to the top node, L from the top node to ground, output at the top node.
// 58 is its mirror.  The elements before the last are carried out as ladder
// steps; the last is reported.
template <class G, class Rec>
void capacitiveTap(Net<G, Rec>& n, int code, Walk walk) {
    const Rec& d = n.d;
    AnalysisRegisters& r = n.r;
    auto coil = [&] {
        n.rL(r.zR);
        n.g.set(r.zX, [&] { return n.w * d.dipoleL; });
        n.yFromZ();
    };
    // Walking from the source the input side comes first; from the load the
    // output side does.
    const bool capFirst = (code == dtShuntCapTapInput) == (walk == Walk::FromSource);
    if (capFirst) n.pureCapacitor(d.dipoleCa);
    else coil();
    if (walk == Walk::FromSource) shuntFromSource(n.g, r);
    else n.shuntFromLoad();
    n.pureCapacitor(d.dipoleC);
    if (walk == Walk::FromSource) seriesFromSource(n.g, r);
    else n.seriesFromLoad();
    if (capFirst) coil();
    else n.pureCapacitor(d.dipoleCa);
}

// Coupled coils Li (input) and Lo (output) with mutual inductance
// M = K sqrt(L La), carried out as their T equivalent: the series leakage
// Li - M, the shunt M, the series leakage Lo - M (the T equivalent of a
// linear transformer; Hayt and Kemmerly, Engineering Circuit Analysis, the
// chapter on magnetically coupled circuits).
// Each coil keeps its own loss w L/Q in its own arm, so the pair is two
// lossy coils coupled by a lossless mutual inductance; the shunt arm carries
// the lossless floor so that K = 0 leaves a defined (near-short) shunt.
template <class G, class Rec>
void coupledCoils(Net<G, Rec>& n, int code, Walk walk) {
    G& g = n.g;
    AnalysisRegisters& r = n.r;
    const Rec& d = n.d;
    const double w = n.w;

    double root = 0, m = 0;
    g.set(root, [&] { return std::sqrt(d.dipoleL * d.dipoleLa); });
    g.set(m, [&] { return d.dipoleK * root; });

    const bool inputTank = code == dtShuntCoupledTankTank || code == dtShuntCoupledTankLaCa ||
                           code == dtShuntCoupledTankLa;
    const double li = inputTank ? d.dipoleL : d.dipoleLa;
    const double qi = inputTank ? d.dipoleQ : d.dipoleQa;
    const double lo = inputTank ? d.dipoleLa : d.dipoleL;
    const double qo = inputTank ? d.dipoleQa : d.dipoleQ;

    // The pieces, in the order met from the source.
    auto inputCapacitor = [&] { n.shuntCapacitor(d.dipoleC); };
    auto inputArm = [&] {
        g.set(r.zR, [&] { return qi > 0 ? g.q(w * (li - m), qi) : kLosslessSeriesResistance; });
        if (code == dtShuntCoupledLaCaTank)
            g.set(r.zX, [&] { return w * (d.dipoleLa - m) - g.q(1.0, w * d.dipoleCa); });
        else
            g.set(r.zX, [&] { return w * (li - m); });
        n.yFromZ();
    };
    // The part w M/Qi of the input coil's loss w Li/Qi that the leakage arm
    // does not carry.
    auto inputRest = [&] {
        g.set(r.zR, [&] { return g.q(w * m, qi); });
        g.set(r.zX, [&] { return 0.0; });
    };
    auto mutual = [&] {
        g.set(r.zR, [&] { return kLosslessSeriesResistance; });
        g.set(r.zX, [&] { return w * m; });
        n.yFromZ();
    };
    auto outputArm = [&] {
        g.set(r.zR, [&] { return qo > 0 ? g.q(w * lo, qo) : kLosslessSeriesResistance; });
        if (code == dtShuntCoupledTankLaCa)
            g.set(r.zX, [&] { return w * (lo - m) - g.q(1.0, w * d.dipoleCa); });
        else
            g.set(r.zX, [&] { return w * (lo - m); });
    };
    // The capacitor across the output coil (69: Ca; 72, 73: C), if any.
    const bool outputCap = code == dtShuntCoupledTankTank || code == dtShuntCoupledLaCaTank ||
                           code == dtShuntCoupledLaTank;
    const double co = code == dtShuntCoupledTankTank ? d.dipoleCa : d.dipoleC;

    if (walk == Walk::FromSource) {
        if (inputTank) {
            inputCapacitor();
            shuntFromSource(g, r);
        }
        inputArm();
        seriesFromSource(g, r);
        if (qi > 0) {
            inputRest();
            seriesFromSource(g, r);
        }
        mutual();
        shuntFromSource(g, r);
        outputArm();
        seriesFromSource(g, r);
        if (outputCap) n.shuntCapacitor(co);
        else n.open();
        return;
    }
    if (outputCap) {
        n.shuntCapacitor(co);
        n.shuntFromLoad();
    }
    outputArm();
    n.seriesFromLoad();
    mutual();
    n.shuntFromLoad();
    if (qi > 0) {
        inputRest();
        n.seriesFromLoad();
    }
    inputArm();
    n.seriesFromLoad();
    if (inputTank) inputCapacitor();
    else n.open();
}

// The network of `code` at n.w.  holderCp(g) gives the holder capacitance
// of the filter's crystal set, which the tapped crystal (44) reads.
template <class G, class Rec, class HolderCp>
void evaluateNetwork(Net<G, Rec>& n, int code, Walk walk, HolderCp&& holderCp) {
    G& g = n.g;
    AnalysisRegisters& r = n.r;
    const Rec& d = n.d;
    const double w = n.w;
    switch (code) {
    case dtSeriesR:
    case dtShuntR:
        g.set(r.zR, [&] { return d.dipoleR; });
        g.set(r.zX, [&] { return 0.0; });
        g.set(r.yG, [&] { return g.q(1.0, d.dipoleR); });
        g.set(r.yB, [&] { return 0.0; });
        break;
    case dtSeriesL:
    case dtShuntL:
        n.rL(r.zR);
        g.set(r.zX, [&] { return w * d.dipoleL; });
        n.yFromZ();
        break;
    case dtSeriesC:
        g.set(r.zR, [&] { return kLosslessSeriesResistance; });
        g.set(r.zX, [&] { return -g.q(1.0, w * d.dipoleC); });
        g.set(r.yG, [&] { return kLosslessCapacitorConductance; });
        g.set(r.yB, [&] { return -g.q(1.0, r.zX); });
        break;
    case dtShuntC:
        // The shunt arm's impedance must be the inverse of the admittance
        // the sweep adds, or the divider and the accumulated admittance
        // would describe two different capacitors.
        n.shuntCapacitor(d.dipoleC);
        break;
    case dtSeriesLC:
    case dtShuntLC:
        n.seriesLC();
        n.yFromZ();
        break;
    case dtSeriesTank:
    case dtShuntTank:
        n.tank(r.yG, r.yB, true);
        n.zFromY();
        break;
    case dtSeriesShort:
        g.set(r.zR, [&] { return 0.0; });
        g.set(r.zX, [&] { return 0.0; });
        g.set(r.yG, [&] { return 0.0; });
        g.set(r.yB, [&] { return 0.0; });
        break;
    case dtSeriesCrystal:
    case dtShuntCrystal: {
        double mR = 0, mX = 0;
        n.motional(mR, mX);
        n.invert(mR, mX, r.yG, r.yB);
        g.set(r.yB, [&] { return r.yB + w * d.dipoleCp; });
        n.zFromY();
        break;
    }
    case dtSeriesOpen:
    case dtShuntOpen:
        n.open();
        break;
    case dtSeriesLCParCa:
    case dtShuntLCParCa:
        n.seriesLC();
        n.yFromZ();
        g.set(r.yB, [&] { return r.yB + w * d.dipoleCa; });
        n.zFromY();
        break;
    case dtSeriesTankSerCa:
    case dtShuntTankSerCa: {
        double tG = 0, tB = 0;
        n.tank(tG, tB, true);
        n.invert(tG, tB, r.zR, r.zX);
        g.set(r.zX, [&] { return r.zX - g.q(1.0, w * d.dipoleCa); });
        n.yFromZ();
        break;
    }
    case dtSeriesTappedTank:
    case dtShuntTappedTank: {
        double k2 = 0;
        ratioSquared(n, k2);
        n.gLTapped(r.yG, k2);
        g.set(r.yB, [&] { return g.q(w * d.dipoleC - g.q(1.0, w * d.dipoleL), k2); });
        n.zFromY();
        break;
    }
    case dtSeriesTankSerLaParCa:
    case dtShuntTankSerLaParCa: {
        double tG = 0, tB = 0, loss = 0;
        n.tank(tG, tB, true);
        n.invert(tG, tB, r.zR, r.zX);
        n.ra(loss);
        g.set(r.zR, [&] { return r.zR + loss; });
        g.set(r.zX, [&] { return r.zX + w * d.dipoleLa; });
        n.yFromZ();
        g.set(r.yB, [&] { return r.yB + w * d.dipoleCa; });
        n.zFromY();
        break;
    }
    case dtSeriesLCParTankA:
    case dtShuntLCParTankA: {
        double loss = 0;
        n.seriesLC();
        n.yFromZ();
        n.ga(loss);
        g.set(r.yG, [&] { return r.yG + loss; });
        g.set(r.yB, [&] { return r.yB + w * d.dipoleCa - g.q(1.0, w * d.dipoleLa); });
        n.zFromY();
        break;
    }
    case dtSeriesTappedTankTwoC:
    case dtShuntTappedTankTwoC: {
        double k2 = 0;
        ratioSquared(n, k2);
        n.gLTapped(r.yG, k2);
        g.set(r.yB, [&] {
            return w * d.dipoleC + g.q(w * d.dipoleCa, k2) - g.q(1.0, w * k2 * d.dipoleL);
        });
        n.zFromY();
        break;
    }
    case dtSeriesCrystalParC:
    case dtShuntCrystalParC: {
        double mR = 0, mX = 0;
        n.motional(mR, mX);
        n.invert(mR, mX, r.yG, r.yB);
        g.set(r.yB, [&] { return r.yB + w * (d.dipoleC + d.dipoleCp); });
        n.zFromY();
        break;
    }
    case dtSeriesCrystalSerC:
    case dtShuntCrystalSerC: {
        double mR = 0, mX = 0;
        n.motional(mR, mX);
        n.invert(mR, mX, r.yG, r.yB);
        g.set(r.yB, [&] { return r.yB + w * d.dipoleCp; });
        n.zFromY();
        g.set(r.zX, [&] { return r.zX - g.q(1.0, w * d.dipoleC); });
        n.yFromZ();
        break;
    }
    case dtSeriesLCParLaCa:
    case dtShuntLCParLaCa:
    case dtSeriesLCParLaCaParR: {
        double loss = 0, aX = 0, aG = 0, aB = 0;
        n.seriesLC();
        n.yFromZ();
        n.ra(loss);
        g.set(aX, [&] { return w * d.dipoleLa - g.q(1.0, w * d.dipoleCa); });
        n.invert(loss, aX, aG, aB);
        g.set(r.yG, [&] { return r.yG + aG; });
        g.set(r.yB, [&] { return r.yB + aB; });
        if (code == dtSeriesLCParLaCaParR) g.set(r.yG, [&] { return r.yG + g.q(1.0, d.dipoleR); });
        n.zFromY();
        break;
    }
    case dtSeriesTankSerTankA:
    case dtShuntTankSerTankA:
    case dtShuntTankSerTankASerR: {
        double tG = 0, tB = 0, aG = 0, aB = 0, aR = 0, aX = 0;
        n.tank(tG, tB, true);
        n.invert(tG, tB, r.zR, r.zX);
        n.ga(aG);
        g.set(aB, [&] { return w * d.dipoleCa - g.q(1.0, w * d.dipoleLa); });
        n.invert(aG, aB, aR, aX);
        g.set(r.zR, [&] { return r.zR + aR; });
        g.set(r.zX, [&] { return r.zX + aX; });
        if (code == dtShuntTankSerTankASerR) g.set(r.zR, [&] { return r.zR + d.dipoleR; });
        n.yFromZ();
        break;
    }
    case dtSeriesTankSerLaCa:
    case dtShuntTankSerLaCa: {
        double tG = 0, tB = 0, loss = 0;
        n.tank(tG, tB, true);
        n.invert(tG, tB, r.zR, r.zX);
        n.ra(loss);
        g.set(r.zR, [&] { return r.zR + loss; });
        g.set(r.zX, [&] { return r.zX + w * d.dipoleLa - g.q(1.0, w * d.dipoleCa); });
        n.yFromZ();
        break;
    }
    case dtSeriesLCParLa:
    case dtShuntLCParLa: {
        double loss = 0;
        n.seriesLC();
        n.yFromZ();
        n.ga(loss);
        g.set(r.yG, [&] { return r.yG + loss; });
        g.set(r.yB, [&] { return r.yB - g.q(1.0, w * d.dipoleLa); });
        n.zFromY();
        break;
    }
    case dtSeriesTankSerLa:
    case dtShuntTankSerLa: {
        double tG = 0, tB = 0, loss = 0;
        n.tank(tG, tB, true);
        n.invert(tG, tB, r.zR, r.zX);
        n.ra(loss);
        g.set(r.zR, [&] { return r.zR + loss; });
        g.set(r.zX, [&] { return r.zX + w * d.dipoleLa; });
        n.yFromZ();
        break;
    }
    case dtSeriesLCParLaSerCa:
    case dtShuntLCParLaSerCa: {
        double loss = 0;
        n.seriesLC();
        n.yFromZ();
        n.ga(loss);
        g.set(r.yG, [&] { return r.yG + loss; });
        g.set(r.yB, [&] { return r.yB - g.q(1.0, w * d.dipoleLa); });
        n.zFromY();
        g.set(r.zX, [&] { return r.zX - g.q(1.0, w * d.dipoleCa); });
        n.yFromZ();
        break;
    }
    case dtSeriesLCParCaSerLa:
    case dtShuntLCParCaSerLa: {
        double loss = 0;
        n.seriesLC();
        n.yFromZ();
        g.set(r.yB, [&] { return r.yB + w * d.dipoleCa; });
        n.zFromY();
        n.ra(loss);
        g.set(r.zR, [&] { return r.zR + loss; });
        g.set(r.zX, [&] { return r.zX + w * d.dipoleLa; });
        n.yFromZ();
        break;
    }
    case dtSeriesTankSerCaParLa:
    case dtShuntTankSerCaParLa: {
        double tG = 0, tB = 0, loss = 0;
        n.tank(tG, tB, true);
        n.invert(tG, tB, r.zR, r.zX);
        g.set(r.zX, [&] { return r.zX - g.q(1.0, w * d.dipoleCa); });
        n.yFromZ();
        n.ga(loss);
        g.set(r.yG, [&] { return r.yG + loss; });
        g.set(r.yB, [&] { return r.yB - g.q(1.0, w * d.dipoleLa); });
        n.zFromY();
        break;
    }
    case dtSeriesCrystalParCSerCa: {
        double mR = 0, mX = 0;
        n.motional(mR, mX);
        n.invert(mR, mX, r.yG, r.yB);
        g.set(r.yB, [&] { return r.yB + w * (d.dipoleC + d.dipoleCp); });
        n.zFromY();
        g.set(r.zX, [&] { return r.zX - g.q(1.0, w * d.dipoleCa); });
        n.yFromZ();
        break;
    }
    case dtSeriesLCParR:
        n.seriesLC();
        n.yFromZ();
        g.set(r.yG, [&] { return r.yG + g.q(1.0, d.dipoleR); });
        n.zFromY();
        break;
    case dtShuntTankSerR:
        n.tank(r.yG, r.yB, true);
        n.zFromY();
        g.set(r.zR, [&] { return r.zR + d.dipoleR; });
        n.yFromZ();
        break;
    case dtShuntTappedCrystal: {
        // R + L + C seen through the tap, with Ca, the slot's holder
        // capacitance and La across.  The holder capacitance is that of the
        // filter worked on.
        double k2 = 0, cp = 0;
        ratioSquared(n, k2);
        g.set(r.zR, [&] { return g.q(d.dipoleR, k2); });
        g.set(r.zR, [&] { return r.zR == 0.0 ? kLosslessSeriesResistance : r.zR; });
        g.set(r.zX, [&] { return g.q(w * d.dipoleL, k2) - g.q(1.0, k2 * w * d.dipoleC); });
        n.yFromZ();
        if (d.dipoleQa > 0) g.set(r.yG, [&] { return r.yG + g.q(k2, w * d.dipoleLa * d.dipoleQa); });
        g.set(cp, [&] { return holderCp(g); });
        g.set(r.yB, [&] {
            return r.yB + w * (d.dipoleCa + k2 * cp) - g.q(k2, w * d.dipoleLa);
        });
        n.zFromY();
        break;
    }
    case dtShuntStepUpTank:
    case dtShuntStepDownTank:
    case dtShuntStepUp:
    case dtShuntStepDown:
    case dtShuntStepUpL:
    case dtShuntStepDownL:
    case dtShuntStepUpTankTwoC:
    case dtShuntStepDownTankTwoC:
        transformer(n, code, walk);
        break;
    case dtShuntCapTapInput:
    case dtShuntCapTapOutput:
        capacitiveTap(n, code, walk);
        break;
    case dtShuntCoupledTankTank:
    case dtShuntCoupledTankLaCa:
    case dtShuntCoupledTankLa:
    case dtShuntCoupledLaCaTank:
    case dtShuntCoupledLaTank:
        coupledCoils(n, code, walk);
        break;
    default: break;  // no network: the registers stay as they are
    }
}


}  // namespace filter::detail
