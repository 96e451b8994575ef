/*
 * Turns a ladder of dipole records into ngspice netlists, runs ngspice in a given folder, and
 * reads back AC, sweep or transient results. Netlist writes element lines whose names and nodes
 * are kept apart by a prefix and a counter. Element closures combine R, L, C, Short, Open, Series
 * and Parallel into networks, and twoTerminal and twoPort build the network for each dipole type
 * code, with the losses the impedance routine gives at one angular frequency. writeCircuit walks
 * the ladder positions and places series dipoles between nodes and shunt dipoles to ground, with
 * the drive chosen by Drive. simulate puts three driven copies of the ladder in one netlist and
 * reads six numbers back.
 */
#include "support/spicenetlist.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "model/dipoleimpedance.h"
#include "model/dipoletype.h"

namespace filter::testing {

namespace {

// Writes v in scientific form with 17 digits after the point, enough for ngspice to read back the
// same double; 50 becomes "5.00000000000000000e+01".
std::string num(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 17);
    return std::string(buf, res.ptr);
}

}  // namespace

// A node name is the prefix, "n" and the counter; an element name is its letter, the prefix and
// the counter. Both draw on one counter, so with prefix "t" and counter 3, node() gives "tn3" and
// a following name('R') gives "Rt4".
std::string Netlist::node() { return prefix_ + "n" + std::to_string(next_++); }
std::string Netlist::name(char kind) { return std::string(1, kind) + prefix_ + std::to_string(next_++); }

void Netlist::r(const std::string& a, const std::string& b, double ohm) {
    // Only resistances below 1 ohm, zero included, take the source form below.
    if (ohm >= 1) {
        line(name('R') + " " + a + " " + b + " " + num(ohm));
        return;
    }
    // A resistance far below the impedances around it, written as a
    // resistor, puts a conductance of 1 / R into the nodal matrix, and the
    // current through it comes out as the difference of two nearly equal
    // node voltages times 1 / R: ngspice loses a digit for every decade
    // between R and the impedances around it (eight of its sixteen for
    // 1e-6 ohm in series with a coil of a 50 ohm ladder).  Written as a
    // voltage source controlled by its own current (sensed by a 0 V
    // source), the current is an unknown of the matrix and nothing cancels.
    const std::string mid = node();
    // The 0 V source from a to mid senses the current, and H from mid to b sets a voltage of ohm
    // times that current, so the pair acts as the resistance from a to b.
    const std::string sense = name('V');
    line(sense + " " + a + " " + mid + " 0");
    line(name('H') + " " + mid + " " + b + " " + sense + " " + num(ohm));
}
void Netlist::l(const std::string& a, const std::string& b, double henry) {
    line(name('L') + " " + a + " " + b + " " + num(henry));
}
void Netlist::c(const std::string& a, const std::string& b, double farad) {
    line(name('C') + " " + a + " " + b + " " + num(farad));
}
// A 0 V source joins the nodes through a current unknown instead of an infinite conductance.
void Netlist::shortCircuit(const std::string& a, const std::string& b) {
    line(name('V') + " " + a + " " + b + " 0");
}
void Netlist::transformer(const std::string& p1, const std::string& p2, const std::string& s1,
                          const std::string& s2, double n) {
    // E sets the secondary voltage; the secondary current, sensed by a 0 V
    // source, is drawn n times from the primary by F.
    const std::string inner = node();
    const std::string sense = name('V');
    // E puts n times the primary voltage (p1 minus p2) from inner to s2, and the 0 V sense source
    // carries it on to s1, so the secondary voltage is n times the primary's.
    line(name('E') + " " + inner + " " + s2 + " " + p1 + " " + p2 + " " + num(n));
    line(sense + " " + inner + " " + s1 + " 0");
    line(name('F') + " " + p1 + " " + p2 + " " + sense + " " + num(n));
}
// Both coils run from their terminals to the shared node g, and the K line couples them by k,
// giving a mutual inductance of k times the square root of l1 l2.
void Netlist::coupled(const std::string& a, const std::string& b, const std::string& g,
                      double l1, double l2, double k) {
    const std::string n1 = name('L'), n2 = name('L');
    line(n1 + " " + a + " " + g + " " + num(l1));
    line(n2 + " " + b + " " + g + " " + num(l2));
    line(name('K') + " " + n1 + " " + n2 + " " + num(k));
}

