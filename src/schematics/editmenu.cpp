#include "schematics/editmenu.h"

#include "model/valuetext.h"

namespace filter {

NortonPossibility nortonPossible(int t, int l, int r) {
    if (!allows(t, edit::Norton)) return {};
    // The neighbour of the element's own kind is its twin in the other arm;
    // the placeholder is the one that stands between two dipoles of its arm.
    const DipoleInfo& info = dipoleInfo(t);
    const int partner = info.twin;
    const int placeholder = placeholderBetween(info.arm);
    const bool series = info.arm == DipoleArm::Series;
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
                 allows(t, edit::Equalize);
    // While a ladder is being entered only the commands that correct the
    // entry (and Equalize Amplitude) are offered.
    if (!m.enteringDesign) {
        // The tank re-match applies across the source or the load only.
        e.transform = allows(t, edit::Transform) ||
                      (allows(t, edit::Rematch) && (p == 2 || p == n - 2));
        e.ungroup = allows(t, edit::Ungroup);
        e.group = allows(t, edit::Group);
        e.split = allows(t, edit::Split);
        e.splitCapacitor = allows(t, edit::SplitCapacitor) && l == dtShuntTank && r == dtShuntTank;
        e.swap = allows(t, edit::Swap);
        e.autoTransformer = allows(t, edit::AutoTransformer);
        const NortonPossibility np = nortonPossible(t, l, r);
        e.nortonFlags = np;
        e.norton = np.up || np.down;
    }
    e.forDipoleCaption = "For Dipole " + signedNumberText(p);
    return e;
}

}  // namespace filter
