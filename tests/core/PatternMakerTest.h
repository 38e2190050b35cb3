#pragma once
// Pattern Maker reader tests: a scratch folder with the English texts loaded
// (the colour-note headings and the unknown-brand line name come from them),
// and reading charts made by the test writer.
#include <gtest/gtest.h>

#include <string>

#include "PatternMakerWriter.h"
#include "ScratchFolderTest.h"
#include "ShippedEnglish.h"
#include "model/PatternModel.h"
#include "readers/patternmaker/PatternMaker.h"
#include "viewer/shell/ShellState.h"

class PatternMakerTest : public ScratchFolderTest {
protected:
    ReadResult ReadBytes(const std::string& bytes, const std::string& name = "chart.xsd") {
        return Read(ReaderOf("XSD"), name, bytes);
    }
    ReadResult ReadChart(const pmwriter::PmChart& chart) { return ReadBytes(pmwriter::ChartFile(chart)); }

    ShippedEnglish English;
};

// One way of damaging a chart of a version, for tables of charts that fail.
struct ChartDamage {
    const char* What;
    int Version;
    void (*Apply)(pmwriter::PmChart&);
};

// The four quarters of a cell and its flags, for comparing cells at once.
struct CellIs {
    int Q0, Q1, Q2, Q3, Flags;
};

inline ::testing::AssertionResult CellMatches(Integer x, Integer y, const CellIs& want) {
    const GridCell& c = Pattern.Grid(x, y);
    if (c.Quarter[0] == want.Q0 && c.Quarter[1] == want.Q1 && c.Quarter[2] == want.Q2 && c.Quarter[3] == want.Q3 &&
        c.QuarterFlags == want.Flags)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "cell (" << x << ", " << y << ") is " << int{c.Quarter[0]} << " " << int{c.Quarter[1]} << " "
           << int{c.Quarter[2]} << " " << int{c.Quarter[3]} << " flags " << int{c.QuarterFlags};
}

// A plain cell of one colour.
inline CellIs Whole(int colour) { return {colour, colour, colour, colour, 0}; }

inline ::testing::AssertionResult LineIs(Long i, int x1, int y1, int x2, int y2) {
    if (i < 1 || i > Pattern.BackstitchCount) return ::testing::AssertionFailure() << "no line " << i;
    const BackstitchLine& l = Pattern.Backstitches[i];
    if (l.X1 == x1 && l.Y1 == y1 && l.X2 == x2 && l.Y2 == y2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "line " << i << " is (" << l.X1 << ", " << l.Y1 << ")-(" << l.X2 << ", " << l.Y2 << ")";
}
