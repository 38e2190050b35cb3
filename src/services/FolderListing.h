#pragma once
// The sorted work lists: the order that ignores letter case, inserting into a
// sorted list, and listing the files of a folder that match a name pattern.
#include <string>
#include <vector>

#include "base/Types.h"

// Order of the sorted work list: ascending without regard to letter case
// (Windows-1252), names equal but for case by character code.
bool SortedListBefore(const std::string& a, const std::string& b);
// Inserts item at its place in a list kept in that order.
void AddToSortedList(std::vector<std::string>& list, const std::string& item);

// Flag of FillListFromFolder: empty the list first.
enum : Integer { FillListClear = 1 };
// Adds prefix + name of every ordinary file of folder (no folders, no hidden
// files) whose name matches pattern ("*" and "?" wildcards, letter case
// ignored; "*.*" matches every name) to list, keeping the list sorted by
// SortedListBefore. An empty folder text adds nothing.
void FillListFromFolder(std::vector<std::string>& list, const std::string& folder, const std::string& pattern,
                        Integer flags, const std::string& prefix);
