// The toolkit's connection in the programs hears of a device's change for pointers only: the
// keys coming from the hand's keyboard, then from typing, wake it no more; a pointer's change,
// also one plugged in later, still reaches it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/key_target.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_for.h"
#include "tests/support/xvfb.h"

#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

namespace {

using namespace std::chrono_literals;
using namespace tessaro::testing;

// The lines the probe wrote so far that start with `kind`, or equal it with " <id>".
int Lines(const std::string& log, const std::string& kind, int id = -1) {
    std::ifstream in(log);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (id < 0 ? line.rfind(kind + " ", 0) == 0 || line == kind : line == kind + " " + std::to_string(id))
            ++n;
    return n;
}

// The slave device of `use` whose name holds `part` (or lacks "XTEST" when `part` is empty).
int DeviceId(Display* d, int use, const char* part) {
    int n = 0, id = 0;
    XIDeviceInfo* info = XIQueryDevice(d, XIAllDevices, &n);
    for (int i = 0; info && i < n && !id; ++i)
        if (info[i].use == use && (*part ? std::strstr(info[i].name, part) != nullptr
                                         : std::strstr(info[i].name, "XTEST") == nullptr))
            id = info[i].deviceid;
    if (info) XIFreeDeviceInfo(info);
    return id;
}

// A pointer moved as a hand moves it: through the device itself, not XTEST's.
void MoveDevice(Display* d, int id, int x) {
    XDevice* device = XOpenDevice(d, static_cast<XID>(id));
    ASSERT_NE(device, nullptr);
    int axes[2] = {x, 10};
    XTestFakeDeviceMotionEvent(d, device, False, 0, axes, 2, CurrentTime);
    XCloseDevice(d, device);
    XSync(d, False);
}

class DeviceNotices : public ::testing::TestWithParam<bool> {};

TEST_P(DeviceNotices, KeyboardsSwitchingAreUnheardAndPointersHeardAlsoOnesPluggedInLater) {
    const bool arranged = GetParam();
    Xvfb xvfb;
    ASSERT_FALSE(xvfb.name().empty());
    const std::unique_ptr<Display, int (*)(Display*)> display(xvfb.Open(), XCloseDisplay);
    Display* d = display.get();
    ASSERT_NE(d, nullptr);
    TempDir dir;
    const std::string log = dir.file("notices.log");
    std::vector<std::string> argv{TESSARO_TEST_BIN_DIR "/device_notices_probe"};
    if (!arranged) argv.emplace_back("--toolkit-alone");
    ChildProcess probe(argv, ChildOptions().Out(log).Env({"DISPLAY=" + xvfb.name()}));
    ASSERT_TRUE(WaitFor([&] { return Lines(log, "ready") == 1; }, 15s));

    // The keys come from the hand's keyboard and XTEST's by turns; then the pointer does.
    HandKeyboard hand(d);
    ASSERT_TRUE(hand.ok());
    const KeyCode a = XKeysymToKeycode(d, XK_a);
    for (int i = 0; i < 3; ++i) {
        hand.Press(XK_a, 0ms);
        XTestFakeKeyEvent(d, a, True, CurrentTime);
        XTestFakeKeyEvent(d, a, False, CurrentTime);
        XSync(d, False);
    }
    const int mouse = DeviceId(d, XISlavePointer, "");
    ASSERT_NE(mouse, 0);
    MoveDevice(d, mouse, 20);
    XTestFakeMotionEvent(d, 0, 30, 10, CurrentTime);
    XSync(d, False);
    // The pointer's notices come after the keyboards' ones: all of those are in by then.
    ASSERT_TRUE(WaitFor([&] { return Lines(log, "pointer") >= 2; }, 10s));
    if (!arranged) {
        EXPECT_GE(Lines(log, "keyboard"), 6);  // the toolkit alone hears every switch
        return;
    }
    EXPECT_EQ(Lines(log, "keyboard"), 0);

    // A second pointer plugged in, with the hand's mouse on it: its switches are heard too.
    XIAddMasterInfo add{XIAddMaster, const_cast<char*>("second"), True, True};
    XIChangeHierarchy(d, reinterpret_cast<XIAnyHierarchyChangeInfo*>(&add), 1);
    XSync(d, False);
    const int master = DeviceId(d, XIMasterPointer, "second");
    const int xtest = DeviceId(d, XISlavePointer, "second XTEST");
    ASSERT_NE(master, 0);
    ASSERT_NE(xtest, 0);
    XIAttachSlaveInfo attach{XIAttachSlave, mouse, master};
    XIChangeHierarchy(d, reinterpret_cast<XIAnyHierarchyChangeInfo*>(&attach), 1);
    XSync(d, False);
    // Each round switches the new pointer twice; the probe takes up the device when it hears of it.
    int x = 40;
    EXPECT_TRUE(WaitFor(
        [&] {
            MoveDevice(d, mouse, x++);
            MoveDevice(d, xtest, x++);
            return Lines(log, "pointer", master) > 0;
        },
        10s, 50ms));
    EXPECT_EQ(Lines(log, "keyboard"), 0);
}

INSTANTIATE_TEST_SUITE_P(Connections, DeviceNotices, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Arranged" : "ToolkitAlone"; });

}  // namespace
