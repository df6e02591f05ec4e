/*
 * Answers tests' questions about other programs' X windows: finding one by name, reading EWMH
 * properties, asking for activation, and telling when a window's owner has handled its pending
 * events. That last uses _NET_WM_PING: PingWatch opens a second connection watching the root,
 * where answers arrive; CaughtUp sends two pings through it, PingErrors noting a vanished window;
 * Pinged waits on the socket for the answer or the deadline.
 */
#include "tests/support/x_windows.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace tessaro::testing {
namespace {

Window Find(Display* d, const std::function<bool(const std::string&)>& matches, Window parent, int depth) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned n = 0;
    // Calls with depth 0 to 3 list children, so names are checked down to four levels below the
    // start window; a failed query ends that branch with 0.
    if (depth > 3 || !XQueryTree(d, parent, &root, &up, &children, &n)) return 0;
    Window found = 0;
    // Depth-first: a child's name is checked before its subtree, and the loop stops at the first
    // match.
    for (unsigned i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(d, children[i], &name) && name) {
            if (matches(name)) found = children[i];
            XFree(name);
        }
        if (!found) found = Find(d, matches, children[i], depth + 1);
    }
    if (children) XFree(children);
    return found;
}

// The 32-bit items of a window property, empty when it is not there.
std::vector<long> Property(Display* d, Window w, const char* name, Atom type) {
    Atom got = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> out;
    // Reads up to 4096 items from offset 0 without deleting the property; a missing property,
    // another type or a non-32 format gives an empty vector.
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 4096, False, type, &got, &format, &count,
                           &after, &data) == Success &&
        data && format == 32)
        out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data) XFree(data);
    return out;
}

// Errors of the connection that pings are its own to look at; others go on as before.
class PingErrors {
public:
    explicit PingErrors(Display* own) {
        own_ = own;
        failed_ = false;
        // Xlib's error handler is process-wide, hence the static state; the destructor reinstalls
        // the handler found here.
        previous_ = XSetErrorHandler(&PingErrors::Handle);
    }
    ~PingErrors() { XSetErrorHandler(previous_); }
    PingErrors(const PingErrors&) = delete;
    PingErrors& operator=(const PingErrors&) = delete;
    // Whether a request since the last look failed (the window was gone).
    bool Failed() {
        // XSync waits for the server to answer every request sent so far, so their errors reached
        // Handle before the flag is read and cleared.
        XSync(own_, False);
        return std::exchange(failed_, false);
    }

private:
    static int Handle(Display* d, XErrorEvent* e) {
        if (d == own_) {
            failed_ = true;
            return 0;
        }
        // Other connections' errors go to the earlier handler, or are dropped when there was none.
        return previous_ ? previous_(d, e) : 0;
    }
    static inline Display* own_ = nullptr;
    static inline bool failed_ = false;
    static inline XErrorHandler previous_ = nullptr;
};

// Sends one ping to `w` through `d` (which watches the root for answers) and waits for its
// answer. False when `w` is gone or did not answer by `deadline`.
bool Pinged(Display* d, PingErrors& errors, Window w, long token,
            std::chrono::steady_clock::time_point deadline) {
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(ping);
    e.xclient.data.l[1] = token;
    e.xclient.data.l[2] = static_cast<long>(w);
    // Sent to w with no event mask, so it goes to the window's owner; a window that is gone shows
    // up as an error in Failed().
    XSendEvent(d, w, False, NoEventMask, &e);
    if (errors.Failed()) return false;
    for (;;) {
        while (XPending(d)) {
            XEvent answer;
            XNextEvent(d, &answer);
            // The owner answers by sending the message back to the root, which the watch
            // connection selected; other events are read and dropped.
            if (answer.type == ClientMessage && answer.xclient.message_type == protocols &&
                answer.xclient.data.l[0] == static_cast<long>(ping) && answer.xclient.data.l[1] == token)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // Sleeps on the connection's socket until data comes or the time left runs out; e.g. with
        // 300 ms left, poll waits at most 300 ms.
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(left.count()));
    }
}

