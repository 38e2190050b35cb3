#pragma once
// The format table: for every extension the viewer reads, the thread tables to
// load first, the readers to try in order with the origin family each gives,
// and whether the library step follows. The open-file flow, the fuzz target,
// the truncation sweep and the benchmarks all read this one table.
//
// Adding a reader: its file under readers/, its entry point declared there, and
// one row here (FormatTable.cpp).
#include <functional>
#include <string>
#include <vector>

#include "base/Types.h"

struct PatternModel;

// Thread tables a reader needs loaded before it runs (bits).
enum : unsigned {
    TablesNone = 0,
    TablesFloss = 1,    // the DMC floss table (DmcFls1.tbl, DmcFls2.tbl)
    TablesBrands = 2,   // the seven brand tables
    TablesDmcFls3 = 4,  // the presence of DmcFls3.tbl
    TablesAcad = 8      // the AutoCAD colours (AcadFls1.tbl)
};

// The family of a reader that sets OriginFamily from its file itself.
constexpr Integer FamilyFromFile = 32767;

// One reader of a row: True when it read the file (path) into the model it is
// given, and the family that gives.
struct ReaderChoice {
    std::function<Integer(PatternModel& m, const std::string& path)> Read;
    Integer Family = 0;
};

struct FormatRow {
    std::string Ext;                     // upper case, without the point
    unsigned Tables = TablesNone;        // loaded before the first reader runs
    std::vector<ReaderChoice> Readers;   // tried in order, the model reset between them
    bool LibraryStep = false;            // the library step follows a successful read
};

// The reader of the items of a library file of one family.
struct LibraryItemRow {
    Integer LibraryFamily = 0;
    unsigned Tables = TablesNone;
    ReaderChoice Reader;  // reads item ItemSelector - 1
};

// The tables in use. Tests may swap rows; ResetFormatTable puts back the built-in ones.
std::vector<FormatRow>& FormatTable();
std::vector<LibraryItemRow>& LibraryItemTable();
void ResetFormatTable();

// The row of an upper-case extension; nullptr when no reader serves it.
const FormatRow* FindFormatRow(const std::string& ext);
// The item reader of a library family; nullptr when there is none.
const LibraryItemRow* FindLibraryItemRow(Integer libraryFamily);

// Runs the readers of a row in order on the file at path (m reset before each one
// after the first) until one reads it into m. The result is the origin family it
// gives, 0 when none does; an exception escaping a reader counts as a failed read.
// The failure of the last reader tried is then LastReadFailure (RunReader.h).
// Loads no table: the caller does.
Integer ReadWithRow(PatternModel& m, const std::string& path, const FormatRow& row);
// The same for one reader.
Integer ReadWithChoice(PatternModel& m, const std::string& path, const ReaderChoice& choice);
