#pragma once
// A scratch folder per test, made before and removed after it, that is also the
// run folder meanwhile, with the shell's state of the file opened and the thread tables
// put back after it; and helpers that read bytes through a reader.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "model/PatternModel.h"
#include "services/AppPaths.h"
#include "TestFormatRows.h"
#include "readers/FormatTable.h"
#include "ByteWriter.h"
#include "SavedOpenedFile.h"
#include "SavedThreadTables.h"
#include "viewer/shell/ShellState.h"

class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> serial{0};
        Folder = (std::filesystem::temp_directory_path() /
                  ("kqv_test_" + std::to_string(getpid()) + "_" + std::to_string(serial++)))
                     .string();
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        SavedRunTemp = RunTempFolder;
        RunTempFolder = Folder;
        ResetPatternModel(Pattern);
    }
    void TearDown() override {
        RunTempFolder = SavedRunTemp;
        std::filesystem::remove_all(Folder);
    }

    std::string PathOf(const std::string& name) const { return Folder + "/" + name; }

    // A file rewritten in place would be flushed to disk on every rewrite; a new one is not.
    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::remove(PathOf(name));
        bytes::WriteFile(PathOf(name), bytes);
    }

    // Resets the model and runs the reader (a row's, ReaderOf) on the bytes as the
    // file name of the folder, held in memory: nothing is written, and files beside it
    // are read from the folder as ever.
    ReadResult Read(const ReaderChoice& reader, const std::string& name, const std::string& bytes) {
        ResetPatternModel(Pattern);
        return ReadWithChoice(Pattern, ReadSource::Memory(PathOf(name), bytes), reader);
    }

    // The same with the bytes written as name first, for a read that goes back to the
    // file itself.
    ReadResult ReadWritten(const ReaderChoice& reader, const std::string& name, const std::string& bytes) {
        Write(name, bytes);
        return ReadExisting(reader, name);
    }

    ReadResult ReadExisting(const ReaderChoice& reader, const std::string& name) {
        ResetPatternModel(Pattern);
        return ReadWithChoice(Pattern, ReadSource::File(PathOf(name)), reader);
    }

    std::string Folder, SavedRunTemp;

private:
    SavedOpenedFile OpenedFile;
    SavedThreadTables Tables;
};
