#pragma once
// The X server's clock, as it stamps input events: a property change on a window of our
// own is announced with the server's time. The window is made once, on first use.
#include <X11/Xlib.h>

namespace win::x11 {

class ServerClock {
public:
    // `display` is not owned and must outlive this object; the clock's notices are the only
    // events it reads there.
    explicit ServerClock(Display* display) : d_(display) {}
    ~ServerClock();
    ServerClock(const ServerClock&) = delete;
    ServerClock& operator=(const ServerClock&) = delete;

    // The server's time now in milliseconds; CurrentTime (0) when the server did not
    // answer in a moment.
    Time Now();

private:
    Display* d_;
    Window window_ = 0;
    Atom stamp_ = 0;
};

}  // namespace win::x11
