/*
 * Reads and writes the design file. splitRecords cuts the bytes into records, and DesignFileReader
 * decides from them whether the title record is present, then hands them out one at a time through
 * a cursor. readDesignFile checks the whole record list before reading the head and the dipoles
 * through that cursor in file order. loadDesign copies the checked contents into a slot, and
 * writeDesignFile emits the same records in the same order, so the field lists in readHead,
 * readDipole and the writer must stay aligned record for record. Text is converted between the
 * file's Windows-1252 bytes and UTF-8 wherever a string enters or leaves.
 */
#include "model/designfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/codepage.h"
#include "model/valuetext.h"

namespace filter {

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Steps over one line end (CR LF, LF or CR) at i.
std::size_t skipLineEnd(std::string_view b, std::size_t i) {
    // CR LF counts as one line end, so a Windows line leaves no empty record behind it; a lone CR
    // or a lone LF is also accepted.
    if (i < b.size() && b[i] == '\r') {
        ++i;
        if (i < b.size() && b[i] == '\n') ++i;
    } else if (i < b.size() && b[i] == '\n') {
        ++i;
    }
    return i;
}

std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// Plain decimal number text: sign, digits, at most one point, exponent.
bool isNumberText(std::string_view t, bool& integral) {
    // Accepts an optional sign, then digits with at most one point among them, then an optional E
    // or D exponent that must have digits, and the whole text must be used up. "-12" is integral,
    // "3." and "1e3" are numbers but not integral, and "1e", "." and "+" are refused.
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    bool digits = false, point = false;
    integral = true;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            digits = true;
        } else if (t[i] == '.' && !point) {
            point = true;
            integral = false;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        integral = false;
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        const std::size_t first = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        if (i == first) return false;
    }
    return i == t.size();
}

// A number takes the narrowest kind that holds it: "200" gives a 16-bit integer, "40000" a 32-bit
// one, and "2.5" or "1E3" a double. Plain text that is not a number stays a string.
Variant numberVariant(std::string_view text) {
    bool integral = false;
    if (!isNumberText(text, integral)) return Variant(cp1252ToUtf8(text));
    const double v = leadingNumber(text);
    if (integral && v >= std::numeric_limits<int16_t>::min() &&
        v <= std::numeric_limits<int16_t>::max())
        return Variant::int16(static_cast<int>(v));
    if (integral && v >= std::numeric_limits<int32_t>::min() &&
        v <= std::numeric_limits<int32_t>::max())
        return Variant::int32(static_cast<long>(v));
    return Variant(v);
}

// The type code a record names: a whole number that is the code of a
// network, or 0.
int typeCodeOf(const FileRecord& r) {
    bool integral = false;
    // Only a plain whole number passes. "3" and "3.0" give 3, while a quoted "3", "3.5", or a
    // number outside 1..kMaxDipoleType or not a network's code gives 0.
    if (r.form != FileRecord::Form::Plain || !isNumberText(r.text, integral)) return 0;
    const double v = leadingNumber(r.text);
    if (!(v >= 1 && v <= kMaxDipoleType) || v != std::floor(v)) return 0;
    return isDipoleType(static_cast<int>(v)) ? static_cast<int>(v) : 0;
}

// The dipole count as the constructor weighs it. A quoted or non-numeric record gives -1, which no
// record total can match. An empty one gives 0, so a 25-record file with an empty record 25
// matches the titled form.
double countOf(const FileRecord& r) {
    if (r.form == FileRecord::Form::Quoted) return -1;
    bool integral = false;
    if (!isNumberText(r.text, integral)) return r.form == FileRecord::Form::Empty ? 0 : -1;
    return leadingNumber(r.text);
}

// --- writing ---

void putLine(std::string& out, std::string_view bytes) {
    out += bytes;
    out += "\r\n";
}

void putString(std::string& out, std::string_view utf8) {
    putLine(out, "\"" + recordText(utf8) + "\"");
}

void putNumber(std::string& out, double v) { putLine(out, numberText(v)); }

