/*
 * Stores the four help-line texts and paints them through the display callback the HelpLine
 * carries. It also supplies fixed texts for each menu title and for the end of start-up.
 * setHelpLine writes all four fields before painting, so the display sees one complete set;
 * menuTitleHelp looks its texts up by menu control name.
 */
#include "app/helpline.h"

#include <map>

namespace filter {

void showHelpLine(const HelpLine& h) {
    // When display is empty, for example before the main window has set it, the texts are still
    // stored but nothing is painted.
    if (h.display) h.display(h);
}

void setHelpLine(HelpLine& h, std::string m1, std::string m2, std::string m3, std::string m4) {
    h.helpMessage1 = std::move(m1);
    h.helpMessage2 = std::move(m2);
    h.helpMessage3 = std::move(m3);
    h.helpMessage4 = std::move(m4);
    // Painting comes after all four assignments, so the callback never reads a mix of old and new
    // lines.
    showHelpLine(h);
}

void setHelpLine(HelpLine& h, const std::array<std::string, 4>& t) {
    setHelpLine(h, t[0], t[1], t[2], t[3]);
}

std::array<std::string, 4> menuTitleHelp(const std::string& menuName) {
    // The table is built once, on the first call. Each menu control name maps to its four lines
    // from top to bottom; an empty string leaves that line blank.
    static const std::map<std::string, std::array<std::string, 4>> texts = {
        {"file",
         {"Open an existing filter file.", "Save your completed design.",
          "Print your design or analysis.", "exit"}},
        {"utilities",
         {"Enter a design from a book or magazine.",
          "Append or Insert a filter to concatinate two filters.",
          "Transform filter to new impedance or frequency.",
          "Design toroid or air wound coils for your filter"}},
        {"analysis",
         {"Select the response to be plotted.", "Enter the plotting parameters requested.",
          "The default values produce a good initial plot.",
          "Plotting parameters can be changed by re-selecting the analysis type."}},
        {"design",
         {"Select a filter response.",
          "Select low-pass, high-pass, band-pass or band-reject and a schematic configuration",
          "Enter the design parameters requested.",
          "The default values will create a sample design"}},
        {"options",
         {"The Options Menu allows you to customize Korvane Filter Designs appearance.",
          "Your can turn the helpline off / on.", "",
          "You can select the data included in the schematic diagram."}},
        {"about",
         {"Valuable information about:", "Updates and Upgrades to Korvane Filter Design,",
          "other Korvane products and", "how to contact Korvane."}},
        {"edit",
         {"These transforms are a powerful tool to adjust component values and or input or "
          "output impedance.",
          "However, it is a bit complicated. It is suggested that you read and understand the "
          "help references",
          "before attempting to use these transforms. ", ""}},
    };
    const auto it = texts.find(menuName);
    // A name not in the table, such as "window", yields four empty strings, which blank the whole
    // help line when passed to setHelpLine.
    return it == texts.end() ? std::array<std::string, 4>{} : it->second;
}

std::array<std::string, 4> startUpHelp() {
    return {"Use [File  Open]  to load an existing schematic file from disk.",
            "Use [Utilities  Enter Design]  to enter a schematic from a book or magazine.",
            "Use [Design  filter type] to design a filter to your specifications.",
            "Use [HELP] to troubleshoot installation problems"};
}

}  // namespace filter
