#pragma once
// The two kinds of byte texts the program hands to Qt: its own texts and the
// texts of pattern and language files are single-byte Windows-1252, while file
// names are the system's (UTF-8 on Linux) and may be in any script.
#include <QString>
#include <string>

QString AnsiToQString(const std::string& text);

// A file name (or path) as the file manager shows it.
QString FileNameToQString(const std::string& name);
