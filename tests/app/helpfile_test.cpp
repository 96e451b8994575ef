/*
 * Tests openHelpFile, which looks for wqhelp.html in a remembered folder or in the program folder
 * and hands the folder and name to a viewer seam. When the file is missing, it asks through a
 * message box and a file dialog instead. The fixture gathers scripted seams for settings, message
 * box, file dialog and viewer, so each test scripts answers, calls open() and then inspects what
 * each seam recorded. A folder found by searching is stored under filter/options/wqhelplocation
 * with a trailing slash, so the next call opens at once.
 */
#include "app/helpfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scripted.h"

namespace filter {
namespace {

using namespace filter::testing;

// Each showHelp call is appended to shown as a (folder, file name) pair, and result decides what
// it reports back, so a test can make the viewer fail.
struct RecordingViewer : HelpViewerSeam {
    std::vector<std::pair<std::string, std::string>> shown;
    bool result = true;
    bool showHelp(const std::string& folder, const std::string& fileName) override {
        shown.emplace_back(folder, fileName);
        return result;
    }
};

// The temporary stream writes a small body and closes at the end of the statement, so the path
// exists as a regular file.
void touch(const std::string& path) { std::ofstream(path) << "<html></html>"; }

// Each test gets a fresh fixture, so program is a new temporary folder and every scripted seam
// starts empty.
struct HelpFixture : ::testing::Test {
    TempFolder program;
    MemorySettings settings;
    ScriptedMessageBox box;
    ScriptedFileDialog files;
    RecordingViewer viewer;
    // The program folder passed is always program.path(), so tests that want another location
    // store it in settings first.
    void open() { openHelpFile(program.path(), settings, box, files, viewer); }
};

TEST_F(HelpFixture, FileInTheProgramFolderOpensWithoutQuestions) {
    touch(program.file("wqhelp.html"));
    open();
    ASSERT_EQ(viewer.shown.size(), 1u);
    // The folder is reported with a trailing slash, so "/tmp/x" becomes "/tmp/x/".
    EXPECT_EQ(viewer.shown[0].first, program.path() + "/");
    EXPECT_EQ(viewer.shown[0].second, "wqhelp.html");
    EXPECT_TRUE(box.shown.empty());
    // Finding the file in the program folder writes no setting.
    EXPECT_TRUE(settings.values.empty());
}

TEST_F(HelpFixture, RememberedFolderIsUsed) {
    TempFolder elsewhere;
    touch(elsewhere.file("wqhelp.html"));
    // The stored value already ends in a slash, the form the code itself saves.
    settings.save("filter", "options", "wqhelplocation", elsewhere.path() + "/");
    open();
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].first, elsewhere.path() + "/");
}

TEST_F(HelpFixture, AViewerFailureShowsHelpError) {
    touch(program.file("wqhelp.html"));
    // The file exists, so only the viewer's failure can lead to the Help Error box.
    viewer.result = false;
    open();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Help Error");
    EXPECT_NE(box.shown[0].text.find("wqhelp.html"), std::string::npos);
}

TEST_F(HelpFixture, MissingFileAskedAndCancelledOpensNothing) {
    // Nothing is touched, so the file is missing, and the only scripted answer refuses the search.
    box.answers = {Answer::Cancel};
    open();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "File Not Found");
    EXPECT_EQ(box.shown[0].text,
              "Cannot find HELP file 'wqhelp.html', do you want to search for it?");
    EXPECT_EQ(box.shown[0].buttons, Buttons::OkCancel);
    // After Cancel no file dialog is opened.
    EXPECT_TRUE(files.requests.empty());
    EXPECT_TRUE(viewer.shown.empty());
}

TEST_F(HelpFixture, SearchCancelledLeavesTheStoredFolderAlone) {
    settings.save("filter", "options", "wqhelplocation", "/nowhere/");
    files.answers = {std::nullopt};
    open();
    ASSERT_EQ(files.requests.size(), 1u);
    const FileRequest& r = files.requests[0].second;
    EXPECT_FALSE(files.requests[0].first);  // an open dialog
    EXPECT_EQ(r.title, "Find wqhelp.html");
    // The dialog starts in the program folder without a trailing slash, even though another folder
    // is remembered.
    EXPECT_EQ(r.folder, program.path());
    EXPECT_EQ(r.fileName, "*.html");
    // A cancelled search keeps the stored folder as it was.
    EXPECT_EQ(settings.get("filter", "options", "wqhelplocation", ""), "/nowhere/");
    EXPECT_TRUE(viewer.shown.empty());
}

TEST_F(HelpFixture, FoundFileFolderIsRememberedAndOpened) {
    TempFolder elsewhere;
    std::filesystem::create_directory(elsewhere.file("Help"));
    touch(elsewhere.file("Help/wqhelp.html"));
    // The dialog returns the full path; the stored folder is its parent with a trailing slash,
    // elsewhere/Help/.
    files.answers = {elsewhere.file("Help/wqhelp.html")};
    open();
    const std::string folder = elsewhere.path() + "/Help/";
    EXPECT_EQ(settings.get("filter", "options", "wqhelplocation", ""), folder);
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].first, folder);
    // The next time it opens straight away.
    box.shown.clear();
    // The second open finds the file through the remembered folder, so no box appears and the
    // viewer gets a second call.
    open();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(viewer.shown.size(), 2u);
}

// fileExists is true only for an existing regular file; a missing path and a directory both report
// false.
TEST(FileExists, OnlyFilesCount) {
    TempFolder t;
    EXPECT_FALSE(fileExists(t.file("none")));
    EXPECT_FALSE(fileExists(t.path()));
    touch(t.file("a"));
    EXPECT_TRUE(fileExists(t.file("a")));
}

}  // namespace
}  // namespace filter
