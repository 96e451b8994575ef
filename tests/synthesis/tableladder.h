// Test helpers for the prototype tables: a plain reader of table rows, the
// analysis of a table row's ladder and of a realized ladder in a slot, and
// the same ladder through ngspice.
#pragma once

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "model/circuitmodel.h"
#include "support/scripted.h"

namespace filter::testing {

using Complex = std::complex<double>;

constexpr double kThreeDb = 3.0102999566398120;  // 10 log10(2)

struct TableRow {
    int n = 0;
    double r = 0;
    std::vector<double> g;
};

// Every row of a generated table (one row per line, comma separated).
inline std::vector<TableRow> loadRows(const std::string& path) {
    std::vector<TableRow> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream items(line);
        std::string item;
        TableRow row;
        std::getline(items, item, ',');
        row.n = std::stoi(item);
        std::getline(items, item, ',');
        row.r = std::stod(item);
        while (std::getline(items, item, ',')) row.g.push_back(std::stod(item));
        rows.push_back(row);
    }
    return rows;
}

// V(load) / V(source) of a table row's ladder: 1-ohm source, series L g1,
// shunt C g2, ..., load r.
inline Complex rowTransfer(const std::vector<double>& g, double r, double w) {
    Complex v = 1, i = 1 / r;
    const Complex jw(0, w);
    for (std::size_t k = g.size(); k-- > 0;) {
        if (k % 2 == 0) v += jw * g[k] * i;
        else i += jw * g[k] * v;
    }
    return 1.0 / (v + i);
}

// Loss in dB relative to DC of a table row.
inline double rowLossDb(const std::vector<double>& g, double r, double w) {
    return 20 * std::log10(std::abs(rowTransfer(g, r, 0) / rowTransfer(g, r, w)));
}

// V(load) / V(source) of the normalized ladder in a slot: inductors and
// capacitors normalized to 1 rad/s and designImpedance, resistors in ohms.
inline Complex slotTransfer(const CircuitModel& model, int slot, double w) {
    const double z0 = model.spec.at(static_cast<std::size_t>(slot)).designImpedance.toDouble();
    const int count = model.count(slot);
    const Complex jw(0, w);
    Complex v = 1, i = 0;
    for (int p = count; p >= 2; --p) {
        const DipoleRecord& d = model.dipole(slot, p);
        switch (d.dipoleTypeCode) {
        case dtShuntR: i += v / d.dipoleR; break;
        case dtShuntC: i += jw * (d.dipoleC / z0) * v; break;
        case dtShuntOpen: break;
        case dtSeriesL: v += jw * (d.dipoleL * z0) * i; break;
        case dtSeriesShort: break;
        default: return Complex(NAN, NAN);
        }
    }
    return 1.0 / (v + i * model.dipole(slot, 1).dipoleR);
}

inline double slotLossDb(const CircuitModel& model, int slot, double w) {
    return 20 * std::log10(std::abs(slotTransfer(model, slot, 0) / slotTransfer(model, slot, w)));
}

// |V(load)| of the slot's ladder driven by 1 V behind its source resistor,
// at each angular frequency, computed by ngspice in batch mode.  Empty when
// ngspice cannot be run.
inline std::vector<double> ngspiceMagnitudes(const CircuitModel& model, int slot,
                                             const std::vector<double>& omegas,
                                             const std::string& folder) {
    const double z0 = model.spec.at(static_cast<std::size_t>(slot)).designImpedance.toDouble();
    std::ostringstream net;
    net.precision(17);
    net << "* tabled ladder\nV1 in 0 AC 1\nRS in n1 " << model.dipole(slot, 1).dipoleR << "\n";
    int node = 1;
    const int count = model.count(slot);
    for (int p = 2; p <= count; ++p) {
        const DipoleRecord& d = model.dipole(slot, p);
        switch (d.dipoleTypeCode) {
        case dtShuntR: net << "RL n" << node << " 0 " << d.dipoleR << "\n"; break;
        case dtShuntC: net << "C" << p << " n" << node << " 0 " << d.dipoleC / z0 << "\n"; break;
        case dtSeriesL:
            net << "L" << p << " n" << node << " n" << node + 1 << " " << d.dipoleL * z0 << "\n";
            ++node;
            break;
        default: break;  // open and short add nothing
        }
    }
    net << ".control\n";
    for (double w : omegas)
        net << "ac lin 1 " << w / (2 * std::numbers::pi) << " " << w / (2 * std::numbers::pi) << "\nprint vm(n" << node
            << ")\n";
    net << "quit\n.endc\n.end\n";
    const std::string cir = folder + "/ladder.cir";
    const std::string out = folder + "/ladder.out";
    std::ofstream(cir) << net.str();
    const std::string command = "ngspice -b " + cir + " > " + out + " 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    std::vector<double> values;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.find("vm(");
        const auto eq = line.find(" = ");
        if (at == 0 && eq != std::string::npos) values.push_back(std::stod(line.substr(eq + 3)));
    }
    return values;
}

}  // namespace filter::testing
