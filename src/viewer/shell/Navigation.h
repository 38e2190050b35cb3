#pragma once
// Moving on from the file shown without a file dialog: the viewable files of its
// folder (Up and Down, wrapping), the items of a library file (Left and Right,
// not wrapping), the slide show's pace, and the origin icon's blinking. Runs
// without a window: the window asks what a key or a timer tick does and acts
// on the answer.
#include <string>
#include <vector>

#include "model/Bounded.h"
#include "model/PatternModel.h"

extern Integer SlideShow;               // flag: the slide show runs
extern Single SlideDelay;               // seconds between two slides, from SlideSpeed
extern BoundedList<std::string> Files;  // entries 1 to FileCount: the folder's viewable files
extern Integer FileCount;               // 0 until the list is first built
extern Integer FileIndex;               // position of CurrentFile in Files; 0 when absent
extern double LastSlideTime;            // monotonic seconds of the last slide step

// The arrow keys' codes, as the window and the menu entries hand them over.
enum : Integer { ArrowLeft = 37, ArrowUp = 38, ArrowRight = 39, ArrowDown = 40 };

// The delay of a slide speed (1 to 9; out-of-range speeds take the nearest end).
Single SlideDelayForSpeed(Integer speed);

// SlideDelay := the delay of SlideSpeed.
void SetSlideDelay();

// Fills Files and FileCount with the viewable files of CurrentFile's folder, by
// name without regard to letter case; returns the position of CurrentFile (the
// same letters in the same case), 0 when it is not among them. A CurrentFile
// without a folder part lists the working folder. work is the sorted work list,
// left empty.
Integer BuildFolderFileList(std::vector<std::string>& work);

// Up and Down through a list of count files, wrapping at either end. From
// position 0 (the shown file is not in the list) Up gives the last file and
// Down the first.
Integer PreviousFileIndex(Integer index, Integer count);
Integer NextFileIndex(Integer index, Integer count);

// What an arrow key asks of the window.
enum class ArrowAction {
    None,            // nothing (busy, at the end of a library, a lone file, ...)
    ShowFolderFile,  // show Files(FileIndex)
    StepItem,        // read and show the library item of ItemSelector + Delta
    SlideSpeed       // the slide speed changed (already saved)
};
struct ArrowDecision {
    ArrowAction Action = ArrowAction::None;
    Integer Delta = 0;  // StepItem: -1 previous, +1 next
};

// Decides an arrow key and makes the state changes that belong to it: FileIndex
// for Up and Down (building the folder list at the first press), the slide speed
// (written to the settings file at once) during a slide show. Nothing while a
// file is read or a preview drawn. work: see BuildFolderFileList.
ArrowDecision DecideArrowKey(Integer key, std::vector<std::string>& work);

// True when the slide step is due at `now`: a slide show runs, no file is being
// read, and SlideDelay has passed since LastSlideTime.
bool SlideStepDue(double now);

// The slide step's state change: FileIndex to the next file (the first when the
// shown one is not listed). True when there is a file to show (FileCount at
// least 1). The window sets LastSlideTime once the step is done.
bool AdvanceSlide();

// What the timer does to the origin icon.
enum class IconAction { Leave, Show, Hide, Toggle };

// The icon's fate at `now`: nothing while a preview is drawn; during a slide show
// shown exactly when IconMode > 0; otherwise hidden (0), shown (1), or toggled
// every 0.5 s (2, which then sets LastBlinkTime := now).
IconAction DecideOriginIcon(double now);
