#include "platform/x11/xtest_input.h"

// Qt before X: X defines macros (None, Bool, Status) that Qt's headers use as names.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <thread>

#include "platform/cp1252.h"
#include "platform/x11/hand_keys_watch.h"
#include "platform/x11/held_back_keys.h"
#include "platform/x11/held_input_log.h"
#include "platform/x11/key_strokes.h"
#include "platform/x11/keyboard_map_watch.h"
#include "platform/x11/keyboard_takes_keys.h"
#include "platform/x11/legacy_keysyms.h"
#include "platform/x11/pointer_out.h"
#include "platform/x11/spare_lender.h"
#include "platform/x11/spare_readers.h"
#include "platform/virtual_keys.h"

namespace win::x11 {
namespace {

using Clock = std::chrono::steady_clock;

// How often a wait for the hand's keys to come up looks again.
constexpr int kReleasePollMs = 2;
// How long keys pressed meanwhile are waited for to come up before they are handed on.
constexpr auto kHeldLetterWait = std::chrono::seconds(1);

}  // namespace

XTestInput::XTestInput(Display* display) : display_(display) {
    int event_base, error_base, major, minor;
    if (!display_ || !XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) return;
    XDisplayKeycodes(display_, &min_code_, &max_code_);
    log_ = std::make_unique<HeldInputLog>(display_);
    map_ = std::make_unique<KeyboardMapWatch>(
        display_, KeyboardMapWatch::Hooks{[this] { DropEvents(); }, [this] { return playing_; },
                                          [this](XkbLayout& fresh) { lender_->Relayout(fresh); },
                                          [this] { TakeLayoutKeys(); }});
    lender_ = std::make_unique<SpareLender>(
        display_, map_->layout().levels, log_->held(),
        SpareLender::Hooks{
            [this] { DropEvents(); }, [this] { return State(); }, [this] { log_->Record(); },
            [this](unsigned char first, unsigned char last) { map_->AwaitOwnChange(first, last); }});
    strokes_ = std::make_unique<KeyStrokes>(
        display_, map_->levels(), *log_, hand_,
        KeyStrokes::Hooks{[this] { return State(); }, [this] { return held_back_.get(); }});
    hand_keys_ = std::make_unique<HandKeysWatch>(
        display_, *log_,
        HandKeysWatch::Hooks{[this] { DropEvents(); }, [this] { return hand_.Watching(); },
                             [this](bool press, unsigned char code) { hand_.OnRawKey(press, code); },
                             [this](unsigned char code) { return HeldBackOnXTest(code); }});
    goes_on_ = std::make_unique<KeyboardTakesKeys>(
        display_, *log_,
        KeyboardTakesKeys::Hooks{[this](unsigned char code, bool press) { strokes_->Key(code, press, 0); },
                                 [this] { Flush(); }});
    pointer_ = std::make_unique<PointerOut>(
        display_, *log_, [this](const std::function<void()>& press) { ClearOfHand(0, press); });
    map_->Load();
    map_->WatchMap();
    ok_ = true;
    if (QCoreApplication::instance()) {
        // Nothing else reads this connection: unread notices would pile up in its queue.
        events_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
        QObject::connect(events_.get(), &QSocketNotifier::activated, [this] { DropEvents(); });
        free_spares_ = std::make_unique<QTimer>();
        free_spares_->setSingleShot(true);
        QObject::connect(free_spares_.get(), &QTimer::timeout, [this] { ReturnIdleSpares(); });
    }
}

XTestInput::~XTestInput() {
    if (!ok_) return;
    held_back_.reset();
    ReleaseAll();
    free_spares_.reset();
    playing_ = false;
    lender_->ReturnAll();
    DropEvents();
    lender_.reset();
}

// The keys a hand may hold that change what a key types, looked at before every key.
void XTestInput::TakeLayoutKeys() {
    LayoutKeys keys = KeysOf(levels());
    goes_on_->SetKeys(keys.modifiers, keys.controls);
    hand_.SetKeys(std::move(keys.modifiers), std::move(keys.controls), std::move(keys.masking));
    log_->Record();
}

const KeyLevels& XTestInput::levels() const { return map_->levels(); }

std::optional<KeyLevels::Place> XTestInput::Find(unsigned long keysym) const {
    return levels().Primary(keysym);
}

LevelState XTestInput::State() {
    LevelState state = map_->Locks();
    for (const auto& [vk, key] : pressed_) state.held |= levels().ModsOf(key.code);
    return state;
}

std::optional<Stroke> XTestInput::Plan(unsigned long keysym) {
    auto stroke = levels().Plan(keysym, State());
    if (stroke) lender_->NoteUse(stroke->code, keysym);
    return stroke;
}

void XTestInput::BeginPlayback() {
    playing_ = true;
    goes_on_->Begin();
    if (free_spares_) free_spares_->stop();
    lender_->Played(Clock::now());
    DropEvents();
    // Unchanged since the last playback: a hot key does not wait for the whole map again.
    // Nor for the locks and the group: their notices, read just now, tell of every change.
    if (map_->stale()) map_->Load();
    // Windows come and go between macros.
    lender_->readers().Forget();
}

void XTestInput::LetGoOfUserModifiers() {
    char keys[32];
    XQueryKeymap(display_, keys);
    const auto down = hand_.Down(keys, [this](unsigned char c) { return log_->Holds(c); });
    if (down.empty()) return;
    // Watched before the release goes out, so that the hand's own release is told from ours.
    hand_keys_->WatchRaw(true);
    hand_.LetGo(down, keys);
    map_->ForgetLocks();
    Flush();
}

void XTestInput::SendHandKey(unsigned char code, bool press, bool own) {
    strokes_->HandKey(code, press, own);
}

// While a macro plays the hand may hold a modifier: the hot key's own, or the next hot key's
// Ctrl and Alt pressed before this macro ended. It is let go of before the key, with the
// server held from the look at the hand's keys on, and given back right after it.
// The notices read under the same hold tell of every change of the keyboard before the key:
// one planned through a layout, group or lock changed since is not sent.
bool XTestInput::NeedsKeysGoingOn(const Stroke& stroke) {
    return stroke.group >= 0 || stroke.lock || stroke.unlock || lender_->IsSpare(stroke.code);
}

XTestInput::Sent XTestInput::ClearOfHand(unsigned char code, const std::function<void()>& press,
                                         const Stroke* stroke) {
    if (!playing_) {
        if (code && hand_keys_->HeldByHand(code)) return Sent::kHandHolds;
        press();
        return Sent::kSent;
    }
    XGrabServer(display_);
    // Every key below passes the user's keys held back, under this one hold of the server.
    std::optional<HeldBackKeys::Pass> pass(held_back_.get());
    char keys[32];
    XQueryKeymap(display_, keys);
    const int changes = map_->changes();
    DropEvents();
    if (map_->stale() || map_->changes() != changes) {
        pass.reset();
        XUngrabServer(display_);
        XFlush(display_);
        return Sent::kChanged;
    }
    const bool free = !code || log_->Holds(code) || (!KeyDown(keys, code) && !HeldBackOnXTest(code));
    if (free && stroke && goes_on_->OthersKeyDown(keys) && NeedsKeysGoingOn(*stroke) &&
        !goes_on_->GoOn(keys)) {
        // Frozen: nothing goes out until the keyboard takes keys again, and the key is planned
        // anew then.
        pass.reset();
        XUngrabServer(display_);
        goes_on_->Await();
        return Sent::kChanged;
    }
    if (free) {
        const auto hand = hand_.Down(keys, [this](unsigned char c) { return log_->Holds(c); });
        if (!hand.empty()) {
            hand_keys_->WatchRaw(true);
            hand_.LetGo(hand, keys);
        }
        press();
        if (!hand.empty()) {
            // Given back at once, masked: the next hot key, pressed while this macro plays,
            // meets its modifiers as the hand holds them instead of typing its letter. Under
            // this hold of the server only our own keys moved: the keys are those of the look
            // less the ones let go. A look now could come before our releases (a grab's press
            // may hold the keyboard frozen) and take them for the hand's, never given back.
            char now[32];
            std::memcpy(now, keys, sizeof now);
            for (const unsigned char c : hand) now[c / 8] = static_cast<char>(now[c / 8] & ~(1 << (c % 8)));
            hand_.PressBack(now);
        }
    }
    pass.reset();
    XUngrabServer(display_);
    Flush();
    return free ? Sent::kSent : Sent::kHandHolds;
}

// What the hand still holds when playback ends is held on the server again: the next
// press of the same hot key, or another key with that modifier, meets it as the hand does.
void XTestInput::PressBackUserModifiers() {
    if (!hand_.Watching()) return;
    // The look's answer comes after every raw event the server sent before it: a release
    // of the hand's read here has let go of the key in the look too.
    char keys[32];
    XQueryKeymap(display_, keys);
    DropEvents();
    hand_.PressBack(keys);
    // Resolved as the presses come back, whenever the connection is next read; a release
    // of the hand's that came first is answered by letting go again.
    hand_keys_->WatchRaw();
    Flush();
}

short XTestInput::KeyScan(unsigned char ch) {
    if (ch < 0x20 || ch == 0x7F) return VkKeyScanUs(ch);
    map_->Refresh();
    const int changes = map_->changes();
    // Callers pass ASCII; higher bytes go through Alt codes.
    // Without the modifiers playback holds: the caller presses the key as it is named.
    LevelState state = State();
    state.held = 0;
    const auto stroke = levels().Plan(KeysymForChar(ch), state);
    // A virtual key with Shift at most: other levels and groups are typed by keysym.
    if (!stroke || stroke->group >= 0 || stroke->lock || stroke->unlock || (stroke->press & ~ShiftMask) ||
        lender_->IsSpare(stroke->code))
        return -1;
    const int group = state.group % std::max(1, levels().Groups(stroke->code));
    unsigned vk = VkFromKeysym(levels().SymAt(stroke->code, group, 0));
    if (vk == 0 || vk > 0xFF) return -1;
    // The key the virtual key names must be this one, or SendKey would hit another.
    auto back = Find(VkToKeysym(vk));
    if (!back || back->code != stroke->code) return -1;
    scanned_ = {static_cast<unsigned char>(vk), ch, changes};
    return static_cast<short>((stroke->press & ShiftMask ? kScanShift : 0) << 8 | vk);
}

void XTestInput::TypeAltCode(std::string_view digits) {
    // X has no keypad codes: enter the character the code stands for.
    if (char32_t cp = AltCodeToChar(digits)) TypeCharacter(cp);
}

XTestInput::Sent XTestInput::Strike(const Stroke& stroke) {
    // Whole, before any modifier of the hand's goes down again: the key and what it
    // changed around it are undone by then.
    return ClearOfHand(
        stroke.code,
        [&] {
            strokes_->Prepare(stroke);
            strokes_->Key(stroke.code, true, 0);
            strokes_->Key(stroke.code, false, 0);
            strokes_->Undo(stroke);
        },
        &stroke);
}

// Within a playback a release is recorded with the next press or at the playback's end:
// a record that lists a key let go a moment ago only has it let go again.
void XTestInput::Flush() {
    XFlush(display_);
    if (!playing_) log_->RecordReleases();
}

void XTestInput::TypeCharacter(char32_t cp) {
    unsigned long sym = KeysymForChar(cp);
    if (sym == 0) return;
    // Planned again whenever the keyboard changed before the key went out.
    for (Sent sent = Sent::kChanged; sent == Sent::kChanged;) {
        map_->Refresh();
        auto stroke = Plan(sym);
        // The layout's key may carry the character under its old keysym.
        if (!stroke)
            if (const unsigned long legacy = LegacyKeysymForChar(cp)) stroke = Plan(legacy);
        // A press of a key the hand holds down would type nothing: another keycode carries it.
        sent = Sent::kSent;
        while (stroke && (sent = Strike(*stroke)) == Sent::kHandHolds)
            if (!hand_keys_->HandLetGo(stroke->code, sym)) stroke.reset();
        if (sent != Sent::kChanged && !stroke)
            if (auto spare = lender_->StrokeFor(sym)) sent = Strike(*spare);
    }
    if (!playing_) ReturnIdleSpares();
}

void XTestInput::ReturnIdleSpares() {
    if (playing_) return;
    const auto now = Clock::now();
    const auto next = lender_->ReturnIdle(now);
    if (next == Clock::time_point::max() || !free_spares_) return;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now);
    free_spares_->start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0)));
}

