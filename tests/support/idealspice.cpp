/*
 * Turns the ladder in slot 0 into an ngspice netlist of ideal parts, walking positions in order:
 * odd ones in series along a running node, even ones to ground. The load voltage goes to one data
 * file per frequency. simulateIdeal writes that netlist into a temporary folder, runs ngspice in
 * batch mode and reads the files back as complex ratios.
 */
#include "support/idealspice.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/scripted.h"

namespace filter::testing {

std::string idealNetlist(const CircuitModel& m, const std::vector<double>& hz, const std::string& dataFile) {
    std::ostringstream out;
    // Seventeen significant digits let every double element value reach the netlist unchanged.
    out.precision(17);
    // The 1 V AC source makes the written node voltage equal to the ratio of load voltage to
    // source voltage.
    out << "ladder\nV1 in 0 DC 0 AC 1\n";
    const int n = m.count(0);
    std::string node = "in";
    int serial = 0;
    // Internal node names and element names share one serial counter, so no name repeats within
    // the netlist.
    auto inner = [&] { return "x" + std::to_string(++serial); };
    auto element = [&](char kind, const std::string& a, const std::string& b, double v) {
        out << kind << ++serial << ' ' << a << ' ' << b << ' ' << v << '\n';
    };
    // An ideal transformer from node a to node b (both against ground)
    // whose secondary voltage is `ratio` times the primary's: a voltage
    // source copies the scaled voltage, a current source draws the scaled
    // secondary current from the primary.
    auto transformer = [&](const std::string& a, const std::string& b, double ratio) {
        // The 0 V source senses the secondary current. E holds x at ratio times v(a), and F makes
        // the primary carry ratio times that sensed current.
        const std::string x = inner(), sense = "V" + std::to_string(++serial);
        out << sense << ' ' << x << ' ' << b << " 0\n";
        out << "E" << ++serial << ' ' << x << " 0 " << a << " 0 " << ratio << '\n';
        out << "F" << ++serial << ' ' << a << " 0 " << sense << ' ' << ratio << '\n';
    };
    for (int p = 1; p <= n; ++p) {
        const DipoleRecord& d = m.dipole(0, p);
        const bool series = p % 2 == 1;
        const std::string a = node, b = series ? "n" + std::to_string(p) : "0";
        // The shunt transformer codes: a tap or turns ratio K steps the
        // level of everything after them (step-up 1 : 1/K, step-down K).
        if (!series) {
            // Each transformer case moves the running node to t, so every later position hangs on
            // the secondary. It then continues past the generic switch and the series node update
            // below.
            const std::string t = "t" + std::to_string(p);
            const double k = d.dipoleK;
            switch (d.dipoleTypeCode) {
            case dtShuntStepUpL:
                // A step-up uses ratio 1 / k, so with k = 0.5 the secondary voltage is twice the
                // primary's.
                transformer(a, t, 1 / k);
                element('L', t, "0", d.dipoleL);
                node = t;
                continue;
            case dtShuntStepDownL:
                element('L', a, "0", d.dipoleL);
                transformer(a, t, k);
                node = t;
                continue;
            case dtShuntStepUpTank:
                transformer(a, t, 1 / k);
                element('L', t, "0", d.dipoleL);
                element('C', t, "0", d.dipoleC);
                node = t;
                continue;
            case dtShuntStepDownTank:
                element('L', a, "0", d.dipoleL);
                element('C', a, "0", d.dipoleC);
                transformer(a, t, k);
                node = t;
                continue;
            case dtShuntStepUpTankTwoC:
                element('C', a, "0", d.dipoleC);
                transformer(a, t, 1 / k);
                element('L', t, "0", d.dipoleL);
                element('C', t, "0", d.dipoleCa);
                node = t;
                continue;
            case dtShuntStepDownTankTwoC:
                element('L', a, "0", d.dipoleL);
                element('C', a, "0", d.dipoleCa);
                transformer(a, t, k);
                element('C', t, "0", d.dipoleC);
                node = t;
                continue;
            default: break;
            }
        }
        // The remaining codes are written by the series network that networkOf gives, across a and
        // b, where b is ground for a shunt position.
        switch (networkOf(d.dipoleTypeCode)) {
        case dtSeriesR: element('R', a, b, d.dipoleR); break;
        case dtSeriesL: element('L', a, b, d.dipoleL); break;
        case dtSeriesC: element('C', a, b, d.dipoleC); break;
        // A short is a 0 V voltage source between the two nodes.
        case dtSeriesShort: out << "V" << ++serial << ' ' << a << ' ' << b << " 0\n"; break;
        case dtSeriesOpen: break;
        case dtSeriesLC: {
            const std::string x = inner();
            element('L', a, x, d.dipoleL);
            element('C', x, b, d.dipoleC);
            break;
        }
        case dtSeriesTank:
            element('L', a, b, d.dipoleL);
            element('C', a, b, d.dipoleC);
            break;
        case dtSeriesLCParTankA: {
            const std::string x = inner();
            element('L', a, x, d.dipoleL);
            element('C', x, b, d.dipoleC);
            element('L', a, b, d.dipoleLa);
            element('C', a, b, d.dipoleCa);
            break;
        }
        case dtSeriesTankSerTankA: {
            const std::string x = inner();
            element('L', a, x, d.dipoleL);
            element('C', a, x, d.dipoleC);
            element('L', x, b, d.dipoleLa);
            element('C', x, b, d.dipoleCa);
            break;
        }
        case dtSeriesLCParLaCa: {
            const std::string x = inner(), y = inner();
            element('L', a, x, d.dipoleL);
            element('C', x, b, d.dipoleC);
            element('L', a, y, d.dipoleLa);
            element('C', y, b, d.dipoleCa);
            break;
        }
        case dtSeriesTankSerLaCa: {
            const std::string x = inner(), y = inner();
            element('L', a, x, d.dipoleL);
            element('C', a, x, d.dipoleC);
            element('L', x, y, d.dipoleLa);
            element('C', y, b, d.dipoleCa);
            break;
        }
        // A code whose network has no case here aborts the whole netlist, with the code in the
        // message.
        default: throw std::runtime_error("no ideal netlist for code " + std::to_string(d.dipoleTypeCode));
        }
        // Only series positions advance the running node; a shunt position leaves the ladder on
        // the same node.
        if (series) node = b;
    }
    out << ".control\nset wr_singlescale\n";
    for (std::size_t i = 0; i < hz.size(); ++i) {
        // Each frequency is its own one-point linear sweep, written to dataFile with the
        // frequency's index appended, so file i holds the result for hz[i].
        out << "ac lin 1 " << hz[i] << ' ' << hz[i] << '\n';
        out << "wrdata " << dataFile << i << " v(" << node << ")\n";
    }
    out << "quit\n.endc\n.end\n";
    return out.str();
}

std::vector<std::complex<double>> simulateIdeal(const CircuitModel& m, const std::vector<double>& hz) {
    testing::TempFolder folder;
    const std::string data = folder.file("v");
    std::ofstream(folder.file("ladder.cir")) << idealNetlist(m, hz, data);
    const std::string command =
        "ngspice -b " + folder.file("ladder.cir") + " > " + folder.file("log") + " 2>&1";
    // A non-zero exit status returns an empty result. So does any data file that cannot be read as
    // frequency, real part and imaginary part below.
    if (std::system(command.c_str()) != 0) return {};
    std::vector<std::complex<double>> result;
    for (std::size_t i = 0; i < hz.size(); ++i) {
        std::ifstream in(data + std::to_string(i));
        double f = 0, re = 0, im = 0;
        if (!(in >> f >> re >> im)) return {};
        result.emplace_back(re, im);
    }
    return result;
}

}  // namespace filter::testing
