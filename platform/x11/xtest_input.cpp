#include "platform/x11/xtest_input.h"

// Qt before X: X defines macros (None, Bool, Status) that Qt's headers use as names.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <thread>

#include "platform/cp1252.h"
#include "platform/synthetic_input.h"
#include "platform/x11/error_trap.h"
#include "platform/x11/held_back_keys.h"
#include "platform/x11/legacy_keysyms.h"
#include "platform/x11/properties.h"
#include "platform/x11/spare_lender.h"
#include "platform/x11/spare_readers.h"
#include "platform/x11/xlib_buffer.h"
#include "platform/x11/xlib_memory.h"
#include "platform/virtual_keys.h"

namespace win::x11 {
namespace {

using Clock = std::chrono::steady_clock;

// A release normally wakes the wait; this bounds it when the event went elsewhere.
constexpr int kReleasePollMs = 2;
// A hot key's grab holds the keyboard frozen a moment; one held longer is typed into as it is.
constexpr auto kFrozenWait = std::chrono::seconds(2);
// How long a letter waits for the hand to let go of its key before a spare types it.
constexpr auto kHeldLetterWait = std::chrono::seconds(1);
constexpr auto kClickThaw = std::chrono::milliseconds(250);
// X numbers the middle button 2 and the right one 3.
unsigned ButtonOfVk(unsigned char vk) {
    return vk == VK_LBUTTON ? 1 : vk == VK_RBUTTON ? 3 : vk == VK_MBUTTON ? 2 : 0;
}

constexpr unsigned long kModifierKeysyms[] = {XK_Shift_L, XK_Shift_R, XK_Control_L,        XK_Control_R,
                                              XK_Alt_L,   XK_Alt_R,   XK_Meta_L,           XK_Meta_R,
                                              XK_Super_L, XK_Super_R, XK_ISO_Level3_Shift, XK_Mode_switch};

struct DeviceListDeleter {
    void operator()(XDeviceInfo* devices) const {
        if (devices) XFreeDeviceList(devices);
    }
};

// Whether a notice of a change of the map tells only of keycodes `own` (first..last; 0: none).
bool OwnChange(const XkbMapNotifyEvent& e, std::pair<unsigned char, unsigned char> own) {
    if (!own.first || e.num_types > 0) return false;
    const std::pair<int, int> parts[] = {
        {e.first_key_sym, e.num_key_syms},           {e.first_key_act, e.num_key_acts},
        {e.first_key_behavior, e.num_key_behaviors}, {e.first_key_explicit, e.num_key_explicit},
        {e.first_modmap_key, e.num_modmap_keys},     {e.first_vmodmap_key, e.num_vmodmap_keys}};
    for (const auto& [first, count] : parts)
        if (count > 0 && (first < own.first || first + count - 1 > own.second)) return false;
    return true;
}

}  // namespace

XTestInput::XTestInput(Display* display) : display_(display) {
    int event_base, error_base, major, minor;
    if (!display_ || !XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) return;
    XDisplayKeycodes(display_, &min_code_, &max_code_);
    held_.display = DisplayString(display_);
    HeldInput leftover;
    record_ = HeldInputRecord::Claim(leftover);
    if (!leftover.empty()) UndoHeldInput(leftover);
    if (record_) record_->Write(held_);
    int xkb_opcode = 0, xkb_error = 0, xkb_major = XkbMajorVersion, xkb_minor = XkbMinorVersion;
    if (XkbQueryExtension(display_, &xkb_opcode, &xkb_event_, &xkb_error, &xkb_major, &xkb_minor))
        // A lock or group changed (by the user, by another program) changes how keys type.
        XkbSelectEventDetails(display_, XkbUseCoreKbd, XkbStateNotify, XkbAllStateComponentsMask,
                              XkbModifierLockMask | XkbGroupLockMask | XkbGroupBaseMask | XkbGroupLatchMask);
    lender_ = std::make_unique<SpareLender>(
        display_, layout_.levels, held_,
        SpareLender::Hooks{[this] { DropEvents(); }, [this] { return State(); }, [this] { Record(); },
                           [this](unsigned char first, unsigned char last) { AwaitOwnChange(first, last); }});
    LoadKeyboardMap();
    // Changes of the XTEST keyboard's own map, told as its own notices: the server tells of a
    // new core keyboard each time the keys come from another device than the last ones (the
    // hand's keyboard, then this playback's), which changes nothing of this keyboard's map.
    // Nor of the core keyboard's: Xlib asks of them for itself, but its look-ups here follow the
    // XTEST keyboard's map (below), and each one read woke the player twice for each hot key.
    if (xkb_event_ >= 0) {
        if (*device_ != XkbUseCoreKbd) XkbSelectEvents(display_, XkbUseCoreKbd, XkbNewKeyboardNotifyMask, 0);
        XkbSelectEvents(display_, *device_, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                        XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
    }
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

void XTestInput::LoadKeyboardMap() {
    map_stale_ = false;
    ++changes_;
    state_.reset();
    // Fake events go through the XTEST keyboard; its map is the one that counts.
    if (!device_) {
        device_ = XkbUseCoreKbd;
        int ndevices = 0;
        const std::unique_ptr<XDeviceInfo, DeviceListDeleter> devices(XListInputDevices(display_, &ndevices));
        for (int i = 0; devices && i < ndevices; ++i)
            if (std::strcmp(devices.get()[i].name, "Virtual core XTEST keyboard") == 0)
                device_ = static_cast<unsigned>(devices.get()[i].id);
    }
    // Xlib's key look-ups tell this connection of every change to the map from now on.
    XKeysymToKeycode(display_, XK_Shift_L);
    XkbLayout fresh;
    if (!ReadXkbLayout(display_, *device_, fresh) && *device_ != XkbUseCoreKbd)
        ReadXkbLayout(display_, XkbUseCoreKbd, fresh);
    lender_->Relayout(fresh);
    layout_ = std::move(fresh);
    // The keys a hand may hold that change what a key types, looked at before every key.
    modifier_codes_.clear();
    for (const unsigned long sym : kModifierKeysyms)
        if (const auto p = Find(sym);
            p && std::find(modifier_codes_.begin(), modifier_codes_.end(), p->code) == modifier_codes_.end())
            modifier_codes_.push_back(p->code);
    std::vector<unsigned char> masks, masking;
    for (const unsigned long sym : {XK_Control_L, XK_Control_R})
        if (const auto p = Find(sym)) masks.push_back(p->code);
    control_codes_ = masks;
    for (const unsigned long sym : {XK_Control_L, XK_Control_R, XK_Shift_L, XK_Shift_R})
        if (const auto p = Find(sym)) masking.push_back(p->code);
    hand_.SetKeys(modifier_codes_, masks, std::move(masking));
    Record();
}

std::optional<KeyLevels::Place> XTestInput::Find(unsigned long keysym) const {
    return layout_.levels.Primary(keysym);
}

LevelState XTestInput::State() {
    // Notices of lock changes may be waiting.
    ReadNotices();
    if (!state_) state_ = ReadLevelState(display_).value_or(LevelState{});
    LevelState state = *state_;
    for (const auto& [vk, key] : pressed_) state.held |= layout_.levels.ModsOf(key.code);
    return state;
}

std::optional<Stroke> XTestInput::Plan(unsigned long keysym) {
    auto stroke = layout_.levels.Plan(keysym, State());
    if (stroke) lender_->NoteUse(stroke->code, keysym);
    return stroke;
}

void XTestInput::BeginPlayback() {
    playing_ = true;
    queue_stuck_ = false;
    if (free_spares_) free_spares_->stop();
    lender_->Played(Clock::now());
    DropEvents();
    // Unchanged since the last playback: a hot key does not wait for the whole map again.
    // Nor for the locks and the group: their notices, read just now, tell of every change.
    if (map_stale_) LoadKeyboardMap();
    // Windows come and go between macros.
    lender_->readers().Forget();
}

void XTestInput::LetGoOfUserModifiers() {
    char keys[32];
    XQueryKeymap(display_, keys);
    const auto down = hand_.Down(keys, [this](unsigned char c) { return held_.keys.count(c) > 0; });
    if (down.empty()) return;
    // Watched before the release goes out, so that the hand's own release is told from ours.
    WatchRaw(true);
    hand_.LetGo(down, keys);
    state_.reset();
    Flush();
}

void XTestInput::SendHandKey(unsigned char code, bool press, bool own) {
    const unsigned vk = VkFromKeysym(layout_.levels.SymAt(code, 0, 0));
    if (own) {
        FakeKey(code, press, vk);
        return;
    }
    // The hand's key, not playback's: not in the record of keys to undo.
    const HeldBackKeys::Pass pass(held_back_.get());
    NoteSyntheticInput(press ? SyntheticKind::KeyDown : SyntheticKind::KeyUp, code, vk);
    XTestFakeKeyEvent(display_, code, press, CurrentTime);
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
        if (code && HeldByHand(code)) return Sent::kHandHolds;
        press();
        return Sent::kSent;
    }
    XGrabServer(display_);
    // Every key below passes the user's keys held back, under this one hold of the server.
    std::optional<HeldBackKeys::Pass> pass(held_back_.get());
    char keys[32];
    XQueryKeymap(display_, keys);
    const int changes = changes_;
    DropEvents();
    if (map_stale_ || changes_ != changes) {
        pass.reset();
        XUngrabServer(display_);
        XFlush(display_);
        return Sent::kChanged;
    }
    const bool free = !code || held_.keys.count(code) || (!KeyDown(keys, code) && !HeldBackOnXTest(code));
    if (free && stroke && OthersKeyDown(keys) && NeedsKeysGoingOn(*stroke) && !KeysGoOn(keys)) {
        // Frozen: nothing goes out until the keyboard takes keys again, and the key is planned
        // anew then.
        pass.reset();
        XUngrabServer(display_);
        queue_stuck_ = !AwaitKeysGoOn();
        return Sent::kChanged;
    }
    if (free) {
        const auto hand = hand_.Down(keys, [this](unsigned char c) { return held_.keys.count(c) > 0; });
        if (!hand.empty()) {
            WatchRaw(true);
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
    WatchRaw();
    Flush();
}

short XTestInput::KeyScan(unsigned char ch) {
    if (ch < 0x20 || ch == 0x7F) return VkKeyScanUs(ch);
    Refresh();
    const int changes = changes_;
    // Callers pass ASCII; higher bytes go through Alt codes.
    // Without the modifiers playback holds: the caller presses the key as it is named.
    LevelState state = State();
    state.held = 0;
    const auto stroke = layout_.levels.Plan(KeysymForChar(ch), state);
    // A virtual key with Shift at most: other levels and groups are typed by keysym.
    if (!stroke || stroke->group >= 0 || stroke->lock || stroke->unlock || (stroke->press & ~ShiftMask) ||
        lender_->IsSpare(stroke->code))
        return -1;
    const int group = state.group % std::max(1, layout_.levels.Groups(stroke->code));
    unsigned vk = VkFromKeysym(layout_.levels.SymAt(stroke->code, group, 0));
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
            Prepare(stroke);
            FakeKey(stroke.code, true, 0);
            FakeKey(stroke.code, false, 0);
            Undo(stroke);
        },
        &stroke);
}

// Modifier keys go down in bit order and up in the reverse; the key's group and locks are
// set around them. The server applies each request in turn, so the key meets exactly
// this state whenever its reader reads it.
void XTestInput::Prepare(const Stroke& stroke) {
    if (stroke.Plain()) return;
    const LevelState state = State();
    if (stroke.group >= 0)
        held_.locks = {stroke.group, state.locked_group, stroke.lock, stroke.unlock};
    else
        held_.locks = {-1, 0, stroke.lock, stroke.unlock};
    for (unsigned bits = stroke.press; bits; bits &= bits - 1)
        held_.keys.insert(layout_.levels.KeyFor(bits & -bits));
    held_.keys.insert(stroke.code);
    Record();
    if (stroke.group >= 0) LockGroup(display_, stroke.group);
    if (stroke.lock | stroke.unlock) LockModifiers(display_, stroke.lock | stroke.unlock, stroke.lock);
    for (unsigned bits = stroke.press; bits; bits &= bits - 1) {
        const KeyCode code = layout_.levels.KeyFor(bits & -bits);
        FakeKey(code, true, VkFromKeysym(layout_.levels.SymAt(code, 0, 0)));
    }
}

void XTestInput::Undo(const Stroke& stroke) {
    if (stroke.Plain()) return;
    for (int bit = 7; bit >= 0; --bit) {
        if (!(stroke.press & (1u << bit))) continue;
        const KeyCode code = layout_.levels.KeyFor(1u << bit);
        FakeKey(code, false, VkFromKeysym(layout_.levels.SymAt(code, 0, 0)));
    }
    if (stroke.lock | stroke.unlock) LockModifiers(display_, stroke.lock | stroke.unlock, stroke.unlock);
    if (stroke.group >= 0) LockGroup(display_, held_.locks.group_before);
    held_.locks = {};
    held_dirty_ = true;
}

// Every injected event is noted right before it goes out: the hook library must not
// take playback for the user. A press is recorded before it is sent, a release only once
// it has been sent (Flush): the record never misses a key that may be down.
void XTestInput::FakeKey(KeyCode code, bool press, unsigned vk) {
    if (!press) hand_.OwnRelease(code);
    if (press && held_.keys.insert(code).second) Record();
    if (!press && held_.keys.erase(code)) held_dirty_ = true;
    const HeldBackKeys::Pass pass(held_back_.get());
    NoteSyntheticInput(press ? SyntheticKind::KeyDown : SyntheticKind::KeyUp, code, vk);
    XTestFakeKeyEvent(display_, code, press, CurrentTime);
}

// Both events go out in one write: no flush comes between them (the buffer has room for
// both), so a killed player never leaves the key down and the record of held keys is
// neither written for it nor needs a write when it is let go.
void XTestInput::FakeTap(KeyCode code, unsigned vk) {
    const HeldBackKeys::Pass pass(held_back_.get());
    if (XBufferRoom(display_) < 2 * kFakeInputBytes) XFlush(display_);
    hand_.OwnRelease(code);
    NoteSyntheticInput(SyntheticKind::KeyDown, code, vk);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    NoteSyntheticInput(SyntheticKind::KeyUp, code, vk);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
}

void XTestInput::FakeButton(unsigned button, bool press) {
    if (press && held_.buttons.insert(button).second) Record();
    if (!press && held_.buttons.erase(button)) held_dirty_ = true;
    const auto send = [&] {
        NoteSyntheticInput(press ? SyntheticKind::ButtonDown : SyntheticKind::ButtonUp, button);
        XTestFakeButtonEvent(display_, button, press, CurrentTime);
    };
    if (press)
        ClearOfHand(0, send);
    else
        send();
    if (!press) AwaitButtonDelivered(button);
}

// A window manager that looks at a click first holds the pointer frozen until it lets the
// click through. What comes next (keys, another click) waits for that, or the click can
// land after the keys it was meant to precede, or not at all.
void XTestInput::AwaitButtonDelivered(unsigned button) {
    if (button < 1 || button > 5) return;
    const auto until = Clock::now() + kClickThaw;
    for (;;) {
        Window root = 0, child = 0;
        int x, y, wx, wy;
        unsigned mask = 0;
        XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &wx, &wy, &mask);
        if (!(mask & (Button1Mask << (button - 1))) || Clock::now() >= until) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(kReleasePollMs));
    }
}

