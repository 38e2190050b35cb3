#pragma once
// The files of the cross-stitch program Melvanor, each known by a ten-character
// magic: charts (CRX, "ORSANE CRX"), motifs (MCX, "ORSANE MCX"), motif
// libraries (MLX, "ORSANE MLX", a list of motifs in one file) and alphabets
// (ACX, "ORSANE ACX"). Colours are DMC numbers: the DMC floss table must be
// loaded first.
//
// Each reader is True (-1) when the file has its magic and was read at a valid
// size, and also when it has its magic and a format version below 1.09, of
// which nothing more is read (the version gate then shows it as unsupported).
#include <string>
#include "base/Types.h"

struct PatternModel;

Integer ReadMelvanorChartFile(PatternModel& m, const std::string& path);
// A stand-alone motif, or the selected item of a motif library.
Integer ReadMelvanorMotifFile(PatternModel& m, const std::string& path);
// The list of motifs: Title, LibraryItems and LibraryItemCount; no size check.
Integer ReadMelvanorLibraryFile(PatternModel& m, const std::string& path);
Integer ReadMelvanorAlphabetFile(PatternModel& m, const std::string& path);
