#pragma once
// Reads an X server's keyboard layout and state through XKB, for KeyLevels, and locks
// a group or modifiers of the core keyboard (the one whose state key events carry).
#include <optional>
#include <utility>
#include <vector>

#include "platform/x11/key_levels.h"

// No X header here: its macros (None, ...) clash with names of the callers.
typedef struct _XDisplay Display;

namespace win::x11 {

struct XkbLayout {
    KeyLevels levels;
    std::vector<unsigned char> empty;  // keycodes with no keysym in any group or level
    unsigned level3 = 0;               // the real modifier that chooses the third level
};

// The layout of keyboard `device`; false when the server does not tell it.
bool ReadXkbLayout(Display* display, unsigned device, XkbLayout& layout);

// Gives each of the core keyboard's `keys` one group of key type `type` (an index of the
// map's types) with its keysyms on the levels (one keysym: on every level), or no group
// when it has none, in one change of the map; the request is sent, not waited for. False
// when the map has no such type, the type has fewer levels or the change was not sent.
bool SetKeysLevels(Display* display, int type,
                   const std::vector<std::pair<unsigned char, std::vector<unsigned long>>>& keys);

// The keysyms a keycode carries in every column of the core map; empty when none.
std::vector<unsigned long> CoreKeysyms(Display* display, unsigned char code);

// The core keyboard's state now (LevelState::held left 0); nullopt when unknown.
std::optional<LevelState> ReadLevelState(Display* display);
// The state a notice of the keyboard's state tells of, from its fields of the same names.
LevelState LevelStateOf(int group, int locked_group, int base_group, int latched_group, unsigned locked_mods);

// Locks `group` of the core keyboard, or sets the locks of the modifiers in `affect` to
// their bits in `values`. The requests are queued, not flushed.
void LockGroup(Display* display, int group);
// Some clients (Qt 5 programs) fetch the map again after a change and start over from the
// first group and no locks until the next notice of the state: a group locked other than
// the first is locked off and on again, queued after the change, so that every client is
// told the state anew before the next key. Call it after each change of the map.
void RetellLockedGroup(Display* display);
void LockModifiers(Display* display, unsigned affect, unsigned values);

}  // namespace win::x11