// Within a playback a release is recorded with the next press or at the playback's end:
// a record that lists a key let go a moment ago only has it let go again.
void XTestInput::Flush() {
    XFlush(display_);
    if (held_dirty_ && !playing_) Record();
}

void XTestInput::Record() {
    held_dirty_ = false;
    if (record_) record_->Write(held_);
}

void XTestInput::TypeCharacter(char32_t cp) {
    unsigned long sym = KeysymForChar(cp);
    if (sym == 0) return;
    // Planned again whenever the keyboard changed before the key went out.
    for (Sent sent = Sent::kChanged; sent == Sent::kChanged;) {
        Refresh();
        auto stroke = Plan(sym);
        // The layout's key may carry the character under its old keysym.
        if (!stroke)
            if (const unsigned long legacy = LegacyKeysymForChar(cp)) stroke = Plan(legacy);
        // A press of a key the hand holds down would type nothing: another keycode carries it.
        sent = Sent::kSent;
        while (stroke && (sent = Strike(*stroke)) == Sent::kHandHolds)
            if (!HandLetGo(stroke->code, sym)) stroke.reset();
        if (sent != Sent::kChanged && !stroke)
            if (auto spare = lender_->StrokeFor(sym)) sent = Strike(*spare);
    }
    if (!playing_) ReturnIdleSpares();
}

