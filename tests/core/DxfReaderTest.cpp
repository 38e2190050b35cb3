// DXF drawings: lines and polylines as needle paths, layers as threads with AutoCAD
// colours and brands from their names, the header's units and version, files of recent
// writers, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "InfoLineText.h"
#include "DesignReaderTest.h"
#include "RaisedError.h"
#include "DxfWriter.h"
#include "base/RunError.h"
#include "platform/Host.h"
#include "readers/embroidery/Dxf.h"
#include "readers/embroidery/DxfSketch.h"
#include "readers/embroidery/DxfTags.h"
#include "services/TextNumber.h"
#include "services/ThreadTables.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

class DxfReader : public DesignReaderTest {
protected:
    void SetUp() override {
        DesignReaderTest::SetUp();
        AcadColoursLoaded = false;
        LoadAcadColours();
        ASSERT_TRUE(AcadColoursLoaded);
        SavedDmcFls1 = DmcFls1Path;
        SavedFlossLoaded = FlossTableLoaded;
        FlossTableLoaded = false;  // as before the first file that loads them
    }
    void TearDown() override {
        DmcFls1Path = SavedDmcFls1;
        FlossTableLoaded = SavedFlossLoaded;
        DesignReaderTest::TearDown();
    }
    // The DMC flosses the program ships, as the dispatcher loads them before a drawing.
    static void LoadShippedFlosses() {
        DmcFls1Path = FlossFolder + "/DmcFls1.tbl";
        FlossTableLoaded = false;
        LoadFlossTables();
        ASSERT_TRUE(FlossTableLoaded);
    }
    static Long FlossColour(const std::string& number) {
        return Flosses[FindInSortedTable(SearchFloss, number, 1, FlossCount)].Column[2];
    }
    bool ReadText(const std::string& text) {
        return static_cast<bool>(Read(ReaderOf("DXF"), "drawing.dxf", text));
    }
    std::string SavedDmcFls1;
    bool SavedFlossLoaded = false;
};

// A header in millimetres, then the given entities.
std::string Drawing(const std::vector<DxfLayer>& layers, const std::function<void(DxfBuilder&)>& entities,
                    const std::string& lineEnd = "\n") {
    DxfBuilder b(lineEnd);
    b.Header("AC1009", 2);
    if (!layers.empty()) b.LayerTable(layers);
    b.BeginEntities();
    entities(b);
    b.End();
    return b.Text;
}

// Three lines joined end to start: (0, 0) to (10, 0) to (10, 5) to (0, 5) mm.
void ThreeLinesOn(DxfBuilder& b, const std::string& layer) {
    b.Line(layer, 0, 0, 10, 0);
    b.Line(layer, 10, 0, 10, 5);
    b.Line(layer, 10, 5, 0, 5);
}
void ThreeLines(DxfBuilder& b) { ThreeLinesOn(b, "A"); }

// The outline of a w by h rectangle drawn counterclockwise from its bottom-left corner,
// as the preview shows it (y downward).
std::vector<DrawnSegment> Outline(int w, int h, int colour) {
    return {{0, h, w, h, colour}, {w, h, w, 0, colour}, {w, 0, 0, 0, colour}, {0, 0, 0, h, colour}};
}

// Two lines on the layer Blue, from (0, 0) to (10, 5) and on to (20, 0) mm.
const char TwoBlueLines[] =
    "0\nLINE\n8\nBlue\n10\n0\n20\n0\n11\n10\n21\n5\n0\nLINE\n8\nBlue\n10\n10\n20\n5\n11\n20\n21\n0\n";

TEST_F(DxfReader, LinesJoinedEndToStartAreStitches) {
    // The first line starts with a jump to its start, 0, 0 too; each line after it starts
    // where the last one ended and sews on.
    ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, ThreeLines)));
    EXPECT_EQ(Pattern.OriginVariant, 18);
    EXPECT_EQ(Pattern.FileFormatVersion, 12);
    EXPECT_EQ(Pattern.PatternWidth, 100);
    EXPECT_EQ(Pattern.PatternHeight, 50);
    ExpectPoints({{0, 100, 1, 1}, {200, 100, 1, 0}, {200, 0, 1, 0}, {0, 0, 1, 0}});
    EXPECT_EQ(Pattern.StitchJumpCount, 1);
    // A line away from the last end starts with a jump.
    ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, [](DxfBuilder& b) {
        b.Line("A", 0, 0, 10, 0);
        b.Line("A", 0, 5, 10, 5);
    })));
    EXPECT_EQ(DrawnSegments(), (std::vector<DrawnSegment>{{0, 50, 100, 50, 1}, {0, 0, 100, 0, 1}}));
}

TEST_F(DxfReader, ADrawingFromTheOriginDrawsEverySide) {
    // A 50 by 30 mm outline from 0, 0 as four lines or as a closed polyline.
    const DxfPoints corners = {{0, 0}, {50, 0}, {50, 30}, {0, 30}};
    struct Case {
        const char* What;
        std::function<void(DxfBuilder&)> Entities;
    };
    const Case cases[] = {
        {"four lines",
         [&](DxfBuilder& b) {
             for (size_t i = 0; i < corners.size(); ++i) {
                 const auto& [x1, y1] = corners[i];
                 const auto& [x2, y2] = corners[(i + 1) % corners.size()];
                 b.Line("A", x1, y1, x2, y2);
             }
         }},
        {"a closed light polyline", [&](DxfBuilder& b) { b.LightPolyline("A", corners, true); }},
        {"a closed polyline", [&](DxfBuilder& b) { b.Polyline("A", corners, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, c.Entities)));
        EXPECT_EQ(Pattern.PatternWidth, 500);
        EXPECT_EQ(Pattern.PatternHeight, 300);
        EXPECT_EQ(DrawnSegments(), Outline(500, 300, 1));
    }
}

TEST_F(DxfReader, ClosedPolylinesEndOnTheirFirstVertex) {
    const DxfPoints square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<WantPoint> closed = {{0, 200, 1, 1},
                                           {200, 200, 1, 0},
                                           {200, 0, 1, 0},
                                           {0, 0, 1, 0},
                                           {0, 200, 1, 0}};
    ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, [&](DxfBuilder& b) { b.LightPolyline("A", square, true); })));
    ExpectPoints(closed);
    ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, [&](DxfBuilder& b) { b.Polyline("A", square, true); })));
    ExpectPoints(closed);
    // Open, the last vertex ends it.
    ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, [&](DxfBuilder& b) { b.LightPolyline("A", square, false); })));
    EXPECT_EQ(Pattern.StitchPointCount, 4);
}

// A line on each layer (five at most), each from where the last one ended.
std::string LineOnEachLayer(const std::vector<DxfLayer>& layers) {
    return Drawing(layers, [&layers](DxfBuilder& b) {
        const double path[][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}, {5, 5}};
        for (size_t i = 0; i < layers.size(); ++i)
            b.Line(layers[i].Name, path[i][0], path[i][1], path[i + 1][0], path[i + 1][1]);
    });
}

TEST_F(DxfReader, LayersGiveColoursAndBrands) {
    const std::string text = LineOnEachLayer({{"DMC-310", 7}, {"Plain", 7}, {"Off", -3}, {"0", 5}, {"Blue", 5}});
    ASSERT_TRUE(ReadText(text));
    const PatternModel& m = Pattern;
    ASSERT_EQ(m.ColourCount, 5);
    // Each line starts with a jump of its own layer's colour.
    EXPECT_EQ(PointColours(), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
    // A brand and number in the name: a DMC thread, black with colour 7 (the floss
    // table is not loaded here).
    EXPECT_EQ(m.Palette[1].BrandCode[1], "DMC");
    EXPECT_EQ(m.Palette[1].Number[1], "310");
    EXPECT_EQ(m.Palette[1].Rgb[1], 0);
    EXPECT_EQ(m.Palette[1].Maker[1], "DMC");
    EXPECT_EQ(m.Palette[1].Description[1], "");
    // A plain name with colour 7 is black, an AutoCAD colour of brand "ACA".
    EXPECT_EQ(m.Palette[2].Rgb[1], 0);
    EXPECT_EQ(m.Palette[2].BrandCode[1], "ACA");
    EXPECT_EQ(m.Palette[2].Number[1], "Plain");
    EXPECT_EQ(m.Palette[2].LineName[1], "AutoCAD Colour");
    // A layer turned off (-3) keeps its colour 3; the layer "0" is black whatever its colour.
    EXPECT_EQ(m.Palette[3].Rgb[1], AcadColours[3]);
    EXPECT_EQ(m.Palette[4].Rgb[1], 0);
    EXPECT_EQ(m.Palette[5].Rgb[1], AcadColours[5]);
    EXPECT_EQ(m.Palette[5].Symbol, 37);
    EXPECT_EQ(m.Palette[5].SymbolFont, "Arial");

    // Without "ACA" among the brand keys the plain layer is a custom thread.
    UseBuiltInBrandKeyOnly();
    ASSERT_TRUE(ReadText(text));
    EXPECT_EQ(m.Palette[2].BrandCode[1], "CUS");
    EXPECT_EQ(m.Palette[2].ChartBrand[1], 253);
    EXPECT_EQ(m.Palette[2].LineName[1], GetLangText(0x6110));
    EXPECT_EQ(m.Palette[1].BrandCode[1], "DMC");
}

TEST_F(DxfReader, BrandLayersTakeTheirThreadsColour) {
    LoadShippedFlosses();
    const std::string text = LineOnEachLayer(
        {{"DMC-310", 7}, {"DMC-321", 5}, {"DMC-99999", 5}, {"Plain", 7}, {"ANC-403", 3}});
    ASSERT_TRUE(ReadText(text));
    const PatternModel& m = Pattern;
    ASSERT_EQ(m.ColourCount, 5);
    // The floss table's colours, not the layers' own.
    EXPECT_EQ(m.Palette[1].Rgb[1], FlossColour("310"));
    EXPECT_EQ(m.Palette[1].Rgb[1], 0);
    EXPECT_EQ(m.Palette[2].Rgb[1], FlossColour("321"));
    EXPECT_NE(m.Palette[2].Rgb[1], AcadColours[5]);
    EXPECT_EQ(m.Palette[2].Number[1], "321");
    // A number the table lacks, a plain layer and another brand keep the layer's colour,
    // colour 7 black.
    EXPECT_EQ(m.Palette[3].Rgb[1], AcadColours[5]);
    EXPECT_EQ(m.Palette[4].Rgb[1], 0);
    EXPECT_EQ(m.Palette[5].Rgb[1], AcadColours[3]);
    EXPECT_EQ(m.Palette[5].BrandCode[1], "ANC");
}

// A polyline on the layer A from (0, 0) to (10, 0) mm whose third vertex, (10, 5), lies
// on the layer B.
void PolylineOntoLayerB(DxfBuilder& b) {
    b.Pair(0, "POLYLINE");
    b.Pair(8, "A");
    b.Pair(66, "1");
    b.Point(0, 0);
    b.Pair(70, "0");
    for (const auto& [layer, x, y] : {std::tuple{"A", 0, 0}, {"A", 10, 0}, {"B", 10, 5}}) {
        b.Pair(0, "VERTEX");
        b.Pair(8, layer);
        b.Point(x, y);
    }
    b.Pair(0, "SEQEND");
}

TEST_F(DxfReader, LayersRegroupedDrawTheirOwnSegments) {
    // Each line goes on from the end of the last, on another layer: after the regroup
    // every line is still drawn from its own start, in its own colour.
    ASSERT_TRUE(ReadText(Drawing({{"A", 1}, {"B", 3}}, [](DxfBuilder& b) {
        b.Line("B", 0, 0, 10, 0);
        b.Line("A", 10, 0, 10, 5);
        b.Line("B", 10, 5, 0, 5);
    })));
    EXPECT_EQ(PointColours(), (std::vector<int>{1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(Pattern.Palette[1].Usage, UsagePath);
    EXPECT_EQ(DrawnSegments(),
              (std::vector<DrawnSegment>{{100, 50, 100, 0, 1}, {0, 50, 100, 50, 2}, {100, 0, 0, 0, 2}}));
    // A polyline vertex on another layer than the one before it.
    ASSERT_TRUE(ReadText(Drawing({{"A", 1}, {"B", 3}}, PolylineOntoLayerB)));
    EXPECT_EQ(DrawnSegments(), (std::vector<DrawnSegment>{{0, 50, 100, 50, 1}, {100, 50, 100, 0, 2}}));
    // The same after a line on B elsewhere: regrouped, the third vertex still sews from
    // the second, not from the end of that line.
    ASSERT_TRUE(ReadText(Drawing({{"A", 1}, {"B", 3}}, [](DxfBuilder& b) {
        b.Line("B", 20, 0, 20, 5);
        PolylineOntoLayerB(b);
    })));
    EXPECT_EQ(DrawnSegments(),
              (std::vector<DrawnSegment>{{0, 50, 100, 50, 1}, {200, 50, 200, 0, 2}, {100, 50, 100, 0, 2}}));
}

TEST_F(DxfReader, PointsWithoutALayerColourGetAnEntryOfTheirOwn) {
    // The layer "0" that the table leaves out: a black entry of brand "ACA".
    ASSERT_TRUE(ReadText(Drawing({}, [](DxfBuilder& b) { ThreeLinesOn(b, "0"); })));
    EXPECT_EQ(Pattern.ColourCount, 1);
    EXPECT_EQ(Pattern.Palette[1].Number[1], "0");
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], 0);
    EXPECT_EQ(Pattern.Palette[1].LineName[1], "AutoCAD Colour");
    EXPECT_EQ(PointColours(), (std::vector<int>{1, 1, 1, 1}));

    // Lines on a layer the table lacks, and lines without a layer code, before any
    // colour was chosen: an entry each, never the fabric's entry 0.
    ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, [](DxfBuilder& b) {
        b.Line("Ghost", 0, 0, 10, 0);
        b.Line("A", 10, 0, 10, 5);
        b.Line("A", 10, 5, 0, 5);
    })));
    EXPECT_EQ(Pattern.ColourCount, 2);
    EXPECT_EQ(Pattern.Palette[2].Number[1], "Ghost");
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], 0);
    EXPECT_EQ(PointColours(), (std::vector<int>{1, 1, 1, 2, 2}));
    std::string withoutLayer = std::string("0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n") +
                               TwoBlueLines + "0\nENDSEC\n0\nEOF\n";
    for (size_t at; (at = withoutLayer.find("8\nBlue\n")) != std::string::npos;) withoutLayer.erase(at, 7);
    ASSERT_TRUE(ReadText(withoutLayer));
    EXPECT_EQ(Pattern.ColourCount, 1);
    EXPECT_EQ(PointColours(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Pattern.Palette[1].Number[1], "0");
}

