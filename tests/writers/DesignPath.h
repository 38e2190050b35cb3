#pragma once
// A machine-embroidery design as a list of absolute needle steps in 0.1 mm (x to the
// right, y upward), which the writers of the relative-move formats cut into records;
// with the sample motif they ship and a long random walk for the benchmark.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ByteWriter.h"

namespace designwriter {

enum class StepKind { Stitch, Jump, ColourChange };

struct PathStep {
    StepKind Kind = StepKind::Stitch;
    int X = 0, Y = 0;  // where the step ends; a colour change stays where it is
};

class DesignPath {
public:
    void StitchTo(int x, int y) { Add(StepKind::Stitch, x, y); }
    void JumpTo(int x, int y) { Add(StepKind::Jump, x, y); }
    void ColourChange() { Add(StepKind::ColourChange, X, Y); }
    const std::vector<PathStep>& Steps() const { return List; }
    // Colours in use: one more than the colour changes.
    int Colours() const {
        return 1 + static_cast<int>(std::count_if(List.begin(), List.end(),
                                                   [](const PathStep& s) { return s.Kind == StepKind::ColourChange; }));
    }

    // Every step as relative moves of at most limit units on either axis, each given to
    // emit(kind, dx, dy); a long step is cut into equal parts, a colour change is one
    // move of 0, 0.
    template <class Emit>
    void ForEachMove(int limit, Emit emit) const {
        int x = 0, y = 0;
        for (const PathStep& s : List) {
            if (s.Kind == StepKind::ColourChange) {
                emit(s.Kind, 0, 0);
                continue;
            }
            const int dx = s.X - x, dy = s.Y - y;
            const int parts = std::max(1, (std::max(std::abs(dx), std::abs(dy)) + limit - 1) / limit);
            for (int i = 1; i <= parts; ++i) {
                const int nx = s.X - dx + dx * i / parts, ny = s.Y - dy + dy * i / parts;
                emit(s.Kind, nx - x, ny - y);
                x = nx;
                y = ny;
            }
        }
    }

private:
    void Add(StepKind kind, int x, int y) {
        List.push_back(PathStep{kind, x, y});
        X = x;
        Y = y;
    }
    std::vector<PathStep> List;
    int X = 0, Y = 0;
};

// Stitch data of signed byte pairs with 0x80 escapes that counts its movement records
// (the escapes are not counted), for the formats whose header holds that count.
struct CountedPairs {
    std::string Bytes;
    long Moves = 0;

    void Move(int dx, int dy) {
        Bytes += bytes::Pair(dx, dy);
        ++Moves;
    }
    void Escape(int code) { Bytes += bytes::Pair(0x80, code); }

    // The path's moves; a jump is the escape jumpCode before its move.
    static CountedPairs FromPath(const DesignPath& d, int jumpCode, int colourCode) {
        CountedPairs p;
        d.ForEachMove(127, [&p, jumpCode, colourCode](StepKind kind, int dx, int dy) {
            if (kind == StepKind::ColourChange) {
                p.Escape(colourCode);
                return;
            }
            if (kind == StepKind::Jump) p.Escape(jumpCode);
            p.Move(dx, dy);
        });
        return p;
    }
};

// The motif the writers ship as samples: a satin heart (colour 1) in a frame of
// running stitch (colour 2), with four small crosses in the corners (colour 3).
inline DesignPath SampleMotif() {
    const double pi = 3.14159265358979323846;
    DesignPath d;
    auto heart = [pi](double t, double scale) {
        const double s = std::sin(2 * pi * t);
        const double x = 16 * s * s * s;
        const double y = 13 * std::cos(2 * pi * t) - 5 * std::cos(4 * pi * t) - 2 * std::cos(6 * pi * t) -
                         std::cos(8 * pi * t);
        return std::pair<int, int>{static_cast<int>(std::lround(x * scale)), static_cast<int>(std::lround(y * scale))};
    };
    d.JumpTo(heart(0, 15).first, heart(0, 15).second);
    for (int i = 0; i <= 240; ++i) {
        const auto [x, y] = heart(i / 240.0, i % 2 ? 15.0 : 12.0);
        d.StitchTo(x, y);
    }
    d.ColourChange();
    d.JumpTo(-320, -320);
    for (int side = 0; side < 4; ++side) {
        for (int i = 1; i <= 16; ++i) {
            const int a = -320 + 40 * i;
            switch (side) {
                case 0: d.StitchTo(a, -320); break;
                case 1: d.StitchTo(320, a); break;
                case 2: d.StitchTo(-a, 320); break;
                default: d.StitchTo(-320, -a); break;
            }
        }
    }
    d.ColourChange();
    for (int corner = 0; corner < 4; ++corner) {
        const int cx = corner % 2 ? 270 : -270, cy = corner / 2 ? 270 : -270;
        d.JumpTo(cx - 25, cy - 25);
        d.StitchTo(cx + 25, cy + 25);
        d.JumpTo(cx - 25, cy + 25);
        d.StitchTo(cx + 25, cy - 25);
    }
    return d;
}

// A random walk of short stitches inside a 200 mm square, a jump every 500 stitches
// and a colour change every 25,000.
inline DesignPath RandomWalk(int stitches, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> step(-40, 40);
    DesignPath d;
    int x = 0, y = 0;
    for (int i = 1; i <= stitches; ++i) {
        int dx = step(rng), dy = step(rng);
        if (std::abs(x + dx) > 1000) dx = -dx;
        if (std::abs(y + dy) > 1000) dy = -dy;
        x += dx;
        y += dy;
        if (i % 500 == 0) d.JumpTo(x, y);
        else d.StitchTo(x, y);
        if (i % 25000 == 0) d.ColourChange();
    }
    return d;
}

}  // namespace designwriter