void XTestInput::TextAhead(std::string_view text) { lender_->TextAhead(text); }

void XTestInput::EndPlayback() {
    playing_ = false;
    log_->RecordReleases();
    if (FetchProof* fetches = lender_->readers().fetches()) fetches->Rest();
    lender_->readers().EndPacing();
    lender_->Played(Clock::now());
    PressBackUserModifiers();
    ReturnIdleSpares();
}

int XTestInput::DropEvents() {
    int dropped = 0;
    while (XPending(display_) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type == GenericEvent && held_back_ && held_back_->Take(e.xcookie)) continue;
        if (hand_keys_->TakeRaw(e)) continue;
        ++dropped;
        if (lender_->readers().Answer(e)) continue;
        map_->Take(e);
    }
    hand_keys_->ReadDone();
    return dropped;
}

bool XTestInput::HeldBackOnXTest(unsigned char code) const {
    return held_back_ && held_back_->DownOnXTest(code);
}

void XTestInput::HoldBackUserKeys() {
    if (held_back_ || !hand_keys_->XInput2()) return;
    held_back_ =
        std::make_unique<HeldBackKeys>(display_, hand_keys_->opcode(), static_cast<int>(map_->device()));
}

void XTestInput::HandOnUserKeys() {
    if (!held_back_) return;
    // A key pressed meanwhile goes on whole, once the hand let go of it.
    for (const auto until = Clock::now() + kHeldLetterWait; Clock::now() < until;) {
        XSync(display_, False);
        DropEvents();
        if (!held_back_->AnyDown()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kReleasePollMs));
    }
    held_back_.reset();
}

