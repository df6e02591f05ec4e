// Notices of where a top-level window stands that come before any manager has it. Apart from
// the rest: Xlib's macros clash with Qt's event names.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include "widgets/screen_fit.h"

#include <memory>

#include <xcb/xproto.h>

#include <X11/Xlib.h>

#include "platform/x11/xlib_memory.h"

namespace tessaro {

namespace {

// True while `id` is unmapped straight under the root: no manager has framed it. False for a
// window gone meanwhile (the toolkit ignores the error).
bool Unframed(Display* display, ::Window id) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, id, &attributes) || attributes.map_state != IsUnmapped) return false;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, id, &root, &parent, &children, &count)) return false;
    win::x11::XOwned(children).reset();  // only the parent is wanted
    return parent == root;
}

// A manager asked for the frame it will give a window may move and size the window as it
// stood when asked, before it has seen the program's later requests; the notices of that come
// while the window is still unmapped. The toolkit would take the window to be there, and the
// program's next move or resize of it would start from there, off where it put it. Until a
// manager has the window it stands where the program asked; the manager tells its place once
// it frames it.
class UnframedNotices final : public QAbstractNativeEventFilter {
public:
    explicit UnframedNotices(Display* display) : display_(display) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) return false;
        const auto* notice = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (notice->event != notice->window) return false;
        const QWidget* window = QWidget::find(notice->window);
        return window && window->isWindow() && BeingPlaced(*window) && Unframed(display_, notice->window);
    }

private:
    Display* display_;
};

}  // namespace

std::unique_ptr<QAbstractNativeEventFilter> IgnoreUnframedNotices() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display()) return nullptr;
    auto notices = std::make_unique<UnframedNotices>(x11->display());
    qApp->installNativeEventFilter(notices.get());
    return notices;
}

}  // namespace tessaro
