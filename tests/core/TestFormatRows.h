#pragma once
// Format-table rows for tests: a test reader that answers with the family it
// gives (0 for a failed read), in place of a real reader.
#include <functional>
#include <stdexcept>
#include <string>

#include "model/PatternModel.h"
#include "readers/FormatTable.h"
#include "viewer/shell/ShellState.h"

inline ReaderChoice GivesFamily(std::function<Integer()> readFamily) {
    return {[readFamily](PatternModel& m, const ReadSource&) {
                const Integer family = readFamily();
                m.OriginFamily = family;
                ReadResult result;
                result.Read = family != FamilyNone;
                if (!result.Read) result.Failure.Kind = FailureKind::NotMine;
                return result;
            },
            FamilyFromFile};
}

// The reader of a built-in row, as the viewer runs it (its frames applied): the
// index-th reader of the row of the upper-case extension ext.
inline const ReaderChoice& ReaderOf(const std::string& ext, size_t index = 0) {
    for (const FormatRow& row : FormatFacts())
        if (row.Ext == ext && index < row.Readers.size()) return row.Readers[index];
    throw std::invalid_argument("no reader " + std::to_string(index) + " of " + ext);
}

inline FormatRow TestRow(const std::string& ext, unsigned tables, std::function<Integer()> readFamily,
                         bool libraryStep) {
    return {ext, tables, {GivesFamily(std::move(readFamily))}, libraryStep};
}

inline LibraryItemRow TestItemRow(Integer libraryFamily, unsigned tables, std::function<Integer()> readFamily) {
    return {libraryFamily, tables, GivesFamily(std::move(readFamily))};
}
