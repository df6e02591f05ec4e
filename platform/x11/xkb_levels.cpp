#include "platform/x11/xkb_levels.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <algorithm>

#include "platform/x11/xkb_memory.h"
#include "platform/x11/xlib_memory.h"

namespace win::x11 {
namespace {

// Keys whose modifiers turn a key into a command rather than a character.
bool IsShortcutModifier(KeySym sym) {
    switch (sym) {
        case XK_Control_L:
        case XK_Control_R:
        case XK_Alt_L:
        case XK_Alt_R:
        case XK_Meta_L:
        case XK_Meta_R:
        case XK_Super_L:
        case XK_Super_R:
        case XK_Hyper_L:
        case XK_Hyper_R: return true;
        default: return false;
    }
}

// The modifiers a key sets while it is down, from the action of its first level.
unsigned SetModsOf(XkbDescPtr xkb, int code) {
    if (XkbKeyNumGroups(xkb, code) < 1 || !XkbKeyHasActions(xkb, code)) return 0;
    const XkbAction* action = XkbKeyActionEntry(xkb, code, 0, 0);
    if (!action || action->type != XkbSA_SetMods) return 0;
    return action->mods.flags & XkbSA_UseModMapMods ? xkb->map->modmap[code] : action->mods.mask;
}

}  // namespace

bool ReadXkbLayout(Display* display, unsigned device, XkbLayout& layout) {
    const OwnedXkb owned(XkbGetMap(
        display, XkbKeyTypesMask | XkbKeySymsMask | XkbKeyActionsMask | XkbModifierMapMask, device));
    if (!owned) return false;
    XkbDescPtr xkb = owned.get();
    std::vector<LevelType> types;
    for (int i = 0; i < xkb->map->num_types; ++i) {
        const XkbKeyTypeRec& t = xkb->map->types[i];
        LevelType type{t.mods.mask, {}};
        for (int e = 0; e < t.map_count; ++e)
            if (t.map[e].active) type.levels.emplace_back(t.map[e].mods.mask, t.map[e].level);
        types.push_back(std::move(type));
    }
    unsigned shortcut = ControlMask;
    for (int code = xkb->min_key_code; code <= xkb->max_key_code; ++code)
        if (XkbKeyNumGroups(xkb, code) > 0 && IsShortcutModifier(XkbKeySymEntry(xkb, code, 0, 0)))
            shortcut |= SetModsOf(xkb, code);
    layout.levels.Reset(std::move(types), shortcut);
    layout.empty.clear();
    layout.level3 = 0;
    for (int code = xkb->min_key_code; code <= xkb->max_key_code; ++code) {
        std::vector<KeyLevels::Group> groups;
        bool any = false;
        for (int g = 0; g < XkbKeyNumGroups(xkb, code); ++g) {
            KeyLevels::Group group{XkbKeyKeyTypeIndex(xkb, code, g), {}};
            for (int l = 0; l < XkbKeyGroupWidth(xkb, code, g); ++l) {
                group.syms.push_back(XkbKeySymEntry(xkb, code, l, g));
                any = any || group.syms.back() != NoSymbol;
            }
            groups.push_back(std::move(group));
        }
        const auto kc = static_cast<unsigned char>(code);
        if (!any && !xkb->map->modmap[code]) layout.empty.push_back(kc);
        if (!any) continue;
        layout.levels.SetKey(kc, std::move(groups));
        // A modifier key counts only where it has a keysym: one without is nobody's key.
        if (XkbKeySymEntry(xkb, code, 0, 0) != NoSymbol)
            layout.levels.SetModifierKey(kc, SetModsOf(xkb, code));
        if (XkbKeySymEntry(xkb, code, 0, 0) == XK_ISO_Level3_Shift && !layout.level3)
            layout.level3 = SetModsOf(xkb, code);
    }
    return true;
}

bool SetKeysLevels(Display* display, int type,
                   const std::vector<std::pair<unsigned char, std::vector<unsigned long>>>& keys) {
    if (keys.empty()) return true;
    const OwnedXkb xkb(XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd));
    if (!xkb) return false;
    const int width = type >= 0 && type < xkb->map->num_types ? xkb->map->types[type].num_levels : 0;
    int first = 255, last = 0;
    for (const auto& [code, syms] : keys) {
        if (code < xkb->min_key_code || code > xkb->max_key_code) return false;
        first = std::min<int>(first, code);
        last = std::max<int>(last, code);
        if (syms.empty()) {
            // No group: the keycode carries nothing, as an unused one does.
            XkbResizeKeySyms(xkb.get(), code, 0);
            XkbSymMapRec& key = xkb->map->key_sym_map[code];
            key.group_info = static_cast<unsigned char>(XkbSetNumGroups(key.group_info, 0));
            key.width = 0;
            continue;
        }
        if (width < static_cast<int>(syms.size())) return false;
        // By hand: the library's own type change reads the key's actions, not fetched here.
        KeySym* entries = XkbResizeKeySyms(xkb.get(), code, width);
        if (!entries) return false;
        XkbSymMapRec& key = xkb->map->key_sym_map[code];
        key.kt_index[0] = static_cast<unsigned char>(type);
        key.group_info = static_cast<unsigned char>(XkbSetNumGroups(key.group_info, 1));
        key.width = static_cast<unsigned char>(width);
        // One keysym is on every level: no modifier changes it (nor the case of a letter).
        for (int l = 0; l < width; ++l)
            entries[l] = syms.size() == 1 ? syms[0] : l < static_cast<int>(syms.size()) ? syms[l] : NoSymbol;
    }
    // One request for them all, and so one notice to every client: the keycodes between
    // go with what they have.
    XkbMapChangesRec changes{};
    changes.changed = XkbKeySymsMask;
    changes.first_key_sym = static_cast<KeyCode>(first);
    changes.num_key_syms = static_cast<unsigned char>(last - first + 1);
    return XkbChangeMap(display, xkb.get(), &changes);
}

std::vector<unsigned long> CoreKeysyms(Display* display, unsigned char code) {
    int per_code = 0;
    const XMemory<KeySym> syms(XGetKeyboardMapping(display, code, 1, &per_code));
    if (!syms || per_code <= 0) return {};
    return {syms.get(), syms.get() + per_code};
}

std::optional<LevelState> ReadLevelState(Display* display) {
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return std::nullopt;
    return LevelStateOf(state.group, state.locked_group, state.base_group, state.latched_group,
                        state.locked_mods);
}

LevelState LevelStateOf(int group, int locked_group, int base_group, int latched_group,
                        unsigned locked_mods) {
    LevelState out;
    out.group = group;
    out.locked_group = locked_group;
    out.group_held = base_group != 0 || latched_group != 0;
    out.locked = locked_mods;
    return out;
}

void LockGroup(Display* display, int group) {
    XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(group));
}

void RetellLockedGroup(Display* display) {
    const auto state = ReadLevelState(display);
    if (!state || state->locked_group == 0) return;
    LockGroup(display, 0);
    LockGroup(display, state->locked_group);
}

void LockModifiers(Display* display, unsigned affect, unsigned values) {
    XkbLockModifiers(display, XkbUseCoreKbd, affect, values);
}

}  // namespace win::x11
