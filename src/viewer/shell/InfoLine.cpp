#include "viewer/shell/InfoLine.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "model/PatternModel.h"
#include "readers/FamilyTable.h"
#include "services/Conversions.h"
#include "services/NumberHelpers.h"
#include "services/Paths.h"
#include "services/TextHelpers.h"
#include "services/LangIds.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

// ---- information line --------------------------------------------------------

struct FamilyText {
    std::string ProgramName;
    Integer TextId = TextUnknownFormat;
    bool Known = false;
};

FamilyText TextOfFamily(Integer originFamily) {
    const FamilyFacts* facts = FindFamily(originFamily);
    if (!facts) return FamilyText{};
    return FamilyText{FamilyProgramName(*facts, Pattern), FamilyTextId(*facts, Pattern), true};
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
    const FamilyFacts* facts = FindFamily(family);
    if (!facts || !facts->VersionRule) return std::nullopt;
    return facts->VersionRule(Pattern);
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
        // A file that could not be read at all says why, in the system's words; one
        // that a reader recognised and found damaged or beyond a limit says so.
        if (!CurrentFileProblem.empty())
            familyText = CurrentFileProblem;
        else if (CurrentReadFailure.OnInfoLine)
            familyText = CurrentReadFailure.Text;
        else
            familyText = GetLangText(family.TextId);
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
            fields.push_back(GetLangText(TextSizeInStitches, SignedText(Pattern.PatternWidth),
                                         SignedText(Pattern.PatternHeight)));
        }
    }
    if (Pattern.ColourCount != 0) fields.push_back(GetLangText(TextColourCount, SignedText(Pattern.ColourCount)));
    // A file that was read but cannot be shown says why.
    if (CurrentReadFailure.OnInfoLine) fields.push_back(CurrentReadFailure.Text);
    return fields;
}
