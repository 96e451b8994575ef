/*
 * Drives the Save, Open, Append, Insert and Delete commands against a temporary folder, with a
 * scripted file dialog and message box standing in for the user. Fixture ties a model, a recording
 * UI and both scripts into DesignFileSeams; each test queues dialog and box answers first, then
 * calls a _Click handler and inspects the model, the files on disk, the recorded dialog requests,
 * the boxes shown and the UI calls. Files to read are produced by writeDesignFile from a separate
 * model or taken from the test data folder. Refusals are checked by comparing a Workspace snapshot
 * taken before the command with one taken after.
 */
#include "model/designcommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ladders.h"
#include "model/designfile.h"
#include "model/undo.h"
#include "model/workspace.h"
#include "support/recordingui.h"
#include "support/scripted.h"

namespace filter {
namespace {

namespace fs = std::filesystem;
using testing::Element;
using testing::ladderOf;
using testing::RecordingWorkspaceUi;
using testing::ScriptedFileDialog;
using testing::ScriptedMessageBox;
using testing::setLadder;
using testing::TempFolder;

// Binary mode keeps CR LF bytes as written, so the result compares exactly with writeDesignFile
// output; a missing file gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream truncates the file and closes at the end of the statement, so the bytes are
// on disk before the next line runs.
void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Members are built in declaration order, so seams must follow ui, files and messages, whose
// references it takes.
struct Fixture {
    TempFolder tmp;
    CircuitModel m;
    RecordingWorkspaceUi ui;
    ScriptedFileDialog files;
    ScriptedMessageBox messages;
    DesignFileSeams seams{ui, files, messages};

    // The save dialog proposes programFolder + "/designs" as its folder, so that subfolder has to
    // exist first.
    Fixture() {
        m.programFolder = tmp.path();
        fs::create_directories(tmp.path() + "/designs");
    }
    std::string path(const std::string& name) const { return tmp.path() + "/designs/" + name; }

    // A design of the given ladder in slot 0, as after a design command.
    void design(const std::vector<Element>& ladder, const std::string& name,
                const std::string& title, const std::string& code) {
        // Sets both indexes to 0 and clears designSaved, giving slot 0 the state a freshly
        // designed filter has.
        setLadder(m, 0, ladder);
        m.spec[0].designName = name;
        m.spec[0].userTitle = title;
        m.spec[0].designCode = code;
        m.lastFilterIndex = 0;
        m.currentFilter = 0;
        m.designSaved = false;
    }
    // Writes a design file of the given ladder.
    std::string file(const std::string& fileName, const std::vector<Element>& ladder,
                     const std::string& name, const std::string& title, const std::string& code) {
        // A separate model is serialized, so writing a file leaves the fixture's own model
        // untouched.
        CircuitModel f;
        setLadder(f, 0, ladder);
        f.spec[0].designName = name;
        f.spec[0].userTitle = title;
        f.spec[0].designCode = code;
        spit(path(fileName), writeDesignFile(f, 0));
        return path(fileName);
    }
};

// --- Save ---

TEST(SaveFilter, WritesSlotZeroAndProposesTheCode) {
    // The proposed name is the design code plus ".sch", e.g. "BLP" gives "BLP.sch".
    Fixture f;
    f.design(testing::lowPass3(), "Butterworth Low-Pass", "My filter", "BLP");
    f.files.answers.push_back(f.path("mine.sch"));
    savefilter_Click(f.m, f.seams);
    ASSERT_EQ(f.files.requests.size(), 1u);
    // Each recorded request is a pair of a save flag and the dialog request.
    const auto& [isSave, req] = f.files.requests[0];
    EXPECT_TRUE(isSave);
    EXPECT_EQ(req.title, "Save Filter");
    EXPECT_EQ(req.fileName, "BLP.sch");
    EXPECT_EQ(req.folder, f.tmp.path() + "/designs");
    EXPECT_EQ(req.filter, "Designs(*.sch)|*.sch|All files(*.*)|*.*");
    EXPECT_EQ(f.ui.helpLine[2], "The schematic must have a .sch extension.");
    EXPECT_TRUE(f.m.designSaved);
    EXPECT_EQ(f.m.savePath, f.path("mine.sch"));
    // The file holds exactly writeDesignFile of slot 0; the folder count after it shows no other
    // file was left behind by the save.
    EXPECT_EQ(slurp(f.path("mine.sch")), writeDesignFile(f.m, 0));
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.tmp.path() + "/designs"),
                            fs::directory_iterator()), 1);
}

