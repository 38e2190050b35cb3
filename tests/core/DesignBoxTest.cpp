// A design's box is that of its own points, wherever they lie: the same drawing wholly
// left of 0, wholly below 0, both, and across 0, in formats of absolute positions (PES,
// THR), a plotter drawing (PLT) and one of relative moves (DST).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "DesignReaderTest.h"
#include "DstWriter.h"
#include "PesWriter.h"
#include "PltWriter.h"
#include "ThrWriter.h"
#include "readers/embroidery/Dst.h"
#include "readers/embroidery/Pes.h"
#include "readers/embroidery/Plt.h"
#include "readers/embroidery/Thr.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;
using Points = std::vector<std::pair<int, int>>;

// Three positions in design units (0.1 mm, y upward), each step within one DST record.
struct BoxCase {
    const char* Where;
    Points Drawing;
    Integer Width, Height;
};

const BoxCase BoxCases[] = {
    {"left of 0", {{-100, 10}, {-60, 40}, {-30, 20}}, 70, 30},
    {"below 0", {{10, -100}, {40, -60}, {20, -30}}, 30, 70},
    {"left of and below 0", {{-100, -100}, {-60, -40}, {-30, -70}}, 70, 60},
    {"across 0", {{-50, -20}, {60, 30}, {10, -40}}, 110, 70},
};

// A jump to the first position, then stitches to the others.
std::string PesDrawing(const Points& drawing) {
    PesDesign d;
    Points points{{0, 0}};  // the block's first point, which the reader drops
    points.insert(points.end(), drawing.begin(), drawing.end());
    d.Blocks = {{1, 1, points}};
    return PesFile(d);
}

std::string PltDrawing(const Points& drawing) {
    PltBuilder b;
    b.SelectPen(1);
    b.PenUpTo(drawing[0].first * 4, drawing[0].second * 4);  // plotter units of 0.025 mm
    Points down;
    for (size_t i = 1; i < drawing.size(); ++i) down.emplace_back(drawing[i].first * 4, drawing[i].second * 4);
    b.PenDownTo(down);
    return b.Text;
}

std::string DstDrawing(const Points& drawing) {
    std::string body;
    int x = 0, y = 0;
    for (size_t i = 0; i < drawing.size(); ++i) {
        body += DstRecord(drawing[i].first - x, drawing[i].second - y, i == 0 ? DstType::Jump : DstType::Stitch);
        x = drawing[i].first;
        y = drawing[i].second;
    }
    body += DstEnd();
    return DstHeader(static_cast<long>(body.size() / 3)) + body;
}

// One record at each position, in 1/6 mm.
std::string ThrDrawing(const Points& drawing) {
    ThrDesign d;
    for (const auto& [x, y] : drawing) d.Stitches.push_back({x * 0.6f, y * 0.6f, 0});
    return ThrFile(d);
}

using DesignBox = DesignReaderTest;

TEST_F(DesignBox, TheBoxIsThatOfTheDesignsOwnPoints) {
    struct Format {
        const char* Name;
        ReaderChoice Reader;
        std::string (*File)(const Points&);
    };
    const Format formats[] = {{"design.pes", ReaderOf("PES"), PesDrawing},
                              {"design.plt", ReaderOf("PLT"), PltDrawing},
                              {"design.dst", ReaderOf("DST"), DstDrawing},
                              {"design.thr", ReaderOf("THR"), ThrDrawing}};
    for (const Format& f : formats) {
        for (const BoxCase& c : BoxCases) {
            SCOPED_TRACE(std::string(f.Name) + ", " + c.Where);
            ASSERT_TRUE(Read(f.Reader, f.Name, f.File(c.Drawing)));
            EXPECT_EQ(Pattern.PatternWidth, c.Width);
            EXPECT_EQ(Pattern.PatternHeight, c.Height);
            // The points fill the frame from edge to edge, in half-cell units.
            ASSERT_EQ(Pattern.StitchPointCount, 3);
            const StitchPoint* p = &Pattern.StitchPoints[1];
            const auto [left, right] = std::minmax({p[0].X, p[1].X, p[2].X});
            const auto [top, bottom] = std::minmax({p[0].Y, p[1].Y, p[2].Y});
            EXPECT_EQ(left, 0);
            EXPECT_EQ(right, 2 * c.Width);
            EXPECT_EQ(top, 0);
            EXPECT_EQ(bottom, 2 * c.Height);
        }
    }
}

}  // namespace
