// A WorkspaceUi that records every call, for the tests of the workspace
// commands.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/commands.h"
#include "ui/workspaceui.h"

namespace filter::testing {

// Stands in for the workspace window. Each call is appended to calls as text, and the call also
// keeps the latest help line, the enabled state and caption of each menu item, and the caption of
// each schematic slot, so a test can check both the order of the calls and the final state.
class RecordingWorkspaceUi : public WorkspaceUi {
public:
    std::vector<std::string> calls;  // every call in order, as "name arg"
    std::array<std::string, 4> helpLine;
    // Keyed by commandName, so a later call for the same item overwrites the entry while calls
    // keeps both.
    std::map<std::string, bool> enabled;
    std::map<std::string, std::string> captions;
    std::map<int, std::string> schematicCaptions;

    // Only the latest four texts are kept; calls records the bare name without them.
    void setHelpLine(const std::array<std::string, 4>& texts) override {
        helpLine = texts;
        calls.push_back("setHelpLine");
    }
    // Menu items and windows are recorded by their control names.
    void setMenuEnabled(CommandId id, bool on) override {
        const std::string item = commandName(id);
        enabled[item] = on;
        calls.push_back(std::string(on ? "enable " : "disable ") + item);
    }
    void setMenuCaption(CommandId id, const std::string& caption) override {
        const std::string item = commandName(id);
        captions[item] = caption;
        calls.push_back("caption " + item + "=" + caption);
    }
    void updatemenus() override { calls.push_back("updatemenus"); }
    // Slots are written as decimal numbers: clearSchematic(2) records "clearSchematic 2".
    void clearSchematic(int slot) override { calls.push_back("clearSchematic " + std::to_string(slot)); }
    void drawSchematic(int slot) override { calls.push_back("drawSchematic " + std::to_string(slot)); }
    void setSchematicCaption(int slot, const std::string& caption) override {
        schematicCaptions[slot] = caption;
        calls.push_back("schematicCaption " + std::to_string(slot) + "=" + caption);
    }
    void hideSchematicWindows() override { calls.push_back("hideSchematicWindows"); }
    void resetDrawPosition() override { calls.push_back("resetDrawPosition"); }
    void unloadWindow(WindowId window) override {
        calls.push_back("unload " + std::string(windowName(window)));
    }
    void hidePickers() override { calls.push_back("hidePickers"); }
    void clearDesignWork() override { calls.push_back("clearDesignWork"); }

    // Exact match against any recorded entry, ignoring order; the argument must be spelled as
    // recorded, e.g. "enable " followed by the command name, and a test that cares about order
    // must search calls itself.
    bool called(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }
};

}  // namespace filter::testing
