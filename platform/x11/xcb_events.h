#pragma once
// The events of an Xlib connection read through XCB. Xlib keeps sending the requests and
// reading their replies and errors (XCB sets the errors aside for it); the events are
// taken from XCB as they are, so that the socket is read only when the caller knows it
// has data, and a drain never ends in a read that finds nothing.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

struct _xEvent;

namespace win::x11 {

struct FreeEvent {
    void operator()(xcb_generic_event_t* e) const { std::free(e); }
};
using XcbEvent = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

// What the hook reads of an XInput 2 raw event.
struct RawInput {
    int type = 0;  // XI_RawKeyPress .. XI_RawMotion
    int deviceid = 0;
    int sourceid = 0;
    unsigned detail = 0;  // keycode or button
    Time time = 0;
};

// The raw event in a GenericEvent of the extension `xiOpcode`; nothing for any other event.
std::optional<RawInput> DecodeRawInput(const xcb_generic_event_t& e, int xiOpcode);
// The XInput 2 event type of a GenericEvent of the extension, else -1.
int XiEventType(const xcb_generic_event_t& e, int xiOpcode);

class XcbEvents {
public:
    // To be made right after the display is opened: from then on its events are read here
    // and no longer by Xlib (XNextEvent and XPending see none).
    explicit XcbEvents(Display* d);

    // An event read already, else nullptr; the socket is not read.
    XcbEvent Queued();
    // An event read already, else what one read of the socket brings.
    XcbEvent Read();
    // An event has been read and waits to be taken (the socket is not read).
    bool Waiting();
    // The connection to the server broke.
    bool Broken() const { return xcb_connection_has_error(c_) != 0; }
    // The Xlib form of a core or XKB event, made by Xlib's own converter for its type
    // (which also keeps Xlib's client-side keyboard map told of XKB changes).
    bool ToXlib(const xcb_generic_event_t& wire, XEvent* out);
    // An error that came among the events (set aside for no request): Xlib's handler has
    // its say, as when Xlib read it.
    void ReportError(const xcb_generic_event_t& error);

private:
    using WireToEvent = Bool (*)(Display*, XEvent*, _xEvent*);
    Display* d_;
    xcb_connection_t* c_;
    XcbEvent held_;  // taken from XCB by Waiting, not yet handed out
    std::array<WireToEvent, 128> converters_{};
};

}  // namespace win::x11
