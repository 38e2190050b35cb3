#pragma once
// Writes AutoCAD DXF drawings in text form pair by pair (a group-code line, then its
// value line), for the reader tests and the fuzzing seeds.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace designwriter {

struct DxfLayer {
    std::string Name;
    int Colour = 7;
};

using DxfPoints = std::vector<std::pair<double, double>>;
// The bulge of each vertex (the segment to the next vertex); none: all straight.
using DxfBulges = std::vector<double>;

class DxfBuilder {
public:
    // lineEnd: "\r\n" or "\n"; padCodes: group codes right-aligned in three characters,
    // as many writers put them.
    explicit DxfBuilder(std::string lineEnd = "\r\n", bool padCodes = true)
        : LineEnd(std::move(lineEnd)), PadCodes(padCodes) {}

    void Pair(int code, const std::string& value) {
        std::string c = std::to_string(code);
        if (PadCodes && c.size() < 3) c.insert(0, 3 - c.size(), ' ');
        Text += c + LineEnd + value + LineEnd;
    }
    void Real(int code, double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        Pair(code, buf);
    }
    void Point(double x, double y) {
        Real(10, x);
        Real(20, y);
    }

    // A header with the release ("AC1009"...), the units ($LUNITS, left out when 0)
    // and the extents as written.
    void Header(const std::string& release, int units, const std::string& extMin = "0.0",
                const std::string& extMax = "100.0") {
        Pair(0, "SECTION");
        Pair(2, "HEADER");
        Pair(9, "$ACADVER");
        Pair(1, release);
        Pair(9, "$EXTMIN");
        Pair(10, extMin);
        Pair(20, extMin);
        Pair(30, "0.0");
        Pair(9, "$EXTMAX");
        Pair(10, extMax);
        Pair(20, extMax);
        Pair(30, "0.0");
        if (units != 0) {
            Pair(9, "$LUNITS");
            Pair(70, std::to_string(units));
        }
        Pair(0, "ENDSEC");
    }

    void LayerTable(const std::vector<DxfLayer>& layers) {
        Pair(0, "SECTION");
        Pair(2, "TABLES");
        Pair(0, "TABLE");
        Pair(2, "LTYPE");
        Pair(70, "1");
        Pair(0, "LTYPE");
        Pair(2, "CONTINUOUS");
        Pair(70, "0");
        Pair(0, "ENDTAB");
        Pair(0, "TABLE");
        Pair(2, "LAYER");
        Pair(70, std::to_string(layers.size()));
        for (const DxfLayer& l : layers) {
            Pair(0, "LAYER");
            Pair(2, l.Name);
            Pair(70, "0");
            Pair(62, std::to_string(l.Colour));
            Pair(6, "CONTINUOUS");
        }
        Pair(0, "ENDTAB");
        Pair(0, "TABLE");
        Pair(2, "STYLE");
        Pair(70, "1");
        Pair(0, "STYLE");
        Pair(2, "STANDARD");
        Pair(0, "ENDTAB");
        Pair(0, "ENDSEC");
    }

    void BeginEntities() {
        Pair(0, "SECTION");
        Pair(2, "ENTITIES");
    }
    // An entity's layer, and its own colour number unless it is 0 (none written).
    void LayerAndColour(const std::string& layer, int colour) {
        Pair(8, layer);
        if (colour != 0) Pair(62, std::to_string(colour));
    }
    void Line(const std::string& layer, double x1, double y1, double x2, double y2, int colour = 0) {
        Pair(0, "LINE");
        LayerAndColour(layer, colour);
        Point(x1, y1);
        Real(30, 0);
        Real(11, x2);
        Real(21, y2);
        Real(31, 0);
    }
    // Each vertex as CAD programs write it: its point, then its bulge when not 0; more:
    // further codes and values after the vertices (210, 220, 230 the extrusion, 38 the
    // elevation).
    void LightPolyline(const std::string& layer, const DxfPoints& points, bool closed,
                       const DxfBulges& bulges = {}, int colour = 0,
                       const std::vector<std::pair<int, double>>& more = {}) {
        Pair(0, "LWPOLYLINE");
        LayerAndColour(layer, colour);
        Pair(90, std::to_string(points.size()));
        Pair(70, closed ? "1" : "0");
        for (size_t i = 0; i < points.size(); ++i) {
            Point(points[i].first, points[i].second);
            if (i < bulges.size() && bulges[i] != 0) Real(42, bulges[i]);
        }
        for (const auto& [code, v] : more) Real(code, v);
    }
    // more: further codes and values of the header (210, 220, 230 the extrusion).
    void Polyline(const std::string& layer, const DxfPoints& points, bool closed, const DxfBulges& bulges = {},
                  int colour = 0, const std::vector<std::pair<int, double>>& more = {}) {
        Pair(0, "POLYLINE");
        LayerAndColour(layer, colour);
        Pair(66, "1");
        Point(0, 0);
        Pair(70, closed ? "1" : "0");
        for (const auto& [code, v] : more) Real(code, v);
        for (size_t i = 0; i < points.size(); ++i) {
            Pair(0, "VERTEX");
            Pair(8, layer);
            Point(points[i].first, points[i].second);
            if (i < bulges.size() && bulges[i] != 0) Real(42, bulges[i]);
        }
        Pair(0, "SEQEND");
        Pair(8, layer);
    }
    // A text with its insertion and alignment points (codes 10/20 and 11/21).
    void TextAt(const std::string& layer, double x, double y, double alignX, double alignY,
                const std::string& text) {
        Pair(0, "TEXT");
        Pair(8, layer);
        Point(x, y);
        Real(40, 2.5);
        Pair(1, text);
        Pair(72, "1");
        Real(11, alignX);
        Real(21, alignY);
    }
    void Circle(const std::string& layer, double x, double y, double r) {
        Pair(0, "CIRCLE");
        Pair(8, layer);
        Point(x, y);
        Real(40, r);
    }
    // A block definition based at baseX, baseY holding the entities written by body.
    template <class Body>
    void Block(const std::string& name, double baseX, double baseY, Body&& body) {
        Pair(0, "BLOCK");
        Pair(8, "0");
        Pair(2, name);
        Pair(70, "0");
        Point(baseX, baseY);
        body(*this);
        Pair(0, "ENDBLK");
    }
    // An INSERT of a block at x, y; more: further codes and values (41, 42 scales, 50
    // rotation, 70, 71 columns and rows, 44, 45 their spacing).
    void Insert(const std::string& block, const std::string& layer, double x, double y,
                const std::vector<std::pair<int, double>>& more = {}) {
        Pair(0, "INSERT");
        Pair(8, layer);
        Pair(2, block);
        Point(x, y);
        for (const auto& [code, v] : more) Real(code, v);
    }
    void End() {
        Pair(0, "ENDSEC");
        Pair(0, "EOF");
    }

