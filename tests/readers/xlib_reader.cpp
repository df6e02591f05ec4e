// A plain X window that reads keys as they come, each through the keyboard map it holds
// when it reads it, and takes part in no window manager ping; the tests stop and resume the
// whole process from outside. It prints READY once it has the focus and TEXT:<hex of UTF-8>
// after each character.
//
// Built as split_xlib_reader, it reads its keys on one connection and turns them into
// characters through the keyboard map of a second one, as a browser does through its
// toolkit's: that one fetches the whole map again at each notice of a change. Each turn it
// handles what came on the first before what came on the second, after a moment's
// gathering, and every EVERY keys it stops for STALL_MS. Both answer the window manager's
// ping, each for a window of its own.
//   split_xlib_reader STALL_MS EVERY
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/cp1252.h"
#include "platform/virtual_keys.h"
#include "platform/x11/legacy_keysyms.h"

namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

#ifdef TESSARO_SPLIT_READER
// Takes part in the ping and carries the process's number, as toolkits' windows do.
void TakePart(Display* d, Window w) {
    Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    XSetWMProtocols(d, w, &ping, 1);
    const long pid = getpid();
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

bool AnswerPing(Display* d, XEvent& e) {
    if (e.type != ClientMessage ||
        static_cast<Atom>(e.xclient.data.l[0]) != XInternAtom(d, "_NET_WM_PING", False))
        return false;
    e.xclient.window = DefaultRootWindow(d);
    XSendEvent(d, e.xclient.window, False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
    XFlush(d);
    return true;
}
#endif

}  // namespace

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
    setpgid(0, 0);  // the tests stop the group
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 400, 40, 0, 0, 0xFFFFFF);
    XStoreName(d, w, "Plain Xlib Reader");
    XSelectInput(d, w, KeyPressMask | FocusChangeMask | StructureNotifyMask);
#ifdef TESSARO_SPLIT_READER
    // The connection whose keyboard map turns the keys into characters.
    Display* map = XOpenDisplay(nullptr);
    const int stall = argc > 2 ? std::atoi(argv[1]) : 0,
              every = argc > 2 ? std::max(std::atoi(argv[2]), 1) : 1;
    int presses = 0;
    if (!map) return 1;
    TakePart(d, w);
    TakePart(map, XCreateSimpleWindow(map, DefaultRootWindow(map), 0, 0, 1, 1, 0, 0, 0));
    constexpr unsigned kParts = XkbKeySymsMask | XkbKeyTypesMask;
    XkbSelectEvents(map, XkbUseCoreKbd, XkbMapNotifyMask, XkbMapNotifyMask);
    XkbDescPtr keymap = XkbGetMap(map, kParts, XkbUseCoreKbd);
#endif
    XMapWindow(d, w);
    std::string text;
    for (;;) {
        XEvent e;
#ifdef TESSARO_SPLIT_READER
        if (XPending(d) == 0) {
            while (XPending(map) > 0) {
                XNextEvent(map, &e);
                if (e.type == MappingNotify)
                    XRefreshKeyboardMapping(&e.xmapping);
                else if (!AnswerPing(map, e))
                    XkbGetUpdatedMap(map, kParts, keymap);  // a change
            }
            pollfd fds[2] = {{ConnectionNumber(d), POLLIN, 0}, {ConnectionNumber(map), POLLIN, 0}};
            ::poll(fds, 2, -1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
#endif
        XNextEvent(d, &e);
#ifdef TESSARO_SPLIT_READER
        if (AnswerPing(d, e)) continue;
        if (e.type == KeyPress && ++presses % every == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(stall));
#endif
        if (e.type == MapNotify) {
            XSetInputFocus(d, w, RevertToParent, CurrentTime);
        } else if (e.type == FocusIn) {
            std::printf("READY\n");
            std::fflush(stdout);
        } else if (e.type == MappingNotify) {
            XRefreshKeyboardMapping(&e.xmapping);
        } else if (e.type == KeyPress) {
            KeySym sym = 0;
#ifdef TESSARO_SPLIT_READER
            unsigned consumed = 0;
            XkbTranslateKeyCode(keymap, e.xkey.keycode, e.xkey.state, &consumed, &sym);
#else
            char buf[16];
            XLookupString(&e.xkey, buf, sizeof buf, &sym, nullptr);
#endif
            char32_t c = win::KeysymToChar(sym);
            // Keysyms of their own for some characters (EuroSign).
            for (int b = 0x80; !c && b <= 0xFF; ++b)
                if (win::x11::LegacyKeysymForChar(win::Cp1252ToUnicode(static_cast<unsigned char>(b))) == sym)
                    c = win::Cp1252ToUnicode(static_cast<unsigned char>(b));
            if (!c || c < 0x20) continue;
            AppendUtf8(text, c);
            std::printf("TEXT:");
            for (unsigned char b : text) std::printf("%02x", b);
            std::printf("\n");
            std::fflush(stdout);
        }
    }
}
