#pragma once
// The toolkit's connection hears of a device's change only for pointers. Apart from the rest:
// Xlib's macros clash with Qt's names.
#include <QObject>

#include <memory>

namespace tessaro {

// Holds the arrangement until it is destroyed (then the toolkit hears of every device's change
// again); nullptr when the program is not on an X server with the input extension.
std::unique_ptr<QObject> HearDeviceChangesOfPointersOnly();

}  // namespace tessaro
