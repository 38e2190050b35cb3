#pragma once
// The state of one PCStitch pattern read and the field readers its layouts share.
// Internal to the PCStitch pattern reader: every layout works on one PatternRead.
//
// File conventions: little-endian; str4 is a 32-bit byte count and that many bytes,
// str2 the same with a 16-bit count; a count below 0, or larger than the bytes
// left, fails the read. Values that become 16-bit or byte fields fail the read
// when they do not fit.
#include <cstdint>
#include <string>
#include <vector>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"

namespace pcstitch {

// The cell being built from stitch codes: the palette index of each quarter
// (top-left, top-right, bottom-left, bottom-right; 0 none) and the bits of the
// quarters drawn as small stitches of their own.
struct WorkingCell {
    Integer Quarter[4] = {0, 0, 0, 0};
    Integer Flags = 0;
    bool Empty() const { return (Quarter[0] | Quarter[1] | Quarter[2] | Quarter[3] | Flags) == 0; }
};

class PatternRead {
public:
    explicit PatternRead(PatternInput& in) : In(in) {}

    PatternInput& In;
    WorkingCell Cell;
    // The note records read so far, each with its heading.
    std::vector<std::string> NoteRecords;
    // Version 8: the layout class of the program version (1 to 5).
    int ProgramClass = 0;
    // Version 4: the colour of each cell, then its stitch type byte.
    Grid2D<Byte> ByteGrid;

    Long Int32() { return In.GetLong(); }
    Integer Int16() { return In.GetInteger(); }
    Byte Int8() { return In.GetByte(); }
    void Skip(int64_t n) { In.Skip(n); }

    std::string Str4() { return In.GetLongText(); }
    std::string TrimmedStr4() { return Trim(Str4()); }
    void SkipStr4() { Skip(CheckedLength(Int32())); }
    std::string Str2() { return In.GetText(CheckedLength(Int16())); }
    std::string TrimmedFixed(int n) { return Trim(In.GetText(n)); }

    // A count of records from the file: 0 or more, and no more than the bytes
    // left can hold at recordBytes each.
    Long Count32(int64_t recordBytes) {
        const Long n = Int32();
        In.NeedRecords(n, recordBytes);
        return n;
    }

private:
    static int64_t CheckedLength(int64_t n) {
        if (n < 0) RaiseError(ErrInvalidCall);
        return n;
    }
};

// A value of the file that becomes a 16-bit field.
inline Integer To16(int64_t v) {
    if (v < -32768 || v > 32767) RaiseError(ErrOverflow);
    return static_cast<Integer>(v);
}

// A value of the file that becomes a byte field.
inline Byte ToByte(int64_t v) {
    if (v < 0 || v > 255) RaiseError(ErrOverflow);
    return static_cast<Byte>(v);
}

// The value of a hexadecimal digit; -1 for any other character.
inline int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A strand count of a colour record: one of 0 or less is the fabric's.
inline Byte StrandOrFabric(PatternModel& m, int64_t value, int strand) {
    return value <= 0 ? m.Palette[0].Strands[strand] : ToByte(value);
}

// Completes the threads of colour record i (the second first, when it holds
// one) and checks the read's progress.
void CompleteColourRecord(PatternModel& m, PatternRead& r, Integer i, bool blend);

// ---- Stitch blocks and cell codes (StitchBlocks.cpp) -------------------------------

// Makes the Grid for the pattern's size; a size outside 1 to 4000 cells either way
// fails the read before anything is allocated.
void CreatePatternGrid(PatternModel& m);
// The stitch sections of versions 9 and 10, and of version 8.
void ReadStitchSection9And10(PatternModel& m, PatternRead& r);
void ReadStitchSection8(PatternModel& m, PatternRead& r);
// High byte the stitch type, low byte the colour: changes the working cell.
void DecodeCellCode(PatternModel& m, PatternRead& r, uint16_t code);
// The shapes a stitch type gives a cell, in the order of the types of version 4:
// the whole cell; the four three-quarter cells (without the bottom-right,
// bottom-left, top-right, top-left quarter); the two half cells (top-left with
// bottom-right, top-right with bottom-left); the four quarter cells (top-left,
// top-right, bottom-left, bottom-right).
constexpr int CellShapeCount = 11;
// Gives every quarter of the working cell that the shape (0 to CellShapeCount - 1)
// covers the colour, and every other quarter none.
void SetCellShape(WorkingCell& cell, int shape, Integer colour);
// Writes the working cell into Grid(x, y); cells outside the pattern are dropped.
void StoreCell(PatternModel& m, const WorkingCell& cell, int64_t x, int64_t y);
// Line style and knot kind numbers of versions 8 to 10; other numbers fail the read.
Byte MapLineStyle(Long style);
Byte MapKnotKind(Long kind);

// ---- Versions 4 to 7 (Versions4To7.cpp) ----------------------------------------------

void ReadVersions5To7(PatternModel& m, PatternRead& r, int version);
void ReadVersion4(PatternModel& m, PatternRead& r);

// ---- Versions 8 to 10 (Versions8To10.cpp) --------------------------------------------

void ReadVersions9And10(PatternModel& m, PatternRead& r, int version);
// False when the program version fits none of the version-8 layouts: the read
// stops with the version fields set.
bool ReadVersion8(PatternModel& m, PatternRead& r);

// ---- Notes (PatternNotes.cpp) ----------------------------------------------------------

// Reads note record n (1-based) into NoteRecords; the length of its raw text.
Long ReadNoteRecord(PatternRead& r, Long n);
// Makes Notes plain text (RTF converted) and appends the note records.
void FinishPatternNotes(PatternModel& m, PatternRead& r);
// The plain text of an RTF text.
std::string PlainTextFromRtf(const std::string& rtf);

}  // namespace pcstitch