void XTestInput::AwaitRelease(unsigned char vk, const std::function<bool()>& pump) {
    hand_keys_->AwaitRelease(vk, pump);
}

void XTestInput::AwaitKeysRead(int mostMs, const std::function<bool()>& turn) {
    lender_->readers().AwaitKeysRead(mostMs, turn);
}

void XTestInput::SendKey(unsigned char vk, bool up) {
    const unsigned button = ButtonOfVk(vk);
    if (button) {
        pointer_->Button(button, !up);
        Flush();
        return;
    }
    if (up) {
        if (auto it = pressed_.find(vk); it != pressed_.end()) {
            const Pressed key = it->second;
            pressed_.erase(it);
            strokes_->Key(key.code, false, vk);
            strokes_->Undo(key.stroke);
            Flush();
            if (!playing_) ReturnIdleSpares();
            return;
        }
    }
    unsigned long sym = VkToKeysym(vk);
    if (sym == 0) return;  // a virtual key no X key stands for
    // A modifier goes down without the look before a key: the notices are read for it now.
    map_->Refresh(IsModifierKey(sym));
    // The keypad's digits and point sit behind NumLock on their keys; without it those
    // keys move the caret and delete. They are typed with NumLock locked for the key,
    // whatever its state (else through a spare keycode), and NumLock stays as it was.
    Stroke stroke;
    const auto place = Find(sym);
    if (place && !(place->level != 0 && IsKeypadKey(sym)))
        stroke.code = place->code;
    else if (auto planned = Plan(sym))
        stroke = *planned;
    else if (auto spare = lender_->StrokeFor(sym))
        stroke = *spare;
    if (!stroke.code) return;
    if (up) {
        strokes_->Key(stroke.code, false, vk);
        map_->NoteLockKey(stroke.code);
    } else {
        const auto press = [&] {
            pressed_[vk] = {stroke.code, stroke};
            strokes_->Prepare(stroke);
            strokes_->Key(stroke.code, true, vk);
        };
        if (IsModifierKey(sym)) {
            press();
        } else {
            // A press of a key the hand holds down would type nothing: another keycode
            // carries it, or failing that the key goes down as it is.
            for (Sent sent; (sent = ClearOfHand(stroke.code, press, &stroke)) != Sent::kSent;) {
                if (sent == Sent::kChanged) {
                    SendKey(vk, false);  // through the keyboard as it is now
                    return;
                }
                if (hand_keys_->HandLetGo(stroke.code, sym)) continue;
                const auto spare = lender_->StrokeFor(sym);
                if (!spare) {
                    if (ClearOfHand(0, press) == Sent::kChanged) SendKey(vk, false);
                    return;
                }
                stroke = *spare;
            }
        }
        map_->NoteLockKey(stroke.code);
    }
    Flush();
    if (!playing_) ReturnIdleSpares();
}

