#pragma once
// Every text identifier the program asks the language file for, named by what the
// text says, in one place; UsedLangIds lists them all, so that a test can check that
// each shipped language file holds them. Whoever adds a GetLangText call with a new
// identifier names it here, under its user, and adds it to the list.
#include <iterator>

#include "base/Types.h"

// The language file's own code, which picks the release notes of an update.
inline constexpr Integer TextLanguageCode = 0x0FFF;

// The preview's tooltip while library items (item %1 of %2) or, in a slide show, the
// folder's files (file %1 of %2) can be stepped through.
inline constexpr Integer TextItemOfItems = 0x2002;
inline constexpr Integer TextFileOfFiles = 0x2004;
// The error panel: "This file cannot be shown.", then the two lines of why.
inline constexpr Integer TextCannotBeShown = 0x2005;
inline constexpr Integer TextDamagedOrUnknown = 0x2006;
inline constexpr Integer TextNotReadableHere = 0x2007;

// Machine-embroidery threads: a default colour of the side files, and a colour read
// from a side file or from a design's own list.
inline constexpr Integer TextDefaultColour = 0x20FE;
inline constexpr Integer TextColourFromDesign = 0x20FF;

// Information line: the kinds of file (%1 the program name), the unreadable file,
// the size in stitches (%1 by %2) and the colour count (%1).
inline constexpr Integer TextKindPattern = 0x6001;
inline constexpr Integer TextKindLibrary = 0x6002;
inline constexpr Integer TextKindAlphabet = 0x6003;
inline constexpr Integer TextKindBorder = 0x6004;
inline constexpr Integer TextKindCustomStitchSet = 0x6005;
inline constexpr Integer TextKindMotif = 0x6006;
inline constexpr Integer TextKindNewerMotif = 0x6007;
inline constexpr Integer TextKindChart = 0x6008;
inline constexpr Integer TextKindArchive = 0x6009;
inline constexpr Integer TextKindDesign = 0x6111;
inline constexpr Integer TextKindPatternViewerFile = 0x6113;
inline constexpr Integer TextKindDrawing = 0x6114;
inline constexpr Integer TextKindTextFile = 0x6116;
inline constexpr Integer TextUnknownFormat = 0x60FF;
inline constexpr Integer TextSizeInStitches = 0x6102;
inline constexpr Integer TextColourCount = 0x6103;

// Headings of a chart's notes (%1 the note's number), and of a colour's notes 1 to 9
// (%1 the colour), which follow one another from the first.
inline constexpr Integer TextNoteHeading = 0x6106;
inline constexpr Integer TextFirstColourNoteHeading = 0x6107;

// The maker and thread line of a thread of an unknown brand, or of a custom thread.
inline constexpr Integer TextUnknownBrand = 0x6110;

// The language texts of the failures: refusal (%1 the format), cut file and bad value
// (%1 the format, %2 the byte), damage without a byte (%1), a chart beyond the size
// limit (%1 by %2 cells), a design of no width or height (%1), a file beyond what the
// viewer holds (%1); and the format of a reader whose family names no text of its own
// (%1 the extension). A file its reader knows, refused for what it is: a design larger
// than the viewer can show, one without stitches, a drawing of nothing the viewer
// draws, the binary form of a format (each %1 the format); a pattern file whose
// picture is too large to show; and a bad value where its place is not known (%1).
inline constexpr Integer TextNotOfFormat = 0x6117;
inline constexpr Integer TextCutAtByte = 0x6118;
inline constexpr Integer TextBadValueAtByte = 0x6119;
inline constexpr Integer TextDamaged = 0x611A;
inline constexpr Integer TextChartTooLarge = 0x611B;
inline constexpr Integer TextNoSize = 0x611C;
inline constexpr Integer TextTooLarge = 0x611D;
inline constexpr Integer TextFormatOfExtension = 0x611E;
inline constexpr Integer TextBeyondView = 0x611F;
inline constexpr Integer TextNoStitches = 0x6120;
inline constexpr Integer TextNothingDrawn = 0x6121;
inline constexpr Integer TextBinaryForm = 0x6122;
inline constexpr Integer TextPictureTooLarge = 0x6123;
inline constexpr Integer TextBadValue = 0x6124;

// Message dialog buttons.
inline constexpr Integer TextQuitButton = 0x7101;
inline constexpr Integer TextYesButton = 0x7102;
inline constexpr Integer TextNoButton = 0x7103;
inline constexpr Integer TextCheckForUpdatesButton = 0x7105;

// The update question: its title and its text.
inline constexpr Integer TextNewerVersionTitle = 0x72FE;
inline constexpr Integer TextNewerVersionQuestion = 0x72FF;

