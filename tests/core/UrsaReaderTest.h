#pragma once
// Shared by the X-Stitch Studio tests: the brand keys the program ships, and a
// Floss folder of the test's own, without a symbol map until a test writes one.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ByteWriter.h"
#include "DesignReaderTest.h"
#include "services/AppPaths.h"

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
};
