#pragma once
// The one application object of the benchmark program, made on first need: a
// QGuiApplication, on the offscreen platform unless the environment names another.
#include <QGuiApplication>

inline void EnsureGuiApplication() {
    static int argc = 1;
    static char name[] = "kqv_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}