// No queued answer means the dialog was cancelled; choosing the pattern "*.sch" counts as no name.
// ".sch" is added when missing (so "lp.txt" becomes "lp.txt.sch") and any case of it is kept. An
// empty design code proposes "*.sch".
TEST(SaveFilter, ChosenNames) {
    struct Case {
        std::optional<std::string> chosen;  // relative to designs/
        std::optional<std::string> written;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},           // cancelled
        {"*.sch", std::nullopt},                // the pattern itself
        {"filter1", "filter1.sch"},             // extension added, nothing cut
        {"lp.SCH", "lp.SCH"},
        {"lp.txt", "lp.txt.sch"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.design(testing::lowPass3(), "n", "title", "");
        if (c.chosen) f.files.answers.push_back(f.path(*c.chosen));
        savefilter_Click(f.m, f.seams);
        EXPECT_EQ(f.files.requests.at(0).second.fileName, "*.sch");
        EXPECT_EQ(f.m.designSaved, c.written.has_value()) << c.chosen.value_or("cancel");
        if (c.written) {
            EXPECT_TRUE(fs::exists(f.path(*c.written))) << *c.written;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(f.tmp.path() + "/designs"),
                                fs::directory_iterator()),
                  c.written ? 1 : 0);
    }
}

// With a folder in the way the save fails with one "Save Filter" box, the folder survives and no
// extra entry appears; a target in a folder that does not exist is reported too, making two boxes.
TEST(SaveFilter, AFailedWriteIsReportedAndKeepsTheOldFile) {
    Fixture f;
    f.design(testing::lowPass3(), "n", "title", "BLP");
    // The target is a folder: the new file cannot take its place.
    fs::create_directories(f.path("busy.sch/inner"));
    f.files.answers.push_back(f.path("busy.sch"));
    savefilter_Click(f.m, f.seams);
    EXPECT_FALSE(f.m.designSaved);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].title, "Save Filter");
    EXPECT_TRUE(fs::exists(f.path("busy.sch/inner")));
    EXPECT_EQ(std::distance(fs::directory_iterator(f.tmp.path() + "/designs"),
                            fs::directory_iterator()), 1);
    // A folder that does not exist.
    f.files.answers.push_back(f.tmp.path() + "/missing/x.sch");
    savefilter_Click(f.m, f.seams);
    EXPECT_FALSE(f.m.designSaved);
    EXPECT_EQ(f.messages.shown.size(), 2u);
}

// An existing file is overwritten in place with the new design.
TEST(SaveFilter, ReplacesAnExistingFile) {
    Fixture f;
    spit(f.path("old.sch"), "old contents");
    f.design(testing::lowPass3(), "n", "title", "BLP");
    f.files.answers.push_back(f.path("old.sch"));
    savefilter_Click(f.m, f.seams);
    EXPECT_TRUE(f.m.designSaved);
    EXPECT_EQ(slurp(f.path("old.sch")), writeDesignFile(f.m, 0));
}

