/*
 * Loads binary thread and colour tables into global 1-based lists and looks keys up in them by
 * binary search. The text-keyed tables keep their records in file order and get a separate
 * permutation, built with CompareKeys, that the search goes through; lookups therefore return
 * record indexes, not sorted positions. A loader must finish its permutation before a search uses
 * the table. Read errors are caught inside the loaders, so a damaged file leaves an empty,
 * built-in or partial table instead of ending the caller.
 */
#include "services/ThreadTables.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/NumberedFiles.h"
#include "services/AppPaths.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/Paths.h"
#include "services/TextHelpers.h"
#include "base/RunError.h"
#include "services/Language.h"

bool FlossTableLoaded = false;
BoundedList<FlossRecord> Flosses;
Integer FlossCount = 0;
Integer FlossMatchCount = 0;
BoundedList<FixedArray<Integer, 1, 2>> FlossIndex;
BoundedList<std::string> FlossDescriptions;

// Entry t - 1 is the file of brand table t, so this order must agree with the numbers that
// BrandTableOfKind returns.
const char* const BrandTableFiles[BrandTableTotal] = {"AncFls1.tbl", "JpcFls1.tbl", "MadFls1.tbl", "AnwFls1.tbl",
                                                      "DmlFls1.tbl", "AppFls1.tbl", "RajFls1.tbl"};
FixedArray<BoundedList<BrandFlossEntry>, 1, BrandTableTotal> BrandTables;
FixedArray<Integer, 1, BrandTableTotal> BrandTableCounts;
bool BrandTablesLoaded = false;

BoundedList<PaletteKey> PaletteKeys;
Integer PaletteKeyCount = 0;
BoundedList<Integer> PaletteKeyIndex;

FixedArray<Long, 1, 255> AcadColours;
bool AcadColoursLoaded = false;

bool DmcFls3Present = false;
Integer DmcFls3Count = 0;

namespace {

// Closes a numbered file on every path out of a loader.
struct OpenTable {
    Integer No;
    explicit OpenTable(const std::string& path) : No(FreeFile()) { OpenBinaryRead(No, path); }
    ~OpenTable() { CloseFile(No); }
    // A copy would close the same file number a second time, so copying is ruled out.
    OpenTable(const OpenTable&) = delete;
    OpenTable& operator=(const OpenTable&) = delete;
};

// Binary search over sorted positions lo..hi. compareAt(k) compares the key with
// the entry at sorted position k; indexAt(k) gives the record index there.
template <class CompareAt, class IndexAt>
Integer SearchPositions(Integer lo, Integer hi, CompareAt compareAt, IndexAt indexAt) {
    // The bounds are wider than Integer so that mid + 1 can pass 32767 and mid - 1 can drop below
    // the range without wrapping.
    int32_t l = lo, h = hi;
    while (h >= l) {
        // Halves round to the even neighbour: 1..4 probes 2 (from 2.5), 1..2 probes 2 (from 1.5).
        // The midpoint stays within l..h, so each miss shrinks the range. Among equal keys the one
        // probed first is returned, so the rounding can decide which duplicate is found.
        const int32_t mid = static_cast<int32_t>(RoundHalfEven((static_cast<double>(l) + h) * 0.5));
        const int c = compareAt(static_cast<Integer>(mid));
        if (c < 0)
            h = mid - 1;
        else if (c > 0)
            l = mid + 1;
        else
            return indexAt(static_cast<Integer>(mid));
    }
    // Record indexes start at 1, which leaves 0 free to mean "not found".
    return 0;
}

// Record indexes 1..n in ascending order of keyOf(index), by CompareKeys.
template <class KeyOf>
std::vector<Integer> SortedIndexes(Integer n, KeyOf keyOf) {
    std::vector<Integer> order(static_cast<size_t>(std::max<Integer>(n, 0)));
    std::iota(order.begin(), order.end(), Integer{1});
    // One spare slot lets the 1-based record index address its key directly. Each key is built
    // once here, not again for each comparison.
    std::vector<std::string> keys(order.size() + 1);
    for (Integer i : order) keys[static_cast<size_t>(i)] = keyOf(i);
    // Stability keeps records with equal keys in ascending index order.
    std::stable_sort(order.begin(), order.end(), [&](Integer a, Integer b) {
        return CompareKeys(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]) < 0;
    });
    return order;
}

