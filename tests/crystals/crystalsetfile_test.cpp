/*
 * Tests the crystal set files: eight numbers written as text with CR LF line ends under a tables/
 * folder, read from the user folder first and the program folder second, and refused with a single
 * WARNING box and the start-up crystal when missing, damaged, unreadable or out of range. The
 * SetFolders fixture gives a test a user and a program temporary folder plus a scripted message
 * box that records every box shown; put writes a set file and bytes reads one back. Further tests
 * cover chooseUserSet leaving the model's crystal unchanged on a refused set, the shipped sets,
 * and the captions of user sets and their storage in settings.
 */
#include "crystals/crystalsetfile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>

#include "crystals/crystaldialog.h"
#include "crystals/crystalset.h"
#include "model/defaultspec.h"
#include "model/fileio.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::MemorySettings;
using testing::ScriptedMessageBox;
using testing::TempFolder;

namespace fs = std::filesystem;

// A program folder and a user folder, each with an empty tables/ folder.
struct SetFolders : ::testing::Test {
    TempFolder program, user;
    // CrystalSetFolders takes the user folder first and the program folder second; it is built
    // from program and user, so those two members must stay declared above it, since members are
    // initialised in declaration order.
    CrystalSetFolders folders{user.path(), program.path()};
    ScriptedMessageBox box;

    void put(const std::string& folder, int set, const std::string& text) {
        fs::create_directories(folder + "/tables");
        // Binary mode stores the text byte for byte, so CR LF line ends written by a test are not
        // translated; for set 5 the name is crystal5.tbl, as the warning text checks below.
        std::ofstream(folder + "/tables/" + crystalSetFileName(set), std::ios::binary) << text;
    }
    std::string bytes(const std::string& path) {
        std::string b, error;
        // EXPECT rather than ASSERT because ASSERT cannot be used in a function returning a value;
        // a failed read is recorded and b is returned as it stands.
        EXPECT_TRUE(readWholeFile(path, b, error)) << path << ": " << error;
        return b;
    }
};

// Many significant digits, so any rounding in writing or reading would break the exact equality
// checked after the round trip.
const CrystalValues kOdd{1.0 / 3 * 1e-12, 0.0405951234567, 1.90444e-14 / 7, 14.6 / 3,
                         5736099.51234, 5724000.25, 100105.3, 57.1812345678};

// Commas as the decimal separator, for C++ streams and, where the system has
// such a locale, for the C library too.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits with '.' between them and ',' as the decimal point, so a number
    // formatted through the global locale would carry a comma the file must never hold.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(SetFolders, RoundTripIsExactUnderACommaLocale) {
    // locale::global returns the previous global locale, kept to be restored; setlocale with
    // nullptr only queries, and the result is copied because the next setlocale call may overwrite
    // the returned text.
    const std::locale oldGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    // cComma is false where neither locale name is installed; the test then still runs with only
    // the C++ locale changed and prints a note at the end.
    const bool cComma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE");

    std::string error;
    ASSERT_TRUE(writeUserCrystalSet(4, kOdd, folders, error)) << error;
    const std::string text = bytes(userCrystalSetPath(folders, 4));
    const CrystalValues back = readUserCrystalSet(4, folders, box);

    // Both locales are put back before the checks, with the file text and the parsed values
    // already taken.
    std::locale::global(oldGlobal);
    std::setlocale(LC_ALL, oldC.c_str());

    EXPECT_EQ(back, kOdd);
    EXPECT_TRUE(box.shown.empty());
    // No comma anywhere shows the writer formats with '.' whatever the global locale is.
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    EXPECT_EQ(text, crystalSetFileText(kOdd));
    // Eight lines, each ending in CR LF, no bare line feed.
    std::size_t lines = 0;
    // Each '\n' must follow a '\r'; eight values give eight lines.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            ++lines;
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r');
        }
    EXPECT_EQ(lines, 8u);
    if (!cComma) std::cout << "(no comma locale for the C library installed)\n";
}

