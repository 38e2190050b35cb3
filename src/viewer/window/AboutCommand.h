#pragma once
// The About command: the About screen, and from its Check for updates button the
// one update path of the viewer: look for a newer version, ask, download the setup
// program into the run folder with its progress in the window, verify its MD5
// digest, start it and quit. A file that fails verification is never started.
#include <functional>
#include <string>

class QLabel;
class QWidget;

// The pieces of the main window the command works with.
struct AboutWindowParts {
    QWidget* Window = nullptr;        // the main window; the progress label is centred in its client area
    QLabel* ProgressLabel = nullptr;  // eD0Dwn, hidden but while the download runs
    QWidget* Preview = nullptr;       // the preview picture
    QWidget* InfoLine = nullptr;      // the information line under it
    std::function<void()> Quit;       // ends the viewer
};

// Starts a verified setup program through the desktop's opener; true when it
// started. Tests put a double in its place.
extern std::function<bool(const std::string& path)> StartSetupProgram;

void RunAboutCommand(const AboutWindowParts& window);
