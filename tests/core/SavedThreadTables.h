#pragma once
// The thread tables as they stand, kept while one lives and put back when it goes: the
// folder and the table files they are loaded from, every table and whether it was
// loaded. A test that loads, empties or points the tables elsewhere leaves the next
// test the tables it found.
#include <string>

#include "base/Types.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"

class SavedThreadTables {
public:
    SavedThreadTables()
        : Folder(FlossFolder),
          Fls1Path(DmcFls1Path),
          Fls3Path(DmcFls3Path),
          FlossLoaded(FlossTableLoaded),
          Floss(Flosses),
          Count(FlossCount),
          MatchCount(FlossMatchCount),
          Index(FlossIndex),
          Descriptions(FlossDescriptions),
          Brands(BrandTables),
          BrandCounts(BrandTableCounts),
          BrandsLoaded(BrandTablesLoaded),
          Keys(PaletteKeys),
          KeyCount(PaletteKeyCount),
          KeyIndex(PaletteKeyIndex),
          Acad(AcadColours),
          AcadLoaded(AcadColoursLoaded),
          Fls3Present(DmcFls3Present),
          Fls3Count(DmcFls3Count) {}
    ~SavedThreadTables() {
        FlossFolder = Folder;
        DmcFls1Path = Fls1Path;
        DmcFls3Path = Fls3Path;
        FlossTableLoaded = FlossLoaded;
        Flosses = Floss;
        FlossCount = Count;
        FlossMatchCount = MatchCount;
        FlossIndex = Index;
        FlossDescriptions = Descriptions;
        BrandTables = Brands;
        BrandTableCounts = BrandCounts;
        BrandTablesLoaded = BrandsLoaded;
        PaletteKeys = Keys;
        PaletteKeyCount = KeyCount;
        PaletteKeyIndex = KeyIndex;
        AcadColours = Acad;
        AcadColoursLoaded = AcadLoaded;
        DmcFls3Present = Fls3Present;
        DmcFls3Count = Fls3Count;
    }
    SavedThreadTables(const SavedThreadTables&) = delete;
    SavedThreadTables& operator=(const SavedThreadTables&) = delete;

private:
    std::string Folder, Fls1Path, Fls3Path;
    bool FlossLoaded;
    BoundedList<FlossRecord> Floss;
    Integer Count, MatchCount;
    BoundedList<FixedArray<Integer, 1, 2>> Index;
    BoundedList<std::string> Descriptions;
    FixedArray<BoundedList<BrandFlossEntry>, 1, BrandTableTotal> Brands;
    FixedArray<Integer, 1, BrandTableTotal> BrandCounts;
    bool BrandsLoaded;
    BoundedList<PaletteKey> Keys;
    Integer KeyCount;
    BoundedList<Integer> KeyIndex;
    FixedArray<Long, 1, 255> Acad;
    bool AcadLoaded;
    bool Fls3Present;
    Integer Fls3Count;
};
