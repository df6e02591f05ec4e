/*
 * PlayerTriggers turns the hook library's trigger messages into playbacks. It builds a MacroPlayer
 * over desktop services, hands each message to TriggerDispatch or to one of its own handlers, and
 * serves as the dispatch's TriggerHost. Through that interface the dispatch reaches back out to
 * the shell, the peer link, the input backend and the player. Members are built in declaration
 * order: Services comes first, because the player holds references into it, and the dispatch comes
 * before the hook upkeep, whose Playing callback reads it. A single-shot timer clears glob.InUse
 * 15 seconds after the last StartClearTimer.
 */
#include "player/engine/player_triggers.h"

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <thread>

#include "foundation/config_record.h"
#include "platform/cp1252.h"
#include "platform/desktop.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/paths.h"
#include "platform/virtual_keys.h"
#include "hook/qtmhook.h"
#include "player/engine/hook_upkeep.h"
#include "player/engine/keystate_trace.h"
#include "player/engine/macro_file_control.h"
#include "player/engine/macro_player.h"
#include "player/engine/peer_link.h"
#include "player/engine/player_macro_file.h"
#include "player/engine/qt_playback_services.h"
#include "protocol/glob_data.h"
#include "protocol/hotkey_names.h"
#include "protocol/window_messages.h"
#include "player/engine/window_activation.h"

