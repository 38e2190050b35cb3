#include "services/Settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/NumberedFiles.h"
#include "services/Conversions.h"
#include "services/Misc0.h"
#include "services/TextNumber.h"
#include "services/c_Lang.h"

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

namespace {

// GridSize in the file is an index into these spacings.
constexpr Integer kGridSpacings[] = {0, 1, 5, 10, -1, -2, -3};

Integer GridIndexOf(Integer spacing) {
    for (Integer i = 0; i < 7; ++i)
        if (kGridSpacings[i] == spacing) return i;
    return 0;
}

// The items of the file, as a comma-separated text reader sees them: an item ends
// at a comma or a line end; blanks before it are skipped; an item opened by a double
// quote runs to the next double quote, without the quotes.
std::vector<std::string> SplitItems(const std::string& content) {
    std::vector<std::string> items;
    size_t i = 0;
    const size_t n = content.size();
    auto atLineEnd = [&](size_t j) { return content[j] == '\n' || content[j] == '\r'; };
    auto skipLineEnd = [&] {
        if (i < n && content[i] == '\r') ++i;
        if (i < n && content[i] == '\n') ++i;
    };
    while (i < n) {
        while (i < n && (content[i] == ' ' || content[i] == '\t')) ++i;
        std::string item;
        if (i < n && content[i] == '"') {
            size_t close = content.find('"', i + 1);
            if (close == std::string::npos) close = n;
            item = content.substr(i + 1, close - i - 1);
            i = close < n ? close + 1 : n;
            while (i < n && content[i] != ',' && !atLineEnd(i)) ++i;  // rest up to the delimiter
        } else {
            size_t start = i;
            while (i < n && content[i] != ',' && !atLineEnd(i)) ++i;
            item = content.substr(start, i - start);
        }
        items.push_back(item);
        if (i < n && content[i] == ',') {
            ++i;
        } else {
            skipLineEnd();
        }
    }
    return items;
}

// The number a value starts with, limited to 16 bits and rounded, a half to even.
Integer NumberOf(const std::string& value) {
    double v;
    try {
        v = TextNumberValue(value);
    } catch (const RunError&) {
        v = value.find('-') < value.find_first_of("0123456789") ? -32768.0 : 32767.0;
    }
    if (std::isnan(v)) v = 0;
    v = std::clamp(v, -32768.0, 32767.0);
    return CInt(v);
}

Integer Clamped(Integer n, Integer lo, Integer hi) { return n < lo ? lo : (n > hi ? hi : n); }

void ApplySetting(const std::string& key, const std::string& value) {
    const Integer n = NumberOf(value);
    const Integer yes = UCase(value) == "YES" ? True : False;
    if (key == "$AutoChk") {
        AutoCheckUpdates = yes;
    } else if (key == "Language") {
        std::string name = ReplaceAll("\"", "", value);
        CurrentLanguage = IsPlainBaseName(name) ? name : "English";
    } else if (key == "3dPrvSfx") {
        ThreeDLevel[0] = Clamped(n, 0, 3);
    } else if (key == "WideBsFk") {
        WideBackstitches[0] = yes;
    } else if (key == "GridSize") {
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

std::string ReadWholeFile(const std::string& path) {
    Integer fileNo = FreeFileNumber();
    OpenFileForBinaryRead(fileNo, path);
    std::string content;
    try {
        Long length = FileLengthOf(fileNo);
        content = ReadFileString(...);
    } catch (...) {
        CloseFileNumber(fileNo);
        throw;
    }
    CloseFileNumber(fileNo);
    return content;
}

std::string SettingsText() {
    const std::string crlf = "\r\n";
    auto number = [](Integer v) { return std::to_string(v); };
    std::string t;
    t += "[Korvalenta Vivaz Duru]" + crlf;
    t += "$Version=" + FormatVersion(ProgramVersionNumber) + crlf;
    t += "$AutoChk=" + FormatYesNo(AutoCheckUpdates) + crlf;
    t += crlf;
    t += "'-=- Preview -=-" + crlf;
    t += "Language=" + QuoteText(CurrentLanguage, False) + crlf;
    t += "3dPrvSfx=" + number(ThreeDLevel[0]) + crlf;
    t += "WideBsFk=" + FormatYesNo(WideBackstitches[0]) + crlf;
    t += "GridSize=" + number(GridIndexOf(GridSpacing[0])) + crlf;
    t += "PrevSize=" + number(PreviewSize) + crlf;
    t += "SlideSpd=" + number(SlideSpeed) + crlf;
    t += "ShowIcon=" + number(IconMode) + crlf;
    t += "FitStyle=" + number(FitMode) + crlf;
    t += crlf;
    t += "'-=- End -=-" + crlf;
    return t;
}

}  // namespace

void LoadSettings() {
    if (!FileExists(SettingsFile)) return;
    for (const std::string& item : SplitItems(ReadWholeFile(SettingsFile))) {
        size_t eq = item.find('=');
        if (eq == std::string::npos || item[0] == '\'') continue;
        ApplySetting(Trim(item.substr(0, eq)), Trim(item.substr(eq + 1)));
    }
}

void SaveSettings() {
    try {
        const std::string text = SettingsText();
        Integer fileNo = FreeFileNumber();
        OpenFileForOutput(fileNo, SettingsFile);
        try {
            WriteFileBytes(fileNo, text);
        } catch (...) {
            CloseFileNumber(fileNo);
            throw;
        }
        CloseFileNumber(fileNo);
    } catch (...) {
        // The folder is missing or read-only: the settings stay in force for this run.
    }
}
