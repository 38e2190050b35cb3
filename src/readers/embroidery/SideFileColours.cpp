// Thread colours of a design from the colour file that the machine's software writes
// next to it, or the 32 default colours.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "platform/NumberedFiles.h"
#include "readers/embroidery/SideFileColours.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/Paths.h"
#include "services/TextHelpers.h"
#include "services/TextNumber.h"
#include "services/LangIds.h"
#include "services/Language.h"

namespace {

// Fills the colours and texts of palette entries from a companion file that shares the design's
// base name, or from built-in defaults. ReadColourSideFile drives it: it tries the file kinds in a
// fixed order, lets FindSideFile locate each, and hands the first one found to its parser. The
// parsers write straight into the palette and leave ColourCount alone. They share one file number,
// so each must close it before another file can be opened. A RunError on the way ends in the
// default colours.
constexpr Integer SideFileNo = 2;

// The 32 default colours, red in the low byte.
constexpr Long DefaultColours[32] = {8388608, 32768,    192,      32896,   8388863, 16512,    4210752,  8421631,
                                     8421440, 16711808, 16776960, 65280,   255,     65535,    12615935, 12632256,
                                     8388736, 16744512, 9494390,  6845932, 6871276, 12582912, 49152,    6328448,
                                     8425568, 9470048,  8413328,  6324368, 9461888, 4210752,  8421504,  14737632};

// ".00o": a record count at offset 79 and 43-byte records from offset 130. Returns false
// when the count is negative (the file is refused).
bool ReadThreadNameFile(PatternModel& m, const std::string& path) {
    OpenBinaryRead(SideFileNo, path);
    // Seek counts from 1, so 80 is offset 79; likewise 131 below is offset 130.
    Seek(SideFileNo, 80);
    const Integer count = ReadInteger(SideFileNo);
    if (count < 0) {
        // The caller goes on to the other file kinds under the same file number, so it must be
        // free again.
        CloseFile(SideFileNo);
        return false;
    }
    Seek(SideFileNo, 131);
    Long read = 0;
    // The count is tested after a record, so a count of 0 still reads one. Each pass takes 31 + 4
    // + 8 = 43 bytes.
    do {
        ++read;
        const std::string text = Trim(ReadBytes(SideFileNo, 31));
        const Long rgb = ReadLong(SideFileNo);
        SkipFileBytes(8, SideFileNo, False);
        ColourEntry& e = m.Palette[read];
        e.Rgb[1] = rgb;
        // The first blank parts number from name: "1234 Dark Red" gives space = 5, number "1234"
        // and description "Dark Red".
        const int64_t space = InStr(text, " ");
        if (space > 0) {
            e.Number[1] = Left(text, space - 1);
            e.Description[1] = Mid(text, space + 1);
        } else {
            e.Number[1] = text;
        }
    } while (!AtEndOfFile(SideFileNo) && read < count);
    CloseFile(SideFileNo);
    return true;
}

// ".edr", ".rgb": one 4-byte colour per entry, up to entry 255.
void ReadRawColourList(PatternModel& m, const std::string& path) {
    OpenBinaryRead(SideFileNo, path);
    const std::string description = GetLangText(TextColourFromDesign);
    // A shorter file leaves the later entries as they were.
    for (int i = 1; i <= 255 && !AtEndOfFile(SideFileNo); ++i) {
        ColourEntry& e = m.Palette[i];
        e.Rgb[1] = ReadLong(SideFileNo);
        e.Description[1] = description;
    }
    CloseFile(SideFileNo);
}

// One ".col" colour line "name,red,green,blue" into entry i; other lines leave it alone.
void ReadColourLine(PatternModel& m, const std::string& line, Integer i) {
    // The caller's index moves on all the same, so a skipped line still uses up its entry.
    if (std::count(line.begin(), line.end(), ',') < 3) return;
    const size_t c1 = line.find(',');
    const size_t c2 = line.find(',', c1 + 1);
    const size_t c3 = line.find(',', c2 + 1);
    const double red = TextNumberValue(line.substr(c1 + 1, c2 - c1 - 1));
    const double green = TextNumberValue(line.substr(c2 + 1, c3 - c2 - 1));
    const double blue = TextNumberValue(line.substr(c3 + 1));
    ColourEntry& e = m.Palette[i];
    // Red ends in the low byte, then green, then blue: "x,255,128,0" gives 255, then 256 * 128 +
    // 255 = 33023, which blue 0 leaves unchanged.
    Long rgb = CLng(red);
    rgb = CLng(256.0 * green + rgb);
    rgb = CLng(65536.0 * blue + rgb);
    e.Rgb[1] = rgb;
    e.Description[1] = GetLangText(TextColourFromDesign);
}

// ".col": a line with the number of colour lines, then the colour lines.
void ReadColourTextFile(PatternModel& m, const std::string& path) {
    OpenBinaryRead(SideFileNo, path);
    const std::string first = Trim(ReadTextLineBinary(SideFileNo));
    // Without a leading number no entry is touched, and the caller does not apply the defaults
    // either.
    if (first.empty() || !IsDecimalText(first)) {
        CloseFile(SideFileNo);
        return;
    }
    const Integer lines = CInt(TextNumberValue(first));
    for (int i = 1; i <= lines && !AtEndOfFile(SideFileNo); ++i)
        ReadColourLine(m, ReadTextLineBinary(SideFileNo), i);
    CloseFile(SideFileNo);
}

// The file's name compared without regard to case (8-bit lower case).
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && LCase(a) == LCase(b);
}

}  // namespace

