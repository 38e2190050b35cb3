#pragma once
// Thread tables: the DMC flosses, the seven brand thread tables, the brand keys
// (palette keys) and the AutoCAD colours, loaded from the files of FlossFolder
// and kept for the whole run, and the one binary search that every sorted
// table of the program (language texts included) is searched with.
//
// Every table is sorted with the search's own comparison (CompareKeys), so a
// lookup finds every key that the table holds.
//
// File layouts (all numbers little-endian; "i16" a signed 16-bit number, "i32"
// a signed 32-bit number, "u8" one byte; "text16" an i16 length L >= 0 followed
// by L bytes of Windows-1252 text, "text8" a u8 length L followed by L bytes):
//
// AncFls1.tbl, JpcFls1.tbl, MadFls1.tbl, AnwFls1.tbl, DmlFls1.tbl, AppFls1.tbl,
// RajFls1.tbl (brand thread tables):
//     i16 n; then n entries: i16 thread number, text8 description.
//     The loader sorts the entries itself (by the decimal text of the number);
//     the order in the file does not matter. n <= 0: an empty table.
//
// PalKeys.tbl (brand keys):
//     i16 n; then n records: text16 Code, u8 ChartBrand, u8 ThreadKind,
//     u8 MakerNumber, text16 LineName, text16 ShortName.
//     Sorted by the loader by Code. n <= 0: an empty table.
//
// DmcFls1.tbl (DMC flosses):
//     i16 record count R; i16 match count M (how many leading records the
//     nearest-colour search scans, held within 0..R); i16 word count W >= 0;
//     i16 text count T >= 0; T texts (text16, read past); W i16 words (read
//     past); R records: 5 x i32 Column(1..5) (Column(2) the floss colour, red
//     in the low byte), text16 Number ("310", "Blanc", "B5200", "Ecru",
//     "E130", ...), 3 x u8 Extra1..Extra3.
//     Sorted by the loader, by Number and by Column(2). Records that the file
//     ends inside of are dropped.
//
// DmcFls2.tbl (DMC floss descriptions):
//     i16 n; then n entries: i16 code, text8 description. The code names a
//     floss number: 2 "Blanc", 3 "B5200", 4 "Ecru", any other code below 8193
//     its own decimal text ("310", "-5"), 8193 and above "E" followed by the
//     decimal text of code - 8192 (8322 is "E130"). An entry whose number is
//     not among the flosses of DmcFls1.tbl is read past.
//
// DmcFls3.tbl: only its presence and its first i16 are read here.
//
// AcadFls1.tbl: 255 x i32 colours, those of the AutoCAD colour numbers 1 to 255.
//
// A table file that ends inside its records reads zeros for the missing bytes
// (brand tables, brand keys, AutoCAD colours); a text length that reaches past
// the end of the file, or a negative count where a count must not be negative,
// makes the file count as missing.
#include <string>
#include <string_view>

#include "model/PatternModel.h"

// ---- Records -----------------------------------------------------------------

struct FlossRecord {
    FixedArray<Long, 1, 5> Column;  // Column[2]: the floss colour
    std::string Number;
    std::string Extra1, Extra2, Extra3;
};

struct BrandFlossEntry {
    std::string Number;  // decimal text of the thread number
    std::string Description;
    Integer SortPos = 0;  // record index at this sorted position
};

struct PaletteKey {
    std::string Code;  // brand code, such as "DMC"
    Byte ChartBrand = 0;
    Byte ThreadKind = 0;
    Byte MakerNumber = 0;
    std::string LineName;  // such as "DMC Stranded Cotton"
    std::string ShortName;
};

// ---- Tables (1-based; loaded once, never cleared) ------------------------------

