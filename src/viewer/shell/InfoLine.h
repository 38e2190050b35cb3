#pragma once
// Two decisions the preview composition takes from the origin and version fields of
// the pattern model: whether the file's version is one its reader was made for, and
// the information line under the preview.
#include <string>

#include "base/Types.h"

// True when the version fields of the model lie in the range the reader of its
// origin family was made for; false for a failed read and for unknown families.
bool IsVersionSupported();

// Whether a family has a version rule, and a text of its own for the information line.
bool HasVersionRule(Integer family);
bool HasFamilyText(Integer family);

// The information line: file name, origin program and version, title, size (mm for
// machine designs, stitches for charts) and number of colours. For a family the
// line does not know, the version fields of the model are cleared first.
std::string ComposeInfoLine();
