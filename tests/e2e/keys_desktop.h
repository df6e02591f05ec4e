#pragma once
// The typing desktop of the tests that press keys as hands do: the hot keys their macros
// use, the player stopped cleanly at the end, and what the target received read once it is
// all there.
#include <chrono>
#include <string>
#include <thread>

#include "tests/support/wait_for.h"

#include "tests/support/xkb_layout.h"
#include "typing_desktop.h"
// Xlib's macros last.
#include <X11/XKBlib.h>

namespace tessaro::testing {

class KeysDesktop : public TypingDesktop {
protected:
    // Hot-key codes: Ctrl+Q, Ctrl+F2, F2, Ctrl+Alt+J, Ctrl+Alt+K.
    static constexpr int kCtrlQ = 16;
    static constexpr int kCtrlF2 = 37;
    static constexpr int kF2 = 289;
    static constexpr int kCtrlAltJ = 153;
    static constexpr int kCtrlAltK = 154;

    void TearDown() override {
        ExpectCleanStop();
        TypingDesktop::TearDown();
    }
    // What the target has once it has `size` characters and a while longer (for anything
    // typed twice or late); the keys it saw are forgotten.
    std::string Next(std::size_t size) {
        target_->WaitUntil([&] { return target_->Typed().size() >= size; }, std::chrono::seconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const std::string typed = target_->Typed();
        target_->keys.clear();
        return typed;
    }
    // Sets the server's layout; what the target read so far is taken in.
    void UseLayout(const std::string& layout) {
        ASSERT_TRUE(SetKeyboardLayout(xvfb_.name(), layout)) << "setxkbmap " << layout;
        target_->Drain();
    }
    // The second group of a two-layout keyboard locked, once the server says so.
    void LockSecondGroup() {
        XkbLockGroup(keyboard_, XkbUseCoreKbd, 1);
        ASSERT_TRUE(WaitFor(
            [&] {
                XkbStateRec state{};
                XkbGetState(keyboard_, XkbUseCoreKbd, &state);
                return state.locked_group == 1;
            },
            std::chrono::seconds(5)))
            << "the second group was not locked";
    }
    // A key pressed by its keysym as a hand does.
    void Tap(KeySym key) { PressKeycode(keyboard_, XKeysymToKeycode(keyboard_, key)); }
};

}  // namespace tessaro::testing
