#include "readers/FormatTable.h"

#include <exception>

#include "model/OriginVariants.h"
#include "model/PatternModel.h"
#include "services/reading/PatternFile.h"
#include "services/reading/RunReader.h"
#include "readers/digistitch/DigiStitch.h"
#include "readers/embroidery/Dst.h"
#include "readers/embroidery/Dxf.h"
#include "readers/embroidery/Jef.h"
#include "readers/embroidery/Pcs.h"
#include "readers/embroidery/Pes.h"
#include "readers/embroidery/Plt.h"
#include "readers/embroidery/Psf.h"
#include "readers/embroidery/Shv.h"
#include "readers/embroidery/Vp3.h"
#include "readers/embroidery/Emd.h"
#include "readers/embroidery/Exp.h"
#include "readers/embroidery/Ksm.h"
#include "readers/embroidery/Stx.h"
#include "readers/embroidery/TenO.h"
#include "readers/embroidery/Thr.h"
#include "readers/embroidery/Xxx.h"
#include "readers/exchange/Uxs.h"
#include "readers/knitting/SmmChart.h"
#include "readers/kreuz/Kreuz.h"
#include "readers/ilsoft/ILSoftChart.h"
#include "readers/ilsoft/ILSoftLayout.h"
#include "readers/melvanor/MelvanorFiles.h"
#include "readers/patternmaker/PatternMaker.h"
#include "readers/pcstitch/BorderFile.h"
#include "readers/pcstitch/PatternViewer.h"
#include "readers/pcstitch/LibraryIndexes.h"
#include "readers/pcstitch/PcStitchPattern.h"
#include "readers/quilting/Hqf.h"
#include "readers/quilting/Iqp.h"
#include "readers/quilting/Mqr.h"
#include "readers/quilting/PenPlot.h"
#include "readers/quilting/Qli.h"
#include "readers/quilting/Ssd.h"
#include "readers/quilting/Txt.h"
#include "readers/xstitchstudio/Chart.h"
#include "readers/xstitchstudio/Motif.h"
#include "readers/stitchcraft/StitchCraft.h"
#include "readers/stitchprogram/StitchProgram.h"
#include "readers/textpage/TextPage.h"
#include "readers/xspro/XsPro.h"

