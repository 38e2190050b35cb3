// Samples of the quilting paths written as text: CQP, CMD, TXT, QLI and SSD.
// A text path reads as soon as its points span both axes, so each sample needs
// the bytes up to the start of the line that first gives it a height; cuts
// shorter than that fail (but for TXT, where any text that is no path is shown
// as a page of text).
#include <string>
#include <vector>

#include "FormatSamples.h"

namespace {

// A sample needing its text up to the first character of line.
FormatSample TextSample(const std::string& name, const std::string& text, const std::string& line) {
    FormatSample s = WholeSample(name, text);
    s.NeededLength = text.find("\n" + line + "\n") + 2;
    return s;
}

const char PenPlotPath[] =
    "PNOTE\r\n"
    "Sample meander.\r\n"
    "Sewn in one pass\r\n"
    "ENOTE\r\n"
    "PU\r\n"
    "X0.000 Y0.000\r\n"
    "PD\r\n"
    "X1.000 Y0.000\r\n"
    "X1.000 Y0.500\r\n"
    "X0.250 Y0.500\r\n"
    "X0.250 Y1.000\r\n"
    "X1.500 Y1.000\r\n";

}  // namespace

KQV_FORMAT_SAMPLES("CQP", [] {
    return std::vector<FormatSample>{TextSample("sample.cqp", PenPlotPath, "X1.000 Y0.500\r")};
});

KQV_FORMAT_SAMPLES("CMD", [] {
    return std::vector<FormatSample>{TextSample("sample.cmd", PenPlotPath, "X1.000 Y0.500\r")};
});

KQV_FORMAT_SAMPLES("TXT", [] {
    const std::string path =
        "\"Sample star: one arm, copied six times\n"
        "AW 1\n"
        "SEGMENT 1\n"
        "0 0\n"
        "1 0\n"
        "1.5 0.25\n"
        "2 0\n"
        "1.5 -0.25\n"
        "1 0\n"
        "CR 6\n";
    // Cut before its path has a height, the file is still text: it reads as a text page.
    FormatSample s = WholeSample("sample.txt", path);
    s.NeededLength = 1;
    return std::vector<FormatSample>{s};
});

KQV_FORMAT_SAMPLES("QLI", [] {
    const std::string path =
        "#CAD2DMC\n"
        "NO INFO Sample loops\n"
        "NO NEEDLE OFF\n"
        "VP 0,0\n"
        "NO NEEDLE ON\n"
        "VP 1000,0\n"
        "CR 500,0,180\n"
        "VE\n"
        "VP -500,0\n"
        "CR 250,180,-360\n";
    return std::vector<FormatSample>{TextSample("sample.qli", path, "CR 500,0,180")};
});

KQV_FORMAT_SAMPLES("SSD", [] {
    const std::string path =
        ":NAME\r\n"
        "Sample zigzag\r\n"
        ":COMMENT\r\n"
        "A small path.\r\n"
        ":POINTSEQUENCE\r\n"
        "0 0\r\n"
        "0.5 0\r\n"
        "1 0.5\r\n"
        "1.5 0\r\n"
        "2 0.5\r\n"
        ":END\r\n";
    return std::vector<FormatSample>{TextSample("sample.ssd", path, "1 0.5\r")};
});