// Messages and the About screen: the message title (the product name), the formats
// heading, the contact line, the trademark line, the About title, the trademarks
// heading, the text under the logo; the download failed, no newer version, the
// progress of the download and of its digest, the digest mismatch, a newer version
// without a digest, the verified download saved (its folder shown, or not).
inline constexpr Integer TextProductName = 0x7301;
inline constexpr Integer TextSupportedFormatsHeading = 0x731D;
inline constexpr Integer TextContact = 0x731F;
inline constexpr Integer TextTrademarkOf = 0x7320;
inline constexpr Integer TextAboutTitle = 0x7324;
inline constexpr Integer TextTrademarksHeading = 0x7326;
inline constexpr Integer TextQuickViewerForPatterns = 0x7337;
inline constexpr Integer TextDownloadFailed = 0x7342;
inline constexpr Integer TextNoNewerVersion = 0x7343;
inline constexpr Integer TextDownloadProgress = 0x7344;
inline constexpr Integer TextDigestProgress = 0x7345;
inline constexpr Integer TextDigestMismatch = 0x7346;
inline constexpr Integer TextNewerVersionUnverified = 0x7347;
inline constexpr Integer TextDownloadSaved = 0x7348;
inline constexpr Integer TextDownloadSavedFolderNotShown = 0x7349;

// Supported-formats catalogue lines (%1 the program, %2 its versions).
inline constexpr Integer TextCataloguePattern = 0x7501;
inline constexpr Integer TextCatalogueChart = 0x7502;
inline constexpr Integer TextCatalogueMotif = 0x7503;
inline constexpr Integer TextCatalogueLibrary = 0x7504;
inline constexpr Integer TextCatalogueAlphabet = 0x7505;
inline constexpr Integer TextCatalogueBorder = 0x7506;
inline constexpr Integer TextCatalogueCustomStitchSet = 0x7507;
inline constexpr Integer TextCatalogueArchive = 0x7508;
inline constexpr Integer TextCatalogueEmbroideryDesign = 0x750C;
inline constexpr Integer TextCataloguePatternViewerFile = 0x750D;
inline constexpr Integer TextCatalogueDrawing = 0x750E;
inline constexpr Integer TextCatalogueQuiltingPath = 0x7510;
inline constexpr Integer TextCatalogueRxtPattern = 0x7511;

// Reading progress of a pattern file (%1 the percentage).
inline constexpr Integer TextReadProgress = 0x7603;

inline constexpr Integer UsedLangIds[] = {
    TextLanguageCode,
    TextItemOfItems,
    TextFileOfFiles,
    TextCannotBeShown,
    TextDamagedOrUnknown,
    TextNotReadableHere,
    TextDefaultColour,
    TextColourFromDesign,
    TextKindPattern,
    TextKindLibrary,
    TextKindAlphabet,
    TextKindBorder,
    TextKindCustomStitchSet,
    TextKindMotif,
    TextKindNewerMotif,
    TextKindChart,
    TextKindArchive,
    TextKindDesign,
    TextKindPatternViewerFile,
    TextKindDrawing,
    TextKindTextFile,
    TextUnknownFormat,
    TextSizeInStitches,
    TextColourCount,
    TextNoteHeading,
    TextFirstColourNoteHeading,
    TextFirstColourNoteHeading + 1,
    TextFirstColourNoteHeading + 2,
    TextFirstColourNoteHeading + 3,
    TextFirstColourNoteHeading + 4,
    TextFirstColourNoteHeading + 5,
    TextFirstColourNoteHeading + 6,
    TextFirstColourNoteHeading + 7,
    TextFirstColourNoteHeading + 8,
    TextUnknownBrand,
    TextNotOfFormat,
    TextCutAtByte,
    TextBadValueAtByte,
    TextDamaged,
    TextChartTooLarge,
    TextNoSize,
    TextTooLarge,
    TextFormatOfExtension,
    TextBeyondView,
    TextNoStitches,
    TextNothingDrawn,
    TextBinaryForm,
    TextPictureTooLarge,
    TextBadValue,
    TextQuitButton,
    TextYesButton,
    TextNoButton,
    TextCheckForUpdatesButton,
    TextNewerVersionTitle,
    TextNewerVersionQuestion,
    TextProductName,
    TextSupportedFormatsHeading,
    TextContact,
    TextTrademarkOf,
    TextAboutTitle,
    TextTrademarksHeading,
    TextQuickViewerForPatterns,
    TextDownloadFailed,
    TextNoNewerVersion,
    TextDownloadProgress,
    TextDigestProgress,
    TextDigestMismatch,
    TextNewerVersionUnverified,
    TextDownloadSaved,
    TextDownloadSavedFolderNotShown,
    TextCataloguePattern,
    TextCatalogueChart,
    TextCatalogueMotif,
    TextCatalogueLibrary,
    TextCatalogueAlphabet,
    TextCatalogueBorder,
    TextCatalogueCustomStitchSet,
    TextCatalogueArchive,
    TextCatalogueEmbroideryDesign,
    TextCataloguePatternViewerFile,
    TextCatalogueDrawing,
    TextCatalogueQuiltingPath,
    TextCatalogueRxtPattern,
    TextReadProgress,
};
