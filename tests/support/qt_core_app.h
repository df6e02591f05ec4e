#pragma once
// One QCoreApplication for a program that needs an event loop but no widgets (sockets,
// timers). Never destroyed, like the widget programs' QApplication.
#include <QCoreApplication>

#include "tests/support/app_once.h"

inline void EnsureCoreApplication() { EnsureApplicationOf<QCoreApplication>("tessaro_core"); }