std::string InFlossFolder(const char* name) { return FlossFolder + "/" + name; }

// The floss number that a DmcFls2.tbl code names.
std::string FlossNumberOfCode(Integer code) {
    switch (code) {
        case 2: return "Blanc";
        case 3: return "B5200";
        case 4: return "Ecru";
        default:
            // 8192 itself is still plain "8192"; 8193 is the first code with the prefix and gives
            // "E1".
            if (code < 8193) return std::to_string(code);
            return "E" + std::to_string(code - 8192);
    }
}

void SetBuiltInPaletteKey() {
    PaletteKeyCount = 1;
    PaletteKeys.Redim(1);
    PaletteKeys[1] = PaletteKey{"DMC", 0, 0, 0, "DMC Stranded Cotton", "DMC"};
    PaletteKeyIndex.Redim(1);
    PaletteKeyIndex[1] = 1;
}

// Clears what a failed ReadFlossRecords may have left half filled, so that the counts and lists
// agree again.
void ForgetFlosses() {
    FlossTableLoaded = false;
    FlossCount = 0;
    FlossMatchCount = 0;
    Flosses.Redim(0);
    FlossIndex.Redim(0);
    FlossDescriptions.Redim(0);
}

// Reads DmcFls1.tbl; raises on a damaged file.
void ReadFlossRecords(const std::string& path) {
    OpenTable f(path);
    const Long fileLength = FileLength(f.No);
    Integer count = ReadInteger(f.No);
    Integer match = ReadInteger(f.No);
    const Integer words = ReadInteger(f.No);
    const Integer texts = ReadInteger(f.No);
    // SkipFileBytes takes negative counts as block forms: -1 words would become a count of -2 and
    // skip a block with a 32-bit length prefix. Negative counts must therefore stop here.
    if (words < 0 || texts < 0) RaiseError(ErrInvalidCall);
    // The texts come before the words in the file, although the word count is read first.
    for (Integer i = 0; i < texts; ++i) SkipFileBytes(-1, f.No);
    SkipFileBytes(2 * static_cast<Long>(words), f.No);

    count = std::max<Integer>(count, 0);
    Flosses.Redim(count);
    Integer complete = 0;
    for (int i = 1; i <= count; ++i) {
        FlossRecord& r = Flosses[i];
        for (int c = 1; c <= 5; ++c) r.Column[c] = ReadLong(f.No);
        r.Number = ReadFileString(-1, f.No);
        r.Extra1 = ReadFileString(1, f.No);
        r.Extra2 = ReadFileString(1, f.No);
        r.Extra3 = ReadFileString(1, f.No);
        // Fixed-size reads past the end give zeros instead of failing, so only the position shows
        // that a record was cut. With two and a half records, complete stays 2. A cut inside the
        // Number text raises in ReadFileString instead, and the caller then drops the whole table.
        if (Loc(f.No) > fileLength) break;  // the file ends inside this record
        complete = i;
    }
    Flosses.RedimPreserve(complete);
    FlossCount = complete;
    // Clamped against the records actually kept, not the count in the header: a match count of 500
    // with 450 complete records becomes 450.
    FlossMatchCount = std::clamp<Integer>(match, 0, complete);
}

void BuildFlossIndex() {
    FlossIndex.Redim(FlossCount);
    const std::vector<Integer> byColour = SortedIndexes(FlossCount, [](Integer i) {
        // Zero padding makes text order equal numeric order: 255 as "00000255" sorts before 65280
        // as "00065280", where the unpadded texts would also compare digit by digit from the left.
        return FormatPadded(Flosses[i].Column[2], 8, '0');
    });
    const std::vector<Integer> byNumber = SortedIndexes(FlossCount, [](Integer i) { return Flosses[i].Number; });
    for (int k = 1; k <= FlossCount; ++k) {
        FlossIndex[k][1] = byColour[static_cast<size_t>(k - 1)];
        FlossIndex[k][2] = byNumber[static_cast<size_t>(k - 1)];
    }
}

