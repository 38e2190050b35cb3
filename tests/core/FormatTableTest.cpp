// The format table against the family facts of the shell: every row's extension
// is viewable and catalogued, every family its readers give has a text of its own
// and a version rule, and an origin sprite unless its family is shown without one.
// Every viewable extension has a row, or stands on the list of those still to come.
// The facts of the rows hold together: every variant of a family named by variant
// has a name, the reader of each machine and quilting row gives a variant its row
// names, and the places in the lists and the catalogue run from 1 without a gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/PatternModel.h"
#include "readers/FamilyTable.h"
#include "readers/FormatTable.h"
#include "services/Conversions.h"
#include "viewer/shell/Catalogue.h"
#include "viewer/shell/Extensions.h"
#include "viewer/shell/InfoLine.h"
#include "viewer/shell/PreviewLayout.h"
#include "viewer/shell/ShellState.h"

namespace {

// Viewable extensions whose readers are not in the table yet. PHD is viewable but
// has no reader at all: it opens as unreadable.
const std::set<std::string> StillToCome = {};
const std::set<std::string> WithoutReader = {"PHD"};

// Families that the information line names as of an unknown file format: the newer
// XSP form, unlike the newer XSM form, has no text of its own.
const std::set<Integer> WithoutText = {FamilyXsProXspNewer};

// Families the preview shows without an origin icon.
const std::set<Integer> WithoutSprite = {FamilyPcStitchLibrary, FamilyPcStitchBorder,  FamilyPcStitchFont,
                                         FamilyPcStitchCustom,  FamilyMelvanorLibrary, FamilyArchive,
                                         FamilyDigiStitch,      FamilyQuilting,        FamilyTextPage};

}  // namespace

TEST(FormatTable, EveryRowIsViewableCataloguedAndItsFamiliesAreKnown) {
    ResetFormatTable();
    for (const FormatRow& row : FormatTable()) {
        SCOPED_TRACE(row.Ext);
        EXPECT_EQ(row.Ext, UCase(row.Ext));
        EXPECT_TRUE(IsSupportedFileName("file." + LCase(row.Ext)));
        // The exchange format is the program family's own: the catalogue does not list it.
        EXPECT_TRUE(CatalogueListsExtension(row.Ext) || row.Ext == "UXS");
        ASSERT_FALSE(row.Readers.empty());
        for (const ReaderChoice& choice : row.Readers) {
            EXPECT_TRUE(choice.Read);
            if (choice.Family == FamilyFromFile) continue;  // the exchange format carries its own
            const Integer family = static_cast<Integer>(choice.Family < 0 ? -choice.Family : choice.Family);
            EXPECT_NE(HasFamilyText(choice.Family), WithoutText.count(choice.Family) > 0) << choice.Family;
            EXPECT_TRUE(HasVersionRule(family)) << family;
            if (!WithoutSprite.count(family)) {
                EXPECT_NE(OriginSprite(family, 0), 0) << family;
            }
        }
        EXPECT_FALSE(StillToCome.count(row.Ext)) << "has a row now: take it off the list of those still to come";
    }
    for (const LibraryItemRow& row : LibraryItemTable()) {
        EXPECT_TRUE(row.Reader.Read);
        EXPECT_TRUE(HasFamilyText(row.Reader.Family)) << row.Reader.Family;
    }
}

TEST(FormatTable, EveryViewableExtensionHasARowOrIsStillToCome) {
    ResetFormatTable();
    for (const std::string& ext : ViewableExtensions()) {
        const bool hasRow = FindFormatRow(ext) != nullptr;
        EXPECT_TRUE(hasRow || StillToCome.count(ext) || WithoutReader.count(ext)) << ext;
    }
    for (const std::string& ext : StillToCome)
        EXPECT_NE(std::find(ViewableExtensions().begin(), ViewableExtensions().end(), ext),
                  ViewableExtensions().end())
            << ext;
}

TEST(FormatTable, ExtensionsAreUnique) {
    std::set<std::string> seen;
    for (const FormatRow& row : FormatTable()) EXPECT_TRUE(seen.insert(row.Ext).second) << row.Ext;
}

namespace {

// The families whose rows name an origin of a single variant: the information line
// names their program by variant.
std::set<Integer> FamiliesNamedByVariant() {
    std::set<Integer> families;
    for (const FormatRow& row : FormatFacts())
        for (const OriginFacts& origin : row.Origins)
            if (origin.Variant != AnyVariant) families.insert(origin.Family);
    return families;
}

bool NamesOrigin(const FormatRow& row, Integer family, Integer variant) {
    for (const OriginFacts& origin : row.Origins)
        if (origin.Family == family && origin.Variant == variant) return true;
    return false;
}

}  // namespace

