/*
 * Gives a test a folder that lives as long as the object, with Put to place files in it.
 */
#pragma once
// A fresh folder under the system's temp area for one test, removed at its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

struct TempFolder {
    std::filesystem::path Path;
    TempFolder() {
        // Two objects in one test share this path, so the second empties the folder of the first.
        Path = std::filesystem::temp_directory_path() /
               ("kqv_folder_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TempFolder() { std::filesystem::remove_all(Path); }
    // A copy would delete the folder under the original.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string Put(const std::string& name, const std::string& bytes = "x") const {
        std::ofstream(Path / name, std::ios::binary) << bytes;
        return (Path / name).string();
    }
};
