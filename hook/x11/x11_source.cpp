#include "hook/x11/x11_source.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <xcb/xcb.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "protocol/hotkey_codes.h"
#include "hook/held_set.h"
#include "hook/key_remap.h"
#include "hook/x11/hot_key_keysym.h"
#include "hook/x11/keyboard_notice.h"
#include "hook/x11/keyboard_text.h"
#include "hook/x11/kept_input_state.h"
#include "hook/x11/own_window_posts.h"
#include "platform/x11/x11_messages.h"
#include "platform/synthetic_input.h"
#include "platform/x11/client_message.h"
#include "platform/x11/error_trap.h"
#include "platform/x11/properties.h"
#include "platform/x11/foreground_watch.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/xcb_events.h"
#include "platform/cp1252.h"
#include "platform/x11/xlib_memory.h"
#include "protocol/window_messages.h"
#include "platform/virtual_keys.h"

namespace tessaro::hook {

namespace {

// An event from an XTEST device is the player's own when it injected one like it this
// long before the event reached the server (after which this client may read it late).
constexpr int kSyntheticWindowMs = 300;
// How often a pointer move asks the server where the pointer is.
constexpr int kMotionQueryMs = 30;
// How often a hot key another program holds is asked for again: the server tells no one
// when that program lets go of it.
constexpr int kRetryGrabMs = 1000;
// Xlib keeps a note of every request sent until an answer comes after it; a longer run of
// requests without one (hot keys pressed for hours, nothing asked) is closed by a round trip.
constexpr unsigned long kRequestsWithoutAnswer = 1000;

using Clock = std::chrono::steady_clock;

using win::x11::DecodeRawInput;
using win::x11::ErrorTrap;
using win::x11::RawInput;
using win::x11::XcbEvent;
using win::x11::XcbEvents;
using win::x11::XiEventType;

using win::x11::XOwned;
struct ModifierMapDeleter {
    void operator()(XModifierKeymap* map) const {
        if (map) XFreeModifiermap(map);
    }
};
using ModifierMap = std::unique_ptr<XModifierKeymap, ModifierMapDeleter>;
struct DeviceInfoDeleter {
    void operator()(XIDeviceInfo* info) const {
        if (info) XIFreeDeviceInfo(info);
    }
};
struct KeyboardDescDeleter {
    void operator()(XkbDescPtr xkb) const {
        if (xkb) XkbFreeKeyboard(xkb, 0, True);
    }
};

class X11Source : public InputSource {
public:
    explicit X11Source(Display* d) : d_(d), root_(DefaultRootWindow(d)), events_(d) {}
    ~X11Source() override {
        Stop();
        if (markWindow_) XDestroyWindow(d_, markWindow_);
        XCloseDisplay(d_);
    }

    bool Start(Sink sink, std::string* error) override {
        int event, err;
        int major = 2, minor = 2;
        if (!XQueryExtension(d_, "XInputExtension", &xiOpcode_, &event, &err) ||
            XIQueryVersion(d_, &major, &minor) != Success) {
            if (error) *error = "the X server has no XInput 2.2";
            return false;
        }
        sink_ = std::move(sink);
        win::SyntheticNotesAvailable();  // attach to the playback notes before any input
        caughtUp_ = Clock::now();
        unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(mask, XI_HierarchyChanged);
        XIEventMask em{XIAllDevices, sizeof mask, mask};
        XISelectEvents(d_, root_, &em, 1);
        FindDevices();
        // Keys already held when watching begins.
        char keys[32];
        XQueryKeymap(d_, keys);
        for (int kc = 0; kc < 256; ++kc)
            if (keys[kc / 8] & (1 << (kc % 8))) down_.insert(static_cast<KeyCode>(kc));
        // A window no program sees, for the player's marks.
        markWindow_ =
            XCreateWindow(d_, root_, -1, -1, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent, 0, nullptr);
        messageAtom_ = XInternAtom(d_, win::x11::kMessageAtomName, False);
        ownPosts_ = std::make_unique<OwnWindowPosts>(static_cast<std::uint32_t>(messageAtom_));
        focus_.Start(d_, PropertyChangeMask);
        activeAtom_ = XInternAtom(d_, "_NET_ACTIVE_WINDOW", False);
        clientListAtom_ = XInternAtom(d_, "_NET_CLIENT_LIST", False);
        active_ = ReadActiveWindow();
        int xkbError = 0, maj = XkbMajorVersion, min = XkbMinorVersion;
        if (XkbQueryExtension(d_, &xkbOpcode_, &xkbEvent_, &xkbError, &maj, &min))
            XkbSelectEvents(d_, XkbUseCoreKbd, XkbMapNotifyMask, XkbMapNotifyMask);
        else
            xkbEvent_ = -1;
        if (xkbEvent_ >= 0) keyboardState_.Start(d_);
        LoadKeyboard();
        XFlush(d_);
        notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(d_), QSocketNotifier::Read);
        // Readable: one read takes what the socket holds.
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { DrainAndHandOver(true); });
        retryGrabs_ = std::make_unique<QTimer>();
        retryGrabs_->setInterval(kRetryGrabMs);
        QObject::connect(retryGrabs_.get(), &QTimer::timeout, [this] {
            if (!grabs_.empty()) Regrab();
            DrainSoon();
        });
        DrainSoon();
        return true;
    }

