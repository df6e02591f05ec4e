/*
 * Drives an X window and the server's input from tests. KeyTarget makes, names and maps its own
 * window on a connection it owns. Drain records each key and button event it reads as a Key with
 * its time, answering or counting window-manager pings and refreshing the keyboard map as it goes.
 * WaitUntil drains while polling a condition, so every query that waits goes through it. The free
 * functions fake input through XTEST: HeldKeys presses keys and releases them last first, and
 * LetGoOf, PressWithModifiers, TypeRolledOver and TypeAscii build hand-like sequences on it and on
 * PressKeycode.
 */
#include "tests/support/key_target.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <unistd.h>

#include <cstring>

#include <algorithm>
#include <memory>

#include "tests/support/window_manager.h"
#include "tests/support/x_windows.h"

namespace tessaro::testing {
namespace {

// Set by CatchGrabError, which GrabTaken installs only around its probe; it replaces Xlib's
// default handler, which would end the program on the expected BadAccess.
int grabError = 0;
int CatchGrabError(Display*, XErrorEvent* e) {
    grabError = e->error_code;
    return 0;
}

// A key or button down, held for `hold`, up; `fake` makes the event.
void DownHeldUp(Display* d, const std::function<void(Bool)>& fake, std::chrono::milliseconds hold) {
    fake(True);
    // Flushing after each half sends the event before the sleep, so the hold is the time the
    // server sees between down and up.
    XFlush(d);
    std::this_thread::sleep_for(hold);
    fake(False);
    XFlush(d);
}

}  // namespace

KeyTarget::KeyTarget(Display* display, const std::string& title) : d_(display) {
    if (!d_) return;
    // The keyboard map is read now, as a toolkit does at start, so that later changes
    // to it (the player's spare keys) reach this connection before the keys using them.
    XKeysymToKeycode(d_, XK_space);
    XSetWindowAttributes attrs{};
    attrs.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | FocusChangeMask |
                       StructureNotifyMask;
    // The event mask is given at creation, so key, button, focus and map events reach this
    // connection from the first one.
    window_ = XCreateWindow(d_, DefaultRootWindow(d_), 10, 10, 200, 60, 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWEventMask, &attrs);
    XStoreName(d_, window_, title.c_str());
    // The title goes both into WM_NAME and into the UTF-8 _NET_WM_NAME, so a reader of either
    // finds it.
    XChangeProperty(d_, window_, XInternAtom(d_, "_NET_WM_NAME", False),
                    XInternAtom(d_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
    // Xlib takes the data of a format-32 property as an array of long, hence the pid stored as a
    // long.
    const long pid = ::getpid();
    XChangeProperty(d_, window_, XInternAtom(d_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XWMHints hints{};
    // InputHint with input True asks the manager to hand this window the keyboard focus.
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(d_, window_, &hints);
    // A window manager that is just starting may drop the first request: ask again.
    for (int attempt = 0; attempt < 10 && !mapped_; ++attempt) {
        XMapRaised(d_, window_);
        XSync(d_, False);
        // If none of the ten tries of 500 ms makes the window viewable, mapped_ stays false and
        // ok() reports it.
        mapped_ = WaitUntil([&] { return Viewable(); }, std::chrono::milliseconds(500));
    }
}

KeyTarget::~KeyTarget() {
    if (d_) XCloseDisplay(d_);
}

void KeyTarget::AnswerPings() {
    // Sets WM_PROTOCOLS to _NET_WM_PING alone, replacing any earlier list; Drain answers the pings
    // that then arrive.
    const Atom ping = XInternAtom(d_, "_NET_WM_PING", False);
    XChangeProperty(d_, window_, XInternAtom(d_, "WM_PROTOCOLS", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&ping), 1);
    XSync(d_, False);
}

bool KeyTarget::Focus() {
    // With a manager running, the window is activated through AskToActivate rather than focused
    // directly; without one, it raises and focuses itself.
    if (WindowManager::Running(d_)) {
        AskToActivate(d_, window_);
    } else {
        XRaiseWindow(d_, window_);
        XSetInputFocus(d_, window_, RevertToParent, CurrentTime);
    }
    XSync(d_, False);
    // A manager names the window active a moment after it gave it the focus; the player
    // reads the name, so the window counts as focused once both hold.
    const bool managed = WindowManager::Running(d_);
    return WaitUntil([&] { return HasFocus() && (!managed || ActiveWindow() == window_); },
                     std::chrono::seconds(5));
}

Window KeyTarget::ActiveWindow() {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    Window active = 0;
    // Only the first 32-bit item is read; a missing property or one of another type or format
    // gives 0.
    if (XGetWindowProperty(d_, DefaultRootWindow(d_), XInternAtom(d_, "_NET_ACTIVE_WINDOW", False), 0, 1,
                           False, XA_WINDOW, &type, &format, &n, &after, &data) == Success &&
        data && n == 1 && format == 32)
        active = *reinterpret_cast<const Window*>(data);
    if (data) XFree(data);
    return active;
}

bool KeyTarget::Minimise() {
    // Only the window ceasing to be viewable within five seconds counts as success; the request
    // alone proves nothing.
    XIconifyWindow(d_, window_, DefaultScreen(d_));
    XSync(d_, False);
    return WaitUntil([&] { return !Viewable(); }, std::chrono::seconds(5));
}

bool KeyTarget::HasFocus() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d_, &focus, &revert);
    return focus == window_;
}

bool KeyTarget::Viewable() {
    XWindowAttributes a;
    // A failed attribute query counts as not viewable.
    return XGetWindowAttributes(d_, window_, &a) && a.map_state == IsViewable;
}

void KeyTarget::Drain() {
    while (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
        // Each event is timed when this loop reads it, not by the server's timestamp, so a stall
        // below delays the times of the keys after it.
        const auto now = Clock::now();
        // The player maps characters the keyboard lacks onto spare keys: read keys
        // through the map as it is now, as every toolkit does.
        if (e.type == MappingNotify) {
            XRefreshKeyboardMapping(&e.xmapping);
            continue;
        }
        if (e.type == ClientMessage && e.xclient.message_type == XInternAtom(d_, "WM_PROTOCOLS", False) &&
            static_cast<Atom>(e.xclient.data.l[0]) == XInternAtom(d_, "_NET_WM_PING", False)) {
            // Once pings_answered reaches mute_pings_from_, later pings are only counted; -1 never
            // mutes. MutePingsFrom(2) answers pings 0 and 1, then counts the rest in
            // pings_unanswered.
            if (mute_pings_from_ >= 0 && pings_answered >= mute_pings_from_) {
                ++pings_unanswered;
                continue;
            }
            // The reply is the ping itself sent back to the root with its window set to the root,
            // as the EWMH ping protocol requires.
            e.xclient.window = DefaultRootWindow(d_);
            XSendEvent(d_, DefaultRootWindow(d_), False, SubstructureNotifyMask | SubstructureRedirectMask,
                       &e);
            XFlush(d_);
            ++pings_answered;
            continue;
        }
        // A click is kept as the key "Button1" (2, 3, ...) that types nothing.
        if (e.type == ButtonPress || e.type == ButtonRelease) {
            keys.push_back({e.type == ButtonPress, "Button" + std::to_string(e.xbutton.button), "", now,
                            e.xbutton.button, e.xbutton.state});
            continue;
        }
        if (e.type != KeyPress && e.type != KeyRelease) continue;
        if (e.type == KeyPress) {
            // presses_read_ counts from 0, so ReadLate(300ms, 150) waits 300 ms before reading
            // presses 0, 150, 300 and so on; releases are never delayed.
            if (stall_.count() > 0 && presses_read_ % stall_every_ == 0) std::this_thread::sleep_for(stall_);
            // StopOnce sleeps only before the press whose count equals long_stall_at_, and -1
            // never matches.
            if (presses_read_ == long_stall_at_) std::this_thread::sleep_for(long_stall_);
            ++presses_read_;
        }
        char buf[16] = {};
        KeySym sym = 0;
        // XLookupString applies the event's modifiers and the current map, so Shift with a gives
        // the text "A"; an unknown keysym is named "?".
        const int len = XLookupString(&e.xkey, buf, sizeof buf, &sym, nullptr);
        const char* name = XKeysymToString(sym);
        keys.push_back({e.type == KeyPress, name ? name : "?",
                        std::string(buf, std::size_t(std::max(len, 0))), now, e.xkey.keycode, e.xkey.state});
    }
}

std::string KeyTarget::Typed() {
    Drain();
    std::string out;
    // Only presses add text, and a modifier adds nothing since its text is empty.
    for (const Key& k : keys)
        if (k.press) out += k.text;
    return out;
}

bool KeyTarget::Pressed(const std::string& keysym) {
    Drain();
    for (const Key& k : keys)
        if (k.press && k.keysym == keysym) return true;
    return false;
}

bool KeyTarget::WaitUntil(const std::function<bool()>& done, Clock::duration limit) {
    // Each pass drains before it tests `done`; after the limit, one last drain and test still
    // count a condition met right at the end.
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        Drain();
        if (done()) return true;
        // Woken by the next event, as a toolkit's loop is, not some time after it: a key is
        // timed as it comes. Whatever else `done` looks at is looked at again this often.
        pollfd fd{ConnectionNumber(d_), POLLIN, 0};
        const timespec step{0, 200'000};
        // ppoll waits at most 200 microseconds for the connection to become readable, and the
        // extra sleep stops the loop from spinning when an error bit makes every poll return at
        // once.
        if (::ppoll(&fd, 1, &step, nullptr) > 0 && (fd.revents & ~POLLIN))
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // a broken connection
    }
    Drain();
    return done();
}

bool GrabTaken(Display* d, const std::function<void()>& grab, const std::function<void()>& ungrab) {
    grabError = 0;
    // This first sync flushes errors of earlier requests, so they are not taken for this grab's.
    XSync(d, False);
    auto* previous = XSetErrorHandler(CatchGrabError);
    XGrabServer(d);
    grab();
    XSync(d, False);
    // Only BadAccess counts as taken; with any other error, or none, ungrab is called.
    const bool taken = grabError == BadAccess;
    if (!taken) ungrab();
    XUngrabServer(d);
    XSync(d, False);
    // The old handler comes back only after the last sync, so every error of the probe reaches
    // CatchGrabError.
    XSetErrorHandler(previous);
    return taken;
}

bool HotKeyGrabbed(Display* d, KeySym key, unsigned modifiers) {
    // A key grab holds for one exact modifier combination, so `modifiers` must match the player's
    // grab exactly.
    const int code = XKeysymToKeycode(d, key);
    return GrabTaken(
        d, [&] { XGrabKey(d, code, modifiers, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync); },
        [&] { XUngrabKey(d, code, modifiers, DefaultRootWindow(d)); });
}

HeldKeys::HeldKeys(Display* d, std::vector<KeySym> keys) : d_(d), keys_(std::move(keys)) {
    // The keys go down in vector order with no pause, all in one flush.
    for (KeySym k : keys_) XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, k), True, CurrentTime);
    XFlush(d_);
}

void HeldKeys::Release(KeySym key) {
    const auto it = std::find(keys_.begin(), keys_.end(), key);
    // A key not held, or already released, is ignored, so a second release sends nothing.
    if (it == keys_.end()) return;
    XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, key), False, CurrentTime);
    XFlush(d_);
    keys_.erase(it);
}

