#include "readers/ilsoft/CellStreams.h"

#include <cstdint>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "services/reading/PatternInput.h"

namespace {

// Quarter bits of a cell: TL Quarter[0], TR [1], BL [2], BR [3].
enum : Byte { TL = 1, TR = 2, BL = 4, BR = 8, AllQuarters = 15 };

// The quarters a stitch code fills with c1 and with c2. For the codes marked
// EitherColour, the c1 quarters take c1 when c1 is not 0, otherwise the c2
// quarters take c2.
struct StitchQuarters {
    uint16_t Code;
    Byte WithC1;
    Byte WithC2;
    bool EitherColour = false;
};

constexpr StitchQuarters StitchCodes[] = {
    {0x0001, AllQuarters, AllQuarters, true},
    {0x0011, AllQuarters, AllQuarters, true},
    {0x0100, AllQuarters, AllQuarters, true},
    {0x1100, AllQuarters, AllQuarters, true},
    {0x0002, BL, TR, true},
    {0x0003, TR | BL, TL | BR, true},
    {0x0004, TL | TR | BR, 0},
    {0x0012, BR, 0},
    {0x0014, TR | BL | BR, 0},
    {0x0024, TL | BL, 0},
    {0x0034, BL | BR, 0},
    {0x0200, BL, 0},
    {0x0204, TR, TL | BL | BR},
    {0x0402, TR, TL | BL | BR},
    {0x0300, TR | BL, 0},
    {0x0400, TL | BL | BR, 0},
    {0x1002, 0, TL},
    {0x1004, TL | TR | BL, 0},
    {0x1200, BR, 0},
    {0x1202, TL, BR},
    {0x1204, TL | TR | BL, BR},
    {0x1400, TR | BL | BR, 0},
    {0x1402, TR | BL | BR, TL},
    {0x1404, TR | BL | BR, TL},
    {0x2004, 0, TR | BR},
    {0x2400, TL | BL, 0},
    {0x3004, 0, TL | TR},
    {0x3400, BL | BR, 0},
    {0x3404, BL | BR, TL | TR},
    {0xFD00, TL | BL | BR, TR},
    {0xFF04, TL | BL | BR, TR},
    {0xFF00, TL | TR | BR, BL},
    {0xFF02, TR, BL},
    {0xFF03, TR | BL, TL | BR},
};

const StitchQuarters* FindStitchCode(uint16_t code) {
    for (const StitchQuarters& s : StitchCodes)
        if (s.Code == code) return &s;
    return nullptr;
}

// Fills the quarters of mask with colour and marks the colour as used by cells.
void FillQuarters(PatternModel& m, GridCell& cell, Byte mask, Byte colour) {
    if (mask == 0) return;
    for (int q = 0; q <= 3; ++q)
        if (mask & (1 << q)) cell.Quarter[q] = colour;
    m.Palette[colour].Usage |= UsageCells;
}

// How the bytes of the cells of a token below 128 are laid out.
enum class CellForm { A, B, C, D, E, F, G, H, None };

CellForm FormOf(int token) {
    switch (token) {
        case 0: return CellForm::A;
        case 1: return CellForm::B;
        case 2:
        case 5: return CellForm::C;
        case 4: return CellForm::D;
        case 9:
        case 25: return CellForm::E;
        case 3:
        case 7:
        case 11:
        case 15:
        case 19:
        case 23:
        case 27:
        case 31:
        case 35:
        case 39:
        case 43:
        case 47:
        case 55:
        case 61:
        case 67:
        case 69:
        case 71:
        case 81:
        case 83:
        case 87:
        case 91:
        case 95:
        case 99: return CellForm::F;
        case 14:
        case 18:
        case 22: return CellForm::G;
        case 6:
        case 10:
        case 26:
        case 30:
        case 38:
        case 42:
        case 46:
        case 50:
        case 54:
        case 58:
        case 62:
        case 66: return CellForm::H;
        default: return CellForm::None;
    }
}

// The position on the canvas, moved to the next row once it has run past the last column.
class CanvasWalk {
public:
    CanvasWalk(int width, int height) : Width(width), Height(height) {}

