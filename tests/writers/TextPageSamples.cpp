// A TXT sample that is plain text: it reads as a page of text, whatever its
// length, so every cut but the empty one reads too. Its second line is longer
// than a piece (256 bytes) and wider than the page; the third holds two blanks
// in a row. Kept well under a thousand bytes: every cut of it saves a picture,
// and a run folder takes at most a thousand pictures in one second.
#include <string>
#include <vector>

#include "FormatSamples.h"

KQV_FORMAT_SAMPLES("TXT", [] {
    std::string text = "Cross stitch in a hoop\r\n";
    for (int i = 0; i < 8; ++i) text += "Fill the rows from left to right. ";
    text += "\r\n";
    text += "Two  blanks, a tab\tand \"quotes\"\n";
    text += std::string(300, '=') + "\n";
    FormatSample s = WholeSample("notes.txt", text);
    s.NeededLength = 1;
    return std::vector<FormatSample>{s};
});
