#pragma once
// A DMC floss table made by hand for one test, in place of the loaded one, which it
// puts back when the test ends.
#include <string>
#include <vector>

#include "SavedThreadTables.h"
#include "model/PatternModel.h"
#include "services/ThreadTables.h"

struct HandFloss {
    Long Rgb;
    std::string Number, Description;
};

class HandFlossTable {
public:
    // matchCount -1: every record takes part in the search.
    explicit HandFlossTable(const std::vector<HandFloss>& flosses, int matchCount = -1) {
        const int n = static_cast<int>(flosses.size());
        Flosses.Redim(n);
        FlossDescriptions.Redim(n);
        for (int i = 1; i <= n; ++i) {
            Flosses[i].Column[2] = flosses[static_cast<size_t>(i - 1)].Rgb;
            Flosses[i].Number = flosses[static_cast<size_t>(i - 1)].Number;
            FlossDescriptions[i] = flosses[static_cast<size_t>(i - 1)].Description;
        }
        FlossCount = static_cast<Integer>(n);
        FlossMatchCount = static_cast<Integer>(matchCount < 0 ? n : matchCount);
        FlossTableLoaded = n > 0;
    }
    HandFlossTable(const HandFlossTable&) = delete;
    HandFlossTable& operator=(const HandFlossTable&) = delete;

private:
    SavedThreadTables Saved;  // the tables as they were, put back when the test ends
};
