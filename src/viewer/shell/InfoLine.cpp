#include "viewer/shell/InfoLine.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "model/OriginVariants.h"
#include "model/PatternModel.h"
#include "readers/FormatTable.h"
#include "services/Conversions.h"
#include "services/NumberHelpers.h"
#include "services/Paths.h"
#include "services/TextHelpers.h"
#include "services/reading/PatternFile.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

// Versions held in single precision are compared with bounds rounded to single
// precision, so that a stated bound is itself inside its range.
bool VersionIn(Single lo, Single hi) {
    const Single v = Pattern.FileFormatVersion;
    return v >= lo && v <= hi;
}

bool VersionIsOneOf(std::initializer_list<Single> versions) {
    return std::find(versions.begin(), versions.end(), Pattern.FileFormatVersion) != versions.end();
}

bool ProgramIn(Long lo, Long hi) { return Pattern.ProgramVersion >= lo && Pattern.ProgramVersion <= hi; }

bool TextIsOneOf(std::initializer_list<const char*> texts) {
    for (const char* t : texts)
        if (Pattern.VersionText == t) return true;
    return false;
}

// The header words of the XS Pro versions its reader knows.
bool IsKnownXsProHeaderWord(Long word) {
    static constexpr uint32_t kWords[] = {0xF5C28F5C, 0x147AE148, 0xB851EB85, 0x1EB851EC, 0xE147AE14,
                                          0x851EB852, 0xA3D70A3D, 0x3D70A3D7, 0x33333333};
    return std::find(std::begin(kWords), std::end(kWords), static_cast<uint32_t>(word)) != std::end(kWords);
}

bool IsPcStitchPatternSupported() {
    if (Pattern.OriginVariant >= PcStitchPatternViewer) return true;
    if (Pattern.ProgramVersion >= 90000) return true;
    if (VersionIn(4, 7)) return true;
    return ProgramIn(80000, 80028) || ProgramIn(80100, 80103) || ProgramIn(80200, 80206) ||
           ProgramIn(80300, 80308);
}

// ---- information line --------------------------------------------------------

struct FamilyText {
    std::string ProgramName;
    Integer TextId = 0x60FF;
    bool Known = false;
};

// The program name of the file's variant of a family that names its program by
// variant. A variant no row of the format table names (an exchange-format file
// carries its own) names no program.
std::string ByVariant(Integer family) {
    const OriginFacts* origin = FindOrigin(family, Pattern.OriginVariant);
    return origin ? origin->ProgramName : "";
}

FamilyText TextOfFamily(Integer originFamily) {
    auto known = [](std::string name, Integer id) { return FamilyText{std::move(name), id, true}; };
    const std::string pcStitch = "PCStitch\xAE";
    switch (originFamily) {
        case FamilyPcStitch:
            return known(pcStitch, Pattern.OriginVariant >= PcStitchPatternViewer ? 0x6113 : 0x6001);
        case FamilyPatternMakerPat:
        case FamilyPatternMakerXsd: {
            // The Pattern Maker reader gives kind 1 to every chart that is not 2 or 3.
            const Integer id = Pattern.PatternKind == 2 ? 0x6002 : Pattern.PatternKind == 3 ? 0x6003 : 0x6008;
            return known("Pattern Maker\xAE", id);
        }
        case FamilyPcStitchLibrary: return known(pcStitch, 0x6002);
        case FamilyPcStitchBorder: return known(pcStitch, 0x6004);
        case FamilyPcStitchFont: return known(pcStitch, 0x6003);
        case FamilyPcStitchCustom: return known(pcStitch, 0x6005);
        case FamilyStitchCraft: return known("StitchCraft\xAE", 0x6008);
        case FamilyMelvanorChart: return known("Melvanor", 0x6001);
        case FamilyMelvanorMotif: return known("Melvanor", 0x6006);
        case FamilyMelvanorAlphabet: return known("Melvanor", 0x6003);
        case FamilyMelvanorLibrary: return known("Melvanor", 0x6002);
        case FamilyXsProXsm: return known("XS Pro\xAE", 0x6006);
        case -FamilyXsProXsm: return known("XS Pro\xAE", 0x6007);
        case FamilyStitchProgram: return known("Stitch", 0x6001);
        case FamilyXStitchChart: return known(ByVariant(FamilyXStitchChart), 0x6008);
        case FamilyArchive: return known(ByVariant(FamilyArchive), 0x6009);
        case FamilyXStitchMotif: return known(ByVariant(FamilyXStitchMotif), 0x6006);
        case FamilyEmbroidery:
            return known(ByVariant(FamilyEmbroidery), Pattern.OriginVariant == EmbroideryDxf ? 0x6114 : 0x6111);
        case FamilyXsProXsp: return known("XS Pro\xAE", 0x6001);
        case FamilyXStitchBorder: return known(ByVariant(FamilyXStitchBorder), 0x6004);
        case FamilyILSoft: return known(ByVariant(FamilyILSoft), 0x6001);
        case FamilyKnitting: return known(ByVariant(FamilyKnitting), 0x6001);
        case FamilyKreuz: return known("Kreuz", 0x6001);
        case FamilyDigiStitch: return known("DigiStitch", 0x6001);
        case FamilyQuilting: return known(ByVariant(FamilyQuilting), 0x6111);
        case FamilyTextPage: return known("", 0x6116);
        case FamilyKorvalenta: return known("Korvalenta", 0x6001);
        default: return FamilyText{};
    }
}

// A single-precision number as decimal text: up to seven significant digits.
std::string SingleText(Single value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    return buf;
}

std::string HexText(Long value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(static_cast<uint32_t>(value)));
    return buf;
}

