/*
 * Builds a 256-entry thread chart for each of three machine makers from tables compiled into the
 * program. The three public loaders pass their table to one template, which first fills the whole
 * chart with a placeholder and then writes the table's rows over it by index, turning each colour
 * from RRGGBB into the red-low form of the chart entry. The Husqvarna loader afterwards copies two
 * finished entries to further indices. Nothing is shared or cached: a call makes a new chart and
 * returns it by value, so a caller may alter its own.
 */
#include <cstddef>
#include <cstdint>

#include "readers/embroidery/ThreadCharts.h"

namespace {

// One chart row: the chart index, the maker's number, the name and the colour written
// as RRGGBB.
struct ChartRow {
    // Place in the chart, from 0 to 255. LoadChart writes to it without a check of its own, and of
    // two rows with the same index the later one would win.
    int Index;
    // Independent of the index: Brother index 1 carries number 7, and Husqvarna index 19 carries
    // number 17.
    Integer Number;
    // Not unique within a chart: "Orange" stands at Brother indices 12 and 62 with different
    // colours. A letter outside ASCII is written as one escaped byte, as in Brother entry 64, so
    // the text is not UTF-8.
    const char* Name;
    // Red is in the high byte here, the reverse of ThreadChartEntry::Rgb, so the value can't be
    // copied across unconverted.
    uint32_t RrGgBb;
};

// Rows start at index 1, so entry 0 keeps the placeholder. The header states the last index
// separately as BrotherChartLast, which has to follow when rows are added at the end.
constexpr ChartRow BrotherChart[] = {
    {1, 7, "Prussian Blue", 0x111F77},
    {2, 405, "Blue", 0x0A53A8},
    {3, 534, "Teal Green", 0x008A74},
    {4, 70, "Cornflower Blue", 0x5068B7},
    {5, 800, "Red", 0xE91A1B},
    {6, 337, "Reddish Brown", 0xCC5D03},
    {7, 620, "Magenta", 0x8F3890},
    {8, 810, "Lilac lt", 0xE49ACC},
    {9, 612, "Lilac", 0x925EAF},
    {10, 502, "Mint Green", 0xA1D67D},
    {11, 214, "Gold dp", 0xE6AE00},
    {12, 208, "Orange", 0xFCBB34},
    {13, 205, "Yellow", 0xFFFF02},
    {14, 513, "Lime Green", 0x70BB29},
    {15, 328, "Brass", 0xC09509},
    {16, 5, "Silver", 0xA9A8A7},
    {17, 330, "Russet Brown", 0x7D6E0A},
    {18, 10, "Cream Brown", 0xFFFDB2},
    {19, 704, "Pewter", 0x515456},
    {20, 900, "Black", 0x000000},
    {21, 406, "Ultramarine", 0x0A3E91},
    {22, 869, "Royal Purple", 0x730579},
    {23, 707, "Grey dk", 0x2A3133},
    {24, 58, "Brown dk", 0x2B1300},
    {25, 86, "Rose dp", 0xF04D8D},
    {26, 323, "Brown lt", 0xB47626},
    {27, 79, "Salmon Pink", 0xFEB8C9},
    {28, 30, "Vermilion", 0xFF380B},
    {29, 1, "White", 0xF0F0F0},
    {30, 613, "Violet", 0x6B1C88},
    {31, 542, "Seacrest", 0xACDBC0},
    {32, 19, "Sky Blue", 0x2187BE},
    {33, 126, "Pumpkin", 0xFDB244},
    {34, 812, "Cream Yellow", 0xFFEE91},
    {35, 348, "Khaki", 0xD4A55E},
    {36, 339, "Clay Brown", 0xD95400},
    {37, 509, "Leaf Green", 0x69B945},
    {38, 415, "Peacock Blue", 0x12494A},
    {39, 817, "Grey", 0x898887},
    {40, 399, "Warm Grey", 0xD8CCC9},
    {41, 517, "Olive Green dk", 0x43520A},
    {42, 307, "Linen", 0xFFE3C4},
    {43, 85, "Pink", 0xF994B9},
    {44, 808, "Green dp", 0x043727},
    {45, 804, "Lavender", 0xB6AED8},
    {46, 607, "Wisteria Violet", 0x6868B5},
    {47, 843, "Beige", 0xEFE3BC},
    {48, 807, "Carmine", 0xFA3760},
    {49, 333, "Amber Red", 0xB44E65},
    {50, 519, "Olive Green", 0x132B18},
    {51, 107, "Fuchsia dk", 0xC70356},
    {52, 209, "Tangerine", 0xFB9D32},
    {53, 17, "Blue lt", 0xAEDBE5},
    {54, 507, "Emerald Green", 0x05673F},
    {55, 614, "Purple", 0x4F298D},
    {56, 515, "Moss Green", 0x307D26},
    {57, 124, "Flesh Pink", 0xFADADE},
    {58, 206, "Harvest Gold", 0xFDDB11},
    {59, 420, "Electric Blue", 0x0C5BA5},
    {60, 202, "Lemon Yellow", 0xEDFA73},
    {61, 27, "Fresh Green", 0xE3F260},
    // The newer machines' 64-colour chart; no catalogue number is known for its last
    // three threads, so their index stands as number.
    {62, 62, "Orange", 0xFF9900},
    {63, 63, "Cream Yellow", 0xFFF08D},
    {64, 64, "Appliqu\xE9", 0xFFC8C8},
};

// Index 0 has no row here either and stays "Not Defined".
constexpr ChartRow JanomeChart[] = {
    {1, 2, "Black", 0x000000},
    {2, 1, "White", 0xF0F0F0},
    {3, 204, "Yellow", 0xFFFF17},
    {4, 203, "Orange", 0xFF6600},
    {5, 219, "Olive Green", 0x2F5933},
    {6, 226, "Green", 0x237336},
    {7, 217, "Sky", 0x65C2C8},
    {8, 208, "Purple", 0xAB5A96},
    {9, 201, "Pink", 0xF669A0},
    {10, 225, "Red", 0xFF0000},
    {11, 214, "Brown", 0x9C6445},
    {12, 207, "Blue", 0x0B2F84},
    {13, 3, "Gold", 0xE4C35D},
    {14, 205, "Brown dk", 0x481A05},
    {15, 209, "Violet pl", 0xAC9CC7},
    {16, 210, "Yellow pl", 0xFDF5B5},
    {17, 211, "Pink pl", 0xF999B7},
    {18, 212, "Peach", 0xFAB381},
    {19, 213, "Beige", 0xD7BDA4},
    {20, 215, "Wine Red", 0x970533},
    {21, 216, "Sky pl", 0xA0B8CC},
    {22, 218, "Yellow Green", 0x7FC21C},
    {23, 220, "Silver Grey", 0xE5E5E5},
    {24, 221, "Grey", 0x889B9B},
    {25, 227, "Aqua pl", 0x98D6BD},
    {26, 228, "Baby Blue", 0xB2E1E3},
    {27, 229, "Powder Blue", 0x98F3FE},
    {28, 230, "Blue br", 0x70A9E2},
    {29, 231, "Slate Blue", 0x1D5478},
    {30, 232, "Navy Blue", 0x071650},
    {31, 233, "Salmon Pink", 0xFFBBBB},
    {32, 234, "Coral", 0xFF6048},
    {33, 235, "Burnt Orange", 0xFF5A27},
    {34, 236, "Cinnamon", 0xE2A188},
    {35, 237, "Umber", 0xB59474},
    {36, 238, "Blond", 0xF5DB8B},
    {37, 239, "Sunflower", 0xFFCC00},
    {38, 240, "Orchid Pink", 0xFFBDE3},
    {39, 241, "Peony Purple", 0xC3007E},
    {40, 242, "Burgundy", 0xA80043},
    {41, 243, "Royal Purple", 0x540571},
    {42, 244, "Cardinal Red", 0xFF0927},
    {43, 245, "Opal Green", 0xC6EECB},
    {44, 246, "Moss Green", 0x608541},
    {45, 247, "Meadow Green", 0x609418},
    {46, 248, "Green dk", 0x06480D},
    {47, 249, "Aquamarine", 0x5BD2B5},
    {48, 250, "Emerald Green", 0x4CB58F},
    {49, 251, "Peacock Green", 0x04917B},
    {50, 252, "Grey dk", 0x595B61},
    {51, 253, "Ivory White", 0xFFFFDC},
    {52, 254, "Hazel", 0xE6651E},
    {53, 255, "Toast", 0xE6965A},
    {54, 256, "Salmon", 0xF09C96},
    {55, 257, "Cocoa Brown", 0xA76C3D},
    {56, 258, "Sienna", 0xB45A30},
    {57, 259, "Sepia", 0x6E3937},
    {58, 260, "Sepia dk", 0x5C2625},
    {59, 261, "Violet Blue", 0x6231BD},
    {60, 262, "Blue Ink", 0x14329C},
    {61, 263, "Solar Blue", 0x165FA7},
    {62, 264, "Green Dust", 0xC4E39D},
    {63, 265, "Crimson", 0xFD33A3},
    {64, 266, "Floral Pink", 0xEE71AF},
    {65, 267, "Wine", 0x843154},
    {66, 268, "Olive Drab", 0xA39166},
    {67, 269, "Meadow", 0x0C8918},
    {68, 270, "Mustard", 0xF7F297},
    {69, 271, "Yellow Ocher", 0xCC9900},
    {70, 272, "Old Gold", 0xC79732},
    {71, 273, "Honey Dew", 0xFF9D00},
    {72, 274, "Tangerine", 0xFFBA5E},
    {73, 246, "Canary Yellow", 0xFCF121},
    {74, 202, "Vermilion", 0xFF4720},
    {75, 206, "Green br", 0x00B552},
    {76, 222, "Ocean Blue", 0x0257B5},
    {77, 223, "Beige Grey", 0xD0BAB0},
    {78, 224, "Bamboo", 0xE3BE81},
};

// The indices have gaps, such as 13 to 18 and 28 to 32, so a row's position in this table is not
// its index. Index 0 is a real thread here, black.
constexpr ChartRow HusqvarnaChart[] = {
    {0, 1, "Black", 0x000000},       {1, 2, "Blue", 0x0000FF},       {2, 3, "Green", 0x00FF00},
    {3, 4, "Red", 0xFF0000},         {4, 5, "Purple", 0xFF00FF},     {5, 6, "Yellow", 0xFFFF00},
    {6, 7, "Grey", 0x808080},        {7, 8, "Blue lt", 0x0080FF},    {8, 9, "Green lt", 0x00FF80},
    {9, 10, "Orange", 0xFF8000},     {10, 11, "Pink", 0xFFA0B4},     {11, 12, "Brown", 0xC04000},
    {12, 13, "White", 0xFFFFFF},     {19, 17, "Red lt", 0xFF7878},   {20, 19, "Purple lt", 0xFF80FF},
    {21, 21, "Yellow lt", 0xFFFFA0}, {22, 23, "Grey lt", 0xC0C0C0},  {25, 25, "Orange lt", 0xFFAE40},
    {26, 27, "Pink lt", 0xFFD0D0},   {27, 29, "Brown lt", 0xE66024}, {33, 14, "Blue dk", 0x000080},
    {34, 15, "Green dk", 0x008000},  {35, 16, "Red dk", 0x0000A0},   {36, 18, "Purple dk", 0x800080},
    {37, 20, "Yellow dk", 0xC0C000}, {38, 22, "Grey dk", 0x404040},  {41, 24, "Orange dk", 0xE44000},
    {42, 26, "Pink dk", 0xFF5A78},   {43, 28, "Brown dk", 0x802000},
};

// Every entry becomes number 0, "Not Defined", light grey; then the chart's rows are set.
template <size_t N>
ThreadChart LoadChart(const ChartRow (&rows)[N]) {
    ThreadChart chart;
    // This has to run before the rows are set, or it would wipe them. The grey needs no conversion
    // because its three bytes are equal.
    for (int i = 0; i <= 255; ++i) chart[i] = ThreadChartEntry{0, "Not Defined", 0xDCDCDC};
    for (const ChartRow& r : rows) {
        // Taken as Long so that the sum below is signed like the Rgb field; its largest value,
        // 16777215, fits.
        const Long red = (r.RrGgBb >> 16) & 0xFF, green = (r.RrGgBb >> 8) & 0xFF, blue = r.RrGgBb & 0xFF;
        // Brother index 1, 0x111F77, splits into red 17, green 31 and blue 119, giving 17 + 7936 +
        // 7798784 = 7806737, which is 0x771F11.
        chart[r.Index] = ThreadChartEntry{r.Number, r.Name, red + 256 * green + 65536 * blue};
    }
    return chart;
}

}  // namespace

ThreadChart LoadPecThreadChart() { return LoadChart(BrotherChart); }

ThreadChart LoadJefThreadChart() { return LoadChart(JanomeChart); }

ThreadChart LoadShvThreadChart() {
    ThreadChart chart = LoadChart(HusqvarnaChart);
    // Both copies must follow LoadChart, which fills the gaps with placeholders. Index 29 becomes
    // number 23, "Grey lt", so a search by number can meet that thread twice.
    chart[29] = chart[22];
    // Index 44 likewise repeats number 8, "Blue lt".
    chart[44] = chart[7];
    return chart;
}
