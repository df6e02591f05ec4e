#include "platform/x11/hand_modifiers.h"

#include <algorithm>

namespace win::x11 {

void HandModifiers::SetKeys(std::vector<unsigned char> modifiers, std::vector<unsigned char> masks,
                            std::vector<unsigned char> masking) {
    modifiers_ = std::move(modifiers);
    masks_ = std::move(masks);
    masking_ = std::move(masking);
}

std::vector<unsigned char> HandModifiers::Down(const Keys& keys,
                                               const std::function<bool(unsigned char)>& ours) const {
    std::vector<unsigned char> down;
    for (const unsigned char code : modifiers_)
        if (KeyDown(keys, code) && !ours(code)) down.push_back(code);
    return down;
}

unsigned char HandModifiers::MaskKey(const Keys& keys, const std::vector<unsigned char>& down) const {
    for (const unsigned char code : masks_)
        if (!KeyDown(keys, code) && std::find(down.begin(), down.end(), code) == down.end()) return code;
    return 0;
}

void HandModifiers::Mask(const Keys& keys, const std::vector<unsigned char>& down) {
    for (const unsigned char code : down)
        if (std::find(masking_.begin(), masking_.end(), code) != masking_.end()) return;
    if (const unsigned char mask = MaskKey(keys, down)) {
        send_(mask, true, true);
        send_(mask, false, true);
    }
}

void HandModifiers::LetGo(const std::vector<unsigned char>& codes, const Keys& keys) {
    if (codes.empty()) return;
    Mask(keys, codes);
    for (const unsigned char code : codes) {
        Lent& lent = lent_[code];
        lent.back = false;
        lent.hand_let_go = false;
        ++lent.own;
        send_(code, false, false);
    }
}

void HandModifiers::OwnRelease(unsigned char code) {
    if (auto it = lent_.find(code); it != lent_.end()) ++it->second.own;
}

void HandModifiers::PressBack(const Keys& keys) {
    std::vector<unsigned char> back;
    for (auto it = lent_.begin(); it != lent_.end();) {
        if (it->second.back) {
            ++it;
            continue;
        }
        if (KeyDown(keys, it->first)) {
            it = lent_.erase(it);
            continue;
        }
        it->second.back = true;
        back.push_back(it->first);
        ++it;
    }
    if (back.empty()) return;
    for (const unsigned char code : back) send_(code, true, false);
    // The hand's release that follows is then not a lone tap either.
    Mask(keys, back);
}

void HandModifiers::OnRawKey(bool press, unsigned char code) {
    auto it = lent_.find(code);
    if (it == lent_.end()) return;
    Lent& lent = it->second;
    if (press) {
        if (!lent.back) return;
        // Our press back seen; the hand let go before it: let go again.
        if (lent.hand_let_go) send_(code, false, false);
        lent_.erase(it);
        return;
    }
    if (lent.own > 0) {
        --lent.own;
    } else if (lent.back) {
        lent.hand_let_go = true;
    } else {
        lent_.erase(it);  // the hand let go during playback: nothing to press back
    }
}

}  // namespace win::x11
