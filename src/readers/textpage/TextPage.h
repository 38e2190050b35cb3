#pragma once
// Any text file that is not a quilting path is shown as a picture of its first
// printed page.
#include "services/reading/ReadContext.h"

// Prints the file at path, word-wrapped, on an A4 page of a new page surface
// (Host().NewPageSurface), saves the page as a bitmap in the run folder and
// makes it the picture to show (PictureMode 3). True when the page was saved;
// an empty file or a page that cannot be saved gives False.
bool ReadTextPage(ReadContext& context);
