// The hot keys' grabs and the keys' decoding, worked out from keyboard tables without a
// server, and the keeper's handling of a press that froze the keyboard.
#include "hook/x11/hot_key_grabs.h"

#include <gtest/gtest.h>
// X's names after gtest: they clash with it.
#include <X11/X.h>
#include <X11/keysym.h>

#include <set>

#include "hook/x11/press_answers.h"
#include "platform/virtual_keys.h"
#include "protocol/hotkey_codes.h"

namespace tessaro::hook {
namespace {

constexpr unsigned kAltKey = 64, kNumLockKey = 77, kLetterK = 45, kGroupTwoK = 30, kKeypad7 = 79;

// A keyboard with Alt on Mod3 (as some tools move it), NumLock on Mod2, no Scroll Lock, and
// k in group 1 on one key and in group 2 on another (whose group 1 types u).
KeyboardTables Keyboard() {
    KeyboardTables t;
    t.keysyms[kLetterK][0] = {XK_k, XK_K};
    t.keysyms[kGroupTwoK][0] = {XK_u, XK_U};
    t.keysyms[kGroupTwoK][1] = {XK_k, XK_K};
    t.keysyms[kKeypad7][0] = {XK_KP_Home, XK_KP_7};
    t.keysyms[kAltKey][0] = {XK_Alt_L, XK_Meta_L};
    t.keysyms[kNumLockKey][0] = {XK_Num_Lock, NoSymbol};
    ModifierRows rows;
    rows[Mod3MapIndex] = {kAltKey};
    rows[Mod2MapIndex] = {kNumLockKey};
    SetModifiers(t, rows, [](win::Keysym sym) -> unsigned {
        return sym == XK_Alt_L ? kAltKey : sym == XK_Num_Lock ? kNumLockKey : 0;
    });
    return t;
}

std::set<Grab> GrabSet(int code) {
    const auto grabs = GrabsOfHotKey(code, Keyboard());
    return {grabs.begin(), grabs.end()};
}

TEST(HotKeyGrabPlan, AHotKeyIsGrabbedOnEveryKeyCarryingItWithEveryLockTheKeyboardHas) {
    const KeyboardTables t = Keyboard();
    EXPECT_EQ(t.altMask, unsigned{Mod3Mask});
    EXPECT_EQ(t.numLock, unsigned{Mod2Mask});
    EXPECT_EQ(t.scrollLock, 0u);
    const unsigned ctrlAlt = ControlMask | Mod3Mask;
    std::set<Grab> want;
    for (const unsigned key : {kLetterK, kGroupTwoK})
        for (const unsigned locks :
             {0u, unsigned{LockMask}, unsigned{Mod2Mask}, unsigned{LockMask | Mod2Mask}})
            want.insert({false, key, ctrlAlt | locks});
    EXPECT_EQ(GrabSet(HotKeyCodeForKey('K', kModCtrl | kModAlt)), want);

    // The keypad's 7 is Home only while NumLock is off (Shift not held).
    std::set<Grab> home;
    for (const Grab& g : GrabSet(HotKeyCodeForKey(win::VK_HOME, kModCtrl)))
        if (g.detail == kKeypad7) home.insert(g);
    EXPECT_EQ(home,
              (std::set<Grab>{{false, kKeypad7, ControlMask}, {false, kKeypad7, ControlMask | LockMask}}));
    // A key this keyboard does not have is not grabbed at all.
    EXPECT_TRUE(GrabSet(HotKeyCodeForKey('Q', kModCtrl)).empty());
}

TEST(HotKeyGrabPlan, AKeyIsReadInTheActiveGroupElseInAnother) {
    const KeyboardTables t = Keyboard();
    EXPECT_EQ(t.VkOfKey(kGroupTwoK, 0, 0), unsigned{'U'});
    EXPECT_EQ(t.VkOfKey(kGroupTwoK, 1, 0), unsigned{'K'});
    // Group 2 of the key that has only group 1: its group 1.
    EXPECT_EQ(t.VkOfKey(kLetterK, 1, 0), unsigned{'K'});
    HeldSet<std::uint8_t> down;
    down.insert(kAltKey);
    EXPECT_EQ(t.Modifiers(down), kModAlt);
    // NumLock comes from the server's locks, never from the key held.
    down.insert(kNumLockKey);
    EXPECT_EQ(t.CoreState(down, 0), unsigned{Mod3Mask});
    EXPECT_EQ(t.CoreState(down, Mod2Mask | LockMask), unsigned{Mod3Mask | Mod2Mask | LockMask});
}

TEST(PressAnswers, AFrozenPressIsDecidedByItsOwnAnswerOrWithinTheWait) {
    using Clock = PressAnswers::Clock;
    const Clock::time_point t0 = Clock::now();
    const auto notTyped = [](unsigned) { return false; };
    PressAnswers a;
    EXPECT_FALSE(a.Decide(t0, notTyped));

    // The answer came first: kept at once.
    a.Answer(kLetterK, 100, true);
    a.Press(kLetterK, 100, t0);
    EXPECT_EQ(a.Decide(t0, notTyped), true);
    EXPECT_FALSE(a.Deadline());

    // The press first; the answer of an earlier press of the same key decides nothing.
    a.Answer(kLetterK, 200, true);
    a.Press(kLetterK, 250, t0);
    EXPECT_FALSE(a.Decide(t0 + kAnswerWait / 2, notTyped));
    a.Answer(kLetterK, 250, false);
    EXPECT_EQ(a.Decide(t0 + kAnswerWait / 2, notTyped), false);

    // No answer: the keyboard is let go at the end of the wait, the hot key kept from the
    // window, unless the player itself typed that key.
    for (const bool typed : {false, true}) {
        a.Press(kLetterK, 300, t0);
        const auto typedLately = [&](unsigned kc) { return typed && kc == kLetterK; };
        EXPECT_FALSE(a.Decide(t0 + kAnswerWait - std::chrono::milliseconds(1), typedLately));
        EXPECT_EQ(a.Deadline(), t0 + kAnswerWait);
        EXPECT_EQ(a.Decide(t0 + kAnswerWait, typedLately), !typed);
    }
}

}  // namespace
}  // namespace tessaro::hook