void putVariant(std::string& out, const Variant& v) {
    switch (v.kind()) {
    case Variant::Kind::Empty: putLine(out, ""); break;
    case Variant::Kind::String: putString(out, v.toString()); break;
    default: putNumber(out, v.toDouble()); break;  // booleans as -1 and 0
    }
}

}  // namespace

std::vector<FileRecord> splitRecords(std::string_view b) {
    std::vector<FileRecord> out;
    std::size_t i = 0;
    const std::size_t n = b.size();
    while (i < n) {
        while (i < n && (b[i] == ' ' || b[i] == '\t')) ++i;
        FileRecord r;
        if (i < n && b[i] == '"') {
            // The text runs to the last double quote of the line, so that a
            // text holding quotes stays one record.
            const std::size_t start = ++i;
            std::size_t end = start;
            while (end < n && !isLineEnd(b[end])) ++end;
            // close starts at the line end, so a record with no closing quote takes the rest of
            // its line; the line "say "hi"" gives the text say "hi".
            std::size_t close = end;
            for (std::size_t k = end; k > start; --k)
                if (b[k - 1] == '"') {
                    close = k - 1;
                    break;
                }
            r.form = FileRecord::Form::Quoted;
            r.text = std::string(b.substr(start, close - start));
            // Anything between the closing quote and the next comma or line end is dropped.
            i = close < end ? close + 1 : end;
            while (i < n && b[i] != ',' && !isLineEnd(b[i])) ++i;
        } else {
            const std::size_t start = i;
            while (i < n && b[i] != ',' && !isLineEnd(b[i])) ++i;
            // Trailing blanks and tabs are removed, so a line of only blanks becomes an Empty
            // record, just as an empty line does.
            r.text = trimRight(std::string(b.substr(start, i - start)));
            r.form = r.text.empty() ? FileRecord::Form::Empty : FileRecord::Form::Plain;
        }
        out.push_back(std::move(r));
        // "a,,b" gives a, an Empty record, then b. "a," at the end of a line gives only a, and the
        // next line starts a new record.
        if (i < n && b[i] == ',') {
            ++i;
            // A comma that ends its line leaves no further record there.
            std::size_t j = i;
            while (j < n && (b[j] == ' ' || b[j] == '\t')) ++j;
            // Only blanks after a final comma: the records end here without an extra Empty one.
            if (j >= n) break;
            if (isLineEnd(b[j])) i = skipLineEnd(b, j);
        } else {
            // Without a comma the record ended at a line end, which is stepped over; a final line
            // end yields no further record because the loop stops at the end of the bytes.
            i = skipLineEnd(b, i);
        }
    }
    return out;
}

// Tries the two record totals a whole file can have. 75 records with a count of 2 in record 25
// mean the titled form, and 74 with a count of 2 in record 24 mean the older form. For whole
// counts the two totals differ modulo 25, so they never coincide.
DesignFileReader::DesignFileReader(std::string_view bytes) : records_(splitRecords(bytes)) {
    const double n = static_cast<double>(records_.size());
    const auto& r = records_;
    if (r.size() >= 25 && n == 25 + 25 * countOf(r[24])) {
        hasTitle_ = true;
    } else if (r.size() >= 24 && n == 24 + 25 * countOf(r[23])) {
        hasTitle_ = false;
    } else if (r.size() >= 3 && r[2].form != FileRecord::Form::Empty) {
        // Record 3 is the design code (quoted) or, in the older form, the
        // order (a number).
        hasTitle_ = r[2].form == FileRecord::Form::Quoted;
    } else {
        // Last resort: a record 2 longer than three bytes is taken for a title, and a file of
        // fewer than two records counts as untitled.
        hasTitle_ = r.size() >= 2 && r[1].text.size() > 3;
    }
}

double DesignFileReader::declaredDipoleCount() const {
    const std::size_t at = hasTitle_ ? 24 : 23;
    // Reads the count record directly and leaves the cursor where it is.
    if (records_.size() <= at) return -1;
    return leadingNumber(records_[at].text);
}

const FileRecord* DesignFileReader::take() {
    // The pointer returned points into records_, which nothing changes after construction.
    if (next_ >= records_.size()) return nullptr;
    return &records_[next_++];
}

