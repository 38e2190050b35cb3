/*
 * Holds the window state shared across the shell, with the values that stand until start-up or an
 * opened file sets them.
 */
#include "viewer/shell/ShellState.h"

PatternModel Pattern;
std::string CurrentFile;

Integer Busy = False;
Integer ItemCount = 0;
std::string CurrentFileProblem;
ReadFailureShown CurrentReadFailure;

// 1440 twips per inch at 96 dpi.
Single TwipsPerPixelX = 15;
Single TwipsPerPixelY = 15;

Single BorderWidth = 0;
Single NonClientHeight = 0;
Single ScreenWidth = 0;
Single ScreenHeight = 0;
Integer LanguageCount = 0;

Single PreviewAreaWidth = 0;
Single PreviewAreaHeight = 0;

Single CellSize = 0;
Integer PatternShown = False;
double LastBlinkTime = 0;
