// The format table against the family facts of the shell: every row's extension
// is viewable and catalogued, every family its readers give has a text of its own
// and a version rule, and an origin sprite unless its family is shown without one.
// Every viewable extension has a row, or stands on the list of those still to come.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "model/PatternModel.h"
#include "readers/FormatTable.h"
#include "services/Conversions.h"
#include "viewer/shell/Catalogue.h"
#include "viewer/shell/Extensions.h"
#include "viewer/shell/InfoLine.h"
#include "viewer/shell/PreviewLayout.h"

namespace {

// Viewable extensions whose readers are not in the table yet. PHD is viewable but
// has no reader at all: it opens as unreadable.
const std::set<std::string> StillToCome = {};
const std::set<std::string> WithoutReader = {"PHD"};

// Families that the information line names as of an unknown file format: the newer
// XSP form, unlike the newer XSM form, has no text of its own.
const std::set<Integer> WithoutText = {-FamilyXsProXsp};

// Families the preview shows without an origin icon.
const std::set<Integer> WithoutSprite = {FamilyPcStitchLibrary, FamilyPcStitchBorder, FamilyPcStitchFont,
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
        EXPECT_NE(std::find(ViewableExtensions().begin(), ViewableExtensions().end(), ext), ViewableExtensions().end())
            << ext;
}

TEST(FormatTable, ExtensionsAreUnique) {
    std::set<std::string> seen;
    for (const FormatRow& row : FormatTable()) EXPECT_TRUE(seen.insert(row.Ext).second) << row.Ext;
}
