// The help line: four lines of text along the bottom of the main window that
// every command rewrites to say what the user is to do next.  The texts are
// shared by all commands; the main window paints them.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace filter {

struct HelpLine {
    std::string helpMessage1, helpMessage2, helpMessage3, helpMessage4;
    // Paints the four texts (the main window sets it); it does nothing while
    // OPTIONS > "Help Line" is unchecked.
    std::function<void(const HelpLine&)> display;

    std::array<std::string, 4> texts() const {
        return {helpMessage1, helpMessage2, helpMessage3, helpMessage4};
    }
};

// Paints the texts last set.
void showHelpLine(const HelpLine& h);

// The protocol of every command: write all four texts, then paint them.
void setHelpLine(HelpLine& h, std::string m1, std::string m2, std::string m3, std::string m4);
void setHelpLine(HelpLine& h, const std::array<std::string, 4>& texts);

// The texts a menu title shows while its menu is open, by the menu's control
// name ("file", "utilities", "analysis", "design", "options", "about",
// "edit"); an unknown name gives four empty texts.
std::array<std::string, 4> menuTitleHelp(const std::string& menuName);

// The guidance shown once start-up has finished.
std::array<std::string, 4> startUpHelp();

}  // namespace filter
