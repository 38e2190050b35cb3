#include "services/AppPaths.h"

std::string ProgramFolder;
std::string SettingsFolder;
std::string FlossFolder;
std::string LanguageFolder;
std::string TempRoot;
std::string RunTempFolder;
std::string DmcFls3Path;
