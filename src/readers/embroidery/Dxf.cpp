// AutoCAD DXF drawings in text form as designs: lines, polylines and light polylines
// (their curved segments too), in model space and where INSERTs place blocks, each seen
// from above where it lies in the plane its extrusion names, become needle paths, each
// layer a thread of its AutoCAD colour, an entity of a colour of its own a thread of
// that colour, and a layer named like "DMC-310" the thread of that brand and number.
// Each object of the file is read whole (from its pair 0 to the next pair 0) before it
// is acted on; positions stay in drawing units until every entity is read, and the
// drawing's own box then gives the design's size and place.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readers/embroidery/BulgeArc.h"
#include "readers/embroidery/ColourRegroup.h"
#include "readers/embroidery/Dxf.h"
#include "readers/embroidery/DxfBlocks.h"
#include "readers/embroidery/DxfEntities.h"
#include "readers/embroidery/DxfSketch.h"
#include "readers/embroidery/DxfTags.h"
#include "readers/embroidery/DxfThreads.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "services/reading/PatternInput.h"

namespace {

Single VersionOfAcadText(std::string_view text) {
    struct Release {
        const char* Text;
        Single Version;
    };
    static const Release releases[] = {{"AC1006", 10},   {"AC1009", 12},   {"AC1012", 13},   {"AC1014", 14},
                                       {"AC1015", 2000}, {"AC1018", 2004}, {"AC1021", 2007}, {"AC1024", 2010},
                                       {"AC1027", 2013}, {"AC1032", 2018}};
    for (const Release& r : releases)
        if (text == r.Text) return r.Version;
    return 0;
}

// The scale of a drawing unit in design units (0.1 mm) by the header's $INSUNITS: inch,
// foot, millimetre, centimetre, metre; none for other units.
std::optional<Single> ScaleOfInsertionUnits(double units) {
    struct Unit {
        double Code;
        Single Scale;
    };
    static const Unit units_[] = {{1, 254}, {2, 3048}, {4, 10}, {5, 100}, {6, 10000}};
    for (const Unit& u : units_)
        if (units == u.Code) return u.Scale;
    return std::nullopt;
}

// The value of the first pair of a code; empty when there is none.
std::string_view ValueOf(const std::vector<DxfTag>& tags, Integer code, bool* found = nullptr) {
    for (size_t i = 1; i < tags.size(); ++i) {
        if (tags[i].Code == code) {
            if (found) *found = true;
            return tags[i].Value;
        }
    }
    if (found) *found = false;
    return {};
}

double NumberOf(const std::vector<DxfTag>& tags, Integer code) {
    bool found = false;
    const std::string_view v = ValueOf(tags, code, &found);
    return found ? DxfNumber(v) : 0;
}

// The opening of a drawing in binary form: the text, CR LF, SUB and NUL.
const std::string_view BinaryDxfSentinel("AutoCAD Binary DXF\r\n\x1A\0", 22);

// Whether the input, at its start, holds a drawing in binary form; the position stays.
bool IsBinaryDxf(PatternInput& in) {
    if (in.BytesLeft() < static_cast<int64_t>(BinaryDxfSentinel.size())) return false;
    const int64_t at = in.Position();
    const bool binary = in.GetText(static_cast<int64_t>(BinaryDxfSentinel.size())) == BinaryDxfSentinel;
    in.SeekTo(at);
    return binary;
}

// A VERTEX that names the corners of a mesh's face (flags 128 without 64) instead of
// lying somewhere: its point is no vertex.
bool IsFaceRecord(const std::vector<DxfTag>& tags) {
    bool found = false;
    const std::string_view flags = ValueOf(tags, 70, &found);
    if (!found) return false;
    const Long f = DxfLong(flags);
    return (f & 128) != 0 && (f & 64) == 0;
}

class DxfReader {
public:
    explicit DxfReader(PatternModel& m) : M(m), Threads(m, Layers) {}

    // The objects of the read's input. The file is known as a drawing when its first
    // pair, past any comments, opens a section.
    void Run(ReadContext& context) {
        PatternInput& in = context.Input;
        Input = &in;
        DxfObjects objects(in);
        std::vector<DxfTag> tags;
        // QBOT Designer draws in inches, and its drawings need not say so in the header:
        // read as millimetres they would come out 25.4 times too small. Its comment is
        // taken as the unit; a unit the header names after it still decides.
        auto comment = [this](std::string_view v) {
            if (v == "DXF created by QBOT Designer") Scale = 254;
        };
        auto opening = [&context](Integer code, std::string_view v) {
            if (code == 0 && v == "SECTION") context.MarkRecognised();
        };
        while (objects.Next(tags, comment, opening)) {
            try {
                if (tags[0].Code == 0) Act(tags[0].Value, tags);
            } catch (const DxfValueError& e) {
                // A value the reader cannot take is named where it starts.
                in.DecodingAt(objects.PlaceOf(e.Value));
                throw;
            }
            in.CheckProgress();
        }
        EndPolyline(false);
        Blocks = DxfBlocks();  // every INSERT is placed: the blocks' room goes back
    }

