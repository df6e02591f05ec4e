#pragma once
// A keyboard description the keyboard extension handed out, owned: freed whole however the
// owner's scope is left. OwnedXkb(XkbGetMap(...)).
#include <X11/XKBlib.h>

#include <memory>

namespace win::x11 {

struct XkbKeyboardDeleter {
    void operator()(XkbDescPtr xkb) const {
        if (xkb) XkbFreeKeyboard(xkb, 0, True);
    }
};

using OwnedXkb = std::unique_ptr<XkbDescRec, XkbKeyboardDeleter>;

}  // namespace win::x11