bool DesignFileReader::skip() { return take() != nullptr; }

bool DesignFileReader::readVariant(Variant& out) {
    const FileRecord* r = take();
    if (!r) return false;
    switch (r->form) {
    case FileRecord::Form::Empty: out = Variant(); break;
    case FileRecord::Form::Quoted: out = Variant(cp1252ToUtf8(r->text)); break;
    case FileRecord::Form::Plain:
        // The markers #TRUE# and #FALSE# become booleans. writeDesignFile writes booleans as -1
        // and 0 instead, so a file it wrote reads them back as numbers.
        if (r->text == "#TRUE#")
            out = Variant(true);
        else if (r->text == "#FALSE#")
            out = Variant(false);
        else
            out = numberVariant(r->text);
        break;
    }
    return true;
}

bool DesignFileReader::readTitle(Variant& out) {
    const FileRecord* r = take();
    if (!r) return false;
    if (r->form == FileRecord::Form::Quoted) {
        // A short title was padded with blanks to four characters; only the
        // blanks go (a tab in the title stays).
        std::string text = r->text;
        // "AB  " becomes "AB", undoing the writer's padding. "ABCDE " keeps its blank because only
        // four-character titles are trimmed, and a title of four blanks becomes empty.
        if (text.size() == 4)
            while (!text.empty() && text.back() == ' ') text.pop_back();
        out = Variant(cp1252ToUtf8(text));
    } else {
        // An unquoted title record is stepped back over and read as an ordinary loosely typed
        // member.
        --next_;
        readVariant(out);
    }
    return true;
}

bool DesignFileReader::readString(std::string& out) {
    const FileRecord* r = take();
    if (!r) return false;
    out = cp1252ToUtf8(r->text);
    return true;
}

bool DesignFileReader::readDouble(double& out) {
    const FileRecord* r = take();
    if (!r) return false;
    // A quoted record in a numeric field reads as 0.
    out = r->form == FileRecord::Form::Quoted ? 0.0 : leadingNumber(r->text);
    return true;
}

bool DesignFileReader::readTypeCode(int16_t& out) {
    const FileRecord* r = take();
    if (!r) return false;
    out = static_cast<int16_t>(typeCodeOf(*r));
    return true;
}

namespace {

// Reads the head into spec and omega: every member takes the record read
// into it, the title only when the file has one.
void readHead(DesignFileReader& in, FilterSpec& spec, Variant& omega) {
    // This order is the file's record order and must match writeDesignFile. With a title, omega
    // lands on record 16 and dipoleCount on record 25; without one, each moves up by one.
    in.readVariant(spec.designName);
    if (in.hasTitle()) in.readTitle(spec.userTitle);
    in.readVariant(spec.designCode);
    for (Variant* v : {&spec.filterOrder, &spec.stopbandAttenuation, &spec.passbandRipple,
                       &spec.inputImpedance, &spec.outputImpedance, &spec.designImpedance,
                       &spec.designFrequency, &spec.edge1, &spec.edge2, &spec.edge3, &spec.edge4,
                       &spec.designBandwidth, &omega, &spec.crystalLs, &spec.crystalCs,
                       &spec.crystalCp, &spec.crystalQ, &spec.crystalRs, &spec.crystalFs,
                       &spec.crystalFp, &spec.crystalBw, &spec.dipoleCount})
        in.readVariant(*v);
}

// Reads the 25 fields of one dipole.
void readDipole(DesignFileReader& in, DipoleRecord& d) {
    // One type code, 5 values, a coil form, 8 values, a second coil form and 9 values make the 25
    // records of kDipoleRecords.
    in.readTypeCode(d.dipoleTypeCode);
    for (double* v : {&d.dipoleR, &d.dipoleC, &d.dipoleL, &d.dipoleQ, &d.dipoleK})
        in.readDouble(*v);
    in.readString(d.coilForm);
    for (double* v : {&d.coilDiameter, &d.coilAwg, &d.coilTurns, &d.coilLength, &d.dipoleCa,
                      &d.dipoleLa, &d.dipoleQa, &d.dipoleSpare})
        in.readDouble(*v);
    in.readString(d.coilFormA);
    for (double* v : {&d.coilDiameterA, &d.coilAwgA, &d.coilTurnsA, &d.coilLengthA, &d.dipoleLs,
                      &d.dipoleCs, &d.dipoleCp, &d.dipoleRs, &d.dipoleQx})
        in.readDouble(*v);
}

// A record quoted in a message: its text, cut short when long.
std::string shownRecord(const FileRecord& r) {
    // Texts over 20 bytes show their first 20 followed by "...". The cut is made on file bytes
    // before conversion, and Windows-1252 has one byte per character, so no character is split.
    std::string t = cp1252ToUtf8(r.text.size() > 20 ? r.text.substr(0, 20) + "..." : r.text);
    return r.form == FileRecord::Form::Quoted ? "\"" + t + "\"" : t;
}

std::string wholeText(double v) { return plainNumberText(v); }

}  // namespace

