// The two table readers on small fixture tables: which row each takes, what
// they leave behind, and how a table that cannot serve is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted.h"
#include "synthesis/tables.h"

namespace filter::testing {
namespace {

std::string fixture(const std::string& name) { return std::string(FILTER_TEST_DATA_DIR) + "/" + name; }

struct ReaderFixture {
    CircuitModel model;
    ScriptedMessageBox box;
    GValueArray g{};
    double ratio = -1;
    int oddOrder = 99;

    ReaderFixture(int order, double zin, double zout) {
        model.currentFilter = 0;
        model.cur().filterOrder = order;
        model.cur().inputImpedance = zin;
        model.cur().outputImpedance = zout;
        g.fill(7.0);
    }
    bool read(const std::string& file) { return gettabledata(model, fixture(file), g, ratio, oddOrder, box); }
    bool readCR(const std::string& file) { return getCRtabledata(model, fixture(file), g, ratio, box); }
};

struct RatioCase {
    const char* what;
    int order;
    double zin, zout;
    double ratio;                 // of the row taken
    std::vector<double> g;        // its elements
    int oddOrder;
};

class RowByRatio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(RowByRatio, TakesTheFirstRowThatFitsTheTerminations) {
    const RatioCase& c = GetParam();
    for (const char* file : {"table_rows.tbl", "table_rows_relaid.tbl"}) {
        SCOPED_TRACE(file);
        ReaderFixture f(c.order, c.zin, c.zout);
        ASSERT_TRUE(f.read(file));
        EXPECT_TRUE(f.box.shown.empty());
        EXPECT_EQ(f.ratio, c.ratio);
        EXPECT_EQ(f.oddOrder, c.oddOrder);
        for (std::size_t k = 0; k < c.g.size(); ++k) EXPECT_EQ(f.g[k + 1], c.g[k]) << "g" << k + 1;
        // Elements above the order keep what earlier rows or callers left.
        EXPECT_EQ(f.g[c.g.size() + 1], 7.0);
        EXPECT_EQ(f.g[0], 7.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RowByRatio,
    ::testing::Values(
        // q = 50/200 = 0.25: the row of ratio 0.5 is read and passed over.
        RatioCase{"odd, Zin < Zout", 3, 50, 200, 0.2, {0.21, 0.82, 2.5}, -1},
        RatioCase{"odd, Zin > Zout (q inverted)", 3, 200, 50, 0.2, {0.21, 0.82, 2.5}, -1},
        RatioCase{"odd, equal", 3, 50, 50, 0.5, {0.31, 0.92, 1.86}, -1},
        // q = 1: a ratio of 1 is not above it.
        RatioCase{"even, equal", 4, 50, 50, 1.5, {0.41, 0.81, 1.11, 2.21}, 0},
        // A ratio of 0 (or empty) stands for 100.
        RatioCase{"even, q = 2 takes the single-termination row", 4, 50, 100, 100, {0.42, 0.82, 1.12, 2.22}, 0},
        RatioCase{"even, q = 0.5 inverted", 4, 100, 50, 100, {0.42, 0.82, 1.12, 2.22}, 0},
        // A word reads as 100, which an odd order never takes.
        RatioCase{"odd, word ratio passed over", 5, 75, 75, 0.3, {1.5, 2.5, 3.5, 4.5, 5.5}, -1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TableReaders, NoFittingRowIsReportedAndRefused) {
    ReaderFixture f(4, 50, 50000);  // q = 1000: no even row lies above it
    EXPECT_FALSE(f.read("table_rows.tbl"));
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].title, "WARNING");
    EXPECT_EQ(f.box.shown[0].icon, BoxIcon::Warning);
    EXPECT_NE(f.box.shown[0].text.find(fixture("table_rows.tbl")), std::string::npos);
    EXPECT_NE(f.box.shown[0].text.find("no row of order 4 that suits the terminations 50. and 50.K ohms"),
              std::string::npos);
}

TEST(TableReaders, MissingOrderIsReportedByBothReaders) {
    ReaderFixture f(6, 50, 50);
    EXPECT_FALSE(f.read("table_rows.tbl"));
    EXPECT_FALSE(f.readCR("table_rows.tbl"));
    ASSERT_EQ(f.box.shown.size(), 2u);
    for (const auto& shown : f.box.shown) {
        EXPECT_EQ(shown.title, "WARNING");
        EXPECT_NE(shown.text.find("holds no row of order 6."), std::string::npos) << shown.text;
    }
}

TEST(TableReaders, CoupledResonatorReaderTakesTheFirstRowOfTheOrder) {
    ReaderFixture even(4, 50, 5000);
    ASSERT_TRUE(even.readCR("table_rows.tbl"));
    EXPECT_EQ(even.ratio, 1.0);
    EXPECT_EQ(even.g[1], 0.4);
    EXPECT_EQ(even.g[4], 2.2);
    EXPECT_EQ(even.oddOrder, 99);  // not its business

    // The word ratio is kept as read (0), not made 100.
    ReaderFixture odd(5, 50, 50);
    ASSERT_TRUE(odd.readCR("table_rows_relaid.tbl"));
    EXPECT_EQ(odd.ratio, 0.0);
    EXPECT_EQ(odd.g[1], 1.0);
    EXPECT_EQ(odd.g[5], 5.0);
    EXPECT_TRUE(odd.box.shown.empty());
}

struct BadTable {
    const char* file;
    const char* says;
};

class BadTables : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadTables, AreReportedWithTheFaultAndRefused) {
    const BadTable& c = GetParam();
    // The wanted order lies beyond the fault, so both readers meet it.
    ReaderFixture f(4, 50, 50);
    EXPECT_FALSE(f.read(c.file));
    EXPECT_FALSE(f.readCR(c.file));
    ASSERT_EQ(f.box.shown.size(), 2u);
    for (const auto& shown : f.box.shown) {
        EXPECT_EQ(shown.title, "WARNING");
        EXPECT_EQ(shown.buttons, Buttons::Ok);
        EXPECT_NE(shown.text.find(c.says), std::string::npos) << shown.text;
        if (std::string(c.file) != "no_such_table.tbl") {
            EXPECT_NE(shown.text.find(c.file), std::string::npos) << shown.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BadTables,
    ::testing::Values(
        BadTable{"no_such_table.tbl", "cannot be read"},
        BadTable{"damaged", "holds no row of order 4"},  // a folder, not a table
        BadTable{"table_order17.tbl", "holds a row of order 17 (row 2); no order above 16 can be used"},
        BadTable{"table_bad_element.tbl", "damaged: element 3 of the row of order 4 (row 2) is not a positive number"},
        BadTable{"table_short_row.tbl", "damaged: the row of order 4 (row 2) ends before its 4 element values"},
        BadTable{"table_bad_order.tbl", "damaged: the order (row 2) is not a whole number from 1 to 16"},
        BadTable{"table_negative_ratio.tbl", "damaged: the termination ratio of the row of order 4 (row 1) is negative"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The orders a design prompt may offer: those of the rows, read as far as
// the rows can be told apart; none from a table that cannot be read.
TEST(TableReaders, OrdersOfTheRows) {
    auto orders = [](std::initializer_list<int> list) {
        TableOrders held;
        for (int n : list) held.set(static_cast<std::size_t>(n));
        return held;
    };
    const struct {
        std::string path;
        TableOrders held;
    } cases[] = {
        {fixture("table_rows.tbl"), orders({2, 3, 4, 5})},
        {fixture("table_rows_relaid.tbl"), orders({2, 3, 4, 5})},
        {fixture("table_bad_element.tbl"), orders({3, 4})},  // the element is the reader's to refuse
        {fixture("table_order17.tbl"), orders({3})},
        {fixture("table_short_row.tbl"), orders({3})},
        {fixture("table_bad_order.tbl"), orders({3})},
        {fixture("no_such_table.tbl"), orders({})},
        {fixture("damaged"), orders({})},  // a folder
        {std::string(FILTER_TABLES_DIR) + "/gauss12.tbl", orders({3, 4, 5, 6, 7, 8, 9, 10})},
        {std::string(FILTER_TABLES_DIR) + "/linph5.tbl", orders({2, 3, 4, 5, 6, 7, 8, 9, 10})},
        {std::string(FILTER_TABLES_DIR) + "/bessel.tbl", orders({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
    };
    for (const auto& c : cases) EXPECT_EQ(tableOrders(c.path), c.held) << c.path;
}

TEST(TableReaders, TablePathHangsOnTheProgramFolder) {
    CircuitModel model;
    model.programFolder = "/opt/filter";
    EXPECT_EQ(tablePath(model, kBesselTable), "/opt/filter/tables/bessel.tbl");
    model.programFolder = "/opt/filter/";
    EXPECT_EQ(tablePath(model, kGaussian12Table), "/opt/filter/tables/gauss12.tbl");
}

TEST(TableReaders, ShippedTablesServeEveryOrderAndTermination) {
    // Every tabled response designs every order of its table for equal,
    // unequal and single terminations, and the coupled-resonator reader
    // finds the matched row first.
    struct Shipped {
        std::string_view file;
        int lowest, highest;
    };
    for (const Shipped& s : {Shipped{kBesselTable, 1, 15}, Shipped{kGaussianTable, 1, 15},
                             Shipped{kLegendreTable, 1, 15}, Shipped{kLinearPhase05Table, 2, 10},
                             Shipped{kLinearPhase5Table, 2, 10}, Shipped{kGaussian6Table, 3, 10},
                             Shipped{kGaussian12Table, 3, 10}}) {
        CircuitModel model;
        model.programFolder = std::string(FILTER_TABLES_DIR) + "/..";
        model.currentFilter = 0;
        ScriptedMessageBox box;
        for (int n = s.lowest; n <= s.highest; ++n) {
            model.cur().filterOrder = n;
            for (auto [zin, zout] : {std::pair{50.0, 50.0}, std::pair{50.0, 75.0}, std::pair{600.0, 50.0},
                                     std::pair{50.0, 4999.0}}) {
                model.cur().inputImpedance = zin;
                model.cur().outputImpedance = zout;
                GValueArray g{};
                double r = 0;
                int odd = 0;
                ASSERT_TRUE(gettabledata(model, tablePath(model, s.file), g, r, odd, box))
                    << s.file << " n=" << n << " " << zin << "/" << zout;
                const double q = n % 2 ? std::min(zout / zin, zin / zout) : std::max(zout / zin, zin / zout);
                // The row found lies within the grid step of the ratio asked for.
                EXPECT_LE(n % 2 ? q / r : r / q, 1.024) << s.file << " n=" << n;
                if (zin == zout) {
                    EXPECT_EQ(r, n % 2 ? 1.0 : 1.001);
                }
            }
            double r = -1;
            GValueArray g{};
            ASSERT_TRUE(getCRtabledata(model, tablePath(model, s.file), g, r, box));
            EXPECT_EQ(r, 1.0);
        }
        EXPECT_TRUE(box.shown.empty());
    }
}

}  // namespace
}  // namespace filter::testing
