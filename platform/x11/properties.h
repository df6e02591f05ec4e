#pragma once
// Reading window properties and asking the window manager for changes (EWMH client
// messages to the root window).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/x11/xlib_memory.h"

#include <string>
#include <vector>

namespace win::x11 {

inline Atom AtomOf(Display* d, const char* name) { return XInternAtom(d, name, False); }

// A property of 32-bit items (windows, atoms, cardinals); empty when absent. Inline, so that
// the windows' frame placement reads with it without linking this platform.
inline std::vector<unsigned long> LongProperty(Display* d, Window w, Atom property, Atom type) {
    std::vector<unsigned long> out;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 4096, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data) {
        const XMemory<unsigned char> owned = XOwned(data);
        if (format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            out.assign(items, items + count);
        }
    }
    return out;
}

// A property of 8-bit text of `type` (any type by default); empty when absent.
std::string TextProperty(Display* d, Window w, Atom property, Atom type = AnyPropertyType);

// A client message of format 32 about `window` to the root window, as EWMH requests go.
void SendToRoot(Display* d, Window window, const char* messageType, long l0, long l1 = 0, long l2 = 0,
                long l3 = 0, long l4 = 0);

bool HasWindowManager(Display* d);

}  // namespace win::x11
