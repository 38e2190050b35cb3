// Times a chart from the start of the viewer to the first paint of its preview.
//   kqv_first_paint --write FILE.uxs [SIDE]  writes a SIDE x SIDE chart (4000 by
//       default) of full cells in 12 colours, in bands, as a UXS file;
//   kqv_first_paint FILE                     starts the viewer on FILE as the program
//       does, prints the milliseconds from the start of this process to the end of
//       the preview's first paint, and quits.
// Run it under a display (Xvfb) and /usr/bin/time -v for the peak memory.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "UxsWriter.h"
#include "model/PatternModel.h"
#include "platform/qt/QtHost.h"
#include "viewer/shell/ShellState.h"
#include "viewer/window/MainWindow.h"

namespace {

const auto Started = std::chrono::steady_clock::now();

int WriteChart(const std::string& path, int side) {
    ResetPatternModel();
    Pattern.OriginFamily = FamilyKorvalenta;  // a chart the exchange format's own program made
    Pattern.FileFormatVersion = 1.07f;
    Pattern.PatternWidth = Pattern.PatternHeight = static_cast<Integer>(side);
    Pattern.Grid.Redim(side, side);
    Pattern.ColourCount = 12;
    for (int i = 1; i <= 12; ++i) {
        Pattern.Palette[i].Rgb[1] = static_cast<Long>((0x2F1B07 * i) & 0xFFFFFF);
        Pattern.Palette[i].Number[1] = std::to_string(300 + i);
    }
    for (int y = 1; y <= side; ++y)
        for (int x = 1; x <= side; ++x) {
            GridCell& c = Pattern.Grid(x, y);
            const Byte colour = static_cast<Byte>(1 + (x / 7 + y / 5) % 12);
            for (int q = 0; q < 4; ++q) c.Quarter[q] = colour;
        }
    uxs_test::UxsWriter().WriteFile(path, Pattern);
    return 0;
}

// Reports the preview's first paint, then quits the viewer.
class FirstPaint : public QObject {
public:
    FirstPaint(QLabel* preview, std::function<void()> quit) : Preview(preview), Quit(std::move(quit)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == Preview && event->type() == QEvent::Paint && !Done) {
            // The label paints on return; the report follows as the next event.
            Done = true;
            QTimer::singleShot(0, this, [this] {
                const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Started);
                std::printf("%s %d x %d: first paint after %.1f ms\n",
                            PatternShown != 0 ? "chart" : "error panel for", Pattern.PatternWidth,
                            Pattern.PatternHeight, ms.count());
                std::fflush(stdout);
                Quit();
            });
        }
        return false;
    }

private:
    QLabel* Preview;
    std::function<void()> Quit;
    bool Done = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--write")
        return WriteChart(argv[2], argc >= 4 ? std::atoi(argv[3]) : 4000);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE | --write FILE.uxs [SIDE]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    InstallQtSystemFolders();
    Main window(std::vector<std::string>{argv[0], argv[1]});
    FirstPaint watch(window.cD0Prv, [&window] { window.QuitViewer(); });
    window.cD0Prv->installEventFilter(&watch);
    window.Load();
    if (window.HasEnded()) return window.ExitStatus();
    window.show();
    window.activateWindow();
    return app.exec();
}
