/*
 * Keeps one entry per keycode and level of the spares. It answers where a new keysym goes, when a
 * slot may change and what a keycode carries. Used records a key's reader and time, and Answered
 * marks those keys read. ReadBy and FreeAt turn that into permission to change. SetCodes rebuilds
 * the table when the keycodes change and keeps the slots that carry over.
 */
#include "platform/x11/spare_keys.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace win::x11 {

void SpareKeys::SetCodes(const std::vector<unsigned char>& codes, int levels) {
    std::vector<Spare> next;
    for (unsigned char code : codes)
        for (int level = 0; level < levels; ++level) {
            // Find still searches the old spares_, which is replaced only after the loop, so a
            // surviving slot keeps its keysym, reader and times.
            const Spare* kept = Find(code, level);
            next.push_back(kept ? *kept : Spare{code, level});
        }
    spares_ = std::move(next);
}

SpareKeys::Spare* SpareKeys::Carrying(Sym sym) {
    auto it = std::find_if(spares_.begin(), spares_.end(), [&](const Spare& s) { return s.sym == sym; });
    // A keysym of 0 marks a free slot, so asking for 0 gives nullptr, not the first free slot.
    return sym && it != spares_.end() ? &*it : nullptr;
}

SpareKeys::Spare* SpareKeys::Find(unsigned char code, int level) {
    auto it = std::find_if(spares_.begin(), spares_.end(),
                           [&](const Spare& s) { return s.code == code && s.level == level; });
    return it != spares_.end() ? &*it : nullptr;
}

std::vector<SpareKeys::Sym> SpareKeys::SymsOf(unsigned char code) const {
    std::vector<Sym> syms;
    for (const Spare& s : spares_)
        if (s.code == code && s.sym) {
            // Example: level 0 free and level 2 carrying x give {0, 0, x}. Free levels above the
            // highest lent one add nothing.
            if (syms.size() <= static_cast<std::size_t>(s.level)) syms.resize(s.level + 1, 0);
            syms[s.level] = s.sym;
        }
    return syms;
}

bool SpareKeys::ReadBy(unsigned char code, Clock::time_point now) const {
    return std::all_of(spares_.begin(), spares_.end(),
                       [&](const Spare& s) { return s.code != code || !s.sym || s.read <= now; });
}

SpareKeys::Spare* SpareKeys::Next(const std::vector<Sym>& ahead, Clock::time_point now, int levels) {
    for (Spare& s : spares_)
        if (s.level == 0 && SymsOf(s.code).empty()) return &s;
    // How far ahead each slot's keysym is typed next; npos: not at all.
    std::vector<std::size_t> next(spares_.size(), std::string::npos);
    const auto lent = static_cast<std::size_t>(
        std::count_if(spares_.begin(), spares_.end(), [](const Spare& s) { return s.sym != 0; }));
    std::size_t found = 0;
    // The scan stops once every lent slot's next use is found, so a long `ahead` costs little.
    for (std::size_t i = 0; i < ahead.size() && found < lent; ++i)
        for (std::size_t k = 0; k < spares_.size(); ++k)
            if (next[k] == std::string::npos && spares_[k].sym && spares_[k].sym == ahead[i]) {
                next[k] = i;
                ++found;
            }
    // A keycode that needs no question goes before any that does; then a free slot, which
    // changes no key typed before.
    const auto rank = [&](std::size_t k) {
        const Spare& s = spares_[k];
        // The largest tuple wins, compared left to right. A read keycode beats an unread one, a
        // free slot beats a lent one, a later next use beats a sooner one (npos is largest), and
        // an older use beats a newer one through the negated count.
        return std::tuple(ReadBy(s.code, now), !s.sym, s.sym ? next[k] : 0,
                          -s.used.time_since_epoch().count());
    };
    Spare* pick = nullptr;
    std::size_t picked = 0;
    for (std::size_t k = 0; k < spares_.size(); ++k) {
        if (spares_[k].level >= levels) continue;
        if (!pick || rank(k) > rank(picked)) {
            pick = &spares_[k];
            picked = k;
        }
    }
    return pick;
}

SpareKeys::Clock::time_point SpareKeys::FreeAt(const Spare& spare, Reading reading, Clock::time_point asked) {
    if (!spare.sym) return {};
    if (reading == Reading::kSilent) return std::min(spare.used + kReadCap, spare.read);
    const auto cap = reading == Reading::kAnswers ? kAnsweredCap : kFreshCap;
    // Example: used at 5 s and asked at 8 s with kAnswers gives 48 s, or the read time if that is
    // earlier.
    return std::min(std::max(spare.used, asked) + cap, spare.read);
}

void SpareKeys::Free(unsigned char code) {
    for (Spare& s : spares_)
        if (s.code == code) s = Spare{s.code, s.level};
}

void SpareKeys::Used(Spare& spare, Reader reader, Clock::time_point now) {
    spare.used = now;
    spare.reader = reader;
    // A new key is not yet shown read, so the slot waits for another answer.
    spare.read = Clock::time_point::max();
}

void SpareKeys::Answered(Reader reader, Clock::time_point asked, Clock::time_point from) {
    if (!reader) return;
    for (Spare& s : spares_)
        if (s.sym && s.reader == reader && s.used <= asked && s.read == Clock::time_point::max())
            s.read = from;
}

}  // namespace win::x11
