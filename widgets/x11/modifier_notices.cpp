#include "widgets/x11/modifier_notices.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <array>
#include <cstdint>
#include <cstring>

#include <xcb/xcb.h>
// The header names a member `explicit`, a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <X11/XKBlib.h>

namespace tessaro {

namespace {

// Without a window of the program's shown no key reaches the toolkit, which needs to hear only
// of the locks and the group then: not of every press and release of Shift, Ctrl or Alt on
// the desktop, each of which woke both its reader thread and its main thread (four times for
// a hot key's modifiers let go of and pressed back around a macro's key).
constexpr unsigned long kWithoutWindows = XkbModifierLockMask | XkbModifierLatchMask | XkbGroupStateMask |
                                          XkbGroupBaseMask | XkbGroupLatchMask | XkbGroupLockMask;

// Nor of a new keyboard: the server tells of one each time the keys come from another
// device than the last ones (the hand's keyboard, then the player's typing), and the toolkit
// builds its whole keymap anew at each notice.
constexpr std::uint16_t kNewKeyboard =
    XCB_XKB_NKN_DETAIL_KEYCODES | XCB_XKB_NKN_DETAIL_GEOMETRY | XCB_XKB_NKN_DETAIL_DEVICE_ID;

// Through the toolkit's own connection: Xlib's selection keeps the notice for itself.
void HearNewKeyboards(xcb_connection_t* connection, bool hear) {
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = kNewKeyboard;
    details.newKeyboardDetails = hear ? kNewKeyboard : 0;
    xcb_xkb_select_events_aux(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY, 0,
                              0, 0, 0, &details);
}

// A new keyboard, as the server tells of one: the toolkit reads the keymap again.
std::array<char, 32> NewKeyboardNotice(int type, int device) {
    std::array<char, 32> e{};
    e[0] = static_cast<char>(type);
    e[1] = XkbNewKeyboardNotify;
    e[8] = static_cast<char>(device);
    e[9] = static_cast<char>(device);
    const std::uint16_t changed = XkbNKN_KeycodesMask;
    std::memcpy(&e[16], &changed, 2);
    return e;
}

// The keyboard's state as the server tells it, for the toolkit's own reader.
std::array<char, 32> StateNotice(int type, int device, const XkbStateRec& s) {
    std::array<char, 32> e{};
    const auto put16 = [&](std::size_t at, unsigned v) {
        const std::uint16_t value = static_cast<std::uint16_t>(v);
        std::memcpy(&e[at], &value, 2);
    };
    e[0] = static_cast<char>(type);
    e[1] = XkbStateNotify;
    e[8] = static_cast<char>(device);
    e[9] = static_cast<char>(s.mods);
    e[10] = static_cast<char>(s.base_mods);
    e[11] = static_cast<char>(s.latched_mods);
    e[12] = static_cast<char>(s.locked_mods);
    e[13] = static_cast<char>(s.group);
    put16(14, static_cast<unsigned>(s.base_group));
    put16(16, static_cast<unsigned>(s.latched_group));
    e[18] = static_cast<char>(s.locked_group);
    e[19] = static_cast<char>(s.compat_state);
    e[20] = static_cast<char>(s.grab_mods);
    e[21] = static_cast<char>(s.compat_grab_mods);
    e[22] = static_cast<char>(s.lookup_mods);
    e[23] = static_cast<char>(s.compat_lookup_mods);
    put16(24, s.ptr_buttons);
    put16(26, XkbAllStateComponentsMask);
    return e;
}

bool AnyWindowShown() {
    for (const QWidget* w : QApplication::topLevelWidgets())
        // A tray icon takes no keys.
        if (w->isVisible() && !w->inherits("QSystemTrayIconSys")) return true;
    return false;
}

class ModifierNotices final : public QObject {
public:
    ModifierNotices(Display* display, xcb_connection_t* connection, int type, int device)
        : display_(display), connection_(connection), type_(type), device_(device) {
        qApp->installEventFilter(this);
        Follow();
    }

    ~ModifierNotices() override {
        qApp->removeEventFilter(this);
        Hear(true);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType() ||
            !static_cast<QWidget*>(watched)->isWindow())
            return false;
        // A window shown hears before it can take a key; one hidden is done with first.
        if (type == QEvent::Show)
            Follow();
        else
            QTimer::singleShot(0, this, [this] { Follow(); });
        return false;
    }

private:
    void Follow() {
        const bool shown = AnyWindowShown();
        if (shown != hearing_) Hear(shown);
    }

    void Hear(bool all) {
        hearing_ = all;
        XkbSelectEventDetails(display_, XkbUseCoreKbd, XkbStateNotify, XkbAllStateComponentsMask,
                              all ? XkbAllStateComponentsMask : kWithoutWindows);
        HearNewKeyboards(connection_, all);
        XkbStateRec state{};
        // What changed unheard is told once, as the server has it now: the keymap read anew,
        // then the state; the notices of later changes come behind them.
        const QWidget* window = nullptr;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->testAttribute(Qt::WA_WState_Created)) window = w;
        if (!all || !window || XkbGetState(display_, XkbUseCoreKbd, &state) != Success) {
            XFlush(display_);
            xcb_flush(connection_);
            return;
        }
        for (const std::array<char, 32>& notice :
             {NewKeyboardNotice(type_, device_), StateNotice(type_, device_, state)})
            xcb_send_event(connection_, 0, static_cast<xcb_window_t>(window->winId()),
                           XCB_EVENT_MASK_NO_EVENT, notice.data());
        xcb_flush(connection_);
    }

    Display* display_;
    xcb_connection_t* connection_;
    int type_;    // the keyboard extension's event
    int device_;  // the core keyboard
    bool hearing_ = true;
};

}  // namespace

std::unique_ptr<QObject> HearModifiersOnlyWithWindowsShown() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display() || !x11->connection()) return nullptr;
    Display* display = x11->display();
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) return nullptr;
    // The toolkit takes a notice for its keyboard only when it names the device by number.
    XkbDeviceInfoPtr keyboard = XkbGetDeviceInfo(display, 0, XkbUseCoreKbd, 0, 0);
    if (!keyboard) return nullptr;
    const int device = keyboard->device_spec;
    XkbFreeDeviceInfo(keyboard, XkbXI_AllDeviceFeaturesMask, True);
    return std::make_unique<ModifierNotices>(display, x11->connection(), event, device);
}

}  // namespace tessaro
