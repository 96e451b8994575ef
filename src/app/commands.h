// The command table: one row per entry of the menu bar and of the EDIT
// pop-up, in menu order, with its control name, caption, access key, the
// menu it sits in, its row of the menu state and its handler.  The main
// window builds its menus from it, the menu state reads its enabled states
// from it and the program connects each item to its handler through it; a
// new command is a new row.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/clipboardcopy.h"
#include "analyses/plotprompt.h"
#include "crystals/cldesign.h"
#include "crystals/crdesign.h"
#include "crystals/dishaldesign.h"
#include "lcdesign/lcdesign.h"
#include "synthesis/pads.h"
#include "ui/commandid.h"

namespace filter {

// The commands the main window runs itself.
class WindowCommands {
public:
    virtual ~WindowCommands() = default;
    virtual void exitProgram() = 0;
    virtual void startCalculator() = 0;
    virtual void cascade() = 0;
    virtual void tileHorizontal() = 0;
    virtual void tileVertical() = 0;
    virtual void arrangeIcons() = 0;
    virtual void showTroubleshooting() = 0;
    virtual void openHelpFile() = 0;
    virtual void openUpdatePage() = 0;
    virtual void openHomePage() = 0;
    virtual void showAboutCalculator() = 0;
    virtual void showAbout() = 0;
    // Reverses the check mark of an OPTIONS item.
    virtual void toggleOption(CommandId option) = 0;
};

// The commands of the program that work on the designs.
class ProgramCommands {
public:
    virtual ~ProgramCommands() = default;
    virtual void newFilter() = 0;
    virtual void openFilter() = 0;
    virtual bool saveFilter() = 0;
    virtual void deleteFilter() = 0;
    virtual void appendFilter() = 0;
    virtual void insertFilter() = 0;
    virtual void undo() = 0;
    virtual void designInductors() = 0;
    // UTILITIES > "enter user crystal parameters": the user crystal-set window.
    virtual void enterUserCrystalParameters() = 0;
    virtual void analyze(Analysis a) = 0;
    // ANALYZE > "Statistical Analysis": the statistics tool window.
    virtual void statistical() = 0;
    virtual void designClosedForm(ClosedFormFamily f) = 0;
    virtual void designTabled(TabledFamily f) = 0;
    virtual void designCoupledResonator(CoupledResonatorFamily f) = 0;
    virtual void designClassicCrystalLadder(ClassicCrystalFamily f) = 0;
    virtual void designDishalCrystalLadder(DishalFamily f) = 0;
    virtual void designPad(PadKind kind) = 0;
    virtual void enterDesign() = 0;
    // A command of the EDIT pop-up, on the selected dipole.
    virtual void edit(CommandId id) = 0;
    // FILE > Printer Setup, FILE > Print > Schematic.
    virtual void printerSetup() = 0;
    virtual void printSchematic() = 0;
    // FILE > Print and FILE > Clipboard items of the plot windows: the
    // window whose row names the item; nothing when it is not open.
    virtual void printPlot(CommandId item) = 0;
    virtual void copyPlot(CommandId item, ClipboardCopy how) = 0;
};

// Who runs an item: the main window, the program, or nobody yet (the item
// says that it is not available in this version).  Menu titles, sub-menu
// heads, separators and labels run nothing.
struct CommandHandler {
    void (*window)(WindowCommands&, CommandId) = nullptr;
    void (*program)(ProgramCommands&, CommandId) = nullptr;
    bool notAvailable = false;
};

// How updatemenus sets an item for no design, one design and a design with
// a comparison design loaded.
enum class ItemState { Off, On, Unchanged };
struct MenuRule {
    ItemState noFilter = ItemState::Unchanged, oneFilter = ItemState::Unchanged,
              twoFilters = ItemState::Unchanged;
};

// A label is an item that only shows text (the EDIT pop-up's "For Dipole").
enum class CommandKind { Menu, Item, Label, Separator };

struct CommandRow {
    CommandId id;
    const char* name;     // control name ("openfilter", "pSch", "design", ...)
    const char* caption;  // as shown, without the access-key mark
    char accessKey;       // the letter of the caption that opens it from the keyboard, or 0
    CommandId menu;       // the menu it sits in; None for a menu title
    CommandKind kind;
    MenuRule state;
    CommandHandler handler;
};

// Every row, in menu order (a menu comes before its entries).
const std::vector<CommandRow>& commandTable();
const CommandRow& command(CommandId id);
const char* commandName(CommandId id);
std::optional<CommandId> commandNamed(std::string_view name);
// The caption with "&" before the access key ("&New", "Tile &Horizontal").
std::string menuText(const CommandRow& row);
// The captions from the entry below the menu title down to the item, joined
// by " > ": "Coupled Resonator > Butterworth", "Print > Schematic", "Exit".
std::string menuPath(CommandId id);

}  // namespace filter
