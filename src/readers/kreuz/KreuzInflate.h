#pragma once
// The compressed chunks of a Kreuz chart, read as they inflate. The Kreuz program
// inflates a chunk into a buffer of spaces of 65,536 bytes and reads the chunk from
// there; a chunk is read here as if from that buffer (grown for the data of a large
// chart) while zlib inflates it into a small window, so that no more than the
// window is ever held. The window holds the least buffer and one byte, and grows to
// KreuzLargeWindowBytes once a bound past the least buffer is set: at every call zlib
// copies the last 32 KiB it gave into a window of its own, and at every refill the
// bytes not yet read move to the window's start, so a large chunk is inflated in
// large pieces to keep those copies few.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Types.h"

// The least inflation buffer: what the Kreuz program inflates every chunk into.
constexpr size_t KreuzInflateBufferBytes = 65536;
// The window of a chunk that may inflate to more than the least buffer.
constexpr size_t KreuzLargeWindowBytes = 262144;

// A whole zlib stream of at most a bound of bytes, read in order as the buffer of
// spaces it would inflate into: the inflated bytes, then spaces up to at least
// KreuzInflateBufferBytes and for at least 8 bytes after them, so that the two list
// counts of a data chunk that ends with its cells read as four spaces each.
//
// A stream that is damaged, ends early or inflates past the bound is refused as soon
// as that shows, with no more than the window inflated past the bound: a read then
// fails with error 5, as does any read once the stream has been refused. A read past
// the end of the buffer fails with error 62.
class InflatingChunk {
public:
    InflatingChunk(std::string compressed, size_t mostBytes);
    ~InflatingChunk();
    InflatingChunk(const InflatingChunk&) = delete;
    InflatingChunk& operator=(const InflatingChunk&) = delete;

    // A new bound, once the chunk's first fields tell what it may need. A bound past
    // the least buffer widens the window; bytes taken before are no longer valid.
    void LimitTo(size_t mostBytes);

    // Inflates as far as the window holds without raising an error: true when the
    // whole stream fits within it and the bound.
    bool InflatesWithinWindow();

    // The next n bytes (n at most KreuzInflateBufferBytes), valid until the next read.
    const uint8_t* Take(size_t n);
    // The next n bytes of any length: for a list read in one piece.
    std::string TakeText(size_t n);
    Byte TakeByte() { return Take(1)[0]; }
    Long TakeLong();
    void Skip(size_t n);

    // Inflates the rest of the stream: a stream damaged after the bytes read still
    // fails here.
    void Finish();

    // The bytes zlib has given so far.
    uint64_t InflatedBytes() const { return Inflated; }

private:
    // Adds bytes after those not yet read: inflated ones, or the spaces after the
    // stream. False when the buffer has no more; fails once the stream is refused.
    bool Fill();
    // Inflates into the rest of the window; false when the stream is refused.
    bool Inflate();
    void Refuse();

    std::string Compressed;
    z_stream Stream{};
    bool StreamOpen = false;
    std::vector<uint8_t> Window;
    size_t Begin = 0, End = 0;  // the bytes of the window not yet read
    uint64_t Inflated = 0;
    uint64_t MostBytes;
    bool Ended = false;  // zlib has reported the end of the stream
    bool Refused = false;
    uint64_t SpacesLeft = 0;  // spaces still to come after the stream's end
    uint32_t Check = 1;       // the Adler-32 value of the bytes inflated so far
};