DesignFileRead readDesignFile(std::string_view bytes) {
    DesignFileRead result;
    DesignFileReader in(bytes);
    const std::vector<FileRecord>& records = in.records();
    // The older form has 24 header records, so in both forms the count record is records[header -
    // 1].
    const std::size_t header = in.hasTitle() ? kHeaderRecords : kHeaderRecords - 1;
    if (records.empty()) {
        result.fault = "The file is empty.";
        return result;
    }
    if (records.size() < header) {
        result.fault = "The file ends inside its header, before the dipole count.";
        return result;
    }
    const FileRecord& countRecord = records[header - 1];
    bool integral = false;
    // Only a plain record that is not a number is reported here; empty and quoted records go on to
    // the checks on the count's value.
    if (countRecord.form == FileRecord::Form::Plain && !isNumberText(countRecord.text, integral)) {
        result.fault = "Its dipole count " + shownRecord(countRecord) + " is not a number.";
        return result;
    }
    const double count = in.declaredDipoleCount();
    // Written as !(count >= 1) so that a NaN is refused along with 0 and negative counts.
    if (!(count >= 1)) {
        result.fault = "The file holds no filter design: its dipole count is " +
                       (countRecord.form == FileRecord::Form::Empty ? std::string("empty")
                                                                    : shownRecord(countRecord)) +
                       ".";
        return result;
    }
    if (count != std::floor(count)) {
        result.fault = "Its dipole count " + shownRecord(countRecord) + " is not a whole number.";
        return result;
    }
    if (count > kMaxPositions) {
        result.fault = "It names " + wholeText(count) + " dipoles; a filter holds at most " +
                       wholeText(kMaxPositions) + ".";
        return result;
    }
    const auto n = static_cast<std::size_t>(count);
    const std::size_t needed = header + kDipoleRecords * n;
    // A titled file naming 2 dipoles needs 25 + 2 * 25 = 75 records. With 60 it has (60 - 25) / 25
    // = 1 complete dipole and is reported as ending inside dipole 2; with exactly 25 it ends
    // before the first one.
    if (records.size() < needed) {
        const std::size_t complete = (records.size() - header) / kDipoleRecords;
        result.fault = "It names " + wholeText(count) + " dipoles but ends " +
                       (complete == 0 && records.size() == header
                            ? std::string("before the first one.")
                            : "inside dipole " + wholeText(static_cast<double>(complete + 1)) + ".");
        return result;
    }
    // Empty records after the last dipole, such as trailing blank lines, are allowed; anything
    // else is refused.
    for (std::size_t i = needed; i < records.size(); ++i) {
        if (records[i].form != FileRecord::Form::Empty) {
            result.fault = "It holds more records after its last dipole (dipole " +
                           wholeText(count) + ").";
            return result;
        }
    }
    // The type code of every position is checked before any field is read into result.design.
    for (std::size_t p = 1; p <= n; ++p) {
        const FileRecord& code = records[header + kDipoleRecords * (p - 1)];
        if (typeCodeOf(code) == 0) {
            result.fault = "Dipole " + wholeText(static_cast<double>(p)) + " has the type code " +
                           (code.form == FileRecord::Form::Empty ? std::string("(empty)")
                                                                 : shownRecord(code)) +
                           ", which names no network.";
            return result;
        }
    }
    // Every check above uses records() only, so the reader's cursor is still at the first record
    // when readHead starts.
    DesignFileContents& d = result.design;
    d.hasTitle = in.hasTitle();
    readHead(in, d.head, d.omega);
    d.dipoles.resize(n);
    for (DipoleRecord& dipole : d.dipoles) readDipole(in, dipole);
    return result;
}

