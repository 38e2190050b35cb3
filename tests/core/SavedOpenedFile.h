#pragma once
// The shell's state of the file opened, kept while one lives and put back when it goes:
// the file's path, why it cannot be read, why its read failed and its item count. A
// test that opens a file as the viewer does leaves the next test no failure of its own.
#include <string>

#include "base/Types.h"
#include "viewer/shell/ShellState.h"

class SavedOpenedFile {
public:
    SavedOpenedFile()
        : File(CurrentFile), Problem(CurrentFileProblem), Failure(CurrentReadFailure), Items(ItemCount) {}
    ~SavedOpenedFile() {
        CurrentFile = File;
        CurrentFileProblem = Problem;
        CurrentReadFailure = Failure;
        ItemCount = Items;
    }
    SavedOpenedFile(const SavedOpenedFile&) = delete;
    SavedOpenedFile& operator=(const SavedOpenedFile&) = delete;

private:
    std::string File, Problem;
    ReadFailureShown Failure;
    Integer Items;
};
