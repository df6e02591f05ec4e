#pragma once
// An owned XKB keyboard description, as XkbGetMap returns it.
#include <X11/XKBlib.h>

#include <memory>

namespace tessaro::hook {

struct KeyboardDescDeleter {
    void operator()(XkbDescPtr xkb) const {
        if (xkb) XkbFreeKeyboard(xkb, 0, True);
    }
};
using XkbMap = std::unique_ptr<XkbDescRec, KeyboardDescDeleter>;

}  // namespace tessaro::hook
