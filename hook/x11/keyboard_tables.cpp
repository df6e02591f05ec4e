#include "hook/x11/keyboard_tables.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <algorithm>
#include <initializer_list>

#include "protocol/hotkey_codes.h"

namespace tessaro::hook {

namespace {

// The modifier bit (Mod1..Mod5) whose keys carry one of `syms`; `fallback` when none.
unsigned MaskHolding(const KeyboardTables& t, const ModifierRows& rows,
                     const std::function<unsigned(win::Keysym)>& primary,
                     std::initializer_list<win::Keysym> syms, unsigned fallback) {
    // The keys a hand presses first, then any key carrying one of them.
    for (const win::Keysym want : syms)
        if (const unsigned kc = primary(want))
            for (int index = Mod1MapIndex; index <= Mod5MapIndex; ++index)
                if (std::ranges::count(rows[static_cast<std::size_t>(index)], kc)) return 1u << index;
    for (int index = Mod1MapIndex; index <= Mod5MapIndex; ++index)
        for (const unsigned kc : rows[static_cast<std::size_t>(index)])
            for (const auto& levels : t.keysyms[kc & 0xFF])
                for (const win::Keysym s : levels)
                    if (std::ranges::count(syms, s)) return 1u << index;
    return fallback;
}

int IndexOf(unsigned mask) {
    int index = 0;
    while (mask > 1) {
        mask >>= 1;
        ++index;
    }
    return index;
}

// The bit of the modifier row holding the primary key of `sym`; 0 when none does.
unsigned LockOf(const ModifierRows& rows, const std::function<unsigned(win::Keysym)>& primary,
                win::Keysym sym) {
    const unsigned kc = primary(sym);
    unsigned mask = 0;
    for (int m = 0; kc && m < 8; ++m)
        if (std::ranges::count(rows[static_cast<std::size_t>(m)], kc)) mask = 1u << m;
    return mask;
}

}  // namespace

std::vector<unsigned> KeyboardTables::KeysCarrying(unsigned vk, bool withNumLock, bool shift) const {
    std::vector<unsigned> codes;
    for (unsigned kc = 0; kc < keysyms.size(); ++kc)
        if (std::ranges::any_of(keysyms[kc], [&](const KeyLevels& levels) {
                return CarriesHotKey(levels, withNumLock, shift, vk);
            }))
            codes.push_back(kc);
    return codes;
}

unsigned KeyboardTables::VkOfKey(unsigned keycode, int group, unsigned state) const {
    const KeyGroups& groups = keysyms[keycode & 0xFF];
    const bool withNumLock = numLock && (state & numLock), shift = state & ShiftMask;
    const int active = std::clamp(group, 0, kKeyGroups - 1);
    if (const unsigned vk = HotKeyVk(groups[static_cast<std::size_t>(active)], withNumLock, shift)) return vk;
    for (const auto& levels : groups)
        if (const unsigned vk = HotKeyVk(levels, withNumLock, shift)) return vk;
    return 0;
}

// The server's current state may already be past the event (the keys after it were
// processed meanwhile), so the held modifiers come from the devices' own key events; only
// the locks are the server's.
unsigned KeyboardTables::CoreState(const HeldSet<std::uint8_t>& down, unsigned lockedMods) const {
    const unsigned locks = LockMask | numLock;
    unsigned m = 0;
    for (const std::uint8_t kc : down) m |= xmaskOfKeycode[kc];
    return (m & ~locks) | (lockedMods & locks);
}

std::uint8_t KeyboardTables::Modifiers(const HeldSet<std::uint8_t>& down) const {
    std::uint8_t m = 0;
    for (const std::uint8_t kc : down) m |= modOfKeycode[kc];
    return m;
}

void SetModifiers(KeyboardTables& t, const ModifierRows& rows,
                  const std::function<unsigned(win::Keysym)>& primary) {
    t.modOfKeycode = {};
    t.xmaskOfKeycode = {};
    for (std::size_t index = 0; index < rows.size(); ++index)
        for (const unsigned kc : rows[index])
            t.xmaskOfKeycode[kc & 0xFF] |= static_cast<std::uint8_t>(1u << index);
    // Which of Mod1..Mod5 Alt and Super are is the server's choice (a layout or a tool may
    // move them).
    t.altMask = MaskHolding(t, rows, primary, {XK_Alt_L, XK_Alt_R, XK_Meta_L, XK_Meta_R}, Mod1Mask);
    t.superMask = MaskHolding(t, rows, primary, {XK_Super_L, XK_Super_R}, Mod4Mask);
    const std::pair<int, std::uint8_t> kinds[] = {{ShiftMapIndex, kModShift},
                                                  {ControlMapIndex, kModCtrl},
                                                  {IndexOf(t.altMask), kModAlt},
                                                  {IndexOf(t.superMask), kModWin}};
    for (const auto& [index, mod] : kinds)
        for (const unsigned kc : rows[static_cast<std::size_t>(index)]) t.modOfKeycode[kc & 0xFF] |= mod;
    t.numLock = LockOf(rows, primary, XK_Num_Lock);
    t.scrollLock = LockOf(rows, primary, XK_Scroll_Lock);
}

}  // namespace tessaro::hook
