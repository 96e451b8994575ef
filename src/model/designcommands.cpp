/*
 * Carries out the File menu's Save, Open, Append, Insert and Delete commands, reaching dialogs,
 * files, message boxes and the display only through the DesignFileSeams passed in. Save always
 * writes slot 0. Open loads into the next free slot, 0 or 1. Open and the two joins read the
 * chosen file through readDesign, which reports any fault itself and returns nothing. The joins
 * then check the fit with joinFits, push an undo state and splice the file's dipoles into slot 0's
 * ladder. The dialog state in s.dialog lasts from one command to the next.
 */
#include "model/designcommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>

#include "model/designfile.h"
#include "model/designtag.h"
#include "model/fileio.h"
#include "model/undo.h"
#include "model/valuetext.h"

namespace filter {

namespace fs = std::filesystem;

namespace {

// The name part of a chosen path: a name that begins with "*" is the
// pattern the dialog proposed, not a file.
bool isPattern(const std::string& path) {
    // A path that ends in a separator has an empty filename, which also counts as a pattern, so
    // nothing is opened or saved.
    const std::string name = fs::path(path).filename().string();
    return name.empty() || name.front() == '*';
}

bool hasSchExtension(const std::string& path) {
    // The last four characters are compared case-insensitively, so "X.SCH" passes; a path shorter
    // than four characters cannot carry the extension.
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".sch";
}

void fileError(DesignFileSeams& s, const std::string& title, const std::string& text) {
    s.messages.show(title, text, Buttons::Ok, BoxIcon::Warning);
}

// Reads a chosen design file for Open, Append or Insert.  A file that
// cannot be read, is larger than any design, or is not a whole design is
// reported with its name and fault, and gives nothing.
std::optional<DesignFileContents> readDesign(DesignFileSeams& s, const std::string& title,
                                             const std::string& path) {
    std::string bytes, error;
    std::uintmax_t size = 0;
    switch (readFileUpTo(path, kMaxDesignFileBytes, bytes, error, &size)) {
    case FileRead::Failed:
        fileError(s, title, "Cannot read the filter file\n" + path + "\n" + error);
        return std::nullopt;
    case FileRead::TooLarge:
        // The reported size is rounded up to whole kilobytes: 5000 bytes gives ceil(4.88), shown
        // as 5 KB.
        fileError(s, title,
                  "The filter file\n" + path + "\ncannot be used:\nIt is " +
                      numberText(std::ceil(static_cast<double>(size) / 1024)) +
                      " KB long; a filter design file is never longer than " +
                      numberText(kMaxDesignFileBytes / 1024) + " KB.");
        return std::nullopt;
    case FileRead::Ok: break;
    }
    DesignFileRead read = readDesignFile(bytes);
    // A file that reads but does not parse as a whole design is reported with the parser's fault
    // text.
    if (!read.ok()) {
        fileError(s, title, "The filter file\n" + path + "\ncannot be used:\n" + read.fault);
        return std::nullopt;
    }
    return std::move(read.design);
}

// Chooses the file for Append and Insert: the folder and the file types
// are those the last file command left.
std::optional<std::string> chooseJoinFile(CircuitModel& m, DesignFileSeams& s) {
    s.dialog.title = "Open Filter";
    s.dialog.fileName = "*.sch";
    if (s.dialog.folder.empty()) s.dialog.folder = designsFolder(m.programFolder);
    return s.files.openFile(s.dialog);
}

// The name, title (kept from an earlier file when this one has none), code
// and dipole count of a file that Append or Insert joins.
void takeJoinHead(CircuitModel& m, const DesignFileContents& file) {
    m.fileDesignName = file.head.designName.toString();
    if (file.hasTitle) m.fileUserTitle = file.head.userTitle.toString();
    m.fileDesignCode = file.head.designCode.toString();
    m.fileDipoleCount = static_cast<int>(file.dipoles.size());
}

// Checks that a join of a file of `fileCount` dipoles to slot 0 fits.
bool joinFits(CircuitModel& m, DesignFileSeams& s, const std::string& title, int fileCount) {
    // n is slot 0's dipole count, clamped to 0..32.
    const int n = m.count(0);
    // Each ladder needs at least a source and a load; with fewer than two positions there is
    // nothing to carry over.
    if (fileCount < 2) {
        fileError(s, title, "The file holds fewer than two dipoles; there is nothing to join.");
        return false;
    }
    if (n < 2) {
        fileError(s, title, "There is no filter to join the file to.");
        return false;
    }
    // Each join drops two positions: Append drops the file's source and the old load, Insert drops
    // the old source and the file's load. So a 10-position design joined with an 8-dipole file
    // gives 16 positions, which must not exceed 32.
    if (n + fileCount - 2 > kMaxPositions) {
        fileError(s, title,
                  "The joined filter would have " + numberText(n + fileCount - 2) +
                      " positions; a filter holds at most " + numberText(kMaxPositions) + ".");
        return false;
    }
    return true;
}

Variant joined(const std::string& first, const std::string& second) {
    return Variant(first + "+" + second);
}

}  // namespace

// A folder that already ends in "/designs" is returned as it is, so passing the result back in
// does not add the tail twice.
std::string designsFolder(const std::string& programFolder) {
    const std::string tail = "/designs";
    if (programFolder.size() >= tail.size() &&
        programFolder.compare(programFolder.size() - tail.size(), tail.size(), tail) == 0)
        return programFolder;
    return programFolder + tail;
}

void savefilter_Click(CircuitModel& m, DesignFileSeams& s) {
    s.ui.setHelpLine({"Using the standard Windows file Save dialog box above,",
                      "select a name and directory for the filter file to be Saved.",
                      "The schematic must have a .sch extension.",
                      "Only a filter Designed or Entered can be saved."});
    // The proposed name is slot 0's design code plus ".sch", or the bare pattern when the design
    // has no code.
    const std::string code = m.spec[0].designCode.toString();
    s.dialog.title = "Save Filter";
    s.dialog.filter = kDesignFileTypes;
    s.dialog.folder = designsFolder(m.programFolder);
    s.dialog.fileName = code.empty() ? std::string("*.sch") : code + ".sch";
    const std::optional<std::string> chosen = s.files.saveFile(s.dialog);
    // Cancelling, or accepting the proposed pattern unchanged, saves nothing.
    if (!chosen || isPattern(*chosen)) return;
    // The extension is added only when it is missing: "lpf" becomes "lpf.sch", and "lpf.SCH" stays
    // as it is.
    m.savePath = hasSchExtension(*chosen) ? *chosen : *chosen + ".sch";
    std::string error;
    // designSaved is set only after the write succeeds, so a failed save leaves the design marked
    // unsaved.
    if (!writeFileReplacing(m.savePath, writeDesignFile(m, 0), error)) {
        fileError(s, "Save Filter",
                  "The filter could not be saved to\n" + m.savePath + "\n" + error);
        return;
    }
    m.designSaved = true;
}

void openfilter_Click(CircuitModel& m, DesignFileSeams& s) {
    s.ui.setHelpLine({"Using the standard Windows file open dialog box above, select a filter "
                      "file to be loaded.",
                      "Only Two filters can be open at a time.", "",
                      "When finished, select File New, do not close the window individually."});
    s.dialog.title = "Open Filter";
    s.dialog.folder = designsFolder(m.programFolder);
    s.dialog.fileName = "*.sch";
    const std::optional<std::string> chosen = s.files.openFile(s.dialog);
    if (!chosen || isPattern(*chosen)) return;
    // Two designs at most are shown; the menu offers Open only below that.
    if (m.lastFilterIndex >= 1) return;
    const std::optional<DesignFileContents> file = readDesign(s, "Open Filter", *chosen);
    if (!file) return;
    m.openPath = *chosen;

    // lastFilterIndex steps from -1 to 0 or from 0 to 1, and the new slot becomes current: the
    // first file lands in slot 0 and the second in slot 1.
    m.lastFilterIndex += 1;
    m.currentFilter = m.lastFilterIndex;
    const int slot = m.currentFilter;
    // Printing the schematic stays enabled only while slot 0 is current.
    s.ui.setMenuEnabled(CommandId::PrintSchematic, slot == 0);

    // The file takes the place of the design the undo states belong to.
    if (slot == 0) forgetUndo(m, s.ui);
    loadDesign(m, slot, *file);
    const FilterSpec& spec = m.spec[static_cast<std::size_t>(slot)];
    s.ui.setSchematicCaption(slot, spec.designName.toString());

    // filterResponse changes only when the loaded design's tag names a response kind; otherwise it
    // keeps its earlier value.
    if (const auto kind = designTagOf(spec).responseKind())
        m.filterResponse = Variant::int16(*kind);
    s.ui.updatemenus();
    s.ui.setMenuEnabled(CommandId::SaveFilter, true);
    // Once a second design is loaded, Open is disabled, matching the early return above.
    if (m.lastFilterIndex > 0) s.ui.setMenuEnabled(CommandId::OpenFilter, false);
    s.ui.setMenuEnabled(CommandId::PrintMenu, true);
    s.ui.drawSchematic(slot);
}

void append_Click(CircuitModel& m, DesignFileSeams& s) {
    s.ui.setHelpLine({"Using the standard Windows file open dialog box above,",
                      "select a filter file to be appended.",
                      "This is primarily to design high-pass, low-pass type of broadband "
                      "band-pass filters.",
                      "It will append any filter even if the result doesn't make sense."});
    const std::optional<std::string> chosen = chooseJoinFile(m, s);
    if (!chosen) return;
    m.openPath = *chosen;
    if (isPattern(*chosen)) return;
    const std::optional<DesignFileContents> file = readDesign(s, "Append Filter", *chosen);
    if (!file) return;
    const int fileCount = static_cast<int>(file->dipoles.size());
    if (!joinFits(m, s, "Append Filter", fileCount)) return;

    // The undo state is pushed only after the file has been read and the fit checked, so a refused
    // join leaves the undo list as it was.
    pushUndoBeforeJoin(m, s.ui);
    const int n = m.count(0);
    // appendSeam keeps the old count n, the position where the file's first shunt element now
    // sits.
    m.appendSeam = n;
    takeJoinHead(m, *file);
    // The file's source resistor gives way to the design; its first shunt
    // element takes the place of the old load.
    for (int i = 2; i <= fileCount; ++i)
        m.dipole(0, n + i - 2) = file->dipoles[static_cast<std::size_t>(i - 1)];
    s.ui.clearSchematic(0);
    FilterSpec& s0 = m.spec[0];
    s0.dipoleCount = Variant::int16(n + fileCount - 2);
    // The name and title become the design's own followed by "+" and the file's.
    s0.designName = joined(s0.designName.toString(), m.fileDesignName);
    s0.userTitle = joined(s0.userTitle.toString(), m.fileUserTitle);
    m.designSaved = false;
    s.ui.drawSchematic(0);
}

void insert_Click(CircuitModel& m, DesignFileSeams& s) {
    s.ui.setHelpLine({"Using the standard Windows file open dialog box above,",
                      "select a filter file to be inserted.",
                      "This is primarily to design high-pass / low-pass type of broadband "
                      "band-pass filters.",
                      "It will insert any filter even if the result doesn't make sense."});
    const std::optional<std::string> chosen = chooseJoinFile(m, s);
    if (!chosen) return;
    // The schematic is cleared before the file is read; a failed read or a join that does not fit
    // redraws it below.
    s.ui.clearSchematic(0);
    m.openPath = *chosen;
    if (isPattern(*chosen)) return;
    const std::optional<DesignFileContents> file = readDesign(s, "Insert Filter", *chosen);
    const int fileCount = file ? static_cast<int>(file->dipoles.size()) : 0;
    if (!file || !joinFits(m, s, "Insert Filter", fileCount)) {
        s.ui.drawSchematic(0);
        return;
    }

    pushUndoBeforeJoin(m, s.ui);
    const int n = m.count(0);
    takeJoinHead(m, *file);
    const int shift = fileCount - 2;
    // Old positions 2..n move up by fileCount - 2, walking down from the top so that no dipole is
    // overwritten before it moves. With n = 6 and fileCount = 4, positions 6..2 go to 8..4.
    for (int i = n; i >= 2; --i) m.dipole(0, i + shift) = m.dipole(0, i);
    FilterSpec& s0 = m.spec[0];
    s0.dipoleCount = Variant::int16(n + shift);
    // The file's load is not taken: the old design's position 2 follows.
    for (int i = 1; i <= fileCount - 1; ++i)
        m.dipole(0, i) = file->dipoles[static_cast<std::size_t>(i - 1)];
    // Here the file's name and title come first, since its dipoles now lead the ladder.
    s0.designName = joined(m.fileDesignName, s0.designName.toString());
    s0.userTitle = joined(m.fileUserTitle, s0.userTitle.toString());
    m.designSaved = false;
    s.ui.drawSchematic(0);
}

void delete_Click(CircuitModel& m, DesignFileSeams& s) {
    s.ui.setHelpLine({"Using the standard Windows file dialog box above,",
                      "select a filter file to be Deleted.", "", ""});
    s.dialog.title = "Delete Filter";
    s.dialog.fileName = "*.sch";
    // Delete sets only the title and name pattern, so the folder and file types left by an earlier
    // command stay as they were.
    if (s.dialog.folder.empty()) s.dialog.folder = designsFolder(m.programFolder);
    const std::optional<std::string> chosen = s.files.openFile(s.dialog);
    if (!chosen) return;
    // Only an explicit OK goes on to delete; any other answer returns.
    if (s.messages.show("Should I Really", "Do you really want to delete\n" + *chosen,
                        Buttons::OkCancel, BoxIcon::None) != Answer::Ok)
        return;
    std::error_code ec;
    // fs::remove returns false with no error code when the file is already gone, so that case is
    // reported too, without an error text.
    if (!fs::remove(*chosen, ec) || ec)
        fileError(s, "Delete Filter",
                  "The file\n" + *chosen + "\ncould not be deleted." +
                      (ec ? "\n" + ec.message() : std::string()));
}

}  // namespace filter
