/*
 * Tests the design-file format by building CircuitModel designs, writing them with
 * writeDesignFile, splitting the bytes back into CRLF lines and reading them again through
 * readDesignFile and loadDesign. A written file has 25 header records, the last of them the dipole
 * count, and then 25 records per dipole, so record indices below are counted from that layout.
 * Other tests cover the Windows-1252 text conversion, the record splitter, the two header forms in
 * the fixtures and the sentences that refuse damaged files.
 */
#include "model/designfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ladders.h"
#include "model/codepage.h"
#include "model/defaultspec.h"

namespace filter {
namespace {

using testing::lowPass3;
using testing::setLadder;

// Opens in binary so the CRLF endings reach the reader untouched; a fixture that cannot be opened
// gives an empty string, which the callers assert against.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(FILTER_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits only on CRLF, so a lone CR or LF stays inside a line. No empty last line is produced
// after a final CRLF: "a\r\nb" and "a\r\nb\r\n" both give {"a", "b"}.
std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto e = bytes.find("\r\n", i);
        if (e == std::string::npos) {
            out.push_back(bytes.substr(i));
            break;
        }
        out.push_back(bytes.substr(i, e - i));
        i = e + 2;
    }
    return out;
}

// Reads bytes into `slot` of m as Open does; false when the file is refused.
bool load(CircuitModel& m, int slot, const std::string& bytes) {
    // loadDesign runs only for an accepted file, so a refused file leaves the model exactly as it
    // was.
    const DesignFileRead read = readDesignFile(bytes);
    if (read.ok()) loadDesign(m, slot, read.design);
    return read.ok();
}

// Puts CRLF after every line, the last one included, so joinLines(lines(b)) gives back b for any
// file that writeDesignFile produced.
std::string joinLines(const std::vector<std::string>& ls) {
    std::string s;
    for (const auto& l : ls) s += l + "\r\n";
    return s;
}

// A design with every kind of field in use.
CircuitModel richDesign() {
    // The header mixes Int16, Int32, Double and Empty values, and the bandwidth of 1/3 needs every
    // digit to read back equal.
    CircuitModel m;
    m.currentFilter = 0;
    setDefaultSpecification(m);
    FilterSpec& s = m.spec[0];
    s.designName = "Chebyshev Band-Pass";
    s.userTitle = "(14.12.2026) Preselector 7 MHz, µ-metal can";
    s.designCode = "CBP";
    s.inputImpedance = Variant::int16(50);
    s.outputImpedance = 75.25;
    s.designImpedance = Variant::int32(120000);
    s.designBandwidth = 1.0 / 3.0;
    s.edge4 = Variant();  // never set: written as an empty line
    m.omega = 6.283185308e7;
    setLadder(m, 0, lowPass3());
    // Dipole 3 gets values in both its main and its A coil fields and in the crystal-style fields,
    // so that each dipole record is exercised.
    DipoleRecord& d = m.dipole(0, 3);
    d.dipoleTypeCode = dtSeriesTankSerTankA;
    d.dipoleQ = 150;
    d.dipoleK = 0.125;
    d.coilForm = "T50-2";
    d.coilDiameter = 0.5;
    d.coilAwg = 26;
    d.coilTurns = 17.5;
    d.coilLength = -1;
    d.dipoleCa = 1.23456789012345e-11;
    d.dipoleLa = 2.2e-6;
    d.dipoleQa = 90;
    d.dipoleSpare = 42;
    d.coilFormA = "air";
    d.coilDiameterA = 0.25;
    d.coilAwgA = 22;
    d.coilTurnsA = 9;
    d.coilLengthA = 0.4;
    d.dipoleLs = 0.04069;
    d.dipoleCs = 1.9e-14;
    d.dipoleCp = 4.5e-12;
    d.dipoleRs = 14.63;
    d.dipoleQx = 100000;
    return m;
}

// Compares only the broad class of value and not its exact kind, so an Int16 that reads back as
// another numeric kind still matches.
bool sameKindClass(const Variant& a, const Variant& b) {
    return a.isEmpty() == b.isEmpty() && a.isString() == b.isString() &&
           a.isNumeric() == b.isNumeric();
}

