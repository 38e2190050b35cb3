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

// The most points one path may hold. Real quilting paths hold far fewer; a file
// that asks for more (a count, copies or arcs that multiply points) is damaged,
// and its read fails instead of filling the memory.
constexpr Long MostQuiltPoints = 5000000;

// The path of one read: its points go into the model, its box grows with them,
// in micrometres. The box starts at minimum 1,000,000,000 and maximum
// -1,000,000,000 on both axes.
class QuiltPath {
public:
    explicit QuiltPath(PatternModel& m) : Target(&m) {}

    // The model the points go to.
    PatternModel& Model() const { return *Target; }
    PointBox Bounds = PointBox::Starting(1000000000, -1000000000);

    // Appends one point (jump 1: reached without sewing) and widens the box.
    // Beyond MostQuiltPoints points it fails (error 7).
    void Append(Long x, Long y, Byte jump = 0);
    // Fails (error 7) unless more further points fit under MostQuiltPoints.
    void NeedRoom(double more) const;

private:
    PatternModel* Target;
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
// in 0.1 mm cells (error 6 beyond 32767), fabric counts 254, an empty grid held
// without storage, and the one black thread in palette entry 1.
void NormalizeQuiltPath(PatternModel& m, const PointBox& bounds);

// The frame around one quilting reader: sets m's OriginVariant and IsQuilting,
// then in the reader frame on the file at path runs body on its input with a fresh
// quilting path into m; body reads the file (and
// sets FileFormatVersion once it recognised it) and returns false for a file it
// does not recognise. A recognised file is normalised (when normalizeOnlyWithPoints
// is set, only when it has a point) and the result is ValidatePatternSize. Any
// run-time error gives False. The result is True (-1) or False (0); the pattern
// file is closed on every path.
Integer RunQuiltReader(PatternModel& m, const std::string& path, Integer variant,
                       const std::function<bool(PatternInput&, QuiltPath&)>& body,
                       bool normalizeOnlyWithPoints = false, const char* where = __builtin_FUNCTION());
