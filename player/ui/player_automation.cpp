/*
 * Hosts the player's abbreviation trigger, scheduler and network timers, and answers their
 * questions about the player. The constructor builds all three engines against this object and the
 * shared context, then registers the schedule handlers, checks the clock, starts the schedule
 * timer and applies the network settings. Most host methods forward to the trigger dispatch held
 * in the context: playing state, typed and timed runs, and key events. The rest go to the desktop
 * for the foreground window, to the peer-update dispatcher, or to the network lock.
 */
#include "player/ui/player_automation.h"

#include <QCoreApplication>

#include "foundation/config_record.h"
#include "platform/datetime.h"
#include "platform/desktop.h"
#include "platform/virtual_keys.h"
#include "player/engine/network_lock.h"
#include "player/engine/peer_update.h"
#include "player/engine/player_triggers.h"
#include "player/engine/window_activation.h"
#include "player/schedule/schedule_peer_handlers.h"
#include "protocol/glob_data.h"
#include "protocol/window_messages.h"

namespace tessaro {

// screenSaver_, sound_ and wave_ come before the three engines in the class, so their default
// initialisers run first. The scheduler can only be handed *screenSaver_ because of that
// declaration order.
PlayerAutomation::PlayerAutomation(Context context, const std::string& startMacro)
    : ctx_(context),
      abbreviations_(std::make_unique<AbbreviationTrigger>(ctx_.config, ctx_.glob, *this)),
      scheduler_(std::make_unique<Scheduler>(ctx_.config, ctx_.glob, ctx_.link, *this, *this, *screenSaver_)),
      networkTimers_(std::make_unique<NetworkTimers>(ctx_.config, *this, NetworkTimers::Intervals{})) {
    // Registration and start-up wait until both the scheduler and the network timers exist, since
    // the handlers take both.
    RegisterSchedulePeerHandlers(ctx_.dispatcher, *scheduler_, *networkTimers_);
    scheduler_->CheckAndSetTime();
    scheduler_->StartTimer2(startMacro);
    networkTimers_->ApplyNetworkSettings();
}

// Members are destroyed in reverse declaration order: network timers, scheduler and abbreviations
// go before the wave player and the screen-saver inhibitor they may use.
PlayerAutomation::~PlayerAutomation() = default;

bool PlayerAutomation::HandleMessage(std::uint32_t msg, std::uint32_t wParam, std::int32_t lParam) {
    // Returns true only for the two messages it routes, so the caller can pass any other message
    // on.
    switch (msg) {
        case WM_ABBREV_CHAR: abbreviations_->WMAbbrevChar(wParam, lParam); return true;
        case WM_USER_ACTIVE: scheduler_->WMUserActive(); return true;
        default: return false;
    }
}

AbbrevActivity PlayerAutomation::Activity() {
    const TriggerDispatch& d = ctx_.triggers.dispatch();
    // Capture counts as on for any nonzero value in the shared globals.
    return {d.Playing(), d.PopupShowing(), ctx_.glob.CaptureOn != 0, ctx_.triggers.Paused()};
}

void PlayerAutomation::Warning(const std::string& text) { ctx_.triggers.Warning(text); }

bool PlayerAutomation::ReadMacro(int n, TMacroRecord& rec) { return ctx_.triggers.ReadMacro(n, rec); }

void PlayerAutomation::MarkInUse() {
    // The shared InUse flag is set to 1 before the triggers push it on.
    ctx_.glob.InUse = 1;
    ctx_.triggers.PushInUse();
}

void PlayerAutomation::LetGoOfKey(std::uint8_t vk, int capMs) {
    ctx_.triggers.LetGoOfTypedKey(vk, std::chrono::milliseconds(capMs));
}

void PlayerAutomation::HoldBackUserKeys(bool hold) { ctx_.triggers.HoldBackUserKeys(hold); }

void PlayerAutomation::EraseOneCharacter() {
    // Sends a Backspace event with the flag false and then true, then processes pending events so
    // both are handled before the abbreviation goes on.
    ctx_.triggers.KeyEvent(win::VK_BACK, false);
    ctx_.triggers.KeyEvent(win::VK_BACK, true);
    QCoreApplication::processEvents();
}

void PlayerAutomation::Wait(int ms) { ctx_.triggers.Sleep(ms); }

void PlayerAutomation::PlayTyped(int n, const TMacroRecord& rec, const AbbrevDecision& how) {
    ctx_.triggers.dispatch().RunTyped(n, rec, {how.capitalise, how.retype, how.delimiter}, how.capsLockWasOn);
}

std::string PlayerAutomation::Title() {
    win::Desktop& desktop = ctx_.platform.desktop();
    const win::HWND w = desktop.ForegroundWindow();
    // With no foreground window the answer is an empty title rather than a query on a null handle.
    return w ? desktop.WindowText(w) : std::string();
}

std::string PlayerAutomation::Program() {
    win::Desktop& desktop = ctx_.platform.desktop();
    const win::HWND w = desktop.ForegroundWindow();
    return w ? ModuleNameOfWindow(desktop, w) : std::string();
}

bool PlayerAutomation::MacroPlaying() { return ctx_.triggers.dispatch().Playing(); }

// Kept in one place, where the library's reports arrive.
bool PlayerAutomation::CapsLockLastKnown() { return ctx_.triggers.dispatch().CapsLockLastKnown(); }

bool PlayerAutomation::ActivateWindow(const std::string& title) {
    // ActivateIt's nonzero result counts as success.
    return ActivateIt(ctx_.platform.desktop(), title) != 0;
}

bool PlayerAutomation::ActivateProgram(const std::string& name) {
    return ActivateProg(ctx_.platform.desktop(), name) != 0;
}

void PlayerAutomation::PlaySound(const std::string& file, bool wait) {
    // DoWave returns an error text that is empty on success; a nonempty one is reported through
    // the same Warning path the abbreviations use.
    if (const std::string error = wave_.DoWave(file, wait); !error.empty()) Warning(error);
}

void PlayerAutomation::PlayTimed(int n, const TMacroRecord& rec, bool capsLockWasOn) {
    ctx_.triggers.dispatch().PlayOnce(n, rec, capsLockWasOn);
}

void PlayerAutomation::RunHotKeyMacro(int n) { ctx_.triggers.dispatch().RunHotKeyMacro(n); }

void PlayerAutomation::RunByNickname(const std::string& nickname) { ctx_.triggers.RunByNickname(nickname); }

double PlayerAutomation::Now() { return win::Now(); }

// The reload is dispatched locally as a puReloadAll update with argument 1, through the
// peer-update dispatcher.
void PlayerAutomation::ReloadEverything() { ctx_.dispatcher.Dispatch(puReloadAll, 1); }

void PlayerAutomation::Heartbeat() { ctx_.lock.Heartbeat(); }

}  // namespace tessaro