// A save through a symbolic link replaces the file the link names and keeps
// the link, also when the link is relative, chained or names no file yet.
TEST(SaveFilter, WritesThroughSymbolicLinks) {
    // Link targets are stored as given, relative to the designs folder, and target names the file
    // that must end up holding the design.
    struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;  // link, what it names
        const char* target;  // the file that gets the design
        bool targetExists;
    } cases[] = {
        {"relative", {{"link.sch", "real.sch"}}, "real.sch", true},
        {"into another folder", {{"link.sch", "../elsewhere/real.sch"}}, "../elsewhere/real.sch", true},
        {"chained", {{"link.sch", "middle.sch"}, {"middle.sch", "real.sch"}}, "real.sch", true},
        {"to no file yet", {{"link.sch", "new.sch"}}, "new.sch", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        fs::create_directories(f.tmp.path() + "/elsewhere");
        if (c.targetExists) spit(f.path(c.target), "old contents");
        // create_symlink(names, link) makes link point at names; "../elsewhere" resolves to the
        // folder made just above.
        for (const auto& [link, names] : c.links) fs::create_symlink(names, f.path(link));
        f.design(testing::lowPass3(), "n", "title", "BLP");
        f.files.answers.push_back(f.path("link.sch"));
        savefilter_Click(f.m, f.seams);
        EXPECT_TRUE(f.m.designSaved);
        EXPECT_TRUE(f.messages.shown.empty());
        // Each link must still be a link with the same target text after the save.
        for (const auto& [link, names] : c.links) {
            EXPECT_TRUE(fs::is_symlink(f.path(link))) << link;
            EXPECT_EQ(fs::read_symlink(f.path(link)), names);
        }
        EXPECT_EQ(slurp(f.path(c.target)), writeDesignFile(f.m, 0));
    }
}

// a.sch and b.sch name each other, so the save fails with one box; both links stay and nothing new
// appears in the folder.
TEST(SaveFilter, ALoopOfLinksIsReported) {
    Fixture f;
    fs::create_symlink("b.sch", f.path("a.sch"));
    fs::create_symlink("a.sch", f.path("b.sch"));
    f.design(testing::lowPass3(), "n", "title", "BLP");
    f.files.answers.push_back(f.path("a.sch"));
    savefilter_Click(f.m, f.seams);
    EXPECT_FALSE(f.m.designSaved);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_TRUE(fs::is_symlink(f.path("a.sch")));
    EXPECT_EQ(std::distance(fs::directory_iterator(f.tmp.path() + "/designs"),
                            fs::directory_iterator()), 2);
}

