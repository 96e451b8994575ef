/*
 * Maps each user crystal set 1..6 to a file in the tables folder of the user's folder and of the
 * program folder, turns a crystal into eight-line file text and back, and keeps the button
 * captions in the settings. Reading takes the user's file when it exists, else the shipped one. On
 * a fault it falls back, with a warning, to the start-up crystal or the current set. Writing
 * touches only the user's file. Every set number passes checkSet, which throws out_of_range
 * outside 1..6.
 */
#include "crystals/crystalsetfile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "model/fileio.h"
#include "model/valuetext.h"

namespace filter {

namespace {

void checkSet(int set) {
    if (set < 1 || set > kUserCrystalSets) throw std::out_of_range("user crystal set");
}

std::string tablesPath(const std::string& folder, int set) {
    checkSet(set);
    return (std::filesystem::path(folder) / "tables" / crystalSetFileName(set)).string();
}

std::string_view trimmed(std::string_view s) {
    // CR is dropped so that the CR LF lines crystalSetFileText writes read back; other whitespace
    // stays in the line and makes it fail.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A whole line holding one finite number above 0.
std::optional<double> positiveNumber(std::string_view line) {
    double v = 0;
    // from_chars reads the "." form whatever the locale and takes no leading '+'. The end check
    // refuses a line with trailing text such as a unit after the number.
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), v);
    if (ec != std::errc() || end != line.data() + line.size()) return std::nullopt;
    // from_chars also reads "inf" and "nan", which isfinite removes.
    if (!std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

void warn(MessageBoxSeam& box, const std::string& fault) {
    // Each fault that falls back to the start-up crystal goes through here, so each such message
    // ends by naming its caption.
    box.show("WARNING",
             fault + "\nThe start-up crystal (" + crystalCaption(kStartupCrystal.fs) +
                 ") is used instead.",
             Buttons::Ok, BoxIcon::Warning);
}

}  // namespace

std::string crystalSetFileName(int set) {
    checkSet(set);
    return "crystal" + std::to_string(set) + ".tbl";
}

std::string userCrystalSetPath(const CrystalSetFolders& folders, int set) {
    return tablesPath(folders.userFolder, set);
}

std::string shippedCrystalSetPath(const CrystalSetFolders& folders, int set) {
    return tablesPath(folders.programFolder, set);
}

std::string crystalSetFileText(const CrystalValues& c) {
    std::string text;
    for (double v : {c.cp, c.ls, c.cs, c.rs, c.fp, c.fs, c.q, c.bw}) text += numberText(v) + "\r\n";
    return text;
}

CrystalSetText parseCrystalSetText(std::string_view bytes, bool nanoUnits) {
    static const char* const names[] = {"Cp", "Ls", "Cs", "Rs", "Fp", "Fs", "Q", "bandwidth"};
    double v[8] = {};
    int line = 0;
    std::size_t at = 0;
    CrystalSetText out;
    // The loop stops after eight numbers, so later lines are never examined. at moves past each
    // '\n', and a last line without one ends at the end of the text.
    while (line < 8 && at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view text = trimmed(bytes.substr(at, end - at));
        at = end + 1;
        const std::optional<double> x = positiveNumber(text);
        // An empty line fails here too. The fault quotes at most 40 characters of the trimmed
        // line.
        if (!x) {
            out.fault = "Line " + std::to_string(line + 1) + " (" + names[line] +
                        ") does not hold a positive number: \"" + std::string(text.substr(0, 40)) +
                        "\".";
            return out;
        }
        v[line++] = *x;
    }
    // Reached when the text ends early: two number lines give "It holds 2 of the 8", and an empty
    // text gives 0.
    if (line < 8) {
        out.fault = "It holds " + std::to_string(line) + " of the 8 values of a crystal.";
        return out;
    }
    // Brace initialization fills members in declaration order, so this needs CrystalValues to
    // declare its members in the order crystalSetFileText writes them.
    const CrystalValues c{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
    if (const auto outside = crystalOutsideLimits(c, nanoUnits)) {
        out.fault = "It holds values outside the ranges the program works with:\n" + *outside;
        out.outOfRange = true;
        return out;
    }
    out.values = c;
    return out;
}

CrystalValues readUserCrystalSet(int set, const CrystalSetFolders& folders, MessageBoxSeam& box,
                                 const std::optional<CrystalValues>& current, bool nanoUnits) {
    const std::string user = userCrystalSetPath(folders, set);
    const std::string shipped = shippedCrystalSetPath(folders, set);
    std::error_code ec;
    // The user's copy wins, also when it is damaged: a shipped set in its
    // place would hide the loss of the user's own.
    const std::string path = std::filesystem::exists(user, ec) ? user : shipped;
    // The user's copy was not found, so the message names both places.
    if (path == shipped && !std::filesystem::exists(shipped, ec)) {
        warn(box, "The crystal set file " + crystalSetFileName(set) + " was found neither in\n" +
                      user + "\nnor in\n" + shipped + ".");
        return kStartupCrystal;
    }
    std::string bytes, error;
    if (!readWholeFile(path, bytes, error)) {
        warn(box, "The crystal set file\n" + path + "\ncannot be read: " + error + ".");
        return kStartupCrystal;
    }
    const CrystalSetText text = parseCrystalSetText(bytes, nanoUnits);
    // This check comes before the values check. An out-of-range file has no values, so without
    // `current` it falls through to the damaged-file warning and the start-up crystal.
    if (text.outOfRange && current) {
        box.show("WARNING",
                 "The crystal set file\n" + path + "\nwas not taken. " + text.fault +
                     "\nThe crystal set stays as it was.",
                 Buttons::Ok, BoxIcon::Warning);
        return *current;
    }
    if (!text.values) {
        warn(box, "The crystal set file\n" + path + "\nis damaged. " + text.fault);
        return kStartupCrystal;
    }
    return *text.values;
}

bool writeUserCrystalSet(int set, const CrystalValues& c, const CrystalSetFolders& folders,
                         std::string& error) {
    const std::filesystem::path path(userCrystalSetPath(folders, set));
    std::error_code ec;
    // This succeeds without an error when the folder already exists.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return writeFileReplacing(path.string(), crystalSetFileText(c), error);
}

std::string crystalCaption(double fs) {
    // Whole kilohertz, so that the rounding works on Fs in Hz and not on a
    // quotient that is not exact in binary (3579500 Hz gives 3.580).
    const double khz = std::round(fs / 1000);
    const double mhz = std::floor(khz / 1000);
    // khz is whole and mhz is its floored thousands, so for Fs of 0 or more this lies in 0..999
    // and %03d prints three digits.
    const int thousandths = static_cast<int>(khz - mhz * 1000);
    char buf[64];
    if (mhz > 0)
        std::snprintf(buf, sizeof buf, "%.0f.%03d MHz", mhz, thousandths);
    else
        std::snprintf(buf, sizeof buf, ".%03d MHz", thousandths);
    return buf;
}

std::string userSetCaption(const SettingsSeam& settings, int set) {
    checkSet(set);
    // The keys run from "user1" to "user6".
    return settings.get("filter", "crystal", "user" + std::to_string(set), kDefaultUserSetCaption);
}

void saveUserSetCaption(SettingsSeam& settings, int set, const std::string& caption) {
    checkSet(set);
    settings.save("filter", "crystal", "user" + std::to_string(set), caption);
}

}  // namespace filter