void XTestInput::Refresh(bool now) {
    ReadNotices(now);
    if (map_stale_) LoadKeyboardMap();
}

void XTestInput::ReadNotices(bool now) {
    if ((now || !playing_) && XPending(display_) > 0) DropEvents();
}

void XTestInput::NoteLockKey(unsigned char code) {
    const unsigned long sym = layout_.levels.SymAt(code, 0, 0);
    if (sym == XK_Caps_Lock || sym == XK_Shift_Lock || sym == XK_Num_Lock || sym == XK_Mode_switch ||
        (sym >= XK_ISO_Lock && sym <= XK_ISO_Last_Group_Lock))
        state_.reset();
}

// A hot key's grab freezes the keyboard from its press until the grab's holder lets go: keys
// sent meanwhile wait in the server, unread, while the locks set around them and the keycodes
// lent for them change at once, and their readers answer questions about them. The freezing
// press stays down while its release waits too: a key of another's down may be one.
bool XTestInput::OthersKeyDown(const char (&keys)[32]) const {
    for (unsigned c = 8; c < 256; ++c)
        if (!keys[c / 8])
            c |= 7;  // none of this byte's keys is down
        else if (KeyDown(keys, static_cast<unsigned char>(c)) && !held_.keys.count(c) &&
                 std::find(modifier_codes_.begin(), modifier_codes_.end(), c) == modifier_codes_.end())
            return true;
    return false;
}

