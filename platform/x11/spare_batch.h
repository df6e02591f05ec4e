#pragma once
// Which keysyms a change of the keyboard map lends at once. Every change costs each client
// of the desktop a fetch of the map, however many keycodes it changes: so the keysym typed
// now takes its slot together with the next keysyms of the text that no key and no slot has
// yet, on every slot that may change now (a free one, else one whose keycode's keys were
// shown read and whose keysym the text needs again only after the new one).
#include <vector>

#include "platform/x11/spare_keys.h"

namespace win::x11 {

struct SpareLend {
    unsigned char code = 0;
    int level = 0;
    SpareKeys::Sym sym = 0;
    bool operator==(const SpareLend&) const = default;
};

// `first` carries `sym` (it is chosen, and its keycode may change); `wanted` are the keysyms
// still to lend, distinct, in the order the text `ahead` first needs them. Only the first
// `levels` slots of each keycode are lent, and a slot whose keycode has keys not shown read
// by `now` is left alone (`first`'s keycode apart).
std::vector<SpareLend> PlanSpareBatch(const SpareKeys& spares, const SpareKeys::Spare& first,
                                      SpareKeys::Sym sym, const std::vector<SpareKeys::Sym>& wanted,
                                      const std::vector<SpareKeys::Sym>& ahead,
                                      SpareKeys::Clock::time_point now, int levels);

// The keysyms each changed keycode carries after `lends`, by keycode, lowest first: its
// levels in order, 0 where free.
std::vector<std::pair<unsigned char, std::vector<SpareKeys::Sym>>> SymsAfter(
    const SpareKeys& spares, const std::vector<SpareLend>& lends);

}  // namespace win::x11
