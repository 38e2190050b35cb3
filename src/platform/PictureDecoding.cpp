#include "platform/PictureDecoding.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

// JPEG markers.
constexpr int StartOfImage = 0xD8, EndOfImage = 0xD9, StartOfScan = 0xDA;

// A frame marker: SOF0 to SOF15 but for the Huffman and arithmetic table markers and
// the reserved one between them.
bool IsFrameMarker(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsProgressiveFrame(int marker) {
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

// SOF9 to SOF15: the scans are arithmetic-coded.
bool IsArithmeticFrame(int marker) { return marker >= 0xC9; }

// Markers that stand alone, without a length: TEM and RST0 to RST7, and the ones below
// the frame markers, for which the decoder has no segment: it stops at such a marker,
// or, where it looks for a restart marker inside a scan, passes over it as standing
// alone. Read as standing alone, they hide no scan the decoder goes on to.
bool StandsAlone(int marker) { return marker < 0xC0 || (marker >= 0xD0 && marker <= 0xD7); }

int BigEndian16(std::istream& in) {
    const int high = in.get();
    const int low = in.get();
    return high < 0 || low < 0 ? -1 : high << 8 | low;
}

// The next marker as the decoder finds it: bytes up to an 0xFF are passed over, fill
// bytes of 0xFF skipped, and 0xFF 0x00 is no marker. -1 at the end of the file. Every
// turn reads a byte, so the file's end ends the search. passed counts the bytes passed
// over, but for the marker and its fill bytes: a scan's data where the search starts
// after the scan's header.
int NextMarker(std::istream& in, int64_t& passed) {
    passed = 0;
    for (;;) {
        int c = in.get();
        for (; c >= 0 && c != 0xFF; c = in.get()) ++passed;
        int64_t fill = 0;
        for (; c == 0xFF; c = in.get()) ++fill;
        if (c < 0) return -1;
        if (c != 0) return c;
        passed += fill + 1;
    }
}

struct Component {
    int Id = 0;
    int H = 0, V = 0;  // sampling factors, 1 to 4
};

struct Frame {
    bool Found = false;
    bool Progressive = false;
    bool Arithmetic = false;
    int64_t Width = 0, Height = 0;
    std::vector<Component> Components;
};

// The frame header after its length: precision, height, width and the components,
// three bytes each. False when the decoder would refuse it.
bool ReadFrame(std::istream& in, int marker, int length, Frame& frame) {
    in.get();  // sample precision
    frame.Height = BigEndian16(in);
    frame.Width = BigEndian16(in);
    const int count = in.get();
    if (frame.Height <= 0 || frame.Width <= 0 || count <= 0 || length != 8 + 3 * count) return false;
    for (int i = 0; i < count; ++i) {
        const int id = in.get();
        const int sampling = in.get();
        in.get();  // quantisation table
        if (sampling < 0) return false;
        const Component c{id, sampling >> 4, sampling & 0x0F};
        if (c.H < 1 || c.H > 4 || c.V < 1 || c.V > 4) return false;
        frame.Components.push_back(c);
    }
    frame.Found = true;
    frame.Progressive = IsProgressiveFrame(marker);
    frame.Arithmetic = IsArithmeticFrame(marker);
    return true;
}

int64_t CeilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }
int64_t RoundUp(int64_t a, int64_t unit) { return CeilDiv(a, unit) * unit; }

// The blocks of each component, at its own sampling and rounded up to whole sampling
// units.
std::vector<int64_t> ComponentBlocks(const Frame& frame) {
    int maxH = 1, maxV = 1;
    for (const Component& c : frame.Components) {
        maxH = std::max(maxH, c.H);
        maxV = std::max(maxV, c.V);
    }
    std::vector<int64_t> blocks;
    for (const Component& c : frame.Components) {
        const int64_t columns = RoundUp(CeilDiv(frame.Width * c.H, 8 * maxH), c.H);
        const int64_t rows = RoundUp(CeilDiv(frame.Height * c.V, 8 * maxV), c.V);
        blocks.push_back(columns * rows);
    }
    return blocks;
}

// The most components one scan holds, and the first components of the frame a scan's
// selectors are matched with.
constexpr int MostInScan = 4;

// The components a scan holds, from its header after the length, as indexes into the
// frame's components; empty when the decoder refuses the header: a count beyond 1 to
// 4 or one that the length does not hold, or a selector that names no component (or
// one named before in the scan).
std::vector<size_t> ReadScan(std::istream& in, int length, const Frame& frame) {
    const int count = in.get();
    if (count < 1 || count > MostInScan || length != 6 + 2 * count) return {};
    std::vector<size_t> held;
    for (int i = 0; i < count; ++i) {
        const int selector = in.get();
        in.get();  // the entropy tables
        const size_t searched = std::min<size_t>(frame.Components.size(), MostInScan);
        size_t c = 0;
        while (c < searched &&
               (frame.Components[c].Id != selector || std::find(held.begin(), held.end(), c) != held.end()))
            ++c;
        if (selector < 0 || c == searched) return {};
        held.push_back(c);
    }
    return held;
}

// Whether two of the components that a scan's selectors are matched with share an
// identifier: which of them a scan holds is then the decoder's own choice, which its
// versions make differently.
bool SharesAnIdentifier(const Frame& frame) {
    const size_t searched = std::min<size_t>(frame.Components.size(), MostInScan);
    for (size_t a = 0; a < searched; ++a)
        for (size_t b = a + 1; b < searched; ++b)
            if (frame.Components[a].Id == frame.Components[b].Id) return true;
    return false;
}

JpegCost NotFollowed() {
    JpegCost cost;
    cost.Followed = false;
    return cost;
}

}  // namespace

