// A WorkspaceUi that records every call, for the tests of the workspace
// commands.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/workspaceui.h"

namespace filter::testing {

class RecordingWorkspaceUi : public WorkspaceUi {
public:
    std::vector<std::string> calls;  // every call in order, as "name arg"
    std::array<std::string, 4> helpLine;
    std::map<std::string, bool> enabled;
    std::map<std::string, std::string> captions;
    std::map<int, std::string> schematicCaptions;

    void setHelpLine(const std::array<std::string, 4>& texts) override {
        helpLine = texts;
        calls.push_back("setHelpLine");
    }
    void setMenuEnabled(std::string_view item, bool on) override {
        enabled[std::string(item)] = on;
        calls.push_back(std::string(on ? "enable " : "disable ") + std::string(item));
    }
    void setMenuCaption(std::string_view item, const std::string& caption) override {
        captions[std::string(item)] = caption;
        calls.push_back("caption " + std::string(item) + "=" + caption);
    }
    void updatemenus() override { calls.push_back("updatemenus"); }
    void clearSchematic(int slot) override { calls.push_back("clearSchematic " + std::to_string(slot)); }
    void drawSchematic(int slot) override { calls.push_back("drawSchematic " + std::to_string(slot)); }
    void setSchematicCaption(int slot, const std::string& caption) override {
        schematicCaptions[slot] = caption;
        calls.push_back("schematicCaption " + std::to_string(slot) + "=" + caption);
    }
    void hideSchematicWindows() override { calls.push_back("hideSchematicWindows"); }
    void resetDrawPosition() override { calls.push_back("resetDrawPosition"); }
    void unloadWindow(std::string_view name) override {
        calls.push_back("unload " + std::string(name));
    }
    void hidePickers() override { calls.push_back("hidePickers"); }
    void clearDesignWork() override { calls.push_back("clearDesignWork"); }

    bool called(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }
};

}  // namespace filter::testing
