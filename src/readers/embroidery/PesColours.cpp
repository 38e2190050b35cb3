// The thread colours of a PES design: its own colour or thread list, the colour table of
// its PEC section, or the Brother chart by the blocks' indexes.
#include <algorithm>
#include <string>
#include <vector>

#include "readers/embroidery/BrandKeys.h"
#include "readers/embroidery/Pec.h"
#include "readers/embroidery/PesColours.h"
#include "services/Conversions.h"
#include "services/LangIds.h"
#include "services/Language.h"
#include "services/TextNumber.h"
#include "services/ThreadTables.h"

namespace {

// The colour list's count, which lies past the three strings from offset 16 and 57 bytes
// (69 for version 60); 0 when the file ends before it, so that the list is not read.
Integer ColourListCount(PatternInput& in, Single version) {
    in.SeekTo(PesDesignTextsAt + 1);
    for (int i = 0; i < 3; ++i) {
        if (in.AtEnd()) return 0;
        const Byte n = in.GetByte();
        if (n > in.BytesLeft()) return 0;
        in.Skip(n);
    }
    const int64_t gap = version == 60 ? 69 : 57;
    if (in.BytesLeft() <= gap) return 0;
    in.Skip(gap);
    // A count cut short by the end of the file is its first byte.
    return in.BytesLeft() >= 2 ? in.GetInteger() : static_cast<Integer>(in.GetByte());
}

// One entry of the file's colour or thread list.
struct ListThread {
    std::string Code, Description, Brand;
    Long Rgb = 0;
};

std::string BrandOfListText(const std::string& brand) {
    if (brand == "MA Rayon") return "MAR";
    if (brand == "RA Polyester") return "RAP";
    if (brand == "RA Rayon") return "RAR";
    return "BRP";
}

// Whether every colour's index names an entry of a list of count threads: index 0 its
// first.
bool ListCoversColours(const PatternModel& m, size_t count, const std::vector<Integer>& colourIndexes) {
    for (int c = 1; c <= m.ColourCount; ++c) {
        const Integer index = colourIndexes[static_cast<size_t>(c)];
        if (index < 0 || static_cast<size_t>(index) >= count) return false;
    }
    return true;
}

// Each colour takes the list entry that its blocks' colour index names; a thread may
// serve several colours, so the list may be shorter than the colours. True when the
// list was taken.
bool TakeListThreads(PatternModel& m, const std::vector<ListThread>& list,
                     const std::vector<Integer>& colourIndexes) {
    if (!ListCoversColours(m, list.size(), colourIndexes)) return false;
    for (int c = 1; c <= m.ColourCount; ++c) {
        const ListThread& t = list[static_cast<size_t>(colourIndexes[static_cast<size_t>(c)])];
        ColourEntry& e = m.Palette[c];
        e.Number[2] = t.Code;
        e.Rgb[2] = t.Rgb;
        e.Number[1] = t.Description;
        e.BrandCode[1] = BrandOfListText(t.Brand);
    }
    return true;
}

// Reads a colour or thread list without ever failing the read: a field that the file
// does not hold, or a layout that does not match, makes it give up.
class ListCursor {
public:
    explicit ListCursor(PatternInput& in) : In(in) {}