// A Control key that is up, pressed: seen down, the keyboard is not frozen. A lone tap of it,
// unlike one of Alt or Super, starts nothing in a window.
bool XTestInput::KeysGoOn(const char (&keys)[32]) {
    marker_ = 0;
    for (const unsigned char c : control_codes_)
        if (!KeyDown(keys, c)) marker_ = c;
    if (!marker_ || queue_stuck_) return true;
    FakeKey(marker_, true, 0);
    char now[32];
    XQueryKeymap(display_, now);
    FakeKey(marker_, false, 0);
    return KeyDown(now, marker_);
}

bool XTestInput::AwaitKeysGoOn() {
    FakeKey(marker_, true, 0);
    Flush();
    char keys[32];
    const auto until = Clock::now() + kFrozenWait;
    for (XQueryKeymap(display_, keys); !KeyDown(keys, marker_) && Clock::now() < until;
         XQueryKeymap(display_, keys))
        std::this_thread::sleep_for(std::chrono::milliseconds(kReleasePollMs));
    FakeKey(marker_, false, 0);
    Flush();
    return KeyDown(keys, marker_);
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

// Its notices tell of our own change, which the layout here has already: the map is not read
// again for them.
void XTestInput::AwaitOwnChange(unsigned char first, unsigned char last) {
    own_change_ = {first, last};
    XSync(display_, False);
    DropEvents();
    own_change_ = {0, 0};
}

void XTestInput::EndPlayback() {
    playing_ = false;
    if (held_dirty_) Record();
    if (FetchProof* fetches = lender_->readers().fetches()) fetches->Rest();
    lender_->readers().EndPacing();
    lender_->Played(Clock::now());
    PressBackUserModifiers();
    ReturnIdleSpares();
}

int XTestInput::DropEvents() {
    int dropped = 0;
    bool raw_keys = false;
    while (XPending(display_) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type == GenericEvent && held_back_ && held_back_->Take(e.xcookie)) continue;
        if (e.type == GenericEvent && e.xcookie.extension == xi_opcode_) {
            ++releases_seen_;
            if (hand_.Watching() && XGetEventData(display_, &e.xcookie)) {
                const auto* raw = static_cast<const XIRawEvent*>(e.xcookie.data);
                if (e.xcookie.evtype == XI_RawKeyPress || e.xcookie.evtype == XI_RawKeyRelease) {
                    hand_.OnRawKey(e.xcookie.evtype == XI_RawKeyPress,
                                   static_cast<unsigned char>(raw->detail));
                    raw_keys = true;
                }
                XFreeEventData(display_, &e.xcookie);
            }
            continue;
        }
        ++dropped;
        if (lender_->readers().Answer(e)) continue;
        if (e.type == xkb_event_) {
            const auto& xkb = reinterpret_cast<const XkbAnyEvent&>(e);
            if (xkb.xkb_type == XkbStateNotify) {
                // A notice that leaves the group and the locks as they were read changes
                // nothing typed (a change of the map sends some).
                const auto& s = reinterpret_cast<const XkbStateNotifyEvent&>(e);
                if (!state_ || !state_->SameLocks(LevelStateOf(s.group, s.locked_group, s.base_group,
                                                               s.latched_group, s.locked_mods))) {
                    state_.reset();
                    ++changes_;
                }
            }
            if ((xkb.xkb_type == XkbNewKeyboardNotify || xkb.xkb_type == XkbMapNotify) &&
                xkb.device == *device_) {
                // Xlib's own key look-ups follow the new map; ours before the next key.
                auto& map = reinterpret_cast<XkbMapNotifyEvent&>(e);
                XkbRefreshKeyboardMapping(&map);
                if (xkb.xkb_type == XkbNewKeyboardNotify || !OwnChange(map, own_change_)) {
                    map_stale_ = true;
                    ++changes_;
                }
            }
        } else if (e.type == MappingNotify) {
            // Xlib's own key look-ups follow the new mapping; ours before the next key.
            XRefreshKeyboardMapping(&e.xmapping);
            if (e.xmapping.request != MappingKeyboard || !own_change_.first ||
                e.xmapping.first_keycode < own_change_.first ||
                e.xmapping.first_keycode + e.xmapping.count - 1 > own_change_.second) {
                map_stale_ = true;
                ++changes_;
            }
        }
    }
    if (raw_keys) XFlush(display_);
    if (raw_selected_ && !awaiting_release_ && !hand_.Watching()) WatchRaw();
    return dropped;
}

