#pragma once
// Input into the real X desktop through the XTEST extension. Keys are looked up in the
// layout of the XTEST keyboard device (the one fake events go through), in every group
// and level: a character is typed with the modifiers its level needs (AltGr too), a
// modifier locked for the one key (NumLock for the keypad) or another group locked for
// it. Only a character no key has, or whose key the hand holds down (a press of a key
// already down types nothing), is put on a level of a spare keycode, which keeps it for as
// long as a late reader may still translate its keys (spare_lender.h). Every key and button
// held down, lock changed and keycode remapped is in the session's held-input record until
// it has been undone.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/x11/hand_modifiers.h"
#include "platform/x11/key_levels.h"
#include "platform/x11/xkb_levels.h"

// No X header here: its macros (None, ...) clash with names of the callers.
typedef struct _XDisplay Display;
class QSocketNotifier;
class QTimer;

namespace win::x11 {

class HandKeysWatch;
class HeldBackKeys;
class HeldInputLog;
class KeyStrokes;
class KeyboardMapWatch;
class KeyboardTakesKeys;
class PointerOut;
class SpareLender;

class XTestInput : public InputBackend {
public:
    // `display` is not owned and must outlive this object. Check ok() before use. What a
    // dead player left in the session's held-input record is undone first.
    explicit XTestInput(Display* display);
    ~XTestInput() override;
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    bool ok() const { return ok_; }

    short KeyScan(unsigned char ch) override;
    void TypeAltCode(std::string_view digits) override;

    // Re-reads the keyboard map when it may have changed. The modifiers the user holds stay
    // down: each key and button playback presses goes down without them.
    void BeginPlayback() override;
    void LetGoOfUserModifiers() override;
    // Waits for the server to report the key or button up; raw release events wake the
    // wait at once, so the macro follows the release within a round trip.
    void AwaitRelease(unsigned char vk, const std::function<bool()>& pump) override;
    void AwaitKeysRead(int mostMs, const std::function<bool()>& turn) override;
    // Modifiers let go of for playback that the hand still holds are pressed back. Spare
    // keycodes keep their keysyms: a program may read their keys long after. Those left
    // unused for a long while are given back from the event loop; all of them when this
    // object ends.
    void EndPlayback() override;
    void HoldBackUserKeys() override;
    // Waits a moment for keys pressed meanwhile to come up, then hands all on.
    void HandOnUserKeys() override;

    // A spare keycode to be lent again goes to the keysym typed latest in this text.
    void TextAhead(std::string_view text) override;

    // Types one Unicode character by its keysym.
    void TypeCharacter(char32_t cp);

    // Reads and drops the events queued on the connection (every keyboard-map change
    // sends one to each client); returns how many.
    int DropEvents();

protected:
    void SendKey(unsigned char vk, bool up) override;
    void SendTap(unsigned char vk) override;
    // Struck whole, the modifiers with the key, under one hold of the server.
    void SendTapWith(unsigned char vk, int shift) override;
    void SendMouse(unsigned flags, int dx, int dy, int data) override;

private:
    using Clock = std::chrono::steady_clock;
    // A key playback holds down, and what its press changed around it.
    struct Pressed {
        unsigned char code = 0;
        Stroke stroke;
    };

    // A character KeyScan planned.
    struct Scanned {
        unsigned char vk = 0;
        unsigned char ch = 0;
        int changes = 0;  // the keyboard changes read when it was planned
    };

    // Hands the new layout's modifier and Control keys to the parts that look at them.
    void TakeLayoutKeys();
    const KeyLevels& levels() const;
    // The layout's key for a keysym (not a spare keycode).
    std::optional<KeyLevels::Place> Find(unsigned long keysym) const;
    // How to type `keysym` now, spares included; nullopt when no key has it.
    std::optional<Stroke> Plan(unsigned long keysym);
    LevelState State();
    // Looks again, between macros, for lent spares to give back.
    void ReturnIdleSpares();
    // How a key went out: sent; not sent, as the hand holds its keycode down; not sent, as
    // the layout, the group or a lock changed since it was planned (plan it again).
    enum class Sent { kSent, kHandHolds, kChanged };
    // Reads the notices, and takes what KeyScan planned last (`scanned`); true when that was
    // for `vk` and the keyboard changed since: its character went out by keysym instead.
    bool RetypeScanned(unsigned char vk, unsigned long sym, Scanned& scanned);
    // Where the key `vk` (keysym `sym`) is typed by itself: its layout key, unless that is a
    // modifier, playback holds it, or it is the keypad's on a level of NumLock.
    std::optional<KeyLevels::Place> PlainPlace(unsigned char vk, unsigned long sym) const;
    // The modifier bits of a key-scan shift state (kScan* bits) that playback does not hold
    // already; nullopt when a modifier has no key of its own.
    std::optional<unsigned> ScanModifiers(int shift) const;
    // One press and release of the stroke's key, with its changes around it.
    Sent Strike(const Stroke& stroke);
    // Sends `press` with no modifier of the hand's down, during playback, unless the hand holds
    // `code` (0: none) down or the keyboard changed since the key was planned. A key whose
    // meaning changes outside the keys' queue (`stroke` on a lent keycode, or with a group or
    // lock set around it) goes only while the keyboard takes keys.
    Sent ClearOfHand(unsigned char code, const std::function<void()>& press, const Stroke* stroke = nullptr);
    // Whether the stroke's key reads as planned only if it reaches its reader at once.
    bool NeedsKeysGoingOn(const Stroke& stroke);
    void SendHandKey(unsigned char code, bool press, bool own);
    // Sends the queued requests, then records the releases among them.
    void Flush();
    // Another program holds the keycode down on the XTEST keyboard, held back meanwhile.
    bool HeldBackOnXTest(unsigned char code) const;
    void PressBackUserModifiers();

    Display* display_;
    bool ok_ = false;
    int min_code_ = 8, max_code_ = 255;
    // The character KeyScan planned last, by its virtual key: typed again by keysym when the
    // keyboard changed before its key went out.
    Scanned scanned_;
    std::map<unsigned char, Pressed> pressed_;  // by virtual key
    bool playing_ = false;
    std::unique_ptr<HeldInputLog> log_;
    std::unique_ptr<KeyboardMapWatch> map_;
    std::unique_ptr<SpareLender> lender_;
    std::unique_ptr<QTimer> free_spares_;
    std::unique_ptr<QSocketNotifier> events_;
    HandModifiers hand_{[this](unsigned char code, bool press, bool own) { SendHandKey(code, press, own); }};
    std::unique_ptr<KeyStrokes> strokes_;
    std::unique_ptr<HandKeysWatch> hand_keys_;
    std::unique_ptr<KeyboardTakesKeys> goes_on_;
    std::unique_ptr<PointerOut> pointer_;
    std::unique_ptr<HeldBackKeys> held_back_;
};

}  // namespace win::x11
