/*
 * Exercises the command table that builds the menus: each row has an id, a control name, a
 * caption, an access key, a parent menu, a kind and a handler that is a window action, a program
 * action or a not-available mark. RecordingProgram implements ProgramCommands by appending one
 * text per call. A test can therefore run a row's program handler and compare the recorded list
 * with the call it expects. tableProblems checks the table's layout rules and returns one message
 * per broken rule; a damaged copy of the table shows that it reports each fault. The other tests
 * cover name lookup, captions, menu paths and the option, window and analysis lists that refer to
 * commands.
 */
#include "app/commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/options.h"
#include "ui/windowid.h"

namespace filter {
namespace {

// Which program command a handler ran.
struct RecordingProgram : ProgramCommands {
    // One entry per call, in call order. Enum arguments are recorded as their integer value, so
    // tests build the expected text with std::to_string of the enumerator they expect.
    std::vector<std::string> calls;
    void newFilter() override { calls.push_back("newFilter"); }
    void openFilter() override { calls.push_back("openFilter"); }
    // Always reports success; the tests only look at the recorded name.
    bool saveFilter() override {
        calls.push_back("saveFilter");
        return true;
    }
    void deleteFilter() override { calls.push_back("deleteFilter"); }
    void appendFilter() override { calls.push_back("appendFilter"); }
    void insertFilter() override { calls.push_back("insertFilter"); }
    void undo() override { calls.push_back("undo"); }
    void designInductors() override { calls.push_back("designInductors"); }
    void enterUserCrystalParameters() override { calls.push_back("enterUserCrystalParameters"); }
    void analyze(Analysis a) override {
        calls.push_back("analysis " + std::to_string(static_cast<int>(a)));
    }
    void designClosedForm(ClosedFormFamily f) override {
        calls.push_back("closed " + std::to_string(static_cast<int>(f)));
    }
    void designTabled(TabledFamily f) override {
        calls.push_back("tabled " + std::to_string(static_cast<int>(f)));
    }
    void designCoupledResonator(CoupledResonatorFamily f) override {
        calls.push_back("coupled " + std::to_string(static_cast<int>(f)));
    }
    void designClassicCrystalLadder(ClassicCrystalFamily f) override {
        calls.push_back("classic crystal " + std::to_string(static_cast<int>(f)));
    }
    void designDishalCrystalLadder(DishalFamily f) override {
        calls.push_back("dishal " + std::to_string(static_cast<int>(f)));
    }
    void designPad(PadKind k) override { calls.push_back("pad " + std::to_string(static_cast<int>(k))); }
    void statistical() override { calls.push_back("statistical"); }
    void enterDesign() override { calls.push_back("enterDesign"); }
    // Records commandName of the id it is passed, so a test can see that the handler forwarded its
    // own row's id and not a fixed one.
    void edit(CommandId id) override { calls.push_back(std::string("edit ") + commandName(id)); }
    void printerSetup() override { calls.push_back("printerSetup"); }
    void printSchematic() override { calls.push_back("printSchematic"); }
    void printPlot(CommandId id) override { calls.push_back(std::string("print ") + commandName(id)); }
    // Add is recorded as "add" and any other ClipboardCopy as "copy"; PrintAndClipboardItems
    // expects only the phase plot's entry to use Add.
    void copyPlot(CommandId id, ClipboardCopy how) override {
        calls.push_back(std::string(how == ClipboardCopy::Add ? "add " : "copy ") + commandName(id));
    }
};

// Every problem of a table: rows out of place, names twice, menus that do
// not hold their entries, items nobody runs.
std::vector<std::string> tableProblems(const std::vector<CommandRow>& table) {
    // Messages are collected in table-row order, each prefixed with the row's name. The size check
    // comes last and names no row.
    std::vector<std::string> out;
    std::set<std::string> names;
    std::set<CommandId> menusSoFar;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const CommandRow& r = table[i];
        const std::string what = std::string(r.name) + ": ";
        // A row must sit at the index equal to its id's value, so that lookups by id can index the
        // table directly; for example, the id with value 5 must be row 5.
        if (static_cast<std::size_t>(r.id) != i) out.push_back(what + "row out of its id's place");
        // std::set::insert fails on a repeat, so only the later of two rows sharing a name is
        // reported.
        if (!names.insert(r.name).second) out.push_back(what + "control name used twice");
        // A top-level row (menu None) must itself be a menu. Any other row's parent must be a menu
        // already seen in an earlier row, so parents always come before their entries.
        if (r.menu == CommandId::None ? r.kind != CommandKind::Menu : !menusSoFar.count(r.menu))
            out.push_back(what + "not inside a menu listed before it");
        // The menu is added only after its own check, so a menu cannot count as its own parent.
        if (r.kind == CommandKind::Menu) menusSoFar.insert(r.id);
        // An access key of zero means none. Otherwise the key must occur in the caption, and
        // std::string::find makes the match case-sensitive.
        if (r.accessKey && std::string(r.caption).find(r.accessKey) == std::string::npos)
            out.push_back(what + "access key not in the caption");
        // Counts how many of the three handler forms are set; an item needs exactly one of them.
        const int handlers = (r.handler.window ? 1 : 0) + (r.handler.program ? 1 : 0) +
                             (r.handler.notAvailable ? 1 : 0);
        if (r.kind == CommandKind::Item && handlers != 1)
            out.push_back(what + "an item needs one handler or a place among the items not available");
        if (r.kind != CommandKind::Item && handlers != 0)
            out.push_back(what + "only items run a handler");
    }
    // kCommandCount is the number of ids. Together with the per-row id check, this makes every id
    // appear exactly once.
    if (table.size() != static_cast<std::size_t>(kCommandCount))
        out.push_back("the table does not hold one row per command");
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "  " + l + "\n";
    return s;
}

TEST(CommandTable, EveryCommandHasOneRowInMenuOrderAndItsHandler) {
    // The real table must break no rule; any messages are printed one per line through joined.
    const auto problems = tableProblems(commandTable());
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(CommandTable, FaultsOfATableAreFound) {
    // A copy of the real table with four faults planted in it. Each expected message names the row
    // as it reads after the change, and the messages follow the order of the rows in the table.
    std::vector<CommandRow> table = commandTable();
    // Clearing the handler leaves an item with no handler at all.
    table[static_cast<std::size_t>(CommandId::PEG)].handler = {};
    // Gives the Exit row a name that another row already uses.
    table[static_cast<std::size_t>(CommandId::Exit)].name = "newfilter";
    // The expectation depends on 'X' not appearing in this row's caption.
    table[static_cast<std::size_t>(CommandId::Cascade)].accessKey = 'X';
    // Gives a menu row a handler, which only items may have.
    table[static_cast<std::size_t>(CommandId::PrintMenu)].handler.notAvailable = true;
    const auto problems = tableProblems(table);
    const std::vector<std::string> expected = {
        "printfilter: only items run a handler",
        "newfilter: control name used twice",
        "PEG: an item needs one handler or a place among the items not available",
        "cascade: access key not in the caption",
    };
    EXPECT_EQ(problems, expected);
}

TEST(CommandTable, NamesAndCaptions) {
    // Lookup by control name is case-sensitive: "pSch" is found, "PSCH" is not.
    EXPECT_EQ(commandNamed("pSch"), CommandId::PrintSchematic);
    EXPECT_EQ(commandNamed("PSCH"), std::nullopt);
    EXPECT_EQ(commandName(CommandId::GroupDelay), std::string("GD"));
    // menuText gives the caption with '&' before the access key. A row with no key shows its plain
    // caption, and a separator shows "-".
    const std::pair<CommandId, const char*> texts[] = {
        {CommandId::New, "&New"},
        {CommandId::TileHorizontal, "Tile &Horizontal"},
        {CommandId::SaveFilter, "Save Filter"},
        {CommandId::AnalyzeSeparator, "-"},
    };
    for (const auto& [id, text] : texts) EXPECT_EQ(menuText(command(id)), text) << commandName(id);
}

// The path names every menu below the title, without access-key marks.
TEST(CommandTable, MenuPathsBelowTheTitle) {
    // Paths join the menu captions with " > ". A top-level menu's path is its own caption, and an
    // entry directly under a title is just its own caption.
    const std::pair<CommandId, const char*> paths[] = {
        {CommandId::ButterworthCR, "Coupled Resonator > Butterworth"},
        {CommandId::Butterworth, "Butterworth"},
        {CommandId::Gaussian12CL,
         "Crystal Ladder > Classic > Transitional Gaussian > Gaussian to  12db"},
        {CommandId::PrintSchematic, "Print > Schematic"},
        {CommandId::UngroupLeft, "Ungroup > Left to Right"},
        {CommandId::Exit, "Exit"},
        {CommandId::DesignMenu, "DESIGN"},
    };
    for (const auto& [id, path] : paths) EXPECT_EQ(menuPath(id), path) << commandName(id);
}

// The other lists that name commands or windows name known ones.
TEST(CommandTable, OtherListsNameKnownEntries) {
    // Every option item must resolve by name to an OPTIONS menu row with the same caption, run by
    // a window handler.
    for (const OptionItem& item : optionItems()) {
        const auto id = commandNamed(item.name);
        ASSERT_TRUE(id) << item.name;
        EXPECT_EQ(command(*id).menu, CommandId::OptionsMenu) << item.name;
        EXPECT_EQ(command(*id).caption, item.caption) << item.name;
        EXPECT_TRUE(command(*id).handler.window) << item.name;
    }
    std::set<std::string> windowNames;
    // Window rows follow the same rule as command rows: the index equals the id, and no name
    // repeats.
    for (std::size_t i = 0; i < windowTable().size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(windowTable()[i].id), i);
        EXPECT_TRUE(windowNames.insert(windowTable()[i].name).second) << windowTable()[i].name;
    }
}

// Each analysis: its ANALYZE item runs it, its window's
// print and clipboard entries sit in their menus with the window's caption.
TEST(CommandTable, AnalysesRunFromTheirItems) {
    // For each analysis row, its item lies in ANALYZE and its program handler calls analyze with
    // that row's Analysis value.
    for (const AnalysisInfo& info : analysisRows()) {
        const CommandRow& item = command(info.item);
        SCOPED_TRACE(item.name);
        EXPECT_EQ(item.menu, CommandId::AnalyzeMenu);
        ASSERT_TRUE(item.handler.program);
        RecordingProgram program;
        item.handler.program(program, item.id);
        EXPECT_EQ(program.calls, std::vector<std::string>{
                                     "analysis " + std::to_string(static_cast<int>(info.analysis))});
        // The plot window of the analysis must have a print entry under Print and a clipboard
        // entry under Clipboard, and both must share one caption.
        const PlotWindowRow& window = anyPlotWindowRow(info.window);
        EXPECT_EQ(command(window.printEntry).menu, CommandId::PrintMenu);
        EXPECT_EQ(command(window.clipboardEntry).menu, CommandId::ClipboardMenu);
        EXPECT_STREQ(command(window.printEntry).caption, command(window.clipboardEntry).caption);
        EXPECT_EQ(windowTable()[static_cast<std::size_t>(info.window)].kind, WindowKind::Plot);
    }
    // Statistical is run through its own program call, not through analyze.
    RecordingProgram program;
    command(CommandId::Statistical).handler.program(program, CommandId::Statistical);
    EXPECT_EQ(program.calls, std::vector<std::string>{"statistical"});
}

// Printer Setup, the schematic print and every print and clipboard item
// of the plot windows run through the program with their own ids; only the
// phase plot's copy keeps what the clipboard holds.
TEST(CommandTable, PrintAndClipboardItems) {
    // Each id paired with the exact text RecordingProgram must record when that row's handler
    // runs.
    const std::pair<CommandId, const char*> items[] = {
        {CommandId::PrinterSetup, "printerSetup"}, {CommandId::PrintSchematic, "printSchematic"},
        {CommandId::PrintPEG, "print pPEG"},       {CommandId::PrintTPR, "print pTPR"},
        {CommandId::PrintPhase, "print pPhase"},   {CommandId::CopyPEG, "copy cPEG"},
        {CommandId::CopyRL, "copy cRL"},           {CommandId::CopyPhase, "add cPhase"},
        {CommandId::CopyGD, "copy cGD"},           {CommandId::CopyTPR, "copy cTPR"},
    };
    for (const auto& [id, call] : items) {
        const CommandRow& row = command(id);
        ASSERT_TRUE(row.handler.program) << row.name;
        RecordingProgram program;
        row.handler.program(program, id);
        EXPECT_EQ(program.calls, std::vector<std::string>{call});
    }
    // Every item of the two sub-menus is run by the program.
    for (const CommandRow& row : commandTable()) {
        if (row.menu == CommandId::PrintMenu || row.menu == CommandId::ClipboardMenu) {
            EXPECT_TRUE(row.handler.program) << row.name;
        }
    }
}

// The nine coupled-resonator items run their member of the family.
TEST(CommandTable, CoupledResonatorDesignsRunFromTheirItems) {
    using F = CoupledResonatorFamily;
    // Each item paired with the family its handler must pass to designCoupledResonator.
    const std::pair<CommandId, F> items[] = {
        {CommandId::ButterworthCR, F::Butterworth},     {CommandId::ChebyshevCR, F::Chebyshev},
        {CommandId::BesselCR, F::Bessel},               {CommandId::LinearPhase05CR, F::LinearPhase05},
        {CommandId::LinearPhase5CR, F::LinearPhase5},   {CommandId::GaussianCR, F::Gaussian},
        {CommandId::LegendreCR, F::Legendre},           {CommandId::Gaussian6CR, F::Gaussian6},
        {CommandId::Gaussian12CR, F::Gaussian12},
    };
    for (const auto& [id, family] : items) {
        const CommandRow& item = command(id);
        SCOPED_TRACE(item.name);
        ASSERT_TRUE(item.handler.program);
        RecordingProgram program;
        item.handler.program(program, id);
        EXPECT_EQ(program.calls,
                  std::vector<std::string>{"coupled " + std::to_string(static_cast<int>(family))});
    }
}

// Enter Design and the EDIT commands that are built run through the
// program, each EDIT item with its own id.
TEST(CommandTable, EditingCommandsRunWithTheirIds) {
    // The EDIT rows record their control names, such as "insertdipoles", through edit(id).
    const std::pair<CommandId, const char*> items[] = {
        {CommandId::EnterDesign, "enterDesign"},
        {CommandId::InsertDipole, "edit insertdipoles"},
        {CommandId::ReplaceDipole, "edit replace"},
        {CommandId::ChangeValues, "edit change"},
    };
    for (const auto& [id, call] : items) {
        const CommandRow& row = command(id);
        ASSERT_TRUE(row.handler.program) << row.name;
        RecordingProgram program;
        row.handler.program(program, id);
        EXPECT_EQ(program.calls, std::vector<std::string>{call});
    }
}

// The ten classic crystal-ladder items run their member of the family.
TEST(CommandTable, ClassicCrystalLaddersRunFromTheirItems) {
    using F = ClassicCrystalFamily;
    // Each item paired with the family its handler must pass to designClassicCrystalLadder.
    const std::pair<CommandId, F> items[] = {
        {CommandId::ButterworthCL, F::Butterworth},   {CommandId::ChebyshevCL, F::Chebyshev},
        {CommandId::MinLossCL, F::MinLoss},           {CommandId::BesselCL, F::Bessel},
        {CommandId::LinearPhase05CL, F::LinearPhase05}, {CommandId::LinearPhase5CL, F::LinearPhase5},
        {CommandId::GaussianCL, F::Gaussian},         {CommandId::LegendreCL, F::Legendre},
        {CommandId::Gaussian6CL, F::Gaussian6},       {CommandId::Gaussian12CL, F::Gaussian12},
    };
    for (const auto& [id, family] : items) {
        const CommandRow& item = command(id);
        SCOPED_TRACE(item.name);
        ASSERT_TRUE(item.handler.program);
        RecordingProgram program;
        item.handler.program(program, id);
        EXPECT_EQ(program.calls, std::vector<std::string>{"classic crystal " +
                                                          std::to_string(static_cast<int>(family))});
    }
}

// The four Dishal items run their member of the family.
TEST(CommandTable, DishalCrystalLaddersRunFromTheirItems) {
    using F = DishalFamily;
    // Each item paired with the family its handler must pass to designDishalCrystalLadder.
    const std::pair<CommandId, F> items[] = {
        {CommandId::DishalLsbButterworth, F::LowerButterworth},
        {CommandId::DishalLsbChebyshev, F::LowerChebyshev},
        {CommandId::DishalUsbButterworth, F::UpperButterworth},
        {CommandId::DishalUsbChebyshev, F::UpperChebyshev},
    };
    for (const auto& [id, family] : items) {
        const CommandRow& item = command(id);
        SCOPED_TRACE(item.name);
        ASSERT_TRUE(item.handler.program);
        RecordingProgram program;
        item.handler.program(program, id);
        EXPECT_EQ(program.calls,
                  std::vector<std::string>{"dishal " + std::to_string(static_cast<int>(family))});
    }
}

}  // namespace
}  // namespace filter
