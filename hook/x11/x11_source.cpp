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
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "protocol/hotkey_codes.h"
#include "hook/held_set.h"
#include "hook/x11/grab_keeper.h"
#include "hook/x11/hot_key_grabs.h"
#include "hook/x11/keyboard_notice.h"
#include "hook/x11/keyboard_tables_x11.h"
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
#include "platform/x11/xkb_memory.h"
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

class X11Source : public InputSource {
public:
    explicit X11Source(win::x11::OwnedDisplay d)
        : connection_(std::move(d)), d_(connection_.get()), root_(DefaultRootWindow(d_)), events_(d_) {}
    ~X11Source() override {
        Stop();
        if (markWindow_) XDestroyWindow(d_, markWindow_);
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
        keeperWatch_.reset();
        retryGrabs_.reset();
        notifier_.reset();
        focus_.Stop();
        hotKeys_.Clear();
        keeper_.Stop();
        grabs_.clear();
        XFlush(d_);
    }

    std::vector<int> HeldElsewhere() const override { return hotKeys_.HeldElsewhere(); }

    std::vector<std::string> SetGrabs(const std::vector<int>& codes) override {
        grabs_ = codes;
        auto problems = Regrab();
        DrainSoon();
        return problems;
    }

    void EndHotKeyGrab() override {
        keeper_.EndHotKeyGrab();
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
        DesktopTitles titles;
        const std::vector<win::HWND> windows = desktop.TopLevelWindows();
        // A window gone meanwhile has no title.
        ErrorTrap trap(d_);
        auto title = [&](Window w) {
            return w ? win::Utf8ToCp1252(win::x11::WindowTitleUtf8(d_, w)) : std::string();
        };
        titles.foreground = title(win::x11::FrontWindow(d_));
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
        const win::x11::XIDevices info(XIQueryDevice(d_, XIAllDevices, &n));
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
            const win::x11::OwnedXkb desc(XkbGetMap(d_, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask,
                                                    static_cast<unsigned>(id)));
            if (!desc) return false;
            std::vector<unsigned long> print = KeymapFingerprint(*desc);
            if (!first)
                first = std::move(print);
            else
                alike = alike && print == *first;
        }
        return trap.Finish() == 0 && alike;
    }

    // Our own copy of the keyboard and modifier maps, refreshed on every map notice, so
    // that decoding never depends on a client-side map being reloaded at that moment.
    // True when anything changed.
    bool LoadKeyboard() {
        KeyboardTables now = ReadKeyboardTables(d_, xkbEvent_ >= 0, &coreKeyboard_);
        if (now == tables_) return false;
        tables_ = now;
        return true;
    }

    // Changes only the grabs that differ; asks again now and then for a hot key another
    // program holds.
    std::vector<std::string> Regrab() {
        std::vector<std::string> problems = hotKeys_.Set(grabs_, tables_);
        WatchKeeper();
        if (retryGrabs_ && hotKeys_.HeldElsewhere().empty())
            retryGrabs_->stop();
        else if (retryGrabs_ && !retryGrabs_->isActive())
            retryGrabs_->start();
        return problems;
    }

    // A holder that ends by itself (killed) took the grabs along: another one takes them
    // again at once.
    void WatchKeeper() {
        const int fd = keeper_.LinkFd();
        if (fd < 0 || !notifier_) {
            keeperWatch_.reset();
            return;
        }
        if (keeperWatch_ && keeperWatch_->isEnabled() && keeperWatch_->socket() == fd) return;
        keeperWatch_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(keeperWatch_.get(), &QSocketNotifier::activated, [this] {
            if (!keeper_.StopIfGone()) return;
            // The notifier is not ended in its own signal.
            keeperWatch_->setEnabled(false);
            QTimer::singleShot(0, notifier_.get(), [this] { Regrab(); });
        });
    }

    std::uint32_t ReadActiveWindow() { return static_cast<std::uint32_t>(win::x11::ActiveWindow(d_)); }

    std::uint32_t FocusWindow() { return active_ ? active_ : focus_.Window(); }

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
        switch (type) {
            case XI_RawKeyPress:
            case XI_RawKeyRelease: {
                const KeyCode kc = static_cast<KeyCode>(raw->detail);
                const bool press = type == XI_RawKeyPress;
                const unsigned core = tables_.CoreState(down_, state.locked_mods);
                e.kind = press ? InputEvent::KeyDown : InputEvent::KeyUp;
                // Playback may have typed through a spare keycode whose mapping is gone by now.
                if (e.synthetic) e.vk = static_cast<std::uint16_t>(noted);
                if (!e.vk) e.vk = static_cast<std::uint16_t>(tables_.VkOfKey(kc, state.group, core));
                if (press)
                    down_.insert(kc);
                else
                    down_.erase(kc);
                e.mods = tables_.Modifiers(down_);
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
                e.mods = tables_.Modifiers(down_);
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
        if (type == XI_RawKeyPress) {
            const unsigned kc = raw->detail & 0xFF;
            taken_[kc] = taken;
            // The press may hold the keyboard: the keeper of the grab is told at once.
            if (hotKeys_.KeyGrabbed(kc)) {
                keeper_.Answer(kc, static_cast<std::uint32_t>(raw->time), taken);
                if (!keeper_.Running()) Regrab();
            }
        }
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

    win::x11::OwnedDisplay connection_;  // closed after every member below is gone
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
    std::vector<int> grabs_;  // the hot-key codes to grab
    KeyboardTables tables_;   // what keys are decoded and grabbed by
    GrabKeeper keeper_;       // holds the grabs
    HotKeyGrabs hotKeys_{keeper_};
    std::array<bool, 256> taken_{};  // the last press of each keycode was a hot key
    DeadKeyComposer composer_;
    KeptKeyboardState keyboardState_;
    KeptFocus focus_;
    bool handedOver_ = false;  // the drain stopped at a hot key; the rest is read soon
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<QTimer> retryGrabs_;            // runs while another program holds a hot key
    std::unique_ptr<QSocketNotifier> keeperWatch_;  // hears of the holder's end
    Window markWindow_ = 0;
    std::uint32_t ownWindow_ = 0;  // the window of this process the last report went to
    Atom messageAtom_ = 0;
    std::unique_ptr<OwnWindowPosts> ownPosts_;
    win::x11::X11Messages messages_;
};

}  // namespace

std::unique_ptr<InputSource> MakeX11Source() {
    win::x11::OwnedDisplay d(XOpenDisplay(nullptr));
    if (!d) return nullptr;
    return std::make_unique<X11Source>(std::move(d));
}

}  // namespace tessaro::hook
