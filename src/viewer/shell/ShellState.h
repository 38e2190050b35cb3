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
// Why the last read of CurrentFile failed, as the user reads it ("" when it read, or
// when no reader was tried), and whether the information line shows it in place of
// the unknown-format text (a reader recognised the file, then found it damaged or
// refused it for what it is); set when the file or a library item is read. For a file
// that was read, why its preview cannot show it (its picture too large to show), which
// the information line adds to the file's own line.
struct ReadFailureShown {
    std::string Text;
    bool OnInfoLine = false;
};
extern ReadFailureShown CurrentReadFailure;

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
