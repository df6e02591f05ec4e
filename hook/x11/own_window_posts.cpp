#include "hook/x11/own_window_posts.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <xcb/xcb.h>

#include "platform/x11/x11_messages.h"

namespace tessaro::hook {

OwnWindowPosts::OwnWindowPosts(std::uint32_t messageAtom) : outbox_(std::make_shared<Outbox>()) {
    outbox_->atom = messageAtom;
}

void OwnWindowPosts::Add(const Post& post) {
    outbox_->posts.push_back(post);
    if (outbox_->draining || outbox_->queued) return;
    outbox_->queued = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [outbox = outbox_] {
            outbox->queued = false;
            HandOver(outbox);
        },
        Qt::QueuedConnection);
}

// One at a time: a handler that runs an event loop of its own hands over the next ones
// from there, still in order.
void OwnWindowPosts::HandOver(const std::shared_ptr<Outbox>& outbox) {
    while (!outbox->posts.empty()) {
        const Post p = outbox->posts.front();
        outbox->posts.pop_front();
        xcb_client_message_event_t cm{};
        cm.response_type = XCB_CLIENT_MESSAGE;
        cm.format = 32;
        cm.window = p.hwnd;
        cm.type = outbox->atom;
        cm.data.data32[0] = p.msg;
        cm.data.data32[1] = p.wParam;
        cm.data.data32[2] = static_cast<std::uint32_t>(p.lParam);
        qintptr result = 0;
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        // No filter of the window's took it: the server delivers it as to any window.
        if (!dispatcher || !dispatcher->filterNativeEvent("xcb_generic_event_t", &cm, &result))
            win::x11::X11Messages().PostMessage(p.hwnd, p.msg, p.wParam, p.lParam);
    }
}

}  // namespace tessaro::hook
