#pragma once
// Where the system keeps the program, the user's application data and temporary
// files. The display-free defaults ask the process environment; the viewer
// installs the window system's answers, and tests may replace any of them.
#include <functional>
#include <string>

struct SystemFolderServices {
    // The folder of the program file, without a trailing "/".
    std::function<std::string()> ProgramFolder;
    // The user's application-data (configuration) folder; "" when unknown.
    std::function<std::string()> AppDataFolder;
    // The system's temporary folder, without a trailing "/".
    std::function<std::string()> TempFolder;
    // The per-user runtime folder ($XDG_RUNTIME_DIR); "" when there is none.
    std::function<std::string()> RuntimeFolder;
};

// The services in use. Never holds an empty function.
SystemFolderServices& SystemFolders();

// Puts back the display-free defaults (for tests).
void ResetSystemFolders();
