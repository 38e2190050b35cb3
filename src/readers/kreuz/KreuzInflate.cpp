#include "readers/kreuz/KreuzInflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/ByteOrder.h"
#include "base/RunError.h"

namespace {

// Spaces after the inflated bytes at least: room for the two list counts.
constexpr uint64_t SpacesAfterStream = 8;

}  // namespace

// One byte more than the least buffer tells a stream of exactly that many bytes
// from a longer one.
InflatingChunk::InflatingChunk(std::string compressed, size_t mostBytes)
    : Compressed(std::move(compressed)), Window(KreuzInflateBufferBytes + 1), MostBytes(mostBytes) {
    if (Compressed.size() > UINT32_MAX || inflateInit(&Stream) != Z_OK) {
        Refused = true;
        return;
    }
    StreamOpen = true;
    inflateValidate(&Stream, 0);  // the check value is computed here, faster
    Stream.next_in = reinterpret_cast<Bytef*>(Compressed.data());
    Stream.avail_in = static_cast<uInt>(Compressed.size());
}

InflatingChunk::~InflatingChunk() {
    if (StreamOpen) inflateEnd(&Stream);
}

void InflatingChunk::Refuse() {
    Refused = true;
    Begin = End = 0;
}

// zlib never gives more than one byte past the bound, so a stream that passes it
// is refused with no more than the window inflated beyond it.
bool InflatingChunk::Inflate() {
    if (Inflated > MostBytes) {
        Refuse();
        return false;
    }
    const size_t room = static_cast<size_t>(std::min<uint64_t>(Window.size() - End, MostBytes + 1 - Inflated));
    Stream.next_out = Window.data() + End;
    Stream.avail_out = static_cast<uInt>(room);
    const int status = inflate(&Stream, Z_NO_FLUSH);
    const size_t got = room - Stream.avail_out;
    Inflated += got;
    // Z_BUF_ERROR with room left: the data ended before the stream did.
    if (Inflated > MostBytes || (status != Z_OK && status != Z_STREAM_END)) {
        Refuse();
        return false;
    }
    Check = libdeflate_adler32(Check, Window.data() + End, got);
    End += got;
    if (status == Z_STREAM_END) {
        // The stream ends with its check value, the 4 bytes zlib took last.
        if (static_cast<uint32_t>(BigEndianLong(Stream.next_in - 4)) != Check) {
            Refuse();
            return false;
        }
        Ended = true;
        SpacesLeft = std::max<uint64_t>(KreuzInflateBufferBytes, Inflated + SpacesAfterStream) - Inflated;
        inflateEnd(&Stream);
        StreamOpen = false;
    }
    return true;
}

// The bytes not yet read stay where they are in the widened window.
void InflatingChunk::LimitTo(size_t mostBytes) {
    MostBytes = mostBytes;
    if (mostBytes > KreuzInflateBufferBytes && Window.size() < KreuzLargeWindowBytes)
        Window.resize(KreuzLargeWindowBytes);
}

bool InflatingChunk::Fill() {
    if (Refused) RaiseError(ErrInvalidCall);
    if (Begin > 0) {
        std::memmove(Window.data(), Window.data() + Begin, End - Begin);
        End -= Begin;
        Begin = 0;
    }
    if (!Ended) {
        if (!Inflate()) RaiseError(ErrInvalidCall);
        return true;
    }
    const size_t n = static_cast<size_t>(std::min<uint64_t>(Window.size() - End, SpacesLeft));
    if (n == 0) return false;
    std::memset(Window.data() + End, ' ', n);
    End += n;
    SpacesLeft -= n;
    return true;
}

bool InflatingChunk::InflatesWithinWindow() {
    while (!Ended && !Refused && End < Window.size())
        if (!Inflate()) return false;
    return Ended;
}

const uint8_t* InflatingChunk::Take(size_t n) {
    if (n > KreuzInflateBufferBytes) RaiseError(ErrInvalidCall);
    while (End - Begin < n)
        if (!Fill()) RaiseError(ErrInputPastEnd);
    const uint8_t* p = Window.data() + Begin;
    Begin += n;
    return p;
}

std::string InflatingChunk::TakeText(size_t n) {
    std::string text;
    while (text.size() < n) {
        if (Begin == End && !Fill()) RaiseError(ErrInputPastEnd);
        const size_t k = std::min(End - Begin, n - text.size());
        text.append(reinterpret_cast<const char*>(Window.data() + Begin), k);
        Begin += k;
    }
    return text;
}

Long InflatingChunk::TakeLong() { return LittleEndianLong(Take(4)); }

void InflatingChunk::Skip(size_t n) {
    while (n > 0) {
        if (Begin == End && !Fill()) RaiseError(ErrInputPastEnd);
        const size_t k = std::min(End - Begin, n);
        Begin += k;
        n -= k;
    }
}

void InflatingChunk::Finish() {
    if (Refused) return;
    while (!Ended) {
        Begin = End = 0;
        if (!Inflate()) RaiseError(ErrInvalidCall);
    }
    Begin = End = 0;
    SpacesLeft = 0;
}