void loadDesign(CircuitModel& m, int slot, const DesignFileContents& file) {
    FilterSpec& spec = m.spec.at(static_cast<std::size_t>(slot));
    // The slot's title is kept before the whole specification is replaced, so a file of the older
    // form, whose head carries no title, leaves the slot's title in place.
    const Variant keptTitle = spec.userTitle;
    spec = file.head;
    if (!file.hasTitle) spec.userTitle = keptTitle;
    // omega is a member of the model, not of the slot, so loading into either slot overwrites it.
    m.omega = file.omega;
    // Positions are numbered from 1, and only positions 1..N are written here.
    for (std::size_t p = 1; p <= file.dipoles.size(); ++p)
        m.dipole(slot, static_cast<int>(p)) = file.dipoles[p - 1];
}

std::string recordText(std::string_view utf8) {
    // A line break inside a record would end it there and shift every record after it, so breaks
    // become blanks; double quotes become single quotes.
    std::string t = utf8ToCp1252(utf8);
    for (char& c : t) {
        if (c == '"') c = '\'';
        else if (c == '\r' || c == '\n') c = ' ';
    }
    return t;
}

std::string writeDesignFile(const CircuitModel& m, int slot) {
    const FilterSpec& s = m.spec.at(static_cast<std::size_t>(slot));
    // The model's dipole count for the slot decides how many dipole blocks follow and is the count
    // written in record 25.
    const int n = m.count(slot);
    std::string out;
    putVariant(out, s.designName);
    // The title record is written even when empty, so every file written here has the titled form.
    std::string title = recordText(s.userTitle.toString());
    // Padding to four bytes makes a short title longer than three, so a reader that judges the
    // form by the length of record 2 still sees a title; "AB" is written as "AB  ".
    if (title.size() < 4) title.resize(4, ' ');
    putLine(out, "\"" + title + "\"");
    putVariant(out, s.designCode);
    for (const Variant* v : {&s.filterOrder, &s.stopbandAttenuation, &s.passbandRipple,
                             &s.inputImpedance, &s.outputImpedance, &s.designImpedance,
                             &s.designFrequency, &s.edge1, &s.edge2, &s.edge3, &s.edge4,
                             &s.designBandwidth, &m.omega, &s.crystalLs, &s.crystalCs,
                             &s.crystalCp, &s.crystalQ, &s.crystalRs, &s.crystalFs, &s.crystalFp,
                             &s.crystalBw})
        putVariant(out, *v);
    // The count written is the number of dipoles that follow.
    if (s.dipoleCount.isNumeric() && s.dipoleCount.toDouble() == n)
        putVariant(out, s.dipoleCount);
    else
        putNumber(out, n);
    // Each dipole is written in the same 25-record order that readDipole reads.
    for (int p = 1; p <= n; ++p) {
        const DipoleRecord& d = m.dipole(slot, p);
        // The 16-bit type code is written as plain number text, which typeCodeOf reads back.
        putNumber(out, d.dipoleTypeCode);
        for (double v : {d.dipoleR, d.dipoleC, d.dipoleL, d.dipoleQ, d.dipoleK}) putNumber(out, v);
        putString(out, d.coilForm);
        for (double v : {d.coilDiameter, d.coilAwg, d.coilTurns, d.coilLength, d.dipoleCa,
                         d.dipoleLa, d.dipoleQa, d.dipoleSpare})
            putNumber(out, v);
        putString(out, d.coilFormA);
        for (double v : {d.coilDiameterA, d.coilAwgA, d.coilTurnsA, d.coilLengthA, d.dipoleLs,
                         d.dipoleCs, d.dipoleCp, d.dipoleRs, d.dipoleQx})
            putNumber(out, v);
    }
    return out;
}

}  // namespace filter
