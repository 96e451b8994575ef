/*
 * Tests schematicrealize, which turns the g values in SynthesisState into the ladder of slot 0.
 * The layout depends on selectedConfiguration, the parity of the order and which termination is
 * larger. The layout helper prints the ladder as text, and because g_k = k each printed element
 * names the prototype index it received. The tests also check designImpedance, that the
 * terminations land at the first and last positions unchanged, that oddOrder becomes −1 for odd
 * orders and 0 for even, and that fields left by a longer earlier ladder are cleared.
 */
#include "synthesis/realize.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace filter {
namespace {

// The ladder of slot 0 as text: R source/load, C<k>/L<k> for the element
// holding g_k, O open, S short.  g_k is set to k so each value names its k.
std::string layout(const CircuitModel& m) {
    std::ostringstream out;
    for (int p = 1; p <= m.count(0); ++p) {
        const DipoleRecord& d = m.dipole(0, p);
        if (p > 1) out << ' ';
        switch (d.dipoleTypeCode) {
        case dtSeriesR:
        case dtShuntR: out << 'R'; break;
        case dtShuntC: out << 'C' << d.dipoleC; break;
        case dtSeriesL: out << 'L' << d.dipoleL; break;
        case dtShuntOpen: out << 'O'; break;
        case dtSeriesShort: out << 'S'; break;
        // An unexpected type prints with its code, so a failing layout shows what was placed.
        default: out << '?' << d.dipoleTypeCode;
        }
    }
    return out.str();
}

// Slot 0 specified for the realization, with g1..gN = 1..N in `work`.
CircuitModel prototypeModel(SynthesisState& work, const char* configuration, int n, double zin,
                            double zout) {
    CircuitModel m;
    m.currentFilter = 0;
    m.selectedConfiguration = configuration;
    m.spec[0].filterOrder = n;
    m.spec[0].inputImpedance = zin;
    m.spec[0].outputImpedance = zout;
    for (int k = 1; k <= n; ++k) work.gValues[k] = k;
    // oddOrder is set as the prototype commands leave it, 1 for odd N and 0 for even N, before
    // realization changes it.
    work.oddOrder = n % 2;
    return m;
}

TEST(Realization, PlacesTheLadderByConfigurationParityAndTerminations) {
    struct Case {
        const char* configuration;
        int n;
        double zin, zout;
        const char* layout;
        double designImpedance;
    } cases[] = {
        {"Pi", 3, 50, 50, "R C1 L2 C3 S R", 50},
        {"Pi", 3, 50, 200, "R C1 L2 C3 S R", 50},
        {"Pi", 3, 200, 50, "R C3 L2 C1 S R", 50},
        {"Pi", 4, 50, 50, "R C1 L2 C3 L4 R", 50},
        {"Pi", 4, 100, 50, "R C1 L2 C3 L4 R", 100},
        {"Pi", 4, 50, 100, "R O L4 C3 L2 C1 S R", 100},
        {"T", 3, 50, 50, "R O L1 C2 L3 R", 50},
        {"T", 3, 100, 50, "R O L1 C2 L3 R", 100},
        {"T", 3, 50, 100, "R O L3 C2 L1 R", 100},
        {"T", 4, 50, 50, "R O L1 C2 L3 C4 S R", 50},
        {"T", 4, 50, 100, "R O L1 C2 L3 C4 S R", 50},
        {"T", 4, 100, 50, "R C4 L3 C2 L1 R", 50},
        {"Pi", 1, 50, 50, "R C1 S R", 50},
        {"Pi", 1, 75, 50, "R C1 S R", 50},
        {"T", 1, 50, 50, "R O L1 R", 50},
        {"SPPi", 3, 50, 50, "R O L1 C2 L3 R", 50},
        {"SPT", 4, 50, 50, "R O L1 C2 L3 C4 S R", 50},
        {"Pi", 16, 50, 100, nullptr, 100},
    };
    for (const Case& c : cases) {
        SynthesisState work;
        CircuitModel m = prototypeModel(work, c.configuration, c.n, c.zin, c.zout);
        schematicrealize(m, work);
        const std::string what = std::string(c.configuration) + " N" + std::to_string(c.n) + " " +
                                 std::to_string(c.zin) + "/" + std::to_string(c.zout);
        if (c.layout) {
            EXPECT_EQ(layout(m), c.layout) << what;
        } else {
            EXPECT_EQ(m.count(0), 20) << what;  // the longest ladder: N + 4
        }
        EXPECT_EQ(m.spec[0].designImpedance.toDouble(), c.designImpedance) << what;
        EXPECT_EQ(m.dipole(0, 1).dipoleR, c.zin);
        EXPECT_EQ(m.dipole(0, m.count(0)).dipoleR, c.zout);
        EXPECT_EQ(work.oddOrder, c.n % 2 ? -1 : 0) << what;
        // The terminations are left as entered.
        EXPECT_EQ(m.spec[0].inputImpedance.toDouble(), c.zin);
        EXPECT_EQ(m.spec[0].outputImpedance.toDouble(), c.zout);
    }
}

TEST(Realization, LeavesNothingOfAnEarlierLongerDesign) {
    SynthesisState work;
    CircuitModel m = prototypeModel(work, "T", 3, 50, 50);
    // Every position gets a type code and every field set, as a longer earlier design could leave
    // them.
    for (int p = 1; p <= kMaxPositions; ++p) {
        DipoleRecord& d = m.dipole(0, p);
        d.dipoleTypeCode = dtSeriesTankSerTankA;
        d.dipoleR = d.dipoleL = d.dipoleC = d.dipoleLa = d.dipoleCa = d.dipoleQ = d.dipoleQa = 7;
        d.coilTurns = 12;
        d.dipoleLs = 0.5;  // crystal values stay for the crystal dialogs
    }
    schematicrealize(m, work);
    ASSERT_EQ(m.count(0), 6);
    for (int p = 1; p <= kMaxPositions; ++p) {
        const DipoleRecord& d = m.dipole(0, p);
        EXPECT_EQ(d.dipoleLa, 0.0) << p;
        EXPECT_EQ(d.dipoleCa, 0.0) << p;
        EXPECT_EQ(d.dipoleQ, 0.0) << p;
        EXPECT_EQ(d.coilTurns, 0.0) << p;
        EXPECT_EQ(d.dipoleLs, 0.5) << p;
        // The primary L and C survive only where the new type uses them.
        if (d.dipoleTypeCode != dtSeriesL) {
            EXPECT_EQ(d.dipoleL, 0.0) << p;
        }
        if (d.dipoleTypeCode != dtShuntC) {
            EXPECT_EQ(d.dipoleC, 0.0) << p;
        }
        // Positions past the six of the third-order T ladder must have no type.
        if (p > 6) {
            EXPECT_EQ(d.dipoleTypeCode, 0) << p;
        }
    }
}

}  // namespace
}  // namespace filter
