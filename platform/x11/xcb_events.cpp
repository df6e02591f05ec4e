#include "platform/x11/xcb_events.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlibint.h>
#include <X11/extensions/XI2.h>
#include <X11/extensions/XI2proto.h>

#include <cstring>

namespace win::x11 {

int XiEventType(const xcb_generic_event_t& e, int xiOpcode) {
    if ((e.response_type & 0x7f) != XCB_GE_GENERIC) return -1;
    const auto& ge = reinterpret_cast<const xcb_ge_generic_event_t&>(e);
    return ge.extension == xiOpcode ? ge.event_type : -1;
}

std::optional<RawInput> DecodeRawInput(const xcb_generic_event_t& e, int xiOpcode) {
    const int type = XiEventType(e, xiOpcode);
    if (type < XI_RawKeyPress || type > XI_RawMotion) return std::nullopt;
    // The fields read all stand in the event's first 32 bytes, which XCB keeps as sent.
    static_assert(sizeof(xXIRawEvent) == 32);
    xXIRawEvent wire;
    std::memcpy(&wire, &e, sizeof wire);
    RawInput raw;
    raw.type = type;
    raw.deviceid = wire.deviceid;
    raw.sourceid = wire.sourceid;
    raw.detail = wire.detail;
    raw.time = wire.time;
    return raw;
}

XcbEvents::XcbEvents(Display* d) : d_(d), c_(XGetXCBConnection(d)) {
    XSetEventQueueOwner(d_, XCBOwnsEventQueue);
    // Xlib asks XCB to set its errors aside only as it takes the socket, which it holds
    // since it opened the display: a request of XCB's own makes it give the socket back.
    xcb_no_operation(c_);
}

XcbEvent XcbEvents::Queued() {
    if (held_) return std::move(held_);
    return XcbEvent(xcb_poll_for_queued_event(c_));
}

XcbEvent XcbEvents::Read() {
    if (held_) return std::move(held_);
    return XcbEvent(xcb_poll_for_event(c_));
}

bool XcbEvents::Waiting() {
    if (!held_) held_.reset(xcb_poll_for_queued_event(c_));
    return held_ != nullptr;
}

bool XcbEvents::ToXlib(const xcb_generic_event_t& wire, XEvent* out) {
    const int type = wire.response_type & 0x7f;
    if (type < 2 || type == XCB_GE_GENERIC) return false;
    WireToEvent& convert = converters_[static_cast<std::size_t>(type)];
    if (!convert) {
        // Xlib hands out its converter only by replacing it: it is put back at once.
        convert = XESetWireToEvent(d_, type, nullptr);
        XESetWireToEvent(d_, type, convert);
    }
    if (!convert) return false;
    // Read out of Xlib's order: the sequence is the last Xlib knows, so that the
    // converter's note of it moves Xlib's count of the requests answered neither way.
    xEvent copy;
    std::memcpy(&copy, &wire, sizeof copy);
    copy.u.u.sequenceNumber = static_cast<CARD16>(LastKnownRequestProcessed(d_) & 0xffff);
    return convert(d_, out, &copy) != False;
}

void XcbEvents::ReportError(const xcb_generic_event_t& error) {
    xError copy;
    std::memcpy(&copy, &error, sizeof copy);
    _XError(d_, &copy);
}

}  // namespace win::x11
