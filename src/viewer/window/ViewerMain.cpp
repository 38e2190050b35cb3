#include "viewer/window/ViewerMain.h"

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/qt/QtHost.h"
#include "viewer/window/MainWindow.h"

int RunViewer(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallQtSystemFolders();
    std::vector<std::string> args(argv, argv + argc);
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
