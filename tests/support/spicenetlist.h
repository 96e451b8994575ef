// A small netlist writer for checking ladder analyses against ngspice: each
// dipole code is written as the network of ideal elements it stands for,
// with the same minimum losses the impedance routine gives lossless parts
// (the series resistance, capacitor conductance and tank leak of
// model/dipoleimpedance.h).  Ideal transformers are controlled sources (E with F).
#pragma once

#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "model/circuitmodel.h"

namespace filter::testing {

class Netlist;
// An element between two nodes.
using Element = std::function<void(Netlist&, const std::string&, const std::string&)>;

class Netlist {
public:
    explicit Netlist(std::string prefix) : prefix_(std::move(prefix)) {}
    std::string node();
    void r(const std::string& a, const std::string& b, double ohm);
    void l(const std::string& a, const std::string& b, double henry);
    void c(const std::string& a, const std::string& b, double farad);
    void shortCircuit(const std::string& a, const std::string& b);
    // Ideal transformer: V(s1) - V(s2) = n (V(p1) - V(p2)), power conserved.
    void transformer(const std::string& p1, const std::string& p2, const std::string& s1,
                     const std::string& s2, double n);
    // Two coupled coils from a and from b to the common node g; returns
    // nothing, the coils' dots are at a and b.
    void coupled(const std::string& a, const std::string& b, const std::string& g, double l1,
                 double l2, double k);
    void line(const std::string& text) { text_ += text + "\n"; }
    const std::string& text() const { return text_; }

private:
    std::string name(char kind);
    std::string prefix_;
    std::string text_;
    int next_ = 0;
};

Element R(double v);
Element L(double v);
Element C(double v);
Element Short();
Element Open();
Element Series(std::vector<Element> parts);
Element Parallel(std::vector<Element> parts);

// What the three test circuits measure for one ladder at one frequency.
struct SpiceResult {
    std::complex<double> loadVoltage;  // source of 1 V behind position 1
    std::complex<double> inputZ;       // seen from the source resistor
    std::complex<double> outputZ;      // seen from the load's terminals
};

// Writes the ladder (positions 1..N of `ladder`, index 0 unused) three
// times and runs ngspice in `folder`.  Throws on a failed run.
SpiceResult simulate(const std::vector<DipoleRecord>& ladder, double crystalCp, double hertz,
                     const std::string& folder);

// The load voltage over the source voltage at `points` frequencies evenly
// spaced from hz1 to hz2, in one run.  Every part has the losses it has at
// the middle of the range, so the sweep is exact only for ladders whose
// losses do not depend on frequency (lossless coils, capacitors and tanks,
// resistors).  Throws on a failed run.
struct SweepPoint {
    double hertz;
    std::complex<double> loadVoltage;
};
std::vector<SweepPoint> simulateSweep(const std::vector<DipoleRecord>& ladder, double crystalCp,
                                      double hz1, double hz2, int points,
                                      const std::string& folder);

// The load voltage against time, in steps of `step` from 0 to `stop`, for
// a source given in ngspice's transient form ("PULSE(0 1 0 1e-12 1e-12
// 1e-9 1)"), in one run.  Every part has the losses it has at hzLosses, so
// the run is exact only for lossless ladders.  Throws on a failed run.
struct TransientPoint {
    double seconds;
    double loadVoltage;
};
std::vector<TransientPoint> simulateTransient(const std::vector<DipoleRecord>& ladder,
                                             double crystalCp, const std::string& source,
                                             double step, double stop, double hzLosses,
                                             const std::string& folder);

// The netlist text alone (for messages).
std::string writeNetlist(const std::vector<DipoleRecord>& ladder, double crystalCp, double hertz);

}  // namespace filter::testing
