#include "readers/FormatTable.h"

#include <exception>
#include <type_traits>

#include "model/OriginVariants.h"
#include "model/PatternModel.h"
#include "services/LangIds.h"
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
#include "readers/embroidery/EmbroideryFrame.h"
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
#include "readers/pictures/PictureCopy.h"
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

using ReadFunction = ReaderFunction;

// A body as the reading frame runs it: one that answers whether it read its file
// reads with the size check.
template <class Body>
ReadBody AsBody(Body body) {
    if constexpr (std::is_same_v<std::invoke_result_t<Body, ReadContext&>, bool>)
        return Answering(std::move(body));
    else
        return body;
}

// A reader of no family frame: its body in the reading frame.
template <class Body>
ReadFunction Framed(Body body) {
    return FramedReader(AsBody(std::move(body)));
}

// The same for a body that answers whether it read its file, shown without the size
// check (a library index, a text page).
ReadFunction Unchecked(std::function<bool(ReadContext&)> body) {
    return FramedReader(Answering(std::move(body), SizeRule::Skip));
}

// The two viewable-files lists in the order the viewer shows them: chart,
// embroidery and picture formats first, quilting formats second. A row's places in
// them are its extension's.
const char* const FirstListOrder[] = {"UXS", "PAT", "BPT", "PVF", "XSD", "PLB",    "BDR", "STF",   "CXS",   "SCC",
                                      "XSM", "XSP", "CRX", "MCX", "ACX", "MLX",    "SPF", "CHART", "MOTIF", "DST",
                                      "EXP", "PES", "KSM", "PCS", "10O", "JEF",    "SEW", "JEF+",  "STX",   "VP3",
                                      "XXX", "PCD", "PCQ", "PCM", "PLT", "BORDER", "PT7", "JGG",   "SMM",   "PT6",
                                      "THR", "DXF", "KRZ", "PTN", "EMD", "SHV",    "PT5", "PSF",   "RXT",   "PHD"};
const char* const SecondListOrder[] = {"HQF", "CQP", "CMD", "PAT", "TXT", "IQP", "QLI", "SSD", "MQR"};

// The place from 1 of an extension in a list, 0 when it is not listed.
template <size_t N>
int PlaceIn(const char* const (&list)[N], const std::string& ext) {
    for (size_t i = 0; i < N; ++i)
        if (ext == list[i]) return static_cast<int>(i + 1);
    return 0;
}

std::vector<FormatRow> Placed(std::vector<FormatRow> rows) {
    for (FormatRow& row : rows)
        row.Viewable = {PlaceIn(FirstListOrder, row.Ext), PlaceIn(SecondListOrder, row.Ext)};
    return rows;
}

// A catalogue line of a group whose text the row gives once: its place, program and range.
struct Listed {
    Integer Place = 0;
    const char* Program = "";
    const char* Range = "";
};

// A format row told fact by fact: each call adds one kind of fact in its order.
class Row {
public:
    explicit Row(std::string ext) { row_.Ext = std::move(ext); }
    Row& Tables(unsigned tables) {
        row_.Tables = tables;
        return *this;
    }
    Row& LibraryStep() {
        row_.LibraryStep = true;
        return *this;
    }
    Row& Reads(ReadFunction read, Integer family) {
        row_.Readers.push_back({std::move(read), family});
        return *this;
    }
    Row& Catalogued(Integer group, Integer textId, std::initializer_list<Listed> lines) {
        for (const Listed& line : lines)
            row_.Catalogue.push_back({group, line.Place, textId, line.Program, line.Range});
        return *this;
    }
    Row& Origin(Integer family, Integer variant, const char* programName, OriginIcon icon = IconNone) {
        row_.Origins.push_back({family, variant, programName, icon});
        return *this;
    }
    // A reader of a family that names its program once, with its catalogue lines in
    // the family's group.
    Row& ReadsFamily(ReadFunction read, Integer family, Integer textId, std::initializer_list<Listed> lines) {
        return Reads(std::move(read), family).Catalogued(family, textId, lines);
    }
    // A reader of a family that names its program by variant: each variant's
    // catalogue line (placed at the variant) and its origin name the same program.
    Row& ReadsByVariant(ReadFunction read, Integer family, Integer textId,
                        std::initializer_list<Listed> variants) {
        Reads(std::move(read), family).Catalogued(family, textId, variants);
        for (const Listed& v : variants) Origin(family, v.Place, v.Program);
        return *this;
    }
    operator FormatRow() const { return row_; }

private:
    FormatRow row_;
};