    bool Skip(int64_t n) {
        if (!Ok || n > In.BytesLeft()) return Ok = false;
        In.Skip(n);
        return true;
    }
    bool SkipThenText(int64_t n, std::string& text) { return Skip(n) && Text(text); }
    bool Text(std::string& text) {
        if (!Ok || In.BytesLeft() < 1) return Ok = false;
        const Byte n = In.GetByte();
        if (n > In.BytesLeft()) return Ok = false;
        text = In.GetText(n);
        return true;
    }
    bool Word(Integer& v) {
        if (!Ok || In.BytesLeft() < 2) return Ok = false;
        v = In.GetInteger();
        return true;
    }
    bool Long32(Long& v) {
        if (!Ok || In.BytesLeft() < 4) return Ok = false;
        v = In.GetLong();
        return true;
    }
    bool Colour(Long& rgb) {
        if (!Ok || In.BytesLeft() < 3) return Ok = false;
        const Long red = In.GetByte(), green = In.GetByte(), blue = In.GetByte();
        rgb = red + 256 * green + 65536 * blue;
        return true;
    }

private:
    PatternInput& In;
    bool Ok = true;
};

// The colour list of versions 50, 56 and 60, read when it lies whole within the file,
// holds no more entries than the design has colours and names every colour's index;
// true when it was taken. Some programs write five texts at the start of the header,
// not three, so that no count stands where the list's would: the list never fails the
// read. Each entry: its code, colour (red in the low byte), 4 bytes not read, its
// description, brand and chart name (left empty by PES programs).
bool ReadColourList(PatternModel& m, PatternInput& in, Single version, const std::vector<Integer>& colourIndexes) {
    const Integer count = ColourListCount(in, version);
    if (count < 0 || count > m.ColourCount || !ListCoversColours(m, static_cast<size_t>(count), colourIndexes))
        return false;
    ListCursor list(in);
    std::vector<ListThread> threads(static_cast<size_t>(count));
    std::string chart;
    for (ListThread& t : threads) {
        list.Text(t.Code);
        list.Long32(t.Rgb);
        list.Skip(4);
        list.Text(t.Description);
        list.Text(t.Brand);
        if (!list.Text(chart)) return false;
    }
    return TakeListThreads(m, threads, colourIndexes);
}

bool HasThreadList(Single version) { return version == 90 || version == 100; }

// The layout of the thread list of versions 90 and 100, after the header's texts and
// blocks: from offset 16 the texts of the design (name, category, author, keywords,
// comments), a block and a text, a block (longer in version 100) and a text, a block,
// the counts of programmable fills, motifs and feather patterns (the list follows only
// when all three are 0), and the thread count.
constexpr int DesignTexts = 5;
constexpr int64_t BlockAfterDesignTexts = 14;
constexpr int64_t SecondBlock = 30, SecondBlockVersion100 = 38;
constexpr int64_t BlockBeforeObjectCounts = 34;
constexpr int ObjectCounts = 3;
// Each thread: its code, 3 colour bytes, this many bytes not read, its description,
// brand and chart name.
constexpr int64_t BytesAfterThreadColour = 5;

// The thread list of versions 90 and 100; empty when the file does not hold that layout.
std::vector<ListThread> ReadThreadListEntries(PatternInput& in, Single version) {
    in.SeekTo(PesDesignTextsAt + 1);
    ListCursor list(in);
    std::string text;
    for (int i = 0; i < DesignTexts; ++i) list.Text(text);
    list.SkipThenText(BlockAfterDesignTexts, text);
    list.SkipThenText(version == 100 ? SecondBlockVersion100 : SecondBlock, text);
    list.Skip(BlockBeforeObjectCounts);
    for (int i = 0; i < ObjectCounts; ++i) {
        Integer objects = 0;
        if (!list.Word(objects) || objects != 0) return {};
    }
    Integer count = 0;
    if (!list.Word(count) || count < 0) return {};
    std::vector<ListThread> threads;
    for (Integer i = 0; i < count; ++i) {
        ListThread t;
        list.Text(t.Code);
        list.Colour(t.Rgb);
        list.SkipThenText(BytesAfterThreadColour, t.Description);
        list.Text(t.Brand);
        if (!list.Text(text)) return {};  // the chart name, not used
        threads.push_back(t);
    }
    return threads;
}

// The blocks' colour indexes are Brother chart indexes in versions 1 to 4 (numbered up to
// 40); from version 50 on they are positions in the file's own list, whether or not it
// is read.
bool BlockIndexesAreChartIndexes(Single version) { return version < 50; }

// The colours that the PEC section's colour table decides, when it lists one thread per
// colour: each one whose block index is no chart index. Some writers list a colour for
// every block, where blocks of one index in a row are one colour here: such a table does
// not fit, and is not used.
void TakePecColourTable(PatternModel& m, PatternInput& in, int64_t pecOffset,
                        const std::vector<Integer>& colourIndexes) {
    const std::vector<Integer> table = PecColourTable(in, pecOffset);
    if (table.size() != static_cast<size_t>(m.ColourCount)) return;
    const bool chartIndexes = BlockIndexesAreChartIndexes(m.FileFormatVersion);
    for (int c = 1; c <= m.ColourCount; ++c)
        if (!chartIndexes || colourIndexes[static_cast<size_t>(c)] == 0)
            m.Palette[c].Number[1] = std::to_string(table[static_cast<size_t>(c - 1)]);
}

}  // namespace

bool PesHasColourList(Single version) { return version == 50 || version == 56 || version == 60; }

void TakePesColours(PatternModel& m, PatternInput& in, int64_t pecOffset,
                    const std::vector<Integer>& colourIndexes) {
    const Single version = m.FileFormatVersion;
    const bool fromList = (PesHasColourList(version) && ReadColourList(m, in, version, colourIndexes)) ||
                          (HasThreadList(version) &&
                           TakeListThreads(m, ReadThreadListEntries(in, version), colourIndexes));
    if (!fromList) TakePecColourTable(m, in, pecOffset, colourIndexes);
    CompletePesColours(m, LoadPecThreadChart());
}

void CompletePesColours(PatternModel& m, const ThreadChart& chart) {
    for (int i = 1; i <= m.ColourCount; ++i) {
        ColourEntry& e = m.Palette[i];
        if (e.BrandCode[1].empty()) e.BrandCode[1] = "BRP";
        const Integer k = FindInSortedTable(5, e.BrandCode[1], 1, PaletteKeyCount);
        if (e.BrandCode[1] == "BRP") {
            const Integer n = CInt(TextNumberValue(e.Number[1]));
            if (n >= 1 && n <= BrotherChartLast) {
                const ThreadChartEntry& t = chart[n];
                e.Number[1] = std::to_string(t.Number);
                e.Description[1] = t.Name;
                e.Rgb[1] = t.Rgb;
                CopyBrandKeyFields(e, k);
            } else {
                if (!e.Number[2].empty()) {
                    e.Number[1] = e.Number[2];
                    e.Rgb[1] = e.Rgb[2];
                } else {
                    e.Number[1] = "#" + std::to_string(i);
                    e.Rgb[1] = 0;
                }
                e.Description[1].clear();
                e.BrandCode[1] = "CUS";
                e.ChartBrand[1] = 253;
                e.ThreadKind = 254;
                e.MakerNumber = 254;
                e.LineName[1] = GetLangText(TextUnknownBrand);
            }
        } else {
            e.Description[1] = e.Number[1];
            e.Number[1] = e.Number[2];
            e.Rgb[1] = e.Rgb[2];
            CopyBrandKeyFields(e, k);
        }
        e.SymbolFont = "Arial";
        e.Symbol = static_cast<Integer>(std::min(i + 32, 255));
        e.Number[2].clear();
        e.Rgb[2] = -1;
    }
}
