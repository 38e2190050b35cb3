/*
 * Fills the service tables returned by Host() and SystemFolders() with lambdas over Qt, so that
 * code knowing only those tables reaches the event loop, the pointer, the clock, a drawing surface
 * and the folders. Each installer assigns just its own entries, and Qt is asked when an entry is
 * called, not when it is installed.
 */
#include "platform/qt/QtHost.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include "platform/Host.h"
#include "platform/SystemFolders.h"
#include "platform/qt/QtDrawSurface.h"

namespace {

bool BusyCursorShown = false;

std::string LocalPath(const QString& path) {
    QString clean = QDir::cleanPath(path);
    return std::string(QFile::encodeName(clean).constData());
}

}  // namespace

void InstallQtHostServices(std::function<void(const std::string&)> showStatus) {
    HostServices& h = Host();
    h.ProcessEvents = [] { QCoreApplication::processEvents(); };
    h.SetBusyCursor = [](bool busy) {
        // Qt stacks override cursors, so a repeated state must return early: two pushes and one
        // restore would leave the wait cursor showing.
        if (busy == BusyCursorShown || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        BusyCursorShown = busy;
        if (busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    };
    // An empty handler leaves the present ShowStatus in place.
    if (showStatus) h.ShowStatus = std::move(showStatus);
    h.MonotonicSeconds = [] {
        // Starts at the first call, so only differences between readings have meaning.
        static QElapsedTimer clock = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return static_cast<double>(clock.nsecsElapsed()) / 1e9;
    };
}

void InstallQtPageSurface(float twipsPerPixelX, float twipsPerPixelY) {
    Host().NewPageSurface = [twipsPerPixelX, twipsPerPixelY] {
        return std::make_shared<QtDrawSurface>(twipsPerPixelX, twipsPerPixelY);
    };
}

void InstallQtSystemFolders() {
    SystemFolderServices& s = SystemFolders();
    s.ProgramFolder = [] { return LocalPath(QCoreApplication::applicationDirPath()); };
    s.AppDataFolder = [] {
        QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        return config.isEmpty() ? std::string() : LocalPath(config);
    };
    s.TempFolder = [] { return LocalPath(QDir::tempPath()); };
}
