// The tabled ladder realization: for each configuration, parity and
// termination case the ladder in the slot has the table's response (3.0103
// dB at 1 rad/s and the family's shape), the layout of its row, and a load
// moved to the row's ratio; a few ladders are checked through ngspice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/scripted.h"
#include "synthesis/tablerealize.h"
#include "synthesis/tables.h"
#include "tableladder.h"

namespace filter::testing {
namespace {

struct RealizeCase {
    std::string_view table;
    const char* configuration;
    int n;
    double zin, zout;
    bool firstShunt;       // position 2 holds a shunt C (else open, series L at 3)
    bool g1AtSource;       // plain layout (else mirrored)
    int count;             // dipoleCount
    bool designAtInput;    // designImpedance is Zin (else the new Zout)
};

std::ostream& operator<<(std::ostream& out, const RealizeCase& c) {
    return out << c.table << " " << c.configuration << " n=" << c.n << " " << c.zin << "/" << c.zout;
}

// Reads the row as the tabled designs do and realizes it in slot 0.
struct Realized {
    CircuitModel model;
    GValueArray g{};
    double r = 0;
    int oddOrder = 99;

    explicit Realized(const RealizeCase& c) {
        model.currentFilter = 0;
        model.programFolder = std::string(FILTER_TABLES_DIR) + "/..";
        model.selectedConfiguration = c.configuration;
        model.cur().filterOrder = c.n;
        model.cur().inputImpedance = c.zin;
        model.cur().outputImpedance = c.zout;
        ScriptedMessageBox box;
        int readOdd = 0;
        if (!gettabledata(model, tablePath(model, c.table), g, r, readOdd, box)) ADD_FAILURE() << c;
        tablerealize(model, g, r, oddOrder);
    }
};

// The family's response relative to DC: the matched row of the order.
Complex familyResponse(std::string_view table, int n, double w) {
    for (const TableRow& row : loadRows(std::string(FILTER_TABLES_DIR) + "/" + std::string(table)))
        if (row.n == n) return rowTransfer(row.g, row.r, w) / rowTransfer(row.g, row.r, 0);
    return Complex(NAN, NAN);
}

class TableRealize : public ::testing::TestWithParam<RealizeCase> {};

TEST_P(TableRealize, LadderHasTheFamilyResponseAndTheRowLayout) {
    const RealizeCase& c = GetParam();
    Realized d(c);
    const CircuitModel& m = d.model;
    const FilterSpec& spec = m.spec[0];
    const bool odd = c.n % 2 == 1;
    EXPECT_EQ(d.oddOrder, odd ? -1 : 0);

    // Terminations: Zin kept, Zout moved to the row's ratio, close to the
    // one asked for.
    const double zout = spec.outputImpedance.toDouble();
    EXPECT_EQ(spec.inputImpedance.toDouble(), c.zin);
    EXPECT_EQ(m.dipole(0, 1).dipoleTypeCode, dtSeriesR);
    EXPECT_EQ(m.dipole(0, 1).dipoleR, c.zin);
    const double moved = std::max(zout, c.zin) / std::min(zout, c.zin);
    const double asked = std::max(c.zout, c.zin) / std::min(c.zout, c.zin);
    EXPECT_NEAR(moved / asked, 1.0, 0.024);
    if (c.zin == c.zout) {
        EXPECT_NEAR(zout / c.zin, 1.0, 0.001);
    }
    EXPECT_DOUBLE_EQ(spec.designImpedance.toDouble(), c.designAtInput ? c.zin : zout);

    // Layout.
    ASSERT_EQ(spec.dipoleCount.toInt(), c.count);
    EXPECT_EQ(m.dipole(0, c.count).dipoleTypeCode, dtShuntR);
    EXPECT_EQ(m.dipole(0, c.count).dipoleR, zout);
    const int first = c.firstShunt ? 2 : 3;
    if (!c.firstShunt) {
        EXPECT_EQ(m.dipole(0, 2).dipoleTypeCode, dtShuntOpen);
    }
    for (int k = 0; k < c.n; ++k) {
        const DipoleRecord& e = m.dipole(0, first + k);
        const double g = d.g[static_cast<std::size_t>(c.g1AtSource ? k + 1 : c.n - k)];
        if ((first + k) % 2 == 0) {
            EXPECT_EQ(e.dipoleTypeCode, dtShuntC);
            EXPECT_EQ(e.dipoleC, g);
            EXPECT_EQ(e.dipoleL, 0);
        } else {
            EXPECT_EQ(e.dipoleTypeCode, dtSeriesL);
            EXPECT_EQ(e.dipoleL, g);
            EXPECT_EQ(e.dipoleC, 0);
        }
    }
    if (first + c.n < c.count) {
        EXPECT_EQ(m.dipole(0, first + c.n).dipoleTypeCode, dtSeriesShort);
    }

    // Response: 3.0103 dB at the cutoff and the family's shape.
    EXPECT_NEAR(slotLossDb(m, 0, 1.0), kThreeDb, 0.001);
    const Complex dc = slotTransfer(m, 0, 0);
    for (double w = 0.25; w <= 3.0; w += 0.25) {
        const Complex want = familyResponse(c.table, c.n, w);
        EXPECT_LT(std::abs(slotTransfer(m, 0, w) / dc - want), 1e-4 * std::abs(want)) << "w=" << w;
    }
}

// Rows follow the realization table: Pi odd <=, Pi even >=, T odd >=, T even <=
// keep g1 at the source.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableRealize,
    ::testing::Values(
        RealizeCase{kBesselTable, "Pi", 3, 50, 50, true, true, 6, true},
        RealizeCase{kBesselTable, "Pi", 3, 50, 100, true, true, 6, true},    // r about 0.5
        RealizeCase{kBesselTable, "Pi", 3, 200, 50, true, false, 6, false},
        RealizeCase{kBesselTable, "Pi", 4, 50, 50, true, true, 6, true},
        RealizeCase{kBesselTable, "Pi", 4, 200, 50, true, true, 6, true},
        RealizeCase{kBesselTable, "Pi", 4, 50, 200, false, false, 8, false},
        RealizeCase{kBesselTable, "T", 3, 50, 50, false, true, 6, true},
        RealizeCase{kBesselTable, "T", 3, 200, 50, false, true, 6, true},
        RealizeCase{kBesselTable, "T", 3, 50, 200, false, false, 6, false},
        RealizeCase{kBesselTable, "T", 4, 50, 50, false, true, 8, true},
        RealizeCase{kBesselTable, "T", 4, 50, 200, false, true, 8, true},
        RealizeCase{kBesselTable, "T", 4, 200, 50, true, false, 6, false},
        RealizeCase{kBesselTable, "Pi", 1, 50, 1000, true, true, 4, true},
        RealizeCase{kBesselTable, "T", 1, 1000, 50, false, true, 4, true},
        RealizeCase{kBesselTable, "T", 2, 50, 4999, false, true, 6, true},   // the single-termination row
        RealizeCase{kBesselTable, "Pi", 15, 50, 75, true, true, 18, true},
        RealizeCase{kLegendreTable, "Pi", 5, 75, 50, true, false, 8, false},
        RealizeCase{kGaussianTable, "T", 8, 50, 300, false, true, 12, true},
        RealizeCase{kLinearPhase05Table, "Pi", 6, 50, 50, true, true, 8, true},
        RealizeCase{kLinearPhase5Table, "T", 7, 300, 50, false, true, 10, true},
        RealizeCase{kGaussian6Table, "Pi", 10, 50, 600, false, false, 14, false},
        RealizeCase{kGaussian12Table, "T", 9, 50, 50, false, true, 12, true},
        RealizeCase{kGaussian12Table, "SPT", 4, 600, 50, true, false, 6, false}),  // not "Pi": T rows
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TableRealizeDuals, PiRowsWithUnequalTerminationsKeep3dbAtTheCutoff) {
    // Bessel n = 3 between 50 and 100 ohms in Pi form: the dual of the row,
    // -3.01 dB at 1 rad/s with no bump; the load goes to Zin / r.
    Realized d(RealizeCase{kBesselTable, "Pi", 3, 50, 100, true, true, 6, true});
    EXPECT_NEAR(d.r, 0.4898, 1e-4);
    EXPECT_DOUBLE_EQ(d.model.spec[0].outputImpedance.toDouble(), 50 / d.r);
    EXPECT_NEAR(slotLossDb(d.model, 0, 1.0), kThreeDb, 0.001);
    double worst = 0;
    for (double w = 0.05; w < 1.0; w += 0.05) worst = std::min(worst, slotLossDb(d.model, 0, w));
    EXPECT_GT(worst, -1e-6);  // never above the DC level
}

TEST(TableRealizeDuals, EvenTWithTheLargerInputMovesTheLoadDown) {
    // Zin 200, Zout 50: the load becomes 200 / r (about 50), not 200 r.
    Realized d(RealizeCase{kBesselTable, "T", 4, 200, 50, true, false, 6, false});
    EXPECT_GT(d.r, 4.0);
    EXPECT_DOUBLE_EQ(d.model.spec[0].outputImpedance.toDouble(), 200 / d.r);
    EXPECT_NEAR(d.model.spec[0].outputImpedance.toDouble(), 50, 1.2);
}

TEST(TableRealizeState, EarlierLongerLadderLeavesNothingBehind) {
    RealizeCase c{kBesselTable, "T", 3, 50, 50, false, true, 6, true};
    Realized d(c);  // fresh realization for reference
    CircuitModel& m = d.model;
    for (int p = 1; p <= kMaxPositions; ++p) {
        DipoleRecord& r = m.dipole(0, p);
        r.dipoleTypeCode = dtSeriesLC;
        r.dipoleL = r.dipoleC = r.dipoleLa = r.dipoleCa = 5;
        r.dipoleQ = 80;
    }
    int odd = 0;
    tablerealize(m, d.g, d.r, odd);
    for (int p = 7; p <= kMaxPositions; ++p) EXPECT_EQ(m.dipole(0, p), DipoleRecord{}) << p;
    for (int p = 1; p <= 6; ++p) {
        const DipoleRecord& r = m.dipole(0, p);
        EXPECT_EQ(r.dipoleLa, 0);
        EXPECT_EQ(r.dipoleCa, 0);
        EXPECT_TRUE(r.dipoleL == 0 || r.dipoleC == 0) << p;
    }
    EXPECT_NEAR(slotLossDb(m, 0, 1.0), kThreeDb, 0.001);
}

TEST(TableRealizeSpice, LaddersAgreeWithNgspice) {
    TempFolder folder;
    for (const RealizeCase& c : {RealizeCase{kBesselTable, "Pi", 4, 50, 200, false, false, 8, false},
                                 RealizeCase{kLegendreTable, "T", 5, 50, 50, false, true, 8, true},
                                 RealizeCase{kGaussian6Table, "Pi", 7, 600, 50, true, false, 10, false}}) {
        SCOPED_TRACE(::testing::PrintToString(c));
        Realized d(c);
        const std::vector<double> omegas{1e-4, 0.5, 1.0, 2.0};
        const std::vector<double> spice = ngspiceMagnitudes(d.model, 0, omegas, folder.path());
        ASSERT_EQ(spice.size(), omegas.size()) << "ngspice did not run";
        for (std::size_t i = 0; i < omegas.size(); ++i)
            EXPECT_NEAR(spice[i] / std::abs(slotTransfer(d.model, 0, omegas[i])), 1.0, 1e-5);
        EXPECT_NEAR(20 * std::log10(spice[0] / spice[2]), kThreeDb, 0.001);
    }
}

}  // namespace
}  // namespace filter::testing
