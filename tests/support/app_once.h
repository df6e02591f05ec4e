#pragma once
// One Qt application object of type App for the whole test program, made on first need.
// It is never destroyed: tearing Qt down among the exit handlers crashes in QTest's devices.
#include <QCoreApplication>

template <class App>
void EnsureApplicationOf(const char* program) {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(program), nullptr};
    static App* app = new App(argc, argv);
    (void)app;
}
