/*
 * Keeps the user's settings in global variables and carries them to and from a text file of
 * "key=value" lines. Loading passes each item through ApplyItem, which splits it, to ApplySetting,
 * which converts, limits and stores the value. Saving builds the whole list of lines from the same
 * globals and rewrites the file. The keys and the grid table must therefore agree in both
 * directions. SettingsFile has to be set before either call.
 */
#include "services/Settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/RunError.h"
#include "platform/NumberedFiles.h"
#include "services/Conversions.h"
#include "services/Paths.h"
#include "services/TextHelpers.h"
#include "services/TextNumber.h"
#include "services/Language.h"

std::string SettingsFile;

std::string CurrentLanguage = "English";
Integer AutoCheckUpdates = False;
FixedArray<Integer, 0, 0> ThreeDLevel;
FixedArray<Integer, 0, 0> WideBackstitches;
FixedArray<Integer, 0, 0> GridSpacing;
Integer PreviewSize = 0;
Integer SlideSpeed = 4;
Integer IconMode = 2;
Integer FitMode = 0;
std::string MakerWebAddress = DefaultMakerWebAddress;
std::string MakerMailAddress = DefaultMakerMailAddress;

namespace {

// GridSize in the file is an index into these spacings.
constexpr Integer kGridSpacings[] = {0, 1, 5, 10, -1, -2, -3};

// Reverse of the table lookup in ApplySetting: spacing 10 gives index 3, -3 gives 6. A spacing
// that is not in the table is saved as 0. The loop bound must match the table's length.
Integer GridIndexOf(Integer spacing) {
    for (Integer i = 0; i < 7; ++i)
        if (kGridSpacings[i] == spacing) return i;
    return 0;
}

// The number a value starts with, limited to 16 bits and rounded, a half to even.
Integer NumberOf(const std::string& value) {
    double v;
    try {
        v = TextNumberValue(value);
    } catch (const RunError&) {
        // A number that cannot be converted becomes the limit on its own side: a "-" before the
        // first digit gives the lowest value, anything else the highest. The caller's own clamp
        // then narrows it.
        v = value.find('-') < value.find_first_of("0123456789") ? -32768.0 : 32767.0;
    }
    if (std::isnan(v)) v = 0;
    // Limited before CInt, so the conversion gets a value within the 16-bit range.
    v = std::clamp(v, -32768.0, 32767.0);
    return CInt(v);
}

Integer Clamped(Integer n, Integer lo, Integer hi) { return n < lo ? lo : (n > hi ? hi : n); }

// Both readings of the value, number and yes/no, are made before the key is known; a key without a
// branch changes nothing. Keys are compared exactly, whereas YES is accepted in any letter case
// and any other text counts as False.
void ApplySetting(const std::string& key, const std::string& value) {
    const Integer n = NumberOf(value);
    const Integer yes = UCase(value) == "YES" ? True : False;
    if (key == "$AutoChk") {
        AutoCheckUpdates = yes;
    } else if (key == "$WebHost" || key == "$MailAdr") {
        std::string address = ReplaceAll("\"", "", value);
        // An empty address keeps the one already in force.
        if (!address.empty()) (key == "$WebHost" ? MakerWebAddress : MakerMailAddress) = address;
    } else if (key == "Language") {
        std::string name = ReplaceAll("\"", "", value);
        // The name serves as the base name of a language file, so one that is not a plain base
        // name falls back to "English".
        CurrentLanguage = IsPlainBaseName(name) ? name : "English";
    } else if (key == "3dPrvSfx") {
        ThreeDLevel[0] = Clamped(n, 0, 3);
    } else if (key == "WideBsFk") {
        WideBackstitches[0] = yes;
    } else if (key == "GridSize") {
        // The clamp keeps the index inside the table: "GridSize=4" gives -1, and 9 becomes 6 and
        // gives -3.
        GridSpacing[0] = kGridSpacings[Clamped(n, 0, 6)];
    } else if (key == "PrevSize") {
        PreviewSize = Clamped(n, 0, 2);
    } else if (key == "SlideSpd") {
        SlideSpeed = Clamped(n, 1, 9);
    } else if (key == "ShowIcon") {
        IconMode = Clamped(n, 0, 2);
    } else if (key == "FitStyle") {
        FitMode = Clamped(n, 0, 1);
    }
}

// The fifteen lines of the file, in their order, and after $AutoChk the maker's
// addresses that differ from their defaults.
std::vector<std::string> SettingsLines() {
    // Turns the value into plain decimal text, which NumberOf reads back.
    auto number = [](Integer v) { return std::to_string(v); };
    std::vector<std::string> lines = {
        "[Korvalenta Vivaz Duru]",
        "$Version=" + FormatVersion(ProgramVersionNumber),
        "$AutoChk=" + FormatYesNo(AutoCheckUpdates),
    };
    // Left out while the default applies, so a later change of the default reaches users who never
    // had another address.
    if (MakerWebAddress != DefaultMakerWebAddress)
        lines.push_back("$WebHost=" + QuoteText(MakerWebAddress, false));
    if (MakerMailAddress != DefaultMakerMailAddress)
        lines.push_back("$MailAdr=" + QuoteText(MakerMailAddress, false));
    lines.insert(lines.end(), {
                                  "",
                                  "'-=- Preview -=-",
                                  "Language=" + QuoteText(CurrentLanguage, false),
                                  "3dPrvSfx=" + number(ThreeDLevel[0]),
                                  "WideBsFk=" + FormatYesNo(WideBackstitches[0]),
                                  "GridSize=" + number(GridIndexOf(GridSpacing[0])),
                                  "PrevSize=" + number(PreviewSize),
                                  "SlideSpd=" + number(SlideSpeed),
                                  "ShowIcon=" + number(IconMode),
                                  "FitStyle=" + number(FitMode),
                                  "",
                                  "'-=- End -=-",
                              });
    return lines;
}

// Applies one item of the file when it is a setting ("key=value", not a comment).
void ApplyItem(const std::string& item) {
    // Splits at the first "=", so further ones stay in the value. The section line and the blank
    // lines have none and are dropped here; $Version gets through but has no branch in
    // ApplySetting.
    size_t eq = item.find('=');
    if (eq == std::string::npos || item[0] == '\'') return;
    ApplySetting(Trim(item.substr(0, eq)), Trim(item.substr(eq + 1)));
}

}  // namespace