    void WrapRow() {
        if (Pos.X > Width - 1) {
            ++Pos.Y;
            Pos.X -= Width;
        }
    }
    bool OnCanvas() const { return Pos.X >= 0 && Pos.X < Width && Pos.Y >= 0 && Pos.Y < Height; }
    // At or past the last cell of the canvas.
    bool AtLastCell() const { return Pos.Y >= Height - 1 && Pos.X >= Width - 1; }

    StreamPosition Pos;
    const int Width, Height;
};

// The byte-token stream of Stitch R-XP and Stitch2000/PP, with the colour and code
// bytes that each cell form leaves to the next.
class ByteTokenStream {
public:
    ByteTokenStream(PatternModel& m, PatternInput& in, UsedBox& box)
        : M(m), In(in), Box(box), Walk(M.PatternWidth, M.PatternHeight) {}

    StreamPosition Run() {
        while (!In.AtEnd()) {
            ReadToken();
            In.CheckProgress();
            if (Walk.AtLastCell()) break;
        }
        return Walk.Pos;
    }

private:
    PatternModel& M;

    void ReadToken() {
        const int token = In.GetByte();
        if (token == 255) {
            In.Skip(1);
        } else if (token >= 128) {
            Walk.WrapRow();
            Walk.Pos.X += TokenAdvance(token);
            In.Skip(1);
        } else {
            ReadCells(token);
        }
    }

    void ReadCells(int token) {
        const int n = token / 4 + 1;
        const CellForm form = FormOf(token);
        switch (form) {
            case CellForm::A:
                C1 = In.GetByte();
                Hi = In.GetByte();
                C2 = In.GetByte();
                Lo = 0;
                PlaceILSoftCell();
                return;
            case CellForm::B: ReadFormBCell(); return;
            case CellForm::None:
                In.Skip(token + 1);
                Walk.Pos.X += n;
                Walk.WrapRow();
                return;
            default: break;
        }
        if (form == CellForm::D) Lo = 0;
        for (int i = 1; i <= n; ++i) {
            Walk.WrapRow();
            ReadCellBytes(form, i, n);
            PlaceILSoftCell();
        }
    }

    // c1, then a byte C and a byte P: P = 255 gives c2 = C and the code 0xFF, next
    // byte; any other P gives c2 = 0 and the code C, 0, and is read again as a token.
    void ReadFormBCell() {
        C1 = In.GetByte();
        const Byte c = In.GetByte();
        const Byte p = In.GetByte();
        if (p == 255) {
            C2 = c;
            Hi = 255;
            Lo = In.GetByte();
        } else {
            C2 = 0;
            Hi = c;
            Lo = 0;
            In.SeekTo(In.Position() - 1);
        }
        PlaceILSoftCell();
    }

    // The bytes of cell i of n in forms C to H: c1 first; forms C and H read no c2.
    void ReadCellBytes(CellForm form, int i, int n) {
        C1 = In.GetByte();
        if (form == CellForm::C || form == CellForm::H) {
            Hi = In.GetByte();
            Lo = In.GetByte();
            if (form == CellForm::H && i < n) In.Skip(1);
            return;
        }
        C2 = In.GetByte();
        if (form == CellForm::D) {
            if (i < n) Hi = In.GetByte();  // the last cell repeats the code before it
            return;
        }
        Hi = In.GetByte();
        if (form == CellForm::F)
            Lo = In.GetByte();
        else if (form == CellForm::E)
            Lo = 1 < i && i < n ? In.GetByte() : 0;
        else  // G
            Lo = i > 1 ? In.GetByte() : 0;
    }

