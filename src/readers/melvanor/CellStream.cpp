#include "readers/melvanor/CellStream.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/melvanor/LineRecords.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr Integer FlagWordCodes8 = 0x40;
constexpr Integer FlagWordCodes12 = 0x80;
constexpr Integer FlagWidenNarrow = 0x10;
constexpr Integer FlagKeepShort = 0x20;
constexpr Long BlockBytes = 2048;

// Quarters named by each stitch type (bit q for quarter q): full cross, the four
// three-quarter stitches, the two half stitches and the four quarters.
constexpr Byte TypeQuarters[11] = {0xF, 0x7, 0xB, 0xD, 0xE, 0x9, 0x6, 0x1, 0x2, 0x4, 0x8};

// The per-read state of the compressed stream: its words, read in blocks of at
// most 2048 bytes (or straight from the file), and the codes packed in them.
class MelvanorCellDecoder {
public:
    // Prepares the decoder for a chart of cellCount cells.
    MelvanorCellDecoder(PatternInput& in, const MelvanorStream& stream, int64_t cellCount)
        : In(in), Flags(stream.Flags) {
        if (cellCount != 0) {
            Remaining = std::clamp<int64_t>(stream.ByteCount, 0, 2 * cellCount);
            Direct = Remaining <= 0;
        }
        if (Flags & FlagWordCodes12)
            RunBit = 0x800;
        else if (Flags & FlagWordCodes8)
            RunBit = 0x80;
        else
            RunBit = 0x8000;
        Block.reserve(BlockBytes / 2);
    }

    // The next cell code; sets Widened when a short code was widened.
    uint16_t ReadMelvanorCellCode() {
        Widened = false;
        if (Flags & FlagWordCodes8) return NextCode8();
        if (Flags & FlagWordCodes12) return NextCode12();
        return NextWord();
    }

    // True once every further code is 0: the stream is used up and no code of a
    // word already read is left.
    bool UsedUp() const { return !Direct && Remaining == 0 && BlockPos == 0 && Phase == 0; }

    // A code that starts a run: the run length, or 0 for any other code.
    uint16_t RunLength(uint16_t code) const {
        if (Widened || (code & RunBit) == 0) return 0;
        const uint16_t length = code ^ RunBit;
        // A run of no cells cannot be carried out.
        if (length == 0) RaiseError(ErrInvalidCall);
        return length;
    }

private:
    uint16_t NextCode8() {
        int code;
        if (Phase == 0) {
            Words[0] = NextWord();
            code = Words[0] >> 8;
        } else {
            code = Words[0] & 0xFF;
        }
        Phase = 1 - Phase;
        if (code < 0x80) {
            if (Flags & FlagWidenNarrow)
                code = (code & 0x78) * 32 + (code & 7);
            else if (!(Flags & FlagKeepShort))
                code = (code & 0x70) * 16 + (code & 15);
        }
        return static_cast<uint16_t>(code);
    }

    // Four codes in three words.
    uint16_t NextCode12() {
        if (Phase == 0) {
            for (uint16_t& w : Words) w = NextWord();
            Phase = 1;
        }
        int code = 0;
        switch (Phase) {
            case 1: code = Words[0] >> 4; break;
            case 2: code = (Words[0] & 15) * 256 + (Words[1] >> 8); break;
            case 3: code = (Words[1] & 255) * 16 + (Words[2] >> 12); break;
            default: code = Words[2] & 0xFFF; break;
        }
        Phase = (Phase + 1) % 5;
        if ((Flags & FlagWidenNarrow) && code < 0x800) {
            code = ((code * 2) & 0xFF00) + (code & 0x7F);
            Widened = true;
        }
        return static_cast<uint16_t>(code);
    }

    // The next word of the stream; 0 once the stream is used up.
    uint16_t NextWord() {
        if (Direct) return In.GetWord();
        if (BlockPos == 0) {
            const Long n = static_cast<Long>(std::min<int64_t>(BlockBytes, Remaining));
            if (n == 0) return 0;
            LoadBlock(n);
            if (Block.empty()) return 0;  // a last block of one byte holds no word
            BlockPos = 1;
        }
        const uint16_t word = Block[BlockPos - 1];
        BlockPos = (BlockPos + 1) % (Block.size() + 1);
        return word;
    }

    // n bytes of the stream as n / 2 words. The odd byte of an odd-sized (last)
    // block holds no word; it is passed over so that what follows the stream is
    // read from where the stream ends.
    void LoadBlock(Long n) {
        const std::string bytes = In.GetPiece(n / 2 * 2);
        if ((n & 1) && In.BytesLeft() > 0) In.Skip(1);
        Remaining -= n;
        Block.resize(bytes.size() / 2);
        for (size_t i = 0; i < Block.size(); ++i)
            Block[i] = static_cast<uint16_t>(static_cast<Byte>(bytes[2 * i]) |
                                             (static_cast<Byte>(bytes[2 * i + 1]) << 8));
    }

