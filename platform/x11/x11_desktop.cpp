/*
 * Answers the platform's window questions on X (the top-level windows in stacking order, titles,
 * foreground, minimised state, process ids, pointer and input settings) and raises or activates
 * windows. With a window manager it reads EWMH and ICCCM properties and sends client messages to
 * the root window; without one it falls back to the root's viewable children and the server's
 * input focus. A ForegroundWatch, opened on first use, answers foreground and title questions
 * ahead of direct reads when it could be opened. Requests that may name vanished windows run under
 * an ErrorTrap.
 */
#include "platform/x11/x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/cp1252.h"
#include "platform/x11/error_trap.h"
#include "platform/x11/foreground_watch.h"
#include "platform/x11/properties.h"
#include "platform/x11/server_clock.h"
#include "platform/x11/xlib_memory.h"

namespace win::x11 {

X11Desktop::X11Desktop(Display* display) : display_(display), clock_(display) {}

X11Desktop::~X11Desktop() = default;

ForegroundWatch* X11Desktop::Watch() {
    // The watch is opened at most once: when Open fails, watch_ stays null and later calls go
    // straight to property reads rather than trying again.
    if (!watchTried_) {
        watchTried_ = true;
        watch_ = ForegroundWatch::Open(DisplayString(display_));
    }
    return watch_.get();
}

bool X11Desktop::HasWindowManager() {
    const auto check = LongProperty(display_, DefaultRootWindow(display_),
                                    AtomOf(display_, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
    // A window manager counts as present when the root's _NET_SUPPORTING_WM_CHECK property names a
    // window other than 0.
    return !check.empty() && check[0] != 0;
}

std::vector<HWND> X11Desktop::TopLevelWindows() {
    ErrorTrap trap(display_);
    const Window root = DefaultRootWindow(display_);
    std::vector<HWND> out;
    auto list = LongProperty(display_, root, AtomOf(display_, "_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
    // Without a stacking list the plain client list is used, reversed the same way, so the first
    // window returned is the one at the end of whichever list was read.
    if (list.empty()) list = LongProperty(display_, root, AtomOf(display_, "_NET_CLIENT_LIST"), XA_WINDOW);
    if (!list.empty()) {
        // The stacking list runs bottom to top.
        for (auto it = list.rbegin(); it != list.rend(); ++it) out.push_back(static_cast<HWND>(*it));
        return out;
    }
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, root, &rootReturn, &parent, &children, &count)) return out;
    const XMemory<Window> owned = XOwned(children);
    for (unsigned int i = count; i-- > 0;) {  // children come bottom to top
        XWindowAttributes attrs;
        // Only windows shown on screen and not override-redirect count as top-level.
        if (XGetWindowAttributes(display_, children[i], &attrs) && attrs.map_state == IsViewable &&
            !attrs.override_redirect)
            out.push_back(static_cast<HWND>(children[i]));
    }
    return out;
}

std::string X11Desktop::WindowText(HWND window) {
    if (!window) return {};
    // A title kept by the watch wins; the window's own title property is read only when the watch
    // has none for it.
    if (ForegroundWatch* watch = Watch())
        if (auto title = watch->ForegroundTitle(window)) return Utf8ToCp1252(*title);
    ErrorTrap trap(display_);
    return Utf8ToCp1252(WindowTitleUtf8(display_, window));
}

HWND X11Desktop::ForegroundWindow() {
    if (ForegroundWatch* watch = Watch()) return static_cast<HWND>(watch->Foreground());
    return static_cast<HWND>(FrontWindow(display_));
}

Point X11Desktop::CursorPos() {
    ::Window root = DefaultRootWindow(display_), child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(display_, root, &root, &child, &x, &y, &wx, &wy, &mask);
    return {x, y};
}

bool X11Desktop::IsIconic(HWND window) {
    ErrorTrap trap(display_);
    const auto states = LongProperty(display_, window, AtomOf(display_, "_NET_WM_STATE"), XA_ATOM);
    // The EWMH hidden state counts first; otherwise the ICCCM WM_STATE property, whose type is the
    // WM_STATE atom itself, is read and its first value compared with IconicState.
    if (std::find(states.begin(), states.end(), AtomOf(display_, "_NET_WM_STATE_HIDDEN")) != states.end())
        return true;
    const Atom wmState = AtomOf(display_, "WM_STATE");
    const auto icccm = LongProperty(display_, window, wmState, wmState);
    return !icccm.empty() && icccm[0] == IconicState;
}

void X11Desktop::RestoreWindow(HWND window) {
    ErrorTrap trap(display_);
    if (HasWindowManager()) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = AtomOf(display_, "_NET_WM_STATE");
        e.xclient.format = 32;
        e.xclient.data.l[0] = 0;  // remove
        e.xclient.data.l[1] = static_cast<long>(AtomOf(display_, "_NET_WM_STATE_HIDDEN"));
        // EWMH source indication: 2 names a pager, as in SetForegroundWindow.
        e.xclient.data.l[3] = 2;
        XSendEvent(display_, DefaultRootWindow(display_), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &e);
    }
    // Mapping and raising happen with or without a window manager, so the window is shown even
    // where no manager handles the state message.
    XMapRaised(display_, window);
    XFlush(display_);
}

bool X11Desktop::SetForegroundWindow(HWND window) {
    if (!window) return false;
    {
        ErrorTrap trap(display_);
        XWindowAttributes attrs;
        // A window the server no longer knows fails here, under the trap, before any request is
        // sent for it.
        if (!XGetWindowAttributes(display_, window, &attrs)) return false;
    }
    const bool managed = HasWindowManager();
    const unsigned long time = clock_.Now();
    {
        ErrorTrap trap(display_);
        if (managed) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = window;
            e.xclient.message_type = AtomOf(display_, "_NET_ACTIVE_WINDOW");
            e.xclient.format = 32;
            e.xclient.data.l[0] = 2;  // source: a pager, which window managers obey
            e.xclient.data.l[1] = static_cast<long>(time);
            e.xclient.data.l[2] = 0;
            XSendEvent(display_, DefaultRootWindow(display_), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &e);
        } else {
            XRaiseWindow(display_, window);
            // Without a manager the window is raised and given the focus directly; RevertToParent
            // hands the focus to its parent if it becomes unviewable.
            XSetInputFocus(display_, window, RevertToParent, time);
        }
    }
    // Typing may follow at once: wait until the window really is the active one and has the
    // keyboard. A window manager can name the window active while the focus is still in the
    // one that is closing; keys sent then are lost.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    while (std::chrono::steady_clock::now() < end) {
        if (ForegroundWindow() == window && FocusWithin(window)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // After the second of polling every 2 ms, focus is no longer required: the window counts as
    // brought forward if it is at least the foreground.
    return ForegroundWindow() == window;
}

bool X11Desktop::FocusWithin(HWND window) {
    ErrorTrap trap(display_);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    const Window root = DefaultRootWindow(display_);
    // Walks up from the focused window through its ancestors, at most 64 levels, stopping at None,
    // PointerRoot or the root.
    for (int depth = 0; depth < 64 && focus != None && focus != PointerRoot && focus != root; ++depth) {
        if (focus == window) return true;
        focus = ParentOf(display_, focus);
    }
    return false;
}

int X11Desktop::WindowProcessId(HWND window) {
    ErrorTrap trap(display_);
    const auto pid = LongProperty(display_, window, AtomOf(display_, "_NET_WM_PID"), XA_CARDINAL);
    // 0 when the window has no _NET_WM_PID property.
    return pid.empty() ? 0 : static_cast<int>(pid[0]);
}

}  // namespace win::x11

namespace win::x11 {

std::string X11Desktop::ProcessModuleName(int pid) { return Utf8ToCp1252(ExecutableBaseName(pid)); }

bool X11Desktop::MouseButtonsSwapped() {
    unsigned char map[32] = {};
    const int buttons = XGetPointerMapping(display_, map, sizeof map);
    // map[i] holds the logical button for physical button i+1; a pointer of at least three buttons
    // whose first reports button 3 counts as swapped.
    return buttons >= 3 && map[0] == 3;
}

bool X11Desktop::CapsLockOn() {
    XkbStateRec state{};
    // True only when the core keyboard's state was read and Lock is among the locked modifiers,
    // not merely pressed ones.
    return XkbGetState(display_, XkbUseCoreKbd, &state) == Success && (state.locked_mods & LockMask) != 0;
}

}  // namespace win::x11