namespace {

// The places of an extension in the viewable-files lists.
constexpr ViewablePlaces FirstList(int place) { return {place, 0}; }
constexpr ViewablePlaces SecondList(int place) { return {0, place}; }
constexpr ViewablePlaces InBothLists(int first, int second) { return {first, second}; }
constexpr ViewablePlaces NotListed{};

// Program names that several rows share (Windows-1252: "\xAE" is the registered sign).
const char* const XStitch2008Name = "Stitch\xAE 2008 | X-Stitch\xAE";
const char* const WinStitch2009Name = "WinStitch\xAE 2009";
const char* const WinStitch2010Name = "WinStitch\xAE 2010";

// The readers of one kind of a reader that serves several.
auto PcsKind(Integer kind) {
    return [kind](PatternModel& m, const std::string& path) { return ReadPcsFile(m, path, kind); };
}
auto PenQuiltKind(Integer kind) {
    return [kind](PatternModel& m, const std::string& path) { return ReadPenQuiltFile(m, path, kind); };
}

// Each row: extension, tables, readers, library step; its places in the viewable
// lists; its catalogue lines (group, place, text, program, range); the origins its
// files come with (family, variant, program name, icon). The variant of an I.L.SOFT
// chart is told by its header, not its extension: each stands with the extension of
// its own program.
std::vector<FormatRow> BuiltInRows() {
    return {
        {"UXS",
         TablesNone,
         {{ReadUxsFile, FamilyFromFile}},
         false,
         FirstList(1),
         {},
         {{FamilyKorvalenta, AnyVariant, "", IconKorvalenta}}},
        {"DST",
         TablesNone,
         {{ReadDstFile, FamilyEmbroidery}},
         false,
         FirstList(20),
         {{FamilyEmbroidery, EmbroideryDst, 0x750C}},
         {{FamilyEmbroidery, EmbroideryDst, "DST", IconMachine}}},
        {"PES",
         TablesNone,
         {{ReadPesFile, FamilyEmbroidery}},
         false,
         FirstList(22),
         {{FamilyEmbroidery, EmbroideryPes, 0x750C}},
         {{FamilyEmbroidery, EmbroideryPes, "PES", IconMachine}}},
        {"JEF",
         TablesNone,
         {{ReadJefDesign, FamilyEmbroidery}},
         false,
         FirstList(26),
         {{FamilyEmbroidery, EmbroideryJef, 0x750C}},
         {{FamilyEmbroidery, EmbroideryJef, "JEF", IconMachine}}},
        {"SEW",
         TablesNone,
         {{ReadSewFile, FamilyEmbroidery}},
         false,
         FirstList(27),
         {{FamilyEmbroidery, EmbroiderySew, 0x750C}},
         {{FamilyEmbroidery, EmbroiderySew, "SEW", IconMachine}}},
        {"JEF+",
         TablesNone,
         {{ReadJefPlusFile, FamilyEmbroidery}},
         false,
         FirstList(28),
         {{FamilyEmbroidery, EmbroideryJefPlus, 0x750C}},
         {{FamilyEmbroidery, EmbroideryJefPlus, "JEF+", IconMachine}}},
        {"VP3",
         TablesNone,
         {{ReadVp3File, FamilyEmbroidery}},
         false,
         FirstList(30),
         {{FamilyEmbroidery, EmbroideryVp3, 0x750C}},
         {{FamilyEmbroidery, EmbroideryVp3, "VP3", IconMachine}}},
        {"SHV",
         TablesNone,
         {{ReadShvFile, FamilyEmbroidery}},
         false,
         FirstList(46),
         {{FamilyEmbroidery, EmbroideryShv, 0x750C}},
         {{FamilyEmbroidery, EmbroideryShv, "SHV", IconMachine}}},
        {"PCS",
         TablesNone,
         {{PcsKind(1), FamilyEmbroidery}},
         false,
         FirstList(24),
         {{FamilyEmbroidery, EmbroideryPcs, 0x750C}},
         {{FamilyEmbroidery, EmbroideryPcs, "PCS", IconMachine}}},
        {"PCD",
         TablesNone,
         {{PcsKind(2), FamilyEmbroidery}},
         false,
         FirstList(32),
         {{FamilyEmbroidery, EmbroideryPcd, 0x750C}},
         {{FamilyEmbroidery, EmbroideryPcd, "PCD", IconMachine}}},
        {"PCQ",
         TablesNone,
         {{PcsKind(3), FamilyEmbroidery}},
         false,
         FirstList(33),
         {{FamilyEmbroidery, EmbroideryPcq, 0x750C}},
         {{FamilyEmbroidery, EmbroideryPcq, "PCQ", IconMachine}}},
        {"PCM",
         TablesNone,
         {{PcsKind(4), FamilyEmbroidery}},
         false,
         FirstList(34),
         {{FamilyEmbroidery, EmbroideryPcm, 0x750C}},
         {{FamilyEmbroidery, EmbroideryPcm, "PCM", IconMachine}}},
        {"EXP",
         TablesNone,
         {{ReadExpFile, FamilyEmbroidery}},
         false,
         FirstList(21),
         {{FamilyEmbroidery, EmbroideryExp, 0x750C}},
         {{FamilyEmbroidery, EmbroideryExp, "EXP", IconMachine}}},
        {"KSM",
         TablesNone,
         {{ReadKsmFile, FamilyEmbroidery}},
         false,
         FirstList(23),
         {{FamilyEmbroidery, EmbroideryKsm, 0x750C}},
         {{FamilyEmbroidery, EmbroideryKsm, "KSM", IconMachine}}},
        {"10O",
         TablesNone,
         {{Read10oFile, FamilyEmbroidery}},
         false,
         FirstList(25),
         {{FamilyEmbroidery, Embroidery10o, 0x750C}},
         {{FamilyEmbroidery, Embroidery10o, "10O", IconMachine}}},
        {"STX",
         TablesNone,
         {{ReadStxFile, FamilyEmbroidery}},
         false,
         FirstList(29),
         {{FamilyEmbroidery, EmbroideryStx, 0x750C}},
         {{FamilyEmbroidery, EmbroideryStx, "STX", IconMachine}}},
        {"XXX",
         TablesNone,
         {{ReadXxxFile, FamilyEmbroidery}},
         false,
         FirstList(31),
         {{FamilyEmbroidery, EmbroideryXxx, 0x750C}},
         {{FamilyEmbroidery, EmbroideryXxx, "XXX", IconMachine}}},
        {"EMD",
         TablesNone,
         {{ReadEmdFile, FamilyEmbroidery}},
         false,
         FirstList(45),
         {{FamilyEmbroidery, EmbroideryEmd, 0x750C}},
         {{FamilyEmbroidery, EmbroideryEmd, "EMD", IconMachine}}},
        {"THR",
         TablesNone,
         {{ReadThrFile, FamilyEmbroidery}},
         false,
         FirstList(41),
         {{FamilyEmbroidery, EmbroideryThr, 0x750C}},
         {{FamilyEmbroidery, EmbroideryThr, "THR", IconThr}}},
        {"PSF",
         TablesNone,
         {{ReadPsfFile, FamilyEmbroidery}},
         false,
         FirstList(48),
         {{FamilyEmbroidery, EmbroideryPsf, 0x750C}},
         {{FamilyEmbroidery, EmbroideryPsf, "PSF", IconMachine}}},
        {"PLT",
         TablesNone,
         {{ReadPltFile, FamilyEmbroidery}},
         false,
         FirstList(35),
         {{FamilyEmbroidery, EmbroideryPlt, 0x750C}},
         {{FamilyEmbroidery, EmbroideryPlt, "PLT", IconMachine}}},
        {"DXF",
         TablesAcad | TablesFloss,
         {{ReadDxfFile, FamilyEmbroidery}},
         false,
         FirstList(42),
         {{FamilyEmbroidery, EmbroideryDxf, 0x750E, "AutoCAD\xAE", "v12->?"}},
         {{FamilyEmbroidery, EmbroideryDxf, "AutoCAD\xAE DXF", IconMachine}}},
        {"HQF",
         TablesNone,
         {{ReadHqfQuiltFile, FamilyQuilting}},
         false,
         SecondList(1),
         {{FamilyQuilting, QuiltingHqf, 0x7510}},
         {{FamilyQuilting, QuiltingHqf, "HQ Pro-Stitcher\xAE"}}},
        {"CQP",
         TablesNone,
         {{PenQuiltKind(1), FamilyQuilting}},
         false,
         SecondList(2),
         {{FamilyQuilting, QuiltingCqp, 0x7510}},
         {{FamilyQuilting, QuiltingCqp, "Compuquilter\xAE"}}},
        {"CMD",
         TablesNone,
         {{PenQuiltKind(2), FamilyQuilting}},
         false,
         SecondList(3),
         {{FamilyQuilting, QuiltingCmd, 0x7510}},
         {{FamilyQuilting, QuiltingCmd, "Compuquilter\xAE"}}},
        // A TXT file that is no quilting path is shown as a page of text.
        {"TXT",
         TablesNone,
         {{ReadTxtQuiltFile, FamilyQuilting}, {RenderTextFileToPicture, FamilyTextPage}},
         false,
         SecondList(5),
         {{FamilyQuilting, QuiltingTxt, 0x7510}},
         {{FamilyQuilting, QuiltingTxt, "PC Quilter\xAE"}, {FamilyTextPage, AnyVariant, ""}}},
        {"IQP",
         TablesNone,
         {{ReadIqpQuiltFile, FamilyQuilting}},
         false,
         SecondList(6),
         {{FamilyQuilting, QuiltingIqp, 0x7510}},
         {{FamilyQuilting, QuiltingIqp, "Intelliquilter\xAE"}}},
        {"QLI",
         TablesNone,
         {{ReadQliQuiltFile, FamilyQuilting}},
         false,
         SecondList(7),
         {{FamilyQuilting, QuiltingQli, 0x7510}},
         {{FamilyQuilting, QuiltingQli, "Statler Stitcher\xAE"}}},
        {"SSD",
         TablesNone,
         {{ReadSsdQuiltFile, FamilyQuilting}},
         false,
         SecondList(8),
         {{FamilyQuilting, QuiltingSsd, 0x7510}},
         {{FamilyQuilting, QuiltingSsd, "Side Saddle\xAE"}}},
        {"MQR",
         TablesNone,
         {{ReadMqrQuiltFile, FamilyQuilting}},
         false,
         SecondList(9),
         {{FamilyQuilting, QuiltingMqr, 0x7510}},
         {{FamilyQuilting, QuiltingMqr, "Machine Quilting Robot\xAE"}}},
        {"CRX",
         TablesFloss,
         {{ReadMelvanorChartFile, FamilyMelvanorChart}},
         false,
         FirstList(13),
         {{FamilyMelvanorChart, 1, 0x7501, "Melvanor", "v1.09->1.11"}},
         {{FamilyMelvanorChart, AnyVariant, "", IconMelvanor}}},
        {"MCX",
         TablesFloss,
         {{ReadMelvanorMotifFile, FamilyMelvanorMotif}},
         false,
         FirstList(14),
         {{FamilyMelvanorMotif, 1, 0x7503, "Melvanor", "v1.09->1.11"}},
         {{FamilyMelvanorMotif, AnyVariant, "", IconMelvanor}}},
        {"ACX",
         TablesFloss,
         {{ReadMelvanorAlphabetFile, FamilyMelvanorAlphabet}},
         false,
         FirstList(15),
         {{FamilyMelvanorAlphabet, 1, 0x7505, "Melvanor", "v1.09->1.11"}},
         {{FamilyMelvanorAlphabet, AnyVariant, "", IconMelvanor}}},
        {"MLX",
         TablesNone,
         {{ReadMelvanorLibraryFile, FamilyMelvanorLibrary}},
         true,
         FirstList(16),
         {{FamilyMelvanorLibrary, 1, 0x7504, "Melvanor", "v1.10->1.11"}},
         {{FamilyMelvanorLibrary, AnyVariant, ""}}},
        {"CHART",
         TablesNone,
         {{ReadXStitchStudioChart, FamilyXStitchChart}},
         false,
         FirstList(18),
         {{FamilyXStitchChart, 1, 0x7502, XStitch2008Name, "v1->2"},
          {FamilyXStitchChart, 2, 0x7502, WinStitch2009Name, "v3"},
          {FamilyXStitchChart, 3, 0x7502, WinStitch2010Name, "v3"}},
         {{FamilyXStitchChart, XStitchFirstForm, XStitch2008Name, IconXStitchStudio},
          {FamilyXStitchChart, XStitchRowForm, WinStitch2009Name, IconXStitchStudio},
          {FamilyXStitchChart, XStitchBlockForm, WinStitch2010Name, IconXStitchStudio}}},
        {"BORDER",
         TablesNone,
         {{ReadXStitchStudioChart, FamilyXStitchBorder}},
         false,
         FirstList(36),
         {{FamilyXStitchBorder, 1, 0x7506, WinStitch2009Name, "v1->2"},
          {FamilyXStitchBorder, 2, 0x7506, WinStitch2009Name, "v3"},
          {FamilyXStitchBorder, 3, 0x7506, WinStitch2010Name, "v3"}},
         {{FamilyXStitchBorder, XStitchFirstForm, WinStitch2009Name, IconXStitchStudio},
          {FamilyXStitchBorder, XStitchRowForm, WinStitch2009Name, IconXStitchStudio},
          {FamilyXStitchBorder, XStitchBlockForm, WinStitch2010Name, IconXStitchStudio}}},
        {"MOTIF",
         TablesNone,
         {{ReadUrsaMotifFile, FamilyXStitchMotif}},
         false,
         FirstList(19),
         {{FamilyXStitchMotif, 1, 0x7503, XStitch2008Name, "v1"},
          {FamilyXStitchMotif, 2, 0x7503, WinStitch2009Name, "v2"},
          {FamilyXStitchMotif, 3, 0x7503, WinStitch2010Name, "v2"}},
         {{FamilyXStitchMotif, XStitchFirstForm, XStitch2008Name, IconXStitchStudio},
          {FamilyXStitchMotif, XStitchRowForm, WinStitch2009Name, IconXStitchStudio},
          {FamilyXStitchMotif, XStitchBlockForm, WinStitch2010Name, IconXStitchStudio}}},
        {"SCC",
         TablesBrands | TablesFloss,
         {{ReadStitchCraftFile, FamilyStitchCraft}},
         false,
         FirstList(10),
         {{FamilyStitchCraft, 1, 0x7502, "StitchCraft\xAE", "v3.00"},
          {FamilyStitchCraft, 2, 0x7502, "StitchCraft\xAE", "v3.30.02"},
          {FamilyStitchCraft, 3, 0x7502, "StitchCraft\xAE", "v3.30.10"},
          {FamilyStitchCraft, 4, 0x7502, "StitchCraft\xAE", "v4.0.0.5"}},
         {{FamilyStitchCraft, AnyVariant, "", IconStitchCraft}}},
        // The newer XS Pro form is recognised, not read: its negative family shows it so.
        {"XSM",
         TablesNone,
         {{IsUnsupportedXsProFile, -FamilyXsProXsm}, {ReadXsProFile, FamilyXsProXsm}},
         false,
         FirstList(11),
         {{FamilyXsProXsm, 1, 0x7503, "Cross Stitch Pro\xAE", "v1.32.115"},
          {FamilyXsProXsm, 2, 0x7503, "Cross Stitch Pro\xAE", "v1.33.003"},
          {FamilyXsProXsm, 3, 0x7503, "Cross Stitch Pro\xAE", "v1.33.004"},
          {FamilyXsProXsm, 4, 0x7503, "Cross Stitch Pro\xAE", "v1.33.005"},
          {FamilyXsProXsm, 5, 0x7503, "Cross Stitch Pro\xAE", "v1.33.008"},
          {FamilyXsProXsm, 6, 0x7503, "Cross Stitch Pro\xAE", "v1.33.016"},
          {FamilyXsProXsm, 7, 0x7503, "Cross Stitch Pro\xAE", "v1.33.026"},
          {FamilyXsProXsm, 8, 0x7503, "Cross Stitch Pro\xAE", "v1.33.027"}},
         {{FamilyXsProXsm, AnyVariant, "", IconXsPro}}},
        {"XSP",
         TablesNone,
         {{IsUnsupportedXsProFile, -FamilyXsProXsp}, {ReadXsProFile, FamilyXsProXsp}},
         false,
         FirstList(12),
         {{FamilyXsProXsp, 1, 0x7501, "Cross Stitch Pro\xAE", "v1.32, v1.33"}},
         {{FamilyXsProXsp, AnyVariant, "", IconXsPro}}},
        {"SPF",
         TablesDmcFls3,
         {{ReadStitchProgramFile, FamilyStitchProgram}},
         false,
         FirstList(17),
         {{FamilyStitchProgram, 1, 0x7501, "Stitch", "v1"}},
         {{FamilyStitchProgram, AnyVariant, "", IconStitchProgram}}},
        // A PAT file that is no PCStitch pattern may be a Pattern Maker chart. The
        // quilting PAT file of ABM AutoPilot is listed and catalogued with the quilting
        // formats, but the extension goes to the chart readers.
        {"PAT",
         TablesNone,
         {{ReadPcStitchPatternFile, FamilyPcStitch}, {ReadPatternMakerFile, FamilyPatternMakerPat}},
         false,
         InBothLists(2, 4),
         {{FamilyPcStitch, 1, 0x7501, "PCStitch\xAE Std", "v4->7"},
          {FamilyPcStitch, 2, 0x7501, "PCStitch\xAE Pro", "v8.00.00->v8.00.28"},
          {FamilyPcStitch, 3, 0x7501, "PCStitch\xAE Pro", "v8.01.00->v8.01.03"},
          {FamilyPcStitch, 4, 0x7501, "PCStitch\xAE Pro", "v8.02.00->v8.02.06"},
          {FamilyPcStitch, 5, 0x7501, "PCStitch\xAE Pro", "v8.03.00->v8.03.08"},
          {FamilyPcStitch, 6, 0x7501, "PCStitch\xAE", "v9->10"},
          {FamilyPatternMakerPat, 1, 0x7502, "Pattern Maker\xAE 3", "v3.06, v3.08, v4.07, v4.11"},
          {FamilyPatternMakerPat, 2, 0x7502, "Pattern Maker\xAE 4", "v4.12"},
          {FamilyQuilting, QuiltingPat, 0x7510}},
         {{FamilyPcStitch, AnyVariant, "", IconPcStitch},
          {FamilyPatternMakerPat, AnyVariant, "", IconPatternMaker},
          {FamilyQuilting, QuiltingPat, "ABM AutoPilot\xAE"}}},
        {"XSD",
         TablesNone,
         {{ReadPatternMakerFile, FamilyPatternMakerXsd}},
         false,
         FirstList(5),
         {{FamilyPatternMakerXsd, 1, 0x7502, "Pattern Maker\xAE 4", "v4.07, v4.11"},
          {FamilyPatternMakerXsd, 2, 0x7502, "Pattern Maker\xAE 4", "v4.12, v5.15, v5.16"}},
         {{FamilyPatternMakerXsd, AnyVariant, "", IconPatternMaker}}},
        {"BPT",
         TablesNone,
         {{ReadPcStitchPatternFile, FamilyPcStitch}},
         false,
         FirstList(3),
         {{FamilyPcStitch, 7, 0x7501, "PCStitch\xAE", "v9->10"}},
         {{FamilyPcStitch, AnyVariant, "", IconPcStitch}}},
        {"BDR",
         TablesNone,
         {{ReadPcStitchBorderFile, FamilyPcStitchBorder}},
         true,
         FirstList(7),
         {{FamilyPcStitchBorder, 1, 0x7506, "PCStitch\xAE Std", "v7"},
          {FamilyPcStitchBorder, 2, 0x7506, "PCStitch\xAE Pro", "v8.02.02"},
          {FamilyPcStitchBorder, 3, 0x7506, "PCStitch\xAE Pro", "v9.00.00->?"}},
         {{FamilyPcStitchBorder, AnyVariant, ""}}},
        {"PVF",
         TablesNone,
         {{ReadPatternViewerFile, FamilyPcStitch}},
         false,
         FirstList(4),
         {{FamilyPcStitch, 8, 0x750D, "PCStitch\xAE", "v1.00.00->?"}},
         {{FamilyPcStitch, AnyVariant, "", IconPcStitch}}},
        {"SMM",
         TablesNone,
         {{ReadSmmKnittingChart, FamilyKnitting}},
         false,
         FirstList(39),
         {{FamilyKnitting, 1, 0x7501, "Stitch and Motif Maker", "v3"}},
         {{FamilyKnitting, KnittingSmm, "Stitch and Motif Maker", IconKnitting}}},
        {"PLB",
         TablesNone,
         {{ReadPcStitchLibraryIndex, FamilyPcStitchLibrary}},
         true,
         FirstList(6),
         {{FamilyPcStitchLibrary, 1, 0x7504, "PCStitch\xAE Std", "v6->7"},
          {FamilyPcStitchLibrary, 2, 0x7504, "PCStitch\xAE Pro", "v8"},
          {FamilyPcStitchLibrary, 3, 0x7504, "PCStitch\xAE Pro", "v9 (v8)"}},
         {{FamilyPcStitchLibrary, AnyVariant, ""}}},
        {"STF",
         TablesNone,
         {{ReadPcStitchFontIndex, FamilyPcStitchFont}},
         true,
         FirstList(8),
         {{FamilyPcStitchFont, 1, 0x7505, "PCStitch\xAE Std", "v5->7"},
          {FamilyPcStitchFont, 2, 0x7505, "PCStitch\xAE Pro", "v8.03.01->8.03.08"},
          {FamilyPcStitchFont, 3, 0x7505, "PCStitch\xAE Pro", "v9.00.00->?"}},
         {{FamilyPcStitchFont, AnyVariant, ""}}},
        {"CXS",
         TablesNone,
         {{ReadPcStitchCxsIndex, FamilyPcStitchCustom}},
         true,
         FirstList(9),
         {{FamilyPcStitchCustom, 1, 0x7507, "PCStitch\xAE Std", "v5->7"},
          {FamilyPcStitchCustom, 2, 0x7507, "PCStitch\xAE Pro", "v8.02.06"},
          {FamilyPcStitchCustom, 3, 0x7507, "PCStitch\xAE Pro", "v8.03.01->v8.03.08"},
          {FamilyPcStitchCustom, 4, 0x7507, "PCStitch\xAE Pro", "v9.00.00->?"}},
         {{FamilyPcStitchCustom, AnyVariant, ""}}},
        {"KRZ",
         TablesFloss,
         {{ReadKreuzChart, FamilyKreuz}},
         false,
         FirstList(43),
         {{FamilyKreuz, 1, 0x7501, "Kreuz", "v2.0->v2.2"}},
         {{FamilyKreuz, AnyVariant, "", IconKreuz}}},
        {"PTN",
         TablesNone,
         {{ReadDigiStitchChart, FamilyDigiStitch}},
         false,
         FirstList(44),
         {{FamilyDigiStitch, 1, 0x7501, "DigiStitch", "v3, v4"}},
         {{FamilyDigiStitch, AnyVariant, ""}}},
        {"PT7",
         TablesBrands | TablesFloss,
         {{ReadILSoftChart, FamilyILSoft}},
         false,
         FirstList(37),
         {{FamilyILSoft, 1, 0x7501, "Stitch R-XP\xAE", "v4.1"}},
         {{FamilyILSoft, ILSoftStitchRxp, "Stitch R-XP\xAE", IconILSoft}}},
        {"JGG",
         TablesBrands | TablesFloss,
         {{ReadILSoftChart, FamilyILSoft}},
         false,
         FirstList(38),
         {{FamilyILSoft, 2, 0x7501, "Jane Greenoff CS Designer Gold\xAE", "v4, v4.1"}},
         {{FamilyILSoft, ILSoftStitch2000, "Jane Greenoff\xAE", IconILSoft}}},
        {"PT6",
         TablesBrands | TablesFloss,
         {{ReadILSoftChart, FamilyILSoft}},
         false,
         FirstList(40),
         {{FamilyILSoft, 3, 0x7501, "X-Stitch Designer Gold\xAE", "v3"}},
         {{FamilyILSoft, ILSoftDesignerGold3, "XS Designer Gold\xAE", IconILSoft}}},
        {"PT5",
         TablesBrands | TablesFloss,
         {{ReadILSoftChart, FamilyILSoft}},
         false,
         FirstList(47),
         {{FamilyILSoft, 4, 0x7501, "X-Stitch Designer Gold\xAE", "v2"}},
         {{FamilyILSoft, ILSoftDesignerGold2, "XS Designer Gold\xAE", IconILSoft}}},
        // An RXT file comes in any of the variants the rows above name.
        {"RXT",
         TablesBrands | TablesFloss,
         {{ReadILSoftChart, FamilyILSoft}},
         false,
         FirstList(49),
         {{FamilyILSoft, 5, 0x7511, "X-Stitch Designer Gold\xAE", "v2->v4.1"}},
         {}},
    };
}

// Formats with facts but no reader: PHD is viewable and opens as unreadable; the
// archives are catalogued, and an exchange file may name one as its origin.
std::vector<FormatRow> RowsWithoutReader() {
    return {
        {"PHD", TablesNone, {}, false, FirstList(50), {}, {}},
        {"ZIP",
         TablesNone,
         {},
         false,
         NotListed,
         {{FamilyArchive, ArchiveZip, 0x7508}},
         {{FamilyArchive, ArchiveZip, "Zip"}}},
        {"7Z",
         TablesNone,
         {},
         false,
         NotListed,
         {{FamilyArchive, Archive7z, 0x7508}},
         {{FamilyArchive, Archive7z, "7z"}}},
        {"RAR",
         TablesNone,
         {},
         false,
         NotListed,
         {{FamilyArchive, ArchiveRar, 0x7508}},
         {{FamilyArchive, ArchiveRar, "Rar"}}},
        {"BZ2",
         TablesNone,
         {},
         false,
         NotListed,
         {{FamilyArchive, ArchiveBz2, 0x7508}},
         {{FamilyArchive, ArchiveBz2, "Bz2"}}},
    };
}

std::vector<LibraryItemRow> BuiltInItemRows() {
    return {
        {FamilyMelvanorLibrary, TablesFloss, {ReadMelvanorMotifFile, FamilyMelvanorMotif}},
        {FamilyPcStitchLibrary, TablesNone, {ReadPcStitchPatternFile, FamilyPcStitch}},
        {FamilyPcStitchBorder, TablesNone, {ReadPcStitchPatternFile, FamilyPcStitch}},
        {FamilyPcStitchFont, TablesNone, {ReadPcStitchPatternFile, FamilyPcStitch}},
        {FamilyPcStitchCustom, TablesNone, {ReadPcStitchPatternFile, FamilyPcStitch}},
    };
}

}  // namespace

