// State of the schematic windows that other commands read or set: the
// Norton possibilities of the selected dipole, the one-shot flag that lets a
// command clear the drawing itself before it redraws, and whether a
// schematic has been drawn since start-up.
#pragma once

namespace filter {

struct SchematicState {
    // Set when a dipole is selected; read by the Norton transform.
    bool nortonUpPossible = false;
    bool nortonDownPossible = false;
    // The next clearSchematic only resets this flag (the Group command clears
    // the drawing itself before it removes positions).
    bool skipSchematicClear = false;
    // A schematic has been drawn since start-up; option toggles redraw only then.
    bool schematicShown = false;
};

}  // namespace filter
