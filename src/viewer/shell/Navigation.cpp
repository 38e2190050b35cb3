/*
 * Decides what an arrow key or a timer tick should do and returns the answer for the window to
 * carry out. DecideArrowKey sends a key to the slide speed, the folder list or the library items,
 * depending on whether a slide show runs. Folder steps and slides share Files, FileCount and
 * FileIndex, which BuildFolderFileList fills; the list must exist before AdvanceSlide can move.
 * SlideStepDue and DecideOriginIcon compare the caller's clock with the time of the last step.
 */
#include "viewer/shell/Navigation.h"

#include <limits>

#include "platform/Host.h"
#include "render/Preview.h"
#include "services/FolderListing.h"
#include "services/Settings.h"
#include "viewer/shell/Extensions.h"
#include "viewer/shell/ShellState.h"

Integer SlideShow = False;
// The delay of speed 4, in force until SetSlideDelay is called.
Single SlideDelay = 0.875f;
BoundedList<std::string> Files;
Integer FileCount = 0;
Integer FileIndex = 0;
// The first slide show of a run takes its first step at once.
double LastSlideTime = -std::numeric_limits<double>::infinity();

namespace {

// Indexed by speed - 1: speed 1 waits 0.5 s, speed 9 waits 3 s.
constexpr Single SlideDelays[9] = {0.5f, 0.625f, 0.75f, 0.875f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
constexpr Integer SlowestSpeed = 9;
constexpr Integer FastestSpeed = 1;
constexpr Single BlinkPeriod = 0.5f;

// The folder to list and the text that goes before each listed name, so that
// the listed path of the shown file reads as CurrentFile does.
struct FolderOfFile {
    std::string List;
    std::string Prefix;
};

FolderOfFile FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", ""};  // a bare name: the working folder
    const std::string folder = path.substr(0, slash);
    // "/a.pat" has an empty folder part and gives "/" for both; "/x/a.pat" gives "/x" and "/x/".
    return {folder.empty() ? "/" : folder, folder + "/"};
}

// Left makes the slides slower, Right faster; the speed is saved at once.
ArrowDecision ChangeSlideSpeed(Integer key) {
    Integer speed = SlideSpeed;
    if (key == ArrowLeft && speed < SlowestSpeed)
        ++speed;
    else if (key == ArrowRight && speed > FastestSpeed)
        --speed;
    // At either end of the range nothing changed, so the settings file is not written again.
    if (speed == SlideSpeed) return {};
    SlideSpeed = speed;
    SaveSettings();
    SetSlideDelay();
    return {ArrowAction::SlideSpeed, 0};
}

ArrowDecision StepThroughFolder(Integer key, std::vector<std::string>& work) {
    // Later presses reuse the list while FileCount is above 0. The returned position must be
    // stored, because the build itself leaves FileIndex at 0.
    if (FileCount == 0) FileIndex = BuildFolderFileList(work);
    if (FileCount < 2) return {};
    FileIndex = key == ArrowUp ? PreviousFileIndex(FileIndex, FileCount) : NextFileIndex(FileIndex, FileCount);
    return {ArrowAction::ShowFolderFile, 0};
}

// Items run from ItemSelector 2 to ItemCount + 1 (the selector as ReadSource::Item names it).
ArrowDecision StepThroughLibrary(Integer key) {
    if (ItemCount <= 1) return {};
    const Integer selector = Pattern.ItemSelector;
    if (key == ArrowLeft && selector > 2) return {ArrowAction::StepItem, -1};
    // With 3 items the selectors are 2 to 4: Right still steps from 3 and stops at 4. The selector
    // itself is not changed here; the window applies the Delta.
    if (key == ArrowRight && selector <= ItemCount) return {ArrowAction::StepItem, 1};
    return {};
}

}  // namespace

Single SlideDelayForSpeed(Integer speed) {
    if (speed < FastestSpeed) speed = FastestSpeed;
    if (speed > SlowestSpeed) speed = SlowestSpeed;
    return SlideDelays[speed - 1];
}

void SetSlideDelay() { SlideDelay = SlideDelayForSpeed(SlideSpeed); }

Integer BuildFolderFileList(std::vector<std::string>& work) {
    Host().SetBusyCursor(true);
    const FolderOfFile folder = FolderOf(CurrentFile);
    work.clear();
    FillListFromFolder(work, folder.List, "*.*", FillListClear, "");
    FileIndex = 0;
    FileCount = 0;
    Files.Redim(0);
    Integer found = 0;
    for (const std::string& name : work) {
        // Stops before FileCount would overflow its type; the names left over are not listed.
        if (FileCount == std::numeric_limits<Integer>::max()) break;
        if (!IsSupportedFileName(name, ViewableFilesList)) continue;
        const std::string path = folder.Prefix + name;
        Files.Append(FileCount, path);
        // Read after Append, so FileCount is the position, counted from 1, of the entry just
        // added.
        if (found == 0 && path == CurrentFile) found = FileCount;
    }
    work.clear();
    Host().SetBusyCursor(false);
    return found;
}

// Of 5 files, 1 and 0 both lead to 5, and so does a position beyond the end. The caller checks
// that count is not 0.
Integer PreviousFileIndex(Integer index, Integer count) { return index <= 1 || index > count ? count : index - 1; }

Integer NextFileIndex(Integer index, Integer count) { return index >= count || index < 0 ? 1 : index + 1; }

ArrowDecision DecideArrowKey(Integer key, std::vector<std::string>& work) {
    // Comes first, so that no key changes the index or the speed while a file is read or a preview
    // drawn.
    if (RenderBusy || Busy) return {};
    if (SlideShow) {
        if (key == ArrowLeft || key == ArrowRight) return ChangeSlideSpeed(key);
        return {};
    }
    if (key == ArrowUp || key == ArrowDown) return StepThroughFolder(key, work);
    if (key == ArrowLeft || key == ArrowRight) return StepThroughLibrary(key);
    return {};
}

bool SlideStepDue(double now) {
    if (!SlideShow || Busy) return false;
    // LastSlideTime starts at minus infinity, which makes the difference infinite and the first
    // step due.
    return static_cast<Single>(now - LastSlideTime) >= SlideDelay;
}

bool AdvanceSlide() {
    if (FileCount < 1) return false;
    // Of 5 files, 5 % 5 + 1 wraps to 1, and 0 also gives 1. The check above keeps the divisor from
    // being 0.
    FileIndex = static_cast<Integer>(FileIndex % FileCount + 1);
    return true;
}

IconAction DecideOriginIcon(double now) {
    if (RenderBusy) return IconAction::Leave;
    // Tested before the blink mode, so an icon that would blink is shown steadily during a slide
    // show.
    if (SlideShow) return IconMode > 0 ? IconAction::Show : IconAction::Hide;
    if (IconMode == 0) return IconAction::Hide;
    if (IconMode == 1) return IconAction::Show;
    if (static_cast<Single>(now - LastBlinkTime) < BlinkPeriod) return IconAction::Leave;
    // Counted from this tick, not from when the toggle fell due, so a late tick shifts the later
    // ones.
    LastBlinkTime = now;
    return IconAction::Toggle;
}
