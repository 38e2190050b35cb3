#pragma once
// Shared by the machine-embroidery reader tests: a scratch folder with the brand keys
// the program ships, and the check of a finished design's points.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ScratchFolderTest.h"
#include "model/PatternModel.h"
#include "platform/RecordingSurface.h"
#include "render/Preview.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"
#include "viewer/shell/ShellState.h"

class DesignReaderTest : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        SavedFloss = FlossFolder;
        UseShippedBrandKeys();
    }
    void TearDown() override {
        FlossFolder = SavedFloss;
        LoadPaletteKeys();
        ScratchFolderTest::TearDown();
    }
    void UseShippedBrandKeys() {
        FlossFolder = std::string(KQV_BIN_DIR) + "/Floss";
        LoadPaletteKeys();
    }
    // Brand keys from a folder without PalKeys.tbl: the one built-in key "DMC".
    void UseBuiltInBrandKeyOnly() {
        FlossFolder = Folder;
        LoadPaletteKeys();
    }
    std::string SavedFloss;
};

// One finished point: half-cell units, colour index, kind (0 stitch, 1 jump).
struct WantPoint {
    Integer X, Y;
    Byte Colour, Kind;
};

inline void ExpectPoints(const std::vector<WantPoint>& want) {
    ASSERT_EQ(Pattern.StitchPointCount, static_cast<Long>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
        const StitchPoint& p = Pattern.StitchPoints[static_cast<Long>(i + 1)];
        EXPECT_EQ(p.X, want[i].X) << "point " << i + 1;
        EXPECT_EQ(p.Y, want[i].Y) << "point " << i + 1;
        EXPECT_EQ(p.Colour, want[i].Colour) << "point " << i + 1;
        EXPECT_EQ(p.Kind, want[i].Kind) << "point " << i + 1;
    }
}

// The colours of the points in list order.
inline std::vector<int> PointColours() {
    std::vector<int> colours;
    for (Long i = 1; i <= Pattern.StitchPointCount; ++i) colours.push_back(Pattern.StitchPoints[i].Colour);
    return colours;
}

// One segment of a design as the preview draws it: from x1, y1 to x2, y2 in design units
// (0.1 mm from the top-left corner), in the colour of a palette index.
struct DrawnSegment {
    int X1, Y1, X2, Y2, Colour;
    bool operator==(const DrawnSegment&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const DrawnSegment& s) {
    return os << "(" << s.X1 << "," << s.Y1 << ")-(" << s.X2 << "," << s.Y2 << ") colour " << s.Colour;
}

// The segments that the preview's path pass draws of the design read, in the order it
// draws them, a stitch of no length as a segment from its point to itself. Each thread
// shows its palette index as its display colour.
inline std::vector<DrawnSegment> DrawnSegments() {
    for (Integer i = 1; i <= Pattern.ColourCount; ++i) Pattern.Palette[i].DisplayColours[1] = i;
    PreviewFrame f;
    f.HalfCell = 0.5f;  // one design unit a twip
    RecordingSurface picture;
    DrawStitchPathPass(picture, Pattern, f);
    std::vector<DrawnSegment> segments;
    for (const DrawCall& c : picture.Calls) {
        if (c.Op == DrawOp::Line)
            segments.push_back({static_cast<int>(c.X1), static_cast<int>(c.Y1), static_cast<int>(c.X2),
                                static_cast<int>(c.Y2), static_cast<int>(c.Colour)});
        else if (c.Op == DrawOp::Point)  // a stitch of no length
            segments.push_back({static_cast<int>(c.X1), static_cast<int>(c.Y1), static_cast<int>(c.X1),
                                static_cast<int>(c.Y1), static_cast<int>(c.Colour)});
    }
    return segments;
}
