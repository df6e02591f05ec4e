/*
 * Gathers the hot keys that macros hold and manages the five system-macro slots. Key uses come
 * either from the trigger table or from macro records, as one list numbered from 1 in order.
 * LoadSystemKeys places each system-scope macro in a slot by the first character of its scope
 * text, with equal current and opening codes. The dialog then checks pressed keys with
 * SystemKeyTaken, duplicate slots with SystemKeysRepeat, and edits with ChangedSystemSlots.
 */
#include "editor/model/tools/system_keys.h"

#include <algorithm>

#include "macro/macro_record.h"
#include "protocol/glob_data.h"
#include "protocol/hotkey_names.h"

namespace tessaro {

std::vector<MacroKeyUse> MacroKeyUses(const TGlobData& glob) {
    std::vector<MacroKeyUse> uses;
    // Clamping keeps a damaged MacroCount from reading past the table; entries are read from index
    // 1 up to the count.
    const int count = std::clamp<int>(glob.MacroCount, 0, kMaxMacros);
    for (int n = 1; n <= count; ++n)
        uses.push_back({glob.ActivationCode[n], glob.Scope[n], glob.ScopeText[n].str()});
    return uses;
}

std::vector<MacroKeyUse> MacroKeyUses(const std::vector<TMacroRecord>& records) {
    std::vector<MacroKeyUse> uses;
    for (const TMacroRecord& r : records) uses.push_back({r.ActivationCode, r.Scope, r.ScopeText.str()});
    return uses;
}

int SystemSlotOfField(int field) {
    // kSystemSlotScope lists '5' first, so field 5 ("Terminate Program") is slot 0, while fields 1
    // to 4 keep their own number; for example, field 3 gives slot 3.
    if (field == 5) return 0;
    return field >= 1 && field <= 4 ? field : 1;
}

SystemKeys LoadSystemKeys(const std::vector<MacroKeyUse>& macros) {
    SystemKeys keys;
    for (std::size_t i = 0; i < macros.size(); ++i) {
        const MacroKeyUse& m = macros[i];
        if (m.Scope != scSystem || m.ScopeText.empty()) continue;
        // For example, a system macro whose scope text starts with '2' lands in slot 3. A later
        // macro with the same character overwrites an earlier one.
        const auto slot = std::find(kSystemSlotScope.begin(), kSystemSlotScope.end(), m.ScopeText[0]);
        if (slot == kSystemSlotScope.end()) continue;
        const auto s = static_cast<std::size_t>(slot - kSystemSlotScope.begin());
        keys.Current[s] = keys.Opening[s] = m.ActivationCode;
        // Macro numbers are 1-based positions in the list.
        keys.Macro[s] = static_cast<int>(i) + 1;
    }
    return keys;
}

std::string SystemKeyTaken(const std::vector<MacroKeyUse>& macros, std::uint16_t code) {
    for (const MacroKeyUse& m : macros) {
        const bool reaching = m.Scope == scGlobal || m.Scope == scPopupMenu || m.Scope == scSystem;
        // Codes at or above kHotKeyCodeCount are never reported, so HotKeyNames is only asked for
        // codes within its range.
        if (reaching && m.ActivationCode < kHotKeyCodeCount && m.ActivationCode == code)
            return "The hot key \"" + HotKeyNames(code) +
                   "\" is already in use by a macro.  If you wish to use this hot key combination, you will "
                   "first "
                   "need to either remove or move the macro which is assigned to it.";
    }
    return {};
}

bool SystemKeysRepeat(const SystemKeys& keys) {
    // Five slots give ten pairs. Two slots that are both still 0 also count as a repeat.
    for (std::size_t a = 0; a < keys.Current.size(); ++a)
        for (std::size_t b = a + 1; b < keys.Current.size(); ++b)
            if (keys.Current[a] == keys.Current[b]) return true;
    return false;
}

std::vector<int> ChangedSystemSlots(const SystemKeys& keys) {
    std::vector<int> changed;
    // Each slot is compared with the code it had when LoadSystemKeys filled it.
    for (std::size_t s = 0; s < keys.Current.size(); ++s)
        if (keys.Current[s] != keys.Opening[s]) changed.push_back(static_cast<int>(s));
    return changed;
}

}  // namespace tessaro