    void Stop() override {
        retryGrabs_.reset();
        notifier_.reset();
        focus_.Stop();
        for (const Grab& g : active_grabs_) Ungrab(g);
        active_grabs_.clear();
        grabbedKeys_.reset();
        grabs_.clear();
        XFlush(d_);
    }

    std::vector<int> HeldElsewhere() const override { return heldElsewhere_; }

    std::vector<std::string> SetGrabs(const std::vector<int>& codes) override {
        grabs_ = codes;
        auto problems = Regrab();
        DrainSoon();
        return problems;
    }

    void EndHotKeyGrab() override {
        XUngrabKeyboard(d_, CurrentTime);
        XUngrabPointer(d_, CurrentTime);
        // In force before the window asks for the keyboard.
        XSync(d_, False);
        DrainSoon();
    }

    // The events come in the order the server handled them: once those read without
    // waiting show every hot key let go, whatever came before the release is handled and
    // no trip to the server is needed. A hot key still down as far as they tell (its
    // release may be on its way) is asked about.
    void CatchUp() override {
        if (!notifier_) return;
        Drain(false, true);
        if (!HotKeyDown()) return;
        // Every event sent before the answer has been read on the way to it.
        XSync(d_, False);
        Drain(false, false);
    }

    bool HotKeyDown() const override {
        if (!notifier_) return true;
        for (const KeyCode kc : down_)
            if (taken_[kc]) return true;
        return false;
    }

    // A window of this process (the player's, when the library runs in it) gets the message
    // in the process, not by a trip through the server to the toolkit's connection, which
    // reads it on a thread of its own: a report made by the event loop's drain is handled
    // as that drain ends, and one made by the caller's catch-up is handled in that catch-up
    // (the next hot key pressed in the instant the last one came up), never some time later.
    bool Send(const Post& p) override {
        if (!IsOwnWindow(p.hwnd)) return messages_.PostMessage(p.hwnd, p.msg, p.wParam, p.lParam);
        if (!ownPosts_) return false;
        ownPosts_->Add(p);
        return true;
    }

    std::uint32_t MarkWindow() const override { return static_cast<std::uint32_t>(markWindow_); }

