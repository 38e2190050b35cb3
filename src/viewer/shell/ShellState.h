#pragma once
// State of the main window that the display-free shell shares with the window:
// the pattern shown and its file, the busy flag of the dispatcher, the library
// item count, the window measures and the preview area (all measures in twips).
#include <string>

#include "model/PatternModel.h"

// The model of the file shown: the dispatcher hands it to the readers, and the
// preview composition draws it.
extern PatternModel Pattern;
// Full path of the file shown.
extern std::string CurrentFile;

extern Integer Busy;       // True while OpenCurrentFile runs
extern Integer ItemCount;  // items of the library file shown; 0 for any other file
// Why CurrentFile cannot be read at all (FileProblem), "" when it can; set when
// the file is opened.
extern std::string CurrentFileProblem;

// The screen's twips per pixel, read once at start-up.
extern Single TwipsPerPixelX;
extern Single TwipsPerPixelY;

extern Single BorderWidth;      // outer minus inner window width
extern Single NonClientHeight;  // outer minus inner window height, menu bar included
extern Single ScreenWidth;      // screen size
extern Single ScreenHeight;
extern Integer LanguageCount;  // entries of the language menu

extern Single PreviewAreaWidth;  // the room a pattern is fitted into
extern Single PreviewAreaHeight;

extern Single CellSize;       // side of one cell (for a picture: the scale factor)
extern Integer PatternShown;  // a pattern or picture, not the error panel, is shown
extern double LastBlinkTime;  // monotonic seconds of the icon's last blink step
