/*
 * Keeps one table entry per file family, saying which text describes the file, how its program is
 * named, which versions pass and which icon it shows. The version rules and text functions are
 * stored in the entries and read a PatternModel whose version, kind and variant fields must
 * already be filled. The lookups at the end find an entry by family and turn to FindOrigin where
 * the answer depends on the origin variant as well.
 */
#include "readers/FamilyTable.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "model/OriginVariants.h"
#include "readers/FormatTable.h"
#include "services/Conversions.h"
#include "services/LangIds.h"

namespace {

// ---- version rules ------------------------------------------------------------

// Versions held in single precision are compared with bounds rounded to single
// precision, so that a stated bound is itself inside its range.
bool VersionIn(const PatternModel& m, Single lo, Single hi) {
    // Both ends are inclusive. A file holding 2.2 in single precision has about 2.20000005, which
    // passes a bound of 2.2f but would fail against the double 2.2.
    const Single v = m.FileFormatVersion;
    return v >= lo && v <= hi;
}

// Compares for exact equality, which works because the listed values are rounded to single
// precision just as the file's value is: write them with the f suffix.
bool VersionIsOneOf(const PatternModel& m, std::initializer_list<Single> versions) {
    return std::find(versions.begin(), versions.end(), m.FileFormatVersion) != versions.end();
}

bool ProgramIn(const PatternModel& m, Long lo, Long hi) {
    return m.ProgramVersion >= lo && m.ProgramVersion <= hi;
}

// The whole text has to match, so "3.00" passes where "3.0" does not.
bool TextIsOneOf(const PatternModel& m, std::initializer_list<const char*> texts) {
    for (const char* t : texts)
        if (m.VersionText == t) return true;
    return false;
}

// The header words of the XS Pro versions its reader knows.
bool IsKnownXsProHeaderWord(Long word) {
    static constexpr uint32_t kWords[] = {0xF5C28F5C, 0x147AE148, 0xB851EB85, 0x1EB851EC, 0xE147AE14,
                                          0x851EB852, 0xA3D70A3D, 0x3D70A3D7, 0x33333333};
    // Compared as unsigned because the upper words do not fit a signed 32-bit value: 0xF5C28F5C is
    // held there as -171798692.
    return std::find(std::begin(kWords), std::end(kWords), static_cast<uint32_t>(word)) != std::end(kWords);
}

// One passing test is enough, and a viewer variant passes whatever its version. Program versions
// from 80000 to 89999 pass only within the listed runs, unless the file format version lies in 4
// to 7: 80028 passes, 80029 does not, and 80100 passes again.
bool PcStitchPatternVersions(const PatternModel& m) {
    if (m.OriginVariant >= PcStitchPatternViewer) return true;
    if (m.ProgramVersion >= 90000) return true;
    if (VersionIn(m, 4, 7)) return true;
    return ProgramIn(m, 80000, 80028) || ProgramIn(m, 80100, 80103) || ProgramIn(m, 80200, 80206) ||
           ProgramIn(m, 80300, 80308);
}

bool PatternMakerPatVersions(const PatternModel& m) {
    return VersionIsOneOf(m, {3.06f, 3.08f, 4.07f, 4.11f, 4.12f});
}

// The same list as for the PAT form, with 5.15 and 5.16 added; a version common to both has to be
// added in both places.
bool PatternMakerXsdVersions(const PatternModel& m) {
    return VersionIsOneOf(m, {3.06f, 3.08f, 4.07f, 4.11f, 4.12f, 5.15f, 5.16f});
}

bool PcStitchLibraryVersions(const PatternModel& m) { return VersionIn(m, 6, 8); }

// Looks at the program version alone, never at the file format version. Of the 8xxxx numbers only
// 80202 passes; the last run has no upper end and starts at 90000.
bool PcStitchBorderVersions(const PatternModel& m) {
    return ProgramIn(m, 70000, 79999) || m.ProgramVersion > 89999 || m.ProgramVersion == 80202;
}

// The run starts at 80301, so 80300, which the pattern rule takes, does not pass here by its
// program version.
bool PcStitchFontVersions(const PatternModel& m) {
    return m.ProgramVersion >= 90000 || ProgramIn(m, 80301, 80308) || VersionIn(m, 5, 7);
}

// Differs from the font rule only by also taking 80206.
bool PcStitchCustomVersions(const PatternModel& m) {
    return m.ProgramVersion > 89999 || m.ProgramVersion == 80206 || ProgramIn(m, 80301, 80308) ||
           VersionIn(m, 5, 7);
}

bool StitchCraftVersions(const PatternModel& m) {
    return TextIsOneOf(m, {"4.0.0.5", "3.30.10", "3.30.02", "3.00"});
}

bool MelvanorVersions(const PatternModel& m) { return VersionIn(m, 1.09f, 1.11f); }

// For this family ProgramVersion holds a header word, not a decimal number like 80301, so it is
// looked up and not compared by range. The word and the text are tested separately and both must
// pass, but they need not belong to the same version. A bracket in a pattern stands for one of its
// characters: "1.33.0[12]6" takes 1.33.016 and 1.33.026.
bool XsProVersions(const PatternModel& m) {
    return IsKnownXsProHeaderWord(m.ProgramVersion) &&
           (m.VersionText == "1.32.115" || Like(m.VersionText, "1.33.0[12]6") ||
            Like(m.VersionText, "1.33.00[3458]"));
}

bool StitchProgramVersions(const PatternModel& m) { return m.FileFormatVersion == 1.0f; }

// Shared by the chart and border entries of this family group, so a changed bound affects both;
// motifs have their own rule, which stops at 2.
bool XStitchChartVersions(const PatternModel& m) { return VersionIn(m, 1, 3); }

bool XStitchMotifVersions(const PatternModel& m) { return VersionIn(m, 1, 2); }

bool KreuzVersions(const PatternModel& m) { return VersionIn(m, 2, 2.2f); }

bool DigiStitchVersions(const PatternModel& m) { return VersionIn(m, 3, 4); }

bool KorvalentaVersions(const PatternModel& m) { return VersionIn(m, 1, 1.7f); }

// Families whose readers take every version they recognise.
bool AnyVersion(const PatternModel&) { return true; }

// ---- texts that depend on the file ----------------------------------------------

Integer PcStitchText(const PatternModel& m) {
    // Uses the same variant threshold as PcStitchPatternVersions, so the files described as viewer
    // files are the ones that skip the version check there.
    return m.OriginVariant >= PcStitchPatternViewer ? TextKindPatternViewerFile : TextKindPattern;
}

// The Pattern Maker reader gives kind 1 to every chart that is not 2 or 3.
Integer PatternMakerText(const PatternModel& m) {
    return m.PatternKind == 2 ? TextKindLibrary : m.PatternKind == 3 ? TextKindAlphabet : TextKindChart;
}

Integer EmbroideryText(const PatternModel& m) {
    return m.OriginVariant == EmbroideryDxf ? TextKindDrawing : TextKindDesign;
}

// ---- the table ----------------------------------------------------------------------

constexpr ProgramNaming ByVariant = ProgramNaming::ByVariant;

// \xAE is the registered sign as a single byte of the Windows ANSI code page, not UTF-8, so these
// names must be converted as ANSI text before display. A hex escape takes in every hex digit after
// it, so text added behind it needs a separate literal.
const char* const PcStitchName = "PCStitch\xAE";
const char* const PatternMakerName = "Pattern Maker\xAE";
const char* const XsProName = "XS Pro\xAE";

// A field left out keeps the default that FamilyFacts gives it, and the fields must be named in
// their order of declaration. An entry gives either a fixed TextId or a TextIdOf function, and
// either a Program or ByVariant naming, in which case the name comes from the origin facts. Each
// family should appear once, because FindFamily stops at the first match.
std::vector<FamilyFacts> BuiltInFamilies() {
    return {
        {.Family = FamilyPcStitch,
         .TextIdOf = PcStitchText,
         .Program = PcStitchName,
         .VersionRule = PcStitchPatternVersions,
         .Icon = IconPcStitch},
        {.Family = FamilyPatternMakerPat,
         .TextIdOf = PatternMakerText,
         .Program = PatternMakerName,
         .VersionRule = PatternMakerPatVersions,
         .Icon = IconPatternMaker},
        {.Family = FamilyPatternMakerXsd,
         .TextIdOf = PatternMakerText,
         .Program = PatternMakerName,
         .VersionRule = PatternMakerXsdVersions,
         .Icon = IconPatternMaker},
        {.Family = FamilyPcStitchLibrary,
         .TextId = TextKindLibrary,
         .Program = PcStitchName,
         .VersionRule = PcStitchLibraryVersions},
        {.Family = FamilyPcStitchBorder,
         .TextId = TextKindBorder,
         .Program = PcStitchName,
         .VersionRule = PcStitchBorderVersions},
        {.Family = FamilyPcStitchFont,
         .TextId = TextKindAlphabet,
         .Program = PcStitchName,
         .VersionRule = PcStitchFontVersions},
        {.Family = FamilyPcStitchCustom,
         .TextId = TextKindCustomStitchSet,
         .Program = PcStitchName,
         .VersionRule = PcStitchCustomVersions},
        {.Family = FamilyStitchCraft,
         .TextId = TextKindChart,
         .Program = "StitchCraft\xAE",
         .VersionRule = StitchCraftVersions,
         .Icon = IconStitchCraft},
        {.Family = FamilyMelvanorChart,
         .TextId = TextKindPattern,
         .Program = "Melvanor",
         .VersionRule = MelvanorVersions,
         .Icon = IconMelvanor},
        {.Family = FamilyMelvanorMotif,
         .TextId = TextKindMotif,
         .Program = "Melvanor",
         .VersionRule = MelvanorVersions,
         .Icon = IconMelvanor},
        {.Family = FamilyMelvanorAlphabet,
         .TextId = TextKindAlphabet,
         .Program = "Melvanor",
         .VersionRule = MelvanorVersions,
         .Icon = IconMelvanor},
        {.Family = FamilyMelvanorLibrary,
         .TextId = TextKindLibrary,
         .Program = "Melvanor",
         .VersionRule = MelvanorVersions},
        {.Family = FamilyXsProXsm,
         .TextId = TextKindMotif,
         .Program = XsProName,
         .VersionRule = XsProVersions,
         .Icon = IconXsPro},
        // The newer XSM form is named, with no version rule; the newer XSP form has no text of its own.
        {.Family = FamilyXsProXsmNewer, .TextId = TextKindNewerMotif, .Program = XsProName},
        {.Family = FamilyStitchProgram,
         .TextId = TextKindPattern,
         .Program = "Stitch",
         .VersionRule = StitchProgramVersions,
         .Icon = IconStitchProgram},
        {.Family = FamilyXStitchChart,
         .TextId = TextKindChart,
         .Naming = ByVariant,
         .VersionRule = XStitchChartVersions,
         .Icon = IconXStitchStudio},
        {.Family = FamilyArchive, .TextId = TextKindArchive, .Naming = ByVariant},
        {.Family = FamilyXStitchMotif,
         .TextId = TextKindMotif,
         .Naming = ByVariant,
         .VersionRule = XStitchMotifVersions,
         .Icon = IconXStitchStudio},
        {.Family = FamilyEmbroidery,
         .TextIdOf = EmbroideryText,
         .Naming = ByVariant,
         .VersionRule = AnyVersion,
         .Icon = IconMachine},
        {.Family = FamilyXsProXsp,
         .TextId = TextKindPattern,
         .Program = XsProName,
         .VersionRule = XsProVersions,
         .Icon = IconXsPro},
        {.Family = FamilyXStitchBorder,
         .TextId = TextKindBorder,
         .Naming = ByVariant,
         .VersionRule = XStitchChartVersions,
         .Icon = IconXStitchStudio},
        {.Family = FamilyILSoft,
         .TextId = TextKindPattern,
         .Naming = ByVariant,
         .VersionRule = AnyVersion,
         .Icon = IconILSoft},
        {.Family = FamilyKnitting,
         .TextId = TextKindPattern,
         .Naming = ByVariant,
         .VersionRule = AnyVersion,
         .Icon = IconKnitting},
        {.Family = FamilyKreuz,
         .TextId = TextKindPattern,
         .Program = "Kreuz",
         .VersionRule = KreuzVersions,
         .Icon = IconKreuz},
        {.Family = FamilyDigiStitch,
         .TextId = TextKindPattern,
         .Program = "DigiStitch",
         .VersionRule = DigiStitchVersions},
        {.Family = FamilyQuilting, .TextId = TextKindDesign, .Naming = ByVariant, .VersionRule = AnyVersion},
        // A page of text names no program.
        {.Family = FamilyTextPage, .TextId = TextKindTextFile, .Program = "", .VersionRule = AnyVersion},
        {.Family = FamilyKorvalenta,
         .TextId = TextKindPattern,
         .Program = "Korvalenta",
         .VersionRule = KorvalentaVersions,
         .Icon = IconKorvalenta},
    };
}

}  // namespace

