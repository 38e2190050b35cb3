// mkfloss: builds the thread-colour tables of the Floss folder from the readable colour
// facts kept with the sources (data/threads/*.csv), so that every build produces the
// same binary tables.
//
//   mkfloss <threads folder> <output folder>
//
// All numbers in the tables are little-endian. Texts are written in Windows-1252; the
// CSV files are UTF-8. Every table whose loader looks entries up by a key is written in
// ascending key order, using the lookup's own comparison: texts byte by byte as
// unsigned characters, a text that begins another sorting first (std::string's order).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error(why); }

// ---------------------------------------------------------------- CSV input

using CsvRow = std::vector<std::string>;

// One CSV file: a header row, then rows of fields; fields may be quoted ("" inside quotes
// is one quote). Every row must have as many fields as the header.
std::vector<CsvRow> ReadCsv(const fs::path& path, size_t columns) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot open " + path.string());
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    auto endField = [&] {
        row.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        if (fieldStarted || !row.empty()) endField();
        if (!row.empty()) rows.push_back(row);
        row.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n') {
            endRow();
        } else if (c != '\r') {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) Fail(path.string() + ": unterminated quote");
    endRow();

    if (rows.empty()) Fail(path.string() + ": no header row");
    rows.erase(rows.begin());
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() != columns)
            Fail(path.string() + ": row " + std::to_string(r + 2) + " has " + std::to_string(rows[r].size()) +
                 " fields, expected " + std::to_string(columns));
    return rows;
}

long ParseWhole(const std::string& text, long lo, long hi, const std::string& what) {
    if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos ||
        text.find('-', 1) != std::string::npos)
        Fail(what + ": not a whole number: \"" + text + "\"");
    const long value = std::stol(text);
    if (value < lo || value > hi)
        Fail(what + ": " + text + " outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return value;
}

bool IsDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// UTF-8 to Windows-1252; a character the code page lacks is an error.
std::string ToWindows1252(const std::string& utf8) {
    static const std::map<uint32_t, unsigned char> specials = {
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
        {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
        {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
        {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
        {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F}};
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        uint32_t code = 0;
        size_t length = 1;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            length = 3;
        } else {
            Fail("unsupported UTF-8 sequence in \"" + utf8 + "\"");
        }
        if (i + length > utf8.size()) Fail("truncated UTF-8 in \"" + utf8 + "\"");
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) Fail("bad UTF-8 in \"" + utf8 + "\"");
            code = (code << 6) | (next & 0x3F);
        }
        i += length;
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            out += static_cast<char>(code);
        } else if (auto it = specials.find(code); it != specials.end()) {
            out += static_cast<char>(it->second);
        } else {
            Fail("character outside Windows-1252 in \"" + utf8 + "\"");
        }
    }
    return out;
}

int32_t RgbValue(const CsvRow& row, size_t first, const std::string& what) {
    const long r = ParseWhole(row[first], 0, 255, what + " red");
    const long g = ParseWhole(row[first + 1], 0, 255, what + " green");
    const long b = ParseWhole(row[first + 2], 0, 255, what + " blue");
    return static_cast<int32_t>(r + 256 * g + 65536 * b);
}

// ---------------------------------------------------------------- binary output

class TableWriter {
  public:
    void Int16(long value) {
        if (value < -32768 || value > 32767) Fail("16-bit value out of range: " + std::to_string(value));
        const auto v = static_cast<uint16_t>(static_cast<int16_t>(value));
        bytes_ += static_cast<char>(v & 0xFF);
        bytes_ += static_cast<char>(v >> 8);
    }
    void Int32(int32_t value) {
        const auto v = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) bytes_ += static_cast<char>((v >> shift) & 0xFF);
    }
    void Byte(long value) {
        if (value < 0 || value > 255) Fail("byte value out of range: " + std::to_string(value));
        bytes_ += static_cast<char>(value);
    }
    // A text after a 16-bit length.
    void Text16(const std::string& text) {
        Int16(static_cast<long>(text.size()));
        bytes_ += text;
    }
    // A text after a 1-byte length.
    void Text8(const std::string& text) {
        Byte(static_cast<long>(text.size()));
        bytes_ += text;
    }
    // A text in a fixed field, padded with blanks (cut when longer).
    void Padded(const std::string& text, size_t width) {
        std::string field = text.substr(0, width);
        field.resize(width, ' ');
        bytes_ += field;
    }
    void Save(const fs::path& path) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
        if (!out) Fail("cannot write " + path.string());
    }

  private:
    std::string bytes_;
};

// ---------------------------------------------------------------- DMC flosses

struct DmcFloss {
    std::string number;       // as the tables spell it: "310", "Blanc", "B5200", "Ecru", "E130"
    std::string description;  // Windows-1252
    int32_t rgb = 0;
};