TEST_F(DxfReader, AColourBeforeTheLayerNameIsThatLayers) {
    const std::string text =
        "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
        "0\nLAYER\n62\n5\n2\nBlue\n0\nLAYER\n62\n1\n2\nRed\n0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n" +
        std::string(TwoBlueLines) + "0\nENDSEC\n0\nEOF\n";
    ASSERT_TRUE(ReadText(text));
    EXPECT_EQ(Pattern.Palette[0].Rgb[1], 0xFFFFFF);
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], AcadColours[5]);
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], AcadColours[1]);
}

TEST_F(DxfReader, EntitiesNotDrawnAddNoLines) {
    // A text, a circle, an ellipse and a dimension between two lines carry points of
    // their own (codes 10/20 and 11/21): none becomes a stitch.
    ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, [](DxfBuilder& b) {
        b.Line("A", 0, 0, 10, 0);
        b.TextAt("A", 50, 50, 60, 70, "label");
        b.Circle("A", 30, 30, 5);
        b.Pair(0, "ELLIPSE");
        b.Point(40, 40);
        b.Real(11, 45);
        b.Real(21, 48);
        b.Pair(0, "DIMENSION");
        b.Point(20, 20);
        b.Real(11, 25);
        b.Real(21, 26);
        b.Line("A", 10, 0, 10, 5);
        b.Line("A", 10, 5, 0, 5);
    })));
    ExpectPoints({{0, 100, 1, 1}, {200, 100, 1, 0}, {200, 0, 1, 0}, {0, 0, 1, 0}});
    EXPECT_EQ(Pattern.PatternWidth, 100);
    // A light polyline cut short by another entity draws no more vertices.
    ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, [](DxfBuilder& b) {
        b.Line("A", 0, 0, 10, 0);
        b.Pair(0, "LWPOLYLINE");
        b.Pair(90, "3");
        b.Pair(70, "1");
        b.Point(10, 0);
        b.Pair(0, "MTEXT");
        b.Point(80, 80);
        b.Point(90, 90);
        b.Line("A", 10, 0, 10, 5);
        b.Line("A", 10, 5, 0, 5);
    })));
    EXPECT_EQ(Pattern.StitchPointCount, 5);
    EXPECT_EQ(Pattern.PatternWidth, 100);
    EXPECT_EQ(Pattern.PatternHeight, 50);
}

TEST_F(DxfReader, FilesOfRecentWritersOpen) {
    // LF line ends, codes without leading blanks, extents that fit no integer, a release
    // the version list does not name: the box comes from the points.
    const std::string recent = SampleDxf("AC1032", "\n", false, "1e+20", "-1e+20");
    ASSERT_TRUE(ReadText(recent));
    EXPECT_EQ(Pattern.VersionText, "");
    EXPECT_EQ(Pattern.FileFormatVersion, 2018);
    EXPECT_EQ(Pattern.PatternWidth, 1200);
    EXPECT_EQ(Pattern.PatternHeight, 1200);
    const Long points = Pattern.StitchPointCount;
    // The same drawing with CR LF line ends and padded codes reads the same.
    ASSERT_TRUE(ReadText(SampleDxf("AC1032", "\r\n", true, "1e+20", "-1e+20")));
    EXPECT_EQ(Pattern.StitchPointCount, points);
    // Extents the wrong way round, or none at all, leave the scale.
    ASSERT_TRUE(ReadText(SampleDxf("AC1009", "\n", false, "130", "0")));
    EXPECT_EQ(Pattern.PatternWidth, 1200);
    // A release the list does not name.
    ASSERT_TRUE(ReadText(SampleDxf("AC1040")));
    EXPECT_EQ(Pattern.VersionText, "?");
    EXPECT_EQ(Pattern.FileFormatVersion, 10);
    std::string noExtents = SampleDxf();
    for (const char* name : {"$EXTMIN", "$EXTMAX"}) noExtents.replace(noExtents.find(name), 7, "$OTHERS");
    ASSERT_TRUE(ReadText(noExtents));
    EXPECT_EQ(Pattern.PatternWidth, 1200);
}

TEST_F(DxfReader, RealExtentsScaleADrawingLargerThanTheStitchGrid) {
    // A drawing 4000 mm wide and 1000 mm high with its true extents: 40000 units at
    // 0.1 mm, too wide for the stitch grid; the scale goes down by 0.9 at a time to
    // 8.1 units a millimetre, and on until every point lies within 16383 units of the
    // top-left corner, so the whole drawing shows.
    auto drawing = [](const std::string& extMax) {
        DxfBuilder b;
        b.Header("AC1015", 2, "0", extMax);
        b.BeginEntities();
        b.Line("0", 0, 0, 4000, 0);
        b.Line("0", 4000, 0, 4000, 1000);
        b.End();
        return b.Text;
    };
    ASSERT_TRUE(ReadText(drawing("4000")));
    EXPECT_EQ(Pattern.PatternWidth, 15497);  // 32400 at 0.9 to the 7th
    EXPECT_EQ(Pattern.PatternHeight, 3874);
    const StitchPoint& corner = Pattern.StitchPoints[Pattern.StitchPointCount];
    EXPECT_EQ(corner.X, 2 * Pattern.PatternWidth);  // the far corner at the right edge
    EXPECT_EQ(corner.Y, 0);
    // The header's extents change nothing: the drawing's own points decide.
    ASSERT_TRUE(ReadText(drawing("40000")));
    EXPECT_EQ(Pattern.PatternWidth, 15497);
    EXPECT_EQ(Pattern.PatternHeight, 3874);
}

TEST_F(DxfReader, UnitsAndVersionsFromTheHeader) {
    struct Case {
        const char* Release;
        int Units;
        Single Version;
        Integer Width;  // of a line 10 drawing units long
    };
    const Case cases[] = {
        {"AC1006", 0, 10, 100},    {"AC1009", 2, 12, 100},    {"AC1012", 1, 13, 100},   {"AC1014", 5, 14, 100},
        {"AC1015", 3, 2000, 2540}, {"AC1018", 4, 2004, 2540}, {"AC1021", 2, 2007, 100}, {"AC1024", 2, 2010, 100},
        {"AC1027", 2, 2013, 100},  {"AC1032", 2, 2018, 100},
    };
    for (const Case& c : cases) {
        DxfBuilder b;
        b.Header(c.Release, c.Units);
        b.BeginEntities();
        b.Line("0", 0, 0, 10, 0);
        b.Line("0", 10, 0, 10, 1);
        b.Line("0", 10, 1, 0, 1);
        b.End();
        ASSERT_TRUE(ReadText(b.Text)) << c.Release;
        EXPECT_EQ(Pattern.FileFormatVersion, c.Version) << c.Release;
        EXPECT_EQ(Pattern.VersionText, "") << c.Release;
        EXPECT_EQ(Pattern.PatternWidth, c.Width) << c.Release;
    }
}

