/*
 * Tests updatemenus, which enables or disables menu items through a MenuSeam according to
 * CircuitModel::lastFilterIndex. It also tests loadStateOf, which maps that index to no filter,
 * one filter or two filters. RecordingMenus keeps the last value set for each item by name and the
 * order of every call, so a test can check each value and that nothing is set twice or outside the
 * table. expectations() gives each item's value in the three states, and the tests run updatemenus
 * for indices -1, 0 and 1 and compare.
 */
#include "app/menustate.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace filter {
namespace {

// Records what updatemenus sets; an item never set stays absent.
struct RecordingMenus : MenuSeam {
    // Last value set for each item, keyed by commandName, so a repeated call overwrites the
    // earlier value.
    std::map<std::string, bool> enabled;
    // Every call in order, repeats included, so its size counts calls rather than distinct items.
    std::vector<std::string> order;
    void setMenuEnabled(CommandId item, bool on) override {
        const std::string name = commandName(item);
        enabled[name] = on;
        order.push_back(name);
    }
};

// A fresh model with only lastFilterIndex set and a fresh recorder, so each state is checked
// without earlier calls.
RecordingMenus apply(int lastFilterIndex) {
    CircuitModel m;
    m.lastFilterIndex = lastFilterIndex;
    RecordingMenus r;
    updatemenus(m, r);
    return r;
}

TEST(MenuState, LoadStateFollowsLastFilterIndex) {
    // Any negative index means no filter, 0 means one and any larger index two; -7 and 5 probe
    // beyond the usual values.
    EXPECT_EQ(loadStateOf(-1), LoadState::NoFilter);
    EXPECT_EQ(loadStateOf(-7), LoadState::NoFilter);
    EXPECT_EQ(loadStateOf(0), LoadState::OneFilter);
    EXPECT_EQ(loadStateOf(1), LoadState::TwoFilters);
    EXPECT_EQ(loadStateOf(5), LoadState::TwoFilters);
}

// The whole table, state by state: "1" on, "0" off, "-" not touched.
struct Expect {
    // Items share one row because they take the same value in every state.
    std::vector<std::string> items;
    const char* none;
    const char* one;
    const char* two;
};

// Built once on the first call as a function-local static and returned by reference.
const std::vector<Expect>& expectations() {
    static const std::vector<Expect> e = {
        {{"openfilter"}, "1", "1", "0"},
        {{"savefilter"}, "0", "1", "0"},
        {{"delete", "printerSU", "printfilter", "clip", "exitfilter"}, "1", "1", "1"},
        {{"pSch", "pPEG", "pPIG", "pVEG", "pVIG", "pCEG", "pCIG", "pZin", "pZout", "pRL",
          "pPhase", "pGD", "pIR", "pUSR", "pPR", "pTPR"},
         "0", "-", "-"},
        {{"cPEG", "cPIG", "cVEG", "cVIG", "cCEG", "cCIG", "cZin", "cZout", "cRL", "cPhase", "cGD",
          "cIR", "cUSR", "cPR", "cTPR"},
         "0", "-", "-"},
        {{"undo"}, "0", "-", "0"},
        {{"enter"}, "1", "0", "0"},
        {{"append", "insert", "qu", "tzfm", "tolerance", "standardT", "dinductor"}, "0", "1", "0"},
        {{"analysis"}, "1", "1", "1"},
        {{"PEG", "PIG", "VEG", "VIG", "CEG", "CIG", "inputz", "outputz", "RL", "PHA", "GD", "IR",
          "USR", "pr", "TPR"},
         "0", "1", "1"},
        {{"statistical"}, "0", "1", "0"},
        // The crystal set belongs to slot 0: a statistics run, not the
        // number of filters loaded, switches its item.
        {{"savecrystaldata"}, "-", "-", "-"},
        {{"design"}, "1", "0", "1"},
        {{"linearphase", "GaussianChebyshev", "coupled", "LPCR", "GCCR", "crystal", "attn"},
         "1", "1", "1"},
        {{"butterworth", "chebyshev", "elliptic", "Bessel", "linearphase05", "linearphase5",
          "gaussian1", "legendre", "Gaussian6", "gaussian12", "BCR", "CCR", "BesselCR", "LP05CR",
          "LP5CR", "GaussianCR", "LegendreCR", "Gaussian6CR", "gaussian12CR", "BCL", "CCL", "MCL",
          "BesselCL", "LP05CL", "LP5CL", "GaussianCL", "legendreCL", "TG6", "TG12", "dLSBButter",
          "DLSBcheby", "dUSBbutter", "dUSBcheby", "attnp", "attnt"},
         "1", "0", "0"},
        {{"helpL"}, "1", "1", "1"},
        {{"partslist", "nano", "Showxtal", "showtuning", "showcoil", "sfp"}, "1", "1", "0"},
    };
    return e;
}

TEST(MenuState, EveryItemInEveryStateMatchesTheTable) {
    const struct {
        int lastFilterIndex;
        // A pointer to member picks the column of Expect for this state, so one loop covers all
        // three.
        const char* Expect::*column;
    } states[] = {{-1, &Expect::none}, {0, &Expect::one}, {1, &Expect::two}};
    for (const auto& state : states) {
        SCOPED_TRACE(state.lastFilterIndex);
        const RecordingMenus r = apply(state.lastFilterIndex);
        std::size_t touched = 0;
        for (const Expect& e : expectations()) {
            // e.*state.column reads e.none, e.one or e.two.
            const std::string want = e.*state.column;
            for (const std::string& item : e.items) {
                SCOPED_TRACE(item);
                const auto it = r.enabled.find(item);
                if (want == "-") {
                    // An item marked "-" must be absent from enabled altogether, not merely hold a
                    // particular value.
                    EXPECT_EQ(it, r.enabled.end()) << "must be left unchanged";
                } else {
                    // A missing expected item aborts the test, since it->second could not be read.
                    ASSERT_NE(it, r.enabled.end());
                    EXPECT_EQ(it->second, want == "1");
                    ++touched;
                }
            }
        }
        // Nothing outside the table is set, and nothing twice.
        EXPECT_EQ(r.order.size(), touched);
    }
}

// Items in this set must never be reported as set in any of the three states.
TEST(MenuState, NeverTouchesItemsItDoesNotOwn) {
    const std::set<std::string> untouched = {
        "file",    "utilities",  "options", "window", "about", "newfilter",  "calculator",
        "normal", "LPCL",  "TG",     "dishellsb", "dishelusb", "cascade",
        "helper",  "fordipole",  "edit"};
    // Only the recorded names matter here; the values are ignored.
    for (int index : {-1, 0, 1})
        for (const auto& [name, on] : apply(index).enabled) EXPECT_FALSE(untouched.count(name)) << name;
}

// One recorder serves both calls, so the second call must overwrite the disabled design commands,
// as enabled keeps only the last value.
TEST(MenuState, BackFromTwoFiltersToNoneEnablesEveryDesignCommand) {
    CircuitModel m;
    RecordingMenus r;
    m.lastFilterIndex = 1;
    updatemenus(m, r);
    // at() throws if the item was never set, which fails the test.
    EXPECT_FALSE(r.enabled.at("dUSBcheby"));
    m.lastFilterIndex = -1;
    updatemenus(m, r);
    for (const char* item : {"butterworth", "Gaussian6CR", "MCL", "dUSBcheby", "attnt"})
        EXPECT_TRUE(r.enabled.at(item)) << item;
}

}  // namespace
}  // namespace filter
