// The sweeps run once per plotted point: they must not allocate.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "model/circuitmodel.h"
#include "model/sweep.h"
#include "support/scripted.h"

namespace {
// Counts each call of the replaced global operator new in this test program; the counter is
// atomic, so a call from any thread is counted.
std::atomic<long> allocationCount{0};
}

// Counting replacements of the global allocation functions for this test
// program.
void* operator new(std::size_t n) {
    ++allocationCount;
    // A request for zero bytes asks malloc for one byte, so each call returns a distinct pointer;
    // a failed malloc throws bad_alloc, as the standard operator new does.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace filter {
namespace {

TEST(SweepAllocation, NoAllocationPerPoint) {
    CircuitModel m;
    m.currentFilter = 0;
    const int codes[] = {dtSeriesR, dtShuntTank,  dtSeriesLC, dtShuntCapTapInput, dtSeriesC,
                         dtShuntStepUpTank, dtSeriesL, dtShuntCoupledTankTank, dtSeriesShort,
                         dtShuntR};
    int p = 1;
    for (int code : codes) {
        DipoleRecord& d = m.dipole(0, p++);
        d.dipoleTypeCode = static_cast<int16_t>(code);
        d.dipoleR = 50;
        d.dipoleL = 1e-6;
        d.dipoleC = 1e-9;
        d.dipoleCa = 2e-9;
        d.dipoleLa = 2e-6;
        d.dipoleK = 0.5;
        d.dipoleQ = 100;
    }
    m.spec[0].dipoleCount = Variant::int16(p - 1);
    m.omega = 1e7;
    testing::ScriptedMessageBox box;
    // Taken after the model, the ladder and the message box exist, so only the 513 pairs of
    // sweeps, each at an omega 1e4 rad/s higher, are counted.
    const long before = allocationCount.load();
    for (int i = 0; i < 513; ++i) {
        m.omega = 1e7 + i * 1e4;
        sweepTransfer(m, box, 0);
        sweepInput(m, box, 0);
    }
    EXPECT_EQ(allocationCount.load() - before, 0);
    EXPECT_TRUE(box.shown.empty());
}

}  // namespace
}  // namespace filter
