#pragma once
// Lends the spare keycodes (spare_keys.h) to the keysyms of the text that no key of the
// layout has, and gives them back. A change of the keyboard map makes every client of the
// desktop fetch the map again, so each change lends a batch (spare_batch.h): the keysym
// typed now and the next ones of the text ahead that no key has, on every slot that may
// change. A keycode changes only once the reader of its keys showed it read them
// (spare_readers.h), and a key goes on a changed keycode only once its reader took the
// change. The spares go back together, in one change, once no macro typed for a while.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/held_input_record.h"
#include "platform/x11/key_levels.h"
#include "platform/x11/spare_keys.h"
#include "platform/x11/xkb_levels.h"

typedef struct _XDisplay Display;

namespace win::x11 {

class SpareReaders;

class SpareLender {
public:
    using Clock = std::chrono::steady_clock;
    using Sym = unsigned long;
    // Spares stay lent this long after the last macro and their last key: the next macro
    // likely types the same characters, and a change costs the whole desktop.
    static constexpr Clock::duration kKeepLent = std::chrono::seconds(30);

    struct Hooks {
        std::function<void()> pump;         // reads the events queued on the connection
        std::function<LevelState()> state;  // the keyboard as the next key meets it
        std::function<void()> record;       // the held-input record is to be written again
        // Waits for our change of keycodes first..last to reach the server.
        std::function<void(unsigned char, unsigned char)> await_change;
    };
    // `display` is not owned; `levels` is the owner's layout, kept up to date with what is
    // lent, and `held` its held-input record, with the remapped keycodes.
    SpareLender(Display* display, KeyLevels& levels, HeldInput& held, Hooks hooks);
    ~SpareLender();
    SpareLender(const SpareLender&) = delete;
    SpareLender& operator=(const SpareLender&) = delete;

    SpareReaders& readers() { return *readers_; }
    // Whether the keycode is one of the spares.
    bool IsSpare(unsigned char code) { return spares_.Find(code) != nullptr; }
    // A new layout, before it is taken into use: spares it still carries stay lent (shown
    // in it), and its free keycodes may be lent.
    void Relayout(XkbLayout& fresh);
    // The text typed after the next character.
    void TextAhead(std::string_view text) { ahead_ = text; }
    // A macro plays or played now: the spares are kept for a while after.
    void Played(Clock::time_point now) { played_ = now; }

    // How to type `keysym` on a spare, lending it one first; nullopt when there is none.
    std::optional<Stroke> StrokeFor(Sym keysym);
    // A key of the layout's plan went to the keycode: a spare's use is noted.
    void NoteUse(unsigned char code, Sym keysym);
    // Gives every spare back, in one change, once none was typed for kKeepLent and their
    // keys were read; returns when to look again (max(): nothing is lent).
    Clock::time_point ReturnIdle(Clock::time_point now);
    // Gives every spare back now, a moment given to their readers first.
    void ReturnAll();

private:
    bool Lend(Sym keysym);
    int LevelsFor(SpareKeys::Reader reader);
    // The keysyms of the text ahead, in order.
    std::vector<Sym> AheadSyms() const;
    // The keysyms of the text ahead that no key and no spare has, but `keysym`, distinct.
    std::vector<Sym> Wanted(Sym keysym) const;
    void Show(KeyLevels& levels, unsigned char code, std::vector<Sym> syms) const;
    // Puts the keysyms on the keycodes' levels in one change (recorded before). False when
    // the levels could not be set.
    bool Change(const std::vector<std::pair<unsigned char, std::vector<Sym>>>& keys);
    void GiveBack(const std::vector<unsigned char>& codes);
    void SetMapping(unsigned char code, const std::vector<Sym>& keysyms);

    Display* display_;
    KeyLevels& levels_;
    HeldInput& held_;
    Hooks hooks_;
    SpareKeys spares_;
    std::unique_ptr<SpareReaders> readers_;  // the proofs that a lent keycode's keys were read
    // How many levels a spare keycode may carry (4: Shift and the level-3 modifier, 2:
    // Shift, 1: none), the key type that gives them and that modifier.
    int spare_levels_ = 1;
    int spare_type_ = -1;
    unsigned level3_ = 0;
    std::string_view ahead_;
    Clock::time_point played_{};
};

}  // namespace win::x11
