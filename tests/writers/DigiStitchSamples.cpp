// DigiStitch samples: a flower on a larger canvas, so that it is cropped, in version 4
// (strands in the slots) and version 3. Every byte is needed: the knot list ends the file.
#include <string>
#include <vector>

#include "DigiStitchWriter.h"
#include "FormatSamples.h"

namespace {

using namespace digistitchwriter;

constexpr int CanvasWidth = 34, CanvasHeight = 30;

using bytes::RgbColour;

Chart SampleFlower(int version) {
    Chart c;
    c.Version = version;
    c.Width = CanvasWidth;
    c.Height = CanvasHeight;
    c.HeaderColourCount = 4;
    c.Author = "Ana Costa";
    c.Notes = "A flower, cropped to its stitches.";
    c.FabricA = "Aida";
    c.FabricB = "White";
    c.Slots = {{12, RgbColour(200, 30, 60), 65, "Red", "321", "DMC", 2, 1},
               {9, RgbColour(40, 130, 50), 66, "Green", "700", "DMC", 3, 1},
               {4, RgbColour(250, 210, 30), 67, "Yellow", "297", "Anchor", 2, 1},
               {2, RgbColour(60, 40, 20), 68, "Brown", "1", "DMC", 1, 1}};
    c.Cells.resize(static_cast<size_t>(CanvasWidth * CanvasHeight));
    auto at = [&c](int x, int y) -> Cell& { return c.Cells[static_cast<size_t>((y - 1) * CanvasWidth + x - 1)]; };
    for (int y = 4; y <= 26; ++y) {
        for (int x = 5; x <= 29; ++x) {
            const int dx = x - 17, dy = y - 11;
            if (dx * dx + dy * dy <= 36)
                at(x, y) = Full(0);  // the bloom
            else if (dx * dx + dy * dy <= 49)
                at(x, y) = {240, {0, 2, 2, 0}};  // its rim, in quarters
            else if (x == 17 && y > 17)
                at(x, y) = Full(1);  // the stem
            else if (y == 21 && x > 11 && x < 17)
                at(x, y) = {2, {1, 0, 0, 0}};  // leaves, half stitches
            else if (y == 21 && x > 17 && x < 23)
                at(x, y) = {4, {0, 1, 0, 0}};
        }
    }
    at(5, 26) = {16, {1, 0, 0, 0}};  // a quarter at the bottom-left corner of the stitched area
    c.Lines = {{3, 10, 4, 24, 4}, {3, 10, 4, 10, 18}, {3, 24, 4, 24, 18}};
    c.Knots = {{16, 10, 4, 3}, {17, 11, 8, 3}, {29, 26, 4, 2}};
    return c;
}

}  // namespace

KQV_FORMAT_SAMPLES("PTN", [] {
    return std::vector<FormatSample>{WholeSample("flower4.ptn", PtnFile(SampleFlower(4))),
                                     WholeSample("flower3.ptn", PtnFile(SampleFlower(3)))};
});
