#pragma once
// Format-table rows for tests: a test reader that answers with the family it
// gives (0 for a failed read), in place of a real reader.
#include <functional>
#include <string>

#include "model/PatternModel.h"
#include "readers/FormatTable.h"
#include "viewer/shell/ShellState.h"

inline ReaderChoice GivesFamily(std::function<Integer()> readFamily) {
    return {[readFamily](PatternModel& m, const std::string&) -> Integer {
                const Integer family = readFamily();
                m.OriginFamily = family;
                return family != FamilyNone ? True : False;
            },
            FamilyFromFile};
}

inline FormatRow TestRow(const std::string& ext, unsigned tables, std::function<Integer()> readFamily,
                         bool libraryStep) {
    return {ext, tables, {GivesFamily(std::move(readFamily))}, libraryStep};
}

inline LibraryItemRow TestItemRow(Integer libraryFamily, unsigned tables, std::function<Integer()> readFamily) {
    return {libraryFamily, tables, GivesFamily(std::move(readFamily))};
}