// A connection of its own that watches the root, where the answers to pings go: as the
// protocol has it, and as this toolkit sends them (for the root's own structure).
struct PingWatch {
    // A connection of its own, so answers are read without taking events from the caller's;
    // display is null when it cannot be opened.
    explicit PingWatch(Display* d) : display(XOpenDisplay(DisplayString(d)), XCloseDisplay) {
        if (display)
            XSelectInput(display.get(), DefaultRootWindow(display.get()),
                         SubstructureNotifyMask | StructureNotifyMask);
    }
    std::unique_ptr<Display, int (*)(Display*)> display;
};

bool CaughtUp(Display* w, Window window, std::chrono::steady_clock::time_point deadline) {
    // Told apart from the window manager's own pings, and from each other; 32 bits travel.
    const long token =
        static_cast<long>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x3fffffff);
    PingErrors errors(w);
    return Pinged(w, errors, window, token, deadline) && Pinged(w, errors, window, token + 1, deadline);
}

}  // namespace

void AskToActivate(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;
    e.xclient.data.l[1] = CurrentTime;
    // Sent to the root with the redirect and notify masks, where the window manager takes such
    // requests.
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
}

Window FindWindowNamed(Display* d, const std::function<bool(const std::string&)>& matches, Window parent) {
    return Find(d, matches, parent ? parent : DefaultRootWindow(d), 0);
}

std::vector<std::string> WindowStates(Display* d, Window w) {
    std::vector<std::string> out;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_STATE", False), 0, 32, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(d, reinterpret_cast<Atom*>(data)[i]);
            out.emplace_back(name);
            XFree(name);
        }
        XFree(data);
    }
    return out;
}

long FocusedProcess(Display* d) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    // Walks up from the focus to the first window naming a pid; a focus of None or PointerRoot
    // means no window.
    for (Window w = focus; w > PointerRoot;) {
        if (const std::vector<long> pid = Property(d, w, "_NET_WM_PID", XA_CARDINAL); !pid.empty())
            return pid[0];
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
        if (children) XFree(children);
        // A top-level window without a pid ends the search with 0.
        if (parent == root) return 0;
        w = parent;
    }
    return 0;
}

bool WindowOwnerCaughtUp(Display* d, Window w, std::chrono::milliseconds limit) {
    const PingWatch watch(d);
    return watch.display && CaughtUp(watch.display.get(), w, std::chrono::steady_clock::now() + limit);
}

bool ProcessCaughtUp(Display* d, long pid, std::chrono::milliseconds limit) {
    if (pid == 0) return true;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const PingWatch watch(d);
    if (!watch.display) return false;
    Display* w = watch.display.get();
    const Atom ping = XInternAtom(w, "_NET_WM_PING", False);
    bool any = false;
    // Pings, in list order and under one deadline, only windows with this _NET_WM_PID whose
    // WM_PROTOCOLS include _NET_WM_PING.
    for (const long client : Property(w, DefaultRootWindow(w), "_NET_CLIENT_LIST", XA_WINDOW)) {
        const std::vector<long> owner = Property(w, client, "_NET_WM_PID", XA_CARDINAL);
        const std::vector<long> protocols = Property(w, client, "WM_PROTOCOLS", XA_ATOM);
        if (owner.empty() || owner[0] != pid ||
            std::find(protocols.begin(), protocols.end(), static_cast<long>(ping)) == protocols.end())
            continue;
        any = true;
        // A window the key closed is gone: another of the program's answers for it.
        if (CaughtUp(w, static_cast<Window>(client), deadline)) return true;
        // A window that failed before the deadline lets the next one try.
        if (std::chrono::steady_clock::now() >= deadline) return false;
    }
    // No matching window counts as caught up; matching windows that all failed give false.
    return !any;
}

}  // namespace tessaro::testing
