#pragma once
// Start-up and quit without the window: the program's folders, the temporary
// root shared by all runs, the instance lock, this run's temporary folder, the
// command line and the preview area.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "model/PatternModel.h"

// Sets ProgramFolder, SettingsFolder, SettingsFile, FlossFolder, LanguageFolder,
// DmcFls1Path, DmcFls3Path and TempRoot from the system folders, and creates the
// folders that are missing (failures are passed over). SettingsFolder is the
// program folder when "KorvalentaQV.$$$" lies there (portable mode).
void WorkOutFolders();

// Creates path and every missing folder above it, each new one with mode 0700
// (the rule for a user's configuration folders); existing folders are left as
// they are. False when path is not a folder afterwards.
bool CreatePrivateFolderPath(const std::string& path);

// The private temporary root below base: base/KorvalentaQV, mode 0700. When that
// path exists but is not a folder of this user (a link, a file, another owner's
// folder), a fresh private folder made with mkdtemp is used instead. "" when
// nothing could be made.
std::string PrepareTempRoot(const std::string& base);

// Takes this run's share of the instance lock in TempRoot. When no other viewer
// holds the lock, first removes the run folders left behind by earlier runs.
// Returns whether no other instance was running.
bool StartInstance();

// Releases the instance lock (at quit, after RemoveRunFolder, and for tests).
// When no other viewer holds it, the lock file goes, and with it a temporary root
// in the runtime folder when nothing else is left there.
void EndInstance();

// When TempRoot is a folder made for this run alone (the shared root was not
// usable), empties and removes it with its lock file; the shared root stays.
// Call after EndInstance and RemoveRunFolder.
void RemovePrivateTempRoot();

// Empties and removes every folder directly inside root; plain files, links and
// folders that still hold subfolders stay. Never follows a symbolic link.
void RemoveLeftOverRunFolders(const std::string& root);

// "ddhhnnss.sss": day of month, hour, minute, second, a point and the suffix
// (0 to 999) with three digits.
std::string RunFolderName(const std::tm& now, int suffix);

// Creates a new run folder below root, exclusively and with mode 0700; on a name
// collision it draws another suffix. Returns its path, "" when none could be made.
std::string CreateRunFolderIn(const std::string& root, const std::tm& now,
                              const std::function<int()>& randomSuffix);

// Creates this run's folder in TempRoot, named from the local time and a random
// suffix; sets RunTempFolder and PreviewCacheFiles.
void CreateRunFolder();

// Deletes every file in RunTempFolder (links are removed, never followed), then
// the folder itself. Failures are ignored.
void RemoveRunFolder();

// The path to show. One argument is the file's exact path, as the shell or the
// file manager passes it. Several arguments are joined by blanks (and, failing
// that, also without double quotes) when the result names an existing file, as
// from a launcher that split a name at its blanks; otherwise the first argument
// is the path. No argument gives "".
std::string GetCommandLinePath(const std::vector<std::string>& args);

// Why a command-line path is not viewed, as one line for standard error: no
// path, a folder (whatever its name), or an extension the viewer does not show.
// "" when the path is viewable (whether its file can be read is the reader's
// business).
std::string CommandLineRefusal(const std::string& path);

// Why the file of a viewable path cannot be read, as one line for standard error:
// "KorvalentaQV: cannot open PATH: No such file or directory" (or "Permission
// denied", "Is a directory", "Not a regular file", or the system's reason), and
// "KorvalentaQV: PATH: Empty file". "" when it can be read. The viewer goes on to its
// reader all the same, which shows the error panel.
std::string CannotOpenLine(const std::string& path);

// Why the last file read was refused by its readers, as one line for standard
// error: "KorvalentaQV: cannot read PATH: " and the reason the dispatcher kept
// (CurrentReadFailure); for a file that was read but cannot be shown, "KorvalentaQV:
// cannot show PATH: " and why. "" when no reason was kept.
std::string ReadRefusalLine(const std::string& path);

// The exit status of a run that ended at a command line it refused.
constexpr int CommandLineRefusedStatus = 2;

// What the command line asks for, worked out before any window system starts.
enum class CommandLineRequest {
    View,     // Path is viewable: open the window on it
    Help,     // "--help": Line is the usage line, for standard output
    Version,  // "--version": Line is the product and version, for standard output
    Refused   // Line says why, for standard error (CommandLineRefusedStatus)
};
struct CommandLineVerdict {
    CommandLineRequest Request = CommandLineRequest::Refused;
    std::string Path;
    std::string Line;  // Refused: one line, or two for an option it does not know
    // The window system's own options ("-style fusion", "-platform offscreen"), each
    // with its value, in their order: for the window system to take.
    std::vector<std::string> WindowSystemOptions;
};
// The command line as GNU programs read it: "--help" and "--version"; the window
// system's own options, known with or without a display; "--" ends the options, so
// that the arguments after it are names whatever they start with. Another argument
// that starts with "-" is an option it does not know: "KorvalentaQV: unrecognized
// option '--foo'" and "Try 'KorvalentaQV --help' for more information.". The
// arguments that are not options make the path, as GetCommandLinePath joins them;
// where they do not name one file joined, the second is refused in the same form,
// "KorvalentaQV: extra operand 'b.dst'".
CommandLineVerdict ReadCommandLine(const std::vector<std::string>& args);

// "usage: KorvalentaQV FILE | --help | --version"
std::string UsageLine();

// PreviewAreaWidth and PreviewAreaHeight for a preview size (0 small, 1 large,
// 2 whole screen) from BorderWidth, NonClientHeight and the screen size.
void ComputePreviewArea(Integer previewSize);
