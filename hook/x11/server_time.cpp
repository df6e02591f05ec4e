#include "hook/x11/server_time.h"

#include <memory>

#include "platform/x11/server_clock.h"
#include "platform/x11/xlib_memory.h"

namespace tessaro::hook {
namespace {

// A connection of its own, opened at the first capture and kept: whatever it reads is
// nobody else's event.
struct ServerTimeConnection {
    win::x11::OwnedDisplay display{XOpenDisplay(nullptr)};
    std::unique_ptr<win::x11::ServerClock> clock =
        display ? std::make_unique<win::x11::ServerClock>(display.get()) : nullptr;
};

}  // namespace

std::uint32_t ServerTimeNow() {
    static ServerTimeConnection connection;
    return connection.clock ? static_cast<std::uint32_t>(connection.clock->Now()) : 0;
}

}  // namespace tessaro::hook