// A read-only file is not replaced: the save is refused with the reason and
// the file keeps its contents and mode, also when reached through a link.
TEST(SaveFilter, RefusesAReadOnlyFile) {
    // The file is made read-only for everyone; opened directly or through a link, the box must say
    // "read-only" and the file keeps its bytes and mode.
    for (const bool viaLink : {false, true}) {
        SCOPED_TRACE(viaLink ? "through a link" : "named");
        Fixture f;
        spit(f.path("kept.sch"), "old contents");
        fs::permissions(f.path("kept.sch"), fs::perms::owner_read | fs::perms::group_read |
                                                fs::perms::others_read);
        if (viaLink) fs::create_symlink("kept.sch", f.path("link.sch"));
        f.design(testing::lowPass3(), "n", "title", "BLP");
        f.files.answers.push_back(f.path(viaLink ? "link.sch" : "kept.sch"));
        savefilter_Click(f.m, f.seams);
        EXPECT_FALSE(f.m.designSaved);
        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_NE(f.messages.shown[0].text.find("read-only"), std::string::npos)
            << f.messages.shown[0].text;
        EXPECT_EQ(slurp(f.path("kept.sch")), "old contents");
        EXPECT_EQ(fs::status(f.path("kept.sch")).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Two entries through a link (the link and the file), one otherwise: no temporary file is
        // left.
        EXPECT_EQ(std::distance(fs::directory_iterator(f.tmp.path() + "/designs"),
                                fs::directory_iterator()), viaLink ? 2 : 1);
    }
}

// --- Open ---

TEST(OpenFilter, FirstAndSecondDesign) {
    // The files are written from fresh models, so their working frequency is 0 and Open replaces
    // the preset omega of 3 with it.
    Fixture f;
    const std::string a = f.file("a.sch", testing::lowPass3(), "Butterworth Low-Pass", "first", "BLP");
    const std::string b = f.file("b.sch", testing::highPass3(), "Butterworth High-Pass", "second", "CHP");
    f.m.omega = 3.0;

    f.files.answers.push_back(a);
    openfilter_Click(f.m, f.seams);
    EXPECT_EQ(f.files.requests[0].second.title, "Open Filter");
    EXPECT_EQ(f.files.requests[0].second.fileName, "*.sch");
    EXPECT_EQ(f.m.lastFilterIndex, 0);
    EXPECT_EQ(f.m.currentFilter, 0);
    EXPECT_EQ(f.m.openPath, a);
    EXPECT_EQ(ladderOf(f.m, 0), testing::lowPass3());
    EXPECT_EQ(f.m.spec[0].userTitle.toString(), "first");
    EXPECT_EQ(f.m.omega.toDouble(), 0);  // the file's working frequency
    EXPECT_EQ(f.m.filterResponse.toInt(), rkLowPass);
    EXPECT_EQ(f.ui.schematicCaptions[0], "Butterworth Low-Pass");
    // After the first open the schematic, save and print commands are enabled and Open is not
    // touched.
    EXPECT_TRUE(f.ui.enabled["pSch"]);
    EXPECT_TRUE(f.ui.enabled["savefilter"]);
    EXPECT_TRUE(f.ui.enabled["printfilter"]);
    EXPECT_FALSE(f.ui.enabled.count("openfilter"));
    EXPECT_TRUE(f.ui.called("drawSchematic 0"));

    // The second open goes to slot 1 and keeps slot 0; it leaves designSaved and undoDepth as they
    // were and disables pSch and openfilter.
    f.m.designSaved = false;
    f.m.undoDepth = 2;
    f.files.answers.push_back(b);
    openfilter_Click(f.m, f.seams);
    EXPECT_EQ(f.m.lastFilterIndex, 1);
    EXPECT_EQ(f.m.currentFilter, 1);
    EXPECT_EQ(ladderOf(f.m, 1), testing::highPass3());
    EXPECT_EQ(ladderOf(f.m, 0), testing::lowPass3());
    EXPECT_EQ(f.m.filterResponse.toInt(), rkHighPass);
    EXPECT_EQ(f.ui.schematicCaptions[1], "Butterworth High-Pass");
    EXPECT_FALSE(f.ui.enabled["pSch"]);
    EXPECT_FALSE(f.ui.enabled["openfilter"]);
    EXPECT_TRUE(f.ui.called("drawSchematic 1"));
    EXPECT_FALSE(f.m.designSaved);
    EXPECT_EQ(f.m.undoDepth, 2);
}

// A cancel or the pattern name is silent; a missing file, an empty file, a file with no dipoles
// and one whose count line is 0 are each reported once. In every case both indexes stay -1 and
// menus are not updated.
TEST(OpenFilter, CancelAndUnreadableFilesChangeNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> contents;  // nullopt: no such file
        bool reported;
    };
    const Case cases[] = {
        {"cancel", std::nullopt, false},
        {"*.sch", std::nullopt, false},
        {"missing.sch", std::nullopt, true},
        {"empty.sch", std::string(), true},
        {"nodipoles.sch", std::string("\"name\"\r\n\"title\"\r\n\"BLP\"\r\n5\r\n"), true},
        {"zero.sch", std::string(24, '\n') + "0\r\n", true},
    };
    for (const Case& c : cases) {
        Fixture f;
        if (c.contents) spit(f.path(c.name), *c.contents);
        if (std::string(c.name) != "cancel") f.files.answers.push_back(f.path(c.name));
        f.ui.calls.clear();
        openfilter_Click(f.m, f.seams);
        EXPECT_EQ(f.m.lastFilterIndex, -1) << c.name;
        EXPECT_EQ(f.m.currentFilter, -1) << c.name;
        EXPECT_EQ(f.messages.shown.size(), c.reported ? 1u : 0u) << c.name;
        EXPECT_FALSE(f.ui.called("updatemenus")) << c.name;
    }
}

// Everything of the workspace a refused file must leave alone.
struct Workspace {
    // Slots are compared as serialized text, while the raw dipoles array also catches changes to
    // positions beyond the count.
    std::string slot0, slot1;
    decltype(CircuitModel::dipoles) dipoles;
    int lastFilterIndex, currentFilter, undoDepth;
    bool designSaved;
    Variant omega;
    std::string title;

