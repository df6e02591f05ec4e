#pragma once
// Synthesised keyboard and mouse input: the two calls the player plays macros with
// (a key event by virtual key, a mouse event with button/move/wheel flags) and the few
// look-ups around them; where the pointer is and what the screen measures are the
// desktop's (desktop.h, window_control.h). Backends: x11/ (XTest into the real desktop) and sim/ (an
// ordered event log for tests).
#include <functional>
#include <optional>
#include <set>
#include <string_view>

#include "platform/screen.h"

namespace win {

// Mouse-event flags, as the player composes them.
inline constexpr unsigned MOUSEEVENTF_MOVE = 0x0001, MOUSEEVENTF_LEFTDOWN = 0x0002,
                          MOUSEEVENTF_LEFTUP = 0x0004, MOUSEEVENTF_RIGHTDOWN = 0x0008,
                          MOUSEEVENTF_RIGHTUP = 0x0010, MOUSEEVENTF_MIDDLEDOWN = 0x0020,
                          MOUSEEVENTF_MIDDLEUP = 0x0040, MOUSEEVENTF_WHEEL = 0x0800,
                          MOUSEEVENTF_ABSOLUTE = 0x8000;
inline constexpr int WHEEL_DELTA = 120;

class InputBackend {
public:
    virtual ~InputBackend();

    // One key event. Keys pressed and not yet released are remembered for ReleaseAll().
    void KeyEvent(unsigned char vk, bool up);
    // The key pressed and let go at once: KeyEvent down, then up.
    void KeyTap(unsigned char vk);
    // The key pressed and let go with the modifiers `shift` (kScan* bits of virtual_keys.h)
    // held around it: Shift, Ctrl and Alt down in that order, the key, the same up in that
    // order. One stroke: a key of another keyboard or program never comes between and meets
    // its modifiers (a hot key with Shift added misses its grab and types its letter).
    void KeyTapWith(unsigned char vk, int shift);
    // One mouse event; with MOUSEEVENTF_ABSOLUTE the position is 0..65535 across the screen.
    // `data` is the wheel amount (WHEEL_DELTA per notch, negative backwards).
    void MouseEvent(unsigned flags, int dx, int dy, int data);

    // The key and shift state (kScan* bits of virtual_keys.h) that type a character on the
    // current layout, as low and high byte; -1 when no key types it.
    virtual short KeyScan(unsigned char ch) = 0;
    // Enter an Alt keypad code ("0233", "065").
    virtual void TypeAltCode(std::string_view digits) = 0;
    // The Windows-1252 text to be typed after the next character, as far as it is known; a
    // backend may plan its keyboard changes by it. The view is only read until the next
    // call, which may be an empty view.
    virtual void TextAhead(std::string_view text) = 0;

    // Around one macro: a backend may refresh its keyboard view before and undo its
    // temporary keyboard changes after (without making the caller wait for them).
    virtual void BeginPlayback() = 0;
    // Lets go of the modifiers the user holds now (after a wait that ended on the user's
    // keys, say), so they cannot change what is typed next; those still held when
    // playback ends are pressed back then.
    virtual void LetGoOfUserModifiers() = 0;
    // Release every key and button still held by the playback.
    void ReleaseAll();
    // Returns once the key or button `vk` (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON) is up, or
    // as soon as `pump`, run meanwhile, returns true. A hot key held down keeps the keyboard
    // (or the pointer) grabbed for the hook until it is let go: nothing typed before then
    // would arrive.
    virtual void AwaitRelease(unsigned char vk, const std::function<bool()>& pump) = 0;
    // Keeps typing one question ahead of the program the keys go to: returns once it has read
    // the keys sent before the last call (those since are asked about now), after `mostMs` at
    // the latest, at once when it cannot be asked. `turn` runs while it waits; true ends it.
    virtual void AwaitKeysRead(int mostMs, const std::function<bool()>& turn) = 0;
    virtual void EndPlayback() = 0;
    // Between the two, the keys the user types on its keyboards are held back, then handed
    // on in order: what the player types in between comes first. Played macros hand them on
    // before any command that does more than type, so a wait or a box gets the user's keys.
    virtual void HoldBackUserKeys() = 0;
    virtual void HandOnUserKeys() = 0;

protected:
    // What the keypad does on the other system for an Alt code: Alt down, each digit on the
    // numeric keypad, Alt up.
    void TypeAltCodeOnKeypad(std::string_view digits);
    virtual void SendKey(unsigned char vk, bool up) = 0;
    virtual void SendTap(unsigned char vk) {
        SendKey(vk, false);
        SendKey(vk, true);
    }
    // Each event on its own: SendKey for the modifiers and SendTap for the key.
    virtual void SendTapWith(unsigned char vk, int shift);
    virtual void SendMouse(unsigned flags, int dx, int dy, int data) = 0;

private:
    std::set<unsigned char> held_keys_;
    unsigned held_buttons_ = 0;  // MOUSEEVENTF_*DOWN bits
};

// The character an Alt keypad code enters: a leading zero picks the Windows-1252 table,
// none the old OEM (code page 437) table; the value counts modulo 256. 0 for no digits.
char32_t AltCodeToChar(std::string_view digits);

}  // namespace win