TEST(DesignFile, SaveThenReadGivesBackEveryField) {
    const CircuitModel m = richDesign();
    const std::string bytes = writeDesignFile(m, 0);
    const auto ls = lines(bytes);
    // 25 header lines plus 25 lines for each of the 6 dipoles makes 175.
    ASSERT_EQ(ls.size(), 25u + 25u * 6u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(ls[0], "\"Chebyshev Band-Pass\"");
    EXPECT_EQ(ls[2], "\"CBP\"");
    EXPECT_EQ(ls[13], "");  // edge4 never set

    CircuitModel r;
    ASSERT_TRUE(load(r, 0, bytes));
    const FilterSpec& a = m.spec[0];
    const FilterSpec& b = r.spec[0];
    const std::vector<std::pair<const Variant*, const Variant*>> members = {
        {&a.designName, &b.designName}, {&a.userTitle, &b.userTitle},
        {&a.designCode, &b.designCode}, {&a.filterOrder, &b.filterOrder},
        {&a.stopbandAttenuation, &b.stopbandAttenuation}, {&a.passbandRipple, &b.passbandRipple},
        {&a.inputImpedance, &b.inputImpedance}, {&a.outputImpedance, &b.outputImpedance},
        {&a.designImpedance, &b.designImpedance}, {&a.designFrequency, &b.designFrequency},
        {&a.edge1, &b.edge1}, {&a.edge2, &b.edge2}, {&a.edge3, &b.edge3}, {&a.edge4, &b.edge4},
        {&a.designBandwidth, &b.designBandwidth}, {&m.omega, &r.omega},
        {&a.crystalLs, &b.crystalLs}, {&a.crystalCs, &b.crystalCs}, {&a.crystalCp, &b.crystalCp},
        {&a.crystalQ, &b.crystalQ}, {&a.crystalRs, &b.crystalRs}, {&a.crystalFs, &b.crystalFs},
        {&a.crystalFp, &b.crystalFp}, {&a.crystalBw, &b.crystalBw},
        {&a.dipoleCount, &b.dipoleCount}};
    // Numbers are compared with exact equality, so the writer must emit enough digits for 1/3 and
    // the long capacitance to come back bit for bit. The message gives the 1-based record number.
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Variant& x = *members[i].first;
        const Variant& y = *members[i].second;
        EXPECT_TRUE(sameKindClass(x, y)) << "record " << i + 1;
        if (x.isString())
            EXPECT_EQ(x.toString(), y.toString()) << "record " << i + 1;
        else
            EXPECT_EQ(x.toDouble(), y.toDouble()) << "record " << i + 1;
    }
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(m.dipole(0, p), r.dipole(0, p)) << "position " << p;
}

TEST(DesignFile, HeaderMembersAreWrittenByTheirKind) {
    // Each case pairs a header value with the line it must produce and the kind it must have when
    // read back.
    struct Case {
        Variant value;
        std::string line;
        Variant::Kind readBack;
    };
    // Doubles use an upper-case E with a signed exponent ("1E+25"), true is written as -1 and
    // reads back as Int16, and an empty string is written as "" so that it stays apart from an
    // Empty value, which is written as an empty line.
    const Case cases[] = {
        {Variant(), "", Variant::Kind::Empty},
        {Variant::int16(-7), "-7", Variant::Kind::Int16},
        {Variant::int32(5723998), "5723998", Variant::Kind::Int32},
        {Variant(62831853.08), "62831853.08", Variant::Kind::Double},
        {Variant(1.9e-14), "1.9E-14", Variant::Kind::Double},
        {Variant(1e25), "1E+25", Variant::Kind::Double},
        {Variant(true), "-1", Variant::Kind::Int16},
        {Variant("12"), "\"12\"", Variant::Kind::String},
        {Variant(""), "\"\"", Variant::Kind::String},
    };
    for (const Case& c : cases) {
        CircuitModel m;
        setLadder(m, 0, lowPass3());
        // Record 4 holds the stopband attenuation.
        m.spec[0].stopbandAttenuation = c.value;
        const auto ls = lines(writeDesignFile(m, 0));
        EXPECT_EQ(ls[4], c.line);
        CircuitModel r;
        ASSERT_TRUE(load(r, 0, writeDesignFile(m, 0))) << c.line;
        EXPECT_EQ(r.spec[0].stopbandAttenuation.kind(), c.readBack) << c.line;
        // A numeric value is compared through Variant(double) so that -7 read back as Int16 and a
        // true read back as -1 compare by number and not by kind.
        EXPECT_EQ(r.spec[0].stopbandAttenuation.toString(), c.value.isNumeric()
                                                                ? Variant(c.value.toDouble()).toString()
                                                                : c.value.toString());
    }
}