HandKeyboard::HandKeyboard(Display* d) : d_(d) {
    int n = 0;
    XIDeviceInfo* info = XIQueryDevice(d, XIAllDevices, &n);
    // The first slave keyboard whose name lacks "XTEST" is opened; when there is none, device_
    // stays null and ok() is false.
    for (int i = 0; info && i < n && !device_; ++i)
        if (info[i].use == XISlaveKeyboard && !std::strstr(info[i].name, "XTEST"))
            device_ = XOpenDevice(d, static_cast<XID>(info[i].deviceid));
    if (info) XIFreeDeviceInfo(info);
}

HandKeyboard::~HandKeyboard() {
    if (device_) XCloseDevice(d_, device_);
}

void HandKeyboard::Key(KeySym sym, bool down) {
    XTestFakeDeviceKeyEvent(d_, device_, XKeysymToKeycode(d_, sym), down, nullptr, 0, CurrentTime);
    XFlush(d_);
}

void LetGoOf(HeldKeys& held, KeySym key, const std::vector<KeySym>& modifiers, LetGo order) {
    // The modifiers are reversed so the last pressed goes first. For key a with Control_L, Alt_L:
    // KeyFirst gives a, Alt_L, Control_L; ModifiersFirst gives Alt_L, Control_L, a; AltFirst gives
    // Alt_L, a, Control_L. Only XK_Alt_L is moved, so without it AltFirst is KeyFirst.
    std::vector<KeySym> sequence(modifiers.rbegin(), modifiers.rend());
    if (order == LetGo::KeyFirst) sequence.insert(sequence.begin(), key);
    if (order == LetGo::ModifiersFirst) sequence.push_back(key);
    if (order == LetGo::AltFirst) {
        const auto alt = std::find(sequence.begin(), sequence.end(), static_cast<KeySym>(XK_Alt_L));
        const bool hasAlt = alt != sequence.end();
        if (hasAlt) sequence.erase(alt);
        sequence.insert(sequence.begin(), key);
        if (hasAlt) sequence.insert(sequence.begin(), XK_Alt_L);
    }
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        // There is no pause before the first release, and kLetGoGap before each later one.
        if (i > 0) std::this_thread::sleep_for(kLetGoGap);
        held.Release(sequence[i]);
    }
}