// DMC flosses of DmcFls1.tbl, valid while FlossTableLoaded is set.
extern bool FlossTableLoaded;
extern BoundedList<FlossRecord> Flosses;  // 1 to FlossCount
extern Integer FlossCount;
extern Integer FlossMatchCount;  // 0 until DmcFls1.tbl was loaded
// FlossIndex[k][1]: record at sorted position k by colour (Column[2] as its
// 8-digit zero-padded decimal text); FlossIndex[k][2]: by Number.
extern BoundedList<FixedArray<Integer, 1, 2>> FlossIndex;
extern BoundedList<std::string> FlossDescriptions;  // 0 to FlossCount, by record index

// The seven brand tables, in load order: AncFls1, JpcFls1, MadFls1, AnwFls1,
// DmlFls1, AppFls1, RajFls1 (search kinds 3, 4, 6, 7, 8, 9, 10).
constexpr int BrandTableTotal = 7;
extern const char* const BrandTableFiles[BrandTableTotal];
extern FixedArray<BoundedList<BrandFlossEntry>, 1, BrandTableTotal> BrandTables;
extern FixedArray<Integer, 1, BrandTableTotal> BrandTableCounts;
extern bool BrandTablesLoaded;
// The table (1 to 7) that a search kind reads, 0 when the kind is no brand kind.
int BrandTableOfKind(Integer kind);

// Brand keys of PalKeys.tbl.
extern BoundedList<PaletteKey> PaletteKeys;  // 1 to PaletteKeyCount
extern Integer PaletteKeyCount;
extern BoundedList<Integer> PaletteKeyIndex;  // record at each sorted position, by Code

// AutoCAD colours of AcadFls1.tbl; every entry 0 while the file is missing.
extern FixedArray<Long, 1, 255> AcadColours;
extern bool AcadColoursLoaded;

// Presence of DmcFls3.tbl and its first 16-bit value.
extern bool DmcFls3Present;
extern Integer DmcFls3Count;

// ---- Search --------------------------------------------------------------------

// Search kinds.
enum : Integer {
    SearchLanguage = 0,  // LangEntries by Id (numeric key)
    SearchFloss = 2,     // Flosses by Number; 0 while FlossTableLoaded is not set
    SearchAnchor = 3,
    SearchJpc = 4,
    SearchPaletteKey = 5,  // PaletteKeys by Code
    SearchMadeira = 6,
    SearchAnw = 7,
    SearchDml = 8,
    SearchApp = 9,
    SearchRaj = 10
};

// The order of every sorted table: texts by character code (unsigned),
// case-sensitive, a text that begins another sorting first. < 0, 0, > 0.
int CompareKeys(std::string_view a, std::string_view b);

// Binary search of one table between sorted positions lo and hi inclusive;
// the record index, 0 when the key is not there (or hi < lo, or the kind has
// no table). Text keys for every kind but 0; a key of the wrong form raises 13.
Integer FindInSortedTable(Integer kind, std::string_view key, Integer lo, Integer hi);
Integer FindInSortedTable(Integer kind, double key, Integer lo, Integer hi);

// ---- Loading -------------------------------------------------------------------

// Loads one brand thread table and builds its SortPos order. A missing file
// leaves table and count as they were; a damaged one leaves them empty.
void LoadThreadTable(const std::string& path, BoundedList<BrandFlossEntry>& table, Integer& count);

// PalKeys.tbl of FlossFolder into PaletteKeys, PaletteKeyCount and
// PaletteKeyIndex; the one key "DMC" when the file is missing or damaged.
void LoadPaletteKeys();

// The seven brand tables of FlossFolder, once per run (BrandTablesLoaded).
void LoadBrandTables();

// DmcFls1.tbl (DmcFls1Path) and DmcFls2.tbl of FlossFolder, while
// FlossTableLoaded is not set: without a readable DmcFls1.tbl nothing is
// loaded and the next call tries again.
void LoadFlossTables();

// The DmcFls3.tbl test, while DmcFls3Present is not set.
void CheckDmcFls3Table();

// AcadFls1.tbl of FlossFolder, once it exists (AcadColoursLoaded).
void LoadAcadColours();