bool XTestInput::RetypeScanned(unsigned char vk, unsigned long sym, Scanned& scanned) {
    if (sym) map_->Refresh();
    scanned = std::exchange(scanned_, {});
    if (scanned.vk != vk || scanned.changes == map_->changes()) return false;
    // The character KeyScan planned this key for, typed as the keyboard is now.
    TypeCharacter(Cp1252ToUnicode(scanned.ch));
    return true;
}

std::optional<KeyLevels::Place> XTestInput::PlainPlace(unsigned char vk, unsigned long sym) const {
    const auto place = sym ? Find(sym) : std::nullopt;
    if (place && !(place->level != 0 && IsKeypadKey(sym)) && !IsModifierKey(sym) && !pressed_.count(vk) &&
        !log_->Holds(place->code))
        return place;
    return std::nullopt;
}

// A key of the layout, typed as it is named: pressed and let go in one go.
void XTestInput::SendTap(unsigned char vk) {
    const unsigned long sym = ButtonOfVk(vk) ? 0 : VkToKeysym(vk);
    Scanned scanned;
    if (RetypeScanned(vk, sym, scanned)) return;
    const auto place = PlainPlace(vk, sym);
    const Sent sent =
        place ? ClearOfHand(place->code, [&] { strokes_->Tap(place->code, vk); }) : Sent::kHandHolds;
    if (sent == Sent::kChanged) {
        if (scanned.vk == vk)
            TypeCharacter(Cp1252ToUnicode(scanned.ch));
        else
            SendTap(vk);
        return;
    }
    if (sent == Sent::kHandHolds) {
        SendKey(vk, false);
        SendKey(vk, true);
        return;
    }
    if (place) map_->NoteLockKey(place->code);
    if (!playing_) ReturnIdleSpares();
}

