/*
 * Plans one keymap change. PlanSpareBatch gives the chosen slot the keysym typed now. Each wanted
 * keysym then takes a free slot in list order, and after that a lent slot whose keysym the text
 * needs later than the wanted one. SymsAfter lays the plan over each keycode's current levels to
 * give the full rows to write.
 */
#include "platform/x11/spare_batch.h"

#include <algorithm>
#include <map>
#include <string>

namespace win::x11 {

std::vector<SpareLend> PlanSpareBatch(const SpareKeys& spares, const SpareKeys::Spare& first,
                                      SpareKeys::Sym sym, const std::vector<SpareKeys::Sym>& wanted,
                                      const std::vector<SpareKeys::Sym>& ahead,
                                      SpareKeys::Clock::time_point now, int levels) {
    std::vector<SpareLend> lends{{first.code, first.level, sym}};
    // Where the text next needs a keysym; npos: not at all.
    const auto next_use = [&](SpareKeys::Sym s) {
        const auto it = std::find(ahead.begin(), ahead.end(), s);
        return it == ahead.end() ? std::string::npos : static_cast<std::size_t>(it - ahead.begin());
    };
    std::vector<const SpareKeys::Spare*> free, lent;
    for (const SpareKeys::Spare& s : spares.spares()) {
        // Slots above `levels` are skipped, and so is `first`, which is already in the plan. Other
        // keycodes must have every key shown read by `now`.
        if (s.level >= levels || (s.code == first.code && s.level == first.level)) continue;
        if (s.code != first.code && !spares.ReadBy(s.code, now)) continue;
        (s.sym ? lent : free).push_back(&s);
    }
    // The slot needed again latest goes first; among equals the least recently used.
    std::vector<std::pair<std::size_t, const SpareKeys::Spare*>> evictable;
    for (const SpareKeys::Spare* s : lent) evictable.emplace_back(next_use(s->sym), s);
    std::stable_sort(evictable.begin(), evictable.end(), [](const auto& a, const auto& b) {
        // Example: lent slots next needed at 3, npos and 3 sort as npos first, then the two at 3
        // with the oldest use first.
        return a.first != b.first ? a.first > b.first : a.second->used < b.second->used;
    });
    auto free_it = free.begin();
    auto evict_it = evictable.begin();
    for (const SpareKeys::Sym w : wanted) {
        if (free_it != free.end()) {
            lends.push_back({(*free_it)->code, (*free_it)->level, w});
            ++free_it;
            continue;
        }
        // A keysym needed before the new one stays: lending over it would only cost a change
        // more. Those after it are needed later still.
        if (evict_it == evictable.end() || evict_it->first <= next_use(w)) break;
        lends.push_back({evict_it->second->code, evict_it->second->level, w});
        ++evict_it;
    }
    return lends;
}

std::vector<std::pair<unsigned char, std::vector<SpareKeys::Sym>>> SymsAfter(
    const SpareKeys& spares, const std::vector<SpareLend>& lends) {
    std::map<unsigned char, std::vector<SpareKeys::Sym>> keys;
    // try_emplace seeds each keycode once with its current levels, so several lends on one keycode
    // add to the same row.
    for (const SpareLend& l : lends) keys.try_emplace(l.code, spares.SymsOf(l.code));
    for (const SpareLend& l : lends) {
        auto& syms = keys[l.code];
        syms.resize(std::max(syms.size(), static_cast<std::size_t>(l.level) + 1), 0);
        syms[static_cast<std::size_t>(l.level)] = l.sym;
    }
    for (auto& [code, syms] : keys)
        while (!syms.empty() && !syms.back()) syms.pop_back();
    return {keys.begin(), keys.end()};
}

}  // namespace win::x11
