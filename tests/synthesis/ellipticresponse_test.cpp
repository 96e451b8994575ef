// The realized elliptic ladders analysed over frequency: the passband
// ripple is the one specified, the stopband keeps the attenuation the
// approximation reports, and the notches lie at the attenuation poles.
// Independent checks: an elliptic design by scipy.signal and a circuit
// simulation of the same ladder by ngspice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ellipticfixture.h"

namespace filter {
namespace {

using testing::EllipticBench;
using testing::EllipticSpec;
using testing::ladderTransfer;

// The normalized stopband edge the design reaches: Ws for odd orders, the
// moved edge for even ones.
double stopbandEdge(const EllipticBench& b, double ws) {
    const EllipticState& s = b.state;
    if (s.oddOrder) return ws;
    const int n = 2 * static_cast<int>(s.halfOrder);
    const double x = s.designType == 'b' ? s.protoB[n] : s.ellipticOmegaC[n];
    return 1 / (x * x);
}

struct Response {
    double ripple;   // dB, largest minus smallest loss up to 1 rad/s
    double stopMin;  // dB below the passband maximum, from the stopband edge on
};

// Losses from the ladder of the bench, with the terminations as placed or,
// for `idealEnds`, with the end that stands for an open or a short (100 or
// 1/100 of the design impedance) made ideal.
Response measure(EllipticBench& b, double edge, bool idealEnds = false) {
    CircuitModel m = b.model;
    const int count = b.count();
    if (idealEnds) {
        const double z0 = m.spec[0].designImpedance.toDouble();
        double& rs = m.dipole(0, 1).dipoleR;
        double& rl = m.dipole(0, count).dipoleR;
        double& far = std::abs(std::log(rl / z0)) > std::abs(std::log(rs / z0)) ? rl : rs;
        far = far > z0 ? far * 1e7 : far / 1e7;
    }
    const int steps = 20000;
    double hMax = 0, hMin = 1e300;
    for (int i = 0; i <= steps; ++i) {
        const double h = std::abs(ladderTransfer(m, count, double(i) / steps));
        hMax = std::max(hMax, h);
        hMin = std::min(hMin, h);
    }
    double stopMin = 1e300;
    for (int i = 0; i <= steps; ++i) {
        const double w = edge * std::pow(1000.0, double(i) / steps);
        stopMin = std::min(stopMin, 20 * std::log10(hMax / std::abs(ladderTransfer(m, count, w))));
    }
    return {20 * std::log10(hMax / hMin), stopMin};
}

// Every tank and series-resonant arm of the ladder resonates at one of the
// attenuation poles the synthesis extracted, and the ladder transmits
// (practically) nothing there.
void expectNotchesAtPoles(EllipticBench& b) {
    std::vector<double> poles;
    for (int i = 1; i <= 5; ++i)
        if (b.state.extractionOmega[i] > 0)
            poles.push_back(1 / (b.state.extractionOmega[i] * b.state.frequencyScale));
    std::vector<double> found;
    for (int p = 2; p < b.count(); ++p) {
        const DipoleRecord& d = b.at(p);
        if (d.dipoleTypeCode != dtSeriesTank && d.dipoleTypeCode != dtShuntLC) continue;
        const double w = 1 / std::sqrt(d.dipoleL * d.dipoleC);
        found.push_back(w);
        EXPECT_GT(-20 * std::log10(std::abs(ladderTransfer(b.model, b.count(), w * (1 + 1e-9)))), 120) << w;
    }
    std::sort(poles.begin(), poles.end());
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found.size(), poles.size());
    for (std::size_t i = 0; i < poles.size(); ++i) EXPECT_NEAR(found[i], poles[i], 1e-9 * poles[i]);
}

struct ResponseCase {
    EllipticSpec spec;
    const char* mode;
    char type;
};

const ResponseCase kResponseCases[] = {
    {{.ap = 0.5, .as = 40, .ws = 3, .order = 3}, "Maxpower", 'a'},
    {{.ap = 1, .as = 40, .ws = 3, .order = 3, .configuration = "T"}, "Maxpower", 'a'},
    {{.ap = 0.5, .as = 50, .ws = 1.5}, "Maxpower", 'a'},
    {{.ap = 0.5, .as = 50, .ws = 1.5, .configuration = "T"}, "Maxpower", 'a'},
    {{.ap = 1, .as = 45, .ws = 1.1, .configuration = "SPPi"}, "Maxpower", 'a'},
    {{.ap = 0.01, .as = 60, .ws = 3, .configuration = "SPT"}, "Maxpower", 'a'},
    {{.ap = 0.1, .as = 80, .ws = 1.5, .order = 9}, "Maxpower", 'a'},
    {{.ap = 0.01, .as = 40, .ws = 3, .termination = "Zin"}, "Maxpower", 'b'},
    {{.ap = 0.5, .as = 60, .ws = 1.5, .configuration = "T", .termination = "Zout"}, "Maxpower", 'b'},
    {{.ap = 0.5, .as = 60, .ws = 1.5, .configuration = "T", .termination = "BOTH"}, "Maxpower", 'c'},
    {{.ap = 0.1, .as = 70, .ws = 1.3, .configuration = "SPT", .termination = "Zout"}, "Maxpower", 'b'},
    {{.ap = 1, .as = 60, .ws = 1.5, .termination = "BOTH"}, "Maxpower", 'c'},
    {{.ap = 0.5, .as = 50, .ws = 1.5, .order = 5, .zout = 5000}, "Maxvoltage", 'a'},
    {{.ap = 0.5, .as = 50, .ws = 1.5, .order = 5, .zout = 5000, .configuration = "T"}, "Maxvoltage", 'a'},
    {{.ap = 0.1, .as = 60, .ws = 2, .zout = 0.5, .configuration = "SPT"}, "Maxcurrent", 'b'},
    {{.ap = 0.1, .as = 50, .ws = 2, .zout = 0.5, .configuration = "SPT"}, "Maxcurrent", 'a'},
    {{.ap = 0.5, .as = 60, .ws = 1.5, .zout = 0.5}, "Maxcurrent", 'b'},
    {{.ap = 1, .as = 50, .ws = 2, .zout = 5000, .configuration = "SPPi", .termination = "BOTH"}, "Maxvoltage", 'b'},
    {{.ap = 0.01, .as = 70, .ws = 1.5, .zout = 5000, .configuration = "T"}, "Maxvoltage", 'b'},
    {{.ap = 0.01, .as = 70, .ws = 1.5, .order = 7, .zout = 5000, .configuration = "T"}, "Maxvoltage", 'a'},
};

TEST(EllipticResponse, RippleStopbandAndNotches) {
    for (const ResponseCase& c : kResponseCases) {
        const EllipticSpec& s = c.spec;
        EllipticBench b(s);
        SCOPED_TRACE("Ap " + std::to_string(s.ap) + " As " + std::to_string(s.as) + " Ws " +
                     std::to_string(s.ws) + " " + s.configuration + " Zout " + std::to_string(s.zout) +
                     " " + s.termination);
        ASSERT_FALSE(b.cancelled);
        const int n = b.spec().filterOrder.toInt();
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 9);
        EXPECT_EQ(b.state.terminationMode, c.mode);
        EXPECT_EQ(b.state.designType, c.type);
        if (s.order == 0) {
            EXPECT_GE(b.spec().stopbandAttenuation.toDouble(), s.as);
        }
        ellipticrealize(b.model, b.state);
        const double as = b.spec().stopbandAttenuation.toDouble();
        const double edge = stopbandEdge(b, s.ws);
        const bool singly = std::string(c.mode) != "Maxpower";
        const Response r = measure(b, edge, singly);
        EXPECT_NEAR(r.ripple, s.ap, 0.001) << "N=" << n;
        EXPECT_GE(r.stopMin, as - 0.001) << "N=" << n;
        if (singly) {
            // The open or short end is approximated by a termination ratio
            // of 100, which costs a little of both.
            const Response placed = measure(b, edge);
            EXPECT_NEAR(placed.ripple, s.ap, 0.03 * s.ap + 0.001) << "N=" << n;
            EXPECT_GE(placed.stopMin, as - 0.15) << "N=" << n;
        }
        expectNotchesAtPoles(b);
    }
}

