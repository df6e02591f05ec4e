/*
 * Turns the wizard's sweepstakes page into a running recording of what the user types. Small
 * helpers shape the typed address, the browser address, the helper program's path and arguments,
 * and a set of capture fields for a recording of typed keys only. SweepRecording::Start checks the
 * helper, opens the capture file, routes capture to the given window and launches the helper; only
 * then does it switch capture on in the shared global data. OnChar appends each typed character to
 * the file. OnEnded, or Release (which the destructor also runs), turns capture off, unroutes the
 * window, forgets the helper and keeps the file. A failing step in Start undoes every step already
 * taken before returning its message.
 */
#include "editor/model/wizard/sweep_pages.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "editor/model/macro_forms/capture_setup.h"
#include "editor/model/macro_forms/window_routing.h"
#include "foundation/strings.h"
#include "platform/message_box.h"
#include "protocol/window_messages.h"

namespace tessaro::wizard {

namespace {

// Listeners only see a change to the shared global data after both steps: the group is pushed,
// then the notification tells them to pull that same group.
void PushAndTell(const WizardContext& ctx, int group) {
    PushGlobDataItem(ctx.GlobData, group);
    ctx.notify(puPullGroup, group);
}

// Both checks must pass: a regular file, and one this process may execute. The error_code overload
// turns a missing or unreadable path into false instead of an exception.
bool IsProgram(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

// Blanks are trimmed before the cut, so they do not use up the 255 characters; a shorter text is
// returned whole.
std::string SweepAddress(const std::string& typed) { return TrimBlanks(typed).substr(0, 255); }

std::string BrowserAddress(const std::string& address) {
    if (address.find("://") != std::string::npos || address.starts_with("mailto:")) return address;
    return "http://" + address;
}

std::string SweepHelperPath(const std::string& programDir) { return programDir + "/" + kSweepHelperName; }

// For example, window 4660 gives "QJX 4660".
std::string SweepHelperParameters(std::uint32_t window) { return "QJX " + std::to_string(window); }

void SetSweepCaptureFields(TGlobData& glob) {
    // Every stop-key and own-key field below is cleared, so no key ends this recording and the
    // helper's end message remains the way out.
    glob.CapKeys = 1;
    glob.CapMouse = 0;
    glob.CapRelativeTo = 1;
    glob.CapClicksOnly = 1;
    glob.CapTime = 0;
    glob.CapWindowSize = glob.CapWindowSize2 = 0;
    glob.CapDoubleAlt = 0;
    glob.LibByte741 = glob.LibByte771 = glob.LibByte781 = 0;
    glob.CaptureMacro = 1000;  // marks the wizard's recording
    glob.StopKeyMouse = glob.StopKeyVK = 0;
    glob.StopKeyCtrl = glob.StopKeyAlt = glob.StopKeyShift = glob.StopKeyWin = 0;
    glob.OwnKeyOn = 0;
    glob.OwnKeyMouse = 0;
    glob.OwnKeyVK = 1000;  // none
    glob.OwnKeyCtrl = glob.OwnKeyAlt = glob.OwnKeyShift = glob.OwnKeyWin = 0;
    glob.CapStarting = 1;
}

std::string SweepRecording::Start(std::uint32_t window) {
    // A second Start while recording returns empty, as on success, and changes nothing.
    if (on_) return {};
    // Nothing but the helper ends this recording: without it the user would be left
    // recording with the wizard hidden.
    const std::string helper = SweepHelperPath(ctx_.programDir);
    if (!IsProgram(helper))
        return "The sweepstakes helper program \"" + helper +
               "\" could not be found.  The recording was not started, as only the helper can end it.";
    // The file is opened before any routing or launching, so a failure here only has to drop the
    // recording.
    if (std::string why; !recording_.Start("", why)) {
        recording_.Drop();
        return "The capture file \"" + recording_.file().Stored() + "\" could not be created: " + why +
               ".  The recording was not started.";
    }

    window_ = window;
    SetCapWind(ctx_.GlobData, window_, true, ctx_.notify);
    on_ = true;
    const win::LaunchResult started = launcher_.Open(helper, SweepHelperParameters(window_));
    // Launch codes of 32 or less are taken as failure; routing, the flag and the file are then
    // undone in the reverse order of setting them.
    if (started.code <= 32) {
        SetCapWind(ctx_.GlobData, window_, false, ctx_.notify);
        on_ = false;
        recording_.Drop();
        return "The sweepstakes helper program \"" + helper + "\" could not be started (error " +
               std::to_string(started.code) + ").  The recording was not started.";
    }
    // Keeping the started process lets HelperRunning tell when the helper has gone.
    helper_.emplace(started.pid);
    // The capture fields are pushed before CaptureOn is raised, so capture starts with the
    // keys-only settings already in place.
    SetSweepCaptureFields(ctx_.GlobData);
    PushAndTell(ctx_, ggCapture);
    ctx_.GlobData.CaptureOn = 1;
    PushAndTell(ctx_, ggCaptureOn);
    return {};
}

void SweepRecording::OnChar(std::int32_t lParam) {
    // Only the low byte counts: lParam 0x141 gives 0x41, the character 'A'.
    const char c = static_cast<char>(lParam & 0xFF);
    if (!on_ || c == 0) return;
    // Told on the console only: a box would take the focus from the form being filled in.
    if (const std::string stopped = recording_.Add(c); !stopped.empty())
        std::fprintf(stderr, "tesdesk: %s\n", stopped.c_str());
}

void SweepRecording::CaptureOff() {
    ctx_.GlobData.CaptureOn = 0;
    PushAndTell(ctx_, ggCaptureOn);
    SetCapWind(ctx_.GlobData, window_, false, ctx_.notify);
    on_ = false;
    helper_.reset();
    // The macro is built from the file: it gets the whole recording, also what came while
    // the file could not follow.
    if (std::string told; !recording_.Keep(told))
        win::MessageBox(win::Cp1252Text(told + "  The macro gets only what the file holds."), "Error",
                        win::MbButtons::Ok, win::MbIcon::Error);
}

bool SweepRecording::OnEnded() {
    // Without a running recording this returns false and touches nothing; Release likewise does
    // nothing then.
    if (!on_) return false;
    CaptureOff();
    return true;
}

void SweepRecording::Release() {
    if (on_) CaptureOff();
}

}  // namespace tessaro::wizard
