// The cell stream of a Pattern Maker chart: one 16-bit code per cell up to
// version 4.11; from 4.12 on, runs of values masked with a running XOR state
// that the file's four seed words set up (the format's own scrambling).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/patternmaker/ChartRead.h"
#include "services/UnsignedShifts.h"

namespace patternmaker {
namespace {

constexpr Long ExtendedBit = 0x8000;
constexpr Long RepeatBit = 0x4000;
constexpr Long NoColourBits = 0x0F00;
constexpr Long MostRepeated = 0x3FFF;
constexpr int64_t SkippedBefore412Seeds = 10500;
// Runs are read in pieces of this many 16-bit units (even, so that a piece
// never splits a 32-bit value).
constexpr int64_t RunPieceUnits = 32768;
// A progress check every this many values.
constexpr int64_t ValuesPerCheck = 4096;

Integer Le16(const std::string& bytes, size_t at) {
    return static_cast<Integer>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

Long Le32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return static_cast<Long>(v);
}

// A cell whose quarters come later from extended cell record number record.
void FlagExtendedCell(GridCell& cell, Long record) {
    cell.QuarterFlags = 255;
    cell.Quarter[0] = static_cast<Byte>(record & 0xFF);
    cell.Quarter[1] = static_cast<Byte>((record >> 8) & 0xFF);
    cell.Quarter[2] = 0;
}

void FillCell(GridCell& cell, Byte colour) {
    for (int q = 0; q <= 3; ++q) cell.Quarter[q] = colour;
}

void ReadPlainStream(PatternModel& m, ChartRead& chart) {
    for (int y = 1; y <= m.PatternHeight; ++y) {
        const std::string row = chart.In.GetText(2 * int64_t{m.PatternWidth});
        for (int x = 1; x <= m.PatternWidth; ++x) {
            const Long code = static_cast<uint16_t>(Le16(row, 2 * static_cast<size_t>(x - 1)));
            GridCell& cell = m.Grid(x, y);
            if (code & ExtendedBit) {
                FlagExtendedCell(cell, code & 0x7FFF);
            } else if ((code & NoColourBits) == 0) {
                // A low byte of 0xFF gives colour 0: the cell stays empty.
                const Byte colour = static_cast<Byte>((code + 1) & 0xFF);
                FillCell(cell, colour);
                m.Palette[colour].Usage |= UsageCells;
            }
        }
        chart.In.CheckProgress();
    }
}

// The XOR state of the scrambled stream: it masks every value and steps once
// per value read.
class StreamMask {
public:
    explicit StreamMask(const std::array<Long, 4>& k)
        : XorMask(ShiftLeft32(k[0] & 0xFF, 24) | ShiftLeft32(ShiftRight32(k[1], 8) & 0xFF, 16) |
                  ShiftLeft32(ShiftRight32(k[2], 16) & 0xFF, 8) | (k[3] & 0xFF)),
          XorAdd(k[0]),
          AddStep(k[1]) {
        // The remainder takes the sign of the dividend: an unshifted negative
        // seed word gives a negative amount, which the rotation refuses.
        for (int b = 0; b < 16; ++b)
            RotationAmounts[static_cast<size_t>(b)] = static_cast<Integer>(
                ShiftRight32(k[static_cast<size_t>(b / 4)], static_cast<Integer>(b % 4)) % 32);
    }

    Long Unmask(Long v) const { return v ^ XorAdd ^ XorMask; }

    void Step() {
        const Integer amount = RotationAmounts[RotationIndex];
        if (amount != 0) XorMask = RotateLeft32(XorMask, amount);
        RotationIndex = (RotationIndex + 1) & 15;
        XorAdd = AddUnsigned32(XorAdd, AddStep);
    }

private:
    Long XorMask;
    std::array<Integer, 16> RotationAmounts{};
    Long XorAdd;
    Long AddStep;
    size_t RotationIndex = 0;
};

class ScrambledStream {
public:
    ScrambledStream(PatternModel& m, ChartRead& chart)
        : M(m), In(chart.In), Generation5(chart.Layout.Generation == 5), Skip412(chart.Layout.Is(412)) {}

