#include <gtest/gtest.h>
// Xlib after gtest: it defines None.
#include <X11/extensions/XKBproto.h>

#include <cstring>

#include "hook/x11/keyboard_notice.h"

namespace tessaro::hook {
namespace {

constexpr int kXkbEvent = 85, kXkbOpcode = 135;

TEST(KeyboardNotice, OnlyACopyOfAnotherDevicesMapIsASwitchAndEachMapNoticeNamesItsDevice) {
    struct Case {
        int type, xkbType, major, minor, minKc, oldMinKc, changed;
        bool isSwitch;
        int device = 3;
    } cases[] = {
        {kXkbEvent, XkbNewKeyboardNotify, kXkbOpcode, X_kbSetMap, 8, 8, 3, true},
        {kXkbEvent, XkbNewKeyboardNotify, kXkbOpcode, X_kbGetKbdByName, 8, 8, 3, false},  // a layout loaded
        {kXkbEvent, XkbNewKeyboardNotify, kXkbOpcode, X_kbSetMap, 9, 8, 1, false},        // keycodes resized
        {kXkbEvent, XkbNewKeyboardNotify, kXkbOpcode, X_kbSetMap, 8, 8, 7, false},        // another device
        {kXkbEvent, XkbMapNotify, kXkbOpcode, X_kbSetMap, 8, 8, 3, false},
        {kXkbEvent + 1, XkbNewKeyboardNotify, kXkbOpcode, X_kbSetMap, 8, 8, 3, false,
         -1},  // another extension
        {kXkbEvent, XkbStateNotify, kXkbOpcode, X_kbSetMap, 8, 8, 3, false, -1},
    };
    for (const Case& c : cases) {
        xkbNewKeyboardNotify nkn{};
        nkn.type = static_cast<BYTE>(c.type);
        nkn.xkbType = static_cast<BYTE>(c.xkbType);
        nkn.deviceID = nkn.oldDeviceID = 3;
        nkn.requestMajor = static_cast<CARD8>(c.major);
        nkn.requestMinor = static_cast<CARD8>(c.minor);
        nkn.minKeyCode = static_cast<KeyCode>(c.minKc);
        nkn.oldMinKeyCode = 8;
        nkn.maxKeyCode = nkn.oldMaxKeyCode = 255;
        nkn.changed = static_cast<CARD16>(c.changed);
        xcb_generic_event_t wire{};
        std::memcpy(&wire, &nkn, sizeof nkn);
        EXPECT_EQ(IsKeyboardSwitch(wire, kXkbEvent, kXkbOpcode), c.isSwitch) << c.minor << " " << c.changed;
        EXPECT_EQ(KeyboardNoticeDevice(wire, kXkbEvent), c.device) << c.xkbType;
    }
}

}  // namespace
}  // namespace tessaro::hook