// A spare keycode carries one keysym on both levels, and the server takes a letter there
// for its lower- and upper-case pair: a letter of the hand's key is rather typed on that
// key once the hand lets go of it, soon as a rule.
bool XTestInput::HandLetGo(unsigned char code, unsigned long keysym) {
    if (!HeldByHand(code)) return true;
    KeySym lower = 0, upper = 0;
    XConvertCase(keysym, &lower, &upper);
    if (lower == upper) return false;
    for (const auto until = Clock::now() + kHeldLetterWait; Clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kReleasePollMs));
        if (!HeldByHand(code)) return true;
    }
    return false;
}

bool XTestInput::HeldBackOnXTest(unsigned char code) const {
    return held_back_ && held_back_->DownOnXTest(code);
}

bool XTestInput::HeldByHand(unsigned char code) {
    if (held_.keys.count(code)) return false;
    if (HeldBackOnXTest(code)) return true;
    char keys[32];
    XQueryKeymap(display_, keys);
    return keys[code / 8] & (1 << (code % 8));
}

bool XTestInput::Held(unsigned char vk) {
    if (const unsigned button = ButtonOfVk(vk)) {
        Window root = 0, child = 0;
        int x, y, wx, wy;
        unsigned mask = 0;
        XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &wx, &wy, &mask);
        return mask & (Button1Mask << (button - 1));
    }
    // The hook grabs a hot key on the keycode the core map gives its keysym.
    const KeySym sym = VkToKeysym(vk);
    const KeyCode code = sym ? XKeysymToKeycode(display_, sym) : 0;
    if (!code) return false;
    char keys[32];
    XQueryKeymap(display_, keys);
    return keys[code / 8] & (1 << (code % 8));
}

