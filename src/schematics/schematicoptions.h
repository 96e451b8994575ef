// Redrawing the schematic after a display option of the OPTIONS menu has
// changed its check mark (the option's new value is already in
// CircuitModel::options and in the settings store).
#pragma once

#include "model/circuitmodel.h"
#include "schematics/schematicseam.h"
#include "schematics/schematicstate.h"

namespace filter {

enum class DisplayOption { HelpLine, PartsList, NanoUnits, ShowCrystal, ShowTuning, ShowCoil, ShowParameters };

// "Help Line" makes slot 0 current and redraws it while a filter is
// loaded; "Parts List" redraws at once (a drawing without a loaded filter
// does nothing); the other options redraw only once a schematic has been
// drawn since start-up.
void redrawForOption(CircuitModel& m, SchematicSeam& schematics, const SchematicState& state,
                     DisplayOption option);

}  // namespace filter
