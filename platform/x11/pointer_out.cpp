#include "platform/x11/pointer_out.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/input.h"
#include "platform/synthetic_input.h"
#include "platform/virtual_keys.h"
#include "platform/x11/held_input_log.h"

namespace win::x11 {
namespace {

constexpr auto kClickThaw = std::chrono::milliseconds(250);
constexpr auto kPoll = std::chrono::milliseconds(2);

}  // namespace

unsigned ButtonOfVk(unsigned char vk) {
    return vk == VK_LBUTTON ? 1 : vk == VK_RBUTTON ? 3 : vk == VK_MBUTTON ? 2 : 0;
}

bool ButtonDown(Display* display, unsigned button) {
    Window root = 0, child = 0;
    int x, y, wx, wy;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &wx, &wy, &mask);
    return mask & (Button1Mask << (button - 1));
}

PointerOut::PointerOut(Display* display, HeldInputLog& log, ClearOfHand clear)
    : display_(display), log_(log), clear_(std::move(clear)) {}

void PointerOut::Button(unsigned button, bool press) {
    if (press)
        log_.ButtonDown(button);
    else
        log_.ButtonUp(button);
    const auto send = [&] {
        NoteSyntheticInput(press ? SyntheticKind::ButtonDown : SyntheticKind::ButtonUp, button);
        XTestFakeButtonEvent(display_, button, press, CurrentTime);
    };
    if (press)
        clear_(send);
    else
        send();
    if (!press) AwaitButtonDelivered(button);
}

// A window manager that looks at a click first holds the pointer frozen until it lets the
// click through. What comes next (keys, another click) waits for that, or the click can
// land after the keys it was meant to precede, or not at all.
void PointerOut::AwaitButtonDelivered(unsigned button) {
    if (button < 1 || button > 5) return;
    const auto until = std::chrono::steady_clock::now() + kClickThaw;
    while (ButtonDown(display_, button) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(kPoll);
}

void PointerOut::Send(unsigned flags, int dx, int dy, int data) {
    if (flags & MOUSEEVENTF_MOVE) {
        NoteSyntheticInput(SyntheticKind::Motion);
        if (flags & MOUSEEVENTF_ABSOLUTE) {
            const int screen = DefaultScreen(display_);
            const double width = DisplayWidth(display_, screen), height = DisplayHeight(display_, screen);
            int x = static_cast<int>(std::lround(dx * width / 65535.0));
            int y = static_cast<int>(std::lround(dy * height / 65535.0));
            XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        } else {
            XTestFakeRelativeMotionEvent(display_, dx, dy, CurrentTime);
        }
    }
    constexpr struct {
        unsigned flag;
        unsigned button;
        bool press;
    } kButtons[] = {{MOUSEEVENTF_LEFTDOWN, 1, true},   {MOUSEEVENTF_LEFTUP, 1, false},
                    {MOUSEEVENTF_RIGHTDOWN, 3, true},  {MOUSEEVENTF_RIGHTUP, 3, false},
                    {MOUSEEVENTF_MIDDLEDOWN, 2, true}, {MOUSEEVENTF_MIDDLEUP, 2, false}};
    for (const auto& b : kButtons)
        if (flags & b.flag) Button(b.button, b.press);
    if (flags & MOUSEEVENTF_WHEEL) {
        // One click of button 4 (away from the user) or 5 per notch.
        unsigned button = data >= 0 ? 4 : 5;
        for (int n = std::abs(data) / WHEEL_DELTA; n > 0; --n) {
            Button(button, true);
            Button(button, false);
        }
    }
}

}  // namespace win::x11
