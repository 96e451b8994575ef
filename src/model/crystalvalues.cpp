#include "model/crystalvalues.h"

namespace filter {

CrystalValues crystalSet(const CircuitModel& m) {
    const FilterSpec& s = m.spec[0];
    return {s.crystalCp.toDouble(), s.crystalLs.toDouble(), s.crystalCs.toDouble(),
            s.crystalRs.toDouble(), s.crystalFp.toDouble(), s.crystalFs.toDouble(),
            s.crystalQ.toDouble(),  s.crystalBw.toDouble()};
}

void setCrystalSet(CircuitModel& m, const CrystalValues& c) {
    FilterSpec& s = m.spec[0];
    s.crystalCp = c.cp;
    s.crystalLs = c.ls;
    s.crystalCs = c.cs;
    s.crystalRs = c.rs;
    s.crystalFp = c.fp;
    s.crystalFs = c.fs;
    s.crystalQ = c.q;
    s.crystalBw = c.bw;
}

}  // namespace filter