namespace tessaro {

namespace {

// 15000 ms is 15 s. Each StartClearTimer restarts this countdown, so InUse is cleared 15 s after
// the latest hot-key macro ended, not the first.
constexpr int kClearInUseMs = 15000;

}  // namespace

// Everything a playback talks to, made in one place for the desktop the player runs on.
struct PlayerTriggers::Services {
    // Built in declaration order: input is made first, because the MacroPlayer built right after
    // this struct keeps a reference to *input.
    explicit Services(PlayerTriggers::Context& c)
        : input(c.platform.MakeInput()),
          desktop(c.platform.desktop()),
          control(c.glob, c.config, c.macros, c.upkeep) {}
    std::unique_ptr<win::InputBackend> input;
    QtPlaybackClock clock;
    QtClipboard clipboard;
    QtPlayerDesktop desktop;
    MacroFileControl control;
    CommandFamilies families;
    // Receives every message HandleMessage does not know itself.
    WaitReports waitReports;
};

// The initialisers follow the class's declaration order, not this list. player_ needs *services_
// alive, and hooks_' lambda calls Playing(), which reads dispatch_. clearTimer_ has this as its
// parent, so Qt deletes it with the object.
PlayerTriggers::PlayerTriggers(Context context)
    : ctx_(context),
      services_(std::make_unique<Services>(ctx_)),
      player_(std::make_unique<MacroPlayer>(PlayerServices{
          *services_->input, services_->clock, ctx_.windows, services_->clipboard, services_->desktop,
          services_->control, services_->families, ctx_.platform.desktop(), ctx_.platform.windowControl()})),
      dispatch_(ctx_.glob, ctx_.platform.desktop(), *this),
      hooks_(std::make_unique<HookUpkeep>(ctx_.glob, ctx_.link, ctx_.config.AutoHooks, LibraryHookCalls(),
                                          [this] { return Playing(); })),
      clearTimer_(new QTimer(this)) {
    // Single-shot, so start() rearms it and only one timeout follows the latest start.
    clearTimer_->setSingleShot(true);
    clearTimer_->setInterval(kClearInUseMs);
    connect(clearTimer_, &QTimer::timeout, this, [this] { ClearInUse(); });
    // Sets ActiveProgram and pushes it for the window in front at start-up, before any activation
    // message has come.
    dispatch_.NoteStartWindow();
}

// Defined here, where Services and MacroPlayer are complete, as the unique_ptr members need.
PlayerTriggers::~PlayerTriggers() = default;

CommandFamilies& PlayerTriggers::families() { return services_->families; }

WaitReports& PlayerTriggers::waitReports() { return services_->waitReports; }

// Returns true for each message named below, whether or not it acted. Any other message returns
// what waitReports says.
bool PlayerTriggers::HandleMessage(std::uint32_t msg, std::uint32_t wParam, std::int32_t lParam) {
    switch (msg) {
        case WM_HOTKEY_FIRED:
            // During shut-down the hot key is still consumed, but it starts nothing.
            if (!Closing()) dispatch_.HotKeyFired(wParam, lParam);
            return true;
        // For this message wParam carries the activated window's handle.
        case WM_WINDOW_ACTIVATED: dispatch_.WindowActivated(static_cast<win::HWND>(wParam)); return true;
        case WM_CLEAR_IN_USE: ClearInUse(); return true;
        case WM_CAPSLOCK_STATE: dispatch_.CapsLockReported(wParam != 0); return true;
        case WM_KEYSTATE_DUMP: {
            // A trace for finding faults, not for the user: a line it could not take is told
            // on standard error.
            const std::string file = win::JoinPath(ctx_.macros.programDirectory(), kKeyStateTraceFile);
            if (std::string why; !AppendKeyStateTrace(file, wParam, lParam, why))
                std::fprintf(stderr, "tesrun: the key-state trace %s could not be written (%s)\n",
                             win::Cp1252ToUtf8(file).c_str(), why.c_str());
            return true;
        }
        case WM_ABORT_MACRO: RequestAbort(); return true;
        case WM_HOTKEY_HELD_ELSEWHERE: HotKeyHeldElsewhere(static_cast<int>(wParam)); return true;
        case WM_REFRESH_PROGRAMS:
            if (!Closing()) dispatch_.SetRunningProgs();
            return true;
        // Messages unknown to waitReports as well come back false.
        default: return services_->waitReports.Handle(msg, wParam, lParam);
    }
}

// Reported once per key by the hook; those reported together are told in one message.
void PlayerTriggers::HotKeyHeldElsewhere(int code) {
    // Codes outside 0..kMaxHotKeyCode are dropped, so HotKeyNames only ever gets codes it can
    // name.
    if (code < 0 || code > kMaxHotKeyCode) return;
    heldElsewhere_.push_back(HotKeyNames(code));
    // Only the first name of a batch schedules the zero-delay callback. For example, two codes
    // reported in the same pass of the event loop give one warning naming both, joined by ", ".
    if (heldElsewhere_.size() > 1) return;
    QTimer::singleShot(0, this, [this] {
        std::string names;
        for (const std::string& name : heldElsewhere_) names += (names.empty() ? "" : ", ") + name;
        // The list is cleared before the warning is shown, so a report handled while the warning
        // is up starts a batch of its own.
        heldElsewhere_.clear();
        Warning("Another program already uses the hot key " + names +
                ". Its macro cannot be started with this key.");
    });
}

void PlayerTriggers::RunByNickname(const std::string& nickname) {
    if (!Closing()) dispatch_.RunByNickname(nickname);
}

void PlayerTriggers::RequestAbort() {
    // With no macro playing the request does nothing, so no abort is left waiting for a later
    // macro.
    if (Playing()) player_->RequestAbort();
}

void PlayerTriggers::AbortForShutDown() {
    if (Playing()) player_->AbortQuietly();
}

void PlayerTriggers::ClearInUse() {
    // Reached from the timer and from WM_CLEAR_IN_USE; both clear the flag and push it to the
    // other programs.
    ctx_.glob.InUse = 0;
    PushInUse();
}

bool PlayerTriggers::ReadMacro(int n, TMacroRecord& rec) { return ctx_.macros.ReadMacroRecord(n, rec); }

std::string PlayerTriggers::Nickname(int n) {
    // Any n outside 1..kMaxMacros gives an empty nickname. RunByNickname rejects an empty request,
    // so such a slot never matches.
    return n >= 1 && n <= kMaxMacros ? ctx_.config.MacroNicknames[n].str() : std::string();
}

// Every playback is wrapped in BeginMacro and EndMacro. capsLockWasOn tells the player that the
// dispatch switched Caps Lock off before it played.
void PlayerTriggers::PlayMacro(const std::string& text, bool capsLockWasOn) {
    player_->BeginMacro(capsLockWasOn);
    player_->DoMacro(text, 1, 1, 1, true);
    player_->EndMacro();
}

void PlayerTriggers::ShowRunning(bool running) {
    if (!running) {
        ctx_.shell.MacroEnded();
        return;
    }
    // rec is the record the dispatch stored before Play. Activation codes above kMaxHotKeyCode,
    // such as a window-title trigger, get an empty hot-key name.
    const TMacroRecord& rec = dispatch_.PlayRecord();
    const int code = rec.ActivationCode;
    ctx_.shell.MacroStarted(RunningMacro{rec.Nickname.str(), code <= kMaxHotKeyCode ? HotKeyNames(code) : "",
                                         dispatch_.TargetWindow()});
}

void PlayerTriggers::Warning(const std::string& text) { ctx_.windows.DoAMessage("Warning", text); }

void PlayerTriggers::KeyEvent(std::uint8_t vk, bool up) { services_->input->KeyEvent(vk, up); }

// Blocks the thread; no messages are handled during it.
void PlayerTriggers::Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void PlayerTriggers::AwaitRelease(std::uint8_t vk) {
    // A key pressed in the instant this one came up is reported while the dispatch still
    // waits, so that it runs after this macro rather than being lost in it. A hot key let
    // go already (a quick hand) needs no question of the playback's connection: the
    // library's events, read up to now, tell.
    QtmCatchUp();
    // A mouse button is always waited for. A keyboard key is waited for only when the hook library
    // still reports the hot key down.
    const bool button = vk == win::VK_LBUTTON || vk == win::VK_RBUTTON || vk == win::VK_MBUTTON;
    if (button || QtmHotKeyDown()) {
        // The callback handles messages on each poll and never asks to stop, so only the key's
        // release ends the wait.
        services_->input->AwaitRelease(vk, [] {
            QCoreApplication::processEvents();
            return false;
        });
        // Reads the library's events that arrived during the wait.
        QtmCatchUp();
    }
    QCoreApplication::processEvents();
}

void PlayerTriggers::LetGoOfTypedKey(std::uint8_t vk, std::chrono::milliseconds cap) {
    using Clock = std::chrono::steady_clock;
    // Example: with cap 300 ms, a key still down 300 ms after this line gets one key-up from here,
    // and the wait then ends when the key is seen up.
    const Clock::time_point until = Clock::now() + cap;
    bool letGo = false;
    win::InputBackend& input = *services_->input;
    input.AwaitRelease(vk, [&] {
        QCoreApplication::processEvents();
        // Past the cap the wait ends by letting go of the key itself.
        if (!letGo && Clock::now() >= until) {
            // Set first, so the synthetic key-up is sent once even if the release is seen only
            // some polls later.
            letGo = true;
            input.KeyEvent(vk, true);
        }
        return false;
    });
}

void PlayerTriggers::HoldBackUserKeys(bool hold) {
    if (hold)
        services_->input->HoldBackUserKeys();
    else
        services_->input->HandOnUserKeys();
}

void PlayerTriggers::ReleaseUserModifiers() { services_->input->LetGoOfUserModifiers(); }

void PlayerTriggers::MarkPlaybackEnd() { ctx_.link.MarkPlayback(); }

bool PlayerTriggers::Paused() { return ctx_.shell.Paused(); }

void PlayerTriggers::ResumePause() { ctx_.shell.ResumePause(); }

void PlayerTriggers::PushInUse() {
    // The group is pushed first, so the editor that is told to pull ggInUse finds the new value.
    ctx_.link.Push(ctx_.glob, ggInUse);
    ctx_.link.NotifyEditor(puPullGroup, ggInUse);
}

void PlayerTriggers::StartClearTimer() { clearTimer_->start(); }

void PlayerTriggers::PushActiveProgram() { ctx_.link.Push(ctx_.glob, ggProg); }

void PlayerTriggers::PushRunningPrograms() {
    ctx_.link.Push(ctx_.glob, ggProgs);
    // HookUpkeep gets the previous and new program counts, for example 3 then 5, from the last
    // push.
    const int before = programCount_;
    programCount_ = ctx_.glob.ProgramCount;
    hooks_->ProgramsRefreshed(before, programCount_);
}

bool PlayerTriggers::ReloadChangedNetworkFile() { return ctx_.shell.ReloadChangedNetworkFile(); }

void PlayerTriggers::SystemFunction(char id) { ctx_.shell.SystemFunction(id); }

std::optional<int> PlayerTriggers::ChoosePopupItem(int, const TMacroRecord& menu) {
    const int chosen = ctx_.shell.ChooseAMacro(menu);
    // A choice outside 1..MacroCount, such as -1 when the chooser was closed, gives nullopt, and
    // the dispatch then runs nothing.
    if (chosen < 1 || chosen > ctx_.glob.MacroCount) return std::nullopt;
    // The chooser took the focus: the macro's window gets it back before the macro plays.
    if (const win::HWND target = dispatch_.TargetWindow()) BringToFront(ctx_.platform.desktop(), target);
    return chosen;
}

bool PlayerTriggers::Closing() { return ctx_.shell.Closing(); }

}  // namespace tessaro