    // Whether anything was drawn.
    bool Drew() const { return !Sketch.Empty(); }

    // The design from the points read: at the unit's scale, shrunk while the drawing's
    // own extent exceeds the point range, from its lower-left corner.
    void Finish() {
        const PointBox box = Sketch.Emit(M, Scale);
        if (!HasStitchPoint(M)) return;
        GroupPointsByColour(M);
        Threads.Finish();
        FinishMachineDesign(M, box, YRule::TurnDown);
    }

private:
    void Act(std::string_view type, const std::vector<DxfTag>& tags) {
        if (Polyline && type != "VERTEX") EndPolyline(type == "SEQEND");
        if (type == "SECTION") {
            Section = std::string(ValueOf(tags, 2));
            if (Section == "HEADER") ReadHeader(tags);
        } else if (type == "ENDSEC") {
            Section.clear();
            Blocks.End();
        } else if (type == "LAYER") {
            AddLayer(tags);
        } else if (type == "BLOCK") {
            if (Section == "BLOCKS")
                Blocks.Begin(BlockNames.Id(ValueOf(tags, 2)), NumberOf(tags, 10), NumberOf(tags, 20));
        } else if (type == "ENDBLK") {
            Blocks.End();
        } else if (type == "LINE") {
            ReadLinePath(tags, Layers, Line);
            TakeLine();
        } else if (type == "LWPOLYLINE") {
            Take(LightPolylinePath(tags, Layers));
        } else if (type == "POLYLINE") {
            Polyline = PolylineHeader(tags, Layers);
        } else if (type == "VERTEX") {
            if (Polyline && !IsFaceRecord(tags)) Polyline->Vertices.push_back(PolylineVertex(tags, Layers));
        } else if (type == "INSERT") {
            Take(InsertOf(tags, Layers, BlockNames));
        }
    }

    // The header's version and units; its extents do not change the scale, which the
    // drawing's own points decide.
    void ReadHeader(const std::vector<DxfTag>& tags) {
        std::optional<Single> unitScale;
        for (size_t i = 0; i + 1 < tags.size(); ++i) {
            const std::string_view name = tags[i].Value, value = tags[i + 1].Value;
            if (name == "$ACADVER") {
                const Single version = VersionOfAcadText(value);
                if (version != 0)
                    M.FileFormatVersion = version;
                else
                    M.VersionText.assign(1, '?');
            } else if (name == "$LUNITS") {
                const double units = DxfNumber(value);
                if (units == 1 || units == 2 || units == 5) Scale = 10;
                if (units == 3 || units == 4) Scale = 254;
            } else if (name == "$INSUNITS") {
                // The drawing's unit, where $LUNITS only tells how lengths are shown.
                unitScale = ScaleOfInsertionUnits(DxfNumber(value));
            }
        }
        if (unitScale) Scale = *unitScale;
        if (M.FileFormatVersion == 0) M.FileFormatVersion = 10;
    }

    void AddLayer(const std::vector<DxfTag>& tags) {
        bool named = false, coloured = false;
        const std::string_view name = ValueOf(tags, 2, &named);
        const std::string_view colour = ValueOf(tags, 62, &coloured);
        if (named) Threads.AddLayer(Layers.Id(name), colour, coloured);
    }

    // A polyline ends at its SEQEND (closed when its flags say so) or at any other object.
    void EndPolyline(bool sequenceEnd) {
        if (!Polyline) return;
        DxfPath path = std::move(*Polyline);
        Polyline.reset();
        if (!sequenceEnd) path.Closed = false;
        Take(std::move(path));
    }

    // An entity in a block waits for the INSERTs that place it; any other is drawn.
    // Entities of the BLOCKS section outside any block are not drawn, nor are those of
    // paper space.
    void Take(DxfPath path) {
        if (path.Look.PaperSpace) return;
        if (Blocks.IsOpen())
            Blocks.Add(std::move(path));
        else if (Section != "BLOCKS")
            Draw(path, DxfPlace{}, nullptr);
    }

    // The line just read, drawn from where it was read unless a block holds it.
    void TakeLine() {
        if (Line.Look.PaperSpace) return;
        if (Blocks.IsOpen())
            Blocks.Add(Line);
        else if (Section != "BLOCKS")
            Draw(Line, DxfPlace{}, nullptr);
    }

    void Take(DxfInsert insert) {
        if (insert.Look.PaperSpace) return;
        if (Blocks.IsOpen()) {
            Blocks.Add(std::move(insert));
            return;
        }
        if (Section == "BLOCKS") return;
        Blocks.Place(insert, *Input, [this](const DxfPath& path, const DxfPlace& place, const DxfLook& look) {
            Draw(path, place, &look);
        });
    }

    // ---- Drawing a path; insert: the look of the INSERT that places it, if any.

