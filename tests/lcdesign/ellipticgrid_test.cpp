// Elliptic designs of every kind over a grid of specifications, designed
// by the DESIGN command from typed answers and analysed as ideal ladders:
// the loss at the passband edges is the ripple, the passband stays within
// it, and every stopband edge the design shows reaches the attenuation it
// stores (a bisected or mismatched ladder shows what it reaches, counted
// from its least passband loss); or the design is refused with a message.  A sample of the grid
// is simulated by ngspice as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "lcdesign/lcdesign.h"
#include "model/defaultspec.h"
#include "support/scripted.h"
#include "synthesis/goldensection.h"
#include "support/idealspice.h"
#include "support/ladder.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;

struct GridCase {
    int kind;
    int order;
    double ap;
    double shape;  // Ws of low-pass, high-pass and band-reject, shape factor of band-pass
    double zin, zout;
    const char* configuration;
    const char* termination;  // the even-order answer; odd orders are not asked

    std::string name() const {
        std::ostringstream out;
        out << "kind " << kind << " N=" << order << " Ap " << ap << " Ws/SF " << shape << " " << zin << "/" << zout
            << " " << configuration << " " << termination;
        return out.str();
    }
    bool equalTerminations() const { return zin == zout; }
    // The cases where the ladder is exact: equal terminations, or an even
    // order that moved one termination.  Odd orders between unequal
    // terminations are bisected and even orders keeping "BOTH" mismatched,
    // which costs some passband ripple, as the design help says.
    bool exact() const {
        return equalTerminations() || (order % 2 == 0 && std::string(termination) != "BOTH");
    }
};

// The grid: every kind, orders 2..11, five ripples, seven shapes, three
// terminations, the four configurations and the three even-order answers.
// Configurations and answers are taken in turn across the grid, so that
// each meets every other factor.
std::vector<GridCase> grid() {
    const double ripples[] = {0.01, 0.1, 0.5, 1, 3};
    const double shapes[] = {1.05, 1.2, 1.5, 2, 3, 5, 12};
    const double outputs[] = {50, 75, 300};
    const char* configurations[] = {"Pi", "T", "SPPi", "SPT"};
    const char* terminations[] = {"Zin", "Zout", "BOTH"};
    std::vector<GridCase> cases;
    int turn = 0;
    for (int kind : {rkLowPass, rkHighPass, rkBandPass, rkBandReject})
        for (int order = 2; order <= 11; ++order)
            for (double ap : ripples)
                for (double shape : shapes)
                    for (double zout : outputs) {
                        const int steps = order % 2 == 0 ? 3 : 1;
                        for (int step = 0; step < steps; ++step, ++turn)
                            cases.push_back({kind, order, ap, shape, 50, zout, configurations[turn % 4],
                                             terminations[(turn / 4 + step) % 3]});
                    }
    return cases;
}

std::string text(double v) {
    std::ostringstream out;
    out.precision(12);
    out << v;
    return out.str();
}

// Band edges in Hz.
constexpr double kMHz = 1e6;

// The typed rows of the specification prompt of a case.
std::vector<std::optional<std::string>> answers(const GridCase& c) {
    const std::string ap = text(c.ap), n = std::to_string(c.order), zin = text(c.zin), zout = text(c.zout);
    switch (c.kind) {
    case rkLowPass: return {text(kMHz), text(c.shape * kMHz), ap, "", n, zin, zout};
    case rkHighPass: return {text(kMHz), text(c.shape * kMHz), ap, "", n, zin, zout};
    case rkBandPass: return {"10M", "1M", text(c.shape), ap, "", n, zin, zout};
    default: {
        // Passband edges 9.5 and 10.5 MHz; the stopband edges below and
        // above the centre where the low-pass frequency is Ws and 1.1 Ws.
        const double f1 = 9.5 * kMHz, f4 = 10.5 * kMHz, w0 = std::sqrt(f1 * f4), bw = f4 - f1;
        auto below = [&](double ws) { return (std::sqrt(bw * bw + 4 * ws * ws * w0 * w0) - bw) / (2 * ws); };
        return {text(f1), text(below(c.shape)), text(w0 * w0 / below(1.1 * c.shape)), text(f4), ap, "", n, zin,
                zout};
    }
    }
}

struct Designed {
    CircuitModel model;
    SynthesisState work;
    std::string refusal;  // the message of a refused design
};