JpegCost JpegDecodingCost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return NotFollowed();
    if (in.get() != 0xFF || in.get() != StartOfImage) return {};
    Frame frame;
    std::vector<int64_t> blocks;
    JpegCost cost;
    bool scanned = false;
    // Whether the walk is in an arithmetic-coded scan's data, which goes on past restart
    // markers; and whether that scan is the picture's only one.
    bool inArithmeticData = false, onlyScan = false;
    // Every turn reads at least the marker's two bytes and moves on past its segment,
    // so the file's end ends the walk. Segments are passed over by reading on, not by
    // seeking: a picture of tens of thousands of scans is walked in a few milliseconds.
    // The walk stops only where the decoder stops: at the end of the picture or of the
    // file, or at a segment that the decoder refuses.
    for (;;) {
        int64_t passed = 0;
        const int marker = NextMarker(in, passed);
        if (inArithmeticData) cost.ArithmeticBytes += passed;
        if (marker < 0 || marker == StartOfImage || marker == EndOfImage) break;
        if (StandsAlone(marker)) continue;
        if (onlyScan) break;
        inArithmeticData = false;
        // A length below 2 does not even hold itself: where the decoder does not refuse
        // the segment, it reads it as one with nothing to skip and looks for the next
        // marker right after the length, and so does the walk.
        const int length = BigEndian16(in);
        if (length < 0) break;
        int read = 2;  // the bytes of the segment read so far
        if (IsFrameMarker(marker)) {
            if (frame.Found || !ReadFrame(in, marker, length, frame)) break;
            if (SharesAnIdentifier(frame)) return NotFollowed();
            blocks = ComponentBlocks(frame);
            read = length;
        } else if (marker == StartOfScan) {
            if (!frame.Found) break;
            const std::vector<size_t> held = ReadScan(in, length, frame);
            if (held.empty()) break;
            read += 1 + 2 * static_cast<int>(held.size());
            const int64_t blockCost = frame.Arithmetic ? ArithmeticBlockCost : 1;
            for (size_t c : held) cost.Blocks += blocks[c] * blockCost;
            inArithmeticData = frame.Arithmetic;
            if (!scanned) {
                scanned = true;
                // A picture in one scan is decoded as it is read: the decoder takes no
                // further scan. Of an arithmetic-coded one the walk reads on over its data.
                onlyScan = !frame.Progressive && held.size() == frame.Components.size();
                if (onlyScan && !frame.Arithmetic) break;
                if (!onlyScan)
                    for (int64_t n : blocks) cost.CoefficientBytes += n * 64 * 2;
            }
        }
        if (length > read) in.ignore(length - read);
        if (!in) break;
    }
    if (in.bad()) return NotFollowed();
    if (!scanned) return {};
    for (int64_t n : blocks) cost.Blocks += n;
    return cost;
}

int64_t IconPngOffset(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[22] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return -1;
    auto le16 = [&head](int at) { return head[at] | head[at + 1] << 8; };
    const int kind = le16(2);
    if (le16(0) != 0 || (kind != 1 && kind != 2) || le16(4) < 1) return -1;
    // The first directory entry's offset of its image.
    const int64_t offset = le16(18) | int64_t{le16(20)} << 16;
    static const unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char signature[8] = {};
    in.seekg(offset);
    if (!in.read(reinterpret_cast<char*>(signature), sizeof signature)) return -1;
    return std::equal(signature, signature + 8, PngSignature) ? offset : -1;
}
