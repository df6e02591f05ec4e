/*
 * Carries the editor's changes to the player. Each helper first writes the fields it owns in
 * TGlobData, then pushes that group through the glob-data sync and posts a puPullGroup notice
 * carrying the group number. SetHotKeys rebuilds the key table before pushing it. The hook repairs
 * ask the user first and, on Yes, post two puHooks notices in a fixed order. ScreenSaverHeld says
 * whether an enabled scheduled macro exists while that option is on.
 */
#include "editor/model/explorer/player_link.h"

#include <algorithm>

#include "hook/client/glob_data_sync.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "protocol/window_messages.h"

namespace tessaro {
namespace {

constexpr const char* kKeyHooksText =
    "It is possible for other programs which are run after Tessaro 99 to improperly install themselves into "
    "the "
    "system wide Windows keyboard hooks.  This causes Tessaro 99 to no longer be able to monitor keystrokes. "
    " This "
    "option will reinstall the Windows keyboard hooks used by Tessaro 99 so that Tessaro 99 will have the "
    "first "
    "look at the keystrokes and will be able to monitor the keystrokes again.  Continue?";
constexpr const char* kMouseHooksText =
    "It is possible for other programs which are run after Tessaro 99 to improperly install themselves into "
    "the "
    "system wide Windows mouse hooks.  This causes Tessaro 99 to no longer be able to monitor mouse "
    "movements and "
    "clicks.  This option will reinstall the Windows mouse hooks used by Tessaro 99 so that Tessaro 99 will "
    "have "
    "the first look at the mouse movements and will be able to monitor the mouse again.  Continue?";

void PushAndTell(const TGlobData& glob, PlayerLink& link, int group) {
    // The push comes before the notice, so the group is already stored when the player is told to
    // pull it.
    link.PushGroup(glob, group, 0);
    link.Notify(puPullGroup, group);
}

void RepairHooks(PlayerLink& link, const win::Cp1252Text& caption, const win::Cp1252Text& text,
                 std::int32_t off, std::int32_t on) {
    // Any answer but Yes leaves the hooks alone and posts nothing.
    if (win::MessageBox(text, caption, win::MbButtons::YesNo, win::MbIcon::Question) != win::MbResult::Yes)
        return;
    // The off argument is posted before the on argument.
    link.Notify(puHooks, off);
    link.Notify(puHooks, on);
}

}  // namespace

void HookPlayerLink::PushGroup(const TGlobData& glob, int group, int index) {
    PushGlobDataItem(glob, group, index);
}

void HookPlayerLink::Notify(std::uint32_t code, std::int32_t argument) {
    // Notices are dropped while no player window is known (playerWindow is 0).
    if (playerWindow != 0) messages_.PostMessage(playerWindow, WM_PEER_UPDATE, code, argument);
}

void HookPlayerLink::PullGroup(TGlobData& glob, int group, int index) { GetGlobDataItem(glob, group, index); }

void UpCapture(const TGlobData& glob, PlayerLink& link) { PushAndTell(glob, link, ggCapture); }
void UpCaptureOn(const TGlobData& glob, PlayerLink& link) { PushAndTell(glob, link, ggCaptureOn); }
void UpNumKeys(const TGlobData& glob, PlayerLink& link) { PushAndTell(glob, link, ggNumKeys); }

void SetHotKeys(TGlobData& glob, PlayerLink& link) {
    RebuildHotKeys(glob);
    PushAndTell(glob, link, ggKeys);
}

void SetSecWind(TGlobData& glob, PlayerLink& link, std::uint32_t window, bool on) {
    // Both window setters push the whole ggWindow2 group, so each one resends the other pair's
    // current values too.
    glob.SecWnd = window;
    glob.SecWndOn = on ? 1 : 0;
    PushAndTell(glob, link, ggWindow2);
}

void SetCapWind(TGlobData& glob, PlayerLink& link, std::uint32_t window, bool on) {
    glob.CapWnd = window;
    glob.CapWndOn = on ? 1 : 0;
    PushAndTell(glob, link, ggWindow2);
}

void MenuKeyHooks(PlayerLink& link) { RepairHooks(link, "Keyboard Hooks", kKeyHooksText, 2, 1); }
void MenuMouseHooks(PlayerLink& link) { RepairHooks(link, "Mouse Hooks", kMouseHooksText, 4, 3); }

bool ScreenSaverHeld(const TGlobData& glob, bool disableScreenSaver) {
    // When the option is off the answer is false, whatever the macros hold; a negative MacroCount
    // is clamped to 0 and scans nothing.
    if (!disableScreenSaver) return false;
    const int count = std::clamp<int>(glob.MacroCount, 0, kMaxMacros);
    for (int n = 1; n <= count; ++n)
        if (glob.Enabled[n] && glob.ActivationCode[n] == acScheduled) return true;
    return false;
}

}  // namespace tessaro