TEST_F(DxfReader, InsertionUnitsDecideTheScale) {
    struct Case {
        int InsUnits, LUnits;  // -1: not in the header
        Integer Width;         // of a line one drawing unit long
    };
    const Case cases[] = {
        {1, 2, 254},
        {2, 2, 3048},
        {4, 3, 10},
        {5, 2, 100},
        {6, 2, 10000},
        // Other units, or none, leave the scale to $LUNITS.
        {0, 4, 254},
        {3, 2, 10},
        {-1, 3, 254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.InsUnits << " " << c.LUnits);
        DxfBuilder b("\n");
        b.Pair(0, "SECTION");
        b.Pair(2, "HEADER");
        if (c.InsUnits >= 0) {
            b.Pair(9, "$INSUNITS");
            b.Pair(70, std::to_string(c.InsUnits));
        }
        b.Pair(9, "$LUNITS");
        b.Pair(70, std::to_string(c.LUnits));
        b.Pair(0, "ENDSEC");
        b.BeginEntities();
        b.Line("0", 0, 0, 1, 0);
        b.Line("0", 1, 0, 1, 1);
        b.End();
        ASSERT_TRUE(ReadText(b.Text));
        EXPECT_EQ(Pattern.PatternWidth, c.Width);
    }
}

TEST_F(DxfReader, TheQbotCommentTakesInches) {
    const std::string lines =
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0.5\n0\nLINE\n10\n1\n20\n0.5\n11\n2\n21\n0\n"
        "0\nENDSEC\n0\nEOF\n";
    const std::string comment = "999\nDXF created by QBOT Designer\n";
    ASSERT_TRUE(ReadText(comment + lines));
    EXPECT_EQ(Pattern.PatternWidth, 508);  // from 0, 0 to 2 inches
    EXPECT_EQ(Pattern.PatternHeight, 127);
    // Before a header in millimetres, the header's units hold.
    const std::string header = "0\nSECTION\n2\nHEADER\n9\n$LUNITS\n70\n2\n0\nENDSEC\n";
    ASSERT_TRUE(ReadText(comment + header + lines));
    EXPECT_EQ(Pattern.PatternWidth, 20);
    // Without a header or the comment the drawing is in millimetres.
    ASSERT_TRUE(ReadText(lines));
    EXPECT_EQ(Pattern.PatternWidth, 20);
    // After the comment, $LUNITS 1, 2 and 5 are millimetres, 3 and 4 inches, others leave it.
    for (const auto& [units, width] : {std::pair{1, 20}, {2, 20}, {5, 20}, {3, 508}, {4, 508}, {6, 508}}) {
        SCOPED_TRACE(units);
        const std::string unitsHeader = "0\nSECTION\n2\nHEADER\n9\n$LUNITS\n70\n" + std::to_string(units) +
                                        "\n0\nENDSEC\n";
        ASSERT_TRUE(ReadText(comment + unitsHeader + lines));
        EXPECT_EQ(Pattern.PatternWidth, width);
    }
}

TEST_F(DxfReader, DamagedFilesFail) {
    std::string manyLayers = "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n";
    for (int i = 1; i <= 256; ++i) manyLayers += "0\nLAYER\n2\nL" + std::to_string(i) + "\n62\n1\n";
    const std::string line = "0\nLINE\n10\n0\n20\n0\n11\n10\n21\n5\n";
    const std::string header = "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    struct Case {
        const char* What;
        std::string Text;
    };
    const Case cases[] = {
        {"a code that is no number", header + "x\nLINE\n" + line},
        {"a code without its value", header + line + "0\n"},
        {"a header without its end", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n"},
        {"more than 255 layers", manyLayers + "0\nENDSEC\n" + header + line},
        {"a coordinate beyond every scale", header + line + "0\nLINE\n10\n-1e308\n20\n0\n11\n1e308\n21\n5\n"},
        {"a vertex count beyond 16 bits", header + "0\nLWPOLYLINE\n90\n70000\n10\n0\n20\n0\n"},
        {"an empty file", ""},
    };
    for (const Case& c : cases) EXPECT_FALSE(ReadText(c.Text)) << c.What;
}

TEST_F(DxfReader, ADrawingWithNothingDrawnFails) {
    const std::string header = "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    struct Case {
        const char* What;
        std::string Text;
    };
    const Case cases[] = {
        {"the first 19 bytes of a drawing", "  0\nSECTION\n  2\nHEA"},
        {"no entity", header + "0\nENDSEC\n0\nEOF\n"},
        {"layers alone", Drawing({{"A", 1}, {"B", 5}}, [](DxfBuilder&) {})},
        {"entities that are not drawn", Drawing({{"A", 1}},
                                                [](DxfBuilder& b) {
                                                    b.TextAt("A", 50, 50, 60, 70, "label");
                                                    b.Circle("A", 30, 30, 5);
                                                })},
    };
    for (const Case& c : cases) EXPECT_FALSE(ReadText(c.Text)) << c.What;
}

// The distance from x, y to cx, cy.
double Distance(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

TEST_F(DxfReader, DrawingsAsCadProgramsWriteThem) {
    const std::string entities = "0\nSECTION\n2\nENTITIES\n";
    const std::string twoLines =
        "0\nLINE\n8\nA\n10\n0\n20\n0\n11\n10\n21\n0\n0\nLINE\n8\nA\n10\n10\n20\n0\n11\n10\n21\n5\n";
    const std::string end = "0\nENDSEC\n0\nEOF\n";
    // Inches as the unit, shown as decimals: $INSUNITS decides, wherever it stands.
    const std::string inchHeader =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n1\n9\n$LUNITS\n70\n2\n"
        "9\n$EXTMIN\n10\n0\n20\n0\n9\n$EXTMAX\n10\n5\n20\n7\n0\nENDSEC\n";
    const std::string inchLines =
        "0\nLINE\n8\nA\n10\n0\n20\n0\n11\n5\n21\n0\n0\nLINE\n8\nA\n10\n5\n20\n0\n11\n5\n21\n7\n";
    const DxfPoints square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The centres of the four half circles on the square's sides, as the preview shows
    // them: the drawing spans -5 to 15 mm each way.
    const double centres[][2] = {{100, 150}, {150, 100}, {100, 50}, {50, 100}};

    struct Case {
        const char* What;
        std::string Text;
        bool Reads;
        Integer Width, Height;
        std::vector<DrawnSegment> Segments;  // none: checked by More
        std::function<void(const std::vector<DrawnSegment>&)> More;
    };
    const Case cases[] = {
        {"no header: millimetres",
         entities + twoLines + end,
         true,
         100,
         50,
         {{0, 50, 100, 50, 1}, {100, 50, 100, 0, 1}},
         nullptr},
        {"$INSUNITS 1 with $LUNITS 2: inches",
         inchHeader + entities + inchLines + end,
         true,
         1270,
         1778,
         {{0, 1778, 1270, 1778, 1}, {1270, 1778, 1270, 0, 1}},
         nullptr},
        {"entities on the layer 0 in colours 1, 5 and 256",
         Drawing({{"0", 7}},
                 [](DxfBuilder& b) {
                     b.Line("0", 0, 0, 10, 0, 1);
                     b.Line("0", 10, 0, 10, 5, 5);
                     b.Line("0", 10, 5, 0, 5, 256);
                 }),
         true,
         100,
         50,
         {{100, 0, 0, 0, 1}, {0, 50, 100, 50, 2}, {100, 50, 100, 0, 3}},
         [](const std::vector<DrawnSegment>&) {
             const PatternModel& m = Pattern;
             ASSERT_EQ(m.ColourCount, 3);
             EXPECT_EQ(m.Palette[1].Rgb[1], 0);  // by layer: the layer "0", black
             EXPECT_EQ(m.Palette[2].Rgb[1], AcadColours[1]);
             EXPECT_EQ(m.Palette[3].Rgb[1], AcadColours[5]);
             for (Integer i = 2; i <= 3; ++i) {
                 EXPECT_EQ(m.Palette[i].BrandCode[1], "ACA");
                 EXPECT_EQ(m.Palette[i].Number[1], "0");
             }
         }},
        {"an export's entities on the layer 0, not in the table, in colours 151 and 172",
         Drawing({},
                 [](DxfBuilder& b) {
                     b.Line("0", 0, 0, 10, 0, 151);
                     b.Line("0", 10, 0, 10, 5, 172);
                 }),
         true,
         100,
         50,
         {{0, 50, 100, 50, 1}, {100, 50, 100, 0, 2}},
         [](const std::vector<DrawnSegment>&) {
             // Two threads, and no black one of the layer that draws nothing.
             ASSERT_EQ(Pattern.ColourCount, 2);
             EXPECT_EQ(Pattern.Palette[1].Rgb[1], AcadColours[151]);
             EXPECT_EQ(Pattern.Palette[2].Rgb[1], AcadColours[172]);
         }},
        {"a closed square of half circles (bulge 1)",
         Drawing({{"A", 1}},
                 [&](DxfBuilder& b) {
                     b.LightPolyline("A", square, true, {1, 1, 1, 1});
                 }),
         true,
         200,
         200,
         {},
         [&](const std::vector<DrawnSegment>& drawn) {
             // 18 pieces of 10 degrees each half circle, one path from the first vertex
             // round to it, every point on its side's circle of 5 mm.
             ASSERT_EQ(drawn.size(), 72u);
             EXPECT_EQ(drawn.front().X1, 50);
             EXPECT_EQ(drawn.front().Y1, 150);
             EXPECT_EQ(drawn.back().X2, 50);
             EXPECT_EQ(drawn.back().Y2, 150);
             for (size_t i = 0; i < drawn.size(); ++i) {
                 const DrawnSegment& d = drawn[i];
                 if (i > 0) {
                     EXPECT_EQ(std::pair(d.X1, d.Y1), std::pair(drawn[i - 1].X2, drawn[i - 1].Y2)) << i;
                 }
                 EXPECT_LE(Distance(d.X1, d.Y1, d.X2, d.Y2), 10) << i;
                 const double* c = centres[i / 18];
                 EXPECT_NEAR(Distance(d.X2, d.Y2, c[0], c[1]), 50, 0.75) << i;
             }
         }},
        {"release AC1032",
         SampleDxf("AC1032", "\n", false),
         true,
         1200,
         1200,
         {},
         [](const std::vector<DrawnSegment>&) {
             EXPECT_EQ(Pattern.FileFormatVersion, 2018);
             EXPECT_EQ(Pattern.VersionText, "");
         }},
        {"layers and no entity",
         Drawing({{"A", 1}, {"B", 5}}, [](DxfBuilder&) {}),
         false,
         0,
         0,
         {},
         [](const std::vector<DrawnSegment>&) {
             // The half-read model keeps its colours; the information line tells none.
             EXPECT_EQ(Pattern.ColourCount, 2);
             EXPECT_EQ(InfoLineText(), "drawing.dxf - " + GetLangText(0x60FF));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CurrentFile = PathOf("drawing.dxf");  // the file the information line names
        ASSERT_EQ(ReadText(c.Text), c.Reads);
        if (c.Reads) {
            EXPECT_EQ(Pattern.PatternWidth, c.Width);
            EXPECT_EQ(Pattern.PatternHeight, c.Height);
        }
        const std::vector<DrawnSegment> drawn = c.Reads ? DrawnSegments() : std::vector<DrawnSegment>{};
        if (!c.Segments.empty()) {
            EXPECT_EQ(drawn, c.Segments);
        }
        if (c.More) c.More(drawn);
    }
}

TEST_F(DxfReader, EntityColoursKeepLayersAndThreadsWhereTheyNameNoOther) {
    LoadShippedFlosses();
    ASSERT_TRUE(ReadText(Drawing({{"DMC-310", 7}, {"Blue", 5}}, [](DxfBuilder& b) {
        b.Line("DMC-310", 0, 0, 10, 0, 7);   // the layer's own colour: its thread
        b.Line("DMC-310", 10, 0, 10, 5, 3);  // another colour: an AutoCAD colour
        b.Pair(0, "LINE");                   // by block: the layer's
        b.Pair(8, "DMC-310");
        b.Pair(62, "0");
        b.Point(10, 5);
        b.Real(11, 0);
        b.Real(21, 5);
        b.Line("Blue", 0, 5, 0, 0, 3);     // the same colour on another layer: its own entry
        b.Line("DMC-310", 0, 0, 5, 5, 3);  // again: the entry made for it
        // A polyline's colour is its vertices' unless one names its own.
        b.Pair(0, "POLYLINE");
        b.LayerAndColour("Blue", 1);
        b.Pair(70, "0");
        for (const auto& [x, y, colour] : {std::tuple{5, 5, 0}, {10, 10, 0}, {0, 10, 2}}) {
            b.Pair(0, "VERTEX");
            b.LayerAndColour("Blue", colour);
            b.Point(x, y);
        }
        b.Pair(0, "SEQEND");
    })));
    const PatternModel& m = Pattern;
    ASSERT_EQ(m.ColourCount, 6);
    EXPECT_EQ(m.Palette[1].BrandCode[1], "DMC");
    EXPECT_EQ(m.Palette[1].Number[1], "310");
    EXPECT_EQ(m.Palette[1].Rgb[1], FlossColour("310"));
    const struct {
        Integer Entry;
        const char* Layer;
        Integer Colour;
    } own[] = {{3, "DMC-310", 3}, {4, "Blue", 3}, {5, "Blue", 1}, {6, "Blue", 2}};
    for (const auto& e : own) {
        SCOPED_TRACE(e.Entry);
        EXPECT_EQ(m.Palette[e.Entry].BrandCode[1], "ACA");
        EXPECT_EQ(m.Palette[e.Entry].Number[1], e.Layer);
        EXPECT_EQ(m.Palette[e.Entry].Rgb[1], AcadColours[e.Colour]);
    }
    EXPECT_EQ(DrawnSegments(), (std::vector<DrawnSegment>{{0, 100, 100, 100, 1},
                                                          {100, 50, 0, 50, 1},
                                                          {100, 100, 100, 50, 3},
                                                          {0, 100, 50, 50, 3},
                                                          {0, 50, 0, 100, 4},
                                                          {50, 50, 100, 0, 5},
                                                          {100, 0, 0, 0, 6}}));
}

TEST_F(DxfReader, CurvedSegmentsAreDrawnInShortPieces) {
    struct Case {
        const char* What;
        std::function<void(DxfBuilder&)> Entities;
        size_t Pieces;
        Integer Width, Height;
        int MiddleY;  // of the middle point, as the preview shows it (y downward)
    };
    const Case cases[] = {
        // A half circle 10 cm across: 157 mm of arc in 1 mm pieces, counterclockwise
        // from the left end (below the chord), clockwise for a negative bulge.
        {"a light polyline, bulge 1",
         [](DxfBuilder& b) {
             b.LightPolyline("A", {{0, 0}, {100, 0}}, false, {1});
         },
         158, 1000, 500, 500},
        {"a light polyline, bulge -1",
         [](DxfBuilder& b) {
             b.LightPolyline("A", {{0, 0}, {100, 0}}, false, {-1});
         },
         158, 1000, 500, 0},
        {"a polyline's vertex, bulge 1",
         [](DxfBuilder& b) {
             b.Polyline("A", {{0, 0}, {100, 0}}, false, {1});
         },
         158, 1000, 500, 500},
        // A half circle 1 mm across: 10 degrees a piece.
        {"a small half circle",
         [](DxfBuilder& b) {
             b.LightPolyline("A", {{0, 0}, {1, 0}}, false, {1});
         },
         18, 10, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, c.Entities)));
        EXPECT_EQ(Pattern.PatternWidth, c.Width);
        EXPECT_EQ(Pattern.PatternHeight, c.Height);
        const std::vector<DrawnSegment> drawn = DrawnSegments();
        ASSERT_EQ(drawn.size(), c.Pieces);
        EXPECT_EQ(drawn[c.Pieces / 2].Y1, c.MiddleY);
        // At most 1 mm a piece, give or take the rounding of both ends to whole units.
        for (const DrawnSegment& d : drawn) EXPECT_LE(Distance(d.X1, d.Y1, d.X2, d.Y2), 10 + std::sqrt(2.0));
    }
    // A bulge on the last vertex of an open polyline curves nothing.
    ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, [](DxfBuilder& b) {
        b.LightPolyline("A", {{0, 0}, {10, 0}, {10, 5}}, false, {0, 0, 1});
    })));
    EXPECT_EQ(DrawnSegments(), (std::vector<DrawnSegment>{{0, 50, 100, 50, 1}, {100, 50, 100, 0, 1}}));
}

