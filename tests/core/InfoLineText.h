#pragma once
// The information line as one text, its fields joined as the window shows them on one line.
#include <string>
#include <vector>

#include "viewer/shell/InfoLine.h"

inline std::string InfoLineText() {
    const std::vector<std::string> fields = ComposeInfoLineFields();
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "" : InfoLineSeparator) + fields[i];
    return line;
}
