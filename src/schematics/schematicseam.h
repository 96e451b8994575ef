// How commands of the computing core reach the schematic windows: redraw
// the schematic of the current slot after a design or an edit, and empty it
// before the number of dipoles of the slot changes.
#pragma once

#include <string>

namespace filter {

class SchematicSeam {
public:
    virtual ~SchematicSeam() = default;
    // Redraws the schematic window of the current slot from the model.
    virtual void drawSchematic() = 0;
    // Empties the schematic window of the current slot.
    virtual void clearSchematic() = 0;
    // Hides every schematic window (the workspace reset).
    virtual void hideSchematics() = 0;
};

// The "Title" dialog: proposes a title and returns the text the user
// accepted (there is no cancel; an empty text is a valid answer).
class TitleSeam {
public:
    virtual ~TitleSeam() = default;
    virtual std::string askTitle(const std::string& proposal) = 0;
};

// The proposed title: the date in brackets, then the design's name.
inline std::string titleProposal(const std::string& shortDate, const std::string& designName) {
    return "(" + shortDate + ") " + designName;
}

}  // namespace filter