TEST_F(DxfReader, ReadingEndsAtTheEndOfFilePair) {
    const std::string text = Drawing({{"A", 1}}, ThreeLines) + "not a pair at all\n";
    ASSERT_TRUE(ReadText(text));
    EXPECT_EQ(Pattern.StitchPointCount, 4);
}

// ---- Objects read whole, boxes of the drawing's own, blocks and paper space.

TEST_F(DxfReader, ColoursAfterTheCoordinatesAreTheEntitys) {
    // Codes 8, 10, 20, 11, 21, 62 as old releases and exports write them: each entity's
    // colour is known whatever the order of its codes.
    auto line = [](DxfBuilder& b, double x1, double y1, double x2, double y2, int colour) {
        b.Pair(0, "LINE");
        b.Pair(8, "0");
        b.Point(x1, y1);
        b.Real(11, x2);
        b.Real(21, y2);
        b.Pair(62, std::to_string(colour));
    };
    struct Case {
        const char* What;
        std::function<void(DxfBuilder&)> Entities;
        std::vector<Long> Rgbs;  // of entries 1 on
    };
    const Case cases[] = {
        {"lines",
         [&](DxfBuilder& b) {
             line(b, 0, 0, 10, 0, 5);
             line(b, 10, 0, 10, 5, 130);
             line(b, 10, 5, 0, 5, 3);
             line(b, 0, 5, 0, 0, 5);
         },
         {AcadColours[5], AcadColours[130], AcadColours[3]}},
        {"a light polyline's colour after its vertices",
         [](DxfBuilder& b) {
             b.Pair(0, "LWPOLYLINE");
             b.Pair(8, "0");
             b.Pair(90, "3");
             for (const auto& [x, y] : DxfPoints{{0, 0}, {10, 0}, {10, 5}}) b.Point(x, y);
             b.Pair(62, "130");
         },
         {AcadColours[130]}},
        {"a vertex's colour after its point",
         [](DxfBuilder& b) {
             b.Pair(0, "POLYLINE");
             b.Pair(8, "0");
             b.Pair(70, "0");
             for (const auto& [x, y, colour] : {std::tuple{0, 0, 5}, {10, 0, 5}, {10, 5, 3}}) {
                 b.Pair(0, "VERTEX");
                 b.Point(x, y);
                 b.Pair(62, std::to_string(colour));
             }
             b.Pair(0, "SEQEND");
         },
         {AcadColours[5], AcadColours[3]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(ReadText(Drawing({}, c.Entities)));
        ASSERT_EQ(Pattern.ColourCount, static_cast<Integer>(c.Rgbs.size()));
        for (size_t i = 0; i < c.Rgbs.size(); ++i) EXPECT_EQ(Pattern.Palette[i + 1].Rgb[1], c.Rgbs[i]) << i + 1;
        EXPECT_EQ(Pattern.PatternWidth, 100);
        EXPECT_EQ(Pattern.PatternHeight, 50);
    }
}

TEST_F(DxfReader, TheBoxIsThatOfTheDrawingsOwnPoints) {
    // A 30 by 20 mm outline with its lower-left corner anywhere: the design is its size
    // and its corner is the preview's.
    const double corners[][2] = {{-80, 10}, {10, -70}, {-40, -50}, {-15, -10}, {1000, 2000}};
    for (const auto& [x, y] : corners) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, [x = x, y = y](DxfBuilder& b) {
            b.LightPolyline("A", {{x, y}, {x + 30, y}, {x + 30, y + 20}, {x, y + 20}}, true);
        })));
        EXPECT_EQ(Pattern.PatternWidth, 300);
        EXPECT_EQ(Pattern.PatternHeight, 200);
        EXPECT_EQ(DrawnSegments(), Outline(300, 200, 1));
    }
}

TEST_F(DxfReader, AMetreDrawingFarFromTheOriginOpensAtItsSize) {
    // $INSUNITS 6 and extents left at 1e20, as a DXF library writes by default: a 0.2 m
    // square at (100 m, 100 m) is 200 mm wide.
    for (const char* units : {"6", "5"}) {
        SCOPED_TRACE(units);
        DxfBuilder b("\n");
        b.Pair(0, "SECTION");
        b.Pair(2, "HEADER");
        b.Pair(9, "$INSUNITS");
        b.Pair(70, units);
        b.Pair(9, "$EXTMIN");
        b.Point(1e20, 1e20);
        b.Pair(9, "$EXTMAX");
        b.Point(-1e20, -1e20);
        b.Pair(0, "ENDSEC");
        b.BeginEntities();
        const double at = std::string(units) == "6" ? 100 : 10000, side = std::string(units) == "6" ? 0.2 : 20;
        b.LightPolyline("0", {{at, at}, {at + side, at}, {at + side, at + side}, {at, at + side}}, true);
        b.End();
        ASSERT_TRUE(ReadText(b.Text));
        EXPECT_EQ(Pattern.PatternWidth, 2000);
        EXPECT_EQ(Pattern.PatternHeight, 2000);
        EXPECT_EQ(DrawnSegments(), Outline(2000, 2000, 1));
    }
}

// A drawing of blocks and the given entities, in millimetres.
std::string BlockDrawing(const std::function<void(DxfBuilder&)>& blocks,
                         const std::function<void(DxfBuilder&)>& entities) {
    DxfBuilder b("\n");
    b.Header("AC1009", 2);
    b.LayerTable({{"Red", 1}});
    b.Pair(0, "SECTION");
    b.Pair(2, "BLOCKS");
    blocks(b);
    b.Pair(0, "ENDSEC");
    b.BeginEntities();
    entities(b);
    b.End();
    return b.Text;
}

