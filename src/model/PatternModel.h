#pragma once
// The pattern model: the one description of a pattern file. A reader writes
// what it understands of its file into the model it is given; the shell owns
// the model it shows, records its origin and library state, and hands it to
// the readers, the information line, the version gate, the origin icon and
// the renderer.
#include <cstdint>
#include <string>

#include "base/Types.h"
#include "model/Bounded.h"

// One palette colour. Entry 0 is the fabric, entries 1 to ColourCount the threads.
// Fields marked (1 To 2) hold the thread and its blend partner.
struct ColourEntry {
    Byte SourceFlag = 0;
    FixedArray<std::string, 1, 2> BrandCode;
    FixedArray<std::string, 1, 2> Maker;
    FixedArray<Byte, 1, 2> ChartBrand;
    Byte ThreadKind = 0;
    Byte MakerNumber = 0;
    FixedArray<std::string, 1, 2> LineName;
    FixedArray<Long, 1, 2> Rgb;  // red in the low byte; Rgb[2] = -1: no blend partner
    FixedArray<std::string, 1, 2> Number;
    FixedArray<std::string, 1, 2> Description;
    FixedArray<Byte, 1, 2> BlendBytes;
    FixedArray<Byte, 1, 7> Strands;
    Integer Symbol = 0;
    Integer AltSymbol = 0;
    std::string SymbolFont;
    Byte LineStyle = 0;
    Byte LineStyle2 = 0;
    Byte Usage = 0;  // 1 cells, 2 lines, 4 knots, 8 beads, 16 machine stitches or quilting path
    FixedArray<Long, 1, 6> DisplayColours;  // 1 fill, 5 light bevel, 6 dark bevel
};

// Usage bits of ColourEntry.
enum : Byte { UsageCells = 1, UsageLines = 2, UsageKnots = 4, UsageBeads = 8, UsagePath = 16 };

// Makes the thread of e a DMC thread: brand code "DMC", chart brand 0, thread kind 1 and
// maker number 1. Its maker, line, number and description stay as they are.
void SetDmcBrandKeys(ColourEntry& e);

// One chart cell: the palette index of each quarter (0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right; 0 empty) and the separate-small-stitch bits.
struct GridCell {
    FixedArray<Byte, 0, 3> Quarter;
    Byte QuarterFlags = 0;
};

// A straight stitch in half-cell units.
struct BackstitchLine {
    Integer X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    Byte Colour = 0;
    Byte Style = 0;
};

// A French knot: 0 filled round, 1 small dot, 2 upright oval, 3 lying oval,
// 4 and 5 tilted ovals; higher kinds are drawn as 4.
struct KnotMark {
    Integer X = 0, Y = 0;
    Byte Colour = 0;
    Byte Kind = 0;
};

struct BeadMark {
    Integer X = 0, Y = 0;
    Byte Colour = 0;
    Byte Kind = 0;
};

// A grey rectangle (Shape 1) or ellipse (any other value) under the cells.
struct ShapeArea {
    Integer X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    Byte FileByte = 0;
    Byte Shape = 0;
};

struct ColourBox {
    std::string Text;
    Integer FileValue = 0;
    Long Rgb = 0;
    Integer X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    std::string Text2;
    Long DisplayColour = 0;
};

// A machine-embroidery point in units of 0.05 mm; Kind 0 stitch, 1 jump.
struct StitchPoint {
    Integer X = 0, Y = 0;
    Byte Colour = 0;
    Byte Kind = 0;
};

// A quilting-path point in micrometres, y downward; Jump 1 moves without sewing.
struct QuiltPoint {
    Long X = 0, Y = 0;
    Byte Jump = 0;
};

// One item of a multi-pattern file: Offset is the 1-based position of its first byte.
struct LibraryItem {
    std::string Name;
    Long Offset = 0;
    Long Length = 0;
};

struct NameCount {
    Integer Count = 0;
    std::string Name;
};

// Origin family codes.
enum : Integer {
    FamilyNone = 0,
    FamilyLibraryReread = -1,
    FamilyPcStitch = 1,
    FamilyPatternMakerPat = 2,
    FamilyPatternMakerXsd = 3,
    FamilyPcStitchLibrary = 4,
    FamilyPcStitchBorder = 5,
    FamilyPcStitchFont = 6,
    FamilyPcStitchCustom = 7,
    FamilyStitchCraft = 8,
    FamilyMelvanorChart = 9,
    FamilyMelvanorMotif = 10,
    FamilyMelvanorAlphabet = 11,
    FamilyMelvanorLibrary = 12,
    FamilyXsProXsm = 13,
    FamilyStitchProgram = 14,
    FamilyXStitchChart = 15,
    FamilyArchive = 16,
    FamilyXStitchMotif = 17,
    FamilyEmbroidery = 18,
    FamilyXsProXsp = 19,
    FamilyXStitchBorder = 20,
    FamilyILSoft = 21,
    FamilyKnitting = 22,
    FamilyKreuz = 23,
    FamilyDigiStitch = 24,
    FamilyQuilting = 25,
    FamilyTextPage = 98,
    FamilyKorvalenta = 99
};

struct PatternModel {
    // Origin and version.
    Integer OriginFamily = 0;
    Integer OriginVariant = 0;
    Integer PatternKind = 0;
    Single FileFormatVersion = 0;
    Long ProgramVersion = 0;
    std::string VersionText;

    // Size and fabric.
    Integer PatternWidth = 0, PatternHeight = 0;
    Integer FabricCountX = 13, FabricCountY = 13;

    // Colours.
    Integer ColourCount = 0;
    BoundedList<ColourEntry> Palette;

    // Chart content.
    Grid2D<GridCell> Grid;
    BoundedList<BackstitchLine> Backstitches;
    Long BackstitchCount = 0;
    BoundedList<KnotMark> Knots;
    Long KnotCount = 0;
    BoundedList<BeadMark> Beads;
    Long BeadCount = 0;
    BoundedList<ShapeArea> Shapes;
    Integer ShapeCount = 0;
    BoundedList<ColourBox> ColourBoxes;
    Integer BoxCount = 0;
    BoundedList<NameCount> StitchNameTally;

    // Machine-embroidery and quilting content.
    Integer IsEmbroidery = 0;
    BoundedList<StitchPoint> StitchPoints;
    Long StitchPointCount = 0;
    Long StitchJumpCount = 0;
    Integer IsQuilting = 0;
    BoundedList<QuiltPoint> QuiltPoints;
    Long QuiltPointCount = 0;
    Long QuiltJumpCount = 0;

    // Texts of the file.
    std::string Title, Author, Company, CopyrightText, FabricName, FabricColourName;
    std::string Notes, Keywords, WebAddress, ExtraText;
    std::string UxsHeaderText;         // not cleared by a reset
    std::string FontInfo1, FontInfo2;  // kept by a reset while LibraryFamily is 6

    // Picture mode: 0 stitches; 1 Pattern Viewer picture; 2 knitting-chart bitmap;
    // 3 text page. PicturePath is not cleared by a reset.
    Integer PictureMode = 0;
    std::string PicturePath;

    // Library state; LibraryFamily and LibraryItems survive a reset.
    Integer LibraryFamily = 0;
    BoundedList<LibraryItem> LibraryItems;
    Integer LibraryItemCount = 0;
    Integer ItemSelector = 0;  // the item shown, as ReadSource::Item (services/reading/ReadContext.h) names it
};

// Clears m for the next file; keeps the library state, PicturePath and
// UxsHeaderText.
void ResetPatternModel(PatternModel& m);