void LoadSettings() {
    // Without a file the settings keep their present values, as do those whose key the file lacks.
    if (!FileExists(SettingsFile)) return;
    const Integer fileNo = FreeFile();
    OpenFile(fileNo, SettingsFile, FileMode::Input);
    try {
        while (!AtEndOfFile(fileNo)) ApplyItem(InputItem(fileNo));
    } catch (...) {
        // Frees the file number before the error goes on to the caller. Settings applied from
        // earlier items stay changed.
        CloseFile(fileNo);
        throw;
    }
    CloseFile(fileNo);
}

void SaveSettings() {
    Integer fileNo = 0;
    try {
        // The lines are complete before the file is opened for output, so a failure while building
        // them leaves the old file untouched.
        const std::vector<std::string> lines = SettingsLines();
        fileNo = FreeFile();
        OpenFile(fileNo, SettingsFile, FileMode::Output);
        for (const std::string& line : lines) PrintLine(fileNo, line);
        CloseFile(fileNo);
    } catch (...) {
        // The folder is missing or cannot be written: the settings stay in force
        // for this run, and the command or the quit that saved goes on.
        if (fileNo != 0) {
            // The close may fail as well, for instance when the open did not succeed; its error
            // must not escape from the handler.
            try {
                CloseFile(fileNo);
            } catch (...) {
            }
        }
    }
}
