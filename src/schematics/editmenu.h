// What selecting a dipole in the schematic offers: the enabled state of the
// entries of the EDIT pop-up menu and the Norton transforms that the
// selected element allows.
#pragma once

#include <string>

#include "model/circuitmodel.h"

namespace filter {

struct NortonPossibility {
    bool up = false;
    bool down = false;
    friend bool operator==(const NortonPossibility&, const NortonPossibility&) = default;
};

// A Norton step up or down of the element t between its left neighbour l
// and right neighbour r: a series L, C or tank needs shunt partners of its
// own kind beside it (or an open placeholder on the far side), a shunt L, C
// or L + C needs series partners (or a short placeholder).
NortonPossibility nortonPossible(int t, int l, int r);

// The EDIT entries a selection sets.  Every click decides each of them, so
// nothing offered for an earlier selection outlasts it (Insert, Replace and
// Change Values are always offered).
struct EditEntries {
    bool transform = false, ungroup = false, group = false, split = false, splitCapacitor = false,
         swap = false, autoTransformer = false, norton = false, equalize = false;
    // The Norton transforms the selected element allows.
    NortonPossibility nortonFlags;
    std::string forDipoleCaption;  // "For Dipole " followed by " 5"
};

// The EDIT entries for the dipole at position p of slot 0.
EditEntries editEntriesFor(const CircuitModel& m, int p);

}  // namespace filter
