#pragma once
// Folders and paths of this run, worked out at start-up and used by the readers,
// the thread-table loaders and the viewer. Paths join with "/".
#include <string>

#include "model/Bounded.h"

extern std::string ProgramFolder;   // the folder of the program file
extern std::string SettingsFolder;  // the program folder in portable mode, else the user's config folder
extern std::string FlossFolder;     // "Floss" beside the program, no trailing "/"
extern std::string LanguageFolder;  // "Languages" beside the program, no trailing "/"
extern std::string TempRoot;        // the temporary root of all runs
extern std::string RunTempFolder;   // this run's temporary folder, removed at quit
extern std::string DmcFls3Path;     // FlossFolder + "/DmcFls3.tbl"
extern std::string DmcFls1Path;     // FlossFolder + "/DmcFls1.tbl"
// (1) Prv1.bmp and (2) Prv2.bmp in RunTempFolder: the preview before its lines
// and before its grid, written by the renderer and read back by the grid command.
extern FixedArray<std::string, 1, 2> PreviewCacheFiles;