TEST(CrystalSetText, FileOrderAndNumberForms) {
    // File order is Cp, Ls, Cs, Rs, Fp, Fs, Q, bandwidth, as the fault messages name the lines;
    // very small values get an upper-case E exponent, while 10000000 stays plain rather than 1E7.
    const CrystalValues c{2.8e-12, 0.0200535, 1.26313e-14, 6.3, 10022530.6, 10000000, 200000, 50};
    EXPECT_EQ(crystalSetFileText(c),
              "2.8E-12\r\n0.0200535\r\n1.26313E-14\r\n6.3\r\n10022530.6\r\n10000000\r\n200000\r\n50\r\n");
    // Read back as written; lines after the eighth and line feeds alone are fine.
    EXPECT_EQ(parseCrystalSetText(crystalSetFileText(c) + "extra\r\n").values, c);
    // The parser also takes lower-case e, LF-only line ends, spaces around a number, 1e7, and no
    // line end after the last value.
    EXPECT_EQ(parseCrystalSetText("2.8e-12\n0.0200535\n1.26313e-14\n 6.3 \n10022530.6\n1e7\n200000\n50").values,
              c);
}

TEST_F(SetFolders, TheUsersCopyWins) {
    // With only the program copy present it is used; once a user copy exists that one wins, and
    // neither read shows a box.
    put(program.path(), 2, crystalSetFileText(builtInCrystal(0)));
    EXPECT_EQ(readUserCrystalSet(2, folders, box), builtInCrystal(0));
    put(user.path(), 2, crystalSetFileText(builtInCrystal(3)));
    EXPECT_EQ(readUserCrystalSet(2, folders, box), builtInCrystal(3));
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(SetFolders, BadFilesAreReportedAndGiveTheStartUpCrystal) {
    const std::string good = crystalSetFileText(builtInCrystal(3));
    const struct {
        const char* what;
        const char* where;  // "user", "program", or "" for no file at all
        std::string text;
        const char* fault;
    } cases[] = {
        {"missing in both places", "", "", "was found neither in"},
        {"short", "program", "2.8E-12\r\n0.02\r\n1E-14\r\n", "holds 3 of the 8 values"},
        {"empty", "user", "", "holds 0 of the 8 values"},
        {"not a number", "program", "2.8E-12\r\n0.02\r\nabc\r\n6.3\r\n1E7\r\n1E7\r\n2E5\r\n50\r\n",
         "Line 3 (Cs) does not hold a positive number: \"abc\""},
        {"comma decimal", "user", "2,8E-12\r\n" + good.substr(good.find('\n') + 1),
         "Line 1 (Cp) does not hold a positive number"},
        {"zero", "program", "2.8E-12\r\n0.02\r\n1E-14\r\n0\r\n1E7\r\n1E7\r\n2E5\r\n50\r\n",
         "Line 4 (Rs)"},
        {"negative", "user", "2.8E-12\r\n0.02\r\n1E-14\r\n6.3\r\n1E7\r\n1E7\r\n2E5\r\n-50\r\n",
         "Line 8 (bandwidth)"},
        {"blank line", "user", "2.8E-12\r\n\r\n1E-14\r\n6.3\r\n1E7\r\n1E7\r\n2E5\r\n50\r\n",
         "Line 2 (Ls)"},
        {"trailing text", "user", "2.8E-12 pF\r\n" + good.substr(good.find('\n') + 1), "Line 1 (Cp)"},
        {"infinite", "user", "inf\r\n" + good.substr(good.find('\n') + 1), "Line 1 (Cp)"},
    };
    // Fresh temporary folders per case so no file from an earlier case remains; the fixture's
    // folders are not used here.
    for (const auto& c : cases) {
        TempFolder p, u;
        CrystalSetFolders f{u.path(), p.path()};
        const std::string where = c.where;
        if (where == "user") put(u.path(), 5, c.text);
        if (where == "program") put(p.path(), 5, c.text);
        // A damaged copy of the user's is not replaced by the shipped set.
        if (where == "user") put(p.path(), 5, good);
        box.shown.clear();
        EXPECT_EQ(readUserCrystalSet(5, f, box), kStartupCrystal) << c.what;
        ASSERT_EQ(box.shown.size(), 1u) << c.what;
        const std::string& text = box.shown[0].text;
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_NE(text.find(c.fault), std::string::npos) << c.what << ": " << text;
        // The warning names the file, the frequency 5.724 MHz, and, where a file exists, the
        // folder it was read from.
        EXPECT_NE(text.find("crystal5.tbl"), std::string::npos) << text;
        EXPECT_NE(text.find("5.724 MHz"), std::string::npos) << text;
        if (where == "user") {
            EXPECT_NE(text.find(u.path()), std::string::npos) << text;
        } else if (where == "program") {
            EXPECT_NE(text.find(p.path()), std::string::npos) << text;
        }
    }
}

// A file of eight positive numbers of which one lies outside the crystal
// ranges is refused naming the value; the crystal dialog's user button then
// leaves the crystal set as it was.
TEST_F(SetFolders, ASetOutsideTheRangesIsRefused) {
    const std::string good = crystalSetFileText(builtInCrystal(3));
    auto withLine = [&](int line, const std::string& text) {
        std::string out;
        std::size_t at = 0;
        for (int i = 0; i < 8; ++i) {
            // find gives the index of the '\n' and +1 steps past it, so end - at spans the whole
            // line with its CR LF; this relies on good holding eight lines, each ending in '\n'.
            const std::size_t end = good.find('\n', at) + 1;
            out += i == line ? text + "\r\n" : good.substr(at, end - at);
            at = end;
        }
        return out;
    };
    const struct {
        int line;
        const char* text;
        const char* named;
    } cases[] = {
        {0, "1E-300", "Cp from 1E-17 to 1E-06 F (it is 1E-300 F)"},
        {1, "1E300", "Ls from 1E-15 to 1000000 H (it is 1E+300 H)"},
        {2, "1e-300", "Cs from 1E-17"},
        {3, "1E300", "Rs from 1E-06 to 1000000000 ohm"},
        {4, "2E20", "Fp from .001 to 100000000000 Hz (it is 2E+20 Hz)"},
        {5, "1E-300", "Fs from .001"},
        {6, "1E300", "Q from .001 to 1000000000"},
        {7, "1E300", "bandwidth from 1E-12 to 100000000000000 Hz"},
        {7, "1E-13", "bandwidth from 1E-12"},
    };
    // The model starts with built-in crystal 0, so a refused chooseUserSet shows as crystalSet
    // still equal to builtInCrystal(0).
    CircuitModel m;
    m.currentFilter = 0;
    setDefaultSpecification(m);
    chooseBuiltInCrystal(m, 0);
    for (const auto& c : cases) {
        const std::string text = withLine(c.line, c.text);
        // An out-of-range set parses to no values, with outOfRange set and a fault naming the
        // range and the value found.
        const CrystalSetText parsed = parseCrystalSetText(text);
        EXPECT_FALSE(parsed.values) << c.named;
        EXPECT_TRUE(parsed.outOfRange) << c.named;
        EXPECT_NE(parsed.fault.find(c.named), std::string::npos) << parsed.fault;

        put(user.path(), 2, text);
        box.shown.clear();
        EXPECT_EQ(readUserCrystalSet(2, folders, box), kStartupCrystal);
        // The box from readUserCrystalSet is cleared so that only the dialog's own warning is
        // counted.
        box.shown.clear();
        chooseUserSet(m, 2, folders, box);
        EXPECT_EQ(crystalSet(m), builtInCrystal(0)) << c.named;
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_NE(box.shown[0].text.find(c.named), std::string::npos) << box.shown[0].text;
        EXPECT_NE(box.shown[0].text.find("stays as it was"), std::string::npos) << box.shown[0].text;
    }
    // A set inside the ranges is taken as stored.
    put(user.path(), 2, good);
    chooseUserSet(m, 2, folders, box);
    EXPECT_EQ(crystalSet(m), builtInCrystal(3));
}

// The range line of a stored set names the value in nano units while that
// option is checked, as every other message does.
TEST_F(SetFolders, RangeLineFollowsTheNanoUnits) {
    CrystalValues c = builtInCrystal(3);
    // 4.7e-7 ohm lies below the Rs minimum of 1E-06, so the set is refused; the value reads .47u
    // normally and 470.n with nano units, while the bounds keep their E form either way.
    c.rs = 4.7e-7;
    put(user.path(), 2, crystalSetFileText(c));
    CircuitModel m;
    m.currentFilter = 0;
    setDefaultSpecification(m);
    for (const bool nano : {false, true}) {
        m.options.nanoUnits = nano;
        box.shown.clear();
        chooseUserSet(m, 2, folders, box);
        ASSERT_EQ(box.shown.size(), 1u);
        const std::string line = std::string("Rs from 1E-06 to 1000000000 ohm (it is ") +
                                 (nano ? "470.n" : ".47u") + " ohm)";
        EXPECT_NE(box.shown[0].text.find(line), std::string::npos) << box.shown[0].text;
    }
}

TEST_F(SetFolders, AnUnreadableCopyIsReported) {
    // A folder at the file's path exists but cannot be read; the reader reports it and gives the
    // start-up crystal rather than the program copy.
    fs::create_directories(user.path() + "/tables/crystal1.tbl");  // a folder, not a file
    put(program.path(), 1, crystalSetFileText(builtInCrystal(3)));
    EXPECT_EQ(readUserCrystalSet(1, folders, box), kStartupCrystal);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].text.find("cannot be read"), std::string::npos) << box.shown[0].text;
}