// A machine-embroidery format: its reader gives its variant, which places its line in
// the group's catalogue; its origin is named after its extension.
Row Machine(const char* ext, EmbroideryBody body, EmbroideryVariant variant, OriginIcon icon = IconNone) {
    return Row(ext)
        .Reads(EmbroideryReader(variant, std::move(body)), FamilyEmbroidery)
        .Catalogued(FamilyEmbroidery, TextCatalogueEmbroideryDesign, {{variant}})
        .Origin(FamilyEmbroidery, variant, ext, icon);
}

// A quilting-machine format: as a machine-embroidery one, with its origin named
// after the quilting machine's program.
Row Quilt(const char* ext, QuiltBody body, QuiltingVariant variant, const char* program,
          QuiltNormalizing normalizing = QuiltNormalizing::Always) {
    return Row(ext)
        .Reads(QuiltReader(variant, std::move(body), normalizing), FamilyQuilting)
        .Catalogued(FamilyQuilting, TextCatalogueQuiltingPath, {{variant}})
        .Origin(FamilyQuilting, variant, program);
}

// An I.L.SOFT chart. Its reader tells the variant by the header, not the extension:
// each row catalogues the variant of its own program, at the variant's place, and
// names it.
Row ILSoftRow(const char* ext, Integer textId, Listed line) {
    return Row(ext)
        .Tables(TablesBrands | TablesFloss)
        .Reads(Framed(ReadILSoft), FamilyILSoft)
        .Catalogued(FamilyILSoft, textId, {line});
}
Row ILSoftChart(const char* ext, Listed line, const char* programName) {
    return ILSoftRow(ext, TextCataloguePattern, line).Origin(FamilyILSoft, line.Place, programName);
}

// An archive an exchange file can name as its origin: catalogued, never read.
Row Archive(const char* ext, ArchiveVariant variant, const char* name) {
    return Row(ext)
        .Catalogued(FamilyArchive, TextCatalogueArchive, {{variant}})
        .Origin(FamilyArchive, variant, name);
}

// Program names that several rows share (Windows-1252: "\xAE" is the registered sign).
const char* const XStitch2008Name = "Stitch\xAE 2008 | X-Stitch\xAE";
const char* const WinStitch2009Name = "WinStitch\xAE 2009";
const char* const WinStitch2010Name = "WinStitch\xAE 2010";
const char* const XsProName = "Cross Stitch Pro\xAE";

// The bodies of one kind of a reader that serves several.
EmbroideryBody PcsKind(Integer kind) {
    return [kind](ReadContext& r) { return ReadPcs(r, kind); };
}
EmbroideryBody JanomeKind(Integer kind) {
    return [kind](ReadContext& r) { return ReadJanome(r, kind); };
}

