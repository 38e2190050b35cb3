#pragma once
// The pairs of a DXF drawing in text form: a group-code line, then its value line. The
// whole file is held in memory and every line is a view of it; the pairs of one object
// (from its pair 0 to the next pair 0) are collected before the object is acted on.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/Types.h"

struct DxfTag {
    Integer Code = 0;
    std::string_view Value;
};

// Lines up to a line feed (without it and a carriage return before it), however long:
// texts of recent releases run to thousands of bytes. The last line, when no line feed
// ends it, is trimmed of blanks and NULs.
class DxfLines {
public:
    explicit DxfLines(std::string_view text) : At(text.data()), End(text.data() + text.size()) {}

    bool AtEnd() const { return At >= End; }
    // The next line; fails (62) when no byte is left.
    std::string_view Next();

private:
    const char* At;
    const char* End;
    // The trimmed last line, which outlives every view of it taken during a read.
    std::deque<std::string> Pieces;
};

// A group-code line as its code: blanks around digits allowed; any other text fails
// (13), a code beyond 16 bits too (6).
Integer DxfGroupCode(std::string_view line);

// The number value of a text (the rule of TextNumberValue), with plain decimals read
// straight from the text.
double DxfNumber(std::string_view text);

// One object's pairs: the pair 0 that names it and those up to the next pair 0.
class DxfObjects {
public:
    explicit DxfObjects(std::string_view text) : Lines(text) {}

    // The next object into tags (tags[0] is its pair 0, unless pairs come before the
    // first pair 0 of the file); false when the text is over or a pair 0 "EOF" was met.
    // Each comment pair (999) is shown to comment as it is read.
    template <class Comment>
    bool Next(std::vector<DxfTag>& tags, Comment&& comment) {
        tags.clear();
        if (Ended) return false;
        if (HasPending) {
            tags.push_back(Pending);
            HasPending = false;
        }
        DxfTag t;
        while (ReadPair(t)) {
            if (t.Code == 999) comment(t.Value);
            if (t.Code == 0 && t.Value == "EOF") {
                Ended = true;
                break;
            }
            if (t.Code == 0 && !tags.empty()) {
                Pending = t;
                HasPending = true;
                break;
            }
            tags.push_back(t);
        }
        return !tags.empty();
    }

private:
    bool ReadPair(DxfTag& t) {
        if (Lines.AtEnd()) return false;
        t.Code = DxfGroupCode(Lines.Next());
        t.Value = Lines.Next();
        return true;
    }

    DxfLines Lines;
    DxfTag Pending;
    bool HasPending = false;
    bool Ended = false;
};
