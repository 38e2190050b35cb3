#pragma once
// Shared set-up of the renderer tests: a reset model, flat look, no grid, no wide
// lines, and a scratch run folder for the stored drawings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "model/PatternModel.h"
#include "platform/RecordingSurface.h"
#include "services/AppPaths.h"
#include "services/Settings.h"
#include "viewer/shell/ShellState.h"

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPatternModel(Pattern);
        ThreeDLevel[0] = 0;
        WideBackstitches[0] = 0;
        GridSpacing[0] = 0;
        SavedRunFolder = RunTempFolder;
        // One folder per process and test: other checkouts may run these tests at the same time.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        RunFolder = std::filesystem::temp_directory_path() / ("kqv_render_" + std::to_string(getpid()) + "_" +
                                                              info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(RunFolder);
        std::filesystem::create_directories(RunFolder);
        UseRunFolder(RunFolder);
    }
    // The run folder and the paths of the stored drawings in it.
    static void UseRunFolder(const std::filesystem::path& folder) {
        RunTempFolder = folder.string();
        PreviewCacheFiles[1] = RunTempFolder + "/Prv1.bmp";
        PreviewCacheFiles[2] = RunTempFolder + "/Prv2.bmp";
    }
    void TearDown() override {
        std::filesystem::remove_all(RunFolder);
        UseRunFolder(SavedRunFolder);
        ResetPatternModel(Pattern);
        ThreeDLevel[0] = 0;
        WideBackstitches[0] = 0;
        GridSpacing[0] = 0;
    }
    // Thread colour i with its display colours: fill, light and dark bevel.
    static void SetColour(int i, Long fill, Long light = 0x0A0A0A, Long dark = 0x0B0B0B) {
        if (Pattern.ColourCount < i) Pattern.ColourCount = static_cast<Integer>(i);
        Pattern.Palette[i].Rgb[1] = fill;
        Pattern.Palette[i].DisplayColours[1] = fill;
        Pattern.Palette[i].DisplayColours[5] = light;
        Pattern.Palette[i].DisplayColours[6] = dark;
    }
    // A chart of w by h empty cells.
    static void MakeChart(int w, int h) {
        Pattern.PatternWidth = static_cast<Integer>(w);
        Pattern.PatternHeight = static_cast<Integer>(h);
        Pattern.Grid.Redim(w, h);
    }
    static void SetCell(int x, int y, Byte tl, Byte tr, Byte bl, Byte br, Byte flags = 0) {
        GridCell& c = Pattern.Grid(x, y);
        c.Quarter[0] = tl;
        c.Quarter[1] = tr;
        c.Quarter[2] = bl;
        c.Quarter[3] = br;
        c.QuarterFlags = flags;
    }
    std::filesystem::path RunFolder;
    std::string SavedRunFolder;
};
