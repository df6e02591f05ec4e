/*
 * Checks how XCB generic events are read as XInput events. Wire lays out a 36-byte buffer the way
 * a GenericEvent arrives, and the test writes the raw-event fields at fixed offsets.
 * DecodeRawInput and XiEventType must read those fields back only for a generic event whose
 * extension byte matches the opcode passed in.
 */
#include <gtest/gtest.h>

#include <cstring>

// Xlib's macros last.
#include "platform/x11/xcb_events.h"

#include <X11/extensions/XI2.h>

namespace win::x11 {
namespace {

// The opcode the tests treat as XInput's. The decoders only compare it with byte 1 of the event.
constexpr int kXiOpcode = 131;

// A GenericEvent as XCB hands it over: the 32 bytes sent, then its own sequence count.
xcb_generic_event_t* Wire(std::uint8_t (&bytes)[36], std::uint8_t extension, std::uint16_t evtype) {
    // Zeroing first makes every field the test does not write read as 0. Byte 0 is the response
    // type, byte 1 the extension, and bytes 8 and 9 the event type in host byte order.
    std::memset(bytes, 0, sizeof bytes);
    bytes[0] = XCB_GE_GENERIC;
    bytes[1] = extension;
    std::memcpy(bytes + 8, &evtype, 2);
    return reinterpret_cast<xcb_generic_event_t*>(bytes);
}

TEST(XcbEvents, RawEventsAreReadFromTheWireAndNothingElseIsTakenForOne) {
    // Aligned so that the cast to the XCB event struct points at suitably aligned memory.
    alignas(8) std::uint8_t bytes[36];
    xcb_generic_event_t* e = Wire(bytes, kXiOpcode, XI_RawKeyRelease);
    const std::uint16_t device = 3, source = 11;
    const std::uint32_t time = 0x01020304, keycode = 38;
    // The raw event's fields sit at these offsets: device at 10, time at 12, detail (the keycode)
    // at 16 and source at 20.
    std::memcpy(bytes + 10, &device, 2);
    std::memcpy(bytes + 12, &time, 4);
    std::memcpy(bytes + 16, &keycode, 4);
    std::memcpy(bytes + 20, &source, 2);
    const auto raw = DecodeRawInput(*e, kXiOpcode);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->type, XI_RawKeyRelease);
    EXPECT_EQ(raw->deviceid, 3);
    EXPECT_EQ(raw->sourceid, 11);
    EXPECT_EQ(raw->detail, 38u);
    EXPECT_EQ(raw->time, 0x01020304u);

    // The same event type under another opcode is refused, so the extension byte is what decides.
    EXPECT_FALSE(
        DecodeRawInput(*Wire(bytes, kXiOpcode + 1, XI_RawKeyPress), kXiOpcode));  // another extension
    e = Wire(bytes, kXiOpcode, XI_HierarchyChanged);
    // A known XInput type that is not a raw event gives no decoded input, yet XiEventType still
    // reports its type.
    EXPECT_FALSE(DecodeRawInput(*e, kXiOpcode));
    EXPECT_EQ(XiEventType(*e, kXiOpcode), XI_HierarchyChanged);
    // With a core type in byte 0 the event is no generic event, so the type lookup gives -1 before
    // the extension byte is looked at.
    bytes[0] = XCB_KEY_PRESS;  // a core event is no XInput event
    EXPECT_EQ(XiEventType(*e, kXiOpcode), -1);
    EXPECT_FALSE(DecodeRawInput(*e, kXiOpcode));
}

}  // namespace
}  // namespace win::x11
