#pragma once
// Cross-stitch charts of the I.L.SOFT program family: Stitch R-XP and
// Stitch2000/PP (PT7, PT6, PT5, RXT, JGG) and X-Stitch Designer Gold 2.0 and 3.0.
// The 22-character signature of the header, not the extension, tells them apart.
//
// Layout (little-endian; Int16 signed): Int16 major and minor version, the
// signature, the chart size as the file states it (ignored: the canvas of the
// variant is read whole), and from offset 286 the cell stream of the canvas.
// After it, by variant: the colour records, the name records, the object list,
// for Stitch R-XP and Stitch2000/PP the note records and the symbol codes, the
// notes text, and for those two the font block that names the symbol font.
//
// The chart is cropped to the cells and objects it holds, its used colours
// renumbered from 1. The brand keys and the brand and DMC floss tables must be
// loaded first.

#include "services/reading/ReadContext.h"

// True when the file bears one of the signatures and was read (a valid size
// needed); false otherwise. A Designer Gold file of a version other than 2.0
// and 3.0, or a Designer Gold cell stream that does not end at the last cell of
// its canvas, fails with the error 32767.
bool ReadILSoft(ReadContext& context);
