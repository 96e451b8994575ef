/*
 * Adds a gtest failure for each element value or specification number of the model that is
 * infinite or NaN. It walks slots 0 to lastFilterIndex and, within each slot, positions 1 to that
 * slot's count.
 */
#include "support/finitemodel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace filter::testing {

void expectModelFinite(const CircuitModel& m, const std::string& trace) {
    for (int slot = 0; slot <= m.lastFilterIndex; ++slot) {
        for (int p = 1; p <= m.count(slot); ++p) {
            const DipoleRecord& d = m.dipole(slot, p);
            for (double v : {d.dipoleR, d.dipoleC, d.dipoleCa, d.dipoleL, d.dipoleQ, d.dipoleK, d.dipoleLa,
                             d.dipoleQa, d.dipoleLs, d.dipoleCs, d.dipoleCp, d.dipoleRs, d.dipoleQx})
                EXPECT_TRUE(std::isfinite(v)) << trace << ": slot " << slot << " position " << p;
        }
        const FilterSpec& s = m.spec[static_cast<std::size_t>(slot)];
        for (const Variant* v : {&s.designFrequency, &s.designImpedance, &s.inputImpedance,
                                 &s.outputImpedance, &s.edge1, &s.edge2, &s.edge3, &s.edge4,
                                 &s.designBandwidth, &s.passbandRipple, &s.stopbandAttenuation})
            EXPECT_TRUE(std::isfinite(v->toDouble())) << trace << ": slot " << slot;
    }
}

}  // namespace filter::testing
