#include "readers/FormatTable.h"

#include <exception>

#include "model/PatternModel.h"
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

// The readers of one kind of a reader that serves several.
auto PcsKind(Integer kind) {
    return [kind](PatternModel& m, const std::string& path) { return ReadPcsFile(m, path, kind); };
}
auto PenQuiltKind(Integer kind) {
    return [kind](PatternModel& m, const std::string& path) { return ReadPenQuiltFile(m, path, kind); };
}

std::vector<FormatRow> BuiltInRows() {
    return {
        {"UXS", TablesNone, {{ReadUxsFile, FamilyFromFile}}},
        {"DST", TablesNone, {{ReadDstFile, FamilyEmbroidery}}},
        {"PES", TablesNone, {{ReadPesFile, FamilyEmbroidery}}},
        {"JEF", TablesNone, {{ReadJefDesign, FamilyEmbroidery}}},
        {"SEW", TablesNone, {{ReadSewFile, FamilyEmbroidery}}},
        {"JEF+", TablesNone, {{ReadJefPlusFile, FamilyEmbroidery}}},
        {"VP3", TablesNone, {{ReadVp3File, FamilyEmbroidery}}},
        {"SHV", TablesNone, {{ReadShvFile, FamilyEmbroidery}}},
        {"PCS", TablesNone, {{PcsKind(1), FamilyEmbroidery}}},
        {"PCD", TablesNone, {{PcsKind(2), FamilyEmbroidery}}},
        {"PCQ", TablesNone, {{PcsKind(3), FamilyEmbroidery}}},
        {"PCM", TablesNone, {{PcsKind(4), FamilyEmbroidery}}},
        {"EXP", TablesNone, {{ReadExpFile, FamilyEmbroidery}}},
        {"KSM", TablesNone, {{ReadKsmFile, FamilyEmbroidery}}},
        {"10O", TablesNone, {{Read10oFile, FamilyEmbroidery}}},
        {"STX", TablesNone, {{ReadStxFile, FamilyEmbroidery}}},
        {"XXX", TablesNone, {{ReadXxxFile, FamilyEmbroidery}}},
        {"EMD", TablesNone, {{ReadEmdFile, FamilyEmbroidery}}},
        {"THR", TablesNone, {{ReadThrFile, FamilyEmbroidery}}},
        {"PSF", TablesNone, {{ReadPsfFile, FamilyEmbroidery}}},
        {"PLT", TablesNone, {{ReadPltFile, FamilyEmbroidery}}},
        {"DXF", TablesAcad | TablesFloss, {{ReadDxfFile, FamilyEmbroidery}}},
        {"HQF", TablesNone, {{ReadHqfQuiltFile, FamilyQuilting}}},
        {"CQP", TablesNone, {{PenQuiltKind(1), FamilyQuilting}}},
        {"CMD", TablesNone, {{PenQuiltKind(2), FamilyQuilting}}},
        // A TXT file that is no quilting path is shown as a page of text.
        {"TXT", TablesNone, {{ReadTxtQuiltFile, FamilyQuilting}, {RenderTextFileToPicture, FamilyTextPage}}},
        {"IQP", TablesNone, {{ReadIqpQuiltFile, FamilyQuilting}}},
        {"QLI", TablesNone, {{ReadQliQuiltFile, FamilyQuilting}}},
        {"SSD", TablesNone, {{ReadSsdQuiltFile, FamilyQuilting}}},
        {"MQR", TablesNone, {{ReadMqrQuiltFile, FamilyQuilting}}},
        {"CRX", TablesFloss, {{ReadMelvanorChartFile, FamilyMelvanorChart}}},
        {"MCX", TablesFloss, {{ReadMelvanorMotifFile, FamilyMelvanorMotif}}},
        {"ACX", TablesFloss, {{ReadMelvanorAlphabetFile, FamilyMelvanorAlphabet}}},
        {"MLX", TablesNone, {{ReadMelvanorLibraryFile, FamilyMelvanorLibrary}}, true},
        {"CHART", TablesNone, {{ReadXStitchStudioChart, FamilyXStitchChart}}},
        {"BORDER", TablesNone, {{ReadXStitchStudioChart, FamilyXStitchBorder}}},
        {"MOTIF", TablesNone, {{ReadUrsaMotifFile, FamilyXStitchMotif}}},
        {"SCC", TablesBrands | TablesFloss, {{ReadStitchCraftFile, FamilyStitchCraft}}},
        // The newer XS Pro form is recognised, not read: its negative family shows it so.
        {"XSM", TablesNone, {{IsUnsupportedXsProFile, -FamilyXsProXsm}, {ReadXsProFile, FamilyXsProXsm}}},
        {"XSP", TablesNone, {{IsUnsupportedXsProFile, -FamilyXsProXsp}, {ReadXsProFile, FamilyXsProXsp}}},
        {"SPF", TablesDmcFls3, {{ReadStitchProgramFile, FamilyStitchProgram}}},
        // A PAT file that is no PCStitch pattern may be a Pattern Maker chart.
        {"PAT", TablesNone, {{ReadPcStitchPatternFile, FamilyPcStitch}, {ReadPatternMakerFile, FamilyPatternMakerPat}}},
        {"XSD", TablesNone, {{ReadPatternMakerFile, FamilyPatternMakerXsd}}},
        {"BPT", TablesNone, {{ReadPcStitchPatternFile, FamilyPcStitch}}},
        {"BDR", TablesNone, {{ReadPcStitchBorderFile, FamilyPcStitchBorder}}, true},
        {"PVF", TablesNone, {{ReadPatternViewerFile, FamilyPcStitch}}},
        {"SMM", TablesNone, {{ReadSmmKnittingChart, FamilyKnitting}}},
        {"PLB", TablesNone, {{ReadPcStitchLibraryIndex, FamilyPcStitchLibrary}}, true},
        {"STF", TablesNone, {{ReadPcStitchFontIndex, FamilyPcStitchFont}}, true},
        {"CXS", TablesNone, {{ReadPcStitchCxsIndex, FamilyPcStitchCustom}}, true},
        {"KRZ", TablesFloss, {{ReadKreuzChart, FamilyKreuz}}},
        {"PTN", TablesNone, {{ReadDigiStitchChart, FamilyDigiStitch}}},
        {"PT7", TablesBrands | TablesFloss, {{ReadILSoftChart, FamilyILSoft}}},
        {"JGG", TablesBrands | TablesFloss, {{ReadILSoftChart, FamilyILSoft}}},
        {"PT6", TablesBrands | TablesFloss, {{ReadILSoftChart, FamilyILSoft}}},
        {"PT5", TablesBrands | TablesFloss, {{ReadILSoftChart, FamilyILSoft}}},
        {"RXT", TablesBrands | TablesFloss, {{ReadILSoftChart, FamilyILSoft}}},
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
    for (size_t i = 0; i < row.Readers.size(); ++i) {
        if (i > 0) ResetPatternModel(m);
        const Integer family = ReadWithChoice(m, path, row.Readers[i]);
        if (family != FamilyNone) return family;
    }
    return FamilyNone;
}