// A block "Hook" based at (1, 1): a line from (1, 1) to (3, 1) and on to (3, 2).
void HookBlock(DxfBuilder& b) {
    b.Block("Hook", 1, 1, [](DxfBuilder& e) {
        e.Line("0", 1, 1, 3, 1);
        e.Line("0", 3, 1, 3, 2);
    });
}

TEST_F(DxfReader, InsertsPlaceTheirBlocks) {
    struct Case {
        const char* What;
        std::function<void(DxfBuilder&)> Entities;
        Integer Width, Height;
        std::vector<DrawnSegment> Segments;
    };
    // At (10, 10), 2 wide and 3 high, turned by 90 degrees, in 2 columns 10 mm apart and
    // 2 rows 20 mm apart (in the turned frame): each copy from (10 - 20r, 10 + 10c) up
    // 4 mm and 3 mm to the left; the drawing spans x -13 to 10 and y 10 to 24.
    std::vector<DrawnSegment> copies;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            const int x = 230 - 200 * r, y = 140 - 100 * c;
            copies.push_back({x, y, x, y - 40, 1});
            copies.push_back({x, y - 40, x - 30, y - 40, 1});
        }
    const Case cases[] = {
        {"at its insertion point",
         [](DxfBuilder& b) { b.Insert("Hook", "Red", 5, 5); },
         20,
         10,
         {{0, 10, 20, 10, 1}, {20, 10, 20, 0, 1}}},
        {"scaled, turned and in an array",
         [](DxfBuilder& b) {
             b.Insert("Hook", "Red", 10, 10, {{41, 2}, {42, 3}, {50, 90}, {70, 2}, {71, 2}, {44, 10}, {45, 20}});
         },
         230, 140, copies},
        {"turned over (x scale -1)",
         [](DxfBuilder& b) {
             b.Insert("Hook", "Red", 0, 0, {{41, -1}});
         },
         20,
         10,
         {{20, 10, 0, 10, 1}, {0, 10, 0, 0, 1}}},
        {"a block the drawing lacks, beside a line",
         [](DxfBuilder& b) {
             b.Insert("Nothing", "Red", 0, 0);
             b.Line("Red", 0, 0, 2, 1);
         },
         20,
         10,
         {{0, 10, 20, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(ReadText(BlockDrawing(HookBlock, c.Entities)));
        EXPECT_EQ(Pattern.PatternWidth, c.Width);
        EXPECT_EQ(Pattern.PatternHeight, c.Height);
        EXPECT_EQ(DrawnSegments(), c.Segments);
    }
    // The block's own entities are not drawn where it is defined: a drawing of a block
    // alone draws nothing.
    EXPECT_FALSE(ReadText(BlockDrawing(HookBlock, [](DxfBuilder&) {})));
}

TEST_F(DxfReader, BlockEntitiesTakeTheLookOfTheirInsert) {
    // On the layer "0" the INSERT's layer, in colour 0 (by block) the INSERT's colour;
    // inserts nest, each placed by the one that inserts it.
    const std::string text = BlockDrawing(
        [](DxfBuilder& b) {
            b.Block("Inner", 0, 0, [](DxfBuilder& e) { e.Line("0", 0, 0, 1, 0); });
            b.Block("Outer", 0, 0, [](DxfBuilder& e) {
                e.Line("0", 0, 1, 1, 1, 256);
                e.Pair(0, "LINE");
                e.Pair(8, "0");
                e.Pair(62, "0");
                e.Point(0, 2);
                e.Real(11, 1);
                e.Real(21, 2);
                e.Insert("Inner", "0", 2, 0);
            });
        },
        [](DxfBuilder& b) {
            b.Insert("Outer", "Red", 0, 0);
            b.Pair(62, "5");
        });
    ASSERT_TRUE(ReadText(text));
    const PatternModel& m = Pattern;
    ASSERT_EQ(m.ColourCount, 2);
    EXPECT_EQ(m.Palette[1].Number[1], "Red");
    EXPECT_EQ(m.Palette[1].Rgb[1], AcadColours[1]);
    EXPECT_EQ(m.Palette[2].Number[1], "Red");
    EXPECT_EQ(m.Palette[2].Rgb[1], AcadColours[5]);
    // The inner block's line lies 2 mm to the right, on the Red layer too.
    EXPECT_EQ(DrawnSegments(),
              (std::vector<DrawnSegment>{{0, 10, 10, 10, 1}, {20, 20, 30, 20, 1}, {0, 0, 10, 0, 2}}));
}

TEST_F(DxfReader, BlocksThatInsertThemselvesFail) {
    struct Case {
        const char* What;
        std::function<void(DxfBuilder&)> Blocks;
    };
    const Case cases[] = {
        {"directly",
         [](DxfBuilder& b) {
             b.Block("A", 0, 0, [](DxfBuilder& e) {
                 e.Line("0", 0, 0, 1, 1);
                 e.Insert("A", "0", 1, 0);
             });
         }},
        {"through another",
         [](DxfBuilder& b) {
             b.Block("A", 0, 0, [](DxfBuilder& e) {
                 e.Line("0", 0, 0, 1, 1);
                 e.Insert("B", "0", 1, 0);
             });
             b.Block("B", 0, 0, [](DxfBuilder& e) { e.Insert("A", "0", 0, 1); });
         }},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ReadText(BlockDrawing(c.Blocks, [](DxfBuilder& b) { b.Insert("A", "0", 0, 0); }))) << c.What;
    // Nine blocks each inserting the next: the ninth lies deeper than inserts are drawn.
    const std::string nested = BlockDrawing(
        [](DxfBuilder& b) {
            for (int i = 1; i <= 9; ++i)
                b.Block("N" + std::to_string(i), 0, 0, [i](DxfBuilder& e) {
                    e.Line("0", 0, i, 1, i);
                    if (i < 9) e.Insert("N" + std::to_string(i + 1), "0", 0, 0);
                });
        },
        [](DxfBuilder& b) { b.Insert("N1", "0", 0, 0); });
    ASSERT_TRUE(ReadText(nested));
    EXPECT_EQ(Pattern.PatternHeight, 70);
}

TEST_F(DxfReader, PaperSpaceIsNotDrawn) {
    const std::function<void(DxfBuilder&)> inPaperSpace[] = {
        [](DxfBuilder& b) {
            b.Pair(0, "LINE");
            b.Pair(8, "A");
            b.Pair(67, "1");
            b.Point(0, 0);
            b.Real(11, 50);
            b.Real(21, 50);
        },
        [](DxfBuilder& b) {
            b.Pair(0, "LWPOLYLINE");
            b.Pair(8, "A");
            b.Pair(67, "1");
            b.Pair(90, "2");
            b.Point(0, 0);
            b.Point(50, 50);
        },
        [](DxfBuilder& b) {
            b.Pair(0, "POLYLINE");
            b.Pair(8, "A");
            b.Pair(67, "1");
            for (int v = 0; v < 2; ++v) {
                b.Pair(0, "VERTEX");
                b.Point(50 * v, 50 * v);
            }
            b.Pair(0, "SEQEND");
        },
    };
    for (const auto& entity : inPaperSpace) {
        ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, [&entity](DxfBuilder& b) {
            entity(b);
            b.Line("A", 10, 10, 20, 15);
        })));
        EXPECT_EQ(Pattern.PatternWidth, 100);
        EXPECT_EQ(Pattern.PatternHeight, 50);
        EXPECT_EQ(Pattern.StitchPointCount, 2);
    }
    // A drawing of paper space alone draws nothing.
    EXPECT_FALSE(ReadText(Drawing({{"A", 1}}, inPaperSpace[0])));
    // Nor does an INSERT there place its block.
    ASSERT_TRUE(ReadText(BlockDrawing(HookBlock, [](DxfBuilder& b) {
        b.Insert("Hook", "Red", 50, 50, {{67, 1}});
        b.Line("Red", 10, 10, 20, 15);
    })));
    EXPECT_EQ(Pattern.PatternWidth, 100);
    EXPECT_EQ(Pattern.PatternHeight, 50);
    EXPECT_EQ(Pattern.StitchPointCount, 2);
}

TEST_F(DxfReader, AClosedLightPolylineClosesBeforeTheNextEntity) {
    // The closing segment, from the last vertex (0, 10) down to the first (0, 0), is
    // curved by the last vertex's bulge and comes before the line that follows.
    ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, [](DxfBuilder& b) {
        b.LightPolyline("A", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {0, 0, 0, 1});
        b.Line("A", 20, 0, 20, 10);
    })));
    const std::vector<DrawnSegment> drawn = DrawnSegments();
    ASSERT_EQ(drawn.size(), 3u + 18u + 1u);
    // The half circle on the left side bulges to x = -5 mm: the drawing is 25 mm wide.
    EXPECT_EQ(Pattern.PatternWidth, 250);
    EXPECT_EQ(drawn[3].X1, 50);  // from the last vertex, (0, 10)
    EXPECT_EQ(drawn[3].Y1, 0);
    EXPECT_EQ(drawn[20].X2, 50);  // round to the first, (0, 0)
    EXPECT_EQ(drawn[20].Y2, 100);
    EXPECT_EQ(drawn.back(), (DrawnSegment{250, 100, 250, 0, 1}));
}

TEST_F(DxfReader, CurvedSegmentsAddPointsUpToACap) {
    // Half circles 1600 mm across, one after the other: 2514 pieces each. 1600 of them
    // stay within the cap of 4 Mi points a drawing may come to; 1700 exceed it.
    auto halves = [](int n) {
        return Drawing({{"A", 1}}, [n](DxfBuilder& b) {
            DxfPoints points;
            for (int i = 0; i <= n; ++i) points.emplace_back(i % 2 == 0 ? 0 : 1600, 0);
            b.LightPolyline("A", points, false, DxfBulges(static_cast<size_t>(n), 1));
        });
    };
    ASSERT_TRUE(ReadText(halves(1600)));
    EXPECT_EQ(Pattern.StitchPointCount, 1601 + 1600 * 2513);
    EXPECT_FALSE(ReadText(halves(1700)));
}

TEST_F(DxfReader, LongTextsAndMeshFacesAddNothing) {
    // Recent releases write texts of thousands of bytes on one line, and a mesh's face
    // records as vertices at the origin that name corners: neither adds a point.
    struct Case {
        const char* What;
        std::function<void(DxfBuilder&)> Entity;
    };
    const Case cases[] = {
        {"a value line of 300 bytes",
         [](DxfBuilder& b) {
             b.Pair(0, "MTEXT");
             b.Pair(8, "A");
             b.Pair(1, std::string(300, 'x'));
         }},
        {"a mesh's face record",
         [](DxfBuilder& b) {
             b.Pair(0, "POLYLINE");
             b.Pair(8, "A");
             b.Pair(70, "64");
             for (const auto& [x, y, flags] : {std::tuple{30, 20, 192}, {35, 25, 192}, {0, 0, 128}}) {
                 b.Pair(0, "VERTEX");
                 b.Point(x, y);
                 b.Pair(70, std::to_string(flags));
             }
             b.Pair(0, "SEQEND");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, [&c](DxfBuilder& b) {
            b.Line("A", 30, 20, 40, 25);
            c.Entity(b);
        })));
        EXPECT_EQ(Pattern.PatternWidth, 100);
        EXPECT_EQ(Pattern.PatternHeight, 50);
    }
}

