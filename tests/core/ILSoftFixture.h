#pragma once
// I.L.SOFT reader tests: a scratch folder, the brand keys and the brand and DMC
// floss tables the build writes into bin/Floss, and a way to run one decoder of
// the reader on bytes of its own.
#include <initializer_list>
#include <string>

#include "ILSoftWriter.h"
#include "ShippedTablesTest.h"
#include "model/PatternModel.h"
#include "services/reading/RunReader.h"
#include "services/AppPaths.h"
#include "services/reading/PatternInput.h"
#include "services/ThreadTables.h"
#include "viewer/shell/ShellState.h"

class ILSoftTest : public ShippedTablesTest {
protected:
    void SetUp() override {
        ShippedTablesTest::SetUp();
        ASSERT_TRUE(FlossTableLoaded);
    }

    // Runs body on an input over bytes, with a fresh model whose grid is a canvas of
    // side cells; the result fails when the body fails.
    template <class Body>
    ReadResult Decode(const std::string& bytes, Integer side, Body body) {
        ResetPatternModel(Pattern);
        Pattern.PatternWidth = Pattern.PatternHeight = side;
        Pattern.Grid.Redim(side, side);
        return RunReader(Pattern, ReadSource::Memory(PathOf("part.bin"), bytes), [&body](ReadContext& r) {
            body(r.Input);
            return ReadOutcome::ReadUnchecked;
        });
    }

    // The colour of each quarter of a cell, as four numbers.
    static std::string Quarters(int x, int y) {
        const GridCell& c = Pattern.Grid(x, y);
        std::string s;
        for (int q = 0; q <= 3; ++q) s += (q ? " " : "") + std::to_string(c.Quarter[q]);
        return s;
    }
};

// Little-endian 16-bit words.
inline std::string WordBytes(std::initializer_list<int> words) {
    std::string s;
    for (int w : words) bytes::PutLe16(s, w);
    return s;
}

inline std::string ByteValues(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) bytes::PutByte(s, v);
    return s;
}
