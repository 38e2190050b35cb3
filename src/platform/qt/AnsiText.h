#pragma once
// Single-byte texts of the program (Windows-1252) to Qt strings and back.
#include <QString>
#include <string>

QString AnsiToQString(const std::string& text);

// Characters outside Windows-1252 become "?".
std::string QStringToAnsi(const QString& text);
