#pragma once
// The watch of the keys and buttons on the server: which of them the hand holds, and raw key
// events of every device (XInput 2.2), which reach this connection while a release is awaited
// or a modifier of the hand's is let go of, so the wait wakes at once.
#include <functional>

typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

namespace win::x11 {

class HeldInputLog;

class HandKeysWatch {
public:
    struct Hooks {
        std::function<void()> pump;           // reads the events queued on the connection
        std::function<bool()> hand_watching;  // the hand's modifiers need raw key events
        std::function<void(bool press, unsigned char code)> raw_key;  // told to the hand's modifiers
        std::function<bool(unsigned char)> held_back;  // another program holds it on the XTEST keyboard
    };
    // `display` and `log` are not owned and must outlive this object.
    HandKeysWatch(Display* display, const HeldInputLog& log, Hooks hooks);

    // Whether the server has XInput 2.2 (asked once), and its opcode.
    bool XInput2();
    int opcode() const { return opcode_; }
    // The key or button `vk` is down on the server now.
    bool Held(unsigned char vk);
    // The keycode is down on the server, and not by playback: the hand holds it.
    bool HeldByHand(unsigned char code);
    // False when the hand still holds the keycode and `keysym` is to go on another one.
    bool HandLetGo(unsigned char code, unsigned long keysym);
    // Raw key events of every device reach this connection while a release is awaited or
    // a modifier of the hand is let go of (`more`: about to be); false when the server has
    // no XInput 2.2.
    bool WatchRaw(bool more = false);
    // Waits for the server to report the key or button up; `pump` true ends the wait.
    void AwaitRelease(unsigned char vk, const std::function<bool()>& pump);
    // Whether the event read is a raw one of this watch: counted as a release seen, and a
    // key's told to the hand's modifiers while they need raw key events.
    bool TakeRaw(XEvent& e);
    // After a read of the queue: what the hand's modifiers sent for raw keys goes out, and
    // raw events are no longer selected once nothing needs them.
    void ReadDone();

private:
    Display* display_;
    const HeldInputLog& log_;
    Hooks hooks_;
    int opcode_ = -1;  // XInput 2.2, asked for on the first wait; 0 when the server lacks it
    bool raw_selected_ = false;
    bool awaiting_release_ = false;
    int releases_seen_ = 0;
    bool raw_keys_ = false;  // raw key events told since the last ReadDone
};

}  // namespace win::x11
