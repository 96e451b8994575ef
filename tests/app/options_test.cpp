/*
 * Tests the display options kept in settings under filter/options. readHelpLineOption sets and
 * returns the help line flag, and readOtherOptions fills the remaining flags. toggleOption flips
 * one flag by its menu item name and saves it at once. An empty store gives the help line and
 * parts list on and the others off without writing anything, and optionItems and findOption give
 * the seven menu entries in order.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include "support/scripted.h"

namespace filter {
namespace {

using testing::MemorySettings;

TEST(Options, EmptyStoreGivesHelpLineAndPartsListOnlyAndWritesNothing) {
    MemorySettings store;
    DisplayOptions o;
    // Set beforehand to show that reading an empty store resets it to false instead of keeping the
    // earlier value.
    o.showParameters = true;  // whatever the model held before start-up
    EXPECT_TRUE(readHelpLineOption(store, o));
    readOtherOptions(store, o);
    EXPECT_TRUE(o.helpLine);
    EXPECT_TRUE(o.partsList);
    EXPECT_FALSE(o.nanoUnits);
    EXPECT_FALSE(o.showCrystal);
    EXPECT_FALSE(o.showTuning);
    EXPECT_FALSE(o.showCoil);
    EXPECT_FALSE(o.showParameters);
    // Reading never writes defaults back to the store.
    EXPECT_TRUE(store.values.empty());
}

TEST(Options, StoredTextChecksOnlyWhenItReadsAsOne) {
    const struct {
        const char* text;
        bool on;
    } cases[] = {{"1", true}, {"1.0", true}, {" 1", true}, {"0", false},
                 {"-1", false}, {"2", false}, {"yes", false}, {"", false}};
    for (const auto& c : cases) {
        MemorySettings store;
        store.save("filter", "options", "nano", c.text);
        // Both keys get the same text, so the help line and nano flags are checked by the same
        // case.
        store.save("filter", "options", "helpl", c.text);
        DisplayOptions o;
        EXPECT_EQ(readHelpLineOption(store, o), c.on) << c.text;
        readOtherOptions(store, o);
        EXPECT_EQ(o.nanoUnits, c.on) << c.text;
    }
}

TEST(Options, EachToggleSavesItsOwnKeyAtOnce) {
    const struct {
        const char* item;
        const char* key;
        // A pointer to the DisplayOptions flag each item controls; the item name and settings key
        // differ, as for sfp and showparameters.
        bool DisplayOptions::*value;
    } cases[] = {
        {"helpL", "helpl", &DisplayOptions::helpLine},
        {"partslist", "partslist", &DisplayOptions::partsList},
        {"nano", "nano", &DisplayOptions::nanoUnits},
        {"Showxtal", "showxtal", &DisplayOptions::showCrystal},
        {"showtuning", "showtuning", &DisplayOptions::showTuning},
        {"showcoil", "showcoil", &DisplayOptions::showCoil},
        {"sfp", "showparameters", &DisplayOptions::showParameters},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        MemorySettings store;
        DisplayOptions o;
        // The starting value comes from DisplayOptions' defaults, so the expected saved text is
        // derived rather than fixed.
        const bool before = o.*c.value;
        EXPECT_EQ(toggleOption(c.item, o, store), !before);
        EXPECT_EQ(o.*c.value, !before);
        // Exactly one key is written per toggle.
        EXPECT_EQ(store.values.size(), 1u);
        EXPECT_EQ(store.get("filter", "options", c.key, "?"), before ? "0" : "1");
        toggleOption(c.item, o, store);
        EXPECT_EQ(store.get("filter", "options", c.key, "?"), before ? "1" : "0");
        // Read back as the next start would.
        DisplayOptions next;
        // next starts opposite to the saved value, so reading must overwrite it.
        next.*c.value = !before;
        readHelpLineOption(store, next);
        readOtherOptions(store, next);
        EXPECT_EQ(next.*c.value, before);
    }
}

TEST(Options, MenuOrderAndCaptions) {
    const char* captions[] = {"Help Line",        "Parts List",       "nano units",
                              "Show XTAL parameters", "Show Tuning Data", "Show Coil Data",
                              "Show Filter Parameters"};
    ASSERT_EQ(optionItems().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(optionItems()[i].caption, captions[i]);
    // An unknown name gives nullptr rather than some default entry.
    EXPECT_EQ(findOption("unknown"), nullptr);
}

}  // namespace
}  // namespace filter