    // Places the cell at the position from c1, c2 and the code hi, lo. A position off
    // the canvas places nothing and does not advance.
    void PlaceILSoftCell() {
        if (!Walk.OnCanvas()) return;
        GridCell& cell = M.Grid(Walk.Pos.X + 1, Walk.Pos.Y + 1);
        if (const StitchQuarters* s = FindStitchCode(static_cast<uint16_t>(Hi * 256 + Lo))) {
            if (!s->EitherColour) {
                FillQuarters(M, cell, s->WithC1, C1);
                FillQuarters(M, cell, s->WithC2, C2);
            } else if (C1 != 0) {
                FillQuarters(M, cell, s->WithC1, C1);
            } else {
                FillQuarters(M, cell, s->WithC2, C2);
            }
        }
        Box.WidenWithCell(Walk.Pos.X, Walk.Pos.Y);
        ++Walk.Pos.X;
    }

    PatternInput& In;
    UsedBox& Box;
    CanvasWalk Walk;
    Byte C1 = 0, C2 = 0, Hi = 0, Lo = 0;
};

// Runs of whole cells of one colour (Designer Gold); colour 0 leaves its cells empty.
class RunStream {
public:
    RunStream(PatternModel& m, Integer side, UsedBox& box) : M(m), Box(box), Walk(side, side) {}

    void PlaceRun(int n, int colour) {
        for (int k = 0; k < n; ++k) {
            Walk.WrapRow();
            if (colour != 0 && Walk.OnCanvas()) {
                FillQuarters(M, M.Grid(Walk.Pos.X + 1, Walk.Pos.Y + 1), AllQuarters, static_cast<Byte>(colour));
                Box.WidenWithCell(Walk.Pos.X, Walk.Pos.Y);
            }
            ++Walk.Pos.X;
        }
    }
    bool Ended() const { return Walk.AtLastCell(); }
    // The stream must stop just after the last cell of the canvas.
    StreamPosition CheckEnd() const {
        if (Walk.Pos.Y != Walk.Height - 1 || Walk.Pos.X != Walk.Width) RaiseError(ErrEmptyOrBadFile);
        return Walk.Pos;
    }

private:
    PatternModel& M;

    UsedBox& Box;
    CanvasWalk Walk;
};

}  // namespace

int TokenAdvance(int token) {
    if (token < 158) return 25;
    if (token < 250) return 25 - (token - 154) / 4;
    if (token < 255) return 1;
    return 0;
}

int RunLength(int lowByte) { return (257 - lowByte) / 2; }

StreamPosition ReadByteTokenCells(PatternModel& m, PatternInput& in, UsedBox& box) {
    return ByteTokenStream(m, in, box).Run();
}

StreamPosition ReadRunWordCells(PatternModel& m, PatternInput& in, Integer side, UsedBox& box) {
    RunStream stream(m, side, box);
    while (!in.AtEnd()) {
        const uint16_t w = in.GetWord();
        stream.PlaceRun(RunLength(w & 0xFF), w >> 8);
        in.CheckProgress();
        if (stream.Ended()) break;
    }
    return stream.CheckEnd();
}

StreamPosition ReadLiteralRunCells(PatternModel& m, PatternInput& in, Integer side, UsedBox& box) {
    RunStream stream(m, side, box);
    int literals = 0;  // the literal counter
    while (!in.AtEnd()) {
        uint16_t w = 0;
        if (literals == 0) {
            w = in.GetWord();
        } else if (literals == 1) {
            const Byte b = in.GetByte();
            literals = 0;
            w = b == 0 ? in.GetWord() : static_cast<uint16_t>(b << 8);
        } else {
            w = in.GetWord();
            literals -= 2;
        }
        const int high = w >> 8, low = w & 0xFF;
        if (high != 0) {
            if (literals == 0) literals = low;
            stream.PlaceRun(1, high);
        } else {
            stream.PlaceRun(RunLength(low), 0);
        }
        in.CheckProgress();
        if (stream.Ended()) break;
    }
    return stream.CheckEnd();
}
