#include "platform/x11/held_back_keys.h"

#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstring>

#include "platform/synthetic_input.h"

namespace win::x11 {

HeldBackKeys::HeldBackKeys(Display* display, int xiOpcode, int own)
    : display_(display), xi_opcode_(xiOpcode) {
    int n = 0;
    XIDeviceInfo* info = XIQueryDevice(display_, XIAllDevices, &n);
    for (int i = 0; info && i < n; ++i) {
        const XIDeviceInfo& d = info[i];
        if (d.use != XISlaveKeyboard || d.deviceid == own || std::strstr(d.name, "XTEST")) continue;
        if (Grab(d.deviceid)) devices_.push_back(d.deviceid);
    }
    if (info) XIFreeDeviceInfo(info);
}

bool HeldBackKeys::Grab(int device) {
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(mask, XI_KeyPress);
    XISetMask(mask, XI_KeyRelease);
    XIEventMask em{device, sizeof mask, mask};
    return XIGrabDevice(display_, device, DefaultRootWindow(display_), CurrentTime, None, XIGrabModeAsync,
                        XIGrabModeAsync, False, &em) == Success;
}

// A grabbed keyboard is apart from the core one: a key that was down when the grab began would
// stay down there (and repeat) until the grab ends. Its release goes on at once, through its
// own keyboard let go of for that one event.
void HeldBackKeys::PassRelease(int device, unsigned char code) {
    XIUngrabDevice(display_, device, CurrentTime);
    if (XDevice* d = XOpenDevice(display_, static_cast<XID>(device))) {
        XTestFakeDeviceKeyEvent(display_, d, code, False, nullptr, 0, CurrentTime);
        XCloseDevice(display_, d);
    }
    if (!Grab(device)) devices_.erase(std::remove(devices_.begin(), devices_.end(), device), devices_.end());
    XFlush(display_);
}

HeldBackKeys::~HeldBackKeys() { HandOn(); }

bool HeldBackKeys::Take(XGenericEventCookie& cookie) {
    if (cookie.extension != xi_opcode_ || (cookie.evtype != XI_KeyPress && cookie.evtype != XI_KeyRelease))
        return false;
    if (!XGetEventData(display_, &cookie)) return true;
    const auto* e = static_cast<const XIDeviceEvent*>(cookie.data);
    const Key key{e->sourceid, static_cast<unsigned char>(e->detail), cookie.evtype == XI_KeyPress};
    const bool repeat = e->flags & XIKeyRepeat;
    XFreeEventData(display_, &cookie);
    // A key the keyboard repeats while held is one press.
    if (repeat) return true;
    if (!key.press && !Down(key.device, key.code))
        PassRelease(key.device, key.code);
    else
        keys_.push_back(key);
    return true;
}

bool HeldBackKeys::Down(int device, unsigned char code) const {
    bool down = false;
    for (const Key& k : keys_)
        if (k.device == device && k.code == code) down = k.press;
    return down;
}

bool HeldBackKeys::AnyDown() const {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (!keys_[i].press) continue;
        const auto up = std::find_if(
            keys_.begin() + static_cast<long>(i) + 1, keys_.end(),
            [&](const Key& k) { return !k.press && k.device == keys_[i].device && k.code == keys_[i].code; });
        if (up == keys_.end()) return true;
    }
    return false;
}

void HeldBackKeys::HandOn() {
    for (int device : devices_) XIUngrabDevice(display_, device, CurrentTime);
    // The library saw each key as it was typed (raw events come whatever the grabs): a key
    // pressed and let go meanwhile goes on as input it is told of, through the XTEST keyboard.
    // A key that was down before, or still is, goes on through its own keyboard, whose
    // state its other half then meets.
    std::vector<bool> whole(keys_.size(), false);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (!keys_[i].press) continue;
        for (std::size_t j = i + 1; j < keys_.size(); ++j) {
            if (keys_[j].device != keys_[i].device || keys_[j].code != keys_[i].code) continue;
            if (!keys_[j].press) whole[i] = whole[j] = true;
            break;
        }
    }
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const Key& k = keys_[i];
        if (whole[i]) {
            NoteSyntheticInput(k.press ? SyntheticKind::KeyDown : SyntheticKind::KeyUp, k.code);
            XTestFakeKeyEvent(display_, k.code, k.press, CurrentTime);
            continue;
        }
        if (XDevice* device = XOpenDevice(display_, static_cast<XID>(k.device))) {
            XTestFakeDeviceKeyEvent(display_, device, k.code, k.press, nullptr, 0, CurrentTime);
            XCloseDevice(display_, device);
        }
    }
    XFlush(display_);
    devices_.clear();
    keys_.clear();
}

}  // namespace win::x11
