#pragma once
// The file-name extensions the viewer takes at all. Start-up refuses a command-line
// path that fails this test, and the folder list keeps only the names that pass.
// Whether a reader then accepts the file is decided when it is opened.
#include <string>
#include <vector>

#include "model/PatternModel.h"

// The list code of the viewable-files list, passed at every call.
constexpr Integer ViewableFilesList = 116;

// True when name (a bare file name or a full path) ends in a point and one of the
// viewable extensions, in any letter case.
bool IsSupportedFileName(const std::string& name, Integer listCode = ViewableFilesList);

// Every viewable extension, upper case, each once.
std::vector<std::string> ViewableExtensions();

// "*." + the extension in lower case, with a ";" after it when withSeparator is set
// (one entry of a file-filter list).
std::string MakeExtensionPattern(const std::string& extension, bool withSeparator);