    explicit Workspace(const CircuitModel& m)
        : slot0(writeDesignFile(m, 0)), slot1(writeDesignFile(m, 1)), dipoles(m.dipoles),
          lastFilterIndex(m.lastFilterIndex), currentFilter(m.currentFilter),
          undoDepth(m.undoDepth), designSaved(m.designSaved), omega(m.omega),
          title(m.fileUserTitle) {}
    // The defaulted comparison covers every member above, so any change anywhere fails the check.
    bool operator==(const Workspace&) const = default;
};

// Open, Append and Insert refuse a damaged file whole: a message names the
// file and its fault, and nothing of the workspace changes.
TEST(DesignFileCommands, DamagedFilesChangeNothing) {
    struct Case {
        const char* fixture;
        const char* fault;
    };
    const Case cases[] = {
        {"short.sch", "It names 6 dipoles but ends inside dipole 5."},
        {"cut.sch", "It names 20 dipoles but ends inside dipole 4."},
        {"forty.sch", "It names 40 dipoles; a filter holds at most 32."},
        {"unknowncode.sch", "Dipole 3 has the type code 999, which names no network."},
    };
    enum Command { OpenFirst, OpenSecond, Append, Insert };
    for (const Case& c : cases) {
        for (Command command : {OpenFirst, OpenSecond, Append, Insert}) {
            Fixture f;
            // For the other commands slot 0 holds a design; appending a longer file and undoing it
            // leaves stale positions behind, which a refused read must not touch either.
            if (command != OpenFirst) {
                f.design(testing::lowPass3(), "Y", "t", "BLP");
                // A longer design before, undone: its positions are still there.
                f.file("long.sch", testing::highPass3(), "L", "long", "BHP");
                f.files.answers.push_back(f.path("long.sch"));
                append_Click(f.m, f.seams);
                popUndo(f.m, f.ui);
                f.m.designSaved = true;
            }
            // Damaged fixtures come from the test data folder, not from writeDesignFile.
            const std::string path = std::string(FILTER_TEST_DATA_DIR) + "/damaged/" + c.fixture;
            f.files.answers.push_back(path);
            const Workspace before(f.m);
            f.ui.calls.clear();
            f.messages.shown.clear();
            switch (command) {
            case OpenFirst:
            case OpenSecond: openfilter_Click(f.m, f.seams); break;
            case Append: append_Click(f.m, f.seams); break;
            case Insert: insert_Click(f.m, f.seams); break;
            }
            // Nothing may change, and the one box must name both the file's path and its fault
            // under the command's own title.
            EXPECT_TRUE(Workspace(f.m) == before) << c.fixture << " command " << command;
            ASSERT_EQ(f.messages.shown.size(), 1u) << c.fixture;
            const std::string& text = f.messages.shown[0].text;
            EXPECT_NE(text.find(path), std::string::npos) << text;
            EXPECT_NE(text.find(c.fault), std::string::npos) << text;
            EXPECT_EQ(f.messages.shown[0].title, command == Append   ? "Append Filter"
                                                 : command == Insert ? "Insert Filter"
                                                                     : "Open Filter");
            EXPECT_FALSE(f.ui.called("updatemenus"));
        }
    }
}

// A file larger than any design is refused before it is read.
TEST(DesignFileCommands, OversizedFilesAreNotRead) {
    // One byte over kMaxDesignFileBytes is refused by size alone; exactly kMaxDesignFileBytes of
    // blank lines is read and then refused because its dipole count is empty.
    Fixture f;
    spit(f.path("blank.sch"), std::string(kMaxDesignFileBytes + 1, '\n'));
    spit(f.path("edge.sch"), std::string(kMaxDesignFileBytes, '\n'));
    f.files.answers.push_back(f.path("blank.sch"));
    openfilter_Click(f.m, f.seams);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_NE(f.messages.shown[0].text.find("It is 257 KB long; a filter design file is never "
                                            "longer than 256 KB."),
              std::string::npos)
        << f.messages.shown[0].text;
    // One byte less is read, and refused for what it holds.
    f.files.answers.push_back(f.path("edge.sch"));
    openfilter_Click(f.m, f.seams);
    ASSERT_EQ(f.messages.shown.size(), 2u);
    EXPECT_NE(f.messages.shown[1].text.find("dipole count is empty"), std::string::npos);
    EXPECT_EQ(f.m.lastFilterIndex, -1);
}

