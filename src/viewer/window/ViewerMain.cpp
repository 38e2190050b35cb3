#include "viewer/window/ViewerMain.h"

#include <QApplication>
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
    if (window.HasEnded()) return 0;
    window.show();
    window.activateWindow();
    return app.exec();
}