TEST_F(DxfReader, ALayerTurnedOffKeepsItsColour) {
    // A layer that is turned off carries its colour as a negative number; 0 and numbers
    // beyond -255 to 255 take colour 1.
    ASSERT_TRUE(
        ReadText(LineOnEachLayer({{"aux_iso", -6}, {"Last", -255}, {"Far", -256}, {"Big", 256}, {"No", 0}})));
    ASSERT_EQ(Pattern.ColourCount, 5);
    const Long want[] = {AcadColours[6], AcadColours[255], AcadColours[1], AcadColours[1], AcadColours[1]};
    for (Integer i = 1; i <= 5; ++i) EXPECT_EQ(Pattern.Palette[i].Rgb[1], want[i - 1]) << i;
    // An entity's own negative colour is none of its own: it draws in its layer's.
    ASSERT_TRUE(ReadText(Drawing({{"Blue", 5}}, [](DxfBuilder& b) { b.Line("Blue", 0, 0, 10, 5, -6); })));
    EXPECT_EQ(Pattern.ColourCount, 1);
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], AcadColours[5]);
}

TEST_F(DxfReader, ALayerDefinedTwiceDrawsInItsFirstEntry) {
    ASSERT_TRUE(ReadText(LineOnEachLayer({{"A", 1}, {"B", 3}, {"A", 5}, {"B", 4}})));
    ASSERT_EQ(Pattern.ColourCount, 4);
    EXPECT_EQ(PointColours(), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(Pattern.Palette[3].Usage, 0);
}

TEST_F(DxfReader, TheVertexCountOfALightPolylineEndsIt) {
    const DxfPoints square = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    for (const auto& [count, points, height] : {std::tuple{"2", 2, 0}, {"3", 3, 50}, {"6", 4, 50}}) {
        SCOPED_TRACE(count);
        const bool reads = ReadText(Drawing({{"A", 1}}, [count = count, &square](DxfBuilder& b) {
            b.Pair(0, "LWPOLYLINE");
            b.Pair(8, "A");
            b.Pair(90, count);
            for (const auto& [x, y] : square) b.Point(x, y);
            b.Line("A", 0, 20, 10, 20);
        }));
        ASSERT_TRUE(reads);
        EXPECT_EQ(Pattern.StitchPointCount, points + 2);
        EXPECT_EQ(Pattern.PatternHeight, 200);
        // The polyline's own height shows in where its first vertex lies below the line.
        EXPECT_EQ(Pattern.StitchPoints[1].Y, 2 * 200);
        EXPECT_EQ(Pattern.StitchPoints[points].Y, 2 * (200 - height));
    }
}

TEST_F(DxfReader, AClosedPolylineCutShortByAnotherEntityStaysOpen) {
    // No SEQEND ends the polyline: the LINE after it does, and it gets no closing segment.
    ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, [](DxfBuilder& b) {
        b.Pair(0, "POLYLINE");
        b.Pair(8, "A");
        b.Pair(70, "1");
        for (const auto& [x, y] : DxfPoints{{0, 0}, {10, 0}, {10, 5}}) {
            b.Pair(0, "VERTEX");
            b.Point(x, y);
        }
        b.Line("A", 20, 0, 20, 5);
    })));
    EXPECT_EQ(DrawnSegments(),
              (std::vector<DrawnSegment>{{0, 50, 100, 50, 1}, {100, 50, 100, 0, 1}, {200, 50, 200, 0, 1}}));
}

TEST_F(DxfReader, ScaledInsertsScaleTheirBasePoint) {
    // The hook's base point (1, 1) lands on the insertion point (10, 10): scaled by 2 and
    // 3 the hook runs to (14, 10) and up to (14, 13); with the line from the origin the
    // drawing is 14 by 13 mm.
    ASSERT_TRUE(ReadText(BlockDrawing(HookBlock, [](DxfBuilder& b) {
        b.Line("Red", 0, 0, 1, 1);
        b.Insert("Hook", "Red", 10, 10, {{41, 2}, {42, 3}});
    })));
    EXPECT_EQ(Pattern.PatternWidth, 140);
    EXPECT_EQ(Pattern.PatternHeight, 130);
    EXPECT_EQ(DrawnSegments(),
              (std::vector<DrawnSegment>{{0, 130, 10, 120, 1}, {100, 30, 140, 30, 1}, {140, 30, 140, 0, 1}}));
}

// A block "L" based at the origin: a line from (0, 0) to (10, 0) and on to (10, 5).
void LBlock(DxfBuilder& b) {
    b.Block("L", 0, 0, [](DxfBuilder& e) {
        e.Line("0", 0, 0, 10, 0);
        e.Line("0", 10, 0, 10, 5);
    });
}

// The extrusion (0, 0, -1) of an entity mirrored in a CAD program.
const std::vector<std::pair<int, double>> FacingDown = {{210, 0}, {220, 0}, {230, -1}};

std::vector<std::pair<int, double>> FacingDownAnd(std::vector<std::pair<int, double>> more) {
    more.insert(more.end(), FacingDown.begin(), FacingDown.end());
    return more;
}

