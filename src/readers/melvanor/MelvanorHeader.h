#pragma once
// What the four Melvanor readers share: the version and magic at the start of
// every file, the fabric, the colour records and the sizing of the chart.
#include <cstdint>
#include <string>

#include "base/Types.h"
#include "services/reading/ReadContext.h"
#include "services/reading/PatternInput.h"

struct PatternModel;

// Where one Melvanor file or library item starts in its input: its offsets count
// from the position where the read starts, its first byte.
class MelvanorOrigin {
public:
    explicit MelvanorOrigin(PatternInput& in) : In(in), Origin(in.Position()) {}
    void SeekToOffset(int64_t offset) const { In.SeekTo(Origin + offset); }

private:
    PatternInput& In;
    int64_t Origin;
};

// The version text (4 bytes at offset 0) and the magic (10 bytes at
// magicOffset). Sets FileFormatVersion, VersionText and OriginVariant. NotMine
// when the magic differs, ReadUnchecked for a version below 1.09 (nothing more
// is to be read), Read when the rest is to be read; the read knows the file as its
// own from its magic on.
ReadOutcome ReadMelvanorStart(ReadContext& r, const MelvanorOrigin& origin, int64_t magicOffset,
                              const std::string& magic);

// The fabric of fabric byte b: its colour name, "Aida", and palette entry 0's
// colour. A byte of 16 or more has no fabric colour (error 9).
void SetMelvanorFabric(PatternModel& m, Byte fabric);

// Checks a colour count from the file: at most 255 colours, and as many records
// of recordBytes as the file can still hold.
void CheckMelvanorColourCount(PatternInput& in, Integer count, int64_t recordBytes);

// Number, colour (from the given column of the floss table) and description of
// palette entry k from a colour code.
void SetMelvanorColourCode(PatternModel& m, Integer k, Integer code, Integer column);

// The colour records of motifs and alphabets: one 16-bit colour code per
// colour, the strands of the fabric entry, colour column 2.
void ReadMelvanorCodeColours(PatternModel& m, PatternInput& in);

// Creates Grid for PatternWidth by PatternHeight, which must lie within 1 to
// 4000 cells each way (else error 9), and Backstitches for BackstitchCount
// records, which the rest of the file must be able to hold.
void SizeMelvanorChart(PatternModel& m, PatternInput& in);

// A 16-bit product or sum: error 6 when it does not fit.
Integer MelvanorInteger(int64_t value);
