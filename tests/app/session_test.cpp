/*
 * Tests start-up and shutdown. programFolderFrom trims a DESIGNS folder, and countStart keeps a
 * start counter under Notepad/Usage/timesused. startUp issues window requests in a fixed order
 * against the model, and mayEndProgram asks whether to save an unsaved design.
 * calculatorCandidates lists calculator paths, and the help line functions set and paint four
 * message texts. A recording window notes each request with the model's current and last filter
 * index, so order and state compare as one list.
 */
#include "app/session.h"

#include <gtest/gtest.h>

#include "support/scripted.h"

namespace filter {
namespace {

using testing::MemorySettings;
using testing::ScriptedMessageBox;

// Only a final component exactly "DESIGNS" after a backslash or slash is removed; "designs", a
// bare "DESIGNS" and empty text come back unchanged.
TEST(ProgramFolder, CutsOnlyAnExactDesignsTail) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\FILTER\\DESIGNS", "C:\\FILTER"},
        {"C:\\FILTER\\designs", "C:\\FILTER\\designs"},
        {"/opt/filter/DESIGNS", "/opt/filter"},
        {"/opt/filter/designs", "/opt/filter/designs"},
        {"/opt/filter", "/opt/filter"},
        {"DESIGNS", "DESIGNS"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(programFolderFrom(c.in), c.out) << c.in;
}

// Below 10 the message shows and the counter rises by one; at 10 or more it is hidden and the
// counter is left alone; text that is not a number counts as no counter, so "abc" becomes "1".
TEST(StartCounter, ShowsTheMessageOnTheFirstTenStartsOnly) {
    const struct {
        const char* stored;  // nullptr: no counter yet
        bool shown;
        const char* after;   // nullptr: nothing stored
    } cases[] = {
        {nullptr, true, "1"}, {"1", true, "2"},   {"9", true, "10"},
        {"10", false, "10"},  {"57", false, "57"}, {"abc", true, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        MemorySettings s;
        if (c.stored) s.save("Notepad", "Usage", "timesused", c.stored);
        EXPECT_EQ(countStart(s), c.shown);
        EXPECT_EQ(s.get("Notepad", "Usage", "timesused", "(none)"), c.after);
        // In every case the store holds one value, the counter itself.
        EXPECT_EQ(s.values.size(), 1u);
    }
}

// Records each request of start-up with the model state it met.
struct RecordingWindow : StartUpWindow {
    // Set by each test before startUp, since note dereferences it.
    CircuitModel* m = nullptr;
    HelpLine* help = nullptr;
    std::vector<std::string> calls;
    // Tags each request with currentFilter and lastFilterIndex at that moment, for example "place
    // cf=-1 lf=-1".
    void note(const std::string& what) {
        calls.push_back(what + " cf=" + std::to_string(m->currentFilter) +
                        " lf=" + std::to_string(m->lastFilterIndex));
    }
    void placeMainWindow() override { note("place"); }
    void updatemenus() override { note("menus"); }
    void showCommercialMessage() override { note("nag"); }
    void setHelpLineShown(bool shown) override { note(shown ? "helpline on" : "helpline off"); }
    void loadDipolePickers() override { note("pickers"); }
    void setOptionChecks(const DisplayOptions& o) override {
        note(std::string("options nano=") + (o.nanoUnits ? "1" : "0"));
    }
    void clearSchematicWindows() override { note("schematics"); }
};

TEST(StartUp, RunsItsStepsInOrder) {
    CircuitModel m;
    m.designSaved = false;
    m.options.nanoUnits = false;
    MemorySettings s;
    // The store says nano 1 while the model holds false, to show the options are read before
    // setOptionChecks.
    s.save("filter", "options", "nano", "1");
    HelpLine help;
    std::vector<std::string> painted;
    // Records helpMessage1 each time the help line is painted.
    help.display = [&](const HelpLine& h) { painted.push_back(h.helpMessage1); };
    RecordingWindow w;
    w.m = &m;
    // The path ends in DESIGNS, so the program folder becomes /opt/filter.
    startUp(m, s, help, w, "/opt/filter/DESIGNS");

    // currentFilter turns from -1 to 0 between the menu update and the message, lastFilterIndex
    // stays -1, and the options request already sees nano from the store.
    const std::vector<std::string> expected = {
        "place cf=-1 lf=-1",        "menus cf=-1 lf=-1", "nag cf=0 lf=-1",
        "helpline on cf=0 lf=-1",   "pickers cf=0 lf=-1", "options nano=1 cf=0 lf=-1",
        "schematics cf=0 lf=-1"};
    EXPECT_EQ(w.calls, expected);
    // startUp marks the fresh model as saved.
    EXPECT_TRUE(m.designSaved);
    EXPECT_EQ(m.programFolder, "/opt/filter");
    EXPECT_EQ(m.spec[0].filterOrder.toLong(), 5);  // the sample specification
    // The help line is painted once when it is found on, then with the guidance.
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[1], startUpHelp()[0]);
    EXPECT_EQ(help.texts(), startUpHelp());
    // A first start writes the counter as 1.
    EXPECT_EQ(s.get("Notepad", "Usage", "timesused", ""), "1");
}

TEST(StartUp, TenthStartOnwardsShowsNoMessageAndHelpLineCanBeOff) {
    CircuitModel m;
    MemorySettings s;
    // A counter of 10 suppresses the message and is left unchanged.
    s.save("Notepad", "Usage", "timesused", "10");
    s.save("filter", "options", "helpl", "0");
    HelpLine help;
    RecordingWindow w;
    w.m = &m;
    startUp(m, s, help, w, "/opt/filter");
    for (const std::string& c : w.calls) EXPECT_EQ(c.find("nag"), std::string::npos);
    // Without the message step the help line request is third, and helpl "0" turns it off.
    EXPECT_EQ(w.calls[2], "helpline off cf=0 lf=-1");
    EXPECT_FALSE(m.options.helpLine);
    EXPECT_EQ(s.get("Notepad", "Usage", "timesused", ""), "10");
}

// Only an unsaved design is questioned; No ends without saving, Cancel keeps the program open, and
// Yes calls the save once, whose result decides whether the program may end.
TEST(EndProgram, AsksOnlyForAnUnsavedDesign) {
    const struct {
        int lastFilterIndex;
        bool saved;
        std::optional<Answer> answer;  // nothing: no question expected
        bool saveSucceeds;
        bool mayEnd;
        int saves;
    } cases[] = {
        {-1, true, std::nullopt, true, true, 0},
        {0, true, std::nullopt, true, true, 0},
        {0, false, Answer::No, true, true, 0},
        {0, false, Answer::Cancel, true, false, 0},
        {0, false, Answer::Yes, true, true, 1},
        {0, false, Answer::Yes, false, false, 1},  // the save dialog was cancelled
        {1, false, Answer::No, true, true, 0},
    };
    for (const auto& c : cases) {
        CircuitModel m;
        m.lastFilterIndex = c.lastFilterIndex;
        m.designSaved = c.saved;
        ScriptedMessageBox box;
        // Only cases expecting a question script an answer.
        if (c.answer) box.answers.push_back(*c.answer);
        int saves = 0;
        // The lambda stands for the save command: it counts calls and returns the scripted
        // success.
        const bool mayEnd = mayEndProgram(m, box, [&] {
            ++saves;
            return c.saveSucceeds;
        });
        EXPECT_EQ(mayEnd, c.mayEnd);
        EXPECT_EQ(saves, c.saves);
        ASSERT_EQ(box.shown.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(box.shown[0].text, "Do you want to save this design before closing?");
            EXPECT_EQ(box.shown[0].buttons, Buttons::YesNoCancel);
        }
    }
}

TEST(Calculator, TheProgramFolderComesFirstAndNothingRelativeToTheWorkingFolder) {
    const std::vector<std::string> c = calculatorCandidates("/opt/filter");
    ASSERT_GE(c.size(), 3u);
    // The first candidate is PellamCalc in the program folder.
    EXPECT_EQ(c[0], "/opt/filter/PellamCalc");
    for (const std::string& name : c) {
        // rfind(x, 0) == 0 tests for a prefix: no candidate starts with "./", and any with a slash
        // lies under the program folder.
        EXPECT_NE(name.rfind("./", 0), 0u) << name;
        if (name.find('/') != std::string::npos) {
            EXPECT_EQ(name.rfind("/opt/filter/", 0), 0u);
        }
    }
}

TEST(HelpLineTexts, MenuTitlesAndProtocol) {
    // menuTitleHelp gives four lines per menu title; for "window" all four are empty.
    EXPECT_EQ(menuTitleHelp("file")[3], "exit");
    EXPECT_EQ(menuTitleHelp("options")[2], "");
    EXPECT_EQ(menuTitleHelp("edit")[2], "before attempting to use these transforms. ");
    EXPECT_EQ(menuTitleHelp("window"), (std::array<std::string, 4>{}));
    EXPECT_EQ(startUpHelp()[0], "Use [File  Open]  to load an existing schematic file from disk.");

    HelpLine h;
    int painted = 0;
    // With no display callback set, showHelpLine paints nothing and does not fail.
    showHelpLine(h);  // no window yet: nothing to paint, no failure
    h.display = [&](const HelpLine&) { ++painted; };
    // setHelpLine stores all four texts, including an empty third, and paints once through
    // display.
    setHelpLine(h, "a", "b", "", "d");
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(h.helpMessage3, "");
    EXPECT_EQ(h.helpMessage4, "d");
}

}  // namespace
}  // namespace filter
