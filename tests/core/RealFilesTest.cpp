// Files that other programs saved, beside the project in ../shared/realfiles, opened as
// the viewer opens a file (the dispatcher, without a window). FACTS.tsv says for each
// whether it opens, the size its information line gives and, for some, how many threads
// have stitches drawn; COLOURS.tsv, for the embroidery designs, the colours the preview
// draws. Every row that does not hold is printed with what was found, and so is every
// row that names no file or has fewer fields than the column names. Where
// KQV_REQUIRE_REAL_FILES is set (the continuous integration run sets it), the files
// missing is a failure; elsewhere the tests are skipped with a line saying so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedEnglish.h"
#include "ShippedTablesTest.h"
#include "services/NumberHelpers.h"
#include "viewer/shell/InfoLine.h"
#include "viewer/shell/PreviewLayout.h"
#include "viewer/shell/ShellState.h"

namespace fs = std::filesystem;

namespace {

const fs::path RealFilesFolder = fs::path(KQV_SOURCE_DIR) / ".." / "shared" / "realfiles";

// One line of a table: its number (the column names being line 1) and its fields.
struct TableRow {
    int Line = 0;
    std::vector<std::string> Fields;
};

struct Table {
    std::vector<TableRow> Rows;
    std::vector<std::string> Faults;  // lines that are no row, with their line numbers
};

// The fields of a line between its tabs, empty ones too.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// The rows of a table of tab-separated fields under a line of column names; a row needs
// as many fields as the column names, and at least `least`.
Table ReadTable(const fs::path& path, size_t least) {
    std::ifstream in(path);
    Table table;
    std::string line;
    std::getline(in, line);  // the column names
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t columns = SplitTabs(line).size();
    for (int number = 2; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> f = SplitTabs(line);
        if (f.size() < columns || f.size() < least) {
            table.Faults.push_back("line " + std::to_string(number) + ": " + std::to_string(f.size()) +
                                   " fields, the column names " + std::to_string(columns));
            continue;
        }
        table.Rows.push_back(TableRow{number, std::move(f)});
    }
    return table;
}

struct FactRow {
    std::string File, Outcome, Width, Height, Aspect, ThreadsDrawn;
};

FactRow FactOf(const TableRow& r) {
    const std::vector<std::string>& f = r.Fields;
    return FactRow{f[0], f[1], f[2], f[3], f[4], f[5]};
}

// Whether the run must have the real files: KQV_REQUIRE_REAL_FILES set, and not to 0.
bool RealFilesRequired() {
    const char* value = std::getenv("KQV_REQUIRE_REAL_FILES");
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

// What the viewer shows for the file just opened.
struct Shown {
    bool Opened = false;
    double Width = 0, Height = 0;  // mm, as the information line gives them
    int ThreadsDrawn = 0;
    std::vector<Long> Colours;  // the palette's threads as drawn: 24 bits, red in the low byte
};

std::string Text(const Shown& s) {
    if (!s.Opened) return "refuse";
    std::ostringstream out;
    out << "open " << s.Width << " x " << s.Height << " mm, " << s.ThreadsDrawn << " threads drawn";
    return out.str();
}

std::string Text(const FactRow& r) {
    std::string t = r.Outcome;
    if (r.Outcome == "open") t += " " + r.Width + " x " + r.Height + " mm";
    if (r.Width == "fit") t += " (aspect " + r.Aspect + ")";
    if (r.ThreadsDrawn != "-") t += ", " + r.ThreadsDrawn + " threads drawn";
    return t;
}

// The size the information line shows: a tenth of a millimetre per design unit, to one
// decimal.
double InfoLineMillimetres(Long units) { return std::stod(FormatRounded(static_cast<Single>(units * 0.1), 1)); }

// The palette entries that a stitch segment is drawn in: every point after the first
// that is sewn to.
int ThreadsDrawn() {
    std::set<int> colours;
    for (Long i = 2; i <= Pattern.StitchPointCount; ++i)
        if (Pattern.StitchPoints[i].Kind == 0) colours.insert(Pattern.StitchPoints[i].Colour);
    return static_cast<int>(colours.size());
}

// The threads 1 to ColourCount as the preview draws them, masked to 24 bits.
std::vector<Long> ColoursDrawn() {
    std::vector<Long> colours;
    const Integer last = std::min<Integer>(Pattern.ColourCount, 255);
    for (Integer i = 1; i <= last; ++i) colours.push_back(Pattern.Palette[i].Rgb[1] & 0xFFFFFF);
    return colours;
}

Shown WhatIsShown() {
    bool supported = false;
    try {
        supported = IsVersionSupported();
    } catch (const std::exception&) {
    }
    const bool picture = !Pattern.PicturePath.empty() && fs::exists(Pattern.PicturePath);
    Shown s;
    s.Opened = ChoosePreviewKind(supported, picture) != PreviewKind::ErrorPanel;
    if (!s.Opened) return s;
    s.Width = InfoLineMillimetres(Pattern.PatternWidth);
    s.Height = InfoLineMillimetres(Pattern.PatternHeight);
    s.ThreadsDrawn = ThreadsDrawn();
    s.Colours = ColoursDrawn();
    return s;
}

bool Near(double found, double expected) { return std::fabs(found - expected) <= 0.2 + 0.005 * expected; }

// A drawing larger than a design can be opens scaled down whole: its larger side
// between 1000 and 1638.4 mm, its proportions those of the drawing within 1 %.
bool FitsScaledDown(const Shown& s, double aspect) {
    const double larger = std::max(s.Width, s.Height);
    if (larger < 1000 || larger > 1638.4 || s.Height <= 0) return false;
    return std::fabs(s.Width / s.Height - aspect) <= 0.01 * aspect;
}

bool Holds(const FactRow& r, const Shown& s) {
    if (r.Outcome == "refuse") return !s.Opened;
    if (!s.Opened) return false;
    if (r.Width == "fit") {
        if (!FitsScaledDown(s, std::stod(r.Aspect))) return false;
    } else if (!Near(s.Width, std::stod(r.Width)) || !Near(s.Height, std::stod(r.Height))) {
        return false;
    }
    return r.ThreadsDrawn == "-" || s.ThreadsDrawn == std::stoi(r.ThreadsDrawn);
}

// A palette colour (red in the low byte) as COLOURS.tsv writes it: RRGGBB.
std::string RrGgBbText(Long rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", static_cast<unsigned>(rgb & 0xFF),
                  static_cast<unsigned>((rgb >> 8) & 0xFF), static_cast<unsigned>((rgb >> 16) & 0xFF));
    return text;
}

std::string Text(const std::vector<Long>& colours) {
    std::string t = std::to_string(colours.size()) + " colours";
    for (Long rgb : colours) t += " " + RrGgBbText(rgb);
    return t;
}

// The colours of a COLOURS.tsv row, as palette colours; false when a word is no RRGGBB.
bool ParseColours(const std::string& words, std::vector<Long>& colours) {
    std::istringstream in(words);
    for (std::string word; in >> word;) {
        if (word.size() != 6 || word.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
            return false;
        const Long rrggbb = static_cast<Long>(std::stol(word, nullptr, 16));
        colours.push_back(((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16));
    }
    return true;
}

// The colours drawn hold: as many as the row's, each channel of each within 48 of the
// row's, since other programs' brand charts differ from the viewer's by about that much.
bool ColoursHold(const std::vector<Long>& expected, const std::vector<Long>& drawn) {
    if (drawn.size() != expected.size()) return false;
    for (size_t i = 0; i < drawn.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(((drawn[i] >> shift) & 0xFF) - ((expected[i] >> shift) & 0xFF)) > 48) return false;
    return true;
}

class RealFilesTest : public ShippedTablesTest {
protected:
    // Fails where the real files are required and path is missing; skips the test
    // elsewhere. The caller returns when the test is over.
    void NeedRealFiles(const fs::path& path) {
        if (fs::exists(path)) return;
        if (RealFilesRequired()) FAIL() << "the real files are required, but " << path.string() << " is missing";
        GTEST_SKIP() << "no real files beside the project (" << RealFilesFolder.string() << ")";
    }

    // Opens the file of every row of the table (its first field) as the viewer does,
    // and has fault say what of the row does not hold (empty when it holds).
    void CheckEveryRow(const std::string& name, size_t leastFields,
                       const std::function<std::string(const TableRow&, const Shown&)>& fault) {
        const fs::path path = RealFilesFolder / name;
        NeedRealFiles(path);
        if (IsSkipped() || HasFatalFailure()) return;
        const Table table = ReadTable(path, leastFields);
        for (const std::string& line : table.Faults) ADD_FAILURE() << name << " " << line;
        ASSERT_FALSE(table.Rows.empty());

        Shown shown;
        ShellView().ShowPreview = [&] { shown = WhatIsShown(); };
        int holding = 0;
        for (const TableRow& r : table.Rows) {
            const std::string& listed = r.Fields[0];
            const fs::path file = RealFilesFolder / listed;
            // A refusal of a file that is not there would hold by itself.
            if (!fs::is_regular_file(file)) {
                ADD_FAILURE() << listed << " (line " << r.Line << "): no such file";
                continue;
            }
            shown = Shown{};
            CurrentFile = file.string();
            ResetPatternModel(Pattern);
            OpenCurrentFile();
            const std::string what = fault(r, shown);
            if (what.empty())
                ++holding;
            else
                ADD_FAILURE() << listed << " (line " << r.Line << "): " << what;
        }
        ResetShellView();
        ResetPatternModel(Pattern);
        std::cout << holding << " of " << table.Rows.size() << " rows of " << name << " hold\n";
    }
};

}  // namespace

TEST_F(RealFilesTest, EveryRowOfTheFactsHolds) {
    CheckEveryRow("FACTS.tsv", 6, [](const TableRow& row, const Shown& shown) {
        const FactRow r = FactOf(row);
        return Holds(r, shown) ? std::string() : "expected " + Text(r) + ", found " + Text(shown);
    });
}

// The embroidery designs are drawn in their own colours, colour 1 first.
TEST_F(RealFilesTest, EveryRowOfTheColoursHolds) {
    CheckEveryRow("COLOURS.tsv", 2, [](const TableRow& row, const Shown& shown) {
        std::vector<Long> expected;
        if (!ParseColours(row.Fields[1], expected)) return "colours that are not RRGGBB: " + row.Fields[1];
        if (!shown.Opened) return "expected " + Text(expected) + ", found refuse";
        if (ColoursHold(expected, shown.Colours)) return std::string();
        return "expected " + Text(expected) + ", found " + Text(shown.Colours);
    });
}

namespace {

const char* const NothingDrawn = "the DXF drawing holds nothing that the viewer draws (lines and polylines)";
const char* const BinaryDxf = "a binary DXF drawing, which the viewer does not read";

// What the information line says, after the file's name, of each file that FACTS.tsv
// has refused, by its path.
const std::map<std::string, std::string> RefusalLines = {
    {"dxf/ezdxf/Graz_10km_3m.dxf", NothingDrawn},
    {"dxf/ezdxf/MODEL.dxf", NothingDrawn},
    {"dxf/ezdxf/R12_with_trash_beyond_EOF.dxf", NothingDrawn},
    {"dxf/ezdxf/acad_table_with_blk_ref.dxf", NothingDrawn},
    {"dxf/ezdxf/bin_dxf_r12.dxf", BinaryDxf},
    {"dxf/ezdxf/bin_dxf_r13.dxf", BinaryDxf},
    {"dxf/ezdxf/bin_dxf_r14.dxf", BinaryDxf},
    {"dxf/ezdxf/bin_dxf_r2000.dxf", BinaryDxf},
    {"dxf/ezdxf/dxf_unicode.dxf", NothingDrawn},
    {"dxf/ezdxf/no_layouts.dxf", NothingDrawn},
    {"dxf/ezdxf/small_r14.dxf", NothingDrawn},
    {"dxf/ezdxf/sphere.dxf", NothingDrawn},
    {"dxf/ezdxf/visibility.dxf", NothingDrawn},
    {"dxf/qcad/data__2arcs.dxf", NothingDrawn},
    {"dxf/qcad/data__circle.dxf", NothingDrawn},
    {"dxf/qcad/metric__aec_layers.dxf", NothingDrawn},
    {"dxf/qcad/required__SplineControlPointsTest00_000.dxf", NothingDrawn},
    {"dxf/qcad/templates__empty.dxf", NothingDrawn},
};

}  // namespace

// Every file the facts refuse says why on its information line, as the table above
// has it; the table names no file the facts do not refuse.
TEST_F(RealFilesTest, EveryRefusedFileSaysWhy) {
    const fs::path facts = RealFilesFolder / "FACTS.tsv";
    NeedRealFiles(facts);
    if (IsSkipped() || HasFatalFailure()) return;
    const ShippedEnglish english;
    std::set<std::string> refused;
    for (const TableRow& row : ReadTable(facts, 6).Rows) {
        const FactRow r = FactOf(row);
        if (r.Outcome != "refuse") continue;
        refused.insert(r.File);
        const auto expected = RefusalLines.find(r.File);
        if (expected == RefusalLines.end()) {
            ADD_FAILURE() << r.File << " (line " << row.Line << "): refused, but no line for it in the table";
            continue;
        }
        CurrentFile = (RealFilesFolder / r.File).string();
        ResetPatternModel(Pattern);
        OpenCurrentFile();
        const std::vector<std::string> fields = ComposeInfoLineFields();
        std::string line;
        for (size_t i = 1; i < fields.size(); ++i) line += (i == 1 ? "" : InfoLineSeparator) + fields[i];
        EXPECT_EQ(line, expected->second) << r.File << " (line " << row.Line << ")";
    }
    for (const auto& [file, line] : RefusalLines) EXPECT_EQ(refused.count(file), 1u) << file << ": not refused";
    ResetPatternModel(Pattern);
}

namespace {

struct PointCounts {
    Long Stitches = 0, Jumps = 0;
    bool Opened = false;
    bool EachColourStartsWithAJump = true;
};

PointCounts OpenAndCount(const fs::path& path) {
    CurrentFile = path.string();
    ResetPatternModel(Pattern);
    OpenCurrentFile();
    PointCounts c;
    c.Opened = Pattern.OriginFamily != FamilyNone;
    c.Jumps = Pattern.StitchJumpCount;
    Integer colour = 0;
    for (Long i = 1; i <= Pattern.StitchPointCount; ++i) {
        const StitchPoint& p = Pattern.StitchPoints[i];
        if (p.Kind == 0) ++c.Stitches;
        if (p.Colour != colour && p.Kind != 1) c.EachColourStartsWithAJump = false;
        colour = p.Colour;
    }
    return c;
}

}  // namespace

// A PCM design and the PCS file that the same program saved of it have the same stitches
// and jumps, within 2, and each colour of the PCM design starts with a jump.
TEST_F(RealFilesTest, PcmDesignsMatchTheirPcsTwins) {
    const fs::path folder = RealFilesFolder / "embroidery";
    NeedRealFiles(folder);
    if (IsSkipped() || HasFatalFailure()) return;
    int pairs = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
        if (ext != ".pcm") continue;
        fs::path twin = e.path();
        twin.replace_extension(".pcs");
        if (!fs::exists(twin)) continue;
        ++pairs;
        SCOPED_TRACE(e.path().filename().string());
        const PointCounts pcs = OpenAndCount(twin);
        const PointCounts pcm = OpenAndCount(e.path());
        ASSERT_TRUE(pcs.Opened && pcm.Opened);
        EXPECT_LE(std::abs(pcm.Stitches - pcs.Stitches), 2)
            << pcm.Stitches << " stitches, the twin " << pcs.Stitches;
        EXPECT_LE(std::abs(pcm.Jumps - pcs.Jumps), 2) << pcm.Jumps << " jumps, the twin " << pcs.Jumps;
        EXPECT_TRUE(pcm.EachColourStartsWithAJump);
    }
    EXPECT_GT(pairs, 0);
    ResetPatternModel(Pattern);
}
