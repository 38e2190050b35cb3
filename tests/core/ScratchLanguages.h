#pragma once
// A language folder of one test's own: "Languages" in a fresh folder that goes at the
// test's end. It is the program's language folder while it lives; the folder of before
// comes back when it goes.
#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "services/AppPaths.h"
#include "services/Language.h"
#include "services/Settings.h"

struct ScratchLanguages {
    TempFolder Root;
    const std::filesystem::path Folder = Root.Path / "Languages";
    const std::string SavedFolder = LanguageFolder;

    ScratchLanguages() {
        std::filesystem::create_directories(Folder);
        LanguageFolder = Folder.string();
    }
    ~ScratchLanguages() { Restore(); }
    ScratchLanguages(const ScratchLanguages&) = delete;
    ScratchLanguages& operator=(const ScratchLanguages&) = delete;

    // Gives the language folder of before back.
    void Restore() const { LanguageFolder = SavedFolder; }
    // Writes bytes as the language file of the language name.
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Folder / (name + ".lng"), std::ios::binary) << bytes;
    }
    // Writes bytes as the English language file and loads it.
    void LoadEnglish(const std::string& bytes) const {
        Write("English", bytes);
        CurrentLanguage = "English";
        LoadLanguage();
    }
};
