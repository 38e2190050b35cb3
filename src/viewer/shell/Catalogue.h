#pragma once
// The catalogue of supported formats shown at the end of the About screen.
// Groups are numbered like the origin families: group g lists the formats of family g.
#include <cstdint>
#include <string>

// Separator between an entry's extension and its description.
extern std::string CatalogueSeparator;

// Code g * 100 (g 1..25): the entry count of group g, as decimal text.
// Code g * 100 + k: the text of entry k of group g; "" beyond the count.
std::string DescribeSupportedFormat(int16_t code);

// The entry count of group g (0 outside 1..25).
int16_t SupportedFormatCount(int16_t group);

// "." + lower-case extension + separator + the language text with program, range, extra.
std::string FormatExtensionEntry(const std::string& extension, int16_t textId, const std::string& program,
                                 const std::string& range, const std::string& extra);

// True when the catalogue has an entry for the extension (upper case).
bool CatalogueListsExtension(const std::string& extension);