TEST_F(SetFolders, SavesGoToTheUserFolderOnly) {
    std::string error;
    ASSERT_TRUE(writeUserCrystalSet(6, builtInCrystal(1), folders, error)) << error;
    EXPECT_TRUE(fs::is_regular_file(user.path() + "/tables/crystal6.tbl"));
    // The program folder stays empty: writing creates no tables/ folder there.
    EXPECT_TRUE(fs::is_empty(program.path()));
    // Writing again replaces the file.
    ASSERT_TRUE(writeUserCrystalSet(6, builtInCrystal(2), folders, error)) << error;
    EXPECT_EQ(readUserCrystalSet(6, folders, box), builtInCrystal(2));
}

TEST_F(SetFolders, AFailedWriteLeavesTheOldFile) {
    put(user.path(), 3, crystalSetFileText(builtInCrystal(0)));
    // The file's place is taken by a folder that is not empty.
    TempFolder blocked;
    // A non-empty folder at the target path cannot be replaced, so the write returns false with
    // error text.
    fs::create_directories(blocked.path() + "/tables/crystal3.tbl/x");
    std::string error;
    EXPECT_FALSE(writeUserCrystalSet(3, builtInCrystal(1), {blocked.path(), program.path()}, error));
    EXPECT_FALSE(error.empty());
    // A user folder that is a file cannot hold tables/.
    std::ofstream(user.path() + "/plain") << "x";
    // A user folder that is a plain file cannot hold tables/; afterwards the real user copy still
    // holds builtInCrystal(0).
    EXPECT_FALSE(writeUserCrystalSet(3, builtInCrystal(1), {user.path() + "/plain", program.path()}, error));
    EXPECT_EQ(readUserCrystalSet(3, folders, box), builtInCrystal(0));
}

