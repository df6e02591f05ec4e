#pragma once
// Whether the keyboard takes keys now. A hot key's grab freezes the keyboard from its press
// until the grab's holder lets go: keys sent meanwhile wait in the server, unread, while the
// locks set around them and the keycodes lent for them change at once, and their readers
// answer questions about them. A Control key that is up, pressed, and seen down tells that
// the keyboard is not frozen.
#include <functional>
#include <vector>

typedef struct _XDisplay Display;

namespace win::x11 {

class HeldInputLog;

class KeyboardTakesKeys {
public:
    // One key event of playback's (in the held-input record), and the flush of the requests.
    struct Hooks {
        std::function<void(unsigned char code, bool press)> fake_key;
        std::function<void()> flush;
    };
    // `display` and `log` are not owned and must outlive this object.
    KeyboardTakesKeys(Display* display, const HeldInputLog& log, Hooks hooks);

    // The layout's modifier keys and its Control keys.
    void SetKeys(std::vector<unsigned char> modifiers, std::vector<unsigned char> controls);
    // A new playback: the keyboard is taken to go on again.
    void Begin() { stuck_ = false; }
    // A key other than playback's and the modifiers is down in `keys`: it may hold the
    // keyboard frozen.
    bool OthersKeyDown(const char (&keys)[32]) const;
    // Whether the keyboard takes keys now (with the server held). `keys`: the keys down now.
    bool GoOn(const char (&keys)[32]);
    // Waits (the server let go) until the keyboard takes keys; one frozen longer is typed
    // into as it is from then on.
    void Await();

private:
    Display* display_;
    const HeldInputLog& log_;
    Hooks hooks_;
    std::vector<unsigned char> modifier_codes_;
    std::vector<unsigned char> control_codes_;
    bool stuck_ = false;        // the keyboard stayed frozen: typed into as it is
    unsigned char marker_ = 0;  // the Control key that shows whether the keyboard takes keys
};

}  // namespace win::x11
