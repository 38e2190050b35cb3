#pragma once
// A program folder, a settings folder and a temporary folder of one test's own,
// "/prog", "/config" and "/tmp" in a fresh folder that goes at the test's end; the
// system folders name them meanwhile.
#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "platform/SystemFolders.h"

struct ScratchSystemFolders {
    TempFolder Root;
    const std::string Base = Root.Path.string();

    ScratchSystemFolders() {
        for (const char* dir : {"/prog", "/config", "/tmp"}) std::filesystem::create_directories(Base + dir);
        SystemFolders().ProgramFolder = [base = Base] { return base + "/prog"; };
        SystemFolders().AppDataFolder = [base = Base] { return base + "/config"; };
        SystemFolders().TempFolder = [base = Base] { return base + "/tmp"; };
        SystemFolders().RuntimeFolder = [] { return std::string(); };
    }
    ~ScratchSystemFolders() { ResetSystemFolders(); }
    ScratchSystemFolders(const ScratchSystemFolders&) = delete;
    ScratchSystemFolders& operator=(const ScratchSystemFolders&) = delete;
};
