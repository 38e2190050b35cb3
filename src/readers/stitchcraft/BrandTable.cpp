// The thread brands of StitchCraft charts: each brand code with its palette
// fields, and the line names of the brand's products.
#include <cstdint>
#include <string>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/stitchcraft/CodeTables.h"
#include "services/NumberHelpers.h"
#include "services/LangIds.h"
#include "services/Language.h"

namespace {

// Lies outside the range of a Byte, so a row can leave the chart brand alone while 0, the chart
// brand of brand 1, stays a real value.
constexpr int NotSet = -1;
// Stands in ChartBrand while an entry is being decoded. No row of either table gives 255, so
// ApplyDefaults can tell a chart brand that no row set from one that was set. A new row must not
// use this number.
constexpr Byte ChartBrandUnset = 255;
// A chart brand, not a brand code, although both number ranges contain 253: the row of brand code
// 253 gives chart brand 252, while many other rows give 253.
constexpr Byte CustomChartBrand = 253;
constexpr Integer SymbolBase = 0x4E00;
// The character after the blank, so a decoded symbol is never a blank or one of the control
// characters before it.
constexpr Integer FirstSymbol = 33;
constexpr Integer LastSymbol = 255;

// Markers of a brand row: the maker is the line name just set; the line name is
// the language's text for an unknown brand.
const char* const SameAsLine = "\x01";
// Both markers are recognised by comparing pointers, not text, so a row has to name the constant
// itself; a literal with the same content need not match. Their contents differ so that the two
// constants cannot share one address.
const char* const UnknownBrandLine = "\x02";

// A brand's fields; nullptr and NotSet leave a field as it is. Line applies to
// every product that the product table does not list for the brand.
struct BrandRow {
    // Compared with the entry's MakerNumber.
    int Brand;
    // nullptr for brands 23 and 27, where each listed product brings its own code.
    const char* BrandCode;
    // An int rather than a Byte, to have room for NotSet beside the values 0 to 255. Brand 41 uses
    // NotSet because its products carry the chart brands.
    int ChartBrand;
    const char* Maker;
    const char* Line;
};

// A product's line name, with the brand code and chart brand it brings.
struct ProductRow {
    // Brand and Product form the key together, since product codes repeat between brands: product
    // 1 is stranded cotton for brand 1 and for brand 2.
    int Brand;
    int Product;
    const char* Line;
    // The defaults of this field and the next let a row of three values change the line name alone
    // and keep what the brand row gave.
    const char* BrandCode = nullptr;
    int ChartBrand = NotSet;
};

// Searched from the top by FindBrand, so the order is free but a second row with the same code
// would never be reached. Codes may have gaps; one without a row, such as 16, gets only the
// defaults. A brand whose Line is nullptr relies on the product table for its line name.
const BrandRow Brands[] = {
    {1, "DMC", 0, "DMC", nullptr},
    {2, "ANC", 1, "Anchor", nullptr},
    {3, "JPC", 3, "J&P Coats", nullptr},
    {4, "APP", 253, "Appleton", nullptr},
    {5, "SEM", 253, "Semco", nullptr},
    {6, "MAD", 2, "Madeira", nullptr},
    {7, "GIN", 44, "Ginnie Thompson", "Ginnie Thompson Flower Thread"},
    {8, "RAJ", 253, "Raj Mahal", "Raj Mahal Metallic"},
    {9, "CAB", 253, "Cartier Bresson", "Cartier Bresson Stranded Cotton"},
    {10, "DAN", 70, "Danish Flower", "Danish Flower Thread"},
    {11, "EVR", 253, "Eva Rosenstand", "Eva Rosenstand Stranded Cotton"},
    {12, "ROY", 253, "Royal Stitch", "Royal Stitch Embroidery Wool"},
    {13, "MAJ", 253, "Merino", nullptr},
    {14, "CIF", 253, "Cifonda", "Cifonda Silk Thread"},
    {15, "COS", 253, "Cosmo", nullptr},
    {18, "GUM", 253, "Gumnut", nullptr},
    {19, "MIN", 253, "Minnamurra", "Minnamurra Stranded Cotton"},
    {20, "DOM", 253, "Domino", "Domino Pearl Cotton"},
    {21, "VIN", 253, "Vintage Silks", "Vintage Silks Silk Thread"},
    {22, "SLL", 253, "Sullivans", nullptr},
    {23, nullptr, NotSet, "Mill Hill", nullptr},
    {24, "SPI", 253, "Spindrift", "Spindrift Embroidery Wool"},
    {25, "KAA", 253, "Kaalund", nullptr},
    {26, "OLY", 253, "Olympus", "Olympus Stranded Cotton"},
    {27, nullptr, NotSet, "Kreinik", nullptr},
    {28, "PAT", 253, "Paterna", "Paterna Tapestry Wool"},
    {29, "AVS", 31, "Au ver \xE0 soie", nullptr},
    {30, "PUP", 253, "Puppets", nullptr},
    {31, "VAU", 253, "Vaupel & Heilenbeck", nullptr},
    {32, "PUP", 253, "Puppets", "Puppets Plus"},
    {33, "BEN", 253, "Bendigo", nullptr},
    {34, "VEN", 253, "Venus", "Venus Stranded Cotton"},
    {35, "CAR", 4, SameAsLine, "Caron Collection"},
    {36, "RGA", 81, "Rainbow Gallery", "Rainbow Gallery"},
    {37, "FIN", 253, "Finca", nullptr},
    {38, "SEX", 253, "Au Sextant", "Au Sextant"},
    {39, "YLI", 253, "YLI", "YLI Silk Thread"},
    {40, "MAM", 253, "Mary Maxim", "Mary Maxim Rug Yarn"},
    {41, "ETE", NotSet, "Eterna", nullptr},
    {42, "DIM", 253, "Dimensions", "Dimensions Stranded Cotton"},
    {43, "REA", 253, SameAsLine, "Readicut"},
    {44, "SHI", 253, SameAsLine, "Shillcraft"},
    {45, "PRO", 253, SameAsLine, "Profilo"},
    {46, "MCG", 253, "MCG Textiles", "MCG Textiles Rug Yarn"},
    {47, "CUS", 253, SameAsLine, "Caron"},
    {48, "CUS", 253, SameAsLine, "Red Heart"},
    {49, "CUS", 253, SameAsLine, "Fiesta"},
    {50, "WDW", 23, SameAsLine, "Weeks Dye Works"},
    {51, "MIY", 229, "Miyuki", nullptr},
    {52, "DEL", 229, "Delica", nullptr},
    {53, "CUS", 253, SameAsLine, "ZPT Crystal"},
    {60, "CUS", 253, SameAsLine, "Halcyon"},
    {61, "CUS", 253, SameAsLine, "Bernat"},
    {62, "CUS", 253, SameAsLine, "Herrschners"},
    {63, "GAS", 253, SameAsLine, "Gentle Art"},
    {64, "SAI", 253, "Brown Paper Packages", "Silk and Ivory"},
    {66, "CUS", 253, SameAsLine, "Cleckheaton"},
    {67, "CUS", 253, SameAsLine, "Panda"},
    {68, "CUS", 253, SameAsLine, "Patons Australia"},
    {69, "CUS", 253, SameAsLine, "Plymouth Yarns"},
    {250, "CUS", 253, "Unknown", "Standard Palette"},
    {251, "CUS", 251, "Unknown", "Generic Colour"},
    {253, "CUS", 252, "Unknown", "Mixed Brands"},
    {254, "CUS", 253, "Unknown", UnknownBrandLine},
};

// Searched from the top by the pair of brand and product. Accented letters are single bytes
// written as hex escapes. Such an escape takes in every hex digit that follows it, which is why a
// literal is split where the next letter is an "e": unsplit, that letter would become part of the
// escape.
const ProductRow Products[] = {
    {1, 1, "DMC Stranded Cotton"},
    {1, 2, "DMC Tapestry Wool", nullptr, 86},
    {1, 3, "DMC Flower Thread"},
    {1, 6, "DMC Embroidery Wool"},
    {1, 7, "DMC Pearl Cotton"},
    {1, 8, "DMC Soft Cotton"},
    {1, 10, "DMC Rayon", "DMR", 63},
    {1, 44, "DMC Metallic - Pearl", "DMM", NotSet},
    {1, 116, "DMC Light Effects", "DLE", NotSet},
    {1, 118, "DMC Light Effects", "DLE", NotSet},
    {1, 119, "DMC Light Effects", "DLE", NotSet},
    {1, 141, "DMC Linen", "DML", NotSet},
    {2, 1, "Anchor Stranded Cotton"},
    {2, 2, "Anchor Tapestry Wool", "ANW", NotSet},
    {2, 7, "Anchor Pearl Cotton"},
    {2, 8, "Anchor Soft Cotton"},
    {2, 11, "Anchor Marlitt", nullptr, 89},
    {2, 13, "Anchor Metallic"},
    {2, 44, "Anchor Metallic - Pearl"},
    {2, 45, "Anchor Metallic - Lam\xE9"},
    {2, 46, "Anchor Metallic - Reflecta"},
    {2, 47, "Anchor Metallic - Diadem"},
    {2, 48, "Anchor Metallic - Ophir"},
    {2, 49, "Anchor Metallic - Astrella"},
    {2, 143, "Anchor Pure Silk"},
    {3, 1, "J&P Coats"},
    {3, 10, "J&P Coats Embroidery Rayon"},
    {3, 13, "J&P Coats Metallic"},
    {4, 2, "Appleton Tapestry Wool"},
    {4, 6, "Appleton Embroidery Wool"},
    {5, 14, "Semco Rug Yarn"},
    {5, 139, "Semco Stranded Cotton Kits"},
    {6, 1, "Madeira Classic"},
    {6, 4, "Madeira Silk Thread"},
    {6, 12, "Madeira Decora"},
    {6, 31, "Madeira Metallic - Rainbow"},
    {6, 32, "Madeira Metallic - Sterling"},
    {6, 33, "Madeira Metallic - Braid"},
    {6, 34, "Madeira Metallic - Spectra Jewel"},
    {6, 35, "Madeira Metallic - No.3"},
    {6, 36, "Madeira Metallic - No.4"},
    {6, 37, "Madeira Metallic - No.5"},
    {6, 38, "Madeira Metallic - No.8"},
    {6, 39, "Madeira Metallic - No.10"},
    {6, 130, "Madeira Metallic - No.6"},
    {6, 131, "Madeira Metallic - No.12"},
    {6, 132, "Madeira Metallic - No.15"},
    {6, 133, "Madeira Metallic - No.20"},
    {6, 134, "Madeira Metallic - No.25"},
    {6, 135, "Madeira Metallic - No.30"},
    {6, 136, "Madeira Metallic - No.40"},
    {6, 194, "Madeira Cotona"},
    {6, 195, "Madeira Lana"},
    {13, 2, "Majectic Merino Tapestry Wool"},
    {13, 5, "Majectic Merino Knitting Wool"},
    {13, 6, "Majectic Merino Embroidery Wool"},
    {15, 1, "Cosmo Stranded Cotton"},
    {15, 7, "Cosmo Pearl Cotton"},
    {18, 4, "Gumnut Silk Thread"},
    {18, 6, "Gumnut Embroidery Wool"},
    {22, 1, "Sullivans Stranded Cotton"},
    {22, 2, "Sullivans Tapestry Wool"},
    {23, 201, "Mill Hill Beads (Glass)", "MHG", 200},
    {23, 202, "Mill Hill Beads (Antique)", "MHA", 201},
    {23, 203, "Mill Hill Beads (Petite)", "MHE", 202},
    {23, 204, "Mill Hill Beads (Frosted)", "MHF", 203},
    {23, 205, "Mill Hill Beads (Buggle Small)", "MH1", 229},
    {23, 206, "Mill Hill Beads (Buggle Medium)", "MH2", 229},
    {23, 207, "Mill Hill Beads (Buggle Large)", "MH3", 229},
    {23, 212, "Mill Hill Beads (Pebble)", "MHP", 205},
    {23, 213, "Mill Hill Beads (Crayon)", "MHC", 204},
    {25, 16, "Kaalund Yarns Wool 2 ply"},
    {25, 17, "Kaalund Yarns Wool 8 ply"},
    {25, 155, "Kaalund Yarns Ambrosia - Silk"},
    {25, 156, "Kaalund Yarns Indulgence - Silk"},
    {25, 157, "Kaalund Yarns Ripples - Silk"},
    {25, 158, "Kaalund Yarns Vinyard - Silk"},
    {25, 159, "Kaalund Yarns Cyclone - Wool"},
    {25, 160, "Kaalund Yarns Jungle - Wool"},
    {27, 15, "Kreinik Silk Bella", "KRS", 58},
    {27, 24, "Kreinik Silk Mori", "KRS", 55},
    {27, 25, "Kreinik Silk Serica", "KRS", 57},
    {27, 180, "Kreinik Blending Filament", "KBF", 18},
    {27, 181, "Kreinik Ombres", "KRM", 54},
    {27, 182, "Kreinik Japan, #1", "KRJ", 51},
    {27, 183, "Kreinik Japan, #5", "KRJ", 52},
    {27, 184, "Kreinik Japan, #7", "KRJ", 53},
    {27, 185, "Kreinik Cable", "KRC", 21},
    {27, 186, "Kreinik Cord", "KRO", 20},
    {27, 187, "Kreinik Braid, Very Fine (#4)", "KBR", 19},
    {27, 188, "Kreinik Braid, Fine (#8)", "KBR", 45},
    {27, 189, "Kreinik Braid, Tapestry (#12)", "KBR", 46},
    {27, 190, "Kreinik Braid, Medium (#16)", "KBR", 47},
    {27, 191, "Kreinik Braid, Heavy (#32)", "KBR", 48},
    {27, 192, "Kreinik Ribbon, 1/8\"", "KRR", 49},
    {27, 193, "Kreinik Ribbon, 1/16\"", "KRR", 49},
    {29, 10, "Au Ver A Soie, Embroidery Rayon"},
    {29, 26, "Au Ver A Soie, Soie d'Alger"},
    {29, 27, "Au Ver A Soie, Soie Gobelins"},
    {29, 29,
     "Au Ver A Soie, Soie Perl\xE9"
     "e"},
    {29, 171, "Au Ver A Soie, Soie Surfine"},
    {29, 172,
     "Au Ver A Soie, Soie Perl\xE9"
     "e (USA)"},
    {29, 174, "Au Ver A Soie, Metallic Antique"},
    {29, 175, "Au Ver A Soie, Metallic Bourdon"},
    {29, 176, "Au Ver A Soie, Metallic Braided"},
    {29, 177, "Au Ver A Soie, Metallic Braided 1 ply"},
    {29, 178, "Au Ver A Soie, Metallic Hi-Lustre"},
    {29, 179, "Au Ver A Soie, Metallic Hi-Lustre 1 ply"},
    {30, 1, "Puppets Stranded Cotton"},
    {30, 7, "Puppets Pearl Cotton"},
    {31, 3, "Vaupel & Heilenbeck Flower Thread"},
    {31, 13, "Vaupel & Heilenbeck Metallic"},
    {31, 141, "Vaupel & Heilenbeck Linen Thread"},
    {33, 140, "Bendigo Cotton Thread"},
    {33, 145, "Bendigo Alpaca"},
    {33, 146, "Bendigo Mohair"},
    {33, 150, "Bendigo Colonial"},
    {33, 151, "Bendigo Sunshine"},
    {33, 152, "Bendigo Classic"},
    {33, 153, "Bendigo Baby Wool"},
    {33, 154, "Bendigo Rustic"},
    {36, 137, "Rainbow Gallery (Petite Treasure Braid)", "RGB", NotSet},
    {36, 138, "Rainbow Gallery (Nordic Gold)", "RGD", NotSet},
    {36, 170, "Rainbow Gallery (Splendor)", "RGA", NotSet},
    {37, 1, "Finca Stranded Cotton"},
    {37, 7, "Finca Pearl Cotton"},
    {37, 13, "Finca Metallic"},
    {41, 168, "Eterna Silk MiniTwist", nullptr, 22},
    {41, 169, "Eterna Silk Stranded", nullptr, 60},
    {41, 196, "Eterna Silk Silk Twist 3", nullptr, 59},
    {41, 197, "Eterna Silk Silk Twist 5", nullptr, 59},
    {41, 198, "Eterna Silk Silk Twist 8", nullptr, 59},
    {41, 199, "Eterna Silk Silk Twist 12", nullptr, 59},
    {51, 214, "Miyuki Seed - Silverlined"},
    {51, 215, "Miyuki Seed - Silverlined sqr hole"},
    {51, 216, "Miyuki Seed - Transparent"},
    {51, 217, "Miyuki Seed - Transparent Luster"},
    {51, 218, "Miyuki Seed - Opaque"},
    {51, 219, "Miyuki Seed - Opaque Luster"},
    {51, 220, "Miyuki Seed - Rainbow"},
    {51, 221, "Miyuki Seed - Metallic"},
    {51, 222, "Miyuki Seed - Gold Luster"},
    {51, 223, "Miyuki Seed - Ceylon"},
    {51, 224, "Miyuki Seed - Fancy"},
    {51, 225, "Miyuki Seed - Crystal"},
    {51, 226, "Miyuki Seed - Galvanized"},
    {51, 227, "Miyuki Seed - Frosted"},
    {52, 208, "Delica Small Round"},
    {52, 209, "Delica Small Cut"},
    {52, 210, "Delica Large Round"},
    {52, 211, "Delica Large Cut"},
};

// Returns a pointer into the constant table, valid for the whole run, or nullptr for a code
// without a row.
const BrandRow* FindBrand(int brand) {
    for (const BrandRow& row : Brands)
        if (row.Brand == brand) return &row;
    return nullptr;
}

// Both codes have to match. nullptr is an ordinary result here: the entry then keeps the fields of
// its brand row, as with brand 7, which has a line name but no product rows.
const ProductRow* FindProduct(int brand, int product) {
    for (const ProductRow& row : Products)
        if (row.Brand == brand && row.Product == product) return &row;
    return nullptr;
}

// The language text is fetched when an entry is decoded, not when the table is built, so it
// follows the language in use at that time. The argument must not be nullptr, because a
// std::string cannot be built from one; ApplyBrand tests for that first.
std::string LineText(const char* line) { return line == UnknownBrandLine ? GetLangText(TextUnknownBrand) : line; }

// Copies the fields that the row sets and leaves the others as they were, for ApplyProduct or
// ApplyDefaults to fill.
void ApplyBrand(ColourEntry& e, const BrandRow& brand) {
    if (brand.BrandCode) e.BrandCode[1] = brand.BrandCode;
    if (brand.ChartBrand != NotSet) e.ChartBrand[1] = static_cast<Byte>(brand.ChartBrand);
    // Has to come before the maker is set, because SameAsLine copies the line name from the entry.
    // For brand 35 the line name becomes "Caron Collection" and the maker then takes the same
    // text; in the other order it would take whatever the entry held before.
    if (brand.Line) e.LineName[1] = LineText(brand.Line);
    if (brand.Maker == SameAsLine)
        e.Maker[1] = e.LineName[1];
    else if (brand.Maker)
        e.Maker[1] = brand.Maker;
}

// Runs after ApplyBrand, so that the product's values replace the brand's. Brand 1 with product 10
// starts as "DMC" with chart brand 0 and ends as "DMR" with 63, while product 2 keeps "DMC" and
// changes only the chart brand, to 86. The maker stays as the brand row set it.
void ApplyProduct(ColourEntry& e, const ProductRow& product) {
    e.LineName[1] = product.Line;
    if (product.BrandCode) e.BrandCode[1] = product.BrandCode;
    if (product.ChartBrand != NotSet) e.ChartBrand[1] = static_cast<Byte>(product.ChartBrand);
}

// Fills only what is still empty or unset, so it has to run last. Brand 23 with a product that is
// not listed keeps its maker "Mill Hill", and its chart brand becomes 253. Maker has no default
// here: for a brand without a row it stays as it was.
void ApplyDefaults(ColourEntry& e) {
    if (e.BrandCode[1].empty()) e.BrandCode[1] = "CUS";
    if (e.ChartBrand[1] == ChartBrandUnset) e.ChartBrand[1] = CustomChartBrand;
    if (e.LineName[1].empty()) e.LineName[1] = "Unknown Floss";
    if (e.SymbolFont.empty()) e.SymbolFont = "Arial";
}

// The symbol character of a stored symbol word; a difference from 0x4E00 beyond
// the 16-bit range is a damaged word (error 6).
Integer SymbolOfWord(Integer word) {
    // Widened to 32 bits before subtracting, so that the difference of a negative word cannot wrap
    // round before the range test sees it. A word of -12800 gives -32768 and passes; -12801 gives
    // -32769 and raises the error.
    const int32_t difference = int32_t{word} - SymbolBase;
    if (difference < INT16_MIN || difference > INT16_MAX) RaiseError(ErrOverflow);
    // Differences that fit 16 bits but are no usable symbol are moved to the nearest limit instead
    // of being refused: 0x4E41 gives 65, 0x4E00 gives 0 and becomes 33, and 0x4F00 gives 256 and
    // becomes 255.
    return static_cast<Integer>(ClampValue(difference, int32_t{FirstSymbol}, int32_t{LastSymbol}));
}

}  // namespace

// Expects MakerNumber, ThreadKind and the raw symbol word to be in the entry already, and is to be
// called once for each colour record, since Symbol is replaced in place. A second call would take
// the decoded 65 for a stored word, get -19903 and turn it into 33.
void DecodeStitchCraftBrand(PatternModel& m, Integer colourIndex) {
    ColourEntry& e = m.Palette[colourIndex];
    // Cleared first, so that a chart brand left in the entry from before cannot pass for one found
    // in the tables.
    e.ChartBrand[1] = ChartBrandUnset;
    if (const BrandRow* brand = FindBrand(e.MakerNumber)) {
        ApplyBrand(e, *brand);
        // Looked up only when the brand has a row, so a product row whose brand is missing from
        // the brand table has no effect.
        if (const ProductRow* product = FindProduct(brand->Brand, e.ThreadKind)) ApplyProduct(e, *product);
    }
    ApplyDefaults(e);
    // Comes last, so when a damaged word raises the error, the brand fields of this entry have
    // already been changed.
    e.Symbol = SymbolOfWord(e.Symbol);
}
