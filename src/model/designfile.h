// The design file (*.sch): a text file of records, one a line, each line
// ended by CR LF, in the Windows-1252 code page.  25 header records (name,
// title, design code, the specification, the working frequency, the crystal
// values and the dipole count N) are followed by 25 records for each of the
// N dipoles.  Files of the older form have no title record (24 header
// records).  Strings stand between double quotes, numbers are plain decimal
// text with a point, an empty value is an empty line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/circuitmodel.h"

namespace filter {

constexpr int kHeaderRecords = 25;   // with the title record
constexpr int kDipoleRecords = 25;

// One record as the file holds it.
struct FileRecord {
    enum class Form { Empty, Quoted, Plain };
    Form form = Form::Empty;
    std::string text;  // bytes in the file's code page, quotes removed
};

// Splits file bytes into records.  Leading blanks and tabs are skipped; a
// record that begins with a double quote runs to the last double quote of
// its line (so a title written with quotes inside stays one record) and the
// rest of the line up to a comma is skipped; any other record runs to the
// end of the line or a comma.  Lines may end in CR LF, LF or CR.
std::vector<FileRecord> splitRecords(std::string_view bytes);

// Reads the records of one design file in order.  Every read returns false
// at the end of the file and leaves its target unchanged.  The commands read
// through readDesignFile, which first makes sure the file is whole.
class DesignFileReader {
public:
    explicit DesignFileReader(std::string_view bytes);

    // Whether the file has the title record.  A whole file tells by its
    // number of records, which must match its dipole count; a damaged file
    // by its design code being a quoted record where the older form has the
    // order (a number); failing both, by the length of record 2 (a title is
    // longer than three characters, a design code is not).
    bool hasTitle() const { return hasTitle_; }

    // The dipole count that the head of the file names (record 25, or 24 in
    // the older form), or -1 when the file ends before it.
    double declaredDipoleCount() const;

    std::size_t recordCount() const { return records_.size(); }
    const std::vector<FileRecord>& records() const { return records_; }
    bool atEnd() const { return next_ >= records_.size(); }

    // A loosely typed member: quoted gives a string, empty an empty value,
    // a number the smallest of 16-bit integer, 32-bit integer and double
    // that holds it; any other plain text stays a string.
    bool readVariant(Variant& out);
    // The title record: a quoted title of four characters loses the blanks
    // that pad a shorter one.
    bool readTitle(Variant& out);
    bool readString(std::string& out);   // UTF-8
    bool readDouble(double& out);        // leading number, 0 when none
    bool readTypeCode(int16_t& out);     // a network's code; anything else gives 0
    bool skip();

private:
    const FileRecord* take();

    std::vector<FileRecord> records_;
    std::size_t next_ = 0;
    bool hasTitle_ = true;
};

// No design file comes near this size: 32 dipoles of 25 records take some
// 25 kilobytes.  A larger file is refused before it is read.
constexpr std::size_t kMaxDesignFileBytes = 256 * 1024;

// A design file read whole, held apart from the workspace.
struct DesignFileContents {
    FilterSpec head;     // every header record; the title only when hasTitle
    Variant omega;       // record 16
    bool hasTitle = false;
    std::vector<DipoleRecord> dipoles;  // the file's dipoles 1..N
};

struct DesignFileRead {
    DesignFileContents design;
    // Empty for a whole file; otherwise what is wrong with it, as a sentence
    // for the user, and `design` is not to be used.
    std::string fault;
    bool ok() const { return fault.empty(); }
};

// Reads a whole design file.  It is refused when it names no dipole, a
// dipole count that is not a whole number or more dipoles than a slot holds,
// when it ends before its last dipole or holds records after it (blank lines
// aside), or when a position's type code names no network.
DesignFileRead readDesignFile(std::string_view bytes);

// Puts a design read whole into `slot` as Open does: the head into the
// slot's specification (the title only when the file has one, so a file of
// the older form keeps the slot's title), record 16 into omega and the
// dipoles into positions 1..N.
void loadDesign(CircuitModel& m, int slot, const DesignFileContents& file);

// The design of `slot` as design-file bytes: the header records with omega
// as record 16, then the dipoles 1..dipoleCount.  The title is always
// written as a quoted text of at least four characters (padded with
// blanks), so that every reader, also one that tells the header forms
// apart by the title's length, finds the records in their places; a double
// quote inside a text becomes a single quote and a line break a blank.
std::string writeDesignFile(const CircuitModel& m, int slot);

// The text of a string record as written (without the quotes).
std::string recordText(std::string_view utf8);

}  // namespace filter
