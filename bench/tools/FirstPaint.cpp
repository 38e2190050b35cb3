// Times a chart from the start of the viewer to the first paint of its preview.
//   kqv_first_paint --write FILE.uxs [SIDE]  writes a SIDE x SIDE chart (4000 by
//       default) of full cells in 12 colours, in bands, as a UXS file; a FILE.krz
//       gets the same chart as a Kreuz 2.2 file;
//   kqv_first_paint FILE                     starts the viewer on FILE as the program
//       does, prints the milliseconds from the start of this process to the end of
//       the preview's first paint, and quits;
//   kqv_first_paint --compare RUNS FILE_A FILE_B  starts this program on FILE_A and
//       on FILE_B in turn, RUNS times each, one fresh process per run, and prints
//       the median first paint of each (and processor time of the run), the ratios
//       B / A and each file's peak memory.
// Run it under a display (Xvfb), and under /usr/bin/time -v for the peak memory of
// a single run.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../BandedChart.h"
#include "../BandedKreuz.h"
#include "UxsWriter.h"
#include "model/PatternModel.h"
#include "platform/qt/QtHost.h"
#include "viewer/shell/ShellState.h"
#include "viewer/window/MainWindow.h"

namespace {

const auto Started = std::chrono::steady_clock::now();

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int WriteChart(const std::string& path, int side) {
    if (EndsWith(path, ".krz")) {
        bytes::WriteFile(path, BandedKreuzFile(side));
        return 0;
    }
    MakeBandedChart(side);
    uxs_test::UxsWriter().WriteFile(path, Pattern);
    return 0;
}

// One run of this program on the file: its first paint in milliseconds (below 0 when
// it printed none), the processor time of the whole run and its peak memory in KiB.
struct PaintRun {
    double Ms = -1;
    double CpuMs = 0;
    long PeakKiB = 0;
};

PaintRun RunOnce(const std::string& file) {
    PaintRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        char self[] = "/proc/self/exe";
        std::string name = file;
        char* args[] = {self, name.data(), nullptr};
        execv(self, args);
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
    run.PeakKiB = usage.ru_maxrss;
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    run.CpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    const size_t at = text.find("first paint after ");
    if (at != std::string::npos && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        run.Ms = std::atof(text.c_str() + at + 18);
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The figures of one file's runs.
struct PaintFigures {
    std::vector<double> Ms, CpuMs;
    long PeakKiB = 0;
    void Add(const PaintRun& run) {
        Ms.push_back(run.Ms);
        CpuMs.push_back(run.CpuMs);
        PeakKiB = std::max(PeakKiB, run.PeakKiB);
    }
    void Print(const char* label, const std::string& file) const {
        std::printf("%s %s: median first paint %.1f ms (best %.1f), processor time %.1f ms, peak %.1f MiB\n",
                    label, file.c_str(), Median(Ms), *std::min_element(Ms.begin(), Ms.end()), Median(CpuMs),
                    static_cast<double>(PeakKiB) / 1024.0);
    }
};

int Compare(int runs, const std::string& a, const std::string& b) {
    PaintFigures figuresA, figuresB;
    for (int i = 0; i < runs; ++i) {
        const PaintRun ra = RunOnce(a), rb = RunOnce(b);
        if (ra.Ms < 0 || rb.Ms < 0) {
            std::fprintf(stderr, "run %d: no first paint reported\n", i + 1);
            return 1;
        }
        figuresA.Add(ra);
        figuresB.Add(rb);
    }
    figuresA.Print("A", a);
    figuresB.Print("B", b);
    std::printf("B / A: %.2f, processor time %.2f (medians of %d interleaved runs each)\n",
                Median(figuresB.Ms) / Median(figuresA.Ms), Median(figuresB.CpuMs) / Median(figuresA.CpuMs), runs);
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
                const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                          Started);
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
    if (argc == 5 && std::string(argv[1]) == "--compare" && std::atoi(argv[2]) > 0)
        return Compare(std::atoi(argv[2]), argv[3], argv[4]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE | --write FILE.uxs|FILE.krz [SIDE] | --compare RUNS FILE_A FILE_B\n",
                     argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    InstallQtSystemFolders();
    MainWindow window(std::vector<std::string>{argv[0], argv[1]});
    FirstPaint watch(window.PreviewPicture, [&window] { window.QuitViewer(); });
    window.PreviewPicture->installEventFilter(&watch);
    window.Load();
    if (window.HasEnded()) return window.ExitStatus();
    window.show();
    window.activateWindow();
    return app.exec();
}
