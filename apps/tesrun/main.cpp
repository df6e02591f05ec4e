#include "apps/display_check.h"
#include "foundation/ras.h"
#include "hook/qtmhook.h"
#include "platform/x11/x11_platform.h"
#include "player/ui/player_app.h"

int main(int argc, char** argv) {
    const std::unique_ptr<win::Platform> platform = win::x11::OpenPlatform();
    if (!platform) return tessaro::NoDisplay("tesrun");
    if (const std::optional<std::string> other = tessaro::ForeignPlatform(argc, argv))
        return tessaro::ForeignPlatformRefused("tesrun", *other);
    // The hooks watch the same X server as the platform, on the library's own connection.
    QtmUseX11Source();
    const tessaro::RasBinding dialUp;
    return tessaro::RunPlayer(argc, argv, *platform);
}
