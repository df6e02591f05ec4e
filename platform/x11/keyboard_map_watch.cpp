#include "platform/x11/keyboard_map_watch.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace win::x11 {
namespace {

struct DeviceListDeleter {
    void operator()(XDeviceInfo* devices) const {
        if (devices) XFreeDeviceList(devices);
    }
};

// Whether a notice of a change of the map tells only of keycodes `own` (first..last; 0: none).
bool OwnChange(const XkbMapNotifyEvent& e, std::pair<unsigned char, unsigned char> own) {
    if (!own.first || e.num_types > 0) return false;
    const std::pair<int, int> parts[] = {
        {e.first_key_sym, e.num_key_syms},           {e.first_key_act, e.num_key_acts},
        {e.first_key_behavior, e.num_key_behaviors}, {e.first_key_explicit, e.num_key_explicit},
        {e.first_modmap_key, e.num_modmap_keys},     {e.first_vmodmap_key, e.num_vmodmap_keys}};
    for (const auto& [first, count] : parts)
        if (count > 0 && (first < own.first || first + count - 1 > own.second)) return false;
    return true;
}

constexpr unsigned long kModifierKeysyms[] = {XK_Shift_L, XK_Shift_R, XK_Control_L,        XK_Control_R,
                                              XK_Alt_L,   XK_Alt_R,   XK_Meta_L,           XK_Meta_R,
                                              XK_Super_L, XK_Super_R, XK_ISO_Level3_Shift, XK_Mode_switch};

}  // namespace

LayoutKeys KeysOf(const KeyLevels& levels) {
    LayoutKeys keys;
    for (const unsigned long sym : kModifierKeysyms)
        if (const auto p = levels.Primary(sym);
            p && std::find(keys.modifiers.begin(), keys.modifiers.end(), p->code) == keys.modifiers.end())
            keys.modifiers.push_back(p->code);
    for (const unsigned long sym : {XK_Control_L, XK_Control_R})
        if (const auto p = levels.Primary(sym)) keys.controls.push_back(p->code);
    for (const unsigned long sym : {XK_Control_L, XK_Control_R, XK_Shift_L, XK_Shift_R})
        if (const auto p = levels.Primary(sym)) keys.masking.push_back(p->code);
    return keys;
}

KeyboardMapWatch::KeyboardMapWatch(Display* display, Hooks hooks)
    : display_(display), hooks_(std::move(hooks)) {
    int xkb_opcode = 0, xkb_error = 0, xkb_major = XkbMajorVersion, xkb_minor = XkbMinorVersion;
    if (XkbQueryExtension(display_, &xkb_opcode, &xkb_event_, &xkb_error, &xkb_major, &xkb_minor))
        // A lock or group changed (by the user, by another program) changes how keys type.
        XkbSelectEventDetails(display_, XkbUseCoreKbd, XkbStateNotify, XkbAllStateComponentsMask,
                              XkbModifierLockMask | XkbGroupLockMask | XkbGroupBaseMask | XkbGroupLatchMask);
}

void KeyboardMapWatch::Load() {
    map_stale_ = false;
    ++changes_;
    state_.reset();
    // Fake events go through the XTEST keyboard; its map is the one that counts.
    if (!device_) {
        device_ = XkbUseCoreKbd;
        int ndevices = 0;
        const std::unique_ptr<XDeviceInfo, DeviceListDeleter> devices(XListInputDevices(display_, &ndevices));
        for (int i = 0; devices && i < ndevices; ++i)
            if (std::strcmp(devices.get()[i].name, "Virtual core XTEST keyboard") == 0)
                device_ = static_cast<unsigned>(devices.get()[i].id);
    }
    // Xlib's key look-ups tell this connection of every change to the map from now on.
    XKeysymToKeycode(display_, XK_Shift_L);
    XkbLayout fresh;
    if (!ReadXkbLayout(display_, *device_, fresh) && *device_ != XkbUseCoreKbd)
        ReadXkbLayout(display_, XkbUseCoreKbd, fresh);
    hooks_.relayout(fresh);
    layout_ = std::move(fresh);
    hooks_.loaded();
}