TEST(ShippedCrystalSets, HoldTheStartUpCrystal) {
    CircuitModel m;
    m.currentFilter = 0;
    setDefaultSpecification(m);
    EXPECT_EQ(crystalSet(m), kStartupCrystal);
    ScriptedMessageBox box;
    TempFolder noUser;
    // An empty user folder forces every read to come from the shipped files, found under the
    // parent of FILTER_TABLES_DIR because the reader appends tables/ itself.
    const CrystalSetFolders folders{noUser.path(), std::string(FILTER_TABLES_DIR) + "/.."};
    for (int set = 1; set <= kUserCrystalSets; ++set) {
        std::string bytes, error;
        ASSERT_TRUE(readWholeFile(shippedCrystalSetPath(folders, set), bytes, error)) << error;
        // Each shipped file matches the writer's text for the start-up crystal byte for byte.
        EXPECT_EQ(bytes, crystalSetFileText(kStartupCrystal)) << set;
        EXPECT_EQ(readUserCrystalSet(set, folders, box), kStartupCrystal) << set;
    }
    EXPECT_TRUE(box.shown.empty());
}

TEST(UserSetCaptions, SeriesResonanceInMegahertz) {
    // Fs in MHz rounded to three decimals with no leading zero: 455000 gives .455, 3579545 gives
    // 3.580, 123456789 gives 123.457, and 400 gives .000.
    const std::pair<double, const char*> cases[] = {
        {5724000, "5.724 MHz"}, {10000000, "10.000 MHz"}, {455000, ".455 MHz"},
        {3579545, "3.580 MHz"}, {3579500, "3.580 MHz"},   {5723998, "5.724 MHz"},
        {123456789, "123.457 MHz"}, {400, ".000 MHz"}};
    for (const auto& [fs, caption] : cases) EXPECT_EQ(crystalCaption(fs), caption) << fs;
}

TEST(UserSetCaptions, KeptInTheSettings) {
    MemorySettings settings;
    // Before any save, every set shows "5.72 MHz", with two decimals unlike crystalCaption.
    for (int set = 1; set <= kUserCrystalSets; ++set) EXPECT_EQ(userSetCaption(settings, set), "5.72 MHz");
    saveUserSetCaption(settings, 3, "10.000 MHz");
    // The caption is stored under filter/crystal/user3; set 4 keeps the default.
    EXPECT_EQ((settings.values[{"filter", "crystal", "user3"}]), "10.000 MHz");
    EXPECT_EQ(userSetCaption(settings, 3), "10.000 MHz");
    EXPECT_EQ(userSetCaption(settings, 4), "5.72 MHz");
}

}  // namespace
}  // namespace filter
