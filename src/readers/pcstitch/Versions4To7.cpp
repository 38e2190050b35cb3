// PCStitch pattern versions 4 to 7: fixed-size colour records, cells as 16-bit codes
// (version 4: as a colour plane and a type plane of byte runs), a list of partial
// cells, and the knots, beads and lines of the whole pattern.
#include <algorithm>
#include <cstdint>
#include <string>

#include "model/PatternModel.h"
#include "readers/pcstitch/PatternRead.h"
#include "services/reading/FieldReads.h"
#include "services/NumberHelpers.h"
#include "services/Language.h"

namespace pcstitch {
namespace {

// Each of these three sizes is the sum of what one pass of the matching colour loop takes from the
// file. For version 5 that is 4 for the colour, 10 for the number, 20 skipped, 50 for the
// description, 1 for the symbol and 4 for the two strand values, which makes 89. A change to a
// loop's reads has to change its constant too.
constexpr int64_t ColourRecordBytes5 = 89;
constexpr int64_t ColourRecordBytes6 = 169;
constexpr int64_t ColourRecordBytes7 = 250;
constexpr int64_t PartialCellBytes = 4 + 4 * 2;
constexpr int64_t KnotBytes7 = 6;
constexpr int64_t KnotBytes5And6 = 5;
constexpr int64_t ClosingKnotBytes = 6;
constexpr int64_t ClosingStyleBytes = 3;
constexpr int64_t LineBytes4 = 10;
constexpr int64_t PartialCellBytes4 = 6;
constexpr int ColourSlots4 = 100;
constexpr Long NoColour = -1;
constexpr Byte BeadKind7 = 5;
// Tested as a mask: one set bit among bits 16 to 19 of the closing count means that no section
// follows. A count up to 65535 has none of them set, while -1 has all four.
constexpr Long ClosingSectionAbsent = 0xF0000;

// Line styles of versions 6 and 7; 6 and above fail the read.
Byte MapStyleByte(Byte style) {
    // The stored byte is the index, so a stored 2 becomes style 1 and a stored 5 becomes style 6.
    static const Byte styles[] = {0, 5, 1, 4, 2, 6};
    if (style >= 6) RaiseError(ErrInvalidCall);
    return styles[style];
}

// Knot kinds of versions 5 to 7; 5 and above give 0.
Byte MapKnotKindByte(Byte kind) {
    static const Byte kinds[] = {0, 2, 3, 4, 5};
    return kind < 5 ? kinds[kind] : 0;
}

// s for the strands of stitch kinds 1 to 5, t for kind 6; kind 7 from the fabric.
void ReadStrandPair(PatternModel& m, PatternRead& r, ColourEntry& e) {
    const Byte s = StrandOrFabric(m, r.Int16(), 1);
    const Byte t = StrandOrFabric(m, r.Int16(), 6);
    for (int k = 1; k <= 5; ++k) e.Strands[k] = s;
    e.Strands[6] = t;
    e.Strands[7] = m.Palette[0].Strands[7];
}

// Takes the fields in file order and leaves the input at the start of the colour section, where
// the colour method of the version goes on. The skips hold that position, so dropping one would
// shift every later read.
void ReadHeader5To7(PatternModel& m, PatternRead& r, int version) {
    r.Skip(32);
    r.Skip(2);
    m.ProgramVersion = r.Int32();
    if (version == 7) m.VersionText = FormatVersion(m.ProgramVersion);
    r.Skip(195);
    r.Skip(4);
    r.Skip(4);
    m.PatternWidth = r.Int16();
    m.PatternHeight = r.Int16();
    m.FabricCountX = r.Int16();
    m.FabricCountY = r.Int16();
    // The conditional consumes four bytes in version 7 only. Versions 5 and 6 have no fabric
    // colour at this place and get white without a read.
    m.Palette[0].Rgb[1] = version == 7 ? r.Int32() : 0xFFFFFF;
    // The array fixes the order in which the five texts follow each other in the file.
    std::string* texts[] = {&m.Author, &m.CopyrightText, &m.Title, &m.FabricName, &m.Notes};
    for (std::string* text : texts) *text = Trim(r.Str2());
}

void ReadColours5(PatternModel& m, PatternRead& r) {
    // A reference, not a copy: the symbol font that is read into Palette[0] below is visible
    // through it in the loop.
    const ColourEntry& fabric = m.Palette[0];
    r.Skip(25);
    const Integer count = r.Int16();
    r.Skip(30);
    m.Palette[0].SymbolFont = Trim(r.Str2());
    r.Skip(4);
    // The count is held against the bytes left before it becomes ColourCount and drives the loop.
    r.In.NeedRecords(count, ColourRecordBytes5);
    m.ColourCount = count;
    for (int i = 1; i <= m.ColourCount; ++i) {
        ColourEntry& e = m.Palette[i];
        e.Rgb[1] = r.Int32();
        e.BrandCode[1] = fabric.BrandCode[1];
        e.Maker[1] = fabric.Maker[1];
        e.Number[1] = r.TrimmedFixed(10);
        r.Skip(20);
        e.Description[1] = r.TrimmedFixed(50);
        e.Symbol = r.Int8();
        ReadStrandPair(m, r, e);
        e.SymbolFont = fabric.SymbolFont;
        // Comes last, when the fields of the record are in the entry. False says that the record
        // has no second thread.
        CompleteColourRecord(m, r, i, false);
    }
}

void ReadColours6(PatternModel& m, PatternRead& r) {
    ColourEntry& fabric = m.Palette[0];
    r.Skip(25);
    const Integer layout = r.Int16();
    fabric.Maker[1] = r.TrimmedFixed(30);
    fabric.BrandCode[1] = r.TrimmedFixed(10);
    // Layout 2 puts 40 more bytes before the colour count; without this skip the count would be
    // read from the wrong place.
    if (layout == 2) r.Skip(40);
    const Integer count = r.Int16();
    fabric.SymbolFont = Trim(r.Str2());
    r.Skip(4);
    r.In.NeedRecords(count, ColourRecordBytes6);
    m.ColourCount = count;
    for (int i = 1; i <= m.ColourCount; ++i) {
        ColourEntry& e = m.Palette[i];
        e.Description[1] = r.TrimmedFixed(30);
        e.Rgb[1] = r.Int32();
        e.BrandCode[1] = fabric.BrandCode[1];
        e.Number[1] = r.TrimmedFixed(10);
        e.Maker[1] = fabric.Maker[1];
        r.Skip(58);
        e.Symbol = r.Int8();
        ReadStrandPair(m, r, e);
        e.SymbolFont = fabric.SymbolFont;
        r.Skip(32);
        e.LineStyle = MapStyleByte(r.Int8());
        r.Skip(29);
        CompleteColourRecord(m, r, i, false);
    }
}

void ReadColours7(PatternModel& m, PatternRead& r) {
    ColourEntry& fabric = m.Palette[0];
    m.Keywords = r.Str2();
    m.WebAddress = r.Str2();
    const Integer strands = r.Int16();
    // Only a positive value replaces the fabric strand that the model already holds; zero and
    // negative values leave it.
    if (strands > 0) fabric.Strands[1] = ToByte(strands);
    const Integer strands6 = r.Int16();
    if (strands6 > 0) fabric.Strands[6] = ToByte(strands6);
    r.Skip(29);
    const Integer count = r.Int16();
    r.In.NeedRecords(count, ColourRecordBytes7);
    m.ColourCount = count;
    for (int i = 1; i <= m.ColourCount; ++i) {
        ColourEntry& e = m.Palette[i];
        // Both thread blocks are present in every record, 81 bytes each, even when the second is
        // unused. They must therefore be read in full before the test for a blend at the end of
        // the loop.
        for (int k = 1; k <= 2; ++k) {
            e.BrandCode[k] = r.TrimmedFixed(3);
            e.Maker[k] = r.TrimmedFixed(30);
            e.Number[k] = r.TrimmedFixed(10);
            e.Description[k] = r.TrimmedFixed(30);
            r.Skip(4);
            e.Rgb[k] = r.Int32();
        }
        e.SymbolFont = r.TrimmedFixed(30);
        r.Skip(2);
        e.Symbol = r.Int8();
        r.Skip(48);
        ReadStrandPair(m, r, e);
        e.LineStyle = MapStyleByte(r.Int8());
        // Stored values of 1 and below give 0, a stored 2 gives 1 and a stored 3 gives 2.
        e.SourceFlag = ToByte(std::max<int>(r.Int16() - 1, 0));
        // The record is a blend when the colour of its second thread is anything but NoColour.
        CompleteColourRecord(m, r, i, e.Rgb[2] != NoColour);
    }
}

// The cells as runs of one code each, column by column from the top of the first.
void ReadCellRuns5To7(PatternModel& m, PatternRead& r) {
    CreatePatternGrid(m);
    // Counts the cells still to fill. A pattern with a width or height of zero has none, so no run
    // is read.
    int64_t remaining = int64_t{m.PatternWidth} * m.PatternHeight;
    int64_t x = 1, y = 1;
    while (remaining != 0) {
        const Integer run = r.Int16();
        // The code is a bit pattern, not a number: the cast keeps values from 0x8000 up from being
        // handed on as negative.
        const uint16_t code = static_cast<uint16_t>(r.Int16());
        // Runs must add up to the pattern exactly.
        if (run < 0 || run > remaining) RaiseError(ErrSubscript);
        r.Cell.Flags = 0;
        DecodeCellCode(m, r, code);
        remaining -= run;
        for (Integer k = 0; k < run; ++k) {
            StoreCell(m, r.Cell, x, y);
            // Runs cross column ends. In a pattern 3 cells high, a run of 4 from the start fills
            // (1,1), (1,2), (1,3) and then (2,1).
            if (++y > m.PatternHeight) {
                ++x;
                y = 1;
            }
        }
        r.In.CheckProgress();
    }
}

// Up to four stitches laid one after the other into one cell.
void ReadPartialCells5To7(PatternModel& m, PatternRead& r) {
    for (Long p = r.Count32(PartialCellBytes); p != 0; --p) {
        const Integer x = r.Int16(), y = r.Int16();
        // Cleared once for the whole record and not between its four codes, so what one decoding
        // leaves in Flags is still there for the next. The run reader above clears it before each
        // code instead.
        r.Cell.Flags = 0;
        for (int k = 0; k < 4; ++k) {
            DecodeCellCode(m, r, static_cast<uint16_t>(r.Int16()));
            StoreCell(m, r.Cell, x, y);
        }
        r.In.CheckProgress();
    }
}

// Knots; in version 7 a record of kind 5 is a bead.
void ReadKnots5To7(PatternModel& m, PatternRead& r, int version) {
    const Long count = r.Count32(version == 7 ? KnotBytes7 : KnotBytes5And6);
    m.Knots.Redim(count);
    for (Long k = 0; k < count; ++k) {
        // Knots are stored from index 1. The reference points into the array, so the fields below
        // are written straight into the new slot.
        KnotMark& knot = m.Knots[++m.KnotCount];
        knot.X = To16(r.Int16() - 1);
        knot.Y = To16(r.Int16() - 1);
        const Byte c = r.Int8();
        knot.Colour = c;
        Byte usage = UsageKnots;
        if (version == 7) {
            // This byte is the sixth of the version 7 record. Versions 5 and 6 do not store it,
            // and their knots keep the default kind here.
            const Byte kind = r.Int8();
            if (kind == BeadKind7) {
                BeadMark bead;
                bead.X = knot.X;
                bead.Y = knot.Y;
                bead.Colour = c;
                m.Beads.Append(m.BeadCount, bead);
                // The position and colour were needed for the bead first; now the slot is emptied
                // and given back, so that the next knot reuses it. With the records knot, bead,
                // knot, the knots end up in slots 1 and 2.
                knot = KnotMark();
                --m.KnotCount;
                usage = UsageBeads;
            } else {
                knot.Kind = MapKnotKindByte(kind);
            }
        }
        m.Palette[c].Usage |= usage;
        r.In.CheckProgress();
    }
    // Redim made room for all records, so the slots that beads gave back are cut off here.
    m.Knots.RedimPreserve(m.KnotCount);
    m.Beads.RedimPreserve(m.BeadCount);
}

// Line ends are 1-based cells and one of the nine points of the cell.
Integer LineEnd(Integer cell, Integer point, bool across) {
    // The points are numbered in rows of three, so the remainder gives the horizontal half step
    // and the quotient the vertical one. Cell 4 with point 6 gives 2 * 3 + 2 = 8 across and 2 * 3
    // + 1 = 7 down. Point 3 of cell 4 and point 1 of cell 5 both give 8 across, as the cells share
    // that edge. A point outside 1 to 9 counts as point 1.
    int half = 0;
    if (IsBetween(point, 1, 9)) half = across ? (point - 1) % 3 : (point - 1) / 3;
    return To16(2 * (int64_t{cell} - 1) + half);
}

void ReadLines5To7(PatternModel& m, PatternRead& r, int version) {
    // Six 16-bit values and the colour byte make 13; versions 6 and 7 add a style byte.
    const Long count = r.Count32(version == 5 ? 13 : 14);
    m.Backstitches.Redim(count);
    m.BackstitchCount = count;
    for (Long i = 1; i <= count; ++i) {
        BackstitchLine& line = m.Backstitches[i];
        // Each initializer is complete before the next one starts, so the values are taken in file
        // order: column, row, point.
        const Integer x1 = r.Int16(), y1 = r.Int16(), p1 = r.Int16();
        const Integer x2 = r.Int16(), y2 = r.Int16(), p2 = r.Int16();
        line.X1 = LineEnd(x1, p1, true);
        line.Y1 = LineEnd(y1, p1, false);
        line.X2 = LineEnd(x2, p2, true);
        line.Y2 = LineEnd(y2, p2, false);
        line.Colour = r.Int8();
        m.Palette[line.Colour].Usage |= UsageLines;
        if (version != 5) line.Style = MapStyleByte(r.Int8());
        r.In.CheckProgress();
    }
}

// Version 5 may close with knot kinds and line styles; a file that ends before
// the section has none.
void ReadClosingSection5(PatternModel& m, PatternRead& r) {
    if (r.In.BytesLeft() < 4) return;
    const Long l = r.Int32();
    if ((l & ClosingSectionAbsent) != 0) return;
    r.In.NeedRecords(l, ClosingKnotBytes);
    for (Long k = 0; k < l; ++k) {
        KnotMark knot;
        knot.X = To16(r.Int16() - 1);
        knot.Y = To16(r.Int16() - 1);
        knot.Kind = MapKnotKindByte(r.Int8());
        knot.Colour = r.Int8();
        // These knots are added behind those that ReadKnots5To7 has stored, whose count goes on
        // here.
        m.Knots.Append(m.KnotCount, knot);
        m.Palette[knot.Colour].Usage |= UsageKnots;
        r.In.CheckProgress();
    }
    m.Knots.RedimPreserve(m.KnotCount);
    // Each record names a line that ReadLines5To7 has already stored and gives it its style, so
    // this section can only be read after the lines.
    for (Long n = r.Count32(ClosingStyleBytes); n != 0; --n) {
        const Integer j = r.Int16();
        const Byte style = MapStyleByte(r.Int8());
        if (!IsBetween(j, 0, m.BackstitchCount)) RaiseError(ErrSubscript);
        m.Backstitches[j].Style = style;
        r.In.CheckProgress();
    }
}

// ---- Version 4 -------------------------------------------------------------------

// The version-4 twin of DecodeCellCode: types 0 to 10, no small-stitch quarters.
void DecodeV4CellCode(PatternModel& m, PatternRead& r, uint16_t code) {
    // The low byte is the colour and the high byte the type: code 517 is 2 * 256 + 5, so colour 5
    // with type 2.
    const Integer c = static_cast<Integer>(code & 255);
    m.Palette[c].Usage |= UsageCells;
    const int type = code >> 8;
    if (type < CellShapeCount) SetCellShape(r.Cell, type, c);
}

void ReadColourSlots4(PatternModel& m, PatternRead& r) {
    ColourEntry& fabric = m.Palette[0];
    fabric.SymbolFont = "Arial";
    for (int i = 1; i <= ColourSlots4; ++i) {
        ColourEntry& e = m.Palette[i];
        const Long colour = r.Int32();
        if (colour != NoColour) {
            // Ends as the number of the highest slot with a colour, not as the number of used
            // slots: with slots 1, 2 and 5 in use it is 5. All 100 slots are read and completed in
            // either case, because the cells follow the last one.
            m.ColourCount = i;
            e.Rgb[1] = colour;
        }
        e.BrandCode[1] = fabric.BrandCode[1];
        e.Maker[1] = fabric.Maker[1];
        e.Number[1] = std::to_string(r.Int16());
        r.Skip(4);
        e.Description[1] = TrimAtNul(r.In.GetText(25), true);
        e.Symbol = r.Int16();
        // The version 4 record holds no strand values, so all seven kinds take those of the
        // fabric.
        for (int k = 1; k <= 7; ++k) e.Strands[k] = fabric.Strands[k];
        e.SymbolFont = fabric.SymbolFont;
        CompleteColourRecord(m, r, i, false);
    }
}

// Visits the cells row by row, from the left of the top row; a run past the last
// cell fails the read.
template <class Visit>
void ReadPlane4(const PatternModel& m, PatternRead& r, Visit visit) {
    // Unlike the runs of versions 5 to 7, these fill rows first, and a run is one byte. A stretch
    // of 300 equal cells therefore needs at least two pairs, such as 255 and 45.
    int64_t remaining = int64_t{m.PatternWidth} * m.PatternHeight;
    int64_t x = 1, y = 1;
    while (remaining != 0) {
        const Byte run = r.Int8();
        const Byte value = r.Int8();
        if (run > remaining) RaiseError(ErrSubscript);
        remaining -= run;
        for (int k = 0; k < run; ++k) {
            visit(x, y, value);
            if (++x > m.PatternWidth) {
                ++y;
                x = 1;
            }
        }
        r.In.CheckProgress();
    }
}

void ReadCells4(PatternModel& m, PatternRead& r) {
    CreatePatternGrid(m);
    // The grid serves twice. The first plane leaves the palette index of each cell in it; the
    // second plane uses that index and then overwrites it with the cell's type, which
    // ReadPartialCells4 tests later.
    r.ByteGrid.Redim(m.PatternWidth, m.PatternHeight);
    // Stored colours count from 0 and palette entries from 1, so a stored 4 becomes 5. The value
    // 255 stands for no colour and gives entry 0, the fabric.
    ReadPlane4(m, r,
               [&r](int64_t x, int64_t y, Byte c) { r.ByteGrid(x, y) = c == 255 ? 0 : static_cast<Byte>(c + 1); });
    ReadPlane4(m, r, [&m, &r](int64_t x, int64_t y, Byte t) {
        // The code is a signed 16-bit value: a type of 128 or more does not fit.
        const Integer code = To16(r.ByteGrid(x, y) + 256 * int64_t{t});
        // Has to follow the computation of the code, which still needs the colour kept in this
        // place.
        r.ByteGrid(x, y) = t;
        DecodeV4CellCode(m, r, static_cast<uint16_t>(code));
        StoreCell(m, r.Cell, x, y);
    });
}

void ReadLines4(PatternModel& m, PatternRead& r, Integer count) {
    r.In.NeedRecords(count, LineBytes4);
    m.Backstitches.Redim(count);
    m.BackstitchCount = count;
    for (int i = 1; i <= count; ++i) {
        BackstitchLine& line = m.Backstitches[i];
        // Doubling brings the ends to the half-cell units that LineEnd yields: a stored 3 becomes
        // 6, the same as point 1 of cell 4 in the later versions.
        line.X1 = To16(2 * int64_t{r.Int16()});
        line.Y1 = To16(2 * int64_t{r.Int16()});
        line.X2 = To16(2 * int64_t{r.Int16()});
        line.Y2 = To16(2 * int64_t{r.Int16()});
        // Stored from 0, like the cell colours, so 1 is added to reach the palette entry.
        line.Colour = ToByte(int64_t{r.Int16()} + 1);
        m.Palette[line.Colour].Usage |= UsageLines;
        r.In.CheckProgress();
    }
}

// A partial cell adds to a cell of any type but the full stitch.
void ReadPartialCells4(PatternModel& m, PatternRead& r) {
    const Integer count = r.Int16();
    r.In.NeedRecords(count, PartialCellBytes4);
    for (Integer p = 0; p < count; ++p) {
        const Integer x = To16(r.Int16() + 1);
        const Integer y = To16(r.Int16() + 1);
        const Integer code = r.Int16();
        // All three values are read before this test, so a record that is passed over is still
        // consumed. The range checks come first because the grid may only be asked for a cell
        // inside the pattern.
        if (IsBetween(x, 1, m.PatternWidth) && IsBetween(y, 1, m.PatternHeight) && r.ByteGrid(x, y) != 0) {
            // Adding 1 to the whole code moves the colour in its low byte to the palette index:
            // 260 becomes 261, which is type 1 with colour 5.
            DecodeV4CellCode(m, r, static_cast<uint16_t>(To16(code + 1)));
            StoreCell(m, r.Cell, x, y);
        }
        r.In.CheckProgress();
    }
}

}  // namespace

// The sections have no directory and are read strictly one after another. The header must come
// first, since it supplies the size that the cell runs have to fill.
void ReadVersions5To7(PatternModel& m, PatternRead& r, int version) {
    m.OriginVariant = 1;
    ReadHeader5To7(m, r, version);
    if (version == 5)
        ReadColours5(m, r);
    else if (version == 6)
        ReadColours6(m, r);
    else
        ReadColours7(m, r);
    ReadCellRuns5To7(m, r);
    ReadPartialCells5To7(m, r);
    ReadKnots5To7(m, r, version);
    ReadLines5To7(m, r, version);
    if (version == 5) ReadClosingSection5(m, r);
}

void ReadVersion4(PatternModel& m, PatternRead& r) {
    m.OriginVariant = 1;
    m.PatternHeight = r.Int16();
    m.PatternWidth = r.Int16();
    r.Skip(2);
    // The number of lines stands here in the header, but the line records come only after the
    // colours and cells.
    const Integer lines = r.Int16();
    m.Notes = Trim(r.In.GetText(255));
    ReadColourSlots4(m, r);
    ReadCells4(m, r);
    ReadLines4(m, r, lines);
    // Needs the types that ReadCells4 leaves in ByteGrid, so it cannot run before it.
    ReadPartialCells4(m, r);
}

}  // namespace pcstitch
