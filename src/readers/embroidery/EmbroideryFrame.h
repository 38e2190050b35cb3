#pragma once
// The frame every machine-embroidery reader runs in: the design flags, the
// needle and the design's box for one read, the same-position rule for new
// points, standard entry finishing and design finishing into half-cell units.
// Regrouping the points by colour is ColourRegroup.h.
#include <functional>
#include <string>

#include "model/OriginVariants.h"
#include "model/PatternModel.h"
#include "readers/PointBox.h"
#include "services/reading/PatternInput.h"
#include "services/reading/RunReader.h"

// The needle and the design's box during one read, in 0.1 mm, y upward, and the
// model its points go to.
class DesignTrack {
public:
    // The needle starts at 0, 0 and the box empty: it is that of the positions the
    // needle reaches.
    explicit DesignTrack(PatternModel& m) : Target(&m) {}

    // The model the points go to.
    PatternModel& Model() const { return *Target; }
    PointBox Bounds = PointBox::Empty();
    Long NeedleX = 0, NeedleY = 0;

    // Moves the needle by a relative step and widens the box (overflow raises 6).
    void AddStitchDelta(Integer dx, Integer dy);
    // Places the needle at an absolute position and widens the box.
    void MoveNeedleTo(Long x, Long y);
    // Appends the needle position as a point of the current colour (ColourCount)
    // unless it equals the last point of the list. A stitch on the start point is
    // the design's first point all the same, so that the stitches after it are
    // drawn from there. Kind 1 counts a jump. Returns whether a point was appended.
    bool AppendNeedlePoint(Byte kind);
    // The same with a colour index of the reader's own (above 255 raises 6).
    bool AppendNeedlePoint(Byte kind, Integer colour);

private:
    PatternModel* Target;
};

// The body of an embroidery reader: reads the file's input into the model, colours
// and finishing included, and returns false for a file that is not its own.
using EmbroideryBody = std::function<bool(ReadContext&)>;

// The frame of the embroidery readers around a body, as a format row applies it: sets
// the model's OriginVariant and IsEmbroidery (before the file is opened, so they stay
// set when it fails), then runs body in the reading frame with the size check.
ReaderFunction EmbroideryReader(Integer variant, EmbroideryBody body);

// Appends a point at a position in design units whatever the last point is (formats of
// absolute positions): a position beyond the 16-bit range or a colour above 255 raises 6.
// Kind 1 counts a jump. The box and the colour's usage are the caller's.
void AppendDesignPoint(PatternModel& m, Long x, Long y, Integer colour, Byte kind);

// A stitch of a drawing whose points are regrouped by colour (PLT, DXF) sews from the
// last point of the list. When there is none yet (the pen starts at 0, 0) or it has
// another colour (the regroup moves it away), a jump of the stitch's colour to that
// place goes first, so that the stitch's segment is still drawn; the jump widens the box.
void StartColourSegment(PatternModel& m, PointBox& box, Integer colour);

// Whether the design has a stitch: one of jumps alone, or of no point, draws nothing.
bool HasStitchPoint(const PatternModel& m);

// Makes room in StitchPoints for as many points as the rest of the input can
// hold at recordBytes a point, up to a few million, so that the list is not moved
// as it grows. The bounds and the points stay as they are.
void ReserveDesignPoints(PatternModel& m, const PatternInput& in, int64_t recordBytes);

// The fields of a custom thread: brand "CUS", maker and line name the language's
// custom-thread text, chart brand 253, thread kind and maker number 254.
void MakeCustomThread(ColourEntry& e);
// The symbol of entry i: character i + 32 (255 at most) of Arial.
void SetEntrySymbol(ColourEntry& e, Integer i);

// Gives every entry 1 to ColourCount without a brand the custom-thread fields (and
// its index as number when it has none), and every entry its symbol.
void FinishStandardEntries(PatternModel& m);

// The end of most readers: standard entry finishing, and the design finished with
// its y axis turned downward.
void FinishStandardDesign(PatternModel& m, const PointBox& bounds);
// The same after the colours from the side files of the design at path, for
// formats that store none.
void FinishSideFileDesign(PatternModel& m, const std::string& path, const PointBox& bounds);

// AppendNeedlePoint, and a point appended marks its colour as used by machine stitches.
bool AppendUsedNeedlePoint(DesignTrack& track, Byte kind);

// A colour change: the points that follow take the next colour (ColourCount + 1;
// beyond the 16-bit range is an overflow).
void CountColourChange(PatternModel& m);

// Drops the last colour when no point of it set its usage (a closing colour change).
void DropLastColourWithoutPoints(PatternModel& m);

// The largest size of a design in design units: the stitch grid's 16-bit bound.
constexpr Long MostGridSize = 32767;
// The farthest a point can lie from the design's top-left corner, in design units:
// doubled into half-cell units it still fits 16 bits.
constexpr Long MaxPointOffset = 16383;
// The factor a scale is multiplied by, again and again, until a design fits.
constexpr double ShrinkStep = 0.9;

// The scale at which a design width by height units large fits most units each way:
// scale itself when it does, otherwise scale times ShrinkStep as often as needed, each
// product held in single precision. Sizes round half up. The steps end where a product
// rounds back to the scale (near the smallest single): a design that no scale down to
// there fits fails with error 6.
Single ShrinkToFit(Single scale, double width, double height, Long most);

// A coordinate times scale, rounded half up.
Long ScaledCoordinate(Long v, Single scale);

// What finishing a design does with its y direction: Keep for a file whose y already
// grows downward, TurnDown for one whose y grows upward.
enum class YRule { Keep, TurnDown };

// Sizes the design from its box, sets 254 cells per inch, holds an empty grid of
// the design's size and moves the points into half-cell units with the top-left
// corner at 0, 0, their y direction as rule says.
void FinishMachineDesign(PatternModel& m, const PointBox& bounds, YRule rule);

// A colour count from a file's header, checked before anything is read for it: a
// negative count, one beyond the 255 thread entries of the palette, or more entries
// of entryBytes each than the file still holds fails the read.
Integer HeaderColourCount(const PatternInput& in, Long count, int64_t entryBytes);

// A record byte as the signed step it stands for (a value above 127 is the value - 256).
inline Integer SignedStep(Byte b) { return static_cast<Integer>(b > 127 ? b - 256 : b); }
