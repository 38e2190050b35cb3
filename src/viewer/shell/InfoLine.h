#pragma once
// Two decisions the preview composition takes from the origin and version fields of
// the pattern model: whether the file's version is one its reader was made for, and
// the information line under the preview.
#include <string>
#include <vector>

#include "base/Types.h"

// True when the version fields of the model lie in the range the reader of its
// origin family was made for; false for a failed read and for unknown families.
bool IsVersionSupported();

// Whether a family has a version rule, and a text of its own for the information line.
bool HasVersionRule(Integer family);
bool HasFamilyText(Integer family);

// What stands between two fields of the information line.
inline constexpr const char* InfoLineSeparator = " - ";

// The fields of the information line: file name, origin program and version, title
// in guillemets, size (mm for machine designs, stitches for charts) and number of
// colours (title, size and colours only when there are any). For a family the line does not
// know (a failed read) there are two: the name, and why the file could not be read
// (CurrentFileProblem), or why its reader found it damaged or beyond a limit
// (CurrentReadFailure), or else the unknown-format text; the version fields of the
// model are cleared first. A file that was read but cannot be shown ends its line
// with why (CurrentReadFailure).
std::vector<std::string> ComposeInfoLineFields();