// Changes of the XTEST keyboard's own map, told as its own notices: the server tells of a
// new core keyboard each time the keys come from another device than the last ones (the
// hand's keyboard, then this playback's), which changes nothing of this keyboard's map.
// Nor of the core keyboard's: Xlib asks of them for itself, but its look-ups here follow the
// XTEST keyboard's map (above), and each one read woke the player twice for each hot key.
void KeyboardMapWatch::WatchMap() {
    if (xkb_event_ < 0) return;
    if (*device_ != XkbUseCoreKbd) XkbSelectEvents(display_, XkbUseCoreKbd, XkbNewKeyboardNotifyMask, 0);
    XkbSelectEvents(display_, *device_, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                    XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
}

void KeyboardMapWatch::Refresh(bool now) {
    ReadNotices(now);
    if (map_stale_) Load();
}

void KeyboardMapWatch::ReadNotices(bool now) {
    if ((now || !hooks_.playing()) && XPending(display_) > 0) hooks_.pump();
}

LevelState KeyboardMapWatch::Locks() {
    // Notices of lock changes may be waiting.
    ReadNotices();
    if (!state_) state_ = ReadLevelState(display_).value_or(LevelState{});
    return *state_;
}

void KeyboardMapWatch::NoteLockKey(unsigned char code) {
    const unsigned long sym = layout_.levels.SymAt(code, 0, 0);
    if (sym == XK_Caps_Lock || sym == XK_Shift_Lock || sym == XK_Num_Lock || sym == XK_Mode_switch ||
        (sym >= XK_ISO_Lock && sym <= XK_ISO_Last_Group_Lock))
        state_.reset();
}

// Its notices tell of our own change, which the layout here has already: the map is not read
// again for them.
void KeyboardMapWatch::AwaitOwnChange(unsigned char first, unsigned char last) {
    own_change_ = {first, last};
    XSync(display_, False);
    hooks_.pump();
    own_change_ = {0, 0};
}

void KeyboardMapWatch::Take(XEvent& e) {
    if (e.type == xkb_event_) {
        const auto& xkb = reinterpret_cast<const XkbAnyEvent&>(e);
        if (xkb.xkb_type == XkbStateNotify) {
            // A notice that leaves the group and the locks as they were read changes
            // nothing typed (a change of the map sends some).
            const auto& s = reinterpret_cast<const XkbStateNotifyEvent&>(e);
            if (!state_ || !state_->SameLocks(LevelStateOf(s.group, s.locked_group, s.base_group,
                                                           s.latched_group, s.locked_mods))) {
                state_.reset();
                ++changes_;
            }
        }
        if ((xkb.xkb_type == XkbNewKeyboardNotify || xkb.xkb_type == XkbMapNotify) &&
            xkb.device == *device_) {
            // Xlib's own key look-ups follow the new map; ours before the next key.
            auto& map = reinterpret_cast<XkbMapNotifyEvent&>(e);
            XkbRefreshKeyboardMapping(&map);
            if (xkb.xkb_type == XkbNewKeyboardNotify || !OwnChange(map, own_change_)) {
                map_stale_ = true;
                ++changes_;
            }
        }
    } else if (e.type == MappingNotify) {
        // Xlib's own key look-ups follow the new mapping; ours before the next key.
        XRefreshKeyboardMapping(&e.xmapping);
        if (e.xmapping.request != MappingKeyboard || !own_change_.first ||
            e.xmapping.first_keycode < own_change_.first ||
            e.xmapping.first_keycode + e.xmapping.count - 1 > own_change_.second) {
            map_stale_ = true;
            ++changes_;
        }
    }
}

}  // namespace win::x11
