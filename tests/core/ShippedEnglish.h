#pragma once
// The English texts the program ships (data/Languages), loaded while one lives; the
// language folder and language of before come back when it goes, with no texts loaded.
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
