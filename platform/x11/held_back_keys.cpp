#include "platform/x11/held_back_keys.h"

#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstring>

#include "platform/synthetic_input.h"

namespace win::x11 {

HeldBackKeys::HeldBackKeys(Display* display, int xiOpcode, int xtest)
    : display_(display), xi_opcode_(xiOpcode) {
    int n = 0;
    XIDeviceInfo* info = XIQueryDevice(display_, XIAllDevices, &n);
    for (int i = 0; info && i < n; ++i) {
        const XIDeviceInfo& d = info[i];
        // Another master's XTEST keyboard types where playback does not.
        if (d.use != XISlaveKeyboard || (d.deviceid != xtest && std::strstr(d.name, "XTEST"))) continue;
        if (!Grab(d.deviceid)) continue;
        devices_.push_back(d.deviceid);
        if (d.deviceid == xtest) xtest_ = xtest;
    }
    if (info) XIFreeDeviceInfo(info);
}

HeldBackKeys::Pass::Pass(HeldBackKeys* keys) : keys_(keys && keys->xtest_ && !keys->open_ ? keys : nullptr) {
    if (!keys_) return;
    XGrabServer(keys_->display_);
    XIUngrabDevice(keys_->display_, keys_->xtest_, CurrentTime);
    keys_->open_ = true;
}

HeldBackKeys::Pass::~Pass() {
    if (!keys_) return;
    keys_->open_ = false;
    if (keys_->xtest_) keys_->Hold(keys_->xtest_);
    XUngrabServer(keys_->display_);
    XFlush(keys_->display_);
}

bool HeldBackKeys::Grab(int device) {
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(mask, XI_KeyPress);
    XISetMask(mask, XI_KeyRelease);
    XIEventMask em{device, sizeof mask, mask};
    return XIGrabDevice(display_, device, DefaultRootWindow(display_), CurrentTime, None, XIGrabModeAsync,
                        XIGrabModeAsync, False, &em) == Success;
}

void HeldBackKeys::Hold(int device) {
    if (Grab(device)) return;
    devices_.erase(std::remove(devices_.begin(), devices_.end(), device), devices_.end());
    if (device == xtest_) xtest_ = 0;
}

// A grabbed keyboard is apart from the core one: a key that was down when the grab began would
// stay down there (and repeat) until the grab ends. Its release goes on at once, through its
// own keyboard let go of for that one event, with the server held (a pass holds it already,
// and has let go of the XTEST keyboard).
void HeldBackKeys::PassRelease(int device, unsigned char code) {
    const bool passing = open_;
    const bool open = passing && device == xtest_;
    if (!passing) XGrabServer(display_);
    if (!open) XIUngrabDevice(display_, device, CurrentTime);
    if (XDevice* d = XOpenDevice(display_, static_cast<XID>(device))) {
        XTestFakeDeviceKeyEvent(display_, d, code, False, nullptr, 0, CurrentTime);
        XCloseDevice(display_, d);
    }
    if (!open) Hold(device);
    if (!passing) XUngrabServer(display_);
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

std::vector<HandOnAs> HeldBackKeys::Plan() {
    return PlanHandOn(keys_, [this](const HeldKey& key) {
        bool down = true;
        if (XDevice* device = XOpenDevice(display_, static_cast<XID>(key.device))) {
            if (XDeviceState* state = XQueryDeviceState(display_, device)) {
                const auto* c = state->data;
                for (int i = 0; i < state->num_classes; ++i) {
                    if (c->c_class == KeyClass) {
                        const auto* keys = reinterpret_cast<const XKeyStatus*>(c);
                        // The bits count keycodes from 0, as XQueryKeymap's do.
                        down = keys->keys[key.code / 8] & (1 << (key.code % 8));
                    }
                    c = reinterpret_cast<const XInputClass*>(reinterpret_cast<const char*>(c) + c->length);
                }
                XFreeDeviceState(state);
            }
            XCloseDevice(display_, device);
        }
        return down;
    });
}

bool HeldBackKeys::AnyDown() {
    for (HandOnAs as : Plan())
        if (as == HandOnAs::kAlone) return true;
    return false;
}

void HeldBackKeys::HandOn() {
    // With the server held, no other program's key comes between those handed on.
    XGrabServer(display_);
    // The library saw each key as it was typed (raw events come whatever the grabs): a key
    // pressed and let go meanwhile goes on as input it is told of, through the XTEST keyboard.
    // A key that was down before, or still is, goes on through its own keyboard, whose
    // state its other half then meets.
    const std::vector<HandOnAs> plan = Plan();
    for (int device : devices_) XIUngrabDevice(display_, device, CurrentTime);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const Key& k = keys_[i];
        if (plan[i] == HandOnAs::kWhole) {
            NoteSyntheticInput(k.press ? SyntheticKind::KeyDown : SyntheticKind::KeyUp, k.code);
            XTestFakeKeyEvent(display_, k.code, k.press, CurrentTime);
            continue;
        }
        if (plan[i] == HandOnAs::kTap) {
            for (const bool press : {true, false}) {
                NoteSyntheticInput(press ? SyntheticKind::KeyDown : SyntheticKind::KeyUp, k.code);
                XTestFakeKeyEvent(display_, k.code, press, CurrentTime);
            }
            continue;
        }
        if (XDevice* device = XOpenDevice(display_, static_cast<XID>(k.device))) {
            XTestFakeDeviceKeyEvent(display_, device, k.code, k.press, nullptr, 0, CurrentTime);
            XCloseDevice(display_, device);
        }
    }
    XUngrabServer(display_);
    XFlush(display_);
    devices_.clear();
    keys_.clear();
    xtest_ = 0;
}

}  // namespace win::x11
