/*
 * Reads the marks drawn over the cells and appends them to the model's lists, flagging the colours
 * they use. Coordinates pass through CoordinateReader, which widens the used box on the way, so
 * that the later crop leaves room for them. One loop handles typed records, the other a plain run
 * of lines.
 */
#include "readers/ilsoft/Objects.h"

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "services/reading/PatternInput.h"

namespace {

// Type 5 is an empty object.
enum : Integer { LineObject = 1, KnotObject = 2, RectangleObject = 3, BeadObject = 4, FineLineObject = 6 };

constexpr Integer FineUnitsPerHalfCell = 30;
constexpr Integer EndOfLineRecords = 999;
constexpr int LineColourBase = 56;

// The coordinates of objects, read in file order, each widening the used box.
class CoordinateReader {
public:
    CoordinateReader(PatternInput& in, UsedBox& box, Integer divisor = 1) : In(in), Box(box), Divisor(divisor) {}

    Integer X() {
        const Integer v = Read();
        // The file counts half cells and the box whole ones: 7 widens it to 3.5, while 7 is
        // returned.
        Box.WidenX(v * 0.5f);
        return v;
    }
    Integer Y() {
        const Integer v = Read();
        Box.WidenY(v * 0.5f);
        return v;
    }

private:
    // The division drops the fraction: 95 with a divisor of 30 becomes 3 half cells.
    Integer Read() { return static_cast<Integer>(In.GetInteger() / Divisor); }
    PatternInput& In;
    UsedBox& Box;
    Integer Divisor;
};

// A colour that must fit a byte.
Byte ByteColour(int colour) {
    // Raising an error keeps 256 from wrapping round to colour 0.
    if (colour < 0 || colour > 255) RaiseError(ErrOverflow);
    return static_cast<Byte>(colour);
}

void MarkUsed(PatternModel& m, Byte colour, Byte usage) { m.Palette[colour].Usage |= usage; }

BackstitchLine ReadLine(CoordinateReader& at) {
    BackstitchLine line;
    line.X1 = at.X();
    line.Y1 = at.Y();
    line.X2 = at.X();
    line.Y2 = at.Y();
    return line;
}

void AddLine(PatternModel& m, BackstitchLine line, Byte colour) {
    line.Colour = colour;
    m.Backstitches.Append(m.BackstitchCount, line);
    MarkUsed(m, colour, UsageLines);
}

// A knot or a bead: x, y, 4 bytes not read, the colour word.
template <class Mark>
void AddMark(PatternModel& m, PatternInput& in, CoordinateReader& at, BoundedList<Mark>& marks, Long& count,
             Byte usage) {
    Mark mark;
    mark.X = at.X();
    mark.Y = at.Y();
    in.Skip(4);
    mark.Colour = ByteColour(in.GetInteger());
    marks.Append(count, mark);
    MarkUsed(m, mark.Colour, usage);
}

void ReadObject(PatternModel& m, PatternInput& in, UsedBox& box, Integer type) {
    CoordinateReader at(in, box);
    switch (type) {
        case LineObject: {
            const BackstitchLine line = ReadLine(at);
            // Only the low byte counts here, so this colour cannot fail, whereas a fine line's
            // colour above 255 does.
            AddLine(m, line, static_cast<Byte>(in.GetInteger() & 0xFF));
            break;
        }
        case KnotObject: AddMark(m, in, at, m.Knots, m.KnotCount, UsageKnots); break;
        case RectangleObject: {
            ShapeArea shape;
            shape.X1 = at.X();
            shape.Y1 = at.Y();
            shape.X2 = at.X();
            shape.Y2 = at.Y();
            shape.Shape = 1;
            in.Skip(2);
            m.Shapes.Append(m.ShapeCount, shape);
            break;
        }
        case BeadObject: AddMark(m, in, at, m.Beads, m.BeadCount, UsageBeads); break;
        case FineLineObject: {
            // A second reader on the same input and box, as the divisor is fixed when a reader is
            // made.
            CoordinateReader fine(in, box, FineUnitsPerHalfCell);
            const BackstitchLine line = ReadLine(fine);
            const Integer colour = in.GetInteger();
            AddLine(m, line, ByteColour(colour < 1 ? 1 : colour));
            break;
        }
        default: break;  // an empty object
    }
}

}  // namespace

void ReadILSoftObjects(PatternModel& m, PatternInput& in, UsedBox& box) {
    for (;;) {
        const Integer type = in.GetInteger();
        // The ending type word is used up, and no 2 bytes are skipped after it.
        if (type < LineObject || type > FineLineObject) return;
        ReadObject(m, in, box, type);
        in.Skip(2);
        in.CheckProgress();
    }
}

void ReadILSoftLineRecords(PatternModel& m, PatternInput& in, UsedBox& box) {
    CoordinateReader at(in, box);
    for (;;) {
        if (in.GetInteger() == EndOfLineRecords) return;
        // These records have no type word, so the word just tested is already x1 and must be read
        // again. 999 cannot be a point on this canvas, whose 300 cells make 600 half cells.
        in.SeekTo(in.Position() - 2);
        const BackstitchLine line = ReadLine(at);
        // A low byte of 57 gives colour 1; one below 56 goes negative and raises the overflow
        // error.
        AddLine(m, line, ByteColour((in.GetInteger() & 0xFF) - LineColourBase));
        in.CheckProgress();
    }
}
