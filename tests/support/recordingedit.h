// The windows of the edit commands, recorded: which picker is shown,
// whether DONE is visible, every call in order.
#pragma once

#include <string>
#include <vector>

#include "editing/editframe.h"

namespace filter::testing {

// Stands in for the edit command windows: each override sets the flag for what it shows or hides
// and appends a fixed text to calls, so a test can check both the final state of the windows and
// the order in which the command touched them.
class RecordingEditWindows : public EditWindows {
public:
    bool seriesShown = false;
    bool shuntShown = false;
    bool doneVisible = false;
    bool entrySchematicShown = false;
    std::vector<std::string> calls;

    void showPicker(Picker which) override {
        (which == Picker::Series ? seriesShown : shuntShown) = true;
        calls.push_back(which == Picker::Series ? "show series" : "show shunt");
    }
    void hidePicker(Picker which) override {
        (which == Picker::Series ? seriesShown : shuntShown) = false;
        calls.push_back(which == Picker::Series ? "hide series" : "hide shunt");
    }
    void setDoneVisible(bool visible) override {
        doneVisible = visible;
        calls.push_back(visible ? "show done" : "hide done");
    }
    void showEntrySchematic() override {
        entrySchematicShown = true;
        calls.push_back("entry schematic");
    }
    void showStandardValues() override { calls.push_back("standard values"); }
};

}  // namespace filter::testing