    std::string Text;

private:
    std::string LineEnd;
    bool PadCodes;
};

// The sample drawing in millimetres, 10 mm off the origin: a square frame on a blue
// layer, a closed star as a polyline on the layer "DMC-321" (red), a light polyline of
// a wave on the layer "0", and a label and a circle that are not drawn.
inline std::string SampleDxf(const std::string& release = "AC1009", const std::string& lineEnd = "\r\n",
                             bool padCodes = true, const std::string& extMin = "0.0",
                             const std::string& extMax = "130.0") {
    const double pi = 3.14159265358979323846;
    DxfBuilder b(lineEnd, padCodes);
    b.Pair(999, "Sample drawing");
    b.Header(release, 2, extMin, extMax);
    b.LayerTable({{"0", 7}, {"Frame", 5}, {"DMC-321", 1}});
    b.BeginEntities();
    b.Line("Frame", 10, 10, 130, 10);
    b.Line("Frame", 130, 10, 130, 130);
    b.Line("Frame", 130, 130, 10, 130);
    b.Line("Frame", 10, 130, 10, 10);
    DxfPoints star;
    for (int i = 0; i < 5; ++i) {
        const double a = pi / 2 + i * 4 * pi / 5;
        star.emplace_back(70 + 40 * std::cos(a), 75 + 40 * std::sin(a));
    }
    b.Polyline("DMC-321", star, true);
    b.TextAt("Frame", 15, 15, 40, 15, "Sample");
    DxfPoints wave;
    for (int i = 0; i <= 20; ++i) wave.emplace_back(20 + 5 * i, 25 + 5 * std::sin(i * pi / 5));
    b.LightPolyline("0", wave, false);
    b.Circle("Frame", 70, 75, 45);
    b.End();
    return b.Text;
}

// A drawing as CAD programs and embroidery programs' exports write it: no HEADER
// section (millimetres), every entity on the layer "0" in a colour of its own, a line
// and a closed light polyline of curved segments (a rounded square, 60 mm wide).
inline std::string CadProgramDxf() {
    DxfBuilder b("\n", false);
    b.Pair(999, "written without a header");
    b.BeginEntities();
    b.Line("0", 0, 0, 60, 55, 151);
    b.LightPolyline("0", {{10, 0}, {50, 0}, {60, 10}, {60, 50}, {50, 60}, {10, 60}, {0, 50}, {0, 10}}, true,
                    {0, 0.414214, 0, 0.414214, 0, 0.414214, 0, 0.414214}, 172);
    b.Polyline("0", {{20, 20}, {40, 20}}, false, {-1}, 256);
    b.End();
    return b.Text;
}

// A drawing of inserts in millimetres: a block "Tile" of a closed outline and a curve,
// inserted three times (once turned and scaled, once as a 2 by 2 array), on the layer
// of each INSERT, as CAD programs place repeated parts.
inline std::string InsertsDxf() {
    DxfBuilder b;
    b.Header("AC1015", 2);
    b.LayerTable({{"0", 7}, {"Red", 1}, {"Green", 3}});
    b.Pair(0, "SECTION");
    b.Pair(2, "BLOCKS");
    b.Block("Tile", 5, 5, [](DxfBuilder& e) {
        e.LightPolyline("0", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
        e.LightPolyline("0", {{2, 5}, {8, 5}}, false, {0.5});
    });
    b.Pair(0, "ENDSEC");
    b.BeginEntities();
    b.Insert("Tile", "Red", 10, 10);
    b.Insert("Tile", "Green", 40, 10, {{41, 1.5}, {42, 1.5}, {50, 30}});
    b.Insert("Tile", "Red", 10, 40, {{70, 2}, {71, 2}, {44, 15}, {45, 15}});
    b.End();
    return b.Text;
}

}  // namespace designwriter
