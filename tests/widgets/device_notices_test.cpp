// The player's toolkit connection hears of a device's change for pointers only: keys coming
// from the hand's keyboard, then from XTEST, wake it no more; a pointer's change, also one of
// a pointer plugged in later, still reaches it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/support/child_process.h"
#include "tests/support/key_target.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_for.h"
#include "tests/support/xvfb.h"

#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

namespace {

using namespace std::chrono_literals;
using namespace tessaro::testing;

// The first device of `use` whose name holds `part`.
int DeviceId(Display* d, int use, const char* part) {
    int n = 0, id = 0;
    XIDeviceInfo* info = XIQueryDevice(d, XIAllDevices, &n);
    for (int i = 0; i < n && !id; ++i)
        if (info[i].use == use && std::strstr(info[i].name, part)) id = info[i].deviceid;
    XIFreeDeviceInfo(info);
    return id;
}

// A pointer moved through the device itself, as a hand moves it.
void Move(Display* d, int id, int x) {
    XDevice* device = XOpenDevice(d, static_cast<XID>(id));
    int axes[2] = {x, 10};
    XTestFakeDeviceMotionEvent(d, device, False, 0, axes, 2, CurrentTime);
    XCloseDevice(d, device);
    XSync(d, False);
}

TEST(DeviceNotices, KeyboardsSwitchingAreUnheardAndPointersHeardAlsoOnesPluggedInLater) {
    Xvfb xvfb;
    const std::unique_ptr<Display, int (*)(Display*)> display(xvfb.Open(), XCloseDisplay);
    Display* d = display.get();
    ASSERT_NE(d, nullptr);
    TempDir dir;
    const std::string log = dir.file("notices.log");
    ChildProcess probe({TESSARO_TEST_BIN_DIR "/device_notices_probe"},
                       ChildOptions().Out(log).Env({"DISPLAY=" + xvfb.name()}));
    const auto heard = [&](const std::string& line) {
        return ReadText(log).find(line + "\n") != std::string::npos;
    };
    ASSERT_TRUE(WaitFor([&] { return heard("ready"); }, 15s));

    // The keys come from the hand's keyboard and XTEST's by turns, then the pointer moves by
    // both: its notices come after the keyboard's.
    HandKeyboard hand(d);
    ASSERT_TRUE(hand.ok());
    for (int i = 0; i < 3; ++i) {
        hand.Press(XK_a, 0ms);
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_a), True, CurrentTime);
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_a), False, CurrentTime);
    }
    const int mouse = DeviceId(d, XISlavePointer, "mouse");
    Move(d, mouse, 20);
    XTestFakeMotionEvent(d, 0, 30, 10, CurrentTime);
    XSync(d, False);
    ASSERT_TRUE(WaitFor([&] { return heard("changed 2"); }, 10s));

    // A second pointer plugged in, with the hand's mouse moved onto it, is heard too.
    XIAddMasterInfo add{XIAddMaster, const_cast<char*>("second"), True, True};
    XIChangeHierarchy(d, reinterpret_cast<XIAnyHierarchyChangeInfo*>(&add), 1);
    XSync(d, False);
    const int master = DeviceId(d, XIMasterPointer, "second");
    XIAttachSlaveInfo attach{XIAttachSlave, mouse, master};
    XIChangeHierarchy(d, reinterpret_cast<XIAnyHierarchyChangeInfo*>(&attach), 1);
    int x = 40;
    EXPECT_TRUE(WaitFor(
        [&] {
            Move(d, mouse, x++);
            Move(d, DeviceId(d, XISlavePointer, "second XTEST"), x++);
            return heard("changed " + std::to_string(master));
        },
        10s, 50ms));
    EXPECT_FALSE(heard("changed 3")) << ReadText(log);  // the master keyboard
}

}  // namespace