// The snapshot is taken after the save, so the six reopened positions, coilForm included, must
// equal what was written, along with the title, design code and omega.
TEST(OpenFilter, SaveThenOpenRoundTrip) {
    Fixture f;
    f.design(testing::lowPass3(), "Butterworth Low-Pass", "abc", "BLP");  // short title
    f.m.omega = 62831853.08;
    f.m.dipole(0, 3).coilForm = "air";
    f.files.answers.push_back(f.path("rt.sch"));
    savefilter_Click(f.m, f.seams);
    const CircuitModel before = f.m;
    newfilter_Click(f.m, f.ui);
    f.files.answers.push_back(f.path("rt.sch"));
    openfilter_Click(f.m, f.seams);
    EXPECT_EQ(f.m.spec[0].userTitle.toString(), "abc");
    EXPECT_EQ(f.m.spec[0].designCode.toString(), "BLP");
    EXPECT_EQ(f.m.omega.toDouble(), 62831853.08);
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(f.m.dipole(0, p), before.dipole(0, p));
}

// --- Append and Insert ---

struct JoinCase {
    // Each case gives the design in slot 0 and the ladder in the file, plus the ladder expected
    // after Append and after Insert.
    const char* name;
    std::vector<Element> design, file;
    std::vector<Element> appended, inserted;
};

// A join drops one termination from each side. With "bare terminations", design {1,10},{31,20} and
// file {1,30},{31,40}: Append keeps the design's source and the file's load, {1,10},{31,40};
// Insert keeps the file's source and the design's load, {1,30},{31,20}.
std::vector<JoinCase> joinCases() {
    const auto lp = testing::lowPass3();
    const auto hp = testing::highPass3();
    return {
        {"high-pass then low-pass", hp, lp,
         {{1, 50}, {38, 0}, {3, 795.8e-12}, {32, 397.9e-9}, {3, 795.8e-12},
          {33, 318.31e-12}, {2, 1.5915e-6}, {33, 318.31e-12}, {6, 0}, {31, 50}},
         {{1, 50}, {33, 318.31e-12}, {2, 1.5915e-6}, {33, 318.31e-12}, {6, 0},
          {38, 0}, {3, 795.8e-12}, {32, 397.9e-9}, {3, 795.8e-12}, {31, 50}}},
        {"bare terminations", {{1, 10}, {31, 20}}, {{1, 30}, {31, 40}},
         {{1, 10}, {31, 40}}, {{1, 30}, {31, 20}}},
        {"two-dipole file into a ladder", lp, {{1, 75}, {31, 600}},
         {{1, 50}, {33, 318.31e-12}, {2, 1.5915e-6}, {33, 318.31e-12}, {6, 0}, {31, 600}},
         {{1, 75}, {33, 318.31e-12}, {2, 1.5915e-6}, {33, 318.31e-12}, {6, 0}, {31, 50}}},
    };
}

// Names and titles are joined with "+" in ladder order, the design code stays the design's,
// designSaved is cleared and openPath becomes the file. The count is design + file - 2, e.g. 6 + 6
// - 2 = 10.
TEST(AppendInsert, JoinLadders) {
    for (const JoinCase& c : joinCases()) {
        for (bool append : {true, false}) {
            Fixture f;
            f.design(c.design, "Y", "design title", "BHP");
            f.m.designSaved = true;
            const std::string path = f.file("x.sch", c.file, "X", "file title", "BLP");
            f.files.answers.push_back(path);
            append ? append_Click(f.m, f.seams) : insert_Click(f.m, f.seams);
            const auto& expected = append ? c.appended : c.inserted;
            EXPECT_EQ(ladderOf(f.m, 0), expected) << c.name << (append ? " appended" : " inserted");
            EXPECT_EQ(f.m.count(0), static_cast<int>(c.design.size() + c.file.size() - 2));
            EXPECT_EQ(f.m.spec[0].designName.toString(), append ? "Y+X" : "X+Y");
            EXPECT_EQ(f.m.spec[0].userTitle.toString(),
                      append ? "design title+file title" : "file title+design title");
            EXPECT_EQ(f.m.spec[0].designCode.toString(), "BHP");
            EXPECT_FALSE(f.m.designSaved);
            EXPECT_EQ(f.m.openPath, path);
            EXPECT_TRUE(f.ui.called("drawSchematic 0"));
            if (append) {
                // appendSeam equals the number of design positions before the join, 6 for the
                // three-element low-pass.
                EXPECT_EQ(f.m.appendSeam, static_cast<int>(c.design.size()));
            }
            // The join is undone in one step.
            EXPECT_EQ(f.m.undoDepth, 1);
            // popUndo has to bring back the original ladder in one step.
            popUndo(f.m, f.ui);
            EXPECT_EQ(ladderOf(f.m, 0), c.design) << c.name;
        }
    }
}

