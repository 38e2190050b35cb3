#pragma once
// The files of the cross-stitch program Melvanor, each known by a ten-character
// magic: charts (CRX, "ORSANE CRX"), motifs (MCX, "ORSANE MCX"), motif
// libraries (MLX, "ORSANE MLX", a list of motifs in one file) and alphabets
// (ACX, "ORSANE ACX"). Colours are DMC numbers: the DMC floss table must be
// loaded first.
//
// Each reader is true when the file has its magic and was read at a valid
// size, and also when it has its magic and a format version below 1.09, of
// which nothing more is read (the version gate then shows it as unsupported).
#include "services/reading/ReadContext.h"

ReadOutcome ReadMelvanorChart(ReadContext& context);
// A stand-alone motif, or the selected item of a motif library.
ReadOutcome ReadMelvanorMotif(ReadContext& context);
// The list of motifs: Title, LibraryItems and LibraryItemCount; no size check.
ReadOutcome ReadMelvanorLibrary(ReadContext& context);
ReadOutcome ReadMelvanorAlphabet(ReadContext& context);
