#pragma once
// The variants of the origin families that tell their program or format apart by
// OriginVariant. The numbers are the model's (an exchange file carries them too);
// the names the information line shows for them stand in the format table.
#include "base/Types.h"

// PCStitch patterns (OriginFamily 1): variants from 5 up are Pattern Viewer files,
// which hold a picture of the pattern.
enum PcStitchVariant : Integer { PcStitchPatternViewer = 5 };

// Machine-embroidery formats (OriginFamily 18).
enum EmbroideryVariant : Integer {
    EmbroideryDst = 1,
    EmbroideryExp = 2,
    EmbroideryPes = 3,
    EmbroideryKsm = 4,
    EmbroideryPcs = 5,
    Embroidery10o = 6,
    EmbroideryJef = 7,
    EmbroiderySew = 8,
    EmbroideryJefPlus = 9,
    EmbroideryStx = 10,
    EmbroideryVp3 = 11,
    EmbroideryXxx = 12,
    EmbroideryPcd = 13,
    EmbroideryPcq = 14,
    EmbroideryPcm = 15,
    EmbroideryPlt = 16,
    EmbroideryThr = 17,
    EmbroideryDxf = 18,
    EmbroideryEmd = 19,
    EmbroideryShv = 20,
    EmbroideryPsf = 21
};

// Quilting-machine formats (OriginFamily 25). A quilting PAT file has its variant
// but no reader: the PAT extension goes to the chart readers.
enum QuiltingVariant : Integer {
    QuiltingHqf = 1,
    QuiltingCqp = 2,
    QuiltingCmd = 3,
    QuiltingTxt = 4,
    QuiltingIqp = 5,
    QuiltingQli = 6,
    QuiltingSsd = 7,
    QuiltingPat = 8,
    QuiltingMqr = 9
};

// Archives an exchange file can name as its origin (OriginFamily 16).
enum ArchiveVariant : Integer { ArchiveZip = 1, Archive7z = 2, ArchiveRar = 3, ArchiveBz2 = 4 };

// The forms of X-Stitch Studio charts, borders and motifs (OriginFamily 15, 20 and 17),
// each of one program generation: the first (chart and border versions 1 to 2, motif
// version 1), the row form (chart and border version 3, motif version 2), and a
// version-3 chart or border with filled blocks.
enum XStitchVariant : Integer { XStitchFirstForm = 1, XStitchRowForm = 2, XStitchBlockForm = 3 };

// I.L.SOFT charts (OriginFamily 21), by the header's signature and version.
enum ILSoftVariant : Integer {
    ILSoftStitchRxp = 1,      // "I.L.SOFT Stitch R-XP  "
    ILSoftStitch2000 = 2,     // "I.L.SOFT Stitch2000/PP"
    ILSoftDesignerGold3 = 3,  // "X-Stitch Designer Gold", version 3.0
    ILSoftDesignerGold2 = 4   // "X-Stitch Designer Gold", version 2.0
};

// Stitch and Motif Maker knitting charts (OriginFamily 22).
enum KnittingVariant : Integer { KnittingSmm = 1 };
