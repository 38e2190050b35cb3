#pragma once
// The About command: the About screen, and from its Check for updates button the
// one update path of the viewer: look for a newer version, ask, download the setup
// program into the run folder with its progress in the window, verify its MD5
// digest, and show the verified file in its folder. Nothing downloaded is run,
// and the viewer stays open.
#include <functional>
#include <string>

class QLabel;
class QWidget;

// The pieces of the main window the command works with.
struct AboutWindowParts {
    QWidget* Window = nullptr;        // the main window; the progress label is centred in its client area
    QLabel* ProgressLabel = nullptr;  // DownloadProgressLabel, hidden but while the download runs
    QWidget* Preview = nullptr;       // the preview picture
    QWidget* InfoLine = nullptr;      // the information line under it
};

// Opens a folder in the desktop's file manager; true when that started. Tests put
// a double in its place.
extern std::function<bool(const std::string& folder)> OpenFolderInFileManager;

void RunAboutCommand(const AboutWindowParts& window);
