// Writes the seven prototype tables (bessel.tbl ... gauss12.tbl) into the
// folder given on the command line.  Each row is "n,r,g1,...,gn": the
// all-pole ladder of the family's order-n transfer function, 3.0103 dB down
// at 1 rad/s, with series L g1 next to a 1-ohm source and the load r at gn.
// Every order lists r = 1 first.  Odd orders then fall from 0.999 to 0.01,
// even orders rise from 1.001 to 100 (single termination), in steps of
// 1/100 decade, so that any pair of terminations finds a row within about
// 2 percent of its ratio and equal terminations one within 0.1 percent.
// Every row is analysed as it is generated; a row that does not reproduce
// its transfer function stops the program with a non-zero status.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "families.h"
#include "synth.h"

using namespace tablegen;

namespace {

std::string numberText(double v, int digits) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    return std::string(buf, res.ptr);
}

double roundTo(double v, int digits) {
    const std::string t = numberText(v, digits);
    double back = 0;
    std::from_chars(t.data(), t.data() + t.size(), back);
    return back;
}

std::vector<double> ratios(int n) {
    std::vector<double> list{1.0};
    const bool odd = n % 2 == 1;
    list.push_back(odd ? 0.999 : 1.001);
    for (int k = 1; k <= 200; ++k) {
        const double step = std::pow(10.0, (odd ? -k : k) / 100.0);
        list.push_back(roundTo(step, 5));
    }
    return list;
}

// The loss at 1 rad/s relative to DC of the ladder as written (rounded).
double writtenLossDb(const std::vector<double>& g, double r) {
    std::vector<Real> gq(g.begin(), g.end());
    return -10.0 * std::log10(static_cast<double>(toLd(ladderResponse(gq, Real(r), Real(1)))));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tablegen <output folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    for (const Family& family : families()) {
        const std::string path = folder + "/" + family.fileName;
        std::ofstream out(path, std::ios::binary);
        if (!out) {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
        for (int n = family.lowestOrder; n <= family.highestOrder; ++n) {
            const Poly d = family.denominator(n);
            std::vector<CxLd> guesses;
            for (double r : ratios(n)) {
                Ladder ladder;
                try {
                    ladder = synthesize(d, Real(r), &guesses);
                } catch (const std::exception& e) {
                    std::cerr << family.fileName << " n=" << n << " r=" << r << ": " << e.what() << "\n";
                    return 1;
                }
                const std::string fault = checkLadder(d, ladder, Real(r));
                std::vector<double> written;
                std::string line = std::to_string(n) + "," + numberText(r, 5);
                for (Real g : ladder.g) {
                    const double v = static_cast<double>(toLd(g));
                    line += "," + numberText(v, 7);
                    written.push_back(roundTo(v, 7));
                }
                const double loss = writtenLossDb(written, r);
                if (!fault.empty() || std::abs(loss - 3.0103) > 0.0005) {
                    std::cerr << family.fileName << " n=" << n << " r=" << r << ": "
                              << (fault.empty() ? "written values miss 3.0103 dB" : fault) << "\n";
                    return 1;
                }
                out << line << "\n";
            }
        }
        if (!out) {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
