#pragma once
// A design drawn in absolute needle positions (0.1 mm, y upward) and kept as the
// relative steps that machine formats store: stitches split to a largest stitch, jumps
// split to the largest step of the format, and colour changes. The writers of the
// formats with relative moves encode the steps; those with absolute positions add
// them up.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace designwriter {

enum class StepKind { Stitch, Jump, ColourChange };

struct SketchStep {
    StepKind Kind = StepKind::Stitch;
    int Dx = 0, Dy = 0;
};

class DesignSketch {
public:
    // largestStep: the longest move one record of the format can hold on either axis.
    explicit DesignSketch(int largestStep = 127) : LargestStep(largestStep) {}

    void StitchTo(int x, int y, int maxStitch = 30) {
        const int dx = x - X, dy = y - Y;
        const int parts = std::max(1, (std::max(std::abs(dx), std::abs(dy)) + maxStitch - 1) / maxStitch);
        const int startX = X, startY = Y;
        for (int i = 1; i <= parts; ++i)
            StepTo(startX + dx * i / parts, startY + dy * i / parts, StepKind::Stitch);
    }
    void JumpTo(int x, int y) { StepTo(x, y, StepKind::Jump); }
    void ColourChange() {
        Steps.push_back({StepKind::ColourChange, 0, 0});
        ++Colours;
    }

    std::vector<SketchStep> Steps;
    int Colours = 1;

private:
    void StepTo(int x, int y, StepKind kind) {
        do {
            const int dx = std::clamp(x - X, -LargestStep, LargestStep);
            const int dy = std::clamp(y - Y, -LargestStep, LargestStep);
            Steps.push_back({kind, dx, dy});
            X += dx;
            Y += dy;
        } while (x != X || y != Y);
    }
    int LargestStep;
    int X = 0, Y = 0;
};

// The sample design of the machine formats written by the tests: a star of satin
// stitch, a ring of running stitch around it and a spiral in its middle, each in a
// thread of its own.
inline DesignSketch SampleSketch(int largestStep = 127) {
    const double pi = 3.14159265358979323846;
    auto at = [](double r, double a) {
        return std::pair<int, int>{static_cast<int>(std::lround(r * std::sin(a))),
                                   static_cast<int>(std::lround(r * std::cos(a)))};
    };
    DesignSketch d(largestStep);
    // Star: ten edges between points of radius 300 and 120, sewn as a zigzag column.
    for (int edge = 0; edge < 10; ++edge) {
        const double a0 = pi * edge / 5, a1 = pi * (edge + 1) / 5;
        const double r0 = edge % 2 ? 120 : 300, r1 = edge % 2 ? 300 : 120;
        if (edge == 0) d.JumpTo(at(r0, a0).first, at(r0, a0).second);
        for (int i = 1; i <= 16; ++i) {
            const double t = i / 16.0;
            const double r = r0 + (r1 - r0) * t + (i % 2 ? 12 : -12);
            auto [x, y] = at(r, a0 + (a1 - a0) * t);
            d.StitchTo(x, y);
        }
    }
    d.ColourChange();
    d.JumpTo(0, 380);
    for (int i = 1; i <= 72; ++i) {
        auto [x, y] = at(380, 2 * pi * i / 72);
        d.StitchTo(x, y);
    }
    d.ColourChange();
    d.JumpTo(0, 0);
    for (int i = 1; i <= 96; ++i) {
        auto [x, y] = at(90.0 * i / 96, 2 * pi * i / 16);
        d.StitchTo(x, y);
    }
    return d;
}

}  // namespace designwriter
