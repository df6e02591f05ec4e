#pragma once
// The modifier keys the hand holds while a macro plays (the hot key's Alt, the next hot key's
// Ctrl pressed early): let go of before a key that would meet them and held on the server
// again right after it, and at the macro's end those the hand still holds.
// A window takes a lone press and release of Alt (Super on a desktop) for a command: the
// menu bar gets the focus. So every release and press back of the hand's modifiers goes out
// with a neutral key pressed while the modifier is down, and no lone tap reaches a window.
// No X here: the events go out through `Send`, in the order they are to reach the server.
#include <functional>
#include <map>
#include <vector>

namespace win::x11 {

class HandModifiers {
public:
    // One key event of the XTEST keyboard; `own`: playback's key, to be in the record of
    // keys to undo (the hand's presses back are not).
    using Send = std::function<void(unsigned char code, bool press, bool own)>;
    // The server's keys as XQueryKeymap gives them.
    using Keys = char[32];

    explicit HandModifiers(Send send) : send_(std::move(send)) {}

    // The layout's modifier keys, and the keys that mask a release (a Control key), in the
    // order they are tried. A chord with one of `masking` (Control, Shift) down is no lone
    // tap: it goes out as it is.
    void SetKeys(std::vector<unsigned char> modifiers, std::vector<unsigned char> masks,
                 std::vector<unsigned char> masking);
    // The modifier keys down in `keys` that playback did not press (`ours`).
    std::vector<unsigned char> Down(const Keys& keys, const std::function<bool(unsigned char)>& ours) const;
    // Lets go of `codes` (down in `keys`), masked, until PressBack.
    void LetGo(const std::vector<unsigned char>& codes, const Keys& keys);
    // A release of `code` by playback goes out: not the hand's.
    void OwnRelease(unsigned char code);
    // Presses back, masked, what was let go of and is not down in `keys` (pressed again by
    // the hand, or left down); what the hand let go of meanwhile stays up.
    void PressBack(const Keys& keys);
    // A raw key event of any keyboard, in the server's order.
    void OnRawKey(bool press, unsigned char code);
    // Raw key events are needed to tell the hand's releases from ours.
    bool Watching() const { return !lent_.empty(); }

private:
    // A key to press and release while `down` are down: one that is up in `keys` and not
    // among them; 0 when there is none.
    unsigned char MaskKey(const Keys& keys, const std::vector<unsigned char>& down) const;
    void Mask(const Keys& keys, const std::vector<unsigned char>& down);

    struct Lent {
        int own = 0;        // our releases of it still to be seen
        bool back = false;  // pressed back, its press not yet seen
        bool hand_let_go = false;
    };
    Send send_;
    std::vector<unsigned char> modifiers_, masks_, masking_;
    std::map<unsigned char, Lent> lent_;  // by keycode
};

inline bool KeyDown(const char (&keys)[32], unsigned char code) { return keys[code / 8] & (1 << (code % 8)); }

}  // namespace win::x11
