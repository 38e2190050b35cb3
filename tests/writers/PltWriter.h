#pragma once
// Writes HPGL pen-plotter files (PLT) command by command, for the reader tests and the
// fuzzing seeds. Coordinates are plotter units of 0.025 mm.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace designwriter {

class PltBuilder {
public:
    explicit PltBuilder(std::string lineEnd = "\r\n") : LineEnd(std::move(lineEnd)) {}

    void Command(const std::string& command) { Text += command + ";" + LineEnd; }
    void SelectPen(int pen) { Command("SP" + std::to_string(pen)); }
    void PenUpTo(int x, int y) { Command("PU" + Pair(x, y)); }
    void PenDownTo(const std::vector<std::pair<int, int>>& points) {
        std::string list;
        for (const auto& [x, y] : points) list += (list.empty() ? "" : ",") + Pair(x, y);
        Command("PD" + list);
    }
    // An arc about the absolute centre by the angle in degrees.
    void ArcAbout(int cx, int cy, int degrees) { Command("AA" + Pair(cx, cy) + "," + std::to_string(degrees)); }

    std::string Text;

private:
    static std::string Pair(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    std::string LineEnd;
};

// The sample drawing: a square frame in pen 1, a circle in pen 2 and a five-pointed star
// in pen 3, 150 mm wide, 10 mm off the plotter's origin.
inline std::string SamplePlt(const std::string& lineEnd = "\r\n") {
    const double pi = 3.14159265358979323846;
    PltBuilder b(lineEnd);
    b.Command("IN");
    b.SelectPen(1);
    b.PenUpTo(400, 400);
    b.PenDownTo({{6400, 400}, {6400, 6400}, {400, 6400}, {400, 400}});
    b.SelectPen(2);
    b.PenUpTo(5800, 3400);
    b.ArcAbout(3400, 3400, 360);
    b.SelectPen(3);
    std::vector<std::pair<int, int>> star;
    for (int i = 1; i <= 5; ++i) {
        const double a = pi / 2 + i * 4 * pi / 5;
        star.emplace_back(3400 + static_cast<int>(std::lround(1800 * std::cos(a))),
                          3400 + static_cast<int>(std::lround(1800 * std::sin(a))));
    }
    b.PenUpTo(3400, 5200);
    b.PenDownTo(star);
    b.Command("PU");
    b.SelectPen(0);
    return b.Text;
}

}  // namespace designwriter
