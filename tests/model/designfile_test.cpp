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

std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(FILTER_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

// Reads bytes into `slot` of m as Open does: the head, then the dipoles.
void load(CircuitModel& m, int slot, const std::string& bytes) {
    DesignFileReader in(bytes);
    readHead(in, m.spec[static_cast<std::size_t>(slot)], m.omega);
    for (int p = 1; p <= m.count(slot); ++p) readDipole(in, m.dipole(slot, p));
}

// A design with every kind of field in use.
CircuitModel richDesign() {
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

bool sameKindClass(const Variant& a, const Variant& b) {
    return a.isEmpty() == b.isEmpty() && a.isString() == b.isString() &&
           a.isNumeric() == b.isNumeric();
}

TEST(DesignFile, SaveThenReadGivesBackEveryField) {
    const CircuitModel m = richDesign();
    const std::string bytes = writeDesignFile(m, 0);
    const auto ls = lines(bytes);
    ASSERT_EQ(ls.size(), 25u + 25u * 6u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(ls[0], "\"Chebyshev Band-Pass\"");
    EXPECT_EQ(ls[2], "\"CBP\"");
    EXPECT_EQ(ls[13], "");  // edge4 never set

    CircuitModel r;
    load(r, 0, bytes);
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
    struct Case {
        Variant value;
        std::string line;
        Variant::Kind readBack;
    };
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
        m.spec[0].stopbandAttenuation = c.value;
        const auto ls = lines(writeDesignFile(m, 0));
        EXPECT_EQ(ls[4], c.line);
        CircuitModel r;
        load(r, 0, writeDesignFile(m, 0));
        EXPECT_EQ(r.spec[0].stopbandAttenuation.kind(), c.readBack) << c.line;
        EXPECT_EQ(r.spec[0].stopbandAttenuation.toString(), c.value.isNumeric()
                                                                ? Variant(c.value.toDouble()).toString()
                                                                : c.value.toString());
    }
}

// The way a reader that knows only the length rule takes the head apart:
// record 2 is the title when it is longer than three characters.
std::string codeByLengthRule(const std::string& bytes) {
    const auto r = splitRecords(bytes);
    return r[1].text.size() > 3 ? r[2].text : r[1].text;
}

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
        load(r, 0, bytes);
        EXPECT_EQ(r.spec[0].designCode.toString(), "BLP") << t;
        EXPECT_EQ(r.count(0), 6) << t;
        const std::string expected = std::string(t) == "say \"hi\"" ? "say 'hi'" : t;
        EXPECT_EQ(r.spec[0].userTitle.toString(), expected);
    }
}

TEST(DesignFile, TextIsWindows1252) {
    CircuitModel m;
    m.spec[0].designName = "Filter 5 µH €";
    const auto ls = lines(writeDesignFile(m, 0));
    EXPECT_EQ(ls[0], "\"Filter 5 \xB5H \x80\"");
    EXPECT_EQ(cp1252ToUtf8("\x81\xE9\x9F"), "\xC2\x81" "é" "Ÿ");
    EXPECT_EQ(utf8ToCp1252("漢é"), "?\xE9");
    EXPECT_EQ(utf8ToCp1252(std::string("\xC3", 1)), "?");
}

