/*
 * Keeps the seven OPTIONS menu items in one static table that maps each menu name to its settings
 * key, its default and a pointer to the DisplayOptions flag it drives. One generic reader and one
 * toggler serve every item through that table. The help-line item is read apart from the rest, so
 * start-up can show the help line before the other options are loaded.
 */
#include "app/options.h"

#include "model/valuetext.h"

namespace filter {

const std::vector<OptionItem>& optionItems() {
    // Built once on first call; findOption hands out pointers into it, which stay valid for the
    // rest of the program.
    static const std::vector<OptionItem> items = {
        {"helpL", "Help Line", "helpl", true, &DisplayOptions::helpLine},
        {"partslist", "Parts List", "partslist", true, &DisplayOptions::partsList},
        {"nano", "nano units", "nano", false, &DisplayOptions::nanoUnits},
        {"Showxtal", "Show XTAL parameters", "showxtal", false, &DisplayOptions::showCrystal},
        {"showtuning", "Show Tuning Data", "showtuning", false, &DisplayOptions::showTuning},
        {"showcoil", "Show Coil Data", "showcoil", false, &DisplayOptions::showCoil},
        {"sfp", "Show Filter Parameters", "showparameters", false,
         &DisplayOptions::showParameters},
    };
    return items;
}

const OptionItem* findOption(const std::string& name) {
    for (const OptionItem& item : optionItems())
        if (item.name == name) return &item;
    return nullptr;
}

// "1" and "1.0" turn the item on; "0" or "2" leave it off.
bool storedOptionIsOn(const std::string& text) { return leadingNumber(text) == 1.0; }

namespace {

void readOption(const SettingsSeam& settings, const OptionItem& item, DisplayOptions& options) {
    // A missing key reads as the item's default written as "1" or "0", so it passes the same test
    // as stored text.
    const std::string text = settings.get(kOptionsApplication, kOptionsSection, item.key,
                                          item.defaultValue ? "1" : "0");
    options.*item.value = storedOptionIsOn(text);
}

}  // namespace

bool readHelpLineOption(const SettingsSeam& settings, DisplayOptions& options) {
    readOption(settings, *findOption("helpL"), options);
    return options.helpLine;
}

void readOtherOptions(const SettingsSeam& settings, DisplayOptions& options) {
    for (const OptionItem& item : optionItems())
        if (item.name != "helpL") readOption(settings, item, options);
}

bool toggleOption(const std::string& name, DisplayOptions& options, SettingsSeam& settings) {
    const OptionItem* item = findOption(name);
    // An unknown name changes and saves nothing.
    if (!item) return false;
    const bool now = !(options.*item->value);
    options.*item->value = now;
    settings.save(kOptionsApplication, kOptionsSection, item->key, now ? "1" : "0");
    return now;
}

}  // namespace filter