// Each builder returns a closure that writes its element between the two nodes it is given later,
// so a network is described once and can be placed in any Netlist.
Element R(double v) {
    return [v](Netlist& n, const std::string& a, const std::string& b) { n.r(a, b, v); };
}
Element L(double v) {
    return [v](Netlist& n, const std::string& a, const std::string& b) { n.l(a, b, v); };
}
Element C(double v) {
    return [v](Netlist& n, const std::string& a, const std::string& b) { n.c(a, b, v); };
}
Element Short() {
    return [](Netlist& n, const std::string& a, const std::string& b) { n.shortCircuit(a, b); };
}
Element Open() {
    return [](Netlist&, const std::string&, const std::string&) {};
}
// Chains the parts through fresh nodes: three parts from a to b go a to n1, n1 to n2, n2 to b. A
// single part goes straight from a to b, and an empty list writes nothing, which leaves a and b
// unconnected.
Element Series(std::vector<Element> parts) {
    return [parts](Netlist& n, const std::string& a, const std::string& b) {
        std::string from = a;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::string to = i + 1 == parts.size() ? b : n.node();
            parts[i](n, from, to);
            from = to;
        }
    };
}
// Every part gets the same two nodes; an empty list is an open circuit.
Element Parallel(std::vector<Element> parts) {
    return [parts](Netlist& n, const std::string& a, const std::string& b) {
        for (const auto& p : parts) p(n, a, b);
    };
}

namespace {

// The resistance standing for the leak of a lossless tank.
const double kTankLeak = 1 / kLosslessTankConductance;

// The networks, with the losses the impedance routine gives them at w.
struct Parts {
    // Held by reference, but the closures built from a Parts copy the values they need, so they
    // outlive it.
    const DipoleRecord& d;
    // Angular frequency in rad/s at which each Q is turned into a resistance.
    double w;
    double crystalCp;

    // Coil L with its series loss w L/Q (the series floor when lossless).
    Element coilSeries() const {
        // With L = 1e-6 H, Q = 100 and w = 1e7 rad/s, the loss is 1e7 * 1e-6 / 100 = 0.1 ohm,
        // which r() writes in its source form because it is below 1 ohm.
        return Series({L(d.dipoleL),
                       R(d.dipoleQ > 0 ? w * d.dipoleL / d.dipoleQ : kLosslessSeriesResistance)});
    }
    // Tank L // C with its parallel loss resistance w L Q (the leak when lossless).
    Element tank() const {
        // The same coil gives 1e7 * 1e-6 * 100 = 1000 ohm across the tank.
        return Parallel({L(d.dipoleL), C(d.dipoleC),
                         R(d.dipoleQ > 0 ? w * d.dipoleL * d.dipoleQ : kTankLeak)});
    }
    // La with its series loss (none when lossless).
    Element coilASeries() const {
        // A lossless La gets no resistor at all, unlike coilSeries, which always adds the floor.
        if (d.dipoleQa > 0) return Series({L(d.dipoleLa), R(w * d.dipoleLa / d.dipoleQa)});
        return L(d.dipoleLa);
    }
    // La with its parallel loss.
    Element coilAParallel() const {
        if (d.dipoleQa > 0) return Parallel({L(d.dipoleLa), R(w * d.dipoleLa * d.dipoleQa)});
        return L(d.dipoleLa);
    }
    // A lossless tank A gets no leak resistor, unlike tank(), which always has one.
    Element tankA() const {
        if (d.dipoleQa > 0)
            return Parallel({L(d.dipoleLa), C(d.dipoleCa), R(w * d.dipoleLa * d.dipoleQa)});
        return Parallel({L(d.dipoleLa), C(d.dipoleCa)});
    }
    Element seriesLC() const { return Series({coilSeries(), C(d.dipoleC)}); }
    // The motional branch Rs, Ls, Cs in series, in parallel with Cp; a zero Rs is replaced by the
    // series floor.
    Element crystal() const {
        const double rs = d.dipoleRs == 0 ? kLosslessSeriesResistance : d.dipoleRs;
        return Parallel({Series({R(rs), L(d.dipoleLs), C(d.dipoleCs)}), C(d.dipoleCp)});
    }
    // The capacitor's loss is a fixed conductance that does not depend on w.
    Element shuntCapacitor(double c) const {
        return Parallel({C(c), R(1 / kLosslessCapacitorConductance)});
    }