// Append takes only the ladder: edge1 and omega stay 7 and 9, not the file's 1e9, while the count
// grows to 10.
TEST(AppendInsert, JoinLeavesTheSpecificationAlone) {
    Fixture f;
    f.design(testing::highPass3(), "Y", "t", "BHP");
    f.m.spec[0].edge1 = 7.0;
    f.m.omega = 9.0;
    CircuitModel other;
    setLadder(other, 0, testing::lowPass3());
    other.spec[0].edge1 = 1e9;
    other.omega = 1e9;
    spit(f.path("x.sch"), writeDesignFile(other, 0));
    f.files.answers.push_back(f.path("x.sch"));
    append_Click(f.m, f.seams);
    EXPECT_EQ(f.m.spec[0].edge1.toDouble(), 7.0);
    EXPECT_EQ(f.m.omega.toDouble(), 9.0);
    EXPECT_EQ(f.m.count(0), 10);
}

// The older file adds an empty title, giving "mine+". The two inserts read t.sch and then the
// older file, which reuses the last title read, "titled", giving "titled+titled+mine+"; the file
// fields reflect the last read.
TEST(AppendInsert, OlderFileJoinsTheLastTitleRead) {
    Fixture f;
    f.design(testing::lowPass3(), "Y", "mine", "BLP");
    const std::string old = std::string(FILTER_TEST_DATA_DIR) + "/bw3_old.sch";
    f.files.answers.push_back(old);
    append_Click(f.m, f.seams);
    EXPECT_EQ(f.m.spec[0].userTitle.toString(), "mine+");
    f.file("t.sch", testing::lowPass3(), "X", "titled", "BLP");
    f.files.answers.push_back(f.path("t.sch"));
    f.files.answers.push_back(old);
    insert_Click(f.m, f.seams);
    insert_Click(f.m, f.seams);
    EXPECT_EQ(f.m.spec[0].userTitle.toString(), "titled+titled+mine+");
    EXPECT_EQ(f.m.fileDesignCode, "BLP");
    EXPECT_EQ(f.m.fileDipoleCount, 6);
}

// A one-dipole file cannot be joined, and 30 file positions plus 6 design positions less 2 gives
// 34, over the 32 a slot holds; each is refused with one box and leaves the saved flag and undo
// depth alone.
TEST(AppendInsert, RefusedJoinsChangeNothing) {
    struct Case {
        const char* name;
        std::vector<Element> file;
        int designSize;
    };
    // 30 shunt elements of code 33, with a source at the front and a load at the end.
    std::vector<Element> big(30, Element{33, 1e-9});
    big.front() = {1, 50};
    big.back() = {31, 50};
    const Case cases[] = {
        {"one dipole", {{1, 50}}, 6},
        {"too long", big, 6},
    };
    for (const Case& c : cases) {
        for (bool append : {true, false}) {
            Fixture f;
            f.design(testing::lowPass3(), "Y", "t", "BLP");
            f.m.designSaved = true;
            f.files.answers.push_back(f.file("x.sch", c.file, "X", "file", "BLP"));
            append ? append_Click(f.m, f.seams) : insert_Click(f.m, f.seams);
            EXPECT_EQ(ladderOf(f.m, 0), testing::lowPass3()) << c.name;
            EXPECT_EQ(f.m.spec[0].designName.toString(), "Y");
            EXPECT_TRUE(f.m.designSaved);
            EXPECT_EQ(f.m.undoDepth, 0);
            EXPECT_EQ(f.messages.shown.size(), 1u) << c.name;
        }
    }
}

