#pragma once
// Shared by the machine-embroidery reader tests: a scratch folder with the brand keys
// the program ships, and the check of a finished design's points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolderTest.h"
#include "model/PatternModel.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"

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