// DmcFls2.tbl into FlossDescriptions; what was read before a damaged part stays.
void ReadFlossDescriptions() {
    if (!FileExists(InFlossFolder("DmcFls2.tbl"))) return;
    try {
        OpenTable f(LastCheckedPath);
        const Integer n = ReadInteger(f.No);
        for (Integer i = 0; i < n; ++i) {
            const Integer code = ReadInteger(f.No);
            // This lookup gives 0 for every key until FlossTableLoaded is set, so the flag and the
            // index must be in place before this function runs.
            const Integer k = FindInSortedTable(SearchFloss, FlossNumberOfCode(code), 1, FlossCount);
            if (k > 0)
                FlossDescriptions[k] = ReadFileString(-3, f.No);
            else
                SkipFileBytes(-3, f.No);
        }
    } catch (const RunError&) {
    }
}

}  // namespace

// The kinds are not consecutive, because 5 is the palette keys: 4 maps to table 2, but 6 maps to
// table 3.
int BrandTableOfKind(Integer kind) {
    switch (kind) {
        case SearchAnchor: return 1;
        case SearchJpc: return 2;
        case SearchMadeira: return 3;
        case SearchAnw: return 4;
        case SearchDml: return 5;
        case SearchApp: return 6;
        case SearchRaj: return 7;
        default: return 0;
    }
}

