#include "platform/x11/display.h"

#include "platform/x11/xlib_memory.h"

namespace win::x11 {

Display* SharedDisplay() {
    static const OwnedDisplay display(XOpenDisplay(nullptr));
    return display.get();
}

bool DisplayReachable() { return SharedDisplay() != nullptr; }

}  // namespace win::x11