    void Read() {
        PatternModel& m = M;
        if (Skip412) In.Skip(SkippedBefore412Seeds);
        std::array<Long, 4> seeds{};
        for (Long& k : seeds) k = In.GetLong();
        StreamMask mask(seeds);
        Remaining = int64_t{m.PatternWidth} * m.PatternHeight;
        // The stream ends only between runs.
        while (Remaining != 0) ReadRun(mask);
    }

private:
    PatternModel& M;

    // One run: its length in 16-bit units (generation 5 stores the count of
    // 32-bit values), then its values, a last odd unit as a 16-bit value.
    void ReadRun(StreamMask& mask) {
        int64_t units = In.GetLong();
        if (Generation5) units *= 2;
        // A negative run never ends; a doubled count must still be a 32-bit number.
        if (units < 0 || units > INT32_MAX) RaiseError(ErrOverflow);
        In.Need(2 * units);
        while (units > 0) {
            const int64_t piece = std::min(units, RunPieceUnits);
            const std::string bytes = In.GetText(2 * piece);
            size_t at = 0;
            for (; at + 4 <= bytes.size(); at += 4) TakeValue(mask, Le32(bytes, at), true);
            if (at < bytes.size()) TakeValue(mask, Le16(bytes, at), false);
            units -= piece;
        }
    }

    void TakeValue(StreamMask& mask, Long stored, bool doubleValue) {
        const Long v = mask.Unmask(stored);
        const Long high = ShiftRight32(v, 16);
        if (Generation5) {
            if (v < 0)
                ExtendedCell(high - ExtendedBit);
            else
                ColourCode(high);
        } else {
            TakeCode(v & 0xFFFF);
            if (doubleValue) TakeCode(high);
        }
        mask.Step();
        if (++Values % ValuesPerCheck == 0) In.CheckProgress();
    }

    void TakeCode(Long code) {
        if (code & ExtendedBit)
            ExtendedCell(code & 0x7FFF);
        else
            ColourCode(code);
    }

    // A pending repeat count is kept for the next colour code.
    void ExtendedCell(Long record) { FlagExtendedCell(NextCell(), record); }

    void ColourCode(Long code) {
        if (code & RepeatBit) {
            RepeatCount = code & MostRepeated;
            return;
        }
        if (RepeatCount == 0) RepeatCount = 1;
        // A low byte of 0xFF would be colour 256, which the palette does not have.
        const int colour = (code & NoColourBits) ? 0 : (code & 0xFF) + 1;
        PatternModel& m = M;
        m.Palette[colour].Usage |= UsageCells;
        for (; RepeatCount > 0; --RepeatCount) FillCell(NextCell(), static_cast<Byte>(colour));
    }

    // The cell at the position, which then moves on row by row; a cell beyond
    // the last row is not in the grid.
    GridCell& NextCell() {
        PatternModel& m = M;
        GridCell& cell = m.Grid(X, Y);
        if (++X > m.PatternWidth) {
            X = 1;
            ++Y;
        }
        --Remaining;
        return cell;
    }

    PatternInput& In;
    const bool Generation5;
    const bool Skip412;
    int64_t Remaining = 0;
    Long RepeatCount = 0;
    int64_t X = 1, Y = 1;
    int64_t Values = 0;
};

}  // namespace

int64_t SmallestCellStream(const ChartLayout& layout, int64_t cells) {
    if (!layout.Scrambled()) return 2 * cells;
    // The seeds and a run length; then at best a repeat code and the colour it
    // repeats for every 16383 cells: in one 32-bit value in version 4.12, in two
    // in generation 5. Fewer cells left over take one value at the least.
    const bool generation5 = layout.Generation == 5;
    const int64_t fixed = (layout.Is(412) ? SkippedBefore412Seeds : 0) + 16 + 4;
    const int64_t fullRepeats = cells / MostRepeated;
    const bool rest = cells % MostRepeated != 0;
    return fixed + fullRepeats * (generation5 ? 8 : 4) + (rest ? (generation5 ? 4 : 2) : 0);
}

void ReadCellStream(PatternModel& m, ChartRead& chart) {
    if (chart.Layout.Scrambled())
        ScrambledStream(m, chart).Read();
    else
        ReadPlainStream(m, chart);
}

}  // namespace patternmaker
