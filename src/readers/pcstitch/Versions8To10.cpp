// PCStitch pattern versions 8, 9 and 10 up to their stitch section: the header with
// its size and texts, the fabric, the colour records and the note records.
#include <cstdint>

#include "model/PatternModel.h"
#include "readers/pcstitch/PatternRead.h"
#include "services/NumberHelpers.h"
#include "services/Language.h"

namespace pcstitch {
namespace {

// Smallest sizes, to check a count from the file against the bytes left.
constexpr int64_t HeaderEntryBytes = 12 + 4;
constexpr int64_t ColourRecordBytesAtLeast = 534;
constexpr int64_t TailEntryBytes = 4 + 4 + 1;
constexpr int64_t NoteRecordBytesAtLeast = 4;

// The order in which the strands of the stitch kinds are stored.
constexpr int StoredStrandOrder[7] = {1, 2, 4, 5, 3, 7, 6};

// What the last colour record of versions 9 and 10 holds at its end, and the
// value version 8 class 5 keeps of it.
struct RecordTail {
    Integer F = 0;
    Long M = 0;
    Integer NoteCount = 0;
};

void ReadProgramVersion(PatternModel& m, PatternRead& r) {
    m.ProgramVersion = r.Int32();
    m.VersionText = FormatVersion(m.ProgramVersion);
}

// Height, width, fabric counts and the eight texts.
void ReadSizeAndTexts(PatternModel& m, PatternRead& r) {
    m.PatternHeight = To16(r.Int32());
    m.PatternWidth = To16(r.Int32());
    m.FabricCountX = To16(r.Int32());
    m.FabricCountY = To16(r.Int32());
    std::string* texts[] = {&m.FabricName,    &m.Notes,  &m.Keywords, &m.WebAddress,
                            &m.CopyrightText, &m.Author, &m.Title,    &m.Company};
    for (std::string* text : texts) *text = r.TrimmedStr4();
}

// The fabric colour with the fields around it, after the header of versions 8 to 10.
// The stored value carries the RGB in its upper three bytes.
void ReadFabricColour(PatternModel& m, PatternRead& r) {
    r.SkipStr4();
    r.Skip(18);
    m.Palette[0].Rgb[1] = GetHighThreeBytes(r.Int32());
    r.Skip(34);
    r.SkipStr4();
    r.SkipStr4();
}

// The header table of versions 8 and 9: n entries of 12 bytes and a str4.
void SkipHeaderEntries(PatternRead& r) {
    const Long n = r.Count32(HeaderEntryBytes);
    for (Long k = 0; k < n; ++k) {
        r.Skip(12);
        r.SkipStr4();
    }
}

// The first count fabric strands of the stored order, each stored as a byte.
void ReadFabricStrands(PatternModel& m, PatternRead& r, int count) {
    ColourEntry& fabric = m.Palette[0];
    for (int k = 0; k < count; ++k) fabric.Strands[StoredStrandOrder[k]] = ToByte(r.Int32());
}

Long ReadRgb(PatternRead& r) {
    const int64_t red = r.Int16(), green = r.Int16(), blue = r.Int16();
    const int64_t rgb = red + 256 * green + 65536 * blue;
    if (rgb < INT32_MIN || rgb > INT32_MAX) RaiseError(ErrOverflow);
    return static_cast<Long>(rgb);
}

// A colour record of versions 8 to 10 up to and including its 50 reserved bytes;
// True when it holds a second thread.
bool ReadColourThreads(PatternRead& r, ColourEntry& e) {
    r.SkipStr4();
    r.SkipStr4();
    r.Skip(4);
    const bool blend = r.Int16() != 0;
    e.BrandCode[1] = r.TrimmedStr4();
    e.Number[1] = r.TrimmedStr4();
    e.Maker[1] = r.TrimmedStr4();
    e.SourceFlag = r.Int32() > 0 ? 1 : 0;
    e.Description[1] = r.TrimmedStr4();
    e.Rgb[1] = ReadRgb(r);
    r.Skip(10);
    if (blend) {
        r.Skip(4);
        e.BrandCode[2] = r.TrimmedStr4();
        e.Number[2] = r.TrimmedStr4();
        r.SkipStr4();
        r.Skip(4);
        e.Description[2] = r.TrimmedStr4();
        e.Rgb[2] = ReadRgb(r);
        r.Skip(10);
    }
    r.Skip(8);
    e.LineStyle = MapLineStyle(r.Int32());
    r.Skip(4);
    e.LineStyle2 = MapKnotKind(r.Int32());
    r.Skip(6);
    e.SymbolFont = r.TrimmedStr4();
    e.Symbol = To16(r.Int32());
    for (int k = 0; k < 8; ++k) {
        r.Skip(42);
        r.SkipStr4();
        r.Skip(4);
    }
    r.Skip(50);
    return blend;
}

void ReadColourCount(PatternModel& m, PatternRead& r) {
    m.ColourCount = To16(r.Count32(ColourRecordBytesAtLeast));
    r.Skip(4);
}

// The colour records of versions 9 and 10; the last one ends with F and M.
RecordTail ReadColourRecords9And10(PatternModel& m, PatternRead& r) {
    RecordTail tail;
    for (int i = 1; i <= m.ColourCount; ++i) {
        ColourEntry& e = m.Palette[i];
        const bool blend = ReadColourThreads(r, e);
        for (int k = 0; k < 6; ++k)
            e.Strands[StoredStrandOrder[k]] = StrandOrFabric(m, r.Int32(), StoredStrandOrder[k]);
        r.Skip(4);
        e.Strands[6] = StrandOrFabric(m, r.Int32(), 6);
        if (i < m.ColourCount) {
            r.Skip(8);
        } else {
            r.Skip(4);
            tail.F = r.Int16();
            tail.M = r.Int32();
        }
        CompleteColourRecord(m, r, i, blend);
    }
    return tail;
}

RecordTail ReadColourRecords8(PatternModel& m, PatternRead& r) {
    const ColourEntry& fabric = m.Palette[0];
    RecordTail tail;
    for (int i = 1; i <= m.ColourCount; ++i) {
        ColourEntry& e = m.Palette[i];
        const bool blend = ReadColourThreads(r, e);
        if (r.ProgramClass <= 2) {
            for (int k = 1; k <= 7; ++k) e.Strands[k] = fabric.Strands[k];
        } else {
            for (int k = 0; k < 5; ++k)
                e.Strands[StoredStrandOrder[k]] = StrandOrFabric(m, r.Int32(), StoredStrandOrder[k]);
            r.Skip(8);
            e.Strands[6] = StrandOrFabric(m, r.Int32(), 6);
            e.Strands[7] = fabric.Strands[7];
            r.Skip(2);
            tail.NoteCount = r.Int16();
        }
        CompleteColourRecord(m, r, i, blend);
    }
    return tail;
}

void FabricKindFromFirstColour(PatternModel& m) {
    ColourEntry& fabric = m.Palette[0];
    fabric.ThreadKind = m.Palette[1].ThreadKind;
    fabric.MakerNumber = m.Palette[1].MakerNumber;
}

// The part of versions 9 and 10 from the text after the header to the colour records.
void ReadCommonBody9And10(PatternModel& m, PatternRead& r) {
    ReadFabricColour(m, r);
    const Integer f = r.Int16();
    // The flag says which of two block sizes follows; any other value is no
    // layout of the format.
    if (f != 0 && f != -1) RaiseError(ErrInvalidCall);
    r.SkipStr4();
    r.Skip(28 - 1324 * f);
    r.SkipStr4();
    r.Skip(2);
    r.SkipStr4();
    r.Skip(70);
    r.Skip(49);
    ReadFabricStrands(m, r, 7);
    ReadColourCount(m, r);
}

void ReadHeader10(PatternModel& m, PatternRead& r) {
    r.Skip(4);
    r.Skip(4);
    r.SkipStr4();
    r.SkipStr4();
    r.Skip(2);
    r.Skip(2);
    const Long n = r.Int32();
    r.Skip(8 * static_cast<int64_t>(n));  // a negative n fails here
    r.SkipStr4();
    r.Skip(16 * static_cast<int64_t>(n));
    ReadProgramVersion(m, r);
    r.Skip(4);
    ReadSizeAndTexts(m, r);
    r.SkipStr4();
}

// The header of versions 8 and 9 up to the program version.
void ReadHeaderStart8And9(PatternModel& m, PatternRead& r) {
    r.Skip(4);
    r.SkipStr4();
    r.Skip(4);
    r.Skip(2);
    r.Skip(2);
    r.Skip(2);
    SkipHeaderEntries(r);
    ReadProgramVersion(m, r);
}

void ReadHeader9(PatternModel& m, PatternRead& r) {
    ReadHeaderStart8And9(m, r);
    r.Skip(4);
    ReadSizeAndTexts(m, r);
}

// Note records of version 8, each followed by the fields skipAfter passes.
template <class SkipAfter>
void ReadNoteRecords8(PatternRead& r, Long count, SkipAfter skipAfter) {
    r.In.NeedRecords(count, NoteRecordBytesAtLeast);
    for (int64_t k = 1; k <= count; ++k) {
        ReadNoteRecord(r, k);
        skipAfter();
    }
}

int ProgramClassOf(Long version) {
    if (IsBetween(version, 80000, 80028)) return 1;
    if (IsBetween(version, 80100, 80103)) return 2;
    if (IsBetween(version, 80200, 80203)) return 3;
    if (IsBetween(version, 80204, 80206)) return 4;
    if (IsBetween(version, 80300, 80308)) return 5;
    return 0;
}

void ReadNotes8(PatternModel& m, PatternRead& r, const RecordTail& tail) {
    const auto skipLong = [&r] {
        r.SkipStr4();
        r.Skip(1096);
        r.SkipStr4();
    };
    switch (r.ProgramClass) {
        case 5: {
            ReadNoteRecords8(r, tail.NoteCount, [&r] {
                r.SkipStr4();
                r.Skip(14);
                r.SkipStr4();
                r.SkipStr4();
            });
            r.Skip(12);
            const Long l = r.Int32();
            r.Skip(l == m.PatternWidth ? 16 : 20);
            break;
        }
        case 4: {
            const Long l = r.Int32();
            if (l != 0) {
                r.Skip(l);  // a negative length fails here
                r.SkipStr4();
                r.Skip(1);
            } else {
                r.In.SeekTo(r.In.Position() - 4);  // the same value is the note count
            }
            ReadNoteRecords8(r, r.Int32(), skipLong);
            r.Skip(m.ProgramVersion == 80206 ? 28 : 32);
            break;
        }
        default:
            ReadNoteRecords8(r, r.Int32(), skipLong);
            r.Skip(32);
            break;
    }
}

}  // namespace

void ReadVersions9And10(PatternModel& m, PatternRead& r, int version) {
    if (version == 10)
        ReadHeader10(m, r);
    else
        ReadHeader9(m, r);
    m.OriginVariant = 3;
    ReadCommonBody9And10(m, r);
    const RecordTail tail = ReadColourRecords9And10(m, r);
    FabricKindFromFirstColour(m);
    if (tail.F != 0) {
        r.In.NeedRecords(tail.M, TailEntryBytes);
        for (Long k = 0; k < tail.M; ++k) {
            r.SkipStr4();
            r.SkipStr4();
            r.Skip(1);
        }
        r.Skip(4);
    }
    const Integer notes = To16(r.Count32(NoteRecordBytesAtLeast));
    for (int k = 1; k <= notes; ++k) {
        if (ReadNoteRecord(r, k) == 0) continue;
        r.SkipStr4();
        r.Skip(4 + 2 + 2 + 6);
        r.SkipStr4();
        r.SkipStr4();
    }
    r.Skip(version == 9 ? 36 : 40);
    ReadStitchSection9And10(m, r);
}

bool ReadVersion8(PatternModel& m, PatternRead& r) {
    m.OriginVariant = 2;
    ReadHeaderStart8And9(m, r);
    r.ProgramClass = ProgramClassOf(m.ProgramVersion);
    if (r.ProgramClass == 0) return false;
    if (r.ProgramClass >= 3) r.Skip(4);
    ReadSizeAndTexts(m, r);
    ReadFabricColour(m, r);
    r.Skip(2);
    r.Skip(r.ProgramClass == 1 ? 45 : 49);
    if (r.ProgramClass == 1) {
        ReadFabricStrands(m, r, 2);
    } else {
        ReadFabricStrands(m, r, 5);
        r.Skip(4);
        if (r.ProgramClass >= 3) m.Palette[0].Strands[6] = ToByte(r.Int32());
    }
    ReadColourCount(m, r);
    const RecordTail tail = ReadColourRecords8(m, r);
    FabricKindFromFirstColour(m);
    r.Skip(2);
    ReadNotes8(m, r, tail);
    ReadStitchSection8(m, r);
    return true;
}

}  // namespace pcstitch