bool XTestInput::XInput2() {
    if (xi_opcode_ < 0) {
        int event = 0, error = 0, major = 2, minor = 2;
        xi_opcode_ = 0;
        // 2.2: raw events arrive whoever holds a grab.
        if (XQueryExtension(display_, "XInputExtension", &xi_opcode_, &event, &error) &&
            XIQueryVersion(display_, &major, &minor) != Success)
            xi_opcode_ = 0;
    }
    return xi_opcode_ > 0;
}

void XTestInput::HoldBackUserKeys() {
    if (held_back_ || !XInput2()) return;
    held_back_ = std::make_unique<HeldBackKeys>(display_, xi_opcode_, static_cast<int>(device_.value_or(0)));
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

bool XTestInput::WatchRaw(bool more) {
    if (!XInput2()) return false;
    const bool on = more || awaiting_release_ || hand_.Watching();
    if (on == raw_selected_) return true;
    raw_selected_ = on;
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    if (on) {
        XISetMask(mask, XI_RawKeyPress);
        XISetMask(mask, XI_RawKeyRelease);
        XISetMask(mask, XI_RawButtonRelease);
    }
    XIEventMask em{XIAllMasterDevices, sizeof mask, mask};
    XISelectEvents(display_, DefaultRootWindow(display_), &em, 1);
    XFlush(display_);
    return true;
}

void XTestInput::AwaitRelease(unsigned char vk, const std::function<bool()>& pump) {
    if (!Held(vk)) return;
    awaiting_release_ = true;
    const bool watching = WatchRaw();
    // Asked again after each release or short poll: a release may be of another key.
    while (Held(vk)) {
        const int before = releases_seen_;
        if (pump()) break;
        if (releases_seen_ != before) continue;
        if (XPending(display_) == 0) {
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            ::poll(&fd, 1, watching ? kReleasePollMs * 10 : kReleasePollMs);
        }
        DropEvents();
    }
    awaiting_release_ = false;
    WatchRaw();
    DropEvents();
}

void XTestInput::AwaitKeysRead(int mostMs, const std::function<bool()>& turn) {
    lender_->readers().AwaitKeysRead(mostMs, turn);
}

void XTestInput::SendKey(unsigned char vk, bool up) {
    const unsigned button = ButtonOfVk(vk);
    if (button) {
        FakeButton(button, !up);
        Flush();
        return;
    }
    if (up) {
        if (auto it = pressed_.find(vk); it != pressed_.end()) {
            const Pressed key = it->second;
            pressed_.erase(it);
            FakeKey(key.code, false, vk);
            Undo(key.stroke);
            Flush();
            if (!playing_) ReturnIdleSpares();
            return;
        }
    }
    unsigned long sym = VkToKeysym(vk);
    if (sym == 0) return;  // a virtual key no X key stands for
    // A modifier goes down without the look before a key: the notices are read for it now.
    Refresh(IsModifierKey(sym));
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
        FakeKey(stroke.code, false, vk);
        NoteLockKey(stroke.code);
    } else {
        const auto press = [&] {
            pressed_[vk] = {stroke.code, stroke};
            Prepare(stroke);
            FakeKey(stroke.code, true, vk);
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
                if (HandLetGo(stroke.code, sym)) continue;
                const auto spare = lender_->StrokeFor(sym);
                if (!spare) {
                    if (ClearOfHand(0, press) == Sent::kChanged) SendKey(vk, false);
                    return;
                }
                stroke = *spare;
            }
        }
        NoteLockKey(stroke.code);
    }
    Flush();
    if (!playing_) ReturnIdleSpares();
}

