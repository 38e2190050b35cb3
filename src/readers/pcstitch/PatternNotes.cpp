// The notes of a PCStitch pattern: the header's notes text, which PCStitch may
// store as RTF, made plain, followed by the note records of versions 8 to 10,
// each under its heading.
#include <cstdint>
#include <string>

#include "model/PatternModel.h"
#include "readers/pcstitch/PatternRead.h"
#include "services/TextHelpers.h"
#include "services/LangIds.h"
#include "services/Language.h"

namespace pcstitch {
namespace {

// The character code of an escape's two hexadecimal digits: as many leading
// digits as there are, 0 when the first is none.
char EscapedCharacter(const std::string& text, size_t at) {
    int value = 0;
    for (size_t k = at; k < at + 2 && k < text.size(); ++k) {
        const int digit = HexDigitValue(text[k]);
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return static_cast<char>(value);
}

bool EndsControlWord(char c) { return c == ' ' || c == '\r' || c == '{'; }

}  // namespace

Long ReadNoteRecord(PatternRead& r, Long n) {
    std::string text = r.Str4();
    const Long rawLength = static_cast<Long>(text.size());
    text = ReplaceAll("Note:", "", text);
    text = ReplaceAll(LfChar, CrLf, text);
    r.NoteRecords.push_back(GetLangText(TextNoteHeading, std::to_string(n)) + CrLf + TrimCrLf(text));
    return rawLength;
}

// Text inside nested groups, closing braces and line breaks are dropped; control
// words run to the next space, CR or opening brace: one ending in "par" gives a
// line break, "tab" a space, any other nothing; \'hh gives the character hh. A
// position past the end of the text reads as a space, and a group left open ends
// with the text.
std::string PlainTextFromRtf(const std::string& rtf) {
    const int64_t length = static_cast<int64_t>(rtf.size());
    const auto at = [&rtf, length](int64_t i) {
        return i >= 1 && i <= length ? rtf[static_cast<size_t>(i - 1)] : ' ';
    };
    std::string plain;
    int64_t i = 0, depth = 0;
    while (i < length) {
        char c;
        for (;;) {
            ++i;
            c = at(i);
            if (c == '{') ++depth;
            if (c == '}') --depth;
            if (c != '}' && depth <= 1 && c != '\r' && c != '\n') break;
            if (i > length) return plain;  // a group left open
        }
        if (c == '\\') {
            if (at(i + 1) == '\'') {
                plain += EscapedCharacter(rtf, static_cast<size_t>(i + 1));
                i += 3;
                continue;
            }
            std::string word;
            while (!EndsControlWord(c)) {
                c = at(++i);
                if (!EndsControlWord(c)) word += c;
            }
            if (Like(word, "*par")) plain += CrLf;
            if (word == "tab") plain += ' ';
            if (c == '{') --i;
        } else if (c != '{') {
            plain += c;
        }
    }
    return plain;
}

void FinishPatternNotes(PatternModel& m, PatternRead& r) {
    std::string notes = Like(m.Notes, "{\\rtf*") ? PlainTextFromRtf(m.Notes) : m.Notes;
    notes = TrimCrLf(ReplaceAll(NulChar, " ", notes));
    for (const std::string& record : r.NoteRecords) notes += CrLf + CrLf + record;
    m.Notes = notes;
}

}  // namespace pcstitch