TEST(FormatFacts, EveryVariantOfAFamilyNamedByVariantHasAName) {
    for (const Integer family : FamiliesNamedByVariant()) {
        Integer highest = 0;
        for (const FormatRow& row : FormatFacts())
            for (const OriginFacts& origin : row.Origins)
                if (origin.Family == family) highest = std::max(highest, origin.Variant);
        for (Integer variant = 1; variant <= highest; ++variant) {
            const OriginFacts* origin = FindOrigin(family, variant);
            ASSERT_NE(origin, nullptr) << "family " << family << " variant " << variant;
            EXPECT_EQ(origin->Variant, variant) << "family " << family;
            EXPECT_STRNE(origin->ProgramName, "") << "family " << family << " variant " << variant;
        }
    }
}

// A machine or quilting reader sets its variant before it opens the file, so a
// read of a missing file shows which variant it gives: its own row must name it.
TEST(FormatFacts, TheVariantEachMachineAndQuiltingReaderGivesIsNamedByItsRow) {
    for (const FormatRow& row : FormatFacts()) {
        SCOPED_TRACE(row.Ext);
        for (const ReaderChoice& choice : row.Readers) {
            if (choice.Family != FamilyEmbroidery && choice.Family != FamilyQuilting) continue;
            ResetPatternModel(Pattern);
            const std::string missing = "/no such folder/design." + LCase(row.Ext);
            EXPECT_FALSE(ReadWithChoice(Pattern, ReadSource::File(missing), choice));
            const Integer variant = Pattern.OriginVariant;
            EXPECT_TRUE(NamesOrigin(row, choice.Family, variant)) << "variant " << variant;
            const OriginFacts* origin = FindOrigin(choice.Family, variant);
            ASSERT_NE(origin, nullptr) << "variant " << variant;
            EXPECT_STRNE(origin->ProgramName, "") << "variant " << variant;
        }
    }
    ResetPatternModel(Pattern);
}

TEST(FormatFacts, ListAndCataloguePlacesRunFromOneWithoutAGap) {
    std::vector<int> first, second;
    std::map<Integer, std::vector<Integer>> groups;
    for (const FormatRow& row : FormatFacts()) {
        if (row.Viewable.First > 0) first.push_back(row.Viewable.First);
        if (row.Viewable.Second > 0) second.push_back(row.Viewable.Second);
        for (const CatalogueLine& line : row.Catalogue) groups[line.Group].push_back(line.Place);
    }
    auto expectOneToN = [](std::vector<int> places, const std::string& what) {
        std::sort(places.begin(), places.end());
        for (size_t i = 0; i < places.size(); ++i) EXPECT_EQ(places[i], static_cast<int>(i + 1)) << what;
    };
    expectOneToN(first, "first viewable list");
    expectOneToN(second, "second viewable list");
    for (const auto& [group, places] : groups) {
        expectOneToN(std::vector<int>(places.begin(), places.end()), "catalogue group " + std::to_string(group));
        EXPECT_EQ(SupportedFormatCount(static_cast<int16_t>(group)), static_cast<int16_t>(places.size())) << group;
    }
    // The groups of the catalogue are the origin families of the family table, but
    // for the newer forms and the viewer's own formats (the exchange format and the
    // page of text).
    std::set<Integer> catalogued, listedGroups;
    for (const FamilyFacts& facts : FamilyTable())
        if (facts.Family > 0 && facts.Family != FamilyKorvalenta && facts.Family != FamilyTextPage)
            catalogued.insert(facts.Family);
    for (const auto& entry : groups) listedGroups.insert(entry.first);
    EXPECT_EQ(listedGroups, catalogued);
}

TEST(FamilyTable, EachFamilyOnceAndNamedByVariantWhereItsRowsNameVariants) {
    std::set<Integer> seen, byVariant;
    for (const FamilyFacts& facts : FamilyTable()) {
        EXPECT_TRUE(seen.insert(facts.Family).second) << facts.Family;
        if (facts.Naming == ProgramNaming::ByVariant) byVariant.insert(facts.Family);
    }
    EXPECT_EQ(byVariant, FamiliesNamedByVariant());
}

TEST(FormatFacts, RowsNamingTheSameOriginAgreeOnItsNameAndIcon) {
    for (const FormatRow& row : FormatFacts()) {
        for (const OriginFacts& origin : row.Origins) {
            const OriginFacts* first = FindOrigin(origin.Family, origin.Variant);
            ASSERT_NE(first, nullptr);
            EXPECT_STREQ(first->ProgramName, origin.ProgramName) << row.Ext << " family " << origin.Family;
            EXPECT_EQ(first->Icon, origin.Icon) << row.Ext << " family " << origin.Family;
        }
    }
}

TEST(FormatFacts, FormatsWithoutAReaderAreNotServed) {
    ResetFormatTable();
    for (const FormatRow& row : FormatFacts()) {
        if (!row.Readers.empty()) continue;
        EXPECT_EQ(FindFormatRow(row.Ext), nullptr) << row.Ext;
    }
    EXPECT_TRUE(IsSupportedFileName("a.phd"));
    EXPECT_FALSE(IsSupportedFileName("a.zip"));
    EXPECT_TRUE(CatalogueListsExtension("ZIP"));
}