// A key of the layout, typed as it is named: pressed and let go in one go.
void XTestInput::SendTap(unsigned char vk) {
    const unsigned long sym = ButtonOfVk(vk) ? 0 : VkToKeysym(vk);
    if (sym) Refresh();
    const Scanned scanned = std::exchange(scanned_, {});
    if (scanned.vk == vk && scanned.changes != changes_) {
        // The character KeyScan planned this key for, typed as the keyboard is now with
        // whatever the caller holds for it.
        TypeCharacter(Cp1252ToUnicode(scanned.ch));
        return;
    }
    const auto place = sym ? Find(sym) : std::nullopt;
    const bool plain = place && !(place->level != 0 && IsKeypadKey(sym)) && !IsModifierKey(sym) &&
                       !pressed_.count(vk) && !held_.keys.count(place->code);
    const Sent sent = plain ? ClearOfHand(place->code, [&] { FakeTap(place->code, vk); }) : Sent::kHandHolds;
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
    if (place) NoteLockKey(place->code);
    if (!playing_) ReturnIdleSpares();
}

void XTestInput::SendMouse(unsigned flags, int dx, int dy, int data) {
    if (flags & MOUSEEVENTF_MOVE) {
        NoteSyntheticInput(SyntheticKind::Motion);
        if (flags & MOUSEEVENTF_ABSOLUTE) {
            const int screen = DefaultScreen(display_);
            const double width = DisplayWidth(display_, screen), height = DisplayHeight(display_, screen);
            int x = static_cast<int>(std::lround(dx * width / 65535.0));
            int y = static_cast<int>(std::lround(dy * height / 65535.0));
            XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        } else {
            XTestFakeRelativeMotionEvent(display_, dx, dy, CurrentTime);
        }
    }
    constexpr struct {
        unsigned flag;
        unsigned button;
        bool press;
    } kButtons[] = {{MOUSEEVENTF_LEFTDOWN, 1, true},   {MOUSEEVENTF_LEFTUP, 1, false},
                    {MOUSEEVENTF_RIGHTDOWN, 3, true},  {MOUSEEVENTF_RIGHTUP, 3, false},
                    {MOUSEEVENTF_MIDDLEDOWN, 2, true}, {MOUSEEVENTF_MIDDLEUP, 2, false}};
    for (const auto& b : kButtons)
        if (flags & b.flag) FakeButton(b.button, b.press);
    if (flags & MOUSEEVENTF_WHEEL) {
        // One click of button 4 (away from the user) or 5 per notch.
        unsigned button = data >= 0 ? 4 : 5;
        for (int n = std::abs(data) / WHEEL_DELTA; n > 0; --n) {
            FakeButton(button, true);
            FakeButton(button, false);
        }
    }
    Flush();
}