// The facts write DMC's newer colours "01" to "09" with a leading zero; the description
// table can only name numbers by their plain decimal text, so they are written without it
// ("1" to "9"), like every other number.
std::string DmcNumber(const std::string& source) {
    if (IsDigits(source)) return std::to_string(std::stol(source));
    return source;
}

// The code by which the description table names a floss number, or -1 when no code
// gives that number: 2 Blanc, 3 B5200, 4 Ecru, any other code below 8193 its own decimal
// text, 8193 and above "E" followed by the code less 8192.
long DescriptionCode(const std::string& number) {
    if (number == "Blanc") return 2;
    if (number == "B5200") return 3;
    if (number == "Ecru") return 4;
    if (IsDigits(number) && number.size() <= 5) {
        const long n = std::stol(number);
        if (std::to_string(n) == number && n < 8193 && n != 2 && n != 3 && n != 4) return n;
        return -1;
    }
    if (number.size() >= 2 && number[0] == 'E' && IsDigits(number.substr(1)) && number.size() <= 6) {
        const long n = std::stol(number.substr(1));
        if (std::to_string(n) == number.substr(1) && n >= 1 && 8192 + n <= 32767) return 8192 + n;
    }
    return -1;
}

std::vector<DmcFloss> LoadDmc(const fs::path& folder) {
    std::vector<DmcFloss> flosses;
    std::set<std::string> seen;
    for (const CsvRow& row : ReadCsv(folder / "dmc.csv", 5)) {
        DmcFloss f{DmcNumber(row[0]), ToWindows1252(row[1]), RgbValue(row, 2, "DMC " + row[0])};
        if (!seen.insert(f.number).second) Fail("DMC number twice: " + f.number);
        flosses.push_back(f);
    }
    std::sort(flosses.begin(), flosses.end(),
              [](const DmcFloss& a, const DmcFloss& b) { return a.number < b.number; });
    return flosses;
}

// DmcFls1.tbl: record count, match count, and two lists the viewer reads past (both
// empty here), then per floss five colours (every column holds the one colour the facts
// give), the number as a text and three one-character extras.
void WriteDmcFloss1(const std::vector<DmcFloss>& flosses, const fs::path& path) {
    TableWriter w;
    const auto count = static_cast<long>(flosses.size());
    w.Int16(count);
    w.Int16(count);  // every floss takes part in the nearest-colour search
    w.Int16(0);      // words read past
    w.Int16(0);      // texts read past
    for (const DmcFloss& f : flosses) {
        for (int column = 1; column <= 5; ++column) w.Int32(f.rgb);
        w.Text16(f.number);
        for (int extra = 1; extra <= 3; ++extra) w.Byte(' ');
    }
    w.Save(path);
}

// DmcFls2.tbl: the descriptions, each under the code that names its floss number.
void WriteDmcFloss2(const std::vector<DmcFloss>& flosses, const fs::path& path) {
    std::vector<std::pair<long, std::string>> entries;
    for (const DmcFloss& f : flosses) {
        const long code = DescriptionCode(f.number);
        if (code >= 0) entries.emplace_back(code, f.description);
    }
    TableWriter w;
    w.Int16(static_cast<long>(entries.size()));
    for (const auto& [code, description] : entries) {
        w.Int16(code);
        w.Text8(description);
    }
    w.Save(path);
}

// DmcFls3.tbl: a record count n, then the records 0 to n of 40 bytes each: colour,
// number in 5 blank-padded bytes, name in 31 blank-padded bytes. Record 0 is white, the
// fabric of a pattern that names no background.
void WriteDmcFloss3(const std::vector<DmcFloss>& flosses, const fs::path& path) {
    std::vector<const DmcFloss*> records;
    for (const DmcFloss& f : flosses)
        if (f.number == "Blanc") records.push_back(&f);
    for (const DmcFloss& f : flosses)
        if (f.number != "Blanc") records.push_back(&f);
    if (records.empty() || records.front()->number != "Blanc") Fail("no DMC Blanc");
    // A record must start within the 16-bit range of positions.
    if (2 + 40 * (records.size() - 1) > 32767) Fail("too many records for DmcFls3.tbl");

    TableWriter w;
    w.Int16(static_cast<long>(records.size()) - 1);
    for (const DmcFloss* f : records) {
        if (f->number.size() > 5) Fail("DMC number too long for DmcFls3.tbl: " + f->number);
        w.Int32(f->rgb);
        w.Padded(f->number, 5);
        w.Padded(f->description, 31);
    }
    w.Save(path);
}

// ---------------------------------------------------------------- other tables