void PressKeycode(Display* d, KeyCode code, std::chrono::milliseconds hold) {
    DownHeldUp(
        d, [&](Bool down) { XTestFakeKeyEvent(d, code, down, CurrentTime); }, hold);
}

void PressWithModifiers(Display* d, KeySym key, std::initializer_list<KeySym> modifiers,
                        std::chrono::milliseconds hold, LetGo order) {
    std::vector<KeySym> keys(modifiers);
    keys.push_back(key);
    // All keys go down at once, the modifiers before the key, and LetGoOf then releases each of
    // them.
    HeldKeys held(d, keys);
    std::this_thread::sleep_for(hold);
    LetGoOf(held, key, std::vector<KeySym>(modifiers), order);
}

void TypeRolledOver(Display* d, const std::string& text, std::chrono::milliseconds overlap,
                    std::chrono::milliseconds hold) {
    std::unique_ptr<HeldKeys> previous;
    for (char c : text) {
        // A char is taken as its own keysym, which holds for ASCII letters and digits. The new key
        // goes down while the previous one is held, the previous is released `overlap` later, and
        // the last key is released when `previous` is destroyed on return.
        auto next = std::make_unique<HeldKeys>(d, std::vector<KeySym>{static_cast<KeySym>(c)});
        if (previous) {
            std::this_thread::sleep_for(overlap);
            previous.reset();
        }
        previous = std::move(next);
        std::this_thread::sleep_for(hold - overlap);
    }
}

