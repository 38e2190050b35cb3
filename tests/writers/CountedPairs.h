#pragma once
// Stitch data of signed byte pairs with 0x80 escapes that counts its movement records
// (the escapes are not counted), for the formats whose header holds that count.
#include <string>

#include "ByteWriter.h"
#include "DesignSketch.h"

namespace designwriter {

struct CountedPairs {
    std::string Bytes;
    long Moves = 0;

    void Move(int dx, int dy) {
        Bytes += bytes::Pair(dx, dy);
        ++Moves;
    }
    void Escape(int code) { Bytes += bytes::Pair(0x80, code); }

    // The sketch's steps (of at most 127 either way); a jump is the escape jumpCode
    // before its move.
    static CountedPairs FromSketch(const DesignSketch& d, int jumpCode, int colourCode) {
        CountedPairs p;
        for (const SketchStep& s : d.Steps) {
            if (s.Kind == StepKind::ColourChange) {
                p.Escape(colourCode);
                continue;
            }
            if (s.Kind == StepKind::Jump) p.Escape(jumpCode);
            p.Move(s.Dx, s.Dy);
        }
        return p;
    }
};

}  // namespace designwriter
