#pragma once
// The window's side of moving on from the file shown: the arrow keys and Esc,
// clicks on the preview, the slide-show switch, the timer's icon and slide
// work, and the preview's pointer and tooltip.
#include <functional>

class MainWindow;
class QCursor;

// Handles a key of the window (a Qt key code): the arrow keys step through the
// folder or the library, or change the slide speed; Esc ends the slide show, or
// else the program. True when the key was one of these.
bool NavigationKeyDown(MainWindow& main, int qtKey);

// Starts or stops the slide show; the check mark of "Folder content" follows.
void ToggleSlideShow(MainWindow& main);

// The timer's icon and slide-show work (every 10 ms).
void NavigationTimerTick(MainWindow& main);

// Shows Files(FileIndex).
void ShowFolderFile(MainWindow& main);

// The preview's pointer and tooltip for the slide show or a library file.
void UpdatePreviewToolTip(MainWindow& main);

// Left and right clicks on the preview act as the Left and Right keys.
void InstallPreviewClicks(MainWindow& main);

// Runs work with every command of the window held back, as during a file read,
// then acts on what was held back (an Esc, a close request).
void HoldCommandsDuring(MainWindow& main, const std::function<void()>& work);

// The preview's own pointer: a pointer with arrows to either side.
const QCursor& PreviewPointer();
