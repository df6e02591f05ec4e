// A toolkit program on the display that writes a line for each notice of a device's change it
// hears: "keyboard <id>" or "pointer <id>". With "--toolkit-alone" it hears what the toolkit
// asks of itself; otherwise only what the programs' arrangement lets through.
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include "widgets/x11/device_notices.h"

namespace {

class NoticeLog final : public QAbstractNativeEventFilter {
public:
    NoticeLog(xcb_connection_t* connection, std::uint8_t opcode) : connection_(connection), opcode_(opcode) {}

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_ge_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC || event->extension != opcode_) return false;
        if (event->event_type == XCB_INPUT_DEVICE_CHANGED) {
            const auto* changed = static_cast<const xcb_input_device_changed_event_t*>(message);
            std::printf("%s %d\n", IsKeyboard(changed->deviceid) ? "keyboard" : "pointer", changed->deviceid);
            std::fflush(stdout);
        }
        return false;
    }

private:
    bool IsKeyboard(xcb_input_device_id_t id) const {
        xcb_input_xi_query_device_reply_t* reply =
            xcb_input_xi_query_device_reply(connection_, xcb_input_xi_query_device(connection_, id), nullptr);
        if (!reply) return false;
        const auto it = xcb_input_xi_query_device_infos_iterator(reply);
        const bool keyboard = it.rem && (it.data->type == XCB_INPUT_DEVICE_TYPE_MASTER_KEYBOARD ||
                                         it.data->type == XCB_INPUT_DEVICE_TYPE_SLAVE_KEYBOARD);
        std::free(reply);
        return keyboard;
    }

    xcb_connection_t* connection_;
    std::uint8_t opcode_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return 2;
    xcb_connection_t* connection = x11->connection();
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection, &xcb_input_id);
    if (!input || !input->present) return 2;
    NoticeLog log(connection, input->major_opcode);
    app.installNativeEventFilter(&log);
    std::unique_ptr<QObject> arrangement;
    if (argc < 2 || std::strcmp(argv[1], "--toolkit-alone") != 0)
        arrangement = tessaro::HearDeviceChangesOfPointersOnly();
    // Every selection is in place once the server answered.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
