/*
 * Fills palette entries from two runs of fixed-size records, first the colours, then the texts
 * that name their threads. The colours must be in place first, because a blend copies its first
 * thread's colour to its second. Each name text is split into brand, number and description and
 * then looked up in the thread tables, which may change the brand. Slot 1 of an entry is its main
 * thread, slot 2 the other thread of a blend.
 */
#include "readers/ilsoft/ColourCompletion.h"

#include <optional>

#include "model/PatternModel.h"
#include "readers/embroidery/BrandKeys.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/TextHelpers.h"
#include "services/reading/PatternInput.h"
#include "services/ThreadTables.h"

namespace {

constexpr int NameRecordBytes = 50;

struct BrandName {
    const char* Name;
    const char* Code;
};

constexpr BrandName BrandNames[] = {
    {"DMC", "DMC"},      {"Anchor", "ANC"},  {"Madeira", "MAD"},  {"Paterna", "CUS"},   {"Paternayan", "CUS"},
    {"Appleton", "APP"}, {"Kreinik", "KRE"}, {"Rajmahal", "RAJ"}, {"Mill Hill", "MHB"}, {"Offray", "CUS"},
};

// The brand code of a brand's name in the "Brand:number" form.
std::string BrandCodeOfName(const std::string& name) {
    for (const BrandName& b : BrandNames)
        if (name == b.Name) return b.Code;
    return "CUS";
}

// The description of a thread number in the brand table of a search kind.
std::optional<std::string> BrandDescription(Integer kind, const std::string& number) {
    const int t = BrandTableOfKind(kind);
    const Integer i = FindInSortedTable(kind, number, 1, BrandTableCounts[t]);
    if (i == 0) return std::nullopt;
    return BrandTables[t][i].Description;
}

std::optional<std::string> FlossDescription(const std::string& number) {
    const Integer i = FindInSortedTable(SearchFloss, number, 1, FlossCount);
    if (i == 0) return std::nullopt;
    return FlossDescriptions[i];
}

// Describes slot k from the thread tables of its brand; true when the thread was
// found under another brand, whose code the slot now bears.
bool DescribeThread(ColourEntry& e, int k) {
    std::string& number = e.Number[k];
    std::string& description = e.Description[k];
    const std::string brand = e.BrandCode[k];
    bool moved = false;
    // A failed search leaves the description as it was, so one taken from the name text survives.
    auto take = [&description](const std::optional<std::string>& found) {
        if (found) description = *found;
        return found.has_value();
    };
    if (brand == "ANC") {
        if (!take(BrandDescription(SearchAnchor, number)) && take(BrandDescription(SearchAnw, number))) {
            e.BrandCode[k] = "ANW";
            moved = true;
        }
    } else if (brand == "APP") {
        take(BrandDescription(SearchApp, number));
    } else if (brand == "DMC") {
        if (take(FlossDescription(number))) {
            if (number == "Blanc") description = "White";
        } else {
            // The search drops the number's first character, so L310 is sought as 310, while the
            // entry keeps L310.
            if (take(BrandDescription(SearchDml, Mid(number, 2)))) {
                e.BrandCode[k] = "DML";
                moved = true;
            }
            if (number == "L0") number = "LEcru";
        }
    } else if (brand == "MAD") {
        take(BrandDescription(SearchMadeira, number));
    } else if (brand == "RAJ") {
        if (number == "Ecru") number = "0";
        take(BrandDescription(SearchRaj, number));
        if (number == "0") number = "Ecru";
    }
    if (description.empty()) description = "No Description";
    return moved;
}

}  // namespace