// Runs the elliptic DESIGN command with the case's answers.
void design(const GridCase& c, Designed& out) {
    CircuitModel& m = out.model;
    m = CircuitModel();
    out.work = SynthesisState();
    out.refusal.clear();
    m.currentFilter = 0;
    setDefaultSpecification(m);
    m.currentFilter = -1;
    ScriptedPrompt prompt;
    ScriptedMessageBox box;
    DesignContext ctx{m, out.work, prompt, box, nullptr, nullptr};
    LcDesignHooks hooks;
    hooks.selectFunction = [&] {
        m.selectedResponse = c.kind;
        m.selectedConfiguration = c.configuration;
        return true;
    };
    bool reset = false;
    hooks.newFilter = [&] { reset = true; };
    const std::string termination = c.termination;
    hooks.askTermination = [termination] { return termination; };
    prompt.replies.push_back(ScriptedPrompt::enter(answers(c)));
    designClosedForm(ClosedFormFamily::Elliptic, ctx, hooks);
    if (reset) {
        ASSERT_FALSE(box.shown.empty()) << c.name() << ": abandoned without a message";
        out.refusal = box.shown.back().text;
    } else {
        ASSERT_TRUE(box.shown.empty()) << c.name() << ": " << box.shown[0].text;
    }
}

double hz(const Variant& v) { return v.toDouble() / kTwoPi; }

// Passband and stopband edges (Hz) the design shows.
struct Edges {
    std::vector<double> pass, stop;
};
Edges edgesOf(const CircuitModel& m, int kind) {
    const FilterSpec& s = m.spec[0];
    const double f1 = hz(s.edge1), f2 = hz(s.edge2), f3 = hz(s.edge3), f4 = hz(s.edge4);
    switch (kind) {
    case rkLowPass: return {{f1}, {f2}};
    case rkHighPass: return {{f2}, {f1}};
    case rkBandPass: return {{f2, f3}, {f1, f4}};
    default: return {{f1, f4}, {f2, f3}};
    }
}

// Frequencies (Hz) across the passband.
std::vector<double> passband(const CircuitModel& m, int kind, int steps = 300) {
    const FilterSpec& s = m.spec[0];
    std::vector<double> f;
    auto span = [&](double a, double b) {
        for (int i = 0; i <= steps; ++i) f.push_back(a * std::pow(b / a, double(i) / steps));
    };
    switch (kind) {
    case rkLowPass: span(hz(s.edge1) / 100, hz(s.edge1)); break;
    case rkHighPass: span(hz(s.edge2), hz(s.edge2) * 100); break;
    case rkBandPass: span(hz(s.edge2), hz(s.edge3)); break;
    default:
        span(hz(s.edge1) / 100, hz(s.edge1));
        span(hz(s.edge4), hz(s.edge4) * 100);
        break;
    }
    return f;
}

double idealLoss(const CircuitModel& m, double f) { return testing::lossDb(m, 0, kTwoPi * f); }

// The least and the highest loss over a passband grid, each local extreme
// refined by a golden-section search between its neighbours (the dips of a
// mismatched ladder near the band edge are narrower than the grid).
std::pair<double, double> passbandExtremes(const CircuitModel& m, const std::vector<double>& f) {
    std::vector<double> loss;
    for (double x : f) loss.push_back(idealLoss(m, x));
    double least = *std::min_element(loss.begin(), loss.end());
    double highest = *std::max_element(loss.begin(), loss.end());
    for (std::size_t i = 1; i + 1 < f.size(); ++i) {
        if (!(f[i + 1] / f[i - 1] < 1.05)) continue;  // the gap between two spans
        for (const double sign : {1.0, -1.0}) {  // minima, then maxima
            if (!(sign * loss[i] <= sign * loss[i - 1] && sign * loss[i] <= sign * loss[i + 1])) continue;
            auto g = [&](double x) { return sign * idealLoss(m, x); };
            const double dip = goldenSectionLeast(g, f[i - 1], f[i + 1], 40);
            if (sign > 0) least = std::min(least, dip);
            else highest = std::max(highest, -dip);
        }
    }
    return {least, highest};
}

// A refusal's message with its numbers left out.
std::string reasonOf(std::string message) {
    for (char& ch : message)
        if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '.') ch = '#';
    std::string out;
    for (char ch : message)
        if (ch != '#' || out.empty() || out.back() != '#') out += ch == '\n' ? ' ' : ch;
    return out;
}

struct Tally {
    int designs = 0, refused = 0;
    std::map<std::string, int> reasons;
    double worstEdge = 0, worstRipple = 0, worstStopband = 0;  // exact cases
    double worstEdgeOther = 0;                                 // bisected or mismatched
    double highestAttenuation = 0;
    double lowestUnrealizable = HUGE_VAL;  // stopband attenuation of a refusal for precision
};

