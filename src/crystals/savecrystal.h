// The user crystal-set window "Save User Crystal Parameters" (UTILITIES >
// "enter user crystal parameters"): each of its six buttons reads one user
// set into the crystal set, lets the user edit or replace it in the
// crystal parameter dialog, stores it and captions the set's buttons with
// its series resonance.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "crystals/crystaldialog.h"
#include "crystals/crystalsetfile.h"

namespace filter {

// The help line shown when the window is made.
std::array<std::string, 4> savecrystalHelp();

struct UserCrystalSetsContext {
    CircuitModel& model;
    CrystalDialogSeam& dialog;
    SettingsSeam& settings;
    MessageBoxSeam& box;
    CrystalSetFolders folders;
};

// Button `set` (1..6) of the window.  The dialog has no cancel of its own:
// an aborted measured entry or a closed dialog stores the set as it was
// read.  The file is written first; only then does the set get its new
// caption (in the settings and on the dialog's button).  Returns that
// caption, or nothing when the file could not be written (reported in a
// "WARNING" box; the caption and the setting stay as they were).
std::optional<std::string> savecrystalButton(int set, UserCrystalSetsContext& ctx);

}  // namespace filter