// Both commands report a missing file under their own title. Insert has already cleared the
// schematic, so only Insert redraws it.
TEST(AppendInsert, AnUnreadableFileIsReportedAndTheSchematicRedrawn) {
    for (bool append : {true, false}) {
        Fixture f;
        f.design(testing::lowPass3(), "Y", "t", "BLP");
        f.files.answers.push_back(f.path("missing.sch"));
        append ? append_Click(f.m, f.seams) : insert_Click(f.m, f.seams);
        EXPECT_EQ(ladderOf(f.m, 0), testing::lowPass3());
        EXPECT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.shown[0].title, append ? "Append Filter" : "Insert Filter");
        EXPECT_EQ(f.m.undoDepth, 0);
        // Insert erased the schematic before it read; it draws it again.
        EXPECT_EQ(f.ui.called("drawSchematic 0"), !append);
    }
}

// Choosing "*.sch" acts like a cancel, but Insert still clears the schematic once any name is
// chosen; neither command redraws.
TEST(AppendInsert, CancelAndPatternNames) {
    for (bool append : {true, false}) {
        for (bool cancel : {true, false}) {
            Fixture f;
            f.design(testing::lowPass3(), "Y", "t", "BLP");
            if (!cancel) f.files.answers.push_back(f.path("*.sch"));
            append ? append_Click(f.m, f.seams) : insert_Click(f.m, f.seams);
            EXPECT_EQ(ladderOf(f.m, 0), testing::lowPass3());
            EXPECT_EQ(f.m.spec[0].designName.toString(), "Y");
            // Insert erases the schematic once a name is chosen.
            EXPECT_EQ(f.ui.called("clearSchematic 0"), !append && !cancel);
            EXPECT_FALSE(f.ui.called("drawSchematic 0"));
        }
    }
}

TEST(AppendInsert, DialogKeepsTheFolderOfTheLastFileCommand) {
    Fixture f;
    f.design(testing::lowPass3(), "Y", "t", "BLP");
    f.seams.dialog.folder = "/somewhere";
    append_Click(f.m, f.seams);
    EXPECT_EQ(f.files.requests[0].second.folder, "/somewhere");
    EXPECT_EQ(f.files.requests[0].second.title, "Open Filter");
    EXPECT_EQ(f.ui.helpLine[1], "select a filter file to be appended.");
}

// --- Delete ---

TEST(DeleteFilter, AsksThenDeletes) {
    // A cancelled dialog shows no box; at the confirmation, Cancel keeps the file and Ok deletes
    // it. Ok on a file that is not there brings a second box reporting the failure.
    struct Case {
        bool cancelDialog;
        Answer answer;
        bool exists;      // the file is there to delete
        bool deleted;
        std::size_t boxes;
    };
    const Case cases[] = {
        {true, Answer::Ok, true, false, 0},
        {false, Answer::Cancel, true, false, 1},
        {false, Answer::Ok, true, true, 1},
        {false, Answer::Ok, false, false, 2},  // failure reported
    };
    for (const Case& c : cases) {
        Fixture f;
        const std::string p = f.path("gone.sch");
        if (c.exists) spit(p, "x");
        if (!c.cancelDialog) f.files.answers.push_back(p);
        // The confirmation answer is queued in every case, but it is only read when a file was
        // chosen.
        f.messages.answers.push_back(c.answer);
        delete_Click(f.m, f.seams);
        EXPECT_EQ(f.files.requests[0].second.title, "Delete Filter");
        EXPECT_EQ(f.messages.shown.size(), c.boxes);
        if (c.boxes >= 1) {
            EXPECT_EQ(f.messages.shown[0].title, "Should I Really");
            EXPECT_EQ(f.messages.shown[0].text, "Do you really want to delete\n" + p);
            EXPECT_EQ(f.messages.shown[0].buttons, Buttons::OkCancel);
        }
        EXPECT_EQ(fs::exists(p), c.exists && !c.deleted);
    }
}

}  // namespace
}  // namespace filter