std::vector<FormatRow>& FormatTable() {
    static std::vector<FormatRow> table = BuiltInRows();
    return table;
}

std::vector<LibraryItemRow>& LibraryItemTable() {
    static std::vector<LibraryItemRow> table = BuiltInItemRows();
    return table;
}

void ResetFormatTable() {
    FormatTable() = BuiltInRows();
    LibraryItemTable() = BuiltInItemRows();
}

const std::vector<FormatRow>& FormatFacts() {
    static const std::vector<FormatRow> facts = [] {
        std::vector<FormatRow> rows = BuiltInRows();
        for (FormatRow& row : RowsWithoutReader()) rows.push_back(std::move(row));
        return rows;
    }();
    return facts;
}

const OriginFacts* FindOrigin(Integer family, Integer variant) {
    const OriginFacts* forEveryVariant = nullptr;
    for (const FormatRow& row : FormatFacts()) {
        for (const OriginFacts& origin : row.Origins) {
            if (origin.Family != family) continue;
            if (origin.Variant == variant) return &origin;
            if (origin.Variant == AnyVariant && !forEveryVariant) forEveryVariant = &origin;
        }
    }
    return forEveryVariant;
}

OriginIcon IconOfOrigin(Integer family, Integer variant) {
    if (const OriginFacts* origin = FindOrigin(family, variant)) return origin->Icon;
    for (const FormatRow& row : FormatFacts())
        for (const OriginFacts& origin : row.Origins)
            if (origin.Family == family) return origin.Icon;
    return IconNone;
}