std::string VersionPart() {
    const Single v = Pattern.FileFormatVersion;
    const Long program = Pattern.ProgramVersion;
    if (!Pattern.VersionText.empty()) return " v" + Pattern.VersionText;
    if (v > 0 && program > 0) return " v" + SingleText(v) + " (0x" + HexText(program) + ")";
    if (program != 0) return " (0x" + HexText(program) + ")";
    if (v > 0) return " v" + SingleText(v);
    return "";
}

// Decimal text with the blank a non-negative number gets in front.
std::string SignedText(Long value) { return (value >= 0 ? " " : "") + std::to_string(value); }

// The version rule of a family applied to the model: nullopt for a family that has none.
std::optional<bool> VersionRuleOf(Integer family) {
    switch (family) {
        case FamilyPcStitch: return IsPcStitchPatternSupported();
        case FamilyPatternMakerPat: return VersionIsOneOf({3.06f, 3.08f, 4.07f, 4.11f, 4.12f});
        case FamilyPatternMakerXsd: return VersionIsOneOf({3.06f, 3.08f, 4.07f, 4.11f, 4.12f, 5.15f, 5.16f});
        case FamilyPcStitchLibrary: return VersionIn(6, 8);
        case FamilyPcStitchBorder:
            return ProgramIn(70000, 79999) || Pattern.ProgramVersion > 89999 || Pattern.ProgramVersion == 80202;
        case FamilyPcStitchFont:
            return Pattern.ProgramVersion >= 90000 || ProgramIn(80301, 80308) || VersionIn(5, 7);
        case FamilyPcStitchCustom:
            return Pattern.ProgramVersion > 89999 || Pattern.ProgramVersion == 80206 || ProgramIn(80301, 80308) ||
                   VersionIn(5, 7);
        case FamilyStitchCraft: return TextIsOneOf({"4.0.0.5", "3.30.10", "3.30.02", "3.00"});
        case FamilyMelvanorChart:
        case FamilyMelvanorMotif:
        case FamilyMelvanorAlphabet:
        case FamilyMelvanorLibrary: return VersionIn(1.09f, 1.11f);
        case FamilyXsProXsm:
        case FamilyXsProXsp:
            return IsKnownXsProHeaderWord(Pattern.ProgramVersion) &&
                   (Pattern.VersionText == "1.32.115" || Like(Pattern.VersionText, "1.33.0[12]6") ||
                    Like(Pattern.VersionText, "1.33.00[3458]"));
        case FamilyStitchProgram: return Pattern.FileFormatVersion == 1.0f;
        case FamilyXStitchChart:
        case FamilyXStitchBorder: return VersionIn(1, 3);
        case FamilyXStitchMotif: return VersionIn(1, 2);
        case FamilyEmbroidery:
        case FamilyILSoft:
        case FamilyKnitting:
        case FamilyQuilting:
        case FamilyTextPage: return true;
        case FamilyKreuz: return VersionIn(2, 2.2f);
        case FamilyDigiStitch: return VersionIn(3, 4);
        case FamilyKorvalenta: return VersionIn(1, 1.7f);
        default: return std::nullopt;
    }
}

}  // namespace

bool IsVersionSupported() { return VersionRuleOf(Pattern.OriginFamily).value_or(false); }

bool HasVersionRule(Integer family) { return VersionRuleOf(family).has_value(); }

bool HasFamilyText(Integer family) { return TextOfFamily(family).Known; }

std::vector<std::string> ComposeInfoLineFields() {
    const FamilyText family = TextOfFamily(Pattern.OriginFamily);
    std::string familyText;
    if (family.Known && !family.ProgramName.empty()) {
        familyText = GetLangText(family.TextId, family.ProgramName);
    } else if (family.Known) {
        // No program name to show (a text page, or a variant no list names): the
        // text without its name, never the bare "%1".
        familyText = Trim(ReplaceAll("%1", "", GetLangText(family.TextId)));
    } else {
        // A file that could not be read at all says why, in the system's words.
        familyText = CurrentFileProblem.empty() ? GetLangText(family.TextId) : CurrentFileProblem;
        Pattern.FileFormatVersion = 0;
        Pattern.ProgramVersion = 0;
        Pattern.VersionText.clear();
    }
    std::vector<std::string> fields = {GetPathPart(PathFileName, CurrentFile), familyText + VersionPart()};

    // A failed read tells only that: nothing of the model it half read.
    if (!family.Known) return fields;
    if (!Pattern.Title.empty() &&
        LCase(Pattern.Title) != LCase(GetPathPart(PathFileName | PathNoExtension, CurrentFile)))
        fields.push_back("\xAB" + Pattern.Title + "\xBB");

    if (Pattern.PatternWidth > 0 && Pattern.PatternHeight > 0) {
        if (Pattern.IsEmbroidery || Pattern.IsQuilting) {
            fields.push_back(FormatRounded(static_cast<Single>(Pattern.PatternWidth * 0.1), 1) + "x" +
                             FormatRounded(static_cast<Single>(Pattern.PatternHeight * 0.1), 1) + " mm");
        } else {
            fields.push_back(
                GetLangText(0x6102, SignedText(Pattern.PatternWidth), SignedText(Pattern.PatternHeight)));
        }
    }
    if (Pattern.ColourCount != 0) fields.push_back(GetLangText(0x6103, SignedText(Pattern.ColourCount)));
    return fields;
}

std::string JoinInfoLineFields(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "" : InfoLineSeparator) + fields[i];
    return line;
}

std::string ComposeInfoLine() { return JoinInfoLineFields(ComposeInfoLineFields()); }
