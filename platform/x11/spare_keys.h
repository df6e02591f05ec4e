#pragma once
// The keycodes with no keysym that typing lends to keysyms the layout lacks, each with up
// to four levels (slots: Shift and the level-3 modifier choose among them). A program
// translates a key with the keyboard map it holds when it reads the key, and fetches the
// map anew when it reads the notice of a change: a busy program reads hundreds of
// milliseconds late, and a keycode changed before then types another character (or
// none) there. Every change of the map also costs each client on the desktop a full
// fetch. So a slot keeps its keysym as long as it can: a new keysym takes a free keycode,
// else a free slot of a lent one; only when all are lent does it take the slot whose next
// use in the text ahead is furthest away (the least recently used among those not used
// again). A keycode changes (any of its slots) only once the window that read its keys
// has shown it read every one of them (it answered a question asked after them). A
// reader that has answered before is only busy: it is waited for as long as its window
// exists, within kAnsweredCap of the question. One not asked yet may be a program just
// started or stopped that reads nothing for seconds (kFreshCap of the question); only one
// that left a question unanswered, or cannot be asked, is given up on kReadCap after the
// spare's last key.
#include <chrono>
#include <vector>

namespace win::x11 {

class SpareKeys {
public:
    using Clock = std::chrono::steady_clock;
    using Sym = unsigned long;
    using Reader = unsigned long;  // the window its keys went to; 0 when unknown

    // What a reader has shown of itself: it answered a question, it was never asked, or it
    // left a question unanswered.
    enum class Reading { kAnswers, kUnknown, kSilent };
    // How long after its last key a keycode is left alone for each; after a ping's answer, a
    // moment more for a helper (an input method) that translates the key behind the program.
    static constexpr Clock::duration kAnsweredCap = std::chrono::seconds(40);
    static constexpr Clock::duration kFreshCap = std::chrono::seconds(10);
    static constexpr Clock::duration kReadCap = std::chrono::seconds(2);
    static constexpr Clock::duration kReadMargin = std::chrono::milliseconds(50);

    // One slot: a level of a keycode.
    struct Spare {
        unsigned char code = 0;
        int level = 0;
        Sym sym = 0;  // 0: free
        Clock::time_point used{};
        Reader reader = 0;
        // From when its last key counts as read, once that was shown; max() before.
        Clock::time_point read = Clock::time_point::max();
    };

    // The keycodes that may be lent from now on, with `levels` slots each: the slots kept
    // keep what they carry.
    void SetCodes(const std::vector<unsigned char>& codes, int levels = 1);
    std::vector<Spare>& spares() { return spares_; }
    const std::vector<Spare>& spares() const { return spares_; }

    Spare* Carrying(Sym sym);
    Spare* Find(unsigned char code, int level = 0);
    // The keysyms of the keycode's slots by level, 0 where free, up to the highest lent.
    std::vector<Sym> SymsOf(unsigned char code) const;
    // Whether every key typed on the keycode (on any slot) was shown read by `now`.
    bool ReadBy(unsigned char code, Clock::time_point now) const;
    // Where a keysym that no slot carries goes, among the first `levels` slots of each
    // keycode: level 0 of a free keycode; else, among the keycodes whose keys were shown
    // read by `now` (all of them when none was), a free slot, or the lent one whose keysym
    // comes latest in `ahead` (the keysyms to be typed next, in order), the least recently
    // used among equals. nullptr when there are none.
    Spare* Next(const std::vector<Sym>& ahead = {}, Clock::time_point now = {}, int levels = 1);
    // From when the spare may carry another keysym (or none), by what its reader showed;
    // `asked`: when its reader was asked about its keys (a reader that may answer is given
    // its time from then, however long ago the keys went), or the epoch when it was not.
    static Clock::time_point FreeAt(const Spare& spare, Reading reading, Clock::time_point asked = {});

    // The slot carries `sym` from now on, with no key typed on it yet.
    void Lend(Spare& spare, Sym sym) { spare = Spare{spare.code, spare.level, sym, {}, 0, {}}; }
    // Frees every slot of the keycode.
    void Free(unsigned char code);
    // A key of the spare went to `reader` at `now`.
    void Used(Spare& spare, Reader reader, Clock::time_point now);
    // The client of `reader` showed what was asked at `asked`: every key it was sent before
    // that counts as read from `from` on.
    void Answered(Reader reader, Clock::time_point asked, Clock::time_point from);

private:
    std::vector<Spare> spares_;
};

}  // namespace win::x11
