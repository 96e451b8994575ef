// The seven display options of the OPTIONS menu.  Each is remembered per
// user under application "filter", section "options", as "1" or "0", read at
// start-up and saved at every toggle.
#pragma once

#include <string>
#include <vector>

#include "model/circuitmodel.h"
#include "ui/userseams.h"

namespace filter {

struct OptionItem {
    std::string name;      // control name of the menu item
    std::string caption;   // menu caption
    std::string key;       // settings key
    bool defaultValue;     // used when the key is missing
    bool DisplayOptions::*value;
};

// The items in menu order: "Help Line" first.
const std::vector<OptionItem>& optionItems();
const OptionItem* findOption(const std::string& name);

constexpr const char* kOptionsApplication = "filter";
constexpr const char* kOptionsSection = "options";

// A stored text checks its item exactly when it reads as the number 1.
bool storedOptionIsOn(const std::string& text);

// Reads "helpl" into options.helpLine and returns it.
bool readHelpLineOption(const SettingsSeam& settings, DisplayOptions& options);
// Reads the six other options ("partslist", "showxtal", "nano",
// "showtuning", "showparameters", "showcoil").
void readOtherOptions(const SettingsSeam& settings, DisplayOptions& options);

// Reverses the option of the named item and saves "1" or "0" at once, before
// anything is redrawn.  Returns the new value.
bool toggleOption(const std::string& name, DisplayOptions& options, SettingsSeam& settings);

}  // namespace filter