int CompareKeys(std::string_view a, std::string_view b) {
    // std::char_traits<char> compares as unsigned char; a prefix sorts first.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

Integer FindInSortedTable(Integer kind, std::string_view key, Integer lo, Integer hi) {
    if (kind == SearchLanguage) RaiseError(ErrTypeMismatch);
    if (kind == SearchFloss) {
        if (!FlossTableLoaded) return 0;
        // The key is compared through column 2 of FlossIndex, the order by Number; column 1 is
        // sorted by colour and would mislead this search.
        return SearchPositions(
            lo, hi, [&](Integer k) { return CompareKeys(key, Flosses[FlossIndex[k][2]].Number); },
            [](Integer k) { return FlossIndex[k][2]; });
    }
    if (kind == SearchPaletteKey) {
        return SearchPositions(
            lo, hi, [&](Integer k) { return CompareKeys(key, PaletteKeys[PaletteKeyIndex[k]].Code); },
            [](Integer k) { return PaletteKeyIndex[k]; });
    }
    if (const int t = BrandTableOfKind(kind); t > 0) {
        const BoundedList<BrandFlossEntry>& table = BrandTables[t];
        // SortPos of entry k names the record at sorted position k. It says nothing about the
        // Number stored in entry k itself.
        return SearchPositions(
            lo, hi, [&](Integer k) { return CompareKeys(key, table[table[k].SortPos].Number); },
            [&](Integer k) { return table[k].SortPos; });
    }
    return 0;
}

Integer FindInSortedTable(Integer kind, double key, Integer lo, Integer hi) {
    if (kind != SearchLanguage) RaiseError(ErrTypeMismatch);
    // LangEntries is searched without a permutation, so the entries themselves must lie in
    // ascending order of Id.
    return SearchPositions(
        lo, hi,
        [&](Integer k) {
            const double id = LangEntries[k].Id;
            return key < id ? -1 : (key > id ? 1 : 0);
        },
        [](Integer k) { return k; });
}

void LoadThreadTable(const std::string& path, BoundedList<BrandFlossEntry>& table, Integer& count) {
    if (!FileExists(path)) return;
    try {
        // Opens LastCheckedPath, not path, so no other path check may come between FileExists and
        // this line.
        OpenTable f(LastCheckedPath);
        const Integer n = std::max<Integer>(ReadInteger(f.No), 0);
        table.Redim(n);
        for (int i = 1; i <= n; ++i) {
            table[i].Number = std::to_string(ReadInteger(f.No));
            table[i].Description = ReadFileString(-3, f.No);
        }
        // Set only after the last entry was read, so count does not announce entries that are
        // still being filled.
        count = n;
    } catch (const RunError&) {
        table.Redim(0);
        count = 0;
        return;
    }
    const std::vector<Integer> order = SortedIndexes(count, [&](Integer i) { return table[i].Number; });
    // Numbers 400, 1006 and 9 in file order sort as the texts "1006", "400", "9", so SortPos
    // becomes 2, 1, 3.
    for (int k = 1; k <= count; ++k) table[k].SortPos = order[static_cast<size_t>(k - 1)];
}

void LoadPaletteKeys() {
    if (!FileExists(InFlossFolder("PalKeys.tbl"))) {
        SetBuiltInPaletteKey();
        return;
    }
    try {
        OpenTable f(LastCheckedPath);
        const Integer n = std::max<Integer>(ReadInteger(f.No), 0);
        PaletteKeys.Redim(n);
        for (int i = 1; i <= n; ++i) {
            PaletteKey& key = PaletteKeys[i];
            key.Code = ReadFileString(-1, f.No);
            key.ChartBrand = ReadByte(f.No);
            key.ThreadKind = ReadByte(f.No);
            key.MakerNumber = ReadByte(f.No);
            key.LineName = ReadFileString(-1, f.No);
            key.ShortName = ReadFileString(-1, f.No);
        }
        PaletteKeyCount = n;
    } catch (const RunError&) {
        // Replaces records, count and index together, so nothing of a partly read file remains.
        SetBuiltInPaletteKey();
        return;
    }
    const std::vector<Integer> order = SortedIndexes(PaletteKeyCount,
                                                     [](Integer i) { return PaletteKeys[i].Code; });
    PaletteKeyIndex.Redim(PaletteKeyCount);
    for (int k = 1; k <= PaletteKeyCount; ++k) PaletteKeyIndex[k] = order[static_cast<size_t>(k - 1)];
}

void LoadBrandTables() {
    if (BrandTablesLoaded) return;
    for (int t = 1; t <= BrandTableTotal; ++t)
        LoadThreadTable(InFlossFolder(BrandTableFiles[t - 1]), BrandTables[t], BrandTableCounts[t]);
    // Set even when files were missing or damaged, so those tables are not tried again in this
    // run.
    BrandTablesLoaded = true;
}

void LoadFlossTables() {
    if (FlossTableLoaded) return;
    if (!FileExists(DmcFls1Path)) return;
    try {
        ReadFlossRecords(LastCheckedPath);
    } catch (const RunError&) {
        ForgetFlosses();
        return;
    }
    FlossDescriptions.Redim(FlossCount);
    BuildFlossIndex();
    // Must follow BuildFlossIndex, since it opens the table to searches, and precede
    // ReadFlossDescriptions, which searches it. The descriptions are optional: a failure there
    // leaves the flosses loaded.
    FlossTableLoaded = true;
    ReadFlossDescriptions();
}

void CheckDmcFls3Table() {
    if (DmcFls3Present) return;
    if (!FileExists(DmcFls3Path)) return;
    try {
        OpenTable f(LastCheckedPath);
        DmcFls3Count = ReadInteger(f.No);
        // Set only after the count was read, so a failed attempt is repeated on the next call.
        DmcFls3Present = true;
    } catch (const RunError&) {
    }
}

void LoadAcadColours() {
    if (AcadColoursLoaded) return;
    if (!FileExists(InFlossFolder("AcadFls1.tbl"))) return;
    try {
        OpenTable f(LastCheckedPath);
        for (int c = 1; c <= 255; ++c) AcadColours[c] = ReadLong(f.No);
        AcadColoursLoaded = true;
    } catch (const RunError&) {
    }
}
