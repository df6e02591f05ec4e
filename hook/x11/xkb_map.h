#pragma once
// An owned XKB keyboard description, as XkbGetMap returns it.
#include "platform/x11/xkb_memory.h"

namespace tessaro::hook {

using XkbMap = win::x11::OwnedXkb;

}  // namespace tessaro::hook
