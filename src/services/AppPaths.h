#pragma once
// Folders and paths of this run, worked out at start-up and used by the readers,
// the thread-table loaders and the viewer. Paths join with "/".
#include <string>

extern std::string ProgramFolder;   // the folder of the program file
extern std::string SettingsFolder;  // the program folder in portable mode, else the user's config folder
extern std::string FlossFolder;     // "Floss" beside the program, no trailing "/"
extern std::string LanguageFolder;  // "Languages" beside the program, no trailing "/"
extern std::string TempRoot;        // the temporary root of all runs
extern std::string RunTempFolder;   // this run's temporary folder, removed at quit
extern std::string DmcFls3Path;     // FlossFolder + "/DmcFls3.tbl"
