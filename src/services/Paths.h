#pragma once
// Paths and files: the parts of a path, whether a file can be read, and creating
// a folder. The system's folders are platform/SystemFolders.h. Paths join with "/".
#include <string>
#include <string_view>

#include "base/Types.h"

// Path-part flags, combinable.
enum : Integer {
    PathFileName = 1,     // the part after the last "/"
    PathFolder = 2,       // the part before the last "/" (error 5 without one)
    PathNoExtension = 4,  // cut before the last "."
    PathExtension = 8,    // the part after the last ".", without the point
    PathShortForm = 0x10  // the short form of the path: the path as it stands here
};
std::string GetPathPart(Integer flags, std::string_view path);

// The path last given to FileExists.
extern std::string LastCheckedPath;

// Remembers path in LastCheckedPath; true when path is a file that can be
// opened for reading. Never fails.
bool FileExists(const std::string& path);

// Creates one folder level; every failure is ignored.
void CreateFolderQuietly(const std::string& path);