// The way a reader that knows only the length rule takes the head apart:
// record 2 is the title when it is longer than three characters.
std::string codeByLengthRule(const std::string& bytes) {
    const auto r = splitRecords(bytes);
    // A record 1 longer than three characters counts as a title, and the code then sits in record
    // 2; otherwise record 1 is the code itself.
    return r[1].text.size() > 3 ? r[2].text : r[1].text;
}

// Titles of zero to three characters must come out padded so that the length rule still finds the
// code in record 2, yet they read back without the padding. "x,y" checks that a comma inside
// quotes does not split the record.
TEST(DesignFile, TitlesOfAnyLengthKeepTheRecordsInPlace) {
    const char* titles[] = {"", "a", "abc", "abcd", "Title of a filter", "say \"hi\"", "é", "x,y"};
    for (const char* t : titles) {
        CircuitModel m;
        m.spec[0].userTitle = t;
        m.spec[0].designCode = "BLP";
        setLadder(m, 0, lowPass3());
        const std::string bytes = writeDesignFile(m, 0);
        EXPECT_EQ(codeByLengthRule(bytes), "BLP") << t;
        CircuitModel r;
        ASSERT_TRUE(load(r, 0, bytes)) << t;
        EXPECT_EQ(r.spec[0].designCode.toString(), "BLP") << t;
        EXPECT_EQ(r.count(0), 6) << t;
        // Double quotes inside a title are written as single quotes, so only that title reads back
        // changed.
        const std::string expected = std::string(t) == "say \"hi\"" ? "say 'hi'" : t;
        EXPECT_EQ(r.spec[0].userTitle.toString(), expected);
    }
}

TEST(DesignFile, TextIsWindows1252) {
    CircuitModel m;
    m.spec[0].designName = "Filter 5 µH €";
    const auto ls = lines(writeDesignFile(m, 0));
    // µ is written as the byte B5 and € as 80.
    EXPECT_EQ(ls[0], "\"Filter 5 \xB5H \x80\"");
    // 81 has no character in the code page and becomes U+0081, while E9 and 9F become é and Ÿ.
    EXPECT_EQ(cp1252ToUtf8("\x81\xE9\x9F"), "\xC2\x81" "é" "Ÿ");
    // A character the code page lacks, and a lone lead byte, each become a single "?".
    EXPECT_EQ(utf8ToCp1252("漢é"), "?\xE9");
    EXPECT_EQ(utf8ToCp1252(std::string("\xC3", 1)), "?");
}

TEST(DesignFile, FixturesOfBothHeaderFormsRead) {
    for (const char* name : {"bw3_old.sch", "bw3_title.sch"}) {
        const std::string bytes = readFixture(name);
        ASSERT_FALSE(bytes.empty()) << name;
        CircuitModel m;
        // The older form has no title record, so a title set before loading must survive the load.
        m.spec[0].userTitle = "kept";
        ASSERT_TRUE(load(m, 0, bytes)) << name;
        const FilterSpec& s = m.spec[0];
        const bool titled = std::string(name) == "bw3_title.sch";
        // hasTitle is expected to be true only for the fixture that carries a title record.
        EXPECT_EQ(DesignFileReader(bytes).hasTitle(), titled);
        EXPECT_EQ(s.designName.toString(), "Butterworth Low-Pass");
        EXPECT_EQ(s.userTitle.toString(), titled ? "Tiefpass für 10 MHz" : "kept");
        EXPECT_EQ(s.designCode.toString(), "BLP");
        EXPECT_EQ(s.filterOrder.kind(), Variant::Kind::Int16);
        EXPECT_EQ(s.filterOrder.toInt(), 3);
        EXPECT_DOUBLE_EQ(s.passbandRipple.toDouble(), 0.5);
        EXPECT_TRUE(m.omega.isEmpty());
        EXPECT_DOUBLE_EQ(s.crystalCs.toDouble(), 1.9e-14);
        // The kind is taken from the written number, so the crystal Q reads as Int32 while the
        // filter order reads as Int16.
        EXPECT_EQ(s.crystalQ.kind(), Variant::Kind::Int32);
        ASSERT_EQ(m.count(0), 6);
        EXPECT_EQ(m.dipole(0, 3).dipoleTypeCode, dtSeriesL);
        EXPECT_DOUBLE_EQ(m.dipole(0, 3).dipoleL, 1.5915e-6);
        EXPECT_EQ(m.dipole(0, 3).coilForm, "air");
        EXPECT_EQ(m.dipole(0, 6).dipoleTypeCode, dtShuntR);
        EXPECT_DOUBLE_EQ(m.dipole(0, 6).dipoleR, 50);
    }
}

