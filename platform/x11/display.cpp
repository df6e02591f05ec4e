#include "platform/x11/display.h"

#include "platform/x11/posted_requests.h"
#include "platform/x11/xlib_memory.h"

namespace win::x11 {

Display* SharedDisplay() {
    // In front before any ErrorTrap: a trap puts back whatever handler it found.
    static const OwnedDisplay display((FilterPostedRequestErrors(), XOpenDisplay(nullptr)));
    return display.get();
}

}  // namespace win::x11
