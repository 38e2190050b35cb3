// AutoCAD DXF drawings in text form as designs: lines, polylines and light polylines
// become needle paths, each layer a thread of its AutoCAD colour, and a layer named like
// "DMC-310" the thread of that brand and number. The file is a list of pairs of lines:
// a group code, then its value.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "base/RunError.h"
#include "readers/embroidery/BrandKeys.h"
#include "readers/embroidery/Dxf.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "services/Conversions.h"
#include "services/TextHelpers.h"
#include "services/PatternInput.h"
#include "services/ReadingFrame.h"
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
                                       {"AC1015", 2000}, {"AC1018", 2004}, {"AC1021", 2007}};
    for (const Release& r : releases)
        if (text == r.Text) return r.Version;
    return 0;
}

enum class DxfState { Between, Section, Tables, Table, Layer, Entities, Line, Polyline, LightPolyline, Vertex };

// Points: x, y in design units (0.1 mm), whole numbers held in single precision.
struct DxfPoint {
    Single X = 0, Y = 0;
};

// A corner of the header's extents in whole drawing units.
struct DxfCorner {
    Long X = 0, Y = 0;
};

// A layer name such as "DMC-310": a brand code of three characters, a dash, a number.
bool IsBrandLayerName(const std::string& name) { return Like(name, "\?\?\?-*"); }

class DxfReader {
public:
    void Run(PatternInput& in) {
        DxfPair pair;
        while (!Ended && NextPair(in, pair)) {
            Act(in, pair);
            CheckReadProgress();
        }
    }