TEST(EllipticGrid, DesignsMeetWhatTheyShow) {
    const std::vector<GridCase> cases = grid();
    Tally t;
    Designed d;
    for (const GridCase& c : cases) {
        design(c, d);
        if (::testing::Test::HasFatalFailure()) return;
        ++t.designs;
        if (!d.refusal.empty()) {
            ++t.refused;
            ++t.reasons[reasonOf(d.refusal)];
            const std::string of = "Stopband attenuation of ";
            if (d.refusal.rfind(of, 0) == 0)
                t.lowestUnrealizable = std::min(t.lowestUnrealizable, std::stod(d.refusal.substr(of.size())));
            continue;
        }
        SCOPED_TRACE(c.name());
        const CircuitModel& m = d.model;
        const double ap = m.spec[0].passbandRipple.toDouble(), as = m.spec[0].stopbandAttenuation.toDouble();
        t.highestAttenuation = std::max(t.highestAttenuation, as);
        const Edges e = edgesOf(m, c.kind);
        for (double f : e.stop) {
            const double shortfall = as - idealLoss(m, f);
            t.worstStopband = std::max(t.worstStopband, shortfall);
            EXPECT_LE(shortfall, 0.01) << "stopband edge " << f << " Hz, Astop " << as;
        }
        for (double f : e.pass) {
            const double miss = std::fabs(idealLoss(m, f) - ap);
            if (c.exact()) {
                t.worstEdge = std::max(t.worstEdge, miss);
                EXPECT_LE(miss, 0.01) << "passband edge " << f << " Hz";
            } else {
                t.worstEdgeOther = std::max(t.worstEdgeOther, miss);
            }
        }
        if (c.exact()) {
            double highest = 0;
            for (double f : passband(m, c.kind)) highest = std::max(highest, idealLoss(m, f));
            t.worstRipple = std::max(t.worstRipple, highest - ap);
            EXPECT_LE(highest, ap + 0.01) << "passband";
        } else {
            // Bisected or mismatched: the design shows what its ladder
            // reaches, counted from the passband's least loss.
            const auto [least, highest] = passbandExtremes(m, passband(m, c.kind, 3000));
            EXPECT_LE(highest - least, ap + 0.01) << "passband";
            for (double f : e.stop) EXPECT_GE(idealLoss(m, f) - least, as - 0.01) << "stopband edge " << f << " Hz";
        }
    }
    std::cout << "elliptic grid: " << t.designs << " designs, " << t.refused << " refused; worst passband edge "
              << t.worstEdge << " dB, passband above Ap by " << t.worstRipple << " dB, stopband short by "
              << t.worstStopband << " dB (bisected or mismatched: passband edge off by " << t.worstEdgeOther
              << " dB); highest Astop " << t.highestAttenuation << " dB, lowest refused as unrealizable "
              << t.lowestUnrealizable << " dB\n";
    for (const auto& [reason, count] : t.reasons) std::cout << "  refused " << count << " x " << reason << "\n";
    // Refusals only where a ladder cannot be had: very steep, very small
    // ripple, or attenuations beyond what the synthesis resolves.
    for (const auto& [reason, count] : t.reasons)
        EXPECT_TRUE(reason.find("too steep") != std::string::npos ||
                    reason.find("cannot be realized accurately") != std::string::npos)
            << reason;
}

// A sample of the grid simulated by ngspice with ideal elements: the loss
// at the passband and stopband edges.  The simulator resolves some 150 dB;
// designs with more attenuation are left to the analysis above.
TEST(EllipticGrid, CircuitSimulatorAgrees) {
    if (std::system("ngspice -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "ngspice not installed";
    const std::vector<GridCase> cases = grid();
    Designed d;
    int simulated = 0;
    for (std::size_t i = 0; i < cases.size() && simulated < 60; i += 61) {
        const GridCase& c = cases[i];
        design(c, d);
        if (::testing::Test::HasFatalFailure()) return;
        if (!d.refusal.empty() || d.model.spec[0].stopbandAttenuation.toDouble() > 150) continue;
        SCOPED_TRACE(c.name());
        ++simulated;
        const CircuitModel& m = d.model;
        const double rs = m.dipole(0, 1).dipoleR, rl = m.dipole(0, m.count(0)).dipoleR;
        const double ap = m.spec[0].passbandRipple.toDouble(), as = m.spec[0].stopbandAttenuation.toDouble();
        const Edges e = edgesOf(m, c.kind);
        std::vector<double> hz = e.pass;
        hz.insert(hz.end(), e.stop.begin(), e.stop.end());
        const std::vector<std::complex<double>> v = testing::simulateIdeal(m, hz);
        ASSERT_EQ(v.size(), hz.size());
        for (std::size_t j = 0; j < hz.size(); ++j) {
            const double loss = -10 * std::log10(4 * rs / rl * std::norm(v[j]));
            if (j < e.pass.size()) {
                EXPECT_NEAR(loss, idealLoss(m, hz[j]), 0.01) << "passband edge " << hz[j];
                if (c.exact()) {
                    EXPECT_NEAR(loss, ap, 0.01) << "passband edge " << hz[j];
                }
            } else {
                EXPECT_GE(loss, as - 0.01) << "stopband edge " << hz[j];
            }
        }
    }
    EXPECT_GE(simulated, 40);
}

}  // namespace
}  // namespace filter
