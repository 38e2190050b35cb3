// Melvanor motifs (MCX) and motif libraries (MLX). A library lists its motifs,
// each a complete motif file within it; the positions of a motif count from its
// own first byte.
#include <string>

#include "model/PatternModel.h"
#include "readers/melvanor/CellStream.h"
#include "readers/melvanor/MelvanorFiles.h"
#include "readers/melvanor/MelvanorHeader.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"
#include "services/reading/PatternFile.h"

namespace {

constexpr char MotifMagic[] = "ORSANE MCX";
constexpr char LibraryMagic[] = "ORSANE MLX";
// The magic directly follows the 4-byte version text.
constexpr int64_t MagicOffset = 4;
// Start 4, skipped 4, name 8 and skipped 16 bytes; the reads in the library loop must add up to
// this.
constexpr int64_t ItemRecordBytes = 32;

}  // namespace

// Reads one motif from the input's current position, which becomes its origin, so the same code
// serves a file of its own and a library item. The header fields follow the magic without a seek,
// so their order and the skips between them fix their offsets.
ReadOutcome ReadMelvanorMotif(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const MelvanorOrigin origin(in);
    if (const ReadOutcome start = ReadMelvanorStart(context, origin, MagicOffset, MotifMagic);
        start != ReadOutcome::Read)
        return start;
    MelvanorStream stream;
    m.PatternWidth = in.GetInteger();
    m.PatternHeight = in.GetInteger();
    m.ColourCount = in.GetInteger();
    m.BackstitchCount = in.GetInteger();
    stream.Flags = in.GetByte();
    in.Skip(1);
    stream.ByteCount = in.GetLong();
    in.Skip(2);
    // Kept for later: the text itself stands after the colour records.
    const Byte textLength = in.GetByte();
    // No fabric is read for a motif, so these names are fixed.
    m.FabricColourName = "White";
    m.FabricName = "Aida";
    // Colours, text and cells follow one another from here. With 3 colours the text starts at 128
    // + 3 x 2 = 134 and the cells directly after it.
    origin.SeekToOffset(128);
    ReadMelvanorCodeColours(m, in);
    m.CopyrightText = TrimAtNul(in.GetText(textLength), true);
    // Has to precede the cell reader, which fills the arrays created here.
    SizeMelvanorChart(m, in);
    ReadMelvanorMotifCells(m, in, stream);
    return ReadOutcome::Read;
}

// Reads only the list; the motifs themselves are left unread.
ReadOutcome ReadMelvanorLibrary(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const MelvanorOrigin origin(in);
    if (const ReadOutcome start = ReadMelvanorStart(context, origin, MagicOffset, LibraryMagic);
        start != ReadOutcome::Read)
        return start;
    const Integer count = in.GetInteger();
    m.Title = TrimAtNul(in.GetText(32), true);
    origin.SeekToOffset(128);
    // The count is checked against the file before the list is allocated from it.
    in.NeedRecords(count, ItemRecordBytes);
    m.LibraryItems.Redim(count);
    m.LibraryItemCount = count;
    for (int k = 1; k <= count; ++k) {
        // A stored start of 128 becomes Offset 129. The sum is made in double, so the largest
        // stored value does not wrap before CLng.
        LibraryItem& item = m.LibraryItems[k];
        // The record counts the item's start from 0, the item list from 1.
        item.Offset = CLng(static_cast<double>(in.GetLong()) + 1);
        in.Skip(4);
        item.Name = Trim(in.GetText(8));
        in.Skip(16);
    }
    // Runs after the loop, once each item has its Offset.
    ComputeLibraryItemLengths(m, in);
    return ReadOutcome::ReadUnchecked;
}
