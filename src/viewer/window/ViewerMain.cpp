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

// Whether an argument may be an option of the window system ("-platform offscreen",
// "-style fusion"), which only the application itself takes off the command line.
bool MayHoldWindowSystemOptions(const std::vector<std::string>& args) {
    for (size_t i = 1; i < args.size(); ++i)
        if (args[i].size() > 1 && args[i][0] == '-') return true;
    return false;
}

// Whether there is a display to start the window system on. A platform named in
// QT_QPA_PLATFORM or on the command line is left to Qt (offscreen needs none);
// otherwise the desktop names its display in DISPLAY or WAYLAND_DISPLAY.
bool DisplayNamed(const std::vector<std::string>& args) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    for (size_t i = 1; i < args.size(); ++i)
        if (args[i] == "-platform") return true;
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
    // (A command line that may hold window-system options is refused, if at all,
    // once the application has taken them off.)
    const std::vector<std::string> given(argv, argv + argc);
    const CommandLineVerdict verdict = ReadCommandLine(given);
    switch (verdict.Request) {
        case CommandLineRequest::Help:
        case CommandLineRequest::Version:
            std::printf("%s\n", verdict.Line.c_str());
            return 0;
        case CommandLineRequest::Refused:
            if (MayHoldWindowSystemOptions(given) && DisplayNamed(given)) break;
            std::fprintf(stderr, "%s\n", verdict.Line.c_str());
            return CommandLineRefusedStatus;
        case CommandLineRequest::View:
            break;
    }
    if (!DisplayNamed(given)) {
        std::fprintf(stderr, "%s\n", NoDisplayLine);
        return NoDisplayStatus;
    }

    const QtMessageHandler usual = qInstallMessageHandler(HoldBackWhileStarting);
    QApplication app(argc, argv);
    qInstallMessageHandler(usual);
    if (!HeldBackMessages.empty()) std::fputs(HeldBackMessages.c_str(), stderr);
    HeldBackMessages.clear();

    InstallQtSystemFolders();
    // The arguments left once the application took its own options.
    const std::vector<std::string> args(argv, argv + argc);
    Main window(args);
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
