/*
 * Defines the shared path strings, which hold no path until start-up assigns them.
 */
#include "services/AppPaths.h"

std::string ProgramFolder;
std::string SettingsFolder;
std::string FlossFolder;
std::string LanguageFolder;
std::string TempRoot;
std::string RunTempFolder;
std::string DmcFls3Path;
std::string DmcFls1Path;
FixedArray<std::string, 1, 2> PreviewCacheFiles;
