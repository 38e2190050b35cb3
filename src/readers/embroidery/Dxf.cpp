// AutoCAD DXF drawings in text form as designs: lines, polylines and light polylines
// (their curved segments too) become needle paths, each layer a thread of its AutoCAD
// colour, an entity of a colour of its own a thread of that colour, and a layer named
// like "DMC-310" the thread of that brand and number. The file is a list of pairs of
// lines: a group code, then its value.
#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "base/RunError.h"
#include "readers/embroidery/BrandKeys.h"
#include "readers/embroidery/BulgeArc.h"
#include "readers/embroidery/Dxf.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "services/Conversions.h"
#include "services/TextHelpers.h"
#include "services/reading/PatternInput.h"
#include "services/reading/PatternFile.h"
#include "services/TextNumber.h"
#include "services/ThreadTables.h"
#include "services/Language.h"

namespace {

struct DxfPair {
    Integer Code = 0;
    std::string Value;
};

// A group-code line, blanks around it allowed; any other text fails (error 13).
Integer GroupCode(const std::string& line) {
    const std::string code = Trim(line);
    if (code.find_first_of("0123456789") == std::string::npos || !IsDecimalText(code))
        RaiseError(ErrTypeMismatch);
    return CInt(TextNumberValue(code));
}

// The next pair; false when no byte is left. A code without its value line fails.
bool NextPair(PatternInput& in, DxfPair& pair) {
    if (in.AtEnd()) return false;
    pair.Code = GroupCode(in.GetTextLine());
    pair.Value = in.GetTextLine();
    return true;
}

DxfPair NeedPair(PatternInput& in) {
    DxfPair pair;
    if (!NextPair(in, pair)) RaiseError(ErrInputPastEnd);
    return pair;
}

Single VersionOfAcadText(const std::string& text) {
    struct Release {
        const char* Text;
        Single Version;
    };
    static const Release releases[] = {{"AC1006", 10},   {"AC1009", 12},   {"AC1012", 13},  {"AC1014", 14},
                                       {"AC1015", 2000}, {"AC1018", 2004}, {"AC1021", 2007},
                                       {"AC1024", 2010}, {"AC1027", 2013}, {"AC1032", 2018}};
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

// An AutoCAD colour number as the colour shown: 7 (white on a dark ground) is drawn
// black on a light ground, as CAD programs show it.
Long AcadRgb(Integer c) { return c == 7 ? 0 : AcadColours[c]; }

enum class DxfState { Between, Section, Tables, Table, Layer, Entities, Line, Polyline, LightPolyline, Vertex };

// Points: x, y in design units (0.1 mm), whole numbers held in single precision.
struct DxfPoint {
    Single X = 0, Y = 0;
};

// The points the curved segments of one drawing may add in all: far more than a
// drawing within the point range draws, so that damaged bulges cannot exhaust memory.
constexpr double MostArcPoints = 4 * 1024 * 1024;

// A corner of the header's extents in whole drawing units.
struct DxfCorner {
    Long X = 0, Y = 0;
};

// A layer name such as "DMC-310": a brand code of three characters, a dash, a number.
bool IsBrandLayerName(const std::string& name) { return Like(name, "\?\?\?-*"); }

class DxfReader {
public:
    explicit DxfReader(PatternModel& m) : M(m) {}

    void Run(PatternInput& in) {
        DxfPair pair;
        while (!Ended && NextPair(in, pair)) {
            Act(in, pair);
            CheckReadProgress();
        }
        CloseLightPolyline();
    }

    PointBox Bounds = PointBox::Starting(65536, 0);
    // The entries of entities of a colour of their own: their Number is the layer name
    // as it stands, never a brand and a thread number.
    std::bitset<256> EntityColourEntries;

private:
    PatternModel& M;

    void Act(PatternInput& in, const DxfPair& p) {
        switch (p.Code) {
            case 0: StartObject(p.Value); break;
            case 2: NameObject(in, p.Value); break;
            case 8: SelectLayer(p.Value); break;
            case 10:
                if (InShape()) {
                    if (State == DxfState::LightPolyline && VertexCounter > 0) BeginVertex();
                    Current.X = Scaled(p.Value);
                    if (Closed == ClosedWaiting) First.X = Current.X;
                }
                break;
            case 11:
                if (State == DxfState::Line) End.X = Scaled(p.Value);
                break;
            case 20:
                if (InShape()) {
                    Current.Y = Scaled(p.Value);
                    if (Closed == ClosedWaiting) {
                        First.Y = Current.Y;
                        Closed = ClosedKnown;
                    }
                    if (State != DxfState::Line && VertexCounter > 0) AppendVertex();
                }
                break;
            case 21:
                if (State == DxfState::Line) {
                    End.Y = Scaled(p.Value);
                    AppendLine();
                }
                break;
            case 42:
                if (State == DxfState::LightPolyline || State == DxfState::Vertex || ClosingDue)
                    VertexBulge = TextNumberValue(p.Value);
                break;
            case 62:
                if (State == DxfState::Layer)
                    ColourLayer(p.Value);
                else if (InShape() || State == DxfState::Polyline)
                    ColourEntity(p.Value);
                break;
            case 70:
                if ((State == DxfState::Polyline || State == DxfState::LightPolyline) &&
                    CLng(TextNumberValue(p.Value)) % 2 != 0)
                    Closed = ClosedWaiting;
                break;
            case 90:
                if (State == DxfState::LightPolyline) VertexCounter = CInt(TextNumberValue(p.Value));
                break;
            case 999:
                if (p.Value == "DXF created by QBOT Designer") Scale = 254;
                break;
            default: break;
        }
    }

    // States whose coordinates draw: a line, a light polyline, a vertex.
    bool InShape() const {
        return State == DxfState::Line || State == DxfState::LightPolyline || State == DxfState::Vertex;
    }

    void StartObject(const std::string& v) {
        CloseLightPolyline();
        if (v == "LINE") {
            State = DxfState::Line;
            EntityColour = 0;
        } else if (v == "POLYLINE") {
            State = DxfState::Polyline;
            StartPolyline();
        } else if (v == "LWPOLYLINE") {
            State = DxfState::LightPolyline;
            StartPolyline();
            VertexCounter = 0;
        } else if (v == "VERTEX") {
            State = DxfState::Vertex;
            VertexCounter = 1;
            EntityColour = PolylineColour;
            BeginVertex();
        } else if (v == "SEQEND") {
            if (State == DxfState::Vertex && Closed == ClosedKnown) AppendClosingPoint();
            State = DxfState::Entities;
            VertexCounter = 0;
            PolylineColour = 0;
        } else if (v == "LAYER") {
            State = DxfState::Layer;
            LayerNamed = false;
            PendingColour.clear();
        } else if (v == "SECTION") {
            State = DxfState::Section;
        } else if (v == "TABLE") {
            State = DxfState::Table;
        } else if (v == "ENDSEC") {
            State = DxfState::Between;
        } else if (v == "EOF") {
            Ended = true;
        } else if (InShape() || State == DxfState::Polyline) {
            // An entity this reader does not draw ends the line or polyline before it, so
            // that its own coordinates add nothing.
            State = DxfState::Entities;
            Closed = ClosedNone;
            VertexCounter = 0;
        }
    }

    void NameObject(PatternInput& in, const std::string& v) {
        if (v == "HEADER")
            ReadHeader(in);
        else if (v == "TABLES")
            State = DxfState::Tables;
        else if (v == "ENTITIES")
            State = DxfState::Entities;
        else if (State == DxfState::Layer)
            NewLayer(v);
    }

    // The header's version, units and extents. The design's box comes from the points;
    // the extents only shrink the scale of a drawing too large for the stitch grid.
    void ReadHeader(PatternInput& in) {
        PatternModel& m = M;
        std::optional<DxfCorner> extMin, extMax;
        std::optional<Single> unitScale;
        for (;;) {
            const DxfPair p = NeedPair(in);
            if (p.Value == "ENDSEC") break;
            if (p.Value == "$ACADVER") {
                const Single version = VersionOfAcadText(NeedPair(in).Value);
                if (version != 0)
                    m.FileFormatVersion = version;
                else
                    m.VersionText = "?";
            } else if (p.Value == "$EXTMIN") {
                extMin = ReadCorner(in);
            } else if (p.Value == "$EXTMAX") {
                extMax = ReadCorner(in);
            } else if (p.Value == "$LUNITS") {
                const double units = TextNumberValue(NeedPair(in).Value);
                if (units == 1 || units == 2 || units == 5) Scale = 10;
                if (units == 3 || units == 4) Scale = 254;
            } else if (p.Value == "$INSUNITS") {
                // The drawing's unit, where $LUNITS only tells how lengths are shown.
                unitScale = ScaleOfInsertionUnits(TextNumberValue(NeedPair(in).Value));
            }
        }
        State = DxfState::Between;
        if (unitScale) Scale = *unitScale;
        if (extMin && extMax && extMin->X <= extMax->X && extMin->Y <= extMax->Y)
            FitScaleToExtents(*extMin, *extMax);
        if (m.FileFormatVersion == 0) m.FileFormatVersion = 10;
        Bounds = PointBox::Starting(65536, 0);
    }

    // The x and y of an extents corner rounded to whole drawing units; none when either
    // fits no 32-bit integer (writers that know no extents leave 1e20 and -1e20).
    static std::optional<DxfCorner> ReadCorner(PatternInput& in) {
        const double x = TextNumberValue(NeedPair(in).Value);
        const double y = TextNumberValue(NeedPair(in).Value);
        if (!FitsLong(x) || !FitsLong(y)) return std::nullopt;
        return DxfCorner{CLng(x), CLng(y)};
    }

    static bool FitsLong(double v) { return std::isfinite(v) && v > -2147483648.5 && v < 2147483647.5; }

    // Shrinks the scale until the drawing the extents span fits the stitch grid. Extents
    // farther apart than the grid holds drawing units fail.
    void FitScaleToExtents(const DxfCorner& lo, const DxfCorner& hi) {
        Scale = ShrinkToFit(Scale, ExtentSize(lo.X, hi.X), ExtentSize(lo.Y, hi.Y), MostGridSize);
    }

    static double ExtentSize(Long lo, Long hi) {
        const int64_t d = static_cast<int64_t>(hi) - lo;
        if (d > MostGridSize) RaiseError(ErrOverflow);
        return static_cast<double>(d);
    }

    // A drawing coordinate in design units, rounded half up.
    Single Scaled(const std::string& v) const {
        return CSng(Floor(static_cast<double>(Scale) * TextNumberValue(v) + 0.5));
    }

    // ---- Layers: entry Number holds the layer name until the entries are finished.

    Integer NewEntry(const std::string& name) {
        PatternModel& m = M;
        if (m.ColourCount >= 255) RaiseError(ErrSubscript);
        ++m.ColourCount;
        m.Palette[m.ColourCount].Number[1] = name;
        return m.ColourCount;
    }

    void NewLayer(const std::string& name) {
        NewEntry(name);
        LayerNamed = true;
        if (!PendingColour.empty()) ColourLayer(PendingColour);
        PendingColour.clear();
    }

    // A layer's colour number; one that comes before the layer's name waits for it.
    void ColourLayer(const std::string& v) {
        if (!LayerNamed) {
            PendingColour = v;
            return;
        }
        ColourEntry& e = M.Palette[M.ColourCount];
        e.BrandCode[1] = "ACA";
        Integer c = CInt(TextNumberValue(v));
        if (c < 1 || c > 255) c = 1;
        const bool black = e.Number[1] == "0";
        e.Rgb[1] = black ? 0 : AcadRgb(c);
        LayerColours[M.ColourCount] = black ? BlackColour : c;
    }

    // An entity's own colour number: 1 to 255 an AutoCAD colour; 0 (by block), 256 (by
    // layer) and any other value leave the layer's colour.
    void ColourEntity(const std::string& v) {
        const Integer c = CInt(TextNumberValue(v));
        EntityColour = c >= 1 && c <= 255 ? c : 0;
        if (State == DxfState::Polyline) PolylineColour = EntityColour;
    }

    void SelectLayer(const std::string& name) {
        LayerName = name;
        for (Integer i = 1; i <= M.ColourCount; ++i) {
            if (!EntityColourEntries.test(static_cast<size_t>(i)) && M.Palette[i].Number[1] == name) {
                Colour = i;
                return;
            }
        }
        // A layer the table lacks (such as the layer "0" that every drawing has) gets its
        // entry with its first point drawn in the layer's colour.
    }

    Integer BlackLayerEntry(const std::string& name) {
        const Integer i = NewEntry(name);
        M.Palette[i].BrandCode[1] = "ACA";
        M.Palette[i].Rgb[1] = 0;
        LayerColours[i] = BlackColour;
        return i;
    }

    // The colour of a point. Points drawn in the colour of a layer the table lacks,
    // before any layer is known, get a black entry of their own, named after the layer
    // selected ("0" when none is), rather than the fabric's entry 0. An entity of another
    // colour than its layer's takes the entry of that layer and colour.
    Integer PointColour() {
        const std::string layer = Colour != 0 ? M.Palette[Colour].Number[1] : LayerName.empty() ? "0" : LayerName;
        if (EntityColour == 0 || (Colour != 0 && EntityColour == LayerColours[Colour])) {
            if (Colour == 0) Colour = BlackLayerEntry(layer);
            return Colour;
        }
        const auto key = std::make_pair(layer, EntityColour);
        const auto found = EntityEntries.find(key);
        if (found != EntityEntries.end()) return found->second;
        const Integer i = NewEntry(layer);
        M.Palette[i].BrandCode[1] = "ACA";
        M.Palette[i].Rgb[1] = AcadRgb(EntityColour);
        EntityColourEntries.set(static_cast<size_t>(i));
        EntityEntries.emplace(key, i);
        return i;
    }

    // ---- Points

    void Append(const DxfPoint& p, Byte kind, bool widen) {
        const Integer colour = PointColour();
        if (kind == 0) StartColourSegment(M, Bounds, colour);
        const Long x = CLng(p.X), y = CLng(p.Y);
        AppendDesignPoint(M, x, y, colour, kind);
        if (widen) Bounds.Widen(x, y);
        M.Palette[colour].Usage = UsagePath;
    }

    // Whether the path drawn so far ends on p in the colour of the next point.
    bool EndsPathAt(const DxfPoint& p) { return EndsColourPathAt(M, CLng(p.X), CLng(p.Y), PointColour()); }

    void StartPolyline() {
        FirstVertex = true;
        EntityColour = PolylineColour = 0;
        VertexBulge = SegmentBulge = 0;
    }

    // A vertex starts: the bulge read so far was the one of the vertex before it, and
    // curves the segment to this one.
    void BeginVertex() {
        SegmentBulge = VertexBulge;
        VertexBulge = 0;
    }

    // The pieces of a curved segment from the last vertex to p, bounds widened.
    void AppendArc(const DxfPoint& p, double bulge) {
        PutBulgeArcPoints(LastVertex.X, LastVertex.Y, p.X, p.Y, bulge, ArcPointsLeft,
                          [this](double x, double y) { Append(DxfPoint{CSng(x), CSng(y)}, 0, true); });
    }

    // The first vertex of a polyline is a jump unless the path ends on it.
    void AppendVertex() {
        const Byte kind = FirstVertex && !EndsPathAt(Current) ? 1 : 0;
        if (!FirstVertex) AppendArc(Current, SegmentBulge);
        Append(Current, kind, true);
        LastVertex = Current;
        FirstVertex = false;
        SegmentBulge = 0;
        if (State == DxfState::LightPolyline && --VertexCounter == 0) {
            State = DxfState::Entities;
            // The closing segment waits for the last vertex's bulge, which follows it.
            ClosingDue = Closed == ClosedKnown;
        }
    }

    void AppendClosingPoint() {
        AppendArc(First, VertexBulge);
        Append(First, 0, false);
        Closed = ClosedNone;
    }

    // A closed light polyline whose last vertex has been read ends on its first.
    void CloseLightPolyline() {
        if (!ClosingDue) return;
        ClosingDue = false;
        AppendClosingPoint();
    }

    // A line that does not go on from the path drawn so far (the first one too, from
    // 0, 0 or not) starts with a jump.
    void AppendLine() {
        if (!EndsPathAt(Current)) Append(Current, 1, true);
        Append(End, 0, true);
    }

    enum : int { ClosedNone = 0, ClosedKnown = 1, ClosedWaiting = 2 };

    DxfState State = DxfState::Between;
    // Drawing units are millimetres unless the file says otherwise.
    Single Scale = 10;
    DxfPoint Current, End, First, LastVertex;
    Integer Colour = 0;
    // The AutoCAD colour number each layer's entry shows (a black one shows colour 7).
    Integer LayerColours[256] = {};
    static constexpr Integer BlackColour = 7;
    // The entity's own colour number and the one its polyline gives its vertices (0 none).
    Integer EntityColour = 0, PolylineColour = 0;
    // The entries of entity colours by layer name and colour number.
    std::map<std::pair<std::string, Integer>, Integer> EntityEntries;
    // Bulges: of the vertex being read, and of the segment to the next vertex appended.
    double VertexBulge = 0, SegmentBulge = 0;
    double ArcPointsLeft = MostArcPoints;
    bool ClosingDue = false;
    std::string LayerName;
    bool FirstVertex = false;
    int Closed = ClosedNone;
    Integer VertexCounter = 0;
    bool LayerNamed = false;
    std::string PendingColour;
    bool Ended = false;
};

// A DMC thread takes its colour from the floss table when the table has its number.
void TakeFlossColour(ColourEntry& e) {
    if (e.BrandCode[1] != "DMC") return;
    const Integer k = FindInSortedTable(SearchFloss, e.Number[1], 1, FlossCount);
    if (k > 0) e.Rgb[1] = Flosses[k].Column[2];
}

// Brand and number from a layer name such as "DMC-310" (with the thread's colour), the
// brand's key fields, and the symbol of every entry.
void FinishLayerEntries(PatternModel& m, const std::bitset<256>& entityColourEntries) {
    for (Integer i = 1; i <= m.ColourCount; ++i) {
        ColourEntry& e = m.Palette[i];
        if (!entityColourEntries.test(static_cast<size_t>(i)) && IsBrandLayerName(e.Number[1])) {
            const int64_t dash = InStr(e.Number[1], "-");
            e.BrandCode[1] = Left(e.Number[1], dash - 1);
            e.Number[1] = Mid(e.Number[1], dash + 1);
            TakeFlossColour(e);
        }
        const Integer k = FindBrandKey(e.BrandCode[1]);
        if (k > 0) {
            CopyBrandKeyFields(e, k);
        } else {
            e.BrandCode[1] = "CUS";
            e.ChartBrand[1] = 253;
            e.ThreadKind = 254;
            e.MakerNumber = 254;
            e.LineName[1] = GetLangText(0x6110);
            e.Maker[1] = e.LineName[1];
        }
        e.Symbol = static_cast<Integer>(std::min(i + 32, 255));
        e.SymbolFont = "Arial";
    }
}

bool ReadDxfDrawing(PatternModel& m) {
    PatternInput in;
    DxfReader reader(m);
    reader.Run(in);
    if (!HasStitchPoint(m)) return false;  // a drawing without a drawn entity is no design
    GroupPointsByColour(m);
    FinishLayerEntries(m, reader.EntityColourEntries);
    Integer keepY = False;
    FinishMachineDesign(m, reader.Bounds, keepY);
    return true;
}

}  // namespace

Integer ReadDxfFile(PatternModel& m, const std::string& path) {
    return RunEmbroideryReader(m, path, 18, [&] { return ReadDxfDrawing(m); });
}
