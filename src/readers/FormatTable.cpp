#include "readers/FormatTable.h"

#include <exception>

#include "model/PatternModel.h"
#include "readers/embroidery/Dst.h"
#include "readers/embroidery/Emd.h"
#include "readers/embroidery/Exp.h"
#include "readers/embroidery/Ksm.h"
#include "readers/embroidery/Pes.h"
#include "readers/embroidery/Stx.h"
#include "readers/embroidery/TenO.h"
#include "readers/embroidery/Thr.h"
#include "readers/embroidery/Xxx.h"
#include "readers/exchange/Uxs.h"
#include "readers/quilting/Hqf.h"

namespace {

std::vector<FormatRow> BuiltInRows() {
    return {
        {"UXS", TablesNone, {{ReadUxsFile, FamilyFromFile}}},
        {"DST", TablesNone, {{ReadDstFile, FamilyEmbroidery}}},
        {"PES", TablesNone, {{ReadPesFile, FamilyEmbroidery}}},
        {"EXP", TablesNone, {{ReadExpFile, FamilyEmbroidery}}},
        {"KSM", TablesNone, {{ReadKsmFile, FamilyEmbroidery}}},
        {"10O", TablesNone, {{Read10oFile, FamilyEmbroidery}}},
        {"STX", TablesNone, {{ReadStxFile, FamilyEmbroidery}}},
        {"XXX", TablesNone, {{ReadXxxFile, FamilyEmbroidery}}},
        {"EMD", TablesNone, {{ReadEmdFile, FamilyEmbroidery}}},
        {"THR", TablesNone, {{ReadThrFile, FamilyEmbroidery}}},
        {"HQF", TablesNone, {{ReadHqfQuiltFile, FamilyQuilting}}},
    };
}

std::vector<LibraryItemRow> BuiltInItemRows() { return {}; }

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
