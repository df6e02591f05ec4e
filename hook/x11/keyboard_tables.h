#pragma once
// The hook's own copy of the keyboard and modifier maps: what a raw key is decoded by and
// what the hot keys are grabbed on. Filled from the server (keyboard_tables_x11.h) and read
// here without one, so every decision on them can be tried without a desktop.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "hook/held_set.h"
#include "hook/x11/hot_key_keysym.h"

namespace tessaro::hook {

inline constexpr int kKeyGroups = 4;
using KeyGroups = std::array<KeyLevels, kKeyGroups>;  // levels 0 and 1 of a key in each group
// The modifier map: the keycodes of Shift, Lock, Control, Mod1 .. Mod5, in X's order.
using ModifierRows = std::array<std::vector<unsigned>, 8>;

// Masks are X's modifier bits (ShiftMask = 1 .. Mod5Mask = 0x80).
struct KeyboardTables {
    std::array<KeyGroups, 256> keysyms{};
    std::array<std::uint8_t, 256> modOfKeycode{};     // kMod* bits a keycode holds
    std::array<std::uint8_t, 256> xmaskOfKeycode{};   // X modifier bits a keycode holds
    unsigned altMask = 1u << 3, superMask = 1u << 6;  // Mod1 and Mod4 unless the map says
    unsigned numLock = 0, scrollLock = 0;             // 0: no such lock on this keyboard
    bool operator==(const KeyboardTables&) const = default;

    // The keycodes whose keys carry the hot key of `vk` in any group, with NumLock on or
    // off and Shift held or not.
    std::vector<unsigned> KeysCarrying(unsigned vk, bool numLock, bool shift) const;
    // The virtual key of a keycode: what it gives a hot key in the active group, else in
    // another (a hot key is a key and modifiers, whatever the group), at the NumLock and
    // Shift of the X `state`; 0 for none.
    unsigned VkOfKey(unsigned keycode, int group, unsigned state) const;
    // The X modifier state the held keys make with the server's locks.
    unsigned CoreState(const HeldSet<std::uint8_t>& down, unsigned lockedMods) const;
    // The kMod* bits of the held keys.
    std::uint8_t Modifiers(const HeldSet<std::uint8_t>& down) const;
};

// Fills the modifier part of `t` from the modifier map. `primary` gives the keycode a hand
// presses for a keysym (the lowest that carries it, 0 for none): Alt and Super are the bits
// of those keys, else of any key carrying them, else Mod1 and Mod4.
void SetModifiers(KeyboardTables& t, const ModifierRows& rows,
                  const std::function<unsigned(win::Keysym)>& primary);

}  // namespace tessaro::hook
