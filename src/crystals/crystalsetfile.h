// The six user crystal sets: their files (eight numbers, one a line) and
// the captions of their buttons in the per-user settings.
//
// A set is read from the user's own copy when there is one, else from the
// file shipped beside the program; it is always written to the user's copy,
// so the program folder is never written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/crystalvalues.h"
#include "ui/userseams.h"

namespace filter {

constexpr int kUserCrystalSets = 6;  // sets 1..6

// Where the files of the sets are: "<folder>/tables/crystalK.tbl".
struct CrystalSetFolders {
    std::string userFolder;     // the user's data folder, written on saving
    std::string programFolder;  // the program folder, holding the shipped sets
};

std::string crystalSetFileName(int set);  // "crystal1.tbl" .. "crystal6.tbl"
std::string userCrystalSetPath(const CrystalSetFolders& folders, int set);
std::string shippedCrystalSetPath(const CrystalSetFolders& folders, int set);

// The file text of a set: Cp, Ls, Cs, Rs, Fp, Fs, Q and the bandwidth, one
// number a line with "." as the decimal point whatever the locale, each
// line ending in CR LF; every number reads back as the same double.
std::string crystalSetFileText(const CrystalValues& c);

// The eight values of a file's text in file order, or what is wrong with
// it: fewer than eight lines, a line that is not a positive number, or
// eight numbers of which one lies outside the crystal ranges
// (crystalOutsideLimits names it, `nanoUnits` as the "nano units" option;
// outOfRange is set).  Lines after the eighth are not read.
struct CrystalSetText {
    std::optional<CrystalValues> values;
    std::string fault;
    bool outOfRange = false;
};
CrystalSetText parseCrystalSetText(std::string_view bytes, bool nanoUnits = false);

// Set `set` (1..6) as stored.  A file missing in both places, unreadable,
// short or damaged is reported in a "WARNING" box naming the file and the
// fault, and the start-up crystal is returned instead.  A set with a value
// outside the crystal ranges is reported so too, naming the value and its
// range (`nanoUnits` as the "nano units" option); `current` (the crystal
// set as it stands), when given, is then returned, else the start-up
// crystal.
CrystalValues readUserCrystalSet(int set, const CrystalSetFolders& folders, MessageBoxSeam& box,
                                 const std::optional<CrystalValues>& current = std::nullopt,
                                 bool nanoUnits = false);

// Writes set `set` to the user's copy, making its folder when needed.
// False, with the reason, when it cannot be written; the old file then
// stays as it was.
bool writeUserCrystalSet(int set, const CrystalValues& c, const CrystalSetFolders& folders,
                         std::string& error);

// --- button captions ---

// What a set's button reads while no caption was saved for it.
inline constexpr const char* kDefaultUserSetCaption = "5.72 MHz";

// The series resonance in MHz with three decimals and no zero before the
// point, then " MHz": 5724000 gives "5.724 MHz", 455000 ".455 MHz".
std::string crystalCaption(double fs);

// The caption of set `set` kept under "filter"/"crystal"/"userK".
std::string userSetCaption(const SettingsSeam& settings, int set);
void saveUserSetCaption(SettingsSeam& settings, int set, const std::string& caption);

}  // namespace filter
