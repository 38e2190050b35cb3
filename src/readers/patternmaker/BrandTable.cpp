// Pattern Maker's thread-brand numbers and what they stand for: brand code,
// maker, thread line and the two classification bytes. Texts are Windows-1252.
#include "readers/patternmaker/BrandTable.h"

#include <array>
#include <string>

#include "model/PatternModel.h"
#include "services/NumberHelpers.h"
#include "services/TextHelpers.h"
#include "services/LangIds.h"
#include "services/Language.h"

namespace patternmaker {
namespace {

// Translates the brand number stored with a chart colour into the brand texts and classification
// bytes of the palette entry, and normalises the thread number along the way. The listed rows are
// turned once into a 256-entry array of pointers, in which each unlisted number leads to one
// shared fallback row. Each call then handles one thread slot of one colour: it looks up the row,
// copies its fields and applies the DMC renames. The colour's brand, number, description and
// symbol must be in the palette before the call.
struct BrandRow {
    int Number;
    // Not a unique key: numbers 0, 12 and 86 all carry "DMC". Blend completion matches threads on
    // this code plus the thread number, so changing a code also changes which colours a blend can
    // take its descriptions from.
    const char* BrandCode;
    const char* Maker;
    // The null case is kept for the fallback row, because a constant table cannot hold a text that
    // depends on the language.
    const char* LineName;  // nullptr: the language's text for an unknown brand
    Byte ThreadKind;
    Byte MakerNumber;
};

// Rows are placed by their Number, so their order here is free and gaps such as 5, 9, 11 and 84
// are allowed. Number 252 has no row: in generations 4 and 5 it marks a blend, and the colour
// reader replaces it with the brands of the two threads before the lookup.
constexpr BrandRow BrandRows[] = {
    {0, "DMC", "DMC", "DMC Stranded Cotton", 1, 1},
    {1, "ANC", "Anchor", "Anchor", 1, 2},
    {2, "MAD", "Madeira", "Madeira Classic", 1, 6},
    {3, "JPC", "J&P Coats", "J&P Coats", 1, 3},
    {4, "CAR", "Caron Collection", "Caron Collection", 254, 35},
    {6, "ROB", "Robison-Anton", "Robison-Anton Rayon", 10, 254},
    {7, "SUL", "Sulky", "Sulky Rayon", 10, 254},
    {8, "BRO", "Brother", "Brother, Satin", 254, 254},
    {10, "JAN", "Janome", "Janome", 254, 254},
    {12, "DMC", "DMC", "DMC Machine Embroidery", 254, 1},
    {13, "MET", "Mettler", "Mettler Silky Sheen", 254, 254},
    {14, "MET", "Mettler", "Mettler Poly Sheen", 254, 254},
    {15, "MET", "Mettler", "Mettler Embroidery", 254, 254},
    {16, "MAD", "Madeira", "Madeira Poly Neon", 254, 6},
    {17, "MAD", "Madeira", "Madeira Rayon", 10, 6},
    {18, "KBF", "Kreinik", "Kreinik Blending Filament", 180, 27},
    {19, "KBR", "Kreinik", "Kreinik Braid, Very Fine (#4)", 187, 27},
    {20, "KRC", "Kreinik", "Kreinik Cord", 186, 27},
    {21, "KRC", "Kreinik", "Kreinik Cable", 185, 27},
    {22, "ETE", "Eterna", "Eterna Silk MiniTwist", 168, 41},
    {23, "WDW", "Weeks Dye Works", "Weeks Dye Works", 4, 254},
    {24, "TGA", "The Gentle Art", "The Gentle Art, Sampler Threads", 254, 254},
    {25, "CAR", "Caron Collection", "Caron Collection, Wildflowers, HD", 254, 35},
    {26, "CAR", "Caron Collection", "Caron Collection, Wildflowers, Solid", 254, 35},
    {27, "CAR", "Caron Collection", "Caron Collection, Impressions, HD", 254, 35},
    {28, "CAR", "Caron Collection", "Caron Collection, Impressions, Solid", 254, 35},
    {29, "CAR", "Caron Collection", "Caron Collection, Watercolours", 254, 35},
    {30, "CAR", "Caron Collection", "Caron Collection, Waterlilies", 254, 35},
    {31, "AVS", "Au ver \xE0 soie", "Au Ver A Soie, Soie d'Alger", 26, 29},
    {32, "NEE", "Needle Necessities", "Needle Necessities, Empress Silk", 254, 254},
    {33, "NEE", "Needle Necessities", "Needle Necessities, Empress Silk, OD", 254, 254},
    {34, "NEE", "Needle Necessities", "Needle Necessities, Floss, OD", 254, 254},
    {35, "NEE", "Needle Necessities", "Needle Necessities, French Wool, OD", 254, 254},
    {36, "NEE", "Needle Necessities", "Needle Necessities, Madras", 254, 254},
    {37, "NEE", "Needle Necessities", "Needle Necessities, Opalescence", 254, 254},
    {38, "NEE", "Needle Necessities", "Needle Necessities, Pearl 5, OD", 254, 254},
    {39, "NEE", "Needle Necessities", "Needle Necessities, Pearl 8, OD", 254, 254},
    {40, "NEE", "Needle Necessities", "Needle Necessities, Spring II, Solid", 254, 254},
    {41, "NEE", "Needle Necessities", "Needle Necessities, Spring II, SD", 254, 254},
    {42, "NEE", "Needle Necessities", "Needle Necessities, Velour 18, SD", 254, 254},
    {43, "TGA", "The Gentle Art", "The Gentle Art, Simply Shaker", 254, 254},
    {44, "GIN", "Ginnie Thompson", "Ginnie Thompson Flower Thread", 1, 7},
    {45, "KBR", "Kreinik", "Kreinik Braid, Fine (#8)", 188, 27},
    {46, "KBR", "Kreinik", "Kreinik Braid, Tapestry (#12)", 189, 27},
    {47, "KBR", "Kreinik", "Kreinik Braid, Fine (#16)", 190, 27},
    {48, "KBR", "Kreinik", "Kreinik Braid, Fine (#32)", 191, 27},
    {49, "KRR", "Kreinik", "Kreinik Ribbon, 1/8\"", 192, 27},
    {50, "KRR", "Kreinik", "Kreinik Ribbon, 1/16\"", 193, 27},
    {51, "KRJ", "Kreinik", "Kreinik Japan, #1", 182, 27},
    {52, "KRJ", "Kreinik", "Kreinik Japan, #5", 183, 27},
    {53, "KRJ", "Kreinik", "Kreinik Japan, #7", 184, 27},
    {54, "KRM", "Kreinik", "Kreinik Ombres", 181, 27},
    {55, "KRS", "Kreinik", "Kreinik Silk Mori", 24, 27},
    {56, "KRS", "Kreinik", "Kreinik Silk Mori, Milkpaint", 254, 27},
    {57, "KRS", "Kreinik", "Kreinik Silk Serica", 25, 27},
    {58, "KRS", "Kreinik", "Kreinik Silk Bella", 15, 27},
    {59, "ETE", "Eterna", "Eterna Silk Silk Twist", 254, 41},
    {60, "ETE", "Eterna", "Eterna Silk Stranded", 169, 41},
    {61, "ROB", "Robison-Anton", "Robison-Anton Polyester", 254, 254},
    {62, "ISA", "Isacord", "Isacord", 254, 254},
    {63, "DMR", "DMC", "DMC Rayon", 10, 1},
    {64, "CAR", "Caron Collection", "Caron Collection, Antica", 254, 35},
    {65, "CAR", "Caron Collection", "Caron Collection, Rachel", 254, 35},
    {66, "ARC", "ARC", "ARC Polyester", 254, 254},
    {67, "ARC", "ARC", "ARC Rayon", 10, 254},
    {68, "ARC", "ARC", "ARC Mon-Rex Metallic", 13, 254},
    {69, "ARC", "ARC", "ARC Aurora Iridescent", 254, 254},
    {70, "DAN", "Danish Flower", "Danish Flower Thread", 3, 10},
    {71, "MAR", "Marathon", "Marathon Metallic", 13, 254},
    {72, "MAR", "Marathon", "Marathon Polyester", 254, 254},
    {73, "MAR", "Marathon", "Marathon Rayon", 10, 254},
    {74, "FUF", "FUFU", "FUFU Rayon", 10, 254},
    {75, "FUF", "FUFU", "FUFU Polyester", 254, 254},
    {76, "KIN", "Kingstar", "Kingstar Polyester (5K)", 254, 254},
    {77, "KIN", "Kingstar", "Kingstar Polyester (1K)", 254, 254},
    {78, "KIN", "Kingstar", "Kingstar Metallic", 13, 254},
    {79, "OLW", "Olde Willow", "Olde Willow Stitchery", 254, 254},
    {80, "BRO", "Brother", "Brother, Country", 254, 254},
    {81, "RGA", "Rainbow Gallery", "Rainbow Gallery, Splendor", 254, 36},
    {82, "PIX", "PixelHobby", "PixelHobby", 254, 254},
    {83, "NEP", "Needlepoint", "Needlepoint, Inc.", 254, 254},
    {85, "COP", "Coats Puppets", "Coats Puppets", 254, 254},
    {86, "DMC", "DMC", "DMC Tapestry Wool", 2, 1},
    {87, "THG", "Thread Gatherer", "Thread Gatherer Silk'n Colors", 254, 254},
    {88, "COP", "Crescent Colours", "Crescent Colours", 254, 254},
    {89, "ANC", "Anchor", "Anchor Marlitt", 11, 2},
    {200, "MHG", "Mill Hill", "Mill Hill Beads (Glass)", 201, 23},
    {201, "MHA", "Mill Hill", "Mill Hill Beads (Antique)", 202, 23},
    {202, "MHE", "Mill Hill", "Mill Hill Beads (Petite)", 203, 23},
    {203, "MHF", "Mill Hill", "Mill Hill Beads (Frosted)", 204, 23},
    {204, "MHC", "Mill Hill", "Mill Hill Beads (Crayon)", 213, 23},
    {205, "MHP", "Mill Hill", "Mill Hill Beads (Pebble)", 212, 23},
    {206, "MHM", "Mill Hill", "Mill Hill Beads (Magnifica)", 254, 23},
    {229, "CUS", "Unknown", "Custom Bead", 254, 254},
    {251, "CUS", "Unknown", "Generic Colour", 251, 251},
    {253, "CUS", "Unknown", "Custom Thread", 254, 254},
};

// Every number the table does not list.
constexpr BrandRow OtherBrand = {-1, "CUS", "Unknown", nullptr, 254, 254};

// The row of every number 0..255.
std::array<const BrandRow*, 256> RowsByNumber() {
    std::array<const BrandRow*, 256> rows{};
    // Filling first means no entry stays null, so the lookup can dereference without a test.
    rows.fill(&OtherBrand);
    // Number is used as an index unchecked, so a row must stay within 0..255; this is why the
    // fallback with its -1 is kept out of the table. If two rows shared a number, the later one
    // would win.
    for (const BrandRow& row : BrandRows) rows[static_cast<size_t>(row.Number)] = &row;
    return rows;
}

}  // namespace
}  // namespace patternmaker

