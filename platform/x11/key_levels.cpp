/*
 * Holds a keyboard layout as per-keycode groups of keysyms by level, plus spare keycodes, and
 * keeps an index from each keysym to its places, sorted by Before. Every setter unindexes a
 * keycode before changing it and indexes it afterwards, so the index always matches keys_ and
 * spare_. Plan walks a keysym's places and tries every modifier combination of each key's type. It
 * weighs the presses, locks and group change each combination needs with the costs below and keeps
 * the cheapest.
 */
#include "platform/x11/key_levels.h"

#include <algorithm>
#include <bit>

namespace win::x11 {
namespace {

// What a stroke costs: each modifier key held is one more key event pair; a lock or a
// group changed for the key is two more requests and a flicker of the keyboard's lights.
// A spare is dearer than a modifier key: it is lent to one keysym of many. Its levels are
// reached by locking Shift and the level-3 modifier, which light nothing: a program that
// falls behind by the key (a handler that takes its time over each) would take each
// modifier key pressed for a level as one more key to handle.
constexpr int kPressCost = 1, kLockCost = 4, kGroupCost = 4, kSpareCost = 2;

// Non-spares sort before spares, then by group, level and keycode.
bool Before(const KeyLevels::Place& a, const KeyLevels::Place& b) {
    if (a.spare != b.spare) return b.spare;
    if (a.group != b.group) return a.group < b.group;
    if (a.level != b.level) return a.level < b.level;
    return a.code < b.code;
}

}  // namespace

// Only the modifiers the type looks at count: with mask Shift and levels {(Shift, 1)},
// Shift|Control gives level 1 and Control alone gives 0.
int LevelType::LevelOf(unsigned mods) const {
    mods &= mask;
    for (const auto& [combination, level] : levels)
        if (combination == mods) return level;
    return 0;
}

void KeyLevels::Reset(std::vector<LevelType> types, unsigned shortcut) {
    types_ = std::move(types);
    shortcut_ = shortcut;
    for (auto& key : keys_) key.clear();
    std::fill(spare_.begin(), spare_.end(), 0);
    std::fill(lent_.begin(), lent_.end(), false);
    std::fill(mods_.begin(), mods_.end(), 0);
    std::fill(mod_keys_.begin(), mod_keys_.end(), 0);
    places_.clear();
}

// SetKey also undoes any spare on the keycode. A group whose type index is outside the types gets
// no keysyms, so Plan never reaches types_ through a bad index.
void KeyLevels::SetKey(unsigned char code, std::vector<Group> groups) {
    Unindex(code);
    spare_[code] = 0;
    lent_[code] = false;
    keys_[code] = std::move(groups);
    for (Group& g : keys_[code])
        if (g.type < 0 || g.type >= static_cast<int>(types_.size())) g.syms.clear();
    Index(code);
}

// Sym 0 leaves the keycode with no keysym at all.
void KeyLevels::SetSpare(unsigned char code, Sym sym) {
    Unindex(code);
    keys_[code].clear();
    spare_[code] = sym;
    lent_[code] = false;
    Index(code);
}

// SetKey indexed the levels as plain places, so they are indexed again with lent_ set and sort
// after every non-spare.
void KeyLevels::SetSpare(unsigned char code, int type, std::vector<Sym> syms) {
    SetKey(code, {{type, std::move(syms)}});
    Unindex(code);  // indexed again as a spare
    lent_[code] = true;
    Index(code);
}

void KeyLevels::SetModifierKey(unsigned char code, unsigned mods) {
    mods_[code] = mods;
    // Any mask is kept for ModsOf, but only a single-bit key becomes the key for that bit, and the
    // first keycode set for a bit keeps it.
    if (std::popcount(mods) != 1) return;
    const int bit = std::countr_zero(mods);
    if (bit < 8 && !mod_keys_[bit]) mod_keys_[bit] = code;
}

unsigned char KeyLevels::KeyFor(unsigned bit) const {
    return std::popcount(bit) == 1 && bit < 256 ? mod_keys_[std::countr_zero(bit)] : 0;
}

unsigned KeyLevels::ModsOf(unsigned char code) const { return mods_[code]; }

KeyLevels::Sym KeyLevels::SymAt(unsigned char code, int group, int level) const {
    // A plain spare answers with its keysym at every group and level.
    if (spare_[code]) return spare_[code];
    const auto& key = keys_[code];
    if (group < 0 || group >= static_cast<int>(key.size())) return 0;
    const auto& syms = key[group].syms;
    return level >= 0 && level < static_cast<int>(syms.size()) ? syms[level] : 0;
}

int KeyLevels::Groups(unsigned char code) const {
    return spare_[code] ? 1 : static_cast<int>(keys_[code].size());
}

// Zero entries are ignored. The key must have at least one entry equal to `sym` and no nonzero
// entry that differs.
bool KeyLevels::Carries(unsigned char code, Sym sym) const {
    if (spare_[code]) return spare_[code] == sym;
    bool any = false;
    for (const Group& g : keys_[code])
        for (Sym s : g.syms) {
            if (s && s != sym) return false;
            any = any || s == sym;
        }
    return any;
}

bool KeyLevels::Carries(unsigned char code, const std::vector<Sym>& syms) const {
    if (syms.size() == 1) return Carries(code, syms[0]);
    const auto& key = keys_[code];
    if (spare_[code] || key.empty()) return false;
    // Only group 0 is compared, and levels past either list count as 0: {a, A} matches a group {a,
    // A, 0}.
    const std::size_t width = std::max(syms.size(), key[0].syms.size());
    for (std::size_t l = 0; l < width; ++l)
        if ((l < syms.size() ? syms[l] : 0) != SymAt(code, 0, static_cast<int>(l))) return false;
    return true;
}

// With combos {0, Shift}, the mask is Shift, and the first type with that mask mapping 0 to level
// 0 and Shift to level 1 is chosen.
int KeyLevels::TypeChoosing(const std::vector<unsigned>& combos) const {
    unsigned mask = 0;
    for (unsigned c : combos) mask |= c;
    for (std::size_t t = 0; t < types_.size(); ++t) {
        bool fits = types_[t].mask == mask;
        for (std::size_t l = 0; fits && l < combos.size(); ++l)
            fits = types_[t].LevelOf(combos[l]) == static_cast<int>(l);
        if (fits) return static_cast<int>(t);
    }
    return -1;
}

const std::vector<KeyLevels::Place>& KeyLevels::PlacesOf(Sym sym) const {
    // A static empty list keeps the returned reference valid for a keysym with no places.
    static const std::vector<Place> kNone;
    auto it = places_.find(sym);
    return it == places_.end() ? kNone : it->second;
}

std::optional<KeyLevels::Place> KeyLevels::Primary(Sym sym) const {
    const auto& places = PlacesOf(sym);
    // Spares sort last, so a spare at the front means the keysym has no other place.
    if (places.empty() || places.front().spare) return std::nullopt;
    return places.front();
}

void KeyLevels::Index(unsigned char code) {
    auto add = [&](Sym sym, Place place) {
        auto& list = places_[sym];
        list.insert(std::upper_bound(list.begin(), list.end(), place, Before), place);
    };
    if (spare_[code]) add(spare_[code], {code, 0, 0, true});
    const auto& key = keys_[code];
    for (int g = 0; g < static_cast<int>(key.size()); ++g)
        for (int l = 0; l < static_cast<int>(key[g].syms.size()); ++l)
            if (key[g].syms[l]) add(key[g].syms[l], {code, g, l, lent_[code]});
}

// It finds the keycode's places through its current keysyms, so it must run before keys_ or spare_
// change.
void KeyLevels::Unindex(unsigned char code) {
    auto drop = [&](Sym sym) {
        auto it = places_.find(sym);
        if (it == places_.end()) return;
        std::erase_if(it->second, [&](const Place& p) { return p.code == code; });
        if (it->second.empty()) places_.erase(it);
    };
    if (spare_[code]) drop(spare_[code]);
    for (const Group& g : keys_[code])
        for (Sym sym : g.syms)
            if (sym) drop(sym);
}

std::optional<Stroke> KeyLevels::Plan(Sym sym, const LevelState& state, unsigned char on) const {
    std::optional<Stroke> best;
    int best_cost = 0;
    auto consider = [&](const Stroke& stroke, int cost) {
        // On a tie the earlier place in Before order is kept.
        if (!best || cost < best_cost) {
            best = stroke;
            best_cost = cost;
        }
    };
    for (const Place& place : PlacesOf(sym)) {
        if (on && place.code != on) continue;
        // A plain spare types in any state. A lent spare has spare_ at 0 and goes through the
        // level search below with place.spare set.
        if (spare_[place.code]) {
            consider({place.code}, kSpareCost);
            continue;
        }
        const auto& key = keys_[place.code];
        const int groups = static_cast<int>(key.size());
        // A group past the key's own wraps round to them.
        const bool other_group = state.group % groups != place.group;
        if (other_group && state.group_held) continue;
        const LevelType& type = types_[key[place.group].type];
        // The modifiers the key sees: what is held stays, what is locked may be let go.
        const unsigned held = state.held & type.mask;
        const unsigned locked = state.locked & ~state.held & type.mask;
        // This visits every subset of the mask from the full mask down to 0. A mask of 0b101
        // yields 101, 100, 001 and 000.
        for (unsigned mods = type.mask;; mods = (mods - 1) & type.mask) {
            const unsigned needed = mods & ~(held | locked);
            // The combination must select the place's level, keep every held modifier, and add no
            // shortcut modifier.
            if (type.LevelOf(mods) == place.level && !(held & ~mods) && !(needed & shortcut_)) {
                Stroke stroke{place.code};
                stroke.group = other_group ? place.group : -1;
                // Each needed bit is taken in turn, lowest first. It is pressed through its
                // modifier key when one exists and the place is not a spare; otherwise it is
                // locked.
                for (unsigned bits = needed; bits; bits &= bits - 1)
                    if (!place.spare && KeyFor(bits & -bits)) stroke.press |= bits & -bits;
                stroke.lock = needed & ~stroke.press;
                stroke.unlock = locked & ~mods;
                // For example, Shift needed with a Shift key costs 1, while NumLock needed with no
                // key for it costs 4.
                consider(stroke, kPressCost * std::popcount(stroke.press) +
                                     kLockCost * std::popcount(stroke.lock | stroke.unlock) +
                                     (other_group ? kGroupCost : 0) + (place.spare ? kSpareCost : 0));
            }
            // The loop has no condition: 0 is tried once, then it stops.
            if (mods == 0) break;
        }
    }
    return best;
}

}  // namespace win::x11
