// A Melvanor motif library in the real window, offscreen: its first motif is shown
// with the floss colours the program ships, and Right and Left step through its
// three motifs without wrapping.
#include <gtest/gtest.h>

#include <QLabel>

#include "LibraryWindowTest.h"
#include "MelvanorWriter.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace melvanorwriter;

using MelvanorLibraryWindow = LibraryWindowTest;

std::string ThreeMotifLibrary() {
    std::vector<LibraryEntry> items;
    const int sizes[3] = {6, 9, 12};
    const int colours[3] = {666, 699, 798};
    const char* names[3] = {"Rose", "Leaf", "Wave"};
    for (int k = 0; k < 3; ++k) {
        Motif m;
        m.Width = m.Height = sizes[k];
        m.Colours = {colours[k]};
        m.Cells = Codes16(1, {0x8000 | (sizes[k] * sizes[k]), 0x0001});
        items.push_back({names[k], McxFile(m)});
    }
    return MlxFile("Garden", items);
}

TEST_F(MelvanorLibraryWindow, RightAndLeftStepThroughTheMotifs) {
    const std::string path = Base + "/charts/garden.mlx";
    bytes::WriteFile(path, ThreeMotifLibrary());
    Start(path);

    EXPECT_EQ(ItemCount, 3);
    struct Shown {
        Integer Width;
        Long Rgb;
    };
    auto expectShown = [](const Shown& s) {
        EXPECT_EQ(Pattern.OriginFamily, FamilyMelvanorMotif);
        EXPECT_EQ(Pattern.PatternWidth, s.Width);
        EXPECT_EQ(Pattern.Palette[1].Rgb[1], s.Rgb);
    };
    const Shown rose{6, 227 | (29 << 8) | (66 << 16)}, leaf{9, 5 | (101 << 8) | (23 << 16)},
        wave{12, 70 | (106 << 8) | (142 << 16)};
    expectShown(rose);
    EXPECT_TRUE(Window->InfoLineLabel->text().contains("Melvanor"));
    Key(Qt::Key_Right);
    expectShown(leaf);
    Key(Qt::Key_Right);
    expectShown(wave);
    Key(Qt::Key_Right);  // the last motif: stays
    expectShown(wave);
    Key(Qt::Key_Left);
    expectShown(leaf);
}

}  // namespace
