#pragma once
// The keyboard tables read from the server.
#include "hook/x11/keyboard_tables.h"

typedef struct _XDisplay Display;  // no X header here: its macros clash with other code

namespace tessaro::hook {

// The keyboard and modifier maps of now. Keys are read in every group (through XKB when
// `xkb`); a key the remapper changed keeps what it had, so its hot keys stay on the physical
// key. `*coreKeyboard` becomes the XKB device the map is the core keyboard's of (kept when
// XKB does not tell).
KeyboardTables ReadKeyboardTables(Display* d, bool xkb, int* coreKeyboard);

}  // namespace tessaro::hook