    // An autotransformer of ratio K (tap over whole coil): the terminals
    // at the tap, `whole` across the whole coil, `tap` across the tap.
    Element tapped(Element whole, Element tap) const {
        // The transformer steps the tap voltage (a to b) up by 1/K onto top, so with K = 0.25 the
        // whole coil sees four times the tap voltage. whole goes from top to b, tap straight
        // across a and b, and b is shared by both windings.
        const double k = d.dipoleK;
        return [whole, tap, k](Netlist& n, const std::string& a, const std::string& b) {
            const std::string top = n.node();
            n.transformer(a, b, top, b, 1 / k);
            whole(n, top, b);
            tap(n, a, b);
        };
    }
};

// The network of a dipole between two nodes. Series and shunt codes of the same shape share a case
// because only the placement differs, and a code with no case here throws logic_error naming the
// code.
Element twoTerminal(const DipoleRecord& d, double w, double crystalCp) {
    const Parts p{d, w, crystalCp};
    // Only the tapped crystal uses k2.
    const double k2 = d.dipoleK * d.dipoleK;
    // The parallel loss of the whole coil, or 0 when lossless; the tapped tanks use it to choose
    // where the leak goes.
    const double lossWhole = d.dipoleQ > 0 ? w * d.dipoleL * d.dipoleQ : 0;
    switch (d.dipoleTypeCode) {
    case dtSeriesR:
    case dtShuntR: return R(d.dipoleR);
    case dtSeriesL:
    case dtShuntL: return p.coilSeries();
    // A series capacitor gets the series floor in series, while a shunt capacitor gets the fixed
    // leak conductance in parallel.
    case dtSeriesC: return Series({C(d.dipoleC), R(kLosslessSeriesResistance)});
    case dtShuntC: return p.shuntCapacitor(d.dipoleC);
    case dtSeriesLC:
    case dtShuntLC: return p.seriesLC();
    case dtSeriesTank:
    case dtShuntTank: return p.tank();
    // dtSeriesShort becomes a 0 V source and dtSeriesOpen a 1e12 ohm resistor; dtShuntOpen writes
    // nothing.
    case dtSeriesShort: return Short();
    case dtSeriesCrystal:
    case dtShuntCrystal: return p.crystal();
    case dtSeriesOpen: return R(1e12);
    case dtShuntOpen: return Open();
    case dtSeriesLCParCa:
    case dtShuntLCParCa: return Parallel({p.seriesLC(), C(d.dipoleCa)});
    case dtSeriesTankSerCa:
    case dtShuntTankSerCa: return Series({p.tank(), C(d.dipoleCa)});
    case dtSeriesTappedTank:
    case dtShuntTappedTank: {
        // The lossless tank's leak sits at the tap, not across the coil.
        Element whole = lossWhole > 0 ? Parallel({L(d.dipoleL), C(d.dipoleC), R(lossWhole)})
                                      : Parallel({L(d.dipoleL), C(d.dipoleC)});
        return p.tapped(whole, lossWhole > 0 ? Open() : R(kTankLeak));
    }
    case dtSeriesTankSerLaParCa:
    case dtShuntTankSerLaParCa:
        return Parallel({Series({p.tank(), p.coilASeries()}), C(d.dipoleCa)});
    case dtSeriesLCParTankA:
    case dtShuntLCParTankA: return Parallel({p.seriesLC(), p.tankA()});
    case dtSeriesTappedTankTwoC:
    case dtShuntTappedTankTwoC: {
        Element whole = lossWhole > 0 ? Parallel({L(d.dipoleL), C(d.dipoleCa), R(lossWhole)})
                                      : Parallel({L(d.dipoleL), C(d.dipoleCa)});
        // Here Ca sits across the whole coil and C across the tap; when lossless, the leak joins C
        // at the tap.
        return p.tapped(whole, lossWhole > 0 ? C(d.dipoleC) : Parallel({C(d.dipoleC), R(kTankLeak)}));
    }
    case dtSeriesCrystalParC:
    case dtShuntCrystalParC: return Parallel({p.crystal(), C(d.dipoleC)});
    case dtSeriesCrystalSerC:
    case dtShuntCrystalSerC: return Series({p.crystal(), C(d.dipoleC)});
    case dtSeriesLCParLaCa:
    case dtShuntLCParLaCa:
        return Parallel({p.seriesLC(), Series({p.coilASeries(), C(d.dipoleCa)})});
    case dtSeriesLCParLaCaParR:
        return Parallel({p.seriesLC(), Series({p.coilASeries(), C(d.dipoleCa)}), R(d.dipoleR)});
    case dtSeriesTankSerTankA:
    case dtShuntTankSerTankA: return Series({p.tank(), p.tankA()});
    case dtShuntTankSerTankASerR: return Series({p.tank(), p.tankA(), R(d.dipoleR)});
    case dtSeriesTankSerLaCa:
    case dtShuntTankSerLaCa: return Series({p.tank(), p.coilASeries(), C(d.dipoleCa)});
    case dtSeriesLCParLa:
    case dtShuntLCParLa: return Parallel({p.seriesLC(), p.coilAParallel()});
    case dtSeriesTankSerLa:
    case dtShuntTankSerLa: return Series({p.tank(), p.coilASeries()});
    case dtSeriesLCParLaSerCa:
    case dtShuntLCParLaSerCa:
        return Series({Parallel({p.seriesLC(), p.coilAParallel()}), C(d.dipoleCa)});
    case dtSeriesLCParCaSerLa:
    case dtShuntLCParCaSerLa:
        return Series({Parallel({p.seriesLC(), C(d.dipoleCa)}), p.coilASeries()});
    case dtSeriesTankSerCaParLa:
    case dtShuntTankSerCaParLa:
        return Parallel({Series({p.tank(), C(d.dipoleCa)}), p.coilAParallel()});
    case dtSeriesCrystalParCSerCa:
        return Series({Parallel({p.crystal(), C(d.dipoleC)}), C(d.dipoleCa)});
    case dtSeriesLCParR: return Parallel({p.seriesLC(), R(d.dipoleR)});
    case dtShuntTankSerR: return Series({p.tank(), R(d.dipoleR)});
    case dtShuntTappedCrystal: {
        // Everything referred to the tap: impedances times 1/K^2.
        const double rb = d.dipoleR == 0 ? kLosslessSeriesResistance : d.dipoleR / k2;
        std::vector<Element> across{Series({R(rb), L(d.dipoleL / k2), C(d.dipoleC * k2)}),
                                    C(d.dipoleCa + k2 * crystalCp), L(d.dipoleLa / k2)};
        if (d.dipoleQa > 0) across.push_back(R(w * d.dipoleLa * d.dipoleQa / k2));
        return Parallel(across);
    }
    default: break;
    }
    throw std::logic_error("no two-terminal network for code " + std::to_string(d.dipoleTypeCode));
}

// Codes 55 to 62, 65, 66 and 69 to 73 are sent by writeCircuit to twoPort, which needs an output
// node as well as ground.
bool isTwoPort(int code) {
    return (code >= 55 && code <= 62) || code == 65 || code == 66 || (code >= 69 && code <= 73);
}

// A two-port dipole at a shunt position, from node `in` to node `out`.
void twoPort(Netlist& n, const DipoleRecord& d, double w, const std::string& in,
             const std::string& out) {
    const Parts p{d, w, 0};
    const double k = d.dipoleK;
    const double k2 = k * k;
    const bool lossy = d.dipoleQ > 0;
    switch (d.dipoleTypeCode) {
    // Step-up is a ratio 1/K transformer from in to out, so K = 0.5 doubles the out voltage;
    // step-down uses K and halves it.
    case dtShuntStepUp: n.transformer(in, "0", out, "0", 1 / k); return;
    case dtShuntStepDown: n.transformer(in, "0", out, "0", k); return;
    case dtShuntStepUpTank:
        n.transformer(in, "0", out, "0", 1 / k);
        p.tank()(n, out, "0");
        return;
    case dtShuntStepDownTank:
        n.transformer(in, "0", out, "0", k);
        // L and C sit on the input side; the loss resistor goes on the input when lossy, and the
        // leak goes on the output when lossless.
        n.l(in, "0", d.dipoleL);
        n.c(in, "0", d.dipoleC);
        if (lossy) n.r(in, "0", w * d.dipoleL * d.dipoleQ);
        else n.r(out, "0", kTankLeak);
        return;
    case dtShuntStepUpL:
        n.transformer(in, "0", out, "0", 1 / k);
        p.coilSeries()(n, out, "0");
        return;
    case dtShuntStepDownL:
        n.transformer(in, "0", out, "0", k);
        // The lossless floor is divided by k2 for this input-side coil: K = 0.5 makes it four
        // times the floor, whereas the step-up coil on the output side keeps the plain floor.
        Series({L(d.dipoleL),
                R(lossy ? w * d.dipoleL / d.dipoleQ : kLosslessSeriesResistance / k2)})(n, in, "0");
        return;
    case dtShuntStepUpTankTwoC:
        n.transformer(in, "0", out, "0", 1 / k);
        n.c(in, "0", d.dipoleC);
        Parallel({L(d.dipoleL), C(d.dipoleCa), R(lossy ? w * d.dipoleL * d.dipoleQ : kTankLeak)})(n, out,
                                                                                          "0");
        return;
    case dtShuntStepDownTankTwoC:
        n.transformer(in, "0", out, "0", k);
        n.c(in, "0", d.dipoleCa);
        n.l(in, "0", d.dipoleL);
        n.c(out, "0", d.dipoleC);
        if (lossy) n.r(in, "0", w * d.dipoleL * d.dipoleQ);
        else n.r(out, "0", kTankLeak);
        return;
    case dtShuntCapTapInput:
        // Capacitive tap: Ca to ground at in, C from in to out, and the coil from out to ground;
        // dtShuntCapTapOutput mirrors this with the coil at in and Ca at out.
        n.c(in, "0", d.dipoleCa);
        n.c(in, out, d.dipoleC);
        p.coilSeries()(n, out, "0");
        return;
    case dtShuntCapTapOutput:
        p.coilSeries()(n, in, "0");
        n.c(in, out, d.dipoleC);
        n.c(out, "0", d.dipoleCa);
        return;
    default: break;
    }
    // Coupled coils: two coils with their own series losses, coupled by K,
    // both returning to a common node the series floor above ground.
    const int code = d.dipoleTypeCode;
    // Codes up to dtShuntCoupledTankLa have the L, Q side at the input and La at the output; the
    // rest swap the two coils.
    const bool inputTank = code <= dtShuntCoupledTankLa;
    const double li = inputTank ? d.dipoleL : d.dipoleLa, qi = inputTank ? d.dipoleQ : d.dipoleQa;
    const double lo = inputTank ? d.dipoleLa : d.dipoleL, qo = inputTank ? d.dipoleQa : d.dipoleQ;
    // g is the common return of both coils, tied to ground through the series floor; a and b are
    // the inner ends of the input and output coils.
    const std::string g = n.node(), a = n.node(), b = n.node();
    n.r(g, "0", kLosslessSeriesResistance);
    n.coupled(a, b, g, li, lo, k);
    // Each coil's series loss w L/Q, or the floor, is written outside the coupled pair, between
    // the terminal and the coil.
    const double ri = qi > 0 ? w * li / qi : kLosslessSeriesResistance;
    const double ro = qo > 0 ? w * lo / qo : kLosslessSeriesResistance;
    // Input side.
    if (inputTank) {
        // An input tank puts C, with the capacitor leak, from in to ground.
        p.shuntCapacitor(d.dipoleC)(n, in, "0");
        n.r(in, a, ri);
    } else if (code == dtShuntCoupledLaCaTank) {
        Series({C(d.dipoleCa), R(ri)})(n, in, a);
    } else {
        n.r(in, a, ri);
    }
    // Output side.
    if (code == dtShuntCoupledTankLaCa) {
        Series({R(ro), C(d.dipoleCa)})(n, b, out);
    } else {
        n.r(b, out, ro);
    }
    // Output shunt capacitors: Ca for the tank-to-tank code, C for the two codes with La at the
    // input and a tank at the output.
    if (code == dtShuntCoupledTankTank) p.shuntCapacitor(d.dipoleCa)(n, out, "0");
    if (code == dtShuntCoupledLaCaTank || code == dtShuntCoupledLaTank)
        p.shuntCapacitor(d.dipoleC)(n, out, "0");
}

// Transfer drives a 1 V AC source through the first record's resistance and measures the last
// node. Input and Output inject 1 A AC at the first or last node and measure there, so that node's
// voltage equals the driving-point impedance.
enum class Drive { Transfer, Input, Output };

// One copy of the ladder; returns the node to measure.
std::string writeCircuit(Netlist& n, const std::vector<DipoleRecord>& ladder, double crystalCp,
                         double w, Drive drive, const std::string& source = "DC 0 AC 1") {
    // Record 0 is not read. Position 1 is the source, position count is the load, and the
    // positions in between hold series dipoles at odd positions and shunt dipoles at even ones.
    // Six records give count 5: source at 1, shunts at 2 and 4, series at 3, load at 5.
    const int count = static_cast<int>(ladder.size()) - 1;
    std::string cur = n.node();
    std::string measured;
    for (int pos = 1; pos <= count; ++pos) {
        const DipoleRecord& d = ladder[static_cast<std::size_t>(pos)];
        if (pos == 1) {
            const std::string src = n.node();
            if (drive == Drive::Transfer) {
                // The source is named from its node, so no counter value is spent on it.
                n.line("V" + src + " " + src + " 0 " + source);
                // The first record's dipoleR is the source resistance: in series with the source
                // for Transfer, to ground for Output, and left out for Input.
                n.r(src, cur, d.dipoleR);
            } else if (drive == Drive::Input) {
                n.line("I" + cur + " 0 " + cur + " DC 0 AC 1");
                measured = cur;
            } else {
                n.r("0", cur, d.dipoleR);
            }
        } else if (pos == count) {
            if (drive == Drive::Output) {
                n.line("I" + cur + " 0 " + cur + " DC 0 AC 1");
            } else {
                // The last record is the load from the last node to ground, except with the Output
                // drive, where the current source takes its place.
                twoTerminal(d, w, crystalCp)(n, cur, "0");
            }
            if (drive != Drive::Input) measured = cur;
        } else if (pos % 2 == 1) {
            const std::string next = n.node();
            twoTerminal(d, w, crystalCp)(n, cur, next);
            cur = next;
        } else if (isTwoPort(d.dipoleTypeCode)) {
            const std::string next = n.node();
            twoPort(n, d, w, cur, next);
            cur = next;
        } else {
            twoTerminal(d, w, crystalCp)(n, cur, "0");
        }
    }
    return measured;
}

}  // namespace

