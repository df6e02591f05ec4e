// Reports to the player's window reach its filter once each, in the order made: a drain's as
// it ends, the others through the event loop, also when a handler drains or ends the source.
#include "hook/x11/own_window_posts.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <functional>

#include "tests/support/qt_core_app.h"

namespace tessaro::hook {
namespace {

using Ids = std::vector<std::uint32_t>;

TEST(OwnWindowPosts, ReportsComeInOrderOnceEachAlsoWhenAHandlerDrainsOrEndsTheSource) {
    struct : QAbstractNativeEventFilter {
        bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
            got.push_back(static_cast<xcb_client_message_event_t*>(message)->data.data32[0]);
            if (onReport) onReport(got.back());
            return true;
        }
        Ids got;
        std::function<void(std::uint32_t)> onReport;
    } player;
    EnsureCoreApplication();
    QCoreApplication::instance()->installNativeEventFilter(&player);
    auto posts = std::make_unique<OwnWindowPosts>(1);
    auto add = [&](std::uint32_t id) { posts->Add({7, id, 0, 0}); };
    add(0);  // a catch-up's, outside any drain: through the loop
    QCoreApplication::processEvents();
    EXPECT_EQ(player.got, Ids{0});
    add(1);
    posts->DrainThenHandOver([&] {
        add(2);
        EXPECT_EQ(player.got, Ids{0}) << "handed over mid-drain";
    });
    EXPECT_EQ(player.got, (Ids{0, 1, 2}));

    player.onReport = [&](std::uint32_t id) {
        if (id == 3) add(6), posts->DrainThenHandOver([&] { add(7); });
        if (id == 4) posts.reset();  // the hooks removed
    };
    posts->DrainThenHandOver([&] { add(3), add(4), add(5); });
    EXPECT_EQ(player.got, (Ids{0, 1, 2, 3, 4, 5, 6, 7}));
    QCoreApplication::processEvents();
    EXPECT_EQ(player.got, (Ids{0, 1, 2, 3, 4, 5, 6, 7}));
    QCoreApplication::instance()->removeNativeEventFilter(&player);
}

}  // namespace
}  // namespace tessaro::hook
