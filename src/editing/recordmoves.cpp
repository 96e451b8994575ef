/*
 * Each operation copies whole DipoleRecord values between positions of slot 0, indexed from 1, and
 * the two shifts write the new count back through setDipoleCount; transformdipole scales records
 * in place and keeps the count.
 */
#include "editing/recordmoves.h"

#include <cmath>

namespace filter {

void setDipoleCount(CircuitModel& m, int count) { m.spec[0].dipoleCount = Variant::int16(count); }

bool shiftright2(CircuitModel& m, int x) {
    const int n = m.count(0);
    if (n + 2 > kMaxPositions) return false;
    // Runs from the last record down, so every record moves before another lands on it.
    for (int i = n; i >= x && i >= 1; --i) m.dipole(0, i + 2) = m.dipole(0, i);
    setDipoleCount(m, n + 2);
    return true;
}

void shiftleft2(CircuitModel& m, int x) {
    const int n = m.count(0);
    if (n < 2) return;
    for (int i = std::max(x, 1); i <= n - 2; ++i) m.dipole(0, i) = m.dipole(0, i + 2);
    m.dipole(0, n).dipoleTypeCode = dtNone;
    setDipoleCount(m, n - 2);
}

bool transformdipole(CircuitModel& m, int x, double y) {
    if (!(std::isfinite(y) && y > 0)) return false;
    for (int i = std::max(x, 1); i <= m.count(0); ++i) {
        DipoleRecord& d = m.dipole(0, i);
        d.dipoleR *= y;
        d.dipoleL *= y;
        d.dipoleC /= y;
        d.dipoleLa *= y;
        d.dipoleCa /= y;
    }
    return true;
}

}  // namespace filter
