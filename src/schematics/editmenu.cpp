#include "schematics/editmenu.h"

#include "model/valuetext.h"

namespace filter {

namespace {

bool isOneOf(int t, std::initializer_list<int> codes) {
    for (int c : codes)
        if (c == t) return true;
    return false;
}

}  // namespace

NortonPossibility nortonPossible(int t, int l, int r) {
    int partner = 0, placeholder = 0;
    bool series = false;
    switch (t) {
    case dtSeriesL: partner = dtShuntL; placeholder = dtShuntOpen; series = true; break;
    case dtSeriesC: partner = dtShuntC; placeholder = dtShuntOpen; series = true; break;
    case dtSeriesTank: partner = dtShuntTank; placeholder = dtShuntOpen; series = true; break;
    case dtShuntL: partner = dtSeriesL; placeholder = dtSeriesShort; break;
    case dtShuntC: partner = dtSeriesC; placeholder = dtSeriesShort; break;
    case dtShuntLC: partner = dtSeriesLC; placeholder = dtSeriesShort; break;
    default: return {};
    }
    auto partnerOrPlaceholder = [&](int code) { return code == partner || code == placeholder; };
    NortonPossibility n;
    const bool rightThenLeft = r == partner && partnerOrPlaceholder(l);
    const bool leftThenRight = l == partner && partnerOrPlaceholder(r);
    n.up = series ? rightThenLeft : leftThenRight;
    n.down = series ? leftThenRight : rightThenLeft;
    return n;
}

EditEntries editEntriesFor(const CircuitModel& m, int p) {
    const int n = m.count(0);
    auto codeAt = [&](int q) -> int {
        if (q < 1 || q > n) return 0;
        return m.dipole(0, q).dipoleTypeCode;
    };
    const int t = codeAt(p), l = codeAt(p - 1), r = codeAt(p + 1);

    EditEntries e;
    e.equalize = m.spec[0].edge1.toDouble() > 0 && (p == n - 1 || p == n - 2) &&
                 (t == dtSeriesShort || t == dtShuntOpen);
    // While a ladder is being entered only the commands that correct the
    // entry (and Equalize Amplitude) are offered.
    if (!m.enteringDesign) {
        e.transform = isOneOf(t, {9, 10, 12, 13, 17, 18, 19, 20, 21, 22, 23, 24, 39, 40, 42, 43,
                                  47, 48, 49, 50, 51, 52, 53, 54}) ||
                      (t == dtShuntTank && (p == 2 || p == n - 2));
        e.ungroup = isOneOf(t, {4, 18, 19, 21, 22, 23, 35, 39, 42, 43, 47, 50});
        e.group = t == dtSeriesShort || t == dtShuntOpen;
        e.split = isOneOf(t, {2, 3, 32, 33});
        e.splitCapacitor = t == dtSeriesC && l == dtShuntTank && r == dtShuntTank;
        e.swap = t == dtSeriesShort || t == dtShuntOpen;
        e.autoTransformer = isOneOf(t, {5, 32, 35});
        const NortonPossibility np = nortonPossible(t, l, r);
        e.nortonFlags = np;
        e.norton = np.up || np.down;
    }
    e.forDipoleCaption = "For Dipole " + signedNumberText(p);
    return e;
}

}  // namespace filter
