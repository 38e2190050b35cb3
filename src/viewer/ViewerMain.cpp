/*
 * Creates the Qt application object, prints a notice to standard error and returns 0 without
 * entering an event loop.
 */
#include "viewer/ViewerMain.h"

#include <QApplication>
#include <cstdio>

int RunViewer(int argc, char** argv) {
    QApplication app(argc, argv);
    std::fprintf(stderr, "KorvalentaQV: the viewer window is not built yet.\n");
    return 0;
}