std::vector<FormatRow> BuiltInRows() {
    return Placed({
        Row("UXS").Reads(Framed(ReadUxs), FamilyFromFile),
        Machine("DST", ReadDst, EmbroideryDst),
        Machine("PES", ReadPes, EmbroideryPes),
        Machine("JEF", JanomeKind(1), EmbroideryJef),
        Machine("SEW", JanomeKind(2), EmbroiderySew),
        Machine("JEF+", JanomeKind(3), EmbroideryJefPlus),
        Machine("VP3", ReadVp3, EmbroideryVp3),
        Machine("SHV", ReadShv, EmbroideryShv),
        Machine("PCS", PcsKind(1), EmbroideryPcs),
        Machine("PCD", PcsKind(2), EmbroideryPcd),
        Machine("PCQ", PcsKind(3), EmbroideryPcq),
        Machine("PCM", PcsKind(4), EmbroideryPcm),
        Machine("EXP", ReadExp, EmbroideryExp),
        Machine("KSM", ReadKsm, EmbroideryKsm),
        Machine("10O", Read10o, Embroidery10o),
        Machine("STX", ReadStx, EmbroideryStx),
        Machine("XXX", ReadXxx, EmbroideryXxx),
        Machine("EMD", ReadEmd, EmbroideryEmd),
        Machine("THR", ReadThr, EmbroideryThr, IconThr),
        Machine("PSF", ReadPsf, EmbroideryPsf),
        Machine("PLT", ReadPlt, EmbroideryPlt),
        Row("DXF")
            .Tables(TablesAcad | TablesFloss)
            .Reads(EmbroideryReader(EmbroideryDxf, ReadDxf), FamilyEmbroidery)
            .Catalogued(FamilyEmbroidery, TextCatalogueDrawing, {{EmbroideryDxf, "AutoCAD\xAE", "v12->?"}})
            .Origin(FamilyEmbroidery, EmbroideryDxf, "AutoCAD\xAE DXF"),
        Quilt("HQF", ReadHqf, QuiltingHqf, "HQ Pro-Stitcher\xAE"),
        Quilt("CQP", ReadPenPlot, QuiltingCqp, "Compuquilter\xAE"),
        Quilt("CMD", ReadPenPlot, QuiltingCmd, "Compuquilter\xAE"),
        // A TXT file that is no quilting path is shown as a page of text.
        Quilt("TXT", ReadTxtQuilt, QuiltingTxt, "PC Quilter\xAE", QuiltNormalizing::OnlyWithPoints)
            .Reads(Unchecked(ReadTextPage), FamilyTextPage),
        Quilt("IQP", ReadIqp, QuiltingIqp, "Intelliquilter\xAE"),
        Quilt("QLI", ReadQli, QuiltingQli, "Statler Stitcher\xAE"),
        Quilt("SSD", ReadSsd, QuiltingSsd, "Side Saddle\xAE"),
        Quilt("MQR", ReadMqr, QuiltingMqr, "Machine Quilting Robot\xAE"),
        Row("CRX")
            .Tables(TablesFloss)
            .ReadsFamily(Framed(ReadMelvanorChart), FamilyMelvanorChart, TextCataloguePattern,
                         {{1, "Melvanor", "v1.09->1.11"}}),
        Row("MCX")
            .Tables(TablesFloss)
            .ReadsFamily(Framed(ReadMelvanorMotif), FamilyMelvanorMotif, TextCatalogueMotif,
                         {{1, "Melvanor", "v1.09->1.11"}}),
        Row("ACX")
            .Tables(TablesFloss)
            .ReadsFamily(Framed(ReadMelvanorAlphabet), FamilyMelvanorAlphabet, TextCatalogueAlphabet,
                         {{1, "Melvanor", "v1.09->1.11"}}),
        Row("MLX").LibraryStep().ReadsFamily(Framed(ReadMelvanorLibrary), FamilyMelvanorLibrary,
                                             TextCatalogueLibrary, {{1, "Melvanor", "v1.10->1.11"}}),
        Row("CHART").ReadsByVariant(Framed(ReadXStitchChart), FamilyXStitchChart, TextCatalogueChart,
                                    {{XStitchFirstForm, XStitch2008Name, "v1->2"},
                                     {XStitchRowForm, WinStitch2009Name, "v3"},
                                     {XStitchBlockForm, WinStitch2010Name, "v3"}}),
        Row("BORDER").ReadsByVariant(Framed(ReadXStitchChart), FamilyXStitchBorder, TextCatalogueBorder,
                                     {{XStitchFirstForm, WinStitch2009Name, "v1->2"},
                                      {XStitchRowForm, WinStitch2009Name, "v3"},
                                      {XStitchBlockForm, WinStitch2010Name, "v3"}}),
        Row("MOTIF").ReadsByVariant(Framed(ReadXStitchMotif), FamilyXStitchMotif, TextCatalogueMotif,
                                    {{XStitchFirstForm, XStitch2008Name, "v1"},
                                     {XStitchRowForm, WinStitch2009Name, "v2"},
                                     {XStitchBlockForm, WinStitch2010Name, "v2"}}),
        Row("SCC")
            .Tables(TablesBrands | TablesFloss)
            .ReadsFamily(Framed(ReadStitchCraft), FamilyStitchCraft, TextCatalogueChart,
                         {{1, "StitchCraft\xAE", "v3.00"},
                          {2, "StitchCraft\xAE", "v3.30.02"},
                          {3, "StitchCraft\xAE", "v3.30.10"},
                          {4, "StitchCraft\xAE", "v4.0.0.5"}}),
        // The newer XS Pro form is recognised, not read: its negative family shows it so.
        Row("XSM")
            .Reads(Framed(ReadXsProNewerForm), FamilyXsProXsmNewer)
            .ReadsFamily(Framed(ReadXsPro), FamilyXsProXsm, TextCatalogueMotif,
                         {{1, XsProName, "v1.32.115"},
                          {2, XsProName, "v1.33.003"},
                          {3, XsProName, "v1.33.004"},
                          {4, XsProName, "v1.33.005"},
                          {5, XsProName, "v1.33.008"},
                          {6, XsProName, "v1.33.016"},
                          {7, XsProName, "v1.33.026"},
                          {8, XsProName, "v1.33.027"}}),
        Row("XSP")
            .Reads(Framed(ReadXsProNewerForm), FamilyXsProXspNewer)
            .ReadsFamily(Framed(ReadXsPro), FamilyXsProXsp, TextCataloguePattern,
                         {{1, XsProName, "v1.32, v1.33"}}),
        Row("SPF")
            .Tables(TablesDmcFls3)
            .ReadsFamily(Framed(ReadStitchProgram), FamilyStitchProgram, TextCataloguePattern,
                         {{1, "Stitch", "v1"}}),
        // A PAT file that is no PCStitch pattern may be a Pattern Maker chart. The
        // quilting PAT file of ABM AutoPilot is listed and catalogued with the quilting
        // formats, but the extension goes to the chart readers.
        Row("PAT")
            .ReadsFamily(Framed(ReadPcStitchPattern), FamilyPcStitch, TextCataloguePattern,
                         {{1, "PCStitch\xAE Std", "v4->7"},
                          {2, "PCStitch\xAE Pro", "v8.00.00->v8.00.28"},
                          {3, "PCStitch\xAE Pro", "v8.01.00->v8.01.03"},
                          {4, "PCStitch\xAE Pro", "v8.02.00->v8.02.06"},
                          {5, "PCStitch\xAE Pro", "v8.03.00->v8.03.08"},
                          {6, "PCStitch\xAE", "v9->10"}})
            .ReadsFamily(Framed(ReadPatternMaker), FamilyPatternMakerPat, TextCatalogueChart,
                         {{1, "Pattern Maker\xAE 3", "v3.06, v3.08, v4.07, v4.11"},
                          {2, "Pattern Maker\xAE 4", "v4.12"}})
            .Catalogued(FamilyQuilting, TextCatalogueQuiltingPath, {{QuiltingPat}})
            .Origin(FamilyQuilting, QuiltingPat, "ABM AutoPilot\xAE"),
        Row("XSD").ReadsFamily(Framed(ReadPatternMaker), FamilyPatternMakerXsd, TextCatalogueChart,
                               {{1, "Pattern Maker\xAE 4", "v4.07, v4.11"},
                                {2, "Pattern Maker\xAE 4", "v4.12, v5.15, v5.16"}}),
        Row("BPT").ReadsFamily(Framed(ReadPcStitchPattern), FamilyPcStitch, TextCataloguePattern,
                               {{7, "PCStitch\xAE", "v9->10"}}),
        Row("BDR").LibraryStep().ReadsFamily(Unchecked(ReadPcStitchBorder), FamilyPcStitchBorder,
                                             TextCatalogueBorder,
                                             {{1, "PCStitch\xAE Std", "v7"},
                                              {2, "PCStitch\xAE Pro", "v8.02.02"},
                                              {3, "PCStitch\xAE Pro", "v9.00.00->?"}}),
        Row("PVF").ReadsFamily(PictureReader(ReadPatternViewer), FamilyPcStitch, TextCataloguePatternViewerFile,
                               {{8, "PCStitch\xAE", "v1.00.00->?"}}),
        Row("SMM").ReadsByVariant(PictureReader(ReadSmmChart), FamilyKnitting, TextCataloguePattern,
                                  {{KnittingSmm, "Stitch and Motif Maker", "v3"}}),
        Row("PLB").LibraryStep().ReadsFamily(
            Unchecked(ReadPcStitchLibrary), FamilyPcStitchLibrary, TextCatalogueLibrary,
            {{1, "PCStitch\xAE Std", "v6->7"}, {2, "PCStitch\xAE Pro", "v8"}, {3, "PCStitch\xAE Pro", "v9 (v8)"}}),
        Row("STF").LibraryStep().ReadsFamily(Unchecked(ReadPcStitchFont), FamilyPcStitchFont,
                                             TextCatalogueAlphabet,
                                             {{1, "PCStitch\xAE Std", "v5->7"},
                                              {2, "PCStitch\xAE Pro", "v8.03.01->8.03.08"},
                                              {3, "PCStitch\xAE Pro", "v9.00.00->?"}}),
        Row("CXS").LibraryStep().ReadsFamily(Unchecked(ReadPcStitchCxs), FamilyPcStitchCustom,
                                             TextCatalogueCustomStitchSet,
                                             {{1, "PCStitch\xAE Std", "v5->7"},
                                              {2, "PCStitch\xAE Pro", "v8.02.06"},
                                              {3, "PCStitch\xAE Pro", "v8.03.01->v8.03.08"},
                                              {4, "PCStitch\xAE Pro", "v9.00.00->?"}}),
        Row("KRZ")
            .Tables(TablesFloss)
            .ReadsFamily(Framed(ReadKreuz), FamilyKreuz, TextCataloguePattern, {{1, "Kreuz", "v2.0->v2.2"}}),
        Row("PTN").ReadsFamily(Framed(ReadDigiStitch), FamilyDigiStitch, TextCataloguePattern,
                               {{1, "DigiStitch", "v3, v4"}}),
        ILSoftChart("PT7", {ILSoftStitchRxp, "Stitch R-XP\xAE", "v4.1"}, "Stitch R-XP\xAE"),
        ILSoftChart("JGG", {ILSoftStitch2000, "Jane Greenoff CS Designer Gold\xAE", "v4, v4.1"},
                    "Jane Greenoff\xAE"),
        ILSoftChart("PT6", {ILSoftDesignerGold3, "X-Stitch Designer Gold\xAE", "v3"}, "XS Designer Gold\xAE"),
        ILSoftChart("PT5", {ILSoftDesignerGold2, "X-Stitch Designer Gold\xAE", "v2"}, "XS Designer Gold\xAE"),
        // An RXT file comes in any of the variants the rows above name.
        ILSoftRow("RXT", TextCatalogueRxtPattern, {5, "X-Stitch Designer Gold\xAE", "v2->v4.1"}),
    });
}

