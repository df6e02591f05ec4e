#pragma once
// One QApplication for the whole test program (offscreen platform from the test environment).
#include <QApplication>

#include "tests/support/app_once.h"

inline void EnsureQtApplication() { EnsureApplicationOf<QApplication>("tessaro_tests"); }
