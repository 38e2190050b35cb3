#pragma once
// Stitch and Motif Maker knitting charts (SMM): a small header with the fabric
// counts and the chart size, and the chart as a Windows bitmap, shown as the picture.
#include "services/reading/ReadContext.h"

// True when the file starts with the knitting-chart number and its bitmap was
// copied to a new file of the run folder: sets the fabric counts, the chart size
// (unchecked), OriginVariant 1, FileFormatVersion 3, PicturePath and PictureMode 2.
// On False PictureMode is 0.
ReadOutcome ReadSmmChart(ReadContext& context);