// A brand thread table: count, then per thread its number (16-bit) and its description
// after a 1-byte length; in ascending order of the number's decimal text. Threads whose
// number is not a whole number (Madeira's Black, Ecru and White) have no place in it.
void WriteBrandTable(const fs::path& csv, const fs::path& path) {
    std::vector<std::pair<std::string, std::string>> entries;  // number text, description
    std::set<std::string> seen;
    if (!csv.empty()) {
        for (const CsvRow& row : ReadCsv(csv, 5)) {
            if (!IsDigits(row[0])) continue;
            const long n = ParseWhole(row[0], 0, 32767, csv.filename().string() + " number");
            const std::string number = std::to_string(n);
            if (!seen.insert(number).second) Fail(csv.string() + ": number twice: " + number);
            entries.emplace_back(number, ToWindows1252(row[1]));
        }
    }
    std::sort(entries.begin(), entries.end());
    TableWriter w;
    w.Int16(static_cast<long>(entries.size()));
    for (const auto& [number, description] : entries) {
        w.Int16(std::stol(number));
        w.Text8(description);
    }
    w.Save(path);
}

// AcadFls1.tbl: the 255 colours of the AutoCAD colour numbers 1 to 255, in order.
void WriteAcadColours(const fs::path& folder, const fs::path& path) {
    const std::vector<CsvRow> rows = ReadCsv(folder / "autocad-colour-index.csv", 4);
    std::map<long, int32_t> colours;
    for (const CsvRow& row : rows) {
        const long index = ParseWhole(row[0], 1, 255, "AutoCAD colour index");
        if (!colours.emplace(index, RgbValue(row, 1, "AutoCAD colour " + row[0])).second)
            Fail("AutoCAD colour index twice: " + row[0]);
    }
    if (colours.size() != 255) Fail("AutoCAD colour index: expected 255 colours");
    TableWriter w;
    for (const auto& [index, rgb] : colours) w.Int32(rgb);
    w.Save(path);
}

// PalKeys.tbl: count, then per brand its code, chart-brand, thread-kind and maker-number
// bytes, line name and short name; in ascending order of the code.
void WritePaletteKeys(const fs::path& folder, const fs::path& path) {
    struct Key {
        std::string code, line, shortName;
        long chartBrand, threadKind, makerNumber;
    };
    std::vector<Key> keys;
    std::set<std::string> seen;
    for (const CsvRow& row : ReadCsv(folder / "brand-keys.csv", 6)) {
        Key k{ToWindows1252(row[0]),
              ToWindows1252(row[4]),
              ToWindows1252(row[5]),
              ParseWhole(row[1], 0, 255, row[0] + " chart brand"),
              ParseWhole(row[2], 0, 255, row[0] + " thread kind"),
              ParseWhole(row[3], 0, 255, row[0] + " maker number")};
        if (k.code.empty()) Fail("brand key without a code");
        if (!seen.insert(k.code).second) Fail("brand code twice: " + k.code);
        keys.push_back(k);
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.code < b.code; });
    TableWriter w;
    w.Int16(static_cast<long>(keys.size()));
    for (const Key& k : keys) {
        w.Text16(k.code);
        w.Byte(k.chartBrand);
        w.Byte(k.threadKind);
        w.Byte(k.makerNumber);
        w.Text16(k.line);
        w.Text16(k.shortName);
    }
    w.Save(path);
}

// UrsaSmb.tbl: pairs (character, symbol code). No facts describe the symbol font of
// those programs, so every printable code is drawn as the character of the same code;
// the codes below 33 stay blanks.
void WriteUrsaSymbols(const fs::path& path) {
    TableWriter w;
    w.Int16(255 - 33 + 1);
    for (long code = 33; code <= 255; ++code) {
        w.Byte(code);
        w.Byte(code);
    }
    w.Save(path);
}

void Generate(const fs::path& threads, const fs::path& out) {
    fs::create_directories(out);
    const std::vector<DmcFloss> dmc = LoadDmc(threads);
    WriteDmcFloss1(dmc, out / "DmcFls1.tbl");
    WriteDmcFloss2(dmc, out / "DmcFls2.tbl");
    WriteDmcFloss3(dmc, out / "DmcFls3.tbl");
    WriteAcadColours(threads, out / "AcadFls1.tbl");
    WriteBrandTable(threads / "anchor.csv", out / "AncFls1.tbl");
    WriteBrandTable(threads / "madeira.csv", out / "MadFls1.tbl");
    for (const char* empty : {"JpcFls1.tbl", "AnwFls1.tbl", "DmlFls1.tbl", "AppFls1.tbl", "RajFls1.tbl"})
        WriteBrandTable({}, out / empty);
    WritePaletteKeys(threads, out / "PalKeys.tbl");
    WriteUrsaSymbols(out / "UrsaSmb.tbl");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkfloss <threads folder> <output folder>\n";
        return 2;
    }
    try {
        Generate(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "mkfloss: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
