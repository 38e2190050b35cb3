#pragma once
// Quilting-machine readers and the frame they share. A quilting file is one
// path of the machine's needle: points reached by sewing or by a jump. Every
// reader fills the quilting part of the pattern model and hands over to
// NormalizeQuiltPath, which moves the path to the origin, sizes the design in
// cells of 0.1 mm and gives it its single black thread.
#include <functional>
#include <string>

#include "model/OriginVariants.h"
#include "model/PatternModel.h"
#include "readers/PointBox.h"
#include "services/reading/PatternInput.h"
#include "services/reading/RunReader.h"

// The most points one path may hold. Real quilting paths hold far fewer; a file
// that asks for more (a count, copies or arcs that multiply points) is damaged,
// and its read fails instead of filling the memory.
constexpr Long MostQuiltPoints = 5000000;

// The path of one read: its points go into the model, its box grows with them,
// in micrometres. The box starts at minimum 1,000,000,000 and maximum
// -1,000,000,000 on both axes.
class QuiltPath {
public:
    // The path of the read that read is, if any.
    explicit QuiltPath(PatternModel& m, ReadContext* read = nullptr) : Target(&m), Read(read) {}

    // The model the points go to.
    PatternModel& Model() const { return *Target; }
    PointBox Bounds = PointBox::Starting(1000000000, -1000000000);

    // Appends one point (jump 1: reached without sewing) and widens the box.
    // Beyond MostQuiltPoints points it fails (error 7).
    void Append(Long x, Long y, Byte jump = 0);
    // Fails (error 7) unless more further points fit under MostQuiltPoints.
    void NeedRoom(double more) const;
    // The reader knows the file as its own (ReadContext::MarkRecognised): its first line,
    // or the header, is that of the format.
    void MarkRecognised() const;

private:
    PatternModel* Target;
    ReadContext* Read;
};

// A value v in the file's unit as micrometres, f being micrometres per unit:
// v * f + 0.5 rounded half to even into 32 bits (error 6 when it does not fit).
// Pass -f for y, which the files give upward.
Long QuiltCoordinate(double v, double f);

// Appends a piece of free text to m's Notes: after a single blank when
// blankUnlessSentenceEnd is set and Notes does not end with ".", otherwise after
// a CR LF.
void AppendQuiltNote(PatternModel& m, const std::string& piece, bool blankUnlessSentenceEnd);

// Moves the path so that its bounding box starts at (0, 0), sets the design size
// in 0.1 mm cells, fabric counts 254, an empty grid held without storage, and the one
// black thread in palette entry 1. A path without a point is refused as holding no
// stitches, one beyond 32767 cells as larger than the viewer can show (both error 6).
void NormalizeQuiltPath(PatternModel& m, const PointBox& bounds);

// The body of a quilting reader: reads the file's input into a fresh quilting path
// (and sets FileFormatVersion and marks the path's read recognised once it knows the
// file) and returns false for a file it does not recognise.
using QuiltBody = std::function<bool(PatternInput&, QuiltPath&)>;

// What the frame does with a recognised file's path: normalise it always, or only
// when it holds a point.
enum class QuiltNormalizing { Always, OnlyWithPoints };

// The frame of the quilting readers around a body, as a format row applies it: sets
// the model's OriginVariant and IsQuilting, then in the reading frame runs body with a
// fresh quilting path into the model. A recognised file is normalised (as normalizing
// says) and gets the size check.
ReaderFunction QuiltReader(Integer variant, QuiltBody body,
                           QuiltNormalizing normalizing = QuiltNormalizing::Always);
