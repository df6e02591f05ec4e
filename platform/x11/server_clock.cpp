/*
 * Reads the X server's time by appending nothing to a property on a private input-only window and
 * taking the timestamp of the PropertyNotify that follows. The window and its atom are made on the
 * first call and live as long as the object.
 */
#include "platform/x11/server_clock.h"

#include <X11/Xatom.h>

#include <chrono>
#include <thread>

namespace win::x11 {

ServerClock::~ServerClock() {
    if (window_) XDestroyWindow(d_, window_);
}

Time ServerClock::Now() {
    if (!window_) {
        XSetWindowAttributes attrs{};
        attrs.event_mask = PropertyChangeMask;
        window_ = XCreateWindow(d_, DefaultRootWindow(d_), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                                CopyFromParent, CWEventMask, &attrs);
        stamp_ = XInternAtom(d_, "_TESSARO_TIMESTAMP", False);
    }
    // An empty append changes nothing but is announced all the same.
    XChangeProperty(d_, window_, stamp_, XA_CARDINAL, 32, PropModeAppend, nullptr, 0);
    // XSync waits until the server has handled the change, so its notice is normally already
    // queued when the loop starts looking. The loop polls every millisecond for up to 200 ms and
    // returns CurrentTime if no notice arrives.
    XSync(d_, False);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    XEvent e;
    while (std::chrono::steady_clock::now() < end) {
        // Only PropertyNotify events for this window are taken from the queue. One for another
        // atom is consumed and skipped.
        if (XCheckTypedWindowEvent(d_, window_, PropertyNotify, &e) && e.xproperty.atom == stamp_)
            return e.xproperty.time;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return CurrentTime;
}

}  // namespace win::x11