// Specifications where the method's series are off (steep, low
// attenuation) or where double precision would lose the passband (very
// high attenuation): the ladders meet their ripple and stored attenuation.
TEST(EllipticResponse, SteepAndExtremeSpecifications) {
    const EllipticSpec cases[] = {
        {.ap = 0.1, .ws = 1.2, .order = 3},
        {.ap = 0.01, .ws = 1.05, .order = 3, .configuration = "T"},
        {.ap = 0.1, .ws = 1.02, .order = 9},
        {.ap = 0.1, .ws = 1.05, .order = 10, .termination = "Zout"},
        {.ap = 0.01, .ws = 1.1, .order = 2, .termination = "BOTH"},
        {.ap = 3, .ws = 1.02, .order = 4, .configuration = "T"},
        {.ap = 1, .ws = 3, .order = 11},                                 // 217 dB
        {.ap = 0.5, .ws = 4, .order = 10, .configuration = "T"},        // 208 dB
        {.ap = 0.01, .ws = 8, .order = 9, .termination = "BOTH"},      // 211 dB
    };
    for (const EllipticSpec& s : cases) {
        EllipticBench b(s);
        SCOPED_TRACE("N=" + std::to_string(s.order) + " Ap " + std::to_string(s.ap) + " Ws " +
                     std::to_string(s.ws));
        ASSERT_FALSE(b.cancelled) << b.box.shown[0].text;
        ellipticrealize(b.model, b.state);
        const Response r = measure(b, stopbandEdge(b, s.ws));
        EXPECT_NEAR(r.ripple, s.ap, 0.001);
        EXPECT_GE(r.stopMin, b.spec().stopbandAttenuation.toDouble() - 0.001);
    }
}