// An older file whose design code has four letters, which the length
// rule alone would take for a title.
TEST(DesignFile, OlderFormWithFourLetterCodeIsToldByItsShape) {
    // Replaces the five bytes "BLP" (quotes included) with the six bytes "DLSB".
    std::string bytes = readFixture("bw3_old.sch");
    const auto at = bytes.find("\"BLP\"");
    bytes.replace(at, 5, "\"DLSB\"");
    CircuitModel m;
    // Record 1 is now four characters long, so the length rule alone would take it for a title.
    // The reader must still report DLSB as the code, no title and 6 dipoles.
    ASSERT_TRUE(load(m, 0, bytes));
    EXPECT_EQ(m.spec[0].designCode.toString(), "DLSB");
    EXPECT_TRUE(m.spec[0].userTitle.isEmpty());
    EXPECT_EQ(m.count(0), 6);
}

TEST(DesignFile, RecordSplitting) {
    // Leading blanks are skipped, and text after a closing quote is dropped. A comma outside
    // quotes splits a record, while inside quotes it does not. A lone LF ends a line, and trailing
    // blanks after "-.5" are trimmed.
    const auto r = splitRecords("  \"a,b\" junk\r\n12,34\n\"x\",7\r\r\n-.5  \n\"open");
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].text, "a,b");
    EXPECT_EQ(r[0].form, FileRecord::Form::Quoted);
    EXPECT_EQ(r[1].text, "12");
    EXPECT_EQ(r[2].text, "34");
    EXPECT_EQ(r[3].text, "x");
    EXPECT_EQ(r[4].text, "7");
    EXPECT_EQ(r[5].form, FileRecord::Form::Empty);  // the CR alone ends an empty line
    EXPECT_EQ(r[6].text, "-.5");
    EXPECT_EQ(r[7].text, "open");  // an unclosed quote ends with its line
}

// A title with quotes inside, as another writer may have left it, stays
// one record and keeps the records after it in place.
TEST(DesignFile, QuotesInsideATextDoNotShiftTheRecords) {
    auto ls = lines(readFixture("bw3_title.sch"));
    ls[1] = "\"the \"best\", I say\"";
    CircuitModel m;
    ASSERT_TRUE(load(m, 0, joinLines(ls)));
    EXPECT_EQ(m.spec[0].userTitle.toString(), "the \"best\", I say");
    EXPECT_EQ(m.spec[0].designCode.toString(), "BLP");
    EXPECT_EQ(m.count(0), 6);
    // Written again, the quotes become single quotes.
    EXPECT_EQ(lines(writeDesignFile(m, 0))[1], "\"the 'best', I say\"");
}