    PointBox Bounds = PointBox::Starting(65536, 0);

private:
    void Act(PatternInput& in, const DxfPair& p) {
        switch (p.Code) {
            case 0: StartObject(p.Value); break;
            case 2: NameObject(in, p.Value); break;
            case 8: SelectLayer(p.Value); break;
            case 10:
                if (InShape()) {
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
            case 62:
                if (State == DxfState::Layer) ColourLayer(p.Value);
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
        if (v == "LINE") {
            State = DxfState::Line;
        } else if (v == "POLYLINE") {
            State = DxfState::Polyline;
            FirstVertex = true;
        } else if (v == "LWPOLYLINE") {
            State = DxfState::LightPolyline;
            FirstVertex = true;
            VertexCounter = 0;
        } else if (v == "VERTEX") {
            State = DxfState::Vertex;
            VertexCounter = 1;
        } else if (v == "SEQEND") {
            if (State == DxfState::Vertex && Closed == ClosedKnown) AppendClosingPoint();
            State = DxfState::Entities;
            VertexCounter = 0;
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
        PatternModel& m = Pattern;
        std::optional<DxfCorner> extMin, extMax;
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
            }
        }
        State = DxfState::Between;
        if (Scale == 0) Scale = 10;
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

    // Shrinks the scale by 0.9 at a time until the drawing the extents span fits the
    // stitch grid (32767 units each way). Extents more than 32767 drawing units apart fail.
    void FitScaleToExtents(const DxfCorner& lo, const DxfCorner& hi) {
        const double w = ExtentSize(lo.X, hi.X), h = ExtentSize(lo.Y, hi.Y);
        auto fits = [this](double size) { return Floor(size * Scale + 0.5) <= 32767; };
        while (!fits(w) || !fits(h)) Scale = CSng(Scale * 0.9);
    }

    static double ExtentSize(Long lo, Long hi) {
        const int64_t d = static_cast<int64_t>(hi) - lo;
        if (d > 32767) RaiseError(ErrOverflow);
        return static_cast<double>(d);
    }

    // A drawing coordinate in design units, rounded half up.
    Single Scaled(const std::string& v) const {
        return CSng(Floor(static_cast<double>(Scale) * TextNumberValue(v) + 0.5));
    }

    // ---- Layers: entry Number holds the layer name until the entries are finished.

    Integer NewEntry(const std::string& name) {
        PatternModel& m = Pattern;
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
        ColourEntry& e = Pattern.Palette[Pattern.ColourCount];
        e.BrandCode[1] = "ACA";
        Integer c = CInt(TextNumberValue(v));
        if (c < 1 || c > 255) c = 1;
        const std::string& name = e.Number[1];
        // Colour 7 is drawn black on a light ground, as CAD programs show it.
        const bool black = name == "0" || c == 7;
        e.Rgb[1] = black ? 0 : AcadColours[c];
    }

    void SelectLayer(const std::string& name) {
        LayerName = name;
        for (Integer i = 1; i <= Pattern.ColourCount; ++i) {
            if (Pattern.Palette[i].Number[1] == name) {
                Colour = i;
                return;
            }
        }
        // The layer "0" that every drawing has, left out of the layer table.
        if (name == "0" && Colour == 0) Colour = BlackLayerEntry("0");
    }

    Integer BlackLayerEntry(const std::string& name) {
        const Integer i = NewEntry(name);
        Pattern.Palette[i].BrandCode[1] = "ACA";
        Pattern.Palette[i].Rgb[1] = 0;
        return i;
    }

    // The colour of a point. Points drawn before any layer is known get a black entry
    // of their own, named after the layer selected ("0" when none is), rather than the
    // fabric's entry 0.
    Integer PointColour() {
        if (Colour == 0) Colour = BlackLayerEntry(LayerName.empty() ? "0" : LayerName);
        return Colour;
    }

    // ---- Points

    void Append(const DxfPoint& p, Byte kind, bool widen) {
        const Integer colour = PointColour();
        if (kind == 0) StartColourSegment(Bounds, colour);
        const Long x = CLng(p.X), y = CLng(p.Y);
        AppendDesignPoint(x, y, colour, kind);
        if (widen) Bounds.Widen(x, y);
        Pattern.Palette[colour].Usage = UsagePath;
    }

    // Whether the path drawn so far ends on p in the colour of the next point.
    bool EndsPathAt(const DxfPoint& p) { return EndsColourPathAt(CLng(p.X), CLng(p.Y), PointColour()); }

    // The first vertex of a polyline is a jump unless the path ends on it.
    void AppendVertex() {
        const Byte kind = FirstVertex && !EndsPathAt(Current) ? 1 : 0;
        Append(Current, kind, true);
        FirstVertex = false;
        if (State == DxfState::LightPolyline && --VertexCounter == 0) {
            State = DxfState::Entities;
            if (Closed == ClosedKnown) AppendClosingPoint();
        }
    }

    void AppendClosingPoint() {
        Append(First, 0, false);
        Closed = ClosedNone;
    }

    // A line that does not go on from the path drawn so far (the first one too, from
    // 0, 0 or not) starts with a jump.
    void AppendLine() {
        if (!EndsPathAt(Current)) Append(Current, 1, true);
        Append(End, 0, true);
    }

    enum : int { ClosedNone = 0, ClosedKnown = 1, ClosedWaiting = 2 };

    DxfState State = DxfState::Between;
    Single Scale = 0;
    DxfPoint Current, End, First;
    Integer Colour = 0;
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
void FinishLayerEntries() {
    PatternModel& m = Pattern;
    for (Integer i = 1; i <= m.ColourCount; ++i) {
        ColourEntry& e = m.Palette[i];
        if (IsBrandLayerName(e.Number[1])) {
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

bool ReadDxfDrawing() {
    PatternInput in;
    DxfReader reader;
    reader.Run(in);
    if (!HasStitchPoint()) return false;  // a drawing without a drawn entity is no design
    GroupPointsByColour();
    FinishLayerEntries();
    Integer keepY = False;
    FinishMachineDesign(reader.Bounds, keepY);
    return true;
}

}  // namespace

Integer ReadDxfFile() { return RunEmbroideryReader(18, ReadDxfDrawing); }
