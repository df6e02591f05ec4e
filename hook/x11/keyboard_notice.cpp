/*
 * Reads XKB notices straight from wire events and fingerprints a keymap. IsKeyboardSwitch
 * recognises a new-keyboard notice that a SetMap request caused without changing the device or
 * keycode range. KeyboardNoticeDevice gives the device of a new-keyboard or map notice.
 * KeymapFingerprint flattens types, per-key symbol maps and modmap into numbers so two maps
 * compare equal only when these match.
 */
#include "hook/x11/keyboard_notice.h"

#include <X11/extensions/XKBproto.h>

#include <cstring>

namespace tessaro::hook {

bool IsKeyboardSwitch(const xcb_generic_event_t& wire, int xkbEvent, int xkbOpcode) {
    // The top bit of response_type marks an event a client sent; masking it lets such copies match
    // too.
    if (xkbEvent < 0 || (wire.response_type & 0x7f) != xkbEvent) return false;
    xkbNewKeyboardNotify nkn;
    static_assert(sizeof nkn == 32);
    // A memcpy, not a cast, reads the 32-byte wire event as the XKB struct; the static_assert
    // keeps both sizes equal.
    std::memcpy(&nkn, &wire, sizeof nkn);
    // A notice that changed the device or its keycode range is never taken for a switch.
    return nkn.xkbType == XkbNewKeyboardNotify && nkn.requestMajor == xkbOpcode &&
           nkn.requestMinor == X_kbSetMap && nkn.deviceID == nkn.oldDeviceID &&
           nkn.minKeyCode == nkn.oldMinKeyCode && nkn.maxKeyCode == nkn.oldMaxKeyCode &&
           !(nkn.changed & XkbNKN_DeviceIDMask);
}

int KeyboardNoticeDevice(const xcb_generic_event_t& wire, int xkbEvent) {
    if (xkbEvent < 0 || (wire.response_type & 0x7f) != xkbEvent) return -1;
    // Both notices have the type and the device where every XKB event has them.
    xkbAnyEvent any;
    std::memcpy(&any, &wire, sizeof any);
    return any.xkbType == XkbNewKeyboardNotify || any.xkbType == XkbMapNotify ? any.deviceID : -1;
}

std::vector<unsigned long> KeymapFingerprint(const XkbDescRec& xkb) {
    std::vector<unsigned long> out{xkb.min_key_code, xkb.max_key_code};
    const XkbClientMapRec* map = xkb.map;
    if (!map) return out;
    // Each type adds its mask, level count and entry count, then one triple per entry, so the
    // order of types counts too.
    for (int t = 0; t < map->num_types && map->types; ++t) {
        const XkbKeyTypeRec& type = map->types[t];
        out.insert(out.end(), {type.mods.mask, type.num_levels, type.map_count});
        for (int e = 0; e < type.map_count && type.map; ++e)
            out.insert(out.end(), {type.map[e].active != 0, type.map[e].level, type.map[e].mods.mask});
    }
    for (int kc = xkb.min_key_code; kc <= xkb.max_key_code; ++kc) {
        if (map->key_sym_map) {
            const XkbSymMapRec& keyMap = map->key_sym_map[kc];
            out.insert(out.end(), std::begin(keyMap.kt_index), std::end(keyMap.kt_index));
            out.insert(out.end(), {keyMap.group_info, keyMap.width});
            if (map->syms)
                out.insert(out.end(), map->syms + keyMap.offset,
                           map->syms + keyMap.offset + keyMap.width * XkbNumGroups(keyMap.group_info));
        }
        // A missing modmap adds 0, keeping one entry per keycode.
        out.push_back(map->modmap ? map->modmap[kc] : 0);
    }
    return out;
}

}  // namespace tessaro::hook
