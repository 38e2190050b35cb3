#pragma once
// The format table: for every extension the viewer reads, the thread tables to
// load first, the readers to try in order with the origin family each gives,
// whether the library step follows, and the facts the shell shows of the format:
// where it stands in the viewable-files lists, its lines of the supported-formats
// catalogue, and the origins by variant its readers give with their program names.
// The open-file flow, the fuzz target, the truncation sweep and the benchmarks read
// the readers of this one table; the extension lists, the catalogue and the program
// names by variant are derived from its facts. What the shell shows of each origin
// family stands beside it, in the family table (FamilyTable.h).
//
// Adding a format takes its reader file under readers/ (its body declared
// there; in a family that tells its formats apart by variant, its variant named in
// model/OriginVariants.h), its row here (FormatTable.cpp) with its facts, a writer
// of its files for the tests under tests/writers, and its cases under tests/core.
// The desktop's file types (desktop/KorvalentaQV.xml) then need its glob, which a
// test checks against the viewable list. A new origin family also takes its code
// (model/PatternModel.h) and its row of the family table (FamilyTable.cpp), which
// the format table's test asks of every family the readers give.
#include <string>
#include <vector>

#include "base/Types.h"
#include "readers/Origins.h"
#include "services/reading/RunReader.h"

struct PatternModel;

// Thread tables a reader needs loaded before it runs (bits).
enum : unsigned {
    TablesNone = 0,
    TablesFloss = 1,    // the DMC floss table (DmcFls1.tbl, DmcFls2.tbl)
    TablesBrands = 2,   // the seven brand tables
    TablesDmcFls3 = 4,  // the presence of DmcFls3.tbl
    TablesAcad = 8      // the AutoCAD colours (AcadFls1.tbl)
};

// One reader of a row: its body in the frames its row applies, and the family a
// read of it gives.
struct ReaderChoice {
    ReaderFunction Read;
    Integer Family = 0;
};

// Where an extension stands in the two viewable-files lists (chart, embroidery and
// picture formats first, quilting formats second): its place from 1 in each, 0 where
// it is not listed. The places come from the order of the lists in FormatTable.cpp.
struct ViewablePlaces {
    int First = 0;
    int Second = 0;
};

// One line of the supported-formats catalogue: entry Place (from 1) of group Group,
// which is the origin family whose formats the group lists.
struct CatalogueLine {
    Integer Group = 0;
    Integer Place = 0;
    Integer TextId = 0;
    const char* Program = "";  // Windows-1252: "\xAE" is the registered sign
    const char* Range = "";
};

// An origin a row's files come with, of a family that names its program by variant:
// the family and variant, the program name the information line shows for it, and
// the icon of a variant that has one of its own (IconNone: the family's).
struct OriginFacts {
    Integer Family = 0;
    Integer Variant = AnyVariant;
    const char* ProgramName = "";
    OriginIcon Icon = IconNone;
};

struct FormatRow {
    std::string Ext;                    // upper case, without the point
    unsigned Tables = TablesNone;       // loaded before the first reader runs
    std::vector<ReaderChoice> Readers;  // tried in order, the model reset between them
    bool LibraryStep = false;           // the library step follows a successful read
    ViewablePlaces Viewable{};          // 0, 0: not viewable
    std::vector<CatalogueLine> Catalogue{};
    std::vector<OriginFacts> Origins{};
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

// The built-in rows with their facts, and after them the rows of the formats that
// have facts but no reader (listed, catalogued or named, never read). Whatever rows
// the tables in use hold, the shell's lists are derived from these.
const std::vector<FormatRow>& FormatFacts();

// The origin of a family and variant: the one a row names for that variant, else
// the family's origin for every variant; nullptr when no row names either.
const OriginFacts* FindOrigin(Integer family, Integer variant);

// The row of an upper-case extension; nullptr when no reader serves it.
const FormatRow* FindFormatRow(const std::string& ext);
// The item reader of a library family; nullptr when there is none.
const LibraryItemRow* FindLibraryItemRow(Integer libraryFamily);

// Runs the readers of a row in order on the source (m reset before each one after
// the first) until one reads it into m. The result gives the origin family it reads
// as, 0 when none does; an exception escaping a reader counts as a failed read. The
// failure of a row none of whose readers read the source is that of the reader that
// says most of it (FailureWeight; the later one of equal weight). Loads no table:
// the caller does.
ReadResult ReadWithRow(PatternModel& m, const ReadSource& source, const FormatRow& row);
// The same for one reader; its failure names the reader's family (ReaderFamily).
ReadResult ReadWithChoice(PatternModel& m, const ReadSource& source, const ReaderChoice& choice);
