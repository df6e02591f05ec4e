#pragma once
// Other programs' windows come and go while a test looks at them. For as long as a
// GoneWindowsQuiet lives, a request that names a window gone by then fails quietly instead
// of ending the test program; every other error goes to the handler that was there before.
#include <X11/Xlib.h>

namespace tessaro::testing {

class GoneWindowsQuiet {
public:
    explicit GoneWindowsQuiet(Display* d) : d_(d) {
        XSync(d_, False);
        restore_ = XSetErrorHandler(&GoneWindowsQuiet::Handle);
        if (restore_ != &GoneWindowsQuiet::Handle) previous_ = restore_;
    }
    ~GoneWindowsQuiet() {
        XSync(d_, False);
        XSetErrorHandler(restore_);
    }
    GoneWindowsQuiet(const GoneWindowsQuiet&) = delete;
    GoneWindowsQuiet& operator=(const GoneWindowsQuiet&) = delete;

private:
    static constexpr unsigned char kSetInputFocus = 42;  // the core protocol's request number

    static int Handle(Display* d, XErrorEvent* e) {
        // A window's geometry is asked of it as a drawable; the focus cannot go to a window
        // that left the screen after the test saw it there.
        if (e->error_code == BadWindow || e->error_code == BadDrawable ||
            (e->error_code == BadMatch && e->request_code == kSetInputFocus))
            return 0;
        return previous_ ? previous_(d, e) : 0;
    }
    Display* d_;
    XErrorHandler restore_ = nullptr;
    static inline XErrorHandler previous_ = nullptr;
};

}  // namespace tessaro::testing
