#pragma once
// Pictures that the picture readers (Pattern Viewer file, knitting chart, text
// page) hand to the preview: files in this run's temporary folder, named after
// the time of day, each one new.
#include <ctime>
#include <string>

// The file name for a picture taken at that time: the pattern with every "?"
// replaced by the time as "hhnnss" (for example "Smm?.bmp" at 14:05:09 gives
// "Smm140509.bmp").
std::string PictureFileName(const std::string& namePattern, const std::tm& now);

// Takes a new picture file in RunTempFolder for the pattern at the current local
// time: the file is created empty and exclusively, so that it never replaces a
// picture shown earlier; when the name of this second is taken already, "-2",
// "-3" ... go before the extension. Returns the full path. Raises a run-time
// error when no file can be created.
std::string TakeRunPicturePath(const std::string& namePattern);

// The same in another folder at a given time (for tests).
std::string TakePicturePathIn(const std::string& folder, const std::string& namePattern, const std::tm& now);
