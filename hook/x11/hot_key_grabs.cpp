/*
 * Turns each hot key code into the passive grabs it needs on the current keyboard, and keeps the
 * held set in step through the GrabKeeper. GrabsOfHotKey builds the modifier mask from the
 * definition and the keyboard's tables, then widens it by every lock combination the keyboard has.
 * Set grabs, all or none per code, only what held_ lacks, then ungrabs whatever no code still
 * wants. Clear ungrabs everything held.
 */
#include "hook/x11/hot_key_grabs.h"

#include <X11/X.h>

#include "protocol/hotkey_codes.h"

namespace tessaro::hook {

std::vector<Grab> GrabsOfHotKey(int code, const KeyboardTables& t) {
    const HotKeyDef* def = HotKeyDefinition(code);
    if (!def) return {};
    unsigned mods = 0;
    if (def->mods & kModCtrl) mods |= ControlMask;
    if (def->mods & kModAlt) mods |= t.altMask;
    if (def->mods & kModShift) mods |= ShiftMask;
    if (def->mods & kModWin) mods |= t.superMask;
    // X numbers the middle button 2 and the right one 3.
    const unsigned button = def->mouse == 2 ? 3 : def->mouse == 3 ? 2 : def->mouse;
    // Each of the three combo bits adds one lock. A lock the tables give as 0 skips every
    // combination that uses it: with no ScrollLock, 4 of the 8 remain, and combo 5 (CapsLock with
    // ScrollLock) is dropped.
    const unsigned locks[] = {LockMask, t.numLock, t.scrollLock};
    std::vector<Grab> grabs;
    for (unsigned combo = 0; combo < 8; ++combo) {
        unsigned mask = mods;
        bool valid = true;
        for (unsigned i = 0; i < 3; ++i)
            if (combo & (1u << i)) {
                valid = valid && locks[i] != 0;
                mask |= locks[i];
            }
        if (!valid) continue;
        if (def->mouse) {
            grabs.push_back({true, button, mask});
            continue;
        }
        // Bit 1 of combo is NumLock, passed so the tables can pick only the keycodes that give the
        // key in that state.
        for (const unsigned kc : t.KeysCarrying(def->vk, (combo & 2u) != 0, (def->mods & kModShift) != 0))
            grabs.push_back({false, kc, mask});
    }
    return grabs;
}

std::vector<std::string> HotKeyGrabs::Set(const std::vector<int>& codes, const KeyboardTables& t) {
    std::vector<std::string> problems;
    // A holder found gone took its grabs along: a new one takes them all.
    if (!keeper_.Running()) held_.clear();
    heldElsewhere_.clear();
    std::set<Grab> wanted;
    for (const int code : codes) {
        const HotKeyDef* def = HotKeyDefinition(code);
        if (!def) continue;
        const std::vector<Grab> grabs = GrabsOfHotKey(code, t);
        if (grabs.empty()) {
            problems.push_back("hot key " + def->name + " has no key on this keyboard");
            continue;
        }
        std::vector<Grab> added;
        for (const Grab& g : grabs)
            if (!held_.count(g)) added.push_back(g);
        // A code whose grabs are all held already sends nothing. A refused code is kept out of
        // wanted, so grabs of it held from before are released below unless another code wants
        // them.
        if (!added.empty() && !keeper_.GrabAll(added)) {
            problems.push_back("hot key " + def->name + " is held by another program");
            heldElsewhere_.push_back(code);
            continue;
        }
        held_.insert(added.begin(), added.end());
        wanted.insert(grabs.begin(), grabs.end());
    }
    for (auto it = held_.begin(); it != held_.end();) {
        if (wanted.count(*it)) {
            ++it;
            continue;
        }
        keeper_.Ungrab(*it);
        it = held_.erase(it);
    }
    // Rebuilt from held_ after every change; button grabs leave no mark, so KeyGrabbed answers for
    // keycodes only.
    grabbedKeys_.reset();
    for (const Grab& g : held_)
        if (!g.button) grabbedKeys_.set(g.detail & 0xFF);
    return problems;
}

void HotKeyGrabs::Clear() {
    for (const Grab& g : held_) keeper_.Ungrab(g);
    held_.clear();
    grabbedKeys_.reset();
    heldElsewhere_.clear();
}

}  // namespace tessaro::hook