// Prefixes t, i and o keep the three copies apart in one netlist, so one ac run gives the transfer
// voltage, the input impedance and the output impedance, written as six real and imaginary columns
// in that order.
std::string writeNetlist(const std::vector<DipoleRecord>& ladder, double crystalCp, double hertz) {
    const double w = 2 * std::numbers::pi * hertz;
    Netlist t("t"), i("i"), o("o");
    const std::string mt = writeCircuit(t, ladder, crystalCp, w, Drive::Transfer);
    const std::string mi = writeCircuit(i, ladder, crystalCp, w, Drive::Input);
    const std::string mo = writeCircuit(o, ladder, crystalCp, w, Drive::Output);
    std::string text = "ladder check\n" + t.text() + i.text() + o.text();
    // wr_singlescale writes the frequency once, followed by the six values, which simulate reads
    // as f and v[0] to v[5]; numdgt=15 asks for 15 digits in the output.
    text += ".options noopac\n.control\nset wr_singlescale\noption numdgt=15\n";
    // A linear sweep of one point with both ends at hertz is a single point at exactly that
    // frequency.
    text += "ac lin 1 " + num(hertz) + " " + num(hertz) + "\n";
    text += "wrdata out.txt vr(" + mt + ") vi(" + mt + ") vr(" + mi + ") vi(" + mi + ") vr(" + mo +
            ") vi(" + mo + ")\n.endc\n.end\n";
    return text;
}