TEST(EllipticResponse, EvenOrderLowPassEdgeIsWhereTheStopbandStarts) {
    for (const char* choice : {"Zin", "BOTH"}) {
        EllipticBench b({.ap = 0.5, .as = 60, .ws = 1.5, .termination = choice});
        ASSERT_FALSE(b.cancelled);
        ellipticrealize(b.model, b.state);
        const double edge = b.spec().edge2.toDouble() / b.spec().edge1.toDouble();
        EXPECT_GT(edge, 1.5);
        const double as = b.spec().stopbandAttenuation.toDouble();
        EXPECT_GE(measure(b, edge).stopMin, as - 0.001);
        // just below the edge the attenuation is not yet reached
        EXPECT_LT(measure(b, edge * 0.995).stopMin, as - 0.1);
    }
}

TEST(EllipticResponse, BisectedLaddersBetweenUnequalTerminations) {
    // Exact for the third order; higher orders gain some passband ripple.
    EllipticBench three({.ap = 0.5, .as = 40, .ws = 3, .order = 3, .zin = 50, .zout = 80});
    ellipticrealize(three.model, three.state);
    const Response r3 = measure(three, 3);
    EXPECT_NEAR(r3.ripple, 0.5, 0.001);
    EXPECT_GE(r3.stopMin, three.spec().stopbandAttenuation.toDouble() - 0.001);

    for (const char* configuration : {"Pi", "T"}) {
        EllipticBench five({.ap = 0.5, .as = 50, .ws = 1.5, .order = 5, .zin = 50, .zout = 80,
                            .configuration = configuration});
        ellipticrealize(five.model, five.state);
        const Response r5 = measure(five, 1.5);
        EXPECT_GT(r5.ripple, 0.5) << configuration;
        EXPECT_LT(r5.ripple, 0.6) << configuration;
        EXPECT_GT(r5.stopMin, 50) << configuration;
        expectNotchesAtPoles(five);
    }
}

// Independent elliptic designs by scipy 1.10.1, for the order found here
// and the attenuation of the closed form:
//   z, p, k = scipy.signal.ellip(N, Ap, As_reached, 1, analog=True, output='zpk')
// with the transmission zeros |Im z| and the loss -20 log10 |H(jw)| at
// w = 0.5, 0.9, 1, 1.05 Ws and 2 Ws; scipy.signal.ellipord(1, Ws, Ap, As,
// analog=True) gives the same orders.
struct ScipyCase {
    double ap, as, ws;
    int order;
    double asExact;  // 10 log10(1 + eps^2 / k1^2), mpmath 1.3
    std::vector<double> zeros;
    std::vector<double> loss;
};

const ScipyCase kScipy[] = {
    {0.5, 50, 1.5, 5, 50.6070548558, {1.557406, 2.331876}, {0.275965, 0.356045, 0.5, 64.168709, 53.301880}},
    {1, 45, 1.1, 7, 49.8163636708, {1.110913, 1.234481, 1.874772}, {0.309865, 0.029813, 1.0, 49.926894, 55.258331}},
    {0.01, 60, 3.0, 5, 68.2393894159, {3.145712, 5.007684}, {0.003067, 0.004578, 0.01, 101.409703, 73.376057}},
};

TEST(EllipticResponse, AgreesWithAnIndependentDesign) {
    for (const ScipyCase& c : kScipy) {
        EllipticBench b({.ap = c.ap, .as = c.as, .ws = c.ws});
        ASSERT_FALSE(b.cancelled);
        EXPECT_EQ(b.spec().filterOrder.toInt(), c.order);
        // The ladder of the method's series reaches a few 1e-5 dB less than
        // the exact elliptic design, and that is what is stored.
        EXPECT_LE(b.spec().stopbandAttenuation.toDouble(), c.asExact + 1e-9);
        EXPECT_NEAR(b.spec().stopbandAttenuation.toDouble(), c.asExact, 5e-5);
        ellipticrealize(b.model, b.state);
        std::vector<double> notches;
        for (int i = 1; i <= 5; ++i)
            if (b.state.extractionOmega[i] > 0)
                notches.push_back(1 / (b.state.extractionOmega[i] * b.state.frequencyScale));
        std::sort(notches.begin(), notches.end());
        ASSERT_EQ(notches.size(), c.zeros.size());
        for (std::size_t i = 0; i < notches.size(); ++i) EXPECT_NEAR(notches[i], c.zeros[i], 2e-6) << c.ws;
        const double w[] = {0.5, 0.9, 1.0, 1.05 * c.ws, 2 * c.ws};
        for (int i = 0; i < 5; ++i) {
            const double loss = -20 * std::log10(std::abs(ladderTransfer(b.model, b.count(), w[i])) * 2);
            EXPECT_NEAR(loss, c.loss[i], c.loss[i] > 10 ? 0.005 : 0.0005) << "w " << w[i];
        }
    }
}