bool UndoHeldInput(const HeldInput& held) {
    const OwnedDisplay connection(XOpenDisplay(held.display.empty() ? nullptr : held.display.c_str()));
    Display* d = connection.get();
    if (!d) return false;
    {
        ErrorTrap trap(d);
        char keys[32];
        XQueryKeymap(d, keys);
        for (unsigned code : held.keys)
            if (keys[code / 8] & (1 << (code % 8))) XTestFakeKeyEvent(d, code, False, CurrentTime);
        Window root, child;
        int x, y, wx, wy;
        unsigned mask = 0;
        XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &wx, &wy, &mask);
        for (unsigned button : held.buttons)
            if (button >= 1 && button <= 5 && (mask & (Button1Mask << (button - 1))))
                XTestFakeButtonEvent(d, button, False, CurrentTime);
        // Locks changed for a key are set back where they still stand as playback set them.
        if (!held.locks.empty()) {
            XkbStateRec state{};
            if (XkbGetState(d, XkbUseCoreKbd, &state) == Success) {
                const unsigned on = held.locks.on & state.locked_mods;
                const unsigned off = held.locks.off & ~state.locked_mods;
                if (on | off) XkbLockModifiers(d, XkbUseCoreKbd, on | off, off);
                if (held.locks.group >= 0 && state.locked_group == held.locks.group)
                    XkbLockGroup(d, XkbUseCoreKbd, static_cast<unsigned>(held.locks.group_before));
            }
        }
        for (const auto& [code, remap] : held.remaps) {
            // A keycode someone else has changed since is theirs now.
            const std::vector<unsigned long> now = CoreKeysyms(d, static_cast<unsigned char>(code));
            if (now.empty() || now[0] != remap.now) continue;
            std::vector<KeySym> row(remap.before.begin(), remap.before.end());
            XChangeKeyboardMapping(d, static_cast<int>(code), static_cast<int>(row.size()), row.data(), 1);
        }
        XSync(d, False);
    }
    return true;
}

}  // namespace win::x11
