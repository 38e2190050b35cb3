#pragma once
// The pairs of a DXF drawing in text form: a group-code line, then its value line. The
// text is read from the pattern file a piece at a time; the pairs of one object (from
// its pair 0 to the next pair 0) are collected before the object is acted on, and the
// views of their values stay valid until the next object is read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/RunError.h"
#include "base/Types.h"
#include "services/reading/PatternInput.h"

struct DxfTag {
    Integer Code = 0;
    std::string_view Value;
};

// A group-code line as its code: blanks around digits allowed; any other text fails
// (13), a code beyond 16 bits too (6).
Integer DxfGroupCode(std::string_view line);

// A value the reader cannot take: the run-time error, and the text of the value (the
// first character of its view), by which the read names where the value starts.
class DxfValueError : public RunError {
public:
    DxfValueError(int32_t number, const char* value) : RunError(number), Value(value) {}
    const char* Value;
};

// The number value of a text (the rule of TextNumberValue), with plain decimals read
// straight from the text; a number it cannot take fails (DxfValueError).
double DxfNumber(std::string_view text);
// The number value as a 16-bit or a 32-bit integer, rounded half to even; beyond its
// range fails (DxfValueError, 6).
Integer DxfInteger(std::string_view text);
Long DxfLong(std::string_view text);

// One object's pairs at a time: the pair 0 that names it and those up to the next pair 0.
// Lines run up to a line feed (without it and a carriage return before it), however
// long: texts of recent releases run to thousands of bytes. The last line, when no line
// feed ends it, is trimmed of blanks and NULs.
class DxfObjects {
public:
    explicit DxfObjects(PatternInput& in) : In(in), Origin(in.Position()) {}

    // The next object into tags (tags[0] is its pair 0, unless pairs come before the
    // first pair 0 of the file); false when the text is over or a pair 0 "EOF" was met.
    // Each comment pair (999) is shown to comment as it is read, and the first pair of
    // the file that is no comment to opening. A code without its value line fails (62);
    // a code line that is no code fails naming where it starts.
    template <class Comment, class Opening>
    bool Next(std::vector<DxfTag>& tags, Comment&& comment, Opening&& opening) {
        tags.clear();
        Pairs.clear();
        if (Ended) return false;
        // The bytes before this object are passed: the next piece read drops them.
        Keep = HasPending && Pending.At != InLastLine ? Pending.At : At;
        if (HasPending) {
            Pairs.push_back(Pending);
            HasPending = false;
        }
        Pair p;
        while (ReadPair(p)) {
            const std::string_view value = View(p.Value());
            if (p.Code == 999) {
                comment(value);
            } else if (!Opened) {
                Opened = true;
                opening(p.Code, value);
            }
            if (p.Code == 0 && value == "EOF") {
                Ended = true;
                break;
            }
            if (p.Code == 0 && !Pairs.empty()) {
                Pending = p;
                HasPending = true;
                break;
            }
            Pairs.push_back(p);
        }
        for (const Pair& q : Pairs) tags.push_back(DxfTag{q.Code, View(q.Value())});
        return !tags.empty();
    }

    // Where in the file (1-based) a value of the object read last starts, by the first
    // character of its view (the last line by where the line starts); 0 for a text that
    // is no such value.
    int64_t PlaceOf(const char* value) const;

private:
    // A line by its place in the file (from 0) and length; the trimmed last line is
    // held apart.
    struct Span {
        int64_t At = 0;
        uint32_t Size = 0;
    };
    static constexpr int64_t InLastLine = -1;
    struct Pair {
        int64_t At = 0;
        uint32_t Size = 0;
        Integer Code = 0;
        Span Value() const { return Span{At, Size}; }
    };

    bool ReadPair(Pair& p);
    // The next line; false when no byte is left.
    bool NextLine(Span& line);
    // Reads the next piece of the file behind what is held, dropping what lies before Keep.
    void ReadPiece();
    std::string_view View(const Span& s) const {
        if (s.At == InLastLine) return LastLine;
        return std::string_view(Text.data() + static_cast<size_t>(s.At - Base), s.Size);
    }

    PatternInput& In;
    // Where in the file (1-based) the text starts.
    const int64_t Origin;
    // The bytes of the file from Base on that are held.
    std::string Text;
    int64_t Base = 0;
    // The next byte to read, and the first byte still viewed.
    int64_t At = 0, Keep = 0;
    std::string LastLine;
    int64_t LastLineAt = 0;
    std::vector<Pair> Pairs;
    Pair Pending;
    bool HasPending = false;
    bool Ended = false;
    bool Opened = false;  // the first pair that is no comment was read
};
