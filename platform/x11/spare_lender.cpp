#include "platform/x11/spare_lender.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>

#include "platform/cp1252.h"
#include "platform/virtual_keys.h"
#include "platform/x11/legacy_keysyms.h"
#include "platform/x11/spare_batch.h"
#include "platform/x11/spare_readers.h"

namespace win::x11 {
namespace {

// At the end the lent keycodes go back soon, all of them within this.
constexpr auto kProofWaitAtEnd = std::chrono::milliseconds(300);
// Far enough ahead to tell the spares apart, and cheap on a long text.
constexpr std::size_t kLookAhead = 4096;

}  // namespace

SpareLender::SpareLender(Display* display, KeyLevels& levels, HeldInput& held, Hooks hooks)
    : display_(display),
      levels_(levels),
      held_(held),
      hooks_(std::move(hooks)),
      readers_(std::make_unique<SpareReaders>(display, spares_, hooks_.pump)) {}

SpareLender::~SpareLender() = default;

void SpareLender::Relayout(XkbLayout& fresh) {
    // Shift and the modifier of the third level choose a spare's level, where keys hold them.
    level3_ = fresh.level3;
    const bool shift = fresh.levels.KeyFor(ShiftMask) != 0;
    const int four = shift && fresh.levels.KeyFor(level3_)
                         ? fresh.levels.TypeChoosing({0, ShiftMask, level3_, ShiftMask | level3_})
                         : -1;
    const int two = shift ? fresh.levels.TypeChoosing({0, ShiftMask}) : -1;
    spare_type_ = four >= 0 ? four : two;
    spare_levels_ = four >= 0 ? 4 : two >= 0 ? 2 : 1;
    // A spare stays lent where the server still has its keysyms; one given back or
    // re-used by someone else meanwhile is not ours to undo any more.
    std::vector<unsigned char> codes(fresh.empty.begin(), fresh.empty.end());
    for (SpareKeys::Spare& s : spares_.spares()) {
        if (!s.sym || s.level != 0) continue;
        const std::vector<Sym> syms = spares_.SymsOf(s.code);
        if (fresh.levels.Carries(s.code, syms) && static_cast<int>(syms.size()) <= spare_levels_) {
            Show(fresh.levels, s.code, syms);
            codes.push_back(s.code);
            continue;
        }
        held_.remaps.erase(s.code);
        spares_.Free(s.code);
    }
    // The highest keycodes are lent first: other programs look a keysym up as the lowest
    // keycode carrying it, and one that finds a lent spare below the layout's own key presses
    // one keycode and, the spare given back meanwhile, lets go of another: its key stays down.
    std::sort(codes.begin(), codes.end(), std::greater<>());
    if (FetchProof* fetches = readers_->fetches()) fetches->SetChanged(codes);
    spares_.SetCodes(codes, spare_levels_);
}

void SpareLender::NoteUse(unsigned char code, Sym keysym) {
    for (SpareKeys::Spare& s : spares_.spares())
        if (s.code == code && s.sym == keysym) spares_.Used(s, readers_->proof().Reader(), Clock::now());
}

// A reader that answered a question is given every level: its keys are proved read. No
// answer tells whether it typed a level right, so one that never answered keeps to the
// first level, the one every reader types. Levels the playback's held modifiers would
// change are not lent anew either.
int SpareLender::LevelsFor(SpareKeys::Reader reader) {
    if (readers_->ReadingOf(reader) != SpareKeys::Reading::kAnswers) return 1;
    return hooks_.state().held & (ShiftMask | level3_) ? 1 : spare_levels_;
}

void SpareLender::Show(KeyLevels& levels, unsigned char code, std::vector<Sym> syms) const {
    if (syms.size() <= 1) {
        levels.SetSpare(code, syms.empty() ? 0 : syms[0]);
        return;
    }
    syms.resize(static_cast<std::size_t>(spare_levels_), 0);
    levels.SetSpare(code, spare_type_, std::move(syms));
}

std::vector<SpareLender::Sym> SpareLender::AheadSyms() const {
    std::vector<Sym> ahead;
    for (char c : ahead_.substr(0, kLookAhead))
        ahead.push_back(KeysymForChar(Cp1252ToUnicode(static_cast<unsigned char>(c))));
    return ahead;
}

std::vector<SpareLender::Sym> SpareLender::Wanted(Sym keysym) const {
    std::vector<Sym> wanted;
    const LevelState state = hooks_.state();
    const std::size_t most = spares_.spares().size();
    for (char c : ahead_.substr(0, kLookAhead)) {
        if (wanted.size() >= most) break;
        const char32_t cp = Cp1252ToUnicode(static_cast<unsigned char>(c));
        const Sym sym = KeysymForChar(cp);
        if (!sym || sym == keysym || std::find(wanted.begin(), wanted.end(), sym) != wanted.end() ||
            spares_.spares().end() != std::find_if(spares_.spares().begin(), spares_.spares().end(),
                                                   [&](const SpareKeys::Spare& s) { return s.sym == sym; }))
            continue;
        const Sym legacy = LegacyKeysymForChar(cp);
        if (levels_.Plan(sym, state) || (legacy && levels_.Plan(legacy, state))) continue;
        wanted.push_back(sym);
    }
    return wanted;
}

std::optional<Stroke> SpareLender::StrokeFor(Sym keysym) {
    if (!spares_.Carrying(keysym) && !Lend(keysym)) return std::nullopt;
    const SpareKeys::Spare* spare = spares_.Carrying(keysym);
    if (!spare) return std::nullopt;
    const unsigned char code = spare->code;
    NoteUse(code, keysym);
    return levels_.Plan(keysym, hooks_.state(), code).value_or(Stroke{code});
}

bool SpareLender::Lend(Sym keysym) {
    const std::vector<Sym> ahead = AheadSyms();
    const SpareKeys::Reader reader = readers_->proof().Reader();
    readers_->Introduce(reader);
    int levels = LevelsFor(reader);
    SpareKeys::Spare* spare = spares_.Next(ahead, Clock::now(), levels);
    if (!spare) return false;
    if (!spares_.ReadBy(spare->code, Clock::now())) {
        // Its answer may show every keycode read and open the other levels: the choice
        // is made again, but no other keycode is waited for.
        const unsigned char waited = spare->code;
        const int level = spare->level;
        readers_->AwaitCode(waited, SpareReaders::kProofWait);
        levels = LevelsFor(reader);
        SpareKeys::Spare* again = spares_.Next(ahead, Clock::now(), levels);
        spare = again && (again->code == waited || spares_.ReadBy(again->code, Clock::now()))
                    ? again
                    : spares_.Find(waited, level);
    }
    const std::vector<SpareLend> lends =
        PlanSpareBatch(spares_, *spare, keysym, Wanted(keysym), ahead, Clock::now(), levels);
    const auto keys = SymsAfter(spares_, lends);
    if (!Change(keys)) {
        if (spare_levels_ == 1) return false;
        // The server takes no levels: one keysym a keycode from now on.
        spare_levels_ = 1;
        return Lend(keysym);
    }
    for (const SpareLend& l : lends) spares_.Lend(*spares_.Find(l.code, l.level), l.sym);
    for (const auto& [code, syms] : keys) Show(levels_, code, syms);
    readers_->AwaitChangeTaken(reader);
    return true;
}

bool SpareLender::Change(const std::vector<std::pair<unsigned char, std::vector<Sym>>>& keys) {
    if (keys.empty()) return true;
    for (const auto& [code, syms] : keys) {
        auto [it, fresh] = held_.remaps.try_emplace(code);
        if (fresh) {
            // What the keycode has now is what it gets back (its keysyms in every column).
            it->second.before = CoreKeysyms(display_, code);
            if (it->second.before.empty()) it->second.before.assign(2, NoSymbol);
        }
        it->second.now = syms.empty() ? 0 : syms[0];
    }
    hooks_.record();
    if (spare_levels_ > 1) {
        if (!SetKeysLevels(display_, spare_type_, keys)) return false;
        RetellLockedGroup(display_);
        hooks_.await_change(keys.front().first, keys.back().first);
        return true;
    }
    // Both shift levels carry the keysym, so a held Shift cannot change it (a single
    // letter keysym would be read as its lower-case and upper-case pair).
    for (const auto& [code, syms] : keys) SetMapping(code, std::vector<Sym>(2, syms.empty() ? 0 : syms[0]));
    RetellLockedGroup(display_);
    return true;
}

SpareLender::Clock::time_point SpareLender::ReturnIdle(Clock::time_point now) {
    auto due = played_ + kKeepLent;
    bool lent = false;
    for (const SpareKeys::Spare& s : spares_.spares()) {
        if (!s.sym) continue;
        lent = true;
        due = std::max({due, s.used + kKeepLent, SpareKeys::FreeAt(s, readers_->ReadingOf(s.reader))});
    }
    if (!lent) return Clock::time_point::max();
    if (now < due) return due;
    std::vector<unsigned char> codes;
    for (const SpareKeys::Spare& s : spares_.spares())
        if (s.sym && s.level == 0) codes.push_back(s.code);
    GiveBack(codes);
    return Clock::time_point::max();
}

void SpareLender::ReturnAll() {
    const auto until = Clock::now() + kProofWaitAtEnd;
    std::vector<unsigned char> codes;
    for (SpareKeys::Spare& s : spares_.spares()) {
        if (!s.sym || s.level != 0) continue;
        readers_->AwaitCode(s.code, std::max(until - Clock::now(), Clock::duration::zero()));
        codes.push_back(s.code);
    }
    GiveBack(codes);
}

void SpareLender::GiveBack(const std::vector<unsigned char>& codes) {
    std::vector<std::pair<unsigned char, std::vector<Sym>>> empty;
    std::vector<unsigned char> rest;
    for (const unsigned char code : codes) {
        const auto it = held_.remaps.find(code);
        if (it == held_.remaps.end()) continue;
        const auto& before = it->second.before;
        // A keycode that had nothing goes back with the others in one change.
        if (std::all_of(before.begin(), before.end(), [](Sym s) { return s == NoSymbol; }))
            empty.emplace_back(code, std::vector<Sym>{});
        else
            rest.push_back(code);
    }
    std::sort(empty.begin(), empty.end());
    if (!empty.empty()) {
        if (SetKeysLevels(display_, -1, empty))
            hooks_.await_change(empty.front().first, empty.back().first);
        else
            for (const auto& key : empty) rest.push_back(key.first);
    }
    for (const unsigned char code : rest) SetMapping(code, held_.remaps[code].before);
    if (!codes.empty()) RetellLockedGroup(display_);
    for (const unsigned char code : codes) {
        held_.remaps.erase(code);
        levels_.SetSpare(code, 0);
        spares_.Free(code);
    }
    hooks_.record();
}

void SpareLender::SetMapping(unsigned char code, const std::vector<Sym>& keysyms) {
    std::vector<KeySym> row(keysyms.begin(), keysyms.end());
    XChangeKeyboardMapping(display_, code, static_cast<int>(row.size()), row.data(), 1);
    // The change must have reached the server before the key that uses it.
    hooks_.await_change(code, code);
}

}  // namespace win::x11