    PatternInput& In;
    Integer Flags;
    int64_t Remaining = 0;
    bool Direct = false;
    std::vector<uint16_t> Block;
    size_t BlockPos = 0;  // 1-based position of the next word; 0: load the next block
    int Phase = 0;        // which code of the current word or word group comes next
    uint16_t Words[3] = {0, 0, 0};
    uint16_t RunBit = 0;
    bool Widened = false;
};

int64_t CellCount(const PatternModel& m) { return int64_t{m.PatternWidth} * m.PatternHeight; }

// Every decoded cell lands within the grid; a run reaching past the last cell fails.
void CheckInGrid(PatternModel& m, Integer x, Integer y) {
    if (x < 0 || y < 0 || x > m.Grid.UBoundX() || y > m.Grid.UBoundY()) RaiseError(ErrSubscript);
}

// Raw cells: one 16-bit code per cell, row by row.
void ReadRawCells(PatternModel& m, PatternInput& in) {
    const Integer width = m.PatternWidth;
    for (int y = 1; y <= m.PatternHeight; ++y) {
        const std::string row = in.GetPiece(int64_t{width} * 2);
        for (int x = 1; x <= width; ++x) {
            const size_t i = static_cast<size_t>(x - 1) * 2;
            StoreMelvanorCell(m, x, y,
                              static_cast<Integer>(static_cast<Byte>(row[i]) |
                                                   (static_cast<Byte>(row[i + 1]) << 8)));
        }
        in.CheckProgress();
    }
}

// The compressed stream from (x, y), each cell reached by advance.
template <class Advance>
void ReadCompressedCells(PatternModel& m, PatternInput& in, const MelvanorStream& stream, Integer x, Integer y,
                         Advance advance) {
    const int64_t cellCount = CellCount(m);
    MelvanorCellDecoder decoder(in, stream, cellCount);
    int64_t done = 0;
    // Once the stream is used up the cells left stay empty.
    while (done < cellCount && !decoder.UsedUp()) {
        uint16_t code = decoder.ReadMelvanorCellCode();
        int64_t run = decoder.RunLength(code);
        if (run == 0)
            run = 1;
        else
            code = decoder.ReadMelvanorCellCode();
        done += run;
        for (int64_t r = 0; r < run; ++r) {
            advance(x, y);
            CheckInGrid(m, x, y);
            StoreMelvanorCell(m, x, y, static_cast<Integer>(code));
        }
        in.CheckProgress();
    }
}

}  // namespace

void StoreMelvanorCell(PatternModel& m, int64_t x, int64_t y, Integer code) {
    if (code == 0) return;
    const Byte colour = static_cast<Byte>(code & 0xFF);
    const int type = (code >> 8) & 0xFF;
    if (colour != 0) m.Palette[colour].Usage |= UsageCells;
    if (type > 10) return;
    GridCell& cell = m.Grid(x, y);
    for (int q = 0; q <= 3; ++q)
        if (TypeQuarters[type] & (1 << q)) cell.Quarter[q] = colour;
}

void AdvanceMelvanorScanPosition(Integer order, Integer width, Integer height, Integer& x, Integer& y) {
    switch (order) {
        case 1:
            if (++x > width) {
                x = 1;
                ++y;
            }
            break;
        case 2:
            if (++y > height) {
                y = 1;
                ++x;
            }
            break;
        case 3:
            if (y == 0) {
                y = 1;
            } else if (x != width && y != 1) {
                ++x;
                --y;
            } else {
                ++x;
                while (y < height && x > 1) {
                    --x;
                    ++y;
                }
            }
            break;
        case 4:
            if (x == 0) {
                x = width;
                y = 1;
            } else if (x != 1 && y != 1) {
                --x;
                --y;
            } else {
                --x;
                while (x < width && y < height) {
                    ++x;
                    ++y;
                }
            }
            break;
        default: break;
    }
}

void ReadMelvanorChartCells(PatternModel& m, PatternInput& in, const MelvanorStream& stream) {
    if (stream.Flags == 0) {
        ReadRawCells(m, in);
    } else {
        const Integer order = stream.Flags & 7;
        const Integer width = m.PatternWidth, height = m.PatternHeight;
        const bool fromRowStart = order == 1 || order == 4;
        ReadCompressedCells(m, in, stream, fromRowStart ? 0 : 1, fromRowStart ? 1 : 0,
                            [order, width, height](Integer& x, Integer& y) {
                                AdvanceMelvanorScanPosition(order, width, height, x, y);
                            });
    }
    ReadMelvanorBackstitches(m, in, 0);
}

void ReadMelvanorMotifCells(PatternModel& m, PatternInput& in, const MelvanorStream& stream) {
    if (stream.Flags == 0) {
        ReadRawCells(m, in);
    } else {
        ReadCompressedCells(m, in, stream, 0, 1, [&m](Integer& x, Integer& y) {
            AdvanceMelvanorScanPosition(1, m.PatternWidth, m.PatternHeight, x, y);
        });
    }
    ReadMelvanorBackstitches(m, in, -1);
}
