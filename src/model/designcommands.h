// The design-file commands: FILE > "Save Filter", "&Open Filter" and
// "Delete Filter", UTILITIES > "Append Filter" and "Insert Filter".  They
// ask through the file-dialog and message-box seams and reach the windows
// through WorkspaceUi.
#pragma once

#include <string>

#include "model/circuitmodel.h"
#include "ui/userseams.h"
#include "ui/workspaceui.h"

namespace filter {

inline constexpr const char* kDesignFileTypes = "Designs(*.sch)|*.sch|All files(*.*)|*.*";

struct DesignFileSeams {
    WorkspaceUi& ui;
    FileDialogSeam& files;
    MessageBoxSeam& messages;
    // The properties of the one file dialog the commands share: what a
    // command does not set stays as the previous file command left it.
    FileRequest dialog{"", "", "", kDesignFileTypes};
};

// The folder of design files under the program folder.
std::string designsFolder(const std::string& programFolder);

// Writes slot 0 to a chosen file (".sch" appended when the name lacks it);
// the old file is replaced only by a complete new one.  designSaved becomes
// true on success; a failed write is reported and changes nothing.
void savefilter_Click(CircuitModel& m, DesignFileSeams& s);

// Reads a chosen design file into the next slot (0, or 1 beside a shown
// design) and draws it.  A file that cannot be read, is larger than any
// design or is not a whole design (designfile.h) is reported with its name
// and fault, and changes nothing.
void openfilter_Click(CircuitModel& m, DesignFileSeams& s);

// Joins the dipoles of a design file after slot 0 (its source dropped, its
// first shunt element in place of the old load) or in front of it (its
// source in place of the old one, its load dropped).  The state before the
// join is saved for Undo.  The file is read whole before anything changes:
// a file Open would refuse, a join that would exceed 32 positions, or a
// file with fewer than two dipoles, is refused and changes nothing.
void append_Click(CircuitModel& m, DesignFileSeams& s);
void insert_Click(CircuitModel& m, DesignFileSeams& s);

// Deletes a chosen design file after asking; a failure is reported.
void delete_Click(CircuitModel& m, DesignFileSeams& s);

}  // namespace filter