// Formats with facts but no reader: PHD is viewable and opens as unreadable; the
// archives are catalogued, and an exchange file may name one as its origin.
std::vector<FormatRow> RowsWithoutReader() {
    return Placed({
        Row("PHD"),
        Archive("ZIP", ArchiveZip, "Zip"),
        Archive("7Z", Archive7z, "7z"),
        Archive("RAR", ArchiveRar, "Rar"),
        Archive("BZ2", ArchiveBz2, "Bz2"),
    });
}

std::vector<LibraryItemRow> BuiltInItemRows() {
    return {
        {FamilyMelvanorLibrary, TablesFloss, {Framed(ReadMelvanorMotif), FamilyMelvanorMotif}},
        {FamilyPcStitchLibrary, TablesNone, {Framed(ReadPcStitchPattern), FamilyPcStitch}},
        {FamilyPcStitchBorder, TablesNone, {Framed(ReadPcStitchPattern), FamilyPcStitch}},
        {FamilyPcStitchFont, TablesNone, {Framed(ReadPcStitchPattern), FamilyPcStitch}},
        {FamilyPcStitchCustom, TablesNone, {Framed(ReadPcStitchPattern), FamilyPcStitch}},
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

ReadResult ReadWithChoice(PatternModel& m, const ReadSource& source, const ReaderChoice& choice) {
    ReadResult result;
    try {
        result = choice.Read(m, source);
    } catch (const std::exception& e) {
        result = ReadResult{};
        result.Failure = EscapedFailure(e.what());
    }
    if (result)
        result.Family = choice.Family == FamilyFromFile ? m.OriginFamily : choice.Family;
    else
        result.Failure.ReaderFamily = choice.Family;
    return result;
}

ReadResult ReadWithRow(PatternModel& m, const ReadSource& source, const FormatRow& row) {
    // A reader that knew the file and found it damaged says more than a later one
    // to which the file is foreign.
    ReadResult kept;
    for (size_t i = 0; i < row.Readers.size(); ++i) {
        if (i > 0) ResetPatternModel(m);
        ReadResult result = ReadWithChoice(m, source, row.Readers[i]);
        if (result) return result;
        if (i == 0 || FailureWeight(result.Failure) >= FailureWeight(kept.Failure)) kept = std::move(result);
    }
    return kept;
}
