// Keys pressed while a hot key is still down, or in the very instant it comes up, on a real
// X server with the real player and a window manager: none is lost, each reaches the
// focused window (or plays its own hot key's macro) in the order it was pressed.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>

#include "tests/support/macro_fixtures.h"
#include "keys_desktop.h"
#include "shared_glob.h"
// Xlib's macros last.
#include "hot_key_press.h"

namespace tessaro::testing {
namespace {

using namespace std::chrono_literals;

class Rollover : public KeysDesktop {
protected:
    void SetUp() override {
        KeysDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Start({TypingMacro("Ctrl Q", kCtrlQ, "aa"), TypingMacro("F2", kF2, "bb"),
               TypingMacro("Hello", kCtrlAltK, "hk"), TypingMacro("Waits", kCtrlF2, "<WAITKEY:001:25>")});
    }

    void Key(KeySym key, bool down) {
        XTestFakeKeyEvent(keyboard_, XKeysymToKeycode(keyboard_, key), down, CurrentTime);
        XFlush(keyboard_);
    }
    void Hold() { std::this_thread::sleep_for(kHold / 2); }
};

TEST_F(Rollover, AKeyPressedWhileAHotKeyIsDownReachesTheWindowBeforeTheMacro) {
    // F2 down, x down, F2 up, x up.
    Key(XK_F2, true);
    Hold();
    Key(XK_x, true);
    Hold();
    Key(XK_F2, false);
    std::this_thread::sleep_for(kLetGoGap);
    Key(XK_x, false);
    EXPECT_EQ(Next(3), "xbb") << player_->Log();

    // Ctrl+Q with Ctrl let go first, and x down before the Q is up.
    Key(XK_Control_L, true);
    Key(XK_q, true);
    Hold();
    Key(XK_Control_L, false);
    std::this_thread::sleep_for(kLetGoGap);
    Key(XK_x, true);
    Hold();
    Key(XK_q, false);
    std::this_thread::sleep_for(kLetGoGap);
    Key(XK_x, false);
    EXPECT_EQ(Next(3), "xaa") << player_->Log();

    // A word rolled over while F2 is held: every letter, in order.
    Key(XK_F2, true);
    Hold();
    TypeRolledOver(keyboard_, "word");
    Key(XK_F2, false);
    EXPECT_EQ(Next(6), "wordbb") << player_->Log();
}

// The next hot key's report must reach the player while it still waits for the release,
// however busy the machine: it runs after the macro, never lost in it.
TEST_F(Rollover, TheNextHotKeyPressedInTheInstantTheLastOneComesUpPlaysToo) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Ctrl+Q, Ctrl let go, then F2 down and the Q up in one instant.
        Key(XK_Control_L, true);
        Key(XK_q, true);
        Hold();
        Key(XK_Control_L, false);
        std::this_thread::sleep_for(kLetGoGap);
        XTestFakeKeyEvent(keyboard_, XKeysymToKeycode(keyboard_, XK_F2), True, CurrentTime);
        XTestFakeKeyEvent(keyboard_, XKeysymToKeycode(keyboard_, XK_q), False, CurrentTime);
        XFlush(keyboard_);
        Hold();
        Key(XK_F2, false);
        EXPECT_EQ(Next(4), "aabb") << player_->Log();
    }
}

// A player that cannot answer (stopped here; one stuck in a wait looks the same to the
// server) never holds the user's keyboard: its hot key stays from the window, the keys typed
// after it arrive while it cannot answer, and the macro plays once it runs again.
TEST_F(Rollover, KeysTypedAfterAHotKeyArriveWhileThePlayerCannotAnswer) {
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "stopped while its macro waits" : "stopped idle");
        // Busy: a macro waiting for the key z when it stops.
        if (busy) {
            PressHotKey(keyboard_, kCtrlF2);
            ASSERT_TRUE(WaitFor([] { return CurrentGlob().InUse != 0; }, 10s)) << player_->Log();
        }
        ASSERT_EQ(::kill(player_->pid(), SIGSTOP), 0);
        PressHotKey(keyboard_, kCtrlAltK);
        Tap(XK_x);
        Tap(XK_y);
        const bool arrived = target_->WaitUntil([&] { return target_->Typed() == "xy"; }, 5s);
        const std::string typed = target_->Typed();
        ASSERT_EQ(::kill(player_->pid(), SIGCONT), 0);
        EXPECT_TRUE(arrived) << "the window had \"" << typed << "\" while the player was stopped";
        if (busy) {
            // A hot key pressed while a macro plays starts nothing, and never reaches the window.
            Tap(XK_z);
            EXPECT_TRUE(WaitFor([] { return CurrentGlob().InUse == 0; }, 10s)) << player_->Log();
            const std::string after = Next(2);
            EXPECT_EQ(after.substr(0, 2), "xy") << player_->Log();
            EXPECT_EQ(after.find_first_of("hk"), std::string::npos) << after;
        } else {
            EXPECT_EQ(Next(4), "xyhk") << player_->Log();
        }
    }
}

}  // namespace
}  // namespace tessaro::testing
