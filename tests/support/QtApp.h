#pragma once
// One QApplication for a test executable, made on first use (offscreen in CI).

#include <QApplication>

inline QApplication& EnsureQApp()
{
    static int argc = 1;
    static char name[] = "vorlane-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}