void ReadILSoftColourRecords(PatternModel& m, PatternInput& in, Integer first, Integer last, int recordBytes) {
    in.NeedRecords(last - first + 1, recordBytes);
    for (int i = first; i <= last; ++i) {
        const Byte red = in.GetByte();
        const Byte green = in.GetByte();
        const Byte blue = in.GetByte();
        in.Skip(recordBytes - 3);
        ColourEntry& e = m.Palette[i];
        // Red takes the low byte: red 255, green 128 and blue 0 give 255 + 32768 = 33023.
        e.Rgb[1] = red | (green << 8) | (blue << 16);
        e.Strands = m.Palette[0].Strands;
        in.CheckProgress();
    }
}

void ReadILSoftNameRecords(PatternModel& m, PatternInput& in, Integer first, Integer last, NameForms forms,
                           Integer blankBase) {
    in.NeedRecords(last - first + 1, NameRecordBytes);
    for (int i = first; i <= last; ++i) {
        const std::string name = TrimAtNul(in.GetText(NameRecordBytes), true);
        if (i > 0) NameILSoftColour(m, i, name, forms, static_cast<Integer>(i - blankBase));
        in.CheckProgress();
    }
}

void NameILSoftColour(PatternModel& m, Integer index, const std::string& name, NameForms forms,
                      Integer blankNumber) {
    ColourEntry& e = m.Palette[index];
    const int64_t colon = InStr(name, ":");
    const int64_t bar = forms == NameForms::ColonOrBar ? InStr(name, "|") : 0;
    // Positions count from 1, and 0 means absent. DMC:310+550 has its colon at 4, so the brand is
    // DMC and the number text 310+550. The colon wins when a bar is there too.
    if (colon > 0) {
        e.BrandCode[1] = BrandCodeOfName(Trim(Left(name, colon - 1)));
        e.Number[1] = Trim(Mid(name, colon + 1));
    } else if (bar > 0) {
        e.BrandCode[1] = Trim(Left(name, bar - 1));
        e.Number[1] = Trim(Mid(name, bar + 1));
        // DMC|310 Black leaves 310 Black here, and the blank at 4 parts it into number 310 and
        // description Black. The description must be taken first, since the next line shortens the
        // text it comes from.
        if (const int64_t blank = InStr(e.Number[1], " "); blank > 0) {
            e.Description[1] = Mid(e.Number[1], blank + 1);
            e.Number[1] = Left(e.Number[1], blank - 1);
        }
    } else {
        e.BrandCode[1] = "CUS";
        e.Number[1] = "#" + std::to_string(blankNumber);
        e.Description[1] = "Blank";
    }
    // 310+550 becomes 310 in slot 1 and 550 in slot 2, the second cut out before the first is
    // shortened. Copying the colour also takes Rgb[2] off -1, the value by which
    // CompleteILSoftColour tells that there is no second thread.
    if (const int64_t plus = InStr(e.Number[1], "+"); plus > 0) {
        e.Number[2] = Trim(Mid(e.Number[1], plus + 1));
        e.Number[1] = Trim(Left(e.Number[1], plus - 1));
        e.BrandCode[2] = e.BrandCode[1];
        e.Rgb[2] = e.Rgb[1];
    }
    CompleteILSoftColour(m, index, false);
}

void CompleteILSoftColour(PatternModel& m, Integer colourIndex, bool brandOnly) {
    ColourEntry& e = m.Palette[colourIndex];
    ApplyBrandKeyOrUnknownThread(e);
    if (e.BrandCode[2] == e.BrandCode[1]) e.LineName[2] = e.LineName[1];
    if (brandOnly) return;
    // Capitals are settled before the lookups, as DescribeThread compares the number with exact
    // spellings such as Blanc and Ecru.
    e.Number[1] = CapitalizeWords(e.Number[1]);
    e.SymbolFont = "Arial";
    bool moved = DescribeThread(e, 1);
    if (e.Rgb[2] != -1 && DescribeThread(e, 2)) moved = true;
    // The key data applied above belonged to the old brand code. With brandOnly true the call
    // returns before the lookups, so it goes one level deep at most.
    if (moved) CompleteILSoftColour(m, colourIndex, true);
}
