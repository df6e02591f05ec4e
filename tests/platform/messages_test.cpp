#include "platform/messages.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sim/sim_messages.h"
#include "platform/x11/display.h"
#include "platform/x11/error_trap.h"
#include "platform/x11/x11_messages.h"
#include "tests/support/xvfb.h"

namespace win {
namespace {

struct Got {
    std::uint32_t msg, w;
    std::int32_t l;
    bool operator==(const Got&) const = default;
};

class SimMessages : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "messages_test";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }
    sim::SimMessages messages;
};

TEST_F(SimMessages, PostedMessagesArriveInOrderFromTheEventLoop) {
    std::vector<Got> got;
    MessageWindow window(messages, [&](std::uint32_t m, std::uint32_t w, std::int32_t l) {
        got.push_back({m, w, l});
        return 0;
    });
    EXPECT_TRUE(messages.PostMessage(window.hwnd(), 1026, 7, -5));
    EXPECT_TRUE(messages.PostMessage(window.hwnd(), 1027, 8, 65));
    EXPECT_TRUE(got.empty());  // queued, not called on the spot
    QCoreApplication::processEvents();
    EXPECT_EQ(got, (std::vector<Got>{{1026, 7, -5}, {1027, 8, 65}}));
}

TEST_F(SimMessages, SendRunsTheHandlerAndReturnsItsResult) {
    MessageWindow window(messages, [](std::uint32_t m, std::uint32_t w, std::int32_t) {
        return static_cast<std::int32_t>(m + w);
    });
    EXPECT_EQ(messages.SendMessage(window.hwnd(), 1000, 35, 0), 1035);
}

TEST_F(SimMessages, GoneOrUnknownWindowsGetNothing) {
    int calls = 0;
    HWND hwnd;
    {
        MessageWindow window(messages, [&](std::uint32_t, std::uint32_t, std::int32_t) { return ++calls; });
        hwnd = window.hwnd();
        EXPECT_TRUE(messages.PostMessage(hwnd, 1, 0, 0));
    }  // destroyed with a message still queued
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(messages.PostMessage(hwnd, 1, 0, 0));
    EXPECT_FALSE(messages.PostMessage(0, 1, 0, 0));
    EXPECT_EQ(messages.SendMessage(hwnd, 1, 0, 0), 0);
}

TEST_F(SimMessages, RegisteredMessagesAreStablePerName) {
    const std::uint32_t a = messages.RegisterWindowMessage("tesrun");
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(messages.RegisterWindowMessage("tesrun"), a);
    EXPECT_NE(messages.RegisterWindowMessage("other"), a);
    EXPECT_EQ(messages.RegisterWindowMessage(""), 0u);
}

// A message posted to another program's window without waiting: the window may be gone
// when the server gets it, and the BadWindow comes whenever the connection is next read.
TEST(PostedToAGoneWindow, TheLateErrorNeitherEndsTheProgramNorFailsALaterTrap) {
    tessaro::testing::Xvfb server;
    if (server.name().empty()) GTEST_SKIP() << "Xvfb could not start";
    Display* d = server.Open();
    ASSERT_NE(d, nullptr);
    x11::FilterPostedRequestErrors();
    const Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(d, gone);
    const auto post = [&] {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = gone;
        ev.xclient.format = 32;
        const unsigned long serial = NextRequest(d);
        x11::NotePostedRequest(d, serial);
        XSendEvent(d, gone, False, NoEventMask, &ev);
        return serial;
    };
    const unsigned long outside = post();
    XSync(d, False);  // read outside any trap: Xlib's own handler would end the program
    EXPECT_EQ(x11::PostedRequestError(d, outside), BadWindow);
    x11::ErrorTrap trap(d);  // a trap around other requests, read with the post's answer
    const unsigned long under = post();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    EXPECT_EQ(trap.Finish(), 0);
    EXPECT_EQ(x11::PostedRequestError(d, under), BadWindow);
    XCloseDisplay(d);
}

// The toolkit's connection, made after the program's own, puts an error handler of its own
// in: a message sent to a window gone meanwhile is known to have failed all the same.
TEST(SentToAGoneWindow, FailsWithTheToolkitRunning) {
    if (QCoreApplication::instance()) GTEST_SKIP() << "needs a process of its own, as ctest runs it";
    static const tessaro::testing::Xvfb server;  // outlives the shared connection, closed at exit
    if (server.name().empty()) GTEST_SKIP() << "Xvfb could not start";
    ::setenv("DISPLAY", server.name().c_str(), 1);
    ASSERT_NE(x11::SharedDisplay(), nullptr);  // opened before the application, as the programs do
    int argc = 3;
    char name[] = "messages_test", option[] = "-platform", xcb[] = "xcb";
    char* argv[] = {name, option, xcb, nullptr};
    QGuiApplication app(argc, argv);
    x11::X11Messages messages;
    messages.ListenToOtherPrograms();
    Display* other = server.Open();
    ASSERT_NE(other, nullptr);
    const Window live = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    const Window gone = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(other, gone);
    XSync(other, False);
    EXPECT_FALSE(messages.PostToOtherProgram(gone, 1026, 0, 0));
    EXPECT_TRUE(messages.PostToOtherProgram(live, 1026, 0, 0));
    XCloseDisplay(other);
}

}  // namespace
}  // namespace win
