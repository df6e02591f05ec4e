#pragma once
// Memory and connections that Xlib hands out, owned: freed with XFree, or closed, however
// the owner's scope is left.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <memory>

namespace win::x11 {

struct XFreeDeleter {
    void operator()(void* memory) const {
        if (memory) XFree(memory);
    }
};

template <typename T>
using XMemory = std::unique_ptr<T, XFreeDeleter>;

// Takes what an Xlib call wrote to `out`: XOwned(data) after XGetWindowProperty(..., &data).
template <typename T>
XMemory<T> XOwned(T* memory) {
    return XMemory<T>(memory);
}

struct DisplayCloser {
    void operator()(Display* d) const {
        if (d) XCloseDisplay(d);
    }
};

// A connection of its own: OwnedDisplay(XOpenDisplay(nullptr)). An XKB keyboard description
// has its owner in xkb_memory.h.
using OwnedDisplay = std::unique_ptr<Display, DisplayCloser>;

struct DeviceInfoFree {
    void operator()(XIDeviceInfo* info) const {
        if (info) XIFreeDeviceInfo(info);
    }
};
// The devices XIQueryDevice lists.
using XIDevices = std::unique_ptr<XIDeviceInfo, DeviceInfoFree>;

struct ModifierMapFree {
    void operator()(XModifierKeymap* map) const {
        if (map) XFreeModifiermap(map);
    }
};
// What XGetModifierMapping returns.
using ModifierMap = std::unique_ptr<XModifierKeymap, ModifierMapFree>;

}  // namespace win::x11
