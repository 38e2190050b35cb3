#pragma once
// A scratch folder per test, made before and removed after it, that is also the
// run folder meanwhile; and helpers that read bytes through a reader.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <type_traits>
#include <unistd.h>

#include "model/PatternModel.h"
#include "services/AppPaths.h"
#include "services/reading/PatternFile.h"
#include "ByteWriter.h"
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

    // Resets the model and runs the reader on the bytes as the file name of the
    // folder, held in memory: nothing is written, and files beside it are read from
    // the folder as ever.
    template <class Reader>
    Integer Read(Reader reader, const std::string& name, const std::string& bytes) {
        const PatternBytesScope source(PathOf(name), bytes);
        return ReadExisting(reader, name);
    }

    // The same with the bytes written as name first, for a read that goes back to the
    // file itself.
    template <class Reader>
    Integer ReadWritten(Reader reader, const std::string& name, const std::string& bytes) {
        Write(name, bytes);
        return ReadExisting(reader, name);
    }

    template <class Reader>
    Integer ReadExisting(Reader reader, const std::string& name) {
        CurrentFile = PathOf(name);
        ResetPatternModel(Pattern);
        if constexpr (std::is_invocable_v<Reader>)
            return reader();
        else
            return reader(Pattern, CurrentFile);
    }

    std::string Folder, SavedRunTemp;
};
