#pragma once
// The shipped English texts, loaded for as long as the object lives; the language
// settings go back to what they were, and the texts are dropped, when it goes.
#include <string>

#include "services/AppPaths.h"
#include "services/Language.h"
#include "services/Settings.h"

class ShippedEnglish {
public:
    ShippedEnglish() : SavedFolder(LanguageFolder), SavedLanguage(CurrentLanguage) {
        LanguageFolder = std::string(KQV_SOURCE_DIR) + "/data/Languages";
        CurrentLanguage = "English";
        LoadLanguage();
    }
    ~ShippedEnglish() {
        LanguageFolder = SavedFolder;
        CurrentLanguage = SavedLanguage;
        LangEntryCount = 0;
    }
    ShippedEnglish(const ShippedEnglish&) = delete;
    ShippedEnglish& operator=(const ShippedEnglish&) = delete;

private:
    std::string SavedFolder, SavedLanguage;
};