// The ladder of slot 0 as an ngspice netlist (normalized: resistors divided
// by the design impedance), the load voltage written for each frequency.
std::string netlist(const CircuitModel& m, int count, const std::vector<double>& w, const std::string& data) {
    std::ostringstream out;
    out.precision(17);
    out << "elliptic ladder\nV1 in 0 DC 0 AC 1\n";
    const double z0 = m.spec[0].designImpedance.toDouble();
    std::string node = "in";
    int serial = 0;
    for (int p = 1; p <= count; ++p) {
        const DipoleRecord& d = m.dipole(0, p);
        const bool series = p % 2 == 1;
        const std::string a = node, b = series ? "n" + std::to_string(p) : "0";
        const std::string x = "x" + std::to_string(p);
        switch (d.dipoleTypeCode) {
        case dtSeriesR: out << "R" << ++serial << ' ' << a << ' ' << b << ' ' << d.dipoleR / z0 << '\n'; break;
        case dtShuntR: out << "R" << ++serial << ' ' << a << ' ' << b << ' ' << d.dipoleR / z0 << '\n'; break;
        case dtSeriesL: out << "L" << ++serial << ' ' << a << ' ' << b << ' ' << d.dipoleL << '\n'; break;
        case dtShuntC: out << "C" << ++serial << ' ' << a << ' ' << b << ' ' << d.dipoleC << '\n'; break;
        case dtSeriesShort: out << "V" << ++serial << ' ' << a << ' ' << b << " 0\n"; break;
        case dtShuntOpen: break;
        case dtSeriesTank:
            out << "L" << ++serial << ' ' << a << ' ' << b << ' ' << d.dipoleL << '\n';
            out << "C" << ++serial << ' ' << a << ' ' << b << ' ' << d.dipoleC << '\n';
            break;
        case dtShuntLC:
            out << "L" << ++serial << ' ' << a << ' ' << x << ' ' << d.dipoleL << '\n';
            out << "C" << ++serial << ' ' << x << ' ' << b << ' ' << d.dipoleC << '\n';
            break;
        default: ADD_FAILURE() << "type " << d.dipoleTypeCode;
        }
        if (series) node = b;
    }
    out << ".control\nset wr_singlescale\n";
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double hz = w[i] / kTwoPi;
        out << "ac lin 1 " << hz << ' ' << hz << "\nwrdata " << data << i << " vm(" << node << ")\n";
    }
    out << "quit\n.endc\n.end\n";
    return out.str();
}

TEST(EllipticResponse, CircuitSimulatorAgrees) {
    if (std::system("ngspice -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "ngspice not installed";
    for (EllipticSpec s : {EllipticSpec{.ap = 0.5, .as = 50, .ws = 1.5},
                           EllipticSpec{.ap = 0.5, .as = 60, .ws = 1.5, .configuration = "T"},
                           EllipticSpec{.ap = 0.5, .as = 50, .ws = 1.5, .zout = 5000, .configuration = "T"}}) {
        EllipticBench b(s);
        ASSERT_FALSE(b.cancelled);
        ellipticrealize(b.model, b.state);
        const std::vector<double> w = {0.3, 0.8, 1.0, 1.6, 2.5, 10};
        testing::TempFolder folder;
        std::ofstream(folder.file("ladder.cir")) << netlist(b.model, b.count(), w, folder.file("v"));
        const std::string command =
            "ngspice -b " + folder.file("ladder.cir") + " > " + folder.file("log") + " 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        for (std::size_t i = 0; i < w.size(); ++i) {
            std::ifstream in(folder.file("v") + std::to_string(i));
            double f = 0, magnitude = 0;
            ASSERT_TRUE(static_cast<bool>(in >> f >> magnitude)) << i;
            const double ours = std::abs(ladderTransfer(b.model, b.count(), w[i]));
            EXPECT_NEAR(20 * std::log10(magnitude), 20 * std::log10(ours), 1e-4) << "w " << w[i];
        }
    }
}

}  // namespace
}  // namespace filter
