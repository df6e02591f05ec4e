#include "hook/x11/keyboard_tables_x11.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <memory>

#include "hook/key_remap.h"
#include "platform/x11/xkb_memory.h"
#include "platform/x11/xlib_memory.h"

namespace tessaro::hook {

namespace {

// The core map's columns: group 1's two levels, then group 2's.
template <typename SymAt>
void FromCore(KeyboardTables& t, const SymAt& symAt, int kc) {
    t.keysyms[static_cast<std::size_t>(kc)] = {};
    for (int g = 0; g < 2; ++g)
        for (int l = 0; l < 2; ++l)
            t.keysyms[static_cast<std::size_t>(kc)][static_cast<std::size_t>(g)]
                     [static_cast<std::size_t>(l)] = symAt(kc, g * 2 + l);
}

}  // namespace

KeyboardTables ReadKeyboardTables(Display* d, bool xkb, int* coreKeyboard) {
    KeyboardTables t;
    int minKc = 0, maxKc = 0;
    XDisplayKeycodes(d, &minKc, &maxKc);
    int perCode = 0;
    const auto owned =
        win::x11::XOwned(XGetKeyboardMapping(d, static_cast<KeyCode>(minKc), maxKc - minKc + 1, &perCode));
    const KeySym* syms = owned.get();
    if (syms)
        for (int kc = minKc; kc <= maxKc && kc < 256; ++kc)
            FromCore(
                t,
                [&](int k, int col) { return col < perCode ? syms[(k - minKc) * perCode + col] : NoSymbol; },
                kc);
    const win::x11::OwnedXkb desc(xkb ? XkbGetMap(d, XkbAllClientInfoMask, XkbUseCoreKbd) : nullptr);
    if (XkbDescPtr map = desc.get()) {
        *coreKeyboard = map->device_spec;
        for (int kc = std::max(minKc, int{map->min_key_code});
             kc <= maxKc && kc <= map->max_key_code && kc < 256; ++kc) {
            auto& groups = t.keysyms[static_cast<std::size_t>(kc)];
            groups = {};
            const int count = std::min(int{XkbKeyNumGroups(map, kc)}, kKeyGroups);
            for (int g = 0; g < count; ++g)
                for (int l = 0; l < std::min(int{XkbKeyGroupWidth(map, kc, g)}, 2); ++l)
                    groups[static_cast<std::size_t>(g)][static_cast<std::size_t>(l)] =
                        XkbKeySymEntry(map, kc, l, g);
        }
    }
    if (const auto original = RemappedOriginal(); original && original->symsPerKeycode > 0) {
        const int per = original->symsPerKeycode;
        auto symAt = [&](int kc, int col) -> KeySym {
            const int row = kc - original->firstKeycode;
            return row >= 0 && row < original->keycodeCount() && col < per
                       ? original->syms[static_cast<std::size_t>(row * per + col)]
                       : NoSymbol;
        };
        for (int kc = minKc; kc <= maxKc && kc < 256; ++kc) {
            bool changed = false;
            for (int col = 0; col < per && syms && col < perCode; ++col)
                changed = changed || symAt(kc, col) != syms[(kc - minKc) * perCode + col];
            if (changed) FromCore(t, symAt, kc);
        }
    }
    // No reply (the server ran out of memory, the connection broke): no modifiers, no locks.
    const win::x11::ModifierMap modmap(XGetModifierMapping(d));
    ModifierRows rows;
    if (const XModifierKeymap* map = modmap.get())
        for (std::size_t index = 0; index < rows.size(); ++index)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (const KeyCode kc = map->modifiermap[static_cast<int>(index) * map->max_keypermod + k])
                    rows[index].push_back(kc);
    SetModifiers(t, rows, [d](win::Keysym sym) -> unsigned { return XKeysymToKeycode(d, sym); });
    return t;
}

}  // namespace tessaro::hook