TEST(DesignFile, FixturesOfBothHeaderFormsRead) {
    for (const char* name : {"bw3_old.sch", "bw3_title.sch"}) {
        const std::string bytes = readFixture(name);
        ASSERT_FALSE(bytes.empty()) << name;
        CircuitModel m;
        m.spec[0].userTitle = "kept";
        load(m, 0, bytes);
        const FilterSpec& s = m.spec[0];
        const bool titled = std::string(name) == "bw3_title.sch";
        EXPECT_EQ(DesignFileReader(bytes).hasTitle(), titled);
        EXPECT_EQ(s.designName.toString(), "Butterworth Low-Pass");
        EXPECT_EQ(s.userTitle.toString(), titled ? "Tiefpass für 10 MHz" : "kept");
        EXPECT_EQ(s.designCode.toString(), "BLP");
        EXPECT_EQ(s.filterOrder.kind(), Variant::Kind::Int16);
        EXPECT_EQ(s.filterOrder.toInt(), 3);
        EXPECT_DOUBLE_EQ(s.passbandRipple.toDouble(), 0.5);
        EXPECT_TRUE(m.omega.isEmpty());
        EXPECT_DOUBLE_EQ(s.crystalCs.toDouble(), 1.9e-14);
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
    std::string bytes = readFixture("bw3_old.sch");
    const auto at = bytes.find("\"BLP\"");
    bytes.replace(at, 5, "\"DLSB\"");
    CircuitModel m;
    load(m, 0, bytes);
    EXPECT_EQ(m.spec[0].designCode.toString(), "DLSB");
    EXPECT_TRUE(m.spec[0].userTitle.isEmpty());
    EXPECT_EQ(m.count(0), 6);
}

TEST(DesignFile, RecordSplitting) {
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
    std::string bytes;
    for (const auto& l : ls) bytes += l + "\r\n";
    CircuitModel m;
    load(m, 0, bytes);
    EXPECT_EQ(m.spec[0].userTitle.toString(), "the \"best\", I say");
    EXPECT_EQ(m.spec[0].designCode.toString(), "BLP");
    EXPECT_EQ(m.count(0), 6);
    // Written again, the quotes become single quotes.
    EXPECT_EQ(lines(writeDesignFile(m, 0))[1], "\"the 'best', I say\"");
}

TEST(DesignFile, DamagedFilesLoadAsFarAsTheyRead) {
    const std::string whole = writeDesignFile(richDesign(), 0);
    const auto ls = lines(whole);
    auto firstLines = [&](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += ls[i] + "\r\n";
        return s;
    };
    {   // cut inside dipole 4: dipoles 1-3 read, 4 partly, the rest unchanged
        CircuitModel m;
        m.dipole(0, 5).dipoleR = 777;
        load(m, 0, firstLines(25 + 25 * 3 + 2));
        EXPECT_EQ(m.count(0), 6);
        EXPECT_EQ(m.dipole(0, 3).coilForm, "T50-2");
        EXPECT_EQ(m.dipole(0, 4).dipoleTypeCode, dtShuntC);
        EXPECT_DOUBLE_EQ(m.dipole(0, 4).dipoleR, 0);
        EXPECT_DOUBLE_EQ(m.dipole(0, 5).dipoleR, 777);
        EXPECT_EQ(m.spec[0].designCode.toString(), "CBP");
    }
    {   // cut inside the head
        CircuitModel m;
        m.spec[0].crystalQ = 5.5;
        load(m, 0, firstLines(10));
        EXPECT_EQ(m.spec[0].designCode.toString(), "CBP");
        EXPECT_DOUBLE_EQ(m.spec[0].crystalQ.toDouble(), 5.5);
        EXPECT_EQ(m.count(0), 0);
        EXPECT_EQ(DesignFileReader(firstLines(10)).declaredDipoleCount(), -1);
    }
}

TEST(DesignFile, CountsAndCodesOutOfRangeNeverIndexPastTheSlot) {
    struct Case {
        std::string count;
        int stored;
    };
    const Case cases[] = {{"40", 32}, {"-3", 0}, {"1E300", 32}, {"2.5", 2}, {"\"6\"", 6}, {"x", 0}};
    for (const Case& c : cases) {
        CircuitModel base = richDesign();
        auto ls = lines(writeDesignFile(base, 0));
        ls[24] = c.count;
        std::string bytes;
        for (const auto& l : ls) bytes += l + "\r\n";
        CircuitModel m;
        load(m, 0, bytes);
        EXPECT_EQ(m.count(0), c.stored) << c.count;
        EXPECT_LE(m.spec[0].dipoleCount.toDouble(), kMaxPositions) << c.count;
    }
    for (const char* code : {"99", "-1", "74", "1E9", "abc"}) {
        auto ls = lines(writeDesignFile(richDesign(), 0));
        ls[25] = code;
        std::string bytes;
        for (const auto& l : ls) bytes += l + "\r\n";
        CircuitModel m;
        load(m, 0, bytes);
        EXPECT_EQ(m.dipole(0, 1).dipoleTypeCode, 0) << code;
        EXPECT_EQ(m.dipole(0, 2).dipoleTypeCode, dtShuntC) << code;
    }
}

TEST(DesignFile, NumbersIgnoreTheLocale) {
    CircuitModel m;
    m.spec[0].designFrequency = 0.5;
    m.dipole(0, 1).dipoleR = -1234.5;
    m.spec[0].dipoleCount = Variant::int16(1);
    const auto ls = lines(writeDesignFile(m, 0));
    EXPECT_EQ(ls[9], "0.5");
    EXPECT_EQ(ls[26], "-1234.5");
}

}  // namespace
}  // namespace filter
