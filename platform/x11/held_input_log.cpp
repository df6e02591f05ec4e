/*
 * Tracks the keys and buttons playback holds down and mirrors that set into the session's
 * held-input record: a new press writes the record at once, while a release only marks it out of
 * date until Record or RecordReleases writes it. The constructor claims the record before anything
 * is held and undoes whatever a dead player left in it. UndoHeldInput opens its own connection to
 * the server the record names and releases only what is still down there.
 */
#include "platform/x11/held_input_log.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <vector>

#include "platform/x11/error_trap.h"
#include "platform/x11/xkb_levels.h"
#include "platform/x11/xlib_memory.h"

namespace win::x11 {

HeldInputLog::HeldInputLog(Display* display) {
    held_.display = DisplayString(display);
    HeldInput leftover;
    record_ = HeldInputRecord::Claim(leftover);
    if (!leftover.empty()) UndoHeldInput(leftover);
    // The record starts with this connection's display name, which UndoHeldInput uses to reach the
    // same server.
    if (record_) record_->Write(held_);
}

void HeldInputLog::KeyDown(unsigned char code) {
    // insert() reports a new key only, so a key already held is not written again.
    if (held_.keys.insert(code).second) Record();
}

void HeldInputLog::KeyUp(unsigned char code) {
    // Only a key that was held marks the record stale; the write waits for RecordReleases.
    if (held_.keys.erase(code)) dirty_ = true;
}

void HeldInputLog::ButtonDown(unsigned button) {
    if (held_.buttons.insert(button).second) Record();
}

void HeldInputLog::ButtonUp(unsigned button) {
    if (held_.buttons.erase(button)) dirty_ = true;
}

void HeldInputLog::Record() {
    dirty_ = false;
    if (record_) record_->Write(held_);
}

bool UndoHeldInput(const HeldInput& held) {
    // An empty name opens the default display, the one the DISPLAY variable names.
    const OwnedDisplay connection(XOpenDisplay(held.display.empty() ? nullptr : held.display.c_str()));
    Display* d = connection.get();
    if (!d) return false;
    {
        ErrorTrap trap(d);
        char keys[32];
        // The keymap has one bit per keycode: keycode 38 is bit 6 of byte 4. Only keys still down
        // get a release.
        XQueryKeymap(d, keys);
        for (unsigned code : held.keys)
            if (keys[code / 8] & (1 << (code % 8))) XTestFakeKeyEvent(d, code, False, CurrentTime);
        Window root, child;
        int x, y, wx, wy;
        unsigned mask = 0;
        XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &wx, &wy, &mask);
        // Only buttons 1 to 5 have a pointer mask bit (button 3 checks Button1Mask << 2); any
        // other listed button is left alone.
        for (unsigned button : held.buttons)
            if (button >= 1 && button <= 5 && (mask & (Button1Mask << (button - 1))))
                XTestFakeButtonEvent(d, button, False, CurrentTime);
        // Locks changed for a key are set back where they still stand as playback set them.
        if (!held.locks.empty()) {
            XkbStateRec state{};
            if (XkbGetState(d, XkbUseCoreKbd, &state) == Success) {
                // `on` holds the modifiers playback locked that are still locked, and `off` holds
                // those it unlocked that are still unlocked. With on = Lock and off = Mod2, both
                // are affected and only Mod2 is set, so Lock is let go and Mod2 is locked again.
                const unsigned on = held.locks.on & state.locked_mods;
                const unsigned off = held.locks.off & ~state.locked_mods;
                if (on | off) XkbLockModifiers(d, XkbUseCoreKbd, on | off, off);
                if (held.locks.group >= 0 && state.locked_group == held.locks.group)
                    XkbLockGroup(d, XkbUseCoreKbd, static_cast<unsigned>(held.locks.group_before));
            }
        }
        for (const auto& [code, remap] : held.remaps) {
            // A keycode someone else has changed since is theirs now.
            const std::vector<unsigned long> now = CoreKeysyms(d, static_cast<unsigned char>(code));
            if (now.empty() || now[0] != remap.now) continue;
            std::vector<KeySym> row(remap.before.begin(), remap.before.end());
            XChangeKeyboardMapping(d, static_cast<int>(code), static_cast<int>(row.size()), row.data(), 1);
        }
        // Every request goes out and is answered while the trap is active, before the connection
        // closes.
        XSync(d, False);
    }
    return true;
}

}  // namespace win::x11
