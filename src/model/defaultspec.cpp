#include "model/defaultspec.h"

#include "model/crystalvalues.h"

namespace filter {

void setDefaultSpecification(CircuitModel& m) {
    FilterSpec& s = m.cur();
    // Frequencies are the program's two-pi times the frequency in hertz.
    s.edge1 = kStartupEdges[0];           // 10 MHz
    s.designFrequency = kStartupEdges[0];
    s.edge2 = kStartupEdges[1];           // 15 MHz
    s.edge3 = kStartupEdges[2];           // 16 MHz
    s.edge4 = kStartupEdges[3];           // 21 MHz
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