std::vector<SweepPoint> simulateSweep(const std::vector<DipoleRecord>& ladder, double crystalCp,
                                      double hz1, double hz2, int points,
                                      const std::string& folder) {
    // Losses are taken at the middle of the band, w = 2 pi (hz1 + hz2) / 2, and do not follow the
    // sweep: 1 MHz to 3 MHz uses the Q losses at 2 MHz.
    const double w = std::numbers::pi * (hz1 + hz2);
    Netlist t("t");
    const std::string mt = writeCircuit(t, ladder, crystalCp, w, Drive::Transfer);
    std::string text = "ladder sweep\n" + t.text();
    text += ".options noopac\n.control\nset wr_singlescale\noption numdgt=15\n";
    text += "ac lin " + std::to_string(points) + " " + num(hz1) + " " + num(hz2) + "\n";
    text += "wrdata sweep.txt vr(" + mt + ") vi(" + mt + ")\n.endc\n.end\n";
    {
        std::ofstream f(folder + "/sweep.cir");
        f << text;
    }
    // Old output is removed first, so a failed run cannot pass off the previous result; success is
    // then judged by the points read, not by the exit status.
    std::remove((folder + "/sweep.txt").c_str());
    const std::string cmd = "cd '" + folder + "' && ngspice -b sweep.cir > ngspice.log 2>&1";
    (void)std::system(cmd.c_str());
    std::ifstream in(folder + "/sweep.txt");
    std::vector<SweepPoint> result;
    // Each line holds the frequency, the real part and the imaginary part; reading stops at the
    // first line that does not parse.
    double f = 0, re = 0, im = 0;
    while (in >> f >> re >> im) result.push_back({f, {re, im}});
    // Any count other than points throws, with the ngspice log and the netlist attached.
    if (static_cast<int>(result.size()) != points) {
        std::ifstream log(folder + "/ngspice.log");
        std::stringstream logText;
        logText << log.rdbuf();
        throw std::runtime_error("ngspice sweep gave " + std::to_string(result.size()) + " of " +
                                 std::to_string(points) + " points\n" + logText.str() +
                                 "\nnetlist:\n" + text);
    }
    return result;
}