const FormatRow* FindFormatRow(const std::string& ext) {
    for (const FormatRow& row : FormatTable())
        if (row.Ext == ext) return &row;
    return nullptr;
}

const LibraryItemRow* FindLibraryItemRow(Integer libraryFamily) {
    for (const LibraryItemRow& row : LibraryItemTable())
        if (row.LibraryFamily == libraryFamily) return &row;
    return nullptr;
}

Integer ReadWithChoice(PatternModel& m, const std::string& path, const ReaderChoice& choice) {
    ClearReadFailure();
    bool read = false;
    try {
        read = choice.Read(m, path) != 0;
    } catch (const std::exception& e) {
        KeepReadFailure("", 0, e.what());
        read = false;
    }
    if (!read) return FamilyNone;
    return choice.Family == FamilyFromFile ? m.OriginFamily : choice.Family;
}

Integer ReadWithRow(PatternModel& m, const std::string& path, const FormatRow& row) {
    // A reader that knew the file and found it damaged says more than a later one
    // to which the file is foreign.
    ReadFailure recognised;
    for (size_t i = 0; i < row.Readers.size(); ++i) {
        if (i > 0) ResetPatternModel(m);
        const Integer family = ReadWithChoice(m, path, row.Readers[i]);
        if (family != FamilyNone) return family;
        if (LastReadFailure().Recognised) recognised = LastReadFailure();
    }
    if (recognised.Recognised) KeepReadFailure(recognised);
    return FamilyNone;
}

Integer ReadPatternBytes(PatternModel& m, const std::string& path, const std::string& bytes,
                         const FormatRow& row) {
    const PatternBytesScope source(path, bytes);
    return ReadWithRow(m, path, row);
}