void ApplyDefaultColours(PatternModel& m) {
    const std::string description = GetLangText(TextDefaultColour);
    for (int i = 1; i <= 32; ++i) {
        for (int k = 0; k < 3; ++k) {
            // The 32 colours are laid down three times, over entries 1 to 96: the first one goes
            // to 1, 33 and 65.
            ColourEntry& e = m.Palette[i + 32 * k];
            e.Rgb[1] = DefaultColours[i - 1];
            e.Description[1] = description;
        }
    }
}

// Returns the path of the side file, or an empty text when there is none. The exact spelling wins;
// only without it is the folder searched regardless of case.
std::string FindSideFile(const std::string& base, const std::string& ext) {
    const std::string exact = base + ext;
    if (FileExists(exact)) return exact;
    const size_t slash = base.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : base.substr(0, slash);
    const std::string wanted = (slash == std::string::npos ? base : base.substr(slash + 1)) + ext;
    std::vector<std::string> matches;
    // With the error code, a folder that cannot be listed ends the loop instead of throwing.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (SameNameIgnoringCase(name, wanted)) matches.push_back(name);
    }
    if (matches.empty()) return {};
    // Directory order is unspecified; sorting makes the choice among names differing only in case
    // repeatable.
    std::sort(matches.begin(), matches.end());
    const std::string path = (slash == std::string::npos ? "" : folder + "/") + matches.front();
    return FileExists(path) ? path : std::string{};
}

void ReadColourSideFile(PatternModel& m, const std::string& designPath) {
    const std::string base = GetPathPart(PathNoExtension, designPath);
    const bool tenO = UCase(GetPathPart(PathExtension, designPath)) == "10O";
    try {
        if (tenO) {
            const std::string names = FindSideFile(base, ".00o");
            // A refused file does not end the search: the kinds below are tried next.
            if (!names.empty() && ReadThreadNameFile(m, names)) return;
        }
        for (const char* ext : {".edr", ".rgb"}) {
            const std::string path = FindSideFile(base, ext);
            if (!path.empty()) {
                ReadRawColourList(m, path);
                return;
            }
        }
        const std::string col = FindSideFile(base, ".col");
        if (!col.empty()) {
            ReadColourTextFile(m, col);
            return;
        }
    } catch (const RunError&) {
        // The failure may have struck in the middle of a read, with the file still open.
        CloseFile(SideFileNo);
    }
    // Reached when no side file was found or reading one failed; the defaults then overwrite
    // colours already read into entries 1 to 96.
    ApplyDefaultColours(m);
}
