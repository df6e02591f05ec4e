#include "widgets/x11/device_notices.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <X11/Xlib.h>

namespace tessaro {

namespace {

// The server tells every program that asked of a device's change each time the keys come from
// another keyboard than the last ones: the hand's, then the player's typing, twice for each
// hot key. The toolkit asks of all devices but reads the notice only for pointers (to scroll
// by their wheels' valuators); for a keyboard it woke its reader and main threads for nothing.
// Its other notices on the root stay as it asked them.
constexpr std::uint32_t kAllDevices = XCB_INPUT_XI_EVENT_MASK_HIERARCHY | XCB_INPUT_XI_EVENT_MASK_PROPERTY;
constexpr std::uint32_t kToolkitAsked = kAllDevices | XCB_INPUT_XI_EVENT_MASK_DEVICE_CHANGED;

struct DeviceMask {
    xcb_input_event_mask_t header;
    std::uint32_t mask;
};

bool IsPointer(const xcb_input_xi_device_info_t& device) {
    return device.type == XCB_INPUT_DEVICE_TYPE_MASTER_POINTER ||
           device.type == XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER ||
           device.type == XCB_INPUT_DEVICE_TYPE_FLOATING_SLAVE;
}

class DeviceNotices final : public QObject, public QAbstractNativeEventFilter {
public:
    DeviceNotices(xcb_connection_t* connection, xcb_window_t root, std::uint8_t opcode)
        : connection_(connection), root_(root), opcode_(opcode) {
        Select(kAllDevices, PointerIds());
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~DeviceNotices() override {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        Select(kToolkitAsked, {});
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC) return false;
        const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
        // A pointer plugged in is asked of as the others; the toolkit reads the notice too.
        if (generic->extension == opcode_ && generic->event_type == XCB_INPUT_HIERARCHY)
            Select(kAllDevices, PointerIds());
        return false;
    }

private:
    std::vector<xcb_input_device_id_t> PointerIds() const {
        std::vector<xcb_input_device_id_t> ids;
        xcb_input_xi_query_device_reply_t* reply = xcb_input_xi_query_device_reply(
            connection_, xcb_input_xi_query_device(connection_, XCB_INPUT_DEVICE_ALL), nullptr);
        if (!reply) return ids;
        for (auto it = xcb_input_xi_query_device_infos_iterator(reply); it.rem;
             xcb_input_xi_device_info_next(&it))
            if (IsPointer(*it.data)) ids.push_back(it.data->deviceid);
        std::free(reply);
        return ids;
    }

    void Select(std::uint32_t allDevices, const std::vector<xcb_input_device_id_t>& pointers) {
        std::vector<DeviceMask> masks;
        masks.push_back({{XCB_INPUT_DEVICE_ALL, 1}, allDevices});
        for (const xcb_input_device_id_t id : pointers)
            masks.push_back({{id, 1}, XCB_INPUT_XI_EVENT_MASK_DEVICE_CHANGED});
        // Each mask is its header and one word, as the request lays them one after the other.
        static_assert(sizeof(DeviceMask) == sizeof(xcb_input_event_mask_t) + sizeof(std::uint32_t));
        xcb_input_xi_select_events(connection_, root_, static_cast<std::uint16_t>(masks.size()),
                                   &masks.front().header);
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::uint8_t opcode_;
};

}  // namespace

std::unique_ptr<QObject> HearDeviceChangesOfPointersOnly() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !x11->display()) return nullptr;
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection, &xcb_input_id);
    if (!input || !input->present) return nullptr;
    return std::make_unique<DeviceNotices>(
        connection, static_cast<xcb_window_t>(XDefaultRootWindow(x11->display())), input->major_opcode);
}

}  // namespace tessaro
