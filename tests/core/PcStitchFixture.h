#pragma once
// The scratch folder of the PCStitch reader tests, with the brand keys the program
// ships loaded (thread completion looks brands up in them).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ScratchFolderTest.h"
#include "readers/pcstitch/PcStitchPattern.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/ShellState.h"

class PcStitchTest : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        SavedFloss = FlossFolder;
        FlossFolder = std::string(KQV_BIN_DIR) + "/Floss";
        LoadPaletteKeys();
    }
    void TearDown() override {
        FlossFolder = SavedFloss;
        ScratchFolderTest::TearDown();
    }

    ReadResult ReadPattern(const std::string& bytes) { return Read(ReaderOf("BPT"), "chart.pat", bytes); }

    // Overwrites the 32-bit value at pos (0-based; from the end when negative).
    static std::string Patched32(std::string bytes, int64_t pos, int64_t value) {
        const size_t at = static_cast<size_t>(pos < 0 ? static_cast<int64_t>(bytes.size()) + pos : pos);
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    }

    static std::string Quarters(const GridCell& c) {
        std::string s;
        for (int q = 0; q < 4; ++q) s += std::to_string(c.Quarter[q]) + (q < 3 ? " " : "");
        return s + " f" + std::to_string(c.QuarterFlags);
    }
    static std::string Cell(int x, int y) { return Quarters(Pattern.Grid(x, y)); }

    std::string SavedFloss;
};

// The same, for files opened as the viewer opens them: the library step included.
class PcStitchOpenTest : public PcStitchTest {
protected:
    void TearDown() override {
        Pattern.LibraryFamily = 0;
        ResetPatternModel(Pattern);
        ItemCount = 0;
        CurrentFile.clear();
        PcStitchTest::TearDown();
    }
    void Open(const std::string& name, const std::string& bytes) {
        Write(name, bytes);
        CurrentFile = PathOf(name);
        Pattern.LibraryFamily = 0;
        ResetPatternModel(Pattern);
        OpenCurrentFile();
    }
};