const std::vector<FamilyFacts>& FamilyTable() {
    // Built on the first call and kept until the program ends without being changed, so the
    // pointers FindFamily returns into it stay valid.
    static const std::vector<FamilyFacts> table = BuiltInFamilies();
    return table;
}

// Returns null for a family without an entry, which callers have to test before using the result.
const FamilyFacts* FindFamily(Integer family) {
    for (const FamilyFacts& facts : FamilyTable())
        if (facts.Family == family) return &facts;
    return nullptr;
}

Integer FamilyTextId(const FamilyFacts& facts, const PatternModel& m) {
    // A TextIdOf function takes precedence over the fixed TextId. A Pattern Maker file of kind 2,
    // for example, gets TextKindLibrary through PatternMakerText.
    return facts.TextIdOf ? facts.TextIdOf(m) : facts.TextId;
}

// With ByVariant naming, a variant that has no origin facts gives an empty name, so an empty
// result does not fail. The text page entry gives one too, through its fixed Program.
std::string FamilyProgramName(const FamilyFacts& facts, const PatternModel& m) {
    if (facts.Naming == ProgramNaming::Once) return facts.Program;
    const OriginFacts* origin = FindOrigin(facts.Family, m.OriginVariant);
    return origin ? origin->ProgramName : "";
}

OriginIcon IconOfOrigin(Integer family, Integer variant) {
    const OriginFacts* origin = FindOrigin(family, variant);
    // The variant's own icon comes first. IconNone there means that the variant has no icon of its
    // own, so the family's is used, and IconNone is the result only when neither supplies one.
    if (origin && origin->Icon != IconNone) return origin->Icon;
    const FamilyFacts* facts = FindFamily(family);
    return facts ? facts->Icon : IconNone;
}