// A character's key with the modifiers of its shift state: held around the key outside the
// server's hold, they met a key of the hand's pressed meanwhile (the next hot key, missing its
// grab with Shift added, typed its letter into the macro's text).
void XTestInput::SendTapWith(unsigned char vk, int shift) {
    if (!shift) {
        SendTap(vk);
        return;
    }
    const unsigned long sym = ButtonOfVk(vk) ? 0 : VkToKeysym(vk);
    Scanned scanned;
    if (RetypeScanned(vk, sym, scanned)) return;
    const auto place = PlainPlace(vk, sym);
    const auto mods = ScanModifiers(shift);
    const Sent sent = place && mods ? Strike({.code = place->code, .press = *mods}) : Sent::kHandHolds;
    if (sent == Sent::kSent) {
        map_->NoteLockKey(place->code);
        Flush();
        if (!playing_) ReturnIdleSpares();
    } else if (scanned.vk == vk) {
        // By its keysym: a key the hand holds is waited for, or a spare keycode types it, with
        // no modifier of playback's held down meanwhile.
        TypeCharacter(Cp1252ToUnicode(scanned.ch));
    } else {
        InputBackend::SendTapWith(vk, shift);
    }
}

std::optional<unsigned> XTestInput::ScanModifiers(int shift) const {
    constexpr struct {
        int bit;
        unsigned long sym;
    } kModifiers[] = {{kScanShift, XK_Shift_L}, {kScanCtrl, XK_Control_L}, {kScanAlt, XK_Alt_L}};
    unsigned held = 0, mods = 0;
    for (const auto& [vk, key] : pressed_) held |= levels().ModsOf(key.code);
    for (const auto& m : kModifiers) {
        if (!(shift & m.bit)) continue;
        const auto place = Find(m.sym);
        const unsigned bits = place ? levels().ModsOf(place->code) : 0;
        // Struck through the one key that holds the modifier; none: not as one stroke.
        if (!bits || (bits & (bits - 1)) || !levels().KeyFor(bits)) return std::nullopt;
        mods |= bits;
    }
    // What playback holds down already stays down.
    return mods & ~held;
}

void XTestInput::SendMouse(unsigned flags, int dx, int dy, int data) {
    pointer_->Send(flags, dx, dy, data);
    Flush();
}

}  // namespace win::x11