// Must run for all colours before blends are completed, since that step compares the codes and
// numbers as they are rewritten here. The colour-note headings also use the rewritten number and
// description.
void SetPatternMakerBrand(PatternModel& m, Integer i, Integer s) {
    using namespace patternmaker;
    // Built on the first call and kept; the pointers stay valid because the rows they point to
    // have static storage.
    static const std::array<const BrandRow*, 256> rows = RowsByNumber();
    ColourEntry& e = m.Palette[i];
    // The colour readers take the brand from a single byte, so 0..255 covers every value they can
    // store.
    const BrandRow& row = *rows[e.ChartBrand[s]];
    e.Maker[s] = row.Maker;
    e.BrandCode[s] = row.BrandCode;
    // The test is required: a std::string must not be built from a null pointer.
    e.LineName[s] = row.LineName ? std::string(row.LineName) : GetLangText(TextUnknownBrand);
    // Once per colour: the slot handled last sets them.
    e.ThreadKind = row.ThreadKind;
    // For a blend of brand 0 in slot 1 and brand 89 in slot 2, handled in that order, the colour
    // ends with kind 11 and maker number 2.
    e.MakerNumber = row.MakerNumber;

    // Comes before the comparisons below, which are case-sensitive.
    e.Number[s] = CapitalizeWords(e.Number[s]);
    // Tests the code, not the maker: brand 63 is made by DMC but has the code "DMR", so its
    // numbers are left alone.
    if (e.BrandCode[s] == "DMC") {
        // Generation 3 stores thread numbers as integers, so white can only arrive there as 0 or
        // 1, never as a word.
        if (e.Number[s] == "White" || e.Number[s] == "0" || e.Number[s] == "1") {
            e.Number[s] = "Blanc";
            e.Description[s] = "White";
        } else if (e.Number[s] == "98") {
            // Unlike white, the description read from the file is kept.
            e.Number[s] = "Ecru";
        }
    }
    // The symbol is read as a signed 16-bit word, so values such as -1 or 256 are possible and
    // become 0. It belongs to the whole colour; a second call for the other slot changes nothing
    // more.
    if (!IsBetween(e.Symbol, 0, 255)) e.Symbol = 0;
}