    // Asked on this connection: a connection of its own to follow the foreground, opened
    // at every press of a window-scoped hot key, would cost more than these few questions.
    std::optional<DesktopTitles> Titles() override {
        win::x11::X11Desktop desktop(d_);
        const auto check =
            win::x11::LongProperty(d_, root_, win::x11::AtomOf(d_, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
        const bool managed = !check.empty() && check[0] != 0;
        DesktopTitles titles;
        const std::vector<win::HWND> windows = desktop.TopLevelWindows();
        // A window gone meanwhile has no title.
        ErrorTrap trap(d_);
        auto title = [&](Window w) {
            return w ? win::Utf8ToCp1252(win::x11::WindowTitleUtf8(d_, w)) : std::string();
        };
        titles.foreground = title(managed ? ReadActiveWindow() : FocusedTopLevel());
        for (const win::HWND w : windows) titles.all.push_back(title(w));
        return titles;
    }

private:
    // Nearly every report goes to the player's window: once found among this process's
    // windows it is not looked for again (an id stays this client's while it lives).
    bool IsOwnWindow(std::uint32_t hwnd) {
        if (hwnd && hwnd == ownWindow_) return true;
        if (!OwnWindow(hwnd)) return false;
        ownWindow_ = hwnd;
        return true;
    }

    static bool OwnWindow(std::uint32_t hwnd) {
        if (!hwnd || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
        // Only windows made already: asking another for its id would make it.
        for (const QWindow* w : QGuiApplication::allWindows())
            if (w->handle() && static_cast<std::uint32_t>(w->winId()) == hwnd) return true;
        return false;
    }

    // The XTEST devices, and the devices that drive no master (their keys change no
    // one's state); again whenever devices come, go or move.
    void FindDevices() {
        xtest_.clear();
        floating_.clear();
        keyboards_.clear();
        keyboardsAlike_.reset();
        std::set<int> attached;
        int n = 0;
        const std::unique_ptr<XIDeviceInfo, DeviceInfoDeleter> info(XIQueryDevice(d_, XIAllDevices, &n));
        for (int i = 0; info && i < n; ++i) {
            const XIDeviceInfo& device = info.get()[i];
            if (std::strstr(device.name, "XTEST")) xtest_.insert(device.deviceid);
            if (device.use == XIFloatingSlave) floating_.insert(device.deviceid);
            if (device.use == XIMasterKeyboard || device.use == XISlaveKeyboard)
                keyboards_.push_back(device.deviceid);
            if (device.use == XISlaveKeyboard || device.use == XISlavePointer)
                attached.insert(device.deviceid);
        }
        SelectRawEvents(attached);
    }

    // The raw events of the devices that drive a master, each device selected on its own:
    // a master's own raw events stop reaching this client while one of its grabs is active
    // (the release of a modifier let go before the hot key would never be seen), and its
    // copy of each device's event would only be read to be dropped.
    void SelectRawEvents(const std::set<int>& devices) {
        unsigned char raw[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(raw, XI_RawKeyPress);
        XISetMask(raw, XI_RawKeyRelease);
        XISetMask(raw, XI_RawButtonPress);
        XISetMask(raw, XI_RawButtonRelease);
        XISetMask(raw, XI_RawMotion);
        unsigned char none[XIMaskLen(XI_LASTEVENT)] = {};
        // One request per device: a device gone meanwhile fails its own alone.
        ErrorTrap trap(d_);
        for (const int id : rawSelected_) {
            if (devices.count(id)) continue;
            XIEventMask em{id, sizeof none, none};
            XISelectEvents(d_, root_, &em, 1);
        }
        for (const int id : devices) {
            if (rawSelected_.count(id)) continue;
            XIEventMask em{id, sizeof raw, raw};
            XISelectEvents(d_, root_, &em, 1);
        }
        trap.Finish();
        rawSelected_ = devices;
    }

    // Whether every keyboard that drives a master has the same map, asked of the server
    // once after each change of a map or of the devices: while they have, a master's
    // switch from one to another changes nothing the hook reads.
    bool KeyboardsAlike() {
        if (!keyboardsAlike_) keyboardsAlike_ = AskKeyboardsAlike();
        return *keyboardsAlike_;
    }
    bool AskKeyboardsAlike() {
        std::optional<std::vector<unsigned long>> first;
        bool alike = true;
        // A device gone meanwhile answers with an error: then they are not known alike.
        ErrorTrap trap(d_);
        for (const int id : keyboards_) {
            const std::unique_ptr<XkbDescRec, KeyboardDescDeleter> desc(XkbGetMap(
                d_, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, static_cast<unsigned>(id)));
            if (!desc) return false;
            std::vector<unsigned long> print = KeymapFingerprint(*desc);
            if (!first)
                first = std::move(print);
            else
                alike = alike && print == *first;
        }
        return trap.Finish() == 0 && alike;
    }

    // What keys are decoded and grabbed by.
    auto KeyTables() const {
        return std::make_tuple(keysyms_, modOfKeycode_, xmaskOfKeycode_, altMask_, superMask_, numLock_,
                               scrollLock_);
    }

    // Our own copy of the keyboard and modifier maps, refreshed on every map notice, so
    // that decoding never depends on a client-side map being reloaded at that moment.
    // Keys are read in every group; a key the remapper changed keeps what it had, so its
    // hot keys stay on the physical key. True when anything changed.
    bool LoadKeyboard() {
        const auto before = KeyTables();
        int minKc = 0, maxKc = 0;
        XDisplayKeycodes(d_, &minKc, &maxKc);
        for (auto& groups : keysyms_) groups = {};
        int perCode = 0;
        const auto owned =
            XOwned(XGetKeyboardMapping(d_, static_cast<KeyCode>(minKc), maxKc - minKc + 1, &perCode));
        const KeySym* syms = owned.get();
        // The core map's columns: group 1's two levels, then group 2's.
        auto fromCore = [&](const auto& symAt, int kc) {
            for (int g = 0; g < 2; ++g)
                for (int l = 0; l < 2; ++l) keysyms_[kc][g][l] = symAt(kc, g * 2 + l);
        };
        if (syms) {
            for (int kc = minKc; kc <= maxKc && kc < 256; ++kc)
                fromCore(
                    [&](int k, int col) {
                        return col < perCode ? syms[(k - minKc) * perCode + col] : NoSymbol;
                    },
                    kc);
        }
        const std::unique_ptr<XkbDescRec, KeyboardDescDeleter> desc(
            xkbEvent_ >= 0 ? XkbGetMap(d_, XkbAllClientInfoMask, XkbUseCoreKbd) : nullptr);
        if (XkbDescPtr xkb = desc.get()) {
            coreKeyboard_ = xkb->device_spec;
            for (int kc = std::max(minKc, int{xkb->min_key_code});
                 kc <= maxKc && kc <= xkb->max_key_code && kc < 256; ++kc) {
                keysyms_[kc] = {};
                const int groups = std::min(int{XkbKeyNumGroups(xkb, kc)}, kGroups);
                for (int g = 0; g < groups; ++g)
                    for (int l = 0; l < std::min(int{XkbKeyGroupWidth(xkb, kc, g)}, 2); ++l)
                        keysyms_[kc][g][l] = XkbKeySymEntry(xkb, kc, l, g);
            }
        }
        if (const auto original = RemappedOriginal(); original && original->symsPerKeycode > 0) {
            const int per = original->symsPerKeycode;
            auto symAt = [&](int kc, int col) -> KeySym {
                const int row = kc - original->firstKeycode;
                return row >= 0 && row < original->keycodeCount() && col < per
                           ? original->syms[static_cast<std::size_t>(row * per + col)]
                           : NoSymbol;
            };
            for (int kc = minKc; kc <= maxKc && kc < 256; ++kc) {
                bool changed = false;
                for (int col = 0; col < per && syms && col < perCode; ++col)
                    changed = changed || symAt(kc, col) != syms[(kc - minKc) * perCode + col];
                if (!changed) continue;
                keysyms_[kc] = {};
                fromCore(symAt, kc);
            }
        }
        for (auto& m : modOfKeycode_) m = 0;
        for (auto& m : xmaskOfKeycode_) m = 0;
        // No reply (the server ran out of memory, the connection broke): no modifiers, no locks.
        const ModifierMap modmap(XGetModifierMapping(d_));
        if (const XModifierKeymap* map = modmap.get()) {
            for (int index = 0; index < 8; ++index)
                for (int k = 0; k < map->max_keypermod; ++k)
                    if (KeyCode kc = map->modifiermap[index * map->max_keypermod + k])
                        xmaskOfKeycode_[kc] |= static_cast<std::uint8_t>(1u << index);
            // Which of Mod1..Mod5 Alt and Super are is the server's choice (a layout or a
            // tool may move them).
            altMask_ = MaskHolding(map, {XK_Alt_L, XK_Alt_R, XK_Meta_L, XK_Meta_R}, Mod1Mask);
            superMask_ = MaskHolding(map, {XK_Super_L, XK_Super_R}, Mod4Mask);
            const std::pair<int, std::uint8_t> kinds[] = {{ShiftMapIndex, kModShift},
                                                          {ControlMapIndex, kModCtrl},
                                                          {IndexOf(altMask_), kModAlt},
                                                          {IndexOf(superMask_), kModWin}};
            for (auto [index, mod] : kinds)
                for (int k = 0; k < map->max_keypermod; ++k)
                    if (KeyCode kc = map->modifiermap[index * map->max_keypermod + k])
                        modOfKeycode_[kc] |= mod;
        }
        numLock_ = modmap ? ModMaskOf(modmap.get(), XK_Num_Lock) : 0;
        scrollLock_ = modmap ? ModMaskOf(modmap.get(), XK_Scroll_Lock) : 0;
        return KeyTables() != before;
    }
    // The modifier bit (Mod1..Mod5) whose keys carry one of `syms`; `fallback` when none.
    unsigned MaskHolding(const XModifierKeymap* map, std::initializer_list<KeySym> syms,
                         unsigned fallback) const {
        // The keys a hand presses first (the lowest keycode of each keysym), then any.
        for (KeySym want : syms)
            if (const KeyCode primary = XKeysymToKeycode(d_, want))
                for (int index = Mod1MapIndex; index <= Mod5MapIndex; ++index)
                    for (int k = 0; k < map->max_keypermod; ++k)
                        if (map->modifiermap[index * map->max_keypermod + k] == primary) return 1u << index;
        for (int index = Mod1MapIndex; index <= Mod5MapIndex; ++index)
            for (int k = 0; k < map->max_keypermod; ++k) {
                const KeyCode kc = map->modifiermap[index * map->max_keypermod + k];
                if (!kc) continue;
                for (const auto& levels : keysyms_[kc])
                    for (KeySym s : levels)
                        for (KeySym want : syms)
                            if (s == want) return 1u << index;
            }
        return fallback;
    }
    static int IndexOf(unsigned mask) {
        int index = 0;
        while (mask > 1) {
            mask >>= 1;
            ++index;
        }
        return index;
    }

    unsigned ModMaskOf(const XModifierKeymap* map, KeySym sym) const {
        const KeyCode kc = XKeysymToKeycode(d_, sym);
        if (!kc) return 0;
        unsigned mask = 0;
        for (int m = 0; m < 8; ++m)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (map->modifiermap[m * map->max_keypermod + k] == kc) mask = 1u << m;
        return mask;
    }

    // The keycodes whose keys carry the hot key of `vk` in any group, with NumLock on or
    // off and Shift held or not.
    std::vector<unsigned> KeysCarrying(unsigned vk, bool numLock, bool shift) const {
        std::vector<unsigned> codes;
        for (unsigned kc = 0; kc < keysyms_.size(); ++kc) {
            bool carries = false;
            for (const auto& levels : keysyms_[kc])
                carries = carries || CarriesHotKey(levels, numLock, shift, vk);
            if (carries) codes.push_back(kc);
        }
        return codes;
    }

    // The virtual key of a keycode: what it types in the active group, else in another
    // (a hot key is a key and modifiers, whatever the group), at the server's NumLock and
    // Shift of `state`.
    unsigned VkOfKey(KeyCode kc, int group, unsigned state) const {
        const auto& groups = keysyms_[kc];
        const bool numLock = numLock_ && (state & numLock_), shift = state & ShiftMask;
        const int active = std::clamp(group, 0, kGroups - 1);
        if (const unsigned vk = HotKeyVk(groups[static_cast<std::size_t>(active)], numLock, shift)) return vk;
        for (const auto& levels : groups)
            if (const unsigned vk = HotKeyVk(levels, numLock, shift)) return vk;
        return 0;
    }

    // One passive grab: a key or button with an exact modifier mask.
    using Grab = std::tuple<bool, unsigned, unsigned>;  // button?, keycode or button, mask

    void Ungrab(const Grab& g) {
        const auto& [button, detail, mask] = g;
        if (button)
            XUngrabButton(d_, detail, mask, root_);
        else
            XUngrabKey(d_, static_cast<int>(detail), mask, root_);
    }

    // Changes only the grabs that differ, so keys already grabbed are never let through
    // in between (a keyboard map notice arrives on every switch of input device).
    std::vector<std::string> Regrab() {
        std::vector<std::string> problems;
        heldElsewhere_.clear();
        std::set<Grab> wanted;
        const unsigned locks[] = {LockMask, numLock_, scrollLock_};
        for (int code : grabs_) {
            const HotKeyDef* def = HotKeyDefinition(code);
            if (!def) continue;
            unsigned mods = 0;
            if (def->mods & kModCtrl) mods |= ControlMask;
            if (def->mods & kModAlt) mods |= altMask_;
            if (def->mods & kModShift) mods |= ShiftMask;
            if (def->mods & kModWin) mods |= superMask_;
            // X numbers the middle button 2 and the right one 3.
            unsigned detail = def->mouse == 2 ? 3 : def->mouse == 3 ? 2 : def->mouse;
            std::vector<Grab> variants;
            // Every combination of CapsLock, NumLock and ScrollLock; a key only in the
            // NumLock states in which it gives the hot key (the keypad).
            for (unsigned combo = 0; combo < 8; ++combo) {
                unsigned m = mods;
                bool valid = true;
                for (int i = 0; i < 3; ++i)
                    if (combo & (1u << i)) {
                        valid = valid && locks[i] != 0;
                        m |= locks[i];
                    }
                if (!valid) continue;
                const std::vector<unsigned> details =
                    def->mouse ? std::vector<unsigned>{detail}
                               : KeysCarrying(def->vk, (combo & 2u) != 0, (def->mods & kModShift) != 0);
                for (unsigned det : details) variants.emplace_back(def->mouse != 0, det, m);
            }
            if (variants.empty()) {
                problems.push_back("hot key " + def->name + " has no key on this keyboard");
                continue;
            }
            ErrorTrap trap(d_);
            std::vector<Grab> added;
            for (const Grab& g : variants) {
                wanted.insert(g);
                if (active_grabs_.count(g)) continue;
                const auto& [button, det, m] = g;
                if (button)
                    XGrabButton(d_, det, m, root_, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                                GrabModeAsync, None, None);
                else
                    // The keyboard stops at the hot key until this client lets go of the
                    // grab, so that every key after it still reaches the focused window, in
                    // order (see OnGrabbedKey).
                    XGrabKey(d_, static_cast<int>(det), m, root_, False, GrabModeAsync, GrabModeSync);
                added.push_back(g);
            }
            if (trap.Finish() != 0) {
                problems.push_back("hot key " + def->name + " is held by another program");
                heldElsewhere_.push_back(code);
                for (const Grab& g : added) Ungrab(g);
                for (const Grab& g : variants) wanted.erase(g);
                continue;
            }
            active_grabs_.insert(added.begin(), added.end());
        }
        for (auto it = active_grabs_.begin(); it != active_grabs_.end();) {
            if (wanted.count(*it)) {
                ++it;
                continue;
            }
            Ungrab(*it);
            it = active_grabs_.erase(it);
        }
        grabbedKeys_.reset();
        for (const auto& [button, detail, mask] : active_grabs_)
            if (!button) grabbedKeys_.set(detail & 0xFF);
        XFlush(d_);
        if (retryGrabs_ && heldElsewhere_.empty())
            retryGrabs_->stop();
        else if (retryGrabs_ && !retryGrabs_->isActive())
            retryGrabs_->start();
        return problems;
    }

    std::uint32_t ReadActiveWindow() {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::uint32_t w = 0;
        const int status = XGetWindowProperty(d_, root_, activeAtom_, 0, 1, False, XA_WINDOW, &type, &format,
                                              &count, &after, &data);
        const auto owned = XOwned(data);
        if (status == Success && data && count == 1 && format == 32)
            w = static_cast<std::uint32_t>(*reinterpret_cast<unsigned long*>(data));
        return w;
    }

    std::uint32_t FocusWindow() { return active_ ? active_ : focus_.Window(); }

    // Without a window manager: the top level holding the focus.
    Window FocusedTopLevel() {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(d_, &focus, &revert);
        return focus > PointerRoot ? win::x11::TopLevelOf(d_, focus) : 0;
    }

    // The modifier state the key was pressed in. The server's current state may already
    // be past the event (the keys after it were processed meanwhile), so the held
    // modifiers come from the devices' own key events, which reach this client whatever
    // the grabs; only the locks are asked for.
    unsigned CoreState(unsigned lockedMods) const {
        const unsigned locks = LockMask | numLock_;
        unsigned m = 0;
        for (KeyCode kc : down_) m |= xmaskOfKeycode_[kc];
        return (m & ~locks) | (lockedMods & locks);
    }

    std::uint8_t Modifiers() const {
        std::uint8_t m = 0;
        for (KeyCode kc : down_) m |= modOfKeycode_[kc];
        return m;
    }

    // Round trips read the events sent before their answers, where no readable
    // descriptor announces them: drain again from the event loop.
    void DrainSoon() {
        if (notifier_ && events_.Waiting())
            QTimer::singleShot(0, notifier_.get(), [this] { DrainAndHandOver(false); });
    }

    // From the event loop: the reports to this process's windows are handled as soon as the
    // drain ends. A handler may end this source; nothing of it is touched after.
    void DrainAndHandOver(bool read) {
        if (ownPosts_) ownPosts_->DrainThenHandOver([this, read] { Drain(true, read); });
    }

    // From the event loop (`handOver`), the handling stops at a hot key's press as soon as
    // it is decoded, so that the player's report of it runs ahead of the events after it
    // (the raw releases of the same hand among them). The socket is read (once) only when
    // `read` says it may hold events; the events read already are handled either way.
    void Drain(bool handOver, bool read) {
        for (bool remap = true; remap; read = false) {
            remap = DrainQueue(handOver, read);
            if (remap && !grabs_.empty()) Regrab();
        }
        if (events_.Broken()) {
            // Xlib tells the program's handler of the broken connection, as it would have
            // on reading it.
            notifier_->setEnabled(false);
            XSync(d_, False);
            return;
        }
        if (NextRequest(d_) - LastKnownRequestProcessed(d_) > kRequestsWithoutAnswer) {
            XSync(d_, False);
            DrainSoon();
        }
        if (handedOver_) {
            handedOver_ = false;
            DrainSoon();
            return;
        }
        caughtUp_ = Clock::now();
    }

    // The events read now reached the server after the queue was last found empty: a
    // note made well before that belongs to no event read now.
    int NoteWindowMs() const {
        const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - caughtUp_);
        return kSyntheticWindowMs + static_cast<int>(std::min<std::int64_t>(late.count(), 1 << 30));
    }

    static win::SyntheticKind KindOf(int type) {
        switch (type) {
            case XI_RawKeyPress: return win::SyntheticKind::KeyDown;
            case XI_RawKeyRelease: return win::SyntheticKind::KeyUp;
            case XI_RawButtonPress: return win::SyntheticKind::ButtonDown;
            case XI_RawButtonRelease: return win::SyntheticKind::ButtonUp;
            default: return win::SyntheticKind::Motion;
        }
    }

    // Handles every event read, and those one read of the socket brings when `read`;
    // true when the keyboard map changed.
    bool DrainQueue(bool handOver, bool read) {
        bool remap = false;
        while (!handedOver_) {
            XcbEvent wire = events_.Queued();
            if (!wire && read) {
                wire = events_.Read();
                read = false;
            }
            if (!wire) break;
            remap = Handle(*wire, handOver) || remap;
        }
        return remap;
    }

    // One event; true when the keyboard map changed.
    bool Handle(const xcb_generic_event_t& wire, bool handOver) {
        if (wire.response_type == 0) {
            events_.ReportError(wire);
            return false;
        }
        // Not even Xlib's map is reloaded for a switch between keyboards alike.
        const bool keyboardSwitch = IsKeyboardSwitch(wire, xkbEvent_, xkbOpcode_);
        if (keyboardSwitch && KeyboardsAlike()) return false;
        // Another keyboard's own map: the master's, which keys are read by, is as it was
        // (a switch to that keyboard will tell), and so is Xlib's.
        if (const int device = KeyboardNoticeDevice(wire, xkbEvent_);
            device >= 0 && coreKeyboard_ >= 0 && device != coreKeyboard_) {
            keyboardsAlike_.reset();
            return false;
        }
        if (XiEventType(wire, xiOpcode_) == XI_HierarchyChanged) {
            FindDevices();
            return false;
        }
        if (const auto raw = DecodeRawInput(wire, xiOpcode_)) {
            if (OnRaw(*raw) && handOver) handedOver_ = true;
            return false;
        }
        XEvent ev;
        if (!events_.ToXlib(wire, &ev)) return false;
        if (ev.type == ClientMessage && ev.xclient.window == markWindow_ &&
            ev.xclient.message_type == messageAtom_ && ev.xclient.format == 32 &&
            static_cast<std::uint32_t>(ev.xclient.data.l[0]) == WM_PLAYBACK_MARK) {
            InputEvent e;
            e.kind = InputEvent::PlaybackMark;
            e.synthetic = true;
            sink_(e);
        } else if (ev.type == KeyPress) {
            OnGrabbedKey(ev.xkey);
        } else if (ev.type == PropertyNotify && ev.xproperty.atom == activeAtom_) {
            OnActiveChanged();
        } else if (ev.type == PropertyNotify && ev.xproperty.atom == clientListAtom_) {
            InputEvent e;
            e.kind = InputEvent::WindowsChanged;
            sink_(e);
        } else if (ev.type == FocusIn || ev.type == FocusOut) {
            focus_.Notice(ev.xfocus);
        } else if (ev.type == xkbEvent_ &&
                   reinterpret_cast<const XkbAnyEvent&>(ev).xkb_type == XkbStateNotify) {
            keyboardState_.Notice(reinterpret_cast<const XkbStateNotifyEvent&>(ev));
        } else if (ev.type == MappingNotify || ev.type == xkbEvent_) {
            if (!keyboardSwitch) keyboardsAlike_.reset();
            // The keys after the notice were typed with the new map: load it now.
            if (ev.type == MappingNotify) XRefreshKeyboardMapping(&ev.xmapping);
            // Xlib's own Xkb map, which decodes the typed characters, is refreshed too.
            if (ev.type == xkbEvent_) XkbRefreshKeyboardMapping(reinterpret_cast<XkbMapNotifyEvent*>(&ev));
            return LoadKeyboard();
        }
        return false;
    }

    // A hot key's press started its passive grab, and the keyboard waits for this client.
    // The raw event has told the library of the hot key already: the grab ends at once
    // (unless it ended at the raw press, see EndGrabOfPress), so the keys pressed meanwhile
    // and after (the next hot key among them) go on in order to the focused window or to
    // their own grabs, and none comes to this client to be lost. A grabbed key that is no
    // hot key now (another group's letter on the same key, the player's own typing, a hot
    // key not in force) goes on to the focused window as if never grabbed.
    void OnGrabbedKey(const XKeyEvent& key) {
        const KeyCode kc = key.keycode & 0xFF;
        // Ended already: another key's grab may have begun since, and is not this one's to end.
        if (taken_[kc] && endedAt_[kc] == key.time) return;
        if (taken_[kc])
            XUngrabKeyboard(d_, CurrentTime);
        else
            XAllowEvents(d_, ReplayKeyboard, key.time);
        XFlush(d_);
    }

    void OnActiveChanged() {
        const std::uint32_t w = ReadActiveWindow();
        if (w == 0 || w == active_) return;
        active_ = w;
        // From now on the active window stands for the focus.
        focus_.Drop();
        composer_.Reset();
        InputEvent e;
        e.kind = InputEvent::Activated;
        e.window = w;
        sink_(e);
    }

    // The server matched the press against the modifiers held before it: whether one of
    // this client's passive grabs took it.
    bool GrabTook(KeyCode kc, unsigned stateBefore) const {
        constexpr unsigned kModifierBits = 0xFF;
        return grabbedKeys_[kc] && active_grabs_.count(Grab{false, kc, stateBefore & kModifierBits}) > 0;
    }

    // A hot key's press that one of the grabs took holds the keyboard for this client: the
    // grab ends as soon as the raw press is decoded, so the keys after it (the hot key's own
    // release among them) go on at once instead of once the grabbed press is read. The
    // server handles a press whole (raw event, then the grab) before this client can read
    // the raw event, so the grab ended is this press's.
    void EndGrabOfPress(KeyCode kc, Time time) {
        XUngrabKeyboard(d_, CurrentTime);
        XFlush(d_);
        endedAt_[kc] = time;
    }

    // True when the event was a hot key's press (or click) that the sink took.
    bool OnRaw(const RawInput& in) {
        const RawInput* raw = &in;
        const int type = in.type;
        // A master's copy of a device's event, or a device that drives no master.
        if (raw->deviceid != raw->sourceid || floating_.count(raw->deviceid)) return false;
        InputEvent e;
        // Only a note of the same event excuses it: other programs inject through XTEST too.
        unsigned noted = 0;
        e.synthetic = xtest_.count(raw->sourceid) &&
                      win::ClaimSyntheticInput(KindOf(type), type == XI_RawMotion ? 0 : raw->detail,
                                               NoteWindowMs(), &noted);
        // The state the event came in: the notices before it in the queue are handled.
        XkbStateRec state{};
        state.group = static_cast<unsigned char>(keyboardState_.Group());
        state.locked_mods = static_cast<unsigned char>(keyboardState_.LockedMods());
        bool grabbed = false;
        switch (type) {
            case XI_RawKeyPress:
            case XI_RawKeyRelease: {
                const KeyCode kc = static_cast<KeyCode>(raw->detail);
                const bool press = type == XI_RawKeyPress;
                const unsigned core = CoreState(state.locked_mods);
                e.kind = press ? InputEvent::KeyDown : InputEvent::KeyUp;
                grabbed = press && GrabTook(kc, core);
                // Playback may have typed through a spare keycode whose mapping is gone by now.
                if (e.synthetic) e.vk = static_cast<std::uint16_t>(noted);
                if (!e.vk) e.vk = static_cast<std::uint16_t>(VkOfKey(kc, state.group, core));
                if (press)
                    down_.insert(kc);
                else
                    down_.erase(kc);
                e.mods = Modifiers();
                e.capsLock = state.locked_mods & LockMask;
                if (press) {
                    // The player's own keys type nothing anyone reads: their keysym is not looked up.
                    if (!e.synthetic) {
                        KeySym sym = NoSymbol;
                        unsigned int consumed = 0;
                        XkbLookupKeySym(d_, kc, XkbBuildCoreState(core, state.group), &consumed, &sym);
                        e.typed = composer_.Feed(sym);
                    }
                    e.window = FocusWindow();
                }
                break;
            }
            case XI_RawButtonPress:
            case XI_RawButtonRelease:
                // Wheel steps (4..7) are not clicks: one notch per press.
                if (raw->detail < 1 || raw->detail > 3) {
                    const bool notch = type == XI_RawButtonPress && raw->detail >= 4 && raw->detail <= 7;
                    e.kind = notch ? InputEvent::Wheel : InputEvent::Motion;
                    e.button = static_cast<std::uint8_t>(notch ? raw->detail : 0);
                    if (notch) Locate(e);
                    break;
                }
                e.kind = type == XI_RawButtonPress ? InputEvent::ButtonDown : InputEvent::ButtonUp;
                // X numbers the middle button 2 and the right one 3.
                e.button = raw->detail == 1 ? 1 : raw->detail == 3 ? 2 : 3;
                e.mods = Modifiers();
                e.capsLock = state.locked_mods & LockMask;
                e.window = FocusWindow();
                Locate(e);
                if (e.kind == InputEvent::ButtonDown) composer_.Reset();
                break;
            case XI_RawMotion:
                e.kind = InputEvent::Motion;
                // Raw motion carries no position: ask for one now and then.
                if (Clock::now() - lastLocated_ >= std::chrono::milliseconds(kMotionQueryMs)) Locate(e);
                break;
            default: return false;
        }
        e.time = static_cast<std::uint32_t>(raw->time);
        const bool taken = sink_(e);
        if (type == XI_RawKeyPress) taken_[raw->detail & 0xFF] = taken;
        if (taken && grabbed) EndGrabOfPress(static_cast<KeyCode>(raw->detail), raw->time);
        return taken && (type == XI_RawKeyPress || type == XI_RawButtonPress);
    }

    // The pointer now, and the frame of the active window.
    void Locate(InputEvent& e) {
        lastLocated_ = Clock::now();
        Window rootRet = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        if (XQueryPointer(d_, root_, &rootRet, &child, &rx, &ry, &wx, &wy, &mask)) {
            e.hasPosition = true;
            e.x = rx;
            e.y = ry;
        }
        const Window w = FocusWindow();
        if (!w) return;
        ErrorTrap trap(d_);
        XWindowAttributes attrs{};
        int x = 0, y = 0;
        const bool ok =
            XGetWindowAttributes(d_, w, &attrs) && XTranslateCoordinates(d_, w, root_, 0, 0, &x, &y, &child);
        // The rectangle with the window manager's frame: "<WSIZE:" sets that size and
        // "<MMW:" measures from its corner when played.
        auto extents = win::x11::LongProperty(d_, w, win::x11::AtomOf(d_, "_NET_FRAME_EXTENTS"), XA_CARDINAL);
        extents.resize(4, 0);  // left, right, top, bottom
        if (trap.Finish() == 0 && ok) {
            e.hasFrame = true;
            e.frameLeft = x - static_cast<int>(extents[0]);
            e.frameTop = y - static_cast<int>(extents[2]);
            e.frameWidth = attrs.width + static_cast<int>(extents[0] + extents[1]);
            e.frameHeight = attrs.height + static_cast<int>(extents[2] + extents[3]);
        }
    }

    Display* d_;
    Window root_;
    XcbEvents events_;
    Clock::time_point lastLocated_{};
    int xiOpcode_ = 0;
    int xkbEvent_ = -1;
    int xkbOpcode_ = 0;
    int coreKeyboard_ = -1;  // the master keyboard whose map the keys are read by
    Sink sink_;
    std::set<int> xtest_;
    std::set<int> floating_;
    std::set<int> rawSelected_;           // the devices whose raw events are selected
    std::vector<int> keyboards_;          // the master keyboards and the keyboards attached to them
    std::optional<bool> keyboardsAlike_;  // unknown until a switch asks
    Clock::time_point caughtUp_{};
    HeldSet<KeyCode> down_;
    Atom activeAtom_ = 0;
    Atom clientListAtom_ = 0;
    std::uint32_t active_ = 0;
    unsigned numLock_ = 0, scrollLock_ = 0;
    unsigned altMask_ = Mod1Mask, superMask_ = Mod4Mask;
    std::vector<int> heldElsewhere_;
    std::vector<int> grabs_;
    static constexpr int kGroups = 4;
    // Levels 0 and 1 of each keycode in each group.
    std::array<std::array<std::array<KeySym, 2>, kGroups>, 256> keysyms_{};
    std::array<bool, 256> taken_{};                   // the last press of each keycode was a hot key
    std::array<Time, 256> endedAt_{};                 // the press whose grab ended at its raw event
    std::array<std::uint8_t, 256> modOfKeycode_{};    // kMod* bits a keycode holds
    std::array<std::uint8_t, 256> xmaskOfKeycode_{};  // X modifier bits a keycode holds
    std::set<Grab> active_grabs_;
    std::bitset<256> grabbedKeys_;  // the keycodes of active_grabs_
    DeadKeyComposer composer_;
    KeptKeyboardState keyboardState_;
    KeptFocus focus_;
    bool handedOver_ = false;  // the drain stopped at a hot key; the rest is read soon
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<QTimer> retryGrabs_;  // runs while another program holds a hot key
    Window markWindow_ = 0;
    std::uint32_t ownWindow_ = 0;  // the window of this process the last report went to
    Atom messageAtom_ = 0;
    std::unique_ptr<OwnWindowPosts> ownPosts_;
    win::x11::X11Messages messages_;
};

}  // namespace

std::unique_ptr<InputSource> MakeX11Source() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return nullptr;
    return std::make_unique<X11Source>(d);
}

}  // namespace tessaro::hook
