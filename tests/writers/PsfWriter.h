#pragma once
// Writes PSF designs byte by byte from their layout, for the reader tests and the
// fuzzing seeds: a 260-byte header, 3-byte stitch records, then the colour list and the
// thread table, whose positions the header gives.
#include <cstdlib>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "DesignSketch.h"

namespace designwriter {

constexpr int PsfStitch = 0x80, PsfJump = 0x81, PsfColourChange = 0x88;

// One record: flags, y magnitude, x magnitude; the steps' signs go into bits 0x20 (x)
// and 0x40 (y) of the flags.
inline std::string PsfRecord(int code, int dx = 0, int dy = 0) {
    const int flags = code | (dx < 0 ? 0x20 : 0) | (dy < 0 ? 0x40 : 0);
    return {static_cast<char>(flags), static_cast<char>(std::abs(dy)), static_cast<char>(std::abs(dx))};
}

struct PsfThread {
    std::string Name;
    int Red = 0, Green = 0, Blue = 0;
};

struct PsfDesign {
    std::vector<PsfThread> Threads;
    std::vector<int> ColourList;  // thread numbers taken at the colour changes (0: no change)
    std::string Records;
    // Written in place of the real counts when set.
    long StitchCount = -1, ColourListCount = -1, ThreadCount = -1;
    std::string Signature = "V9.99";
};

inline std::string PsfFile(const PsfDesign& d) {
    using namespace bytes;
    const long records = d.StitchCount >= 0 ? d.StitchCount : static_cast<long>(d.Records.size() / 3);
    const size_t listAt = 260 + d.Records.size();
    const size_t tableAt = listAt + 2 + 4 + 16 * d.ColourList.size();
    std::string f = Padded(d.Signature, 5);
    f += std::string(4, '\0');
    PutLe32(f, records);
    f += std::string(15, '\0');
    PutLe32(f, static_cast<int64_t>(listAt));
    f += std::string(10, '\0');
    PutLe32(f, static_cast<int64_t>(tableAt));
    f.resize(260, '\0');
    f += d.Records;

    f += std::string(2, '\0');
    PutLe32(f, d.ColourListCount >= 0 ? d.ColourListCount : static_cast<long>(d.ColourList.size()));
    for (int thread : d.ColourList) {
        PutLe32(f, 0x12345600);  // the skipped 4 bytes
        PutLe32(f, thread);
        f += std::string(8, '\0');
    }

    f += std::string(5, '\0');
    PutLe16(f, d.ThreadCount >= 0 ? static_cast<int>(d.ThreadCount) : static_cast<int>(d.Threads.size()));
    for (const PsfThread& t : d.Threads) {
        f += std::string(5, '\0');
        PutWordText(f, "block");
        PutWordText(f, t.Name);
        PutWordText(f, "");
        f += std::string(12, '\0');
        PutByte(f, t.Red);
        PutByte(f, t.Green);
        PutByte(f, t.Blue);
    }
    return f;
}

// The records of a sketch: steps of up to 255 units, a colour change per thread change.
inline std::string PsfRecords(const DesignSketch& sketch) {
    std::string r;
    for (const SketchStep& s : sketch.Steps) {
        if (s.Kind == StepKind::ColourChange)
            r += PsfRecord(PsfColourChange);
        else
            r += PsfRecord(s.Kind == StepKind::Jump ? PsfJump : PsfStitch, s.Dx, s.Dy);
    }
    return r;
}

// The sample design in three threads of its own.
inline PsfDesign SamplePsfDesign() {
    PsfDesign d;
    d.Threads = {{"Gold", 230, 180, 40}, {"Sky blue", 80, 150, 220}, {"Unknown", 180, 30, 60}};
    d.ColourList = {2, 3};
    d.Records = PsfRecords(SampleSketch(255));
    return d;
}

}  // namespace designwriter
