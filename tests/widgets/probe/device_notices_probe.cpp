// A toolkit program on the display, arranged as the player is, that writes "changed <device>"
// for each notice of a device's change it hears.
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include "widgets/x11/device_notices.h"

namespace {

struct NoticeLog final : QAbstractNativeEventFilter {
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_input_device_changed_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC && event->event_type == XCB_INPUT_DEVICE_CHANGED)
            std::printf("changed %d\n", event->deviceid), std::fflush(stdout);
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    NoticeLog log;
    app.installNativeEventFilter(&log);
    const std::unique_ptr<QObject> arrangement = tessaro::HearDeviceChangesOfPointersOnly();
    if (!arrangement) return 2;
    // The selections are in place once the server answered.
    xcb_connection_t* c = app.nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
