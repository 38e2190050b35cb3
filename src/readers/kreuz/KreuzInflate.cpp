#include "readers/kreuz/KreuzInflate.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/ByteOrder.h"
#include "base/RunError.h"
#include "platform/NumberedFiles.h"

namespace {

// Spaces after the inflated bytes at least: room for the two list counts.
constexpr uint64_t SpacesAfterStream = 8;

void CreateEmptyFile(Integer fileNo, const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    OpenFile(fileNo, path, FileMode::Binary, FileAccess::Write);
}

#if defined(__SSE2__)
constexpr uint32_t AdlerBase = 65521;
// The most 32-byte blocks summed before the sums are reduced: 5,552 bytes, the most
// for which the sums cannot pass 32 bits.
constexpr size_t AdlerBlocks = 5552 / 32;

uint32_t SumOfLanes(__m128i v) {
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}
#endif

}  // namespace

// 32 bytes at a time: s1 gains their sum, s2 their sum weighted 32 down to 1 and 32
// times the s1 before them.
uint32_t Adler32(uint32_t adler, const uint8_t* bytes, size_t n) {
#if defined(__SSE2__)
    uint32_t s1 = adler & 0xFFFF, s2 = adler >> 16;
    const __m128i zero = _mm_setzero_si128();
    const __m128i weights[4] = {_mm_setr_epi16(32, 31, 30, 29, 28, 27, 26, 25), _mm_setr_epi16(24, 23, 22, 21, 20, 19, 18, 17),
                                _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9), _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1)};
    while (n >= 32) {
        const size_t blocks = std::min(n / 32, AdlerBlocks);
        n -= blocks * 32;
        __m128i before = _mm_cvtsi32_si128(static_cast<int>(s1 * blocks));  // s1 before each block, summed
        __m128i sum = zero, weighted = _mm_cvtsi32_si128(static_cast<int>(s2));
        for (size_t b = 0; b < blocks; ++b, bytes += 32) {
            const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
            const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16));
            before = _mm_add_epi32(before, sum);
            sum = _mm_add_epi32(sum, _mm_add_epi32(_mm_sad_epu8(lo, zero), _mm_sad_epu8(hi, zero)));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), weights[0]));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), weights[1]));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), weights[2]));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), weights[3]));
        }
        weighted = _mm_add_epi32(weighted, _mm_slli_epi32(before, 5));
        s1 = (s1 + SumOfLanes(sum)) % AdlerBase;
        s2 = SumOfLanes(weighted) % AdlerBase;
    }
    adler = (s2 << 16) | s1;
#endif
    return static_cast<uint32_t>(adler32(adler, bytes, static_cast<uInt>(n)));
}

// One byte more than the least buffer tells a stream of exactly that many bytes
// from a longer one.
InflatingChunk::InflatingChunk(std::string compressed, size_t mostBytes, Integer copyFileNo,
                               const std::string& copyPath)
    : Compressed(std::move(compressed)), Window(KreuzInflateBufferBytes + 1), MostBytes(mostBytes), CopyFileNo(copyFileNo),
      CopyPath(copyPath) {
    CreateEmptyFile(CopyFileNo, CopyPath);
    CopyOpen = true;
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
    if (CopyOpen) {
        try {
            CloseFile(CopyFileNo);
        } catch (const std::exception&) {
            // The copy is only a record of what was read.
        }
    }
}

// The copy is emptied: a stream that does not inflate leaves no bytes behind.
void InflatingChunk::Refuse() {
    Refused = true;
    Begin = End = 0;
    if (CopyOpen) {
        CopyOpen = false;
        CloseFile(CopyFileNo);
        CreateEmptyFile(CopyFileNo, CopyPath);
        CloseFile(CopyFileNo);
    }
}

void InflatingChunk::Copy(const uint8_t* bytes, size_t n) {
    if (n > 0) WriteBytes(CopyFileNo, bytes, n);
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
    Copy(Window.data() + End, got);
    Check = Adler32(Check, Window.data() + End, got);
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
    Copy(Window.data() + End, n);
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
    do Begin = End = 0;
    while (Fill());
    CopyOpen = false;
    CloseFile(CopyFileNo);
}
