#include "readers/FormatTable.h"

#include <exception>

#include "model/PatternModel.h"
#include "readers/embroidery/Dst.h"
#include "readers/embroidery/Pes.h"
#include "readers/exchange/Uxs.h"
#include "readers/pcstitch/BorderFile.h"
#include "readers/pcstitch/PcStitchPattern.h"
#include "readers/quilting/Hqf.h"

namespace {

std::vector<FormatRow> BuiltInRows() {
    return {
        {"UXS", TablesNone, {{ReadUxsFile, FamilyFromFile}}},
        {"DST", TablesNone, {{ReadDstFile, FamilyEmbroidery}}},
        {"PES", TablesNone, {{ReadPesFile, FamilyEmbroidery}}},
        {"HQF", TablesNone, {{ReadHqfQuiltFile, FamilyQuilting}}},
        {"PAT", TablesNone, {{ReadPcStitchPatternFile, FamilyPcStitch}}},
        {"BPT", TablesNone, {{ReadPcStitchPatternFile, FamilyPcStitch}}},
        {"BDR", TablesNone, {{ReadPcStitchBorderFile, FamilyPcStitchBorder}}, true},
    };
}

std::vector<LibraryItemRow> BuiltInItemRows() {
    return {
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

Integer ReadWithChoice(const ReaderChoice& choice) {
    bool read = false;
    try {
        read = choice.Read() != 0;
    } catch (const std::exception&) {
        read = false;
    }
    if (!read) return FamilyNone;
    return choice.Family == FamilyFromFile ? Pattern.OriginFamily : choice.Family;
}

Integer ReadWithRow(const FormatRow& row) {
    for (size_t i = 0; i < row.Readers.size(); ++i) {
        if (i > 0) ResetPatternModel();
        const Integer family = ReadWithChoice(row.Readers[i]);
        if (family != FamilyNone) return family;
    }
    return FamilyNone;
}
