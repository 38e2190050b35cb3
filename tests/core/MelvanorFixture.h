#pragma once
// Melvanor reader tests: a scratch folder and the thread tables the build writes
// into bin/Floss, loaded afresh for each test.
#include <string>

#include "MelvanorWriter.h"
#include "ShippedTablesTest.h"
#include "model/PatternModel.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"
#include "viewer/shell/ShellState.h"

class MelvanorTest : public ShippedTablesTest {
protected:
    void SetUp() override {
        ShippedTablesTest::SetUp();
        ASSERT_TRUE(FlossTableLoaded);
    }

    // The colour of each quarter of a cell, as four numbers.
    static std::string Quarters(int x, int y) {
        const GridCell& c = Pattern.Grid(x, y);
        std::string s;
        for (int q = 0; q <= 3; ++q) s += (q ? " " : "") + std::to_string(c.Quarter[q]);
        return s;
    }
};

// A colour of red, green and blue components, red in the low byte.
constexpr Long Rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }
