#pragma once
// Why a file cannot be shown before any reader looks at it.
#include <string>

// The reasons that are not the system's own error texts.
inline constexpr const char* NotRegularFileReason = "Not a regular file";
inline constexpr const char* EmptyFileReason = "Empty file";

// Why the file at path cannot be read at all: the system's reason when it cannot be
// opened for reading ("No such file or directory", "Permission denied", "Is a
// directory", or another), "Not a regular file" for a named pipe, a device or a
// socket (never opened), "Empty file" for a file of no bytes; "" when it can be read.
std::string FileProblem(const std::string& path);
