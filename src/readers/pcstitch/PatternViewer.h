#pragma once
// Pattern Viewer data files (PVF): the information texts and the version of a
// PCStitch pattern with a JPEG picture of it, shown as the picture.
#include "services/reading/ReadContext.h"

// True when the file bears the Pattern Viewer signature and its picture was
// copied to a new file of the run folder: sets the version fields, OriginVariant 5,
// Author, CopyrightText and Title, PicturePath and PictureMode 1. On False
// PictureMode is 0.
ReadOutcome ReadPatternViewer(ReadContext& context);
