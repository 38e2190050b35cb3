#pragma once
// Shared by the X-Stitch Studio tests: the brand keys the program ships, and a
// Floss folder of the test's own, without a symbol map until a test writes one;
// the quarters of a cell.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ByteWriter.h"
#include "DesignReaderTest.h"
#include "services/AppPaths.h"
#include "viewer/shell/ShellState.h"

class UrsaReaderTest : public DesignReaderTest {
protected:
    void SetUp() override {
        DesignReaderTest::SetUp();
        FlossFolder = Folder;  // the shipped keys stay loaded
    }

    // UrsaSmb.tbl of (character, symbol code) pairs, with count in place of their number.
    void WriteSymbolMap(const std::vector<std::pair<int, int>>& pairs, std::optional<int> count = {}) {
        std::string s;
        bytes::PutLe16(s, count.value_or(static_cast<int>(pairs.size())));
        for (const auto& [character, code] : pairs) {
            bytes::PutByte(s, character);
            bytes::PutByte(s, code);
        }
        Write("UrsaSmb.tbl", s);
    }

    // The four quarters of Grid cell (x, y).
    static std::vector<int> Quarters(int x, int y) {
        const GridCell& cell = Pattern.Grid(x, y);
        return {cell.Quarter[0], cell.Quarter[1], cell.Quarter[2], cell.Quarter[3]};
    }
};

using Cells = std::vector<int>;