// A damaged file is refused whole, with a sentence that says what is wrong.
TEST(DesignFile, DamagedFilesAreRefusedWhole) {
    const auto whole = lines(writeDesignFile(richDesign(), 0));  // 6 dipoles
    // Keeps the first n lines of the whole file: 25 gives the header alone, and 25 + 25 * 3 + 2
    // gives three whole dipoles and two records of the fourth.
    auto firstLines = [&](std::size_t n) {
        return joinLines(std::vector<std::string>(whole.begin(), whole.begin() + n));
    };
    // Replaces one line. Index 24 is the dipole count, 25 is dipole 1's type code and 25 + 25 * 2
    // is dipole 3's type code.
    auto withLine = [&](std::size_t index, const std::string& line) {
        auto ls = whole;
        ls[index] = line;
        return joinLines(ls);
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* fault;
    };
    // Each expected fault is matched as a substring of the reader's sentence. A count of 5 with 6
    // dipoles present leaves 25 records after the last dipole, and the huge count is reported in
    // the writer's number form, 1E+300.
    const Case cases[] = {
        {"short fixture", readFixture("damaged/short.sch"),
         "It names 6 dipoles but ends inside dipole 5."},
        {"cut fixture", readFixture("damaged/cut.sch"),
         "It names 20 dipoles but ends inside dipole 4."},
        {"forty fixture", readFixture("damaged/forty.sch"),
         "It names 40 dipoles; a filter holds at most 32."},
        {"unknown code fixture", readFixture("damaged/unknowncode.sch"),
         "Dipole 3 has the type code 999, which names no network."},
        {"empty", "", "The file is empty."},
        {"cut inside the head", firstLines(10), "ends inside its header"},
        {"cut inside dipole 4", firstLines(25 + 25 * 3 + 2), "ends inside dipole 4."},
        {"cut before the dipoles", firstLines(25), "ends before the first one."},
        {"count 0", withLine(24, "0"), "holds no filter design: its dipole count is 0."},
        {"count empty", withLine(24, ""), "its dipole count is empty."},
        {"count negative", withLine(24, "-3"), "its dipole count is -3."},
        {"count not a number", withLine(24, "6abc"), "Its dipole count 6abc is not a number."},
        {"count fraction", withLine(24, "2.5"), "Its dipole count 2.5 is not a whole number."},
        {"count huge", withLine(24, "1E300"), "It names 1E+300 dipoles"},
        {"count smaller than the dipoles", withLine(24, "5"), "more records after its last dipole"},
        {"code 999", withLine(25 + 25 * 2, "999"), "Dipole 3 has the type code 999"},
        {"no-type code", withLine(25, "25"), "Dipole 1 has the type code 25"},
        {"code 0", withLine(25, "0"), "Dipole 1 has the type code 0"},
        {"code fraction", withLine(25, "1.5"), "type code 1.5"},
        {"code text", withLine(25, "R"), "type code R,"},
        {"code quoted", withLine(25, "\"1\""), "type code \"1\""},
        {"code empty", withLine(25, ""), "type code (empty)"},
        {"junk after the last dipole", joinLines(whole) + "junk\r\n", "more records after"},
    };
    for (const Case& c : cases) {
        const DesignFileRead read = readDesignFile(c.bytes);
        EXPECT_NE(read.fault.find(c.fault), std::string::npos) << c.name << ": " << read.fault;
    }
    // Blank lines after the last dipole are no damage.
    EXPECT_TRUE(readDesignFile(joinLines(whole) + "\r\n\r\n").ok());
}

// What a file holds reads back unchanged after any number of saves and
// opens: the second save gives the bytes of the first.  The hex inputs
// are those that once made the fuzz target abort.
TEST(DesignFile, TextsSurviveSaveAndOpenCycles) {
    // Returns the first save and the save made after reopening it; equality shows that one cycle
    // reaches bytes that stay fixed, even where the text itself changed on the way.
    auto saveOpenSave = [](const CircuitModel& m) {
        const std::string first = writeDesignFile(m, 0);
        CircuitModel r;
        EXPECT_TRUE(load(r, 0, first));
        return std::pair{first, writeDesignFile(r, 0)};
    };
    // The texts hold tabs, leading and trailing blanks, line breaks, quotes and byte sequences
    // that are not valid UTF-8; the last kind turns into question marks on the first save.
    const char* texts[] = {"\t", "ab\t", "\t\t\t\t", "a  ", "    ", " x", "é\t", "\xC0\x89",
                           "\n+g\xC0\x89", "\"\t\r\"", "a\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
    for (const char* t : texts) {
        CircuitModel m;
        setLadder(m, 0, lowPass3());
        m.spec[0].userTitle = t;
        m.spec[0].designName = t;
        m.spec[0].designCode = t;
        m.dipole(0, 3).coilForm = t;
        const auto [first, second] = saveOpenSave(m);
        EXPECT_EQ(first, second) << t;
    }
    // A tab ends a title as it began it; only the blanks that pad a short
    // title go.
    CircuitModel m;
    setLadder(m, 0, lowPass3());
    // "ab\t" is three characters long and therefore padded; only the padding blanks are removed on
    // reading, so the tab is kept.
    m.spec[0].userTitle = "ab\t";
    CircuitModel r;
    ASSERT_TRUE(load(r, 0, writeDesignFile(m, 0)));
    EXPECT_EQ(r.spec[0].userTitle.toString(), "ab\t");

    // Text records without quotes are in the code page too.
    auto ls = lines(readFixture("bw3_title.sch"));
    // Unquoted text is decoded from the code page as well: FC reads as ü and C9 reads as É.
    // Writing again puts both records back in quotes.
    ls[1] = "Tiefpass f\xFCr 10 MHz";
    ls[2] = "BL\xC9";
    CircuitModel plain;
    ASSERT_TRUE(load(plain, 0, joinLines(ls)));
    EXPECT_EQ(plain.spec[0].userTitle.toString(), "Tiefpass für 10 MHz");
    EXPECT_EQ(plain.spec[0].designCode.toString(), "BLÉ");
    const auto again = lines(writeDesignFile(plain, 0));
    EXPECT_EQ(again[1], "\"Tiefpass f\xFCr 10 MHz\"");
    EXPECT_EQ(again[2], "\"BL\xC9\"");

    // The seeds the fuzz target aborted on: whatever of them is read comes
    // back the same.
    for (const std::string& bytes : {std::string("\x0a\x22\x09\x0a\x22"),
                                    std::string("\x0d\x22\x09\x0d\x22"),
                                    std::string("\x0a\x2b\x67\xc0\x89")}) {
        CircuitModel t;
        setLadder(t, 0, lowPass3());
        // Each seed is stored as a title to test the round trip, and is also fed to the reader as
        // a whole file, which must refuse it.
        t.spec[0].userTitle = bytes;
        const auto [first, second] = saveOpenSave(t);
        EXPECT_EQ(first, second);
        EXPECT_FALSE(readDesignFile(bytes).ok());  // no design in them
    }
}

// Malformed UTF-8 becomes "?", never another character.
TEST(DesignFile, MalformedTextBecomesQuestionMarks) {
    struct Case {
        std::string utf8, cp1252;
    };
    // Overlong sequences, surrogates and values beyond U+10FFFF give one "?" per byte, while a
    // sequence broken off gives a single "?" before the byte that follows it.
    const Case cases[] = {
        {"\xC0\x89", "??"},          // overlong TAB
        {"\xE0\x80\xAF", "???"},     // overlong slash
        {"\xED\xA0\x80", "???"},     // a surrogate
        {"\xF4\x90\x80\x80", "????"},// beyond U+10FFFF
        {"\x80x", "?x"},             // a continuation byte out of place
        {"\xE2\x82x", "?x"},         // a sequence broken off
        {"\xFF", "?"},
        {"\xE2\x82\xAC", "\x80"},    // the euro sign is in the code page
        {"\xF0\x9F\x8E\xB5", "?"},   // a character the code page lacks
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252) << c.cp1252;
}

TEST(DesignFile, NumbersIgnoreTheLocale) {
    CircuitModel m;
    // A fraction and a negative value with a decimal part must be written with a point as the
    // decimal separator.
    m.spec[0].designFrequency = 0.5;
    m.dipole(0, 1).dipoleR = -1234.5;
    // A count of 1 makes the writer emit only dipole 1, whose resistance lands at index 26, right
    // after its type code.
    m.spec[0].dipoleCount = Variant::int16(1);
    const auto ls = lines(writeDesignFile(m, 0));
    EXPECT_EQ(ls[9], "0.5");
    EXPECT_EQ(ls[26], "-1234.5");
}

}  // namespace
}  // namespace filter