// Needs ngspice on the shell's path and a folder whose name holds no single quote, since the name
// is put inside single quotes in the command.
SpiceResult simulate(const std::vector<DipoleRecord>& ladder, double crystalCp, double hertz,
                     const std::string& folder) {
    {
        std::ofstream f(folder + "/ladder.cir");
        f << writeNetlist(ladder, crystalCp, hertz);
    }
    std::remove((folder + "/out.txt").c_str());
    const std::string cmd =
        "cd '" + folder + "' && ngspice -b ladder.cir > ngspice.log 2>&1";
    // Builds the error without throwing it: it reads the log and writes the netlist text again for
    // the message.
    auto failure = [&](const std::string& what) {
        std::ifstream log(folder + "/ngspice.log");
        std::stringstream text;
        text << log.rdbuf();
        return std::runtime_error(what + "\n" + text.str() + "\nnetlist:\n" +
                                  writeNetlist(ladder, crystalCp, hertz));
    };
    // ngspice's exit status in batch mode with a control block says nothing
    // about the run; the output file does.
    (void)std::system(cmd.c_str());
    // Only the first output line is read; a missing file or a short line throws with the log.
    std::ifstream in(folder + "/out.txt");
    double f = 0, v[6] = {};
    if (!(in >> f >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5]))
        throw failure("no ngspice output");
    // Transfer, input and output, each as real and imaginary parts.
    return SpiceResult{{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}};
}

