#include "viewer/window/ViewerMain.h"

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/qt/QtHost.h"
#include "viewer/shell/StartUp.h"
#include "viewer/window/MainWindow.h"

namespace {

const char* const NoDisplayLine = "KorvalentaQV: cannot connect to the display";
constexpr int NoDisplayStatus = 1;

// Whether there is a display to start the window system on. A platform or a display
// named in QT_QPA_PLATFORM or among the window system's options is left to Qt
// (offscreen needs none); otherwise the desktop names its display in DISPLAY or
// WAYLAND_DISPLAY.
bool DisplayNamed(const std::vector<std::string>& windowSystemOptions) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    for (const std::string& option : windowSystemOptions)
        for (const char* naming : {"-platform", "--platform", "-display", "--display"})
            if (option == naming) return true;
    return false;
}

// While the window system starts, its messages are held back: when it cannot
// start, its fatal message ends the program with the one line above instead of
// an abort; when it starts, the held-back messages are written as usual.
std::string HeldBackMessages;

void HoldBackWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", NoDisplayLine);
        std::_Exit(NoDisplayStatus);
    }
    HeldBackMessages += qFormatLogMessage(type, context, message).toStdString() + "\n";
}

}  // namespace

int RunViewer(int argc, char** argv) {
    // The command line is answered before the window system starts, so that help,
    // version and refusals need no display.
    const CommandLineVerdict verdict = ReadCommandLine(std::vector<std::string>(argv, argv + argc));
    switch (verdict.Request) {
        case CommandLineRequest::Help:
        case CommandLineRequest::Version: std::printf("%s\n", verdict.Line.c_str()); return 0;
        case CommandLineRequest::Refused:
            std::fprintf(stderr, "%s\n", verdict.Line.c_str());
            return CommandLineRefusedStatus;
        case CommandLineRequest::View: break;
    }
    if (!DisplayNamed(verdict.WindowSystemOptions)) {
        std::fprintf(stderr, "%s\n", NoDisplayLine);
        return NoDisplayStatus;
    }

    // The window system is given its own options alone, so that it takes nothing
    // that comes after "--"; the window, the path alone.
    std::vector<std::string> windowSystemArgs = {argc > 0 ? argv[0] : "KorvalentaQV"};
    windowSystemArgs.insert(windowSystemArgs.end(), verdict.WindowSystemOptions.begin(),
                            verdict.WindowSystemOptions.end());
    std::vector<char*> windowSystemArgv;
    for (std::string& arg : windowSystemArgs) windowSystemArgv.push_back(arg.data());
    windowSystemArgv.push_back(nullptr);
    int windowSystemArgc = static_cast<int>(windowSystemArgs.size());

    const QtMessageHandler usual = qInstallMessageHandler(HoldBackWhileStarting);
    QApplication app(windowSystemArgc, windowSystemArgv.data());
    qInstallMessageHandler(usual);
    if (!HeldBackMessages.empty()) std::fputs(HeldBackMessages.c_str(), stderr);
    HeldBackMessages.clear();

    InstallQtSystemFolders();
    MainWindow window({windowSystemArgs[0], verdict.Path});
    window.Load();
    if (window.HasEnded()) {
        // A command line it cannot view ends the viewer at once, saying why.
        if (!window.RefusalLine().empty()) std::fprintf(stderr, "%s\n", window.RefusalLine().c_str());
        return window.ExitStatus();
    }
    window.show();
    window.activateWindow();
    return app.exec();
}
