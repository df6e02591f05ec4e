/*
 * Keeps the XKB group and locked modifiers, and the focused window, current from server notices.
 * KeptKeyboardState selects its notices first, then reads the state once. KeptFocus adds the
 * root's focus notices at the first Window call and selects them on the focused window too; Notice
 * marks the kept value stale, and only then does Window ask the server again.
 */
#include "hook/x11/kept_input_state.h"

#include "platform/x11/error_trap.h"

namespace tessaro::hook {

void KeptKeyboardState::Start(Display* d) {
    constexpr unsigned long kChanges = XkbGroupStateMask | XkbModifierLockMask;
    XkbSelectEventDetails(d, XkbUseCoreKbd, XkbStateNotify, kChanges, kChanges);
    XkbStateRec state{};
    // On failure the earlier values, 0 at first, stay.
    if (XkbGetState(d, XkbUseCoreKbd, &state) != Success) return;
    group_ = state.group;
    lockedMods_ = state.locked_mods;
}

void KeptFocus::Start(Display* d, long rootMask) {
    d_ = d;
    root_ = DefaultRootWindow(d);
    rootMask_ = rootMask;
    XSelectInput(d_, root_, rootMask);
    selected_ = false;
    stale_ = true;
}

void KeptFocus::Stop() {
    if (!d_ || !watched_) return;
    win::x11::ErrorTrap trap(d_);
    XSelectInput(d_, watched_, NoEventMask);
    watched_ = 0;
}

void KeptFocus::Drop() {
    if (!d_ || !selected_) return;
    Stop();
    XSelectInput(d_, root_, rootMask_);
    selected_ = false;
    stale_ = true;
}

std::uint32_t KeptFocus::Window() {
    if (!d_) return focus_;
    if (!selected_) {
        XSelectInput(d_, root_, rootMask_ | FocusChangeMask);
        selected_ = true;
        stale_ = true;
    }
    if (!stale_) return focus_;
    // The notices are selected before the focus is read, so that a change in between is
    // noticed; a focus that moved meanwhile is read again.
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(d_, &focus, &revert);
    for (int tries = 0; tries < 3; ++tries) {
        win::x11::ErrorTrap trap(d_);
        if (watched_ && watched_ != focus) XSelectInput(d_, watched_, NoEventMask);
        // None and PointerRoot (both at or below PointerRoot) and the root itself are not watched,
        // since the root's notices are selected already.
        watched_ = focus > PointerRoot && focus != root_ ? focus : 0;
        if (watched_) XSelectInput(d_, watched_, FocusChangeMask);
        // An error while selecting, as on a window destroyed meanwhile, counts as a moved focus
        // and makes another try.
        const bool gone = trap.Finish() != 0;
        ::Window now = 0;
        XGetInputFocus(d_, &now, &revert);
        if (now == focus && !gone) {
            stale_ = false;
            break;
        }
        focus = now;
    }
    // After three unsettled tries stale_ stays true, so the next call reads the focus again.
    focus_ = focus > PointerRoot ? static_cast<std::uint32_t>(focus) : 0;
    return focus_;
}

}  // namespace tessaro::hook