std::vector<TransientPoint> simulateTransient(const std::vector<DipoleRecord>& ladder,
                                             double crystalCp, const std::string& source,
                                             double step, double stop, double hzLosses,
                                             const std::string& folder) {
    Netlist t("t");
    // Losses are taken at hzLosses because a transient has no single frequency, and source
    // replaces the AC source text, so it must be an ngspice source specification.
    const std::string mt =
        writeCircuit(t, ladder, crystalCp, kTwoPi * hzLosses, Drive::Transfer, source);
    std::string text = "ladder transient\n" + t.text();
    text += ".control\nset wr_singlescale\noption numdgt=15\n";
    // Runs from 0 to stop with a maximum internal step of step/4: a step of 1e-9 s limits the
    // internal step to 2.5e-10 s.
    text += "tran " + num(step) + " " + num(stop) + " 0 " + num(step / 4) + "\n";
    // linearize resamples the output onto an even grid of step, so wrdata writes points at uniform
    // times.
    text += "linearize v(" + mt + ")\n";
    text += "wrdata transient.txt v(" + mt + ")\n.endc\n.end\n";
    {
        std::ofstream f(folder + "/transient.cir");
        f << text;
    }
    std::remove((folder + "/transient.txt").c_str());
    const std::string cmd =
        "cd '" + folder + "' && ngspice -b transient.cir > ngspice.log 2>&1";
    (void)std::system(cmd.c_str());
    std::ifstream in(folder + "/transient.txt");
    std::vector<TransientPoint> result;
    double time = 0, v = 0;
    while (in >> time >> v) result.push_back({time, v});
    // Fewer than two points throws; any result of two or more points is returned as read.
    if (result.size() < 2) {
        std::ifstream log(folder + "/ngspice.log");
        std::stringstream logText;
        logText << log.rdbuf();
        throw std::runtime_error("ngspice transient gave no points\n" + logText.str() +
                                 "\nnetlist:\n" + text);
    }
    return result;
}

}  // namespace filter::testing