    void Draw(const DxfPath& path, const DxfPlace& outer, const DxfLook* insert) {
        if (path.Vertices.empty()) return;
        const DxfLook look = InsertedLook(path.Look, insert);
        if (look.Layer != DxfNames::None) Threads.SelectLayer(look.Layer);
        if (path.IsLine) {
            DrawLine(path, outer, look);
            return;
        }
        // A polyline in a plane of its own is placed from it.
        const DxfPlace place = path.Plane ? outer.After(*path.Plane) : outer;
        const double turn = place.Mirrors() ? -1 : 1;
        const bool round = place.KeepsShape();
        const DxfVertex* last = nullptr;
        double bulge = 0;
        Integer colour = 0;
        for (const DxfVertex& v : path.Vertices) {
            colour = VertexColour(v, look, insert);
            const double x = place.X(v.X, v.Y), y = place.Y(v.X, v.Y);
            // The first vertex is a jump unless the path ends on it.
            const Byte kind = last == nullptr && !Sketch.EndsAt(x, y, colour) ? 1 : 0;
            if (!round && last != nullptr && last->Bulge != 0) bulge = CurveTo(place, *last, v, turn, colour);
            Sketch.Append(x, y, last == nullptr ? 0 : bulge, colour, kind);
            bulge = turn * v.Bulge;
            last = &v;
        }
        if (path.Closed && path.Vertices.size() >= 2) {
            const DxfVertex& v = path.Vertices.front();
            if (!round && last->Bulge != 0) bulge = CurveTo(place, *last, v, turn, colour);
            Sketch.Append(place.X(v.X, v.Y), place.Y(v.X, v.Y), bulge, colour, 0);
        }
    }

    // A place that does not keep a curve round (a plane seen at a slant, a block scaled
    // unevenly) takes it as arcs of at most 10 degrees between points of the curve, each
    // placed: all but the last are appended here; the bulge of the last, turned the other
    // way where the place turns the drawing over (turn -1), is the result.
    double CurveTo(const DxfPlace& place, const DxfVertex& from, const DxfVertex& to, double turn,
                   Integer colour) {
        const double theta = 4 * std::atan(from.Bulge);
        const double pieces = ArcLeastPieces(theta);  // at most 36
        const double pieceBulge = turn * std::tan(theta / (4 * pieces));
        const double dx = to.X - from.X, dy = to.Y - from.Y;
        const double halfSine = std::sin(theta / 2);
        // After sweeping phi of theta, the point lies at from + (to - from) sin(phi/2) /
        // sin(theta/2), turned by (phi - theta) / 2.
        for (double k = 1; k < pieces; ++k) {
            const double phi = theta * k / pieces;
            const double ratio = std::sin(phi / 2) / halfSine;
            const double c = std::cos((phi - theta) / 2), s = std::sin((phi - theta) / 2);
            const double x = from.X + ratio * (dx * c - dy * s), y = from.Y + ratio * (dx * s + dy * c);
            Sketch.Append(place.X(x, y), place.Y(x, y), pieceBulge, colour, 0);
        }
        return pieceBulge;
    }

    // A line that does not go on from the path drawn so far (the first one too) starts
    // with a jump.
    void DrawLine(const DxfPath& path, const DxfPlace& place, const DxfLook& look) {
        const Integer colour = Threads.PointColour(look.Colour);
        const DxfVertex& a = path.Vertices[0];
        const DxfVertex& b = path.Vertices[1];
        const double ax = place.X(a.X, a.Y), ay = place.Y(a.X, a.Y);
        if (!Sketch.EndsAt(ax, ay, colour)) Sketch.Append(ax, ay, 0, colour, 1);
        Sketch.Append(place.X(b.X, b.Y), place.Y(b.X, b.Y), 0, colour, 0);
    }

    // A polyline's vertex on a layer of its own selects it; its own colour number, or
    // else the polyline's, gives its entry.
    Integer VertexColour(const DxfVertex& v, const DxfLook& look, const DxfLook* insert) {
        if (v.Layer != DxfNames::None) Threads.SelectLayer(InsertedLook(DxfLook{v.Layer, 0}, insert).Layer);
        if (v.Colour == DxfVertex::NoColour) return Threads.PointColour(look.Colour);
        return Threads.PointColour(InsertedLook(DxfLook{DxfNames::None, v.Colour}, insert).Colour);
    }

    PatternModel& M;
    // Layer names by number, "0" the first of them.
    DxfNames Layers{"0"};
    DxfNames BlockNames;
    DxfThreads Threads;
    DxfSketch Sketch;
    DxfBlocks Blocks;
    PatternInput* Input = nullptr;  // the input of the read, for the progress of placing blocks
    std::string Section;
    std::optional<DxfPath> Polyline;
    DxfPath Line;
    // Drawing units are millimetres unless the file says otherwise.
    Single Scale = 10;
};

}  // namespace

bool ReadDxf(ReadContext& context) {
    PatternModel& m = context.Model;
    // The binary form is a DXF drawing too, but not one of text.
    if (IsBinaryDxf(context.Input)) {
        context.MarkRecognised();
        RefuseRead(FailureKind::BinaryForm);
    }
    DxfReader reader(m);
    reader.Run(context);
    // A drawing without a drawn entity, or whose entities draw no stitch, is no design.
    if (!reader.Drew()) RefuseRead(FailureKind::NothingDrawn);
    reader.Finish();
    if (!HasStitchPoint(m)) RefuseRead(FailureKind::NothingDrawn);
    return true;
}
