#pragma once
// Writes Janome JEF, JEF+ and SEW designs byte by byte from their layouts, for the
// reader tests and the fuzzing seeds.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ByteWriter.h"
#include "DesignSketch.h"

namespace designwriter {

// A move record: dx and dy as signed bytes (-127 to 127).
inline std::string JanomeMove(int dx, int dy) { return {static_cast<char>(dx), static_cast<char>(dy)}; }
// An escape record: 0x80 and its code (1 colour change, 2 the next move is a jump).
inline std::string JanomeEscape(int code) { return {'\x80', static_cast<char>(code)}; }

// The records of a sketch: each jump step behind a jump escape.
inline std::string JanomeRecords(const DesignSketch& d) {
    std::string s;
    for (const SketchStep& step : d.Steps) {
        if (step.Kind == StepKind::ColourChange) {
            s += JanomeEscape(1);
            continue;
        }
        if (step.Kind == StepKind::Jump) s += JanomeEscape(2);
        s += JanomeMove(step.Dx, step.Dy);
    }
    return s;
}

struct JanomeDesign {
    JanomeDesign() = default;
    JanomeDesign(std::vector<long> chartIndexes, std::string records)
        : ChartIndexes(std::move(chartIndexes)), Records(std::move(records)) {}

    std::vector<long> ChartIndexes;
    std::string Records;
    std::optional<long> RecordCount;  // written as the record count in place of the records there are
    std::optional<long> ColourCount;  // written as the colour count in place of the number of indexes
    // JEF: written as the stitch data offset in place of where it is, right after the indexes.
    std::optional<long> StitchOffset;
    // SEW: one record count per colour; empty: every record counted for the first colour.
    std::vector<int> SewCounts;

    long WrittenRecordCount() const { return RecordCount.value_or(static_cast<long>(Records.size() / 2)); }
    long WrittenColourCount() const { return ColourCount.value_or(static_cast<long>(ChartIndexes.size())); }
};

// JEF and JEF+: stitch offset, 20 bytes, colour count, record count, 84 bytes, the
// chart indexes from 116, then the stitch data.
inline std::string JefFile(const JanomeDesign& d) {
    std::string s;
    bytes::PutLe32(s, d.StitchOffset.value_or(116 + 4 * static_cast<long>(d.ChartIndexes.size())));
    s += std::string(20, '\0');
    bytes::PutLe32(s, d.WrittenColourCount());
    bytes::PutLe32(s, d.WrittenRecordCount());
    s += std::string(84, '\0');
    for (long index : d.ChartIndexes) bytes::PutLe32(s, index);
    return s + d.Records;
}

// SEW: colour count, the chart indexes from 2, the record counts per colour from 50,
// the stitch data from 7544.
inline std::string SewFile(const JanomeDesign& d) {
    std::string s;
    bytes::PutLe16(s, static_cast<int>(d.WrittenColourCount()));
    for (long index : d.ChartIndexes) bytes::PutLe16(s, static_cast<int>(index));
    s.resize(50, '\0');
    std::vector<int> counts = d.SewCounts;
    if (counts.empty()) {
        counts.assign(d.ChartIndexes.size(), 0);
        if (!counts.empty()) counts[0] = static_cast<int>(d.WrittenRecordCount());
    }
    for (int count : counts) bytes::PutLe16(s, count);
    s.resize(7544, '\0');
    return s + d.Records;
}

// The sample sketch as a Janome design in the threads Red, Sunflower and Navy Blue.
inline JanomeDesign SampleJanomeDesign() { return JanomeDesign{{10, 37, 30}, JanomeRecords(SampleSketch())}; }

}  // namespace designwriter
