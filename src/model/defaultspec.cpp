#include "model/defaultspec.h"

#include "model/crystalvalues.h"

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
    // The start-up crystal; Q and the two resonances are kept as whole
    // numbers, as design files have always stored them.
    const CrystalValues& x = kStartupCrystal;
    s.crystalLs = x.ls;
    s.crystalCs = x.cs;
    s.crystalCp = x.cp;
    s.crystalQ = Variant::int32(static_cast<long>(x.q));
    s.crystalRs = x.rs;
    s.crystalFs = Variant::int32(static_cast<long>(x.fs));
    s.crystalFp = Variant::int32(static_cast<long>(x.fp));
    s.crystalBw = x.bw;
    m.dishalR0v3 = Variant::int16(5);
    m.crUseDefaults = true;
    m.xtalUseDefaults = Variant::int16(-1);
}

}  // namespace filter