void TypeAscii(Display* d, const std::string& text, std::chrono::milliseconds gap,
               std::chrono::milliseconds hold) {
    for (char c : text) {
        // ASCII keysyms equal the character codes; the unsigned cast keeps bytes above 127 from
        // turning negative.
        const KeySym sym = c == '\r' ? XK_Return : static_cast<KeySym>(static_cast<unsigned char>(c));
        const KeyCode code = XKeysymToKeycode(d, sym);
        KeySym plain = NoSymbol;
        int per = 0;
        if (KeySym* syms = XGetKeyboardMapping(d, code, 1, &per)) {
            plain = per > 0 ? syms[0] : NoSymbol;
            XFree(syms);
        }
        // A letter's plain keysym is its lower case.
        const bool shift = plain != sym && plain != NoSymbol;
        // 'A' sits on the key whose plain keysym is 'a', so Shift is held, while '1' is its key's
        // plain keysym and is pressed alone. Shift goes up as `held` leaves the block, after the
        // key's release.
        if (shift) {
            HeldKeys held(d, {XK_Shift_L});
            PressKeycode(d, code, hold);
        } else {
            PressKeycode(d, code, hold);
        }
        std::this_thread::sleep_for(gap);
    }
}

void PressButton(Display* d, unsigned button, std::chrono::milliseconds hold) {
    DownHeldUp(
        d, [&](Bool down) { XTestFakeButtonEvent(d, button, down, CurrentTime); }, hold);
}

}  // namespace tessaro::testing
