/*
 * Inhibits the screen saver two ways at once: the server's MIT-SCREEN-SAVER suspension when the
 * extension exists, and the session bus Inhibit call, whose cookie is kept for the matching
 * UnInhibit. SetInhibited acts only on a change, and the destructor lifts both.
 */
#include "platform/x11/x11_screen_saver.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <utility>

// Last: Xlib's macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace win::x11 {

namespace {

const char* const kService = "org.freedesktop.ScreenSaver";
const char* const kPath = "/org/freedesktop/ScreenSaver";

}  // namespace

DesktopScreenSaver::DesktopScreenSaver(Display* display, std::string application)
    : display_(display), application_(std::move(application)) {
    int event = 0, error = 0;
    extension_ = display_ && XScreenSaverQueryExtension(display_, &event, &error);
}

DesktopScreenSaver::~DesktopScreenSaver() { SetInhibited(false); }

void DesktopScreenSaver::SetInhibited(bool inhibited) {
    // Repeating the current state does nothing, so Inhibit is not called twice without an
    // UnInhibit between.
    if (inhibited == inhibited_) return;
    inhibited_ = inhibited;
    Suspend(inhibited);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The server suspension is already applied, so a missing bus or screen-saver service only
    // skips the bus half.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService)) return;
    QDBusInterface saver(kService, kPath, kService, bus);
    if (inhibited) {
        const QDBusReply<std::uint32_t> reply = saver.call("Inhibit", QString::fromStdString(application_),
                                                           QStringLiteral("A timed macro is scheduled"));
        // A failed call leaves cookie_ at 0, which later skips UnInhibit.
        cookie_ = reply.isValid() ? reply.value() : 0;
    } else if (cookie_ != 0) {
        saver.call("UnInhibit", cookie_);
        cookie_ = 0;
    }
}

void DesktopScreenSaver::Suspend(bool on) {
    if (!extension_) return;
    XScreenSaverSuspend(display_, on ? True : False);
    XFlush(display_);
}

}  // namespace win::x11
