/*
 * Brings a PatternModel back to its starting state before the next file is read. Counts and texts
 * are emptied, lists go back to element 0 alone, and the palette is rebuilt with a white DMC
 * fabric as entry 0. The fabric takes its brand keys from SetDmcBrandKeys, which other code can
 * call too.
 */
#include "model/PatternModel.h"

namespace {

ColourEntry FabricEntry() {
    ColourEntry e;
    SetDmcBrandKeys(e);
    e.Maker[1] = "DMC";
    e.Rgb[1] = 0xFFFFFF;
    const Byte strands[7] = {2, 2, 2, 2, 2, 1, 1};
    for (int i = 0; i < 7; ++i) e.Strands[i + 1] = strands[i];
    return e;
}

}  // namespace

void SetDmcBrandKeys(ColourEntry& e) {
    e.BrandCode[1] = "DMC";
    e.ChartBrand[1] = 0;
    e.ThreadKind = 1;
    e.MakerNumber = 1;
}

void ResetPatternModel(PatternModel& m) {
    m.OriginFamily = 0;
    m.OriginVariant = 0;
    m.PatternKind = 0;
    m.FileFormatVersion = 0;
    m.ProgramVersion = 0;
    m.VersionText.clear();

    m.PatternWidth = 0;
    m.PatternHeight = 0;
    m.FabricCountX = 13;
    m.FabricCountY = 13;
    m.ColourCount = 0;

    m.BackstitchCount = 0;
    m.KnotCount = 0;
    m.BeadCount = 0;
    m.StitchPointCount = 0;
    m.StitchJumpCount = 0;
    m.QuiltPointCount = 0;
    m.QuiltJumpCount = 0;
    m.ShapeCount = 0;
    m.BoxCount = 0;
    m.IsEmbroidery = False;
    m.IsQuilting = False;

    m.Author.clear();
    m.CopyrightText.clear();
    m.Title.clear();
    m.FabricColourName.clear();
    m.FabricName.clear();
    m.Notes.clear();
    m.Keywords.clear();
    m.Company.clear();
    m.WebAddress.clear();
    m.ExtraText.clear();

    m.LibraryItemCount = 0;
    m.ItemSelector = 0;

    m.Palette.Redim(255);
    m.Palette[0] = FabricEntry();
    // A fresh entry holds 0 here, which would read as a black blend partner.
    for (int i = 1; i <= 255; ++i) m.Palette[i].Rgb[2] = -1;

    // Lists and counts must be reset together: with count 0 and only element 0 left, the first
    // Append lands at index 1.
    m.Grid.Redim(0, 0);
    m.Backstitches.Redim(0);
    m.Knots.Redim(0);
    m.Shapes.Redim(0);
    m.ColourBoxes.Redim(0);
    m.StitchNameTally.Redim(0);
    m.StitchPoints.Redim(0);
    m.QuiltPoints.Redim(0);
    m.Beads.Redim(0);

    if (m.LibraryFamily != FamilyPcStitchFont) {
        m.FontInfo1.clear();
        m.FontInfo2.clear();
    }
    m.PictureMode = 0;
}
