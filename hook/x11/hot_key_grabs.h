#pragma once
// The passive grabs that keep the hot keys from the focused window: which grabs a hot key
// needs on the keyboard of now, and the set held, changed only where it differs so that a
// key grabbed already is never let through in between (a keyboard map notice comes with
// every switch of input device).
#include <bitset>
#include <set>
#include <string>
#include <vector>

#include "hook/x11/grab_keeper.h"
#include "hook/x11/keyboard_tables.h"

namespace tessaro::hook {

// Every grab the hot key of `code` needs: each combination of CapsLock, NumLock and
// ScrollLock the keyboard has, on every keycode carrying the key in any group (a keypad key
// only in the NumLock states in which it gives the hot key). Empty for a code with no
// definition or no key on this keyboard.
std::vector<Grab> GrabsOfHotKey(int code, const KeyboardTables& t);

class HotKeyGrabs {
public:
    explicit HotKeyGrabs(GrabKeeper& keeper) : keeper_(keeper) {}

    // Holds the grabs of `codes` on the keyboard `t`; one line for each code that could not
    // be taken.
    std::vector<std::string> Set(const std::vector<int>& codes, const KeyboardTables& t);
    // The codes of the last Set that another program holds.
    const std::vector<int>& HeldElsewhere() const { return heldElsewhere_; }
    bool KeyGrabbed(unsigned keycode) const { return grabbedKeys_[keycode & 0xFF]; }
    // Lets go of every grab.
    void Clear();

private:
    GrabKeeper& keeper_;
    std::set<Grab> held_;
    std::bitset<256> grabbedKeys_;  // the keycodes of held_
    std::vector<int> heldElsewhere_;
};

}  // namespace tessaro::hook
