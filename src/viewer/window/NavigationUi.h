#pragma once
// The window's side of moving on from the file shown: the arrow keys and Esc,
// clicks on the preview, the slide-show switch, the timer's icon and slide
// work, and the preview's pointer and tooltip.
#include <functional>

class Main;
class QCursor;

// Handles a key of the window (a Qt key code): the arrow keys step through the
// folder or the library, or change the slide speed; Esc ends the slide show, or
// else the program. True when the key was one of these.
bool NavigationKeyDown(Main& main, int qtKey);

// Starts or stops the slide show; the check mark of "Folder content" follows.
void ToggleSlideShow(Main& main);

// The timer's icon and slide-show work (every 10 ms).
void NavigationTimerTick(Main& main);

// Shows Files(FileIndex).
void ShowFolderFile(Main& main);

// The preview's pointer and tooltip for the slide show or a library file.
void UpdatePreviewToolTip(Main& main);

// Left and right clicks on the preview act as the Left and Right keys.
void InstallPreviewClicks(Main& main);

// Runs work with every command of the window held back, as during a file read,
// then acts on what was held back (an Esc, a close request).
void HoldCommandsDuring(Main& main, const std::function<void()>& work);

// The preview's own pointer: a pointer with arrows to either side.
const QCursor& PreviewPointer();