TEST_F(DxfReader, MirroredInsertsKeepTheirCurvesOnTheirSide) {
    // A half circle below a chord 10 mm long (bulge 1, counterclockwise from its left
    // end): turned over about either axis its curve turns the other way round, so that it
    // stays the mirror image of itself.
    const auto arcBlock = [](DxfBuilder& b) {
        b.Block("Arc", 0, 0, [](DxfBuilder& e) { e.LightPolyline("0", {{0, 0}, {10, 0}}, false, {1}); });
    };
    struct Case {
        const char* What;
        std::vector<std::pair<int, double>> Scales;
        int MiddleY;  // of the middle point, as the preview shows it (y downward)
    };
    const Case cases[] = {
        {"as defined", {}, 50},          {"x scale -1", {{41, -1}}, 50},
        {"y scale -1", {{42, -1}}, 0},   {"both -1", {{41, -1}, {42, -1}}, 0},
        {"facing down", FacingDown, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(
            ReadText(BlockDrawing(arcBlock, [&c](DxfBuilder& b) { b.Insert("Arc", "Red", 0, 0, c.Scales); })));
        EXPECT_EQ(Pattern.PatternWidth, 100);
        EXPECT_EQ(Pattern.PatternHeight, 50);
        const std::vector<DrawnSegment> drawn = DrawnSegments();
        ASSERT_EQ(drawn.size(), 18u);
        EXPECT_EQ(drawn[9].Y1, c.MiddleY);
    }
}

TEST_F(DxfReader, EntitiesInAPlaneOfTheirOwnLandWhereTheFileSaysSeenFromAbove) {
    // An INSERT, a light polyline or a 2D polyline lies in the plane its extrusion faces:
    // facing down, x runs the other way and angles and curves turn the other way round.
    // A line lies in the drawing's own x and y whatever it carries. Box: the drawing's
    // box in millimetres; points: where it is drawn (ends of segments), in millimetres.
    struct Case {
        const char* What;
        std::function<void(DxfBuilder&)> Blocks;
        std::function<void(DxfBuilder&)> Entities;
        double MinX, MinY, MaxX, MaxY;
        DxfPoints Points;
    };
    const auto bar = [](DxfBuilder& b) { b.Block("Bar", 0, 0, [](DxfBuilder& e) { e.Line("0", 0, 0, 10, 0); }); };
    const auto nested = [](DxfBuilder& b) {
        LBlock(b);
        b.Block("Mirrored", 0, 0, [](DxfBuilder& e) { e.Insert("L", "0", 20, 0, FacingDown); });
        b.Block("Turned", 0, 0, [](DxfBuilder& e) { e.Insert("L", "0", 20, 0, {{50, 90}}); });
    };
    const auto fromOrigin = [](DxfBuilder& b) { b.Line("Red", 0, 0, 5, 5); };
    const auto curved = [](DxfBuilder& b) {
        b.LightPolyline("Red", {{0, 0}, {10, 0}}, false, {1}, 0, FacingDown);
    };
    const Case cases[] = {
        {"a mirrored INSERT beside a line",
         bar,
         [](DxfBuilder& b) {
             b.Line("Red", 0, 0, 50, 10);
             b.Insert("Bar", "Red", 100, 0, FacingDown);
         },
         -110,
         0,
         50,
         10,
         {{0, 0}, {50, 10}, {-100, 0}, {-110, 0}}},
        {"a mirrored light polyline beside a line",
         bar,
         [](DxfBuilder& b) {
             b.Line("Red", 0, 0, 30, 10);
             b.LightPolyline("Red", {{10, 0}, {20, 0}}, false, {}, 0, FacingDown);
         },
         -20,
         0,
         30,
         10,
         {{0, 0}, {30, 10}, {-10, 0}, {-20, 0}}},
        {"a mirrored INSERT at 0 degrees",
         LBlock,
         [&](DxfBuilder& b) {
             fromOrigin(b);
             b.Insert("L", "Red", 20, 0, FacingDown);
         },
         -30,
         0,
         5,
         5,
         {{-20, 0}, {-30, 0}, {-30, 5}}},
        // Turned 90 degrees in its plane before the plane is seen from above: the block's
        // x runs up and its y to the right.
        {"a mirrored INSERT at 90 degrees",
         LBlock,
         [&](DxfBuilder& b) {
             fromOrigin(b);
             b.Insert("L", "Red", 20, 0, FacingDownAnd({{50, 90}}));
         },
         -20,
         0,
         5,
         10,
         {{-20, 0}, {-20, 10}, {-15, 10}}},
        // A half circle counterclockwise from (0, 0) to (10, 0) in its plane, below its
        // chord: seen from above it runs to (-10, 0), still below.
        {"a mirrored light polyline with a curve",
         bar,
         [&](DxfBuilder& b) {
             fromOrigin(b);
             curved(b);
         },
         -10,
         -5,
         5,
         5,
         {{0, 0}, {-5, -5}, {-10, 0}}},
        {"a mirrored 2D polyline with a curve",
         bar,
         [&](DxfBuilder& b) {
             fromOrigin(b);
             b.Polyline("Red", {{0, 0}, {10, 0}}, false, {1}, 0, FacingDown);
         },
         -10,
         -5,
         5,
         5,
         {{0, 0}, {-5, -5}, {-10, 0}}},
        {"a 3D polyline that faces down",
         bar,
         [&](DxfBuilder& b) {
             fromOrigin(b);
             b.Pair(0, "POLYLINE");
             b.Pair(8, "Red");
             b.Pair(66, "1");
             b.Point(0, 0);
             b.Pair(70, "8");
             for (const auto& [code, v] : FacingDown) b.Real(code, v);
             for (double x : {10, 20}) {
                 b.Pair(0, "VERTEX");
                 b.Point(x, 0);
                 b.Pair(70, "32");
             }
             b.Pair(0, "SEQEND");
         },
         0,
         0,
         20,
         5,
         {{10, 0}, {20, 0}}},
        {"a line that faces down",
         bar,
         [](DxfBuilder& b) {
             b.Line("Red", 0, 0, 1, 0);
             b.Line("Red", 10, 0, 20, 5);
             for (const auto& [code, v] : FacingDown) b.Real(code, v);
         },
         0,
         0,
         20,
         5,
         {{0, 0}, {1, 0}, {10, 0}, {20, 5}}},
        // The block L placed at (20, 0) in a mirrored INSERT's plane, that block at
        // (100, 0) in the drawing.
        {"a mirrored INSERT in a plain one",
         nested,
         [&](DxfBuilder& b) {
             fromOrigin(b);
             b.Insert("Mirrored", "Red", 100, 0);
         },
         0,
         0,
         80,
         5,
         {{80, 0}, {70, 0}, {70, 5}}},
        // The block L turned 90 degrees at (20, 0), that block at (100, 0) in a mirrored
        // INSERT's plane.
        {"a plain INSERT in a mirrored one",
         nested,
         [&](DxfBuilder& b) {
             fromOrigin(b);
             b.Insert("Turned", "Red", 100, 0, FacingDown);
         },
         -120,
         0,
         5,
         10,
         {{-120, 0}, {-120, 10}, {-115, 10}}},
        // Facing (0, -3, 4), 5 mm above the drawing: a tilted plane is drawn as stored, its
        // own x and y the drawing's, as a drawing's tilted polylines are shown at their
        // size; seen from above they would be squeezed.
        {"a tilted light polyline",
         bar,
         [](DxfBuilder& b) {
             b.Line("Red", 20, 0, 20, 6);
             b.LightPolyline("Red", {{0, 0}, {10, 0}, {10, 10}}, false, {}, 0,
                             {{210, 0}, {220, -3}, {230, 4}, {38, 5}});
         },
         0,
         0,
         20,
         10,
         {{0, 0}, {10, 0}, {10, 10}, {20, 0}, {20, 6}}},
        // The half circle below its chord, in that plane: as stored, 5 mm deep.
        {"a curve in a tilted plane",
         bar,
         [](DxfBuilder& b) {
             b.LightPolyline("Red", {{0, 0}, {10, 0}}, false, {1}, 0, {{220, -3}, {230, 4}});
         },
         0,
         -5,
         10,
         0,
         {{0, 0}, {10, 0}}},
        // Within 1/64 of facing down: seen from above, x runs the other way.
        {"a plane nearly facing down",
         bar,
         [](DxfBuilder& b) {
             b.LightPolyline("Red", {{10, 0}, {20, 0}, {20, 5}}, false, {}, 0,
                             {{210, 0.001}, {220, 0.001}, {230, -1}});
         },
         -20,
         0,
         -10,
         5,
         {{-10, 0}, {-20, 0}, {-20, 5}}},
        {"a curve scaled unevenly",
         [](DxfBuilder& b) {
             b.Block("Arc", 0, 0, [](DxfBuilder& e) { e.LightPolyline("0", {{0, 0}, {10, 0}}, false, {1}); });
         },
         [](DxfBuilder& b) {
             b.Insert("Arc", "Red", 0, 0, {{42, 0.5}});
         },
         0,
         -2.5,
         10,
         0,
         {{0, 0}, {5, -2.5}, {10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(ReadText(BlockDrawing(c.Blocks, c.Entities)));
        EXPECT_EQ(Pattern.PatternWidth, std::lround((c.MaxX - c.MinX) * 10));
        EXPECT_EQ(Pattern.PatternHeight, std::lround((c.MaxY - c.MinY) * 10));
        std::vector<std::pair<long, long>> drawn;
        for (const DrawnSegment& d : DrawnSegments()) {
            drawn.emplace_back(d.X1, d.Y1);
            drawn.emplace_back(d.X2, d.Y2);
        }
        // The preview shows y downward from the top of the box.
        for (const auto& [x, y] : c.Points) {
            const std::pair<long, long> at{std::lround((x - c.MinX) * 10), std::lround((c.MaxY - y) * 10)};
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), at), drawn.end()) << "(" << x << ", " << y << ")";
        }
    }
}

TEST_F(DxfReader, CurvesWidenTheBoxTheScaleIsChosenFor) {
    // A chord of 2500 mm fits the stitch grid, but its curve of bulge 3 runs about
    // 4170 by 3750 mm: the drawing is shrunk for the curve and shows whole.
    for (double bulge : {3.0, -3.0}) {
        SCOPED_TRACE(bulge);
        ASSERT_TRUE(ReadText(Drawing({{"A", 1}}, [bulge](DxfBuilder& b) {
            b.LightPolyline("A", {{0, 0}, {2500, 0}}, false, {bulge});
        })));
        const Integer w = Pattern.PatternWidth, h = Pattern.PatternHeight;
        EXPECT_EQ(std::max(w, h), w);
        EXPECT_GT(w, 10000);
        EXPECT_LE(w, 16383);
        EXPECT_NEAR(static_cast<double>(w) / h, 4167.0 / 3750, 0.01);
        for (Long i = 1; i <= Pattern.StitchPointCount; ++i) {
            EXPECT_LE(Pattern.StitchPoints[i].X, 2 * w);
            EXPECT_LE(Pattern.StitchPoints[i].Y, 2 * h);
        }
    }
}

TEST_F(DxfReader, ObjectsAcrossPiecesOfTheFileReadWhole) {
    // A zigzag of 2000 lines 0.5 mm apart between comments of every length, a text of
    // 200,000 bytes in the middle and no line end after the last pair: the file is read a
    // piece at a time, and objects and lines that cross from one piece to the next read
    // whole.
    for (const char* lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(std::string(lineEnd) == "\n" ? "LF" : "CR LF");
        DxfBuilder b(lineEnd);
        b.Header("AC1009", 2);
        b.BeginEntities();
        for (int i = 0; i < 2000; ++i) {
            b.Pair(999, std::string(static_cast<size_t>(i * 37 % 301), 'c'));
            b.Line("0", 0.5 * i, i % 2, 0.5 * (i + 1), (i + 1) % 2);
            if (i == 1000) {
                b.Pair(0, "MTEXT");
                b.Pair(1, std::string(200000, 't'));
            }
        }
        b.Pair(0, "ENDSEC");
        b.Text += "  0" + std::string(lineEnd) + "EOF";
        ASSERT_TRUE(ReadText(b.Text));
        EXPECT_EQ(Pattern.StitchPointCount, 2001);
        EXPECT_EQ(Pattern.PatternWidth, 10000);
        EXPECT_EQ(Pattern.PatternHeight, 10);
        EXPECT_EQ(Pattern.StitchPoints[2001].X, 20000);
        // One path: a jump to its start, then every corner of the zigzag in turn.
        EXPECT_EQ(Pattern.StitchJumpCount, 1);
        int wrong = 0;
        for (Long k = 1; k <= Pattern.StitchPointCount; ++k) {
            const StitchPoint& p = Pattern.StitchPoints[k];
            const Integer x = static_cast<Integer>(10 * (k - 1)), y = (k - 1) % 2 == 0 ? 20 : 0;
            if ((p.X != x || p.Y != y || p.Kind != (k == 1 ? 1 : 0)) && wrong++ == 0)
                ADD_FAILURE() << "point " << k << " at " << p.X << ", " << p.Y;
        }
        EXPECT_EQ(wrong, 0);
    }
}

// ---- Drawings made to stall the reader end at once.

// Whether the tests run in a build with sanitizers, which reads far more slowly.
constexpr bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// The most a hostile drawing that asks for little work may take: it ends at once.
double MostSeconds() { return Sanitized() ? 10 : 1; }
// The most one that reads up to a cap (millions of points or items) may take on a busy
// machine; without the cap it would run for minutes.
double MostSecondsAtACap() { return Sanitized() ? 60 : 10; }

// Reads the drawing and says how long it took.
struct TimedRead {
    bool Opened;
    double Seconds;
};

class DxfHostile : public DxfReader {
protected:
    TimedRead Timed(const std::string& text) {
        const auto start = std::chrono::steady_clock::now();
        const bool opened = ReadText(text);
        return {opened, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    }
};

// One line from the origin to x, y, in a drawing of nothing else.
std::string LoneLine(const std::string& x, const std::string& y) {
    return "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n" + x + "\n21\n" + y +
           "\n0\nENDSEC\n0\nEOF\n";
}

TEST_F(DxfHostile, DrawingsNoScaleFitsFailAndTheWidestThatFitOpenWhole) {
    // The scale goes down by 0.9 in single precision until the drawing fits, at the least
    // to a few times the smallest single (1.4e-45), which fits some 5e48 drawing units.
    const auto insertScaled = [](double scale) {
        return BlockDrawing(HookBlock, [scale](DxfBuilder& b) {
            b.Insert("Hook", "Red", 0, 0, {{41, scale}, {42, scale}});
        });
    };
    struct Case {
        const char* What;
        std::string Text;
        bool Opens;
        double Aspect;  // width over height when it opens
    };
    const Case cases[] = {
        {"a line to 1e50", LoneLine("1e50", "1"), false, 0},
        {"a line to 1e60", LoneLine("1e60", "1"), false, 0},
        {"a line to 1e300", LoneLine("1e300", "1"), false, 0},
        {"a line to -1e60", LoneLine("-1e60", "1"), false, 0},
        {"a line to 3.4e38 each way", LoneLine("3.4e38", "3.4e38"), true, 1},
        {"a line to 1e48 and 5e47", LoneLine("1e48", "5e47"), true, 2},
        {"an insert scaled by 1e300", insertScaled(1e300), false, 0},
        {"an insert scaled by 1e30", insertScaled(1e30), true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const TimedRead r = Timed(c.Text);
        EXPECT_LT(r.Seconds, MostSeconds());
        ASSERT_EQ(r.Opened, c.Opens);
        if (!c.Opens) continue;
        const Integer w = Pattern.PatternWidth, h = Pattern.PatternHeight;
        EXPECT_GT(std::max(w, h), 10000);
        EXPECT_LE(std::max(w, h), 16383);
        EXPECT_NEAR(static_cast<double>(w) / h, c.Aspect, 0.01);
    }
}

// A drawing of blocks whose entities the given block writes, placed by one INSERT in an
// array of columns by rows 1 mm apart.
std::string ArrayOf(const std::function<void(DxfBuilder&)>& block, int columns, int rows) {
    return BlockDrawing([&block](DxfBuilder& b) { b.Block("Cell", 0, 0, block); },
                        [columns, rows](DxfBuilder& b) {
                            b.Insert("Cell", "Red", 0, 0, {{70, columns}, {71, rows}, {44, 1}, {45, 1}});
                        });
}

TEST_F(DxfHostile, InsertsPlaceAtMostAMillionCopies) {
    const auto line = [](DxfBuilder& b) { b.Line("0", 0, 0, 0.5, 0.5); };
    const TimedRead most = Timed(ArrayOf(line, 1024, 1024));
    EXPECT_TRUE(most.Opened);
    EXPECT_EQ(Pattern.StitchPointCount, 2 * 1024 * 1024);
    EXPECT_FALSE(Timed(ArrayOf(line, 1025, 1024)).Opened);
}

// Reads with a clock that has always moved on: every progress check shows the read's
// progress, and they are counted.
class ProgressShown {
public:
    ProgressShown() {
        Host().MonotonicSeconds = [this] { return Now += 1; };
        Host().ShowStatus = [this](const std::string&) { ++Count; };
        SetProgressClockStride(1);
    }
    ~ProgressShown() {
        SetProgressClockStride(DefaultProgressClockStride);
        ResetHostServices();
    }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;
    long Count = 0;

private:
    double Now = 0;
};

TEST_F(DxfHostile, PlacingEachCopyChecksTheProgress) {
    // One INSERT of 1000 copies: the window processes its messages after each copy, not
    // only after the object.
    ProgressShown progress;
    ASSERT_TRUE(ReadText(ArrayOf([](DxfBuilder& b) { b.Line("0", 0, 0, 0.5, 0.5); }, 1000, 1)));
    EXPECT_GE(progress.Count, 1000);
}

TEST_F(DxfHostile, ADrawingHoldsAtMostFourMillionPoints) {
    // Three lines apart from each other: a jump and a stitch each, six points a copy.
    const auto threeLines = [](DxfBuilder& b) {
        for (int i = 0; i < 3; ++i) b.Line("0", 0, 0.25 * i, 0.5, 0.25 * i);
    };
    EXPECT_TRUE(Timed(ArrayOf(threeLines, 1024, 682)).Opened);  // 4,190,208 points
    EXPECT_EQ(Pattern.StitchPointCount, 6 * 1024 * 682);
    EXPECT_FALSE(ReadText(ArrayOf(threeLines, 1024, 683)));  // 4,196,352 points
    const TimedRead beyond = Timed(ArrayOf(threeLines, 1024, 1024));
    EXPECT_FALSE(beyond.Opened);
    EXPECT_LT(beyond.Seconds, MostSecondsAtACap());
}

// The cap at its edge, on the sketch the reader fills: a drawing of exactly 4 Mi points
// is put out whole, and the point after them fails as it is appended (error 7). A curve
// whose bulge lies between two points on one spot has no pieces and counts nothing: 4 Mi
// points on one spot, each a half circle from the one before, are a drawing too.
TEST_F(DxfHostile, ASketchHoldsTheMostPointsAndNoMore) {
    const Long most = static_cast<Long>(MostDrawingPoints);
    for (bool onOneSpot : {false, true}) {
        SCOPED_TRACE(onOneSpot ? "half circles on one spot" : "a zigzag");
        DxfSketch sketch;
        auto append = [&sketch, onOneSpot](Long i) {
            if (onOneSpot)
                sketch.Append(5, 5, 1, 1, 0);
            else
                sketch.Append(static_cast<double>(i % 1000), static_cast<double>(i / 1000 % 2), 0, 1, 0);
        };
        for (Long i = 0; i < most; ++i) append(i);
        EXPECT_EQ(ErrorOf([&] { append(most); }), ErrOutOfMemory);
        ResetPatternModel(Pattern);
        EXPECT_EQ(ErrorOf([&] { sketch.Emit(Pattern, 10); }), 0);
        EXPECT_EQ(Pattern.StitchPointCount, most);
    }
}

// Appending counts the pieces a curve's angle asks for; put out at the drawing's scale,
// a curve may ask for more, and the drawing is checked again before any point is put
// out. Half circles 1600 mm across ask for 18 pieces by their angle and for 2514 in
// millimetres: 1668 of them and 951 straight points more come to 4 Mi points, and one
// straight point more fails with no point put out.
TEST_F(DxfHostile, ASketchWhoseCurvesPassTheCapAtItsScaleFailsBeforeAnyPointIsPutOut) {
    for (Long straight : {951, 952}) {
        SCOPED_TRACE(straight);
        DxfSketch sketch;
        sketch.Append(0, 0, 0, 1, 1);
        for (int i = 1; i <= 1668; ++i) sketch.Append(i % 2 == 0 ? 0 : 1600, 0, 1, 1, 0);
        for (Long k = 1; k <= straight; ++k) sketch.Append(0.5 * static_cast<double>(k), 10, 0, 1, 0);
        ResetPatternModel(Pattern);
        const int error = ErrorOf([&] { sketch.Emit(Pattern, 10); });
        EXPECT_EQ(error, straight == 951 ? 0 : ErrOutOfMemory);
        EXPECT_EQ(Pattern.StitchPointCount, straight == 951 ? static_cast<Long>(MostDrawingPoints) : 0);
    }
}

TEST_F(DxfHostile, PointsAndThePiecesOfTheirCurvesCountTowardsOneCap) {
    // A block of one closed light polyline whose four sides curve a little (11 degrees:
    // two pieces each): five points a copy and four more for the curves. Placed 916 by
    // 915 times, 4.19 M points and 3.35 M pieces, each within 4 Mi but not together: the
    // drawing is refused. Placed 682 by 683 times, its 4.19 M points in all open.
    const auto square = [](DxfBuilder& b) {
        b.LightPolyline("0", {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}, true, DxfBulges(4, 0.05));
    };
    ASSERT_TRUE(ReadText(ArrayOf(square, 682, 683)));
    EXPECT_EQ(Pattern.StitchPointCount, 9 * 682 * 683);
    // However many copies the INSERT asks for, placing them stops once their points and
    // the pieces their curves' angles ask for pass the cap: no more copies are placed
    // (one progress check each) than the cap holds, and no point is put out.
    for (const auto& [columns, rows] : {std::pair{916, 915}, std::pair{1024, 1024}}) {
        SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
        ProgressShown progress;
        EXPECT_FALSE(ReadText(ArrayOf(square, columns, rows)));
        EXPECT_LE(progress.Count, static_cast<long>(MostDrawingPoints / 9) + 100);
        EXPECT_EQ(Pattern.StitchPointCount, 0);
    }
}

TEST_F(DxfHostile, BlockItemsThatDrawNothingCountTowardsTheirBudget) {
    // A block of n INSERTs of a block the drawing lacks (or of n empty polylines) and a
    // line, placed 1024 by 1024 times: each copy goes through n + 1 items, 8 Mi in all
    // at the most.
    const auto inserts = [](int n) {
        return [n](DxfBuilder& b) {
            for (int i = 0; i < n; ++i) b.Insert("Nothing", "0", 0, 0);
            b.Line("0", 0, 0, 0.5, 0.5);
        };
    };
    const auto emptyPolylines = [](int n) {
        return [n](DxfBuilder& b) {
            for (int i = 0; i < n; ++i) {
                b.Pair(0, "LWPOLYLINE");
                b.Pair(8, "0");
                b.Pair(90, "0");
            }
            b.Line("0", 0, 0, 0.5, 0.5);
        };
    };
    struct Case {
        const char* What;
        std::function<void(DxfBuilder&)> Block;
        bool Opens;
    };
    const Case cases[] = {
        {"7 inserts of a missing block", inserts(7), true},
        {"8 inserts of a missing block", inserts(8), false},
        {"100 inserts of a missing block", inserts(100), false},
        {"1000 inserts of a missing block", inserts(1000), false},
        {"100 empty polylines", emptyPolylines(100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const TimedRead r = Timed(ArrayOf(c.Block, 1024, 1024));
        EXPECT_EQ(r.Opened, c.Opens);
        EXPECT_LT(r.Seconds, MostSecondsAtACap());
    }
}

TEST_F(DxfHostile, LayersOfLongNamesAreFoundAtOnce) {
    // 255 layers whose names of 5000 bytes differ only at their end; a block of two lines
    // on the last two in turn, placed 512 by 512 times.
    std::vector<DxfLayer> layers;
    for (int i = 0; i < 255; ++i) layers.push_back({std::string(5000, 'n') + std::to_string(i), 1 + i});
    DxfBuilder b("\n");
    b.Header("AC1009", 2);
    b.LayerTable(layers);
    b.Pair(0, "SECTION");
    b.Pair(2, "BLOCKS");
    b.Block("Two", 0, 0, [&layers](DxfBuilder& e) {
        e.Line(layers[253].Name, 0, 0, 0.5, 0);
        e.Line(layers[254].Name, 0.5, 0, 0.5, 0.5);
    });
    b.Pair(0, "ENDSEC");
    b.BeginEntities();
    b.Insert("Two", "0", 0, 0, {{70, 512}, {71, 512}, {44, 1}, {45, 1}});
    b.End();
    const TimedRead r = Timed(b.Text);
    EXPECT_TRUE(r.Opened);
    EXPECT_LT(r.Seconds, MostSecondsAtACap());
    EXPECT_EQ(Pattern.Palette[254].Rgb[1], AcadColours[254]);
    EXPECT_EQ(Pattern.Palette[255].Usage, UsagePath);
}

TEST(DxfTags, NumbersAndCodesReadAsTheNumberRuleReadsThem) {
    // The quick reading of plain decimals gives what the number rule gives, and every
    // other text goes the long way to the same value.
    for (const char* text : {"0",
                             "10",
                             "-10",
                             "0.5",
                             ".5",
                             "-.5",
                             "5.",
                             "1e5",
                             "1E+05",
                             "2.5e-3",
                             "-0.0",
                             "0001.2500",
                             "123456789012345678901234567890",
                             "1e-400",
                             "+3",
                             " 7",
                             "7 ",
                             "1 000",
                             "&H1F",
                             "&o17",
                             "1e",
                             "1e+",
                             "1D3",
                             "12abc",
                             "",
                             ".",
                             "-",
                             "inf",
                             "nan",
                             "0x10",
                             "1.5.5"}) {
        SCOPED_TRACE(text);
        const double want = TextNumberValue(text), got = DxfNumber(text);
        EXPECT_EQ(got, want);
        EXPECT_EQ(std::signbit(got), std::signbit(want));
    }
    EXPECT_THROW(DxfNumber("1e400"), RunError);
    struct Code {
        const char* Line;
        Integer Value;
    };
    for (const Code& c : std::initializer_list<Code>{{"0", 0},
                                                     {"  10", 10},
                                                     {" 20 ", 20},
                                                     {"-5", -5},
                                                     {"007", 7},
                                                     {"1071", 1071},
                                                     {"32767", 32767},
                                                     {"-32768", -32768}})
        EXPECT_EQ(DxfGroupCode(c.Line), c.Value) << c.Line;
    for (const char* bad : {"", "x", "+5", "1 0", "\t5", "5x"}) EXPECT_THROW(DxfGroupCode(bad), RunError) << bad;
    EXPECT_THROW(DxfGroupCode("40000"), RunError);
}

}  // namespace
