#pragma once
// The toolkit's connection hears of the keyboard's modifiers and of new keyboards only while one
// of the program's windows is shown. Apart from the rest: Xlib's macros clash with Qt's names.
#include <QObject>

#include <memory>

namespace tessaro {

// Holds the arrangement until it is destroyed (then the toolkit hears of every change
// again); nullptr when the program is not on an X server with the keyboard extension.
std::unique_ptr<QObject> HearModifiersOnlyWithWindowsShown();

}  // namespace tessaro
