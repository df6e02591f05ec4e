// The hand's modifiers around a macro: let go of once, given back at the end, each time with
// a neutral key pressed while they are down, so that no window sees a lone modifier tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/x11/hand_modifiers.h"

namespace win::x11 {
namespace {

constexpr unsigned char kAlt = 64, kCtrlL = 37, kCtrlR = 105, kShift = 50;

struct Rig {
    std::vector<std::string> sent;
    HandModifiers hand{[this](unsigned char code, bool press, bool own) {
        sent.push_back((press ? "+" : "-") + std::to_string(code) + (own ? "" : " hand"));
    }};
    char keys[32] = {};
    Rig() { hand.SetKeys({kShift, kCtrlL, kAlt}, {kCtrlL, kCtrlR}, {kShift, kCtrlL, kCtrlR}); }
    void Down(unsigned char code, bool down = true) {
        if (down)
            keys[code / 8] |= static_cast<char>(1 << (code % 8));
        else
            keys[code / 8] &= static_cast<char>(~(1 << (code % 8)));
    }
    std::vector<unsigned char> HandDown() const {
        return hand.Down(keys, [](unsigned char) { return false; });
    }
};

TEST(HandModifiers, EachLetGoAndGiveBackIsMaskedAndTheHandsReleaseDuringPlaybackEndsIt) {
    // Alt alone, masked with the left Control; Ctrl+Alt is no lone tap: as it is.
    for (const bool ctrl : {false, true}) {
        SCOPED_TRACE(ctrl ? "Ctrl+Alt" : "Alt");
        Rig rig;
        rig.Down(kAlt);
        if (ctrl) rig.Down(kCtrlL);
        const std::vector<std::string> mask =
            ctrl ? std::vector<std::string>{} : std::vector<std::string>{"+37", "-37"};
        rig.hand.LetGo(rig.HandDown(), rig.keys);
        std::vector<std::string> want = mask;
        if (ctrl) want.push_back("-37 hand");
        want.push_back("-64 hand");
        EXPECT_EQ(rig.sent, want);
        // Our releases seen, the hand still down: pressed back at the end, masked again.
        for (const unsigned char code : rig.HandDown()) {
            rig.hand.OnRawKey(false, code);
            rig.Down(code, false);
        }
        rig.sent.clear();
        rig.hand.PressBack(rig.keys);
        want.assign({});
        if (ctrl) want.push_back("+37 hand");
        want.push_back("+64 hand");
        want.insert(want.end(), mask.begin(), mask.end());
        EXPECT_EQ(rig.sent, want);
    }

    // The hand lets go of Alt while the macro plays: nothing to give back.
    Rig rig;
    rig.Down(kAlt);
    rig.hand.LetGo(rig.HandDown(), rig.keys);
    rig.hand.OnRawKey(false, kAlt);  // ours
    rig.hand.OnRawKey(false, kAlt);  // the hand's
    rig.Down(kAlt, false);
    EXPECT_FALSE(rig.hand.Watching());
    rig.sent.clear();
    rig.hand.PressBack(rig.keys);
    EXPECT_TRUE(rig.sent.empty());

    // Given back, but the hand let go before our press was seen: let go again.
    rig.Down(kAlt);
    rig.hand.LetGo(rig.HandDown(), rig.keys);
    rig.hand.OnRawKey(false, kAlt);
    rig.Down(kAlt, false);
    rig.hand.PressBack(rig.keys);
    rig.hand.OnRawKey(false, kAlt);  // the hand's release
    rig.sent.clear();
    rig.hand.OnRawKey(true, kAlt);  // our press back
    EXPECT_EQ(rig.sent, std::vector<std::string>{"-64 hand"});
    EXPECT_FALSE(rig.hand.Watching());
}

}  // namespace
}  // namespace win::x11
