/*
 * Checks the table that turns each hot key code from 0 to 720 into a virtual key, a mouse button
 * and a set of modifier bits with a display name. It also checks the two lookups that go back from
 * a key or button plus modifiers to a code. HotKeyDefinition gives null outside that range, and
 * HotKeyCodeForKey and HotKeyCodeForMouse give -1 for any pair that has no code. The tests pin
 * single rows, the arithmetic of each block of codes and the agreement of names with bits. They
 * also check that decoding and then encoding returns every code exactly once.
 */
#include "protocol/hotkey_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tessaro::hook {
namespace {

// One row of what HotKeyDefinition must give for a code; in these rows mouse is 0 for key codes
// and vk is 0 for mouse codes.
struct Expect {
    int code;
    int vk;
    int mouse;
    std::uint8_t mods;
};

TEST(HotKeyCodes, DecodesTheDocumentedExamples) {
    // Rows spread over the blocks: 430, 431 and 433 are the keypad slash bare, with Ctrl and with
    // Shift, and 698 and 720 are codes that stand alone.
    const Expect cases[] = {
        {0, 65, 0, kModCtrl},
        {287, 123, 0, kModCtrl | kModAlt | kModShift},
        {430, 111, 0, 0},
        {431, 111, 0, kModCtrl},
        {433, 111, 0, kModShift},
        {699, 0, 1, 0},
        {705, 0, 1, kModShift | kModAlt},
        {718, 0, 3, kModCtrl | kModAlt},
        {478, 33, 0, kModCtrl | kModAlt | kModShift},
        {720, 32, 0, kModWin},
        {698, 27, 0, 0},
    };
    for (const Expect& e : cases) {
        const HotKeyDef* d = HotKeyDefinition(e.code);
        ASSERT_NE(d, nullptr) << e.code;
        EXPECT_EQ(d->vk, e.vk) << e.code;
        EXPECT_EQ(d->mouse, e.mouse) << e.code;
        EXPECT_EQ(d->mods, e.mods) << e.code;
    }
    // -1 and 721 are the first codes past each end, so the table has exactly 721 entries.
    EXPECT_EQ(HotKeyDefinition(-1), nullptr);
    EXPECT_EQ(HotKeyDefinition(721), nullptr);
}

TEST(HotKeyCodes, NamesAgreeWithModifiersAndAreCut) {
    // Names are cut to 24 characters, and each modifier's word is in the name exactly when its bit
    // is set.
    for (int code = 0; code <= 720; ++code) {
        const HotKeyDef* d = HotKeyDefinition(code);
        ASSERT_NE(d, nullptr);
        const std::string& n = d->name;
        EXPECT_LE(n.size(), 24u) << code;
        EXPECT_EQ(n.find("Ctrl+") != std::string::npos, (d->mods & kModCtrl) != 0) << n;
        EXPECT_EQ(n.find("Alt+") != std::string::npos, (d->mods & kModAlt) != 0) << n;
        EXPECT_EQ(n.find("Shift+") != std::string::npos, (d->mods & kModShift) != 0) << n;
        EXPECT_EQ(n.find("Win+") != std::string::npos, (d->mods & kModWin) != 0) << n;
        // Win appears only in 554..697 and at 720, and a mouse button only in 699..719.
        EXPECT_EQ((d->mods & kModWin) != 0, (code >= 554 && code <= 697) || code == 720) << n;
        EXPECT_EQ(d->mouse != 0, code >= 699 && code <= 719) << n;
    }
    // The keypad is spelled KeyPad with no modifier and Keypad after one; both spellings are
    // pinned.
    EXPECT_EQ(HotKeyDefinition(0)->name, "Ctrl+A");
    EXPECT_EQ(HotKeyDefinition(287)->name, "Ctrl+Alt+Shift+F12");
    EXPECT_EQ(HotKeyDefinition(430)->name, "KeyPad /");
    EXPECT_EQ(HotKeyDefinition(431)->name, "Ctrl+Keypad /");
    EXPECT_EQ(HotKeyDefinition(433)->name, "Shift+KeyPad /");
    EXPECT_EQ(HotKeyDefinition(514)->name, "KeyPad 0");
    EXPECT_EQ(HotKeyDefinition(515)->name, "Ctrl+Keypad 0");
    EXPECT_EQ(HotKeyDefinition(712)->name, "Shift+Alt+RMouse");
    EXPECT_EQ(HotKeyDefinition(720)->name, "Win+Space");
    // Ctrl+Alt+Shift+ takes 15 of the 24 characters, leaving 9, so Left Arrow loses its last
    // letter while Up Arrow (23 in all) stays whole.
    EXPECT_EQ(HotKeyDefinition(492)->name, "Ctrl+Alt+Shift+Left Arro");
    EXPECT_EQ(HotKeyDefinition(499)->name, "Ctrl+Alt+Shift+Right Arr");
    EXPECT_EQ(HotKeyDefinition(506)->name, "Ctrl+Alt+Shift+Up Arrow");
    EXPECT_EQ(HotKeyDefinition(513)->name, "Ctrl+Alt+Shift+Down Arro");
    EXPECT_EQ(HotKeyDefinition(485)->name, "Ctrl+Alt+Shift+Page Down");
}

TEST(HotKeyCodes, VirtualKeysFollowTheBlockRules) {
    // Codes below 288 are six runs of 48: k 0..25 gives 65+k, 26..35 gives 48 onward, and 36..47
    // gives 112 onward; code 287 has k 47, so vk 112+11 = 123, named F12.
    for (int code = 0; code < 288; ++code) {
        const int k = code % 48;
        const int vk = k < 26 ? 65 + k : k < 36 ? 48 + k - 26 : 112 + k - 36;
        EXPECT_EQ(HotKeyDefinition(code)->vk, vk) << code;
        // The Win codes 554..697 repeat the first three runs of 48 in the same key order.
        EXPECT_EQ(HotKeyDefinition(554 + code % 144)->vk, HotKeyDefinition(code % 48)->vk);
    }
    // 288..311 are two more runs of the twelve keys from 112.
    for (int code = 288; code < 312; ++code) EXPECT_EQ(HotKeyDefinition(code)->vk, 112 + (code - 288) % 12);
    const int paging[] = {33, 34, 37, 39, 38, 40};
    // Seven codes per key: for code 485, (485-472)/7 = 1, so vk 34, named Page Down.
    for (int code = 472; code <= 513; ++code) EXPECT_EQ(HotKeyDefinition(code)->vk, paging[(code - 472) / 7]);
    // Four codes per key: 514 and 515 are both vk 96, the second with Ctrl.
    for (int code = 514; code <= 553; ++code) EXPECT_EQ(HotKeyDefinition(code)->vk, 96 + (code - 514) / 4);
    const int plain[] = {45, 46, 36, 35, 33, 34, 37, 39, 38, 40};
    for (int code = 462; code <= 471; ++code) {
        EXPECT_EQ(HotKeyDefinition(code)->vk, plain[code - 462]);
        EXPECT_EQ(HotKeyDefinition(code)->mods, 0);
    }
    const int punct[] = {190, 188, 191, 186, 222, 220, 219, 221, 189, 187, 192};
    // Six codes for each of eleven keys, 66 codes in all.
    for (int code = 364; code <= 429; ++code) EXPECT_EQ(HotKeyDefinition(code)->vk, punct[(code - 364) / 6]);
}

TEST(HotKeyCodes, EveryCodeMapsBackFromItsKey) {
    std::set<std::pair<int, int>> seen;
    for (int code = 0; code <= 720; ++code) {
        const HotKeyDef* d = HotKeyDefinition(code);
        // Mouse entries are encoded by button, all others by virtual key.
        const int back = d->mouse ? HotKeyCodeForMouse(d->mouse, d->mods) : HotKeyCodeForKey(d->vk, d->mods);
        EXPECT_EQ(back, code) << d->name;
        // The button is negated so that button n and virtual key n cannot collide; a failed insert
        // means two codes share one key and modifier set.
        EXPECT_TRUE(seen.insert({d->mouse ? -d->mouse : d->vk, d->mods}).second) << "twice: " << d->name;
    }
    EXPECT_EQ(HotKeyCodeForKey(65, 0), -1);  // a plain letter is no hot key
    EXPECT_EQ(HotKeyCodeForKey(13, 0), -1);  // nor plain Enter
    // No mouse code carries Win, so this pair has no code.
    EXPECT_EQ(HotKeyCodeForMouse(1, kModWin), -1);
    // 719 is the last of the third button's seven codes, with the same Shift and Alt that 705 has
    // for the first button.
    EXPECT_EQ(HotKeyCodeForMouse(3, kModShift | kModAlt), 719);
    // Out of range: no neighbour's code.
    EXPECT_EQ(HotKeyCodeForKey(256 + 65, kModCtrl), -1);
    // An unknown modifier bit gives -1 rather than being dropped to match Ctrl+A.
    EXPECT_EQ(HotKeyCodeForKey(65, kModCtrl | 16), -1);
    // 0 and 4 lie just outside the buttons that the codes use.
    EXPECT_EQ(HotKeyCodeForMouse(0, 0), -1);
    EXPECT_EQ(HotKeyCodeForMouse(4, 0), -1);
}

}  // namespace
}  // namespace tessaro::hook
