#include "model/defaultspec.h"

namespace filter {

void setDefaultSpecification(CircuitModel& m) {
    FilterSpec& s = m.cur();
    // Frequencies are the program's two-pi times the frequency in hertz.
    s.edge1 = 62831853.08;              // 10 MHz
    s.designFrequency = 62831853.08;    // 10 MHz
    s.edge2 = 94247779.62;              // 15 MHz
    s.edge3 = 100530964.928;            // 16 MHz
    s.edge4 = 131946891.468;            // 21 MHz
    s.filterOrder = Variant::int16(5);
    s.passbandRipple = Variant::int16(1);
    s.stopbandAttenuation = Variant::int16(60);
    s.crystalLs = 0.04069;
    s.crystalCs = 1.9e-14;
    s.crystalCp = 4.5e-12;
    s.crystalQ = Variant::int32(100000);
    s.crystalRs = 14.63;
    s.crystalFs = Variant::int32(5723998);
    s.crystalFp = Variant::int32(5748166);
    s.crystalBw = 57.24;
    m.dishalR0v3 = Variant::int16(5);
    m.crUseDefaults = true;
    m.xtalUseDefaults = Variant::int16(-1);
}

}  // namespace filter
