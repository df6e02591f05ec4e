/*
 * Reads a launch token into a request, starts the program through the launcher and, when the start
 * reports an opener, briefly waits for its verdict before judging success. A code of 32 or less
 * shows a Launch Error and ends the macro. Otherwise the start goes to the WindowStateWatch, which
 * its owner polls to minimise or maximise the first new window of the started process. When the
 * token names a title, that window is awaited for the request's seconds, and a positive
 * after-delay pauses playback last.
 */
#include "player/commands/programs.h"

#include <algorithm>
#include <utility>

#include "player/commands/waits.h"
#include "player/engine/macro_player.h"

namespace tessaro {
namespace {

constexpr std::int64_t kOpenerVerdictMs = 1500;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A missing argument reads as an empty string, so a short token yields zero or empty fields
// instead of failing.
std::string Arg(const Token& token, std::size_t i) {
    return i < token.args.size() ? std::string(token.args[i]) : std::string();
}

}  // namespace

// Arguments are read in order, skipping those a kind lacks: Launch is [file]; LaunchDel is [after,
// file]; LaunchNo and LaunchYes are [after, title, file] with kDefaultWindowSeconds; LaunchNo2 and
// LaunchYes2 are [after, window, title, file]. The last argument is split into file, parameters
// and window state.
LaunchRequest ReadLaunch(const Token& token) {
    using K = TokenKind;
    LaunchRequest r;
    std::size_t next = 0;
    if (token.kind != K::Launch) r.afterSeconds = static_cast<int>(ArgInt(Arg(token, next++)));
    if (token.kind == K::LaunchNo2 || token.kind == K::LaunchYes2)
        r.windowSeconds = static_cast<int>(ArgInt(Arg(token, next++)));
    else if (token.kind == K::LaunchNo || token.kind == K::LaunchYes)
        r.windowSeconds = kDefaultWindowSeconds;
    if (token.kind != K::Launch && token.kind != K::LaunchDel) {
        r.title = Arg(token, next++).substr(0, kLaunchTitleLimit);
        r.activateFirst = token.kind == K::LaunchYes || token.kind == K::LaunchYes2;
    }
    const std::string whole = Arg(token, next);
    const LaunchArgument argument = SplitLaunchArgument(whole);
    r.file = std::string(argument.file);
    r.parameters = std::string(argument.parameters);
    r.windowState = argument.window_state;
    return r;
}

// A code with no listed reason falls to the default, so the text still names it, e.g. code 4 gives
// "of an unknown Error #4.".
std::string LaunchErrorText(const std::string& file, int code) {
    std::string reason;
    switch (code) {
        case 0: reason = "the operating system is out of memory or resources."; break;
        case 2: reason = "the specified file was not found."; break;
        case 3: reason = "the specified path was not found."; break;
        case 5: reason = "the operating system denied access to the specified file."; break;
        case 8: reason = "there was not enough memory to complete the operation."; break;
        case 11: reason = "the .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."; break;
        case 26: reason = "a sharing violation occurred."; break;
        case 27: reason = "the filename association is incomplete or invalid."; break;
        case 31: reason = "there is no application associated with the given filename extension."; break;
        default: reason = "of an unknown Error #" + std::to_string(code) + "."; break;
    }
    return Quoted(file) + " failed to launch because " + reason + " Macro will abort.";
}

namespace {

bool Watched(int state) { return state == 1 || state == 2; }

}  // namespace

std::vector<win::HWND> WindowStateWatch::WindowsBefore(int state) {
    return Watched(state) ? desktop_.TopLevelWindows() : std::vector<win::HWND>{};
}

// A start with no process id, or one asking for a normal window, is not watched; any other start
// expires kWatchMs after nowMs.
void WindowStateWatch::Watch(int pid, int state, std::vector<win::HWND> before, std::int64_t nowMs) {
    if (pid <= 0 || !Watched(state)) return;
    pending_.push_back({pid, state, std::move(before), nowMs + kWatchMs});
}

bool WindowStateWatch::Poll(std::int64_t nowMs) {
    if (pending_.empty()) return false;
    const std::vector<win::HWND> windows = desktop_.TopLevelWindows();
    // Each pending start takes the first listed window that was not known before and whose process
    // is its own or descends from it. Only that one window gets the state, and the watch ends. A
    // watch with no such window is dropped only once nowMs passes its deadline.
    std::erase_if(pending_, [&](const Pending& p) {
        for (win::HWND w : windows) {
            if (std::find(p.known.begin(), p.known.end(), w) != p.known.end()) continue;
            if (!win::DescendsFrom(desktop_.WindowProcessId(w), p.pid)) continue;
            if (p.state == 1)
                control_.Minimise(w);
            else
                control_.Maximise(w);
            return true;
        }
        return nowMs > p.until;
    });
    return !pending_.empty();
}

// Returns the launcher's verdict as soon as it has one. If none arrives within kOpenerVerdictMs,
// or playback is aborted, the start counts as succeeded.
int Launches::AwaitOpener(MacroPlayer& player, const win::LaunchResult& started) {
    PlaybackClock& clock = player.services().clock;
    const std::int64_t end = clock.NowMs() + kOpenerVerdictMs;
    for (;;) {
        if (auto verdict = launcher_.OpenerVerdict(started.pid)) return *verdict;
        if (clock.NowMs() >= end || player.Aborted()) return win::kLaunchSucceeded;
        clock.PumpMessages();
        clock.Sleep(WaitsFamily::kTurnMs);
    }
}

CommandOutcome Launches::Run(MacroPlayer& player, const Token& token) {
    const LaunchRequest request = ReadLaunch(token);
    PlayerWindows& windows = player.services().windows;
    if (!request.title.empty()) {
        launchTitle_ = request.title;
        // An existing window with the title ends the command at once: nothing is started, no watch
        // is set and the after-delay is skipped.
        if (request.activateFirst && player.services().desktop.ActivateWindow(launchTitle_))
            return CommandOutcome::Done;
    }
    // The snapshot is taken before Open, so a window the program shows before Watch runs still
    // counts as new.
    std::vector<win::HWND> before = watch_.WindowsBefore(request.windowState);
    const win::LaunchResult started = launcher_.Open(request.file, request.parameters);
    int code = started.code;
    if (started.opener && code == win::kLaunchSucceeded) code = AwaitOpener(player, started);
    if (code <= 32) {
        windows.DoAMessage("Launch Error", LaunchErrorText(request.file, code));
        return CommandOutcome::EndMacro;
    }
    watch_.Watch(started.pid, request.windowState, std::move(before), player.services().clock.NowMs());
    if (!request.title.empty()) {
        if (!WaitForLaunchedWindow(player, launchTitle_, request.windowSeconds)) {
            // An abort during the wait ends quietly, without the failure message.
            if (player.Aborted()) return CommandOutcome::Done;
            windows.DoAMessage("Launch Failed",
                               "Specified window title of " + Quoted(launchTitle_) +
                                   " could not be found on your computer. Macro will abort.");
            return CommandOutcome::EndMacro;
        }
    }
    if (request.afterSeconds > 0) player.synthesis().PauseForNoSpeed(request.afterSeconds);
    return CommandOutcome::Done;
}

}  // namespace tessaro
