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
#include "base/Types.h"

Integer ReadMelvanorChartFile();
// A stand-alone motif, or the selected item of a motif library.
Integer ReadMelvanorMotifFile();
// The list of motifs: Title, LibraryItems and LibraryItemCount; no size check.
Integer ReadMelvanorLibraryFile();
Integer ReadMelvanorAlphabetFile();
