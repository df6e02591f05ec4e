/*
 * Builds the callback that posts WM_PEER_UPDATE notices to the player's window, and pushes the
 * macro count to the hook library before telling the player to pull it.
 */
#include "editor/explorer/explorer_core.h"

#include "hook/qtmhook.h"
#include "platform/datetime.h"
#include "protocol/window_messages.h"

namespace tessaro {

PeerNotify NoticesTo(win::Messages& messages, win::HWND playerWnd) {
    // The callback keeps a reference to `messages`, so that object must outlive every copy of the
    // returned notifier.
    return [&messages, playerWnd](std::uint32_t code, std::int32_t arg) {
        if (playerWnd != 0) messages.PostMessage(playerWnd, WM_PEER_UPDATE, code, arg);
    };
}

void UpNumKeys(const TGlobData& glob, const PeerNotify& notify) {
    QtmUpNumKeys(&glob);
    // An empty notifier skips the notice, but the count is still pushed.
    if (notify) notify(puPullGroup, ggNumKeys);
}

}  // namespace tessaro
