/*
 * Chooses, from which display option was toggled, whether to redraw the current slot's schematic
 * through the seam; only the Help Line case also changes the model's current slot.
 */
#include "schematics/schematicoptions.h"

namespace filter {

void redrawForOption(CircuitModel& m, SchematicSeam& schematics, const SchematicState& state,
                     DisplayOption option) {
    switch (option) {
    case DisplayOption::HelpLine:
        m.currentFilter = 0;
        if (m.lastFilterIndex >= 0) schematics.drawSchematic();
        break;
    case DisplayOption::PartsList:
        schematics.drawSchematic();
        break;
    default:
        if (state.schematicShown) schematics.drawSchematic();
        break;
    }
}

}  // namespace filter
