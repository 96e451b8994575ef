#include "schematics/schematicoptions.h"

namespace filter {

void redrawForOption(CircuitModel& m, SchematicSeam& schematics, DisplayOption option) {
    switch (option) {
    case DisplayOption::HelpLine:
        m.currentFilter = 0;
        if (m.lastFilterIndex >= 0) schematics.drawSchematic();
        break;
    case DisplayOption::PartsList:
        schematics.drawSchematic();
        break;
    default:
        if (m.schematic.schematicShown) schematics.drawSchematic();
        break;
    }
}

}  // namespace filter
